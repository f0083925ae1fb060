// Administration of a Tamberlo database from the command line: create or
// upgrade the tables, add a user, print the table script for a server.
#include "session/Installer.h"
#include "common/Settings.h"
#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>

using namespace tamberlo;

namespace {

int usage()
{
    std::fputs(
        "usage: tamberlo-admin [--settings FILE] COMMAND\n"
        "  upgrade [main|hospital]        create or upgrade the database's tables\n"
        "  add-user NAME                  add a user with every right; the password is\n"
        "                                 read from TAMBERLO_ADMIN_PASSWORD or the terminal\n"
        "  first-admin                    add the first administrator where no user exists\n"
        "  script sqlite|postgres|sqlserver [main|hospital]\n"
        "                                 print the statements that create the tables\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString settingsPath;
    if (args.size() >= 2 && args.first() == QLatin1String("--settings")) {
        settingsPath = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();

    if (command == QLatin1String("script")) {
        if (args.isEmpty())
            return usage();
        const QString d = args.takeFirst();
        Dialect dialect;
        if (d == QLatin1String("sqlite")) dialect = Dialect::Sqlite;
        else if (d == QLatin1String("postgres")) dialect = Dialect::Postgres;
        else if (d == QLatin1String("sqlserver")) dialect = Dialect::SqlServer;
        else return usage();
        const bool hospital = !args.isEmpty() && args.first() == QLatin1String("hospital");
        const QStringList statements =
            schema::script(dialect, hospital ? schema::Kind::HospitalRecords : schema::Kind::Screening);
        for (const QString &s : statements)
            std::printf("%s;\n", qPrintable(s));
        return 0;
    }

    AppSettings settings;
    try {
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
            std::printf("schema version %d\n", schema::installedVersion(db));
            return 0;
        }
        if (command == QLatin1String("add-user") || command == QLatin1String("first-admin")) {
            const Db db = openConnection(settings.main, QStringLiteral("admin"));
            if (command == QLatin1String("first-admin"))
                return installer::ensureFirstAdministrator(db) ? 0 : 1;
            if (args.isEmpty())
                return usage();
            QString password =
                QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAMBERLO_ADMIN_PASSWORD"));
            if (password.isEmpty()) {
                std::fputs("Password: ", stderr);
                char buf[256];
                if (std::fgets(buf, sizeof buf, stdin))
                    password = QString::fromLocal8Bit(buf).remove(QLatin1Char('\n'));
            }
            installer::addUser(db, args.first(), password, installer::allRights());
            return 0;
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return usage();
}
