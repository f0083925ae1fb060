#include "common/sheet/ReportBody.h"

#include "common/sheet/SheetMetrics.h"

#include <algorithm>

#include <QSqlQuery>
#include <QSqlRecord>

namespace tamberlo::sheet {

void writeTitleRows(Sheet &s, const QString &title, const TitleRows &t)
{
    s.SetShowGridLines(false);
    s.ClearAll();
    s.SetCellText(1, t.hospitalColumn, HospitalName);
    s.SetSelection(1, t.hospitalColumn, 1, t.hospitalColumn);
    s.SetFont(ReportFont, 15, true, false, true, false, Red, true, true);
    s.SetCellText(3, 1, title);
    s.SetSelStartRow(3);
    s.SetSelStartCol(1);
    s.SetSelEndRow(3);
    s.SetSelEndCol(8);
    s.SetFont(ReportFont, 10, true, false, true, false, Red, true, true);
    s.SetSelection(t.extraTitleRow, t.extraTitleColumn, t.extraTitleRow, t.extraTitleColumn);
    s.SetFont(ReportFont, 10, true, false, true, false, Red, true, true);
    if (t.fitTitleRows)
        s.SetRowHeightAuto(1, t.fitTitleFirstColumn, 3, t.fitTitleLastColumn, false);
    else
        // The hospital name's larger font still needs a taller row than a new
        // row has: at the default height spreadsheet programs cut its letters
        // and its underline.
        s.SetRowHeightAuto(1, t.hospitalColumn, 1, t.hospitalColumn, false);
}

namespace {

// A value as a list shows it: trimmed, a NULL as empty text (the list goes on).
QString listed(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const QString text = v.toString();
    // Most values have no blank at either end: spare them the trimmed copy (and
    // read the ends through the const text, which does not detach it).
    if (!text.isEmpty() && (text.at(0).isSpace() || text.at(text.size() - 1).isSpace()))
        return text.trimmed();
    return text;
}

} // namespace

RowSource rowsOf(QSqlQuery &query)
{
    const int fields = query.record().count();
    return [&query, fields](QStringList &values) {
        if (!query.next())
            return false;
        values.resize(fields);
        for (int f = 0; f < fields; ++f)
            values[f] = listed(query.value(f));
        return true;
    };
}

namespace {

// Fits a row's height to its tallest cell among the columns, never lower than it is.
void growToFit(Sheet &s, int row, const QList<int> &columns)
{
    const int before = s.rowHeight(row);
    s.SetRowHeightAuto(row, row, columns, false);
    if (s.rowHeight(row) < before)
        s.SetRowHeight(row, before);
}

bool latin1(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 256; });
}

QList<int> columnsFrom(int col1, int col2)
{
    QList<int> columns;
    for (int c = col1; c <= col2; ++c)
        columns << c;
    return columns;
}

// The list body around a source of rows: fill(cells) puts the next row's values
// into cells[1] on (cells[0] takes the serial number) and says false at the end.
template <typename Fill>
ReportResult writeRows(Sheet &s, const ListLayout &layout, Fill fill)
{
    const int columns = int(layout.headings.size());
    auto headings = [&] {
        for (int c = 0; c < columns; ++c)
            s.SetCellText(5, c + 1, layout.headings[c]);
        s.SetSelection(5, 1, 5, columns);
        s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    };
    if (layout.headingsBeforeEmptyCheck)
        headings();
    QStringList cells;
    if (!fill(cells))
        return ReportResult::withNotice(layout.emptyNotice);
    if (!layout.headingsBeforeEmptyCheck)
        headings();

    // Rows with text in another script (a child's name in Devanagari, say): the
    // fonts that draw it may need more height than a row has.
    QList<int> otherScripts;
    int row = 6;
    do {
        cells[0] = QString::number(row - 5);
        s.SetRowTexts(row, 1, cells);
        if (!std::all_of(cells.cbegin(), cells.cend(), [](const QString &text) { return latin1(text); }))
            otherScripts << row;
        ++row;
    } while (fill(cells));
    const int last = row - 1;

    if (layout.fittedColumns > 0)
        s.SetColWidthAuto(5, 1, last, layout.fittedColumns, true);
    s.SetSelection(6, 1, last, columns);
    s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    s.SetSelection(5, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    for (int c : layout.rightAligned) {
        s.SetSelection(5, c, last, c);
        s.SetAlignment(4, true, 2, 0);
    }
    for (const auto &[c, width] : layout.fixedWidths)
        s.SetColWidth(c, width);
    QList<int> wrappedColumns;
    for (const auto &[c, width] : layout.wrapped) {
        s.SetColWidth(c, width);
        s.SetSelection(5, c, last, c);
        s.SetAlignment(2, true, 3, 0);
        wrappedColumns << c;
    }
    // Over all wrapped columns at once, so the tallest cell of a row sets its height.
    if (layout.fitWrappedRowHeights && !wrappedColumns.isEmpty())
        s.SetRowHeightAuto(5, last, wrappedColumns, true);
    // A right-aligned column's heading wraps: where it needs a second line, the
    // heading row grows to show it.
    if (!layout.rightAligned.isEmpty())
        growToFit(s, 5, layout.rightAligned);
    QList<int> fixed;
    for (const auto &[c, width] : layout.fixedWidths)
        fixed << c;
    wrapHeadingsWiderThanTheirColumns(s, 5, fixed);
    // Rows with text in another script grow to show it whole, as a spreadsheet
    // program shows them.
    const QList<int> allColumns = columnsFrom(1, columns);
    for (int r : otherScripts)
        growToFit(s, r, allColumns);
    return ReportResult{last - 5, std::nullopt};
}

} // namespace

void wrapHeadingsWiderThanTheirColumns(Sheet &s, int row, const QList<int> &columns)
{
    QList<int> wrapped;
    for (int c : columns) {
        const Cell *cell = s.cell(row, c);
        if (!cell || cell->kind != Cell::Text)
            continue;
        const CellFormat &f = s.format(cell->format);
        const QString text = s.textOf(*cell).toString();
        if (!f.wrap && !text.contains(QLatin1Char('\n'))
            && !metrics::TextMeasure::of(f.font).fitsOneLine(text, s.colWidth(c))) {
            s.SetSelection(row, c, row, c);
            s.SetAlignment(0, true, 0, 0);
        }
        if (s.formatAt(row, c).wrap)
            wrapped << c;
    }
    if (!wrapped.isEmpty())
        growToFit(s, row, wrapped);
}

void growRowsWithOtherScripts(Sheet &s, int row1, int row2, int col1, int col2)
{
    const QList<int> columns = columnsFrom(col1, col2);
    for (int r = row1; r <= std::min(row2, s.lastRow()); ++r)
        for (int c = col1, last = std::min(col2, s.cellsInRow(r)); c <= last; ++c)
            if (!latin1(s.textOf(*s.cell(r, c)))) {
                growToFit(s, r, columns);
                break;
            }
}

ReportResult writeList(Sheet &s, QSqlQuery &query, const ListLayout &layout)
{
    const int fields = query.record().count();
    // Straight from the result into the row's cells, without a list between.
    return writeRows(s, layout, [&](QStringList &cells) {
        if (!query.next())
            return false;
        cells.resize(fields + 1);
        for (int f = 0; f < fields; ++f)
            cells[f + 1] = listed(query.value(f));
        return true;
    });
}

ReportResult writeList(Sheet &s, const RowSource &next, const ListLayout &layout)
{
    QStringList values;
    return writeRows(s, layout, [&](QStringList &cells) {
        if (!next(values))
            return false;
        cells.resize(values.size() + 1);
        std::copy(values.cbegin(), values.cend(), cells.begin() + 1);
        return true;
    });
}

} // namespace tamberlo::sheet
