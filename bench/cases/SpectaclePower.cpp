// The spectacle power window: the list by type of the vision centres' children
// over the bench year (with the examinations of the next year's first weeks),
// the block list of one block, and the list of the bench programme.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/Selection.h"
#include "reports/followup/SpectaclePower.h"
#include "reports/followup/frmspectaclepwr.h"

#include <QComboBox>
#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

const QString Block = QStringLiteral("BLOCK 1-1");

followup::SpectaclePowerFilter range()
{
    followup::SpectaclePowerFilter f;
    f.from = QDate(Year, 1, 1);
    f.to = QDate(Year + 1, 3, 31);
    return f;
}

// The window with the dates, the vision centres and the bench centre chosen;
// the block and the programme as given.
std::shared_ptr<frmspectaclepwr> openWindow(const ScreenContext &context, const QString &block,
                                            const QString &programme)
{
    auto screen = std::make_shared<frmspectaclepwr>(context);
    screen->DTPicker1->setDate(range().from);
    screen->DTPicker2->setDate(range().to);
    pickEntry(screen->Combo1, QStringLiteral("VISION CENTER"));
    pickEntry(screen->Combo2, BigCentreName);
    screen->Combo3->setEditText(block);
    if (!programme.isEmpty())
        pickEntry(screen->Combo4, programme);
    return screen;
}

qint64 listed(frmspectaclepwr &screen)
{
    return qint64(screen.sheet().lastRow() - 7);
}

const bool byType = addReport({
    QStringLiteral("spectacle power by type"),
    [](const ScreenContext &context) {
        followup::SpectaclePowerFilter f = range();
        f.letter = QStringLiteral("V");
        QSqlQuery q = followup::spectaclePowers(context.MainConnection(), followup::PowerList::ByType, f);
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmspectaclepwr> screen = openWindow(context, QString(), QString());
        return [screen] {
            screen->Get();
            return listed(*screen);
        };
    },
    1.5,
});

const bool byBlock = addReport({
    QStringLiteral("spectacle power by block"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        followup::SpectaclePowerFilter f = range();
        f.letter = QStringLiteral("V");
        f.blockCode = selection::GetBlockCodeByPrefix(db, Block);
        QSqlQuery q = followup::spectaclePowers(db, followup::PowerList::ByBlock, f);
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmspectaclepwr> screen = openWindow(context, Block, QString());
        return [screen] {
            screen->Get();
            return listed(*screen);
        };
    },
    1.5,
});

const bool byProgramme = addReport({
    QStringLiteral("spectacle power by programme"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        followup::SpectaclePowerFilter f = range();
        f.programme = selection::GetProgrammeCode(db, QStringLiteral("PEMBREL 2016"));
        QSqlQuery q = followup::spectaclePowers(db, followup::PowerList::ByProgramme, f);
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmspectaclepwr> screen = openWindow(context, QString(), QStringLiteral("PEMBREL 2016"));
        return [screen] {
            screen->ProgrammeWise();
            return listed(*screen);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
