#pragma once

#include "common/db/Dialect.h"

#include <QString>
#include <QVariantList>

// How statements compare what the database stores, the same way on every
// backend.
namespace tamberlo {

// Identifiers and codes (a school's SC_ID wherever it is kept, centre ids kept
// as text, programme and screener type codes) compare without their trailing
// blanks, as SQL Server compares text: older installations stored a school's
// identifier followed by a blank. The form a statement compares is the column
// without its trailing blanks on SQLite and PostgreSQL, where the schema indexes
// that form for the columns that reports join or filter by, and the column
// itself on SQL Server, whose own comparison ignores them (and whose plain
// indexes then serve it).
QString storedIdSql(Dialect d, const QString &column);
// "column = ?" in that form, bound to the identifier trimmed.
QString idEqualsSql(Dialect d, const QString &column);
// Two stored identifiers that are alike but for trailing blanks.
QString sameIdSql(Dialect d, const QString &a, const QString &b);

// A location letter stored in a column of its own (a screening summary's
// Location_ID) equal to the given letter, without trailing blanks and whatever
// the case, as SQL Server compares it: "UPPER(RTRIM(column)) = ?" on SQLite and
// PostgreSQL, the column itself on SQL Server; bound to letterValue(letter).
QString letterEqualsSql(Dialect d, const QString &column);
QString letterValue(const QString &letter);

// The enrolment numbers of one location letter, whatever the letter's case, as
// SQL Server's collation compares them: "column LIKE ?" on SQLite (whose LIKE
// ignores the case of Latin letters), "column ILIKE ?" on PostgreSQL; bound to
// letterPattern(letter).
QString letterMatchSql(Dialect d, const QString &column);
QString letterPattern(const QString &letter);

// One enrolment number as the operator typed it, whatever the letter's case
// ("a3" finds "A3"): "column IN (?, ?)", bound to enrollNoForms(typed), which the
// key's own index serves.
QString enrollNoMatchSql(const QString &column);
QVariantList enrollNoForms(const QString &typed);

} // namespace tamberlo
