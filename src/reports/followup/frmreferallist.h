#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabBar;

namespace tamberlo {

namespace followup {
class ReferredListChoices;
}

// "List of Referal Child": the children of one block or one state, enrolled
// through one centre type, who were given one treatment at an examination in a
// range of dates, at the hospital ("OA Camp") or at an outreach camp ("OS
// Camp"), with their diagnoses. The treatment list starts on the first referral
// to the outreach camp; F8 hides and shows it together with Export.
class frmreferallist : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmreferallist(const ScreenContext &context, QWidget *parent = nullptr);

    QTabBar *TabStrip1;
    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Block
    QLabel *Label5; // Select State
    QLabel *Label6; // Select Center Type
    QComboBox *Combo1; // blocks ("Block Wise")
    QComboBox *Combo2; // states ("State Wise")
    QComboBox *Combo3; // treatments
    QComboBox *Combo4; // centre types
    QGroupBox *CampFrame;
    QRadioButton *Option1; // OA Camp: the hospital's examinations
    QRadioButton *Option2; // OS Camp: the outreach camps'

    static sheet::ReportConfig configuration();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    QString sheetNameForGet() const override;
    sheet::ReportResult GetRpt() override;
    void keyDown(QKeyEvent *event) override;

private:
    void GetTreatment();

    followup::ReferredListChoices *choices_;
};

} // namespace tamberlo
