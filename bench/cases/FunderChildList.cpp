// The funder programme's children over the bench year, listed by ticking the
// check box of the consolidated-report screen.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "reports/consolidated/FunderChildList.h"
#include "reports/consolidated/frmconsolidation.h"

#include <QCheckBox>
#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

const QDate From(Year, 1, 1);
const QDate To(Year, 12, 31);

const bool funderList = addReport({
    QStringLiteral("funder child list"),
    [](const ScreenContext &context) {
        QSqlQuery q = consolidated::funderChildren(context.MainConnection(), From, To);
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<frmconsolidation>(context);
        screen->DTPicker1->setDate(From);
        screen->DTPicker2->setDate(To);
        return [screen] {
            // Cleared quietly: ticking the box writes the title rows afresh anyway.
            screen->Check1->blockSignals(true);
            screen->Check1->setChecked(false);
            screen->Check1->blockSignals(false);
            screen->Check1->setChecked(true);
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    2.0,
});

} // namespace

} // namespace tamberlo::bench
