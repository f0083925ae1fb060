#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;

namespace tamberlo {

class SelectionBlock;

// "List of Enrolled Child": the children enrolled at one centre within a range of
// enrolment dates, all of them or those of one school, listed by name in the
// report sheet and saved as an Excel workbook on request. Its boxes are a
// selection block whose type pick knows V, A and H only; the programme narrows
// letter A's centres and schools and is not read by the list itself.
class frmenrolllist : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmenrolllist(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Type
    QLabel *Label5; // Select Center
    QLabel *Label6; // Select School
    QLabel *Label7; // Programme
    QComboBox *Combo1; // location type
    QComboBox *Combo2; // centre of the chosen type
    QComboBox *Combo3; // school; empty means every school of the centre
    QComboBox *Combo4; // programme; narrows the centres and schools of letter A

    static sheet::ReportConfig configuration();

protected:
    QString reportTitle() const override;
    sheet::ReportResult GetRpt() override;

private:
    SelectionBlock *selection_ = nullptr;
};

} // namespace tamberlo
