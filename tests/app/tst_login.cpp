/*
 * Drives the login window against a fresh test database for each case and checks what a login
 * changes: the session's user name and code, which items of the main window's menus are enabled,
 * and how a stored password is rewritten. Each case adds User_Master rows with addUserRow and
 * points the session at that database with useDatabase. It then builds the main window before the
 * login window that takes it as parent. Message boxes are answered by ScriptedMessages, which is
 * given each expected box's text, answer and title; done() checks that they all came. Other cases
 * check right-text parsing, the masked password field, the key animation timer, and that a typed
 * password stays out of the server's statement text.
 */
#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "session/Session.h"

#include "app/MDIForm1.h"
#include "session/PasswordHash.h"
#include "app/Rights.h"
#include "app/Users.h"
#include "app/frmlogin.h"
#include "common/KeyFilters.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// The right texts of every enabled item that carries a right.
QStringList enabledRights(const MDIForm1 &w)
{
    QStringList out;
    // The three lists are walked in step with MDIForm1::menuItems(1..3), so item i of each list
    // must match entry i of that table. m4 is not walked here; the rights case checks its items
    // one by one.
    const QList<QAction *> *menus[] = {&w.m1, &w.m2, &w.m3};
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < menus[m]->size(); ++i)
            if (MDIForm1::menuItems(m + 1).at(i).hasRight && menus[m]->at(i)->isEnabled())
                out << rights::text(QStringLiteral("m%1").arg(m + 1), i);
    return out;
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // session() is shared by every case, so this keeps one case's login from showing up in the
    // next.
    void cleanup() { session().CurrentUserName.clear(); }

    void emptyUserTableAnswersEveryOk()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        // The main window is built first because the login window takes it as parent, and a
        // successful login enables its items.
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        // With no users there are no names to pick. Ok then still brings up the critical
        // wrong-password box, and no user is set.
        QCOMPARE(login.Combo1->count(), 0);
        ScriptedMessages msgs;
        msgs.expect("Enter Correct Password", Answer::Ok, "Wrong Password !!!");
        QTest::keyClicks(login.Text1, "anything");
        login.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QVERIFY(session().CurrentUserName.isEmpty());
    }

    void theListHoldsTrimmedNamesAndNothingIsPicked()
    {
        TAMBERLO_FRESH_DB(t);
        // The trailing blank is dropped in the list. ASHA comes first although it was added
        // second, so the names are sorted.
        addUserRow(t->db(), "RAVI ", "x");
        addUserRow(t->db(), "ASHA", "y");
        useDatabase(t->db());
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        QCOMPARE(login.Combo1->count(), 2);
        QCOMPARE(login.Combo1->itemText(0), QString("ASHA"));
        QCOMPARE(login.Combo1->itemText(1), QString("RAVI"));
        QCOMPARE(login.Combo1->currentIndex(), -1);
        QVERIFY(!login.Combo1->isEditable());

        // Ok with no name picked.
        ScriptedMessages msgs;
        // With no name picked, Ok is refused even though "x" is RAVI's password.
        msgs.expect("Enter Correct Password", Answer::Ok, "Wrong Password !!!");
        login.Text1->setText("x");
        login.Command1->click();
        QVERIFY(msgs.done());
    }

    // A wrong password confirmed with Return, the box answered by Space held
    // on its OK: the box closes, and the key's repeats, which then go to the
    // password box, type nothing there. They come as X11 sends them to a
    // busy program, a release and a press of one time. The Return that
    // confirmed the password goes on to the window after the box is closed,
    // between Space's press and its repeats.
    void heldSpaceOnWrongPasswordTypesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "s3cret", {"m1(0)"});
        useDatabase(t->db());
        HeldKeysPressNothing();
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        showActive(&login);
        setCurrentEntry(login.Combo1, "RAVI");
        login.Text1->setText("xx");
        login.Text1->setFocus();

        // Every event takes the current value, and the value only ever rises, so the events reach
        // the program in the order they are sent.
        static ulong time = 7000000; // the keyboard's clock, in milliseconds
        const auto send = [&](QEvent::Type type, Qt::Key key) { sendKey(type, key, time); };
        QString asked;
        // Runs once the Return press has opened the modal box. It waits until focus is inside the
        // box, then sends Return's release 90 ms after its press and Space's press 500 ms after
        // that.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QTRY_VERIFY(box && QApplication::focusWidget() && QApplication::focusWidget()->window() == box);
            asked = box->windowTitle();
            time += 90;
            send(QEvent::KeyRelease, Qt::Key_Return);
            time += 500;
            send(QEvent::KeyPress, Qt::Key_Space); // held on the box's OK
        });
        time += 500;
        // Confirms the wrong password "xx". This call returns only after the box's own event loop
        // has ended, which is why asked is already set on the next line.
        send(QEvent::KeyPress, Qt::Key_Return);
        QCOMPARE(asked, QString("Wrong Password !!!"));
        showActive(&login);
        QTRY_COMPARE(QApplication::focusWidget(), login.Text1);
        // Forty release and press pairs, each pair sharing one timestamp 40 ms after the last,
        // then a final release. None of them may add to "xx" or open another box.
        for (int i = 0; i < 40; ++i) {
            time += 40;
            send(QEvent::KeyRelease, Qt::Key_Space);
            send(QEvent::KeyPress, Qt::Key_Space);
        }
        time += 40;
        send(QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(login.Text1->text(), QString("xx"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void passwords_data()
    {
        // The rows cover both stored forms. Blanks around the typed text are ignored, but case is
        // not, and typing the stored hash itself is refused, as is an empty password.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString hash = password::hash("s3cret");
        QTest::newRow("plain") << "s3cret" << "s3cret" << true;
        QTest::newRow("plain, blanks typed around") << "s3cret" << "  s3cret " << true;
        QTest::newRow("plain, wrong") << "s3cret" << "s3cre" << false;
        QTest::newRow("plain, other case") << "s3cret" << "S3CRET" << false;
        QTest::newRow("hash") << hash << "s3cret" << true;
        QTest::newRow("hash, blanks typed around") << hash << " s3cret  " << true;
        QTest::newRow("hash, wrong") << hash << "secret" << false;
        QTest::newRow("hash typed as it is stored") << hash << hash << false;
        QTest::newRow("empty typed") << "s3cret" << "" << false;
    }
    void passwords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", stored, {"m1(0)"});
        useDatabase(t->db());
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        QSignalSpy loggedIn(&login, &frmlogin::loggedIn);
        QSignalSpy cancelled(&login, &frmlogin::cancelled);
        ScriptedMessages msgs;
        // Only a refused row scripts an answer.
        if (!accepted)
            msgs.expect("Enter Correct Password", Answer::Ok, "Wrong Password !!!");
        setCurrentEntry(login.Combo1, "RAVI");
        login.Text1->setText(typed);
        login.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(loggedIn.count(), accepted ? 1 : 0);
        QCOMPARE(cancelled.count(), 0);
        // A successful login hides the window and enables m1(0), the one right stored for RAVI.
        QCOMPARE(login.isVisible(), !accepted);
        QCOMPARE(session().CurrentUserName, accepted ? QString("RAVI") : QString());
        QCOMPARE(main.m1.at(0)->isEnabled(), accepted);
        if (!accepted) {
            // A wrong answer changes nothing in the window.
            QCOMPARE(login.Text1->text(), typed);
            QCOMPARE(login.Combo1->currentText(), QString("RAVI"));
        }
        // A plain password typed right is stored in the hash form from then on
        // (and still lets the user in); a wrong answer leaves the row as it was.
        const QString now = t->db().requiredScalar("SELECT Password FROM User_Master").toString();
        if (accepted) {
            QVERIFY(password::isHashForm(now));
            // typed still has any blanks around it here. In the blank-padded rows this check
            // therefore passes only if verifyHash, like the login, ignores them.
            QVERIFY(password::verifyHash(now, typed));
        } else {
            QCOMPARE(now, stored);
        }
    }

    // A typed password is compared by the program and never sent to the
    // server, where other sessions see the statements and their values, and
    // the server's log may keep them.
    void typedPasswordStaysInTheProgram_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain, right") << "Pl4in#pw" << "Pl4in#pw";
        QTest::newRow("plain, wrong") << "Pl4in#pw" << "Wr0ng#pw";
        QTest::newRow("hash, right") << password::hash("H4sh#pw") << "H4sh#pw";
    }
    void typedPasswordStaysInTheProgram()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        TAMBERLO_FRESH_DB(t);
        // Needs PostgreSQL's pg_stat_activity, which a second connection can read.
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("an embedded database shows no statements to other sessions");
        addUserRow(t->db(), "RAVI", stored);
        const Db observer = t->connect("observer");
        // The pid is read before the login. Afterwards, that backend's query column holds the
        // login's last statement, not this one.
        const qint64 pid = t->db().requiredScalar("SELECT pg_backend_pid()").toLongLong();
        users::login(t->db(), "RAVI", typed);
        const QString last =
            observer.requiredScalar("SELECT query FROM pg_stat_activity WHERE pid = ?", {pid}).toString();
        closeConnection("observer");
        QVERIFY(!last.isEmpty());
        // QVERIFY2 prints the statement when it leaks the typed text.
        QVERIFY2(!last.contains(typed), qPrintable(last));
    }

    void theSessionUserIsTheOneLoggedIn()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "ASHA", "a");
        const qint64 ravi = addUserRow(t->db(), "RAVI", "r");
        useDatabase(t->db());
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        setCurrentEntry(login.Combo1, "RAVI");
        QTest::keyClicks(login.Text1, "r");
        // RAVI is the second row, so the code must come from the picked name and not from the
        // first row.
        QTest::keyClick(login.Text1, Qt::Key_Return); // Enter answers as Ok
        QVERIFY(!login.isVisible());
        QCOMPARE(session().GetUserCode(), QString::number(ravi));
    }

    // A name stored with trailing blanks (older databases) logs in, and so it
    // also gets its code for the rows it saves.
    void aNameThatLogsInHasItsCode()
    {
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "ADMIN", "x");
        const qint64 code = addUserRow(t->db(), "RAVI   ", "r");
        useDatabase(t->db());
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        setCurrentEntry(login.Combo1, "RAVI");
        QTest::keyClicks(login.Text1, "r");
        QTest::keyClick(login.Text1, Qt::Key_Return);
        QVERIFY(!login.isVisible());
        QCOMPARE(session().GetUserCode(), QString::number(code));
        // The code has to reach both the session and its context.
        QCOMPARE(session().context().GetUserCode(), QString::number(code));
    }

    void rights_data()
    {
        // Texts are trimmed, and only lowercase m1 to m3 are applied. Malformed texts and indices
        // past a menu's end enable nothing.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("m1(0) and m3(7)") << QStringList{"m1(0)", "m3(7)"} << QStringList{"m1(0)", "m3(7)"};
        QTest::newRow("two-digit index") << QStringList{"m2(10)"} << QStringList{"m2(10)"};
        QTest::newRow("blanks around") << QStringList{" m2(3) "} << QStringList{"m2(3)"};
        QTest::newRow("other arrays") << QStringList{"m4(1)", "x1(0)", "M1(0)"} << QStringList{};
        QTest::newRow("malformed") << QStringList{"m1(", "m2(x)", "m2 (3)", "m1)0(", "", "m3(-1)"}
                                   << QStringList{};
        QTest::newRow("no such item") << QStringList{"m1(7)", "m2(99)", "m3(40000)"} << QStringList{};
    }
    void rights()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, enabled);
        TAMBERLO_FRESH_DB(t);
        addUserRow(t->db(), "RAVI", "r", stored);
        // ASHA's m2 rights must not leak into RAVI's login.
        addUserRow(t->db(), "ASHA", "a", {"m2(0)", "m2(1)"});
        useDatabase(t->db());
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        setCurrentEntry(login.Combo1, "RAVI");
        login.Text1->setText("r");
        login.Command1->click();
        QCOMPARE(enabledRights(main), enabled);
        // Items that carry no right stay usable whatever the rights.
        for (int i : {5, 6})
            QVERIFY(main.m1.at(i)->isEnabled());
        for (int i : {11, 12})
            QVERIFY(main.m2.at(i)->isEnabled());
        for (QAction *a : main.m4)
            QVERIFY(a->isEnabled());
        QVERIFY(main.MNUEXIT->isEnabled());
    }

    void cancelEndsTheRun_data()
    {
        // true clicks Cancel (Command2) and false closes the window. Either way cancelled is
        // emitted once, both windows stay hidden and no box is asked.
        QTest::addColumn<bool>("button");
        QTest::newRow("Cancel") << true;
        QTest::newRow("window closed") << false;
    }
    void cancelEndsTheRun()
    {
        QFETCH(bool, button);
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 main(session());
        frmlogin login(session(), &main);
        login.show();
        QSignalSpy cancelled(&login, &frmlogin::cancelled);
        ScriptedMessages msgs; // no question is asked
        if (button)
            login.Command2->click();
        else
            login.close();
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!login.isVisible());
        QVERIFY(!main.isVisible());
    }

    void passwordShowsDollars()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        // No main window is needed just to type into the field.
        frmlogin login(session(), nullptr);
        QTest::keyClicks(login.Text1, "abcdefghijklmnop");
        QCOMPARE(login.Text1->text(), QString("abcdefghijklmnop"));
        // One '$' is shown per character while the text keeps what was typed: 16 letters give 16
        // dollars.
        QCOMPARE(login.Text1->displayText(), QString(16, QLatin1Char('$')));
    }

    void keyAnimation_data()
    {
        QTest::addColumn<bool>("withPictures");
        QTest::newRow("pictures") << true;
        QTest::newRow("no pictures") << false;
    }
    void keyAnimation()
    {
        QFETCH(bool, withPictures);
        QTemporaryDir dir;
        // Writes key1.ico to key3.ico, 32 by 32, each in a different hue, into the folder handed
        // to the window.
        if (withPictures) {
            for (int i = 1; i <= 3; ++i) {
                QImage img(32, 32, QImage::Format_ARGB32);
                img.fill(QColor::fromHsv(i * 100, 255, 255));
                QVERIFY(img.save(dir.filePath(QStringLiteral("key%1.ico").arg(i)), "ICO"));
            }
        }
        frmlogin login(session(), nullptr, dir.path());
        // The 10 ms interval is checked, but the ticks below call the slot directly, so the test
        // does not wait on the clock.
        QCOMPARE(login.Timer1->interval(), 10);
        for (int tick = 1; tick <= 7; ++tick)
            login.Timer1_Timer();
        // Seven ticks leave the counter at or below 100, so no picture is chosen yet.
        QCOMPARE(login.keyPicture(), 0);
        QVERIFY(login.pickey->pixmap().isNull());
        login.Timer1_Timer(); // the 8th tick passes 100
        QCOMPARE(login.keyPicture(), 1);
        // Without the files the picture number still advances, but no pixmap is loaded.
        QCOMPARE(login.pickey->pixmap().isNull(), !withPictures);
        QList<int> order;
        int last = 1;
        // Records each change of picture over 200 ticks, which is enough for more than one full
        // cycle.
        for (int tick = 0; tick < 200; ++tick) {
            login.Timer1_Timer();
            if (login.keyPicture() != last)
                order << (last = login.keyPicture());
        }
        // key1, key2, key3 and again key1: one cycle of 901 steps is about 64 ticks.
        QCOMPARE(order.mid(0, 4), (QList<int>{2, 3, 1, 2}));
        // After wrapping, the counter stays within the 100 to 1000 band.
        QVERIFY(login.keyCounter() >= 100 && login.keyCounter() <= 1000);
    }

    void rightTexts_data()
    {
        // The menu name is not checked against m1 to m3, so zz parses. Leading zeros are accepted,
        // while an empty, non-numeric, negative or 40000 index, or a missing parenthesis, gives no
        // right.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::newRow("m1(3)") << "m1(3)" << "m1" << 3;
        QTest::newRow("m2(10)") << "m2(10)" << "m2" << 10;
        QTest::newRow("leading zero") << "m3(07)" << "m3" << 7;
        QTest::newRow("other array") << "zz(1)" << "zz" << 1;
        QTest::newRow("no index") << "m1()" << "" << -1;
        QTest::newRow("not a number") << "m1(a)" << "" << -1;
        QTest::newRow("too big") << "m1(40000)" << "" << -1;
        QTest::newRow("negative") << "m1(-2)" << "" << -1;
        QTest::newRow("no parenthesis") << "m110" << "" << -1;
        QTest::newRow("empty") << "" << "" << -1;
    }
    void rightTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, menu);
        QFETCH(int, index);
        const auto right = rights::parse(text);
        // A right is returned exactly for the rows with a non-negative index.
        QCOMPARE(right.has_value(), index >= 0);
        if (right) {
            QCOMPARE(right->menu, menu);
            QCOMPARE(right->index, index);
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot as a case. The moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
