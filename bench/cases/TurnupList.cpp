// The turn-up list of the bench district's first block over the bench year,
// with the hospital's diagnoses from the hospital's records.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/Selection.h"
#include "reports/summary/TurnupList.h"
#include "reports/summary/frmturnup.h"

#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

const QString Block = QStringLiteral("BLOCK 1-1");

summary::TurnupFilter filter(const Db &db)
{
    return {QStringLiteral("V"), selection::GetBlockCode(db, Block), QDate(Year, 1, 1), QDate(Year, 12, 31)};
}

const bool turnupList = addReport({
    QStringLiteral("turn-up list"),
    [](const ScreenContext &context) {
        const summary::TurnupFilter f = filter(context.MainConnection());
        QSqlQuery children = summary::turnupChildren(context.MainConnection(), f);
        QStringList numbers;
        qint64 rows = 0;
        for (; children.next(); ++rows)
            numbers << children.value(8).toString();
        QSqlQuery diagnoses = summary::turnupDiagnoses(context.MainConnection(), f);
        fetchAll(diagnoses);
        summary::HospitalDiagnoses(context.HospitalConnection(), numbers);
        return rows;
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<frmturnup>(context);
        screen->DTPicker1->setDate(QDate(Year, 1, 1));
        screen->DTPicker2->setDate(QDate(Year, 12, 31));
        pickEntry(screen->Combo1, QStringLiteral("VISION CENTER"));
        pickEntry(screen->Combo2, Block);
        return [screen] {
            screen->Get();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
