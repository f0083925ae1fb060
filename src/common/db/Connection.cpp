#include "common/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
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
    // "key=value" parts separated by ';'. A value in braces may hold ';' ("}}"
    // stands for "}"), as in any ODBC connection text. Faults name the part by
    // its position only: a value, and so any piece of text that may belong to
    // a password, never appears in a message.
    ConnectionSettings s;
    s.driver = DriverKind::Odbc;
    bool haveDsn = false;
    int part = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (semi >= 0 && (eq < 0 || semi < eq)) {
            // A part without "=": only blanks may stand there.
            ++part;
            if (!text.mid(i, semi - i).trimmed().isEmpty())
                throw std::invalid_argument(
                    QStringLiteral("connection text: part %1 is not in key=value form").arg(part).toStdString());
            i = semi + 1;
            continue;
        }
        ++part;
        if (eq < 0) {
            if (!text.mid(i).trimmed().isEmpty())
                throw std::invalid_argument(
                    QStringLiteral("connection text: part %1 is not in key=value form").arg(part).toStdString());
            break;
        }
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        QString value;
        i = eq + 1;
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        if (i < n && text.at(i) == QLatin1Char('{')) {
            bool closed = false;
            for (++i; i < n; ++i) {
                if (text.at(i) == QLatin1Char('}')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        ++i;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += text.at(i);
            }
            const qsizetype next = text.indexOf(QLatin1Char(';'), i);
            const QString rest = text.mid(i, next < 0 ? -1 : next - i);
            if (!closed || !rest.trimmed().isEmpty())
                throw std::invalid_argument(
                    QStringLiteral("connection text: the braced value of part %1 is not closed as it should be")
                        .arg(part)
                        .toStdString());
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = text.indexOf(QLatin1Char(';'), eq + 1);
            value = text.mid(eq + 1, next < 0 ? -1 : next - eq - 1);
            i = next < 0 ? n : next + 1;
        }
        if (key == QLatin1String("dsn")) {
            s.dsn = value.trimmed();
            haveDsn = true;
        } else if (key == QLatin1String("user id") || key == QLatin1String("uid")) {
            s.login = value.trimmed();
        } else if (key == QLatin1String("pwd") || key == QLatin1String("password")) {
            s.password = value;
        } else {
            throw std::invalid_argument(
                QStringLiteral("connection text: part %1 is none of DSN, user ID and pwd").arg(part).toStdString());
        }
    }
    if (!haveDsn || s.dsn.isEmpty())
        throw std::invalid_argument("connection text: no DSN");
    if (s.dsn.contains(QLatin1Char('{')) || s.dsn.contains(QLatin1Char('}'))
        || s.dsn.contains(QLatin1Char('=')))
        throw std::invalid_argument("connection text: the DSN holds a reserved character");
    return s;
}

namespace {

// Seconds after which the server ends a session idle inside a transaction. No
// transaction of the program waits for the operator, so one idle this long
// belongs to a program that froze or vanished while holding its locks.
constexpr int IdleInTransactionSeconds = 60;
// TCP keepalives: first probe after this many idle seconds, then every
// interval, given up after count probes without an answer.
constexpr int KeepaliveIdle = 60;
constexpr int KeepaliveInterval = 10;
constexpr int KeepaliveCount = 3;

// The connections this thread opened, with what is needed to open them again.
struct Opened
{
    ConnectionSettings settings;
    bool lost = false;
};
thread_local QHash<QString, Opened> opened;

constexpr int SqliteBusy = 5;

const QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFile::ExeOwner;

} // namespace

void makePrivateFolders(const QString &path)
{
    const QDir dir(path);
    if (dir.exists())
        return;
    makePrivateFolders(QFileInfo(dir.absolutePath()).absolutePath());
    QDir().mkdir(dir.absolutePath(), OwnerOnlyFolder);
}

namespace {

// A new SQLite file is made private before SQLite opens it; SQLite gives its
// -wal and -shm files the permissions of the database file.
void createPrivateFile(const QString &path)
{
    makePrivateFolders(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnlyFile))
        f.close();
}

// Qt's ODBC driver writes the text of every statement that failed to the
// program's warnings, and the server's text quotes the values it refused.
// Those warnings keep their first part ("QODBCResult::exec: Unable to execute
// statement"); the statement log has the failure without the values.
std::atomic<QtMessageHandler> warningsAfterOdbc = nullptr;

void withoutOdbcTexts(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QString shown = text;
    if (text.startsWith(QLatin1String("QODBC"))) {
        const qsizetype quote = text.indexOf(QLatin1Char('"'));
        if (quote >= 0)
            shown = text.left(quote).trimmed();
        while (shown.endsWith(QLatin1Char(':')))
            shown.chop(1);
    }
    if (const QtMessageHandler next = warningsAfterOdbc)
        next(type, context, shown);
}

// Put in front of whatever handles the program's messages now (a test's own
// handler, say), once per handler.
void keepOdbcTextsOutOfWarnings()
{
    static QMutex installing;
    const QMutexLocker locked(&installing);
    const QtMessageHandler previous = qInstallMessageHandler(withoutOdbcTexts);
    if (previous != withoutOdbcTexts)
        warningsAfterOdbc = previous;
}

// What every new session needs before its first statement; run again when a
// lost connection is opened anew.
void prepareSession(const Db &handle, const ConnectionSettings &s)
{
    switch (handle.dialect()) {
    case Dialect::Sqlite:
        if (s.database == QLatin1String(":memory:"))
            break;
        // The mode is kept by the file. The switch needs the file to itself, and
        // SQLite refuses at once rather than wait when another connection holds
        // it (one starting at the same moment sets the mode for both); this
        // session then works in the file's present mode.
        try {
            handle.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        } catch (const DbError &e) {
            if (e.number() != SqliteBusy)
                throw;
        }
        break;
    case Dialect::Postgres:
        // Statements stay prepared for the whole session; each run is still
        // planned for its own values (a plan made once for any value can read a
        // whole district where a sankul's schools were asked for).
        // The reports' statements are short scans and aggregates of a district:
        // compiling them to machine code costs more than running them (a
        // consolidated sheet took twice as long). Parallel workers stay: the
        // scans of a whole district take half the time with them.
        handle.exec(QStringLiteral("SELECT set_config('lock_timeout', ?, false), "
                                   "set_config('idle_in_transaction_session_timeout', ?, false), "
                                   "set_config('tcp_keepalives_idle', ?, false), "
                                   "set_config('tcp_keepalives_interval', ?, false), "
                                   "set_config('tcp_keepalives_count', ?, false), "
                                   "set_config('plan_cache_mode', 'force_custom_plan', false), "
                                   "set_config('jit', 'off', false)"),
                    {QStringLiteral("%1s").arg(s.lockTimeoutSeconds),
                     QStringLiteral("%1s").arg(IdleInTransactionSeconds),
                     QString::number(KeepaliveIdle), QString::number(KeepaliveInterval),
                     QString::number(KeepaliveCount)});
        break;
    case Dialect::SqlServer:
        break;
    }
    if (!s.initSql.isEmpty())
        handle.exec(s.initSql);
}

} // namespace

Db openConnection(const ConnectionSettings &s, const QString &connectionName)
{
    closeConnection(connectionName);
    QSqlDatabase db;
    switch (s.driver) {
    case DriverKind::Sqlite: {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        if (!s.database.isEmpty() && s.database != QLatin1String(":memory:"))
            createPrivateFile(s.database);
        db.setDatabaseName(s.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(s.lockTimeoutSeconds * 1000));
        break;
    }
    case DriverKind::Postgres:
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.login);
        db.setPassword(s.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=15;keepalives=1;keepalives_idle=%1;"
                                            "keepalives_interval=%2;keepalives_count=%3")
                                 .arg(KeepaliveIdle)
                                 .arg(KeepaliveInterval)
                                 .arg(KeepaliveCount));
        break;
    case DriverKind::Odbc:
        keepOdbcTextsOutOfWarnings();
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
    opened.insert(connectionName, Opened{s, false});
    try {
        prepareSession(handle, s);
    } catch (const DbError &) {
        db = QSqlDatabase();
        closeConnection(connectionName);
        throw;
    }
    return handle;
}

void checkConnectionAfterFailure(const QString &connectionName)
{
    const auto it = opened.find(connectionName);
    if (it == opened.end() || it->lost)
        return;
    // A driver may close a connection whose server went away by itself.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QSqlQuery probe(db);
    if (!db.isOpen() || !probe.exec(QStringLiteral("SELECT 1")))
        it->lost = true;
}

void reopenIfLost(const QString &connectionName)
{
    const auto it = opened.find(connectionName);
    if (it == opened.end() || !it->lost)
        return;
    // Statements prepared on the lost session are gone with it.
    Db::forgetPreparedStatements(connectionName);
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    db.close();
    if (!db.open())
        throw DbError::fromSql(db.lastError());
    it->lost = false;
    prepareSession(Db(connectionName), it->settings);
}

void closeConnection(const QString &connectionName)
{
    Db::forgetPreparedStatements(connectionName);
    opened.remove(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace tamberlo
