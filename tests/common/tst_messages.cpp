/*
 * Qt tests for the message-box helpers. A ScriptedMessages object queues expected texts with their
 * answers, the helpers answer each box from that queue in order, and done() confirms the whole
 * queue was used. The tests check the error box's text, icon and buttons, the order of answers,
 * the pointer shape while a box is up, and that a box built for real use is wide enough for its
 * whole title.
 */
#include "support/Scripted.h"

#include "common/Messages.h"
#include "common/db/Db.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

class TestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardErrorBox()
    {
        ScriptedMessages msgs;
        // The expected text is the error number, a space, then the message, built from the DbError
        // passed below.
        msgs.expect("-2147217865 Invalid object name 'X'.", Answer::Ok, "Vintaro");
        showError(nullptr, DbError(-2147217865, "Invalid object name 'X'."));
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
    }

    void scriptedAnswersInOrder()
    {
        ScriptedMessages msgs;
        // expect returns the script so calls chain, and boxes take their answers in the order they
        // were queued.
        msgs.expect("Are You Sure Want to Save it", Answer::No).expect("x", Answer::Yes);
        QCOMPARE(msgBox(nullptr, "Are You Sure Want to Save it", "Sure ?", Icon::Question, Buttons::YesNo),
                 Answer::No);
        QCOMPARE(msgBox(nullptr, "x", "t", Icon::None, Buttons::YesNo), Answer::Yes);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), 2);
    }

    // Every box shows the normal pointer, also over work that shows the
    // hourglass; the hourglass comes back when the box is answered.
    void theArrowWhileABoxIsShown()
    {
        ScriptedMessages msgs;
        QList<Qt::CursorShape> shapes;
        msgs.whileShown = [&](const ScriptedMessages::Seen &) {
            // BitmapCursor stands for "no override cursor", so a missing override is recorded
            // apart from any real shape.
            shapes << (QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                         : Qt::BitmapCursor);
        };
        msgs.expect("No Any Enrolled Child List").expect("3021 Either BOF or EOF is True");
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        msgBox(nullptr, "No Any Enrolled Child List", "Vintaro", Icon::Critical);
        showError(nullptr, DbError(3021, "Either BOF or EOF is True"));
        // The wait cursor set before the boxes is back once both are answered.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(msgs.done());
        QCOMPARE(shapes, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
        // A single restore empties the stack, so the boxes left their own overrides balanced.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void productionBoxShowsItsWholeTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("required field") << "Please Enter Age" << "Blank Entry Not Allowed";
        QTest::newRow("required place") << "Please Select Block !!!" << "This Field Must be Necessary";
        QTest::newRow("short title") << "No Any Enrolled Child" << "Vintaro";
    }
    // The window manager writes the title beside the window's icon and buttons,
    // often in a bold face: the box leaves room for the whole title.
    void productionBoxShowsItsWholeTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const std::unique_ptr<QMessageBox> box =
            messageBoxFor(nullptr, MessageBox{text, title, Icon::Critical, Buttons::Ok});
        // Showing the box gives it its laid-out width before that width is read.
        box->show();
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // The title, and an icon and three buttons about as wide as the bar is high.
        const int titleBar = metrics.horizontalAdvance(title) + 4 * (metrics.height() + 4);
        QVERIFY2(box->width() >= titleBar, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(titleBar)));
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        box->close();
    }
};

// QTEST_MAIN starts a QApplication, which the widgets and fonts in these tests need.
QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
