// Administration of a Tamberlo database from the command line: create or
// upgrade the tables, add a user, print the table script for a server.
#include "session/Installer.h"
#include "common/Settings.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <sys/stat.h>

using namespace tamberlo;

namespace {

// Exit code 2 tells wrong usage apart from the 1 returned for failures.
int usage()
{
    std::fputs(
        "usage: tamberlo-admin [--settings FILE] COMMAND\n"
        "  upgrade [main|hospital]        create or upgrade the database's tables\n"
        "  add-user NAME                  add a user with every right; the password is\n"
        "                                 read from TAMBERLO_ADMIN_PASSWORD, or asked twice\n"
        "                                 on the terminal without showing it\n"
        "  first-admin                    add the first administrator where no user exists\n"
        "  script sqlite|postgres|sqlserver [main|hospital]\n"
        "                                 print the statements that create the tables\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Databases, their -wal/-shm files and folders made here are the user's alone.
    umask(077);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString settingsPath;
    // --settings is recognised only as the first two arguments. Anywhere else it is taken as the
    // command or its arguments.
    if (args.size() >= 2 && args.first() == QLatin1String("--settings")) {
        settingsPath = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();

    // script returns before any settings are loaded, so it needs neither a settings file nor a
    // database.
    if (command == QLatin1String("script")) {
        if (args.isEmpty())
            return usage();
        const QString d = args.takeFirst();
        Dialect dialect;
        if (d == QLatin1String("sqlite")) dialect = Dialect::Sqlite;
        else if (d == QLatin1String("postgres")) dialect = Dialect::Postgres;
        else if (d == QLatin1String("sqlserver")) dialect = Dialect::SqlServer;
        else return usage();
        // Any value other than "hospital", or none at all, selects the screening tables.
        const bool hospital = !args.isEmpty() && args.first() == QLatin1String("hospital");
        const QStringList statements =
            schema::script(dialect, hospital ? schema::Kind::HospitalRecords : schema::Kind::Screening);
        for (const QString &s : statements)
            std::printf("%s;\n", qPrintable(s));
        return 0;
    }

    AppSettings settings;
    try {
        // Without --settings, load is called with no path.
        settings = settingsPath.isEmpty() ? AppSettings::load() : AppSettings::load(settingsPath);
    } catch (const SettingsError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    try {
        if (command == QLatin1String("upgrade")) {
            const bool hospital = !args.isEmpty() && args.first() == QLatin1String("hospital");
            const Db db = openConnection(hospital ? settings.hospital : settings.main,
                                         QStringLiteral("admin"));
            const schema::Kind kind = hospital ? schema::Kind::HospitalRecords : schema::Kind::Screening;
            schema::upgrade(db, kind);
            // The tests look for this line after an upgrade.
            std::printf("schema version %d\n", schema::installedVersion(db));
            return 0;
        }
        if (command == QLatin1String("add-user") || command == QLatin1String("first-admin")) {
            const Db db = openConnection(settings.main, QStringLiteral("admin"));
            // first-admin returns 1 when ensureFirstAdministrator reports false.
            if (command == QLatin1String("first-admin"))
                return installer::ensureFirstAdministrator(db) ? 0 : 1;
            if (args.isEmpty())
                return usage();
            const QString name = args.first();
            // The name is checked before any password is asked for, so a refused name fails
            // without a prompt.
            const QString nameFault = installer::newUserFault(name, QStringLiteral("-"));
            if (!nameFault.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(nameFault));
                return 1;
            }
            QString password =
                QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAMBERLO_ADMIN_PASSWORD"));
            // An empty variable counts as unset. askNewPassword returning nothing, as when input
            // ends, gives exit code 1.
            if (password.isEmpty()) {
                const std::optional<QString> asked = installer::askNewPassword();
                if (!asked)
                    return 1;
                password = *asked;
            }
            installer::addUser(db, name, password, installer::allRights());
            std::printf("user %s added\n", qPrintable(name.trimmed()));
            return 0;
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // An unknown command prints the usage text and exits with 2.
    return usage();
}
