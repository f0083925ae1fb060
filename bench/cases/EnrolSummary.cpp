// The centre-wise enrolment summary of the vision centres' children over the
// bench year.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/Text.h"
#include "reports/summary/EnrolSummary.h"
#include "reports/summary/frmenrollrpt.h"

#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

summary::EnrolSummaryFilter filter()
{
    return {QStringLiteral("V"), QDate(Year, 1, 1), QDate(Year, 12, 31)};
}

// Both count the children the table counts.
const bool enrolSummary = addReport({
    QStringLiteral("enrolment summary"),
    [](const ScreenContext &context) {
        return summary::countEnrolments(context.MainConnection(), filter()).enrolledTotal();
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<frmenrollrpt>(context);
        screen->DTPicker1->setDate(filter().from);
        screen->DTPicker2->setDate(filter().to);
        pickEntry(screen->Combo1, QStringLiteral("VISION CENTER"));
        return [screen] {
            screen->Get();
            return qint64(leadingNumber(screen->sheet().GetCellText(14, 2)));
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
