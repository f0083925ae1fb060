#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;

namespace tamberlo {

// "Center Wise Enroll Report": for one source of enrolment and a range of
// enrolment dates, the children enrolled and screened by age band and gender,
// with the totals and the number absent, in a fixed table.
class frmenrollrpt : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmenrollrpt(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // Select Date
    QLabel *Label2; // From :
    QLabel *Label3; // To :
    QLabel *Label4; // Select Type
    QComboBox *Combo1; // location type

    static sheet::ReportConfig configuration();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    QString sheetNameAfterGet() const override;
    sheet::ReportResult GetRpt() override;

private:
    // The location letter of the chosen type.
    QString GetLocationCode() const;
};

} // namespace tamberlo
