/*
 * Tests the spectacle power report: it lists children's eye examinations in three ways (by type,
 * by block, by programme), both straight onto a Sheet through SpectaclePowerList and through the
 * frmspectaclepwr window's buttons. init runs before each test and seeds a fresh database with the
 * same children, blocks, schools, centres, programmes and examinations, and cleanup drops it
 * afterwards, so each test starts from the same records. build writes the title rows for a
 * filter's range and then the list, which is how the direct tests get the layout the window
 * produces. Window tests drive combos and buttons and intercept message boxes, printing and file
 * dialogs with the scripted helpers, so nothing waits for an operator.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/sheet/SheetPrinter.h"
#include "reports/followup/Register.h"
#include "reports/followup/SpectaclePower.h"
#include "reports/followup/frmspectaclepwr.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;
using followup::PowerList;

// Lets PowerList be used as a column type in QTest::addColumn and read back with QFETCH in the
// data-driven tests.
Q_DECLARE_METATYPE(tamberlo::followup::PowerList)

namespace {

// The report range used by filter() and open(); the seeded examinations sit on it, inside it and a
// day outside it.
const QDate From(2026, 2, 1);
const QDate To(2026, 2, 28);

// The data rows of a list (row 8 on), columns 1 to 15.
QList<QStringList> listed(const Sheet &s)
{
    // Column 15 is the width of the widest list, the block list (7 fixed columns and 8 eye
    // columns), so the two narrower lists read back with an empty 15th cell.
    return listedRows(s, 8, 15);
}

QString blanks(int n)
{
    // Builds the padding around the eye captions; for example blanks(27) + "Left Eye" + blanks(23)
    // is a caption of 27 + 8 + 23 = 58 characters.
    return QString(n, QLatin1Char(' '));
}

// Presses a button by its access key, as the operator does; the button clicks
// once its press has been shown.
void accessKey(QWidget *screen, Qt::Key key, QPushButton *button)
{
    // The spy exists before the key press, so a click emitted during keyClick is already counted;
    // otherwise it waits up to two seconds for a later click, and a failure names the button.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(screen, key, Qt::AltModifier);
    QVERIFY2(clicked.count() == 1 || clicked.wait(2000), qPrintable(button->objectName()));
}

// Refraction of one eye: sphere, cylinder, axis, acuity.
using Eye = QStringList;
// Four empty values, used both to seed an eye with nothing recorded and as the four empty cells
// expected for it; every Eye needs exactly four entries because examine indexes 0 to 3.
const Eye NoPower{"", "", "", ""};

} // namespace

class TestSpectaclePower : public QObject
{
    Q_OBJECT

private:
    // Recreated by init and reset by cleanup; db() dereferences it, so it can only be used while a
    // test runs.
    std::unique_ptr<TestDb> db_;
    // One temporary directory for the whole test object; it holds the export folder, the printed
    // PDFs and the saved workbooks.
    QTemporaryDir dir_;
    // Fixed to one moment after the report range; openingState expects the window's two date
    // pickers to open on that day.
    std::unique_ptr<FixedClock> clock_;
    // Rebuilt in each init with the test database and an export folder inside dir_; passed to
    // windows and to the screen registry's factories.
    ScreenContext context_;
    // north_.block is the block most children are enrolled in; the other blocks are added to
    // north_.district.
    Places north_{};
    // Ids of the "BLOCK NORTHEAST" and "%" blocks, which have enrolled children; the "_" block
    // gets none.
    qint64 northEast_ = 0, percent_ = 0;

    const Db &db() const { return db_->db(); }

    // Every child gets class "3", centre VC1 and a parent name of the child's name plus " PARENT",
    // which the expected rows rebuild; only block, school and programme vary. The enrolment
    // numbers start with V or A, and the filter's letter selects by it: with "A" the north block's
    // list holds A6 alone.
    void enrol(const QString &no, const QString &name, const QString &gender, int age, qint64 block,
               const QString &school = "SC1", const QString &programme = "Pembrel2016")
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.gender = gender;
        e.age = age;
        e.cls = "3";
        e.centreId = "VC1";
        e.places = north_;
        e.places.block = block;
        e.schoolId = school;
        e.programme = programme;
        addEnrolment(db(), e);
    }

    // Defaults to one treatment {2, "F"} and condition "D". Per the seeding comments, a treatment
    // of kind 2 is what the block list takes as spectacles, and condition "N" is a normal
    // examination that no list shows. Returns the record number so a caller can change a column
    // afterwards, as init does for an axis.
    qint64 examine(const QString &no, const QDate &date, const Eye &right, const Eye &left,
                   const QList<Treatment> &treatments = {{2, "F"}}, const QString &condition = "D")
    {
        Examination x;
        x.enrollNo = no;
        x.date = date;
        x.eyeCondition = condition;
        x.reSph = right[0], x.reCyl = right[1], x.reAxis = right[2], x.reVa = right[3];
        x.leSph = left[0], x.leCyl = left[1], x.leAxis = left[2], x.leVa = left[3];
        x.treatments = treatments;
        // Each examination is written to the hospital examination tables.
        return addExamination(db(), ExamTables::hospital(), x);
    }

    // Title rows go in first, as the window does, so the list's captions land in row 6, its
    // headings in row 7 and its data from row 8; result is filled only when a pointer is passed.
    std::unique_ptr<Sheet> build(PowerList list, const followup::SpectaclePowerFilter &f,
                                 ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, followup::spectaclePowerTitle(f.from, f.to));
        const ReportResult r = followup::SpectaclePowerList(db(), list, f, *s);
        if (result)
            *result = r;
        return s;
    }

    // Defaults: letter "V", block 0 (no block) and no programme; the range is always From to To,
    // and emptyList changes it afterwards.
    static followup::SpectaclePowerFilter filter(const QString &letter = "V", qint64 block = 0,
                                                 const QString &programme = {})
    {
        followup::SpectaclePowerFilter f;
        f.from = From;
        f.to = To;
        f.letter = letter;
        f.blockCode = block;
        f.programme = programme;
        return f;
    }

    // open(QString()) leaves the type unchosen, for tests that need the centre box empty or that
    // check what Get does without a type.
    std::unique_ptr<frmspectaclepwr> open(const QString &type = "VISION CENTER")
    {
        auto f = openReport<frmspectaclepwr>(context_, From, To);
        if (!type.isEmpty())
            pick(f->Combo1, type);
        return f;
    }

private Q_SLOTS:
    // A US English locale makes the title's dates read month first without padding, which is what
    // the expected title text has.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        // Every test gets its own fresh database, so changes such as renaming a child or school
        // never leak into the next test.
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath("exports");
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));

        // This block shows in the window's block box as "BLOCK NORTH" (openingState), and "block
        // nor" typed later also matches "BLOCK NORTHEAST".
        north_ = addPlaces(db(), " NORTH");
        northEast_ = addBlock(db(), "BLOCK NORTHEAST", north_.district);
        // Blocks named "%" and "_" check that these characters act as wildcards when typed; "_"
        // has no children, so its block list is empty.
        percent_ = addBlock(db(), "%", north_.district);
        addBlock(db(), "_", north_.district);
        // SC1 and SC2 are in the school master; SC9, used by V4, is not, so V4 is absent from the
        // block list, which shows school names.
        addSchool(db(), "SC1", "SCHOOL ONE", north_.block, 1);
        addSchool(db(), "SC2", "SCHOOL TWO", north_.block, 1);
        // Old2010 is inactive; the window's programme box shows only the two active programmes.
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('Tarvel2020', 'TARVEL 2020', 'Y'), ('Old2010', 'OLD 2010', 'N')");
        // Two vision centres and one anganwadi centre fill the centre box by type
        // (typeFillsTheCentres).
        addVisionCentre(db(), "VC1", "VISION ONE", north_.block);
        addVisionCentre(db(), "VC2", "VISION TWO", north_.block);
        addAnganwadi(db(), "AW1", "ANGAN ONE", north_.block);

        // Examined twice with a defect: twice in the lists by type and programme;
        // the first record's two spectacle rows make one row of the block list,
        // the second record has no spectacles.
        enrol("V1", "ASHA", "F", 8, north_.block);
        examine("V1", QDate(2026, 2, 10), {"-1.25", "-0.75", "180", "6/18"}, {"-1.00", "-0.50", "90", "6/12"},
                {{2, "P"}, {2, "F"}});
        examine("V1", QDate(2026, 2, 20), {"-1.75", "", "", "6/24"}, {"-1.50", "", "", "6/24"}, {{4}});
        // On the from date.
        enrol("V2", "BALU", "M", 10, north_.block, "SC2");
        examine("V2", From, {"+1.00", "", "", "6/9"}, {"+0.75", "", "", "6/9"});
        // On the to date; a gender that is neither M nor F; an axis not recorded.
        enrol("V3", "CHITRA", "X", 7, north_.block);
        // examine stores "" for the axis, so the NULL is set afterwards to show that a NULL axis
        // also reads back as an empty cell.
        const qint64 chitra = examine("V3", To, NoPower, {"-0.50", "-0.25", "", "6/9"});
        db().exec("UPDATE Child_Record SET LE_Axis = NULL WHERE Child_RecordNo = ?", {chitra});
        // A school that is not in the school master: in the list by type only.
        enrol("V4", "DEV", "M", 9, north_.block, "SC9");
        examine("V4", QDate(2026, 2, 12), NoPower, NoPower);
        // Outside the range, and a normal examination in it: never listed.
        enrol("V5", "ESHA", "F", 8, north_.block);
        examine("V5", From.addDays(-1), NoPower, NoPower);
        examine("V5", To.addDays(1), NoPower, NoPower);
        examine("V5", QDate(2026, 2, 15), NoPower, NoPower, {{2, "F"}}, "N");
        // Another source of enrolment, under another programme.
        enrol("A6", "FARAH", "F", 12, north_.block, "SC1", "Tarvel2020");
        examine("A6", QDate(2026, 2, 14), {"-2.00", "-1.00", "45", "6/36"}, {"-2.25", "", "", "6/36"});
        // Another block, under another programme.
        enrol("V7", "GOPAL", "M", 11, northEast_, "SC1", "Tarvel2020");
        examine("V7", QDate(2026, 2, 16), NoPower, {"+2.00", "", "", "6/12"});
        // The rest of the block's children; an age not recorded.
        enrol("V8", "HARI", "M", 6, north_.block);
        examine("V8", QDate(2026, 2, 17), NoPower, NoPower, {{4}, {2, "F"}});
        // With Age NULL, HARI's age cell is empty in every list.
        db().exec("UPDATE Enroll_Master SET Age = NULL WHERE Enroll_No = 'V8'");
        enrol("V9", "INDU", "F", 12, north_.block, "SC2");
        examine("V9", QDate(2026, 2, 18), NoPower, NoPower);
        enrol("V10", "JAI", "M", 13, north_.block);
        examine("V10", QDate(2026, 2, 19), NoPower, NoPower, {{2}});
        // The only child of the block named "%".
        enrol("V11", "KIRAN", "F", 9, percent_);
        // "%" sorts before both "BLOCK ..." names and "_", so it is the first block by name that a
        // typed "%" or "_" matches.
        examine("V11", QDate(2026, 2, 19), NoPower, NoPower);
    }

    void cleanup()
    {
        // The clock is dropped before the database, the reverse of init's order.
        clock_.reset();
        db_.reset();
    }

    // Every defect examination of the source in the range, by name, the left eye
    // first; a value not recorded is empty text and the list goes on.
    void listByType()
    {
        // Expected by-type rows: eleven children, minus V5 (never listed) and A6 (letter A) leaves
        // nine, and ASHA's two defect examinations make ten rows, sorted by name. GOPAL, DEV and
        // KIRAN are listed because this list ignores block and school master.
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(PowerList::ByType, filter(), &result);
        const auto row = [](const QString &sr, const QString &name, const QString &age, const QString &gender,
                            const Eye &left, const Eye &right) {
            // Left eye before right, then an empty 15th cell, since this list is only 14 columns
            // wide.
            return QStringList{sr, name, name + " PARENT", age, gender, "3"} + left + right + QStringList{""};
        };
        QCOMPARE(listed(*s),
                 (QList<QStringList>{
                     row("1", "ASHA", "8", "FEMALE", {"-1.00", "-0.50", "90", "6/12"}, {"-1.25", "-0.75", "180", "6/18"}),
                     row("2", "ASHA", "8", "FEMALE", {"-1.50", "", "", "6/24"}, {"-1.75", "", "", "6/24"}),
                     row("3", "BALU", "10", "MALE", {"+0.75", "", "", "6/9"}, {"+1.00", "", "", "6/9"}),
                     row("4", "CHITRA", "7", "", {"-0.50", "-0.25", "", "6/9"}, NoPower),
                     row("5", "DEV", "9", "MALE", NoPower, NoPower),
                     row("6", "GOPAL", "11", "MALE", {"+2.00", "", "", "6/12"}, NoPower),
                     row("7", "HARI", "", "MALE", NoPower, NoPower),
                     row("8", "INDU", "12", "FEMALE", NoPower, NoPower),
                     row("9", "JAI", "13", "MALE", NoPower, NoPower),
                     row("10", "KIRAN", "9", "FEMALE", NoPower, NoPower),
                 }));
        // rows counts data rows only; no notice is raised for a list with records.
        QCOMPARE(result.rows, 10);
        QVERIFY(!result.notice);
    }

    // The block's children prescribed spectacles at a defect examination, with
    // their school, the right eye first; each distinct line once.
    void listByBlock()
    {
        ReportResult result;
        // Six rows: DEV (school not in master), GOPAL and KIRAN (other blocks), FARAH (letter A)
        // and V5 drop out, and ASHA's second examination has no spectacles.
        const std::unique_ptr<Sheet> s = build(PowerList::ByBlock, filter("V", north_.block), &result);
        const auto row = [](const QString &sr, const QString &name, const QString &school, const QString &age,
                            const QString &gender, const Eye &right, const Eye &left) {
            return QStringList{sr, name, name + " PARENT", school, age, gender, "3"} + right + left;
        };
        QCOMPARE(listed(*s),
                 (QList<QStringList>{
                     row("1", "ASHA", "SCHOOL ONE", "8", "FEMALE", {"-1.25", "-0.75", "180", "6/18"},
                         {"-1.00", "-0.50", "90", "6/12"}),
                     row("2", "BALU", "SCHOOL TWO", "10", "MALE", {"+1.00", "", "", "6/9"}, {"+0.75", "", "", "6/9"}),
                     row("3", "CHITRA", "SCHOOL ONE", "7", "", NoPower, {"-0.50", "-0.25", "", "6/9"}),
                     row("4", "HARI", "SCHOOL ONE", "", "MALE", NoPower, NoPower),
                     row("5", "INDU", "SCHOOL TWO", "12", "FEMALE", NoPower, NoPower),
                     row("6", "JAI", "SCHOOL ONE", "13", "MALE", NoPower, NoPower),
                 }));
        QCOMPARE(result.rows, 6);
        // The end row is the first row after the data, 8 + 6 = 14.
        QCOMPARE(followup::endRowOf(result.rows), 14);
        // Boys BALU, HARI and JAI make 3 and girls ASHA and INDU make 2; CHITRA's gender "X"
        // counts as neither.
        const followup::GenderCount count = followup::countGenders(*s, 14);
        QCOMPARE(count.male, 3);
        QCOMPARE(count.female, 2);

        // The other block's list, and the letter applies too.
        QCOMPARE(listed(*build(PowerList::ByBlock, filter("V", northEast_))).size(), 1);
        QCOMPARE(listed(*build(PowerList::ByBlock, filter("A", north_.block))).size(), 1);
        QCOMPARE(listed(*build(PowerList::ByBlock, filter("S", north_.block))).size(), 0);
    }

    // Every defect examination of the programme's children, whatever their
    // source, the right eye first.
    void listByProgramme()
    {
        // No letter and no block: the programme alone selects, so FARAH (an A enrolment) and GOPAL
        // (another block) are both listed, the right eye first.
        const std::unique_ptr<Sheet> s = build(PowerList::ByProgramme, filter(QString(), 0, "Tarvel2020"));
        QCOMPARE(listed(*s),
                 (QList<QStringList>{
                     QStringList{"1", "FARAH", "FARAH PARENT", "12", "FEMALE", "3", "-2.00", "-1.00", "45", "6/36",
                                 "-2.25", "", "", "6/36", ""},
                     QStringList{"2", "GOPAL", "GOPAL PARENT", "11", "MALE", "3", "", "", "", "", "+2.00", "", "",
                                 "6/12", ""},
                 }));
        // The by-type list's ten rows minus GOPAL, who is under the other programme, give 9.
        QCOMPARE(listed(*build(PowerList::ByProgramme, filter(QString(), 0, "Pembrel2016"))).size(), 9);
        // A programme text that names no programme gives an empty code: nothing matches.
        QCOMPARE(listed(*build(PowerList::ByProgramme, filter(QString(), 0, ""))).size(), 0);
    }

    // Row 5 empty, the padded eye captions in row 6, the headings in row 7.
    void captionsAndHeadings_data()
    {
        // firstEye is the column of the first eye caption; the second caption sits four columns
        // on, over the other eye's four columns.
        QTest::addColumn<PowerList>("list");
        QTest::addColumn<int>("firstEye");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("headings");
        const QStringList eyes{"Sph.", "Cyl.", "Axis.", "VA", "Sph.", "Cyl.", "Axis.", "VA"};
        QTest::newRow("by type") << PowerList::ByType << 7 << blanks(27) + "Left Eye" + blanks(23)
                                 << blanks(26) + "Right Eye" + blanks(22)
                                 << QStringList{"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class"} + eyes;
        // The block list has an extra School Name column, so its eyes start at column 8 instead of
        // 7.
        QTest::newRow("by block") << PowerList::ByBlock << 8 << blanks(27) + "Right Eye" + blanks(23)
                                  << blanks(29) + "Left Eye" + blanks(22)
                                  << QStringList{"Sr.", "Child Name", "F/M Name", "School Name", "Age", "Gender",
                                                 "Class"} + eyes;
        QTest::newRow("by programme") << PowerList::ByProgramme << 7 << blanks(27) + "Right Eye" + blanks(23)
                                      << blanks(26) + "Left Eye" + blanks(22)
                                      << QStringList{"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class"} + eyes;
    }
    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("ಶ್ರೀನಿವಾಸ");
        // Renames ASHA, so the name appears in the by-type list's data rows.
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'V1'", {name});
        const std::unique_ptr<Sheet> s = build(PowerList::ByType, filter());
        const auto [row, col] = cellContaining(*s, name);
        // A row past 5 shows the name was found in the list, not in the title block.
        QVERIFY(row > 5);
        // rowCutsItsText returns a description of any clipped text, checked on the sheet and in a
        // workbook saved at the given path; an empty result means the row is tall enough.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void captionsAndHeadings()
    {
        QFETCH(PowerList, list);
        QFETCH(int, firstEye);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, headings);
        // Block and programme are both set so that each of the three lists has data rows for the
        // format checks.
        const std::unique_ptr<Sheet> built = build(list, filter("V", north_.block, "Pembrel2016"));
        const Sheet &s = *built;
        const int columns = int(headings.size());
        // Runs to column 16, one past the widest list, so stray text beside the table is also
        // caught.
        for (int c = 1; c <= 16; ++c) {
            QCOMPARE(s.GetCellText(5, c), QString());
            // Only two cells of row 6 hold text; for the block list these are columns 8 and 12.
            const QString caption = c == firstEye ? first : c == firstEye + 4 ? second : QString();
            QCOMPARE(s.GetCellText(6, c), caption);
            // QStringList::value returns an empty string past the end, so columns beyond the
            // headings must be empty.
            QCOMPARE(s.GetCellText(7, c), headings.value(c - 1));
        }

        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        // The last data row, for example 7 + 6 = 13 for the block list; checking that it is past 8
        // makes sure at least two data rows are tested.
        const int last = 7 + int(listed(s).size());
        QVERIFY(last > 8);
        const auto bordered = [&](int r, int c) {
            const CellFormat &f = s.formatAt(r, c);
            return f.left == Edge{1, 16711680} && f.right == Edge{1, 16711680} && f.top == Edge{1, 16711680}
                && f.bottom == Edge{1, 16711680};
        };
        // Runs one column past the table, which must have no font or border.
        for (int c = 1; c <= columns + 1; ++c) {
            const bool inList = c <= columns;
            // In row 6 only the eight eye columns under the captions are bordered; from row 7 down
            // every table column is.
            const bool eye = c >= firstEye && c < firstEye + 8;
            QCOMPARE(s.formatAt(6, c).font, inList ? heading : CellFont{});
            QCOMPARE(bordered(6, c), eye);
            for (int r = 7; r <= last; ++r) {
                QCOMPARE(s.formatAt(r, c).font, !inList ? CellFont{} : r == 7 ? heading : data);
                QCOMPARE(bordered(r, c), inList);
            }
            // The row after the last one carries no formatting at all.
            QCOMPARE(s.formatAt(last + 1, c), CellFormat{});
            QCOMPARE(s.hasColWidthSet(c), c <= 6);
        }
        // The title block's fourth row is the window's business.
        QCOMPARE(s.GetCellText(4, 1), QString());
    }

    // A long school name pushes the page's edge into the right eye's columns:
    // each page shows "Right Eye" over its own of those columns, none of it
    // past the table's edge.
    void eyeCaptionSplitByThePageEdge()
    {
        // A long school name widens column 4, so in landscape the page break falls inside columns
        // 8 to 11, the right eye's columns in the block list.
        db().exec("UPDATE School_Master SET SC_Name = ? WHERE SC_ID = 'SC1'",
                  {"GOVERNMENT HIGHER PRIMARY SCHOOL NORTHERN HILLS"});
        const std::unique_ptr<Sheet> s = build(PowerList::ByBlock, filter("V", north_.block));
        s->SetPrintLandscape(true);
        s->SetPrintGridLines(false);
        const QString pdf = dir_.filePath("split.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(*s, true));

        QList<int> pagesOfTheEye;
        // Collects the distinct pages on which row 6's right-eye cells are printed; exactly two
        // means the break splits the caption's columns.
        for (int c = 8; c <= 11; ++c)
            if (!pagesOfTheEye.contains(printedCell(*s, 6, c).page))
                pagesOfTheEye << printedCell(*s, 6, c).page;
        QCOMPARE(pagesOfTheEye.size(), 2);
        for (const int page : pagesOfTheEye) {
            QRectF columns;
            // Unites the boxes of the right-eye cells printed on this page, the area in which that
            // page's caption words must lie.
            for (int c = 8; c <= 11; ++c)
                if (printedCell(*s, 6, c).page == page)
                    columns |= printedCell(*s, 6, c).box;
            for (const char *word : {"Right", "Eye"}) {
                const PdfWord w = pdfWord(pdf, word, page);
                // Each word must be found on the page and lie strictly inside that area; the
                // message gives the positions when it does not.
                QVERIFY2(!w.text.isEmpty() && w.xMin > columns.left() && w.xMax < columns.right(),
                         qPrintable(QStringLiteral("page %1, %2: %3-%4 outside %5-%6")
                                        .arg(page).arg(word).arg(w.xMin).arg(w.xMax)
                                        .arg(columns.left()).arg(columns.right())));
            }
        }
    }

    // No record: the captions and the bordered headings alone, with no notice;
    // the block list's gender count then reads nothing.
    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<PowerList>("list");
        QTest::newRow("by type") << PowerList::ByType;
        QTest::newRow("by block") << PowerList::ByBlock;
        QTest::newRow("by programme") << PowerList::ByProgramme;
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(PowerList, list);
        const followup::SpectaclePowerFilter f = filter("V", north_.block, "Pembrel2016");
        // checkSameWhenPadded builds the sheet's cells with the identifiers as seeded and again
        // with them padded, and compares the two.
        checkSameWhenPadded(db(), 9, [&] { return sheetCells(*build(list, f)); });
    }

    void emptyList_data()
    {
        QTest::addColumn<PowerList>("list");
        QTest::addColumn<int>("columns");
        QTest::newRow("by type") << PowerList::ByType << 14;
        QTest::newRow("by block") << PowerList::ByBlock << 15;
        QTest::newRow("by programme") << PowerList::ByProgramme << 14;
    }
    void emptyList()
    {
        QFETCH(PowerList, list);
        QFETCH(int, columns);
        followup::SpectaclePowerFilter f = filter("V", north_.block, "Pembrel2016");
        // From after To makes an empty range, so no examination matches.
        f.from = To;
        f.to = From;
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(list, f, &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(!result.notice);
        // With no rows the end row is 8, the first data row, and the sheet ends at the headings in
        // row 7.
        QCOMPARE(followup::endRowOf(result.rows), 8);
        QCOMPARE(s->lastRow(), 7);
        // The last heading, "VA", sits in column 14 or 15 according to the list, and still has the
        // heading colour and the bordered bottom edge.
        QCOMPARE(s->GetCellText(7, columns), QString("VA"));
        QCOMPARE(s->formatAt(7, columns).font.colour, 16711935);
        QCOMPARE(s->formatAt(7, 1).bottom, (Edge{1, 16711680}));
        // Counting from row 8 on an empty list finds neither boys nor girls.
        const followup::GenderCount count = followup::countGenders(*s, 8);
        QCOMPARE(count.male + count.female, 0);
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerFollowupScreens(registry);
        // The window is found by its registered name and built by the factory with the test
        // context.
        const ScreenFactory make = registry.find("frmspectaclepwr");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmspectaclepwr *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("Power of Spectacle"));
    }

    void openingState()
    {
        // Built directly rather than through open(), so the pickers show the fixed clock's day,
        // not the report range.
        frmspectaclepwr f(context_);
        showActive(f);
        QCOMPARE(QApplication::focusWidget(), f.DTPicker1);
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 3, 2));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 3, 2));
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(items(f.Combo2), QStringList());
        QStringList blocks = items(f.Combo3);
        // The block box's order is not checked, only its entries.
        blocks.sort();
        QCOMPARE(blocks, (QStringList{"%", "BLOCK NORTH", "BLOCK NORTHEAST", "_"}));
        QCOMPARE(items(f.Combo4), (QStringList{"PEMBREL 2016", "TARVEL 2020"}));
        // All four boxes start with no current text, so nothing is chosen until the operator
        // picks.
        for (QComboBox *box : {f.Combo1, f.Combo2, f.Combo3, f.Combo4})
            QCOMPARE(box->currentText(), QString());
        // Type and centre must be picked from their lists; block and programme can also be typed.
        QVERIFY(!f.Combo1->isEditable() && !f.Combo2->isEditable());
        QVERIFY(f.Combo3->isEditable() && f.Combo4->isEditable());
        const QList<std::pair<QLabel *, QString>> labels{
            {f.Label1, "Select Date"}, {f.Label2, "From"},          {f.Label3, "To"},
            {f.Label4, "Select Type"}, {f.Label5, "Select Center"}, {f.Label6, "Block"},
            {f.Label7, "Programme"},   {f.Label8, "Male"},          {f.Label9, "Female"},
            {f.Label10, "Total"}};
        for (const auto &[label, text] : labels)
            QCOMPARE(label->text(), text);
        const QList<std::pair<QPushButton *, QString>> buttons{
            {f.Command1, "&Get"}, {f.Command9, "Programme Wise"}, {f.Command2, "Print"},
            {f.Command4, "Export in Excel"}, {f.Command5, "&Sex"}, {f.Command3, "&Close"}, {f.Command6, "&OK"}};
        for (const auto &[button, text] : buttons)
            QCOMPARE(button->text(), text);
        QCOMPARE(f.Frame3->title(), QString("Spectacle Report"));
        QVERIFY(f.Command2->isEnabled());
        // Export starts hidden; F8 shows it (printAndExport).
        QVERIFY(f.Command4->isHidden());
        QVERIFY(!f.Command5->isEnabled());
        QVERIFY(f.Frame3->isHidden());
        // No list has been drawn yet, so there is no end row and the sheet is empty.
        QVERIFY(!f.EndRow());
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    // The type fills the centres of its kind; the schools' type has none and
    // leaves the list as it was.
    void typeFillsTheCentres()
    {
        auto f = open(QString());
        pick(f->Combo1, "VISION CENTER");
        QCOMPARE(items(f->Combo2), (QStringList{"VISION ONE", "VISION TWO"}));
        pick(f->Combo2, "VISION TWO");
        // Picking SCHOOL leaves the centre list and its current entry as they were.
        pick(f->Combo1, "SCHOOL");
        QCOMPARE(items(f->Combo2), (QStringList{"VISION ONE", "VISION TWO"}));
        QCOMPARE(f->Combo2->currentText(), QString("VISION TWO"));
        // A type with centres replaces the list and clears the current entry.
        pick(f->Combo1, "ANGANWADI CENTER");
        QCOMPARE(items(f->Combo2), QStringList{"ANGAN ONE"});
        QCOMPARE(f->Combo2->currentText(), QString());
        pick(f->Combo1, "HOSPITAL");
        QCOMPARE(items(f->Combo2), QStringList{"ORLENFELD EYE HOSPITAL"});
    }

    // Get with no block makes the list by type, under the title block with the
    // centre's line; Sex is enabled from then on and counts nothing for it.
    void getByType()
    {
        auto f = open();
        pick(f->Combo2, "VISION ONE");
        ScriptedMessages msgs;
        // A block box holding only blanks counts as no block, so Get makes the list by type.
        f->Combo3->setEditText("   ");
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), QString("Spectacle Power Report From : 2/1/2026 To :2/28/2026"));
        QCOMPARE(s.GetCellText(4, 1), QString("SCREENED BY :- VISION ONE"));
        // Row 4's first three cells carry the same font.
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(s.formatAt(4, c).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, true, false, 255}));
        QCOMPARE(s.GetCellText(6, 7), blanks(27) + "Left Eye" + blanks(23));
        QCOMPARE(listed(s).size(), 10);
        QCOMPARE(s.sheetName(), QString("Sheet1"));
        QVERIFY(f->Command5->isEnabled());
        // Only the block list sets an end row.
        QVERIFY(!f->EndRow());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(msgs.seen().isEmpty());

        // Column 6 of this list is the class: the count shows nothing.
        f->Command5->click();
        QVERIFY(!f->Frame3->isHidden());
        QCOMPARE(f->Text1->text(), QString("0"));
        QCOMPARE(f->Text2->text(), QString("0"));
        QCOMPARE(f->Text3->text(), QString("0"));

        // Another centre of the same type changes row 4 and nothing else.
        pick(f->Combo2, "VISION TWO");
        f->Command1->click();
        QCOMPARE(s.GetCellText(4, 1), QString("SCREENED BY :- VISION TWO"));
        QCOMPARE(listed(s).size(), 10);
        // No centre: the line alone.
        pick(f->Combo1, "ANGANWADI CENTER");
        f->Command1->click();
        QCOMPARE(s.GetCellText(4, 1), QString("SCREENED BY :- "));
        QCOMPARE(listed(s).size(), 1);
    }

    // The first letters of a block, in any case, make the list of the first
    // block, by name, that begins with them; Sex counts its boys and girls.
    void getByBlockAndCountGenders()
    {
        auto f = open();
        showActive(f.get());
        // Matching ignores case, and "block nor" begins both north blocks; BLOCK NORTH comes first
        // by name, giving its six rows.
        f->Combo3->setEditText("block nor");
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(6, 8), blanks(27) + "Right Eye" + blanks(23));
        QCOMPARE(listed(s).size(), 6);
        QCOMPARE(s.GetCellText(8, 4), QString("SCHOOL ONE"));
        // Six data rows from row 8 make the end row 14.
        QCOMPARE(f->EndRow(), std::optional<int>(14));

        accessKey(f.get(), Qt::Key_S, f->Command5);
        QVERIFY(!f->Frame3->isHidden());
        // Boys 3, girls 2, total 5: CHITRA counts in neither, so the total is not the list's six
        // rows.
        QCOMPARE(f->Text1->text(), QString("3"));
        QCOMPARE(f->Text2->text(), QString("2"));
        QCOMPARE(f->Text3->text(), QString("5"));
        QCOMPARE(QApplication::focusWidget(), f->Command6);
        // OK hides the count frame but keeps the total.
        accessKey(f.get(), Qt::Key_O, f->Command6);
        QVERIFY(f->Frame3->isHidden());
        QCOMPARE(f->Text3->text(), QString("5"));

        // A block picked from the list is that row.
        pick(f->Combo3, "BLOCK NORTHEAST");
        f->Command1->click();
        QCOMPARE(listed(s).size(), 1);
        QCOMPARE(s.GetCellText(8, 2), QString("GOPAL"));
        f->Command5->click();
        QCOMPARE(f->Text1->text(), QString("1"));
        QCOMPARE(f->Text2->text(), QString("0"));
        QCOMPARE(f->Text3->text(), QString("1"));
    }

    // After a list that is not the block list, the count reads nothing: the
    // sheet shows no block list.
    void countAfterOtherLists_data()
    {
        QTest::addColumn<QString>("block"); // picked from the list
        QTest::addColumn<QString>("button");
        QTest::newRow("by type") << "" << "Command1";
        QTest::newRow("by programme") << "" << "Command9";
        QTest::newRow("empty block list") << "_" << "Command1";
    }
    void countAfterOtherLists()
    {
        QFETCH(QString, block);
        QFETCH(QString, button);
        auto f = open();
        // Draws a block list first so EndRow is set, then checks that the next list replaces it.
        f->Combo3->setEditText("BLOCK NORTH");
        f->Command1->click();
        QCOMPARE(f->EndRow(), std::optional<int>(14));
        if (block.isEmpty())
            f->Combo3->setEditText(block);
        else
            pick(f->Combo3, block);
        pick(f->Combo4, "PEMBREL 2016");
        f->findChild<QPushButton *>(button)->click();
        // After the by-type and programme lists there is no end row; the empty "_" block list ends
        // at row 8.
        QCOMPARE(f->EndRow(), block.isEmpty() ? std::nullopt : std::optional<int>(8));
        f->Command5->click();
        QCOMPARE(f->Text1->text(), QString("0"));
        QCOMPARE(f->Text2->text(), QString("0"));
        QCOMPARE(f->Text3->text(), QString("0"));
    }

    // "%" and "_" typed into the block box are wildcards: the list is that of
    // the first block, by name, that the typed text begins.
    void typedWildcards_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("block");
        QTest::newRow("percent") << "%" << "%";
        QTest::newRow("underscore") << "_" << "%";
        QTest::newRow("percent inside") << "BL%TH" << "BLOCK NORTH";
        QTest::newRow("underscore inside") << "BLOCK_NORTHE" << "BLOCK NORTHEAST";
    }
    void typedWildcards()
    {
        QFETCH(QString, typed);
        QFETCH(QString, block);
        auto f = open();
        // Picking the block from the list gives the reference list that the typed pattern must
        // reproduce.
        pick(f->Combo3, block);
        f->Command1->click();
        const QList<QStringList> picked = listed(f->sheet());
        QVERIFY(!picked.isEmpty());
        f->Combo3->setEditText(typed);
        ScriptedMessages msgs;
        f->Command1->click();
        // No message is expected, so typing a wildcard must not raise any box.
        QVERIFY(msgs.done());
        QCOMPARE(listed(f->sheet()), picked);
    }

    // Failures of the lookups end Get in the standard box, with the title block
    // alone on the sheet; Sex stays as it was.
    void lookupFailures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("block");
        QTest::newRow("no type") << "" << "";
        QTest::newRow("no type, a block") << "" << "BLOCK";
        QTest::newRow("no block begins so") << "VISION CENTER" << "ZED";
    }
    void lookupFailures()
    {
        QFETCH(QString, type);
        QFETCH(QString, block);
        // Without a type, or with a block that nothing begins, Get shows the expected critical
        // box.
        auto f = open(type);
        f->Combo3->setEditText(block);
        ScriptedMessages msgs;
        msgs.expect("3021 Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                    "requires a current record.",
                    Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("Spectacle Power Report From : 2/1/2026 To :2/28/2026"));
        // Only the title block remains, up to row 4, and Sex stays disabled.
        QCOMPARE(f->sheet().lastRow(), 4);
        QVERIFY(!f->Command5->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Programme Wise lists the programme's examinations whatever the type; with
    // no programme it leaves the title block alone, and says nothing.
    void programmeWise()
    {
        auto f = open(QString());
        ScriptedMessages msgs;
        pick(f->Combo4, "TARVEL 2020");
        // With no type picked, Programme Wise still lists the programme's two examinations.
        f->Command9->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(6, 7), blanks(27) + "Right Eye" + blanks(23));
        QCOMPARE(listed(s).size(), 2);
        // Sex stays disabled after a programme list.
        QVERIFY(!f->Command5->isEnabled());
        // A typed name that is no programme lists nothing.
        f->Combo4->setEditText("TARVEL");
        f->Command9->click();
        QCOMPARE(s.GetCellText(7, 1), QString("Sr."));
        QCOMPARE(listed(s).size(), 0);
        // A blank programme draws nothing below the title block and raises no message.
        f->Combo4->setEditText(" ");
        f->Command9->click();
        QCOMPARE(s.lastRow(), 4);
        QCOMPARE(s.GetCellText(3, 1), QString("Spectacle Power Report From : 2/1/2026 To :2/28/2026"));
        QVERIFY(msgs.seen().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Print needs no Get and writes no workbook first; it prints landscape.
    // F8 shows and hides Export, which saves the sheet.
    void printAndExport()
    {
        auto f = open();
        {
            // Printing before any Get still opens exactly one dialog and offers landscape.
            PdfPrinting printing(dir_.filePath("empty.pdf"));
            f->Command2->click();
            QCOMPARE(printing.dialogs, 1);
            QVERIFY(printing.landscapeOffered);
        }
        f->Command1->click();
        PdfPrinting printing(dir_.filePath("power.pdf"));
        f->Command2->click();
        QVERIFY(printing.landscapeOffered);
        QVERIFY(!f->sheet().printSettings().gridLines);
        QVERIFY(pdfText(dir_.filePath("power.pdf")).contains("Spectacle Power Report"));
        // Printing leaves the export folder absent or empty.
        QVERIFY(!QDir(context_.settings.exportFolder).exists()
                || QDir(context_.settings.exportFolder).isEmpty());

        // F8 toggles Export whichever child widget has it; the second press, on a date picker,
        // hides it again.
        QTest::keyClick(f->Combo3, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("power.xls");
        dialogs.answer(path);
        f->Command4->click();
        // The save dialog offers only the .xls filter.
        QCOMPARE(dialogs.filters, QStringList{"Excel Files (*.xls)"});
        const QJsonObject book = readXls(path);
        // The saved workbook holds one sheet, named Sheet1 like the window's sheet.
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(xlsCell(book, 6, 7)["value"].toString(), blanks(27) + "Left Eye" + blanks(23));
        QCOMPARE(xlsCell(book, 8, 2)["value"].toString(), QString("ASHA"));
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
    }
};

// Creates the application and runs every private slot as a test; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSpectaclePower)
#include "tst_spectaclepwr.moc"
