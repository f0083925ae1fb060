/*
 * Test helpers that read back what the sheet code produces: they collect cell text from a Sheet,
 * run a Python dump script over saved XLS files and parse its JSON, and run pdftotext and pdfinfo
 * over printed PDFs to get words with their boxes. printedCell works out where a cell lands on an
 * A4 page from SheetPrinter's page split and margins. The PDF helpers then compare that box with
 * the words found there to report text that is cut, overlapping or split. PdfPrinting stands in as
 * the Printing hook while it lives, sending output to a PDF file. A failing tool yields empty
 * output, so checks on it see empty results rather than errors.
 */
#include "SheetTestSupport.h"

#include "common/sheet/Sheet.h"
#include "common/sheet/SheetMetrics.h"
#include "common/sheet/SheetPrinter.h"
#include "common/sheet/XlsWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace tamberlo::test {

namespace {

// Waits up to two minutes; on timeout, crash or nonzero exit it logs stderr and returns an empty
// array, so callers parse nothing instead of failing.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << program << args.join(QLatin1Char(' ')) << "failed:"
                             << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

} // namespace

// One list entry per row with columns 1..columns; the scan stops at the first row whose column 1
// is empty, so a gap ends the listing and an empty firstRow gives an empty list.
QList<QStringList> listedRows(const sheet::Sheet &s, int firstRow, int columns)
{
    QList<QStringList> rows;
    for (int r = firstRow; !s.GetCellText(r, 1).isEmpty(); ++r) {
        QStringList row;
        for (int c = 1; c <= columns; ++c)
            row << s.GetCellText(r, c);
        rows << row;
    }
    return rows;
}

// Dropping column 1 and sorting lets two listings match whatever their order and whatever column 1
// holds.
QList<QStringList> unorderedRows(const sheet::Sheet &s, int firstRow, int columns)
{
    QList<QStringList> rows = listedRows(s, firstRow, columns);
    for (QStringList &row : rows)
        row.removeFirst();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The whole used rectangle from 1,1 to lastRow and lastCol, with empty cells as empty strings, so
// every row has lastCol entries.
QList<QStringList> sheetCells(const sheet::Sheet &s)
{
    QList<QStringList> rows;
    for (int r = 1; r <= s.lastRow(); ++r) {
        QStringList row;
        for (int c = 1; c <= s.lastCol(); ++c)
            row << s.GetCellText(r, c);
        rows << row;
    }
    return rows;
}

// rows is passed to the script as-is, e.g. "7-7" as savedRowHeight builds it. If the script fails,
// fromJson gets empty input and object() returns an empty object.
const QJsonObject readXls(const QString &path, const QString &rows)
{
    QStringList args{QStringLiteral(XLSDUMP_SCRIPT), path};
    if (!rows.isEmpty())
        args << rows;
    return QJsonDocument::fromJson(run(QStringLiteral("/usr/bin/python3"), args)).object();
}

// Each entry of "cells" is read as [row, col, type, value, xf]; the first match wins, and an empty
// object means no such cell.
const QJsonObject xlsCell(const QJsonObject &book, int row, int col)
{
    for (const QJsonValue &v : book.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray c = v.toArray();
        if (c.at(0).toInt() == row && c.at(1).toInt() == col)
            return QJsonObject{{QStringLiteral("type"), c.at(2)}, {QStringLiteral("value"), c.at(3)},
                               {QStringLiteral("xf"), c.at(4)}};
    }
    return {};
}

const QJsonObject xlsFormat(const QJsonObject &book, int row, int col)
{
    const QJsonObject cell = xlsCell(book, row, col);
    if (cell.isEmpty())
        return {};
    // The xf index is looked up as a string key, e.g. xf 17 reads formats["17"].
    return book.value(QStringLiteral("formats")).toObject().value(QString::number(cell.value(QStringLiteral("xf")).toInt())).toObject();
}

// Scans row by row, each only up to its cellsInRow, and returns the first substring match; {0, 0}
// means none, since rows and columns start at 1.
std::pair<int, int> cellContaining(const sheet::Sheet &s, const QString &text)
{
    for (int r = 1; r <= s.lastRow(); ++r)
        for (int c = 1; c <= s.cellsInRow(r); ++c)
            if (s.GetCellText(r, c).contains(text))
                return {r, c};
    return {0, 0};
}

// Writes the sheet first, then dumps just that row; rowheights maps the row number as a string to
// an array, and a row with no entry is taken as the default height.
int savedRowHeight(const sheet::Sheet &s, int row, const QString &path)
{
    sheet::WriteFile(s, path);
    const QString r = QString::number(row);
    const QJsonArray saved = readXls(path, r + QLatin1Char('-') + r)[QStringLiteral("rowheights")][r].toArray();
    return saved.isEmpty() ? sheet::Sheet::DefaultRowHeight : saved.at(0).toInt();
}

// An empty result means the row passes. A row that stays at the default height or lower also
// fails, so this suits rows whose text should have made them grow; needed is in pixels for the
// cell's font.
QString rowCutsItsText(const sheet::Sheet &s, int row, int col, const QString &path)
{
    const int saved = savedRowHeight(s, row, path);
    const QString text = s.GetCellText(row, col);
    const double needed = sheet::metrics::TextMeasure::of(s.formatAt(row, col).font).height(text);
    if (saved <= sheet::Sheet::DefaultRowHeight || sheet::metrics::rowPixels(saved) < needed)
        return QStringLiteral("row %1 (\"%2\") saved %3 twips, its text needs %4 pixels")
            .arg(row).arg(text).arg(saved).arg(needed);
    return {};
}

QString pdfText(const QString &path, int page)
{
    QStringList args{QStringLiteral("-layout")};
    // A page of 0 or less leaves out -f and -l and dumps every page; "-" sends the text to stdout.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), args));
}

QList<PdfWord> pdfWords(const QString &path, int page)
{
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        // &amp; is replaced last so that "&amp;lt;" becomes "&lt;" rather than "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.append({text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble()});
    }
    return out;
}

// Returns the first word equal to text on the page, or a default-constructed PdfWord when none is.
PdfWord pdfWord(const QString &path, const QString &text, int page)
{
    for (const PdfWord &w : pdfWords(path, page))
        if (w.text == text)
            return w;
    return {};
}

QStringList overlappingWords(const QString &pdf)
{
    QStringList out;
    // If pdfinfo fails the field is empty, toInt gives 0 and no page is checked.
    const int pages = pdfInfo(pdf, QStringLiteral("Pages")).toInt();
    for (int page = 1; page <= pages; ++page) {
        const QList<PdfWord> words = pdfWords(pdf, page);
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const PdfWord &a = words[i], &b = words[j];
                // The boxes of the font's whole height: those of two rows one
                // above the other may touch; two words printed over each other
                // share much of theirs.
                const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                // Every pair of words on a page is compared. For example, two 10-point-high words
                // that share 1 point across and 5 points down are reported, since 5 is more than
                // 0.4 × 10 = 4.
                if (across > 0.5 && down > 0.4 * std::min(a.yMax - a.yMin, b.yMax - b.yMin))
                    out << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(page).arg(a.text, b.text);
            }
    }
    return out;
}

PrintedCell printedCell(const sheet::Sheet &s, int row, int col)
{
    using namespace sheet;
    const PrintSettings &ps = s.printSettings();
    const QPageSize a4(QPageSize::A4);
    const QSizeF inches = a4.size(QPageSize::Inch);
    // At 96 pixels an inch, A4 is about 794 × 1123 pixels; landscape swaps the sides, matching the
    // paper size handed to SheetPrinter.
    const QSizeF paper = ps.landscape ? QSizeF(inches.height() * 96, inches.width() * 96)
                                      : QSizeF(inches.width() * 96, inches.height() * 96);
    const QList<SheetPrinter::Page> pages = SheetPrinter(s).pages(paper);
    // Uses the first page whose row and column ranges hold the cell; the page number returned
    // counts from 1, and a cell on no page gives a default result that printedLines tests as page
    // 0.
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const SheetPrinter::Page &pg = pages[n];
        if (row < pg.row1 || row > pg.row2 || col < pg.col1 || col > pg.col2)
            continue;
        double bandW = 0, x = 0, y = 0;
        // x sums the widths of the page's columns left of col; bandW sums all of them and is
        // needed only for horizontal centring.
        for (int c = pg.col1; c <= pg.col2; ++c) {
            if (c < col)
                x += metrics::columnPixels(s.colWidth(c));
            bandW += metrics::columnPixels(s.colWidth(c));
        }
        for (int r = pg.row1; r < row; ++r)
            y += metrics::rowPixels(s.rowHeight(r));
        const SheetPrinter::Margins m = SheetPrinter::margins(ps, {});
        const double roomW = paper.width() - (m.left + m.right) * 96;
        // Margins are in inches. With hCenter, a room of 700 pixels and a band of 500 shift the
        // band 100 pixels right; a band wider than the room is never shifted left.
        const double left = m.left * 96 + (ps.hCenter ? std::max(0.0, (roomW - bandW) / 2) : 0);
        const double top = m.top * 96;
        const double pt = 0.75; // points a sheet pixel
        return {int(n + 1), QRectF((left + x) * pt, (top + y) * pt, metrics::columnPixels(s.colWidth(col)) * pt,
                                   metrics::rowPixels(s.rowHeight(row)) * pt)};
    }
    return {};
}

// Words are assigned to the cell by their centre point, so a word spilling partly over an edge
// still counts for the cell its centre falls in.
QList<QList<PdfWord>> printedLines(const QString &pdf, const sheet::Sheet &s, int row, int col)
{
    const PrintedCell cell = printedCell(s, row, col);
    QList<QList<PdfWord>> lines;
    if (cell.page == 0)
        return lines;
    QList<PdfWord> inside;
    for (const PdfWord &w : pdfWords(pdf, cell.page))
        if (cell.box.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2)))
            inside.append(w);
    std::sort(inside.begin(), inside.end(), [](const PdfWord &a, const PdfWord &b) { return a.yMin < b.yMin; });
    // A word that begins below the middle of the line before starts a new line.
    for (const PdfWord &w : inside) {
        // After sorting by yMin, the first word of the current line has the line's smallest top,
        // which gives the line's middle.
        const PdfWord *first = lines.isEmpty() ? nullptr : &lines.last().first();
        if (!first || w.yMin > (first->yMin + first->yMax) / 2)
            lines.append(QList<PdfWord>());
        lines.last().append(w);
    }
    for (QList<PdfWord> &line : lines)
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    return lines;
}

QStringList printedText(const QList<QList<PdfWord>> &lines)
{
    QStringList out;
    for (const QList<PdfWord> &line : lines) {
        QStringList words;
        for (const PdfWord &w : line)
            words << w.text;
        // Each line becomes one string with its words joined by single spaces, in left-to-right
        // order.
        out << words.join(QLatin1Char(' '));
    }
    return out;
}

QStringList cellsPrintedOutside(const QString &pdf, const sheet::Sheet &s, int row, int col1, int col2)
{
    QStringList outside;
    // For each column, words reaching more than half a point past the cell's box are flagged, and
    // the concatenated words are compared with the cell text with its spaces removed, since
    // joining drops spaces; text wrapped onto several lines still matches.
    for (int c = col1; c <= col2; ++c) {
        const QRectF box = printedCell(s, row, c).box;
        const QList<QList<PdfWord>> lines = printedLines(pdf, s, row, c);
        QString printed;
        for (const QList<PdfWord> &line : lines)
            for (const PdfWord &w : line) {
                printed += w.text;
                // Half a point for the rounding of the boxes.
                if (w.xMin < box.left() - 0.5 || w.xMax > box.right() + 0.5 || w.yMin < box.top() - 0.5
                    || w.yMax > box.bottom() + 0.5)
                    outside << QStringLiteral("\"%1\" of row %2, column %3 over its cell's edge").arg(w.text).arg(row).arg(c);
            }
        QString text = s.GetCellText(row, c);
        text.remove(QLatin1Char(' '));
        if (printed != text)
            outside << QStringLiteral("row %1, column %2 printed \"%3\"").arg(row).arg(c).arg(printed);
    }
    return outside;
}

QStringList brokenWords(const QString &pdf, const sheet::Sheet &s, int page)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,/]+"));
    const auto latin1 = [](const QString &w) {
        return std::all_of(w.cbegin(), w.cend(), [](QChar c) { return c.unicode() < 256; });
    };
    // Collects every whole word the page may legitimately show: "Page", the sheet name whole and
    // in parts, and each piece of every cell's text.
    QSet<QString> whole{QStringLiteral("Page"), s.sheetName()};
    for (const QString &w : s.sheetName().split(separators, Qt::SkipEmptyParts))
        whole.insert(w);
    for (int r = 1; r <= s.lastRow(); ++r)
        for (int c = 1; c <= s.cellsInRow(r); ++c)
            for (const QString &w : s.GetCellText(r, c).split(separators, Qt::SkipEmptyParts))
                whole.insert(w);
    QStringList broken;
    for (const PdfWord &printed : pdfWords(pdf, page))
        for (const QString &w : printed.text.split(separators, Qt::SkipEmptyParts))
            if (latin1(w) && !whole.contains(w) && !(w.toInt() > 0))
                broken << w;
    return broken;
}

QString pdfInfo(const QString &path, const QString &field)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    // Matches a line "Field: value" anywhere in the output; a missing field or a failed pdfinfo
    // gives an empty string.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

PdfPrinting::PdfPrinting(const QString &pdfPath) : path_(pdfPath)
{
    // While this object lives it receives print dialogs in place of the real ones; the destructor
    // installs nullptr again.
    Printing::install(this);
}

PdfPrinting::~PdfPrinting()
{
    Printing::install(nullptr);
}

bool PdfPrinting::printDialog(QWidget *, QPrinter &printer)
{
    ++dialogs;
    // Records the orientation the printer arrived with, before any change, and counts the call
    // even when cancel makes it return false without touching the printer.
    landscapeOffered = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (cancel)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    // leastMargins is taken in inches and applied as the layout's minimum margins only when it is
    // set.
    if (!leastMargins.isNull()) {
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Inch);
        layout.setMinimumMargins(leastMargins);
        printer.setPageLayout(layout);
    }
    return true;
}

} // namespace tamberlo::test
