#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>

class QCalendarWidget;
class QIcon;
class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// Pieces that every screen builds its window from.
namespace tamberlo::widgets {

// A control with its object name (the member's name), so that tests and style
// sheets find it.
template <typename T>
T *named(const QString &name, QWidget *parent = nullptr)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    return w;
}

// The same for a control made elsewhere.
template <typename T>
T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A caption.
QLabel *label(const QString &name, const QString &text, QWidget *parent = nullptr);

// A pick list wide enough to tell long names apart, whose drop-down list is as
// wide as its longest entry, and that adds nothing typed to its list (an
// editable one shows the chosen entry in an edit field, and never completes
// what is typed there into an entry).
QComboBox *pickBox(const QString &name, QWidget *parent = nullptr, bool editable = false);

// Makes a button a picture button of the report screens: no caption, the picture,
// and the tool tip, which also names it for screen readers.
enum class Picture { Print, Export };
void pictureButton(QPushButton *button, Picture picture, const QString &toolTip);

// The screens' face: "Times New Roman" at the given size.
QFont screenFont(double points, bool bold);

// Sets the font of each widget.
void setFonts(std::initializer_list<QWidget *> widgets, const QFont &font);

// A grid cell the operator can read and select but not change.
QTableWidgetItem *readOnlyCell(const QString &text);

// Widens the columns of a grid where the texts of the row do not fit, so that
// the longest entry of a column shows whole; no column is made narrower.
void fitColumnsTo(QTableWidget *grid, int row);

// When the box receives the focus, the caret goes to the start and the whole text
// is selected, so that typing replaces it.
void SelectAllOnFocus(QLineEdit *box);

// A date picker with its calendar drop-down, showing dates in the system's short
// date form.
QDateEdit *datePicker(const QString &name, QWidget *parent = nullptr);

// The month view that the "..." button beside a date picker shows: a calendar
// child of the screen, hidden until showMonthView(). The screen connects its
// clicked (a day clicked) and activated (Enter) signals to its own handlers,
// which copy the date into the picker and hide the view; the focus is back in
// the date box by then. Escape hides the view and gives the focus back to the
// date box, leaving the date as it was; so does the focus leaving the view.
QCalendarWidget *monthView(const QString &name, QWidget *screen, QWidget *dateBox);
// Shows the month view just below the button, on the given date, with the focus.
void showMonthView(QCalendarWidget *view, const QPushButton *button, const QDate &date);

} // namespace tamberlo::widgets
