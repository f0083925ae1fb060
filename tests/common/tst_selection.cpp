/*
 * Tests selection::GetBlockCodeByPrefix, which finds a block's code from the start of its name as
 * the operator types it. Each row builds a fresh database with blocks whose names contain the LIKE
 * wildcards % and _, a backslash and a bracket. It expects the typed text to match them literally,
 * ignoring case and surrounding blanks. When several names fit, the shortest wins, and between
 * equal names the lower code wins.
 */
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "common/Selection.h"

#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

class TestSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void blockCodeByPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("block");
        QTest::newRow("percent sign a wildcard") << "A%C" << "A[C";
        QTest::newRow("underscore a wildcard") << "A_B" << "A%B";
        QTest::newRow("backslash taken literally") << "A\\" << "A\\C";
        QTest::newRow("bracket taken literally") << "A[" << "A[C";
        QTest::newRow("a plain prefix") << "AX" << "AXB";
        QTest::newRow("the whole name") << "AB" << "AB";
        QTest::newRow("lower case finds upper case") << "a%b" << "A%B";
        QTest::newRow("typed blanks trimmed") << "  axb " << "AXB";
        QTest::newRow("shorter name first") << "nor" << "NORTH";
        QTest::newRow("equal names: the lower code") << "NORTH" << "NORTH";
    }

    void blockCodeByPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, block);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const qint64 district = addPlaces(db, " P").district;
        // Only the first NORTH's code is kept in codes, so the equal-names row expects that lower
        // code.
        QHash<QString, qint64> codes;
        for (const QString &name : QStringList{"NORTHWEST", "AXB", "AB", "A_B", "A%B", "A\\C", "A[C", "NORTH"})
            codes.insert(name, addBlock(db, name, district));
        addBlock(db, "NORTH", district); // same name, higher code

        QCOMPARE(selection::GetBlockCodeByPrefix(db, typed), codes.value(block));
    }

    // A text that begins no block name fails as the other lookups do.
    void noBlockFound()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        addBlock(db, "AB", addPlaces(db, " P").district);
        // A%C and AB_ must not reach AB through wildcards, and ABC is longer than the only name
        // there.
        for (const QString &typed : QStringList{"Z", "A%C", "AB_", "ABC"}) {
            try {
                selection::GetBlockCodeByPrefix(db, typed);
                QFAIL(qPrintable("found a block for " + typed));
            } catch (const DbError &e) {
                QCOMPARE(e.number(), DbError::noCurrentRecord().number());
            }
        }
    }
};

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
