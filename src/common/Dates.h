#pragma once

#include <QDate>
#include <QString>

namespace tamberlo::dates {

// The system's short date form with the year in full: what the screens show and
// the report titles print.
QString shortDateFormat();
QString shortDateText(const QDate &date);

} // namespace tamberlo::dates
