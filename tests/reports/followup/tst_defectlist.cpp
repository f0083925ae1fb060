/*
 * Tests the defect list in two forms: the builder followup::DefectList, which writes numbered rows
 * under title rows into a Sheet, and the frmdefected window, whose buttons build, print, export
 * and compile from the same database. Each test gets a fresh database from init, holding three
 * diagnoses and seven children whose records sit inside, on the ends of and outside the February
 * 2026 range. The build helper mirrors what Get does (title rows first, then the list), while open
 * drives the window itself. The fixed clock set in init pins the window's opening dates and the
 * exported file names, so checks on those depend on it.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/sheet/SheetPrinter.h"
#include "reports/followup/DefectList.h"
#include "reports/followup/Register.h"
#include "reports/followup/Temp61Compilation.h"
#include "reports/followup/frmdefected.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// The range every build and open uses unless a test passes its own; init places records on both
// ends and one day beyond each.
const QDate From(2026, 2, 1);
const QDate To(2026, 2, 28);

// The data rows of a list (row 6 on), columns 1 to 8.
QList<QStringList> listed(const Sheet &s)
{
    // Row 5 holds the headings, so row 6 is the first child; eight columns run from Sr. to
    // Treatment.
    return listedRows(s, 6, 8);
}

} // namespace

class TestDefectList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    // Created once with the test object, so it outlives each test function; the export and data
    // folders of every test live under it.
    QTemporaryDir dir_;
    // Tests expect the window's pickers to open on 2 March 2026 and exported names to carry
    // "2026-03-02 112005", both taken from this clock.
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    // Ids returned by addDiagnosis in init, passed to examine as each record's diagnoses.
    qint64 myopia_ = 0, cataract_ = 0, squint_ = 0;

    const Db &db() const { return db_->db(); }

    // Every child is in class 3 at centre VC1, with a parent name of the child's name plus "
    // PARENT"; gender defaults to F. The enrolment number's first letter is what the list filters
    // on, so "A6" is left out of every "V" list.
    void enrol(const QString &no, const QString &name, const QString &gender = "F")
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.gender = gender;
        e.cls = "3";
        e.centreId = "VC1";
        addEnrolment(db(), e);
    }

    // Condition "D" marks a defected record and "N" a normal one; records go to the hospital
    // tables unless the camp tables are passed.
    void examine(const QString &no, const QDate &date, const QString &condition, const QList<qint64> &diagnoses,
                 const QList<Treatment> &treatments, const ExamTables &tables = ExamTables::hospital())
    {
        Examination x;
        x.enrollNo = no;
        x.date = date;
        x.eyeCondition = condition;
        x.diagnoses = diagnoses;
        x.treatments = treatments;
        addExamination(db(), tables, x);
    }

    // Writes the title rows for the range before the list, as the window's Get does. The result is
    // copied out only when a pointer is given; camp selects the camp records (the OS option)
    // instead of the hospital's.
    std::unique_ptr<Sheet> build(const QString &letter, bool camp = false, const QDate &from = From,
                                 const QDate &to = To, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, followup::defectTitle(from, to));
        const ReportResult r = followup::DefectList(db(), {letter, from, to, camp}, *s);
        if (result)
            *result = r;
        return s;
    }

    // An empty type leaves the combo unset, for the tests of buttons that need no type.
    std::unique_ptr<frmdefected> open(const QString &type = "VISION CENTER")
    {
        auto f = openReport<frmdefected>(context_, From, To);
        // The window opens with no type chosen, so Get would refuse without this pick.
        if (!type.isEmpty())
            pick(f->Combo1, type);
        return f;
    }

private Q_SLOTS:
    // The titles format dates month first (2/1/2026), which the expected texts rely on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        // Get and the other buttons read this database through the context.
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath("exports");
        context_.dataFolder = dir_.filePath("data");
        // Exported workbooks are checked for the verifier 0xCA5D derived from this password.
        context_.settings.worksheetPassword = "abcd";
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(11, 20, 5)));

        myopia_ = addDiagnosis(db(), "MYOPIA", 1);
        cataract_ = addDiagnosis(db(), "CATARACT", 2);
        squint_ = addDiagnosis(db(), "SQUINT", 3);

        // Two defected records in the range: two rows, each with both records' details.
        enrol("V1", "ASHA");
        // Two defected records give ASHA two rows, both showing "MYOPIA,MYOPIA,CATARACT" because
        // every record in the range is joined.
        examine("V1", QDate(2026, 2, 10), "D", {myopia_}, {{2, "P"}});
        examine("V1", QDate(2026, 2, 12), "D", {myopia_, cataract_}, {{4}});
        // A normal record's diagnosis and treatment join the defected one's; the
        // spectacle treatment after another gets no remark word.
        enrol("V2", "BALU", "M");
        // Treatment 6 lists as ADVICE FOR SPECTACLES and comes first in BALU's row, as this record
        // is the earlier one.
        examine("V2", QDate(2026, 2, 11), "N", {squint_}, {{6}});
        examine("V2", QDate(2026, 2, 15), "D", {cataract_}, {{2, "F"}, {4}});
        // On the from date; a gender that is neither M nor F; a spectacle
        // treatment without remark.
        enrol("V3", "CHITRA", "X");
        // Gender X leaves the Gender column empty; treatment 2 alone lists as SPECTACLE
        // PRESCRIBED.
        examine("V3", From, "D", {}, {{2}});
        // On the to date, nothing joined.
        enrol("V4", "DEV", "M");
        // DEV's row has empty Diagnosis and Treatment cells; printedWordsAreWhole later adds a
        // normal record here to lengthen them.
        examine("V4", To, "D", {}, {});
        // Outside the range on both sides.
        enrol("V5", "ESHA");
        // Neither record is listed, proving both ends of the range are exclusive of the day
        // beyond.
        examine("V5", From.addDays(-1), "D", {myopia_}, {{4}});
        examine("V5", To.addDays(1), "D", {myopia_}, {{4}});
        // Another source of enrolment.
        enrol("A6", "FARAH");
        examine("A6", QDate(2026, 2, 10), "D", {myopia_}, {{4}});
        // Only a camp record.
        enrol("V7", "GITA");
        // Listed only when camp is asked for; the list shows "MYOPIA,SQUINT", not the order passed
        // here, and treatment 3 reads REFER TO OS CAMP / HOSPITAL.
        examine("V7", QDate(2026, 2, 20), "D", {squint_, myopia_}, {{2, "P"}, {3}}, ExamTables::camp());
    }

    void cleanup()
    {
        // The clock goes before the database, the reverse of the order init makes them in.
        clock_.reset();
        db_.reset();
    }

    // One row per defected record, by name, with the child's diagnoses and
    // treatments of every record in the range joined in the order of the records.
    void listOfTheHospitalRecords()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> s = build("V", false, From, To, &result);
        const QString ashaDiagnoses = "MYOPIA,MYOPIA,CATARACT";
        const QString ashaTreatments = "SPECTACLE PRESCRIBED/PAID,REFER TO EYE HOSPITAL";
        QCOMPARE(listed(*s),
                 (QList<QStringList>{
                     {"1", "ASHA", "ASHA PARENT", "8", "FEMALE", "3", ashaDiagnoses, ashaTreatments},
                     {"2", "ASHA", "ASHA PARENT", "8", "FEMALE", "3", ashaDiagnoses, ashaTreatments},
                     {"3", "BALU", "BALU PARENT", "8", "MALE", "3", "SQUINT,CATARACT",
                      "ADVICE FOR SPECTACLES,SPECTACLE PRESCRIBED,REFER TO EYE HOSPITAL"},
                     {"4", "CHITRA", "CHITRA PARENT", "8", "", "3", "", "SPECTACLE PRESCRIBED"},
                     {"5", "DEV", "DEV PARENT", "8", "MALE", "3", "", ""},
                 }));
        // V1 twice, then V2, V3 and V4 make five rows; A6, V5 and V7 are excluded.
        QCOMPARE(result.rows, 5);
        QVERIFY(!result.notice);
        // The list ends at row 10, so row 11 stays empty.
        QCOMPARE(s->GetCellText(11, 1), QString());
    }

    void campRecords()
    {
        const std::unique_ptr<Sheet> s = build("V", true);
        QCOMPARE(listed(*s), (QList<QStringList>{{"1", "GITA", "GITA PARENT", "8", "FEMALE", "3", "MYOPIA,SQUINT",
                                                   "SPECTACLE PRESCRIBED/PAID,REFER TO OS CAMP / HOSPITAL"}}));
    }

    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("राहुल शर्मा");
        // Renames DEV so the Devanagari name sits in a data row.
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'V4'", {name});
        const std::unique_ptr<Sheet> s = build("V");
        const auto [row, col] = cellContaining(*s, name);
        // Row 5 or above would mean the name was found in the titles, not the list.
        QVERIFY(row > 5);
        // rowCutsItsText also saves the sheet as a workbook under dir_, so the row height is
        // checked there too.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void layoutOfTheList()
    {
        const std::unique_ptr<Sheet> built = build("V");
        const Sheet &s = *built;
        const QStringList headings{"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class", "Diagnosis", "Treatment"};
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= 8; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            QCOMPARE(s.formatAt(5, c).font, heading);
            // Rows 5 to 10 are the headings and the five children; every one is bordered on all
            // four sides.
            for (int r = 5; r <= 10; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                if (r > 5)
                    QCOMPARE(fm.font, data);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
                // Only Diagnosis and Treatment wrap and align left; the other columns keep the
                // general alignment.
                QCOMPARE(fm.wrap, c >= 7);
                QCOMPARE(fm.horizontal, c >= 7 ? HAlign::Left : HAlign::General);
                QCOMPARE(fm.vertical, VAlign::Bottom);
            }
        }
        // The two wrapping columns have a fixed width rather than one fitted to their text.
        QCOMPARE(s.colWidth(7), 6000);
        QCOMPARE(s.colWidth(8), 6000);
        for (int c = 1; c <= 6; ++c)
            QVERIFY(s.hasColWidthSet(c));
        // The parent names are wider than the serial numbers, so the first six columns are fitted
        // to their text.
        QVERIFY(s.colWidth(3) > s.colWidth(1));
        // Long treatments wrap and make their rows taller.
        QVERIFY(s.rowHeight(6) > s.rowHeight(9));
        QVERIFY(s.rowHeight(8) > s.rowHeight(9));
        // Formatting stops at the last child: the row below has the default format.
        QCOMPARE(s.formatAt(11, 1), CellFormat{});
    }

    // Nothing found: no notice; the bordered headings alone under the title.
    void nothingFound_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("no record in the range") << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        // A reversed range finds nothing rather than being swapped.
        QTest::newRow("from after to") << To << From;
    }
    void nothingFound()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build("V", false, from, to, &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(!result.notice);
        QCOMPARE(s->GetCellText(5, 8), QString("Treatment"));
        QCOMPARE(s->formatAt(5, 8).bottom, (Edge{1, 16711680}));
        QCOMPARE(s->formatAt(5, 1).font.colour, 16711935);
        // The sheet ends at the headings row; no count or total row follows.
        QCOMPARE(s->lastRow(), 5);
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerFollowupScreens(registry);
        // The report menu finds the window by this name; a null factory would mean it was never
        // registered.
        const ScreenFactory make = registry.find("frmdefected");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmdefected *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("List of Children Found with Eye Defects"));
    }

    void openingState()
    {
        frmdefected f(context_);
        showActive(f);
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(f.Combo1->currentText(), QString());
        QVERIFY(f.Option1->isChecked());
        QVERIFY(!f.Option2->isChecked());
        QCOMPARE(f.Option1->text(), QString("OA"));
        QCOMPARE(f.Option2->text(), QString("OS"));
        // The pickers open on the clock's date, not on any range passed elsewhere.
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 3, 2));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 3, 2));
        QCOMPARE(f.Label1->text(), QString("Select Screening Center"));
        QCOMPARE(f.Label2->text(), QString("Select Date"));
        QCOMPARE(f.Label3->text(), QString("From : "));
        QCOMPARE(f.Label4->text(), QString("To : "));
        QCOMPARE(f.Command1->text(), QString("&Get"));
        QCOMPARE(f.Command2->text(), QString("&Print"));
        QCOMPARE(f.Command3->text(), QString("&Close"));
        QCOMPARE(f.Command4->text(), QString("&Export To Excel"));
        QCOMPARE(f.Command5->text(), QString("&Show"));
        QCOMPARE(f.Command6->text(), QString("Command6"));
        QCOMPARE(f.Command7->text(), QString("&Pembrel"));
        // Print waits for a list, so it starts disabled.
        QVERIFY(!f.Command2->isEnabled());
        QVERIFY(f.Command4->isHidden());
        QVERIFY(f.Command5->isHidden());
        QVERIFY(f.Command6->isVisible() && f.Command6->isEnabled());
        QVERIFY(f.Command7->isVisible());
        // Opening the window writes nothing into its sheet.
        QCOMPARE(f.sheet().lastRow(), 0);
    }

    // Get and Pembrel both need a type; the sheet stays as it was.
    void noTypeChosen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Get") << "Command1";
        QTest::newRow("Pembrel") << "Command7";
    }
    void noTypeChosen()
    {
        QFETCH(QString, button);
        auto f = open();
        // A first Get fills the sheet, so the refused click below can be seen to leave it
        // unchanged.
        f->Command1->click();
        const int rows = f->sheet().lastRow();
        f->Combo1->setCurrentIndex(-1);
        showActive(f.get());
        // Focus starts away from the combo, so the check after the box proves the refusal puts it
        // back.
        f->Command3->setFocus();
        ScriptedMessages msgs;
        msgs.expect("Select Center Type !!!", Answer::Ok, "Vintaro");
        // Clicks Get or Pembrel by object name, taken from the data row.
        f->findChild<QPushButton *>(button)->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), f->Combo1);
        QCOMPARE(f->sheet().lastRow(), rows);
    }

    void getThroughTheButton()
    {
        auto f = open();
        ScriptedMessages msgs;
        f->Command1->click();
        const Sheet &s = f->sheet();
        // The hospital name in C1 and the title in A3 are the title rows Get writes before the
        // list.
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), QString("List of children found with eye defects From : 2/1/2026 To :2/28/2026"));
        QCOMPARE(listed(s).size(), 5);
        // The sheet is named after the chosen type with " REPORT" appended.
        QCOMPARE(s.sheetName(), QString("VISION CENTER REPORT"));
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // OS reads the camp records.
        f->Option2->setChecked(true);
        // The second Get rebuilds the same sheet: one camp row, not the five before plus one.
        f->Command1->click();
        QCOMPARE(listed(s).size(), 1);
        QCOMPARE(s.GetCellText(6, 2), QString("GITA"));
        QVERIFY(msgs.seen().isEmpty());
    }

    // A failing statement ends Get in the standard box; the title rows stay.
    void failureShowsTheErrorBox()
    {
        auto f = open();
        // Dropping a table makes the list's query fail.
        db().exec("DROP TABLE Treatment_Master");
        ScriptedMessages msgs;
        // Accepts any text, since the database's wording of the failure is not fixed here.
        msgs.expectStartsWith("");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(f->sheet().GetCellText(1, 3), QString("Orlenfeld"));
        // No list was made, so Print stays disabled.
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // F8 does nothing before a list; then it shows and hides Export and Show together.
    void f8TogglesExportAndShow()
    {
        auto f = open();
        // F8 before any Get leaves both buttons hidden.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        QVERIFY(f->Command5->isHidden());
        f->Command1->click();
        // F8 works from any control of the window, not only the combo.
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        QVERIFY(!f->Command5->isHidden());
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        QVERIFY(f->Command5->isHidden());
    }

    // A long list of diagnoses prints broken after its commas and blanks, no
    // word broken across two lines; every heading prints inside its cell.
    void printedWordsAreWhole()
    {
        QList<qint64> diagnoses;
        for (const char *name : {"HYPERMETROPIA", "CONJUNCTIVAL XEROSIS", "ASTIGMATISM", "ANISOMETROPIA"})
            diagnoses << addDiagnosis(db(), name, 1);
        // A normal record of V4 on the to date adds four long diagnoses, so DEV's Diagnosis cell
        // must wrap over several lines.
        examine("V4", To, "N", diagnoses, {{2, "F"}, {7}});
        const std::unique_ptr<Sheet> s = build("V");
        s->SetPrintLandscape(true);
        const QString pdf = dir_.filePath("words.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(*s, true));
        QCOMPARE(brokenWords(pdf, *s), QStringList());
        // Every heading of row 5, columns 1 to 8, must print inside its cell.
        QCOMPARE(cellsPrintedOutside(pdf, *s, 5, 1, 8), QStringList());
        const int dev = cellContaining(*s, "DEV").first;
        // Lines of DEV's Diagnosis cell, column 7, as printed: each breaks after a comma, never
        // inside a word.
        QCOMPARE(printedText(printedLines(pdf, *s, dev, 7)),
                 (QStringList{"HYPERMETROPIA,", "CONJUNCTIVAL XEROSIS,", "ASTIGMATISM,", "ANISOMETROPIA"}));
    }

    // Print writes the staging workbook (again each time) and prints landscape.
    void printWritesTheStagingWorkbook()
    {
        auto f = open();
        const QString staging = QDir(context_.dataFolder).filePath("Defected.xls");
        // Runs once for hospital and once for camp records; each Print must rewrite the staging
        // workbook with that list's first child.
        for (const auto &[camp, first] : {std::pair{false, "ASHA"}, std::pair{true, "GITA"}}) {
            f->Option2->setChecked(camp);
            f->Command1->click();
            PdfPrinting printing(dir_.filePath("defected.pdf"));
            f->Command2->click();
            // One print dialog per Print click.
            QCOMPARE(printing.dialogs, 1);
            QVERIFY(printing.landscapeOffered);
            QCOMPARE(xlsCell(readXls(staging), 6, 2)["value"].toString(), QString(first));
        }
    }

    // Show hands the operator a protected workbook of its own each time, opened
    // with the desktop's program; the sheet is left as it was.
    void showExportsAProtectedWorkbook()
    {
        auto f = open();
        // The workbook's range is one of enrolment dates; February holds none of these children's
        // enrolments, so the from date moves back.
        f->DTPicker1->setDate(QDate(2026, 1, 1)); // the children's enrolment dates
        RecordingLauncher launcher;
        ScriptedMessages msgs;
        f->Command5->click();
        // Two clicks in the same fixed second must still give two different files.
        f->Command5->click();
        QCOMPARE(launcher.opened.size(), 2);
        QVERIFY(launcher.opened[0] != launcher.opened[1]);
        for (const QString &path : launcher.opened) {
            // Files go straight into the export folder from the settings.
            QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(context_.settings.exportFolder).absoluteFilePath());
            QVERIFY(QFileInfo(path).fileName().startsWith("Defect List 2026-03-02 112005"));
            const QJsonObject book = readXls(path);
            QVERIFY(book["protect"].toBool());
            QCOMPARE(book["password"].toInt(), 0xCA5D);
            // The workbook names the child with the enrolment number in brackets, unlike the list.
            QCOMPARE(xlsCell(book, 6, 2)["value"].toString(), QString("ASHA(V1)"));
        }
        // Show builds its own workbook; the window's sheet stays empty.
        QCOMPARE(f->sheet().lastRow(), 0);
        QVERIFY(msgs.seen().isEmpty());

        // Without a type nothing happens and nothing is said.
        f->Combo1->setCurrentIndex(-1);
        f->Command5->click();
        QCOMPARE(launcher.opened.size(), 2);

        // When no program opens the workbook, the box names the file that was saved.
        pick(f->Combo1, "VISION CENTER");
        launcher.succeed = false;
        // When the launcher fails, the box starts with the failure code and names the saved file
        // in native separators.
        msgs.expectStartsWith(QString::number(GenericFailure) + " The workbook was saved as ");
        f->Command5->click();
        QVERIFY(msgs.done());
        QVERIFY(msgs.last().text.contains(QDir::toNativeSeparators(launcher.opened.last())));
        QVERIFY(QFileInfo::exists(launcher.opened.last()));
        QVERIFY(!QApplication::overrideCursor());

        // Close leaves the saved workbooks alone.
        QPointer<frmdefected> w = f.release();
        w->show();
        w->Command3->click();
        // Close deletes the window later; this runs the pending delete so the pointer goes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        for (const QString &path : launcher.opened)
            QVERIFY(QFileInfo::exists(path));
    }

    // Command6 compiles Temp61 once and says " OK"; again, the database's refusal.
    void command6CompilesOnce()
    {
        // No type is picked, showing Command6 does not need one.
        auto f = open(QString());
        ScriptedMessages msgs;
        msgs.expect(" OK", Answer::Ok, "Vintaro");
        f->Command6->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::None);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        QVERIFY(followup::compilationTableExists(db()));
        // The second compile fails because Temp61 already exists; the box shows the database's
        // error number and text.
        msgs.expect("2714 There is already an object named 'Temp61' in the database.", Answer::Ok, "Vintaro");
        f->Command6->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // Compiling writes nothing into the window's sheet.
        QCOMPARE(f->sheet().lastRow(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestDefectList)
#include "tst_defectlist.moc"
