// The spectacle-prescribed list of the whole state over the vision centres'
// enrolments, and its gender counts.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "reports/followup/SpectacleList.h"
#include "reports/followup/frmspectacle.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

#include <memory>

namespace tamberlo::bench {

namespace {

// Examinations follow the enrolments by up to a few months.
const QDate From(Year, 1, 1);
const QDate To(Year + 1, 6, 30);

followup::ExamListSelection selection(const Db &db)
{
    followup::ExamListSelection s;
    s.place = followup::ExamListSelection::Place::State;
    s.placeCode = db.requiredScalar(QStringLiteral("SELECT State_Code FROM State_Master WHERE State_Name = ?"),
                                    {QStringLiteral("STATE ONE")})
                      .toLongLong();
    s.letter = QStringLiteral("V");
    s.from = From;
    s.to = To;
    return s;
}

std::shared_ptr<frmspectacle> openList(const ScreenContext &context)
{
    auto screen = std::make_shared<frmspectacle>(context);
    screen->DTPicker1->setDate(From);
    screen->DTPicker2->setDate(To);
    screen->TabStrip1->setCurrentIndex(1);
    pickEntry(screen->Combo2, QStringLiteral("STATE ONE"));
    pickEntry(screen->Combo4, QStringLiteral("VISION CENTER"));
    return screen;
}

const bool list = addReport({
    QStringLiteral("spectacle list, state"),
    [](const ScreenContext &context) {
        QSqlQuery q = followup::spectacleChildren(context.MainConnection(), selection(context.MainConnection()));
        return fetchAll(q);
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmspectacle> screen = openList(context);
        return [screen] {
            screen->Get();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    2.0,
});

// Rows: the prescriptions counted.
const bool counts = addReport({
    QStringLiteral("spectacle gender counts, state"),
    [](const ScreenContext &context) {
        return followup::SpectacleGenderCounts(context.MainConnection(), selection(context.MainConnection()))
            .total()
            .toLongLong();
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmspectacle> screen = openList(context);
        return [screen] {
            screen->GenderCount();
            return screen->Text3->text().toLongLong();
        };
    },
    2.0,
});

} // namespace

} // namespace tamberlo::bench
