#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace tamberlo {

namespace followup {
class ReferredListChoices;
}

// "List of Children Prescribed Spectacles": the children of one block or one
// state, enrolled through one centre type, prescribed spectacles at an
// examination in a range of dates ("OA") or at an outreach camp ("OS"), each
// with the remark FREE or PAID. "&Sex" counts the same prescriptions by gender
// into the "Spectacle Report" frame, with or without a list.
class frmspectacle : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmspectacle(const ScreenContext &context, QWidget *parent = nullptr);

    QTabBar *TabStrip1;
    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Block
    QLabel *Label5; // Select State
    QLabel *Label6; // Select Center Type
    QComboBox *Combo1; // blocks ("Block Wise")
    QComboBox *Combo2; // states ("State Wise")
    QComboBox *Combo4; // centre types
    QRadioButton *Option1; // OA: the hospital's examinations
    QRadioButton *Option2; // OS: the outreach camps'
    QPushButton *Command5; // &Sex

    // The gender counts.
    QGroupBox *Frame3;
    QLabel *Label7; // Male
    QLabel *Label8; // Female
    QLabel *Label9; // Total
    QLineEdit *Text1; // male count
    QLineEdit *Text2; // female count
    QLineEdit *Text3; // total
    QPushButton *Command6; // &OK

    static sheet::ReportConfig configuration();

public Q_SLOTS:
    // "&Sex": checks the choices as Get does and counts the prescriptions by gender.
    void GenderCount();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    QString sheetNameForGet() const override;
    sheet::ReportResult GetRpt() override;

private:
    followup::ReferredListChoices *choices_;
};

} // namespace tamberlo
