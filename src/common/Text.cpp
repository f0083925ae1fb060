/*
 * Small text helpers for fixed-width fields and number texts: padding a text to a width, reading
 * the number a text begins with, and writing a double without an exponent or trailing zeros.
 */
#include "common/Text.h"

#include <cmath>

namespace tamberlo {

QString PadRight(const QString &text, qint16 width, const QString &fill)
{
    QString out;
    for (int i = 0; i < width; ++i) {
        if (i < text.size())
            out += text.at(i);
        else
            out += fill;
    }
    return out;
}

double leadingNumber(const QString &text)
{
    QString number;
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // Only ASCII digits count. A sign is taken only as the first character kept, and a second
        // point stops reading: "-1.5.2" gives -1.5. Blanks are skipped anywhere, so "1 2" gives
        // 12.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number += c;
        } else {
            break;
        }
    }
    return digits ? number.toDouble() : 0.0;
}

QString plainNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole values below 1e15 print as integers, for example 3.0 gives "3". Other values are
    // printed with ten decimals and then trimmed, so 2.50 gives "2.5".
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString s = QString::number(value, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace tamberlo
