/*
 * Tests the referred-children list in two ways: the builder followup::ReferredList run on a Sheet
 * that already holds the title rows, and the frmreferallist screen driven through its tabs, boxes,
 * buttons and keys. Each test gets a fresh database filled by ReferredListFixture, a clock fixed
 * at 3 February 2026 9:30, and a temporary folder for exports and the data folder. Data-driven
 * builder tests name a list by a Choice, which filter() turns into a ReferralFilter. listed() and
 * unordered() read the rows from row 6 and compare them whatever order the database gave one
 * child's rows. Screen tests answer message boxes through ScriptedMessages, read written workbooks
 * with readXls and catch printing with PdfPrinting.
 */
#include "ReferredListFixture.h"
#include "SheetTestSupport.h"
#include "support/Context.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "reports/followup/ReferredList.h"
#include "reports/followup/Register.h"
#include "reports/followup/frmreferallist.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;
using followup::ExamListSelection;
using followup::ReferralFilter;

namespace {

using Rows = QList<QStringList>;

// The data rows of a list (row 6 on), columns 1 to n.
Rows listed(const Sheet &s, int n)
{
    // Headings stand on row 5, so the data starts on row 6; n counts the serial column too.
    return listedRows(s, 6, n);
}

// The rows without their serial numbers, sorted: rows of one child whose order
// the database chooses compare equal however it chose.
Rows unordered(Rows rows)
{
    // Serials follow the order the rows were written, so they are dropped before rows are compared
    // as a set.
    for (QStringList &row : rows)
        row.removeFirst();
    // Sorting makes two rows of one child compare equal whichever of them the database returned
    // first.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Collects entry c of each row; QStringList::value gives an empty string for a row too short to
// have it.
QStringList column(const Rows &rows, int c)
{
    QStringList out;
    for (const QStringList &row : rows)
        out << row.value(c);
    return out;
}

// Each mode joins a list kind (spectacles or another treatment) with a place (block or state);
// filter() splits them apart again.
enum class Mode { SpectacleBlock, SpectacleState, OtherBlock, OtherState };

// A list's choices as a data row names them; the codes come from the fixture.
struct Choice
{
    Mode mode = Mode::SpectacleBlock;
    // Any other number is used as the treatment code as it stands, e.g. Choice{Mode::OtherBlock,
    // 4} asks for code 4, the referral to the eye hospital in lists_data.
    int treatment = 0; // 0: spectacles, or the referral to the camp
    // Copied into the filter's camp flag; the "camp records only" row sets it and lists only ESHA.
    bool camp = false;
    // The centre type the list is made for; "A" in lists_data gives FARAH(A6) instead of the V
    // children.
    QString letter = QStringLiteral("V");
    // By default the fixture's range; the rows that test the range ends widen or swap it.
    QDate from = ReferredListFixture::from(), to = ReferredListFixture::to();
    // Only read in the block modes, where it picks fx_.blockB instead of the fixture's usual
    // block; the state modes ignore it.
    bool blockB = false;
};

// A diagnosis long enough to need more than one line in its column; INDU's rows carry it, and
// layouts checks that her row grows taller.
const QString Long = ReferredListFixture::longDiagnosisName();

// Builds an expected row without its serial: e.g. child("V1", "ANIL", "M", {"FREE", both}) gives
// "ANIL(V1)", "ANIL PARENT", age "8", "M", class "3", then "FREE" and the diagnoses.
QStringList child(const QString &no, const QString &name, const QString &gender, const QStringList &more)
{
    return QStringList{name + "(" + no + ")", name + " PARENT", "8", gender, "3"} + more;
}

} // namespace

// Both types must be metatypes for QTest::addColumn and QFETCH to carry them in data rows.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Choice)

class TestReferralList : public QObject
{
    Q_OBJECT

private:
    // Made anew in init and dropped in cleanup, so a test that drops a table or pads identifiers
    // leaves nothing behind.
    std::unique_ptr<TestDb> db_;
    // Lives as long as the test object; the export folder, the data folder and every written file
    // sit inside it.
    QTemporaryDir dir_;
    // Holding this object fixes "now"; openingState sees its date as the pickers' default.
    std::unique_ptr<FixedClock> clock_;
    // A copy of the screen context taken in init after the folders are set; each screen opened
    // here gets it.
    ScreenContext context_;
    // Rebuilt in each init; its codes for places and blocks feed filter().
    ReferredListFixture fx_;

    const Db &db() const { return db_->db(); }

    // E.g. Choice{Mode::OtherBlock} gives place Block, the fixture's block code and treatment 3;
    // Choice{Mode::SpectacleState} gives place State, the state code and treatment 2.
    ReferralFilter filter(const Choice &c) const
    {
        ReferralFilter f;
        const bool block = c.mode == Mode::SpectacleBlock || c.mode == Mode::OtherBlock;
        const bool spectacle = c.mode == Mode::SpectacleBlock || c.mode == Mode::SpectacleState;
        f.place = block ? ExamListSelection::Place::Block : ExamListSelection::Place::State;
        f.placeCode = block ? (c.blockB ? fx_.blockB : fx_.places.block) : fx_.places.state;
        f.letter = c.letter;
        f.from = c.from;
        f.to = c.to;
        f.camp = c.camp;
        // A treatment of 0 falls back to 2 for the spectacle modes and 3 for the others.
        f.treatmentCode = c.treatment ? c.treatment : (spectacle ? 2 : 3);
        return f;
    }

    // The result goes back only through the optional pointer, so callers that need just the sheet
    // pass nothing.
    std::unique_ptr<Sheet> build(const ReferralFilter &f, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        // The same title rows the screen writes, so the builder sees the rows 1 to 3 it would find
        // in use.
        writeTitleRows(*s, "LIST OF CHILDREN :- ", frmreferallist::configuration().titleRows);
        const ReportResult r = followup::ReferredList(db(), f, *s);
        if (result)
            *result = r;
        return s;
    }

    // The screen with the fixture's range, a place and the vision centres chosen.
    std::unique_ptr<frmreferallist> open(const QString &treatment = "SPECTACLE PRESCRIBED")
    {
        auto f = openReport<frmreferallist>(context_, fx_.from(), fx_.to());
        pick(f->Combo1, "BLOCK");
        pick(f->Combo4, "VISION CENTER");
        pick(f->Combo3, treatment);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Dates in the title rows come out as 1/10/2026 under this locale, which getFillsTheSheet
        // and nothingFoundShowsTheNotice compare against.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // A fresh database for each test, so one test's changes never reach the next.
        TAMBERLO_FRESH_DB_INTO(db_);
        useDatabase(db());
        // The folders must be set before context_ copies the screen context just below.
        screenContext().settings.exportFolder = dir_.path();
        screenContext().dataFolder = dir_.filePath("data");
        context_ = screenContext();
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 30)));
        // Reset before build so no code left from the previous test's fixture stays.
        fx_ = ReferredListFixture{};
        fx_.build(db());
    }

    void cleanup()
    {
        // The clock goes before the database it was made alongside.
        clock_.reset();
        db_.reset();
    }

    // --- The builder ---

    void lists_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<Rows>("expected");
        // ANIL's diagnoses are joined by commas without blanks; MYOPIA stands twice because each
        // of his records in the range adds its own.
        const QString both = "MYOPIA,MYOPIA,ASTIGMATISM";
        // A free and a paid record of ANIL's give two rows with the same diagnoses.
        const Rows anil{child("V1", "ANIL", "M", {"FREE", both}), child("V1", "ANIL", "M", {"PAID", both})};
        const QStringList indu = child("V9", "INDU", "F", {"FREE", Long});

        // Two spectacle records of one remark give one row; a free and a paid
        // one give two, each with every diagnosis of the child's records in
        // the range and camp.
        QTest::newRow("spectacles, block") << Choice{Mode::SpectacleBlock} << (anil + Rows{indu});
        // The state covers a second block, which adds GOPAL with empty remark and diagnosis.
        QTest::newRow("spectacles, state: every block of it")
            << Choice{Mode::SpectacleState} << (anil + Rows{child("V7", "GOPAL", "M", {"", ""}), indu});
        QTest::newRow("spectacles, camp records only")
            << Choice{.camp = true} << Rows{child("V5", "ESHA", "F", {"FREE", "MYOPIA"})};
        QTest::newRow("spectacles, another centre type")
            << Choice{.letter = "A"} << Rows{child("A6", "FARAH", "F", {"PAID", "MYOPIA"})};
        // Widening the fixture's range by a day at each end adds DEEPA, whose records lie on those
        // ends.
        QTest::newRow("spectacles, both ends of the range included")
            << Choice{.from = QDate(2026, 1, 9), .to = QDate(2026, 1, 21)}
            << (anil + Rows{child("V4", "DEEPA", "F", {"FREE", "MYOPIA,MYOPIA"}), indu});

        // Once per sankul the school was registered under; a school without a
        // register row, or under no existing sankul, lists nobody. Diagnoses of
        // records without the treatment count too.
        const QString bina = "MYOPIA,SQUINT,ASTIGMATISM";
        // BINA's school stands under two sankuls, so she is listed once under each.
        QTest::newRow("referral to the camp, block")
            << Choice{Mode::OtherBlock}
            << Rows{child("V2", "BINA", "F", {bina, "SANKUL", "BAL SCHOOL"}),
                    child("V2", "BINA", "F", {bina, "SANKUL EAST", "BAL SCHOOL"})};
        // State lists have no sankul or school columns, so CHANDU and KAVYA appear though the
        // block list leaves them out.
        QTest::newRow("referral to the camp, state: no register needed")
            << Choice{Mode::OtherState}
            << Rows{child("V2", "BINA", "F", {bina}), child("V3", "CHANDU", "M", {"SQUINT"}),
                    child("V11", "KAVYA", "F", {"SQUINT"})};
        // Treatment 4 lists only V12, whose name checks that a non-Latin name passes through
        // unchanged.
        QTest::newRow("referral to the eye hospital, a name in Devanagari")
            << Choice{Mode::OtherBlock, 4}
            << Rows{child("V12", "राहुल शर्मा", "M", {"SQUINT", "SANKUL", "ASHA SCHOOL"})};
    }
    void lists()
    {
        QFETCH(Choice, choice);
        QFETCH(Rows, expected);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(filter(choice), &result);
        // Columns to read: the expected row plus the serial, e.g. 8 for ANIL's seven entries.
        const int n = int(expected.first().size()) + 1;
        const Rows rows = listed(*s, n);
        // Sorted like unordered() sorts the read rows, so the two compare as sets.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(unordered(rows), expected);
        // By name, numbered from 1; nothing beside or below the list.
        QCOMPARE(column(rows, 1), column(expected, 0));
        QStringList serials;
        for (int i = 1; i <= expected.size(); ++i)
            serials << QString::number(i);
        // Serials run 1, 2, ... in row order whatever rows the list holds.
        QCOMPARE(column(rows, 0), serials);
        QCOMPARE(result.rows, int(expected.size()));
        QVERIFY(!result.notice);
        // Heading on row 5 and one row per expected entry, nothing under them.
        QCOMPARE(s->lastRow(), 5 + int(expected.size()));
        // Column n + 1 carries neither format nor text: the list stops at its last heading.
        QCOMPARE(s->formatAt(5, n + 1), CellFormat{});
        QCOMPARE(s->GetCellText(6, n + 1), QString());
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same rows as trimmed ones.
    void paddedIdentifiersGiveTheSameRows_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::newRow("spectacles, block") << Choice{Mode::SpectacleBlock};
        QTest::newRow("referral to the camp, block") << Choice{Mode::OtherBlock};
        QTest::newRow("referral to the eye hospital, block") << Choice{Mode::OtherBlock, 4};
    }
    void paddedIdentifiersGiveTheSameRows()
    {
        QFETCH(Choice, choice);
        // The lambda builds the list afresh at each call, so checkSameWhenPadded can compare the
        // rows before and after it pads the identifiers.
        checkSameWhenPadded(db(), 1, [&] { return unorderedRows(*build(filter(choice)), 6, 9); });
    }

    void layouts_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("wrapped");
        // A wrapped column at 0 keeps the default width: the spectacle Remark column, where
        // Diagnosis gets 6000.
        QTest::addColumn<QList<int>>("widths"); // of the wrapped columns; 0 the default
        const QStringList child{"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class"};
        QTest::newRow("spectacles") << Choice{Mode::SpectacleState} << (child + QStringList{"Remark", "Diagnosis"})
                                    << QList<int>{7, 8} << QList<int>{0, 6000};
        QTest::newRow("other treatment, block")
            << Choice{Mode::OtherBlock} << (child + QStringList{"Diagnosis", "Sankul Name", "School Name"})
            << QList<int>{7, 8, 9} << QList<int>{6000, 7000, 7000};
        QTest::newRow("other treatment, state") << Choice{Mode::OtherState} << (child + QStringList{"Diagnosis"})
                                                << QList<int>{7} << QList<int>{6000};
    }
    void layouts()
    {
        QFETCH(Choice, choice);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, wrapped);
        QFETCH(QList<int>, widths);
        const std::unique_ptr<Sheet> built = build(filter(choice));
        const Sheet &s = *built;
        const int n = int(headings.size());
        const int last = s.lastRow();
        QVERIFY(last >= 7);
        // The heading font is bold and carries a different colour value from the data font below.
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= n; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            // Every row from the heading to the last data row gets the same font, borders and
            // alignment rules.
            for (int r = 5; r <= last; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                QCOMPARE(fm.font, r == 5 ? heading : data);
                // All four edges of every cell carry the same thin border.
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
                if (wrapped.contains(c)) {
                    // Wrapped columns align left and to the bottom; the rest keep the general
                    // alignment without wrapping.
                    QCOMPARE(fm.horizontal, HAlign::Left);
                    QCOMPARE(fm.vertical, VAlign::Bottom);
                    QVERIFY(fm.wrap);
                } else {
                    QCOMPARE(fm.horizontal, HAlign::General);
                    QVERIFY(!fm.wrap);
                }
            }
            // The row after the list has no format, so nothing leaks below it.
            QCOMPARE(s.formatAt(last + 1, c), CellFormat{});
        }
        QCOMPARE(s.formatAt(5, n + 1), CellFormat{});
        // The six child columns always get a width, whatever the list kind.
        for (int c = 1; c <= 6; ++c)
            QVERIFY(s.hasColWidthSet(c));
        for (int i = 0; i < wrapped.size(); ++i) {
            // A wrapped column has a width set only when the data row expects one, and then
            // exactly that width.
            QCOMPARE(s.hasColWidthSet(wrapped[i]), widths[i] > 0);
            if (widths[i] > 0)
                QCOMPARE(s.colWidth(wrapped[i]), widths[i]);
        }
        // Rows fitted to their wrapped text: the long diagnosis takes more than
        // one line, also in the spectacle list where it stands beside the remark.
        QVERIFY(s.hasRowHeight(5));
        // Only the spectacle state list is checked here: sorted by name, INDU's row with the long
        // diagnosis comes last.
        if (choice.mode == Mode::SpectacleState) {
            QCOMPARE(s.GetCellText(last, 2), QString("INDU(V9)"));
            QVERIFY(s.rowHeight(last) > s.rowHeight(5));
        }
    }

    void nothingFound_data()
    {
        QTest::addColumn<Choice>("choice");
        // From after to finds nothing rather than swapping the ends.
        QTest::newRow("from after to") << Choice{.from = QDate(2026, 1, 20), .to = QDate(2026, 1, 10)};
        // Treatment 5 is held by no child of the fixture.
        QTest::newRow("no child of the treatment") << Choice{Mode::OtherBlock, 5};
        // Block B holds no child with treatment 4.
        QTest::newRow("another block") << Choice{.mode = Mode::OtherBlock, .treatment = 4, .blockB = true};
    }
    // The builder shows nothing itself: the notice comes back; no heading is written.
    void nothingFound()
    {
        QFETCH(Choice, choice);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(filter(choice), &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("No Any Children List"));
        QCOMPARE(result.notice->title, QString("Vintaro"));
        QCOMPARE(result.notice->icon, Icon::Question);
        // Only the three title rows remain: the builder writes no heading when it finds nobody.
        QCOMPARE(s->lastRow(), 3);
    }

    // A value the database holds as NULL is an empty cell, and the list goes on.
    void missingValuesAreEmptyCells()
    {
        // Only CHANDU (V3) loses his parent name, age and class; the other rows keep theirs.
        db().exec("UPDATE Enroll_Master SET Fname = NULL, Age = NULL, Class = NULL WHERE Enroll_No = 'V3'");
        // Seven columns for the state list of another treatment; its three rows sort as BINA,
        // CHANDU, KAVYA, so CHANDU is second.
        const Rows rows = listed(*build(filter({Mode::OtherState})), 7);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1], (QStringList{"2", "CHANDU(V3)", "", "", "M", "", "SQUINT"}));
    }

    // --- The window ---

    void opensFromTheReportMenuEntry()
    {
        // The screen is made by name through the follow-up registration, as the report menu would
        // make it.
        std::unique_ptr<QWidget> w = makeScreen(registerFollowupScreens, "frmreferallist");
        QVERIFY(qobject_cast<frmreferallist *>(w.get()));
        QCOMPARE(w->objectName(), QString("frmreferallist"));
        QCOMPARE(w->windowTitle(), QString("List of Referal Child"));
    }

    void openingState()
    {
        frmreferallist f(context_);
        QCOMPARE(f.TabStrip1->count(), 2);
        QCOMPARE(f.TabStrip1->currentIndex(), 0);
        QCOMPARE(f.TabStrip1->tabText(0), QString("Block Wise"));
        QCOMPARE(f.TabStrip1->tabText(1), QString("State Wise"));
        QCOMPARE(f.TabStrip1->tabToolTip(0), QString("Block Wise Referral Report"));
        QCOMPARE(f.TabStrip1->tabToolTip(1), QString("State Wise Refferal Report"));
        QVERIFY(!f.Combo1->isHidden() && !f.Label4->isHidden());
        // The state box and its label stay hidden until the state tab is chosen.
        QVERIFY(f.Combo2->isHidden() && f.Label5->isHidden());
        QCOMPARE(items(f.Combo1), (QStringList{"BLOCK", "BLOCK 2", "BLOCK B"}));
        QCOMPARE(items(f.Combo2), (QStringList{"STATE", "STATE 2"}));
        QCOMPARE(items(f.Combo4), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        for (QComboBox *box : {f.Combo1, f.Combo2, f.Combo4}) {
            // No place or centre type is picked at first, so Get must check them.
            QCOMPARE(box->currentIndex(), -1);
            QVERIFY(!box->isEditable());
        }
        // Of the seven treatments the one described as the referral to the OS camp or hospital is
        // preselected.
        QCOMPARE(f.Combo3->count(), 7);
        QCOMPARE(f.Combo3->currentText(), QString("REFER TO OS CAMP / HOSPITAL"));
        QCOMPARE(f.Label4->text(), QString("Select Block"));
        QCOMPARE(f.Label5->text(), QString("Select State"));
        QCOMPARE(f.Label6->text(), QString("Select Center Type"));
        QCOMPARE(f.Label1->text(), QString("Select Date"));
        QCOMPARE(f.Label2->text(), QString("From : "));
        QCOMPARE(f.Label3->text(), QString("To : "));
        // Both pickers open on the fixed clock's date.
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 2, 3));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 2, 3));
        QCOMPARE(f.Option1->text(), QString("OA Camp"));
        QCOMPARE(f.Option2->text(), QString("OS Camp"));
        QVERIFY(f.Option1->isChecked() && !f.Option2->isChecked());
        QCOMPARE(f.Command1->text(), QString("&Get"));
        QCOMPARE(f.Command2->text(), QString("&Print"));
        QCOMPARE(f.Command3->text(), QString("&Close"));
        QCOMPARE(f.Command4->text(), QString("&Export To Excel"));
        // Print waits for a Get.
        QVERIFY(!f.Command2->isEnabled());
        QVERIFY(!f.Command4->isHidden());
        // Nothing is written before Get, and the sheet keeps its default name.
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    void treatmentPreselection_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("as installed") << "" << "REFER TO OS CAMP / HOSPITAL";
        // Both descriptions start alike; "REFER TO OS CAMP A" is chosen, though its code 8 is
        // higher than code 3 of the other.
        QTest::newRow("the first of two by description")
            << "UPDATE Treatment_Master SET Description = 'REFER TO OS CAMP Z' WHERE Treatment_Code = 3; "
               "INSERT INTO Treatment_Master (Treatment_Code, Description) VALUES (8, 'REFER TO OS CAMP A')"
            << "REFER TO OS CAMP A";
        // The description in mixed case is not matched, so nothing is preselected.
        QTest::newRow("letter case counts")
            << "UPDATE Treatment_Master SET Description = 'Refer to OS Camp / Hospital' WHERE Treatment_Code = 3"
            << "";
    }
    void treatmentPreselection()
    {
        QFETCH(QString, sql);
        QFETCH(QString, chosen);
        // Two statements are split on "; " and run one by one; SkipEmptyParts runs nothing for the
        // empty row.
        for (const QString &statement : sql.split("; ", Qt::SkipEmptyParts))
            db().exec(statement);
        frmreferallist f(context_);
        QCOMPARE(f.Combo3->currentText(), chosen);
        // The index is -1 exactly when no description is expected.
        QCOMPARE(f.Combo3->currentIndex() < 0, chosen.isEmpty());
    }

    // Each tab shows its own box; each box keeps its pick while the other is
    // shown, and Get reads the box of the tab chosen.
    void tabsKeepTheirPicks()
    {
        auto f = open();
        // Switching tabs hides the block box but keeps its pick.
        f->TabStrip1->setCurrentIndex(1);
        QVERIFY(f->Combo1->isHidden() && f->Label4->isHidden());
        QVERIFY(!f->Combo2->isHidden() && !f->Label5->isHidden());
        QCOMPARE(f->Combo1->currentText(), QString("BLOCK"));
        pick(f->Combo2, "STATE");
        // Clearing the block box shows that Get reads only the state box on the state tab.
        f->Combo1->setCurrentIndex(-1);
        f->Command1->click();
        // The state list includes GOPAL of the state's other block.
        QCOMPARE(column(listed(f->sheet(), 8), 1), (QStringList{"ANIL(V1)", "ANIL(V1)", "GOPAL(V7)", "INDU(V9)"}));
        f->TabStrip1->setCurrentIndex(0);
        QVERIFY(!f->Combo1->isHidden() && f->Combo2->isHidden());
        QCOMPARE(f->Combo2->currentText(), QString("STATE"));
        // BLOCK must be picked again since it was cleared above.
        pick(f->Combo1, "BLOCK");
        f->Command1->click();
        // Back on the block tab the list is the block's, without GOPAL.
        QCOMPARE(column(listed(f->sheet(), 8), 1), (QStringList{"ANIL(V1)", "ANIL(V1)", "INDU(V9)"}));
    }

    void checksBeforeGet_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("treatment");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no block") << 0 << "" << "VISION CENTER" << 0 << "select Block Name" << "Combo1";
        // The place is checked before the centre type, so with both missing only the block message
        // comes.
        QTest::newRow("no block, no type") << 0 << "" << "" << 0 << "select Block Name" << "Combo1";
        QTest::newRow("no state") << 1 << "" << "VISION CENTER" << 0 << "select State Name" << "Combo2";
        QTest::newRow("no centre type") << 0 << "BLOCK" << "" << 0 << "Select Center Type" << "Combo4";
        // A treatment of -1 clears Combo3; the place and centre type are checked first and pass.
        QTest::newRow("no treatment") << 0 << "BLOCK" << "VISION CENTER" << -1 << "Select Treatment" << "Combo3";
    }
    // The message, the focus on the box, and nothing else changes.
    void checksBeforeGet()
    {
        QFETCH(int, tab);
        QFETCH(QString, place);
        QFETCH(QString, type);
        QFETCH(int, treatment);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmreferallist f(context_);
        // The window must be shown and active for the focus checks below to mean anything.
        showActive(f);
        f.TabStrip1->setCurrentIndex(tab);
        if (!place.isEmpty())
            pick(tab == 0 ? f.Combo1 : f.Combo2, place);
        if (!type.isEmpty())
            pick(f.Combo4, type);
        if (treatment < 0)
            f.Combo3->setCurrentIndex(-1);
        // Focus starts on the date picker, so moving it to the box shows Get did it.
        f.DTPicker1->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.DTPicker1);
        ScriptedMessages msgs;
        msgs.expect(message, Answer::Ok, "Vintaro");
        f.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // One failed check gives one message, not one per empty box.
        QCOMPARE(msgs.seen().size(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
        QVERIFY(!f.Command2->isEnabled());
    }

    void getFillsTheSheet()
    {
        auto f = open();
        ScriptedMessages msgs;
        f->Command1->click();
        QVERIFY(msgs.seen().isEmpty());
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1),
                 QString("LIST OF CHILDREN :- SPECTACLE PRESCRIBED From : 1/10/2026 To :1/20/2026"));
        // Row 3's title cell carries its own font flags and colour value, not those of the list.
        QCOMPARE(s.formatAt(3, 3).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, true, false, 255}));
        // The sheet is renamed after the chosen centre type.
        QCOMPARE(s.sheetName(), QString("VISION CENTER REPORT"));
        QCOMPARE(listed(s, 8).size(), 3);
        // Grid lines are off after Get.
        QVERIFY(!s.showGridLines());
        QVERIFY(f->Command2->isEnabled());
        // The wait cursor set during Get is restored.
        QVERIFY(!QApplication::overrideCursor());

        // A second Get starts afresh: the other layout, numbered from 1 again.
        pick(f->Combo3, "REFER TO OS CAMP / HOSPITAL");
        f->Command1->click();
        QVERIFY(msgs.seen().isEmpty());
        QCOMPARE(s.GetCellText(3, 1),
                 QString("LIST OF CHILDREN :- REFER TO OS CAMP / HOSPITAL From : 1/10/2026 To :1/20/2026"));
        const Rows rows = listed(s, 9);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0], QString("1"));
        QCOMPARE(s.GetCellText(5, 9), QString("School Name"));
        // The first list had three rows (6 to 8); the second has two, so row 8 must lose both its
        // text and its format.
        QCOMPARE(s.GetCellText(8, 1), QString());
        QCOMPARE(s.formatAt(8, 1), CellFormat{});
    }

    void nothingFoundShowsTheNotice()
    {
        auto f = open();
        // The OS camp and a start after the range's end together find nothing.
        f->Option2->setChecked(true);
        f->DTPicker1->setDate(QDate(2026, 1, 21));
        ScriptedMessages msgs;
        msgs.expect("No Any Children List", Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QVERIFY(s.GetCellText(3, 1).startsWith("LIST OF CHILDREN :- SPECTACLE PRESCRIBED From : 1/21/2026"));
        QCOMPARE(s.GetCellText(5, 1), QString());
        QCOMPARE(s.lastRow(), 3);
        QCOMPARE(s.sheetName(), QString("VISION CENTER REPORT"));
        // Print stays enabled after a Get that found nobody, unlike after a failure.
        QVERIFY(f->Command2->isEnabled());
    }

    // A failed statement ends Get in the standard error box; the title rows stay.
    void failureEndsGet()
    {
        auto f = open();
        // Dropping a table the list reads makes its statement fail.
        db().exec("DROP TABLE Child_Treatment");
        ScriptedMessages msgs;
        // Any message text is accepted; only icon and title are checked below.
        msgs.expectStartsWith("");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(f->sheet().GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(f->sheet().GetCellText(5, 1), QString());
        // A failed Get leaves Print disabled.
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // F8 counts only once Print is enabled, and hides or shows Export and the
    // treatment list together; out of step, it leaves both.
    void f8HidesExportAndTreatment()
    {
        auto f = open();
        // Before any Get, F8 changes nothing.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden() && !f->Combo3->isHidden());
        f->Command1->click();
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden() && f->Combo3->isHidden());
        // F7 does nothing here.
        QTest::keyClick(f->DTPicker1, Qt::Key_F7);
        QVERIFY(f->Command4->isHidden() && f->Combo3->isHidden());
        // F8 from another box toggles too, so the key works anywhere in the window.
        QTest::keyClick(f->Combo4, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden() && !f->Combo3->isHidden());
        // Hidden by hand, Combo3 is out of step with Export, and the F8 below then leaves both as
        // they are.
        f->Combo3->hide();
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden() && f->Combo3->isHidden());
    }

    // Print writes Child.xls to the data folder, then prints it in landscape
    // without grid lines.
    void printStagesAndPrints()
    {
        auto f = open();
        f->Command1->click();
        const QString staged = QDir(screenContext().dataFolder).filePath("Child.xls");
        // Removing any earlier Child.xls makes sure the file read below comes from this print.
        QFile::remove(staged);
        // Printing goes to this PDF while the object lives, and the dialogs it would show are
        // counted.
        PdfPrinting printing(dir_.filePath("referred.pdf"));
        ScriptedMessages msgs;
        f->Command2->click();
        QVERIFY(msgs.seen().isEmpty());
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(f->sheet().printSettings().landscape);
        QVERIFY(!f->sheet().printSettings().gridLines);
        const QJsonObject book = readXls(staged);
        // Row 6, column 2 is the first data row's child name.
        QCOMPARE(xlsCell(book, 6, 2)["value"].toString(), QString("ANIL(V1)"));
        // The diagnoses, joined without blanks, wrap after a comma within their
        // column: the row shows them on two lines, no word broken.
        const QString pdf = dir_.filePath("referred.pdf");
        // Row 6, column 8 holds ANIL's diagnoses; they break after the second comma.
        QCOMPARE(printedText(printedLines(pdf, f->sheet(), 6, 8)), (QStringList{"MYOPIA,MYOPIA,", "ASTIGMATISM"}));
        QCOMPARE(brokenWords(pdf, f->sheet()), QStringList());
        QCOMPARE(cellsPrintedOutside(pdf, f->sheet(), 5, 1, 8), QStringList());
    }

    // Export writes the sheet under the name chosen, a name in Devanagari included.
    void exportWritesTheSheet()
    {
        // The eye hospital referral lists only V12, so the non-Latin name lands in row 6.
        auto f = open("REFER TO EYE HOSPITAL");
        f->Command1->click();
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("referred.xls");
        // The save dialog is answered with this path.
        dialogs.answer(path);
        f->Command4->click();
        QCOMPARE(dialogs.filters, QStringList{"Excel Files (*.xls)"});
        const QJsonObject book = readXls(path);
        QCOMPARE(xlsCell(book, 6, 2)["value"].toString(), QString("राहुल शर्मा(V12)"));
        // The name's row is tall enough for it.
        const QString cut = rowCutsItsText(f->sheet(), 6, 2, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QCOMPARE(xlsCell(book, 6, 9)["value"].toString(), QString("ASHA SCHOOL"));
        // The exported title row equals the sheet's.
        QCOMPARE(xlsCell(book, 3, 1)["value"].toString(), f->sheet().GetCellText(3, 1));
        // The workbook holds one sheet, named after the centre type.
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"VISION CENTER REPORT"});
    }

    void closeDiscardsTheScreen()
    {
        // A guarded pointer becomes null once the screen is deleted.
        QPointer<frmreferallist> f = new frmreferallist(context_);
        f->show();
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        // Deferred deletions are run now; the check below then shows Close scheduled the screen's
        // deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
    }
};

// Builds the test program's main function around TestReferralList.
QTEST_MAIN(TestReferralList)
#include "tst_referallist.moc"
