#pragma once

#include "common/ScreenContext.h"
#include "common/sheet/Printing.h"

#include <QDate>
#include <QDateEdit>
#include <QJsonObject>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

namespace tamberlo::sheet {
class Sheet;
}

namespace tamberlo::test {

// The data rows of a list as the sheet shows them: from firstRow down to the
// first row whose column 1 is empty, columns 1 to `columns`.
QList<QStringList> listedRows(const sheet::Sheet &s, int firstRow, int columns);

// The same rows without their serial numbers, sorted: what a list shows,
// whatever order a database gives rows of one sort key in.
QList<QStringList> unorderedRows(const sheet::Sheet &s, int firstRow, int columns);

// Every cell text of a sheet, row by row, from row 1 and column 1 to its last.
QList<QStringList> sheetCells(const sheet::Sheet &s);

// A report screen made with the context, its date range (DTPicker1 to DTPicker2)
// set as the operator sets it before Get.
template <class Screen>
std::unique_ptr<Screen> openReport(const ScreenContext &context, const QDate &from, const QDate &to)
{
    auto f = std::make_unique<Screen>(context);
    f->DTPicker1->setDate(from);
    f->DTPicker2->setDate(to);
    return f;
}

// What an .xls file holds, read back with xlrd (see xlsdump.py); rows may name
// the only rows whose cells are wanted ("1-10,500-510").
const QJsonObject readXls(const QString &path, const QString &rows = {});

// The value and format of one cell of a readXls result (row and column from 1);
// an empty object when the file has no such cell.
const QJsonObject xlsCell(const QJsonObject &book, int row, int col);
const QJsonObject xlsFormat(const QJsonObject &book, int row, int col);

// The first row and column whose cell's text contains the text; {0, 0} when none.
std::pair<int, int> cellContaining(const sheet::Sheet &s, const QString &text);

// The height in twips that the workbook written from the sheet to path saves
// for a row (the default height where it saves none).
int savedRowHeight(const sheet::Sheet &s, int row, const QString &path);

// Why the workbook written from the sheet to path does not show a row's text
// whole, a name in an Indian script drawn from a fallback font included: the
// row is saved no taller than a row of the report font, or lower than the
// lines of the cell's text; empty text when it does.
QString rowCutsItsText(const sheet::Sheet &s, int row, int col, const QString &path);

// Text of a PDF page (0: every page), laid out; and pdfinfo's fields.
QString pdfText(const QString &path, int page = 0);
// The words of one PDF page with their boxes, in points from the page's top left.
struct PdfWord
{
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
QList<PdfWord> pdfWords(const QString &path, int page = 1);
// The first word of the page with exactly this text; an empty word when none.
PdfWord pdfWord(const QString &path, const QString &text, int page = 1);

// The words of a PDF that print over one another, page by page, each pair
// described; empty when none do (a page number clear of the cells).
QStringList overlappingWords(const QString &pdf);

// Where a cell prints on the A4 paper of a PDF printer (no least margins), as
// the printout lays the sheet out: its page, from 1, and its box in points from
// the page's top left.
struct PrintedCell
{
    int page = 0;
    QRectF box;
};
PrintedCell printedCell(const sheet::Sheet &s, int row, int col);

// The words printed in one cell of a sheet printed to the PDF (each word's
// middle inside the cell's box), line by line from the top.
QList<QList<PdfWord>> printedLines(const QString &pdf, const sheet::Sheet &s, int row, int col);
// The same lines as text, the words of a line joined by a blank.
QStringList printedText(const QList<QList<PdfWord>> &lines);

// The cells of a row, columns col1 to col2, whose text does not print whole
// inside the cell's box (a heading over its border, or cut short), each
// described; empty when every one does.
QStringList cellsPrintedOutside(const QString &pdf, const sheet::Sheet &s, int row, int col1, int col2);

// The words printed on a page of the PDF that are no whole word of the sheet's
// texts (split at blanks, commas and slashes): a word broken across two lines
// prints as two such pieces. Words outside Latin-1 are not looked at.
QStringList brokenWords(const QString &pdf, const sheet::Sheet &s, int page = 1);
QString pdfInfo(const QString &path, const QString &field);

// The print dialog answered without a screen: prints into a PDF file, or cancels.
class PdfPrinting final : public Printing
{
public:
    explicit PdfPrinting(const QString &pdfPath);
    ~PdfPrinting() override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;

    bool cancel = false;
    int dialogs = 0;
    bool landscapeOffered = false; // the orientation the printer came with
    // Inches at the paper's edges where the printer cannot print, as a real
    // printer states them (a PDF file has none).
    QMarginsF leastMargins;

private:
    QString path_;
};

} // namespace tamberlo::test
