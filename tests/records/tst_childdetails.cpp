/*
 * Checks the panel that fills a table with nine caption and value rows for one enrolment. A fill
 * replaces any earlier rows, and value reads them back by a row number counted from 1. Each test
 * seeds a fresh database with places and enrolments and builds the panel over a plain
 * QTableWidget. A fill that finds no row throws DbError 3021 and leaves the panel empty, and a
 * later good fill still works.
 */
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "records/ChildDetails.h"

#include <QTableWidget>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::records;
using namespace tamberlo::test;

class TestChildDetails : public QObject
{
    Q_OBJECT

private:
    static void enrol(const Db &db, const Places &p, const QString &no, const QString &name)
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.places = p;
        addEnrolment(db, e);
    }

private Q_SLOTS:
    void nineRowsInTheirOrder()
    {
        TAMBERLO_FRESH_DB(t);
        // The places are seeded with the suffix " X", so every place name expected below ends in
        // X.
        const Places p = addPlaces(t->db(), " X");
        enrol(t->db(), p, "V1", "RAVI");
        // Nulls the class and pads the father's name with spaces, so the expected values check
        // that the panel trims text and copes with a null column.
        t->db().exec("UPDATE Enroll_Master SET Class = NULL, Fname = '  MOHAN  ' WHERE Enroll_No = 'V1'");
        QTableWidget grid;
        ChildDetailsPanel panel(&grid, 29, 63);
        QCOMPARE(panel.rows(), 0);
        // The number is passed with spaces around it, yet V1 is found, so the key is trimmed
        // before the lookup.
        panel.fill(t->db(), " V1 ");
        QCOMPARE(panel.rows(), 9);
        QStringList captions, values;
        // value counts rows from 1, while the grid's items count from 0, hence r - 1.
        for (int r = 1; r <= 9; ++r) {
            captions << grid.item(r - 1, 0)->text();
            values << panel.value(r);
        }
        QCOMPARE(captions, childDetailCaptions());
        QCOMPARE(values, (QStringList{"RAVI", "MOHAN", "8", "M", "", "BLOCK X", "DISTRICT X", "STATE X",
                                      "COUNTRY X"}));
        // Another pick replaces the rows.
        enrol(t->db(), p, "V2", "SITA");
        panel.fill(t->db(), "V2");
        QCOMPARE(panel.rows(), 9);
        QCOMPARE(panel.value(1), QString("SITA"));
    }

    void noRowEmptiesThePanelAndFails_data()
    {
        QTest::addColumn<QString>("enrollNo");
        QTest::newRow("no enrolment") << "V404";
        QTest::newRow("district without its row") << "V2";
    }
    void noRowEmptiesThePanelAndFails()
    {
        QFETCH(QString, enrollNo);
        TAMBERLO_FRESH_DB(t);
        const Places p = addPlaces(t->db());
        enrol(t->db(), p, "V1", "RAVI");
        enrol(t->db(), p, "V2", "SITA");
        // V2 keeps its enrolment row, but its district code matches no district, so the lookup
        // still finds nothing.
        t->db().exec("UPDATE Enroll_Master SET District_Code = 999999 WHERE Enroll_No = 'V2'");
        QTableWidget grid;
        ChildDetailsPanel panel(&grid, 29, 63);
        // Filling a good child first shows that a failed fill also clears rows already shown.
        panel.fill(t->db(), "V1");
        try {
            panel.fill(t->db(), enrollNo);
            QFAIL("no failure");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 3021);
        }
        QCOMPARE(panel.rows(), 0);
        panel.fill(t->db(), "V1");
        QCOMPARE(panel.rows(), 9);
    }
};

QTEST_MAIN(TestChildDetails)
#include "tst_childdetails.moc"
