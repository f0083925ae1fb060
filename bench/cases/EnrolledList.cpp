// The enrolled-children list of the bench centre over the bench year, and the
// workbook writer on its sheet and on a large sheet of its own.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/XlsWriter.h"
#include "reports/lists/EnrolledList.h"
#include "reports/lists/frmenrolllist.h"

#include <QDateEdit>
#include <QTemporaryDir>

#include <memory>

namespace tamberlo::bench {

namespace {

lists::EnrolledListFilter filter()
{
    // Letter V, BigCentre, an empty third field and the whole bench year.
    return {QStringLiteral("V"), BigCentre, QString(), QDate(Year, 1, 1), QDate(Year, 12, 31)};
}

std::shared_ptr<frmenrolllist> openList(const ScreenContext &context)
{
    // The type is picked before the centre, so Combo1's cascade has run by the time Combo2 is
    // picked by BigCentreName. Combo3 is then left with no entry and no text.
    auto screen = std::make_shared<frmenrolllist>(context);
    screen->DTPicker1->setDate(filter().from);
    screen->DTPicker2->setDate(filter().to);
    pickEntry(screen->Combo1, QStringLiteral("VISION CENTER"));
    pickEntry(screen->Combo2, BigCentreName);
    screen->Combo3->setCurrentIndex(-1);
    screen->Combo3->setEditText(QString());
    return screen;
}

const bool enrolledList = addReport({
    QStringLiteral("enrolled list"),
    [](const ScreenContext &context) {
        QSqlQuery q = lists::enrolledChildren(context.MainConnection(), filter());
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmenrolllist> screen = openList(context);
        return [screen] {
            screen->Get();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
});

// The .xls format holds 65,536 rows: a larger list is timed without its write.
constexpr int XlsRows = 65536;

const bool listWrite = addOperation({
    QStringLiteral(".xls write of the enrolled list"),
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto s = std::make_shared<sheet::Sheet>();
        sheet::writeTitleRows(*s, QStringLiteral("List of Enrolled Child"));
        // The list is built once, outside the timing, so only WriteFile is timed. A sheet past
        // 65,536 rows gives an empty function, which skips the case with the message below.
        const qint64 rows = lists::EnrolledList(context.MainConnection(), filter(), *s).rows;
        if (s->lastRow() > XlsRows)
            return {};
        // The temporary folder is shared with the closure, so it survives every timed write and is
        // removed once the last copy goes. Each call overwrites list.xls.
        auto dir = std::make_shared<QTemporaryDir>();
        return [s, dir, rows] {
            WriteFile(*s, dir->filePath(QStringLiteral("list.xls")));
            // Reports the list's rows, not the sheet's rows, which include the title rows.
            return rows;
        };
    },
    0,
    QStringLiteral("skipped: the list has more rows than an .xls sheet holds (65,536)"),
});

const bool bigWrite = addOperation({
    QStringLiteral(".xls write, 65,536 rows x 8 columns"),
    [](const ScreenContext &) -> std::function<qint64()> {
        // Builds 65,536 rows by 8 columns, that is 524,288 cells such as "R1 C1 TEXT", before any
        // timing.
        auto big = std::make_shared<sheet::Sheet>();
        for (int r = 1; r <= XlsRows; ++r)
            for (int c = 1; c <= 8; ++c)
                big->SetCellText(r, c, QStringLiteral("R%1 C%2 TEXT").arg(r).arg(c));
        // The font and border are set while the whole range is selected, so the writer also has
        // formatting to write for every cell.
        big->SetSelection(1, 1, XlsRows, 8);
        big->SetFont(sheet::ReportFont, 10, false, false, false, false, sheet::Blue);
        big->SetBorder(1, 1, 1, 1, 1, 1, sheet::Blue, sheet::Blue, sheet::Blue, sheet::Blue, sheet::Blue);
        auto dir = std::make_shared<QTemporaryDir>();
        return [big, dir] {
            WriteFile(*big, dir->filePath(QStringLiteral("big.xls")));
            return qint64(XlsRows);
        };
    },
    0.5,
    QString(),
});

} // namespace

} // namespace tamberlo::bench
