/*
 * Creates a throwaway database for one test, either as an SQLite file in a temporary directory or
 * as a schema of its own on a PostgreSQL server chosen by environment variables. A process-wide
 * counter gives each TestDb its own connection name and schema number. create() opens the database
 * and brings it up to the tables of the requested kind, and the destructor drops the PostgreSQL
 * schema and closes the connection. queryPlan and readsFromIndexAlone let tests check whether a
 * statement is served by an index alone.
 */
#include "TestDb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDate>
#include <QProcessEnvironment>
#include <QSqlRecord>
#include <QStringList>

namespace tamberlo::test {

namespace {

// Atomic so that TestDbs created concurrently still get distinct numbers; never reset while the
// process runs.
QAtomicInt counter;

// An unset variable and an empty one both give the fallback.
QString env(const char *name, const QString &fallback = {})
{
    const QString v = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    return v.isEmpty() ? fallback : v;
}

} // namespace

QString TestDb::backend()
{
    return env("TAMBERLO_TEST_BACKEND", QStringLiteral("sqlite"));
}

bool TestDb::serverRequired()
{
    // Only the exact text "1" counts as required.
    return env("TAMBERLO_TEST_REQUIRE_PG") == QLatin1String("1");
}

std::unique_ptr<TestDb> TestDb::create(QString *whyNot, schema::Kind kind)
{
    std::unique_ptr<TestDb> t(new TestDb);
    const int n = counter.fetchAndAddRelaxed(1);
    const QString name = QStringLiteral("test_%1").arg(n);
    try {
        if (backend() == QLatin1String("postgres")) {
            // whyNot must point to a string: it is written without a check on every failing path.
            if (env("TAMBERLO_TEST_PG_HOST").isEmpty()) {
                *whyNot = QStringLiteral("no PostgreSQL test server (TAMBERLO_TEST_PG_HOST unset)");
                return nullptr;
            }
            t->settings_.driver = DriverKind::Postgres;
            t->settings_.host = env("TAMBERLO_TEST_PG_HOST");
            // A port that is not a number becomes 0 through toInt.
            t->settings_.port = env("TAMBERLO_TEST_PG_PORT", QStringLiteral("5432")).toInt();
            t->settings_.login = env("TAMBERLO_TEST_PG_USER");
            t->settings_.password = env("TAMBERLO_TEST_PG_PASSWORD");
            t->settings_.database = env("TAMBERLO_TEST_PG_DB");
            // The process id keeps test processes that share one server apart; for example, pid
            // 4321 and n 7 give t_4321_7.
            t->schemaName_ = QStringLiteral("t_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(n);
            const Db admin = openConnection(t->settings_, name);
            // Dropping first clears a schema left behind by an earlier process that had the same
            // id and number.
            admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(t->schemaName_));
            admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(t->schemaName_));
            // initSql is kept in the settings so that connect() and settings() reach the same
            // schema; it is run here too because this connection is already open.
            t->settings_.initSql = QStringLiteral("SET search_path TO %1").arg(t->schemaName_);
            admin.exec(t->settings_.initSql);
            t->db_ = admin;
        } else {
            t->dir_ = std::make_unique<QTemporaryDir>();
            t->settings_.driver = DriverKind::Sqlite;
            t->settings_.database = t->dir_->filePath(QStringLiteral("test.db"));
            t->db_ = openConnection(t->settings_, name);
        }
        // The tables and installation data are created only after search_path points at the new
        // schema.
        schema::upgrade(t->db_, kind);
    } catch (const DbError &e) {
        *whyNot = QStringLiteral("test database: %1").arg(e.text());
        return nullptr;
    }
    return t;
}

Db TestDb::connect(const QString &connectionName) const
{
    return openConnection(settings_, connectionName);
}

std::optional<ConnectionSettings> TestDb::odbcSettings() const
{
    const QString dsn = env("TAMBERLO_TEST_ODBC_DSN");
    if (settings_.driver != DriverKind::Postgres || dsn.isEmpty())
        return std::nullopt;
    ConnectionSettings s = settings_;
    s.driver = DriverKind::Odbc;
    s.dsn = dsn;
    return s;
}

TestDb::~TestDb()
{
    // The name is taken before closing. Errors from the drop are swallowed so that the destructor
    // does not throw.
    const QString name = db_.connectionName();
    if (!schemaName_.isEmpty() && db_.isOpen()) {
        try {
            db_.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName_));
        } catch (const DbError &) {
        }
    }
    closeConnection(name);
}

namespace {

// A test's value as a literal of the statement.
QString literal(const QVariant &v)
{
    // Integers go in bare, dates as quoted ISO text, and anything else quoted with inner quotes
    // doubled: O'Neil becomes 'O''Neil'.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toString();
    case QMetaType::QDate:
        return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    default:
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
}

} // namespace

QString queryPlan(const Db &db, const QString &sql, const QVariantList &params)
{
    QStringList lines;
    if (db.dialect() == Dialect::Postgres) {
        // PostgreSQL prepares no EXPLAIN: the values go into the text.
        QString explained = QStringLiteral("EXPLAIN ");
        qsizetype next = 0;
        // Each ? is replaced, in order, by the next value; question marks beyond the last value
        // stay as they are.
        for (const QChar c : sql)
            explained += c == QLatin1Char('?') && next < params.size() ? literal(params.at(next++)) : QString(c);
        // This rules out whole-table reads so that the few rows of a test cannot hide whether an
        // index is used.
        db.exec(QStringLiteral("SET enable_seqscan = off"));
        for (const QSqlRecord &r : db.rows(explained))
            lines << r.value(0).toString();
        db.exec(QStringLiteral("RESET enable_seqscan"));
    } else {
        // The step's text is the last column.
        for (const QSqlRecord &r : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params))
            lines << r.value(r.count() - 1).toString();
    }
    return lines.join(QLatin1Char('\n'));
}

bool readsFromIndexAlone(const QString &plan, const QString &index)
{
    // Matching ignores case and accepts either engine's wording, anywhere in the plan.
    return plan.contains(QStringLiteral("COVERING INDEX ") + index, Qt::CaseInsensitive)
        || plan.contains(QStringLiteral("Index Only Scan using ") + index, Qt::CaseInsensitive);
}

} // namespace tamberlo::test
