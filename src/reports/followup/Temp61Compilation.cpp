#include "reports/followup/Temp61Compilation.h"

#include "common/db/ExamTables.h"
#include "common/db/StoredText.h"
#include "common/sheet/ScratchTable.h"
#include "reports/followup/DefectList.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <vector>

namespace tamberlo::followup {

namespace {

// Columns of the table, in order.
enum Column {
    EnrollNo, ChildName, Fname, Age, Gender, SchoolName, Attend, MrNo,
    ReSph, ReCyl, ReAxis, ReVa, LeSph, LeCyl, LeAxis, LeVa, Diagnosis, Treatment, Remark, Columns
};

// The copied columns take the types of their sources; the diagnoses of a child
// may run to any length.
const QString Ddl = QStringLiteral(
    "CREATE TABLE %1 (Enroll_no {text:20}, Child_Name {text:100}, Fname {text:100}, Age {int}, "
    "Gender {text:1}, SC_Name {text:100}, Attend {text:1}, Mr_no {text:30}, RE_Sph {text:20}, "
    "RE_Cyl {text:20}, RE_Axis {text:20}, RE_VA {text:20}, LE_Sph {text:20}, LE_Cyl {text:20}, "
    "LE_Axis {text:20}, LE_VA {text:20}, Diagnosis {text}, Treatment {text:200}, remark {text:5})");

// The enrolments of the scope: screened, found defected, in the period.
QString scopeConditions(Dialect d)
{
    return letterMatchSql(d, QStringLiteral("e.Enroll_No"))
        + QStringLiteral(" AND e.Screened_Date BETWEEN ? AND ? AND e.Screened = 'Y' AND e.Condition = 'D' "
                         "AND e.Block_Code = ?");
}

QVariantList scopeParams(const CompilationScope &s)
{
    return {letterPattern(s.letter), s.from, s.to, s.block};
}

// A value as it goes back into the database: NULL stays NULL.
QVariant stored(const QVariant &v)
{
    return v.isNull() ? QVariant() : v;
}

// First key of the PostgreSQL advisory lock that compilations take; the second
// is the schema's name, so that databases in other schemas do not wait.
constexpr int CompilationLockKey = 0x54363131;

// While it lives, no other compilation of the same database runs. A server
// would otherwise let two compilations create the table at once, and the
// second would fail on the server's catalogue instead of finding the table.
// The lock belongs to the session and is taken before the transaction starts,
// so that a compilation that waited reads the database as the first one left
// it, its table included. SQLite's write lock, taken when the transaction
// begins, does the same there.
class CompilationTurn
{
public:
    explicit CompilationTurn(const Db &db) : db_(db)
    {
        if (db_.dialect() != Dialect::Postgres)
            return;
        db_.exec(QStringLiteral("SELECT pg_advisory_lock(?, hashtext(current_schema()))"), {CompilationLockKey});
        held_ = true;
    }
    ~CompilationTurn()
    {
        if (!held_)
            return;
        try {
            db_.exec(QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(current_schema()))"),
                     {CompilationLockKey});
        } catch (const DbError &) {
            // A lost session has released it already.
        }
    }
    CompilationTurn(const CompilationTurn &) = delete;
    CompilationTurn &operator=(const CompilationTurn &) = delete;

private:
    const Db &db_;
    bool held_ = false;
};

} // namespace

bool compilationTableExists(const Db &db)
{
    switch (db.dialect()) {
    case Dialect::Sqlite:
        return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE LOWER(name) = LOWER(?)"),
                                 {CompilationTable})
                   .toInt()
            > 0;
    case Dialect::Postgres:
        return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                "WHERE table_schema = current_schema() AND table_name = LOWER(?)"),
                                 {CompilationTable})
                   .toInt()
            > 0;
    case Dialect::SqlServer:
        return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM sys.objects WHERE name = ?"), {CompilationTable})
                   .toInt()
            > 0;
    }
    return false;
}

int CompileRpt(const Db &db, const CompilationScope &scope)
{
    const ExamTables &t = ExamTables::hospital();
    const Dialect d = db.dialect();
    const CompilationTurn turn(db);
    // Examinations saved while the table is compiled must not show in part: the
    // refraction, the diagnoses and the treatment of a row all come from the
    // same state of the records.
    Db::Transaction tx(db, Db::Transaction::Reads::OneSnapshot);
    // The table is compiled once: a second run changes nothing and says why.
    if (compilationTableExists(db))
        throw DbError(2714, QStringLiteral("There is already an object named '%1' in the database.")
                                .arg(CompilationTable));
    db.exec(expandDdl(db.dialect(), Ddl.arg(CompilationTable)));

    // The children, by enrolment number.
    std::vector<QVariantList> rows;
    QHash<QString, size_t> rowOf;
    {
        QSqlQuery q = db.cursor(QStringLiteral("SELECT e.Enroll_No, e.Child_Name, e.Fname, e.Age, e.Gender, s.SC_Name, "
                                               "e.Attend, e.Mr_No FROM Enroll_Master e "
                                               "INNER JOIN School_Master s ON ")
                                    + sameIdSql(d, QStringLiteral("s.SC_ID"), QStringLiteral("e.School_ID"))
                                    + QStringLiteral(" WHERE ") + scopeConditions(d)
                                    + QStringLiteral(" ORDER BY e.Enroll_No"),
                                scopeParams(scope));
        while (q.next()) {
            QVariantList row(Columns);
            for (int c = EnrollNo; c <= MrNo; ++c)
                row[c] = stored(q.value(c));
            row[Diagnosis] = QString();
            row[Treatment] = QString();
            rowOf.insert(valueText(q.value(EnrollNo)), rows.size());
            rows.push_back(std::move(row));
        }
    }

    // The refraction of each child's latest examination, whatever its date.
    {
        QSqlQuery q = db.cursor(QStringLiteral("SELECT r.Enroll_No, r.RE_Sph, r.RE_Cyl, r.RE_Axis, r.RE_VA, r.LE_Sph, "
                                               "r.LE_Cyl, r.LE_Axis, r.LE_VA FROM %1 r "
                                               "INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No WHERE ")
                                        .arg(t.record)
                                    + scopeConditions(d) + QStringLiteral(" ORDER BY r.Child_RecordNo"),
                                scopeParams(scope));
        while (q.next()) {
            const auto it = rowOf.constFind(valueText(q.value(0)));
            if (it == rowOf.constEnd())
                continue;
            for (int c = ReSph; c <= LeVa; ++c)
                rows[*it][c] = stored(q.value(c - ReSph + 1));
        }
    }

    // Every diagnosis of the child's examinations once, joined by ",".
    {
        sheet::ScratchTable grid(2);
        for (const QVariantList &row : rows)
            grid.appendRow({row[EnrollNo].toString()});
        QSqlQuery q = db.cursor(QStringLiteral("SELECT DISTINCT r.Enroll_No, d.Diagnosis_Name FROM %1 r "
                                               "INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No "
                                               "INNER JOIN %2 cd ON cd.Child_RecordNo = r.Child_RecordNo "
                                               "INNER JOIN Diagnosis_Master d ON d.Diagnosis_Code = cd.Diagnosis_Code "
                                               "WHERE ")
                                        .arg(t.record, t.diagnosis)
                                    + scopeConditions(d) + QStringLiteral(" ORDER BY r.Enroll_No, d.Diagnosis_Name"),
                                scopeParams(scope));
        grid.JoinDetailByKey(0, 1, q);
        for (int r = 0; r < grid.rowCount(); ++r)
            rows[size_t(r)][Diagnosis] = grid.cell(r, 1);
    }

    // One treatment of the period: the first of the latest record that has one.
    {
        QSqlQuery q = db.cursor(QStringLiteral("SELECT r.Enroll_No, tm.Description, %3 AS remark FROM %1 ct "
                                               "INNER JOIN %2 r ON r.Child_RecordNo = ct.Child_RecordNo "
                                               "INNER JOIN Treatment_Master tm ON tm.Treatment_Code = ct.Treatment_Code "
                                               "WHERE r.Record_Date BETWEEN ? AND ? AND %4 "
                                               "ORDER BY r.Child_RecordNo DESC, ct.Treatment_Code")
                                    .arg(t.treatment, t.record, remarkWordSql(QStringLiteral("ct.Remark")),
                                         letterMatchSql(d, QStringLiteral("r.Enroll_No"))),
                                {scope.from, scope.to, letterPattern(scope.letter)});
        QSet<QString> treated;
        while (q.next()) {
            const QString child = valueText(q.value(0));
            const auto it = rowOf.constFind(child);
            if (it == rowOf.constEnd() || treated.contains(child))
                continue;
            treated.insert(child);
            rows[*it][Treatment] = stored(q.value(1));
            rows[*it][Remark] = stored(q.value(2));
        }
    }

    QStringList marks;
    for (int c = 0; c < Columns; ++c)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (Enroll_no, Child_Name, Fname, Age, Gender, SC_Name, Attend, "
                                          "Mr_no, RE_Sph, RE_Cyl, RE_Axis, RE_VA, LE_Sph, LE_Cyl, LE_Axis, LE_VA, "
                                          "Diagnosis, Treatment, remark) VALUES (%2)")
                               .arg(CompilationTable, marks.join(QStringLiteral(", ")));
    for (const QVariantList &row : rows)
        db.exec(insert, row);
    tx.commit();
    return int(rows.size());
}

} // namespace tamberlo::followup
