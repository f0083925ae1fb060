#pragma once

#include "common/Selection.h"
#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace tamberlo::lists {

// The eye condition that screening found, as the list narrows by it.
enum class EyeCondition { All, Normal, Defected };

// What the screened-children list selects by.
struct ScreenedListFilter
{
    QString letter;   // location letter: the enrolment numbers begin with it
    QString centreId; // the centre's identifier as enrolment stored it
    QString schoolId; // empty: every school (and children without one)
    QDate from, to;   // screening dates, both ends included
    EyeCondition condition = EyeCondition::All;
};

// Every screening centre, by name: the centres of letter A when no programme
// narrows them. Id Center_ID.
selection::Choices allScreeningCentres(const Db &db);

// The children of a centre marked as screened within a range of screening dates,
// optionally of one school and of one eye condition, in the order the database
// gives them: Enroll_No, Child_Name, Fname, Age, Gender.
QString screenedListSql(Dialect d, bool bySchool, EyeCondition condition);
QSqlQuery screenedChildren(const Db &db, const ScreenedListFilter &filter);

// The list body, from row 5 of a sheet whose title rows are written: headings,
// one row per child with its serial number, fonts, borders and widths; the
// notice " No Any Screened Child List" when no child is found.
sheet::ReportResult ScreenedList(const Db &db, const ScreenedListFilter &filter, sheet::Sheet &s);

} // namespace tamberlo::lists
