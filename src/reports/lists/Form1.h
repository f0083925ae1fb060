#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;

namespace tamberlo {

// "Missed Child": the children of one school who were screened but have no
// examination record at the hospital yet, by name. The school may be picked or
// typed. Print prints the sheet; the list is not exported.
class Form1 : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit Form1(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label6;    // Select School
    QComboBox *Combo3; // school

    static sheet::ReportConfig configuration();

    // The identifier of the school the box names; throws the no-current-record
    // error when it names none.
    QString GetScode() const;

protected:
    QString reportTitle() const override;
    sheet::ReportResult GetRpt() override;
};

} // namespace tamberlo
