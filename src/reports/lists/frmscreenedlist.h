#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace tamberlo {

class SelectionBlock;

// "Screened Child List": the children of one centre marked as screened within a
// range of screening dates, all of them or those of one school, all or only
// those found normal or defected, listed in the report sheet and saved as an
// Excel workbook on request. There is no programme box: the type pick offers
// every centre of its kind, and the school box offers every school, whatever
// centre is chosen.
class frmscreenedlist : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmscreenedlist(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Type
    QLabel *Label5; // Select Center
    QLabel *Label6; // Select School
    QComboBox *Combo1; // location type
    QComboBox *Combo2; // centre of the chosen type
    QComboBox *Combo3; // school; empty means every school
    QGroupBox *Frame3; // Eye Condition
    QRadioButton *Option1; // All
    QRadioButton *Option2; // Normal
    QRadioButton *Option3; // Defected

    static sheet::ReportConfig configuration();

protected:
    QString reportTitle() const override;
    sheet::ReportResult GetRpt() override;

private:
    void fillCentres();

    SelectionBlock *selection_ = nullptr;
    // The location letter whose centres the centre box lists; empty while none.
    QString centreLetter_;
};

} // namespace tamberlo
