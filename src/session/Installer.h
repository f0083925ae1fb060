#pragma once

#include "common/db/Db.h"

#include <QString>
#include <QStringList>

namespace tamberlo::installer {

// Every right text the user master can give: m1(0)..m1(4), m2(0)..m2(10), m3(0)..m3(11).
QStringList allRights();

// Adds a user with its rights in one transaction; the password is stored in the
// hash form. Refuses (std::invalid_argument) an empty name or password and a name
// that exists already (compared without regard to case and trailing blanks).
// Returns the new User_Code.
qint64 addUser(const Db &db, const QString &name, const QString &password,
               const QStringList &rights);

bool hasUsers(const Db &db);

// Where no user exists yet, asks for the first administrator (from the variables
// TAMBERLO_ADMIN_USER and TAMBERLO_ADMIN_PASSWORD, else on the terminal) and adds
// it with every right. Returns false when no user could be had (no terminal and
// no variables); a message on stderr then says how to add one.
bool ensureFirstAdministrator(const Db &db);

} // namespace tamberlo::installer
