#include "common/KeyFilters.h"

#include "common/Messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <array>

namespace tamberlo {

namespace {

class UpperCaseFilter final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *box = static_cast<QLineEdit *>(watched);
        const QString text = key->text();
        if (box->isReadOnly() || text.size() != 1 || !text.at(0).isLower()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        box->insert(text.toUpper());
        return true;
    }
};

bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

class NumberOnlyFilter final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste) || key->key() == Qt::Key_Paste)
                return refuse(box);
            const QString text = key->text();
            if (text.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab
                || key->key() == Qt::Key_Backtab)
                return false; // moves and deletes; they carry no character
            const QChar c = text.at(0);
            if (text.size() == 1
                && (isNumberChar(c) || c == QLatin1Char('\b') || c == QLatin1Char('\r')))
                return false;
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
                || key->key() == Qt::Key_Enter)
                return false;
            return refuse(box);
        }
        case QEvent::InputMethod: {
            // Text composed by an input method arrives without a key press.
            const QString text = static_cast<QInputMethodEvent *>(event)->commitString();
            if (std::all_of(text.cbegin(), text.cend(), isNumberChar))
                return false;
            return refuse(box);
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress:
            // The middle button pastes the selection on X11.
            return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
        default:
            return false;
        }
    }

private:
    static bool refuse(QLineEdit *box)
    {
        msgBox(box, QStringLiteral("Enter Number Only"), QStringLiteral("Wrong Entry"), Icon::Critical);
        box->setFocus();
        return true;
    }
};

class TrimFilter final : public QObject
{
public:
    TrimFilter(QObject *parent, bool capitals) : QObject(parent), capitals_(capitals) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto *box = static_cast<QLineEdit *>(watched);
            QString t = box->text().trimmed();
            if (capitals_)
                t = t.toUpper();
            if (t != box->text())
                box->setText(t);
        }
        return false;
    }

private:
    bool capitals_;
};

class NoTypingFilter final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // They carry a control character, but move on, confirm or close:
            // the operator must never be held in the box.
            return false;
        default:
            // Keys that carry a character (Backspace and the paste keys included)
            // go; Delete and the moving keys stay.
            return !key->text().isEmpty();
        }
    }
};

class OptionKeysFilter final : public QObject
{
public:
    explicit OptionKeysFilter(QWidget *group) : QObject(group), group_(group)
    {
        for (QRadioButton *option : options()) {
            option->installEventFilter(this);
            connect(option, &QAbstractButton::toggled, this, &OptionKeysFilter::followChoice);
        }
        followChoice();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            followChoice();
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        default: return false;
        }
        QList<QRadioButton *> usable;
        for (QRadioButton *option : options())
            if (option->isEnabled() && option->isVisibleTo(group_))
                usable << option;
        const qsizetype at = usable.indexOf(watched);
        if (at < 0)
            return false;
        QRadioButton *next = usable.at((at + step + usable.size()) % usable.size());
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        next->click();
        return true;
    }

private:
    QList<QRadioButton *> options() const { return group_->findChildren<QRadioButton *>(); }

    // Only one option is a stop of the tab order: the one with the focus, so
    // that Tab leaves the group from there; otherwise the chosen one, or the first.
    void followChoice()
    {
        const QList<QRadioButton *> all = options();
        QRadioButton *stop = nullptr;
        for (QRadioButton *option : all)
            if (option->hasFocus())
                stop = option;
        for (QRadioButton *option : all)
            if (!stop && option->isChecked())
                stop = option;
        if (!stop && !all.isEmpty())
            stop = all.first();
        for (QRadioButton *option : all) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

    QWidget *group_;
};

class GridKeysFilter final : public QObject
{
public:
    explicit GridKeysFilter(QAbstractItemView *grid) : QObject(grid), grid_(grid) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || grid_->currentIndex().isValid() || !grid_->selectionModel())
            return false;
        const QModelIndex first = grid_->model()->index(0, 0, grid_->rootIndex());
        if (!first.isValid())
            return false;
        // A view that gets the focus with no current cell makes its first cell
        // current and reports it as a move of the operator's, which a screen
        // showing the current row takes for a pick. The first cell is made
        // current quietly instead: the focus shows there and nothing is picked.
        const QSignalBlocker quiet(grid_->selectionModel());
        grid_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        return false;
    }

private:
    QAbstractItemView *grid_;
};

bool isReturn(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The keys with which a button with the focus presses itself.
bool isSpace(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
}

// The buttons an operator presses from the keyboard: push buttons (those of
// message boxes and dialogs included), check boxes and options.
QAbstractButton *pressableButton(QObject *watched)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QCheckBox *>(button)
                     || qobject_cast<QRadioButton *>(button)))
        return nullptr;
    return button;
}

// Whether a key press is a repeat of a key held down. Qt marks repeats, but on
// X11 it tells one only when the release and the press that the server sends
// for it have both arrived: a repeat that comes while the program is busy
// (showing the question the first press asked) reads as a release and a
// fresh press. The server gives the two the same time and sends nothing
// between them, which a person's release and next press never share. Keys a
// program types within one millisecond share a time too, but each is another
// key, or has another key's events between.
//
// It also keeps the widget that the last fresh press of Space, and of Return,
// went to. A press that pressed a button may have moved the focus (to the name
// box that Add empties, back to the box a message box was about), and the held
// key's repeats then go there: they must type, open and press nothing.
class KeyRepeats
{
public:
    struct Verdict
    {
        bool repeat = false;  // a press that repeats a key held down
        bool strayed = false; // a repeat or release of Space or Return on another widget than its press
    };

    // Called with each key press and release the program receives, as often
    // as it is delivered: one event goes to the window, then to the widget
    // with the focus and on to its parents, and is judged once. A press that
    // opened a message box goes on to the parents after the box is closed,
    // when other keys have come between: it is still the same press.
    Verdict judge(const QKeyEvent *key, QObject *watched)
    {
        const Seen seen{key->type(), key->key(), key->timestamp(), key->nativeScanCode(), key->modifiers(),
                        key->isAutoRepeat()};
        Judged *judged = nullptr;
        for (size_t back = 0; back < judged_.size() && !judged; ++back) {
            Judged &j = judged_[(newest_ + judged_.size() - back) % judged_.size()];
            if (j.event == key && j.seen == seen)
                judged = &j;
        }
        if (!judged) {
            const Seen &last = judged_[newest_].seen;
            const bool repeat = seen.type == QEvent::KeyPress
                && (seen.autoRepeat
                    || (seen.time != 0 && last.type == QEvent::KeyRelease && last.key == seen.key
                        && last.time == seen.time && last.scanCode == seen.scanCode));
            newest_ = (newest_ + 1) % judged_.size();
            judged = &judged_[newest_];
            *judged = Judged{key, seen, repeat, false, false};
            // A fresh press is placed when it reaches its widget.
            if (seen.type == QEvent::KeyPress && !repeat)
                held_.remove(seen.key);
        }
        // The widget the event goes to first (a window's own object sees it before).
        if (!judged->reachedWidget && watched && watched->isWidgetType() && (isSpace(key) || isReturn(key))) {
            judged->reachedWidget = true;
            auto *widget = static_cast<QWidget *>(watched);
            if (seen.type == QEvent::KeyPress && !judged->repeat) {
                held_.insert(seen.key, widget);
            } else {
                const auto pressed = held_.constFind(seen.key);
                judged->strayed = pressed != held_.constEnd() && (pressed->isNull() || *pressed != widget);
            }
        }
        return {judged->repeat, judged->strayed};
    }

private:
    struct Seen
    {
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 time = 0;
        quint32 scanCode = 0;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat = false;
        bool operator==(const Seen &) const = default;
    };
    struct Judged
    {
        const QKeyEvent *event = nullptr; // compared only: the event may be gone
        Seen seen;
        bool repeat = false;
        bool reachedWidget = false;
        bool strayed = false;
    };
    // The events judged last, newest_ the newest: as many as message boxes
    // opened by presses may stand open over each other.
    std::array<Judged, 8> judged_;
    size_t newest_ = 0;
    // The widget each key's last fresh press went to.
    QHash<int, QPointer<QWidget>> held_;
};

KeyRepeats &keyRepeats()
{
    static KeyRepeats repeats;
    return repeats;
}

class ReturnPressesFilter final : public QObject
{
public:
    explicit ReturnPressesFilter(QWidget *window) : QObject(window), window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isReturn(key) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || button->window() != window_ || !button->isEnabled() || !button->isVisible())
            return false;
        if (!keyRepeats().judge(key, watched).repeat)
            button->click();
        return true;
    }

private:
    QWidget *window_;
};

class HeldKeysFilter final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool press = event->type() == QEvent::KeyPress;
        const KeyRepeats::Verdict verdict = keyRepeats().judge(key, watched);
        const bool repeat = verdict.repeat;
        if (!isSpace(key) && !isReturn(key))
            return false;
        // The key was pressed on another widget and is still held, or let go:
        // what it did there it does not go on doing here.
        if (verdict.strayed)
            return true;
        if (isSpace(key)) {
            QAbstractButton *button = pressableButton(watched);
            if (!button || !button->isEnabled())
                return false;
            // A button presses on Space's press, once, whatever modifiers are
            // held: the release that would press it is the same for a key let
            // go and for a repeat that comes while the program is busy, and
            // is left unused. The button's own handling never sees the press,
            // so it is never left drawn down waiting for a release.
            if (press && !repeat)
                button->click();
            return true;
        }
        if (!press || !repeat)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // A button presses on Return, a box confirms its entry with it (and
        // some screens act on that), and in a dialog Return goes on to press
        // the default button.
        return widget
            && (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
                || qobject_cast<QDialog *>(widget->window()));
    }
};

// The characters of a text as the databases count them: one for each
// character, also for one outside the Basic Multilingual Plane, which takes
// two UTF-16 units.
qsizetype characters(const QString &text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++n;
    return n;
}

// The first `count` characters of a text, never half of one.
QString firstCharacters(const QString &text, qsizetype count)
{
    qsizetype i = 0;
    for (qsizetype n = 0; i < text.size() && n < count; ++n)
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
    return text.left(i);
}

// Takes what a box is given (typed, pasted, committed by an input method, set
// by the program) up to a number of characters: of a text that would grow
// past it, the part put in is cut to what fits, as a box's own limit does,
// but at a whole character. The box's other rule, when it has one, still
// decides first.
class CharacterLimit final : public QValidator
{
public:
    CharacterLimit(int limit, QObject *parent) : QValidator(parent), limit_(limit) {}

    void setInner(const QValidator *inner) { inner_ = inner; }

    State validate(QString &input, int &pos) const override
    {
        const State state = inner_ ? inner_->validate(input, pos) : Acceptable;
        if (state == Invalid)
            return Invalid;
        if (characters(input) > limit_) {
            // The text the box held is the part before and the part after
            // what was put in.
            qsizetype head = 0;
            while (head < input.size() && head < last_.size() && input.at(head) == last_.at(head))
                ++head;
            if (head > 0 && input.at(head - 1).isHighSurrogate())
                --head;
            qsizetype tail = 0;
            while (tail < input.size() - head && tail < last_.size() - head
                   && input.at(input.size() - 1 - tail) == last_.at(last_.size() - 1 - tail))
                ++tail;
            if (tail > 0 && input.at(input.size() - tail).isLowSurrogate())
                --tail;
            const QString before = input.left(head);
            const QString after = input.right(tail);
            const qsizetype room = limit_ - characters(before) - characters(after);
            if (room < 0)
                return Invalid;
            const QString kept = firstCharacters(input.mid(head, input.size() - head - tail), room);
            input = before + kept + after;
            pos = int(before.size() + kept.size());
        }
        last_ = input;
        return state;
    }

private:
    int limit_;
    QPointer<const QValidator> inner_;
    mutable QString last_;
};

} // namespace

void GridKeys(QAbstractItemView *grid)
{
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(new GridKeysFilter(grid));
}

void ReturnPressesButtons(QWidget *window)
{
    qApp->installEventFilter(new ReturnPressesFilter(window));
    HeldKeysPressNothing();
}

void HeldKeysPressNothing()
{
    static QPointer<HeldKeysFilter> installed;
    if (!qApp)
        return;
    if (!installed)
        installed = new HeldKeysFilter(qApp);
    // Before every filter installed since: it sees each key first, and tells
    // a repeat from the key events that came before it.
    qApp->installEventFilter(installed);
}

void LengthLimit(QLineEdit *box, int characters)
{
    auto *limit = new CharacterLimit(characters, box);
    limit->setInner(box->validator());
    // The box's own limit counts UTF-16 units: a character beyond the Basic
    // Multilingual Plane takes two, so a text at the limit could end in half
    // of one. Its limit stays out of the way; the validator counts.
    box->setMaxLength(2 * characters);
    box->setValidator(limit);
}

void OptionKeys(QWidget *group)
{
    new OptionKeysFilter(group);
}

void NoTypingKey(QComboBox *box)
{
    auto *filter = new NoTypingFilter(box);
    box->installEventFilter(filter);
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(filter);
}

void UpperCaseKey(QLineEdit *box)
{
    box->installEventFilter(new UpperCaseFilter(box));
}

void NumberOnlyKey(QLineEdit *box)
{
    box->installEventFilter(new NumberOnlyFilter(box));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    // Whatever road text takes into the box that the filter does not see (a key
    // binding of some desktop, say), the box itself still takes only digits and points.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), box);
    if (auto *limit = dynamic_cast<CharacterLimit *>(const_cast<QValidator *>(box->validator())))
        limit->setInner(digits);
    else
        box->setValidator(digits);
}

void TrimOnLeave(QLineEdit *box, bool capitals)
{
    box->installEventFilter(new TrimFilter(box, capitals));
}

} // namespace tamberlo
