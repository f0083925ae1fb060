#include "app/Startup.h"

#include "app/FirstAdministrator.h"
#include "app/MDIForm1.h"
#include "app/Pictures.h"
#include "app/frmflash.h"
#include "app/frmlogin.h"
#include "common/Fonts.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "session/Installer.h"
#include "session/Session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tamberlo {

namespace {

// The settings file named on the command line (--settings FILE), or empty.
QString settingsArgument(const QStringList &arguments)
{
    const qsizetype i = arguments.indexOf(QStringLiteral("--settings"));
    return i >= 1 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}

} // namespace

void makeFilesPrivate()
{
    // Databases with their -wal and -shm files, staging and exported workbooks
    // and the folders made for them hold children's names, mobile numbers and
    // password hashes: other local accounts may not read them.
    umask(077);
    const QFileInfo folder(AppSettings::dataFolder());
    if (folder.isDir() && folder.ownerId() == getuid())
        QFile::setPermissions(folder.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

StartupFlow::StartupFlow(Session &session, const QString &programFolder, QObject *parent)
    : QObject(parent), session_(session), folder_(programFolder)
{
}

StartupFlow::~StartupFlow() = default;

void StartupFlow::start()
{
    splash_ = std::make_unique<frmflash>(folder_);
    connect(splash_.get(), &frmflash::closing, this, &StartupFlow::splashClosing);
    splash_->show();
}

void StartupFlow::splashClosing()
{
    session_.OpenConnections(splash_.get());

    main_ = std::make_unique<MDIForm1>(session_);
    connect(main_.get(), &MDIForm1::ended, this, &StartupFlow::ended);

    if (needsFirstAdministrator()) {
        firstAdmin_ = std::make_unique<FirstAdministrator>(session_.MainConnection());
        connect(firstAdmin_.get(), &FirstAdministrator::created, this, &StartupFlow::showLogin);
        connect(firstAdmin_.get(), &FirstAdministrator::cancelled, this, &StartupFlow::ended);
        firstAdmin_->show();
        return;
    }
    showLogin();
}

bool StartupFlow::needsFirstAdministrator()
{
    const Db &db = session_.MainConnection();
    if (!db.isOpen())
        return false; // reported already; the login shows an empty list
    try {
        if (installer::hasUsers(db))
            return false;
        if (const auto fromEnv = installer::administratorFromEnvironment()) {
            try {
                installer::addUser(db, fromEnv->name, fromEnv->password, installer::allRights());
                return false;
            } catch (const std::invalid_argument &e) {
                msgBox(splash_.get(),
                       QStringLiteral("TAMBERLO_ADMIN_USER and TAMBERLO_ADMIN_PASSWORD: %1")
                           .arg(QString::fromUtf8(e.what())),
                       AppTitle, Icon::Critical);
            } catch (const AppError &e) {
                showError(splash_.get(), e); // the window asks instead
            }
        }
    } catch (const AppError &) {
        return false; // a database without its tables: the login reports the failure
    }
    return true;
}

void StartupFlow::showLogin()
{
    login_ = std::make_unique<frmlogin>(session_, main_.get(), folder_);
    connect(login_.get(), &frmlogin::loggedIn, main_.get(), &QWidget::showMaximized);
    connect(login_.get(), &frmlogin::cancelled, this, &StartupFlow::ended);
    login_->show();
}

int runProgram(QApplication &app)
{
    // Before any window draws a word: Qt keeps the fonts it has loaded.
    fonts::joinArabicLettersInProgramFonts();
    makeFilesPrivate();
    Session session;
    try {
        const QString named = settingsArgument(QApplication::arguments());
        session.setSettings(named.isEmpty() ? AppSettings::load() : AppSettings::load(named));
    } catch (const SettingsError &e) {
        msgBox(nullptr, QString::fromUtf8(e.what()), AppTitle, Icon::Critical);
        return 1;
    }
    QApplication::setWindowIcon(programIcon());
    // From the first window on: a key held down presses the buttons of the
    // first administrator's and the login window once too.
    HeldKeysPressNothing();

    StartupFlow flow(session);
    QObject::connect(&flow, &StartupFlow::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    flow.start();
    return app.exec();
}

} // namespace tamberlo
