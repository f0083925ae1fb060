#include "reports/summary/TurnupList.h"

#include "common/db/ExamTables.h"
#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ScratchTable.h"

#include <QSet>

namespace tamberlo::summary {

using namespace sheet;

namespace {

// Numbers looked up by one statement: well under every backend's limit of
// bound parameters.
constexpr int NumbersPerStatement = 500;

QString hospitalDiagnosesSql(Dialect dialect, int numbers)
{
    // SQL Server ignores trailing blanks in "=" and serves the plain indexes;
    // the others compare the trimmed forms of the number and of the diagnosis
    // code, which the hospital database indexes: older records keep both padded.
    const QString number = storedIdSql(dialect, QStringLiteral("d.mr_no"));
    const QString marks = QStringList(numbers, QStringLiteral("?")).join(QLatin1Char(','));
    return QStringLiteral("SELECT DISTINCT RTRIM(d.mr_no), m.icd_description FROM medical_record_dtl d "
                          "INNER JOIN icd_code_master m ON %1 "
                          "WHERE %2 IN (%3) ORDER BY 1, 2")
        .arg(sameIdSql(dialect, QStringLiteral("m.icd_code"), QStringLiteral("d.icd_code")), number, marks);
}

// The joins and conditions the children and their diagnoses share: the filter's
// enrolments with a hospital examination that referred them to the eye hospital,
// marked as attended.
QString referredFrom()
{
    const ExamTables &t = ExamTables::hospital();
    return QStringLiteral("FROM Enroll_Master em "
                          "INNER JOIN %1 cr ON cr.Enroll_No = em.Enroll_No "
                          "INNER JOIN %2 ct ON ct.Child_RecordNo = cr.Child_RecordNo ")
        .arg(t.record, t.treatment);
}

QString referredWhere(Dialect d, const QString &block = QStringLiteral("em.Block_Code"))
{
    return QStringLiteral("WHERE em.Enroll_Date BETWEEN ? AND ? AND %1 AND em.Attend = 'Y' "
                          "AND ct.Treatment_Code = 4 AND %2 = ? ")
        .arg(letterMatchSql(d, QStringLiteral("em.Enroll_No")), block);
}

QVariantList params(const TurnupFilter &f)
{
    return {f.from, f.to, letterPattern(f.letter), f.blockCode};
}

// The scratch table's columns, as the sheet shows them after the serial number.
enum Field { EnrollNo, ChildName, Fname, Age, Gender, Class, Diagnoses, School, Sankul, MrNo, HospitalDiag, FieldCount };

} // namespace

QHash<QString, QStringList> HospitalDiagnoses(const Db &hospital, const QStringList &mrNumbers)
{
    QStringList numbers;
    QSet<QString> seen;
    for (const QString &n : mrNumbers) {
        const QString trimmed = n.trimmed();
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            numbers.append(trimmed);
        }
    }
    QHash<QString, QStringList> out;
    for (qsizetype first = 0; first < numbers.size(); first += NumbersPerStatement) {
        const QStringList chunk = numbers.mid(first, NumbersPerStatement);
        QVariantList values(chunk.cbegin(), chunk.cend());
        QSqlQuery q = hospital.cursor(hospitalDiagnosesSql(hospital.dialect(), int(chunk.size())), values);
        while (q.next()) {
            const QString description = q.value(1).isNull() ? QString() : q.value(1).toString().trimmed();
            out[q.value(0).toString().trimmed()].append(description);
        }
    }
    return out;
}

QString turnupChildrenSql(Dialect d)
{
    // SQLite, which plans without statistics, would walk a block's children in
    // enrolment-number order and look through every referral for each one; from
    // the referrals it reads only the block's referred children. The unary "+"
    // keeps it off the block's indexes; the other servers plan by statistics.
    const QString block = d == Dialect::Sqlite ? QStringLiteral("+em.Block_Code") : QStringLiteral("em.Block_Code");
    return QStringLiteral("SELECT DISTINCT em.Enroll_No, em.Child_Name, em.Fname, em.Age, em.Gender, "
                          "em.Class, sm.SC_Name, sk.Sankul_Name, em.Mr_No ")
        + referredFrom()
        + QStringLiteral("INNER JOIN School_Master sm ON %1 INNER JOIN Screened_School ss ON %2 "
                         "INNER JOIN Sankul_Master sk ON sk.Sankul_ID = ss.Sankul_ID ")
              .arg(sameIdSql(d, QStringLiteral("sm.SC_ID"), QStringLiteral("em.School_ID")),
                   sameIdSql(d, QStringLiteral("ss.School_ID"), QStringLiteral("em.School_ID")))
        + referredWhere(d, block) + QStringLiteral("ORDER BY em.Enroll_No, sk.Sankul_Name");
}

QSqlQuery turnupChildren(const Db &db, const TurnupFilter &f)
{
    return db.cursor(turnupChildrenSql(db.dialect()), params(f));
}

QSqlQuery turnupDiagnoses(const Db &db, const TurnupFilter &f)
{
    return db.cursor(QStringLiteral("SELECT em.Enroll_No, dm.Diagnosis_Name ") + referredFrom()
                         + QStringLiteral("INNER JOIN %1 cd ON cd.Child_RecordNo = cr.Child_RecordNo "
                                          "INNER JOIN Diagnosis_Master dm ON dm.Diagnosis_Code = cd.Diagnosis_Code ")
                               .arg(ExamTables::hospital().diagnosis)
                         + referredWhere(db.dialect())
                         + QStringLiteral("ORDER BY em.Enroll_No, cr.Child_RecordNo, cd.Diagnosis_Code"),
                     params(f));
}

ReportResult TurnupList(const Db &db, const Db &hospital, const TurnupFilter &f, Sheet &s)
{
    ScratchTable t(FieldCount);
    {
        QSqlQuery q = turnupChildren(db, f);
        t.appendRows(q, {EnrollNo, ChildName, Fname, Age, Gender, Class, School, Sankul, MrNo});
    }
    {
        QSqlQuery q = turnupDiagnoses(db, f);
        t.JoinDetailByKey(EnrollNo, Diagnoses, q);
    }

    // Each row receives its number's diagnoses once for every row listed under
    // that number, as the list has always shown them.
    QStringList numbers;
    QHash<QString, int> rowsPerNumber;
    for (int r = 0; r < t.rowCount(); ++r) {
        numbers.append(t.cell(r, MrNo));
        ++rowsPerNumber[t.cell(r, MrNo)];
    }
    const QHash<QString, QStringList> diagnoses = HospitalDiagnoses(hospital, numbers);
    for (int r = 0; r < t.rowCount(); ++r) {
        const auto found = diagnoses.constFind(t.cell(r, MrNo));
        if (found == diagnoses.constEnd())
            continue;
        for (int times = rowsPerNumber.value(t.cell(r, MrNo)); times > 0; --times)
            for (const QString &d : *found)
                t.appendDetail(r, HospitalDiag, d);
    }

    constexpr int columns = 11;
    const QStringList headings{QStringLiteral("Sr."),        QStringLiteral("Mr_No"),   QStringLiteral("Child Name"),
                               QStringLiteral("F/M Name"),   QStringLiteral("Age"),     QStringLiteral("Gender"),
                               QStringLiteral("Class"),      QStringLiteral("School"),  QStringLiteral("Sankul"),
                               QStringLiteral("Diagnosis"),  QStringLiteral("H. Diagnosis")};
    for (int c = 1; c <= columns; ++c)
        s.SetCellText(5, c, headings[c - 1]);
    const int last = t.CopyGridToSheet(s, {MrNo, ChildName, Fname, Age, Gender, Class, School, Sankul, Diagnoses,
                                           HospitalDiag});

    if (last >= 6) {
        s.SetSelection(6, 1, last, columns);
        s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    }
    s.SetSelection(5, 1, 5, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    s.SetColWidthAuto(5, 1, last, 6, true);
    s.SetSelection(5, 7, last, 11);
    s.SetAlignment(2, true, 3, 0);
    for (const auto &[c, width] : {std::pair{1, 1500}, std::pair{2, 1700}, std::pair{5, 1600}, std::pair{6, 1600},
                                   std::pair{7, 1500}, std::pair{8, 7000}, std::pair{9, 7000}, std::pair{10, 7000},
                                   std::pair{11, 7000}})
        s.SetColWidth(c, width);
    s.SetRowHeightAuto(5, last, {8, 9, 10, 11}, true);
    wrapHeadingsWiderThanTheirColumns(s, 5, {1, 2, 5, 6});
    growRowsWithOtherScripts(s, 6, last, 1, columns);
    s.SetSelection(5, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    return ReportResult{t.rowCount(), std::nullopt};
}

} // namespace tamberlo::summary
