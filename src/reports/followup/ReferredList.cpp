#include "reports/followup/ReferredList.h"

#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ScratchTable.h"
#include "common/sheet/Sheet.h"

#include <utility>

namespace tamberlo::followup {

QString ExamListSelection::treatedFrom() const
{
    const ExamTables &t = tables();
    return QStringLiteral(" FROM Enroll_Master e INNER JOIN %1 r ON r.Enroll_No = e.Enroll_No "
                          "INNER JOIN %2 t ON t.Child_RecordNo = r.Child_RecordNo")
        .arg(t.record, t.treatment);
}

QString ExamListSelection::conditions(Dialect d, QVariantList &params) const
{
    params << from << to << placeCode << letterPattern(letter);
    return QStringLiteral("r.Record_Date BETWEEN ? AND ? AND %1 = ? AND %2")
        .arg(place == Place::Block ? QStringLiteral("e.Block_Code") : QStringLiteral("e.State_Code"),
             letterMatchSql(d, QStringLiteral("e.Enroll_No")));
}

namespace {

// Scratch columns: the enrolment number, the five details of the child, then
// the remark and the diagnoses (spectacle treatment), or the diagnoses, the
// sankul and the school (other treatments).
constexpr int KeyColumn = 0;
constexpr int NameColumn = 1;

struct Layout
{
    QStringList headings;
    int scratchColumns;
    QList<int> fromQuery;         // scratch column of each field of the main query
    int diagnosisColumn;
    QList<int> listed;            // scratch columns of sheet columns 2 on
    QList<std::pair<int, int>> widths; // sheet column, fixed width
    QList<int> fittedHeights;     // sheet columns the row heights are fitted to
};

Layout layoutFor(const ReferralFilter &f)
{
    const QStringList child{QStringLiteral("Sr."), QStringLiteral("Child Name"), QStringLiteral("F/M Name"),
                            QStringLiteral("Age"), QStringLiteral("Gender"), QStringLiteral("Class")};
    if (f.spectacle())
        // Column 7 keeps the default width; the rows fit the diagnoses too, so
        // that a long list of them is not cut off on screen or on paper.
        return {child + QStringList{QStringLiteral("Remark"), QStringLiteral("Diagnosis")},
                8, {0, 1, 2, 3, 4, 5, 6}, 7, {1, 2, 3, 4, 5, 6, 7}, {{8, 6000}}, {7, 8}};
    if (f.withSchool())
        return {child + QStringList{QStringLiteral("Diagnosis"), QStringLiteral("Sankul Name"),
                                    QStringLiteral("School Name")},
                9, {0, 1, 2, 3, 4, 5, 7, 8}, 6, {1, 2, 3, 4, 5, 6, 7, 8},
                {{7, 6000}, {8, 7000}, {9, 7000}}, {7, 8, 9}};
    return {child + QStringList{QStringLiteral("Diagnosis")},
            7, {0, 1, 2, 3, 4, 5}, 6, {1, 2, 3, 4, 5, 6}, {{7, 6000}}, {7}};
}

} // namespace

QSqlQuery referredChildren(const Db &db, const ReferralFilter &f)
{
    const Dialect d = db.dialect();
    QVariantList params;
    QString sql = QStringLiteral("SELECT DISTINCT e.Enroll_No, e.Child_Name, e.Fname, e.Age, e.Gender, e.Class");
    if (f.spectacle())
        sql += QStringLiteral(", ") + RemarkColumn + QStringLiteral(" AS Remark");
    else if (f.withSchool())
        sql += QStringLiteral(", k.Sankul_Name, sc.SC_Name");
    sql += f.treatedFrom();
    // A school is listed under every sankul it was registered under; a school
    // never registered, or registered under no existing sankul, lists nobody.
    if (f.withSchool())
        sql += QStringLiteral(" INNER JOIN School_Master sc ON %1 INNER JOIN Screened_School ss ON %2 "
                              "INNER JOIN Sankul_Master k ON k.Sankul_ID = ss.Sankul_ID")
                   .arg(sameIdSql(d, QStringLiteral("sc.SC_ID"), QStringLiteral("e.School_ID")),
                        sameIdSql(d, QStringLiteral("ss.School_ID"), QStringLiteral("sc.SC_ID")));
    sql += QStringLiteral(" WHERE ") + f.conditions(d, params)
        + QStringLiteral(" AND t.Treatment_Code = ? ORDER BY e.Child_Name");
    params << f.treatmentCode;
    return db.cursor(sql, params);
}

QSqlQuery referredDiagnoses(const Db &db, const ExamListSelection &f)
{
    const ExamTables &t = f.tables();
    // The order of the records keeps a child's diagnoses in the order they were
    // found; it costs nothing and makes the cell the same on every database.
    return db.cursor(QStringLiteral("SELECT r.Enroll_No, m.Diagnosis_Name FROM %1 d "
                                    "INNER JOIN %2 r ON r.Child_RecordNo = d.Child_RecordNo "
                                    "INNER JOIN Diagnosis_Master m ON m.Diagnosis_Code = d.Diagnosis_Code "
                                    "WHERE r.Record_Date BETWEEN ? AND ? AND %3 "
                                    "ORDER BY r.Record_Date, r.Child_RecordNo, d.Diagnosis_Code")
                         .arg(t.diagnosis, t.record, letterMatchSql(db.dialect(), QStringLiteral("r.Enroll_No"))),
                     {f.from, f.to, letterPattern(f.letter)});
}

sheet::ReportResult ReferredList(const Db &db, const ReferralFilter &f, sheet::Sheet &s)
{
    using namespace sheet;
    const Layout layout = layoutFor(f);
    ScratchTable table(layout.scratchColumns);
    {
        QSqlQuery children = referredChildren(db, f);
        table.appendRows(children, layout.fromQuery);
    }
    if (table.isEmpty())
        return ReportResult::withNotice({QStringLiteral("No Any Children List"), AppTitle, Icon::Question});

    {
        QSqlQuery diagnoses = referredDiagnoses(db, f);
        table.JoinDetailByKey(KeyColumn, layout.diagnosisColumn, diagnoses);
    }
    for (int r = 0; r < table.rowCount(); ++r)
        table.setCell(r, NameColumn,
                      table.cell(r, NameColumn) + QLatin1Char('(') + table.cell(r, KeyColumn) + QLatin1Char(')'));

    const int columns = int(layout.headings.size());
    for (int c = 0; c < columns; ++c)
        s.SetCellText(5, c + 1, layout.headings[c]);
    const int last = table.CopyGridToSheet(s, layout.listed);

    s.SetSelection(6, 1, last, columns);
    s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    s.SetSelection(5, 1, 5, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    s.SetColWidthAuto(5, 1, last, 6, true);
    s.SetSelection(5, 7, last, columns);
    s.SetAlignment(2, true, 3, 0);
    for (const auto &[c, width] : layout.widths)
        s.SetColWidth(c, width);
    s.SetRowHeightAuto(5, last, layout.fittedHeights, true);
    growRowsWithOtherScripts(s, 6, last, 1, columns);
    s.SetSelection(5, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    return ReportResult{table.rowCount(), std::nullopt};
}

} // namespace tamberlo::followup
