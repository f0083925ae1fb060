#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;

namespace tamberlo {

// "Turnup Child List": the children of one location type and block, enrolled
// within a range of dates, whom a hospital examination referred to the eye
// hospital and who attended it, with the examination's diagnoses and the
// hospital's own diagnoses under their medical-record numbers. The sheet is
// printed, not exported.
class frmturnup : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmturnup(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1;    // the window's heading
    QLabel *Label2;    // Select Type
    QLabel *Label3;    // Select Block
    QLabel *Label4;    // From
    QLabel *Label5;    // To
    QComboBox *Combo1; // location type
    QComboBox *Combo2; // block

    static sheet::ReportConfig configuration();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    QString sheetNameAfterGet() const override;
    sheet::ReportResult GetRpt() override;
};

} // namespace tamberlo
