#pragma once

#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// What the tests of the consolidated sheets share: a sheet with the title rows
// as the consolidated screen writes them, and the table read back row by row.
namespace tamberlo::test {

inline std::unique_ptr<sheet::Sheet> titledSheet()
{
    auto s = std::make_unique<sheet::Sheet>();
    sheet::TitleRows rows;
    rows.hospitalColumn = 2;
    rows.extraTitleRow = 4;
    rows.extraTitleColumn = 3;
    rows.fitTitleRows = false;
    sheet::writeTitleRows(*s, QStringLiteral("School eye screening program consolidation report "), rows);
    s->SetColWidth(2, 20000);
    return s;
}

// Rows 5 to the sheet's last row, columns 1 to 3.
inline QList<QStringList> tableOf(const sheet::Sheet &s)
{
    QList<QStringList> rows;
    for (int r = 5; r <= s.lastRow(); ++r)
        rows.append({s.GetCellText(r, 1), s.GetCellText(r, 2), s.GetCellText(r, 3)});
    return rows;
}

// The first difference between two tables (rows counted from sheet row 5), or
// empty text when they agree.
inline QString tableDiff(const QList<QStringList> &actual, const QList<QStringList> &expected)
{
    const auto show = [](const QStringList &row) { return QLatin1Char('[') + row.join(QStringLiteral("|")) + QLatin1Char(']'); };
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QStringList a = actual.value(i), e = expected.value(i);
        if (a != e)
            return QStringLiteral("row %1: got %2, expected %3").arg(i + 5).arg(show(a), show(e));
    }
    return {};
}

} // namespace tamberlo::test

#define COMPARE_TABLE(sheet, expected)                                                             \
    do {                                                                                           \
        const QString diff_ = ::tamberlo::test::tableDiff(::tamberlo::test::tableOf(sheet), expected); \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_));                                              \
    } while (false)
