/*
 * Creates users under the user master's rules and, on first start, the first administrator.
 * newUserFault is the single rule check. addUser applies it, then inside one transaction, with
 * User_Master locked for writing, refuses a duplicate name, inserts the user with a hashed
 * password and adds one User_Rights row per right. ensureFirstAdministrator does nothing when a
 * user exists. Otherwise it takes the administrator from the environment, or else asks on the
 * terminal through readLine and askNewPassword.
 */
#include "session/Installer.h"

#include "common/db/StoreChecks.h"
#include "session/PasswordHash.h"

#include <QProcessEnvironment>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace tamberlo::installer {

namespace {

// Shows the prompt and reads one line of input without its line break; nullopt
// at the end of input. With echo off, what is typed does not show on the
// terminal: echo goes off before the prompt shows, so nothing typed after the
// prompt can appear.
std::optional<QString> readLine(const QString &prompt, bool echo)
{
    termios old{};
    // tty is false when stdin is not a terminal or its attributes cannot be read. Echo is then
    // left untouched and the line is read plainly.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty && !echo) {
        termios quiet = old;
        // Only ECHO is cleared. Canonical mode stays, so input still arrives a whole line at a
        // time. TCSAFLUSH also discards anything typed before the prompt.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::fputs(qPrintable(prompt), stderr);
    std::fflush(stderr);
    char buf[512];
    const bool got = std::fgets(buf, sizeof buf, stdin) != nullptr;
    if (tty && !echo) {
        // The newline is written because the user's Enter was not echoed, which keeps the next
        // prompt on its own line.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
    if (!got)
        return std::nullopt;
    // Both \n and \r are removed, so a line ending in CRLF gives bare text.
    return QString::fromLocal8Bit(buf).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

} // namespace

QString newUserFault(const QString &name, const QString &password)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("The user name is empty.");
    // Counted as the user name box and the database count characters.
    if (name.trimmed().toUcs4().size() > UserNameLength)
        return QStringLiteral("The user name has more than %1 characters.").arg(UserNameLength);
    if (!store::storableText(name))
        return QStringLiteral("The user name holds the character NUL, which cannot be stored.");
    if (password.trimmed().isEmpty())
        return QStringLiteral("The password is empty.");
    if (password.trimmed().toUcs4().size() > PasswordLength)
        return QStringLiteral("The password has more than %1 characters.").arg(PasswordLength);
    return {};
}

QStringList allRights()
{
    QStringList out;
    // The counts 5, 11 and 12 give 28 texts in all, from m1(0) to m3(11).
    const struct { const char *menu; int items; } menus[] = {{"m1", 5}, {"m2", 11}, {"m3", 12}};
    for (const auto &m : menus)
        for (int i = 0; i < m.items; ++i)
            out << QStringLiteral("%1(%2)").arg(QLatin1String(m.menu)).arg(i);
    return out;
}

bool hasUsers(const Db &db)
{
    return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM User_Master")).toLongLong() > 0;
}

qint64 addUser(const Db &db, const QString &name, const QString &password,
               const QStringList &rights)
{
    // Faults are checked before the transaction opens, so a refused user touches no table.
    const QString fault = newUserFault(name, password);
    if (!fault.isEmpty())
        throw std::invalid_argument(fault.toStdString());
    const QString user = name.trimmed();
    Db::Transaction tx(db);
    // The lock is taken before the name check, so that no other writer can add the same name
    // between the check and the insert.
    db.lockTableForWrite(QStringLiteral("User_Master"));
    const auto existing = db.scalar(
        QStringLiteral("SELECT User_Code FROM User_Master WHERE UPPER(RTRIM(User_Name)) = UPPER(?)"),
        {user});
    if (existing)
        throw DuplicateUser();
    const qint64 code = db.insertReturningKey(
        QStringLiteral("INSERT INTO User_Master (User_Name, Password) VALUES (?, ?)"),
        {user, password::hash(password)}, QStringLiteral("User_Code"));
    // There is one row per right text, keyed by the new User_Code. An empty list gives a user with
    // no rights.
    for (const QString &right : rights)
        db.exec(QStringLiteral("INSERT INTO User_Rights (User_Code, Access) VALUES (?, ?)"),
                {code, right});
    // The commit comes only after every insert, so an exception anywhere above leaves the
    // transaction uncommitted.
    tx.commit();
    return code;
}

std::optional<NewUser> administratorFromEnvironment()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString name = env.value(QStringLiteral("TAMBERLO_ADMIN_USER"));
    const QString pass = env.value(QStringLiteral("TAMBERLO_ADMIN_PASSWORD"));
    // A value of blanks alone counts as unset. Both values are returned untrimmed, and addUser
    // trims them.
    if (name.trimmed().isEmpty() || pass.trimmed().isEmpty())
        return std::nullopt;
    return NewUser{name, pass};
}

std::optional<QString> askNewPassword()
{
    while (true) {
        const std::optional<QString> pass =
            readLine(QStringLiteral("Password (at most %1 characters): ").arg(PasswordLength), false);
        if (!pass)
            return std::nullopt;
        const std::optional<QString> again = readLine(QStringLiteral("Password again: "), false);
        if (!again)
            return std::nullopt;
        // Both entries are read before any check. The name "-" passes the name rules, so only
        // password faults are reported.
        const QString fault = newUserFault(QStringLiteral("-"), *pass);
        if (!fault.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(fault));
        else if (*pass != *again)
            std::fputs("The two passwords differ.\n", stderr);
        else
            return pass;
    }
}

bool ensureFirstAdministrator(const Db &db)
{
    if (hasUsers(db))
        return true;
    // The environment's administrator goes through addUser, so a name that breaks the rules throws
    // here, as does a duplicate name.
    if (const std::optional<NewUser> fromEnv = administratorFromEnvironment()) {
        addUser(db, fromEnv->name, fromEnv->password, allRights());
        return true;
    }
    // Without a terminal there is no one to ask, so the message names both ways to add a user and
    // the method returns false.
    if (!isatty(STDIN_FILENO)) {
        std::fputs("No user exists yet. Set TAMBERLO_ADMIN_USER and TAMBERLO_ADMIN_PASSWORD,\n"
                   "or run tamberlo-admin add-user, to create the first administrator.\n",
                   stderr);
        return false;
    }
    std::fputs("No user exists yet: create the first administrator.\n", stderr);
    QString name;
    while (true) {
        const std::optional<QString> line =
            readLine(QStringLiteral("User name (at most %1 characters): ").arg(UserNameLength), true);
        if (!line)
            return false;
        name = *line;
        // The password "-" passes the password rules, so only name faults are reported. The loop
        // repeats until the name is accepted or the input ends.
        const QString fault = newUserFault(name, QStringLiteral("-"));
        if (fault.isEmpty())
            break;
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    }
    const std::optional<QString> pass = askNewPassword();
    if (!pass)
        return false;
    // The name is passed as typed, and addUser trims it.
    addUser(db, name, *pass, allRights());
    return true;
}

} // namespace tamberlo::installer
