#pragma once

#include "common/db/Db.h"

#include <QStringList>

#include <optional>

namespace tamberlo::schema {

// The two databases the program uses: the screening database with every table of
// the system, and the hospital's own records, read by medical-record number.
enum class Kind { Screening, HospitalRecords };

// The version that upgrade() brings a database to.
int currentVersion(Kind kind);

// The version a database holds now; 0 for a database without our tables.
int installedVersion(const Db &db);

// Creates the tables and installation data of an empty database, or applies the
// steps that an older one lacks, all in one transaction that records the
// versions it reached. An upgrade that starts while another of the same database
// runs waits for it and then finds nothing left to do. Throws DbError; a
// database newer than this program is refused.
void upgrade(const Db &db, Kind kind);

// As upgrade(), but stops after the step of version upTo: a database as an older
// release of the program left it, for tests of the upgrade that follows.
void upgradeTo(const Db &db, Kind kind, int upTo);

// The statements of every step, for a dialect: what upgrade() runs, as text (for
// the administrator of a server the program cannot create tables on itself).
QStringList script(Dialect dialect, Kind kind);

// The most characters a text column of the current schema holds (table and
// column names without regard to case); nullopt for a text of any length and
// for a column that is not text.
std::optional<int> textWidth(const QString &table, const QString &column);

} // namespace tamberlo::schema
