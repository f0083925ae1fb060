#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace tamberlo::lists {

// What the enrolled-children list selects by.
struct EnrolledListFilter
{
    QString letter;   // location letter: the enrolment numbers begin with it
    QString centreId; // the centre's identifier as enrolment stored it
    QString schoolId; // empty: every school of the centre (and children without one)
    QDate from, to;   // enrolment dates, both ends included
};

// The children enrolled at a centre within a range of dates, optionally of one
// school, by name: Enroll_No, Child_Name, Fname, Age, Gender, Class.
QString enrolledListSql(Dialect d, bool bySchool);
QSqlQuery enrolledChildren(const Db &db, const EnrolledListFilter &filter);

// The list body, from row 5 of a sheet whose title rows are written: headings,
// one row per child with its serial number, fonts, borders and widths; the
// notice " No Any Enrolled Child List" when no child is found.
sheet::ReportResult EnrolledList(const Db &db, const EnrolledListFilter &filter, sheet::Sheet &s);

} // namespace tamberlo::lists
