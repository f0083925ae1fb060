#include "common/Widgets.h"

#include "common/Dates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTimer>

#include <algorithm>

namespace tamberlo::widgets {

namespace {

class SelectAllFilter final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto *box = static_cast<QLineEdit *>(watched);
        selectAll(box);
        // A click places the caret after the focus arrives; select again once it has.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, box, [box] { selectAll(box); });
        return false;
    }

private:
    static void selectAll(QLineEdit *box)
    {
        const int n = int(box->text().size());
        box->setSelection(n, -n);
    }
};

// A printer: paper in the feed, the body, the printed sheet coming out.
QIcon printerIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 9));
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 18, 16, 11));
    p.setPen(QPen(QColor(40, 90, 200), 1.2));
    for (int y : {22, 25})
        p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 80));
    p.drawEllipse(QPointF(25, 14.5), 1.5, 1.5);
    return QIcon(pm);
}

// A workbook: a grid of cells with a green band of headings.
QIcon workbookIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(30, 110, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 4, 24, 24));
    p.fillRect(QRectF(4.75, 4.75, 22.5, 5.5), QColor(30, 130, 70));
    p.setPen(QPen(QColor(30, 110, 60), 1));
    for (int x : {12, 20})
        p.drawLine(QPointF(x, 10), QPointF(x, 28));
    for (int y : {16, 22})
        p.drawLine(QPointF(4, y), QPointF(28, y));
    return QIcon(pm);
}

// A pick list whose drop-down list is as wide as its longest entry, so that
// names that begin alike (schools of one trust) can be told apart, also where
// the box itself is narrower.
class PickBox final : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        const QFontMetrics fm(view()->font());
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
        int room = widest + 2 * view()->frameWidth() + view()->verticalScrollBar()->sizeHint().width() + 24;
        if (const QScreen *s = screen())
            room = std::min(room, s->availableGeometry().width());
        view()->setMinimumWidth(room);
        QComboBox::showPopup();
    }
};

// A date picker is one stop of the tab order, as every other box is: Tab leaves
// it at once, whichever part of the date the caret is in (the arrow keys move
// between the parts, and a part typed in full moves on by itself).
class DatePicker final : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Keeps a month view a pop-up of its date box: a date taken from it (Enter or
// a click) and Escape give the focus back to the date box, Escape and the
// focus going elsewhere hide it.
class MonthViewFollower final : public QObject
{
public:
    MonthViewFollower(QCalendarWidget *view, QWidget *dateBox) : QObject(view), view_(view), dateBox_(dateBox)
    {
        view->installEventFilter(this);
        for (QWidget *part : view->findChildren<QWidget *>())
            part->installEventFilter(this);
        // Made before the screen connects its own handlers, so these run first:
        // the focus is out of the view before the screen hides it.
        connect(view, &QCalendarWidget::activated, this, &MonthViewFollower::giveBack);
        connect(view, &QCalendarWidget::clicked, this, &MonthViewFollower::giveBack);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            if (view_->isVisible() && now && inView(old) && !inView(now))
                view_->hide();
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape
            || !view_->isVisible())
            return false;
        giveBack();
        view_->hide();
        return true;
    }

private:
    bool inView(const QWidget *w) const { return w && (w == view_ || view_->isAncestorOf(w)); }

    void giveBack()
    {
        if (inView(QApplication::focusWidget()) && dateBox_)
            dateBox_->setFocus(Qt::OtherFocusReason);
    }

    QCalendarWidget *view_;
    QPointer<QWidget> dateBox_;
};

} // namespace

void pictureButton(QPushButton *button, Picture picture, const QString &toolTip)
{
    button->setText(QString());
    button->setIcon(picture == Picture::Print ? printerIcon() : workbookIcon());
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QComboBox *pickBox(const QString &name, QWidget *parent, bool editable)
{
    auto *c = named(new PickBox(parent), name);
    c->setEditable(editable);
    // What is typed stays as typed: completing "b" into the first entry that
    // begins with it would look that entry up (and name a sheet after it)
    // instead of what the operator typed.
    if (editable)
        c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(230);
    c->setMaxVisibleItems(20);
    return c;
}

QFont screenFont(double points, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setFonts(std::initializer_list<QWidget *> widgets, const QFont &font)
{
    for (QWidget *w : widgets)
        w->setFont(font);
}

QTableWidgetItem *readOnlyCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void fitColumnsTo(QTableWidget *grid, int row)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *item = grid->item(row, c);
        if (!item)
            continue;
        const QVariant font = item->data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
        // The cell's margins on both sides, as the grid draws them.
        const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
        const int wanted = metrics.horizontalAdvance(item->text()) + margin;
        if (wanted > grid->columnWidth(c))
            grid->setColumnWidth(c, wanted);
    }
}

void SelectAllOnFocus(QLineEdit *box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *picker = named(new DatePicker(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(shortDateFormat());
    return picker;
}

QCalendarWidget *monthView(const QString &name, QWidget *screen, QWidget *dateBox)
{
    auto *view = named<QCalendarWidget>(name, screen);
    view->setGridVisible(true);
    view->hide();
    new MonthViewFollower(view, dateBox);
    return view;
}

void showMonthView(QCalendarWidget *view, const QPushButton *button, const QDate &date)
{
    QWidget *screen = view->parentWidget();
    const QPoint below = button->mapTo(screen, QPoint(0, button->height()));
    view->adjustSize();
    view->move(qMax(0, qMin(below.x(), screen->width() - view->width())), below.y());
    view->setSelectedDate(date);
    view->show();
    view->raise();
    view->setFocus();
}

} // namespace tamberlo::widgets
