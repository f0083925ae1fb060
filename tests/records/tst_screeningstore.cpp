/*
 * Exercises the screening store against a freshly seeded database: listing the enrolled children
 * still to screen at a centre, looking up screener and condition codes, and saving a batch of
 * pending screenings. Each test opens its own database through TAMBERLO_FRESH_DB and seeds it with
 * seedScreeningWorld, whose centres, schools and one already-screened child the expectations
 * depend on. The save tests check that a batch is written whole or not at all. A failed lookup, a
 * refused value, or children deleted or screened on another connection leave every row of the
 * batch unscreened, and screeningOf reads the stored columns back for comparison.
 */
#include "ScreeningFixture.h"

#include "support/TestDb.h"

#include "records/ScreeningStore.h"

#include <QTest>

using namespace tamberlo;
using namespace tamberlo::records;
using namespace tamberlo::test;

namespace {

// The screening date of every save; the stored date column is compared with its ISO text.
const QDate Day(2026, 3, 12);

// A pending screening with the defaults most tests need: a VC answer of "Y", the screener text
// "SCREENER" and the other texts empty, so only enrolment number, screener type and condition
// vary.
PendingScreening child(const QString &no, const QString &by = "TEACHER", const QString &condition = "NORMAL")
{
    return {no, by, condition, "", "", "", "Y", "SCREENER", ""};
}

} // namespace

// Each slot opens its own database, so no test depends on what another wrote.
class TestScreeningStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheUnscreenedChildrenOfACentre_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("centre"); // "gandhi": the screening centre
        QTest::addColumn<QString>("school");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("vision centre") << "V" << "VC1" << "" << QStringList{"V1", "V2", "V3"};
        QTest::newRow("vision centre, one school") << "V" << "VC1" << "SC1" << QStringList{"V1", "V3"};
        // The screening centre and the hospital are both "1".
        QTest::newRow("anganwadi centre") << "A" << "gandhi" << "" << QStringList{"A5", "S6"};
        // Letter "S" at the screening centre lists the same two children as "A", so there the
        // letter does not narrow the list.
        QTest::newRow("school type") << "S" << "gandhi" << "" << QStringList{"A5", "S6"};
        // A school narrows the screening centre's list to its own children.
        QTest::newRow("screening centre, one school") << "A" << "gandhi" << "SC2" << QStringList{"S6"};
        QTest::newRow("hospital") << "H" << "1" << "" << QStringList{"H7"};
        // A centre without enrolments gives an empty list, not a failure.
        QTest::newRow("nobody enrolled") << "V" << "VC2" << "" << QStringList{};
    }
    void listsTheUnscreenedChildrenOfACentre()
    {
        QFETCH(QString, letter);
        QFETCH(QString, centre);
        QFETCH(QString, school);
        QFETCH(QStringList, expected);
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld w = seedScreeningWorld(t->db());
        // The premise of the rows above: the seeded screening centre's id is 1, the same text as
        // the hospital row's centre.
        QCOMPARE(QString::number(w.gandhi), QString("1"));
        // Data rows can't know the seeded id, so the placeholder "gandhi" is swapped for it here.
        if (centre == "gandhi")
            centre = QString::number(w.gandhi);
        // Sorted, because the test fixes which children are listed, not their order.
        QCOMPARE(sorted(childrenToScreen(t->db(), letter, centre, school)), expected);
    }

    void screenerTypes()
    {
        TAMBERLO_FRESH_DB(t);
        // The descriptions come back in alphabetical order.
        QCOMPARE(GetScreenedBy(t->db()), (QStringList{"ANGANWADI WORKER", "OPHTHALMIC ASSISTANT", "TEACHER"}));
        // Blanks around the description are ignored by the lookup.
        QCOMPARE(GetTypeCode(t->db(), " ANGANWADI WORKER "), QString("AWW"));
        try {
            // A description with no screener type raises DbError 3021 rather than returning an
            // empty code.
            GetTypeCode(t->db(), "HEADMASTER");
            QFAIL("no failure");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 3021);
        }
        QCOMPARE(GetConditionCode("NORMAL"), QString("N"));
        QCOMPARE(GetConditionCode("DEFECTED"), QString("D"));
    }

    // Every column as the pending list gives it: texts trimmed, empty texts
    // stored empty (not NULL), a normal child without referral.
    void savesTheScreeningColumns()
    {
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld w = seedScreeningWorld(t->db());
        const QList<PendingScreening> batch{
            {"V1", "TEACHER", "NORMAL", "", "", "", "Y", "O'BRIEN", ""},
            {" V2 ", " ANGANWADI WORKER ", "DEFECTED", " NO ", " FARMER ", " BPL ", "N", " RAM LAL ",
             " EYE HOSPITAL "},
            {"A5", "OPHTHALMIC ASSISTANT", "NORMAL", "YES", "", "APL", "Y", "", ""},
        };
        const ScreeningSaveResult r = saveScreenings(t->db(), batch, Day, w.userCode);
        QVERIFY(r.saved());
        const QString day = Day.toString(Qt::ISODate);
        // The stored columns in order: screened flag, type code, condition code, date, three
        // texts, VC answer, two texts and the operator code; the apostrophe in O'BRIEN is stored
        // as given.
        QCOMPARE(screeningOf(t->db(), "V1"),
                 (QStringList{"Y", "T", "N", day, "", "", "", "Y", "O'BRIEN", "", w.userCode}));
        // Every padded text of V2 comes back trimmed.
        QCOMPARE(screeningOf(t->db(), "V2"), (QStringList{"Y", "AWW", "D", day, "NO", "FARMER", "BPL", "N",
                                                           "RAM LAL", "EYE HOSPITAL", w.userCode}));
        QCOMPARE(screeningOf(t->db(), "A5"),
                 (QStringList{"Y", "OA", "N", day, "YES", "", "APL", "Y", "", "", w.userCode}));
        // V3 was not in the batch and stays unscreened.
        QCOMPARE(screeningOf(t->db(), "V3"), unscreened());
        // Saved children drop out of the list; of VC1's three only V3 is left.
        QCOMPARE(sorted(childrenToScreen(t->db(), "V", "VC1", "")), QStringList{"V3"});
    }

    // A failure at the second of three rows, after the first row's update has
    // run, writes nothing; once mended the same batch saves every row once.
    void failureInTheMiddleWritesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld w = seedScreeningWorld(t->db());
        const QList<PendingScreening> batch{child("V1"), child("V2", "ANGANWADI WORKER"), child("V3")};
        // Renaming the description makes the second row's screener lookup fail after V1's update
        // has already run.
        t->db().exec("UPDATE ScreenedbyType SET Description = 'AWW WORKER' WHERE Type_Code = 'AWW'");
        try {
            saveScreenings(t->db(), batch, Day, w.userCode);
            QFAIL("no failure");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 3021);
        }
        // All three stay unscreened, so V1's update was undone along with the failure.
        for (const QString no : {"V1", "V2", "V3"})
            QCOMPARE(screeningOf(t->db(), no), unscreened());

        // Restoring the description lets the very same batch save.
        t->db().exec("UPDATE ScreenedbyType SET Description = 'ANGANWADI WORKER' WHERE Type_Code = 'AWW'");
        QVERIFY(saveScreenings(t->db(), batch, Day, w.userCode).saved());
        QCOMPARE(screeningOf(t->db(), "V2").mid(0, 3), (QStringList{"Y", "AWW", "N"}));
        // Four: the three of the batch plus the child seeded as screened.
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Screened = 'Y'").toInt(), 4);
    }

    // What the backends would take differently is refused alike, naming the
    // column, and nothing of the batch is written.
    void refusedValuesWriteNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("impossible date") << "bad date" << "Screened_Date";
        QTest::newRow("no answer to the VC question") << "no letter" << "VC";
        // Eleven digits, longer than the operator column.
        QTest::newRow("operator code longer than its column") << "long code" << "ScreenEntry";
    }
    void refusedValuesWriteNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld w = seedScreeningWorld(t->db());
        QList<PendingScreening> batch{child("V1"), child("V2")};
        QDate day = Day;
        QString userCode = w.userCode;
        // 30 February does not exist, so QDate holds an invalid date.
        if (fault == "bad date")
            day = QDate(2026, 2, 30);
        else if (fault == "no letter")
            batch[1].vc = "";
        else
            userCode = "12345678901";
        try {
            saveScreenings(t->db(), batch, day, userCode);
            QFAIL("the batch was written");
        } catch (const DbError &e) {
            // The column must be named in the description; the full text is printed when it is
            // not.
            QVERIFY2(e.description().contains(named), qPrintable(e.text()));
        }
        for (const QString no : {"V1", "V2"})
            QCOMPARE(screeningOf(t->db(), no), unscreened());
    }

    // Children that vanished or were screened meanwhile are named, and nothing
    // of the batch is written.
    void vanishedOrScreenedMeanwhile_data()
    {
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QStringList>("screenedMeanwhile");
        QTest::newRow("an enrolment deleted") << QStringList{"V2"} << QStringList{};
        QTest::newRow("a child screened by another operator") << QStringList{} << QStringList{"V3"};
        QTest::newRow("both") << QStringList{"V1"} << QStringList{"A5", "V3"};
    }
    void vanishedOrScreenedMeanwhile()
    {
        QFETCH(QStringList, deleted);
        QFETCH(QStringList, screenedMeanwhile);
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld w = seedScreeningWorld(t->db());
        const QList<PendingScreening> batch{child("V3"), child("V2"), child("V1"), child("A5")};
        // The other operator works on a connection of its own.
        const Db other = t->connect("other_operator");
        // These changes are committed on the other connection before our batch is saved.
        for (const QString &no : deleted)
            other.exec("DELETE FROM Enroll_Master WHERE Enroll_No = ?", {no});
        QList<PendingScreening> theirs;
        for (const QString &no : screenedMeanwhile)
            theirs << PendingScreening{no, "OPHTHALMIC ASSISTANT", "DEFECTED", "", "", "", "N", "OTHER", "VC"};
        // The other operator's screenings are dated a day earlier and carry operator code 99, so
        // their rows can be told from ours.
        QVERIFY(saveScreenings(other, theirs, Day.addDays(-1), "99").saved());

        const ScreeningSaveResult r = saveScreenings(t->db(), batch, Day, w.userCode);
        QVERIFY(!r.saved());
        // Only the deleted children are reported as not found; for the "both" row that is V1
        // alone.
        QCOMPARE(r.notFound, deleted);
        // In the order of the batch.
        QStringList expectedScreened;
        // For the "both" row the batch order V3, V2, V1, A5 gives V3 then A5, though the data
        // lists A5 first.
        for (const PendingScreening &p : batch)
            if (screenedMeanwhile.contains(p.enrollNo))
                expectedScreened << p.enrollNo;
        QCOMPARE(r.alreadyScreened, expectedScreened);
        for (const PendingScreening &p : batch) {
            if (deleted.contains(p.enrollNo))
                continue;
            const QStringList now = screeningOf(t->db(), p.enrollNo);
            // A child screened meanwhile keeps the other operator's flag, type, condition,
            // screener text and operator code.
            if (screenedMeanwhile.contains(p.enrollNo))
                QCOMPARE(now.mid(0, 3) << now.at(8) << now.at(10),
                         (QStringList{"Y", "OA", "D", "OTHER", "99"}));
            else
                QCOMPARE(now, unscreened());
        }
        closeConnection("other_operator");
    }

    void emptyBatchWritesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld w = seedScreeningWorld(t->db());
        // An empty batch counts as saved.
        QVERIFY(saveScreenings(t->db(), {}, Day, w.userCode).saved());
        // One: only the child seeded as screened.
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Screened = 'Y'").toInt(), 1);
    }
};

QTEST_MAIN(TestScreeningStore)
#include "tst_screeningstore.moc"
