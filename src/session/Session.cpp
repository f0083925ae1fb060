#include "session/Session.h"

#include "common/Messages.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QFileInfo>

namespace tamberlo {

void Session::setConnections(const Db &main, const Db &hospital)
{
    main_ = main;
    hospital_ = hospital;
}

void Session::OpenConnections(QWidget *parent)
{
    struct Target
    {
        const ConnectionSettings &settings;
        const QString &name;
        schema::Kind kind;
        Db &handle;
    };
    const Target targets[] = {
        {settings_.main, MainName, schema::Kind::Screening, main_},
        {settings_.hospital, HospitalName, schema::Kind::HospitalRecords, hospital_},
    };
    for (const Target &t : targets) {
        try {
            // Only the embedded default is made on a first start: a file named
            // in the settings and missing is a mistyped path, and an empty
            // database in its place would hide the real one.
            const ConnectionSettings &s = t.settings;
            if (s.driver == DriverKind::Sqlite && !s.databaseSetting.isEmpty()
                && s.database != QLatin1String(":memory:") && !QFileInfo::exists(s.database))
                throw AppError(GenericFailure,
                               QStringLiteral("Setting %1: the database file does not exist. Correct the "
                                              "setting, or create the database with tamberlo-admin upgrade.")
                                   .arg(s.databaseSetting));
            t.handle = openConnection(t.settings, t.name);
            if (t.settings.driver == DriverKind::Sqlite)
                schema::upgrade(t.handle, t.kind);
        } catch (const AppError &e) {
            showError(parent, e);
            return;
        }
    }
}

ScreenContext Session::context() const
{
    return ScreenContext{main_, hospital_, settings_, CurrentUserName};
}

} // namespace tamberlo
