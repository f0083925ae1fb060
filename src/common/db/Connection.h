#pragma once

#include "common/db/Db.h"

#include <QString>

namespace tamberlo {

enum class DriverKind { Sqlite, Postgres, Odbc };

QString driverKindName(DriverKind k);

// Where one connection goes. The password is never logged, shown or put into an
// error text; describe() leaves it out.
struct ConnectionSettings
{
    DriverKind driver = DriverKind::Sqlite;
    QString database;  // SQLite file path, or PostgreSQL database name
    // The setting that named the SQLite file ("main/database"); empty for the
    // embedded default in the data folder.
    QString databaseSetting;
    QString host;      // PostgreSQL
    int port = 5432;   // PostgreSQL
    QString dsn;       // ODBC data-source name
    QString login;
    QString password;
    // SQL run right after opening (for instance a PostgreSQL search_path).
    QString initSql;
    // How long a statement waits for a lock another connection holds before it
    // fails (PostgreSQL lock timeout, SQLite busy timeout).
    int lockTimeoutSeconds = 10;

    QString describe() const;

    // The ODBC connection text handed to the driver manager: the data-source name
    // with UID and PWD in braces, so that no value can add keys of its own.
    QString odbcConnectString() const;

    // Reads the old "DSN=..;user ID=..;pwd=..;" form. Throws std::invalid_argument
    // naming the fault (never the password).
    static ConnectionSettings fromLegacyString(const QString &text);
};

// Opens a new named connection (replacing one of the same name). Throws DbError.
//
// On PostgreSQL a statement gives up waiting for a lock after the lock timeout,
// the server ends a session left idle inside a transaction (a program frozen
// mid-save would otherwise hold its locks for ever), and TCP keepalives on both
// ends find a peer that vanished. An SQLite file and the folders made for it
// are created private to the user (its -wal and -shm files follow the file).
Db openConnection(const ConnectionSettings &settings, const QString &connectionName);

// Creates the missing folders of a path, each one readable by the user alone
// (the data folder of the embedded databases, say); folders that exist stay as
// they are.
void makePrivateFolders(const QString &path);

// Closes and forgets a named connection.
void closeConnection(const QString &connectionName);

// Called by the database layer after a statement, a begin or an end of a
// transaction failed with no transaction open: when the connection no longer
// answers (the server restarted, or ended the session), it is marked lost.
void checkConnectionAfterFailure(const QString &connectionName);

// Called before a statement or a transaction starts on a connection: one marked
// lost is opened again with its settings. Throws DbError when that fails; the
// mark stays and the next action tries again.
void reopenIfLost(const QString &connectionName);

} // namespace tamberlo
