#include "common/sheet/SheetPrinter.h"

#include "common/Dates.h"
#include "common/Seams.h"
#include "common/sheet/CellPainting.h"
#include "common/sheet/Printing.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"
#include "common/sheet/SheetMetrics.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>

namespace tamberlo::sheet {

namespace {

constexpr double PixelsPerInch = 96.0;

double colPx(const Sheet &s, int c) { return metrics::columnPixels(s.colWidth(c)); }
double rowPx(const Sheet &s, int r) { return metrics::rowPixels(s.rowHeight(r)); }

// How far past its cell a text that runs on may print: over the empty cells
// after it on the page and, past the page's last column, over the blank paper
// up to its right edge, so that a long title ends on the page.
double runOnRoom(const Sheet &s, int row, int col, int pageLastCol, double cellRight, double paperRight)
{
    double right = cellRight;
    for (int next = col + 1; next <= pageLastCol; ++next) {
        const Cell *n = s.cell(row, next);
        if (n && n->kind != Cell::Empty)
            return right - cellRight;
        right += colPx(s, next);
    }
    return std::max(right, paperRight) - cellRight;
}

// The last row and column that print anything: a text, a number or a border,
// and the whole of a merged block that holds a text. A cell that only carries
// a font (the title row formatted to column 8) prints nothing.
std::pair<int, int> printedExtent(const Sheet &s)
{
    int lastRow = 0, lastCol = 0;
    for (int r = 1; r <= s.lastRow(); ++r)
        for (int c = s.cellsInRow(r); c > 0; --c) {
            const Cell *cell = s.cell(r, c);
            const CellFormat &f = s.format(cell->format);
            if (cell->kind != Cell::Empty || f.left.style || f.right.style || f.top.style || f.bottom.style) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
                break;
            }
        }
    for (const Range &m : s.mergedBlocks()) {
        const Cell *first = s.cell(m.row1, m.col1);
        if (first && first->kind != Cell::Empty) {
            lastRow = std::max(lastRow, m.row2);
            lastCol = std::max(lastCol, m.col2);
        }
    }
    return {lastRow, lastCol};
}

// Bands of consecutive rows or columns that fit a length; at least one each.
template<typename Size>
QList<std::pair<int, int>> bands(int count, double room, Size size)
{
    QList<std::pair<int, int>> out;
    int start = 1;
    double used = 0;
    for (int i = 1; i <= count; ++i) {
        const double s = size(i);
        if (i > start && used + s > room) {
            out.append({start, i - 1});
            start = i;
            used = 0;
        }
        used += s;
    }
    out.append({start, std::max(start, count)});
    return out;
}

const Range *mergeAt(const Sheet &s, int r, int c)
{
    for (const Range &m : s.mergedBlocks())
        if (m.contains(r, c))
            return &m;
    return nullptr;
}

// Inches between a header or footer and the cells.
constexpr double BandGap = 0.1;

// Whether a header or footer text prints anything.
bool printsText(const QString &text)
{
    const SheetPrinter::Sections s = SheetPrinter::expand(text, QStringLiteral("A"), 1, 1);
    return !(s.left.trimmed().isEmpty() && s.centre.trimmed().isEmpty() && s.right.trimmed().isEmpty());
}

// The pages across a sheet: which columns each shows and where they print,
// for a text that runs on over the columns of several of them. Places across
// the sheet are in sheet pixels from the left of column 1; places on a page in
// sheet pixels from the paper's left edge.
class AcrossPages
{
public:
    struct Band
    {
        int col1, col2;
        double left;  // where col1 prints on its page
        double reach; // how far across the sheet a text may print on the page
    };

    // The pages' columns in the order they print; left and room the printed
    // part of the paper, paper its width.
    AcrossPages(const Sheet &s, const QList<SheetPrinter::Page> &pages, double left, double room, double paper,
                bool centre)
    {
        int lastCol = 1;
        for (const SheetPrinter::Page &pg : pages)
            lastCol = std::max(lastCol, pg.col2);
        x_.assign(size_t(lastCol) + 2, 0.0);
        for (int c = 1; c <= lastCol; ++c)
            x_[size_t(c) + 1] = x_[size_t(c)] + colPx(s, c);
        for (const SheetPrinter::Page &pg : pages) {
            if (!bands_.empty() && bands_.back().col1 == pg.col1)
                continue;
            const double width = x(pg.col2 + 1) - x(pg.col1);
            const double bandLeft = left + (centre ? std::max(0.0, (room - width) / 2) : 0);
            // Beside the page's last column the paper is blank up to the
            // margin: a text may go on there. On the last page across it
            // goes on to the paper's edge.
            const bool last = pg.col2 == lastCol;
            const double right = last ? paper : std::max(bandLeft + width, left + room);
            bands_.push_back({pg.col1, pg.col2, bandLeft, x(pg.col1) + right - bandLeft});
        }
    }

    double x(int col) const { return x_[size_t(col)]; }
    int count() const { return int(bands_.size()); }
    const Band &band(int i) const { return bands_[size_t(i)]; }
    int bandOf(int col) const
    {
        int i = 0;
        while (i + 1 < count() && bands_[size_t(i) + 1].col1 <= col)
            ++i;
        return i;
    }
    // Whether a page is the last that a text ending by `end` across the sheet
    // reaches, and how far across the sheet that text may print on the page:
    // on the last, as far as `end`.
    bool lastFor(int i, double end) const { return i + 1 == count() || x(band(i + 1).col1) >= end; }
    double reach(int i, double end) const { return lastFor(i, end) ? end : std::min(end, band(i).reach); }
    // How wide a text starting at a page's first column may print on the page.
    double roomOn(int i, double end) const
    {
        return std::min(end, band(i).reach) - x(band(i).col1) - metrics::CellPadding;
    }

    // The characters of a text printed on one page across: [from, to) of the
    // text, starting at `at` across the sheet. The blanks a page's edge broke
    // the text at are left out: an underline would run on under them.
    struct Slice
    {
        int band, from, to;
        double at;
    };
    // A text on one line that starts at `start` across the sheet and must end
    // by `end`, cut into the slices the pages across print, from the page of
    // its first column on. A page's edge breaks it as a wrapped line breaks:
    // the words that fit stay on the page (they may print on over the blank
    // paper beside its last column), and the next page goes on with the next
    // word from its own first column. A word that does not fit what is left
    // of a page goes whole to the next, unless it is wider than the next
    // page's room: then it is cut between two characters where it starts,
    // fills what is left of the page and goes on over the next pages. A word
    // that would leave the last page more than it can hold is cut too: the
    // text's end is not lost for a whole word. The last page the text
    // reaches takes the rest. pos gives where each position of the text lies.
    std::vector<Slice> split(const QString &text, const std::vector<double> &pos, double start, double end) const
    {
        const int n = int(text.size());
        const std::vector<bool> mayStart = metrics::lineStarts(text);
        // Where the word starting at a position ends: where the next line may start.
        const auto wordEndAfter = [&](int q) {
            do
                ++q;
            while (q < n && !mayStart[size_t(q)]);
            return q;
        };
        std::optional<QTextBoundaryFinder> characters; // made for the first word cut inside
        std::vector<Slice> slices;
        const int first = bandOf(colAt(start));
        for (int b = first, from = 0; b < count() && from < n; ++b) {
            // Where the slice starts across the sheet.
            const double at = b == first ? start : x(band(b).col1) + metrics::CellPadding;
            // Where the text up to a position ends across the sheet.
            const auto endOf = [&](int to) { return at + span(text, pos, from, to); };
            int to = n;
            if (!lastFor(b, end)) {
                const double reach = this->reach(b, end);
                to = from;
                for (int q = wordEndAfter(from); q <= n && endOf(q) <= reach; q = wordEndAfter(q))
                    to = q;
                // A page's edge cuts a word between two characters where the
                // word that does not fit is wider than the next page, or goes
                // on from a page before, or where the next page is the last
                // and could not hold the rest otherwise.
                const double room = roomOn(b + 1, end);
                const bool wordTooWide = to < n && span(text, pos, to, wordEndAfter(to)) > room;
                const bool wordGoesOn = to == from && from > 0 && !mayStart[size_t(from)];
                const bool restTooWide = lastFor(b + 1, end) && span(text, pos, to, n) > room;
                if (wordTooWide || wordGoesOn || restTooWide) {
                    if (!characters)
                        characters.emplace(QTextBoundaryFinder::Grapheme, text);
                    characters->setPosition(to);
                    for (qsizetype q = characters->toNextBoundary(); q > 0 && endOf(int(q)) <= reach;
                         q = characters->toNextBoundary())
                        to = int(q);
                    // At least one character at the start of a page.
                    if (to == from && b > first) {
                        characters->setPosition(from);
                        to = int(characters->toNextBoundary());
                    }
                }
            }
            if (to > from)
                slices.push_back({b, from, withoutBlanks(text, from, to), at});
            from = to;
        }
        return slices;
    }

private:
    // The end of a page's part of a text, the blanks at its end left out.
    static int withoutBlanks(const QString &text, int from, int to)
    {
        while (to > from && text.at(to - 1).isSpace())
            --to;
        return to;
    }
    // How wide the text from one position to another prints: blanks at the
    // end of a page's part take no room.
    static double span(const QString &text, const std::vector<double> &pos, int from, int to)
    {
        return pos[size_t(withoutBlanks(text, from, to))] - pos[size_t(from)];
    }

    // The column at a place across the sheet.
    int colAt(double across) const
    {
        int c = 1;
        while (c + 1 < int(x_.size()) - 1 && x(c + 1) <= across)
            ++c;
        return c;
    }

    std::vector<double> x_; // where each column starts across the sheet, from column 1
    std::vector<Band> bands_;
};

} // namespace

SheetPrinter::Sections SheetPrinter::expand(const QString &text, const QString &sheetName, int page, int pages)
{
    // Codes are read as spreadsheet programs read them from the same file: an
    // "&" and the character after it that is no code are both left out.
    Sections out;
    QString *section = &out.centre;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('&')) {
            section->append(ch);
            continue;
        }
        if (++i >= text.size())
            break;
        const QChar code = text.at(i);
        switch (code.unicode()) {
        case 'L': section = &out.left; break;
        case 'C': section = &out.centre; break;
        case 'R': section = &out.right; break;
        case 'A': section->append(sheetName); break;
        case 'P': section->append(QString::number(page)); break;
        case 'N': section->append(QString::number(pages)); break;
        case 'D': section->append(shortDateText(Clock::current().today())); break;
        case 'T': section->append(QLocale().toString(Clock::current().now().time(), QLocale::ShortFormat)); break;
        case '&': section->append(QLatin1Char('&')); break;
        case '"': // a font name, up to the closing quote: not drawn
            while (i + 1 < text.size() && text.at(i + 1) != QLatin1Char('"'))
                ++i;
            ++i;
            break;
        case 'K': // a colour of six hexadecimal digits: not drawn
            for (int n = 0; n < 6 && i + 1 < text.size() && isxdigit(text.at(i + 1).toLatin1()); ++n)
                ++i;
            break;
        default:
            // A font size: its digits are not drawn either.
            if (code.isDigit())
                while (i + 1 < text.size() && text.at(i + 1).isDigit())
                    ++i;
            break;
        }
    }
    return out;
}

SheetPrinter::Margins SheetPrinter::margins(const PrintSettings &p, const QMarginsF &least)
{
    Margins m{std::max(p.leftMargin, least.left()),    std::max(p.topMargin, least.top()),
              std::max(p.rightMargin, least.right()),  std::max(p.bottomMargin, least.bottom()),
              std::max(p.headerMargin, least.top()),   std::max(p.footerMargin, least.bottom())};
    // The cells keep clear of a header or footer: a sheet may ask for no
    // margin at all beside a footer half an inch up (the consolidated
    // sheets), which would print the page number over the last rows.
    const double band = metrics::TextMeasure::of(CellFont{}).lineSpacing() / PixelsPerInch + BandGap;
    if (printsText(p.header))
        m.top = std::max(m.top, m.header + band);
    if (printsText(p.footer))
        m.bottom = std::max(m.bottom, m.footer + band);
    return m;
}

QList<SheetPrinter::Page> SheetPrinter::pages(const QSizeF &paper, const QMarginsF &least) const
{
    const Margins m = margins(sheet_.printSettings(), least);
    const double width = paper.width() - (m.left + m.right) * PixelsPerInch;
    const double height = paper.height() - (m.top + m.bottom) * PixelsPerInch;
    if (width < 10 || height < 10)
        throw SheetError(SheetError::PrinterError, QStringLiteral("The margins leave no room to print on the page"));
    const auto [printedRows, printedCols] = printedExtent(sheet_);
    const int lastRow = std::max(1, printedRows);
    const int lastCol = std::max(1, printedCols);
    const auto cols = bands(lastCol, width, [&](int c) { return colPx(sheet_, c); });
    const auto rows = bands(lastRow, height, [&](int r) { return rowPx(sheet_, r); });
    QList<Page> out;
    for (const auto &[c1, c2] : cols)
        for (const auto &[r1, r2] : rows)
            out.append(Page{r1, r2, c1, c2});
    return out;
}

bool SheetPrinter::print(bool showDialog, QWidget *dialogParent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(sheet_.printSettings().landscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
    printer.setDocName(sheet_.sheetName());
    if (showDialog && !Printing::current().printDialog(dialogParent, printer))
        return false;
    printTo(printer);
    return true;
}

void SheetPrinter::printTo(QPrinter &printer) const
{
    printer.setFullPage(true);
    const double k = printer.resolution() / PixelsPerInch;
    const QRectF paperDev = printer.paperRect(QPrinter::DevicePixel);
    const QSizeF paper(paperDev.width() / k, paperDev.height() / k);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF least = layout.minimumMargins();
    const QList<Page> pageList = pages(paper, least);
    int lastCol = 1;
    for (const Page &pg : pageList)
        lastCol = std::max(lastCol, pg.col2);

    QPainter painter;
    if (!painter.begin(&printer))
        throw SheetError(SheetError::PrinterError, QStringLiteral("Printer error: the printer could not be started"));

    const PrintSettings &ps = sheet_.printSettings();
    const Margins m = margins(ps, least);
    const double left = m.left * PixelsPerInch, top = m.top * PixelsPerInch;
    const double roomW = paper.width() - left - m.right * PixelsPerInch;
    const double roomH = paper.height() - top - m.bottom * PixelsPerInch;
    auto dev = [k](double x, double y, double w, double h) { return QRectF(x * k, y * k, w * k, h * k); };

    // Texts that a page's edge splits, cut into the slices each page across
    // prints; worked out on the first page that meets them.
    const AcrossPages across(sheet_, pageList, left, roomW, paper.width(), ps.hCenter);
    struct Split
    {
        std::vector<AcrossPages::Slice> slices;
        double end; // across the sheet
    };
    std::map<std::pair<int, int>, Split> splits;
    const auto cutAcross = [&](int r, int c, double start, double end) -> const Split & {
        const auto known = splits.find({r, c});
        if (known != splits.end())
            return known->second;
        const QString text = painting::shownText(sheet_, r, c);
        std::vector<double> pos = metrics::linePositions(text, metrics::qfont(sheet_.formatAt(r, c).font), &printer);
        for (double &x : pos)
            x /= k;
        return splits[{r, c}] = Split{across.split(text, pos, start, end), end};
    };
    // A text that runs on from its cell: it ends where the next text on its
    // row begins, or runs on to the paper's edge on the last page across.
    const auto runOnSlices = [&](int r, int c) -> const Split & {
        double end = std::numeric_limits<double>::infinity();
        for (int next = c + 1; next <= std::min(lastCol, sheet_.cellsInRow(r)); ++next)
            if (sheet_.cell(r, next)->kind != Cell::Empty) {
                end = across.x(next);
                break;
            }
        return cutAcross(r, c, across.x(c) + metrics::CellPadding, end);
    };
    // A merged block's text over the whole block, placed as its alignment
    // says, never starting before the block.
    const auto mergedSlices = [&](const Range &block) -> const Split & {
        const double x1 = across.x(block.col1), x2 = across.x(block.col2 + 1);
        const QString text = painting::shownText(sheet_, block.row1, block.col1);
        const CellFormat &f = sheet_.formatAt(block.row1, block.col1);
        const double width = metrics::TextMeasure::of(f.font).exactWidth(text);
        const int flags = painting::textFlags(f, sheet_.cell(block.row1, block.col1)->kind == Cell::Number);
        double start = x1 + metrics::CellPadding;
        if (flags & Qt::AlignHCenter)
            start = (x1 + x2 - width) / 2;
        else if (flags & Qt::AlignRight)
            start = x2 - metrics::CellPadding - width;
        return cutAcross(block.row1, block.col1, std::max(start, x1 + metrics::CellPadding), x2);
    };
    // Whether a merged block's text, on one line, fits every page's part of
    // the block: it is then shown whole on each.
    const auto fitsEachPart = [&](const Range &block) {
        const CellFormat &f = sheet_.formatAt(block.row1, block.col1);
        const QString text = painting::shownText(sheet_, block.row1, block.col1);
        if (f.wrap || text.contains(QLatin1Char('\n')))
            return true;
        const double width = metrics::TextMeasure::of(f.font).exactWidth(text) + 2 * metrics::CellPadding;
        for (int b = across.bandOf(block.col1); b < across.count() && across.band(b).col1 <= block.col2; ++b) {
            const AcrossPages::Band &band = across.band(b);
            if (width > across.x(std::min(block.col2, band.col2) + 1) - across.x(std::max(block.col1, band.col1)))
                return false;
        }
        return true;
    };
    // Rows that a merged block covers: their cells' edges inside the block are not drawn.
    QSet<int> mergedRows;
    for (const Range &block : sheet_.mergedBlocks())
        for (int r = block.row1; r <= block.row2; ++r)
            mergedRows.insert(r);

    for (qsizetype n = 0; n < pageList.size(); ++n) {
        const Page &pg = pageList[n];
        if (n > 0)
            printer.newPage();

        // Header and footer in the default font.
        const QFont font = metrics::qfont(CellFont{});
        const double line = metrics::TextMeasure::of(CellFont{}).lineSpacing();
        const double sideW = roomW;
        auto band = [&](const QString &text, double y, int vertical) {
            const Sections s = expand(text, sheet_.sheetName(), int(n + 1), int(pageList.size()));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QRectF r = dev(left, y, sideW, line);
            painter.drawText(r, Qt::AlignLeft | vertical, s.left);
            painter.drawText(r, Qt::AlignHCenter | vertical, s.centre);
            painter.drawText(r, Qt::AlignRight | vertical, s.right);
        };
        band(ps.header, m.header * PixelsPerInch, Qt::AlignTop);
        band(ps.footer, paper.height() - m.footer * PixelsPerInch - line, Qt::AlignBottom);

        // Where the page's cells start; centring moves them within the margins.
        const int across1 = across.bandOf(pg.col1);
        const AcrossPages::Band &columns = across.band(across1);
        double bandH = 0;
        for (int r = pg.row1; r <= pg.row2; ++r)
            bandH += rowPx(sheet_, r);
        const double bandW = across.x(pg.col2 + 1) - across.x(pg.col1);
        const double x0 = columns.left;
        const double y0 = top + (ps.vCenter ? std::max(0.0, (roomH - bandH) / 2) : 0);
        std::vector<double> xs{x0}, ys{y0};
        for (int c = pg.col1; c <= pg.col2; ++c)
            xs.push_back(xs.back() + colPx(sheet_, c));
        for (int r = pg.row1; r <= pg.row2; ++r)
            ys.push_back(ys.back() + rowPx(sheet_, r));
        const QRectF area = dev(x0, y0, bandW, bandH);
        // The part of the page that columns c1..c2 and rows r1..r2 take.
        const auto part = [&](int r1, int c1, int r2, int c2) {
            const double x = xs[size_t(c1 - pg.col1)], y = ys[size_t(r1 - pg.row1)];
            return dev(x, y, xs[size_t(c2 - pg.col1 + 1)] - x, ys[size_t(r2 - pg.row1 + 1)] - y);
        };
        // The characters of a split text that this page prints, between the
        // rows y and y + h of the page.
        const auto drawSlices = [&](int r, int c, const Split &split, double y, double h) {
            for (const AcrossPages::Slice &slice : split.slices) {
                if (slice.band != across1)
                    continue;
                const double from = x0 + slice.at - across.x(pg.col1);
                const double to = std::min(paper.width(), x0 + across.reach(across1, split.end) - across.x(pg.col1));
                const QString text = painting::shownText(sheet_, r, c).mid(slice.from, slice.to - slice.from);
                painting::drawCharacters(painter, sheet_.formatAt(r, c), text, dev(from, y, to - from, h),
                                         dev(x0, y, to - x0, h), k);
            }
        };
        // A text that runs on past the page's last column, where the sheet goes
        // on across on another page, goes on there; the table is closed at
        // the page's edge.
        const bool moreAcross = pg.col2 < lastCol;

        for (int r = pg.row1; r <= pg.row2; ++r) {
            const double y = ys[size_t(r - pg.row1)];
            const double h = rowPx(sheet_, r);
            const bool rowMerged = mergedRows.contains(r);
            if (ps.gridLines) {
                painter.save();
                painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), k * 0.5));
                for (int c = pg.col1; c <= pg.col2; ++c) {
                    const QRectF cellRect = dev(xs[size_t(c - pg.col1)], y, colPx(sheet_, c), h);
                    const Range *merged = rowMerged ? mergeAt(sheet_, r, c) : nullptr;
                    if (!merged) {
                        painter.drawRect(cellRect);
                        continue;
                    }
                    // No grid line inside a merged block either.
                    if (c == merged->col1 || c == pg.col1)
                        painter.drawLine(cellRect.topLeft(), cellRect.bottomLeft());
                    if (c == merged->col2 || c == pg.col2)
                        painter.drawLine(cellRect.topRight(), cellRect.bottomRight());
                    if (r == merged->row1 || r == pg.row1)
                        painter.drawLine(cellRect.topLeft(), cellRect.topRight());
                    if (r == merged->row2 || r == pg.row2)
                        painter.drawLine(cellRect.bottomLeft(), cellRect.bottomRight());
                }
                painter.restore();
            }
            const int last = std::min(pg.col2, sheet_.cellsInRow(r));
            for (int c = pg.col1; c <= last; ++c) {
                const QRectF cellRect = dev(xs[size_t(c - pg.col1)], y, colPx(sheet_, c), h);
                CellFormat edges = painting::bordersAroundText(sheet_, r, c);
                const Range *merged = rowMerged ? mergeAt(sheet_, r, c) : nullptr;
                if (merged) {
                    // A merged block is one cell: spreadsheet programs draw
                    // no edge inside it.
                    if (c > merged->col1)
                        edges.left.style = 0;
                    if (c < merged->col2)
                        edges.right.style = 0;
                    if (r > merged->row1)
                        edges.top.style = 0;
                    if (r < merged->row2)
                        edges.bottom.style = 0;
                }
                if (c == pg.col1 && pg.col1 > 1)
                    edges.left = sheet_.formatAt(r, c).left;
                if (c == pg.col2 && moreAcross)
                    edges.right = sheet_.formatAt(r, c).right;
                painting::drawBorders(painter, edges, cellRect, k);
                const Cell *cell = sheet_.cell(r, c);
                if (cell->kind == Cell::Empty || merged)
                    continue; // a merged block is drawn whole below
                QRectF textRect = cellRect;
                if (painting::runsOn(sheet_, r, c)) {
                    if (moreAcross && painting::runOnEnd(sheet_, r, c, lastCol) > pg.col2) {
                        if (painting::spreadByBlanks(sheet_, r, c)) {
                            const QRectF here = part(r, c, r, pg.col2);
                            painting::drawTextPart(painter, sheet_, r, c, here, here.intersected(area), k);
                        } else {
                            drawSlices(r, c, runOnSlices(r, c), y, h);
                        }
                        continue;
                    }
                    const double right = xs[size_t(c - pg.col1)] + colPx(sheet_, c);
                    textRect.setWidth(textRect.width() + runOnRoom(sheet_, r, c, pg.col2, right, paper.width()) * k);
                }
                painting::drawText(painter, sheet_, r, c, textRect, textRect, k);
            }
            // The rest of a text from a column on a page before.
            if (pg.col1 == 1)
                continue;
            // Looked for as far as it may be: it may have gone on over
            // several pages before.
            const int source = painting::filledOnTheLeft(sheet_, r, pg.col1, pg.col1);
            if (source == 0 || !painting::runsOn(sheet_, r, source) || (rowMerged && mergeAt(sheet_, r, source)))
                continue; // a merged block's text is drawn with the block
            const int end = painting::runOnEnd(sheet_, r, source, lastCol);
            if (painting::spreadByBlanks(sheet_, r, source)) {
                // A caption spread by blanks shows whole on each page.
                if (end >= pg.col1) {
                    const QRectF here = part(r, pg.col1, r, std::min(pg.col2, end));
                    painting::drawTextPart(painter, sheet_, r, source, here, here.intersected(area), k);
                }
            } else if (end > across.band(across.bandOf(source)).col2) {
                drawSlices(r, source, runOnSlices(r, source), y, h);
            }
        }
        // A merged block's text within the block's part on this page: whole on
        // each page of a block that the page's edges split where it fits
        // each part, otherwise going on from one page to the next.
        for (const Range &block : sheet_.mergedBlocks()) {
            const Cell *first = sheet_.cell(block.row1, block.col1);
            if (!first || first->kind == Cell::Empty || block.row2 < pg.row1 || block.row1 > pg.row2
                || block.col2 < pg.col1 || block.col1 > pg.col2)
                continue;
            const QRectF here = part(std::max(block.row1, pg.row1), std::max(block.col1, pg.col1),
                                     std::min(block.row2, pg.row2), std::min(block.col2, pg.col2));
            if ((block.col1 < pg.col1 || block.col2 > pg.col2) && !fitsEachPart(block))
                drawSlices(block.row1, block.col1, mergedSlices(block), here.top() / k, here.height() / k);
            else
                painting::drawText(painter, sheet_, block.row1, block.col1, here, here.intersected(area), k);
        }
    }
    if (!painter.end())
        throw SheetError(SheetError::PrinterError, QStringLiteral("Printer error: the pages could not be finished"));
}

bool PrintSheet(const Sheet &sheet, bool showDialog, QWidget *dialogParent)
{
    return SheetPrinter(sheet).print(showDialog, dialogParent);
}

} // namespace tamberlo::sheet
