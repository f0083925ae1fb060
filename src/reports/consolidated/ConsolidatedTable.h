#pragma once

#include "common/sheet/Sheet.h"

#include <QList>
#include <QString>

#include <functional>

namespace tamberlo::consolidated {

// One row of a block breakdown: the block's name as stored and its figure.
struct BlockFigure
{
    QString block;
    qint64 total = 0;
};

// The table every consolidated sheet writes below the title rows: the heading in
// row 5 ("Sr.", "Particulars", "Data"), then one row after the other from row 6,
// each numbered row with its serial in column 1, its caption in column 2 and its
// figure in column 3; block breakdowns add unnumbered rows per block and a total
// row. Each row's serial and caption are written before its figure is asked for,
// so a failing statement leaves the rows above it and its own caption on the
// sheet. finish() lays the closing format over the table.
//
// Without a sheet the table writes nothing and only asks for the figures: the
// statements of a sheet, run on their own.
class Table
{
public:
    explicit Table(sheet::Sheet *sheet);

    // A count, sum or difference row; returns the figure.
    qint64 count(const QString &caption, const std::function<qint64()> &figure);
    // part x 100 / whole, rounded to two places, followed by "%"; a whole of 0
    // leaves the figure cell empty.
    void percent(const QString &caption, qint64 part, qint64 whole);
    // The caption row (bold blue at once), one row per block with its name
    // trimmed and in lower case, and "Total :- " with the sum of the figures.
    void breakdown(const QString &caption, const std::function<QList<BlockFigure>()> &blocks);
    // A breakdown caption row that carries its own figure and has no block rows.
    qint64 captionCount(const QString &caption, const std::function<qint64()> &figure);
    // An unnumbered caption row between sections; the serial does not advance.
    void section(const QString &caption);

    // The closing format, over rows 5 to the last row written.
    void finish();
    // Bold blue for the caption of a row, after the closing format.
    void emphasise(int row);

    int currentRow() const { return row_; }
    int lastRow() const { return last_; }
    // The rows written below the heading.
    int rows() const { return last_ - HeadingRow; }

    static constexpr int HeadingRow = 5;

private:
    void beginRow(const QString &caption, bool numbered);
    void endRow();
    void setFigure(const QString &text);
    void captionFont(int row, bool bold, sheet::Colour colour);

    sheet::Sheet *s_;
    int serial_ = 1;
    int row_ = HeadingRow + 1;
    int last_ = HeadingRow + 1;
    QList<int> captionRows_;
    QList<int> totalRows_;
};

} // namespace tamberlo::consolidated
