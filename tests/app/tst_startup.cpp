#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"

#include "session/Installer.h"
#include "app/MDIForm1.h"
#include "session/PasswordHash.h"
#include "session/Session.h"
#include "app/Startup.h"
#include "app/frmflash.h"
#include "app/frmlogin.h"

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
        login->Combo1->setCurrentIndex(login->Combo1->findText("CLERK"));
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
