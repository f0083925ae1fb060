/*
 * Validates the values a store is about to write and refuses with DbError what the backends would
 * keep differently. checkInsert pulls the table name and column list out of an insert's text and
 * hands them to checkRow, which walks columns and values pairwise, checking dates for validity and
 * year range, and strings for NUL and against the width schema::textWidth reports. Values of any
 * other type pass unchecked.
 */
#include "common/db/StoreChecks.h"

#include "common/db/Db.h"
#include "common/db/Schema.h"

#include <QDate>
#include <QRegularExpression>

namespace tamberlo::store {

bool storableText(const QString &text)
{
    return !text.contains(QChar(0));
}

bool storableDate(const QDate &date)
{
    return date.year() >= 1 && date.year() <= 9999;
}

void checkRow(const QString &table, const QStringList &columns, const QVariantList &values)
{
    const auto refuse = [](const QString &why) {
        throw DbError(GenericFailure, why + QStringLiteral(" Nothing was saved."));
    };
    // Pairs stop at the shorter list, so surplus values or columns go unchecked.
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i) {
        const QString &column = columns.at(i);
        const QVariant &v = values.at(i);
        if (v.typeId() == QMetaType::QDate) {
            const QDate date = v.toDate();
            if (!date.isValid())
                refuse(QStringLiteral("%1 is not a valid date.").arg(column));
            // Runs after the validity test, so an invalid date gets its own message rather than
            // the range one.
            if (!storableDate(date))
                refuse(QStringLiteral("%1 is not a date of the years 1 to 9999.").arg(column));
            continue;
        }
        if (v.typeId() != QMetaType::QString)
            continue;
        if (!storableText(v.toString()))
            refuse(QStringLiteral("%1 holds the character NUL, which cannot be stored.").arg(column));
        const std::optional<int> width = schema::textWidth(table, column);
        if (!width)
            continue;
        // Counted as the server counts characters, not in UTF-16 units.
        const qsizetype length = v.toString().toUcs4().size();
        // A width of 1 marks a one-letter code, so an empty text is refused there instead of
        // passing the length test.
        if (*width == 1 && length == 0)
            refuse(QStringLiteral("%1 needs its one-letter code.").arg(column));
        if (length > *width)
            refuse(QStringLiteral("%1 holds at most %2 characters.").arg(column).arg(*width));
    }
}

void checkInsert(const QString &insertSql, const QVariantList &values)
{
    // Group 1 is the table name (word characters only), group 2 everything inside the first
    // parentheses.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT INTO (\\w+) \\(([^)]*)\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(insertSql);
    if (!m.hasMatch())
        throw DbError(GenericFailure, QStringLiteral("An insert without its column list."));
    // For example, "(a, b)" splits to "a" and " b", trimmed to "a" and "b".
    QStringList columns = m.captured(2).split(QLatin1Char(','));
    for (QString &c : columns)
        c = c.trimmed();
    checkRow(m.captured(1), columns, values);
}

} // namespace tamberlo::store
