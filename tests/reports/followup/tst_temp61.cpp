#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "reports/followup/Temp61Compilation.h"

#include <QSqlRecord>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

const QDate First(2007, 8, 1);
const QDate Last(2008, 6, 11);

// A compilation on a connection of its own, in a thread of its own, as another
// operator's program runs it.
struct Compilation
{
    Compilation(const TestDb &t, const QString &name)
    {
        thread = std::thread([this, &t, name] {
            try {
                const Db db = t.connect(name);
                pid = db.requiredScalar("SELECT pg_backend_pid()").toLongLong();
                rows = followup::CompileRpt(db);
            } catch (const DbError &e) {
                error = e;
            }
            closeConnection(name);
        });
    }
    ~Compilation() { join(); }
    // Waits for the compilation's end.
    void join()
    {
        if (thread.joinable())
            thread.join();
    }

    std::atomic<qint64> pid = 0;
    int rows = -1;
    std::optional<DbError> error;
    std::thread thread;
};

// Whether the server session of a compilation waits for a lock.
bool waitsForALock(const Db &observer, const Compilation &c)
{
    return c.pid != 0
        && observer.requiredScalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'",
                                   {qint64(c.pid)})
               .toInt()
        == 1;
}

} // namespace

class TestTemp61 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    qint64 myopia_ = 0, cataract_ = 0;

    const Db &db() const { return db_->db(); }

    // A child of the compilation's block, screened on the day with the result.
    void child(const QString &no, const QString &name, const QDate &screened, const QString &condition = "D",
               const QString &school = "SC1", qint64 block = 19)
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.gender = "F";
        e.centreId = "1";
        e.schoolId = school;
        e.enrollDate = screened.addDays(-10);
        addEnrolment(db(), e);
        db().exec("UPDATE Enroll_Master SET Block_Code = ? WHERE Enroll_No = ?", {block, no});
        if (!screened.isNull())
            addScreening(db(), {.enrollNo = no, .condition = condition, .date = screened});
    }

    void examine(const QString &no, const QDate &date, const QString &reSph, const QList<qint64> &diagnoses,
                 const QList<Treatment> &treatments)
    {
        Examination x;
        x.enrollNo = no;
        x.date = date;
        x.reSph = reSph;
        x.reVa = "6/12";
        x.leVa = "6/9";
        x.diagnoses = diagnoses;
        x.treatments = treatments;
        addExamination(db(), ExamTables::hospital(), x);
    }

    QList<QSqlRecord> table() const
    {
        return db().rows("SELECT * FROM Temp61 ORDER BY Enroll_no");
    }

    QStringList enrolmentNumbers() const
    {
        QStringList out;
        for (const QSqlRecord &r : table())
            out << fieldText(r, "Enroll_no");
        return out;
    }

private Q_SLOTS:
    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        const Places p = addPlaces(db());
        const qint64 centre = addScreeningCentre(db(), "CENTRE", p.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", p.block, centre);
        myopia_ = addDiagnosis(db(), "MYOPIA", 1);
        cataract_ = addDiagnosis(db(), "CATARACT", 2);
    }

    void cleanup() { db_.reset(); }

    // Nothing in scope: the table with its nineteen columns and no row.
    void emptyScopeMakesAnEmptyTable()
    {
        QVERIFY(!followup::compilationTableExists(db()));
        QCOMPARE(followup::CompileRpt(db()), 0);
        QVERIFY(followup::compilationTableExists(db()));
        const QSqlRecord columns = db().cursor("SELECT * FROM Temp61").record();
        QStringList names;
        for (int i = 0; i < columns.count(); ++i)
            names << columns.fieldName(i).toLower();
        QCOMPARE(names, (QStringList{"enroll_no", "child_name", "fname", "age", "gender", "sc_name", "attend",
                                     "mr_no", "re_sph", "re_cyl", "re_axis", "re_va", "le_sph", "le_cyl",
                                     "le_axis", "le_va", "diagnosis", "treatment", "remark"}));
        QCOMPARE(table().size(), 0);
    }

    void firstRun()
    {
        // Screened on the first day; examined in the period and after it.
        child("H1", "ANU", First);
        markAttended(db(), "H1", "MR-1");
        examine("H1", QDate(2007, 9, 1), "-1.00", {myopia_}, {{2, "P"}});
        examine("H1", QDate(2009, 1, 5), "-1.50", {myopia_, cataract_}, {{4}});
        // Screened on the last day, never examined.
        child("H2", "BEENA", Last);
        // Only treated after the period.
        child("H3", "CHANDA", QDate(2008, 1, 1));
        examine("H3", QDate(2008, 9, 1), "+0.50", {cataract_}, {{6}});
        // Not in the table.
        child("V4", "DEEPA", QDate(2008, 1, 1));
        child("H5", "ESHA", QDate(2008, 1, 1), "D", "SC1", 20);
        child("H6", "FARAH", QDate());
        child("H7", "GEETA", QDate(2008, 1, 1), "N");
        child("H8", "HEMA", First.addDays(-1));
        child("H9", "INDU", Last.addDays(1));
        child("H10", "JAYA", QDate(2008, 1, 1), "D", "SC9");

        QCOMPARE(followup::CompileRpt(db()), 3);
        const QList<QSqlRecord> rows = table();
        QCOMPARE(enrolmentNumbers(), (QStringList{"H1", "H2", "H3"}));

        const QSqlRecord &anu = rows[0];
        QCOMPARE(fieldText(anu, "Child_Name"), QString("ANU"));
        QCOMPARE(fieldText(anu, "Fname"), QString("ANU PARENT"));
        QCOMPARE(anu.value("Age").toInt(), 8);
        QCOMPARE(fieldText(anu, "Gender"), QString("F"));
        QCOMPARE(fieldText(anu, "SC_Name"), QString("ASHA SCHOOL"));
        QCOMPARE(fieldText(anu, "Attend"), QString("Y"));
        QCOMPARE(fieldText(anu, "Mr_no"), QString("MR-1"));
        // The latest examination's refraction; the diagnoses of every examination
        // once each; the treatment of the period with its word.
        QCOMPARE(fieldText(anu, "RE_Sph"), QString("-1.50"));
        QCOMPARE(fieldText(anu, "RE_VA"), QString("6/12"));
        QCOMPARE(fieldText(anu, "LE_VA"), QString("6/9"));
        QCOMPARE(fieldText(anu, "Diagnosis"), QString("CATARACT,MYOPIA"));
        QCOMPARE(fieldText(anu, "Treatment"), QString("SPECTACLE PRESCRIBED"));
        QCOMPARE(fieldText(anu, "remark"), QString("PAID"));

        const QSqlRecord &beena = rows[1];
        QVERIFY(beena.isNull("RE_Sph"));
        QVERIFY(beena.isNull("LE_VA"));
        QVERIFY(beena.isNull("Attend"));
        QVERIFY(!beena.isNull("Diagnosis"));
        QCOMPARE(fieldText(beena, "Diagnosis"), QString());
        QVERIFY(!beena.isNull("Treatment"));
        QCOMPARE(fieldText(beena, "Treatment"), QString());
        QVERIFY(beena.isNull("remark"));

        const QSqlRecord &chanda = rows[2];
        QCOMPARE(fieldText(chanda, "RE_Sph"), QString("+0.50"));
        QCOMPARE(fieldText(chanda, "Diagnosis"), QString("CATARACT"));
        QCOMPARE(fieldText(chanda, "Treatment"), QString());
        QVERIFY(chanda.isNull("remark"));
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same table as trimmed ones.
    void paddedIdentifiersGiveTheSameTable()
    {
        child("H1", "ANU", First);
        examine("H1", QDate(2007, 9, 1), "-1.00", {myopia_}, {{2, "P"}});
        child("H2", "BEENA", Last);
        checkSameWhenPadded(db(), 2, [this] {
            db().exec("DROP TABLE IF EXISTS Temp61");
            followup::CompileRpt(db());
            QList<QStringList> out;
            for (const QSqlRecord &r : table()) {
                QStringList row;
                for (int c = 0; c < r.count(); ++c)
                    row << fieldText(r, c);
                out << row;
            }
            return out;
        });
    }

    // A long list of diagnoses is kept whole.
    void longDiagnosisListsFit()
    {
        child("H1", "ANU", First);
        QList<qint64> many;
        QStringList names;
        for (int i = 0; i < 12; ++i) {
            names << QStringLiteral("DIAGNOSIS NUMBER %1 WITH A LONG NAME").arg(10 + i);
            many << addDiagnosis(db(), names.last(), 5);
        }
        examine("H1", QDate(2007, 9, 1), "", many, {});
        QCOMPARE(followup::CompileRpt(db()), 1);
        const QString stored = fieldText(table()[0], "Diagnosis");
        QVERIFY(stored.size() > 200);
        QCOMPARE(stored, names.join(","));
    }

    // Once compiled, the table stays as it is: a second run says that it exists
    // and changes nothing.
    void secondRunChangesNothing()
    {
        child("H1", "ANU", First);
        QCOMPARE(followup::CompileRpt(db()), 1);
        child("H2", "BEENA", Last);
        db().exec("UPDATE Enroll_Master SET Child_Name = 'ANNU' WHERE Enroll_No = 'H1'");
        try {
            followup::CompileRpt(db());
            QFAIL("the second run went through");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 2714);
            QCOMPARE(e.description(), QString("There is already an object named 'Temp61' in the database."));
        }
        QCOMPARE(enrolmentNumbers(), QStringList{"H1"});
        QCOMPARE(fieldText(table()[0], "Child_Name"), QString("ANU"));
    }

    // Two operators compile at once: the second waits for the first and then
    // gets the answer of a second run, changing nothing. The first is held in
    // the middle, its table made but not committed, by a lock on a table it
    // reads.
    void secondCompilationAtOnceFindsTheTable()
    {
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("SQLite's write lock keeps a second compilation out from the first one's start");
        child("H1", "ANU", First);
        examine("H1", QDate(2007, 9, 1), "-1.00", {myopia_}, {});
        const Db holder = db_->connect("holder");
        {
            Db::Transaction hold(holder);
            holder.exec("LOCK TABLE Diagnosis_Master IN ACCESS EXCLUSIVE MODE");
            Compilation first(*db_, "first");
            QTRY_VERIFY_WITH_TIMEOUT(waitsForALock(db(), first), 20000);
            Compilation second(*db_, "second");
            QTRY_VERIFY_WITH_TIMEOUT(waitsForALock(db(), second), 20000);
            hold.commit();
            first.join();
            second.join();
            QVERIFY2(!first.error, qPrintable(first.error ? first.error->text() : QString()));
            QCOMPARE(first.rows, 1);
            QVERIFY(second.error);
            QCOMPARE(second.error->number(), 2714);
            QCOMPARE(second.error->description(),
                     QString("There is already an object named 'Temp61' in the database."));
        }
        closeConnection("holder");
        QCOMPARE(enrolmentNumbers(), QStringList{"H1"});
        QCOMPARE(fieldText(table()[0], "Diagnosis"), QString("MYOPIA"));
    }

    // An examination saved while the table is compiled is either all in a row
    // or not at all: the refraction and the diagnoses come from one state of
    // the records. The save commits while the compilation waits between its
    // reading of the refraction and of the diagnoses.
    void compilationReadsOneStateOfTheRecords()
    {
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("SQLite's write lock keeps every save out while the table is compiled");
        child("H1", "ANU", First);
        examine("H1", QDate(2007, 9, 1), "-1.00", {myopia_}, {});
        const Db saver = db_->connect("saver");
        {
            Db::Transaction save(saver);
            saver.exec("LOCK TABLE Diagnosis_Master IN ACCESS EXCLUSIVE MODE");
            Examination newer;
            newer.enrollNo = "H1";
            newer.date = QDate(2007, 10, 1);
            newer.reSph = "-3.00";
            newer.diagnoses = {cataract_};
            addExamination(saver, ExamTables::hospital(), newer);
            Compilation c(*db_, "compiler");
            QTRY_VERIFY_WITH_TIMEOUT(waitsForALock(db(), c), 20000);
            save.commit();
            c.join();
            QVERIFY2(!c.error, qPrintable(c.error ? c.error->text() : QString()));
        }
        closeConnection("saver");
        const QSqlRecord row = table()[0];
        QCOMPARE(fieldText(row, "RE_Sph"), QString("-1.00"));
        QCOMPARE(fieldText(row, "Diagnosis"), QString("MYOPIA"));
    }

    // A failure after the table was made leaves no table behind: the next run
    // starts afresh.
    void failureMidwayLeavesNothing()
    {
        child("H1", "ANU", First);
        examine("H1", QDate(2007, 9, 1), "-1.00", {myopia_}, {{2, "P"}});
        db().exec("ALTER TABLE Treatment_Master RENAME TO Treatment_Gone");
        QVERIFY_THROWS_EXCEPTION(DbError, followup::CompileRpt(db()));
        QVERIFY(!followup::compilationTableExists(db()));
        db().exec("ALTER TABLE Treatment_Gone RENAME TO Treatment_Master");
        QCOMPARE(followup::CompileRpt(db()), 1);
        QCOMPARE(fieldText(table()[0], "remark"), QString("PAID"));
    }
};

QTEST_MAIN(TestTemp61)
#include "tst_temp61.moc"
