#pragma once

#include <QString>

namespace tamberlo {

// The first Width characters of Text, then one copy of Fill for every position
// past the end of Text. A Width of 0 or less gives the empty text.
QString PadRight(const QString &text, qint16 width, const QString &fill);

// The number a count text begins with: blanks are skipped, reading stops at the
// first character that cannot continue the number, and a text that does not
// begin with a number counts 0 ("12 x" is 12, "x12" is 0).
double leadingNumber(const QString &text);

// A number as plain decimal text: no exponent, no trailing zeros after the point.
QString plainNumber(double value);

} // namespace tamberlo
