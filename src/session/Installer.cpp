#include "session/Installer.h"

#include "session/PasswordHash.h"

#include <QProcessEnvironment>

#include <cstdio>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace tamberlo::installer {

namespace {

QString readLine(bool echo)
{
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty && !echo) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    char buf[512];
    QString line;
    if (std::fgets(buf, sizeof buf, stdin))
        line = QString::fromLocal8Bit(buf).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (tty && !echo) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
    return line;
}

} // namespace

QStringList allRights()
{
    QStringList out;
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
    const QString user = name.trimmed();
    if (user.isEmpty())
        throw std::invalid_argument("the user name is empty");
    if (password.trimmed().isEmpty())
        throw std::invalid_argument("the password is empty");
    Db::Transaction tx(db);
    db.lockTableForWrite(QStringLiteral("User_Master"));
    const auto existing = db.scalar(
        QStringLiteral("SELECT User_Code FROM User_Master WHERE UPPER(RTRIM(User_Name)) = UPPER(?)"),
        {user});
    if (existing)
        throw std::invalid_argument("a user of that name exists already");
    const qint64 code = db.insertReturningKey(
        QStringLiteral("INSERT INTO User_Master (User_Name, Password) VALUES (?, ?)"),
        {user, password::hash(password)}, QStringLiteral("User_Code"));
    for (const QString &right : rights)
        db.exec(QStringLiteral("INSERT INTO User_Rights (User_Code, Access) VALUES (?, ?)"),
                {code, right});
    tx.commit();
    return code;
}

bool ensureFirstAdministrator(const Db &db)
{
    if (hasUsers(db))
        return true;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString name = env.value(QStringLiteral("TAMBERLO_ADMIN_USER"));
    QString pass = env.value(QStringLiteral("TAMBERLO_ADMIN_PASSWORD"));
    if (name.trimmed().isEmpty() || pass.trimmed().isEmpty()) {
        if (!isatty(STDIN_FILENO)) {
            std::fputs("No user exists yet. Set TAMBERLO_ADMIN_USER and TAMBERLO_ADMIN_PASSWORD,\n"
                       "or run tamberlo-admin add-user, to create the first administrator.\n",
                       stderr);
            return false;
        }
        std::fputs("No user exists yet: create the first administrator.\n", stderr);
        while (name.trimmed().isEmpty()) {
            std::fputs("User name: ", stderr);
            name = readLine(true);
            if (std::feof(stdin))
                return false;
        }
        while (true) {
            std::fputs("Password (at most 10 characters): ", stderr);
            pass = readLine(false);
            std::fputs("Password again: ", stderr);
            const QString again = readLine(false);
            if (pass.trimmed().isEmpty() || pass.trimmed().size() > 10)
                std::fputs("The password must have 1 to 10 characters.\n", stderr);
            else if (pass != again)
                std::fputs("The two passwords differ.\n", stderr);
            else
                break;
        }
    }
    addUser(db, name, pass, allRights());
    return true;
}

} // namespace tamberlo::installer
