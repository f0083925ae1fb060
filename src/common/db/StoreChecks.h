#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tamberlo::store {

// Checks the values a store is about to write into a table of the program
// (column i takes value i), and refuses with DbError, before anything is
// written, what the backends would take differently: a text longer than its
// column holds (PostgreSQL fails with an error of its own, SQLite keeps it
// whole), an empty text for a one-letter code, and a date that is no date
// (stored as NULL on one backend and as empty text on the other). NULL passes.
// The message names the column, never the value.
void checkRow(const QString &table, const QStringList &columns, const QVariantList &values);

// The same for the values of an insert of the program, "INSERT INTO table
// (column, ...) VALUES (...)", given in the order of its column list.
void checkInsert(const QString &insertSql, const QVariantList &values);

} // namespace tamberlo::store
