/*
 * Tests the running-number counters kept in the Running_Number table, which hand out codes such as
 * VC1 and plain numbers for enrolments. Each test slot starts from a fresh seeded database through
 * TAMBERLO_FRESH_DB. The stored helper reads Control_Value directly to show what takeCode,
 * takeValue, peekCode and peekValue left behind. saveEnrolment takes a number and inserts its row
 * in one transaction, so the tests can check that a failed save gives its number back and that
 * concurrent saves on separate connections never share a number.
 */
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "common/db/RunningNumbers.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

qint64 stored(const Db &db, const QString &counter)
{
    // The stored value is the next one to be handed out: it is 1 after the seed and 2 after one
    // take.
    return db.requiredScalar("SELECT Control_Value FROM Running_Number WHERE RNControl_Code = ?",
                             {counter}).toLongLong();
}

// Saves one enrolment the way the enrolment screen does: number and row in one
// transaction.
QString saveEnrolment(const Db &db, const Places &p, bool failInsert = false)
{
    Db::Transaction tx(db);
    // The V prefix is added here, so the first enrolment saved is V1.
    const QString no = "V" + QString::number(running::takeValue(db, running::EnrollNo));
    addEnrolment(db, {.enrollNo = no, .places = p});
    if (failInsert)
        db.exec("INSERT INTO Enroll_Master (Enroll_No) VALUES (?)", {no}); // duplicate key
    tx.commit();
    return no;
}

} // namespace

class TestRunningNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstCentreCodeComesFromTheSeed()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        QCOMPARE(running::peekCode(db, running::VisionCentreId), QString("VC1"));
        QCOMPARE(stored(db, running::VisionCentreId), 1);
        QCOMPARE(running::takeCode(db, running::VisionCentreId), QString("VC1"));
        QCOMPARE(stored(db, running::VisionCentreId), 2);
        QCOMPARE(running::takeCode(db, running::VisionCentreId), QString("VC2"));
    }

    // Codes of the counters that an older database keeps with trailing blanks
    // find their rows.
    void paddedCounterCodes()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        padStoredIdentifiers(db);
        QCOMPARE(running::peekCode(db, running::SchoolId), QString("SC1"));
        QCOMPARE(running::takeCode(db, running::SchoolId), QString("SC1"));
        // takeValue returns the bare number, 1, and peekValue then shows 2 without taking it.
        QCOMPARE(running::takeValue(db, running::ChildRecordNo), 1);
        QCOMPARE(running::peekValue(db, running::ChildRecordNo), 2);
    }

    void peekingKeepsTheCounter()
    {
        TAMBERLO_FRESH_DB(t);
        // As when the operator answers No: the code was shown, nothing was taken.
        QCOMPARE(running::peekCode(t->db(), running::SchoolId), QString("SC1"));
        QCOMPARE(running::peekCode(t->db(), running::SchoolId), QString("SC1"));
        // Two peeks leave the counter at 1, so the first take still gets SC1.
        QCOMPARE(running::takeCode(t->db(), running::SchoolId), QString("SC1"));
    }

    void codesGrowPastPowersOfTenUnpadded_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("code");
        QTest::newRow("9") << 9 << "AW9";
        QTest::newRow("10") << 10 << "AW10";
        QTest::newRow("99") << 99 << "AW99";
        QTest::newRow("1000") << 1000 << "AW1000";
    }
    void codesGrowPastPowersOfTenUnpadded()
    {
        QFETCH(int, value);
        QFETCH(QString, code);
        TAMBERLO_FRESH_DB(t);
        // Setting Control_Value directly stands in for a counter that has already reached the
        // given value; the next take returns the prefix and that number with no zero padding.
        t->db().exec("UPDATE Running_Number SET Control_Value = ? WHERE RNControl_Code = 'AW_ID'", {value});
        QCOMPARE(running::takeCode(t->db(), running::AnganwadiId), code);
    }

    void prefixIsTrimmedAsAWhole()
    {
        TAMBERLO_FRESH_DB(t);
        // The leading blank in the stored prefix is expected to be trimmed, giving SC1 rather than
        // ' SC1'.
        t->db().exec("UPDATE Running_Number SET Control_String = ' SC' WHERE RNControl_Code = 'SC_ID'");
        QCOMPARE(running::takeCode(t->db(), running::SchoolId), QString("SC1"));
    }

    void failedInsertKeepsTheNumber()
    {
        TAMBERLO_FRESH_DB(t);
        const Places p = addPlaces(t->db());
        QCOMPARE(saveEnrolment(t->db(), p), QString("V1"));
        bool failed = false;
        try {
            saveEnrolment(t->db(), p, true);
        } catch (const DbError &) {
            failed = true;
        }
        QVERIFY(failed);
        // The counter stays at 2 because the failed save's take was rolled back along with its
        // row, so the next save gets V2.
        QCOMPARE(stored(t->db(), running::EnrollNo), 2);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Enroll_Master").toInt(), 1);
        QCOMPARE(saveEnrolment(t->db(), p), QString("V2"));
    }

    void countersAreIndependent()
    {
        TAMBERLO_FRESH_DB(t);
        const Places p = addPlaces(t->db());
        saveEnrolment(t->db(), p);
        saveEnrolment(t->db(), p);
        // Two saves move only the enrolment counter, from 1 to 3; every other counter stays at its
        // seed value of 1.
        QCOMPARE(stored(t->db(), running::EnrollNo), 3);
        for (const QString &c : {running::ChildRecordNo, running::ChildRecordNoOS,
                                 running::VisionCentreId, running::AnganwadiId, running::SchoolId})
            QCOMPARE(stored(t->db(), c), 1);
    }

    void missingCounterRowChangesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        t->db().exec("DELETE FROM Running_Number WHERE RNControl_Code = 'VC_ID'");
        QVERIFY_THROWS_EXCEPTION(DbError, running::takeCode(t->db(), running::VisionCentreId));
        QVERIFY_THROWS_EXCEPTION(DbError, running::peekCode(t->db(), running::VisionCentreId));
        // The count of 5 shows that neither failing call put a VC_ID row back.
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Running_Number").toInt(), 5);
    }

    // Several operators saving at the same moment, each on a connection of its
    // own, never get the same number, and the counter ends one past the last.
    void concurrentSavesGetDistinctNumbers()
    {
        TAMBERLO_FRESH_DB(t);
        const Places p = addPlaces(t->db());
        constexpr int kWorkers = 4;
        constexpr int kEach = 50;
        std::atomic<int> failures{0};
        QList<QThread *> threads;
        for (int w = 0; w < kWorkers; ++w) {
            // Each thread opens its own named connection, since a Qt database connection may only
            // be used from the thread that created it.
            threads << QThread::create([&, w] {
                const QString name = QStringLiteral("worker%1").arg(w);
                try {
                    const Db db = t->connect(name);
                    for (int i = 0; i < kEach; ++i)
                        saveEnrolment(db, p);
                } catch (const DbError &e) {
                    qWarning("%s", qPrintable(e.text()));
                    // Errors are counted rather than rethrown, because an exception must not
                    // escape the thread function; the main thread checks the count.
                    ++failures;
                }
                // The connection is removed only after db has gone out of scope with the try
                // block.
                closeConnection(name);
            });
        }
        for (QThread *th : threads)
            th->start();
        // All threads are started before any wait, so the saves really overlap.
        for (QThread *th : threads) {
            th->wait();
            delete th;
        }
        QCOMPARE(failures.load(), 0);
        const QList<QSqlRecord> rows = t->db().rows("SELECT Enroll_No FROM Enroll_Master");
        QSet<QString> numbers;
        for (const QSqlRecord &r : rows)
            numbers.insert(fieldText(r, 0));
        // 4 workers × 50 saves gives 200 rows and 200 distinct numbers, and the counter ends at
        // 201.
        QCOMPARE(int(rows.size()), kWorkers * kEach);
        QCOMPARE(int(numbers.size()), kWorkers * kEach);
        QCOMPARE(stored(t->db(), running::EnrollNo), qint64(kWorkers * kEach + 1));
    }
};

QTEST_GUILESS_MAIN(TestRunningNumbers)
#include "tst_running_numbers.moc"
