/*
 * Tests the main MDI window from the outside: its menus and their rights, how it opens, reuses,
 * closes and drops screens in its workspace, where keyboard focus, shortcuts and access keys go,
 * the exit prompt, the calculator item, and the status bar and date forms. TestWindow registers
 * CountingScreen under the Turnup item's form, so tests can count how often that screen is built
 * and can make it refuse to close. Its static counters are reset in init(), and cleanup() runs
 * deferred deletions after each test. ScriptedMessages scripts the message boxes a test expects,
 * and TAMBERLO_FRESH_DB gives a test its own database.
 */
#include "support/Context.h"
#include "support/Scripted.h"
#include "support/TestDb.h"

#include "session/Session.h"

#include "session/Installer.h"
#include "app/MDIForm1.h"
#include "common/Dates.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// A screen that counts its loads, has a text box, and can refuse to close.
class CountingScreen : public QWidget
{
public:
    // Counts constructions across the whole run; init() zeroes it, so after two triggers a value
    // of 1 means the open screen was reused and 2 means it was built afresh.
    static inline int loads = 0;
    // When true, closeEvent ignores the event, so close() returns false and the screen stays;
    // init() resets it so one test's refusal never reaches the next.
    static inline bool refuseClose = false;

    // The title is what items() expects as the window caption for m2(11), and the line edit gives
    // the screen a control that can take focus and keys.
    CountingScreen()
    {
        ++loads;
        setWindowTitle(QStringLiteral("Turnup Child List"));
        edit = new QLineEdit(this);
    }
    QLineEdit *edit;

protected:
    // Accepting or ignoring here decides what QWidget::close() returns to the caller.
    void closeEvent(QCloseEvent *e) override
    {
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

// Form key that menu item m2(11) opens; tests trigger m2.at(11) and then read w.screen(Counted) to
// find the screen it made.
const QString Counted = QStringLiteral("frmturnup");

// The main window with the counting screen in place of the one its menu item opens.
class TestWindow : public MDIForm1
{
public:
    // Registers the factory after MDIForm1's constructor has run, so m2(11) builds a
    // CountingScreen; the lambda ignores the context it is given.
    TestWindow() : MDIForm1(session())
    {
        screens().add(Counted, [](const ScreenContext &) { return new CountingScreen; });
    }
};

// Runs pending deleteLater() deletions now, so QPointer checks see objects the window scheduled
// for deletion, and cleanup() leaves none to outlive a test.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Maps the 1-based menu number used in the data rows to m1..m4, so 2 gives m2; there is no range
// check, so index must be 1 to 4, and the list is returned by value.
QList<QAction *> menu(const MDIForm1 &w, int index)
{
    const QList<QAction *> *menus[] = {&w.m1, &w.m2, &w.m3, &w.m4};
    return *menus[index - 1];
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sets the calculator path once for the shared session; calculatorFromATextBox expects exactly
    // this path to be started, and calculatorThatCannotStart puts it back after changing it.
    void initTestCase()
    {
        AppSettings settings;
        settings.calculator = QStringLiteral("/usr/bin/calc-program");
        session().setSettings(settings);
    }

    // Static state of CountingScreen outlives each window, so it is reset before every test
    // function and data row.
    void init()
    {
        CountingScreen::loads = 0;
        CountingScreen::refuseClose = false;
    }

    // Deletes windows and screens scheduled with deleteLater before the next test builds a new
    // window.
    void cleanup()
    {
        flushDeletes();
    }

    // The window starts hidden, the menu bar holds five entries in order, and the item counts 7,
    // 13, 12 and 2 match the rows in items_data for menus 1 to 4; Exit has no submenu, so
    // triggering it acts at once.
    void window()
    {
        TestWindow w;
        QCOMPARE(w.windowTitle(), QString("TAMBERLO"));
        QVERIFY(!w.isVisible());
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"DATA &ENTRY", "&REPORT", "&MASTER", "&HELP", "E&XIT"}));
        QCOMPARE(w.m1.size(), 7);
        QCOMPARE(w.m2.size(), 13);
        QCOMPARE(w.m3.size(), 12);
        QCOMPARE(w.m4.size(), 2);
        QVERIFY(w.MNUEXIT->menu() == nullptr);
    }

    // One row per menu item: hasRight marks items that start disabled until rights are applied,
    // and windowCaption is empty for the Help items, which open no window.
    void items_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("hasRight");
        QTest::addColumn<QString>("windowCaption");
        // Index counts from 0 within each menu, so {2, 11} is the twelfth item of REPORT.
        const struct
        {
            int menu, index;
            const char *caption, *shortcut;
            bool right;
            const char *window;
        } rows[] = {
            {1, 0, "Enrolled Child", "Ctrl+E", true, "Enroll Child"},
            {1, 1, "Screened Child", "Ctrl+S", true, "Screened Child"},
            {1, 2, "Examination record", "Ctrl+R", true, "Child examination record"},
            {1, 3, "Screened School", "", true, "School Screening"},
            {1, 4, "OS Camp", "", true, "OS Camp"},
            {1, 5, "Attended Child", "", false, "Form3"},
            {1, 6, "New Format", "", false, "Form4"},
            {2, 0, "List of Trained Person", "", true, "List of Trained Person"},
            {2, 1, "Referred Children", "", true, "List of Referal Child"},
            {2, 2, "Spectacle Prescribed", "", true, "List of Children Prescribed Spectacles"},
            {2, 3, "Enroll Report", "", true, "Center Wise Enroll Report"},
            {2, 4, "Defected Children", "", true, "List of Children Found with Eye Defects"},
            {2, 5, "Consolidation Report ", "", true, "School Eye Screnning Program Consolidation Report"},
            {2, 6, "Enroll Child List", "", true, "List of Enrolled Child"},
            {2, 7, "Screened Child List", "", true, "Screened Child List"},
            {2, 8, "Spectacle Power", "", true, "Power of Spectacle"},
            {2, 9, "Sankul Wise Report", "", true, "Sankul Wise School Screening Report"},
            {2, 10, "Missed Child List", "", true, "Missed Child"},
            {2, 11, "Turnup Child List", "", false, "Turnup Child List"},
            {2, 12, "Indivisual Children Report", "", false, "Form3"},
            {3, 0, "Country Master", "Ctrl+O", true, "Country Master"},
            {3, 1, "State Master", "Ctrl+T", true, "STATE MASTER"},
            {3, 2, "District Master", "Ctrl+D", true, "DISTRICT MASTER"},
            {3, 3, "Block Master", "Ctrl+B", true, "BLOCK MASTER"},
            {3, 4, "Screening Center", "F1", true, "Screening Center Master"},
            {3, 5, "Trained Person", "Ctrl+P", true, "Trained Person Master"},
            {3, 6, "Diagnosis Master", "F2", true, "Diagnosis Master"},
            {3, 7, "User Master", "Ctrl+U", true, "User Master"},
            {3, 8, "Vision Center", "", true, "Vision Center Master"},
            {3, 9, "Anganwadi Center", "", true, "Anganwadi Center Master"},
            {3, 10, "School Master", "", true, "School Master"},
            {3, 11, "Sankul Master", "", true, "Sankul Master"},
            {4, 0, "About", "Ctrl+A", false, ""},
            {4, 1, "Calculator", "Ctrl+C", false, ""},
        };
        // Row names such as "m2(11)" have the same form as the objectName that items() expects on
        // each action.
        for (const auto &r : rows)
            QTest::addRow("m%d(%d)", r.menu, r.index)
                << r.menu << r.index << QString(r.caption) << QString(r.shortcut) << r.right
                << QString(r.window);
    }
    // Every item's caption, shortcut and state at creation; with the rights
    // given, each screen item opens its window, maximized, with its caption.
    void items()
    {
        QFETCH(int, menu);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, hasRight);
        QFETCH(QString, windowCaption);
        // Each row gets its own database, because the screens opened here read it when they load.
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        TestWindow w;
        w.show();
        // The leading :: picks the file's helper rather than anything named menu in the test
        // class.
        QAction *a = ::menu(w, menu).at(index);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        // An item is enabled at creation exactly when it needs no right; for example m1(0) starts
        // disabled and m1(5) enabled.
        QCOMPARE(a->isEnabled(), !hasRight);
        QCOMPARE(a->objectName(), QStringLiteral("m%1(%2)").arg(menu).arg(index));
        // Help items open no screen; About and Calculator have their own tests.
        if (menu == 4)
            return;
        // After all rights are applied every item is enabled, including those that started
        // disabled.
        w.applyRights(installer::allRights());
        QVERIFY(a->isEnabled());
        ScriptedMessages msgs;
        a->trigger();
        // Exactly one subwindow must appear, maximized, with the row's caption, and screen(form)
        // must return the widget inside it, which ties menuItems() to what was opened.
        const QList<QMdiSubWindow *> windows = w.workspace()->subWindowList();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->windowTitle(), windowCaption);
        QVERIFY(windows.first()->isMaximized());
        QCOMPARE(w.screen(MDIForm1::menuItems(menu).at(index).form), windows.first()->widget());
    }

    // Opening the Turnup screen, putting the attendance screen in front and triggering Turnup
    // again must raise the one already open: one load, two subwindows, and Turnup active and
    // maximized.
    void sameScreenTwiceGivesOneWindow()
    {
        TestWindow w;
        w.show();
        w.m2.at(11)->trigger();
        QWidget *first = w.screen(Counted);
        QVERIFY(first);
        w.m1.at(5)->trigger(); // another screen comes in front
        QCOMPARE(w.workspace()->activeSubWindow()->widget(), w.screen("frmattend"));
        w.m2.at(11)->trigger();
        QCOMPARE(CountingScreen::loads, 1);
        QCOMPARE(w.screen(Counted), first);
        QCOMPARE(w.workspace()->subWindowList().size(), 2);
        QCOMPARE(w.workspace()->activeSubWindow()->widget(), first);
        QVERIFY(w.workspace()->activeSubWindow()->isMaximized());
    }

    // The same screen is closed in two ways: through the screen's own close(), or through the
    // close of the subwindow that holds it.
    void closedScreenLoadsAfresh_data()
    {
        QTest::addColumn<bool>("screenCloses");
        QTest::newRow("the screen's own Close") << true;
        QTest::newRow("the child window's close box") << false;
    }
    // Either way the window forgets the screen at once, while the subwindow is only hidden until
    // deferred deletion runs; after that nothing is left, and the next trigger builds a new
    // screen, so loads reaches 2.
    void closedScreenLoadsAfresh()
    {
        QFETCH(bool, screenCloses);
        TestWindow w;
        w.show();
        w.m2.at(11)->trigger();
        QPointer<QWidget> screen = w.screen(Counted);
        // The screen's parent widget is the QMdiSubWindow that hosts it in the workspace.
        QPointer<QMdiSubWindow> window = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
        QVERIFY(window);
        if (screenCloses)
            screen->close();
        else
            window->close();
        QVERIFY(!w.screen(Counted));
        QVERIFY(window->isHidden());
        flushDeletes();
        QVERIFY(!screen);
        QVERIFY(!window);
        QVERIFY(w.workspace()->subWindowList().isEmpty());
        w.m2.at(11)->trigger();
        QCOMPARE(CountingScreen::loads, 2);
        QVERIFY(w.screen(Counted));
        QCOMPARE(w.workspace()->subWindowList().size(), 1);
    }

    // With refuseClose set, close() fails and even after deferred deletions run, the window still
    // lists the screen, and both the screen and its subwindow stay visible.
    void aScreenThatRefusesToCloseStays()
    {
        TestWindow w;
        w.show();
        w.m2.at(11)->trigger();
        QWidget *screen = w.screen(Counted);
        CountingScreen::refuseClose = true;
        QVERIFY(!screen->close());
        flushDeletes();
        QCOMPARE(w.screen(Counted), screen);
        QVERIFY(screen->isVisible());
        QVERIFY(screen->parentWidget()->isVisible());
    }

    // Deleting the screen directly must clear the window's entry at once; posted events are
    // delivered before deferred deletions run, and then the empty subwindow must be gone and the
    // item must load a new screen.
    void aDeletedScreenTakesItsWindow()
    {
        TestWindow w;
        w.show();
        w.m2.at(11)->trigger();
        QPointer<QWidget> window = w.screen(Counted)->parentWidget();
        delete w.screen(Counted);
        QVERIFY(!w.screen(Counted));
        QCoreApplication::sendPostedEvents();
        flushDeletes();
        QVERIFY(!window);
        w.m2.at(11)->trigger();
        QCOMPARE(CountingScreen::loads, 2);
    }

    // The factory for the Spectacle Power form throws DbError(3704, ...), and the window must
    // report it as "number text" with the title Vintaro and leave no screen and no subwindow
    // behind.
    void aFailingLoadIsReported()
    {
        TestWindow w;
        w.screens().add("frmspectaclepwr",
                        [](const ScreenContext &) -> QWidget * { throw DbError(3704, "Operation is not allowed"); });
        w.show();
        // Rights are named like the actions' objectNames, so this list enables only m2(8).
        w.applyRights({"m2(8)"});
        ScriptedMessages msgs;
        msgs.expect("3704 Operation is not allowed", Answer::Ok, "Vintaro");
        w.m2.at(8)->trigger();
        QVERIFY(msgs.done());
        QVERIFY(!w.screen("frmspectaclepwr"));
        QVERIFY(w.workspace()->subWindowList().isEmpty());
    }

    // Ctrl+U belongs to m3(7), User Master: while the item is disabled the key opens nothing, and
    // once the single right is granted the same key opens frmuser. The wait makes sure the window
    // is active, since window shortcuts act only then.
    void shortcutsActOnlyWhileEnabled()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        TestWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(!w.screen("frmuser"));
        w.applyRights({"m3(7)"});
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(w.screen("frmuser"));
    }

    // The window's shortcuts win over a text box of a screen: Ctrl+C starts the
    // calculator and Ctrl+A does nothing.
    void calculatorFromATextBox()
    {
        // launcher.started lists the programs the window asked to start.
        RecordingLauncher launcher;
        TestWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.m2.at(11)->trigger();
        auto *screen = static_cast<CountingScreen *>(w.screen(Counted));
        // The cursor is set inside text "abc", so a select-all by the text box would show up as
        // selected text; none after Ctrl+A means the window's disabled-free About item took the
        // key.
        screen->edit->setFocus();
        screen->edit->setText("abc");
        screen->edit->setCursorPosition(1);
        // Ctrl+C would copy in a line edit; a recorded calculator start shows the menu item took
        // the key instead.
        QTest::keyClick(screen->edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(launcher.started, QStringList{"/usr/bin/calc-program"});
        QTest::keyClick(screen->edit, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!screen->edit->hasSelectedText());
        QCOMPARE(launcher.started.size(), 1);
        // A key of a disabled item stays the text box's.
        QTest::keyClick(screen->edit, Qt::Key_E, Qt::ControlModifier);
        // No rights were applied, so m1(0) and its Ctrl+E stay disabled and the enrolment screen
        // does not open.
        QVERIFY(!w.screen("frmenroll"));
    }

    // One row for every screen item of menus 1 to 3, named by its form, built from the same
    // menuItems() table the window uses.
    void everyScreenTakesTheFocus_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("index");
        for (int menu = 1; menu <= 3; ++menu)
            for (int i = 0; i < MDIForm1::menuItems(menu).size(); ++i)
                QTest::addRow("%s", qPrintable(MDIForm1::menuItems(menu).at(i).form)) << menu << i;
    }

    // A screen takes the keyboard focus when it opens and whenever it comes to the
    // front again, on a control of its own that can take it; so its keys act on it
    // at once and never on the screen behind it.
    void everyScreenTakesTheFocus()
    {
        QFETCH(int, menu);
        QFETCH(int, index);
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        // A plain MDIForm1 is used, so every item opens its real screen, Turnup included.
        MDIForm1 w(session());
        w.applyRights(installer::allRights());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ScriptedMessages msgs;
        const QString form = MDIForm1::menuItems(menu).at(index).form;
        // The other screen is Country Master, unless that is the screen under test, then State
        // Master; the trigger below picks m3(1) or m3(0) to match.
        const QString other = form == "frmcountrymaster" ? "frmstatemaster" : "frmcountrymaster";
        // Focus counts as inside a screen only when the focus widget is a descendant of it and is
        // enabled and visible.
        auto focusIsIn = [&](const QString &name) {
            QWidget *f = QApplication::focusWidget();
            QWidget *screen = w.screen(name);
            return f && screen && screen->isAncestorOf(f) && f->isEnabled() && f->isVisible();
        };
        w.m3.at(form == "frmcountrymaster" ? 1 : 0)->trigger();
        QVERIFY(focusIsIn(other));
        ::menu(w, menu).at(index)->trigger();
        QVERIFY2(focusIsIn(form), qPrintable(QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->objectName() : "no focus"));
        // Another screen in front, then this one again from its menu item.
        w.m3.at(form == "frmcountrymaster" ? 1 : 0)->trigger();
        QVERIFY(focusIsIn(other));
        ::menu(w, menu).at(index)->trigger();
        QVERIFY(focusIsIn(form));
        // And by the window list of the workspace.
        w.workspace()->activatePreviousSubWindow();
        QVERIFY(focusIsIn(other));
        w.workspace()->activateNextSubWindow();
        QVERIFY(focusIsIn(form));
    }

    // A screen that comes back to the front has the focus where the operator
    // left it; where that control has since been disabled, on its first control.
    void aScreenComesBackWhereItWasLeft()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 w(session());
        w.applyRights(installer::allRights());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ScriptedMessages msgs;
        w.m3.at(0)->trigger();
        auto *country = w.screen("frmcountrymaster");
        auto *add = country->findChild<QPushButton *>("Command1");
        auto *name = country->findChild<QLineEdit *>("Text2");
        add->click();
        QCOMPARE(QApplication::focusWidget(), name);
        w.m3.at(1)->trigger();
        w.m3.at(0)->trigger();
        QCOMPARE(QApplication::focusWidget(), name);

        w.m3.at(1)->trigger();
        name->setEnabled(false);
        w.m3.at(0)->trigger();
        QWidget *f = QApplication::focusWidget();
        QVERIFY(f && country->isAncestorOf(f) && f->isEnabled());
    }

    // Access keys act on the screen in front only, also where another open screen
    // has a button with the same key.
    void accessKeysActOnTheScreenInFront()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 w(session());
        w.applyRights(installer::allRights());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ScriptedMessages msgs;
        w.m3.at(0)->trigger();
        w.m3.at(1)->trigger();
        auto *countryAdd = w.screen("frmcountrymaster")->findChild<QPushButton *>("Command1");
        auto *stateAdd = w.screen("frmstatemaster")->findChild<QPushButton *>("Command1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!stateAdd->isEnabled());
        QVERIFY(countryAdd->isEnabled());

        w.m3.at(0)->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!countryAdd->isEnabled());
    }

    // The access key of a disabled button does nothing, and its letter is not
    // typed into the box that has the focus.
    void disabledAccessKeyTypesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 w(session());
        w.applyRights(installer::allRights());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ScriptedMessages msgs;
        w.m3.at(0)->trigger();
        QWidget *country = w.screen("frmcountrymaster");
        auto *name = country->findChild<QLineEdit *>("Text2");
        auto *save = country->findChild<QPushButton *>("Command2");
        country->findChild<QPushButton *>("Command1")->click();
        QTest::keyClicks(name, "india");
        // Expectations are met in order: the confirmation is answered Yes, then the saved notice
        // is accepted.
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(msgs.done());
        QVERIFY(!save->isEnabled());
        name->setFocus();
        QVERIFY(name->isEnabled());
        QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(name, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(name, Qt::Key_Q, Qt::AltModifier); // no control has this key
        QCOMPARE(name->text(), QString());
        QCOMPARE(t->db().scalar("SELECT COUNT(*) FROM Country_Master")->toInt(), 1);
    }

    // Where a screen's access key is also a menu's (Alt+M: "&Male" and "&MASTER"),
    // the screen's control takes it and the menu stays shut.
    void screenAccessKeyWinsOverTheMenu()
    {
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 w(session());
        w.applyRights(installer::allRights());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ScriptedMessages msgs;
        w.m1.at(0)->trigger();
        QWidget *enroll = w.screen("frmenroll");
        enroll->findChild<QPushButton *>("Command1")->click();
        auto *male = enroll->findChild<QRadioButton *>("Option1");
        auto *female = enroll->findChild<QRadioButton *>("Option2");
        auto *child = enroll->findChild<QLineEdit *>("Text1");
        female->setChecked(true);
        child->setFocus();
        QTest::keyClick(child, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(male->isChecked());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!w.MNUMASTER->isVisible());
        QCOMPARE(child->text(), QString());

        // Two controls of one screen share the key (User Master's "&Edit" and
        // "&Exit"): each press moves between them and presses neither.
        w.m3.at(7)->trigger();
        QWidget *user = w.screen("frmuser");
        auto *edit = user->findChild<QPushButton *>("cmdedit");
        auto *exit = user->findChild<QPushButton *>("cmdexit");
        // Two buttons share Alt+E, so each press moves focus between them instead of clicking; the
        // pause lets any click land, and an open screen with Edit still enabled shows neither
        // button was pressed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        const QWidget *first = QApplication::focusWidget();
        QVERIFY(first == edit || first == exit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QVERIFY(QApplication::focusWidget() != first);
        QVERIFY(QApplication::focusWidget() == edit || QApplication::focusWidget() == exit);
        QTest::qWait(150);
        QVERIFY(w.screen("frmuser"));
        QVERIFY(edit->isEnabled());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The message gives error 53 and the file name without its directory, for example
    // "/opt/none/gnome-calculator" gives "gnome-calculator"; with no program set it names
    // "calculator".
    void calculatorThatCannotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing program") << "/opt/none/gnome-calculator"
                                         << "53 File not found: gnome-calculator";
        QTest::newRow("none set") << "" << "53 File not found: calculator";
    }
    void calculatorThatCannotStart()
    {
        QFETCH(QString, program);
        QFETCH(QString, message);
        // The session is shared by all tests, so the settings are copied here and restored at the
        // end.
        const AppSettings saved = session().settings();
        AppSettings settings = saved;
        settings.calculator = program;
        session().setSettings(settings);
        RecordingLauncher launcher;
        // succeed = false makes every start request fail, which must give one critical message
        // titled Vintaro.
        launcher.succeed = false;
        TestWindow w;
        ScriptedMessages msgs;
        msgs.expect(message, Answer::Ok, "Vintaro");
        w.m4.at(1)->trigger();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        session().setSettings(saved);
    }

    // About shows no message, starts no program and opens no window.
    void aboutDoesNothing()
    {
        RecordingLauncher launcher;
        TestWindow w;
        ScriptedMessages msgs;
        w.m4.at(0)->trigger();
        QVERIFY(msgs.seen().isEmpty());
        QVERIFY(launcher.started.isEmpty());
        QVERIFY(w.workspace()->subWindowList().isEmpty());
    }

    // Answering No to the exit question must leave everything as it was: the window visible, ended
    // not emitted, both screens open with attendance in front, and no screen loaded again.
    void exitNoLeavesEverything()
    {
        TestWindow w;
        w.show();
        QSignalSpy ended(&w, &MDIForm1::ended);
        w.m2.at(11)->trigger();
        w.m1.at(5)->trigger();
        ScriptedMessages msgs;
        msgs.expect("DO YOU WANT TO EXIT", Answer::No, "EXIT DEMO");
        w.MNUEXIT->trigger();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(msgs.last().buttons, Buttons::YesNo);
        QVERIFY(w.isVisible());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(w.workspace()->subWindowList().size(), 2);
        QCOMPARE(w.workspace()->activeSubWindow()->widget(), w.screen("frmattend"));
        QCOMPARE(CountingScreen::loads, 1);
    }

    // Answering Yes hides the window and emits ended exactly once.
    void exitYesEnds()
    {
        TestWindow w;
        w.show();
        QSignalSpy ended(&w, &MDIForm1::ended);
        w.m2.at(11)->trigger();
        ScriptedMessages msgs;
        msgs.expect("DO YOU WANT TO EXIT", Answer::Yes, "EXIT DEMO");
        w.MNUEXIT->trigger();
        QVERIFY(msgs.done());
        QVERIFY(!w.isVisible());
        QCOMPARE(ended.count(), 1);
    }

    // Closing the main window through its close box asks nothing and still emits ended once.
    void closeBoxEndsWithoutAsking()
    {
        TestWindow w;
        w.show();
        QSignalSpy ended(&w, &MDIForm1::ended);
        ScriptedMessages msgs;
        QVERIFY(w.close());
        QVERIFY(msgs.seen().isEmpty());
        QCOMPARE(ended.count(), 1);
    }

    // Every screen shows dates in one form, the system's short date form with the
    // year in full: the status bar, each date picker, the enrolment grid's caption.
    void oneDateFormOnEveryScreen()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India)); // short form dd/MM/yy
        // FixedClock fixes the time the window reads, so the status bar and the enrolment caption
        // show 14/12/2026.
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
        TAMBERLO_FRESH_DB(t);
        useDatabase(t->db());
        MDIForm1 w(session());
        w.applyRights(installer::allRights());
        ScriptedMessages msgs;
        w.refreshStatus();
        QCOMPARE(w.panels.at(3)->text(), QString("14/12/2026"));
        int pickers = 0;
        for (const QList<QAction *> *items : {&w.m1, &w.m2, &w.m3})
            for (QAction *a : *items)
                a->trigger();
        for (QMdiSubWindow *window : w.workspace()->subWindowList())
            for (QDateEdit *picker : window->widget()->findChildren<QDateEdit *>()) {
                ++pickers;
                QVERIFY2(picker->displayFormat() == "dd/MM/yyyy",
                         qPrintable(window->widget()->objectName() + " " + picker->displayFormat()));
            }
        QVERIFY(pickers > 5);
        QCOMPARE(w.screen("frmenroll")->findChild<QGroupBox *>("Frame4")->title(),
                 QString("List of Enroll Child On 14/12/2026"));
        QLocale::setDefault(before);
    }

    // Five status panels, each 169 wide inside StatusBar1: CAPS, NUM, a non-empty panel, the date
    // and the time. refreshStatus() rereads the clock, so moving clock.at changes the date panel,
    // and showKeyLocks(caps, num) enables only the panels whose lock is on.
    void statusBar()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
        TestWindow w;
        QCOMPARE(w.panels.size(), 5);
        for (QLabel *panel : w.panels) {
            QCOMPARE(panel->width(), 169);
            QCOMPARE(panel->parentWidget(), w.StatusBar1);
        }
        QCOMPARE(w.panels.at(0)->text(), QString("CAPS"));
        QCOMPARE(w.panels.at(1)->text(), QString("NUM"));
        QVERIFY(!w.panels.at(2)->text().isEmpty());
        w.refreshStatus();
        QCOMPARE(w.panels.at(3)->text(), shortDateText(QDate(2026, 3, 5)));
        QCOMPARE(w.panels.at(4)->text(), QLocale().toString(QTime(14, 7, 9), QLocale::ShortFormat));
        clock.at = QDateTime(QDate(2026, 3, 6), QTime(9, 0));
        w.refreshStatus();
        QCOMPARE(w.panels.at(3)->text(), shortDateText(QDate(2026, 3, 6)));
        // Dimmed while off.
        QVERIFY(!w.panels.at(0)->isEnabled());
        QVERIFY(!w.panels.at(1)->isEnabled());
        w.showKeyLocks(true, false);
        QVERIFY(w.panels.at(0)->isEnabled());
        QVERIFY(!w.panels.at(1)->isEnabled());
        w.showKeyLocks(false, true);
        QVERIFY(!w.panels.at(0)->isEnabled());
        QVERIFY(w.panels.at(1)->isEnabled());
    }
};

// QTEST_MAIN supplies main() with a QApplication for these widget tests; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
