/*
 * Tests the sankul-wise school screening report in two ways: directly through
 * summary::SankulSchoolTable and summary::NilSchoolList writing into a Sheet, and through the
 * frmsankulwiserpt window's combos and buttons. init() gives each test a fresh database seeded
 * with two place sets, extra sankuls, two centres, four schools, screenings, trained persons and
 * enrolments; cleanup() drops the clock and then the database. build() writes the title rows and
 * then one of the two tables. open() picks the block before the sankul, because the sankul combo
 * is filled from the chosen block. The checks cover cells, formats, notices, message boxes, focus,
 * printing, export and closing.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "reports/summary/Register.h"
#include "reports/summary/SankulSchool.h"
#include "reports/summary/frmsankulwiserpt.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// Expected font of every heading cell in row 5, and of the group headings in row 4 columns 6 to 9.
const CellFont Heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
// Expected font of every data cell from row 6 down.
const CellFont Data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
// The edge that all four sides of a framed cell must carry.
const Edge Thin{1, 16711680};

// The data rows (row 6 on) over the given number of columns.
QList<QStringList> listed(const Sheet &s, int columns)
{
    // Rows 1 to 3 hold the title, row 4 the group headings and row 5 the column headings, so data
    // starts at row 6.
    return listedRows(s, 6, columns);
}

bool boxed(const CellFormat &f)
{
    // A cell counts as framed only when all four edges equal Thin; one missing or different edge
    // makes it unframed.
    return f.left == Thin && f.right == Thin && f.top == Thin && f.bottom == Thin;
}

} // namespace

class TestSankulWiseRpt : public QObject
{
    Q_OBJECT

private:
    // Recreated in every init() and reset in cleanup(), so no test sees another test's rows.
    std::unique_ptr<TestDb> db_;
    // One temporary directory per test object, shared by the export folder, the PDF and the
    // workbooks the tests write.
    QTemporaryDir dir_;
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    // p2_ is created with the suffix " 2", which gives the "BLOCK 2" and "SANKUL 2" entries the
    // window tests pick.
    Places p_{}, p2_{};
    // A second sankul named "SANKUL", placed in block 2, so that two sankuls share one name and
    // can only be told apart by their ids.
    qint64 sameNameSankul_ = 0;
    // A sankul in block 2 that has no screening in init().
    qint64 emptySankul_ = 0;

    const Db &db() const { return db_->db(); }

    // Every enrolment goes to centre "VC1" in p_'s places; a screening row is added only when a
    // condition is given, so an empty condition means enrolled but never screened.
    void enrol(const QString &no, const QString &school, const QString &condition = {})
    {
        Enrolment e;
        e.enrollNo = no;
        e.centreId = "VC1";
        e.places = p_;
        e.schoolId = school;
        addEnrolment(db(), e);
        if (!condition.isEmpty())
            addScreening(db(), {.enrollNo = no, .condition = condition});
    }

    // counts must hold at least four strings, in this order: total boys, total girls, screened
    // boys, screened girls. They are kept as text so that blank and typed values reach the report
    // unchanged.
    qint64 screening(const QString &school, qint64 sankul, qint64 centre, const QDate &date,
                     const QStringList &counts)
    {
        ScreenedSchool s;
        s.schoolId = school;
        s.sankulId = sankul;
        s.centreId = centre;
        s.date = date;
        s.totalBoys = counts[0];
        s.totalGirls = counts[1];
        s.screenedBoys = counts[2];
        s.screenedGirls = counts[3];
        return addScreenedSchool(db(), s);
    }

    // The title names "SANKUL" whatever sankul is passed. nil selects the nil-school list instead
    // of the screening table, and the ReportResult is copied out only when a pointer is given.
    std::unique_ptr<Sheet> build(qint64 sankul, bool nil = false, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, "Sankul Name :- SANKUL", frmsankulwiserpt::configuration().titleRows);
        const ReportResult r = nil ? summary::NilSchoolList(db(), sankul, *s)
                                   : summary::SankulSchoolTable(db(), sankul, *s);
        if (result)
            *result = r;
        return s;
    }

    // An empty block or sankul skips that pick, so open() with no arguments leaves both combos
    // unchosen.
    std::unique_ptr<frmsankulwiserpt> open(const QString &block = {}, const QString &sankul = {})
    {
        auto f = std::make_unique<frmsankulwiserpt>(context_);
        if (!block.isEmpty())
            pick(f->Combo2, block);
        if (!sankul.isEmpty())
            pick(f->Combo1, sankul);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With US English as the default locale, dates print as M/d/yyyy, for example 2/1/2026.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        // The window reads its database and export folder from this context. printAndExport relies
        // on the export folder lying inside dir_.
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath("exports");
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));

        p_ = addPlaces(db());
        p2_ = addPlaces(db(), " 2");
        addSankul(db(), "EAST SANKUL", p_.block);
        sameNameSankul_ = addSankul(db(), "SANKUL", p2_.block);
        emptySankul_ = addSankul(db(), "QUIET SANKUL", p2_.block);
        const qint64 centreA = addScreeningCentre(db(), "CENTRE A", p_.sankul);
        const qint64 centreB = addScreeningCentre(db(), "CENTRE B", p_.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", p_.block, centreA);
        addSchool(db(), "SC2", "BAL SCHOOL", p_.block, centreA);
        addSchool(db(), "SC3", "CHETAN SCHOOL", p_.block, centreB);
        addSchool(db(), "SC4", "DEEPA SCHOOL", p_.block, centreB);

        // Registered in the order B, A so that the table's order is the centre's name.
        screening("SC2", p_.sankul, centreB, QDate(2026, 2, 5), {"16", "16", "16", "16"});
        // Blank counts: the expected row shows empty cells for the counts and "0" for both totals.
        screening("SC3", p_.sankul, centreB, QDate(2026, 2, 5), {"", "", "", ""});
        screening("SC4", p_.sankul, centreB, QDate(2026, 2, 6), {"10", "12", "10", "12"});
        // SC2 is screened at both centres, so it gets two rows; each row shows SC2's single
        // defective enrolment, and the percentages are 1/3 → 33.33 and 1/32 → 3.12.
        screening("SC1", p_.sankul, centreA, QDate(2026, 2, 1), {"25", "22", "20", "20"});
        screening("SC2", p_.sankul, centreA, QDate(2026, 2, 1), {"4", "2", "1", "2"});
        // Not in the table: a school or centre without its master row; another sankul.
        screening("SC9", p_.sankul, centreA, QDate(2026, 2, 1), {"5", "5", "5", "5"});
        // Centre 999 has no master row.
        screening("SC1", p_.sankul, 999, QDate(2026, 2, 1), {"5", "5", "5", "5"});
        screening("SC1", p2_.sankul, centreA, QDate(2026, 2, 9), {"30", "30", "30", "30"});
        // Only this screening belongs to the same-name sankul; aBlockListsItsSankuls expects it as
        // the one row for "SANKUL" in block 2.
        screening("SC4", sameNameSankul_, centreB, QDate(2026, 2, 9), {"7", "8", "7", "8"});

        // Three persons under centre id SC1; the ASHA SCHOOL row joins them with commas and no
        // spaces.
        for (const char *name : {"ANITA", "BINA", "CHITRA"})
            addTrainedPerson(db(), {.name = name, .centreId = "SC1", .block = p_.block});
        // An AWW person under another centre id, absent from every expected Teacher Name cell.
        addTrainedPerson(db(), {.name = "GITA", .centreId = "AW1", .type = "AWW", .block = p_.block});

        // SC1: three defective enrolments of any date and source, one normal, one
        // not screened; SC2: one defective. SC3 and SC4: nobody enrolled.
        enrol("S1", "SC1", "D");
        // Three defective enrolments for SC1 against 40 screened give 3/40 × 100 = 7.5 in the %age
        // column.
        enrol("V2", "SC1", "D");
        enrol("H3", "SC1", "D");
        enrol("S4", "SC1", "N");
        enrol("S5", "SC1");
        enrol("S6", "SC2", "D");
        enrol("S7", "SC2");
        // An enrolment without a school hides no school from the nil list.
        enrol("A8", QString());
    }

    void cleanup()
    {
        // The clock is dropped first and the database last, reversing the order init() created
        // them in.
        clock_.reset();
        db_.reset();
    }

    // One row per screening, by centre name; ditto marks against the row
    // before, each column by itself; the teachers joined; every screening of a
    // school shows the school's whole defect count and its own percentage.
    void screeningTable()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(p_.sankul, false, &result);
        // Five rows: the screenings at SC9, at centre 999 and in the other sankuls are excluded.
        QCOMPARE(result.rows, 5);
        QVERIFY(!result.notice);
        // Row 4 carries the group headings over columns 6 and 9; row 5 carries the column
        // headings.
        QCOMPARE(s->GetCellText(4, 6), QString("Total No. of Child"));
        QCOMPARE(s->GetCellText(4, 9), QString("Total Screened Child"));
        const QStringList headings{"Sr.",  "Screening Date", "Screening Center", "School Name", "Teacher Name",
                                   "Boys", "Girls",          "Total",            "Boys",        "Girls",
                                   "Total", "Def.",          "%age"};
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(s->GetCellText(5, c), headings[c - 1]);
        // Row 2 repeats row 1's date and centre, so both show a ditto mark. Row 5 has a new date
        // but the same centre as row 4, so only its centre shows a mark. DEEPA has no defect and
        // shows 0%, while CHETAN, with 0 screened, shows no percentage.
        const QList<QStringList> expected{
            {"1", "2/1/2026", "CENTRE A", "ASHA SCHOOL", "ANITA,BINA,CHITRA", "25", "22", "47", "20", "20", "40", "3", "7.5"},
            {"2", "\"", "\"", "BAL SCHOOL", "", "4", "2", "6", "1", "2", "3", "1", "33.33"},
            {"3", "2/5/2026", "CENTRE B", "BAL SCHOOL", "", "16", "16", "32", "16", "16", "32", "1", "3.12"},
            {"4", "\"", "\"", "CHETAN SCHOOL", "", "", "", "0", "", "", "0", "", ""},
            {"5", "2/6/2026", "\"", "DEEPA SCHOOL", "", "10", "12", "22", "10", "12", "22", "", "0"}};
        QCOMPARE(listed(*s, 13), expected);
        // Row 11, just past the fifth data row, is empty.
        QCOMPARE(s->GetCellText(11, 1), QString());
    }

    // A school named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("सरस्वती विद्या मंदिर");
        // Renames SC2, which appears in the table twice.
        db().exec("UPDATE School_Master SET SC_Name = ? WHERE SC_ID = 'SC2'", {name});
        const std::unique_ptr<Sheet> s = build(p_.sankul);
        const auto [row, col] = cellContaining(*s, name);
        // The name must be found in a data row, not in the title rows.
        QVERIFY(row > 5);
        // Returns a description of any text the row height cuts off, checked again in a saved
        // workbook; empty means the name fits.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void layoutOfTheTable()
    {
        const std::unique_ptr<Sheet> built = build(p_.sankul);
        const Sheet &s = *built;
        // Row 5 for the headings plus five data rows ends at row 10.
        const int last = 10;
        for (int c = 1; c <= 13; ++c) {
            QCOMPARE(s.formatAt(5, c).font, Heading);
            for (int r = 5; r <= last; ++r) {
                QVERIFY2(boxed(s.formatAt(r, c)), qPrintable(QString("row %1 column %2").arg(r).arg(c)));
                if (r > 5)
                    QCOMPARE(s.formatAt(r, c).font, Data);
            }
            // The frame stops at the last data row.
            QVERIFY(!boxed(s.formatAt(last + 1, c)));
        }
        // The row 4 group-heading frame spans columns 6 to 11 only.
        for (int c = 6; c <= 11; ++c)
            QVERIFY(boxed(s.formatAt(4, c)));
        QVERIFY(!boxed(s.formatAt(4, 12)));
        QVERIFY(!boxed(s.formatAt(4, 5)));
        // Only columns 6 to 9 of row 4 get the bold group font; column 10 keeps the default font
        // even though it is framed.
        const CellFont group{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        for (int c = 6; c <= 9; ++c)
            QCOMPARE(s.formatAt(4, c).font, group);
        QCOMPARE(s.formatAt(4, 10).font, CellFont{});
        // Title rows: row 3 alone carries the red title font.
        QCOMPARE(s.formatAt(3, 3).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, true, false, 255}));
        QCOMPARE(s.formatAt(4, 3).font, CellFont{});

        // One width per column 1 to 13: narrow Sr., a wider date column, wide centre, school and
        // teacher columns, and 1500 for each count column.
        const QList<int> widths{1000, 3500, 6000, 6000, 6000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(s.colWidth(c), widths[c - 1]);
        for (int r = 6; r <= last; ++r) {
            // Centre, school and teacher cells wrap, align left and sit at the bottom; the date
            // column keeps the general alignment.
            for (int c = 3; c <= 5; ++c) {
                QCOMPARE(s.formatAt(r, c).horizontal, HAlign::Left);
                QVERIFY(s.formatAt(r, c).wrap);
                QCOMPARE(s.formatAt(r, c).vertical, VAlign::Bottom);
            }
            QCOMPARE(s.formatAt(r, 2).horizontal, HAlign::General);
            // Every data row gets an explicit height.
            QVERIFY(s.hasRowHeight(r));
        }
        QCOMPARE(s.formatAt(5, 3).horizontal, HAlign::General);
    }

    // A sankul without screenings: the headings and their frame, no row, no notice.
    void sankulWithoutScreenings()
    {
        ReportResult result;
        // The empty sankul gets its headings and their frame, but no data row and no notice.
        const std::unique_ptr<Sheet> s = build(emptySankul_, false, &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(!result.notice);
        QCOMPARE(s->GetCellText(5, 13), QString("%age"));
        QCOMPARE(s->GetCellText(4, 9), QString("Total Screened Child"));
        QCOMPARE(s->GetCellText(6, 1), QString());
        QVERIFY(boxed(s->formatAt(5, 13)));
        QVERIFY(!boxed(s->formatAt(6, 1)));
        QCOMPARE(s->formatAt(5, 1).font, Heading);
    }

    // Counts typed with a decimal part are percentages of their exact values.
    void percentageOfTypedCounts_data()
    {
        QTest::addColumn<QString>("boys");
        QTest::addColumn<QString>("girls");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("percent");
        // 38 + 2 screened with one defective gives 1/40 × 100 = 2.5.
        QTest::newRow("whole counts") << "38" << "2" << "40" << "2.5";
        // 7.5 + 0.5 = 8 screened, so 1/8 → 12.5: a decimal part is kept rather than truncated.
        QTest::newRow("a typed half") << "7.5" << "0.5" << "8" << "12.5";
        // "3 boys" reads as 3 and "x" as 0, giving a total of 3 and 1/3 → 33.33.
        QTest::newRow("text after the number") << "3 boys" << "x" << "3" << "33.33";
        // A screened total of 0 leaves the percentage blank instead of dividing by zero.
        QTest::newRow("nobody screened") << "0" << "" << "0" << "";
    }
    void percentageOfTypedCounts()
    {
        QFETCH(QString, boys);
        QFETCH(QString, girls);
        QFETCH(QString, total);
        QFETCH(QString, percent);
        // Placing SC5 in the empty sankul makes it the only row. Totals of "1" and "1" are fixed,
        // and only the screened counts vary.
        const qint64 centre = addScreeningCentre(db(), "CENTRE C", emptySankul_);
        addSchool(db(), "SC5", "EKTA SCHOOL", p2_.block, centre);
        screening("SC5", emptySankul_, centre, QDate(2026, 2, 1), {"1", "1", boys, girls});
        enrol("S9", "SC5", "D");
        const QList<QStringList> rows = listed(*build(emptySankul_), 13);
        QCOMPARE(rows.size(), 1);
        // Index 10 is column 11 (screened total), 11 is Def. and 12 is %age.
        QCOMPARE(rows[0][10], total);
        QCOMPARE(rows[0][11], QString("1"));
        QCOMPARE(rows[0][12], percent);
    }

    // The screened schools no enrolment names, also while an enrolment without a
    // school exists; the table's layout over eleven columns.
    void nilSchoolList()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> built = build(p_.sankul, true, &result);
        const Sheet &s = *built;
        // Only CHETAN and DEEPA have no enrolment: SC1 and SC2 do, and A8 without a school hides
        // neither.
        QCOMPARE(result.rows, 2);
        QVERIFY(!result.notice);
        // Numbering restarts at 1, and ditto marks compare with the row above within this list, so
        // DEEPA's centre becomes a mark.
        QCOMPARE(listed(s, 12), (QList<QStringList>{
                                    {"1", "2/5/2026", "CENTRE B", "CHETAN SCHOOL", "", "", "", "0", "", "", "0", ""},
                                    {"2", "2/6/2026", "\"", "DEEPA SCHOOL", "", "10", "12", "22", "10", "12", "22", ""}}));
        QCOMPARE(s.GetCellText(5, 11), QString("Total"));
        // The nil list stops at column 11: column 12 has no heading, font or frame.
        QCOMPARE(s.GetCellText(5, 12), QString());
        QCOMPARE(s.GetCellText(4, 6), QString("Total No. of Child"));
        QCOMPARE(s.formatAt(5, 11).font, Heading);
        QCOMPARE(s.formatAt(5, 12).font, CellFont{});
        QCOMPARE(s.formatAt(7, 11).font, Data);
        QVERIFY(boxed(s.formatAt(7, 11)));
        QVERIFY(!boxed(s.formatAt(7, 12)));
        QVERIFY(boxed(s.formatAt(4, 11)));
        QCOMPARE(s.colWidth(11), 1500);
        QCOMPARE(s.colWidth(5), 6000);
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<bool>("nil");
        QTest::newRow("school screening table") << false;
        QTest::newRow("nil-school list") << true;
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(bool, nil);
        // The lambda rebuilds the sheet each time it is called, so checkSameWhenPadded can compare
        // the cells of padded and trimmed identifiers.
        checkSameWhenPadded(db(), 7, [&] { return sheetCells(*build(p_.sankul, nil)); });
    }

    void noNilSchool_data()
    {
        QTest::addColumn<bool>("withScreenings");
        QTest::newRow("every screened school has enrolments") << true;
        QTest::newRow("no screening at all") << false;
    }
    // The notice, and the headings without their format.
    void noNilSchool()
    {
        QFETCH(bool, withScreenings);
        ReportResult result;
        // p2_.sankul's only screened school, SC1, has enrolments; emptySankul_ has no screening at
        // all. Both cases must give the notice.
        const std::unique_ptr<Sheet> s = build(withScreenings ? p2_.sankul : emptySankul_, true, &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("No. Any Nill School"));
        QCOMPARE(result.notice->icon, Icon::None);
        QCOMPARE(s->GetCellText(5, 1), QString("Sr."));
        QCOMPARE(s->GetCellText(5, 11), QString("Total"));
        QCOMPARE(s->GetCellText(4, 9), QString("Total Screened Child"));
        // Headings are written without frame or font, and nothing follows row 5.
        QCOMPARE(s->formatAt(5, 1), CellFormat{});
        QCOMPARE(s->formatAt(4, 6), CellFormat{});
        QCOMPARE(s->lastRow(), 5);
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerSummaryScreens(registry);
        // The report menu looks the screen up under this key.
        const ScreenFactory make = registry.find("frmsankulwiserpt");
        QVERIFY(make);
        const std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmsankulwiserpt *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("Sankul Wise School Screening Report"));
    }

    void openingState()
    {
        auto f = open();
        showActive(f.get());
        // Focus starts in the block combo; the sankul combo stays empty until a block is chosen.
        QCOMPARE(QApplication::focusWidget(), f->Combo2);
        QCOMPARE(items(f->Combo2), (QStringList{"BLOCK", "BLOCK 2"}));
        QCOMPARE(f->Combo2->currentIndex(), -1);
        QCOMPARE(f->Combo1->count(), 0);
        QCOMPARE(f->Label2->text(), QString("Block"));
        QCOMPARE(f->Label1->text(), QString("Sankul Name"));
        QCOMPARE(f->Command1->text(), QString("&Get"));
        QCOMPARE(f->Command5->text(), QString("NiL. Sc. List"));
        QCOMPARE(f->Command2->text(), QString("&Close"));
        // The export and print buttons stay hidden until F8.
        QVERIFY(f->Command3->isHidden());
        QVERIFY(f->Command4->isHidden());
        QCOMPARE(f->Command3->text(), QString());
        QCOMPARE(f->Command3->toolTip(), QString("Export in Excel"));
        QCOMPARE(f->Command4->text(), QString());
        QCOMPARE(f->findChild<QPushButton *>("Command4"), f->Command4);
        QCOMPARE(f->findChild<QPushButton *>("Command2"), f->Command2);
        QVERIFY(f->Frame2->isAncestorOf(f->Combo1));
        QVERIFY(f->Frame1->isAncestorOf(f->F1Book1));
        QCOMPARE(f->sheet().lastRow(), 0);
    }

    // Sankuls of the picked block, as rows: two of one name in two blocks stay apart.
    void aBlockListsItsSankuls()
    {
        auto f = open("BLOCK");
        QCOMPARE(items(f->Combo1), (QStringList{"EAST SANKUL", "SANKUL"}));
        QCOMPARE(f->Combo1->currentIndex(), -1);
        pick(f->Combo2, "BLOCK 2");
        // Block 2 lists its own sankuls, including its own "SANKUL". Choosing it reports only the
        // same-name sankul's single screening, not block 1's five rows.
        QCOMPARE(items(f->Combo1), (QStringList{"QUIET SANKUL", "SANKUL", "SANKUL 2"}));
        pick(f->Combo1, "SANKUL");
        f->Command1->click();
        QCOMPARE(listed(f->sheet(), 4), (QList<QStringList>{{"1", "2/9/2026", "CENTRE B", "DEEPA SCHOOL"}}));
    }

    void getAsksForASankul_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Get") << "Command1";
        QTest::newRow("NiL. Sc. List") << "Command5";
    }
    void getAsksForASankul()
    {
        QFETCH(QString, button);
        auto f = open("BLOCK", "SANKUL");
        // Command1 builds the five-row table before either button is tested.
        f->Command1->click();
        QCOMPARE(listed(f->sheet(), 1).size(), 5);
        // Another block: its sankuls, none chosen; the sheet keeps the report.
        pick(f->Combo2, "BLOCK 2");
        showActive(f.get());
        ScriptedMessages msgs;
        // With no sankul chosen, both buttons show this critical box titled "Vintaro", return
        // focus to the sankul combo and leave the sheet unchanged.
        msgs.expect("Select Sankul Name !!!", Answer::Ok, "Vintaro");
        f->findChild<QPushButton *>(button)->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), f->Combo1);
        QCOMPARE(listed(f->sheet(), 1).size(), 5);
    }

    // Get writes the title and the table; the nil list replaces it; a sankul
    // without screenings leaves no row of either.
    void reportsReplaceEachOther()
    {
        auto f = open("BLOCK", "SANKUL");
        f->Command1->click();
        const Sheet &s = f->sheet();
        // The fixed text the title rows put in row 1, column 3.
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), QString("Sankul Name :- SANKUL"));
        QCOMPARE(s.GetCellText(10, 4), QString("DEEPA SCHOOL"));
        QCOMPARE(s.sheetName(), QString("Sheet1"));
        QVERIFY(!QApplication::overrideCursor());

        // The nil list replaces the five-row table; rows 8 on and column 12 from the old table are
        // cleared.
        f->Command5->click();
        QCOMPARE(listed(s, 4), (QList<QStringList>{{"1", "2/5/2026", "CENTRE B", "CHETAN SCHOOL"},
                                                    {"2", "2/6/2026", "\"", "DEEPA SCHOOL"}}));
        QCOMPARE(s.GetCellText(6, 12), QString());
        QCOMPARE(s.GetCellText(8, 4), QString());

        pick(f->Combo2, "BLOCK 2");
        pick(f->Combo1, "QUIET SANKUL");
        // A sankul with no screenings leaves nothing after the heading row.
        f->Command1->click();
        QCOMPARE(s.GetCellText(3, 1), QString("Sankul Name :- QUIET SANKUL"));
        QCOMPARE(s.GetCellText(5, 13), QString("%age"));
        QCOMPARE(s.lastRow(), 5);
        QCOMPARE(s.sheetName(), QString("Sheet1"));
    }

    void nilListNotice()
    {
        // SANKUL 2's only screened school has enrolments, so the nil list is empty.
        auto f = open("BLOCK 2", "SANKUL 2");
        ScriptedMessages msgs;
        msgs.expect("No. Any Nill School", Answer::Ok, "Vintaro");
        f->Command5->click();
        QVERIFY(msgs.done());
        // The notice has no icon and only an Ok button, and the headings are still written under
        // the title.
        QCOMPARE(msgs.last().icon, Icon::None);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("Sankul Name :- SANKUL 2"));
        QCOMPARE(f->sheet().GetCellText(5, 2), QString("Screening Date"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A failing statement: the standard error box; the title rows stay.
    void failureShowsTheErrorBox()
    {
        auto f = open("BLOCK", "SANKUL");
        // Without the trained-person table, building the teacher column fails.
        db().exec("DROP TABLE TPerson_Master");
        ScriptedMessages msgs;
        // Any message text is accepted; only the title and icon are checked.
        msgs.expectStartsWith("");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("Sankul Name :- SANKUL"));
        QCOMPARE(f->sheet().GetCellText(6, 1), QString());
        QVERIFY(!QApplication::overrideCursor());
    }

    // F8 shows and hides both picture buttons, wherever the focus is and whether
    // or not a report was built.
    void f8TogglesPrintAndExport()
    {
        auto f = open("BLOCK");
        showActive(f.get());
        // F8 works from any child widget; Shift+F8 on the sheet hides the buttons again, and F7
        // changes nothing.
        QTest::keyClick(f->Combo2, Qt::Key_F8);
        QVERIFY(f->Command3->isVisible());
        QVERIFY(f->Command4->isVisible());
        QTest::keyClick(f->F1Book1, Qt::Key_F8, Qt::ShiftModifier);
        QVERIFY(f->Command3->isHidden());
        QVERIFY(f->Command4->isHidden());
        QTest::keyClick(f->Combo1, Qt::Key_F7);
        QVERIFY(f->Command4->isHidden());
    }

    // Print: landscape, no grid lines, left and right margins 0, the rest as the
    // sheet started; no staging workbook. Export: one sheet "Sheet1".
    void printAndExport()
    {
        auto f = open("BLOCK", "SANKUL");
        f->Command1->click();
        // Print and export are reachable only after F8 reveals their buttons.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        const QString pdf = dir_.filePath("sankul.pdf");
        // The print dialog is answered so that the output goes to this PDF.
        PdfPrinting printing(pdf);
        f->Command4->click();
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(printing.landscapeOffered);
        const PrintSettings &ps = f->sheet().printSettings();
        QVERIFY(ps.landscape);
        QVERIFY(!ps.gridLines);
        QCOMPARE(ps.leftMargin, 0.0);
        QCOMPARE(ps.rightMargin, 0.0);
        QCOMPARE(ps.topMargin, 1.0);
        QCOMPARE(ps.header, QString("&A"));
        QVERIFY(pdfText(pdf).contains("DEEPA SCHOOL"));
        // Printing leaves no staging workbook in the export folder.
        QVERIFY(!QDir(dir_.filePath("exports")).exists() || QDir(dir_.filePath("exports")).isEmpty());

        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("sankul.xls");
        // The save dialog is answered with this path.
        dialogs.answer(path);
        f->Command3->click();
        const QJsonObject book = readXls(path);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(xlsCell(book, 3, 1)["value"].toString(), QString("Sankul Name :- SANKUL"));
        // The ASHA SCHOOL row's percentage, 3/40 → 7.5, as computed in init().
        QCOMPARE(xlsCell(book, 6, 13)["value"].toString(), QString("7.5"));
        // The ditto mark is exported as a literal quote character.
        QCOMPARE(xlsCell(book, 7, 2)["value"].toString(), QString("\""));
    }

    void closeClosesTheWindow()
    {
        auto f = open();
        showActive(f.get());
        // Ownership is released so that closing can destroy the window; the QPointer becomes null
        // once it is deleted, and QTRY_VERIFY polls until then.
        QPointer<frmsankulwiserpt> alive(f.release());
        alive->Command2->click();
        QTRY_VERIFY(!alive);
    }
};

// Supplies the QApplication that the widget tests need.
QTEST_MAIN(TestSankulWiseRpt)
#include "tst_sankulwiserpt.moc"
