#pragma once

#include "common/Messages.h"
#include "common/sheet/Sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QSqlQuery;

// The parts every report writes into its sheet, as plain functions over a sheet:
// a report's body is a builder over a database and a sheet that shows no box, so
// the same builder serves the screen, the benchmark and the tests.
namespace tamberlo::sheet {

// The colours and font of every report.
inline constexpr Colour Red = 255;
inline constexpr Colour Magenta = 16711935;
inline constexpr Colour Blue = 16711680;
inline const QString ReportFont = QStringLiteral("TIMES NEW ROMAN");
inline const QString HospitalName = QStringLiteral("Orlenfeld");

// Where a screen's title rows differ from the usual ones.
struct TitleRows
{
    int hospitalColumn = 3;   // "Orlenfeld" goes into row 1 here
    int extraTitleRow = 4;    // one more cell in the title font
    int extraTitleColumn = 3;
    bool fitTitleRows = true; // heights of rows 1 to 3 fitted over these columns (else row 1's alone)
    int fitTitleFirstColumn = 3;
    int fitTitleLastColumn = 3;
};

// Clears the whole sheet and writes the title rows: the hospital name in row 1,
// the title in row 3 (running on over the empty cells to its right).
void writeTitleRows(Sheet &s, const QString &title, const TitleRows &rows = {});

// A message for the operator that a builder returns instead of showing it (the
// empty-result notice, say); the screen shows it.
struct Notice
{
    QString text;
    QString title = AppTitle;
    Icon icon = Icon::Critical;
};

// What a report body wrote: the number of list rows, and the notice to show.
struct ReportResult
{
    int rows = 0;
    std::optional<Notice> notice;

    static ReportResult withNotice(const Notice &n) { return ReportResult{0, n}; }
};

// How a list body lays out its rows (headings in row 5, data from row 6, a
// running serial number in column 1).
struct ListLayout
{
    QStringList headings;               // column 1's heading first
    int fittedColumns = 0;              // widths of columns 1 to this fitted to the list
    QList<int> rightAligned;            // right-aligned, wrapped, vertically centred
    QList<std::pair<int, int>> fixedWidths; // column and width, set after the fitting
    QList<std::pair<int, int>> wrapped; // long text columns: width; left, wrapped, bottom
    bool fitWrappedRowHeights = false;  // row heights fitted to the wrapped columns
    Notice emptyNotice;                 // returned when the source has no row
    bool headingsBeforeEmptyCheck = false;
};

// The next row's values (serial number not included); false at the end.
using RowSource = std::function<bool(QStringList &values)>;

// Writes a list body as the layout says, from row 6 on: headings, rows, fonts,
// borders, widths. An empty source writes nothing (the headings only where the
// layout says so) and returns the layout's empty notice.
ReportResult writeList(Sheet &s, const RowSource &next, const ListLayout &layout);
// The same from a statement's result: each value trimmed, a NULL as empty text.
ReportResult writeList(Sheet &s, QSqlQuery &query, const ListLayout &layout);

// The row source of a statement's result: each value trimmed, a NULL as empty text.
RowSource rowsOf(QSqlQuery &query);

// The headings in a row of the given columns (columns whose width the report
// fixes) that do not show whole on one line wrap, here or in a spreadsheet
// program, and the row grows to show their lines: a heading stays inside its
// cell rather than run over its border or lose its last letters, and the
// column keeps its width.
void wrapHeadingsWiderThanTheirColumns(Sheet &s, int row, const QList<int> &columns);

// Rows row1 to row2 that hold a text outside Latin-1 in columns col1 to col2 (a
// child's name in Devanagari or Tamil, say) grow to show it whole: the fonts that
// draw such a text need more height than a row of the report font has, and a
// spreadsheet program draws the row's border through its marks. A row never
// gets lower. Called once fonts, widths and wrapping are set.
void growRowsWithOtherScripts(Sheet &s, int row1, int row2, int col1, int col2);

} // namespace tamberlo::sheet
