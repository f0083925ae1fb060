#pragma once

#include "common/db/Connection.h"
#include "common/db/Schema.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace tamberlo::test {

// A fresh database for one test, with the current tables and installation data,
// on the backend named by TAMBERLO_TEST_BACKEND (sqlite by default, or postgres,
// described by TAMBERLO_TEST_PG_HOST/PORT/USER/PASSWORD/DB). On PostgreSQL each
// TestDb is a schema of its own, dropped at the end.
class TestDb
{
public:
    ~TestDb();

    // Null (with the reason in *whyNot) when the backend cannot be reached.
    static std::unique_ptr<TestDb> create(QString *whyNot,
                                          schema::Kind kind = schema::Kind::Screening);
    // Whether a missing server must fail the test rather than skip it.
    static bool serverRequired();
    static QString backend();

    const Db &db() const { return db_; }
    // Settings that reach this same database from another connection.
    const ConnectionSettings &settings() const { return settings_; }
    // Another connection to this database (for tests of two operators at once).
    Db connect(const QString &connectionName) const;
    // Settings that reach this same database through the ODBC driver (the data
    // source of TAMBERLO_TEST_ODBC_DSN reaches the PostgreSQL test server);
    // nothing on SQLite or where no data source is set.
    std::optional<ConnectionSettings> odbcSettings() const;

private:
    TestDb() = default;

    ConnectionSettings settings_;
    Db db_;
    QString schemaName_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// The plan the database makes for a statement with these values, one line per
// step. On PostgreSQL reading a table whole is ruled out first: a test's few
// rows would always be read so, whatever indexes there are.
QString queryPlan(const Db &db, const QString &sql, const QVariantList &params = {});

// Whether a plan reads a table's rows from that index alone, without the table:
// "COVERING INDEX ix" in SQLite's words, "Index Only Scan using ix" in
// PostgreSQL's.
bool readsFromIndexAlone(const QString &plan, const QString &index);

} // namespace tamberlo::test

// Puts a fresh TestDb into `target`, a std::unique_ptr<TestDb> (a fixture's
// member, say); skips the test when the backend is absent and was not promised,
// fails it when it was.
#define TAMBERLO_FRESH_DB_INTO(target, ...)                                                    \
    do {                                                                                       \
        QString whyNot_;                                                                       \
        target = ::tamberlo::test::TestDb::create(&whyNot_ __VA_OPT__(, ) __VA_ARGS__);        \
        if (!target) {                                                                         \
            if (::tamberlo::test::TestDb::serverRequired())                                    \
                QFAIL(qPrintable(whyNot_));                                                    \
            QSKIP(qPrintable(whyNot_));                                                        \
        }                                                                                      \
    } while (false)

// Declares `name`, a fresh TestDb, as TAMBERLO_FRESH_DB_INTO fills it.
#define TAMBERLO_FRESH_DB(name, ...)                                                          \
    std::unique_ptr<::tamberlo::test::TestDb> name;                                            \
    TAMBERLO_FRESH_DB_INTO(name __VA_OPT__(, ) __VA_ARGS__)
