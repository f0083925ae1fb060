/*
 * Checks the consolidated row engine, Table, against an in-memory Sheet, and checks the countText
 * parser. Each test builds a Table on a fresh Sheet and feeds it captions with lambdas that supply
 * the figures. It then reads back cell texts, formats and column widths; the header lands on row 5
 * and body rows start at row 6. The closing format is expected only after finish(), so the failure
 * test shows what is left when a figure throws midway. countText is driven by data rows covering
 * accepted and refused texts, including rounding and 64-bit overflow.
 */
#include "ConsolidatedTestSupport.h"

#include "common/AppError.h"
#include "reports/consolidated/ConsolidatedFigures.h"
#include "reports/consolidated/ConsolidatedTable.h"

#include <QLocale>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::consolidated;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

// The row engine of the consolidated sheets on a plain sheet: where rows go, what
// they hold, and the closing format.
class TestConsolidatedTable : public QObject
{
    Q_OBJECT

private:
    // Builds the font the checks expect: the report font at size 10 with the given weight and
    // colour, so each comparison varies only in bold and colour.
    static CellFont reportFont(bool bold, Colour colour)
    {
        CellFont f;
        f.name = ReportFont;
        f.size = 10;
        f.bold = bold;
        f.colour = colour;
        return f;
    }

    // Two breakdowns of two and three blocks, then counts and percentages.
    static void writeSample(Table &t)
    {
        // The first block name has outer blanks and capitals; the sheet shows it trimmed and
        // lower-cased as "north block".
        t.breakdown("FIRST", [] { return QList<BlockFigure>{{" North BLOCK ", 3}, {"south", 5}}; });
        t.breakdown("SECOND", [] { return QList<BlockFigure>{{"A", 3}, {"B", 5}, {"C", 12}}; });
        // count returns the figure it wrote, so later rows can be derived from earlier ones.
        const qint64 whole = t.count("Whole", [] { return 3; });
        const qint64 part = t.count("Part", [] { return 1; });
        // 1 of 3 is written as 33.33%, with two decimals under the locale fixed in initTestCase.
        t.percent("Share", part, whole);
        t.count("Difference", [&] { return part - whole; });
        // A whole of nought leaves the Data cell blank instead of dividing by zero.
        t.percent("No whole", part, 0);
        // A section row takes no serial number, yet numbering runs on: the next count is 8.
        t.section("Section");
        // Beyond 32 bits, so the figure must stay a qint64 all the way into the cell.
        t.count("After the section", [] { return qint64(5000000000); });
        t.finish();
    }

private Q_SLOTS:
    // Fixes the default locale so that numbers and percentages do not depend on the machine
    // running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void rowsFollowOneAnother()
    {
        Sheet s;
        Table t(&s);
        writeSample(t);
        COMPARE_TABLE(s, (QList<QStringList>{
                             {"Sr.", "Particulars", "Data"},
                             {"1", "FIRST", ""},
                             {"", "north block", "3"},
                             {"", "south", "5"},
                             {"", "Total :- ", "8"},
                             {"2", "SECOND", ""},
                             {"", "a", "3"},
                             {"", "b", "5"},
                             {"", "c", "12"},
                             {"", "Total :- ", "20"},
                             {"3", "Whole", "3"},
                             {"4", "Part", "1"},
                             {"5", "Share", "33.33%"},
                             {"6", "Difference", "-2"},
                             {"7", "No whole", ""},
                             {"", "Section", ""},
                             {"8", "After the section", "5000000000"},
                         }));
        // The header sits on row 5 and sixteen body rows follow, rows 6 to 21, so the last row is
        // 21 while rows() counts only the body.
        QCOMPARE(t.lastRow(), 21);
        QCOMPARE(t.rows(), 16);
        // Only the Particulars column is widened; closingFormat checks that the other two keep the
        // default width.
        QCOMPARE(s.colWidth(2), 20000);
        QCOMPARE(s.lastCol(), 3);
    }

    void anEmptyBreakdownIsItsCaptionAndATotalOfNought()
    {
        Sheet s;
        Table t(&s);
        // An empty list still writes its caption and a total row of 0, and the next serial is 2.
        t.breakdown("Covered", [] { return QList<BlockFigure>{}; });
        t.count("Next", [] { return 7; });
        COMPARE_TABLE(s, (QList<QStringList>{{"Sr.", "Particulars", "Data"},
                                             {"1", "Covered", ""},
                                             {"", "Total :- ", "0"},
                                             {"2", "Next", "7"}}));
    }

    void closingFormat()
    {
        Sheet s;
        Table t(&s);
        writeSample(t);
        // Matches lastRow() of the sample: 16 body rows after the header on row 5.
        const int last = 21;
        for (int c = 1; c <= 3; ++c) {
            // Row 5 is the header row.
            QCOMPARE(s.formatAt(5, c).font, reportFont(true, Magenta));
            QCOMPARE(s.formatAt(5, c).horizontal, HAlign::Centre);
        }
        // Every body row has a thin blue border on all four sides of each of its three cells.
        for (int r = 6; r <= last; ++r) {
            const CellFormat &serial = s.formatAt(r, 1);
            QCOMPARE(serial.font, reportFont(true, Blue));
            QCOMPARE(serial.horizontal, HAlign::Centre);
            QVERIFY(serial.wrap);
            QCOMPARE(serial.vertical, VAlign::Centre);
            QCOMPARE(s.formatAt(r, 3).font, reportFont(false, Blue));
            QCOMPARE(s.formatAt(r, 3).horizontal, HAlign::Right);
            for (int c = 1; c <= 3; ++c) {
                const CellFormat &f = s.formatAt(r, c);
                for (const Edge &e : {f.left, f.right, f.top, f.bottom})
                    QCOMPARE(e, (Edge{1, Blue}));
            }
        }
        // Captions: the breakdowns' bold blue, the totals' bold magenta on the
        // right, every other caption plain blue.
        for (const int r : {6, 10})
            QCOMPARE(s.formatAt(r, 2).font, reportFont(true, Blue));
        // Rows 9 and 14 are the "Total :- " rows of the two breakdowns.
        for (const int r : {9, 14}) {
            QCOMPARE(s.formatAt(r, 2).font, reportFont(true, Magenta));
            QCOMPARE(s.formatAt(r, 2).horizontal, HAlign::Right);
        }
        // Block rows 7 and 11, count and percent rows 15 and 17, the section row 20 and the last
        // row 21.
        for (const int r : {7, 11, 15, 17, 20, 21}) {
            QCOMPARE(s.formatAt(r, 2).font, reportFont(false, Blue));
            QCOMPARE(s.formatAt(r, 2).horizontal, HAlign::General);
        }
        // Nothing below or beside the table.
        QCOMPARE(s.formatAt(last + 1, 2).bottom.style, 0);
        QCOMPARE(s.formatAt(10, 4).left.style, 0);
        QCOMPARE(s.colWidth(1), Sheet::DefaultColWidth);
        QCOMPARE(s.colWidth(3), Sheet::DefaultColWidth);

        // emphasise restyles one caption after finish, here turning the plain section caption
        // bold.
        t.emphasise(20);
        QCOMPARE(s.formatAt(20, 2).font, reportFont(true, Blue));
    }

    void aFailingFigureLeavesItsCaptionAndTheRowsAbove()
    {
        Sheet s;
        Table t(&s);
        t.breakdown("Covered", [] { return QList<BlockFigure>{{"x", 1}}; });
        // The caption row is written before the figure is asked for, so when the figure throws,
        // the caption and serial 2 remain and the AppError reaches the caller.
        QVERIFY_THROWS_EXCEPTION(AppError, t.breakdown("Teachers", []() -> QList<BlockFigure> {
            throw AppError(1, "refused");
        }));
        COMPARE_TABLE(s, (QList<QStringList>{{"Sr.", "Particulars", "Data"},
                                             {"1", "Covered", ""},
                                             {"", "x", "1"},
                                             {"", "Total :- ", "1"},
                                             {"2", "Teachers", ""}}));
        // No closing format: only the breakdown captions are bold blue.
        QCOMPARE(s.formatAt(6, 2).font, reportFont(true, Blue));
        // Row 9 is the failed breakdown's caption, bold like any breakdown caption although its
        // figure never came.
        QCOMPARE(s.formatAt(9, 2).font, reportFont(true, Blue));
        // Serial cells have neither the closing font nor borders, since finish was never reached.
        QCOMPARE(s.formatAt(6, 1).font, CellFont());
        QCOMPARE(s.formatAt(6, 1).left.style, 0);
    }

    void withoutASheetOnlyTheFiguresAreAskedFor()
    {
        // With no sheet nothing is written, but every figure lambda still runs and rows are still
        // counted.
        Table t(nullptr);
        int asked = 0;
        t.breakdown("Covered", [&] {
            ++asked;
            return QList<BlockFigure>{{"x", 1}, {"y", 2}};
        });
        t.count("Count", [&] { return ++asked; });
        t.finish();
        QCOMPARE(asked, 2);
        // Caption, two blocks and a total make four rows, plus one for the count.
        QCOMPARE(t.rows(), 5);
    }

    void countTexts_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<qint64>("count");
        QTest::newRow("digits") << QVariant("12") << qint64(12);
        QTest::newRow("blanks around") << QVariant(" 7  ") << qint64(7);
        QTest::newRow("none") << QVariant() << qint64(0);
        QTest::newRow("empty") << QVariant("") << qint64(0);
        QTest::newRow("blank") << QVariant("   ") << qint64(0);
        // Fractions round to the nearest whole number, a half upward: 2.4 gives 2 and 2.5 gives 3.
        QTest::newRow("fraction below a half") << QVariant("2.4") << qint64(2);
        QTest::newRow("a half") << QVariant("2.5") << qint64(3);
        QTest::newRow("point alone after digits") << QVariant("4.") << qint64(4);
        // A fraction with no whole part is read as 0.6 and rounds to 1.
        QTest::newRow("fraction alone") << QVariant(".6") << qint64(1);
        QTest::newRow("negative") << QVariant("-3") << qint64(-3);
        QTest::newRow("beyond 32 bits") << QVariant("5000000000") << qint64(5000000000);
        // A QVariant holding a number rather than text is accepted as well.
        QTest::newRow("stored as a number") << QVariant(40) << qint64(40);
    }

    void countTexts()
    {
        QFETCH(QVariant, text);
        QFETCH(qint64, count);
        QCOMPARE(countText(text, "count"), count);
    }

    void textsThatAreNoCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("number then letters") << "12abc";
        // A capital O where a zero belongs is refused, not read as 40.
        QTest::newRow("letter O for nought") << "4O";
        QTest::newRow("point alone") << ".";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("two numbers") << "1 2";
        // Digits of another script are refused.
        QTest::newRow("other digits") << QString::fromUtf8("१२");
        // Outside the qint64 range.
        QTest::newRow("too large") << "99999999999999999999";
        // The largest qint64 plus a half would round one past the maximum, so it is refused rather
        // than wrapped.
        QTest::newRow("rounded past the largest") << "9223372036854775807.5";
    }

    void textsThatAreNoCount()
    {
        QFETCH(QString, text);
        try {
            // The second argument labels the figure; the message puts "The " before it and quotes
            // the trimmed text.
            countText(text, "number of boys in the screening summary of school SC5");
            QFAIL("no error");
        } catch (const AppError &e) {
            // Each refusal carries GenericFailure.
            QCOMPARE(e.number(), GenericFailure);
            QCOMPARE(e.description(), QString("The number of boys in the screening summary of school SC5 "
                                              "is not a number: \"%1\".")
                                          .arg(text.trimmed()));
        }
    }
};

// QTEST_MAIN supplies main and runs the private slots as tests, initTestCase first.
QTEST_MAIN(TestConsolidatedTable)
#include "tst_consolidatedtable.moc"
