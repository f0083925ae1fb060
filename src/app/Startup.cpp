#include "app/Startup.h"

#include "session/Installer.h"
#include "app/MDIForm1.h"
#include "app/Pictures.h"
#include "session/Session.h"
#include "app/frmflash.h"
#include "app/frmlogin.h"
#include "common/Messages.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

namespace tamberlo {

namespace {

// The first start on an embedded database creates it and asks for the first
// administrator on the terminal, before any window opens.
void prepareEmbedded(const AppSettings &settings)
{
    if (settings.main.driver != DriverKind::Sqlite)
        return;
    const QString name = QStringLiteral("install");
    try {
        const Db db = openConnection(settings.main, name);
        schema::upgrade(db, schema::Kind::Screening);
        installer::ensureFirstAdministrator(db);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    closeConnection(name);
}

} // namespace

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

    login_ = std::make_unique<frmlogin>(session_, main_.get(), folder_);
    connect(login_.get(), &frmlogin::loggedIn, main_.get(), &QWidget::showMaximized);
    connect(login_.get(), &frmlogin::cancelled, this, &StartupFlow::ended);
    login_->show();
}

int runProgram(QApplication &app)
{
    Session session;
    try {
        session.setSettings(AppSettings::load());
    } catch (const SettingsError &e) {
        msgBox(nullptr, QString::fromUtf8(e.what()), AppTitle, Icon::Critical);
        return 1;
    }
    prepareEmbedded(session.settings());
    QApplication::setWindowIcon(programIcon());

    StartupFlow flow(session);
    QObject::connect(&flow, &StartupFlow::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    flow.start();
    return app.exec();
}

} // namespace tamberlo
