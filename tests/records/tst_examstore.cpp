/*
 * Tests the examination store below the screens: saving, updating and loading an examination, and
 * the queries that list children to screen, examine or take to a camp, and the schools of a
 * sankul. Many tests run once for the hospital table set and once for the camp set through
 * bothSets. The two sets differ in counter row, tables and whether a CodedBy column exists.
 * Failure cases break the schema or pass values the backends would take differently. They then
 * check that the DbError names the column and that no row or number is taken. Concurrent saves run
 * on a second connection in a thread of its own, through OtherOperator.
 */
#include "ExamFixture.h"

#include "records/ExamStore.h"
#include "records/ScreeningStore.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

using namespace tamberlo;
using namespace tamberlo::records;
using namespace tamberlo::test;

// Registers the pointer type so QTest::addColumn and QFETCH can carry a table set as test data.
Q_DECLARE_METATYPE(const tamberlo::ExamTables *)

namespace {

// A defected examination with two diagnoses, a paid spectacle and a referral. The tests read its
// treatments back as "2 P" and "4 -". The left cylinder and axis are left empty, and both the
// admin's CodedBy and the sankul and school are filled, so either table set finds what it stores.
ExamRecord defectedRecord(const ExamWorld &w, const QString &enrollNo)
{
    ExamRecord r;
    r.enrollNo = enrollNo;
    r.leSph = "-1.25";
    r.leVa = "6/12";
    r.reSph = "-1.50";
    r.reCyl = "-0.50";
    r.reAxis = "90";
    r.reVa = "6/18";
    r.date = QDate(2026, 3, 2);
    r.defected = true;
    r.diagnoses = {w.myopia, w.cataract};
    r.treatments = {SpectacleCode, 4};
    r.payment = Payment::Paid;
    r.codedBy = QString::number(w.admin);
    r.sankulId = w.places.sankul;
    r.schoolId = "SC1";
    return r;
}

// Pointers to the shared table sets let data rows be compared by identity, as in tables ==
// hospital().
const ExamTables *hospital()
{
    return &ExamTables::hospital();
}

const ExamTables *camp()
{
    return &ExamTables::camp();
}

// Another operator's program: a connection of its own in a thread of its own,
// doing one piece of work; a failure is kept for the test to look at.
class OtherOperator
{
public:
    // The thread starts inside the constructor and captures the TestDb by reference, so the TestDb
    // must outlive this object. Only DbError is caught and kept. The named connection is closed in
    // the thread either way.
    OtherOperator(const TestDb &t, const QString &name, std::function<void(const Db &)> work)
        : thread_([this, &t, name, work = std::move(work)] {
              try {
                  const Db db = t.connect(name);
                  if (db.dialect() == Dialect::Postgres)
                      pid_ = db.requiredScalar("SELECT pg_backend_pid()").toLongLong();
                  work(db);
              } catch (const DbError &e) {
                  error = e;
              }
              closeConnection(name);
          })
    {
    }
    // Joining here keeps the thread from outliving the references it captured. A std::thread
    // destroyed while still joinable would call std::terminate.
    ~OtherOperator() { join(); }
    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // Whether its server session waits for a lock another session holds.
    bool waitsForALock(const Db &observer) const
    {
        // False while pid_ is still 0, i.e. before the thread has connected or on a backend other
        // than Postgres. Otherwise it counts this session's row in pg_stat_activity that waits on
        // a lock; a count of 1 means it is waiting.
        return pid_ != 0
            && observer.requiredScalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? "
                                       "AND wait_event_type = 'Lock'",
                                       {qint64(pid_)})
                       .toInt()
            == 1;
    }

    // Written by the worker thread; read only after join(), which orders the write before the
    // read.
    std::optional<DbError> error;

private:
    // Atomic because the worker writes it while the test thread polls waitsForALock.
    std::atomic<qint64> pid_ = 0;
    // Declared last so error and pid_ are already initialised when the constructor starts the
    // thread that writes them.
    std::thread thread_;
};

// The rows of a test that runs on the hospital's tables and on the camps'.
void bothSets()
{
    QTest::addColumn<const ExamTables *>("tables");
    QTest::newRow("hospital") << hospital();
    QTest::newRow("camp") << camp();
}

} // namespace

class TestExamStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two saves take n and n+1 from their own counter; the other set's counter
    // and tables are not touched.
    void savesTakeConsecutiveNumbers_data() { bothSets(); }
    void savesTakeConsecutiveNumbers()
    {
        QFETCH(const ExamTables *, tables);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        // The set not under test, whose counter and rows must stay as they are.
        const ExamTables &other = tables == hospital() ? ExamTables::camp() : ExamTables::hospital();
        // The counter row holds the next number to hand out: set to 41, the two saves get 41 and
        // 42, and it is left at 43.
        db.exec("UPDATE Running_Number SET Control_Value = 41 WHERE RNControl_Code = ?", {tables->counter});
        const qint64 otherCounter = counter(db, other);

        QCOMPARE(saveExamination(db, *tables, defectedRecord(w, "A1")), 41);
        QCOMPARE(saveExamination(db, *tables, defectedRecord(w, "A9")), 42);
        QCOMPARE(counter(db, *tables), 43);
        QCOMPARE(counter(db, other), otherCounter);
        QCOMPARE(examRows(db, other), 0);

        const QSqlRecord r = recordRow(db, *tables, 42);
        QCOMPARE(r.value("Enroll_No").toString(), QString("A9"));
        QCOMPARE(r.value("LE_Sph").toString(), QString("-1.25"));
        QCOMPARE(r.value("LE_Cyl").toString(), QString(""));   // no choice: empty text
        QVERIFY(!r.value("LE_Cyl").isNull());
        QCOMPARE(r.value("LE_VA").toString(), QString("6/12"));
        QCOMPARE(r.value("RE_Axis").toString(), QString("90"));
        QCOMPARE(r.value("Record_Date").toDate(), QDate(2026, 3, 2));
        QCOMPARE(r.value("Eye_Condition").toString(), QString("D"));
        // A set without CodedBy stores the sankul and school ids instead.
        if (tables->hasCodedBy) {
            QCOMPARE(r.value("CodedBy").toString(), QString::number(w.admin));
        } else {
            QVERIFY(!r.contains("CodedBy"));
            QCOMPARE(r.value("Sankul_ID").toLongLong(), w.places.sankul);
            QCOMPARE(r.value("School_ID").toString(), QString("SC1"));
        }
        QCOMPARE(diagnosesOf(db, *tables, 42), (QList<qint64>{w.myopia, w.cataract}));
        QCOMPARE(treatmentsOf(db, *tables, 42), (QStringList{"2 P", "4 -"}));
    }

    // Normal writes no diagnosis, whatever was picked; treatments are written
    // for either condition.
    void normalWritesNoDiagnosis_data() { bothSets(); }
    void normalWritesNoDiagnosis()
    {
        QFETCH(const ExamTables *, tables);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        ExamRecord r = defectedRecord(w, "A1");
        // Same diagnoses and treatments as the defected record; only the condition changes.
        r.defected = false;
        const qint64 no = saveExamination(db, *tables, r);
        QCOMPARE(recordRow(db, *tables, no).value("Eye_Condition").toString(), QString("N"));
        QCOMPARE(diagnosesOf(db, *tables, no), QList<qint64>());
        QCOMPARE(treatmentsOf(db, *tables, no), (QStringList{"2 P", "4 -"}));
    }

    // The payment choice marks the spectacle row only.
    void remarkOnlyOnTheSpectacle_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("remark");
        QTest::newRow("spectacle paid") << qint64(2) << int(Payment::Paid) << "P";
        QTest::newRow("spectacle free") << qint64(2) << int(Payment::Free) << "F";
        QTest::newRow("spectacle, no choice") << qint64(2) << int(Payment::None) << "-";
        // A payment chosen with no spectacle marks nothing: the referral keeps "-".
        QTest::newRow("referral, paid chosen") << qint64(4) << int(Payment::Paid) << "-";
    }
    void remarkOnlyOnTheSpectacle()
    {
        QFETCH(qint64, code);
        QFETCH(int, payment);
        QFETCH(QString, remark);
        TAMBERLO_FRESH_DB(t);
        const ExamWorld w = seedExamWorld(t->db());
        ExamRecord r = defectedRecord(w, "A1");
        r.treatments = {code};
        r.payment = Payment(payment);
        const qint64 no = saveExamination(t->db(), ExamTables::hospital(), r);
        QCOMPARE(treatmentsOf(t->db(), ExamTables::hospital(), no), QStringList{QString::number(code) + " " + remark});
    }

    // A save that fails after its record row leaves nothing behind and takes
    // no number. What the backends would take differently (a text longer than
    // its column, a date that is no date) is refused alike, naming the column.
    void failedSaveLeavesNothing_data()
    {
        QTest::addColumn<const ExamTables *>("tables");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("named");
        // Each failure is listed for both table sets; name is a const char * so it can fill the %s
        // of addRow.
        for (const auto &[name, set] : {std::pair{"hospital", hospital()}, std::pair{"camp", camp()}}) {
            // An empty "named" accepts any description, because every string contains the empty
            // string.
            QTest::addRow("%s: diagnosis gone from its master", name) << set << "diagnosis gone" << "";
            QTest::addRow("%s: treatment table away", name) << set << "treatments away" << "";
            QTest::addRow("%s: no counter row", name) << set << "no counter" << "";
            QTest::addRow("%s: power longer than its column", name) << set << "long power" << "LE_Sph";
            QTest::addRow("%s: impossible date", name) << set << "bad date" << "Record_Date";
            QTest::addRow("%s: NUL in a power", name) << set << "NUL" << "LE_Sph";
            QTest::addRow("%s: date after the year 9999", name) << set << "late date" << "Record_Date";
        }
    }
    void failedSaveLeavesNothing()
    {
        QFETCH(const ExamTables *, tables);
        QFETCH(QString, failure);
        QFETCH(QString, named);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const qint64 before = counter(db, *tables);
        // Schema breaks: a missing master row for a diagnosis the record uses, a renamed treatment
        // table, or no counter row.
        if (failure == "diagnosis gone")
            db.exec("DELETE FROM Diagnosis_Master WHERE Diagnosis_Code = ?", {w.cataract});
        else if (failure == "treatments away")
            db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO treatments_away").arg(tables->treatment));
        else if (failure == "no counter")
            db.exec("DELETE FROM Running_Number WHERE RNControl_Code = ?", {tables->counter});
        ExamRecord r = defectedRecord(w, "A1");
        // Value breaks: a power too long for its column, 30 February (an invalid QDate), a
        // trailing NUL character (six UTF-16 units, the last one 0), and year 10000, which QDate
        // allows.
        if (failure == "long power")
            r.leSph = "-1.25000000";
        else if (failure == "bad date")
            r.date = QDate(2026, 2, 30);
        else if (failure == "NUL")
            r.leSph = QString::fromUtf16(u"-1.25\0", 6);
        else if (failure == "late date")
            r.date = QDate(10000, 3, 2);

        // QFAIL runs only if no DbError was thrown; the description must contain the expected
        // column name.
        try {
            saveExamination(db, *tables, r);
            QFAIL("the save went through");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(named), qPrintable(e.text()));
        }
        // The table is put back before examRows counts rows in it.
        if (failure == "treatments away") {
            db.exec(QStringLiteral("ALTER TABLE treatments_away RENAME TO %1").arg(tables->treatment));
        }
        QCOMPARE(examRows(db, *tables), 0);
        // With the counter row deleted there is no number to compare.
        if (failure != "no counter")
            QCOMPARE(counter(db, *tables), before);
        // The next save takes the number the failed one did not.
        if (failure == "diagnosis gone")
            QCOMPARE(saveExamination(db, *tables, ExamRecord{.enrollNo = "A1", .date = QDate(2026, 3, 2),
                                                             .defected = false}),
                     before);
    }

    // Two operators listed the same child and save it at the same moment, each
    // on a connection of its own: the first save is still open when the second
    // starts. One record is written; the second save is refused, naming the
    // child, writes nothing and takes no number.
    void oneRecordWhenTwoSaveTheSameChild_data() { bothSets(); }
    void oneRecordWhenTwoSaveTheSameChild()
    {
        QFETCH(const ExamTables *, tables);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const QString g = QString::number(w.gandhi);
        // Each set has its own list of children: the hospital lists by letter, centre and school,
        // the camp by school.
        const auto listed = [&](const Db &on) {
            return tables == hospital() ? records::childrenToExamine(on, "A", g, "SC1")
                                        : records::childrenForCamp(on, "SC1");
        };
        // The number the first save will take.
        const qint64 first = counter(db, *tables);
        const Db one = t->connect("one");
        QVERIFY(listed(one).contains("A1"));
        {
            Db::Transaction open(one);
            QCOMPARE(saveExamination(one, *tables, defectedRecord(w, "A1")), first);
            // Set by the worker once its list, made before the first save commits, still shows A1.
            std::atomic<bool> twoListed = false;
            OtherOperator two(*t, "two", [&](const Db &other) {
                twoListed = listed(other).contains("A1");
                saveExamination(other, *tables, defectedRecord(w, "A1"));
            });
            // Waiting for the list ensures the second save is checked against a list that already
            // includes the child.
            QTRY_VERIFY_WITH_TIMEOUT(twoListed, 20000);
            // On a server the second save must be seen waiting; SQLite lets no
            // second writer in while the first one's transaction is open.
            if (TestDb::backend() == QLatin1String("postgres"))
                QTRY_VERIFY_WITH_TIMEOUT(two.waitsForALock(db), 20000);
            // Only after the commit can the second save go on; it must then find the child
            // examined and refuse.
            open.commit();
            two.join();
            // The refusal is a DbError whose text names the child and, depending on the set, the
            // kind of record.
            QVERIFY(two.error);
            QCOMPARE(two.error->description(),
                     QString("The child A1 (CHILD A1) already has %1: it was saved after the list was made. "
                             "Nothing was saved.")
                         .arg(tables == hospital() ? "an examination record" : "an OS camp record"));
        }
        // Closed after the scope ends, so the Transaction and the worker are gone first.
        closeConnection("one");
        QCOMPARE(rowCount(db, tables->record), 1);
        QCOMPARE(recordRow(db, *tables, first).value("Enroll_No").toString(), QString("A1"));
        QCOMPARE(diagnosesOf(db, *tables, first), (QList<qint64>{w.myopia, w.cataract}));
        // Five rows: the one record, its two diagnoses and its two treatments from defectedRecord.
        QCOMPARE(examRows(db, *tables), 5);
        // Only the first save advanced the counter.
        QCOMPARE(counter(db, *tables), first + 1);
        QVERIFY(!listed(db).contains("A1"));
    }

    // A record that another tool stored under the child's number padded ("A1"
    // and blanks, as SQL Server keeps it and compares it) counts for the child:
    // the child is not listed to examine again, and a save is refused, writes
    // nothing and takes no number. The save's test is served by an index.
    void aPaddedRecordCountsForItsChild_data() { bothSets(); }
    void aPaddedRecordCountsForItsChild()
    {
        QFETCH(const ExamTables *, tables);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const QString g = QString::number(w.gandhi);
        const auto listed = [&] {
            return tables == hospital() ? records::childrenToExamine(db, "A", g, "SC1")
                                        : records::childrenForCamp(db, "SC1");
        };
        // The child's number stored with trailing blanks, as another tool may leave it.
        addExamination(db, *tables, Examination{.enrollNo = "A1   ", .sankulId = w.places.sankul, .schoolId = "SC1"});
        QVERIFY(!listed().contains("A1"));
        QVERIFY(listed().contains("A9"));
        const qint64 next = counter(db, *tables);
        // AlreadyExamined is thrown before anything is written or numbered, as the next two checks
        // show.
        QVERIFY_THROWS_EXCEPTION(AlreadyExamined, saveExamination(db, *tables, defectedRecord(w, "A1")));
        QCOMPARE(rowCount(db, tables->record), 1);
        QCOMPARE(counter(db, *tables), next);
        // A9, a child without a record, still saves and gets the number the refused save left.
        QCOMPARE(saveExamination(db, *tables, defectedRecord(w, "A9")), next);

        // The query plan is read only on SQLite: comparing RTRIM(Enroll_No) must use the index
        // whose name contains "_enroll_trimmed", not a full scan.
        if (db.dialect() == Dialect::Sqlite) {
            const QString plan =
                queryPlan(db, QString("SELECT 1 FROM %1 WHERE RTRIM(Enroll_No) = ?").arg(tables->record), {"A1"});
            QVERIFY2(plan.contains("_enroll_trimmed"), qPrintable(plan));
        }
    }

    void updateRewritesTheRecord()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const ExamTables &h = ExamTables::hospital();
        Examination old;
        old.enrollNo = "A1";
        old.leSph = "-2.00";
        old.codedBy = QString::number(w.clerk);
        old.diagnoses = {w.myopia};
        old.treatments = {{2, "F"}, {6, ""}};
        const qint64 no = addExamination(db, h, old);
        const qint64 before = counter(db, h);

        ExamRecord r = defectedRecord(w, "A9"); // the enrolment number is not rewritten
        r.diagnoses = {w.hypermetropia};
        r.treatments = {4, SpectacleCode};
        r.payment = Payment::Paid;
        // True means the record existed and was rewritten.
        QVERIFY(updateExamination(db, no, r));
        const QSqlRecord row = recordRow(db, h, no);
        QCOMPARE(row.value("Enroll_No").toString(), QString("A1"));
        QCOMPARE(row.value("LE_Sph").toString(), QString("-1.25"));
        // Values the new record leaves empty are written as empty text, not kept from the old row.
        QCOMPARE(row.value("LE_Cyl").toString(), QString(""));
        QCOMPARE(row.value("RE_Cyl").toString(), QString("-0.50"));
        QCOMPARE(row.value("Record_Date").toDate(), QDate(2026, 3, 2));
        // CodedBy becomes the updater's id from the record.
        QCOMPARE(row.value("CodedBy").toString(), QString::number(w.admin));
        QCOMPARE(diagnosesOf(db, h, no), QList<qint64>{w.hypermetropia});
        QCOMPARE(treatmentsOf(db, h, no), (QStringList{"2 P", "4 -"}));
        QCOMPARE(counter(db, h), before);
        QCOMPARE(rowCount(db, h.record), 1);

        // Normal deletes the diagnoses and writes none.
        r.defected = false;
        // The same number again, now normal: the earlier hypermetropia row is deleted and nothing
        // replaces it.
        QVERIFY(updateExamination(db, no, r));
        QCOMPARE(recordRow(db, h, no).value("Eye_Condition").toString(), QString("N"));
        QCOMPARE(diagnosesOf(db, h, no), QList<qint64>());
        QCOMPARE(treatmentsOf(db, h, no), (QStringList{"2 P", "4 -"}));
    }

    // An update that fails part way, or is refused for a value the backends
    // would take differently, leaves the record and its old rows as they were.
    void failedUpdateKeepsTheOldRows_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("named");
        QTest::newRow("diagnosis gone from its master") << "diagnosis gone" << "";
        QTest::newRow("treatment table away") << "treatments away" << "";
        QTest::newRow("operator code longer than its column") << "long code" << "CodedBy";
        QTest::newRow("impossible date") << "bad date" << "Record_Date";
    }
    void failedUpdateKeepsTheOldRows()
    {
        QFETCH(QString, failure);
        QFETCH(QString, named);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const ExamTables &h = ExamTables::hospital();
        Examination old;
        old.enrollNo = "A1";
        old.leSph = "-2.00";
        old.diagnoses = {w.myopia};
        old.treatments = {{2, "F"}};
        const qint64 no = addExamination(db, h, old);
        // Failures from a broken schema, from a CodedBy of 11 characters, and from a null QDate().
        if (failure == "diagnosis gone")
            db.exec("DELETE FROM Diagnosis_Master WHERE Diagnosis_Code = ?", {w.cataract});
        else if (failure == "treatments away")
            db.exec("ALTER TABLE Child_Treatment RENAME TO treatments_away");
        ExamRecord r = defectedRecord(w, "A1");
        if (failure == "long code")
            r.codedBy = "12345678901";
        else if (failure == "bad date")
            r.date = QDate();

        // QFAIL runs only if updateExamination did not throw.
        try {
            updateExamination(db, no, r);
            QFAIL("the update went through");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(named), qPrintable(e.text()));
        }
        // The table is put back before the old rows are read.
        if (failure == "treatments away")
            db.exec("ALTER TABLE treatments_away RENAME TO Child_Treatment");
        // The old power, CodedBy, diagnosis and treatment are all still there, so nothing of the
        // update stayed.
        const QSqlRecord row = recordRow(db, h, no);
        QCOMPARE(row.value("LE_Sph").toString(), QString("-2.00"));
        QCOMPARE(row.value("CodedBy").toString(), QString("1"));
        QCOMPARE(diagnosesOf(db, h, no), QList<qint64>{w.myopia});
        QCOMPARE(treatmentsOf(db, h, no), QStringList{"2 F"});
    }

    void updateOfAMissingRecordWritesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        const ExamWorld w = seedExamWorld(t->db());
        // 999 names no record: the update returns false and writes no rows.
        QVERIFY(!updateExamination(t->db(), 999, defectedRecord(w, "A1")));
        QCOMPARE(examRows(t->db(), ExamTables::hospital()), 0);
    }

    // A record loads fully whatever its programme; its rows are those of its
    // own number, not of every record of the child.
    void loadReadsTheRecordByItsNumber()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const ExamTables &h = ExamTables::hospital();
        Examination first;
        first.enrollNo = "V1";
        first.date = QDate(2026, 2, 3);
        first.eyeCondition = "N";
        first.reSph = "+1.00";
        first.leVa = "6/9";
        first.diagnoses = {w.hypermetropia};
        first.treatments = {{2, "P"}, {6, ""}};
        // Fixed record numbers, so the load can be checked against 7 rather than 8.
        first.recordNo = 7;
        addExamination(db, h, first);
        Examination second = first; // a second record of the same child
        second.diagnoses = {w.cataract};
        second.treatments = {{4, ""}};
        second.recordNo = 8;
        addExamination(db, h, second);

        // The blanks around the number are ignored.
        const std::optional<LoadedExam> x = loadExamination(db, " V1 ");
        QVERIFY(x);
        // With two records for V1 the load returns number 7 here. Its diagnoses and treatments are
        // only those stored under 7, not 8's cataract and referral.
        QCOMPARE(x->recordNo, 7);
        QCOMPARE(x->date, QDate(2026, 2, 3));
        QVERIFY(!x->defected);
        QCOMPARE(x->reSph, QString("+1.00"));
        QCOMPARE(x->leVa, QString("6/9"));
        QCOMPARE(x->leSph, QString(""));
        QCOMPARE(x->letter, QString("V"));
        QCOMPARE(x->centreId, QString("VC1"));
        // V1's record has no programme code, yet it loads.
        QCOMPARE(x->programmeCode, QString(""));
        QCOMPARE(x->diagnoses.size(), 1);
        QCOMPARE(x->diagnoses[0].code, w.hypermetropia);
        QCOMPARE(x->diagnoses[0].name, QString("HYPERMETROPIA"));
        QCOMPARE(x->diagnoses[0].categoryCode.toInt(), 1);
        QCOMPARE(x->treatments.size(), 2);
        QStringList treatments;
        for (const LoadedTreatment &tr : x->treatments)
            treatments << QString::number(tr.code) + " " + tr.description + " " + tr.remark;
        // Sorted because the order of the loaded treatments is not checked.
        treatments.sort();
        QCOMPARE(treatments, (QStringList{"2 SPECTACLE PRESCRIBED P", "6 ADVICE FOR SPECTACLES "}));
    }

    void loadFindsNothing_data()
    {
        QTest::addColumn<QString>("enrollNo");
        QTest::newRow("no record") << "A9";
        QTest::newRow("no enrolment") << "A404";
        QTest::newRow("empty") << "";
        QTest::newRow("district without its row") << "A1";
    }
    void loadFindsNothing()
    {
        QFETCH(QString, enrollNo);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        addExamination(db, ExamTables::hospital(), Examination{.enrollNo = "A1"});
        db.exec("UPDATE Enroll_Master SET District_Code = 99999 WHERE Enroll_No = 'A1'");
        QVERIFY(!loadExamination(db, enrollNo));
    }

    void childrenToExamine()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const QString g = QString::number(w.gandhi);
        auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        // With no school given, the centre's list also includes A2, who drops out when the list is
        // narrowed to SC1.
        QCOMPARE(sorted(records::childrenToExamine(db, "A", g, "")), (QStringList{"A1", "A10", "A2", "A9"}));
        QCOMPARE(sorted(records::childrenToExamine(db, "A", g, "SC1")), (QStringList{"A1", "A10", "A9"}));
        // A vision centre child is listed only when no school is given.
        QCOMPARE(records::childrenToExamine(db, "V", "VC1", "SC1"), QStringList());
        QCOMPARE(records::childrenToExamine(db, "V", "VC1", ""), QStringList{"V1"});
        // A hospital record takes the child off the list; a camp record does not.
        addExamination(db, ExamTables::hospital(), Examination{.enrollNo = "A9"});
        addExamination(db, ExamTables::camp(), Examination{.enrollNo = "A10", .sankulId = w.places.sankul,
                                                           .schoolId = "SC1"});
        QCOMPARE(sorted(records::childrenToExamine(db, "A", g, "SC1")), (QStringList{"A1", "A10"}));
    }

    // The first hospital and the first screening centre are both "1": each lists
    // only the children of its own kind, by the enrolment number's letter.
    void childrenToExamineOfTheCentresKind()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        const QString g = QString::number(w.gandhi);
        // The hospital's id is "1", the same as the screening centre's, so only the letter keeps
        // them apart.
        QCOMPARE(g, QString("1"));
        enrolChild(db, w.places, "H8", g, "", "D");
        enrolChild(db, w.places, "S11", g, "SC2", "D");
        auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        const QStringList screeningCentre{"A1", "A10", "A2", "A9", "S11"};
        // Letters A and S give the same list, S11 included, while H lists only H8.
        QCOMPARE(sorted(records::childrenToExamine(db, "A", g, "")), screeningCentre);
        QCOMPARE(sorted(records::childrenToExamine(db, "S", g, "")), screeningCentre);
        QCOMPARE(records::childrenToExamine(db, "H", g, ""), QStringList{"H8"});
        // H8 has no school, so narrowing the hospital's list to SC2 leaves nothing.
        QCOMPARE(records::childrenToExamine(db, "H", g, "SC2"), QStringList());
    }

    void childrenForCamp()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        // Screened or not, normal or defected.
        QCOMPARE(sorted(records::childrenForCamp(db, "SC1")), (QStringList{"A1", "A10", "A3", "A4", "A9"}));
        // A hospital record leaves A1 on the camp list, while A3's camp record takes it off.
        addExamination(db, ExamTables::hospital(), Examination{.enrollNo = "A1"});
        addExamination(db, ExamTables::camp(), Examination{.enrollNo = "A3", .sankulId = w.places.sankul,
                                                           .schoolId = "SC1"});
        QCOMPARE(sorted(records::childrenForCamp(db, "SC1")), (QStringList{"A1", "A10", "A4", "A9"}));
        // An unknown school lists no children.
        QCOMPARE(records::childrenForCamp(db, "SC9"), QStringList());
    }

    // Identifiers that an older installation stored with trailing blanks find
    // the same children, schools and records as trimmed ones.
    void paddedIdentifiersFindTheSame_data()
    {
        QTest::addColumn<QString>("lookup");
        for (const char *lookup : {"to screen, of a school", "to examine, of a school", "to examine, of a centre",
                                   "for the camp", "schools of a sankul", "school of a loaded record"})
            QTest::newRow(lookup) << QString(lookup);
    }
    void paddedIdentifiersFindTheSame()
    {
        QFETCH(QString, lookup);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld w = seedExamWorld(db);
        addExamination(db, ExamTables::hospital(), Examination{.enrollNo = "A3"});
        const QString g = QString::number(w.gandhi);
        // The lambda returns what was found as one-column rows, sorted so the order of the results
        // does not matter.
        checkSameWhenPadded(db, 1, [&] {
            QStringList out;
            if (lookup == "to screen, of a school")
                out = childrenToScreen(db, "A", g, "SC1");
            else if (lookup == "to examine, of a school")
                out = records::childrenToExamine(db, "A", g, "SC1");
            else if (lookup == "to examine, of a centre")
                out = records::childrenToExamine(db, "V", "VC1", "");
            else if (lookup == "for the camp")
                out = records::childrenForCamp(db, "SC1");
            else if (lookup == "schools of a sankul")
                for (const selection::Choice &c : GetScName(db, w.places.sankul))
                    out << c.name + "=" + c.id.toString();
            else
                out << loadExamination(db, "A3").value().schoolName;
            out.sort();
            QList<QStringList> rows;
            for (const QString &found : out)
                rows << QStringList{found};
            return rows;
        });
    }

    // One entry per screening summary: a school screened twice is offered twice.
    void screenedSchoolsOfASankul()
    {
        TAMBERLO_FRESH_DB(t);
        const ExamWorld w = seedExamWorld(t->db());
        QStringList names;
        for (const selection::Choice &c : GetScName(t->db(), w.places.sankul))
            names << c.name + "=" + c.id.toString();
        // SC1 appears twice, once for each of its screening summaries.
        QCOMPARE(names, (QStringList{"GANDHI SCHOOL=SC1", "GANDHI SCHOOL=SC1", "TILAK SCHOOL=SC2"}));
        // A sankul without screened schools gives an empty list.
        QVERIFY(GetScName(t->db(), w.otherSankul).isEmpty());
    }
};

QTEST_MAIN(TestExamStore)
#include "tst_examstore.moc"
