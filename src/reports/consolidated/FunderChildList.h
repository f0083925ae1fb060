#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace tamberlo::consolidated {

// The funder's programme, whose children the list shows.
inline const QString FunderProgramme = QStringLiteral("Pembrel2016");

// The children of the funder's programme enrolled from `from` to `to` (both days
// included) whose centre, school and block exist, with their enrolment and
// screening details; the enrolling and the screening user named by their user
// name where the code stored is a user's, otherwise as stored. One statement,
// ordered by enrolment date and number: Center_Name, SC_Name, Screened_By,
// ScreenedBy_Name, Block_Name, Enroll_Date, Enroll_No, Child_Name, Fname, Age,
// Month, Days, Gender, Class, Screened, Condition, Screened_Date, School_Going,
// Mobile, Attend, PreExam, FOccupation, Card, VC, ReferTo, EnrollEntry, ScreenEntry.
QSqlQuery funderChildren(const Db &db, const QDate &from, const QDate &to);
// Its statement on a dialect, its values the programme and the two dates.
QString funderChildrenSql(Dialect dialect);

// The list body, from row 5 of a sheet whose title rows are written: the 28
// headings, one row per child with its serial number, each value trimmed (dates
// in the system's short date form), fonts, borders and fitted widths; the notice
// " No Any Details" when no child is found.
sheet::ReportResult FunderChildList(const Db &db, const QDate &from, const QDate &to, sheet::Sheet &s);

} // namespace tamberlo::consolidated
