#pragma once

#include "common/db/Db.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tamberlo::users {

// The users and their rights (User_Master, User_Rights). Names are looked up
// trimmed; the trailing blanks an older database may hold are ignored.

// Every user name, trimmed, in order of name.
QStringList names(const Db &db);

// The User_Code of the named user; empty text when there is none.
QString codeOf(const Db &db, const QString &name);

// Whether a user of that name exists, without regard to case and trailing blanks.
bool exists(const Db &db, const QString &name);

// The code of the named user when the typed password (trimmed) is theirs: a
// stored hash form must verify; a stored plain password must equal it exactly
// and is then replaced by its hash form. A hash form is never compared as
// plain text. Both comparisons run here: the typed password is never sent to
// the database.
std::optional<QString> login(const Db &db, const QString &name, const QString &typedPassword);

// Stores the hash form of the new password; the number of users changed.
int changePassword(const Db &db, const QString &name, const QString &newPassword);

// The right texts of a user, in the order the database returns them.
QStringList rightsOf(const Db &db, const QString &userCode);

// Replaces every right of a user, all or nothing.
void replaceRights(const Db &db, const QString &userCode, const QStringList &rights);

} // namespace tamberlo::users
