#include "common/Dates.h"

#include <QLocale>

namespace tamberlo::dates {

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString shortDateText(const QDate &date)
{
    return QLocale().toString(date, shortDateFormat());
}

} // namespace tamberlo::dates
