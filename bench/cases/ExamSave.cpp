// One hospital examination save, as Save writes it: the record, a diagnosis and
// two treatments under a number taken from the counter, in one transaction.
#include "../Bench.h"
#include "../Generator.h"

#include "common/db/ExamTables.h"
#include "records/ExamStore.h"

#include <QSqlQuery>

#include <memory>

namespace tamberlo::bench {

namespace {

// The operator code the benchmark's saves carry, so that a later run can take
// them back and leave the district as it was generated.
const QString BenchOperator = QStringLiteral("bench");

void removeEarlierSaves(const Db &db)
{
    const ExamTables &t = ExamTables::hospital();
    Db::Transaction tx(db);
    for (const QString &rows : {t.diagnosis, t.treatment})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE Child_RecordNo IN (SELECT Child_RecordNo FROM %2 "
                               "WHERE CodedBy = ?)")
                    .arg(rows, t.record),
                {BenchOperator});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE CodedBy = ?").arg(t.record), {BenchOperator});
    tx.commit();
}

// Defected children still without an examination, each saved at most once: a
// second save of a child is refused. Enough for the longest run by hand.
QStringList childrenToExamine(const Db &db)
{
    QStringList out;
    QSqlQuery q = db.cursor(QStringLiteral("SELECT e.Enroll_No FROM Enroll_Master e WHERE e.Screened = 'Y' "
                                           "AND e.Condition = 'D' AND NOT EXISTS (SELECT 1 FROM %1 r "
                                           "WHERE r.Enroll_No = e.Enroll_No) ORDER BY e.Enroll_No")
                                .arg(ExamTables::hospital().record));
    while (out.size() < 10000 && q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

const bool examSave = addOperation({
    QStringLiteral("one examination save"),
    [](const ScreenContext &context) -> std::function<qint64()> {
        const Db &db = context.MainConnection();
        removeEarlierSaves(db);
        const QStringList children = childrenToExamine(db);
        const std::optional<QVariant> diagnosis =
            db.scalar(QStringLiteral("SELECT MIN(Diagnosis_Code) FROM Diagnosis_Master WHERE Category_Code = 1"));
        if (children.isEmpty() || !diagnosis || diagnosis->isNull())
            return {};
        auto next = std::make_shared<qsizetype>(0);
        return [db, children, next, code = diagnosis->toLongLong()] {
            records::ExamRecord r;
            r.enrollNo = children.at((*next)++ % children.size());
            r.leSph = QStringLiteral("-1.25");
            r.leVa = QStringLiteral("6/12");
            r.reSph = QStringLiteral("-1.50");
            r.reVa = QStringLiteral("6/18");
            r.date = QDate(Year, 6, 1);
            r.diagnoses = {code};
            r.treatments = {records::SpectacleCode, 6};
            r.payment = records::Payment::Free;
            r.codedBy = BenchOperator;
            records::saveExamination(db, ExamTables::hospital(), r);
            return qint64(4); // the record, a diagnosis and two treatments
        };
    },
    0.1,
    QStringLiteral("skipped: no defected child is left without an examination"),
});

// The examination screen's List: the defected children of a vision centre
// still without a hospital record.
const bool examList = addOperation({
    QStringLiteral("children to examine at a vision centre"),
    [](const ScreenContext &context) -> std::function<qint64()> {
        const Db &db = context.MainConnection();
        return [db] {
            return qint64(records::childrenToExamine(db, QStringLiteral("V"), QStringLiteral("VC1"), QString()).size());
        };
    },
    0.5,
});

} // namespace

} // namespace tamberlo::bench
