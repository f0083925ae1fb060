#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"

#include "session/Installer.h"
#include "session/PasswordHash.h"
#include "session/Session.h"
#include "common/db/Connection.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getUserCodeTrimsTheName()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "ADMIN", "x");
        const qint64 code = addUserRow(t->db(), "RAVI", "x");
        useDatabase(t->db(), "  RAVI ");
        QCOMPARE(session().GetUserCode(), QString::number(code));
        QCOMPARE(session().context().GetUserCode(), QString::number(code));
    }

    void getUserCodeFailsForAnUnknownUser()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db(), "GHOST");
        QVERIFY_THROWS_EXCEPTION(DbError, session().GetUserCode());
    }

    // A missing main data source: one error box, the hospital connection is not
    // tried, and start-up goes on.
    void missingMainDataSourceShowsOneBox()
    {
        QTemporaryDir dir;
        AppSettings settings;
        settings.main.driver = DriverKind::Odbc;
        settings.main.dsn = "NoSuchDataSource";
        settings.main.login = "sa";
        settings.main.password = "hush";
        settings.hospital.driver = DriverKind::Sqlite;
        settings.hospital.database = dir.filePath("hospital.db");
        Session &s = session();
        s.setSettings(settings);
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        s.OpenConnections();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), 1);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QVERIFY(!msgs.last().text.contains("hush"));
        QVERIFY(!s.MainConnection().isOpen());
        QVERIFY(!s.HospitalConnection().isOpen());
        QVERIFY(!QFile::exists(settings.hospital.database));
    }

    void embeddedDatabasesAreCreatedOnOpen()
    {
        QTemporaryDir dir;
        AppSettings settings;
        settings.main.database = dir.filePath("main.db");
        settings.hospital.database = dir.filePath("hospital.db");
        Session &s = session();
        s.setSettings(settings);
        ScriptedMessages msgs;
        s.OpenConnections();
        QVERIFY(msgs.seen().isEmpty());
        QCOMPARE(s.MainConnection().requiredScalar("SELECT COUNT(*) FROM Running_Number").toInt(), 6);
        QCOMPARE(s.HospitalConnection().requiredScalar("SELECT COUNT(*) FROM icd_code_master").toInt(), 0);
        closeConnection(Session::MainName);
        closeConnection(Session::HospitalName);
    }

    // Only the embedded default database is made on a first start: a file named
    // in the settings that is not there (a mistyped path) is an error naming
    // the setting, and no empty database takes its place.
    void namedDatabaseFileMustExist_data()
    {
        QTest::addColumn<QString>("missing"); // "main" or "hospital"
        QTest::newRow("screening database") << "main";
        QTest::newRow("hospital's records") << "hospital";
    }
    void namedDatabaseFileMustExist()
    {
        QFETCH(QString, missing);
        if (TestDb::backend() != QLatin1String("sqlite"))
            QSKIP("the embedded databases are files");
        QTemporaryDir dir;
        const QString main = dir.filePath("main.db");
        const QString hospital = dir.filePath("hospital.db");
        QFile there(missing == "main" ? hospital : main);
        QVERIFY(there.open(QIODevice::WriteOnly));
        there.close();
        QFile ini(dir.filePath("tamberlo.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[main]\ndatabase=%1\n[hospital]\ndatabase=%2\n").arg(main, hospital).toUtf8());
        ini.close();
        Session &s = session();
        s.setSettings(AppSettings::load(ini.fileName()));
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        s.OpenConnections();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QVERIFY2(msgs.last().text.contains(missing + "/database"), qPrintable(msgs.last().text));
        QVERIFY(!QFile::exists(missing == "main" ? main : hospital));
        QCOMPARE(s.MainConnection().isOpen(), missing != "main");
        QVERIFY(!s.HospitalConnection().isOpen());
        closeConnection(Session::MainName);
        closeConnection(Session::HospitalName);
    }

    void firstUserGetsEveryRight()
    {
        TAMBERLO_FRESH_DB(t);
        QVERIFY(!installer::hasUsers(t->db()));
        const qint64 code = installer::addUser(t->db(), " admin ", " s3cret ", installer::allRights());
        QCOMPARE(installer::allRights().size(), 28);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM User_Rights WHERE User_Code = ?", {code})
                     .toInt(), 28);
        const QString stored =
            t->db().requiredScalar("SELECT Password FROM User_Master WHERE User_Name = ?", {"admin"})
                .toString();
        QVERIFY(password::isHashForm(stored));
        QVERIFY(password::verifyHash(stored, "s3cret"));
        // The same name again, in other letters, is refused and writes nothing.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 installer::addUser(t->db(), "ADMIN", "x", installer::allRights()));
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM User_Master").toInt(), 1);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM User_Rights").toInt(), 28);
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
