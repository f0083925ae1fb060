#pragma once

#include <QList>
#include <QMarginsF>
#include <QSizeF>

class QPrinter;
class QWidget;

namespace tamberlo::sheet {

class Sheet;
struct PrintSettings;

// Prints a sheet page by page as its print settings say: margins, orientation,
// horizontal centring, printed grid lines, and the page header and footer with
// their codes (&L, &C and &R sections; &A sheet name, &P page, &N pages, &D date,
// &T time, && an ampersand; font and style codes are not drawn, and an "&" that
// begins no code is left out with the character after it). Pages run down the
// rows first, then across. A text that runs on over columns of several pages
// across prints every word once: a page's edge breaks it between two words,
// as a wrapped line breaks, the page may print it on over the blank paper
// beside its last column, and the next page goes on with the next word from
// its first column. A word wider than a page is cut where it starts and goes
// on over the next pages. So does a merged block's text too wide for its part
// of a page; one that fits each part shows whole on each, as a caption spread
// over its columns by blanks does.
class SheetPrinter
{
public:
    explicit SheetPrinter(const Sheet &sheet) : sheet_(sheet) {}

    // Offers the print dialog (the Printing seam) when asked, then prints. False
    // when the dialog was cancelled. Throws SheetError when printing fails.
    bool print(bool showDialog, QWidget *dialogParent) const;

    // Prints on a printer that is already set up (paper, orientation, output).
    void printTo(QPrinter &printer) const;

    // One printed page: the rows and columns it shows.
    struct Page
    {
        int row1, row2, col1, col2;
    };
    // The pages for a paper of this size, in sheet pixels (96 per inch), on a
    // printer that cannot print within the least margins (inches).
    QList<Page> pages(const QSizeF &paper, const QMarginsF &least = {}) const;

    // Where a page is printed, in inches from the paper's edges: the sheet's
    // margins and those of its header and footer, but never inside the least
    // margins of the printer, where it cannot print (the consolidated report
    // asks for none at all). The cells begin below a header's line and end
    // above a footer's, with a little room between.
    struct Margins
    {
        double left, top, right, bottom, header, footer;
    };
    static Margins margins(const PrintSettings &settings, const QMarginsF &least);

    // A header or footer text with its codes replaced, as its left, centre and right sections.
    struct Sections
    {
        QString left, centre, right;
    };
    static Sections expand(const QString &text, const QString &sheetName, int page, int pages);

private:
    const Sheet &sheet_;
};

// The report operation: prints the sheet through the print dialog (the Printing
// seam) when asked. False when the operator cancelled the dialog. Throws
// SheetError when printing fails.
bool PrintSheet(const Sheet &sheet, bool showDialog, QWidget *dialogParent = nullptr);

} // namespace tamberlo::sheet
