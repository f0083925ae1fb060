/*
 * Tests the spectacle list in three parts: the builder followup::SpectacleList run on a Sheet with
 * its title rows, the gender counts from followup::SpectacleGenderCounts, and the frmspectacle
 * screen with its Get, Sex, Print and Export buttons. Each test starts from a fresh database
 * filled by ReferredListFixture, a clock fixed at 3 February 2026 9:30 and a temporary folder for
 * the export and data folders. A Choice names a selection in a data row, and selection() turns it
 * into the ExamListSelection that both the list and the counts take. unorderedRows() compares
 * listed rows whatever order the database returned them in.
 */
#include "ReferredListFixture.h"
#include "SheetTestSupport.h"
#include "support/Context.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "reports/followup/Register.h"
#include "reports/followup/SpectacleList.h"
#include "reports/followup/frmspectacle.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;
using followup::ExamListSelection;

namespace {

using Rows = QList<QStringList>;

// The data rows (row 6 on) without their serial numbers, sorted: the list
// comes in the order the database chooses.
Rows unorderedRows(const Sheet &s)
{
    // Seven columns, serial to remark; the serial is dropped since it follows the database's
    // order.
    Rows rows = listedRows(s, 6, 7);
    for (QStringList &row : rows)
        row.removeFirst();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Unlike the referral list, the child's name has no enrolment number after it; age "8" and class
// "3" as the fixture enrols every child.
QStringList child(const QString &name, const QString &gender, const QString &remark)
{
    return {name, name + " PARENT", "8", gender, "3", remark};
}

// A selection as a data row names it; the codes come from the fixture.
struct Choice
{
    // A state selection takes the fixture's state code and ignores blockB.
    bool state = false;
    bool camp = false;
    QString letter = QStringLiteral("V");
    QDate from = ReferredListFixture::from(), to = ReferredListFixture::to();
    // Only read for block selections, where it picks fx_.blockB.
    bool blockB = false;
};

} // namespace

Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Choice)

class TestSpectacleList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    QTemporaryDir dir_;
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    ReferredListFixture fx_;

    const Db &db() const { return db_->db(); }

    // E.g. Choice{.blockB = true} gives place Block with the code of fx_.blockB; Choice{.state =
    // true} gives place State with the state code.
    ExamListSelection selection(const Choice &c) const
    {
        ExamListSelection s;
        s.place = c.state ? ExamListSelection::Place::State : ExamListSelection::Place::Block;
        s.placeCode = c.state ? fx_.places.state : (c.blockB ? fx_.blockB : fx_.places.block);
        s.letter = c.letter;
        s.from = c.from;
        s.to = c.to;
        s.camp = c.camp;
        return s;
    }

    // The result comes back only through the optional pointer; callers that need just the sheet
    // pass nothing.
    std::unique_ptr<Sheet> build(const Choice &c, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, "List of Children Prescribed Spectacles");
        const ReportResult r = followup::SpectacleList(db(), selection(c), *s);
        if (result)
            *result = r;
        return s;
    }

    // The screen with the fixture's range, BLOCK and the vision centres chosen.
    std::unique_ptr<frmspectacle> open()
    {
        auto f = openReport<frmspectacle>(context_, fx_.from(), fx_.to());
        pick(f->Combo1, "BLOCK");
        pick(f->Combo4, "VISION CENTER");
        return f;
    }

    // The male, female and total boxes in that order, matching the expected lists of genderCounts.
    static QStringList counts(const frmspectacle &f)
    {
        return {f.Text1->text(), f.Text2->text(), f.Text3->text()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Dates in the title rows come out as 1/10/2026 under this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // A fresh database for each test, so one test's added children never reach the next.
        TAMBERLO_FRESH_DB_INTO(db_);
        useDatabase(db());
        // The folders must be set before context_ copies the screen context.
        screenContext().settings.exportFolder = dir_.path();
        screenContext().dataFolder = dir_.filePath("data");
        context_ = screenContext();
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 30)));
        // Reset before build so no code from the previous test's fixture remains.
        fx_ = ReferredListFixture{};
        fx_.build(db());
    }

    void cleanup()
    {
        clock_.reset();
        db_.reset();
    }

    // --- The list ---

    void lists_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<Rows>("expected");
        // A free and a paid prescription give two rows, two free ones one.
        const Rows block{child("ANIL", "M", "FREE"), child("ANIL", "M", "PAID"), child("INDU", "F", "FREE")};
        QTest::newRow("block") << Choice{} << block;
        // The state covers a second block, which adds GOPAL with an empty remark.
        QTest::newRow("state: every block of it, a missing remark empty")
            << Choice{.state = true} << (block + Rows{child("GOPAL", "M", "")});
        QTest::newRow("camp records only") << Choice{.camp = true} << Rows{child("ESHA", "F", "FREE")};
        QTest::newRow("another centre type") << Choice{.letter = "A"} << Rows{child("FARAH", "F", "PAID")};
        // Widening the range by a day at each end adds DEEPA.
        QTest::newRow("both ends of the range included")
            << Choice{.from = QDate(2026, 1, 9), .to = QDate(2026, 1, 21)} << (block + Rows{child("DEEPA", "F", "FREE")});
    }
    void lists()
    {
        QFETCH(Choice, choice);
        QFETCH(Rows, expected);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(choice, &result);
        std::sort(expected.begin(), expected.end());
        QCOMPARE(unorderedRows(*s), expected);
        QCOMPARE(result.rows, int(expected.size()));
        QVERIFY(!result.notice);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(s->GetCellText(6 + i, 1), QString::number(i + 1));
        // Nothing is written below the last row.
        QCOMPARE(s->GetCellText(6 + int(expected.size()), 1), QString());
    }

    // Two children whose six values are all equal share one row.
    void identicalChildrenShareARow()
    {
        // V30 gets INDU's name, gender, school and places, and an exam in range with the same
        // treatment as hers; since the rows carry no enrolment number, hers and V30's rows are
        // equal and the list stays at three rows.
        fx_.enrol(db(), "V30", "INDU", "F", "SC1", fx_.places);
        fx_.exam(db(), "V30", QDate(2026, 1, 12), {}, {{2, "F"}});
        QCOMPARE(unorderedRows(*build({})).size(), 3);
    }

    void layout()
    {
        // The state list has four rows, 6 to 9, so row 10 must be bare.
        const std::unique_ptr<Sheet> built = build({.state = true});
        const Sheet &s = *built;
        const QStringList headings{"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class", "Remark"};
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            for (int r = 5; r <= 9; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                QCOMPARE(fm.font, r == 5 ? heading : data);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
                // No column wraps here, unlike the referral list's diagnosis column.
                QCOMPARE(fm.horizontal, HAlign::General);
                QVERIFY(!fm.wrap);
            }
            QCOMPARE(s.formatAt(10, c), CellFormat{});
            // Only the six child columns get a width; Remark keeps the default.
            QCOMPARE(s.hasColWidthSet(c), c <= 6);
        }
        QCOMPARE(s.formatAt(5, 8), CellFormat{});
        // No row height is fitted, as no cell wraps.
        QVERIFY(!s.hasRowHeight(6));
    }

    void nothingFound_data()
    {
        QTest::addColumn<Choice>("choice");
        // From after to finds nothing rather than swapping the ends.
        QTest::newRow("from after to") << Choice{.from = QDate(2026, 1, 20), .to = QDate(2026, 1, 10)};
        QTest::newRow("a range without prescriptions") << Choice{.from = QDate(2026, 1, 1), .to = QDate(2026, 1, 8)};
    }
    void nothingFound()
    {
        QFETCH(Choice, choice);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(choice, &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("No Any Children List"));
        QCOMPARE(result.notice->icon, Icon::Question);
        // No heading is written when the list is empty.
        QCOMPARE(s->GetCellText(5, 1), QString());
    }

    // --- The gender counts ---

    void genderCounts_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QStringList>("expected"); // male, female, total
        // Every prescription counts: INDU's two free ones twice, ANIL's free
        // and paid ones twice.
        QTest::newRow("block") << Choice{} << QStringList{"2", "2", "4"};
        // The state adds GOPAL as a third boy.
        QTest::newRow("state") << Choice{.state = true} << QStringList{"3", "2", "5"};
        // No girl in block B gives an empty female box, not "0", and the total counts the one boy.
        QTest::newRow("boys only") << Choice{.blockB = true} << QStringList{"1", "", "1"};
        // Only ESHA's camp record counts, so the male box is empty.
        QTest::newRow("camp") << Choice{.camp = true} << QStringList{"", "1", "1"};
    }
    void genderCounts()
    {
        QFETCH(Choice, choice);
        QFETCH(QStringList, expected);
        const followup::GenderCounts c = followup::SpectacleGenderCounts(db(), selection(choice));
        // found is set whenever anything was counted.
        QVERIFY(c.found);
        QCOMPARE((QStringList{c.male, c.female, c.total()}), expected);
    }

    // Five boys and three girls; then a recount of boys only empties the girls'
    // box; a count that finds nothing leaves the frame as it was, boxes empty;
    // OK hides the frame and the next count shows it again.
    void sexFillsTheFrame()
    {
        // The children are enrolled in the fixture's other places, whose block is the one picked
        // as "BLOCK 2" below.
        Places p2 = fx_.otherState;
        for (int i = 0; i < 4; ++i) {
            // Four boys are added here; the count of five below includes a boy the fixture already
            // holds in that block.
            fx_.enrol(db(), QString("V%1").arg(40 + i), QString("BOY %1").arg(i), "M", "SC1", p2);
            fx_.exam(db(), QString("V%1").arg(40 + i), QDate(2026, 1, 15), {}, {{2, "P"}});
        }
        for (int i = 0; i < 3; ++i) {
            fx_.enrol(db(), QString("V%1").arg(50 + i), QString("GIRL %1").arg(i), "F", "SC1", p2);
            fx_.exam(db(), QString("V%1").arg(50 + i), QDate(2026, 1, 15), {}, {{2, "F"}});
        }
        auto f = open();
        pick(f->Combo1, "BLOCK 2");
        ScriptedMessages msgs;
        f->Command5->click();
        QVERIFY(!f->Frame3->isHidden());
        QCOMPARE(counts(*f), (QStringList{"5", "3", "8"}));

        // Block B has one boy and no girls, so the female box empties.
        pick(f->Combo1, "BLOCK B");
        f->Command5->click();
        QCOMPARE(counts(*f), (QStringList{"1", "", "1"}));

        // From after to finds nothing: the boxes clear and the frame stays shown.
        f->DTPicker1->setDate(QDate(2026, 1, 21));
        f->Command5->click();
        QVERIFY(!f->Frame3->isHidden());
        QCOMPARE(counts(*f), (QStringList{"", "", ""}));

        // OK hides the frame, and a count that finds nothing leaves it hidden.
        f->Command6->click();
        QVERIFY(f->Frame3->isHidden());
        f->Command5->click();
        QVERIFY(f->Frame3->isHidden());

        // The range is restored while BLOCK B stays picked, so the count is again one boy.
        f->DTPicker1->setDate(fx_.from());
        f->Command5->click();
        QVERIFY(!f->Frame3->isHidden());
        QCOMPARE(counts(*f), (QStringList{"1", "", "1"}));
        QVERIFY(msgs.seen().isEmpty());
        // The counts neither need a list nor touch the sheet.
        QCOMPARE(f->sheet().lastRow(), 0);
        QVERIFY(!f->Command2->isEnabled());
    }

    // --- The window ---

    void opensFromTheReportMenuEntry()
    {
        // The screen is made by name through the follow-up registration, as the report menu would
        // make it.
        std::unique_ptr<QWidget> w = makeScreen(registerFollowupScreens, "frmspectacle");
        QVERIFY(qobject_cast<frmspectacle *>(w.get()));
        QCOMPARE(w->objectName(), QString("frmspectacle"));
        QCOMPARE(w->windowTitle(), QString("List of Children Prescribed Spectacles"));
    }

    void openingState()
    {
        frmspectacle f(context_);
        QCOMPARE(f.TabStrip1->currentIndex(), 0);
        // The tabs carry "block" and "state" as data.
        QCOMPARE(f.TabStrip1->tabData(0).toString(), QString("block"));
        QCOMPARE(f.TabStrip1->tabData(1).toString(), QString("state"));
        QVERIFY(!f.Combo1->isHidden() && f.Combo2->isHidden() && f.Label5->isHidden());
        QCOMPARE(items(f.Combo1), (QStringList{"BLOCK", "BLOCK 2", "BLOCK B"}));
        QCOMPARE(items(f.Combo2), (QStringList{"STATE", "STATE 2"}));
        QCOMPARE(items(f.Combo4), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(f.Option1->text(), QString("OA"));
        QCOMPARE(f.Option2->text(), QString("OS"));
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 2, 3));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 2, 3));
        QCOMPARE(f.Command4->text(), QString("&Export to Excel"));
        // Export starts hidden here, unlike on the referral screen.
        QVERIFY(f.Command4->isHidden());
        QVERIFY(!f.Command2->isEnabled());
        // The counts frame opens hidden, its boxes empty.
        QCOMPARE(f.Command5->text(), QString("&Sex"));
        QCOMPARE(f.Frame3->title(), QString("Spectacle Report"));
        QVERIFY(f.Frame3->isHidden());
        QCOMPARE(f.Label7->text(), QString("Male"));
        QCOMPARE(f.Label8->text(), QString("Female"));
        QCOMPARE(f.Label9->text(), QString("Total"));
        QCOMPARE(f.Command6->text(), QString("&OK"));
        QCOMPARE(counts(f), (QStringList{"", "", ""}));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        for (const QString button : {"Command1", "Command5"}) {
            // addRow needs a C string for the button name in the row title.
            const QByteArray b = button.toLatin1();
            QTest::addRow("%s: no block", b.data()) << button << 0 << "" << "VISION CENTER" << "select Block Name" << "Combo1";
            // On the state tab without a state, that message comes before the one for the missing
            // centre type.
            QTest::addRow("%s: no state", b.data()) << button << 1 << "" << "" << "select State Name" << "Combo2";
            QTest::addRow("%s: no centre type", b.data()) << button << 1 << "STATE" << "" << "Select Center Type" << "Combo4";
        }
    }
    // Get and "&Sex" check alike: the message, the focus on the box, nothing
    // written and nothing counted.
    void checks()
    {
        QFETCH(QString, button);
        QFETCH(int, tab);
        QFETCH(QString, place);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmspectacle f(context_);
        showActive(f);
        f.TabStrip1->setCurrentIndex(tab);
        if (!place.isEmpty())
            pick(tab == 0 ? f.Combo1 : f.Combo2, place);
        if (!type.isEmpty())
            pick(f.Combo4, type);
        f.DTPicker1->setFocus();
        ScriptedMessages msgs;
        msgs.expect(message, Answer::Ok, "Vintaro");
        // The button is found by object name, so one test drives both Get and Sex.
        f.findChild<QPushButton *>(button)->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(f.sheet().lastRow(), 0);
        QVERIFY(!f.Command2->isEnabled());
        // A failed check neither writes, enables Print nor shows the counts.
        QVERIFY(f.Frame3->isHidden());
    }

    void getFillsTheSheet()
    {
        auto f = open();
        // The state tab and its box make Get list all four state rows.
        f->TabStrip1->setCurrentIndex(1);
        pick(f->Combo2, "STATE");
        ScriptedMessages msgs;
        f->Command1->click();
        QVERIFY(msgs.seen().isEmpty());
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        // The screen's title row differs from the text build() writes.
        QCOMPARE(s.GetCellText(3, 1), QString("List of Children Prescribed Spectacles Through School Eye "
                                              "Screening Program From : 1/10/2026 To :1/20/2026"));
        QCOMPARE(s.sheetName(), QString("VISION CENTER REPORT"));
        QCOMPARE(unorderedRows(s).size(), 4);
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // Get does not show the counts frame.
        QVERIFY(f->Frame3->isHidden());
    }

    void nothingFoundShowsTheNotice()
    {
        auto f = open();
        // A start after the range's end finds nothing.
        f->DTPicker1->setDate(QDate(2026, 1, 21));
        ScriptedMessages msgs;
        msgs.expect("No Any Children List", Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        // Rows up to 4 remain after a Get that found nobody.
        QCOMPARE(f->sheet().lastRow(), 4);
        QCOMPARE(f->sheet().sheetName(), QString("VISION CENTER REPORT"));
        // Print stays enabled though nothing was listed.
        QVERIFY(f->Command2->isEnabled());
    }

    // F8 shows and hides Export once Print is enabled.
    void f8TogglesExport()
    {
        auto f = open();
        // Before any Get, F8 leaves Export hidden.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        f->Command1->click();
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        // F8 from another widget toggles Export back.
        QTest::keyClick(f->DTPicker2, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
    }

    // Print writes Child.xls to the data folder and prints it upright;
    // Export writes the sheet under the name chosen.
    void printAndExport()
    {
        auto f = open();
        f->Command1->click();
        PdfPrinting printing(dir_.filePath("spectacles.pdf"));
        f->Command2->click();
        QCOMPARE(printing.dialogs, 1);
        // This list prints upright, unlike the referral list's landscape.
        QVERIFY(!f->sheet().printSettings().landscape);
        QVERIFY(!f->sheet().printSettings().gridLines);
        // Print stages the sheet as Child.xls under the data folder, named after the centre type.
        QCOMPARE(readXls(QDir(screenContext().dataFolder).filePath("Child.xls"))["sheets"].toArray(),
                 QJsonArray{"VISION CENTER REPORT"});

        // Export is hidden until F8 shows it, so the key comes before the click.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("spectacles.xls");
        dialogs.answer(path);
        f->Command4->click();
        const QJsonObject book = readXls(path);
        // Column 7 is the remark, the last heading of this list.
        QCOMPARE(xlsCell(book, 5, 7)["value"].toString(), QString("Remark"));
        QCOMPARE(xlsCell(book, 8, 2)["value"].toString(), f->sheet().GetCellText(8, 2));
    }
};

// Builds the test program's main function around TestSpectacleList.
QTEST_MAIN(TestSpectacleList)
#include "tst_spectacle.moc"
