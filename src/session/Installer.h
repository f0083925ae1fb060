#pragma once

#include "common/db/Db.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace tamberlo::installer {

// The user master's rules for a new user, wherever one is made (the user
// master, the first start, the admin tool): name and password are taken
// trimmed, neither may be empty, the name holds at most UserNameLength
// characters (the width of User_Name) and the password at most PasswordLength.
inline constexpr int UserNameLength = 50;
inline constexpr int PasswordLength = 10;

// What is wrong with a new user's name and password, as a sentence; empty when
// nothing is. Never quotes the password.
QString newUserFault(const QString &name, const QString &password);

// A user of that name exists already.
class DuplicateUser : public std::invalid_argument
{
public:
    DuplicateUser() : std::invalid_argument("A user of that name exists already.") {}
};

// Every right text the user master can give: m1(0)..m1(4), m2(0)..m2(10), m3(0)..m3(11).
QStringList allRights();

// Adds a user with its rights in one transaction; the password is stored in the
// hash form. Refuses (std::invalid_argument) what newUserFault() names, and
// (DuplicateUser) a name that exists already (compared without regard to case
// and trailing blanks). Returns the new User_Code.
qint64 addUser(const Db &db, const QString &name, const QString &password,
               const QStringList &rights);

bool hasUsers(const Db &db);

struct NewUser
{
    QString name;
    QString password;
};

// The first administrator of an unattended installation, from the variables
// TAMBERLO_ADMIN_USER and TAMBERLO_ADMIN_PASSWORD; nullopt unless both are set.
std::optional<NewUser> administratorFromEnvironment();

// Asks on the terminal for a new password twice, without showing what is typed,
// until it keeps the rules and both answers agree; nullopt at the end of input.
// Reads plain lines when the input is not a terminal.
std::optional<QString> askNewPassword();

// Where no user exists yet, adds the first administrator with every right: from
// administratorFromEnvironment(), else asked on the terminal. Returns false when
// no user could be had (no terminal and no variables, or the input ended); a
// message on stderr then says how to add one. Throws as addUser() does.
bool ensureFirstAdministrator(const Db &db);

} // namespace tamberlo::installer
