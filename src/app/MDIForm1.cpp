#include "app/MDIForm1.h"

#include "app/KeyLocks.h"
#include "app/Rights.h"
#include "app/Screens.h"
#include "session/Session.h"
#include "common/Dates.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "common/db/Db.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <stdexcept>

namespace tamberlo {

namespace {

using Item = MDIForm1::MenuItem;

QKeySequence key(const char *text)
{
    return text ? QKeySequence(QString::fromLatin1(text)) : QKeySequence();
}

Item item(const char *caption, const char *shortcut, const char *form, const char *windowCaption,
          bool hasRight = true)
{
    return Item{QString::fromLatin1(caption), key(shortcut), QString::fromLatin1(form),
                QString::fromLatin1(windowCaption), hasRight};
}

const QList<Item> &dataEntryItems()
{
    static const QList<Item> items = {
        item("Enrolled Child", "Ctrl+E", "frmenroll", "Enroll Child"),
        item("Screened Child", "Ctrl+S", "frmscreened", "Screened Child"),
        item("Examination record", "Ctrl+R", "frmchildrecord", "Child examination record"),
        item("Screened School", nullptr, "frmschool_screening", "School Screening"),
        item("OS Camp", nullptr, "Form2", "OS Camp"),
        item("Attended Child", nullptr, "frmattend", "Form3", false),
        item("New Format", nullptr, "frmNew", "Form4", false),
    };
    return items;
}

const QList<Item> &reportItems()
{
    static const QList<Item> items = {
        item("List of Trained Person", nullptr, "frmtrainedPerlist", "List of Trained Person"),
        item("Referred Children", nullptr, "frmreferallist", "List of Referal Child"),
        item("Spectacle Prescribed", nullptr, "frmspectacle",
             "List of Children Prescribed Spectacles"),
        item("Enroll Report", nullptr, "frmenrollrpt", "Center Wise Enroll Report"),
        item("Defected Children", nullptr, "frmdefected", "List of Children Found with Eye Defects"),
        item("Consolidation Report ", nullptr, "frmconsolidation",
             "School Eye Screnning Program Consolidation Report"),
        item("Enroll Child List", nullptr, "frmenrolllist", "List of Enrolled Child"),
        item("Screened Child List", nullptr, "frmscreenedlist", "Screened Child List"),
        item("Spectacle Power", nullptr, "frmspectaclepwr", "Power of Spectacle"),
        item("Sankul Wise Report", nullptr, "frmsankulwiserpt", "Sankul Wise School Screening Report"),
        item("Missed Child List", nullptr, "Form1", "Missed Child"),
        item("Turnup Child List", nullptr, "frmturnup", "Turnup Child List", false),
        item("Indivisual Children Report", nullptr, "Form3", "Form3", false),
    };
    return items;
}

const QList<Item> &masterItems()
{
    static const QList<Item> items = {
        item("Country Master", "Ctrl+O", "frmcountrymaster", "Country Master"),
        item("State Master", "Ctrl+T", "frmstatemaster", "STATE MASTER"),
        item("District Master", "Ctrl+D", "frmdistrictmaster", "DISTRICT MASTER"),
        item("Block Master", "Ctrl+B", "FRMBLOCKMASTER", "BLOCK MASTER"),
        item("Screening Center", "F1", "frmscreeningcenter", "Screening Center Master"),
        item("Trained Person", "Ctrl+P", "frmPerson", "Trained Person Master"),
        item("Diagnosis Master", "F2", "frmdiagmaster", "Diagnosis Master"),
        item("User Master", "Ctrl+U", "frmuser", "User Master"),
        item("Vision Center", nullptr, "frmvcmaster", "Vision Center Master"),
        item("Anganwadi Center", nullptr, "frmawmaster", "Anganwadi Center Master"),
        item("School Master", nullptr, "frmscmaster", "School Master"),
        item("Sankul Master", nullptr, "frmsankulmaster", "Sankul Master"),
    };
    return items;
}

// Panel width: 2540 twips.
constexpr int PanelWidth = 169;

// The workspace: the application-workspace colour with a vision-test card
// painted in its middle.
class Workspace final : public QMdiArea
{
public:
    Workspace()
    {
        setBackground(QApplication::palette().brush(QPalette::Dark));
        setObjectName(QStringLiteral("MDIArea"));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMdiArea::paintEvent(event);
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        const QRect area = viewport()->rect();
        const int h = qMin(area.height() - 40, 560);
        if (h < 200)
            return;
        const int w = h * 2 / 3;
        const QRect card(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(card.translated(6, 6), 8, 8);
        p.setBrush(QColor(252, 252, 246));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawRoundedRect(card, 8, 8);

        // Rows of letters, each smaller than the one above, as on a test card.
        static const char *const rows[] = {"E", "F P", "T O Z", "L P E D", "P E C F D",
                                           "E D F C Z P", "F E L O P Z D"};
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        int y = card.top() + h / 14;
        int size = h / 6;
        p.setPen(QColor(30, 30, 30));
        for (const char *row : rows) {
            f.setPixelSize(qMax(size, 6));
            p.setFont(f);
            const int lineHeight = QFontMetrics(f).height();
            p.drawText(QRect(card.left(), y, w, lineHeight), Qt::AlignCenter,
                       QString::fromLatin1(row));
            y += lineHeight + h / 60;
            size = size * 7 / 10;
        }
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawLine(card.left() + w / 8, y + h / 60, card.right() - w / 8, y + h / 60);
    }
};

// Whether the operator can put the focus on w by Tab (or, with tab false, at all).
bool takesFocus(const QWidget *w, bool tab)
{
    return w && w->isEnabled() && w->isVisible()
           && (tab ? (w->focusPolicy() & Qt::TabFocus) : w->focusPolicy() != Qt::NoFocus);
}

// The first control of a screen (with buttonOnly, the first push button), in
// its tab order, that can take the focus. A control that hands its focus to
// another (a tab control to its bar) is passed over, as Tab passes over it.
QWidget *firstInTabOrder(QWidget *screen, bool buttonOnly = false)
{
    for (QWidget *w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && !w->focusProxy() && takesFocus(w, true)
            && (!buttonOnly || qobject_cast<QPushButton *>(w)))
            return w;
    return nullptr;
}

// Where a screen takes the focus back when it lost it: its first button in the
// tab order that can take it, which on the entry screens and masters is Add;
// on a screen without one, its first control.
QWidget *homeOf(QWidget *screen)
{
    QWidget *button = firstInTabOrder(screen, true);
    return button ? button : firstInTabOrder(screen);
}

// The screen (the widget of a child window) that w lies in, or nullptr.
QWidget *screenOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *window = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return window->widget() == w ? w : nullptr;
    return nullptr;
}

// The controls of a screen that an access key reaches: enabled, shown buttons,
// and the boxes of labels that carry the key.
QList<QWidget *> accessKeyTargets(QWidget *screen, const QKeySequence &pressed)
{
    QList<QWidget *> out;
    for (QAbstractButton *b : screen->findChildren<QAbstractButton *>())
        if (b->isEnabled() && b->isVisible() && QKeySequence::mnemonic(b->text()) == pressed)
            out << b;
    for (QLabel *l : screen->findChildren<QLabel *>())
        if (QWidget *buddy = l->buddy();
            buddy && l->isVisible() && takesFocus(buddy, false) && QKeySequence::mnemonic(l->text()) == pressed)
            out << buddy;
    return out;
}

// Closes a screen's child window when the screen closes itself, and tells the
// main window that the screen is gone. A screen deleted without closing takes
// its window with it too.
class ScreenCloser final : public QObject
{
public:
    ScreenCloser(QWidget *screen, QMdiSubWindow *window, std::function<void()> gone)
        : QObject(screen), window_(window), gone_(std::move(gone))
    {
        screen->installEventFilter(this);
        // Queued: the window may itself be in the middle of being deleted.
        connect(screen, &QObject::destroyed, window, [window] {
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        // The screen answers first; only when it agrees does its window close.
        watched->event(event);
        if (event->isAccepted()) {
            gone_();
            if (window_)
                window_->close();
        }
        return true;
    }

private:
    QPointer<QMdiSubWindow> window_;
    std::function<void()> gone_;
};

} // namespace

const QList<MDIForm1::MenuItem> &MDIForm1::menuItems(int menu)
{
    switch (menu) {
    case 1: return dataEntryItems();
    case 2: return reportItems();
    case 3: return masterItems();
    }
    static const QList<MenuItem> none;
    return none;
}

QString MDIForm1::windowCaptionOf(const QString &form)
{
    for (int menu = 1; menu <= 3; ++menu)
        for (const MenuItem &i : menuItems(menu))
            if (i.form == form)
                return i.windowCaption;
    return {};
}

MDIForm1::MDIForm1(const Session &session, QWidget *parent)
    : QMainWindow(parent), session_(session), screens_(allScreens())
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("TAMBERLO"));
    resize(1024, 768);

    MDIArea = new Workspace;
    MDIArea->setParent(this);
    setCentralWidget(MDIArea);
    connect(MDIArea, &QMdiArea::subWindowActivated, this, &MDIForm1::focusScreen);
    connect(qApp, &QApplication::focusChanged, this, &MDIForm1::keepScreenFocus);

    MNUDATA_ENTRY = addScreenMenu(QStringLiteral("DATA &ENTRY"), QStringLiteral("MNUDATA_ENTRY"), 1, m1);
    MNUREPORT = addScreenMenu(QStringLiteral("&REPORT"), QStringLiteral("MNUREPORT"), 2, m2);
    MNUMASTER = addScreenMenu(QStringLiteral("&MASTER"), QStringLiteral("MNUMASTER"), 3, m3);

    MNUHELP = menuBar()->addMenu(QStringLiteral("&HELP"));
    MNUHELP->setObjectName(QStringLiteral("MNUHELP"));
    m4 << addItem(MNUHELP, QStringLiteral("m4(0)"), QStringLiteral("About"), key("Ctrl+A"))
       << addItem(MNUHELP, QStringLiteral("m4(1)"), QStringLiteral("Calculator"), key("Ctrl+C"));
    for (int i = 0; i < m4.size(); ++i)
        connect(m4.at(i), &QAction::triggered, this, [this, i] { m4_Click(i); });

    MNUEXIT = menuBar()->addAction(QStringLiteral("E&XIT"));
    MNUEXIT->setObjectName(QStringLiteral("MNUEXIT"));
    connect(MNUEXIT, &QAction::triggered, this, &MDIForm1::MNUEXIT_Click);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const QString texts[] = {QStringLiteral("CAPS"), QStringLiteral("NUM"),
                             QStringLiteral("Children's Eye Screening"), QString(), QString()};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(texts[i]);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFixedWidth(PanelWidth);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(i < 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        panel->setContentsMargins(4, 0, 4, 0);
        StatusBar1->addWidget(panel);
        panels << panel;
    }
    showKeyLocks(false, false);

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MDIForm1::refreshStatus);
    clock_->start();
    refreshStatus();

    // Key events keep the lock panels current, and let the window's enabled
    // shortcuts win over a text box that would take the same keys.
    qApp->installEventFilter(this);
    // Every screen's buttons answer Return as the operator's buttons always did.
    ReturnPressesButtons(this);
}

MDIForm1::~MDIForm1()
{
    qApp->removeEventFilter(this);
    // The screens go first, while the list of open screens still exists.
    delete MDIArea;
}

QMenu *MDIForm1::addScreenMenu(const QString &title, const QString &name, int menu,
                               QList<QAction *> &items)
{
    QMenu *m = menuBar()->addMenu(title);
    m->setObjectName(name);
    const QString array = QStringLiteral("m%1").arg(menu);
    const QList<MenuItem> &table = menuItems(menu);
    for (int i = 0; i < table.size(); ++i) {
        QAction *a = addItem(m, rights::text(array, i), table.at(i).caption, table.at(i).shortcut);
        a->setEnabled(!table.at(i).hasRight);
        connect(a, &QAction::triggered, this, [this, menu, i] { openItem(menu, i); });
        items << a;
    }
    return m;
}

QAction *MDIForm1::addItem(QMenu *menu, const QString &name, const QString &caption,
                           const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

void MDIForm1::applyRights(const QStringList &rightTexts)
{
    const QList<QAction *> *menus[] = {&m1, &m2, &m3};
    for (const QString &t : rightTexts) {
        const auto right = rights::parse(t);
        if (!right)
            continue;
        for (int menu = 1; menu <= 3; ++menu) {
            if (right->menu != QStringLiteral("m%1").arg(menu))
                continue;
            const QList<QAction *> &items = *menus[menu - 1];
            if (right->index < items.size())
                items.at(right->index)->setEnabled(true);
        }
    }
}

void MDIForm1::m1_Click(int index) { openItem(1, index); }
void MDIForm1::m2_Click(int index) { openItem(2, index); }
void MDIForm1::m3_Click(int index) { openItem(3, index); }

void MDIForm1::openItem(int menu, int index)
{
    const QList<MenuItem> &items = menuItems(menu);
    if (index >= 0 && index < items.size())
        openScreen(items.at(index).form);
}

QWidget *MDIForm1::screen(const QString &form) const
{
    const QPointer<QMdiSubWindow> window = open_.value(form);
    return window ? window->widget() : nullptr;
}

QWidget *MDIForm1::placeholder(const QString &form) const
{
    auto *w = new QWidget;
    w->setObjectName(form);
    w->setWindowTitle(windowCaptionOf(form));
    return w;
}

QWidget *MDIForm1::openScreen(const QString &form)
{
    if (QMdiSubWindow *open = open_.value(form)) {
        open->showMaximized();
        MDIArea->setActiveSubWindow(open);
        return open->widget();
    }

    QWidget *w = nullptr;
    try {
        const ScreenFactory factory = screens_.find(form);
        w = factory ? factory(session_.context()) : placeholder(form);
    } catch (const AppError &e) {
        showError(this, e);
    } catch (const std::exception &e) {
        msgBox(this, QString::fromLocal8Bit(e.what()), AppTitle, Icon::Critical);
    }
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(form);
    if (w->windowTitle().isEmpty())
        w->setWindowTitle(windowCaptionOf(form));

    // The control the screen chose at its load (putting the screen into its
    // window forgets it), else its first control in the tab order.
    const QPointer<QWidget> chosen = w->focusWidget();
    QMdiSubWindow *window = MDIArea->addSubWindow(w);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(form + QStringLiteral("Window"));
    open_.insert(form, window);
    new ScreenCloser(w, window, [this, form, window] {
        if (open_.value(form) == window)
            open_.remove(form);
    });
    window->showMaximized();
    MDIArea->setActiveSubWindow(window);
    QWidget *opening = chosen && w->isAncestorOf(chosen) && takesFocus(chosen, false) ? chosen.data()
                                                                                     : firstInTabOrder(w);
    if (opening)
        opening->setFocus(Qt::OtherFocusReason);
    return w;
}

void MDIForm1::focusScreen(QMdiSubWindow *window)
{
    QWidget *screen = window ? window->widget() : nullptr;
    if (!screen)
        return;
    const QWidget *current = focusWidget();
    if (current && screen->isAncestorOf(current) && takesFocus(current, false))
        return;
    // Back where the operator left it, else on its first control.
    QWidget *target = screen->focusWidget();
    if (!takesFocus(target, false))
        target = firstInTabOrder(screen);
    (target ? target : screen)->setFocus(Qt::OtherFocusReason);
}

void MDIForm1::keepScreenFocus(QWidget *old, QWidget *now)
{
    // Qt clears the focus when the frame around the control that holds it is
    // disabled (Cancel shutting a screen's entry), where a control disabled
    // itself hands it on along the tab order. With no focus, the screen's
    // access keys do nothing and Tab goes to another screen.
    if (now || !old || old->isEnabled() || old->window() != this)
        return;
    const QPointer<QWidget> screen = screenOf(old);
    if (!screen)
        return;
    // Once the action that did it is over, and unless it put the focus
    // somewhere itself.
    QTimer::singleShot(0, screen, [this, screen] {
        const QMdiSubWindow *active = MDIArea->activeSubWindow();
        if (focusWidget() || !active || active->widget() != screen)
            return;
        QWidget *home = homeOf(screen);
        (home ? home : screen.data())->setFocus(Qt::OtherFocusReason);
    });
}

bool MDIForm1::screenAccessKey(QWidget *focus, const QKeySequence &pressed)
{
    QWidget *screen = screenOf(focus);
    if (!screen)
        return false;
    bool menuHasIt = false;
    for (QAction *a : menuBar()->actions())
        menuHasIt = menuHasIt || (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == pressed);
    if (!menuHasIt)
        return false; // the screen's own key: the toolkit presses it
    const QList<QWidget *> targets = accessKeyTargets(screen, pressed);
    if (targets.isEmpty())
        return false;
    if (targets.size() > 1) {
        // Shared within the screen too: each press moves to the next control.
        const qsizetype at = targets.indexOf(QApplication::focusWidget());
        targets.at((at + 1) % targets.size())->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    QWidget *target = targets.first();
    if (target->focusPolicy() != Qt::NoFocus)
        target->setFocus(Qt::ShortcutFocusReason);
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->animateClick();
    return true;
}

void MDIForm1::m4_Click(int index)
{
    if (index == 1)
        startCalculator();
}

void MDIForm1::startCalculator()
{
    const QString program = session_.settings().calculator;
    if (Launcher::current().startDetached(program, {}))
        return;
    const QString name = program.trimmed().isEmpty() ? QStringLiteral("calculator")
                                                     : QFileInfo(program).fileName();
    showError(this, DbError(53, QStringLiteral("File not found: %1").arg(name)));
}

void MDIForm1::MNUEXIT_Click()
{
    if (msgBox(this, QStringLiteral("DO YOU WANT TO EXIT"), QStringLiteral("EXIT DEMO"),
               Icon::Question, Buttons::YesNo)
        == Answer::Yes)
        close();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT ended();
}

void MDIForm1::refreshStatus()
{
    const QDateTime now = Clock::current().now();
    panels.at(3)->setText(shortDateText(now.date()));
    panels.at(4)->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    if (const auto locks = queryKeyLocks())
        showKeyLocks(locks->capsLock, locks->numLock);
}

void MDIForm1::showKeyLocks(bool capsLock, bool numLock)
{
    panels.at(0)->setEnabled(capsLock);
    panels.at(1)->setEnabled(numLock);
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // An access key (Alt and a letter) never types its letter, also when the
    // control it belongs to is disabled or there is none.
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool accessKey = (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier))
                           && !key->text().isEmpty() && key->text().at(0).isPrint();
    if (type != QEvent::ShortcutOverride) {
        if (event->spontaneous()) {
            if (const auto locks = queryKeyLocks())
                showKeyLocks(locks->capsLock, locks->numLock);
        }
        return type == QEvent::KeyPress && accessKey;
    }
    const QKeySequence pressed(key->keyCombination());
    if (accessKey && screenAccessKey(widget, pressed)) {
        // Done here: the menu with the same key does not open.
        event->accept();
        return true;
    }
    const QList<QAction *> *menus[] = {&m1, &m2, &m3, &m4};
    for (const QList<QAction *> *items : menus) {
        for (QAction *a : *items) {
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                // Not the text box's: the window's shortcut takes the key.
                event->ignore();
                return true;
            }
        }
    }
    return false;
}

} // namespace tamberlo
