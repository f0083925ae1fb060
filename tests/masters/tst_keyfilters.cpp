#include "support/Scripted.h"
#include "support/Widgets.h"

#include "common/KeyFilters.h"
#include "common/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// A shown, active window with a box and a button to move the focus to.
struct Window
{
    QWidget top;
    QLineEdit *box = new QLineEdit(&top);
    QPushButton *other = new QPushButton(QStringLiteral("other"), &top);

    Window()
    {
        auto *lay = new QVBoxLayout(&top);
        lay->addWidget(box);
        lay->addWidget(other);
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
        box->setFocus();
    }
};

// A shown, active window with a group of three options between two boxes.
struct Options
{
    QWidget top;
    QLineEdit *before = new QLineEdit(&top);
    QGroupBox *group = new QGroupBox(QStringLiteral("Condition"), &top);
    QRadioButton *options[3] = {new QRadioButton(QStringLiteral("Normal"), group),
                                new QRadioButton(QStringLiteral("Defected"), group),
                                new QRadioButton(QStringLiteral("Unknown"), group)};
    QLineEdit *after = new QLineEdit(&top);

    Options()
    {
        auto *row = new QHBoxLayout(group);
        for (QRadioButton *o : options)
            row->addWidget(o);
        auto *lay = new QVBoxLayout(&top);
        lay->addWidget(before);
        lay->addWidget(group);
        lay->addWidget(after);
        OptionKeys(group);
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
    }
};

const QString NumberOnly = QStringLiteral("Enter Number Only");

// A shown, active window with a grid of three rows between two boxes.
struct Grid
{
    QWidget top;
    QLineEdit *before = new QLineEdit(&top);
    QTableWidget *grid = new QTableWidget(3, 2, &top);
    QLineEdit *after = new QLineEdit(&top);

    Grid()
    {
        auto *lay = new QVBoxLayout(&top);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(grid),
                           static_cast<QWidget *>(after)})
            lay->addWidget(w);
        GridKeys(grid);
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
    }
};

} // namespace

class TestKeyFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberOnlyKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        const int none = Qt::NoModifier;
        // The box holds "12" with the cursor at its end before each key.
        QTest::newRow("digit") << int(Qt::Key_7) << none << false << "127";
        QTest::newRow("keypad digit") << int(Qt::Key_3) << int(Qt::KeypadModifier) << false << "123";
        QTest::newRow("full stop") << int(Qt::Key_Period) << none << false << "12.";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << false << "1";
        QTest::newRow("enter") << int(Qt::Key_Return) << none << false << "12";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << "12";
        QTest::newRow("letter") << int(Qt::Key_A) << none << true << "12";
        QTest::newRow("capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true << "12";
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << true << "12";
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << true << "12";
        QTest::newRow("blank") << int(Qt::Key_Space) << none << true << "12";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << true << "12";
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << true << "12";
        QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << true << "12";
        QTest::newRow("paste key") << int(Qt::Key_Paste) << none << true << "12";
        // Keys that carry no character move or delete, as in any box.
        QTest::newRow("left") << int(Qt::Key_Left) << none << false << "12";
        QTest::newRow("home") << int(Qt::Key_Home) << none << false << "12";
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << false << "12";
    }
    void numberOnlyKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, refused);
        QFETCH(QString, text);
        QApplication::clipboard()->setText(QStringLiteral("AB-3"));
        Window w;
        NumberOnlyKey(w.box);
        w.box->setText(QStringLiteral("12"));
        ScriptedMessages msgs;
        if (refused)
            msgs.expect(NumberOnly, Answer::Ok, QStringLiteral("Wrong Entry"));
        if (key == Qt::Key_Paste) {
            // The paste key of some keyboards; Qt Test cannot make it up.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(w.box, &press);
        } else {
            QTest::keyClick(w.box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(w.box->text(), text);
        QVERIFY(w.box->hasFocus());
    }

    void numberOnlyKeyTypesADecimalCount()
    {
        Window w;
        NumberOnlyKey(w.box);
        ScriptedMessages msgs;
        QTest::keyClicks(w.box, QStringLiteral("1.5"));
        QCOMPARE(w.box->text(), QStringLiteral("1.5"));
        QVERIFY(msgs.seen().isEmpty());
    }

    // Text that arrives by any other road than a typed key is kept out too.
    void numberOnlyKeyLetsNoPasteIn()
    {
        QApplication::clipboard()->setText(QStringLiteral("AB"));
        QApplication::clipboard()->setText(QStringLiteral("AB"), QClipboard::Selection);
        Window w;
        NumberOnlyKey(w.box);
        w.box->setText(QStringLiteral("5"));
        ScriptedMessages msgs;

        QTest::mouseClick(w.box, Qt::MiddleButton);
        QCOMPARE(w.box->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!w.box->acceptDrops());
        // A paste by any binding the filter never sees.
        w.box->paste();
        QCOMPARE(w.box->text(), QStringLiteral("5"));
        QApplication::clipboard()->setText(QStringLiteral("0.5"));
        w.box->paste();
        QCOMPARE(w.box->text(), QStringLiteral("50.5"));
        w.box->setText(QStringLiteral("5"));

        // An input method committing text.
        msgs.expect(NumberOnly);
        QInputMethodEvent im;
        im.setCommitString(QStringLiteral("x"));
        QApplication::sendEvent(w.box, &im);
        QVERIFY(msgs.done());
        QCOMPARE(w.box->text(), QStringLiteral("5"));

        QInputMethodEvent digits;
        digits.setCommitString(QStringLiteral("7"));
        QApplication::sendEvent(w.box, &digits);
        QCOMPARE(w.box->text(), QStringLiteral("57"));
    }

    void upperCaseKeyCapitalisesTypedLetters()
    {
        Window w;
        UpperCaseKey(w.box);
        QTest::keyClicks(w.box, QStringLiteral("ab c-1"));
        QCOMPARE(w.box->text(), QStringLiteral("AB C-1"));
        // Pasted text keeps its letter case.
        QApplication::clipboard()->setText(QStringLiteral(" xy "));
        QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.box->text(), QStringLiteral("AB C-1 xy "));
        // Selected text is replaced, as any typed key replaces it.
        w.box->selectAll();
        QTest::keyClick(w.box, Qt::Key_Q);
        QCOMPARE(w.box->text(), QStringLiteral("Q"));
    }

    void upperCaseKeyLeavesAReadOnlyBoxAlone()
    {
        Window w;
        UpperCaseKey(w.box);
        w.box->setText(QStringLiteral("KEEP"));
        w.box->setReadOnly(true);
        QTest::keyClick(w.box, Qt::Key_A);
        QCOMPARE(w.box->text(), QStringLiteral("KEEP"));
    }

    void trimOnLeave_data()
    {
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("result");
        QTest::newRow("trim") << false << "small Name";
        QTest::newRow("trim and capitals") << true << "SMALL NAME";
    }
    void trimOnLeave()
    {
        QFETCH(bool, capitals);
        QFETCH(QString, result);
        Window w;
        TrimOnLeave(w.box, capitals);
        w.box->setText(QStringLiteral("  small Name  "));
        QTest::mouseClick(w.other, Qt::LeftButton);
        QVERIFY(w.other->hasFocus());
        QCOMPARE(w.box->text(), result);
    }

    // A box takes as many characters as its column holds, counted as the
    // database counts them; what is put in beyond is cut at a whole character,
    // wherever the caret stands. Typed keys, pastes and an input method's text
    // all arrive this way.
    void lengthLimit_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("putIn");
        QTest::addColumn<QString>("result");
        const QString smile = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("room left") << "AB" << 2 << "C" << "ABC";
        QTest::newRow("a full box takes no more") << "ABCD" << 4 << "E" << "ABCD";
        QTest::newRow("nor in the middle") << "ABCD" << 1 << "X" << "ABCD";
        QTest::newRow("a paste cut to what fits") << "AB" << 2 << "CDEF" << "ABCD";
        QTest::newRow("a paste in the middle") << "AB" << 1 << "XYZW" << "AXYB";
        QTest::newRow("beyond the BMP: one character each") << "" << 0 << smile.repeated(5) << smile.repeated(4);
        QTest::newRow("never half a character") << "A" << 1 << smile.repeated(4) << "A" + smile.repeated(3);
        QTest::newRow("before one beyond the BMP") << smile + smile << 0 << "XYZ" << "XY" + smile + smile;
        QTest::newRow("Devanagari, sign by sign") << "" << 0 << QString::fromUtf8("राहुल") << QString::fromUtf8("राहु");
    }
    void lengthLimit()
    {
        QFETCH(QString, held);
        QFETCH(int, caret);
        QFETCH(QString, putIn);
        QFETCH(QString, result);
        Window w;
        LengthLimit(w.box, 4);
        w.box->setText(held);
        w.box->setCursorPosition(caret);
        QInputMethodEvent commit;
        commit.setCommitString(putIn);
        QApplication::sendEvent(w.box, &commit);
        QCOMPARE(w.box->text(), result);
    }

    // The limit and the digits rule hold together, whichever comes first.
    void lengthLimitWithNumberOnlyKey()
    {
        for (const bool limitFirst : {true, false}) {
            Window w;
            if (limitFirst)
                LengthLimit(w.box, 3);
            NumberOnlyKey(w.box);
            if (!limitFirst)
                LengthLimit(w.box, 3);
            w.box->insert(QStringLiteral("12345"));
            QCOMPARE(w.box->text(), QStringLiteral("123"));
            w.box->clear();
            w.box->insert(QStringLiteral("1a"));
            QCOMPARE(w.box->text(), QString());
        }
    }

    void noTypingKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome");
        const int none = Qt::NoModifier;
        // The box shows "GANDHI SCHOOL", the caret before its first letter.
        QTest::newRow("letter") << int(Qt::Key_X) << none << "GANDHI SCHOOL" << "in the box";
        QTest::newRow("blank") << int(Qt::Key_Space) << none << "GANDHI SCHOOL" << "in the box";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "GANDHI SCHOOL" << "in the box";
        QTest::newRow("paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << "GANDHI SCHOOL" << "in the box";
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << "ANDHI SCHOOL" << "in the box";
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << "GANDHI SCHOOL" << "on Ok";
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "GANDHI SCHOOL"
                                   << "on the box before";
        QTest::newRow("return") << int(Qt::Key_Return) << none << "GANDHI SCHOOL" << "accepted";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << "GANDHI SCHOOL" << "rejected";
    }
    // Typed characters are discarded in a pick box with an edit field; the keys
    // that move on, confirm or close keep their meaning.
    void noTypingKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        QApplication::clipboard()->setText(QStringLiteral("PASTED"));
        QDialog dialog;
        auto *before = new QLineEdit(&dialog);
        auto *box = new QComboBox(&dialog);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems({QStringLiteral("GANDHI SCHOOL"), QStringLiteral("TILAK SCHOOL")});
        auto *ok = new QPushButton(QStringLiteral("Ok"), &dialog);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto *lay = new QVBoxLayout(&dialog);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(box), static_cast<QWidget *>(ok)})
            lay->addWidget(w);
        NoTypingKey(box);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box->setFocus();
        box->lineEdit()->setCursorPosition(0);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->currentText(), text);
        const QString now = dialog.result() == QDialog::Accepted   ? "accepted"
                            : dialog.isHidden()                     ? "rejected"
                            : ok->hasFocus()                        ? "on Ok"
                            : before->hasFocus()                    ? "on the box before"
                            : box->hasFocus()                       ? "in the box"
                                                                    : "elsewhere";
        QCOMPARE(now, outcome);
    }

    void optionKeys_data()
    {
        QTest::addColumn<int>("chosen"); // -1: none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result"); // the option chosen and with the focus afterwards
        QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("left") << 2 << int(Qt::Key_Left) << 1;
        QTest::newRow("up") << 1 << int(Qt::Key_Up) << 0;
        QTest::newRow("right round the group") << 2 << int(Qt::Key_Right) << 0;
        QTest::newRow("left round the group") << 0 << int(Qt::Key_Left) << 2;
        QTest::newRow("right from an option not chosen") << -1 << int(Qt::Key_Right) << 1;
    }
    // An arrow key chooses the option it moves to, as a click does.
    void optionKeys()
    {
        QFETCH(int, chosen);
        QFETCH(int, key);
        QFETCH(int, result);
        Options w;
        if (chosen >= 0)
            w.options[chosen]->setChecked(true);
        const int start = chosen >= 0 ? chosen : 0;
        w.options[start]->setFocus();
        QSignalSpy clicked(w.options[result], &QAbstractButton::clicked);
        QTest::keyClick(w.options[start], Qt::Key(key));
        QVERIFY(w.options[result]->isChecked());
        QVERIFY(w.options[result]->hasFocus());
        QCOMPARE(clicked.count(), 1);
    }

    // The group is one stop of the tab order, on its chosen option, however the
    // option was chosen.
    void optionKeysTabStop()
    {
        Options w;
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
        QVERIFY(w.options[0]->hasFocus()); // none chosen: the first
        w.options[2]->setChecked(true);
        QTest::keyClick(w.options[0], Qt::Key_Tab);
        QVERIFY(w.after->hasFocus());
        QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w.options[2]->hasFocus());
        QTest::keyClick(w.options[2], Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w.before->hasFocus());
        QTest::keyClick(w.before, Qt::Key_Tab);
        QVERIFY(w.options[2]->hasFocus());
        QTest::keyClick(w.options[2], Qt::Key_Left);
        QTest::keyClick(w.options[1], Qt::Key_Tab);
        QVERIFY(w.after->hasFocus());
        QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w.options[1]->hasFocus());
    }

    void gridKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("row"); // the current row afterwards
        const int none = Qt::NoModifier;
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << "after" << 1;
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "before" << 1;
        QTest::newRow("down") << int(Qt::Key_Down) << none << "grid" << 2;
        QTest::newRow("up") << int(Qt::Key_Up) << none << "grid" << 0;
    }
    // Tab and Shift+Tab leave the grid where they are pressed, whatever its
    // current cell; the arrow keys move inside it.
    void gridKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(int, row);
        Grid w;
        w.grid->setCurrentCell(1, 0);
        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QString now = w.before->hasFocus() ? "before"
                            : w.after->hasFocus() ? "after"
                            : w.grid->hasFocus()  ? "grid"
                                                  : "elsewhere";
        QCOMPARE(now, focus);
        QCOMPARE(w.grid->currentRow(), row);
    }

    // The focus passing through a grid with no current cell reports no move:
    // it shows on the first cell, from which the first arrow key moves.
    void gridKeysFocusPicksNoCell()
    {
        Grid w;
        QSignalSpy moved(w.grid, &QTableWidget::currentCellChanged);
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
        QVERIFY(w.grid->hasFocus());
        QTest::keyClick(w.grid, Qt::Key_Tab);
        QVERIFY(w.after->hasFocus());
        QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w.grid->hasFocus());
        QCOMPARE(moved.count(), 0);
        QCOMPARE(w.grid->currentRow(), 0);
        QVERIFY(w.grid->selectedItems().isEmpty());
        QTest::keyClick(w.grid, Qt::Key_Down);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(w.grid->currentRow(), 1);
    }

    void returnPressesButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("held"); // the key's repeat while held down
        QTest::addColumn<int>("clicks");
        const int none = Qt::NoModifier;
        QTest::newRow("return") << int(Qt::Key_Return) << none << false << 1;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
        QTest::newRow("held down") << int(Qt::Key_Return) << none << true << 0;
        QTest::newRow("ctrl+return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
    }
    void returnPressesButtons()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, held);
        QFETCH(int, clicks);
        Window w;
        ReturnPressesButtons(&w.top);
        QSignalSpy clicked(w.other, &QAbstractButton::clicked);
        w.other->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"), held);
        QApplication::sendEvent(w.other, &press);
        QCOMPARE(clicked.count(), clicks);
    }

    void heldKeyAnswersNothing_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("how");
        const QStringList hows{"pressed", "held", "held, repeats read as presses"};
        for (const char *receiver : {"message box", "box of a dialog", "box of a window", "button of a window"})
            for (const QString &how : hows)
                QTest::newRow(qPrintable(QStringLiteral("Return, %1, %2").arg(receiver, how)))
                    << receiver << int(Qt::Key_Return) << how;
        // Space types into a box; it presses buttons.
        for (const char *receiver : {"message box", "button of a window", "check box of a window"})
            for (const QString &how : hows)
                QTest::newRow(qPrintable(QStringLiteral("Space, %1, %2").arg(receiver, how)))
                    << receiver << int(Qt::Key_Space) << how;
    }

    // The repeats of a held Return or Space answer no message box (its Yes
    // has the focus), press no dialog's default button from its box, confirm
    // no box and press no button; a fresh press does each, once. A repeat is
    // a release and a press at one time; on X11 Qt marks the pair as a repeat
    // only when both have arrived, and one that comes while the program is
    // busy reads as a release and a fresh press.
    void heldKeyAnswersNothing()
    {
        QFETCH(QString, receiver);
        QFETCH(int, key);
        QFETCH(QString, how);
        Window w;
        ReturnPressesButtons(&w.top);
        QWidget *target = nullptr;
        int answers = 0;
        std::unique_ptr<QMessageBox> box;
        QDialog dialog(&w.top);
        auto *check = new QCheckBox(QStringLiteral("check"), &w.top);
        check->show();
        if (receiver == "message box") {
            box = messageBoxFor(&w.top, {"Are You Sure Want to Save it", "Sure ?", Icon::Question, Buttons::YesNo});
            QObject::connect(box.get(), &QMessageBox::finished, [&](int result) {
                answers += result == QMessageBox::Yes;
            });
            box->open();
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            target = box->button(QMessageBox::Yes);
            QTRY_COMPARE(QApplication::focusWidget(), target);
        } else if (receiver == "box of a dialog") {
            auto *entry = new QLineEdit(&dialog);
            auto *ok = new QPushButton(QStringLiteral("ok"), &dialog);
            auto *lay = new QVBoxLayout(&dialog);
            lay->addWidget(entry);
            lay->addWidget(ok);
            ok->setDefault(true);
            QObject::connect(ok, &QPushButton::clicked, [&] { ++answers; });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            entry->setFocus();
            target = entry;
        } else if (receiver == "box of a window") {
            QObject::connect(w.box, &QLineEdit::returnPressed, [&] { ++answers; });
            target = w.box;
        } else if (receiver == "check box of a window") {
            QObject::connect(check, &QCheckBox::toggled, [&] { ++answers; });
            check->setFocus();
            target = check;
        } else {
            QObject::connect(w.other, &QPushButton::clicked, [&] { ++answers; });
            w.other->setFocus();
            target = w.other;
        }
        static ulong time = 1000; // the keyboard's clock, in milliseconds
        const auto send = [&](QEvent::Type type, bool markedRepeat) {
            sendKey(type, key, time, target, Qt::NoModifier, markedRepeat);
        };
        if (how == "pressed") {
            time += 500;
            send(QEvent::KeyPress, false);
            time += 90;
            send(QEvent::KeyRelease, false);
        } else {
            for (int repeat = 0; repeat < 5; ++repeat) {
                time += 40;
                send(QEvent::KeyRelease, how == "held");
                send(QEvent::KeyPress, how == "held");
            }
        }
        QCOMPARE(answers, how == "pressed" ? 1 : 0);
        if (box)
            QCOMPARE(box->isVisible(), how != "pressed");
    }

    // Keys a program types, all within one millisecond, are each a fresh
    // press: only a release and a press of the same key with nothing between
    // them are a repeat. Space held in a box goes on typing.
    void keysOfOneMomentArePressesEach_data()
    {
        QTest::addColumn<QString>("keys"); // R Return, E keypad Enter, others as typed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("returns");
        QTest::newRow("Return 1 2 Return") << "R12R" << "12" << 2;
        QTest::newRow("1 2 Return 3 4 Return") << "12R34R" << "1234" << 2;
        QTest::newRow("Return, keypad Enter") << "RE" << "" << 2;
        QTest::newRow("Space held") << "held" << "      " << 0;
    }
    void keysOfOneMomentArePressesEach()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(int, returns);
        Window w;
        ReturnPressesButtons(&w.top);
        int acted = 0;
        QObject::connect(w.box, &QLineEdit::returnPressed, [&] { ++acted; });
        static ulong time = 500000;
        time += 1000;
        const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text,
                              bool marked = false) { sendKey(type, key, time, w.box, mods, marked, text); };
        if (keys == "held") {
            send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            for (int repeat = 0; repeat < 5; ++repeat) {
                time += 40;
                send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", repeat > 0);
                send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", repeat > 0);
            }
        } else {
            for (const QChar c : keys) {
                const int key = c == u'R' ? int(Qt::Key_Return) : c == u'E' ? int(Qt::Key_Enter) : c.unicode();
                const Qt::KeyboardModifiers mods = c == u'E' ? Qt::KeypadModifier : Qt::NoModifier;
                const QString text = c == u'R' || c == u'E' ? QStringLiteral("\r") : QString(c);
                send(QEvent::KeyPress, key, mods, text);
                send(QEvent::KeyRelease, key, mods, text);
            }
        }
        QCOMPARE(w.box->text(), typed);
        QCOMPARE(acted, returns);
    }

    void heldKeyActsOnceWhereverTheFocusMoves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed"); // what the press pressed
        QTest::addColumn<bool>("marked");     // whether Qt marks the repeats
        for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return)})
            for (const char *pressed : {"a button moving the focus to a box", "a message box closing onto a box",
                                        "a message box closing onto a pick box"})
                for (const bool marked : {true, false})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(key == Qt::Key_Space ? "Space" : "Return", pressed,
                                                      marked ? "held" : "held, repeats read as presses")))
                        << key << pressed << marked;
    }

    // A press that pressed a button (Add, which moves the focus to the name
    // box) or closed a message box (whose screen puts the focus back on the
    // box it was about): the key's repeats, which now go to that box, type,
    // open and confirm nothing. Once the key is let go, a fresh press there
    // acts, once.
    void heldKeyActsOnceWhereverTheFocusMoves()
    {
        QFETCH(int, key);
        QFETCH(QString, pressed);
        QFETCH(bool, marked);
        Window w;
        ReturnPressesButtons(&w.top);
        auto *pick = new QComboBox(&w.top);
        pick->addItems({QStringLiteral("ANGANWADI CENTER"), QStringLiteral("SCHOOL")});
        pick->show();
        QWidget *after = pressed.endsWith("pick box") ? static_cast<QWidget *>(pick) : w.box;
        int acted = 0, confirmed = 0;
        QObject::connect(w.box, &QLineEdit::returnPressed, [&] { ++confirmed; });
        std::unique_ptr<QMessageBox> box;
        if (pressed.startsWith("a button")) {
            QObject::connect(w.other, &QPushButton::clicked, [&] {
                ++acted;
                w.box->setFocus();
            });
            w.other->setFocus();
        } else {
            box = messageBoxFor(&w.top, {"Enter Country Name", AppTitle, Icon::Critical, Buttons::Ok});
            QObject::connect(box.get(), &QMessageBox::finished, [&] {
                ++acted;
                after->setFocus();
            });
            box->open();
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
        }

        static ulong time = 900000; // the keyboard's clock, in milliseconds
        const auto send = [&](QEvent::Type type, bool repeat) {
            sendKey(type, key, time, nullptr, Qt::NoModifier, repeat && marked);
        };
        time += 1000;
        send(QEvent::KeyPress, false);
        if (box) {
            // As the window manager gives the window back its place.
            w.top.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.top));
        }
        QTRY_COMPARE(QApplication::focusWidget(), after);
        for (int repeat = 0; repeat < 6; ++repeat) {
            time += 40;
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        time += 40;
        send(QEvent::KeyRelease, false);
        QCOMPARE(acted, 1);
        QCOMPARE(w.box->text(), QString());
        QCOMPARE(confirmed, 0);
        QVERIFY(!pick->view()->isVisible());

        // Pressed afresh where the focus now is, the key acts there, once.
        time += 500;
        send(QEvent::KeyPress, false);
        time += 90;
        if (!pick->view()->isVisible())
            send(QEvent::KeyRelease, false);
        if (after == pick) {
            QCOMPARE(pick->view()->isVisible(), key == Qt::Key_Space);
            pick->hidePopup();
        } else {
            QCOMPARE(w.box->text(), key == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QCOMPARE(confirmed, key == Qt::Key_Return ? 1 : 0);
        }
        QCOMPARE(acted, 1);
    }

    // Space with Ctrl held presses a button once on its press. Let go after
    // Ctrl, its release has no Ctrl; it presses nothing more, and the button
    // is not left drawn down.
    void spaceWithCtrlPressesOnce()
    {
        Window w;
        ReturnPressesButtons(&w.top);
        QSignalSpy clicked(w.other, &QAbstractButton::clicked);
        w.other->setFocus();
        static ulong time = 950000;
        const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text) {
            sendKey(type, key, time += 60, w.other, mods, false, text);
        };
        send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString());
        send(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
        send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, QString());
        send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!w.other->isDown());
        // The next Space presses it again.
        send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCOMPARE(clicked.count(), 2);
        QVERIFY(!w.other->isDown());
    }

    // In a dialog Return still presses the dialog's default button, also with
    // the focus on another of its buttons.
    void returnInADialogPressesItsDefault()
    {
        Window w;
        ReturnPressesButtons(&w.top);
        QDialog dialog(&w.top);
        auto *ok = new QPushButton(QStringLiteral("ok"), &dialog);
        auto *other = new QPushButton(QStringLiteral("other"), &dialog);
        auto *lay = new QVBoxLayout(&dialog);
        lay->addWidget(ok);
        lay->addWidget(other);
        ok->setDefault(true);
        other->setAutoDefault(false);
        QSignalSpy okClicked(ok, &QAbstractButton::clicked);
        QSignalSpy otherClicked(other, &QAbstractButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(okClicked.count(), 1);
        QCOMPARE(otherClicked.count(), 0);
    }
};

QTEST_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
