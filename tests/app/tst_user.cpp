#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "session/Session.h"

#include "session/Installer.h"
#include "app/MDIForm1.h"
#include "session/PasswordHash.h"
#include "app/Users.h"
#include "app/frmuser.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

int count(const Db &db, const QString &table)
{
    return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QStringList storedRights(const Db &db, qint64 code)
{
    QStringList out = users::rightsOf(db, QString::number(code));
    out.sort();
    return out;
}

QString storedPassword(const Db &db, const QString &name)
{
    return db.requiredScalar(QStringLiteral("SELECT Password FROM User_Master WHERE User_Name = ?"), {name})
        .toString();
}

qint64 codeOf(const Db &db, const QString &name)
{
    return users::codeOf(db, name).toLongLong();
}

// Boxes ticked per array: Data Entry, Report, Master.
QList<int> tickCounts(const frmuser &u)
{
    QList<int> out;
    for (const QList<QCheckBox *> *boxes : {&u.m1, &u.m2, &u.m3}) {
        int n = 0;
        for (const QCheckBox *b : *boxes)
            n += b->isChecked() ? 1 : 0;
        out << n;
    }
    return out;
}

bool allBoxes(const frmuser &u, bool enabled)
{
    for (const QList<QCheckBox *> *boxes : {&u.m1, &u.m2, &u.m3})
        for (const QCheckBox *b : *boxes)
            if (b->isEnabled() != enabled)
                return false;
    return true;
}

bool idle(const frmuser &u)
{
    return !u.NewMode && !u.EditMode && !u.ChangeMode && u.cmdnew->isEnabled()
        && u.cmdedit->isEnabled() && u.cmdchange->isEnabled() && !u.cmdok->isEnabled()
        && u.Text2->isHidden() && u.Text2->text().isEmpty() && u.Combo1->count() == 0
        && u.Combo1->currentText().isEmpty();
}

// New mode with a typed name and password.
void startNew(frmuser &u, const QString &name, const QString &password)
{
    u.cmdnew->click();
    QTest::keyClicks(u.Combo1->lineEdit(), name);
    QTest::keyClicks(u.Text2, password);
}

} // namespace

class TestUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        QCOMPARE(u.windowTitle(), QString("User Master"));
        QCOMPARE(u.TabStrip1->count(), 2);
        QCOMPARE(u.TabStrip1->tabText(0), QString("User"));
        QCOMPARE(u.TabStrip1->tabText(1), QString("Rights"));
        QCOMPARE(u.TabStrip1->currentIndex(), 0);
        QVERIFY(u.Frame1->isVisible());
        QVERIFY(!u.Frame2->isVisible());
        QVERIFY(!u.Combo1->isEnabled());
        QVERIFY(u.Label2->isHidden());
        QVERIFY(idle(u));
        QCOMPARE(u.m1.size() + u.m2.size() + u.m3.size(), 28);
        QCOMPARE(u.m1.at(2)->text(), QString("Child Record"));
        QCOMPARE(u.m2.at(10)->text(), QString("Missed Child"));
        QCOMPARE(u.m2.at(10)->objectName(), QString("m2(10)"));
        QCOMPARE(u.m3.at(7)->text(), QString("User Master"));
        const QStringList help = u.Text1->toPlainText().split('\n');
        QCOMPARE(help.size(), 31);
        QCOMPARE(help.at(0), QString("Creating Users and Assigning User Access Rights : "));
        QCOMPARE(help.at(10), QString("\t 1) Click on \"Rights\" Tab."));
        QCOMPARE(help.at(30), QString(" Click On Exit to come out of User Master."));
        QVERIFY(u.Command2->isEnabled());
        QVERIFY(u.Command3->isEnabled());
    }

    void newUserWithRights()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        startNew(u, " Ravi Kumar ", " pw1 ");
        u.TabStrip1->setCurrentIndex(1);
        QVERIFY(u.Frame2->isVisible());
        QVERIFY(allBoxes(u, true));
        u.Command3->click(); // Guest
        u.m1.at(0)->click();
        ScriptedMessages msgs;
        msgs.expect("New User Created !", Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Information);

        QCOMPARE(count(t->db(), "User_Master"), 1);
        const qint64 code = codeOf(t->db(), "Ravi Kumar");
        QVERIFY(code > 0);
        const QString stored = storedPassword(t->db(), "Ravi Kumar");
        QVERIFY(password::isHashForm(stored));
        QVERIFY(password::verifyHash(stored, "pw1"));
        QCOMPARE(storedRights(t->db(), code),
                 (QStringList{"m1(0)", "m2(0)", "m2(1)", "m2(10)", "m2(2)", "m2(3)", "m2(4)", "m2(5)",
                              "m2(6)", "m2(7)", "m2(8)", "m2(9)"}));
        QCOMPARE(users::login(t->db(), "Ravi Kumar", "pw1"), std::optional<QString>(QString::number(code)));

        // Back to idle; the ticks and the frame shown stay as they were.
        QVERIFY(idle(u));
        QVERIFY(u.Combo1->isEnabled());
        QVERIFY(u.Frame2->isVisible());
        QCOMPARE(tickCounts(u), (QList<int>{1, 11, 0}));
    }

    void presets_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<int>>("ticked");
        QTest::newRow("Admin") << QStringList{"Command2"} << QList<int>{5, 11, 12};
        QTest::newRow("Select All Rights") << QStringList{"Command8"} << QList<int>{5, 11, 12};
        QTest::newRow("Guest") << QStringList{"Command3"} << QList<int>{0, 11, 0};
        QTest::newRow("Guest after Admin") << QStringList{"Command2", "Command3"} << QList<int>{0, 11, 0};
        QTest::newRow("Data Entry All") << QStringList{"Command9"} << QList<int>{5, 0, 0};
        QTest::newRow("Report All") << QStringList{"Command1"} << QList<int>{0, 11, 0};
        QTest::newRow("Master All") << QStringList{"Command7"} << QList<int>{0, 0, 12};
        QTest::newRow("All keeps the others") << QStringList{"Command3", "Command7"}
                                              << QList<int>{0, 11, 12};
    }
    void presets()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, ticked);
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        startNew(u, "ASHA", "pw");
        u.TabStrip1->setCurrentIndex(1);
        for (const QString &name : buttons)
            u.findChild<QPushButton *>(name)->click();
        QCOMPARE(tickCounts(u), ticked);
        QCOMPARE(count(t->db(), "User_Rights"), 0);
    }

    void duplicateNameIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("same") << "RAVI";
        QTest::newRow("other case") << "ravi";
        QTest::newRow("blanks around") << "  Ravi  ";
    }
    void duplicateNameIsRefused()
    {
        QFETCH(QString, typed);
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "old", {"m1(0)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        startNew(u, typed, "pw");
        u.Command2->click();
        ScriptedMessages msgs;
        msgs.expect("This User Already Exists", Answer::Ok, "Duplicate User !");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Exclamation);
        QCOMPARE(count(t->db(), "User_Master"), 1);
        QCOMPARE(count(t->db(), "User_Rights"), 1);
        QCOMPARE(storedPassword(t->db(), "RAVI"), QString("old"));
        QVERIFY(idle(u));
    }

    // A new name that begins an existing one is taken as typed: the box does not
    // complete it into the existing name.
    void aNewNameIsNotCompleted()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "admin", "old");
        useDatabase(t->db());
        frmuser u(screenContext());
        showActive(u);
        startNew(u, "ad", "pw");
        QCOMPARE(u.Combo1->currentText(), QString("ad"));
        ScriptedMessages msgs;
        msgs.expect("New User Created !");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(count(t->db(), "User_Master"), 2);
        QCOMPARE(storedPassword(t->db(), "admin"), QString("old"));
    }

    void newAndChangeRefuseEmptyFields_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("new, no name") << false << "" << "pw" << "Enter User Name";
        QTest::newRow("new, blank name") << false << "   " << "pw" << "Enter User Name";
        QTest::newRow("new, no password") << false << "ASHA" << "" << "Enter Password";
        QTest::newRow("new, blank password") << false << "ASHA" << "   " << "Enter Password";
        QTest::newRow("change, no user") << true << "" << "pw" << "Enter User Name";
        QTest::newRow("change, no password") << true << "RAVI" << "" << "Enter Password";
    }
    void newAndChangeRefuseEmptyFields()
    {
        QFETCH(bool, change);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "old");
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        if (change) {
            u.cmdchange->click();
            if (!name.isEmpty())
                setCurrentEntry(u.Combo1, name);
            QTest::keyClicks(u.Text2, password);
        } else {
            startNew(u, name, password);
        }
        ScriptedMessages msgs;
        msgs.expect(message, Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(count(t->db(), "User_Master"), 1);
        QCOMPARE(storedPassword(t->db(), "RAVI"), QString("old"));
        // The operator can mend the entry: the mode stays.
        QCOMPARE(change ? u.ChangeMode : u.NewMode, true);
        QVERIFY(u.cmdok->isEnabled());
    }

    void rightsTabInNewMode()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.cmdnew->click();
        ScriptedMessages msgs;
        msgs.expect("Enter User Name", Answer::Ok, "Vintaro");
        u.TabStrip1->setCurrentIndex(1);
        QVERIFY(msgs.done());
        QVERIFY(u.Frame1->isVisible());
        QCOMPARE(u.TabStrip1->currentIndex(), 1); // the tab clicked stays chosen
        QTest::keyClicks(u.Combo1->lineEdit(), "ASHA");
        msgs.expect("Enter Password", Answer::Ok, "Vintaro");
        emit u.TabStrip1->tabBarClicked(1); // a click on the tab already chosen
        QVERIFY(msgs.done());
        QVERIFY(u.Frame1->isVisible());
        QTest::keyClicks(u.Text2, "pw");
        emit u.TabStrip1->tabBarClicked(1);
        QVERIFY(u.Frame2->isVisible());
        QVERIFY(allBoxes(u, true));
        u.m2.at(3)->click();
        u.m3.at(1)->click();
        u.TabStrip1->setCurrentIndex(0);
        QVERIFY(u.Frame1->isVisible());
        u.TabStrip1->setCurrentIndex(1);
        QCOMPARE(tickCounts(u), (QList<int>{0, 0, 0})); // each opening starts from no ticks
    }

    // Ok without opening the Rights tab writes the ticks of that moment.
    void newWithoutOpeningRightsUsesTheTicksThere()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.Command2->click(); // Admin ticks every box, enabled or not
        startNew(u, "ASHA", "pw");
        ScriptedMessages msgs;
        msgs.expect("New User Created !");
        u.cmdok->click();
        QCOMPARE(storedRights(t->db(), codeOf(t->db(), "ASHA")).size(), 28);
    }

    void aUserAndItsRightsAreWrittenTogether()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        startNew(u, "ASHA", "pw");
        u.TabStrip1->setCurrentIndex(1);
        u.Command3->click();
        t->db().exec("DROP TABLE User_Rights"); // the rights cannot be written
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(count(t->db(), "User_Master"), 0);
        QVERIFY(u.NewMode); // the screen stays as it was
    }

    // Another operator holds the users' table in the middle of a change: this
    // save waits the lock timeout, gives up with a clear message and writes
    // nothing; the entry stays, and Ok saves once the other one is done.
    void aSaveWaitingForALockGivesUp()
    {
        TAMBERLO_FRESH_DB(t);
        ConnectionSettings patient = t->settings();
        patient.lockTimeoutSeconds = 1;
        const Db op = openConnection(patient, "operator");
        useDatabase(op);
        frmuser u(screenContext());
        u.show();
        startNew(u, "ASHA", "pw");
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        {
            Db::Transaction other(t->db());
            t->db().lockTableForWrite("User_Master");
            u.cmdok->click();
        }
        QVERIFY(msgs.done());
        QVERIFY2(msgs.last().text.contains("Another operator is changing the same data"),
                 qPrintable(msgs.last().text));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(count(t->db(), "User_Master"), 0);
        QCOMPARE(count(t->db(), "User_Rights"), 0);
        QVERIFY(u.NewMode);

        msgs.expect("New User Created !");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(count(t->db(), "User_Master"), 1);
        closeConnection("operator");
    }

    // The server ended the session (as a restart does) while the screen was
    // open: that Ok shows its error and saves nothing; the next Ok opens the
    // connection again and saves.
    void aLostConnectionFailsOneSaveOnly()
    {
        TAMBERLO_FRESH_DB(t);
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("an embedded database has no server to lose");
        const Db op = t->connect("operator");
        useDatabase(op);
        frmuser u(screenContext());
        u.show();
        startNew(u, "ASHA", "pw");
        const qint64 pid = op.requiredScalar("SELECT pg_backend_pid()").toLongLong();
        QVERIFY(t->db().requiredScalar("SELECT pg_terminate_backend(?, 10000)", {pid}).toBool());
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(count(t->db(), "User_Master"), 0);
        QVERIFY(u.NewMode);

        msgs.expect("New User Created !");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(count(t->db(), "User_Master"), 1);
        closeConnection("operator");
    }

    void editShowsAndReplacesRights()
    {
        TAMBERLO_FRESH_DB(t);
        const qint64 ravi = addUserRow(t->db(), "RAVI", "r", {"m1(0)", "m3(7)", "x9(1)", "m2(40)"});
        const qint64 asha = addUserRow(t->db(), "ASHA", "a", {"m2(1)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.cmdedit->click();
        QVERIFY(u.Label2->isHidden());
        QCOMPARE(u.Combo1->count(), 2);
        setCurrentEntry(u.Combo1, "RAVI");
        u.TabStrip1->setCurrentIndex(1);
        QCOMPARE(u.tickedRights(), (QStringList{"m1(0)", "m3(7)"}));
        QVERIFY(allBoxes(u, true));
        u.m1.at(0)->click();
        u.m2.at(10)->click();
        ScriptedMessages msgs;
        msgs.expect("User Rights Successfully Updated !", Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Information);
        QCOMPARE(storedRights(t->db(), ravi), (QStringList{"m2(10)", "m3(7)"}));
        QCOMPARE(storedRights(t->db(), asha), QStringList{"m2(1)"});
        QCOMPARE(storedPassword(t->db(), "RAVI"), QString("r"));
        QVERIFY(idle(u));
    }

    void editOkWithoutOpeningRights()
    {
        TAMBERLO_FRESH_DB(t);
        const qint64 ravi = addUserRow(t->db(), "RAVI", "r", {"m1(0)", "m3(7)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.Command3->click(); // Guest, while idle
        u.cmdedit->click();
        setCurrentEntry(u.Combo1, "RAVI");
        ScriptedMessages msgs;
        msgs.expect("User Rights Successfully Updated !");
        u.cmdok->click();
        QCOMPARE(storedRights(t->db(), ravi).size(), 11);
    }

    void editWithoutAUser()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "r", {"m1(0)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.cmdedit->click();
        ScriptedMessages msgs;
        msgs.expect("Select User !!!", Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QVERIFY(u.EditMode);
        QCOMPARE(count(t->db(), "User_Rights"), 1);

        msgs.expect("Select Username Name First !", Answer::Ok, "Vintaro");
        u.TabStrip1->setCurrentIndex(1);
        QVERIFY(msgs.done());
        QVERIFY(!u.EditMode);
        QVERIFY(!u.Combo1->isEnabled()); // Cancel was carried out
        QVERIFY(allBoxes(u, false));
    }

    void editANameWithoutARow()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "r", {"m1(0)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.cmdedit->click();
        u.Combo1->setEditText("GHOST");
        ScriptedMessages msgs;
        msgs.expect("Not Valid User !", Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QVERIFY(u.EditMode);
        QCOMPARE(count(t->db(), "User_Rights"), 1);

        msgs.expect("Not Valid User !", Answer::Ok, "Vintaro");
        u.TabStrip1->setCurrentIndex(1);
        QVERIFY(msgs.done());
        QVERIFY(!u.EditMode);
        QVERIFY(allBoxes(u, false));
        QVERIFY(!u.cmdok->isEnabled());
    }

    void changePasswordKeepsRights()
    {
        TAMBERLO_FRESH_DB(t);
        const qint64 ravi = addUserRow(t->db(), "RAVI", "old", {"m1(0)", "m2(4)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        // Edit and Cancel first: nothing of it reaches the rights.
        u.cmdedit->click();
        setCurrentEntry(u.Combo1, "RAVI");
        u.TabStrip1->setCurrentIndex(1);
        u.Command2->click();
        u.cmdcancel->click();
        QVERIFY(allBoxes(u, false));
        QCOMPARE(tickCounts(u), (QList<int>{0, 0, 0}));

        u.TabStrip1->setCurrentIndex(0);
        u.cmdchange->click();
        QVERIFY(u.Text2->isVisibleTo(&u));
        setCurrentEntry(u.Combo1, "RAVI");
        QTest::keyClicks(u.Text2, " new1 ");
        ScriptedMessages msgs;
        msgs.expect("Password Successfully Changed !", Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Information);
        const QString stored = storedPassword(t->db(), "RAVI");
        QVERIFY(password::isHashForm(stored));
        QVERIFY(password::verifyHash(stored, "new1"));
        QVERIFY(!users::login(t->db(), "RAVI", "old"));
        QCOMPARE(storedRights(t->db(), ravi), (QStringList{"m1(0)", "m2(4)"}));
        QVERIFY(idle(u));
    }

    void changePasswordOfNoUserIsNoSuccess()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "old");
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.cmdchange->click();
        u.Combo1->setEditText("GHOST");
        QTest::keyClicks(u.Text2, "new1");
        ScriptedMessages msgs;
        msgs.expect("Not Valid User !", Answer::Ok, "Vintaro");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QCOMPARE(storedPassword(t->db(), "RAVI"), QString("old"));
        QVERIFY(u.ChangeMode);
    }

    void keysInTheUserBox_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("refused");
        QTest::newRow("edit") << "cmdedit" << true;
        QTest::newRow("change password") << "cmdchange" << true;
        QTest::newRow("new") << "cmdnew" << false;
    }
    void keysInTheUserBox()
    {
        QFETCH(QString, mode);
        QFETCH(bool, refused);
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "ASHA", "a");
        addUserRow(t->db(), "RAVI", "r");
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.findChild<QPushButton *>(mode)->click();
        ScriptedMessages msgs;
        if (refused) {
            msgs.expect("Select One User", Answer::Ok, "Select Only !");
            msgs.expect("Select One User", Answer::Ok, "Select Only !");
        }
        QTest::keyClick(u.Combo1->lineEdit(), Qt::Key_X);
        QTest::keyClick(u.Combo1, Qt::Key_Y);
        QVERIFY(msgs.done());
        if (refused)
            QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(u.Combo1->currentText(), refused ? QString() : QString("xy"));
        // Moving through the list still picks a name.
        QTest::keyClick(u.Combo1, Qt::Key_Down);
        QCOMPARE(msgs.seen().size(), refused ? 2 : 0);
    }

    void lengthsOfNameAndPassword()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.cmdnew->click();
        QTest::keyClicks(u.Text2, "abcdefghijkl");
        QCOMPARE(u.Text2->text(), QString("abcdefghij"));
        QCOMPARE(u.Text2->displayText(), QString(10, QLatin1Char('&')));
        const QString longName = QString("A").repeated(35);
        QTest::keyClicks(u.Combo1->lineEdit(), longName);
        QCOMPARE(u.Combo1->currentText(), longName);
        ScriptedMessages msgs;
        msgs.expect("New User Created !");
        u.cmdok->click();
        QVERIFY(msgs.done());
        QVERIFY(codeOf(t->db(), longName) > 0);
    }

    void rightsTabOutsideNewAndEdit()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "r", {"m1(0)"});
        useDatabase(t->db());
        frmuser u(screenContext());
        u.show();
        u.Command2->click();
        u.TabStrip1->setCurrentIndex(1);
        QVERIFY(u.Frame2->isVisible());
        QCOMPARE(tickCounts(u), (QList<int>{0, 0, 0}));
        QVERIFY(allBoxes(u, false));
        QVERIFY(!u.Command9->isEnabled() && !u.Command8->isEnabled());
    }

    // Opened from the menu: Exit closes the window, and opening it again loads
    // it afresh.
    void exitAndOpenAgain()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 main(session());
        main.show();
        main.applyRights({"m3(7)"});
        main.m3.at(7)->trigger();
        auto *u = qobject_cast<frmuser *>(main.screen("frmuser"));
        QVERIFY(u);
        QVERIFY(u->parentWidget()->isMaximized());
        u->cmdnew->click();
        QVERIFY(u->NewMode);
        ScriptedMessages msgs;
        main.m3.at(7)->trigger(); // brought forward, not loaded again
        QCOMPARE(main.screen("frmuser"), u);
        QVERIFY(u->NewMode);
        QPointer<QWidget> window = u->parentWidget();
        u->cmdexit->click();
        QVERIFY(msgs.seen().isEmpty());
        QVERIFY(!main.screen("frmuser"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        main.m3.at(7)->trigger();
        auto *again = qobject_cast<frmuser *>(main.screen("frmuser"));
        QVERIFY(again);
        QVERIFY(!again->NewMode);
        QVERIFY(!again->Combo1->isEnabled());
    }
};

QTEST_MAIN(TestUser)
#include "tst_user.moc"
