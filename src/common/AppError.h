#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace tamberlo {

// The number the old data layer gave a failure that carried no number of its own;
// operators and support staff know it from the error box.
inline constexpr int GenericFailure = -2147467259;

// A failure that an event handler reports to the operator: a number and a
// description, shown in one error box whatever raised it (the database, the
// report sheet, a workbook file).
class AppError : public std::exception
{
public:
    AppError(int number, QString description)
        : number_(number), description_(std::move(description)), what_(text().toUtf8())
    {
    }

    int number() const { return number_; }
    const QString &description() const { return description_; }
    // "number description", the form of the standard error box.
    QString text() const { return QString::number(number_) + QLatin1Char(' ') + description_; }
    // "number--description", the form some screens show instead.
    QString dashedText() const { return QString::number(number_) + QStringLiteral("--") + description_; }
    const char *what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

} // namespace tamberlo
