#include "common/db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

#include <stdexcept>

namespace tamberlo {

namespace {

// Drivers read a value in braces as one value whatever it holds; a plain value is
// passed plain, since some drivers keep the braces of a value that needs none.
QString braced(const QString &value)
{
    static const QString special = QStringLiteral(";{}=[]()?*!@,");
    bool needs = value != value.trimmed();
    for (const QChar c : value)
        needs = needs || special.contains(c);
    if (!needs)
        return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace

QString driverKindName(DriverKind k)
{
    switch (k) {
    case DriverKind::Sqlite: return QStringLiteral("sqlite");
    case DriverKind::Postgres: return QStringLiteral("postgres");
    case DriverKind::Odbc: return QStringLiteral("odbc");
    }
    return {};
}

QString ConnectionSettings::describe() const
{
    switch (driver) {
    case DriverKind::Sqlite:
        return QStringLiteral("sqlite:%1").arg(database);
    case DriverKind::Postgres:
        return QStringLiteral("postgres:%1@%2:%3/%4").arg(login, host).arg(port).arg(database);
    case DriverKind::Odbc:
        return QStringLiteral("odbc:%1 (login %2)").arg(dsn, login);
    }
    return {};
}

QString ConnectionSettings::odbcConnectString() const
{
    QString out = dsn;
    if (!login.isEmpty())
        out += QStringLiteral(";UID=") + braced(login);
    if (!password.isEmpty())
        out += QStringLiteral(";PWD=") + braced(password);
    return out;
}

ConnectionSettings ConnectionSettings::fromLegacyString(const QString &text)
{
    ConnectionSettings s;
    s.driver = DriverKind::Odbc;
    bool haveDsn = false;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw std::invalid_argument("connection string: a part has no key=value form");
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("dsn")) {
            s.dsn = value.trimmed();
            haveDsn = true;
        } else if (key == QLatin1String("user id") || key == QLatin1String("uid")) {
            s.login = value.trimmed();
        } else if (key == QLatin1String("pwd") || key == QLatin1String("password")) {
            s.password = value;
        } else {
            throw std::invalid_argument(
                QStringLiteral("connection string: unknown key \"%1\"").arg(key).toStdString());
        }
    }
    if (!haveDsn || s.dsn.isEmpty())
        throw std::invalid_argument("connection string: no DSN");
    if (s.dsn.contains(QLatin1Char('{')) || s.dsn.contains(QLatin1Char('}'))
        || s.dsn.contains(QLatin1Char('=')))
        throw std::invalid_argument("connection string: the DSN holds a reserved character");
    return s;
}

Db openConnection(const ConnectionSettings &s, const QString &connectionName)
{
    closeConnection(connectionName);
    QSqlDatabase db;
    switch (s.driver) {
    case DriverKind::Sqlite: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        const QFileInfo fi(s.database);
        if (!s.database.isEmpty() && s.database != QLatin1String(":memory:"))
            QDir().mkpath(fi.absolutePath());
        db.setDatabaseName(s.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        break;
    }
    case DriverKind::Postgres:
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.login);
        db.setPassword(s.password);
        break;
    case DriverKind::Odbc:
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
        // Credentials travel inside the braced connection text only.
        db.setDatabaseName(s.odbcConnectString());
        break;
    }
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(connectionName);
        throw DbError(GenericFailure, QStringLiteral("The database driver for %1 is not installed.")
                                       .arg(driverKindName(s.driver)));
    }
    if (!db.open()) {
        const DbError err = DbError::fromSql(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw err;
    }
    Db handle(connectionName);
    if (s.driver == DriverKind::Sqlite && s.database != QLatin1String(":memory:"))
        handle.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!s.initSql.isEmpty())
        handle.exec(s.initSql);
    return handle;
}

void closeConnection(const QString &connectionName)
{
    Db::forgetPreparedStatements(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace tamberlo
