#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QApplication;

namespace tamberlo {

class MDIForm1;
class Session;
class frmflash;
class frmlogin;

// The run from the splash to the main window, wired in one place: the splash
// closes -> the connections open -> the login -> the main window with the
// user's rights. ended() says the run is over (login cancelled, main window
// closed). The session's settings must be set before start(); the session
// outlives the flow.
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
    frmlogin *login() const { return login_.get(); }
    MDIForm1 *mainWindow() const { return main_.get(); }

Q_SIGNALS:
    void ended();

private:
    void splashClosing();

    Session &session_;
    QString folder_;
    std::unique_ptr<frmflash> splash_;
    std::unique_ptr<MDIForm1> main_;
    std::unique_ptr<frmlogin> login_;
};

// The program's start: settings, embedded databases and first user, then the
// start-up flow. Returns the exit code.
int runProgram(QApplication &app);

} // namespace tamberlo
