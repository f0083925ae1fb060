/*
 * Turns a share into percentage text with exact arithmetic. The signs are set aside, and the
 * magnitudes are scaled to hundredths of a percent in 128-bit integers and rounded half to even.
 * The digits are then built by hand with the locale's decimal point, and percentText only appends
 * the percent sign.
 */
#include "common/Percent.h"

#include <algorithm>

namespace tamberlo {

namespace {

// 64-bit counts times 10,000 need more than 64 bits.
using Wide = __int128;
using UWide = unsigned __int128;

QString digits(UWide n)
{
    QString out;
    do {
        out.append(QChar(u'0' + char16_t(n % 10)));
        n /= 10;
    } while (n != 0);
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

QString percentNumber(qint64 part, qint64 whole, const QLocale &locale)
{
    if (whole == 0)
        return QString();
    const bool negative = (part < 0) != (whole < 0);
    // Negating in the wide type keeps the lowest qint64 from overflowing. Multiplying by 10,000
    // gives hundredths of a percent.
    const UWide n = UWide(part < 0 ? -Wide(part) : Wide(part)) * 10000;
    const UWide d = UWide(whole < 0 ? -Wide(whole) : Wide(whole));

    // Hundredths of a percent, half to even.
    UWide hundredths = n / d;
    const UWide rest = n % d;
    // Example, 1 of 800: 10000 / 800 is 12 with a rest of 400. Twice the rest equals the divisor
    // and 12 is even, so it stays 12 and reads 0.12.
    if (2 * rest > d || (2 * rest == d && hundredths % 2 == 1))
        ++hundredths;

    QString text = digits(hundredths / 100);
    if (const int fraction = int(hundredths % 100); fraction != 0) {
        text += locale.decimalPoint();
        text += QChar(u'0' + char16_t(fraction / 10));
        if (fraction % 10 != 0)
            text += QChar(u'0' + char16_t(fraction % 10));
    }
    // A negative share that rounds to zero is written as 0, not -0.
    if (negative && hundredths != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString percentText(qint64 part, qint64 whole, const QLocale &locale)
{
    const QString number = percentNumber(part, whole, locale);
    return number.isEmpty() ? number : number + QLatin1Char('%');
}

} // namespace tamberlo
