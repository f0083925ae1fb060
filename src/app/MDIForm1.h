#pragma once

#include "common/ScreenRegistry.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;

namespace tamberlo {

class Session;

// The main window: the menus that open every screen as a child window, the
// status bar, the calculator and the exit question.
//
// Building it shows nothing and leaves every item that carries a right
// disabled; applyRights() enables items, show it with showMaximized().
class MDIForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // One item of a screen menu: what it shows and what it opens.
    struct MenuItem
    {
        QString caption;
        QKeySequence shortcut;
        QString form;          // form name the item opens
        QString windowCaption; // caption of that screen's window
        bool hasRight;         // disabled until a right enables it
    };
    // The items of menu array 1 (Data Entry), 2 (Report) or 3 (Master).
    static const QList<MenuItem> &menuItems(int menu);
    // The window caption of a form that a menu opens; empty for other names.
    static QString windowCaptionOf(const QString &form);

    // The screens it opens work on the session's connections, settings and user.
    explicit MDIForm1(const Session &session, QWidget *parent = nullptr);
    ~MDIForm1() override;

    // Enables the items that the right texts name ("m1(0)", "m2(10)", ...).
    // Texts of another menu, or that name no item, are ignored.
    void applyRights(const QStringList &rightTexts);

    // Opens a screen by form name, or brings the open one to the front without
    // loading it again. Returns the screen, or nullptr when it failed to load.
    QWidget *openScreen(const QString &form);
    // The open screen of that form name, or nullptr.
    QWidget *screen(const QString &form) const;
    QMdiArea *workspace() const { return MDIArea; }
    // The screens the menus open, by form name.
    ScreenRegistry &screens() { return screens_; }

    QMenu *MNUDATA_ENTRY = nullptr;
    QMenu *MNUREPORT = nullptr;
    QMenu *MNUMASTER = nullptr;
    QMenu *MNUHELP = nullptr;
    QAction *MNUEXIT = nullptr;
    QList<QAction *> m1, m2, m3, m4;
    QStatusBar *StatusBar1 = nullptr;
    // The five panels: CAPS, NUM, credit, date, time.
    QList<QLabel *> panels;

Q_SIGNALS:
    // The main window has closed: the program ends.
    void ended();

public Q_SLOTS:
    void m1_Click(int index);
    void m2_Click(int index);
    void m3_Click(int index);
    void m4_Click(int index);
    void MNUEXIT_Click();
    // Puts the current date and time (and, where the platform tells, the lock
    // keys' states) on the status bar.
    void refreshStatus();
    void showKeyLocks(bool capsLock, bool numLock);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *addScreenMenu(const QString &title, const QString &name, int menu,
                         QList<QAction *> &items);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut);
    void openItem(int menu, int index);
    void startCalculator();
    QWidget *placeholder(const QString &form) const;
    // Gives a child window that comes to the front the keyboard focus, so that
    // its keys and access keys act on it and not on the window behind it.
    void focusScreen(QMdiSubWindow *window);
    // Gives a screen whose control lost the focus by being disabled with its
    // frame the focus back, so that its keys and Tab stay on it.
    void keepScreenFocus(QWidget *old, QWidget *now);
    // An access key that the screen with the focus shares with a menu of this
    // window acts on the screen. True when it did.
    bool screenAccessKey(QWidget *focus, const QKeySequence &pressed);

    const Session &session_;
    ScreenRegistry screens_;
    QMdiArea *MDIArea = nullptr;
    QTimer *clock_ = nullptr;
    QHash<QString, QPointer<QMdiSubWindow>> open_;
};

} // namespace tamberlo
