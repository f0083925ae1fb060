#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

#include <array>

namespace tamberlo::summary {

// What the enrolment summary counts by.
struct EnrolSummaryFilter
{
    QString letter; // location letter: the enrolment numbers begin with it
    QDate from, to; // enrolment dates, both ends included
};

// The window's title, with the chosen dates.
QString enrolSummaryTitle(const QDate &from, const QDate &to);

// The age bands of the table: 0-5, 6-10, 11-15 and 16-18 years.
inline constexpr int Bands = 4;

// Children enrolled in the range, and those of them screened, by age band and
// gender (boys [0], girls [1]). Children aged 19 and over, and a gender other
// than "M" or "F", count nowhere.
struct EnrolCounts
{
    std::array<std::array<qint64, 2>, Bands> enrolled{};
    std::array<std::array<qint64, 2>, Bands> screened{};

    qint64 enrolledTotal() const;
    qint64 screenedTotal() const;
};

// The counting statement: per band and stored gender, the children enrolled
// and those screened (band, Gender, Total, Screened).
QSqlQuery enrolmentGroups(const Db &db, const EnrolSummaryFilter &f);
EnrolCounts countEnrolments(const Db &db, const EnrolSummaryFilter &f);

// The summary table, rows 5 to 16 of a sheet whose title rows are written: the
// counts by band and gender, the column totals and the analysis (enrolled,
// screened, absent). It lists no child: rows gives the children counted.
sheet::ReportResult EnrolSummary(const Db &db, const EnrolSummaryFilter &f, sheet::Sheet &s);

} // namespace tamberlo::summary
