#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QApplication;

namespace tamberlo {

class FirstAdministrator;
class MDIForm1;
class Session;
class frmflash;
class frmlogin;

// The run from the splash to the main window, wired in one place: the splash
// closes -> the connections open (an embedded database is created) -> where no
// user exists yet, the first administrator (from TAMBERLO_ADMIN_USER and
// TAMBERLO_ADMIN_PASSWORD, else asked in a window) -> the login -> the main
// window with the user's rights. ended() says the run is over (first
// administrator or login cancelled, main window closed). The session's settings
// must be set before start(); the session outlives the flow.
class StartupFlow : public QObject
{
    Q_OBJECT

public:
    // programFolder: where the splash and login look for their optional files
    // (the program's folders when empty).
    explicit StartupFlow(Session &session, const QString &programFolder = QString(),
                         QObject *parent = nullptr);
    ~StartupFlow() override;

    // Shows the splash.
    void start();

    frmflash *splash() const { return splash_.get(); }
    FirstAdministrator *firstAdministrator() const { return firstAdmin_.get(); }
    frmlogin *login() const { return login_.get(); }
    MDIForm1 *mainWindow() const { return main_.get(); }

Q_SIGNALS:
    void ended();

private:
    void splashClosing();
    bool needsFirstAdministrator();
    void showLogin();

    Session &session_;
    QString folder_;
    std::unique_ptr<frmflash> splash_;
    std::unique_ptr<MDIForm1> main_;
    std::unique_ptr<FirstAdministrator> firstAdmin_;
    std::unique_ptr<frmlogin> login_;
};

// Makes every file and folder the program creates from now on private to the
// user, and the data folder too.
void makeFilesPrivate();

// The program's start: private files, the settings (--settings FILE, else the
// file TAMBERLO_SETTINGS names, else the usual one), then the start-up flow.
// Returns the exit code.
int runProgram(QApplication &app);

} // namespace tamberlo
