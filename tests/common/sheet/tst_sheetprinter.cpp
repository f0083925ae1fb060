#include "SheetTestSupport.h"

#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"
#include "common/sheet/SheetMetrics.h"
#include "common/sheet/SheetPrinter.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// A list sheet as the reports lay it out: title rows, headings, rows of data.
void fillList(Sheet &s, int rows, int columns = 4)
{
    s.SetCellText(1, 3, "Orlenfeld");
    s.SetCellText(3, 1, "List of Something");
    for (int c = 1; c <= columns; ++c)
        s.SetCellText(5, c, QStringLiteral("Head%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            s.SetCellText(5 + r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
    s.SetSelection(5, 1, 5 + rows, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, 16711680, 16711680, 16711680, 16711680, 16711680);
}

// The right end of the red ink on a PDF's first page, in pixels at 96 dots per inch.
int redInkEnd(const QString &pdf)
{
    const QString png = pdf + "-ink";
    QProcess::execute("pdftoppm", {"-png", "-r", "96", "-singlefile", pdf, png});
    const QImage page(png + ".png");
    int end = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = page.width() - 1; x > end; --x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                end = x;
        }
    return end;
}

// The words of a PDF page on one printed row (top to bottom in points) that
// show whole on the rendered page, left to right. The PDF's text layer keeps
// a word the printout drew but clipped; on the rendered page such a word has
// no red ink at one of its ends.
QStringList redWordsShown(const QString &pdf, int page, double top, double bottom)
{
    constexpr double Scale = 2; // pixels a point, at 144 dots per inch
    const QString png = QStringLiteral("%1-%2").arg(pdf).arg(page);
    QProcess::execute("pdftoppm", {"-png", "-r", "144", "-f", QString::number(page), "-l", QString::number(page),
                                   "-singlefile", pdf, png});
    const QImage image(png + ".png");
    QList<PdfWord> row;
    for (const PdfWord &w : pdfWords(pdf, page))
        if ((w.yMin + w.yMax) / 2 > top && (w.yMin + w.yMax) / 2 < bottom)
            row << w;
    std::sort(row.begin(), row.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    const auto red = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 150 && c.green() < 100 && c.blue() < 100;
    };
    // An underline runs under the blanks too: its lines of pixels are left out.
    QList<int> letterLines;
    if (!row.isEmpty()) {
        const int x1 = int(row.first().xMin * Scale), x2 = std::min(int(row.last().xMax * Scale), image.width() - 1);
        for (int y = int(row.first().yMin * Scale); y <= int(row.first().yMax * Scale) && y < image.height(); ++y) {
            int inked = 0;
            for (int x = x1; x <= x2; ++x)
                inked += red(x, y);
            if (inked < 0.6 * (x2 - x1 + 1))
                letterLines << y;
        }
    }
    QStringList shown;
    for (const PdfWord &w : row) {
        const double edge = std::max(1.5, 0.35 * (w.xMax - w.xMin) / w.text.size());
        const auto inked = [&](double x1, double x2) {
            for (int x = int(x1 * Scale); x <= int(x2 * Scale) && x < image.width(); ++x)
                for (const int y : letterLines)
                    if (red(x, y))
                        return true;
            return false;
        };
        if (inked(w.xMin, w.xMin + edge) && inked(w.xMax - edge, w.xMax))
            shown << w.text;
    }
    return shown;
}

} // namespace

class TestSheetPrinter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

private Q_SLOTS:
    void headerAndFooterCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("right");
        QTest::newRow("sheet name") << "&A" << "" << "Sheet1" << "";
        QTest::newRow("page") << "Page &P" << "" << "Page 3" << "";
        // An "&" followed by a blank begins no code: both are left out, as
        // spreadsheet programs print the consolidated report's footer.
        QTest::newRow("centre section") << "&C & Page &P" << "" << " Page 3" << "";
        QTest::newRow("a letter that is no code") << "A&QB" << "" << "AB" << "";
        QTest::newRow("codes are capitals") << "&cx&p" << "" << "x" << "";
        QTest::newRow("font, size, colour and styles") << "&\"Arial,Bold\"&14&KFF0000&B&UTitle" << "" << "Title" << "";
        QTest::newRow("an ampersand at the end") << "Page&" << "" << "Page" << "";
        QTest::newRow("sections") << "&Lleft &A&Rp &P of &N" << "left Sheet1" << "" << "p 3 of 7";
        QTest::newRow("ampersand") << "A && B" << "" << "A & B" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void headerAndFooterCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(QString, centre);
        QFETCH(QString, right);
        const SheetPrinter::Sections s = SheetPrinter::expand(text, "Sheet1", 3, 7);
        QCOMPARE(s.left, left);
        QCOMPARE(s.centre, centre);
        QCOMPARE(s.right, right);
    }

    // Pages run down first, then across; each carries the header and footer.
    void listPrintsPageByPage()
    {
        Sheet s;
        fillList(s, 120);
        const QString pdf = dir_.filePath("portrait.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(!printing.landscapeOffered);
        QCOMPARE(pdfInfo(pdf, "Pages"), QString("3"));
        QVERIFY(pdfInfo(pdf, "Page size").startsWith("595"));
        const QString first = pdfText(pdf, 1);
        QVERIFY(first.contains("Sheet1"));
        QVERIFY(first.contains("Page 1"));
        QVERIFY(first.contains("Orlenfeld"));
        QVERIFY(first.contains("List of Something"));
        QVERIFY(first.contains("Head4"));
        QVERIFY(first.contains("R1C1"));
        QVERIFY(!first.contains("R120C1"));
        const QString last = pdfText(pdf, 3);
        QVERIFY(last.contains("Page 3"));
        QVERIFY(last.contains("R120C4"));
        QVERIFY(!last.contains("Orlenfeld"));
    }

    void landscapeHasWidePagesAndFewerRows()
    {
        Sheet s;
        fillList(s, 120);
        s.SetPrintLandscape(true);
        const QString pdf = dir_.filePath("landscape.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QVERIFY(printing.landscapeOffered);
        QVERIFY(pdfInfo(pdf, "Page size").startsWith("842"));
        QVERIFY(pdfInfo(pdf, "Pages").toInt() > 3);
    }

    void wideSheetGoesAcrossAfterDown()
    {
        Sheet s;
        fillList(s, 80, 12);
        for (int c = 1; c <= 12; ++c)
            s.SetColWidth(c, 5000);
        const QString pdf = dir_.filePath("wide.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        const int pages = pdfInfo(pdf, "Pages").toInt();
        QVERIFY(pages >= 4);
        // Page 2 goes on down the first columns; the last page holds the last columns' end.
        QVERIFY(pdfText(pdf, 2).contains("R80C1"));
        QVERIFY(!pdfText(pdf, 2).contains("C12"));
        QVERIFY(pdfText(pdf, pages).contains("R80C12"));
    }

    void centringMovesTheCells()
    {
        Sheet s;
        fillList(s, 3, 2);
        PdfPrinting plain(dir_.filePath("left.pdf"));
        QVERIFY(PrintSheet(s, true));
        s.SetPrintHCenter(true);
        s.SetPrintLeftMargin(0);
        s.SetPrintRightMargin(0);
        {
            PdfPrinting centred(dir_.filePath("centred.pdf"));
            QVERIFY(PrintSheet(s, true));
        }
        const double left = pdfWord(dir_.filePath("left.pdf"), "Head1").xMin;
        const double centred = pdfWord(dir_.filePath("centred.pdf"), "Head1").xMin;
        QVERIFY(left > 50 && left < 70); // 0.75 inch margin
        QVERIFY2(centred > 150, qPrintable(QString::number(centred)));
    }

    // Cells that carry only a format print nothing and add no page: the
    // consolidated sheet's title row is formatted to column 8, past its wide
    // second column, and prints on one page, its table centred.
    void formatsAloneAddNoPage()
    {
        Sheet s;
        TitleRows rows;
        rows.hospitalColumn = 2;
        rows.fitTitleRows = false;
        writeTitleRows(s, "School eye screening program consolidation report", rows);
        s.SetColWidth(2, 20000);
        s.SetRowTexts(5, 1, {"Sr.", "Particulars", "Data"});
        s.SetRowTexts(6, 1, {"1", "Number of School Covered", "0"});
        s.SetSelection(5, 1, 6, 3);
        s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
        for (auto margin : {&Sheet::SetPrintLeftMargin, &Sheet::SetPrintRightMargin, &Sheet::SetPrintTopMargin,
                            &Sheet::SetPrintBottomMargin})
            (s.*margin)(0);
        s.SetPrintHCenter(true);
        QVERIFY(s.lastCol() >= 8);
        const QString pdf = dir_.filePath("consolidated.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QCOMPARE(pdfInfo(pdf, "Pages"), QString("1"));
        const double pointsPerPixel = 0.75;
        double table = 0;
        for (int c = 1; c <= 3; ++c)
            table += metrics::columnPixels(s.colWidth(c)) * pointsPerPixel;
        const double left = (595.0 - table) / 2;
        QVERIFY2(std::abs(pdfWord(pdf, "Sr.").xMin - left) < 4, qPrintable(QString::number(pdfWord(pdf, "Sr.").xMin)));
    }

    // The spectacle power list's eye caption, padded with blanks to spread over
    // its four bordered columns, runs on over them: the borders between the
    // cells it covers are not drawn across it ("Left E|ye"); the box around
    // them and the borders of the headings below are.
    void runOnTextIsNotCrossedByBorders()
    {
        Sheet s;
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QString());
        s.SetCellText(6, 2, QString(27, ' ') + "Left Eye" + QString(23, ' '));
        s.SetRowTexts(7, 2, {"Sph.", "Cyl.", "Axis.", "VA"});
        s.SetSelection(6, 2, 7, 5);
        s.SetFont("TIMES NEW ROMAN", 10, true, false, false, false, Magenta);
        s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
        const QString pdf = dir_.filePath("caption.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QProcess::execute("pdftoppm", {"-png", "-r", "96", "-singlefile", pdf, dir_.filePath("caption")});
        const QImage page(dir_.filePath("caption.png"));

        // Rows of pixels of a row of the sheet that show a blue line at a column's
        // left edge (a pixel either side of it).
        const auto lineAt = [&](int row, int col) {
            double x = 72;
            for (int c = 1; c < col; ++c)
                x += metrics::columnPixels(s.colWidth(c));
            double top = 96;
            for (int r = 1; r < row; ++r)
                top += metrics::rowPixels(s.rowHeight(r));
            const int height = int(metrics::rowPixels(s.rowHeight(row)));
            int blue = 0;
            for (int y = int(top) + 3; y < int(top) + height - 2; ++y)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor c = page.pixelColor(int(std::lround(x)) + dx, y);
                    if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                        ++blue;
                        break;
                    }
                }
            return blue >= height - 6;
        };
        QVERIFY(lineAt(6, 2));
        QVERIFY(!lineAt(6, 3));
        QVERIFY(!lineAt(6, 4));
        QVERIFY(!lineAt(6, 5));
        QVERIFY(lineAt(6, 6));
        for (int c = 2; c <= 6; ++c)
            QVERIFY(lineAt(7, c));
    }

    void cancelledDialogPrintsNothing()
    {
        Sheet s;
        fillList(s, 5);
        const QString pdf = dir_.filePath("cancelled.pdf");
        PdfPrinting printing(pdf);
        printing.cancel = true;
        QVERIFY(!PrintSheet(s, true));
        QVERIFY(!QFile::exists(pdf));
    }

    void titlePrintsToItsEnd_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tight");
        // Measured as just fitting its cell: at the printer's resolution it may
        // come out wider, and it runs on over the empty cells after it.
        QTest::newRow("just fits its cell") << "Spectacle Power Report From : 1 Feb 2026 To :28 Feb 2026" << true;
        // Longer than the page's columns on a portrait page: it runs on past them.
        QTest::newRow("longer than the page's columns")
            << "List of Children Prescribed Spectacles Through School Eye Screening Program From : 12 Dec 2025 "
               "To :12 Jan 2026"
            << false;
    }

    // A title prints to its end: its red ink reaches as far as in a cell with
    // room to spare.
    void titlePrintsToItsEnd()
    {
        QFETCH(QString, title);
        QFETCH(bool, tight);
        const CellFont font{"TIMES NEW ROMAN", 10, true, false, true, false, 255};
        const double needed = metrics::TextMeasure::of(font).exactWidth(title) + 2 * metrics::CellPadding;
        const auto inkEnd = [&](double cellWidth, const QString &name) {
            Sheet s;
            s.SetCellText(3, 1, title);
            s.SetSelection(3, 1, 3, 1);
            s.SetFont(font.name, font.size, font.bold, font.italic, font.underline, font.strikeout, font.colour);
            if (cellWidth > 0)
                s.SetColWidth(1, metrics::widthUnitsFor(cellWidth));
            if (tight)
                s.SetCellText(3, 5, "X");
            else
                s.SetRowTexts(5, 1, {"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class", "Remark"});
            const QString pdf = dir_.filePath(name + ".pdf");
            PdfPrinting printing(pdf);
            PrintSheet(s, true);
            return redInkEnd(pdf);
        };
        const int roomy = inkEnd(needed + 300, "roomy");
        QVERIFY(roomy > 0);
        QCOMPARE(inkEnd(tight ? needed + 0.5 : 0, "tight"), roomy);
    }

    void shortHeadingsPrintWholeInsideTheirCells_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wrapped");
        // The child lists' fixed widths: the age right-aligned and wrapped, the
        // gender plain; then narrower than the heading and its padding, wide
        // enough for the heading alone.
        QTest::newRow("age") << "Age" << 1000 << true;
        QTest::newRow("gender") << "Gender" << 1600 << false;
        QTest::newRow("age, tight") << "Age" << 900 << true;
        QTest::newRow("gender, tight") << "Gender" << 1580 << false;
    }

    // A heading that nearly fits its cell prints whole on one line, within the
    // cell's edges: it is neither broken inside the word nor cut by the border.
    void shortHeadingsPrintWholeInsideTheirCells()
    {
        QFETCH(QString, heading);
        QFETCH(int, width);
        QFETCH(bool, wrapped);
        Sheet s;
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QString());
        s.SetRowTexts(5, 1, {"Sr.", heading, "Class"});
        s.SetSelection(5, 1, 5, 3);
        s.SetFont("TIMES NEW ROMAN", 10, true, false, false, false, 16711935);
        s.SetBorder(1, 1, 1, 1, 1, 1, 16711680, 16711680, 16711680, 16711680, 16711680);
        s.SetColWidth(2, width);
        if (wrapped) {
            s.SetSelection(5, 2, 5, 2);
            s.SetAlignment(4, true, 2, 0);
        }
        const QString pdf = dir_.filePath(heading + ".pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));

        const PdfWord word = pdfWord(pdf, heading);
        QVERIFY2(!word.text.isEmpty(), qPrintable(pdfText(pdf)));
        const double pointsPerPixel = 0.75;
        const double left = 0.75 * 72 + metrics::columnPixels(s.colWidth(1)) * pointsPerPixel;
        const double right = left + metrics::columnPixels(width) * pointsPerPixel;
        QVERIFY2(word.xMin > left && word.xMax < right,
                 qPrintable(QStringLiteral("%1-%2 outside %3-%4").arg(word.xMin).arg(word.xMax).arg(left).arg(right)));
    }

    void printingKeepsToThePrintableArea_data()
    {
        QTest::addColumn<double>("margin");    // the sheet's, on all four sides
        QTest::addColumn<QMarginsF>("least");  // the printer's least margins
        QTest::addColumn<QMarginsF>("printed"); // where the page's cells begin and end
        const QMarginsF none, quarter(0.25, 0.25, 0.25, 0.25);
        QTest::newRow("no margins, printed to the paper's edge") << 0.0 << none << none;
        QTest::newRow("no margins, a printer with least margins") << 0.0 << quarter << quarter;
        QTest::newRow("the sheet's margins, wider than the least") << 0.75 << quarter << QMarginsF(0.75, 0.75, 0.75, 0.75);
        QTest::newRow("least margins on one side") << 0.1 << QMarginsF(0.3, 0, 0, 0) << QMarginsF(0.3, 0.1, 0.1, 0.1);
    }

    // A sheet prints at its own margins where the printer can print there, and
    // at the printer's least margins where it asks for less (the consolidated
    // report asks for none): nothing prints where a printer cuts it off.
    void printingKeepsToThePrintableArea()
    {
        QFETCH(double, margin);
        QFETCH(QMarginsF, least);
        QFETCH(QMarginsF, printed);
        Sheet s;
        fillList(s, 3, 14);
        s.SetPrintLeftMargin(margin);
        s.SetPrintRightMargin(margin);
        s.SetPrintTopMargin(margin);
        s.SetPrintBottomMargin(margin);
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QString());
        const QString pdf = dir_.filePath(QString(QTest::currentDataTag()) + ".pdf");
        PdfPrinting printing(pdf);
        printing.leastMargins = least;
        QVERIFY(PrintSheet(s, true));

        // The first column's text starts its padding inside the left edge; the
        // hospital name's row starts at the top edge; no cell of the first page
        // passes the right edge.
        const double points = 72, pad = metrics::CellPadding * 0.75;
        const PdfWord title = pdfWord(pdf, "List");
        QVERIFY2(std::abs(title.xMin - (printed.left() * points + pad)) < 1, qPrintable(QString::number(title.xMin)));
        const PdfWord hospital = pdfWord(pdf, "Orlenfeld");
        QVERIFY2(hospital.yMin >= printed.top() * points - 0.5 && hospital.yMin < printed.top() * points + 5,
                 qPrintable(QString::number(hospital.yMin)));
        for (const PdfWord &w : pdfWords(pdf))
            QVERIFY2(w.xMax <= 595.28 - printed.right() * points, qPrintable(w.text + " " + QString::number(w.xMax)));
    }

    void headerAndFooterPrintClearOfTheCells_data()
    {
        QTest::addColumn<double>("margin"); // the sheet's top and bottom margins
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QMarginsF>("least");
        QTest::addColumn<double>("firstRowTop"); // inches; 0: below the header
        const QMarginsF none, quarter(0.25, 0.25, 0.25, 0.25);
        // The consolidated sheets: no margins, the page number half an inch up.
        QTest::newRow("no margins, a footer") << 0.0 << "" << "&C & Page &P" << none << 0.0;
        QTest::newRow("no margins, a printer's least margins") << 0.0 << "" << "&C & Page &P" << quarter << 0.25;
        QTest::newRow("no margins, a header and a footer") << 0.0 << "&A" << "Page &P" << none << -1.0;
        // Margins that leave room are kept.
        QTest::newRow("the usual margins") << 1.0 << "&A" << "Page &P" << quarter << 1.0;
    }

    // Pages full of rows: the header and the page number print over no cell's
    // text, every row prints once, and margins that leave them room are kept.
    void headerAndFooterPrintClearOfTheCells()
    {
        QFETCH(double, margin);
        QFETCH(QString, header);
        QFETCH(QString, footer);
        QFETCH(QMarginsF, least);
        QFETCH(double, firstRowTop);
        Sheet s;
        fillList(s, 150, 8); // under the page number in the middle of the page
        s.SetPrintTopMargin(margin);
        s.SetPrintBottomMargin(margin);
        s.SetPrintHeader(header);
        s.SetPrintFooter(footer);
        const QString pdf = dir_.filePath(QString(QTest::currentDataTag()) + ".pdf");
        PdfPrinting printing(pdf);
        printing.leastMargins = least;
        QVERIFY(PrintSheet(s, true));

        QCOMPARE(overlappingWords(pdf), QStringList());
        const int pages = pdfInfo(pdf, "Pages").toInt();
        QVERIFY(pages >= 2);
        QString text;
        for (int page = 1; page <= pages; ++page)
            text += pdfText(pdf, page);
        for (int r = 1; r <= 150; ++r)
            QVERIFY2(text.count(QStringLiteral("R%1C8").arg(r)) == 1, qPrintable(QString::number(r)));
        QVERIFY(text.contains(QStringLiteral("Page %1").arg(pages)));
        // The hospital name's row starts at the top margin, or below the header.
        const double top = pdfWord(pdf, "Orlenfeld").yMin / 72;
        if (firstRowTop >= 0)
            QVERIFY2(std::abs(top - firstRowTop) < 0.07, qPrintable(QString::number(top)));
        else
            QVERIFY2(top > pdfWord(pdf, "Sheet1").yMax / 72, qPrintable(QString::number(top)));
    }

    void captionSplitByThePageEdge_data()
    {
        QTest::addColumn<bool>("merged");
        QTest::newRow("spread by blanks") << false;
        QTest::newRow("merged and centred") << true;
    }

    // A caption over four columns, spread by its blanks as the spectacle power
    // list's eye captions are or merged, whose columns fall on two pages: each
    // page shows it within its own columns, none of it past the table's edge.
    // The edges its cells carry are not drawn across it: a text running on
    // crosses none, and a merged block prints as one cell, without the edges
    // or the grid lines inside it.
    void captionSplitByThePageEdge()
    {
        QFETCH(bool, merged);
        Sheet s;
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QString());
        // Portrait, 0.75 inch margins: 650 pixels across, which end after column 4.
        for (int c = 1; c <= 3; ++c)
            s.SetColWidth(c, metrics::widthUnitsFor(180));
        for (int c = 4; c <= 7; ++c)
            s.SetColWidth(c, metrics::widthUnitsFor(80));
        if (merged) {
            s.SetCellText(6, 4, "Right Eye");
            s.MergeCells(6, 4, 6, 7);
            s.SetSelection(6, 4, 6, 7);
            s.SetAlignment(3, false, 3, 0);
        } else {
            s.SetCellText(6, 4, QString(27, ' ') + "Right Eye" + QString(23, ' '));
        }
        s.SetRowTexts(7, 4, {"Sph.", "Cyl.", "Axis.", "VA"});
        s.SetRowTexts(8, 4, {"-1.25", "-0.50", "90", "6/12"});
        s.SetSelection(6, 4, 8, 7);
        s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
        const QString pdf = dir_.filePath(QString(QTest::currentDataTag()) + ".pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QCOMPARE(pdfInfo(pdf, "Pages"), QString("2"));
        QVERIFY(pdfText(pdf, 1).contains("Sph.") && !pdfText(pdf, 1).contains("Cyl."));

        const double pt = 0.75;
        const double tableEnd = (72 + 3 * 180 + 80) * pt; // page 1 ends after column 4
        const double secondStart = 72 * pt, secondEnd = (72 + 3 * 80) * pt;
        for (const char *word : {"Right", "Eye"}) {
            const PdfWord first = pdfWord(pdf, word, 1), second = pdfWord(pdf, word, 2);
            QVERIFY2(!first.text.isEmpty() && first.xMin > (72 + 3 * 180) * pt && first.xMax < tableEnd,
                     qPrintable(QStringLiteral("%1: %2-%3").arg(word).arg(first.xMin).arg(first.xMax)));
            QVERIFY2(!second.text.isEmpty() && second.xMin > secondStart && second.xMax < secondEnd,
                     qPrintable(QStringLiteral("%1: %2-%3").arg(word).arg(second.xMin).arg(second.xMax)));
        }

        // Page 2 shows columns 5 to 7; blue ink down the middle of a row at
        // the left edge of column 6 and of column 7.
        const QString png = dir_.filePath(QString(QTest::currentDataTag()));
        QProcess::execute("pdftoppm", {"-png", "-r", "96", "-f", "2", "-l", "2", "-singlefile", pdf, png});
        const QImage page(png + ".png");
        const auto edgeAt = [&](int row, int col) {
            const PrintedCell cell = printedCell(s, row, col);
            const int x = int(std::lround(cell.box.left() / pt)), y = int(cell.box.center().y() / pt);
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = page.pixelColor(x + dx, y);
                if (c.blue() > 150 && c.red() < 100)
                    return true;
            }
            return false;
        };
        for (int c = 6; c <= 7; ++c) {
            QCOMPARE(printedCell(s, 6, c).page, 2);
            QVERIFY(!edgeAt(6, c));
            QVERIFY(edgeAt(7, c));
        }
    }

    void titleSplitByThePageEdgePrintsOnce_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("merged"); // the block's alignment; 0 not merged
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("cut"); // its longest word is wider than a page, cut between pages
        const QString title = "List of Children Prescribed Spectacles Through School Eye Screening Programme "
                              "From : 1 Jan 2025 To :31 Mar 2026";
        // A long sankul name: page 1 prints on far over the blank paper
        // beside its narrow columns.
        const QString sankul = "Sankul Wise Referral List Of Children Screened For SHRI GURU GOBIND SINGH PUBLIC "
                               "HIGHER SECONDARY SCHOOL SANKUL BHADRAWATI From : 1 Jan 2025 To :31 Mar 2026";
        const QList<int> blockWise{867, 13857, 13503, 1070, 1830, 1370, 2340};
        QTest::newRow("the block-wise spectacle list's columns") << blockWise << 0 << title << 2 << false;
        QTest::newRow("the block-wise spectacle list's columns, its block in the title")
            << blockWise << 0
            << "Block Wise List of Children Prescribed Spectacles Through School Eye Screening Programme For Block "
               "BHADRAWATI From : 1 Jan 2025 To :31 Mar 2026"
            << 2 << false;
        QTest::newRow("the block-wise spectacle list's columns, a longer title")
            << blockWise << 0
            << title + " For Block BHADRAWATI Of District CHANDRAPUR Under The Programme PEMBREL 2016" << 2 << false;
        QTest::newRow("a wide column on the second page")
            << QList<int>{2000, 2000, 20000, 2000} << 0 << title << 2 << false;
        QTest::newRow("narrow columns, then a wide one")
            << QList<int>{2340, 2340, 2340, 20000} << 0 << sankul << 2 << false;
        QTest::newRow("merged and centred over twelve columns") << QList<int>(12, 2900) << 3 << title << 2 << false;
        QTest::newRow("merged over twelve columns") << QList<int>(12, 2900) << 2 << title << 2 << false;
        QTest::newRow("a word wider than a page")
            << QList<int>{2000, 2000, 20000, 2000} << 0
            << "List Of SHRIGURUGOBINDSINGHPUBLICHIGHERSECONDARYSCHOOLSANKULBHADRAWATIDISTRICTCHANDRAPURMAHARASHTRA "
               "From : 1 Jan 2025"
            << 2 << true;
        // The word wider than a page starts half way across page 1: left
        // whole for page 2, it would push the title's end off page 3.
        QTest::newRow("a word wider than a page, three pages across")
            << QList<int>(21, 2900) << 0
            << "Sankul Wise Referral List Of Children Screened For "
               "SHRIGURUGOBINDSINGHPUBLICHIGHERSECONDARYSCHOOLOFSANKULBHADRAWATIDISTRICTCHANDRAPURNAGPURMH "
               "List Of Children Screened For Spectacles In The Block Of BHADRAWATI District CHANDRAPUR From"
            << 3 << true;
        // A longer word, the title's end right after it: the part of it
        // after page 1 is wider than page 2 but fits the last page's paper.
        QTest::newRow("a word wider than a page, over a whole page")
            << QList<int>(21, 2900) << 0
            << "Sankul Wise Referral List Of Children Screened For "
               "SHRIGURUGOBINDSINGHPUBLICHIGHERSECONDARYSCHOOLOFSANKULBHADRAWATIDISTRICTCHANDRAPURNAGPURMH"
               "VIDYANIKETANSCHOOLS From"
            << 3 << true;
    }

    // A bold underlined title wider than the first page's columns, over
    // columns that go on across on further pages, running on or merged:
    // every word of it shows whole on the rendered pages, on exactly one
    // page, in order. The page's edge breaks it between two words; only a
    // word wider than a page is cut, its pieces on consecutive pages.
    void titleSplitByThePageEdgePrintsOnce()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, merged);
        QFETCH(QString, title);
        QFETCH(int, pages);
        QFETCH(bool, cut);
        Sheet s;
        const int columns = int(widths.size());
        for (int c = 1; c <= columns; ++c) {
            s.SetColWidth(c, widths[c - 1]);
            s.SetCellText(5, c, QStringLiteral("H%1").arg(c));
        }
        s.SetCellText(3, 1, title);
        s.SetSelection(3, 1, 3, merged ? columns : 1);
        s.SetFont("TIMES NEW ROMAN", 10, true, false, true, false, 255);
        if (merged) {
            s.MergeCells(3, 1, 3, columns);
            s.SetAlignment(merged, false, 3, 0);
        }
        const QString pdf = dir_.filePath(QString(QTest::currentDataTag()) + ".pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QCOMPARE(pdfInfo(pdf, "Pages").toInt(), pages);

        QString longest;
        for (const QString &word : title.split(' '))
            if (word.size() > longest.size())
                longest = word;
        const QRectF row = printedCell(s, 3, 1).box;
        QStringList shown;
        for (int page = 1; page <= pages; ++page) {
            QStringList words = redWordsShown(pdf, page, row.top(), row.bottom());
            QVERIFY2(!words.isEmpty(), qPrintable(QStringLiteral("page %1 shows none of the title").arg(page)));
            // A piece of the cut word goes on from the page before.
            if (cut && !shown.isEmpty() && shown.last() != longest && longest.startsWith(shown.last()))
                shown.last() += words.takeFirst();
            shown << words;
        }
        QCOMPARE(shown, title.split(' '));
    }

    void marginsWithoutRoomFail()
    {
        Sheet s;
        fillList(s, 5);
        s.SetPrintLeftMargin(5);
        s.SetPrintRightMargin(5);
        PdfPrinting printing(dir_.filePath("nowhere.pdf"));
        QVERIFY_THROWS_EXCEPTION(SheetError, PrintSheet(s, true));
    }
};

QTEST_MAIN(TestSheetPrinter)
#include "tst_sheetprinter.moc"
