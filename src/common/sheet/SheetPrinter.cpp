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

#include <algorithm>
#include <cctype>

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
        double bandW = 0, bandH = 0;
        for (int c = pg.col1; c <= pg.col2; ++c)
            bandW += colPx(sheet_, c);
        for (int r = pg.row1; r <= pg.row2; ++r)
            bandH += rowPx(sheet_, r);
        const double x0 = left + (ps.hCenter ? std::max(0.0, (roomW - bandW) / 2) : 0);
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
        // A text that runs on past the page's last column, where the sheet goes
        // on across on another page, is split at the page's edge: each page
        // shows it within its own columns, and the table is closed there.
        const bool moreAcross = pg.col2 < lastCol;

        for (int r = pg.row1; r <= pg.row2; ++r) {
            const double y = ys[size_t(r - pg.row1)];
            const double h = rowPx(sheet_, r);
            if (ps.gridLines) {
                painter.save();
                painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), k * 0.5));
                for (int c = pg.col1; c <= pg.col2; ++c)
                    painter.drawRect(dev(xs[size_t(c - pg.col1)], y, colPx(sheet_, c), h));
                painter.restore();
            }
            const int last = std::min(pg.col2, sheet_.cellsInRow(r));
            for (int c = pg.col1; c <= last; ++c) {
                const QRectF cellRect = dev(xs[size_t(c - pg.col1)], y, colPx(sheet_, c), h);
                CellFormat edges = painting::bordersAroundText(sheet_, r, c);
                if (c == pg.col1 && pg.col1 > 1)
                    edges.left = sheet_.formatAt(r, c).left;
                if (c == pg.col2 && moreAcross)
                    edges.right = sheet_.formatAt(r, c).right;
                painting::drawBorders(painter, edges, cellRect, k);
                const Cell *cell = sheet_.cell(r, c);
                if (cell->kind == Cell::Empty || mergeAt(sheet_, r, c))
                    continue; // a merged block is drawn whole below
                QRectF textRect = cellRect;
                if (painting::runsOn(sheet_, r, c)) {
                    if (moreAcross && painting::runOnEnd(sheet_, r, c, lastCol) > pg.col2) {
                        const QRectF here = part(r, c, r, pg.col2);
                        painting::drawTextPart(painter, sheet_, r, c, here, here.intersected(area), k);
                        continue;
                    }
                    const double right = xs[size_t(c - pg.col1)] + colPx(sheet_, c);
                    textRect.setWidth(textRect.width() + runOnRoom(sheet_, r, c, pg.col2, right, paper.width()) * k);
                }
                painting::drawText(painter, sheet_, r, c, textRect, textRect, k);
            }
            // The rest of a text from a column on a page before.
            int end = 0;
            if (const int source = pg.col1 > 1 ? painting::runOnFrom(sheet_, r, pg.col1, lastCol, &end) : 0) {
                const QRectF here = part(r, pg.col1, r, std::min(pg.col2, end));
                painting::drawTextPart(painter, sheet_, r, source, here, here.intersected(area), k);
            }
        }
        // A merged block's text within the block's part on this page: on each
        // page of a block that the page's edges split.
        for (const Range &m : sheet_.mergedBlocks()) {
            const Cell *first = sheet_.cell(m.row1, m.col1);
            if (!first || first->kind == Cell::Empty || m.row2 < pg.row1 || m.row1 > pg.row2 || m.col2 < pg.col1
                || m.col1 > pg.col2)
                continue;
            const QRectF here = part(std::max(m.row1, pg.row1), std::max(m.col1, pg.col1), std::min(m.row2, pg.row2),
                                     std::min(m.col2, pg.col2));
            painting::drawText(painter, sheet_, m.row1, m.col1, here, here.intersected(area), k);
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
