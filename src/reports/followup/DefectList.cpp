#include "reports/followup/DefectList.h"

#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ReportFrame.h"
#include "common/sheet/SheetMetrics.h"

#include <QSet>

#include <algorithm>

namespace tamberlo::followup {

using sheet::Cell;
using sheet::ScratchTable;
using sheet::Sheet;
namespace metrics = sheet::metrics;

namespace {

// Columns of the defect list's scratch table.
enum Column { Key, Name, Parent, Age, Gender, Class, Diagnoses, Treatments, Columns };

const QString SpectacleTreatment = QStringLiteral("SPECTACLE PRESCRIBED");

// The records in the range of the children whose enrolment numbers begin with the letter.
QString recordsInRange(Dialect d)
{
    return QStringLiteral("r.Record_Date BETWEEN ? AND ? AND ") + letterMatchSql(d, QStringLiteral("r.Enroll_No"));
}

QVariantList rangeAndLetter(const DefectFilter &f)
{
    return {f.from, f.to, letterPattern(f.letter)};
}

} // namespace

QString defectTitle(const QDate &from, const QDate &to)
{
    return sheet::ReportFrame::DateRangeTitle(QStringLiteral("List of children found with eye defects"), from, to);
}

QString genderWordSql(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 = 'M' THEN 'MALE' WHEN %1 = 'F' THEN 'FEMALE' END").arg(column);
}

QString remarkWordSql(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 = 'F' THEN 'FREE' WHEN %1 = 'P' THEN 'PAID' END").arg(column);
}

QString valueText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QSqlQuery defectedRecords(const Db &db, const DefectFilter &f)
{
    return db.cursor(QStringLiteral("SELECT r.Enroll_No, e.Child_Name, e.Fname, e.Age, %2 AS Gender, e.Class "
                                    "FROM %1 r INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No "
                                    "WHERE r.Record_Date BETWEEN ? AND ? AND %3 "
                                    "AND r.Eye_Condition = 'D' ORDER BY e.Child_Name, r.Child_RecordNo")
                         .arg(f.tables().record, genderWordSql(QStringLiteral("e.Gender")),
                              letterMatchSql(db.dialect(), QStringLiteral("e.Enroll_No"))),
                     rangeAndLetter(f));
}

QSqlQuery recordDiagnoses(const Db &db, const ExamTables &t, const QString &joins, const QString &condition,
                          const QVariantList &values)
{
    return db.cursor(QStringLiteral("SELECT r.Enroll_No, d.Diagnosis_Name FROM %1 cd "
                                    "INNER JOIN %2 r ON r.Child_RecordNo = cd.Child_RecordNo "
                                    "INNER JOIN Diagnosis_Master d ON d.Diagnosis_Code = cd.Diagnosis_Code %3 "
                                    "WHERE %4 ORDER BY r.Child_RecordNo, cd.Diagnosis_Code")
                         .arg(t.diagnosis, t.record, joins, condition),
                     values);
}

QSqlQuery recordTreatments(const Db &db, const ExamTables &t, const QString &joins, const QString &condition,
                           const QVariantList &values)
{
    return db.cursor(QStringLiteral("SELECT r.Enroll_No, tm.Description, %3 AS remark FROM %1 ct "
                                    "INNER JOIN %2 r ON r.Child_RecordNo = ct.Child_RecordNo "
                                    "INNER JOIN Treatment_Master tm ON tm.Treatment_Code = ct.Treatment_Code %4 "
                                    "WHERE %5 ORDER BY r.Child_RecordNo, ct.Treatment_Code")
                         .arg(t.treatment, t.record, remarkWordSql(QStringLiteral("ct.Remark")), joins, condition),
                     values);
}

QSqlQuery defectDiagnoses(const Db &db, const DefectFilter &f)
{
    return recordDiagnoses(db, f.tables(), QString(), recordsInRange(db.dialect()), rangeAndLetter(f));
}

QSqlQuery defectTreatments(const Db &db, const DefectFilter &f)
{
    return recordTreatments(db, f.tables(), QString(), recordsInRange(db.dialect()), rangeAndLetter(f));
}

void joinTreatments(ScratchTable &grid, int keyColumn, int detailColumn, QSqlQuery &treatments)
{
    while (treatments.next()) {
        const QString description = valueText(treatments.value(1));
        const QString word = valueText(treatments.value(2));
        // A spectacle treatment without a FREE/PAID word shows no dangling "/".
        const QString first = description == SpectacleTreatment && !word.isEmpty()
            ? description + QLatin1Char('/') + word
            : description;
        for (int r : grid.rowsWithKey(keyColumn, valueText(treatments.value(0)))) {
            if (grid.cell(r, detailColumn).isEmpty())
                grid.setCell(r, detailColumn, first);
            else
                grid.appendDetail(r, detailColumn, description);
        }
    }
}

namespace {

// Width units of a column as wide as the longest word of its cells in rows 5
// to last, so that no word is broken inside; a word wider than the widest
// column possible is broken within that.
int longestWordUnits(const Sheet &s, int last, int col)
{
    double widest = 0;
    QSet<QString> seen;
    for (int r = 5; r <= last; ++r) {
        const Cell *cell = s.cell(r, col);
        if (!cell || cell->kind != Cell::Text)
            continue;
        const metrics::TextMeasure &m = metrics::TextMeasure::of(s.format(cell->format).font);
        const QStringView text = s.textOf(*cell);
        // A text no wider than the widest word so far holds no wider word.
        if (m.quickWidth(text) <= widest || seen.contains(text.toString()))
            continue;
        seen.insert(text.toString());
        widest = std::max(widest, m.widestWord(text.toString()));
    }
    return std::min(Sheet::MaxColWidth, metrics::unbrokenWordUnits(widest));
}

} // namespace

void formatFollowupList(Sheet &s, int last, int columns, int firstWrapped, const QList<int> &wide)
{
    using namespace sheet;
    if (last >= 6) {
        s.SetSelection(6, 1, last, columns);
        s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    }
    s.SetSelection(5, 1, 5, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    s.SetColWidthAuto(5, 1, last, 6, true);
    s.SetSelection(5, firstWrapped, last, columns);
    s.SetAlignment(2, true, 3, 0);
    for (int c : wide)
        s.SetColWidth(c, 6000);
    // A wrapped column without a width of its own is as wide as its longest
    // word, and never narrower than a new column: a word ("SCREENING" of a
    // centre's name) is not broken inside. Set on every list, so that no column
    // keeps a width an earlier list on the sheet gave it.
    for (int c = firstWrapped; c <= columns; ++c)
        if (!wide.contains(c))
            s.SetColWidth(c, std::max(Sheet::DefaultColWidth, longestWordUnits(s, last, c)));
    s.SetRowHeightAuto(5, firstWrapped, last, columns, false);
    growRowsWithOtherScripts(s, 6, last, 1, columns);
    s.SetSelection(5, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
}

sheet::ReportResult DefectList(const Db &db, const DefectFilter &f, Sheet &s)
{
    ScratchTable grid(Columns);
    {
        QSqlQuery records = defectedRecords(db, f);
        grid.appendRows(records, {Key, Name, Parent, Age, Gender, Class});
    }
    if (!grid.isEmpty()) {
        QSqlQuery diagnoses = defectDiagnoses(db, f);
        grid.JoinDetailByKey(Key, Diagnoses, diagnoses);
        QSqlQuery treatments = defectTreatments(db, f);
        joinTreatments(grid, Key, Treatments, treatments);
    }

    const QStringList headings{QStringLiteral("Sr."),   QStringLiteral("Child Name"), QStringLiteral("F/M Name"),
                               QStringLiteral("Age"),   QStringLiteral("Gender"),     QStringLiteral("Class"),
                               QStringLiteral("Diagnosis"), QStringLiteral("Treatment")};
    for (int c = 0; c < headings.size(); ++c)
        s.SetCellText(5, c + 1, headings[c]);
    // The enrolment number only joins; the list never shows it.
    const int last = grid.CopyGridToSheet(s, {Name, Parent, Age, Gender, Class, Diagnoses, Treatments});
    formatFollowupList(s, last, int(headings.size()), 7, {7, 8});
    return {last - 5, std::nullopt};
}

} // namespace tamberlo::followup
