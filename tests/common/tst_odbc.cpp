// The ODBC path end to end: the data source "Tavrin" through the driver manager,
// credentials in braces, the tables made through it, numbers taken, a row read back;
// and the hospital records through "Melvo", reached from the settings file.
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "common/Settings.h"
#include "common/db/Connection.h"
#include "common/db/RunningNumbers.h"
#include "common/db/Schema.h"

#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// The data source an environment variable names; false when it is unset.
bool dataSource(const char *variable, QString *dsn)
{
    *dsn = QProcessEnvironment::systemEnvironment().value(variable);
    // An empty value counts the same as an unset variable, so a variable set to nothing also leads
    // to the skip below.
    return !dsn->isEmpty();
}

} // namespace

class TestOdbc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smoke()
    {
        const auto env = QProcessEnvironment::systemEnvironment();
        QString dsn;
        // Without a data source the test is skipped, unless TestDb::serverRequired() reports that
        // a server should be there, in which case the missing variable fails the test instead of
        // skipping it quietly.
        if (!dataSource("TAMBERLO_TEST_ODBC_DSN", &dsn)) {
            if (TestDb::serverRequired())
                QFAIL("TAMBERLO_TEST_ODBC_DSN is unset but a server was promised");
            QSKIP("no ODBC data source configured");
        }
        ConnectionSettings s;
        s.driver = DriverKind::Odbc;
        s.dsn = dsn;
        s.login = env.value("TAMBERLO_TEST_PG_USER");
        s.password = env.value("TAMBERLO_TEST_PG_PASSWORD"); // holds ';' and '}'
        // The schema name carries the process id, so separate runs against one server work in
        // separate schemas; a pid of 4312 gives odbc_4312.
        const QString schemaName = QString("odbc_%1").arg(QCoreApplication::applicationPid());
        {
            // The admin connection lives only in this block; dropping with CASCADE first clears
            // whatever an interrupted earlier run left behind before the schema is made again.
            const Db admin = openConnection(s, "odbc_admin");
            // The dialect is expected to be detected as Postgres even though the connection goes
            // through the ODBC driver manager.
            QCOMPARE(admin.dialect(), Dialect::Postgres);
            admin.exec(QString("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName));
            admin.exec(QString("CREATE SCHEMA %1").arg(schemaName));
            closeConnection("odbc_admin");
        }
        // initSql points every later statement on this connection at the fresh schema, so the
        // unqualified tables that schema::upgrade creates land there.
        s.initSql = QString("SET search_path TO %1").arg(schemaName);
        const Db db = openConnection(s, "odbc");
        schema::upgrade(db, schema::Kind::Screening);
        // On a freshly upgraded schema, the first vision-centre code taken is VC1.
        QCOMPARE(running::takeCode(db, running::VisionCentreId), QString("VC1"));
        const Places p = addPlaces(db);
        {
            // Taking the number and inserting the row share one transaction, as the enrolment
            // screen does.
            Db::Transaction tx(db);
            // The first enrolment number taken is 1, so the row is saved as A1, the key the
            // queries below look up.
            const QString no = "A" + QString::number(running::takeValue(db, running::EnrollNo));
            addEnrolment(db, {.enrollNo = no, .places = p, .enrollDate = QDate(2026, 3, 4)});
            tx.commit();
        }
        QCOMPARE(db.requiredScalar("SELECT Screened FROM Enroll_Master WHERE Enroll_No = ?", {"A1"})
                     .toString(), QString("N"));
        // Date parameters are bound through ODBC; a BETWEEN with the same day at both ends finds
        // exactly the one row.
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Enroll_Date BETWEEN ? AND ?",
                                   {QDate(2026, 3, 4), QDate(2026, 3, 4)}).toInt(), 1);
        // The schema is dropped only when every check passed, because a failed QCOMPARE returns
        // early; the next run's DROP ... IF EXISTS then clears it.
        db.exec(QString("DROP SCHEMA %1 CASCADE").arg(schemaName));
        closeConnection("odbc");
    }

    // Both connections as the program opens them from its settings: the hospital's
    // takes the main login's password, and a diagnosis is read by a padded
    // medical-record number passed as a parameter.
    void hospitalRecordsThroughTheSettings()
    {
        QString mainDsn, hospitalDsn;
        if (!dataSource("TAMBERLO_TEST_ODBC_DSN", &mainDsn)
            || !dataSource("TAMBERLO_TEST_ODBC_HOSPITAL_DSN", &hospitalDsn)) {
            if (TestDb::serverRequired())
                QFAIL("the ODBC data sources are unset but a server was promised");
            QSKIP("no ODBC data sources configured");
        }
        const auto env = QProcessEnvironment::systemEnvironment();
        QTemporaryDir dir;
        const QString path = dir.filePath("tamberlo.ini");
        {
            // QSettings writes the file when it is destroyed at the end of this block, before
            // AppSettings::load reads it.
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue("main/driver", "odbc");
            ini.setValue("main/dsn", mainDsn);
            ini.setValue("main/login", env.value("TAMBERLO_TEST_PG_USER"));
            ini.setValue("main/password", env.value("TAMBERLO_TEST_PG_PASSWORD"));
            ini.setValue("hospital/driver", "odbc");
            ini.setValue("hospital/dsn", hospitalDsn);
            ini.setValue("hospital/login", env.value("TAMBERLO_TEST_PG_USER"));
        }
        const AppSettings settings = AppSettings::load(path);
        QCOMPARE(settings.hospital.dsn, hospitalDsn);

        const Db main = openConnection(settings.main, "odbc_main");
        const Db hospital = openConnection(settings.hospital, "odbc_hospital");
        QCOMPARE(hospital.dialect(), Dialect::Postgres);
        // The two data sources must reach different databases, otherwise the test could not show
        // that the hospital settings are used apart from the main ones.
        QVERIFY(main.requiredScalar("SELECT current_database()").toString()
                != hospital.requiredScalar("SELECT current_database()").toString());

        // The hospital database belongs to this test alone; a rerun starts afresh.
        const auto dropTables = [&] {
            hospital.exec("DROP TABLE IF EXISTS medical_record_dtl, icd_code_master, Schema_Version");
        };
        // Dropping before the upgrade clears what an earlier run, failed or interrupted, left in
        // the hospital database.
        dropTables();
        schema::upgrade(hospital, schema::Kind::HospitalRecords);
        addIcdCode(hospital, "H52.1", "MYOPIA");
        addIcdCode(hospital, "H50.0", "ESOTROPIA");
        // The first number is stored with trailing blanks, and MR1000 begins with MR100, so a
        // prefix match would return two rows where the query must return one.
        addHospitalDiagnosis(hospital, "MR100   ", "H52.1");
        addHospitalDiagnosis(hospital, "MR1000", "H50.0");
        // RTRIM on the stored column lets the unpadded parameter MR100 match the padded value but
        // not MR1000.
        const QList<QSqlRecord> rows =
            hospital.rows("SELECT m.icd_description FROM medical_record_dtl d "
                          "INNER JOIN icd_code_master m ON m.icd_code = d.icd_code "
                          "WHERE RTRIM(d.mr_no) = ?",
                          {"MR100"});
        QCOMPARE(rows.size(), 1);
        // The join maps H52.1 to MYOPIA, so the description arrives through the icd_code link.
        QCOMPARE(fieldText(rows.first(), 0), QString("MYOPIA"));
        dropTables();
        closeConnection("odbc_hospital");
        closeConnection("odbc_main");
    }
};

// The slots run without a GUI application, since only database connections are used.
QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
