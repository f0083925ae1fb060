// The individual children status sheet of the bench district's first block over
// the bench year, with the hospital's diagnoses from the hospital's records.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/Selection.h"
#include "reports/summary/Form3.h"
#include "reports/summary/StatusSheet.h"
#include "reports/summary/TurnupList.h"

#include <QComboBox>
#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

const QString Block = QStringLiteral("BLOCK 1-1");

std::shared_ptr<Form3> openSheet(const ScreenContext &context)
{
    auto screen = std::make_shared<Form3>(context);
    screen->DTPicker1->setDate(QDate(Year, 1, 1));
    screen->DTPicker2->setDate(QDate(Year, 12, 31));
    pickEntry(screen->Combo1, Block);
    return screen;
}

const bool statusSheet = addReport({
    QStringLiteral("individual children status sheet"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        const summary::StatusSheetFilter f{selection::GetBlockCode(db, Block), QDate(Year, 1, 1),
                                           QDate(Year, 12, 31)};
        QSqlQuery children = summary::statusChildren(db, f);
        QStringList numbers;
        qint64 rows = 0;
        for (const int fields = children.record().count(); children.next(); ++rows) {
            for (int i = 0; i < fields; ++i)
                children.value(i).toString();
            numbers << children.value(8).toString();
        }
        QSqlQuery examinations = summary::statusExaminations(db, f);
        fetchAll(examinations);
        QSqlQuery diagnoses = summary::statusDiagnoses(db, f);
        fetchAll(diagnoses);
        QSqlQuery treatments = summary::statusTreatments(db, f);
        fetchAll(treatments);
        summary::HospitalDiagnoses(context.HospitalConnection(), numbers);
        return rows;
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<Form3> screen = openSheet(context);
        return [screen] {
            screen->Command1_Click();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

// The most memory the Get holds at once, per cell of the sheet it makes: a
// fresh screen each time, so the sheet of a run before is not counted.
constexpr int Columns = 22;
constexpr double MemoryGoal = 50;

const bool statusMemory = [] {
    auto perCell = std::make_shared<double>(0);
    return addOperation({
        QStringLiteral("individual children status sheet: memory"),
        [perCell](const ScreenContext &context) -> std::function<qint64()> {
            return [perCell, context] {
                std::shared_ptr<Form3> screen = openSheet(context);
                const qint64 peak = peakGrowth([&] { screen->Command1_Click(); });
                const qint64 rows = screen->sheet().lastRow() - 5;
                *perCell = rows > 0 ? double(peak) / (double(rows) * Columns) : 0;
                return rows;
            };
        },
        0,
        QString(),
        [perCell] {
            return QStringLiteral("peak memory %1 bytes per cell (at most %2): %3")
                .arg(*perCell, 0, 'f', 1)
                .arg(MemoryGoal)
                .arg(*perCell <= MemoryGoal ? QStringLiteral("met") : QStringLiteral("NOT met"));
        },
    });
}();

} // namespace

} // namespace tamberlo::bench
