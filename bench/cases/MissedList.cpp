// The missed-children list of the first school.
#include "../Bench.h"
#include "BenchScreens.h"

#include "reports/lists/Form1.h"
#include "reports/lists/MissedList.h"

#include <memory>

namespace tamberlo::bench {

namespace {

// The same school twice: the bare path queries by the ID, and the screen picks it by its shown
// name.
const QString School = QStringLiteral("SC1");
const QString SchoolName = QStringLiteral("SCHOOL 001");

const bool missedList = addReport({
    QStringLiteral("missed list"),
    [](const ScreenContext &context) {
        QSqlQuery q = lists::missedChildren(context.MainConnection(), School);
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<Form1>(context);
        // Picked through pickEntry so that Combo3's cascade runs before Get reads the screen.
        pickEntry(screen->Combo3, SchoolName);
        return [screen] {
            screen->Get();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
