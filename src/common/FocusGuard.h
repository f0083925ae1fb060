#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tamberlo {

// Boxes of one screen that cannot be left while their content is refused.
//
// When the operator moves the focus (Tab, mouse, shortcut key) from a guarded box
// to another control of the same screen, the box's accept() is asked; on false the
// focus goes back to the box, refuse() runs (it shows the box's message, if it has
// one), and the mouse click that moved the focus does not reach the control clicked
// (a button is not pressed by it). Moving to another window, a menu or a popup, a
// move made by the screen itself (setFocus), or to a widget the screen exempts (its
// Cancel and Close buttons) is always allowed, so the operator cannot be trapped in
// a box that has nothing acceptable to offer.
class FocusGuard final : public QObject
{
    Q_OBJECT

public:
    // The guard of a screen, made on first use; the screen owns it.
    static FocusGuard *of(QWidget *screen);

    void require(QWidget *box, std::function<bool()> accept, std::function<void()> refuse = {});
    // The focus may always move to w or to any control inside it.
    void exempt(QWidget *w);
    // From box alone, the focus may always move to w (where the box's content is
    // mended, as an empty list is in the boxes it follows from).
    void exempt(QWidget *box, QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusGuard(QWidget *screen);
    bool exempted(const QWidget *box, const QWidget *next) const;

    struct Rule
    {
        std::function<bool()> accept;
        std::function<void()> refuse;
    };
    QWidget *screen_;
    QHash<QObject *, Rule> rules_;
    QList<QPointer<QWidget>> exempt_;
    QHash<const QWidget *, QList<QPointer<QWidget>>> exemptFrom_;
    bool busy_ = false;
};

} // namespace tamberlo
