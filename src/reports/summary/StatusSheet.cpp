/*
 * Builds the individual children status sheet in a scratch table, one row per child, and then
 * moves it onto the sheet. The children are read first, and each later statement fills that
 * child's row by its enrolment number: the hospital examinations, their diagnoses and treatments,
 * and last the hospital database's diagnoses by medical-record number. All statements bind the
 * same values, the from and to dates and the block, and are ordered by enrolment number. The order
 * of steps matters: "Absent" can be set only once every examination has been read. After the move
 * come the headings in row 5 and the fonts, borders and widths.
 */
#include "reports/summary/StatusSheet.h"

#include "common/db/ExamTables.h"
#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ScratchTable.h"
#include "reports/summary/TurnupList.h"

namespace tamberlo::summary {

using namespace sheet;

namespace {

// The scratch table's columns: the sheet's columns 2 to 22.
enum Field {
    EnrollNo, ChildName, Fname, Age, Gender, Class, School, ScreeningTT, ScreeningOA,
    // RefractionLast = RefractionFirst + 7 gives eight fields, RE_Sph to LE_VA. FieldCount comes
    // to 21, so with the serial column the sheet has 22 columns.
    RefractionFirst, RefractionLast = RefractionFirst + 7, DiagOA, TreatmentOA, Turnup, DiagHospital, FieldCount
};

const QString Defected = QStringLiteral("Defected");

// Trimming lets padded stored numbers match as row keys.
QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// The filter's children, their hospital examination records and `joins` after them.
QSqlQuery examined(const Db &db, const StatusSheetFilter &f, const QString &columns, const QString &joins,
                   const QString &order)
{
    // Enroll_No is always column 0, the key the callers match rows by. joins is placed straight
    // before WHERE, so a non-empty one must end in a space; order is appended after Child_RecordNo
    // and must start with ", ".
    return db.cursor(QStringLiteral("SELECT em.Enroll_No, %1 FROM Enroll_Master em "
                                    "INNER JOIN %2 cr ON cr.Enroll_No = em.Enroll_No %3"
                                    "WHERE em.Enroll_Date BETWEEN ? AND ? AND em.Block_Code = ? "
                                    "ORDER BY em.Enroll_No, cr.Child_RecordNo%4")
                         .arg(columns, ExamTables::hospital().record, joins, order),
                     {f.from, f.to, f.blockCode});
}

} // namespace

QString statusChildrenSql(Dialect d)
{
    // The inner join leaves out any child whose school has no School_Master row. The column order
    // must match the field list of appendRows in StatusSheet.
    return QStringLiteral("SELECT em.Enroll_No, em.Child_Name, em.Fname, em.Age, em.Gender, em.Class, "
                          "sm.SC_Name, em.Condition, em.Mr_No FROM Enroll_Master em "
                          "INNER JOIN School_Master sm ON %1 "
                          "WHERE em.Enroll_Date BETWEEN ? AND ? AND em.Block_Code = ? "
                          "ORDER BY em.Enroll_No")
        .arg(sameIdSql(d, QStringLiteral("sm.SC_ID"), QStringLiteral("em.School_ID")));
}

QSqlQuery statusChildren(const Db &db, const StatusSheetFilter &f)
{
    return db.cursor(statusChildrenSql(db.dialect()), {f.from, f.to, f.blockCode});
}

QSqlQuery statusExaminations(const Db &db, const StatusSheetFilter &f)
{
    // Column 1 is the result; columns 2 to 9 are the eight refraction values, in field order.
    return examined(db, f,
                    QStringLiteral("cr.Eye_Condition, cr.RE_Sph, cr.RE_Cyl, cr.RE_Axis, cr.RE_VA, "
                                   "cr.LE_Sph, cr.LE_Cyl, cr.LE_Axis, cr.LE_VA"),
                    QString(), QString());
}

QSqlQuery statusDiagnoses(const Db &db, const StatusSheetFilter &f)
{
    // One row for each diagnosis of each record.
    return examined(db, f, QStringLiteral("dm.Diagnosis_Name"),
                    QStringLiteral("INNER JOIN %1 cd ON cd.Child_RecordNo = cr.Child_RecordNo "
                                   "INNER JOIN Diagnosis_Master dm ON dm.Diagnosis_Code = cd.Diagnosis_Code ")
                        .arg(ExamTables::hospital().diagnosis),
                    QStringLiteral(", cd.Diagnosis_Code"));
}

QSqlQuery statusTreatments(const Db &db, const StatusSheetFilter &f)
{
    return examined(db, f, QStringLiteral("tm.Description"),
                    QStringLiteral("INNER JOIN %1 ct ON ct.Child_RecordNo = cr.Child_RecordNo "
                                   "INNER JOIN Treatment_Master tm ON tm.Treatment_Code = ct.Treatment_Code ")
                        .arg(ExamTables::hospital().treatment),
                    QStringLiteral(", ct.Treatment_Code"));
}

ReportResult StatusSheet(const Db &db, const Db &hospital, const StatusSheetFilter &f, Sheet &s)
{
    // Each query lives in its own block, so its cursor is released before the next statement runs.
    ScratchTable t(FieldCount);
    {
        QSqlQuery q = statusChildren(db, f);
        // Condition lands in ScreeningTT and Mr_No in Turnup, where the next steps read them.
        t.appendRows(q, {EnrollNo, ChildName, Fname, Age, Gender, Class, School, ScreeningTT, Turnup});
    }
    // The teacher's screening shows only a defect.
    for (int r = 0; r < t.rowCount(); ++r)
        t.setCell(r, ScreeningTT, t.cell(r, ScreeningTT) == QLatin1String("D") ? Defected : QString());

    // The result and refraction of the record read last stand.
    {
        QSqlQuery q = statusExaminations(db, f);
        while (q.next()) {
            // Every row with this number gets the values; a later record overwrites an earlier
            // one.
            for (int r : t.rowsWithKey(EnrollNo, text(q.value(0)))) {
                // "D" gives Defected; any other value, empty included, gives Normal. The field
                // maps to its statement column, for example RefractionFirst + 3 to column 5,
                // RE_VA.
                t.setCell(r, ScreeningOA, text(q.value(1)) == QLatin1String("D") ? Defected : QStringLiteral("Normal"));
                for (int field = RefractionFirst; field <= RefractionLast; ++field)
                    t.setCell(r, field, text(q.value(2 + field - RefractionFirst)));
            }
        }
    }
    // Only children without any examination row are still empty here, because the loop above
    // always writes a non-empty result.
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.cell(r, ScreeningOA).isEmpty())
            t.setCell(r, ScreeningOA, QStringLiteral("Absent"));
    {
        QSqlQuery q = statusDiagnoses(db, f);
        t.JoinDetailByKey(EnrollNo, DiagOA, q);
    }
    {
        QSqlQuery q = statusTreatments(db, f);
        t.JoinDetailByKey(EnrollNo, TreatmentOA, q);
    }

    {
        QStringList numbers;
        for (int r = 0; r < t.rowCount(); ++r)
            numbers.append(t.cell(r, Turnup));
        // HospitalDiagnoses trims the numbers, drops blanks and duplicates, and queries in batches
        // of 500. Each row here gets its number's diagnoses once; a row without a number or
        // without hospital rows gets none.
        const QHash<QString, QStringList> diagnoses = HospitalDiagnoses(hospital, numbers);
        for (int r = 0; r < t.rowCount(); ++r)
            for (const QString &d : diagnoses.value(t.cell(r, Turnup)))
                t.appendDetail(r, DiagHospital, d);
    }

    constexpr int columns = 22;
    const QStringList headings{
        QStringLiteral("Sr."),          QStringLiteral("Enroll No"),    QStringLiteral("Child Name"),
        QStringLiteral("F/M Name"),     QStringLiteral("Age"),          QStringLiteral("Gender"),
        QStringLiteral("Class"),        QStringLiteral("School"),       QStringLiteral("Screening_TT"),
        QStringLiteral("Screening_OA"), QStringLiteral("RE_Sph"),       QStringLiteral("RE_Cyl"),
        QStringLiteral("RE_Axis"),      QStringLiteral("RE_VA"),        QStringLiteral("LE_Sph"),
        QStringLiteral("LE_Cyl"),       QStringLiteral("LE_Axis"),      QStringLiteral("LE_VA"),
        QStringLiteral("Diag_OA"),      QStringLiteral("Treatment_OA"), QStringLiteral("Turnup"),
        QStringLiteral("Diag_Hospital")};
    // Fields 0 to 20 in order, so field f lands in sheet column f + 2, after the serial column.
    QList<int> fields;
    for (int field = EnrollNo; field < FieldCount; ++field)
        fields.append(field);
    // The table is not needed once its rows are on the sheet.
    const int children = t.rowCount();
    // With no child, last stays below 6, so only the heading row gets a font and a border.
    const int last = t.MoveGridToSheet(s, fields);
    for (int c = 1; c <= columns; ++c)
        s.SetCellText(5, c, headings[c - 1]);

    s.SetSelection(5, 1, 5, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    if (last >= 6) {
        s.SetSelection(6, 1, last, columns);
        s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    }
    s.SetSelection(5, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    // Widths fitted to the contents, but for the columns of a fixed width.
    for (const auto &[first, lastFitted] : {std::pair{2, 4}, std::pair{6, 10}, std::pair{19, columns}})
        s.SetColWidthAuto(5, first, last, lastFitted, true);
    s.SetColWidth(1, 1500);
    s.SetColWidth(5, 1000);
    for (int c = 11; c <= 18; ++c)
        s.SetColWidth(c, 1800);
    wrapHeadingsWiderThanTheirColumns(s, 5, {1, 5, 11, 12, 13, 14, 15, 16, 17, 18});
    growRowsWithOtherScripts(s, 6, last, 1, columns);
    // No child still gives a result with the headings alone and no notice.
    return ReportResult{children, std::nullopt};
}

} // namespace tamberlo::summary
