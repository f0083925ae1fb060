#pragma once

#include "common/ScreenContext.h"
#include "common/Settings.h"
#include "common/db/Db.h"

#include <QString>

class QWidget;

namespace tamberlo {

// The state of one run of the program: the two connections, the settings and the
// user who logged in. The start-up owns it; screens receive a ScreenContext made
// from it.
class Session
{
public:
    // Connection names the program uses for its two databases.
    static inline const QString MainName = QStringLiteral("main");
    static inline const QString HospitalName = QStringLiteral("hospital");

    const Db &MainConnection() const { return main_; }
    const Db &HospitalConnection() const { return hospital_; }
    // Points the session at connections opened elsewhere (tests, tools).
    void setConnections(const Db &main, const Db &hospital);

    const AppSettings &settings() const { return settings_; }
    void setSettings(const AppSettings &settings) { settings_ = settings; }

    // The user name chosen at login, as the login list showed it.
    QString CurrentUserName;

    // Opens the main and then the hospital connection. The first failure is shown
    // in the standard error box and ends the attempt (a failed main connection
    // skips the hospital one); the caller goes on to the login either way.
    // An embedded (SQLite) database is created or upgraded when it opens.
    void OpenConnections(QWidget *parent = nullptr);

    // The trimmed User_Code of the logged-in user. Throws DbError when the name
    // has no row: the calling save fails instead of stamping a wrong code.
    QString GetUserCode() const { return context().GetUserCode(); }

    // What a screen made now works on.
    ScreenContext context() const;

private:
    Db main_;
    Db hospital_;
    AppSettings settings_;
};

} // namespace tamberlo
