#include "session/Session.h"

#include "common/Messages.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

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
