/*
 * Unit tests for the Sheet model, run by QtTest. Each private slot builds its own Sheet on the
 * stack, drives it through the Set… calls and checks the result through read-back accessors such
 * as formatAt, GetCellText, colWidth and rowHeight. A slot ending in _data supplies rows that
 * QtTest feeds, one run per row, to the slot of the same name through QFETCH. Bad arguments are
 * expected to throw SheetError, which the tests catch and, where it matters, compare by number.
 * The slots share no state, so their order does not matter.
 */
#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"
#include "common/sheet/SheetMetrics.h"

#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;

// The class has no fields, so each slot sees only the sheet it creates itself.
class TestSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the defaults a fresh sheet reports, so a change to them in Sheet fails here. formatAt
    // answers for a cell that was never written, which means every cell has a default format.
    void startsEmptyWithTheDefaults()
    {
        Sheet s;
        QCOMPARE(s.sheetName(), QString("Sheet1"));
        QCOMPARE(s.lastRow(), 0);
        QCOMPARE(s.lastCol(), 0);
        const CellFormat &f = s.formatAt(1, 1);
        QCOMPARE(f.font.name, QString("Arial"));
        QCOMPARE(f.font.size, 10.0);
        QVERIFY(!f.font.bold);
        QCOMPARE(f.font.colour, AutoColour);
        const PrintSettings &p = s.printSettings();
        QCOMPARE(p.header, QString("&A"));
        QCOMPARE(p.footer, QString("Page &P"));
        QCOMPARE(p.leftMargin, 0.75);
        QCOMPARE(p.rightMargin, 0.75);
        QCOMPARE(p.topMargin, 1.0);
        QCOMPARE(p.bottomMargin, 1.0);
        QCOMPARE(p.headerMargin, 0.5);
        QCOMPARE(p.footerMargin, 0.5);
        QVERIFY(p.gridLines);
        QVERIFY(!p.hCenter);
        QCOMPARE(s.colWidth(1), Sheet::DefaultColWidth);
    }

    void cellsAreCountedFromOne_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // Each row breaks the rule that rows and columns count from 1: one puts row 0, one column
        // 0 and one a negative row.
        QTest::newRow("row 0") << 0 << 1;
        QTest::newRow("column 0") << 1 << 0;
        QTest::newRow("negative") << -3 << 2;
    }
    // SetCellText must throw SheetError with InvalidArgument for every data row. If nothing is
    // thrown, QFAIL ends the test.
    void cellsAreCountedFromOne()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        Sheet s;
        try {
            s.SetCellText(row, col, "x");
            QFAIL("no error");
        } catch (const SheetError &e) {
            QCOMPARE(e.number(), int(SheetError::InvalidArgument));
        }
    }

    // A number reads back as text, so 12.5 gives "12.5", and an unwritten cell reads back empty.
    // lastRow and lastCol follow the furthest non-empty cell. Writing "" into (6,3) brings lastCol
    // back from 3 to 2, so empty text counts as no content.
    void textAndNumbersReadBack()
    {
        Sheet s;
        s.SetCellText(6, 2, "A12");
        s.SetCellNumber(6, 3, 12.5);
        QCOMPARE(s.GetCellText(6, 2), QString("A12"));
        QCOMPARE(s.GetCellText(6, 3), QString("12.5"));
        QCOMPARE(s.GetCellText(9, 9), QString());
        QCOMPARE(s.lastRow(), 6);
        QCOMPARE(s.lastCol(), 3);
        s.SetCellText(6, 3, "");
        QCOMPARE(s.lastCol(), 2);
    }

    // The corners may come one at a time and in any order; formats reach the
    // block and nothing outside it.
    void formatsActOnTheSelection()
    {
        Sheet s;
        s.SetSelEndCol(8);
        s.SetSelStartRow(3);
        s.SetSelEndRow(3);
        s.SetSelStartCol(1);
        // The flags after the size are bold, italic, underline and one more. The loop checks that
        // bold and underline are on and italic is off.
        s.SetFont("TIMES NEW ROMAN", 10, true, false, true, false, 255);
        // The four single-corner setters build Range{3,1,3,8}: start row, start column, end row,
        // end column.
        QCOMPARE(s.selection(), (Range{3, 1, 3, 8}));
        for (int c = 1; c <= 8; ++c) {
            const CellFont &f = s.formatAt(3, c).font;
            QCOMPARE(f.name, QString("TIMES NEW ROMAN"));
            QVERIFY(f.bold && f.underline && !f.italic);
            QCOMPARE(f.colour, 255);
        }
        // Column 9 and row 2 lie just outside the block and must keep the default Arial.
        QCOMPARE(s.formatAt(3, 9).font.name, QString("Arial"));
        QCOMPARE(s.formatAt(2, 1).font.name, QString("Arial"));
    }

    void bordersOutlineAndEveryCellEdge()
    {
        Sheet s;
        s.SetSelection(5, 1, 7, 3);
        // With every style argument 1, each cell of the 3x3 block gets style 1 and the same colour
        // on all four edges, the inner ones included.
        s.SetBorder(1, 1, 1, 1, 1, 1, 16711680, 16711680, 16711680, 16711680, 16711680);
        for (int r = 5; r <= 7; ++r)
            for (int c = 1; c <= 3; ++c) {
                const CellFormat &f = s.formatAt(r, c);
                for (const Edge &e : {f.left, f.right, f.top, f.bottom}) {
                    QCOMPARE(e.style, 1);
                    QCOMPARE(e.colour, 16711680);
                }
            }
        // An outline alone draws the block's edge only; -1 leaves the inner edges.
        Sheet t;
        t.SetSelection(2, 2, 3, 3);
        // Traced: the outline style 2 reaches (2,2)'s top and left and colour 255 reaches (3,3)'s
        // bottom. (2,2)'s right and (3,3)'s top face inward and stay 0.
        t.SetBorder(2, -1, -1, -1, -1, 0, 255, 0, 0, 0, 0);
        QCOMPARE(t.formatAt(2, 2).top.style, 2);
        QCOMPARE(t.formatAt(2, 2).left.style, 2);
        QCOMPARE(t.formatAt(2, 2).right.style, 0);
        QCOMPARE(t.formatAt(3, 3).bottom.colour, 255);
        QCOMPARE(t.formatAt(3, 3).top.style, 0);
    }

    void alignmentCodes()
    {
        Sheet s;
        s.SetSelection(5, 5, 9, 5);
        // On column 5, rows 5 to 9, horizontal code 4 gives Right, vertical code 2 gives Centre,
        // and the boolean turns wrap on.
        s.SetAlignment(4, true, 2, 0);
        QCOMPARE(s.formatAt(7, 5).horizontal, HAlign::Right);
        QCOMPARE(s.formatAt(7, 5).vertical, VAlign::Centre);
        QVERIFY(s.formatAt(7, 5).wrap);
        try {
            // Horizontal code 9 is out of range and must throw SheetError.
            s.SetAlignment(9, false, 3, 0);
            QFAIL("no error");
        } catch (const SheetError &) {
        }
    }

    void clearKinds()
    {
        Sheet s;
        s.SetCellText(2, 2, "x");
        s.SetSelection(2, 2, 2, 2);
        s.SetFont("TIMES NEW ROMAN", 12, true, false, false, false, 255);
        s.SetColWidth(2, 5000);
        // Row 1200 lies outside the rows 1 to 1000 cleared below, so its text and height must
        // survive both ClearRange calls.
        s.SetCellText(1200, 2, "far");
        s.SetRowHeight(1200, 600);

        s.ClearRange(1, 1, 1000, 100, 3); // contents only
        QCOMPARE(s.GetCellText(2, 2), QString());
        QCOMPARE(s.formatAt(2, 2).font.size, 12.0);
        s.ClearRange(1, 1, 1000, 100, 2); // formats only
        QCOMPARE(s.formatAt(2, 2).font.size, 10.0);
        // Clearing formats leaves column widths alone.
        QCOMPARE(s.colWidth(2), 5000);
        QCOMPARE(s.GetCellText(1200, 2), QString("far"));
        QCOMPARE(s.rowHeight(1200), 600);
        // Clearing the whole sheet for the next report drops the rows' heights
        // and keeps the columns' widths.
        s.ClearAll();
        QCOMPARE(s.GetCellText(1200, 2), QString());
        QCOMPARE(s.lastRow(), 0);
        QVERIFY(!s.hasRowHeight(1200));
        QCOMPARE(s.colWidth(2), 5000);
    }

    // A sheet that once held a very long text is cleared for the next report:
    // every later text still reads back as it was written.
    void textsAfterALongOneReadBack_data()
    {
        QTest::addColumn<int>("longText");
        QTest::newRow("70,000 characters") << 70000;
        QTest::newRow("200,000 characters") << 200000;
    }
    // Each of the 300 cells gets its own 1000-character text: the number i right-justified with
    // the letter i%26 places after 'a'. For example, i=57 goes to (6,8), padded with 'f'. Reading
    // all of them back after ClearAll checks that nothing left over from the long text spoils
    // later texts.
    void textsAfterALongOneReadBack()
    {
        QFETCH(int, longText);
        Sheet s;
        s.SetCellText(1, 1, QString(longText, QLatin1Char('L')));
        s.ClearAll();
        const auto text = [](int i) { return QString::number(i).rightJustified(1000, QChar(u'a' + i % 26)); };
        for (int i = 0; i < 300; ++i)
            s.SetCellText(i / 10 + 1, i % 10 + 1, text(i));
        for (int i = 0; i < 300; ++i)
            QCOMPARE(s.GetCellText(i / 10 + 1, i % 10 + 1), text(i));
    }

    // The second merge overlaps the first, so the first is dropped and only (1,5)-(2,8) is kept.
    void mergesReplaceOverlapsAndGoWithFormats()
    {
        Sheet s;
        s.MergeCells(1, 1, 1, 7);
        s.MergeCells(1, 5, 2, 8);
        QCOMPARE(s.mergedBlocks().size(), 1);
        QCOMPARE(s.mergedBlocks().first(), (Range{1, 5, 2, 8}));
        // Kind 3 on one cell of the block keeps the merge, but kind 1 on the same cell removes the
        // whole block.
        s.ClearRange(2, 8, 2, 8, 3);
        QCOMPARE(s.mergedBlocks().size(), 1);
        s.ClearRange(2, 8, 2, 8, 1);
        QVERIFY(s.mergedBlocks().isEmpty());
    }

    // Widths follow the widest text of each column within the rows given, in the
    // cells' own fonts; a column without text returns to the default only when asked.
    void columnWidthsFitTheText()
    {
        Sheet s;
        s.SetCellText(5, 1, "Sr.");
        s.SetCellText(6, 1, "1");
        s.SetCellText(5, 2, "Child Name");
        s.SetCellText(6, 2, "A CHILD WITH A RATHER LONG NAME");
        s.SetCellText(2, 2, "a much much much much longer text above the rows fitted");
        s.SetColWidth(3, 4000);
        s.SetColWidth(4, 4000);
        // Fits columns 1 to 4 over rows 5 to 6 only, so the longer text in row 2 is ignored.
        // Column 2 must hold the measured name with less than 20 pixels to spare. The final true
        // sends columns 3 and 4, which hold no text, back to DefaultColWidth despite their 4000.
        s.SetColWidthAuto(5, 1, 6, 4, true);

        const double nameWidth = metrics::TextMeasure::of(CellFont{}).exactWidth("A CHILD WITH A RATHER LONG NAME");
        QVERIFY(metrics::narrowestColumnPixels(s.colWidth(2)) >= nameWidth);
        QVERIFY(metrics::narrowestColumnPixels(s.colWidth(2)) < nameWidth + 20);
        QVERIFY(s.colWidth(1) < s.colWidth(2));
        QCOMPARE(s.colWidth(3), Sheet::DefaultColWidth);
        QCOMPARE(s.colWidth(4), Sheet::DefaultColWidth);

        s.SetColWidth(3, 4000);
        // With false, a column without text keeps the width it was given.
        s.SetColWidthAuto(5, 3, 6, 3, false);
        QCOMPARE(s.colWidth(3), 4000);

        // A bold heading is wider than the same text plain.
        Sheet b;
        b.SetCellText(5, 1, "WWWWWWWWWWWWWWWW");
        b.SetCellText(5, 2, "WWWWWWWWWWWWWWWW");
        b.SetSelection(5, 1, 5, 1);
        b.SetFont("Arial", 14, true, false, false, false, AutoColour);
        b.SetColWidthAuto(5, 1, 5, 2, true);
        // Only (5,1) is bold at 14 points. With the same text in both cells, column 1 coming out
        // wider shows that each cell's own font is measured.
        QVERIFY(b.colWidth(1) > b.colWidth(2));
    }

    // A merged block's text spans its columns and widens none; a number counts
    // as the text it shows; a row shorter than the block is no hindrance.
    void columnWidthsSkipMergesAndCountNumbers()
    {
        Sheet s;
        s.SetCellText(5, 1, "A TITLE MERGED OVER THREE COLUMNS, LONGER THAN ANY CELL BELOW IT");
        s.MergeCells(5, 1, 5, 3);
        s.SetCellNumber(6, 1, 123456789012.0);
        s.SetCellText(7, 3, "C");
        // The merged title widens none of columns 1 to 3. Column 1 fits the number as its 12
        // digits, and column 3 fits only "C". Columns 2 and 4 have nothing outside the merge, so
        // hasColWidthSet stays false for them even with true passed.
        s.SetColWidthAuto(5, 1, 7, 4, true);
        const double numberWidth = metrics::TextMeasure::of(CellFont{}).exactWidth("123456789012");
        QVERIFY(metrics::narrowestColumnPixels(s.colWidth(1)) >= numberWidth);
        QVERIFY(metrics::narrowestColumnPixels(s.colWidth(1)) < numberWidth + 20);
        QVERIFY(!s.hasColWidthSet(2));
        QVERIFY(s.colWidth(3) < s.colWidth(1));
        QVERIFY(!s.hasColWidthSet(4));
    }

    void rowHeightsFitTheTallestCell()
    {
        Sheet s;
        s.SetCellText(1, 3, "Orlenfeld");
        s.SetSelection(1, 3, 1, 3);
        s.SetFont("TIMES NEW ROMAN", 15, true, false, true, false, 255);
        s.SetCellText(3, 1, "a title outside the fitted columns");
        // Fits rows 1 to 3 over column 3 only. The 15-point bold text raises row 1 above
        // DefaultRowHeight. Row 2 has no text, and row 3's text sits in column 1, outside the
        // range, so neither row gets a height.
        s.SetRowHeightAuto(1, 3, 3, 3, false);
        QVERIFY(s.hasRowHeight(1));
        QVERIFY(s.rowHeight(1) > Sheet::DefaultRowHeight);
        QVERIFY(!s.hasRowHeight(2));
        QVERIFY(!s.hasRowHeight(3));

        // Wrapped text in a narrow column takes several lines.
        s.SetCellText(6, 4, "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT");
        s.SetColWidth(4, 1500);
        s.SetSelection(6, 4, 6, 4);
        s.SetAlignment(2, true, 3, 0);
        s.SetCellText(7, 4, "ONE");
        // At width 1500 with wrap on, row 6's eight words break onto several lines. Row 7's single
        // word sets the one-line height, and row 6 must be at least three times that.
        s.SetRowHeightAuto(6, 4, 7, 4, true);
        QVERIFY(s.rowHeight(6) >= 3 * s.rowHeight(7));
    }

    void sheetNameAndGridLines()
    {
        Sheet s;
        // The first argument is a sheet index. Only 1 is accepted here; 2 throws below.
        s.SetSheetName(1, "TRAINED TEACHER");
        QCOMPARE(s.sheetName(), QString("TRAINED TEACHER"));
        s.SetShowGridLines(false);
        QVERIFY(!s.showGridLines());
        try {
            s.SetSheetName(2, "X");
            QFAIL("no error");
        } catch (const SheetError &) {
        }
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because a class in this .cpp file uses
// Q_OBJECT.
QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
