/*
 * Tests of how Sheet lays out rows and names and how SheetView draws it. They cover row heights
 * fitted over a list of columns, how validSheetName cleans names, the name that WriteFile puts in
 * a workbook (read back through readXls from SheetTestSupport.h), and a title on screen running on
 * past the last used column. Each data slot feeds its rows to the slot of the same name.
 */
#include "SheetTestSupport.h"

#include "common/sheet/Sheet.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/SheetName.h"
#include "common/sheet/SheetView.h"
#include "common/sheet/XlsWriter.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

class TestSheetLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowHeightsOverSeveralColumns_data()
    {
        QTest::addColumn<QList<int>>("columns");
        // setDefaults becomes SetRowHeightAuto's last argument. With false, row 8, which has no
        // text, must keep the 600 set for it.
        QTest::addColumn<bool>("setDefaults");
        QTest::newRow("tall column first") << QList<int>{3, 5} << true;
        QTest::newRow("tall column last") << QList<int>{5, 3} << true;
        QTest::newRow("rows without text keep their height") << QList<int>{5, 3} << false;
    }

    // Each row takes its tallest cell among the columns given, whichever column
    // holds it; a column outside the set does not count.
    void rowHeightsOverSeveralColumns()
    {
        QFETCH(QList<int>, columns);
        QFETCH(bool, setDefaults);

        Sheet s;
        s.SetColWidth(3, 1500);
        s.SetColWidth(5, 3000);
        const QString longText = "ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN";
        s.SetCellText(6, 3, longText); // row 6: column 3 is the tall one
        s.SetCellText(6, 5, "ONE TWO");
        s.SetCellText(7, 3, "ONE");     // row 7: column 5 is the tall one
        s.SetCellText(7, 5, longText);
        s.SetCellText(7, 4, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL"); // taller, not in the set
        s.SetSelection(6, 3, 7, 5);
        // Turns wrap on for the whole block of rows 6 to 7 and columns 3 to 5, so the long texts
        // break into more lines in the narrow column 3 than in column 5.
        s.SetAlignment(2, true, 3, 0);
        s.SetRowHeight(8, 600);

        // What each column alone asks for.
        auto alone = [&](int row, int col) {
            s.SetRowHeightAuto(row, col, row, col, true);
            return s.rowHeight(row);
        };
        const int tall6 = alone(6, 3), short6 = alone(6, 5);
        const int tall7 = alone(7, 5), short7 = alone(7, 3);
        QVERIFY(tall6 > short6);
        QVERIFY(tall7 > short7);

        // This overload takes rows 6 to 8 and a list of columns. Either order of {3,5} must give
        // each row its tallest cell, and column 4's twelve-line text is ignored.
        s.SetRowHeightAuto(6, 8, columns, setDefaults);
        QCOMPARE(s.rowHeight(6), tall6);
        QCOMPARE(s.rowHeight(7), tall7);
        QCOMPARE(s.hasRowHeight(8), !setDefaults);
    }

    void validSheetName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");

        const QString letters30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
        QTest::newRow("a valid name") << "TRAINED TEACHER" << "TRAINED TEACHER";
        QTest::newRow("blanks at the ends are kept") << "  SCHOOL LIST  " << "  SCHOOL LIST  ";
        QTest::newRow("a trailing blank of a name built from a box") << "TRAINED " << "TRAINED ";
        QTest::newRow("characters a workbook refuses") << "A:B\\C/D?E*F[G]H" << "A_B_C_D_E_F_G_H";
        QTest::newRow("apostrophes at the ends") << "'NORTH'" << "NORTH";
        QTest::newRow("apostrophes at the ends, blanks within") << "'' NORTH '" << " NORTH ";
        QTest::newRow("apostrophe inside") << "D'SOUZA" << "D'SOUZA";
        // Truncation keeps 31 characters: the thirty letters plus "E".
        QTest::newRow("too long") << letters30 + "EFGHIJ" << letters30 + "E";
        // When the cut at 31 leaves a final apostrophe, it is stripped as an end apostrophe,
        // leaving 30.
        QTest::newRow("cut before an apostrophe") << letters30 + "'X" << letters30;
        // The emoji is two UTF-16 units. The cut at 31 would split them, so both are dropped.
        QTest::newRow("cut inside a surrogate pair") << letters30 + QString::fromUtf8("\xF0\x9F\x91\x81") << letters30;
        QTest::newRow("kannada") << QString::fromUtf8("ಪಟ್ಟಿ") << QString::fromUtf8("ಪಟ್ಟಿ");
        // An empty name, or one made only of apostrophes, falls back to Sheet1, while blanks alone
        // are kept.
        QTest::newRow("empty") << "" << "Sheet1";
        QTest::newRow("blanks only") << "   " << "   ";
        QTest::newRow("apostrophes only") << "''" << "Sheet1";
    }

    void validSheetName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(sheet::validSheetName(text), name);
        QVERIFY(sheet::validSheetName(text).size() <= MaxSheetNameLength);
    }

    // The sheet keeps the name the workbook gets.
    void sheetTakesAndWritesTheValidName()
    {
        QTemporaryDir dir;
        Sheet s;
        s.SetSheetName(1, " SANKUL: NORTH/SOUTH ");
        // SetSheetName applies the same cleaning: ':' and '/' become '_' and the outer blanks
        // stay. The .xls is then checked to carry exactly that one name.
        QCOMPARE(s.sheetName(), QString(" SANKUL_ NORTH_SOUTH "));
        s.SetCellText(1, 1, "x");
        WriteFile(s, dir.filePath("named.xls"));
        QCOMPARE(readXls(dir.filePath("named.xls"))["sheets"].toArray(), QJsonArray{" SANKUL_ NORTH_SOUTH "});

        // An empty name resets to Sheet1 rather than keeping the previous name.
        s.SetSheetName(1, "");
        QCOMPARE(s.sheetName(), QString("Sheet1"));
    }

    // On screen a title runs on over the empty columns shown, also past the last
    // column the sheet uses.
    void titleRunsOnPastTheColumnsInUse()
    {
        SheetView view;
        view.resize(1400, 300);
        // The view owns the Sheet it shows; sync() runs after show() so that the grabbed viewport
        // reflects the edits.
        Sheet &s = view.sheet();
        s.SetCellText(3, 1, QString(60, QLatin1Char('W')));
        s.SetSelection(3, 1, 3, 2);
        s.SetFont(ReportFont, 10, true, false, false, false, Red);
        view.show();
        view.sync();
        const QImage image = view.viewport()->grab().toImage();
        // View rows and columns count from 0. View column 1 is sheet column 2, the end of the bold
        // selection, and view row 2 is sheet row 3, which holds the title.
        const int usedEnd = view.columnViewportPosition(1) + view.columnWidth(1);
        QVERIFY(usedEnd + 40 < image.width());
        // Counts reddish pixels (red above 150, green and blue below 100) right of usedEnd in that
        // row. Any such pixel means the title was drawn past column 2.
        int redPixels = 0;
        for (int y = view.rowViewportPosition(2); y < view.rowViewportPosition(2) + view.rowHeight(2); ++y)
            for (int x = usedEnd + 1; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    ++redPixels;
            }
        QVERIFY(redPixels > 0);
    }
};

// QTEST_MAIN supplies main(), and the moc include follows because of Q_OBJECT.
QTEST_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
