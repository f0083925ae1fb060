#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "session/Installer.h"
#include "app/MDIForm1.h"
#include "session/PasswordHash.h"
#include "session/Session.h"
#include "app/Startup.h"
#include "app/FirstAdministrator.h"
#include "app/frmflash.h"
#include "app/frmlogin.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/XlsWriter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

void finishSplash(StartupFlow &flow)
{
    for (int tick = 0; tick < 52; ++tick)
        flow.splash()->Timer1_Timer();
}

AppSettings settingsFor(const ConnectionSettings &main, const QTemporaryDir &dir)
{
    AppSettings s;
    s.main = main;
    s.hospital.driver = DriverKind::Sqlite;
    s.hospital.database = dir.filePath("hospital.db");
    return s;
}

int usersIn(const Db &db)
{
    return db.requiredScalar("SELECT COUNT(*) FROM User_Master").toInt();
}

// The permission bits of a file or folder.
int modeOf(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

void adminFromEnvironment(const QByteArray &name, const QByteArray &password)
{
    if (name.isNull()) {
        qunsetenv("TAMBERLO_ADMIN_USER");
        qunsetenv("TAMBERLO_ADMIN_PASSWORD");
    } else {
        qputenv("TAMBERLO_ADMIN_USER", name);
        qputenv("TAMBERLO_ADMIN_PASSWORD", password);
    }
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        closeConnection(Session::MainName);
        closeConnection(Session::HospitalName);
        session().CurrentUserName.clear();
        adminFromEnvironment({}, {});
    }

    // A first start from the desktop, without a terminal: no user exists, so the
    // first administrator is asked in a window, under the user master's rules;
    // then the login lists that user, who has every right.
    void firstStartAsksForTheAdministrator()
    {
        TAMBERLO_FRESH_DB(t);
        adminFromEnvironment({}, {});
        QTemporaryDir dir;
        session().setSettings(settingsFor(t->settings(), dir));
        StartupFlow flow(session(), dir.path());
        QSignalSpy ended(&flow, &StartupFlow::ended);
        flow.start();
        ScriptedMessages msgs;
        finishSplash(flow);
        FirstAdministrator *w = flow.firstAdministrator();
        QVERIFY(w && w->isVisible());
        QVERIFY(!flow.login());

        msgs.expect("Enter User Name", Answer::Ok, "Vintaro");
        w->ok->click();
        QTest::keyClicks(w->userName, "  Admin ");
        msgs.expect("Enter Password", Answer::Ok, "Vintaro");
        w->ok->click();
        // Ten characters at most: a longer password is refused, never cut.
        QTest::keyClicks(w->password, "se,cret;1234");
        QTest::keyClicks(w->passwordAgain, "se,cret;1234");
        msgs.expect("The password has more than 10 characters.", Answer::Ok, "Vintaro");
        w->ok->click();
        QCOMPARE(usersIn(t->db()), 0);
        QVERIFY(w->password->text().isEmpty() && w->passwordAgain->text().isEmpty());
        QTest::keyClicks(w->password, "se,cret;12");
        QTest::keyClicks(w->passwordAgain, "se,cret;13");
        msgs.expect("The two passwords differ. Type the password again.", Answer::Ok, "Vintaro");
        w->ok->click();
        QVERIFY(w->passwordAgain->text().isEmpty());
        QCOMPARE(usersIn(t->db()), 0);
        QTest::keyClicks(w->passwordAgain, "se,cret;12");
        QTest::keyClick(w->passwordAgain, Qt::Key_Return);
        QVERIFY(msgs.done());
        QVERIFY(!w->isVisible());

        frmlogin *login = flow.login();
        QVERIFY(login && login->isVisible());
        QCOMPARE(items(login->Combo1), QStringList{"Admin"});
        const QString stored = t->db().requiredScalar("SELECT Password FROM User_Master").toString();
        QVERIFY(password::verifyHash(stored, "se,cret;12"));
        login->Combo1->setCurrentIndex(0);
        QTest::keyClicks(login->Text1, "se,cret;12");
        login->Command1->click();
        MDIForm1 *main = flow.mainWindow();
        QVERIFY(main->isVisible());
        for (const QList<QAction *> *menu : {&main->m1, &main->m2, &main->m3})
            for (const QAction *item : *menu)
                QVERIFY(item->isEnabled());
        QCOMPARE(ended.count(), 0);
    }

    void cancellingTheFirstAdministratorEndsTheRun()
    {
        TAMBERLO_FRESH_DB(t);
        adminFromEnvironment({}, {});
        QTemporaryDir dir;
        session().setSettings(settingsFor(t->settings(), dir));
        StartupFlow flow(session(), dir.path());
        QSignalSpy ended(&flow, &StartupFlow::ended);
        flow.start();
        ScriptedMessages msgs;
        finishSplash(flow);
        flow.firstAdministrator()->cancel->click();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!flow.login());
        QCOMPARE(usersIn(t->db()), 0);
        QVERIFY(msgs.seen().isEmpty());
    }

    // An unattended installation names the first administrator in the
    // environment; a value that breaks the user master's rules is refused with
    // a message naming the variables (never the value), and the window asks.
    void firstAdministratorFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("kept") << QByteArray("pw,1;x") << QString();
        QTest::newRow("too long") << QByteArray("longsecret11")
                                  << "TAMBERLO_ADMIN_USER and TAMBERLO_ADMIN_PASSWORD: "
                                     "The password has more than 10 characters.";
    }
    void firstAdministratorFromTheEnvironment()
    {
        QFETCH(QByteArray, password);
        QFETCH(QString, refusal);
        TAMBERLO_FRESH_DB(t);
        adminFromEnvironment("ROOT", password);
        QTemporaryDir dir;
        session().setSettings(settingsFor(t->settings(), dir));
        StartupFlow flow(session(), dir.path());
        flow.start();
        ScriptedMessages msgs;
        if (!refusal.isEmpty())
            msgs.expect(refusal, Answer::Ok, "Vintaro");
        finishSplash(flow);
        QVERIFY(msgs.done());
        if (refusal.isEmpty()) {
            QVERIFY(!flow.firstAdministrator());
            QCOMPARE(items(flow.login()->Combo1), QStringList{"ROOT"});
            const QString stored = t->db().requiredScalar("SELECT Password FROM User_Master").toString();
            QVERIFY(password::verifyHash(stored, QString::fromLatin1(password)));
        } else {
            QVERIFY(flow.firstAdministrator()->isVisible());
            QVERIFY(!flow.login());
            QCOMPARE(usersIn(t->db()), 0);
        }
    }

    // A fresh start on the embedded databases: the data folder (also one an
    // older version left open), the databases with their -wal and -shm files
    // and a workbook exported later are the user's alone.
    void aFreshStartIsPrivate()
    {
        if (TestDb::backend() != QLatin1String("sqlite"))
            QSKIP("the embedded databases are files of the user");
        QTemporaryDir home;
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit()); // the workbook goes to its documents folder or itself
        qputenv("XDG_DATA_HOME", home.filePath("share").toLocal8Bit());
        const QString data = AppSettings::dataFolder();
        QVERIFY(data.startsWith(home.path()));
        QVERIFY(QDir().mkpath(data));
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QCOMPARE(modeOf(data), 0755);
        const mode_t before = umask(022);

        makeFilesPrivate();
        const AppSettings settings = AppSettings::load(home.filePath("none.ini"), AppSettings::IfMissing::Defaults);
        session().setSettings(settings);
        adminFromEnvironment("ADMIN", "pw");
        StartupFlow flow(session(), home.path());
        flow.start();
        ScriptedMessages msgs;
        finishSplash(flow);
        QVERIFY(flow.login() && flow.login()->isVisible());

        QCOMPARE(modeOf(data), 0700);
        for (const QString &db : {settings.main.database, settings.hospital.database}) {
            QVERIFY2(db.startsWith(data), qPrintable(db));
            for (const QString &file : {db, db + "-wal", db + "-shm"})
                QVERIFY2(!QFile::exists(file) || modeOf(file) == 0600, qPrintable(file));
        }
        QVERIFY(QFile::exists(settings.main.database + "-wal"));
        sheet::Sheet sheet;
        sheet.SetCellText(1, 1, QString::fromUtf8("राहुल शर्मा"));
        const QString workbook = QDir(settings.exportFolder).filePath("Child.xls");
        WriteFile(sheet, workbook);
        QCOMPARE(modeOf(workbook), 0600);

        QVERIFY(workbook.startsWith(home.path()));

        umask(before);
        qunsetenv("XDG_DATA_HOME");
        qputenv("HOME", realHome);
    }

    void loginRightsMenusScreensExit()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "ADMIN", password::hash("adm"), installer::allRights());
        const qint64 clerk = addUserRow(t->db(), "CLERK", "clerk", {"m1(0)", "m2(10)"});
        QTemporaryDir dir;
        session().setSettings(settingsFor(t->settings(), dir));

        StartupFlow flow(session(), dir.path());
        QSignalSpy ended(&flow, &StartupFlow::ended);
        flow.start();
        QVERIFY(flow.splash()->isVisible());
        QVERIFY(!flow.login());
        ScriptedMessages msgs;
        finishSplash(flow);
        QVERIFY(!flow.splash()->isVisible());
        QVERIFY(!QApplication::overrideCursor());

        frmlogin *login = flow.login();
        MDIForm1 *main = flow.mainWindow();
        QVERIFY(login && login->isVisible());
        QVERIFY(main && !main->isVisible());
        QCOMPARE(login->Combo1->count(), 2);

        // A wrong password first, then the right one.
        setCurrentEntry(login->Combo1, "CLERK");
        QTest::keyClicks(login->Text1, "nope");
        msgs.expect("Enter Correct Password", Answer::Ok, "Wrong Password !!!");
        login->Command1->click();
        QVERIFY(msgs.done());
        QVERIFY(login->isVisible());
        login->Text1->clear();
        QTest::keyClicks(login->Text1, "clerk");
        login->Command1->click();
        QVERIFY(!login->isVisible());
        QVERIFY(main->isVisible());
        QVERIFY(main->isMaximized());
        QCOMPARE(session().CurrentUserName, QString("CLERK"));
        QCOMPARE(session().GetUserCode(), QString::number(clerk));

        // Rights -> menus.
        QVERIFY(main->m1.at(0)->isEnabled());
        QVERIFY(!main->m1.at(1)->isEnabled());
        QVERIFY(main->m2.at(10)->isEnabled());
        QVERIFY(!main->m3.at(7)->isEnabled());
        QVERIFY(main->m2.at(11)->isEnabled());

        // Menus -> screens, one window each.
        main->m2.at(10)->trigger();
        main->m2.at(11)->trigger();
        main->m2.at(10)->trigger();
        QCOMPARE(main->workspace()->subWindowList().size(), 2);
        QCOMPARE(main->workspace()->activeSubWindow()->windowTitle(), QString("Missed Child"));

        // Exit: No keeps everything, Yes ends the run.
        msgs.expect("DO YOU WANT TO EXIT", Answer::No, "EXIT DEMO");
        main->MNUEXIT->trigger();
        QVERIFY(main->isVisible());
        QCOMPARE(ended.count(), 0);
        msgs.expect("DO YOU WANT TO EXIT", Answer::Yes, "EXIT DEMO");
        main->MNUEXIT->trigger();
        QVERIFY(msgs.done());
        QVERIFY(!main->isVisible());
        QCOMPARE(ended.count(), 1);
    }

    void cancelAtLoginEndsTheRun()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "ADMIN", "adm", installer::allRights());
        QTemporaryDir dir;
        session().setSettings(settingsFor(t->settings(), dir));
        StartupFlow flow(session(), dir.path());
        QSignalSpy ended(&flow, &StartupFlow::ended);
        flow.start();
        ScriptedMessages msgs;
        finishSplash(flow);
        flow.login()->Command2->click();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!flow.login()->isVisible());
        QVERIFY(!flow.mainWindow()->isVisible());
        QVERIFY(msgs.seen().isEmpty());
    }

    // A main data source that cannot be reached: one error box, none for the
    // hospital connection nor for the login's empty list, and the login opens.
    void aMissingDataSourceStillShowsTheLogin()
    {
        QTemporaryDir dir;
        ConnectionSettings missing;
        missing.driver = DriverKind::Odbc;
        missing.dsn = QStringLiteral("NoSuchDataSource");
        missing.login = QStringLiteral("sa");
        missing.password = QStringLiteral("hush");
        session().setSettings(settingsFor(missing, dir));
        StartupFlow flow(session(), dir.path());
        flow.start();
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        finishSplash(flow);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), 1);
        QVERIFY(flow.login()->isVisible());
        QCOMPARE(flow.login()->Combo1->count(), 0);
        QVERIFY(!QFile::exists(dir.filePath("hospital.db")));
        for (const auto &box : msgs.seen()) {
            QCOMPARE(box.title, QString("Vintaro"));
            QVERIFY(!box.text.contains("hush"));
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
