#pragma once

#include <QLocale>
#include <QString>

namespace tamberlo {

// part × 100 ÷ whole, rounded to 2 decimal places with a half going to the even
// neighbour, computed exactly on the integers (no binary fraction can tip a half
// either way), written as the shortest decimal: no trailing zeros, no thousands
// separator, the locale's decimal separator, "-" before a negative value. 1 of 3
// gives 33.33, 1 of 8 gives 12.5, 1 of 800 gives 0.12, 3 of 800 gives 0.38. A whole
// of 0 has no percentage: the text is empty and the cell stays empty.
QString percentNumber(qint64 part, qint64 whole, const QLocale &locale = QLocale());

// The same followed directly by "%": 33.33%, 100%, 0%; empty text for a whole of 0.
QString percentText(qint64 part, qint64 whole, const QLocale &locale = QLocale());

} // namespace tamberlo
