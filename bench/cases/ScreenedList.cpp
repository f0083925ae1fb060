// The screened-children list of the bench centre over the bench year.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "reports/lists/ScreenedList.h"
#include "reports/lists/frmscreenedlist.h"

#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

lists::ScreenedListFilter filter()
{
    return {QStringLiteral("V"), BigCentre, QString(), QDate(Year, 1, 1), QDate(Year, 12, 31),
            lists::EyeCondition::All};
}

const bool screenedList = addReport({
    QStringLiteral("screened list"),
    [](const ScreenContext &context) {
        QSqlQuery q = lists::screenedChildren(context.MainConnection(), filter());
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<frmscreenedlist>(context);
        screen->DTPicker1->setDate(filter().from);
        screen->DTPicker2->setDate(filter().to);
        pickEntry(screen->Combo1, QStringLiteral("VISION CENTER"));
        pickEntry(screen->Combo2, BigCentreName);
        return [screen] {
            screen->Get();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
