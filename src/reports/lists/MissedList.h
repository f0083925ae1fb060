#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QSqlQuery>
#include <QString>

namespace tamberlo::lists {

// The screened children of one school that have no examination record at the
// hospital, by name: Enroll_No, Child_Name, Fname, Age, Gender, Class. A child
// examined only at an outreach camp is still missed.
QString missedListSql(Dialect d);
QSqlQuery missedChildren(const Db &db, const QString &schoolId);

// The list body, from row 5 of a sheet whose title rows are written: the
// headings first, so that they stand even when no child is missed, then one row
// per child with its serial number, fonts, borders and widths; the notice
// "No Any Missed Child" when no child is found.
sheet::ReportResult MissedList(const Db &db, const QString &schoolId, sheet::Sheet &s);

} // namespace tamberlo::lists
