/*
 * Builds per-dialect SQL comparison fragments, each paired with a helper that shapes the value
 * bound to its placeholder.
 */
#include "common/db/StoredText.h"

namespace tamberlo {

QString storedIdSql(Dialect d, const QString &column)
{
    // Every dialect other than SqlServer gets RTRIM.
    return d == Dialect::SqlServer ? column : QStringLiteral("RTRIM(%1)").arg(column);
}

QString idEqualsSql(Dialect d, const QString &column)
{
    return storedIdSql(d, column) + QStringLiteral(" = ?");
}

QString sameIdSql(Dialect d, const QString &a, const QString &b)
{
    return storedIdSql(d, a) + QStringLiteral(" = ") + storedIdSql(d, b);
}

QString letterEqualsSql(Dialect d, const QString &column)
{
    // On SqlServer the column is compared as is, against the value letterValue already uppercased.
    return (d == Dialect::SqlServer ? column : QStringLiteral("UPPER(RTRIM(%1))").arg(column))
        + QStringLiteral(" = ?");
}

QString letterValue(const QString &letter)
{
    return letter.trimmed().toUpper();
}

QString letterMatchSql(Dialect d, const QString &column)
{
    // SqlServer and SQLite both get plain LIKE.
    return column + (d == Dialect::Postgres ? QStringLiteral(" ILIKE ?") : QStringLiteral(" LIKE ?"));
}

QString letterPattern(const QString &letter)
{
    // For example, " a " becomes "a%"; the case is left for LIKE or ILIKE to ignore.
    return letter.trimmed() + QLatin1Char('%');
}

QString enrollNoMatchSql(const QString &column)
{
    return column + QStringLiteral(" IN (?, ?)");
}

QVariantList enrollNoForms(const QString &typed)
{
    const QString t = typed.trimmed();
    // For example, " a3 " binds "A3" and "a3" to the two placeholders.
    return {t.toUpper(), t.toLower()};
}

} // namespace tamberlo
