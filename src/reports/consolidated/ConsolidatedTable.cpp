/*
 * Writes the three-column consolidated table one row at a time. Each row method writes the
 * caption, asks its callback for the figure, writes it and advances the row. Rows that need bold
 * captions are remembered in two lists, because finish() lays one plain blue font over the whole
 * body and must then restore them. Every write checks for a null sheet, so the same calls can run
 * only the figures.
 */
#include "reports/consolidated/ConsolidatedTable.h"

#include "common/Percent.h"
#include "common/sheet/ReportBody.h"

namespace tamberlo::consolidated {

namespace {

constexpr int SerialColumn = 1;
constexpr int CaptionColumn = 2;
constexpr int FigureColumn = 3;
constexpr int CaptionWidth = 20000;

// Codes handed to SetAlignment as the horizontal alignment of the current selection.
enum Align { Centred = 3, Right = 4 };

void align(sheet::Sheet &s, int horizontal)
{
    // Acts on whatever range the last SetSelection chose, so callers select first.
    s.SetAlignment(horizontal, true, int(sheet::VAlign::Centre), 0);
}

void font(sheet::Sheet &s, bool bold, sheet::Colour colour)
{
    // Like align, formats the current selection; only boldness and colour vary between callers.
    s.SetFont(sheet::ReportFont, 10, bold, false, false, false, colour, true, true);
}

} // namespace

Table::Table(sheet::Sheet *sheet) : s_(sheet)
{
    // With no sheet, the heading and column width are skipped; the row and serial counters still
    // start at row 6 and serial 1.
    if (!s_)
        return;
    s_->SetCellText(HeadingRow, SerialColumn, QStringLiteral("Sr."));
    s_->SetCellText(HeadingRow, CaptionColumn, QStringLiteral("Particulars"));
    s_->SetCellText(HeadingRow, FigureColumn, QStringLiteral("Data"));
    s_->SetColWidth(CaptionColumn, CaptionWidth);
}

void Table::beginRow(const QString &caption, bool numbered)
{
    if (!s_)
        return;
    // The serial is only written here; callers advance serial_ after the row, so unnumbered rows
    // never consume one.
    if (numbered)
        s_->SetCellText(row_, SerialColumn, QString::number(serial_));
    s_->SetCellText(row_, CaptionColumn, caption);
}

void Table::setFigure(const QString &text)
{
    if (s_)
        s_->SetCellText(row_, FigureColumn, text);
}

void Table::endRow()
{
    // last_ is what finish() uses as the table's bottom edge, so every row-closing path must come
    // through here or past a later endRow.
    last_ = row_;
    ++row_;
}

void Table::captionFont(int row, bool bold, sheet::Colour colour)
{
    // Has no null check of its own; every caller guards s_ first.
    s_->SetSelection(row, CaptionColumn, row, CaptionColumn);
    font(*s_, bold, colour);
}

qint64 Table::count(const QString &caption, const std::function<qint64()> &figure)
{
    beginRow(caption, true);
    // The figure is asked for after the caption is written, so an exception thrown here leaves
    // this caption on the sheet.
    const qint64 value = figure();
    setFigure(QString::number(value));
    endRow();
    ++serial_;
    return value;
}

void Table::percent(const QString &caption, qint64 part, qint64 whole)
{
    beginRow(caption, true);
    setFigure(percentText(part, whole));
    endRow();
    ++serial_;
}

void Table::breakdown(const QString &caption, const std::function<QList<BlockFigure>()> &blocks)
{
    beginRow(caption, true);
    // Bold blue at once, so the caption shows even if the blocks callback fails; finish() repeats
    // it because its blanket font clears bold.
    if (s_)
        captionFont(row_, true, sheet::Blue);
    captionRows_.append(row_);
    const QList<BlockFigure> figures = blocks();
    // Block rows advance row_ directly instead of calling endRow; the total row's endRow then sets
    // last_ past all of them. Blocks of 3 and 5 give two block rows and a total of 8, and the
    // whole breakdown takes one serial.
    ++row_;
    qint64 sum = 0;
    for (const BlockFigure &b : figures) {
        beginRow(b.block.trimmed().toLower(), false);
        setFigure(QString::number(b.total));
        sum += b.total;
        ++row_;
    }
    beginRow(QStringLiteral("Total :- "), false);
    setFigure(QString::number(sum));
    // Remembered so finish() can make the total caption bold magenta and right-aligned.
    totalRows_.append(row_);
    endRow();
    ++serial_;
}

qint64 Table::captionCount(const QString &caption, const std::function<qint64()> &figure)
{
    beginRow(caption, true);
    if (s_)
        captionFont(row_, true, sheet::Blue);
    captionRows_.append(row_);
    const qint64 value = figure();
    setFigure(QString::number(value));
    endRow();
    ++serial_;
    return value;
}

void Table::section(const QString &caption)
{
    beginRow(caption, false);
    endRow();
}

void Table::finish()
{
    if (!s_)
        return;
    sheet::Sheet &s = *s_;
    // The order matters: the blanket caption-and-figure font comes after the serial-column font
    // and before the rows that restore bold, or it would undo them.
    s.SetSelection(HeadingRow, SerialColumn, HeadingRow, FigureColumn);
    font(s, true, sheet::Magenta);
    align(s, Centred);

    s.SetSelection(HeadingRow + 1, SerialColumn, last_, SerialColumn);
    font(s, true, sheet::Blue);
    align(s, Centred);

    s.SetSelection(HeadingRow + 1, FigureColumn, last_, FigureColumn);
    align(s, Right);

    s.SetSelection(HeadingRow + 1, CaptionColumn, last_, FigureColumn);
    font(s, false, sheet::Blue);

    for (const int row : totalRows_) {
        // captionFont leaves the caption cell selected, so the right alignment that follows
        // applies to that cell only.
        captionFont(row, true, sheet::Magenta);
        align(s, Right);
    }
    for (const int row : captionRows_)
        captionFont(row, true, sheet::Blue);

    // Block names may be written in an Indian script.
    sheet::growRowsWithOtherScripts(s, HeadingRow + 1, last_, SerialColumn, FigureColumn);
    // One blue border over the heading and every row written.
    s.SetSelection(HeadingRow, SerialColumn, last_, FigureColumn);
    s.SetBorder(1, 1, 1, 1, 1, 1, sheet::Blue, sheet::Blue, sheet::Blue, sheet::Blue, sheet::Blue);
}

void Table::emphasise(int row)
{
    // Called after finish(), whose blanket font would otherwise clear the bold.
    if (s_)
        captionFont(row, true, sheet::Blue);
}

} // namespace tamberlo::consolidated
