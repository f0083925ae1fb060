#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tamberlo::store {

// Whether every backend stores a value as it is: a text without the character
// NUL (PostgreSQL refuses it with an error that quotes the statement, SQLite
// keeps it, the ODBC driver cuts the text there), a date of the years 1 to 9999
// (PostgreSQL refuses a later one, SQLite stores it as an empty text).
bool storableText(const QString &text);
bool storableDate(const QDate &date);

// Checks the values a store is about to write into a table of the program
// (column i takes value i), and refuses with DbError, before anything is
// written, what the backends would take differently: a text longer than its
// column holds (PostgreSQL fails with an error of its own, SQLite keeps it
// whole), a text holding NUL, an empty text for a one-letter code, and a date
// that is no date (stored as NULL on one backend and as empty text on the
// other) or outside the years 1 to 9999. NULL passes. The message names the
// column, never the value.
void checkRow(const QString &table, const QStringList &columns, const QVariantList &values);

// The same for the values of an insert of the program, "INSERT INTO table
// (column, ...) VALUES (...)", given in the order of its column list.
void checkInsert(const QString &insertSql, const QVariantList &values);

} // namespace tamberlo::store
