#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

// Driving a screen's controls as the operator does.
namespace tamberlo::test {

// The entries of a pick list, in its order.
inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Chooses an entry as the operator does: it becomes current and the box reports
// the pick (which runs its cascade). False when the box offers no such entry or
// is disabled.
inline bool choose(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    if (i < 0 || !combo->isEnabled())
        return false;
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
    return true;
}

// The same, failing the test when the entry cannot be chosen.
inline void pick(QComboBox *combo, const QString &text)
{
    QVERIFY2(choose(combo, text), qPrintable(QStringLiteral("%1 offers no \"%2\"; it offers %3")
                                                 .arg(combo->objectName(), text, items(combo).join(", "))));
}

// Makes an entry current as the program itself would: the box reports its new
// current entry (currentIndexChanged) but no pick by the operator (activated).
// Fails the test when the box offers no such entry.
inline void setCurrentEntry(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("%1 offers no \"%2\"; it offers %3")
                                    .arg(combo->objectName(), text, items(combo).join(", "))));
    combo->setCurrentIndex(i);
}

// A key pressed or let go as the keyboard sends it, at a time of its clock in
// milliseconds (a held key's repeat comes as a release and a press of one
// time), with the text it types: a blank for Space, a carriage return for
// Return and Enter, unless another is given. To the widget given, else to the
// one with the focus; to none when nothing has it.
inline void sendKey(QEvent::Type type, int key, ulong time, QWidget *to = nullptr,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool markedRepeat = false,
                    const QString &text = QString())
{
    QWidget *target = to ? to : QApplication::focusWidget();
    if (!target)
        return;
    QString typed = text;
    if (typed.isEmpty() && key == Qt::Key_Space)
        typed = QStringLiteral(" ");
    else if (typed.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter))
        typed = QStringLiteral("\r");
    QKeyEvent e(type, key, modifiers, typed, markedRepeat);
    e.setTimestamp(time);
    QApplication::sendEvent(target, &e);
}

// Shows the window and makes it the active one, so that the focus moves as the
// operator moves it.
inline void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}
inline void showActive(QWidget &w) { showActive(&w); }

// The texts of a grid, row by row.
inline QList<QStringList> gridRows(const QTableWidget *grid)
{
    QList<QStringList> out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
        out.append(cells);
    }
    return out;
}

// A click on a grid row, as the mouse gives it.
inline void clickRow(QTableWidget *grid, int row)
{
    const QRect r = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace tamberlo::test
