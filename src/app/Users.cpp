#include "app/Users.h"

#include "common/ScreenContext.h"
#include "session/PasswordHash.h"

namespace tamberlo::users {

namespace {

// A password an older installation stored in plain text is replaced by its hash
// form once it has been typed correctly, so that the clear text leaves the
// database. The row changes only while it still holds a plain password (a
// password changed meanwhile is in the hash form); the typed password itself
// is never sent. A failure leaves the row for the next login and does not stop
// this one.
void rehashPlain(const Db &db, const QVariant &code, const QString &typed)
{
    try {
        db.exec(QStringLiteral("UPDATE User_Master SET Password = ? WHERE User_Code = ? AND Password NOT LIKE ?"),
                {password::hash(typed), code, password::HashPrefix + QLatin1Char('%')});
    } catch (const DbError &) {
    }
}

} // namespace

QStringList names(const Db &db)
{
    QStringList out;
    for (const QSqlRecord &r :
         db.rows(QStringLiteral("SELECT User_Name FROM User_Master ORDER BY User_Name")))
        out << fieldText(r, 0);
    return out;
}

QString codeOf(const Db &db, const QString &name)
{
    const auto code = db.scalar(
        QStringLiteral("SELECT User_Code FROM User_Master WHERE %1 ORDER BY User_Code").arg(UserNameMatches),
        {name.trimmed()});
    return code ? code->toString().trimmed() : QString();
}

bool exists(const Db &db, const QString &name)
{
    return db
        .scalar(QStringLiteral("SELECT User_Code FROM User_Master "
                               "WHERE UPPER(RTRIM(User_Name)) = UPPER(?)"),
                {name.trimmed()})
        .has_value();
}

std::optional<QString> login(const Db &db, const QString &name, const QString &typedPassword)
{
    const QString user = name.trimmed();
    const QString typed = typedPassword.trimmed();
    if (user.isEmpty())
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT User_Code, Password FROM User_Master WHERE %1 ORDER BY User_Code")
            .arg(UserNameMatches),
        {user});
    for (const QSqlRecord &r : rows) {
        const QVariant code = r.value(0);
        const QVariant stored = r.value(1);
        if (stored.isNull())
            continue;
        if (password::isHashForm(stored.toString())) {
            if (password::verifyHash(stored.toString(), typed))
                return code.toString().trimmed();
            continue;
        }
        // Compared here, not by the database: a typed password never travels
        // to the server, where statements and their values can be logged.
        if (password::constantTimeEquals(stored.toString().toUtf8(), typed.toUtf8())) {
            rehashPlain(db, code, typed);
            return code.toString().trimmed();
        }
    }
    return std::nullopt;
}

int changePassword(const Db &db, const QString &name, const QString &newPassword)
{
    return db.exec(
        QStringLiteral("UPDATE User_Master SET Password = ? WHERE %1").arg(UserNameMatches),
        {password::hash(newPassword), name.trimmed()});
}

QStringList rightsOf(const Db &db, const QString &userCode)
{
    QStringList out;
    for (const QSqlRecord &r :
         db.rows(QStringLiteral("SELECT Access FROM User_Rights WHERE User_Code = ?"),
                 {userCode.toLongLong()}))
        out << fieldText(r, 0);
    return out;
}

void replaceRights(const Db &db, const QString &userCode, const QStringList &rights)
{
    const qint64 code = userCode.toLongLong();
    Db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM User_Rights WHERE User_Code = ?"), {code});
    for (const QString &right : rights)
        db.exec(QStringLiteral("INSERT INTO User_Rights (User_Code, Access) VALUES (?, ?)"),
                {code, right});
    tx.commit();
}

} // namespace tamberlo::users
