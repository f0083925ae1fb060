// The eight consolidated sheets over the bench year. Their screen comes with its
// own change; until then each Get is the sheet's builder on a fresh sheet under
// the title rows, as the screen runs it.
#include "../Bench.h"
#include "../Generator.h"

#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"
#include "reports/consolidated/ConsolidatedSheets.h"
#include "reports/consolidated/SheetLayouts.h"

#include <QDate>

namespace tamberlo::bench {

namespace {

using consolidated::ConsolidatedFilter;
using consolidated::SheetLayout;
using Builder = sheet::ReportResult (*)(const Db &, const ConsolidatedFilter &, sheet::Sheet &);

// Which extra narrowing a sheet's filter gets beyond the year and the letter: none, the fixed
// programme code, a sankul or a block.
enum class Choice { None, Programme, Sankul, Block };

// The sheet's choices on the generated district: the year, the letter, and the
// sankul with most summaries of the letter or the first block.
ConsolidatedFilter filter(const Db &db, const QString &letter, Choice choice)
{
    ConsolidatedFilter f;
    f.from = QDate(Year, 1, 1);
    f.to = QDate(Year, 12, 31);
    f.letter = letter;
    switch (choice) {
    case Choice::None:
        break;
    case Choice::Programme:
        f.programmeCode = QStringLiteral("Pembrel2016");
        break;
    case Choice::Sankul:
        // Groups the letter's Screened_School rows by sankul, most rows first; on a tie the lower
        // Sankul_ID wins. With no row, value_or leaves sankulId a null QVariant.
        f.sankulId = db.scalar(QStringLiteral("SELECT Sankul_ID FROM Screened_School WHERE Location_ID = ? "
                                              "GROUP BY Sankul_ID ORDER BY COUNT(*) DESC, Sankul_ID"),
                               {letter})
                         .value_or(QVariant());
        break;
    case Choice::Block:
        // The block with the lowest code. An empty scalar result falls back to a null QVariant, as
        // for the sankul.
        f.blockCode = db.scalar(QStringLiteral("SELECT MIN(Block_Code) FROM Block_Master")).value_or(QVariant());
        break;
    }
    return f;
}

// Registers one report case. The bare path times consolidated::writeSheet with the sheet's layout
// and reports its rows. The screen path returns a closure that runs the sheet's own builder.
bool add(const char *name, const SheetLayout &(*layout)(), Builder builder, const char *letter, Choice choice)
{
    return addReport({
        QStringLiteral("%1 (builder under the title rows)").arg(QLatin1String(name)),
        [=](const ScreenContext &context) {
            const Db &db = context.MainConnection();
            return qint64(consolidated::writeSheet(nullptr, layout(), db, filter(db, QLatin1String(letter), choice)).rows);
        },
        [=](const ScreenContext &context) -> std::function<qint64()> {
            // Taken by value: the returned closure runs after this function has returned, so it
            // keeps its own Db rather than a reference into the context.
            const Db db = context.MainConnection();
            return [=] {
                // The filter is built inside each timed call, so the sankul or block lookup is
                // timed here just as in the bare path.
                const ConsolidatedFilter f = filter(db, QLatin1String(letter), choice);
                sheet::Sheet s;
                sheet::TitleRows rows;
                rows.hospitalColumn = 2;
                rows.fitTitleRows = false;
                // The title rows are written first so that the builder's rows fall beneath them,
                // as on the screen.
                sheet::writeTitleRows(s, QStringLiteral("School eye screening program consolidation report "), rows);
                return qint64(builder(db, f, s).rows);
            };
        },
    });
}

// Runs once during static initialisation and registers all eight cases; the bool exists only to
// force that run. Anganwadi sheets use the letter A, vision-centre sheets V, and hospital sheets
// H.
const bool registered = [] {
    using namespace consolidated;
    add("consolidated anganwadi sheet", layouts::anganwadi, GetAnganwadiRpt, "A", Choice::None);
    add("consolidated anganwadi programme sheet", layouts::anganwadiProgramme, GetAnganwadiProgrammeRpt, "A",
        Choice::Programme);
    add("consolidated vision-centre sheet", layouts::visionCentre, GetVisionCenterRpt, "V", Choice::None);
    add("consolidated vision-centre sankul sheet", layouts::visionCentreSankul, GetVisionCenterSankulRpt, "V",
        Choice::Sankul);
    add("consolidated hospital sheet", layouts::hospital, GetHospitalRpt, "H", Choice::None);
    add("consolidated hospital sankul sheet", layouts::hospitalSankul, GetHospitalSankulRpt, "H", Choice::Sankul);
    add("consolidated hospital block sheet", layouts::hospitalBlock, GetHospitalBlockRpt, "H", Choice::Block);
    // Uses the hospital letter and the block choice, like the hospital block sheet above.
    add("consolidated direct-by-OA sheet", layouts::directByOA, GetDirectByOARpt, "H", Choice::Block);
    return true;
}();

} // namespace

} // namespace tamberlo::bench
