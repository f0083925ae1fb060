/*
 * Widens the year in a locale's short date format to four digits and formats dates with it;
 * withFullYear scans once, tracking quoted text.
 */
#include "common/Dates.h"

namespace tamberlo {

QString withFullYear(const QString &format)
{
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote opens or closes literal text, so letters inside quotes are copied as they are.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += c;
        } else if (!quoted && c == QLatin1Char('y')) {
            // A year run of any length becomes one "yyyy": "dd.MM.yy" gives "dd.MM.yyyy".
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('y'))
                ++i;
            out += QLatin1String("yyyy");
        } else {
            out += c;
        }
    }
    return out;
}

QString shortDateFormat(const QLocale &locale)
{
    return withFullYear(locale.dateFormat(QLocale::ShortFormat));
}

QString shortDateText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, shortDateFormat(locale));
}

} // namespace tamberlo
