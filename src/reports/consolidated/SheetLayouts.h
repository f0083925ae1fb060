#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"
#include "reports/consolidated/ConsolidatedFigures.h"
#include "reports/consolidated/ConsolidatedSheets.h"

#include <QList>
#include <QString>

// The eight consolidated sheets as lists of rows, and the one writer that turns
// such a list into the table on the sheet.
namespace tamberlo::consolidated {

// One row of a sheet's table, in sheet order.
struct Line
{
    enum Kind {
        Breakdown,    // caption, one row per block, total row
        Count,        // a count, sum or difference
        Percent,      // figure of part x 100 / figure of whole
        CaptionCount, // a breakdown caption carrying its own figure
        Section,      // an unnumbered caption between sections
    };
    Kind kind;
    QString caption;
    Figure figure{What::Enrolled}; // the count, or the part of a percentage
    Figure whole{What::Enrolled};
    bool emphasised = false; // its caption bold blue once the table is formatted
};

struct SheetLayout
{
    Narrowing narrowing = Narrowing::None;
    Places places = Places::ScreeningSummaries;
    QString screener; // Screened_By of the screening the sheet is about
    QList<Line> lines;
};

// Writes the table of a layout below the title rows, from row 5 down, and lays
// the closing format over it. A sankul sheet without a sankul chosen writes
// nothing and returns the notice that asks for one. Without a sheet (nullptr)
// only the statements run; the result's rows are the table rows the sheet has.
sheet::ReportResult writeSheet(sheet::Sheet *s, const SheetLayout &layout, const Db &db,
                               const ConsolidatedFilter &filter);

namespace layouts {
const SheetLayout &anganwadi();
const SheetLayout &anganwadiProgramme();
const SheetLayout &visionCentre();
const SheetLayout &visionCentreSankul();
const SheetLayout &hospital();
const SheetLayout &hospitalSankul();
const SheetLayout &hospitalBlock();
const SheetLayout &directByOA();
} // namespace layouts

} // namespace tamberlo::consolidated
