#pragma once

#include <QString>
#include <QStringList>

namespace tamberlo {

// The few differences between the database servers the program runs on.
// Everything else is written as portable SQL with unquoted identifiers.
enum class Dialect { Sqlite, Postgres, SqlServer };

QString dialectName(Dialect d);

// Expands the type tokens of a DDL statement for one dialect:
//   {ident}      integer key assigned by the database on insert
//   {text:N}     variable text of at most N characters
//   {text}       text of any length
//   {date}       calendar date
//   {int}        32-bit integer
//   {bigint}     64-bit integer
QString expandDdl(Dialect d, const QString &ddl);

// The statements that change a column to another type token (as expandDdl
// reads it), keeping its rows. Empty for SQLite, which holds text of any length
// in any text column and cannot change a column's type in place.
QStringList alterColumnTypeSql(Dialect d, const QString &table, const QString &column,
                               const QString &typeToken);

// Drops an index of a table.
QString dropIndexSql(Dialect d, const QString &index, const QString &table);

// Text concatenation of two SQL expressions.
QString concatSql(Dialect d, const QString &a, const QString &b);

// An integer expression rendered as decimal text without padding.
QString intToTextSql(Dialect d, const QString &expr);

} // namespace tamberlo
