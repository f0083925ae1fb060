#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace tamberlo::followup {

// The three lists of the spectacle power window: every defect examination of one
// source of enrolment; the spectacles prescribed at defect examinations of one
// source and block, with the school; every defect examination of one programme.
enum class PowerList { ByType, ByBlock, ByProgramme };

// What the spectacle power lists select by; each list reads its own fields.
struct SpectaclePowerFilter
{
    QDate from, to;      // examination dates, both ends included
    QString letter;      // by type and by block: the enrolment numbers begin with it
    qint64 blockCode = 0; // by block
    QString programme;   // by programme: the programme code (empty matches nothing)
};

// The window's title, with the chosen dates.
QString spectaclePowerTitle(const QDate &from, const QDate &to);

// Row 4 of the title block: "SCREENED BY :- " and the centre, in the title font.
void writeScreenedBy(sheet::Sheet &s, const QString &centre);

// The list's rows, by child name, with the columns in the order the list shows
// them (serial number not included).
QSqlQuery spectaclePowers(const Db &db, PowerList list, const SpectaclePowerFilter &f);

// A list below the title block: the eye captions in row 6, the headings in row 7,
// one row per result row from row 8, fonts, borders and widths. An empty result
// leaves the captions and the bordered headings, with no notice.
sheet::ReportResult SpectaclePowerList(const Db &db, PowerList list, const SpectaclePowerFilter &f,
                                       sheet::Sheet &s);

// The row after the last data row of a list of that many rows.
inline int endRowOf(int rows) { return 8 + rows; }

// The children of a block list counted by the gender its column 6 shows, over
// rows 7 to endRow - 1 (row 7, the heading, counts for neither).
struct GenderCount
{
    int male = 0;
    int female = 0;
};
GenderCount countGenders(const sheet::Sheet &s, int endRow);

} // namespace tamberlo::followup
