#include "reports/summary/SankulSchool.h"

#include "common/Dates.h"
#include "common/Percent.h"
#include "common/Text.h"
#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ScratchTable.h"

#include <cmath>

namespace tamberlo::summary {

using namespace sheet;

namespace {

// The scratch table of both lists: one row per school screening, the fields as
// read, then what is computed from them for the sheet.
enum Field {
    Key, School, Centre, Date, Boys, Girls, ScreenedBoys, ScreenedGirls, Teachers, Defected,
    DateShown, CentreShown, Total, ScreenedTotal, Percent, FieldCount
};

const QString Ditto = QStringLiteral("\"");

QString dateText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QDate date = value.toDate();
    return date.isValid() ? shortDateText(date) : value.toString().trimmed();
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// One scratch row per screening of the sankul, in the statement's order.
void readScreenings(const Db &db, qint64 sankulId, bool nilOnly, ScratchTable &t)
{
    QSqlQuery q = sankulScreenings(db, sankulId, nilOnly);
    while (q.next())
        t.appendRow({text(q.value(0)), text(q.value(1)), text(q.value(2)), dateText(q.value(3)),
                     text(q.value(4)), text(q.value(5)), text(q.value(6)), text(q.value(7))});
}

// The trained persons of each screening's school, joined by "," in entry order.
void joinTeachers(const Db &db, qint64 sankulId, ScratchTable &t)
{
    QSqlQuery q = sankulTeachers(db, sankulId);
    t.JoinDetailByKey(Key, Teachers, q);
}

void countDefected(const Db &db, qint64 sankulId, ScratchTable &t)
{
    QSqlQuery q = sankulDefects(db, sankulId);
    while (q.next()) {
        const QString count = text(q.value(1));
        for (int r : t.rowsWithKey(Key, text(q.value(0))))
            t.setCell(r, Defected, count);
    }
}

// part x 100 / whole of two numbers read from the register's texts. The counts
// may carry a typed decimal part: both are scaled alike to whole numbers, which
// leaves the ratio as it is and keeps the rounding exact.
QString percentOf(double part, double whole)
{
    return percentNumber(std::llround(part * 10000), std::llround(whole * 10000));
}

// The computed fields: date and centre or a ditto mark where they repeat the row
// before (the first row shows both), the totals and the percentage.
void completeRows(ScratchTable &t)
{
    for (int r = 0; r < t.rowCount(); ++r) {
        for (const auto &[field, shown] : {std::pair{Date, DateShown}, std::pair{Centre, CentreShown}}) {
            const QString &value = t.cell(r, field);
            t.setCell(r, shown, r > 0 && value == t.cell(r - 1, field) ? Ditto : value);
        }
        const double screened = leadingNumber(t.cell(r, ScreenedBoys)) + leadingNumber(t.cell(r, ScreenedGirls));
        t.setCell(r, Total, plainNumber(leadingNumber(t.cell(r, Boys)) + leadingNumber(t.cell(r, Girls))));
        t.setCell(r, ScreenedTotal, plainNumber(screened));
        t.setCell(r, Percent, percentOf(leadingNumber(t.cell(r, Defected)), screened));
    }
}

// Rows 4 and 5: the two group headings over the counts, and the column headings.
void writeHeadings(Sheet &s, int columns)
{
    static const QStringList headings = {
        QStringLiteral("Sr."), QStringLiteral("Screening Date"), QStringLiteral("Screening Center"),
        QStringLiteral("School Name"), QStringLiteral("Teacher Name"), QStringLiteral("Boys"),
        QStringLiteral("Girls"), QStringLiteral("Total"), QStringLiteral("Boys"), QStringLiteral("Girls"),
        QStringLiteral("Total"), QStringLiteral("Def."), QStringLiteral("%age")};
    s.SetCellText(4, 6, QStringLiteral("Total No. of Child"));
    s.SetCellText(4, 9, QStringLiteral("Total Screened Child"));
    for (int c = 1; c <= columns; ++c)
        s.SetCellText(5, c, headings[c - 1]);
}

void headingFont(Sheet &s, int columns)
{
    s.SetSelection(5, 1, 5, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
}

void border(Sheet &s, int row1, int col1, int row2, int col2)
{
    s.SetSelection(row1, col1, row2, col2);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
}

// Fonts, widths, wrapping and borders of the table, last being its last data row
// (5 when it has none).
void layOut(Sheet &s, int last, int columns)
{
    if (last >= 6) {
        s.SetSelection(6, 1, last, columns);
        s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    }
    s.SetColWidth(1, 1000);
    s.SetColWidth(2, 3500);
    for (int c = 6; c <= columns; ++c)
        s.SetColWidth(c, 1500);
    for (int c = 3; c <= 5; ++c)
        s.SetColWidth(c, 6000);
    s.SetSelection(4, 6, 4, 9);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    if (last >= 6) {
        s.SetSelection(6, 3, last, 5);
        s.SetAlignment(2, true, 3, 0);
        s.SetRowHeightAuto(6, 3, last, 5, true);
        growRowsWithOtherScripts(s, 6, last, 1, columns);
    }
    QList<int> fixed{1, 2};
    for (int c = 6; c <= columns; ++c)
        fixed << c;
    wrapHeadingsWiderThanTheirColumns(s, 5, fixed);
    border(s, 5, 1, last, columns);
    border(s, 4, 6, 4, 11);
}

// The sheet columns from column 2 on, as scratch fields.
const QList<int> TableColumns = {DateShown, CentreShown, School, Teachers, Boys, Girls, Total,
                                 ScreenedBoys, ScreenedGirls, ScreenedTotal, Defected, Percent};

} // namespace

selection::Choices SankulsOfBlock(const Db &db, qint64 blockCode)
{
    return selection::choicesOf(db, QStringLiteral("SELECT Sankul_Name, Sankul_ID FROM Sankul_Master "
                                                   "WHERE Block_Code = ? ORDER BY Sankul_Name, Sankul_ID"),
                                {blockCode});
}

QSqlQuery sankulScreenings(const Db &db, qint64 sankulId, bool nilOnly)
{
    const Dialect d = db.dialect();
    // NOT EXISTS, not NOT IN: an enrolment without a school must not hide every school.
    const QString nil = nilOnly ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Enroll_Master em WHERE %1)")
                                      .arg(sameIdSql(d, QStringLiteral("em.School_ID"), QStringLiteral("sm.SC_ID")))
                                : QString();
    return db.cursor(QStringLiteral("SELECT ss.RNO, sm.SC_Name, cm.Center_Name, ss.Screening_Date, "
                                    "ss.TNo_of_Boys, ss.TNo_of_Girls, ss.Screened_Boys, ss.Screened_Girls "
                                    "FROM Screened_School ss "
                                    "INNER JOIN School_Master sm ON %1 "
                                    "INNER JOIN Center_Master1 cm ON cm.Center_ID = ss.Center_ID "
                                    "WHERE ss.Sankul_ID = ?")
                                 .arg(sameIdSql(d, QStringLiteral("sm.SC_ID"), QStringLiteral("ss.School_ID")))
                         + nil + QStringLiteral(" ORDER BY cm.Center_Name, ss.RNO"),
                     {sankulId});
}

QSqlQuery sankulTeachers(const Db &db, qint64 sankulId)
{
    return db.cursor(QStringLiteral("SELECT ss.RNO, tp.Person_Name FROM Screened_School ss "
                                    "INNER JOIN TPerson_Master tp ON %1 "
                                    "WHERE ss.Sankul_ID = ? ORDER BY ss.RNO, tp.Person_ID")
                         .arg(sameIdSql(db.dialect(), QStringLiteral("tp.Center_ID"), QStringLiteral("ss.School_ID"))),
                     {sankulId});
}

QSqlQuery sankulDefects(const Db &db, qint64 sankulId)
{
    // Every defective enrolment of the school, of any date and source of enrolment.
    return db.cursor(QStringLiteral("SELECT ss.RNO, COUNT(em.Enroll_No) FROM Screened_School ss "
                                    "INNER JOIN Enroll_Master em ON %1 "
                                    "WHERE ss.Sankul_ID = ? AND em.Condition = 'D' GROUP BY ss.RNO")
                         .arg(sameIdSql(db.dialect(), QStringLiteral("em.School_ID"), QStringLiteral("ss.School_ID"))),
                     {sankulId});
}

ReportResult SankulSchoolTable(const Db &db, qint64 sankulId, Sheet &s)
{
    ScratchTable t(FieldCount);
    readScreenings(db, sankulId, false, t);
    joinTeachers(db, sankulId, t);
    countDefected(db, sankulId, t);
    completeRows(t);

    constexpr int columns = 13;
    writeHeadings(s, columns);
    headingFont(s, columns);
    const int last = t.CopyGridToSheet(s, TableColumns);
    layOut(s, last, columns);
    return ReportResult{t.rowCount(), std::nullopt};
}

ReportResult NilSchoolList(const Db &db, qint64 sankulId, Sheet &s)
{
    constexpr int columns = 11;
    writeHeadings(s, columns);
    ScratchTable t(FieldCount);
    readScreenings(db, sankulId, true, t);
    if (t.isEmpty())
        return ReportResult::withNotice({QStringLiteral("No. Any Nill School"), AppTitle, Icon::None});
    joinTeachers(db, sankulId, t);
    completeRows(t);

    headingFont(s, columns);
    const int last = t.CopyGridToSheet(s, TableColumns.mid(0, columns - 1));
    layOut(s, last, columns);
    return ReportResult{t.rowCount(), std::nullopt};
}

} // namespace tamberlo::summary
