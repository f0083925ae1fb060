#include "common/FocusGuard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace tamberlo {

namespace {

// Swallows the press (and its release) that is on its way to target: the click
// that tried to leave a refused box. Gone at once when no such press follows.
class ClickSwallower final : public QObject
{
public:
    explicit ClickSwallower(QWidget *target) : target_(target)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!pressed_) {
                target_ = nullptr;
                deleteLater();
            }
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !target_)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w != target_ && !target_->isAncestorOf(w))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!pressed_)
                return false;
            target_ = nullptr; // done: nothing more is swallowed
            deleteLater();
            return true;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> target_;
    bool pressed_ = false;
};

} // namespace

FocusGuard::FocusGuard(QWidget *screen) : QObject(screen), screen_(screen) {}

FocusGuard *FocusGuard::of(QWidget *screen)
{
    if (auto *g = screen->findChild<FocusGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return g;
    return new FocusGuard(screen);
}

void FocusGuard::require(QWidget *box, std::function<bool()> accept, std::function<void()> refuse)
{
    rules_.insert(box, Rule{std::move(accept), std::move(refuse)});
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, [this](QObject *o) { rules_.remove(o); });
}

void FocusGuard::exempt(QWidget *w)
{
    exempt_.append(w);
}

void FocusGuard::exempt(QWidget *box, QWidget *w)
{
    exemptFrom_[box].append(w);
}

bool FocusGuard::exempted(const QWidget *box, const QWidget *next) const
{
    const auto reaches = [next](const QList<QPointer<QWidget>> &list) {
        for (const QPointer<QWidget> &w : list)
            if (w && (w == next || w->isAncestorOf(next)))
                return true;
        return false;
    };
    return reaches(exempt_) || reaches(exemptFrom_.value(box));
}

bool FocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || busy_)
        return false;
    const auto found = rules_.constFind(watched);
    if (found == rules_.constEnd())
        return false;
    const Rule rule = *found;
    auto *box = static_cast<QWidget *>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Only the operator leaves a box (by Tab, mouse or a shortcut key): the screen's
    // own moves, popups, menus and other windows do not count.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
        && reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason)
        return false;
    // By the time the box hears of it, the focus is already on its way to next.
    QWidget *next = QApplication::focusWidget();
    if (!next || next == box || box->isAncestorOf(next) || !screen_->isAncestorOf(next)
        || !box->isEnabled() || !box->isVisible() || exempted(box, next))
        return false;
    if (rule.accept())
        return false;

    busy_ = true;
    box->setFocus(Qt::OtherFocusReason);
    if (rule.refuse)
        rule.refuse();
    busy_ = false;
    if (reason == Qt::MouseFocusReason)
        new ClickSwallower(next);
    return false;
}

} // namespace tamberlo
