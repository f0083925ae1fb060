#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace tamberlo {

// The individual children status sheet: every child enrolled in one block within
// a range of dates, in one row from enrolment and screening to the hospital
// examination and the hospital's own diagnoses. Built on screen only: its print
// button stays disabled and it has no export. While Get runs, a busy bar and the
// label "Processing........." show that the window is working.
class Form3 : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit Form3(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1;            // Slect Block
    QLabel *Label2;            // Select Date
    QLabel *Label3;            // From
    QLabel *Label4;            // To
    QLabel *Label7;            // Processing.........
    QComboBox *Combo1;         // block
    QProgressBar *Animation1;  // the busy bar

    static sheet::ReportConfig configuration();

public Q_SLOTS:
    // Get with the busy bar and label shown while it runs.
    void Command1_Click();

protected:
    QString reportTitle() const override;
    sheet::ReportResult GetRpt() override;
};

} // namespace tamberlo
