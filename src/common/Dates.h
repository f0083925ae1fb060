#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace tamberlo {

// The system's short date form with the year in full: the locale's short date
// format whose year, however many letters it has, becomes "yyyy" ("M/d/yy" gives
// "M/d/yyyy"). Date pickers and report titles show dates in this form.
QString shortDateFormat(const QLocale &locale = QLocale());

// A date in that form ("1/5/2026" for 5 January 2026 in the United States form).
QString shortDateText(const QDate &date, const QLocale &locale = QLocale());

// A date format with every year field widened to "yyyy"; quoted text is kept.
QString withFullYear(const QString &format);

} // namespace tamberlo
