/*
 * Tests the centre-wise enrolment summary report, both through its report function and through the
 * frmenrollrpt form. Each test starts from a fresh database filled by init with children placed to
 * probe every age band, both genders, the range edges and cases that must not count. The helper
 * build drives the report straight into a Sheet, and open drives the form. The helpers table and
 * expectedTable compare the twelve written rows cell by cell against a table rebuilt from four
 * band counts. Form tests script message boxes, file dialogs and printing so Get, Print and Export
 * run unattended.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "reports/summary/EnrolSummary.h"
#include "reports/summary/Register.h"
#include "reports/summary/frmenrollrpt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// The report range shared by most tests; Title and the form's pickers use the same two dates.
const QDate From(2026, 1, 10);
const QDate To(2026, 1, 20);

// The texts of rows 5 to 16, columns 1 to 8.
QList<QStringList> table(const Sheet &s)
{
    QList<QStringList> rows;
    // Twelve rows and eight columns take in the whole grid below the title rows, including an
    // eighth column that must stay empty.
    for (int r = 5; r <= 16; ++r) {
        QStringList row;
        for (int c = 1; c <= 8; ++c)
            row << s.GetCellText(r, c);
        rows << row;
    }
    return rows;
}

// The table as the report writes it, for the counts of the four bands
// (enrolled boys, enrolled girls, screened boys, screened girls) and the totals.
QList<QStringList> expectedTable(const QList<QList<int>> &bands)
{
    // Counts are padded with four leading spaces, as the report writes them, so 2 becomes "    2";
    // the analysis figures below are not padded.
    const auto n = [](int v) { return "    " + QString::number(v); };
    const QStringList captions{"   0-5 Yrs", "   6-10 Yrs", "  11-15 Yrs", "  16-18 Yrs"};
    QList<QStringList> rows{
        {"", "", "", "    Enrolled  ", "", "    Screened  ", "", ""},
        {"", "", "   Age Group      ", "    M", "    F", "    M  ", "    F  ", ""},
    };
    // Column totals feed both the Total row and the analysis. For the fixture's V counts they come
    // to 8, 4, 3 and 3, which gives 12 enrolled, 6 screened and 6 absent.
    QList<int> totals{0, 0, 0, 0};
    for (int b = 0; b < 4; ++b) {
        QStringList row{"", "", captions[b]};
        for (int c = 0; c < 4; ++c) {
            row << n(bands[b][c]);
            totals[c] += bands[b][c];
        }
        // Each band row ends with an empty eighth cell to keep all rows eight wide.
        rows << row + QStringList{""};
    }
    rows << QStringList{"", "", "   Total", n(totals[0]), n(totals[1]), n(totals[2]), n(totals[3]), ""};
    // A blank separator row sits between the Total row and the analysis.
    rows << QStringList(8);
    const int enrolled = totals[0] + totals[1];
    const int screened = totals[2] + totals[3];
    rows << QStringList{"Analysis:-", "", "", "", "", "", "", ""};
    rows << QStringList{"Total Enrolled Student", QString::number(enrolled), "", "", "", "", "", ""};
    rows << QStringList{"Total Screened Student", QString::number(screened), "", "", "", "", "", ""};
    rows << QStringList{"Absent Student", QString::number(enrolled - screened), "", "", "", "", "", ""};
    return rows;
}

// The dates are in month/day/year form, which depends on the US English default locale set in
// initTestCase.
const QString Title = "List of children enrolled in school & Screened by teachers from : 1/10/2026 To : 1/20/2026";

} // namespace

class TestEnrolSummary : public QObject
{
    Q_OBJECT

private:
    // A new database is made for every test in init, so a schema change such as the table rename
    // in failureShowsTheErrorBox does not carry over.
    std::unique_ptr<TestDb> db_;
    QTemporaryDir dir_;
    // This fixes the current time at 2026-03-02 09:00, which the form's date pickers take as their
    // starting date.
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;

    const Db &db() const { return db_->db(); }

    // An enrolment on the given day (in the range unless told), screened on the
    // screening day when one is given.
    void enrol(const QString &no, const QString &gender, int age, const QDate &screened = {},
               const QDate &enrolled = QDate(2026, 1, 15))
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = "CHILD " + no;
        e.gender = gender;
        e.age = age;
        e.centreId = "VC1";
        e.enrollDate = enrolled;
        addEnrolment(db(), e);
        // A screening row is added only for a valid date, so leaving the default empty date makes
        // the child an absent one.
        if (screened.isValid()) {
            Screening s;
            s.enrollNo = no;
            s.date = screened;
            addScreening(db(), s);
        }
    }

    // This runs the report without the form: the title rows are written first, then EnrolSummary
    // fills the rows below them. The ReportResult is copied out only when a pointer is given.
    std::unique_ptr<Sheet> build(const QString &letter, const QDate &from = From, const QDate &to = To,
                                 ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, summary::enrolSummaryTitle(from, to));
        const ReportResult r = summary::EnrolSummary(db(), {letter, from, to}, *s);
        if (result)
            *result = r;
        return s;
    }

    // This opens the form with the range From to To. An empty type leaves the combo with no
    // selection.
    std::unique_ptr<frmenrollrpt> open(const QString &type = "VISION CENTER")
    {
        auto f = openReport<frmenrollrpt>(context_, From, To);
        if (!type.isEmpty())
            pick(f->Combo1, type);
        return f;
    }

private Q_SLOTS:
    // US English makes dates format as 1/10/2026, matching Title.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath("exports");
        context_.dataFolder = dir_.filePath("data");
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));

        // A screening date inside the range, used for the children who count as screened.
        const QDate inRange(2026, 1, 18);
        // 0-5: the band's both ends.
        enrol("V1", "M", 0, inRange);
        enrol("V2", "M", 5);
        enrol("V3", "F", 3, inRange);
        // 6-10, with a boy enrolled on the from date.
        enrol("V4", "F", 6, inRange);
        enrol("V5", "F", 10, inRange);
        enrol("V6", "M", 8);
        enrol("V18", "M", 7, {}, From);
        // 11-15: screened after the to date still counts as screened; a girl
        // enrolled on the to date.
        enrol("V7", "M", 11, To.addDays(30));
        enrol("V8", "M", 15);
        enrol("V19", "F", 12, {}, To);
        // 16-18: boys only.
        enrol("V9", "M", 16);
        enrol("V10", "M", 18, inRange);
        // Counted nowhere: 19 years old, a gender other than M or F, no age,
        // enrolled outside the range (though screened within it), another source.
        enrol("V11", "M", 19, inRange);
        enrol("V12", "X", 8, inRange);
        // A lowercase "m" is not counted, so the gender must match M or F exactly.
        enrol("V13", "m", 8, inRange);
        enrol("V17", "F", 8, inRange);
        // Enrolment.age is an int, so a NULL age can only be set with direct SQL.
        db().exec("UPDATE Enroll_Master SET Age = NULL WHERE Enroll_No = 'V17'");
        // This child was enrolled the day before From and screened two days after it, and counts
        // nowhere, so the enrolment date alone decides inclusion.
        enrol("V14", "M", 8, From.addDays(2), From.addDays(-1));
        enrol("V15", "F", 8, {}, To.addDays(1));
        enrol("A16", "F", 7, inRange);
        enrol("A20", "M", 14);
    }

    void cleanup()
    {
        clock_.reset();
        db_.reset();
    }

    // Every cell of the table, hand-counted from the fixture.
    void tableOfCounts()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> s = build("V", From, To, &result);
        // Traced for 0-5: V1 (boy, screened), V2 (boy) and V3 (girl, screened) give 2, 1, 1, 1.
        // For 6-10, V4 and V5 (girls, screened) plus V6 and V18 (boys) give 2, 2, 0, 2.
        QCOMPARE(table(*s), expectedTable({{2, 1, 1, 1}, {2, 2, 0, 2}, {2, 1, 1, 0}, {2, 0, 1, 0}}));
        QCOMPARE(result.rows, 12);
        QVERIFY(!result.notice);
        // Nothing is written below the Absent Student row.
        QCOMPARE(s->lastRow(), 16);

        // For the A source, A16 (girl, 7, screened) fills enrolled[1][1] and screened[1][1], and
        // A20 (boy, 14) fills enrolled[2][0]. The indices run band first, then 0 for M and 1 for
        // F.
        const summary::EnrolCounts counts = summary::countEnrolments(db(), {"A", From, To});
        QCOMPARE(counts.enrolledTotal(), 2);
        QCOMPARE(counts.screenedTotal(), 1);
        QCOMPARE(counts.enrolled[1][1], 1);
        QCOMPARE(counts.enrolled[2][0], 1);
        QCOMPARE(counts.screened[1][1], 1);
    }

    // Nothing enrolled in the range: zeros throughout, no notice.
    void nothingEnrolled_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("another year") << "V" << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        // A reversed range counts nothing; it is not swapped into a valid one.
        QTest::newRow("from after to") << "V" << To << From;
        QTest::newRow("a source without children") << "H" << From << To;
    }
    void nothingEnrolled()
    {
        QFETCH(QString, letter);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(letter, from, to, &result);
        QCOMPARE(table(*s), expectedTable({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
        QVERIFY(!result.notice);
    }

    // From and to on the same day: the children enrolled that day.
    void oneDay()
    {
        // Only V18, a boy of 7, was enrolled on From, so the one count is the 6-10 boys cell. V14,
        // enrolled a day earlier, is left out.
        const std::unique_ptr<Sheet> s = build("V", From, From);
        QCOMPARE(table(*s), expectedTable({{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    }

    void fontsBordersAndWidths()
    {
        const std::unique_ptr<Sheet> built = build("V");
        const Sheet &s = *built;
        // The two fonts differ in the bold flag and in their colour values.
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        const auto headingCell = [](int r, int c) {
            return (r == 5 && c >= 4) || (r == 6 && c >= 3) || (r == 11 && c >= 3);
        };
        const auto dataCell = [](int r, int c) { return (r >= 7 && r <= 10 && c >= 3) || (r >= 13 && r <= 16 && c <= 3); };
        const auto borderedCell = [](int r, int c) { return (r >= 5 && r <= 6 && c >= 4) || (r >= 6 && r <= 11 && c >= 3); };
        // Row 17 and column 8 are checked too, to show that formatting stops at the table's edge.
        for (int r = 5; r <= 17; ++r) {
            for (int c = 1; c <= 8; ++c) {
                const CellFormat &f = s.formatAt(r, c);
                // Column 8 always keeps the default font. Headings cover row 5 from column 4, and
                // rows 6 and 11 from column 3. Data covers the band rows and the analysis rows in
                // columns 1 to 3.
                const CellFont expected = c > 7 ? CellFont{}
                    : headingCell(r, c)           ? heading
                    : dataCell(r, c)              ? data
                                                  : CellFont{};
                QVERIFY2(f.font == expected, qPrintable(QString("font of %1,%2").arg(r).arg(c)));
                const Edge edge = c <= 7 && borderedCell(r, c) ? Edge{1, 16711680} : Edge{};
                for (const Edge &e : {f.left, f.right, f.top, f.bottom})
                    QVERIFY2(e == edge, qPrintable(QString("borders of %1,%2").arg(r).arg(c)));
                QCOMPARE(f.horizontal, HAlign::General);
            }
        }
        // The four count columns share one fixed width.
        for (int c = 4; c <= 7; ++c)
            QCOMPARE(s.colWidth(c), 1500);
        // Column 3 fits its heading; columns 1 and 2 the analysis.
        QVERIFY(s.colWidth(3) != 1500);
        QVERIFY(s.colWidth(3) > s.colWidth(2));
        QVERIFY(s.colWidth(1) > s.colWidth(3));
        QVERIFY(s.hasColWidthSet(2));
        // Column 8 is left at its default width.
        QVERIFY(!s.hasColWidthSet(8));
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerSummaryScreens(registry);
        const ScreenFactory make = registry.find("frmenrollrpt");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        // The registry builds the form from its name alone, so the cast checks that the right
        // class came back.
        QVERIFY(qobject_cast<frmenrollrpt *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("Center Wise Enroll Report"));
    }

    void openingState()
    {
        frmenrollrpt f(context_);
        showActive(f);
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(f.Combo1->currentText(), QString());
        QVERIFY(!f.Combo1->isEditable());
        // Both pickers start at the fixed clock's date, not at the report range.
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 3, 2));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 3, 2));
        QCOMPARE(f.Label1->text(), QString("Select Date"));
        QCOMPARE(f.Label2->text(), QString("From : "));
        QCOMPARE(f.Label3->text(), QString("To : "));
        QCOMPARE(f.Label4->text(), QString("Select Type"));
        QCOMPARE(f.Command1->text(), QString("&Get"));
        QCOMPARE(f.Command2->text(), QString("&Print"));
        QCOMPARE(f.Command3->text(), QString("&Close"));
        QCOMPARE(f.Command4->text(), QString("&Export in Excel"));
        QVERIFY(!f.Command2->isEnabled());
        QVERIFY(f.Command4->isHidden());
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    // Get needs a type; the sheet stays as it was.
    void noTypeChosen()
    {
        auto f = open();
        f->Command1->click();
        const QList<QStringList> before = table(f->sheet());
        // Index -1 clears the selection, so Get sees no type.
        f->Combo1->setCurrentIndex(-1);
        showActive(f.get());
        // Focus is moved away first so the test can see Get send it back to the combo.
        f->DTPicker2->setFocus();
        ScriptedMessages msgs;
        msgs.expect("Select Center Type !!!", Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), f->Combo1);
        // The refused Get leaves the table and the sheet name from the first Get untouched.
        QCOMPARE(table(f->sheet()), before);
        QCOMPARE(f->sheet().sheetName(), QString("VISION CENTER REPORT"));
    }

    // Get writes the title with its own separators, the table, then enables
    // Print and names the tab; a second Get replaces both.
    void getThroughTheButton()
    {
        auto f = open();
        ScriptedMessages msgs;
        f->Command1->click();
        const Sheet &s = f->sheet();
        // Row 1 holds the heading from the title rows, and row 3 holds the dated report title.
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), Title);
        QCOMPARE(table(s), expectedTable({{2, 1, 1, 1}, {2, 2, 0, 2}, {2, 1, 1, 0}, {2, 0, 1, 0}}));
        QCOMPARE(s.sheetName(), QString("VISION CENTER REPORT"));
        QVERIFY(f->Command2->isEnabled());
        // Get leaves no busy cursor behind.
        QVERIFY(!QApplication::overrideCursor());

        pick(f->Combo1, "ANGANWADI CENTER");
        f->Command1->click();
        QCOMPARE(table(s), expectedTable({{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 0, 0}, {0, 0, 0, 0}}));
        QCOMPARE(s.sheetName(), QString("ANGANWADI CENTER REPORT"));
        // Neither Get raised any message box.
        QVERIFY(msgs.seen().isEmpty());
    }

    // A failing count ends Get in the standard box: headings and zeros stay,
    // no totals, Print and the tab as they were.
    void failureShowsTheErrorBox()
    {
        auto f = open();
        // Renaming the table makes the count query fail.
        db().exec("ALTER TABLE Enroll_Master RENAME TO Enroll_Gone");
        ScriptedMessages msgs;
        // Any message text is accepted; only the title and the icon are checked.
        msgs.expectStartsWith("");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(3, 1), Title);
        QCOMPARE(s.GetCellText(6, 3), QString("   Age Group      "));
        // The band cells already hold zeros, but the Total row and the analysis figures were never
        // written.
        QCOMPARE(s.GetCellText(10, 7), QString("    0"));
        QCOMPARE(s.GetCellText(11, 4), QString());
        QCOMPARE(s.GetCellText(14, 2), QString());
        QCOMPARE(s.sheetName(), QString("Sheet1"));
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // F8 does nothing before the first Get; then it shows and hides Export.
    void f8TogglesExport()
    {
        auto f = open();
        // Before the first Get, F8 has no effect.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        f->Command1->click();
        // After a Get, F8 toggles Export from either the picker or the combo.
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
    }

    // Print writes the staging workbook Enroll.xls each time and prints portrait;
    // Export saves the sheet where the operator says.
    void printAndExport()
    {
        auto f = open();
        f->Command1->click();
        const QString staging = QDir(context_.dataFolder).filePath("Enroll.xls");
        {
            // Printing is captured to a PDF file, so the test can count dialogs, check the
            // orientation offered and read the printed text.
            PdfPrinting printing(dir_.filePath("enrol.pdf"));
            f->Command2->click();
            QCOMPARE(printing.dialogs, 1);
            QVERIFY(!printing.landscapeOffered);
            QVERIFY(!f->sheet().printSettings().gridLines);
            QVERIFY(pdfText(dir_.filePath("enrol.pdf")).contains("Total Enrolled Student"));
        }
        // At (7,4) is the 0-5 enrolled boys count, and at (14,2) is the total enrolled.
        QJsonObject book = readXls(staging);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"VISION CENTER REPORT"});
        QCOMPARE(xlsCell(book, 7, 4)["value"].toString(), QString("    2"));
        QCOMPARE(xlsCell(book, 14, 2)["value"].toString(), QString("12"));

        pick(f->Combo1, "ANGANWADI CENTER");
        f->Command1->click();
        {
            PdfPrinting printing(dir_.filePath("enrol2.pdf"));
            f->Command2->click();
        }
        // The second Print overwrites the staging workbook, so total enrolled now reads 2 for the
        // ANGANWADI source.
        QCOMPARE(xlsCell(readXls(staging), 14, 2)["value"].toString(), QString("2"));

        // F8 must show the Export button before it is clicked.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("summary.xls");
        dialogs.answer(path);
        f->Command4->click();
        book = readXls(path);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"ANGANWADI CENTER REPORT"});
        QCOMPARE(xlsCell(book, 6, 3)["value"].toString(), QString("   Age Group      "));
        // At (16,2) is the absent count: 2 enrolled minus 1 screened gives 1.
        QCOMPARE(xlsCell(book, 16, 2)["value"].toString(), QString("1"));
    }
};

// The macro builds a test main that runs every private slot of TestEnrolSummary in turn.
QTEST_MAIN(TestEnrolSummary)
#include "tst_enrollrpt.moc"
