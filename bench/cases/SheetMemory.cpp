// What a district's list costs in memory: a sheet of 300,000 rows by 7 columns
// written as a list is written, its size read from the process's resident memory.
#include "../Bench.h"

#include "common/sheet/Sheet.h"

#include <memory>

namespace tamberlo::bench {

namespace {

constexpr int Rows = 300000;
constexpr int Columns = 7;

struct Measured
{
    double bytesPerCell = 0;
};

const bool sheetMemory = [] {
    auto measured = std::make_shared<Measured>();
    return addOperation({
        QStringLiteral("sheet of 300,000 x 7 cells: fill"),
        [measured](const ScreenContext &) -> std::function<qint64()> {
            return [measured] {
                const qint64 before = residentBytes();
                auto s = std::make_unique<sheet::Sheet>();
                QStringList cells(Columns);
                for (int r = 1; r <= Rows; ++r) {
                    // Serial, enrolment number, two names, age, gender, class.
                    cells[0] = QString::number(r);
                    cells[1] = QStringLiteral("V%1").arg(100000 + r);
                    cells[2] = QStringLiteral("CHILD NAME %1").arg(r % 997);
                    cells[3] = QStringLiteral("PARENT NAME %1").arg(r % 991);
                    cells[4] = QString::number(5 + r % 10);
                    cells[5] = r % 2 ? QStringLiteral("F") : QStringLiteral("M");
                    cells[6] = QString::number(1 + r % 8);
                    s->SetRowTexts(r, 1, cells);
                }
                s->SetSelection(1, 1, Rows, Columns);
                s->SetBorder(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
                measured->bytesPerCell = double(residentBytes() - before) / (double(Rows) * Columns);
                return qint64(Rows);
            };
        },
        0,
        QString(),
        [measured] {
            return QStringLiteral("memory %1 bytes per cell (at most 50): %2")
                .arg(measured->bytesPerCell, 0, 'f', 1)
                .arg(measured->bytesPerCell <= 50 ? QStringLiteral("met") : QStringLiteral("NOT met"));
        },
    });
}();

} // namespace

} // namespace tamberlo::bench
