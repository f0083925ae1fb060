#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "reports/followup/ReferredList.h"

#include <QSqlQuery>
#include <QString>

namespace tamberlo::followup {

// The children prescribed spectacles, distinct, in the database's order:
// Child_Name, Fname, Age, Gender, Class and Remark ("FREE", "PAID" or NULL). A
// child with a free and a paid prescription is listed twice.
QSqlQuery spectacleChildren(const Db &db, const ExamListSelection &f);

// The list body, from row 5 of a sheet whose title rows are written; the notice
// "No Any Children List" when no child is found.
sheet::ReportResult SpectacleList(const Db &db, const ExamListSelection &f, sheet::Sheet &s);

// The spectacle prescriptions of the same selection by gender: every
// prescription counts, a child with two counts twice.
struct GenderCounts
{
    bool found = false; // whether any prescription matched
    QString male;       // the count of "M", empty when there is none
    QString female;     // the count of "F", empty when there is none
    // The sum of both, an empty count as 0.
    QString total() const;
};
GenderCounts SpectacleGenderCounts(const Db &db, const ExamListSelection &f);

} // namespace tamberlo::followup
