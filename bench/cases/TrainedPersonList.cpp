// The trained-person list at its largest: every teacher of the bench programme.
// (A school's or a block's list holds a few persons; its fixed costs of the
// sheet outweigh a statement of a fraction of a millisecond.)
#include "../Bench.h"
#include "BenchScreens.h"

#include "reports/lists/TrainedPersonList.h"
#include "reports/lists/frmtrainedPerlist.h"

#include <memory>

namespace tamberlo::bench {

namespace {

const QString Programme = QStringLiteral("Pembrel2016");

const bool byProgramme = addReport({
    QStringLiteral("trained persons by programme"),
    [](const ScreenContext &context) {
        lists::PersonList list = lists::personsOfArea(
            context.MainConnection(), {lists::PersonArea::Programme, Programme, lists::TeacherType});
        return fetchAll(list.query);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<frmtrainedPerlist>(context);
        pickEntry(screen->Combo2, lists::TeacherType);
        pickEntry(screen->Combo4, QStringLiteral("PEMBREL 2016"));
        return [screen] {
            screen->showProgrammeList();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
