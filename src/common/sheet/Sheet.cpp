/*
 * Keeps a sheet as a vector of rows, each a vector of Cell, grown only as far as written; trailing
 * blank cells and empty rows are trimmed away. Cell texts live in a shared store of chunks,
 * addressed by a span whose high bits name the chunk and whose low bits give the offset. Formats
 * are interned in formats_, id 0 being the default, and each cell holds only an id. The formatting
 * calls act on the selection set by SetSelection or the SetSel* calls. Every change goes through
 * touch, which raises changed once until takeChanges clears the flag.
 */
#include "common/sheet/Sheet.h"

#include "common/sheet/SheetError.h"
#include "common/sheet/SheetMetrics.h"
#include "common/sheet/SheetName.h"

#include <QLocale>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tamberlo::sheet {

namespace {

// Bounds of the arguments the operations take (larger sheets than a file format
// holds are kept; the writer refuses them).
constexpr int MaxRow = 1048576;
constexpr int MaxCol = 16384;

SheetError invalid(const QString &what)
{
    return SheetError(SheetError::InvalidArgument, what);
}

// Position of a cell on the edge of a block, for borders.
enum EdgeMask { TopRow = 1, BottomRow = 2, LeftCol = 4, RightCol = 8 };

} // namespace

// Hash for formatIndex_, which maps each distinct format to its id in formats_.
size_t qHash(const CellFormat &f, size_t seed)
{
    return qHashMulti(seed, f.font.name, f.font.size, f.font.bold, f.font.italic, f.font.underline,
                      f.font.strikeout, f.font.colour, int(f.horizontal), f.wrap, int(f.vertical),
                      f.orientation, f.left.style, f.left.colour, f.right.style, f.right.colour,
                      f.top.style, f.top.colour, f.bottom.style, f.bottom.colour, f.locked);
}

Sheet::Sheet(QObject *parent) : QObject(parent)
{
    // Format 0 is the default: formatAt gives it for any cell not stored, and ClearRange and
    // ClearAll reset cells to it.
    formats_.push_back(CellFormat{});
    formatIndex_.insert(CellFormat{}, 0);
}

void Sheet::check(int row, int col)
{
    if (row < 1 || row > MaxRow)
        throw invalid(QStringLiteral("Row %1 is outside the sheet").arg(row));
    if (col < 1 || col > MaxCol)
        throw invalid(QStringLiteral("Column %1 is outside the sheet").arg(col));
}

void Sheet::touch()
{
    // Only the change from clean to dirty signals, so a report's many writes raise one changed
    // until takeChanges.
    if (!dirty_) {
        dirty_ = true;
        Q_EMIT changed();
    }
}

bool Sheet::takeChanges()
{
    const bool was = dirty_;
    dirty_ = false;
    return was;
}

// Row and column are 1-based and unchecked here; callers call check first. Example: writing (3, 5)
// on an empty sheet makes 3 rows, row 3 with five cells.
Cell &Sheet::at(int row, int col)
{
    if (size_t(row) > rows_.size())
        rows_.resize(size_t(row));
    Row &r = rows_[size_t(row - 1)];
    if (size_t(col) > r.size()) {
        // A new row takes the width of the widest so far at once: a list's rows
        // are written cell by cell from the left.
        rowWidth_ = std::max(rowWidth_, size_t(col));
        if (r.capacity() < size_t(col))
            r.reserve(rowWidth_);
        r.resize(size_t(col));
        // A cache of -1 means unknown and is left so; lastCol recomputes it on demand.
        if (lastColCache_ >= 0 && col > lastColCache_)
            lastColCache_ = col;
    }
    return r[size_t(col - 1)];
}

const Cell *Sheet::cell(int row, int col) const
{
    // Never grows the sheet: anything beyond what is stored reads as absent.
    if (row < 1 || size_t(row) > rows_.size() || col < 1)
        return nullptr;
    const Row &r = rows_[size_t(row - 1)];
    return size_t(col) <= r.size() ? &r[size_t(col - 1)] : nullptr;
}

const CellFormat &Sheet::formatAt(int row, int col) const
{
    const Cell *c = cell(row, col);
    return formats_[c ? c->format : 0];
}

int Sheet::cellsInRow(int row) const
{
    if (row < 1 || size_t(row) > rows_.size())
        return 0;
    return int(rows_[size_t(row - 1)].size());
}

int Sheet::lastCol() const
{
    // Scans every row; trimRow sets the cache back to -1 when the widest row may have shrunk.
    if (lastColCache_ < 0) {
        size_t widest = 0;
        for (const Row &r : rows_)
            widest = std::max(widest, r.size());
        lastColCache_ = int(widest);
    }
    return lastColCache_;
}

void Sheet::trimRow(int row)
{
    if (row < 1 || size_t(row) > rows_.size())
        return;
    Row &r = rows_[size_t(row - 1)];
    const size_t before = r.size();
    // The row's cells beyond a trailing blank go, but rowWidth_ stays as it was.
    while (!r.empty() && r.back().isBlank())
        r.pop_back();
    if (r.size() != before)
        lastColCache_ = -1;
}

void Sheet::trimRows()
{
    while (!rows_.empty() && rows_.back().empty())
        rows_.pop_back();
}

quint32 Sheet::intern(const CellFormat &f)
{
    const auto it = formatIndex_.constFind(f);
    // An equal format already stored gives its existing id, so ids grow only with new formats
    // until ClearAll.
    if (it != formatIndex_.constEnd())
        return *it;
    const quint32 id = quint32(formats_.size());
    formats_.push_back(f);
    formatIndex_.insert(f, id);
    return id;
}

void Sheet::releaseText(Cell &c)
{
    // The characters stay in their chunk; only liveChars_ drops, and compactTexts reclaims them
    // later.
    if (c.kind == Cell::Text)
        liveChars_ -= c.span.size;
    c.kind = Cell::Empty;
    c.number = 0;
}

void Sheet::storeText(Cell &c, const QString &text)
{
    releaseText(c);
    const quint32 n = quint32(text.size());
    constexpr quint32 ChunkSize = 1u << ChunkBits;
    // A text starts where its cell can address it: at most ChunkMask into its
    // chunk. A chunk made for one long text is larger than that, and after
    // ClearAll its room past ChunkMask is not given to the next report's texts.
    const auto fits = [&](const Chunk &chunk) { return chunk.used <= ChunkMask && chunk.used + n <= chunk.capacity; };
    // A chunk once passed over is not revisited until ClearAll or compactTexts sets currentChunk_
    // back to 0.
    while (currentChunk_ < chunks_.size() && !fits(chunks_[currentChunk_]))
        ++currentChunk_;
    if (currentChunk_ == chunks_.size()) {
        Chunk chunk;
        // A text longer than a chunk gets a chunk of its own size.
        chunk.capacity = std::max(ChunkSize, n);
        chunk.data.reset(new char16_t[chunk.capacity]); // left uninitialised: written before read
        chunks_.push_back(std::move(chunk));
    }
    Chunk &chunk = chunks_[currentChunk_];
    // fits guarantees the offset stays within ChunkMask, so it packs into the low bits.
    c.span.start = (quint32(currentChunk_) << ChunkBits) | chunk.used;
    c.span.size = n;
    std::memcpy(chunk.data.get() + chunk.used, text.constData(), size_t(n) * sizeof(char16_t));
    chunk.used += n;
    c.kind = Cell::Text;
    liveChars_ += n;
    // Example: with 1000 live characters, compaction starts once more than 2000 plus one chunk's
    // size have been stored.
    storedChars_ += n;
    // Texts written over and over (a report run again on the same sheet) leave
    // their old characters behind: keep the store within twice what is in use.
    if (storedChars_ > 2 * liveChars_ + qint64(ChunkSize))
        compactTexts();
}

void Sheet::compactTexts()
{
    std::vector<Chunk> old;
    // The old chunks stay alive in old until the loop ends, since every text is copied out of
    // them.
    old.swap(chunks_);
    currentChunk_ = 0;
    storedChars_ = 0;
    liveChars_ = 0;
    for (Row &r : rows_)
        for (Cell &c : r) {
            if (c.kind != Cell::Text)
                continue;
            const char16_t *from = old[c.span.start >> ChunkBits].data.get() + (c.span.start & ChunkMask);
            // Marking the cell empty first keeps storeText's releaseText from subtracting from the
            // freshly zeroed liveChars_. Stored never exceeds live during this pass, so compaction
            // cannot start again inside it.
            c.kind = Cell::Empty;
            storeText(c, QString(reinterpret_cast<const QChar *>(from), qsizetype(c.span.size)));
        }
}

void Sheet::SetCellText(int row, int col, const QString &text)
{
    check(row, col);
    if (text.size() > MaxTextLength)
        throw invalid(QStringLiteral("A cell holds at most %1 characters").arg(MaxTextLength));
    if (text.isEmpty()) {
        const Cell *existing = cell(row, col);
        // Clearing a cell never stored does nothing and does not mark the sheet changed.
        if (!existing)
            return;
        Cell &c = at(row, col);
        releaseText(c);
        trimRow(row);
        trimRows();
    } else {
        storeText(at(row, col), text);
    }
    touch();
}

void Sheet::SetRowTexts(int row, int col, const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    // Both ends and every length are checked before any cell is written, so a rejected call
    // changes nothing.
    check(row, col);
    check(row, col + int(texts.size()) - 1);
    for (const QString &t : texts)
        if (t.size() > MaxTextLength)
            throw invalid(QStringLiteral("A cell holds at most %1 characters").arg(MaxTextLength));
    int last = col + int(texts.size()) - 1;
    // Trailing empty texts over cells not stored are dropped, so blanks never widen the row.
    // Example: col 2 with {"a", "", ""} on a row of 2 cells writes only column 2.
    while (last >= col && texts[last - col].isEmpty() && !cell(row, last))
        --last;
    if (last < col)
        return;
    // Grows the row once, so the loop below can index it directly.
    at(row, last);
    Row &r = rows_[size_t(row - 1)];
    for (int c = col; c <= last; ++c) {
        const QString &t = texts[c - col];
        Cell &cl = r[size_t(c - 1)];
        if (t.isEmpty())
            releaseText(cl);
        else
            storeText(cl, t);
    }
    trimRow(row);
    trimRows();
    touch();
}

void Sheet::SetCellNumber(int row, int col, double value)
{
    check(row, col);
    // NaN and the infinities are refused.
    if (!std::isfinite(value))
        throw invalid(QStringLiteral("A cell cannot hold the number %1").arg(value));
    Cell &c = at(row, col);
    // Releasing first keeps the live character count right when a text becomes a number.
    releaseText(c);
    c.number = value;
    c.kind = Cell::Number;
    touch();
}

QString Sheet::GetCellText(int row, int col) const
{
    check(row, col);
    const Cell *c = cell(row, col);
    if (!c)
        return QString();
    if (c->kind == Cell::Number)
        return QLocale::c().toString(c->number, 'g', 15);
    return textOf(*c).toString();
}

// Each SetSel call sets one corner coordinate without ordering; formatSelection puts the corners
// in order.
void Sheet::SetSelStartRow(int row)
{
    check(row, 1);
    selection_.row1 = row;
}

void Sheet::SetSelStartCol(int col)
{
    check(1, col);
    selection_.col1 = col;
}

void Sheet::SetSelEndRow(int row)
{
    check(row, 1);
    selection_.row2 = row;
}

void Sheet::SetSelEndCol(int col)
{
    check(1, col);
    selection_.col2 = col;
}

void Sheet::SetSelection(int row1, int col1, int row2, int col2)
{
    check(row1, col1);
    check(row2, col2);
    selection_ = Range{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                       std::max(col1, col2)};
}

template<typename Modify>
void Sheet::formatSelection(Modify modify)
{
    // The corners may have been set one by one in any order.
    const Range s{std::min(selection_.row1, selection_.row2), std::min(selection_.col1, selection_.col2),
                  std::max(selection_.row1, selection_.row2), std::max(selection_.col1, selection_.col2)};
    // Cells that share a format before share one after: each old format and edge
    // position is worked out once.
    QHash<quint64, quint32> done;
    // No real key is all ones, so the first cell always looks the table up.
    quint64 lastKey = ~quint64(0);
    quint32 lastFormat = 0;
    for (int r = s.row1; r <= s.row2; ++r) {
        const int rowMask = (r == s.row1 ? TopRow : 0) | (r == s.row2 ? BottomRow : 0);
        // modify receives a copy of the old format and the cell's edge mask.
        at(r, s.col2); // the row reaches the block's last column
        Row &row = rows_[size_t(r - 1)];
        for (int c = s.col1; c <= s.col2; ++c) {
            const int mask = rowMask | (c == s.col1 ? LeftCol : 0) | (c == s.col2 ? RightCol : 0);
            Cell &cell = row[size_t(c - 1)];
            // The format id shifted past 4 mask bits. Example: format 3 at a top-left corner (mask
            // 5) gives key 53.
            const quint64 key = (quint64(cell.format) << 4) | quint64(mask);
            // Neighbouring cells mostly share their key: look the table up only
            // when it changes.
            if (key != lastKey) {
                auto it = done.constFind(key);
                if (it == done.constEnd()) {
                    CellFormat f = formats_[cell.format];
                    modify(f, mask);
                    it = done.insert(key, intern(f));
                }
                lastKey = key;
                lastFormat = *it;
            }
            cell.format = lastFormat;
        }
        // A row extended just to reach the block may now end in blank cells.
        if (size_t(s.col2) == row.size())
            trimRow(r);
    }
    trimRows();
    touch();
}

void Sheet::SetFont(const QString &name, double size, bool bold, bool italic, bool underline,
                    bool strikeout, Colour colour, bool, bool)
{
    if (size <= 0 || size > 409)
        throw invalid(QStringLiteral("Font size %1 is not possible").arg(size));
    // An empty name becomes Arial; a negative colour means automatic, otherwise only the low 24
    // bits are kept. The whole font of each cell is replaced; the last two flags are unused.
    const CellFont font{name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed(), size,
                        bold, italic, underline, strikeout, colour < 0 ? AutoColour : colour & 0xFFFFFF};
    formatSelection([&](CellFormat &f, int) { f.font = font; });
}

void Sheet::SetAlignment(int horizontal, bool wordWrap, int vertical, int orientation)
{
    if (horizontal < 0 || horizontal > 7 || vertical < 0 || vertical > 3)
        throw invalid(QStringLiteral("Alignment %1, %2 is not possible").arg(horizontal).arg(vertical));
    formatSelection([&](CellFormat &f, int) {
        // A value of 0 leaves that direction as it was, while wrap and orientation are always set.
        if (horizontal > 0)
            f.horizontal = HAlign(horizontal);
        if (vertical > 0)
            f.vertical = VAlign(vertical);
        f.wrap = wordWrap;
        f.orientation = orientation;
    });
}

void Sheet::SetBorder(int outline, int left, int right, int top, int bottom, int,
                      Colour outlineColour, Colour leftColour, Colour rightColour, Colour topColour,
                      Colour bottomColour)
{
    // Negative styles are allowed and leave that side as it was; only styles above 13 are refused.
    for (int style : {outline, left, right, top, bottom})
        if (style > 13)
            throw invalid(QStringLiteral("Border style %1 is not possible").arg(style));
    auto colour = [](Colour c) { return c < 0 ? AutoColour : c & 0xFFFFFF; };
    const Edge l{left, colour(leftColour)}, r{right, colour(rightColour)}, t{top, colour(topColour)},
        b{bottom, colour(bottomColour)}, o{outline, colour(outlineColour)};
    formatSelection([&](CellFormat &f, int mask) {
        if (left >= 0)
            f.left = l;
        if (right >= 0)
            f.right = r;
        if (top >= 0)
            f.top = t;
        if (bottom >= 0)
            f.bottom = b;
        // The outline is applied after the sides, so on the block's edges it wins over them.
        if (outline > 0) {
            if (mask & TopRow)
                f.top = o;
            if (mask & BottomRow)
                f.bottom = o;
            if (mask & LeftCol)
                f.left = o;
            if (mask & RightCol)
                f.right = o;
        }
    });
}

void Sheet::MergeCells(int row1, int col1, int row2, int col2)
{
    check(row1, col1);
    check(row2, col2);
    const Range block{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                      std::max(col1, col2)};
    // Any merge overlapping the block is removed; a one-cell block only removes and adds nothing.
    merges_.removeIf([&](const Range &m) { return m.intersects(block); });
    if (block.row1 != block.row2 || block.col1 != block.col2)
        merges_.append(block);
    touch();
}

void Sheet::SetColWidth(int col, int width)
{
    check(1, col);
    if (width < 0 || width > MaxColWidth)
        throw invalid(QStringLiteral("Column width %1 is not possible").arg(width));
    // colWidth falls back to DefaultColWidth for columns never set.
    colWidths_.insert(col, width);
    touch();
}

int Sheet::colWidth(int col) const
{
    return colWidths_.value(col, DefaultColWidth);
}

void Sheet::SetRowHeight(int row, int twips)
{
    check(row, 1);
    // Height is in twips, from 0 to 8192.
    if (twips < 0 || twips > 8192)
        throw invalid(QStringLiteral("Row height %1 is not possible").arg(twips));
    rowHeights_.insert(row, twips);
    touch();
}

int Sheet::rowHeight(int row) const
{
    return rowHeights_.value(row, DefaultRowHeight);
}

namespace {

// Text measures of the cells of one fitting run, looked up once per format.
class Measures
{
public:
    explicit Measures(const Sheet &sheet) : sheet_(sheet), byFormat_(size_t(sheet.formatCount())) {}

    const metrics::TextMeasure &forFormat(quint32 format)
    {
        const metrics::TextMeasure *&m = byFormat_[format];
        if (!m)
            m = &metrics::TextMeasure::of(sheet_.format(format).font);
        return *m;
    }

    // Height of a wrapped text in a column of the given width, here and in the
    // common spreadsheet programs. A list repeats the same texts down a column,
    // so each is measured once per format and width.
    double wrappedHeight(quint32 format, int widthUnits, const QString &text)
    {
        // Keyed by format and width, then by text.
        QHash<QString, double> &known = wrapped_[std::pair(format, widthUnits)];
        const auto it = known.constFind(text);
        if (it != known.constEnd())
            return *it;
        return known[text] = forFormat(format).wrappedCellHeight(text, widthUnits);
    }

private:
    const Sheet &sheet_;
    std::vector<const metrics::TextMeasure *> byFormat_;
    QHash<std::pair<quint32, int>, QHash<QString, double>> wrapped_;
};

bool inMerge(const QList<Range> &merges, int r, int c)
{
    for (const Range &m : merges)
        if (m.contains(r, c))
            return true;
    return false;
}

} // namespace

void Sheet::SetColWidthAuto(int row1, int col1, int row2, int col2, bool setDefaults)
{
    check(row1, col1);
    check(row2, col2);
    // Rows past the last stored row hold nothing and are not read.
    const int r1 = std::min(row1, row2), r2 = std::min(std::max(row1, row2), lastRow());
    const int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
    Measures measures(*this);
    // The summed character advances rank the texts of a column; its few widest
    // are then measured whole, so that kerning and shaping count. The cells are
    // visited row by row, in the order they lie in memory.
    constexpr int Candidates = 4;
    using Best = std::array<std::pair<double, std::pair<QString, quint32>>, Candidates>;
    // Columns beyond the widest stored row have no cells to measure.
    const size_t known = size_t(std::max(0, std::min(c2, lastCol()) - c1 + 1));
    std::vector<Best> best(known);
    std::vector<bool> any(known, false);
    for (int r = r1; r <= r2; ++r) {
        const Row &row = rows_[size_t(r - 1)];
        const int last = std::min(c2, int(row.size()));
        for (int c = c1; c <= last; ++c) {
            const Cell &cl = row[size_t(c - 1)];
            // A merged cell's text spans several columns, so it does not size this one.
            if (cl.kind == Cell::Empty || (!merges_.isEmpty() && inMerge(merges_, r, c)))
                continue;
            const size_t i = size_t(c - c1);
            any[i] = true;
            // A number is measured as GetCellText writes it.
            const QString number = cl.kind == Cell::Number ? GetCellText(r, c) : QString();
            const QStringView text = cl.kind == Cell::Number ? QStringView(number) : textOf(cl);
            const double w = measures.forFormat(cl.format).quickWidth(text);
            Best &b = best[i];
            // Each column keeps its four largest quick widths, sorted descending, so back() is the
            // smallest; the unused slots start at width 0 with empty text.
            if (w > b.back().first) {
                b.back() = {w, {text.toString(), cl.format}};
                std::sort(b.begin(), b.end(), [](const auto &x, const auto &y) { return x.first > y.first; });
            }
        }
    }
    for (int c = c1; c <= c2; ++c) {
        const size_t i = size_t(c - c1);
        if (i >= known || !any[i]) {
            // With no cell to fit, setDefaults sends the column back to the default width.
            if (setDefaults && colWidths_.remove(c))
                touch();
            continue;
        }
        double widest = 0;
        for (const auto &[quick, candidate] : best[i]) {
            if (candidate.first.isEmpty())
                continue;
            // The exact width may differ from the quick one, so the larger of the two counts.
            widest = std::max({widest, quick, measures.forFormat(candidate.second).exactWidth(candidate.first)});
        }
        // Padding on both sides plus one unit, capped at MaxColWidth.
        colWidths_.insert(c, std::min(MaxColWidth, metrics::fittedWidthUnits(widest + 2 * metrics::CellPadding + 1)));
        touch();
    }
}

namespace {

// Sheet pixels of height that a cell's text needs, in the fonts that draw it:
// wrapped text within its column's width, other text one line per line break. 0 for an empty cell and
// for a cell inside a merged block.
double neededHeight(const Sheet &s, Measures &measures, int r, int c)
{
    const Cell *cl = s.cell(r, c);
    if (!cl || cl->kind == Cell::Empty)
        return 0;
    if (!s.mergedBlocks().isEmpty() && inMerge(s.mergedBlocks(), r, c))
        return 0;
    const QString text = cl->kind == Cell::Number ? s.GetCellText(r, c) : s.textOf(*cl).toString();
    if (s.format(cl->format).wrap)
        return measures.wrappedHeight(cl->format, s.colWidth(c), text);
    return measures.forFormat(cl->format).height(text);
}

} // namespace

template<typename Tallest>
void Sheet::fitRowHeights(int row1, int row2, bool setDefaults, Tallest tallestInRow)
{
    const int r1 = std::min(row1, row2), r2 = std::max(row1, row2);
    Measures measures(*this);
    for (int r = r1; r <= r2; ++r) {
        const double tallest =
            tallestInRow(r, [&](int c) { return neededHeight(*this, measures, r, c); });
        // Converted to twips after rounding up, then clamped to 2 to 8192; an empty row keeps its
        // height unless setDefaults removes it.
        if (tallest > 0)
            rowHeights_.insert(r, std::clamp(metrics::twipsFor(std::ceil(tallest + metrics::LinePadding)), 2, 8192));
        else if (setDefaults)
            rowHeights_.remove(r);
        touch();
    }
}

void Sheet::SetRowHeightAuto(int row1, int col1, int row2, int col2, bool setDefaults)
{
    check(row1, col1);
    check(row2, col2);
    const int c1 = std::min(col1, col2), c2 = std::max(col1, col2);
    fitRowHeights(row1, row2, setDefaults, [&](int r, auto &&height) {
        double tallest = 0;
        // Only the stored cells of the row are measured.
        const int last = std::min(c2, cellsInRow(r));
        for (int c = c1; c <= last; ++c)
            tallest = std::max(tallest, height(c));
        return tallest;
    });
}

void Sheet::SetRowHeightAuto(int row1, int row2, const QList<int> &columns, bool setDefaults)
{
    check(row1, 1);
    check(row2, 1);
    // Every listed column is checked before any height changes.
    for (int c : columns)
        check(row1, c);
    fitRowHeights(row1, row2, setDefaults, [&](int, auto &&height) {
        double tallest = 0;
        for (int c : columns)
            tallest = std::max(tallest, height(c));
        return tallest;
    });
}

void Sheet::ClearRange(int row1, int col1, int row2, int col2, int kind)
{
    check(row1, col1);
    check(row2, col2);
    // Kind 1 clears texts and formats, kind 2 formats only, kind 3 texts only; merges are kept
    // only by kind 3.
    if (kind < 1 || kind > 3)
        throw invalid(QStringLiteral("Clear kind %1 is not possible").arg(kind));
    const Range block{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                      std::max(col1, col2)};
    // Rows past the last stored row hold nothing to clear.
    const int lastRowInBlock = std::min(block.row2, lastRow());
    for (int r = block.row1; r <= lastRowInBlock; ++r) {
        Row &row = rows_[size_t(r - 1)];
        const int last = std::min(block.col2, int(row.size()));
        for (int c = block.col1; c <= last; ++c) {
            Cell &cl = row[size_t(c - 1)];
            if (kind != 2)
                releaseText(cl);
            if (kind != 3)
                cl.format = 0;
        }
        trimRow(r);
    }
    trimRows();
    if (kind != 3)
        merges_.removeIf([&](const Range &m) { return m.intersects(block); });
    touch();
}

void Sheet::ClearAll()
{
    // Column widths, the sheet name, the grid-line setting and the print settings are left as they
    // were.
    rows_.clear();
    // The text store keeps its memory for the next report on this sheet.
    for (Chunk &chunk : chunks_)
        chunk.used = 0;
    currentChunk_ = 0;
    liveChars_ = storedChars_ = 0;
    rowWidth_ = 0;
    merges_.clear();
    rowHeights_.clear();
    // Only the default format survives, so ids interned before this are no longer valid.
    formats_.resize(1);
    formatIndex_.clear();
    formatIndex_.insert(formats_.front(), 0);
    lastColCache_ = -1;
    touch();
}

void Sheet::SetSheetName(int sheet, const QString &name)
{
    // The sheet holds one sheet, numbered 1.
    if (sheet != 1)
        throw invalid(QStringLiteral("There is no sheet %1").arg(sheet));
    name_ = validSheetName(name);
    touch();
}

void Sheet::SetShowGridLines(bool show)
{
    showGridLines_ = show;
    touch();
}

void Sheet::SetPrintGridLines(bool print)
{
    // The print settings do not call touch, so changing them does not raise changed.
    print_.gridLines = print;
}

void Sheet::SetPrintHCenter(bool centre)
{
    print_.hCenter = centre;
}

void Sheet::SetPrintHeader(const QString &header)
{
    if (header.size() > 255)
        throw invalid(QStringLiteral("A page header holds at most 255 characters"));
    print_.header = header;
}

void Sheet::SetPrintFooter(const QString &footer)
{
    if (footer.size() > 255)
        throw invalid(QStringLiteral("A page footer holds at most 255 characters"));
    print_.footer = footer;
}

namespace {
double margin(double inches)
{
    // From 0 to 49 inches; NaN also fails the finiteness check.
    if (inches < 0 || inches > 49 || !std::isfinite(inches))
        throw invalid(QStringLiteral("A margin of %1 inches is not possible").arg(inches));
    return inches;
}
} // namespace

void Sheet::SetPrintLeftMargin(double inches)
{
    print_.leftMargin = margin(inches);
}

void Sheet::SetPrintTopMargin(double inches)
{
    print_.topMargin = margin(inches);
}

void Sheet::SetPrintRightMargin(double inches)
{
    print_.rightMargin = margin(inches);
}

void Sheet::SetPrintBottomMargin(double inches)
{
    print_.bottomMargin = margin(inches);
}

void Sheet::SetPrintLandscape(bool landscape)
{
    print_.landscape = landscape;
}

void Sheet::Protect(const QString &password, bool drawingObjects, bool contents, bool scenarios)
{
    // Records the protection settings only; it does not call touch.
    protection_ = Protection{true, password, contents, drawingObjects, scenarios};
}

} // namespace tamberlo::sheet
