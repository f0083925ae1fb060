/*
 * Tests the funder list that GetPembrelRpt writes into a Sheet, and the frmdefected window that
 * builds, shows, prints and exports that list. Each test starts from a fresh database seeded by
 * init() with places, a screening centre, a school, two users, two diagnoses and enrolments A1 to
 * A8, which cover the records the list keeps and the ones it leaves out. cleanup() drops the clock
 * and database so the next init() starts clean. build() writes the title rows and then runs the
 * report for a type letter and a camp flag, and listed() reads back the data rows for comparison.
 * The checks cover row contents and order, headings, formats, column widths and row heights for
 * wrapped text, PDF printing, xls export and the text form of stored dates.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/sheet/SheetMetrics.h"
#include "common/sheet/SheetPrinter.h"
#include "reports/followup/DefectList.h"
#include "reports/followup/FunderList.h"
#include "reports/followup/frmdefected.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonObject>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// The data rows of the list (row 6 on), columns 1 to 25.
QList<QStringList> listed(const Sheet &s)
{
    // Row 6 is the first data row, under the headings on row 5, and 25 is the number of headings
    // checked in headingsAndLayout.
    return listedRows(s, 6, 25);
}

} // namespace

class TestFunderList : public QObject
{
    Q_OBJECT

private:
    // Replaced in each init() and reset in cleanup(), so no test sees another test's rows.
    std::unique_ptr<TestDb> db_;
    // One directory for the whole test case; it holds the export folder and the PDF and xls files
    // the tests write.
    QTemporaryDir dir_;
    // Fixed at 2 March 2026, 11:20, so the second examination of A1, dated May 2026, lies after
    // "now" and is still listed.
    std::unique_ptr<FixedClock> clock_;
    // Rebuilt in init() so the window gets the fresh database and an export folder inside dir_.
    ScreenContext context_;
    Places places_{};
    QString centre_;
    // Diagnosis codes returned by addDiagnosis; they are attached to examinations and are also the
    // keys used to rename the diagnoses in aDistrictNamedInIndianScripts.
    qint64 myopia_ = 0, squint_ = 0;
    // The user's row id; examinations store it as text in codedBy, and the User column then shows
    // the name PRIYA.
    qint64 priya_ = 0;

    const Db &db() const { return db_->db(); }

    // Every other enrolment field is fixed, so expected rows differ only in number and names; the
    // father's name is always the child's name plus " PARENT", and the defaults are the programme
    // and school the list keeps.
    void enrol(const QString &no, const QString &name, const QString &programme = "Pembrel2016",
               const QString &school = "SC1")
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.gender = "F";
        e.cls = "4";
        e.age = 9;
        e.centreId = centre_;
        e.places = places_;
        e.schoolId = school;
        e.programme = programme;
        e.enrollDate = QDate(2025, 7, 1);
        addEnrolment(db(), e);
    }

    // The refraction values are the same for every examination; leCyl and leAxis are never set,
    // which is why those cells are empty in every expected row.
    void examine(const QString &no, const QDate &date, const QString &condition, const QString &codedBy,
                 const QList<qint64> &diagnoses, const QList<Treatment> &treatments,
                 const ExamTables &tables = ExamTables::hospital())
    {
        Examination x;
        x.enrollNo = no;
        x.date = date;
        x.eyeCondition = condition;
        x.codedBy = codedBy;
        x.reSph = "-1.25";
        x.reCyl = "-0.50";
        x.reAxis = "90";
        x.reVa = "6/12";
        x.leSph = "-1.00";
        x.leVa = "6/9";
        x.diagnoses = diagnoses;
        x.treatments = treatments;
        addExamination(db(), tables, x);
    }

    // Every record lies before the filter day of 1 January 2030, yet the rows still appear. The
    // title rows are written before the report, which puts its headings on row 5.
    std::unique_ptr<Sheet> build(const QString &letter, bool camp = false)
    {
        auto s = std::make_unique<Sheet>();
        // The dates of the filter do not narrow the list.
        const QDate day(2030, 1, 1);
        writeTitleRows(*s, followup::defectTitle(day, day));
        followup::GetPembrelRpt(db(), {letter, day, day, camp}, *s);
        return s;
    }

private Q_SLOTS:
    // US English makes dates read M/D/YYYY and times carry AM/PM, as the expected strings assume;
    // for example, 10 August 2025 reads "8/10/2025".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath("exports");
        // Created after the database so cleanup() can drop them in reverse order.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(11, 20)));

        places_ = addPlaces(db());
        // Kept as text because enrolments store the centre id as text, while addSchool takes it as
        // a number.
        centre_ = QString::number(addScreeningCentre(db(), "NORTH CENTRE", places_.sankul));
        addSchool(db(), "SC1", "ASHA SCHOOL", places_.block, centre_.toLongLong());
        priya_ = addUserRow(db(), "PRIYA", "secret");
        addUserRow(db(), "RAVI", "secret");
        myopia_ = addDiagnosis(db(), "MYOPIA", 1);
        squint_ = addDiagnosis(db(), "SQUINT", 3);

        // Two records of any date and condition: two rows with the details of both.
        enrol("A1", "ANIL");
        addScreening(db(), {.enrollNo = "A1", .condition = "D", .date = QDate(2025, 8, 4)});
        // The treatment pair {2, "F"} appears as "SPECTACLE PRESCRIBED/FREE" and {6} as "ADVICE
        // FOR SPECTACLES"; user code "77" matches no user row.
        examine("A1", QDate(2025, 8, 10), "D", QString::number(priya_), {myopia_}, {{2, "F"}});
        examine("A1", QDate(2026, 5, 3), "N", "77", {squint_}, {{6}});
        // Never screened; a record without a user.
        enrol("A2", "BINA");
        // With no screening the Screened_Date cell is empty, and the empty codedBy leaves the User
        // cell empty.
        examine("A2", QDate(2025, 9, 1), "D", "", {}, {{4}});
        // Left out: a school, centre or block missing, another programme, another source.
        enrol("A3", "CHAND", "Pembrel2016", "SC9");
        examine("A3", QDate(2025, 9, 1), "D", "1", {myopia_}, {});
        enrol("A4", "DIVYA");
        // Centre 999 does not exist, and A5's block code 999 below is likewise absent.
        db().exec("UPDATE Enroll_Master SET Center_ID = '999' WHERE Enroll_No = 'A4'");
        examine("A4", QDate(2025, 9, 1), "D", "1", {myopia_}, {});
        enrol("A5", "EKTA");
        db().exec("UPDATE Enroll_Master SET Block_Code = 999 WHERE Enroll_No = 'A5'");
        examine("A5", QDate(2025, 9, 1), "D", "1", {myopia_}, {});
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES ('P2', 'OTHER', 'Y')");
        enrol("A6", "FAIZ", "P2");
        examine("A6", QDate(2025, 9, 1), "D", "1", {myopia_}, {});
        enrol("V7", "GOPI");
        examine("V7", QDate(2025, 9, 1), "D", "1", {myopia_}, {});
        // A camp record.
        enrol("A8", "HEMA");
        // Written to the camp tables, so it is listed only when build() gets camp = true.
        examine("A8", QDate(2025, 10, 2), "D", QString(), {squint_}, {{2, "P"}}, ExamTables::camp());
    }

    void cleanup()
    {
        // Dropped in the reverse order of creation.
        clock_.reset();
        db_.reset();
    }

    void listOfTheProgrammesRecords()
    {
        const std::unique_ptr<Sheet> s = build("A");
        // Template for A1 without the Sr. cell; once "1" or "2" is prepended, index 3 is
        // Exam_Date, 15 is User and 24 is Eye, and those are the cells each copy changes.
        const QStringList anil{"7/1/2025", "8/4/2025", "", "A1", "ANIL", "ANIL PARENT", "9", "FEMALE", "4",
                               "MYOPIA,SQUINT", "SPECTACLE PRESCRIBED/FREE,ADVICE FOR SPECTACLES",
                               "NORTH CENTRE", "ASHA SCHOOL", "BLOCK", "", "-1.25", "-0.50", "90", "6/12",
                               "-1.00", "", "", "6/9", ""};
        QStringList first = QStringList{"1"} + anil;
        first[3] = "8/10/2025";
        first[15] = "PRIYA";
        first[24] = "D";
        QStringList second = QStringList{"2"} + anil;
        second[3] = "5/3/2026";
        second[15] = "77"; // no such user: the code stays
        second[24] = "N";
        // Listed after both A1 rows because ANIL sorts before BINA by child name; its Diagnosis
        // cell is empty because its examination has no diagnoses.
        const QStringList bina{"3", "7/1/2025", "", "9/1/2025", "A2", "BINA", "BINA PARENT", "9", "FEMALE", "4", "",
                               "REFER TO EYE HOSPITAL", "NORTH CENTRE", "ASHA SCHOOL", "BLOCK", "", "-1.25",
                               "-0.50", "90", "6/12", "-1.00", "", "", "6/9", "D"};
        // A3 to A6, V7 and the camp record A8 are absent, so exactly three rows remain.
        QCOMPARE(listed(*s), (QList<QStringList>{first, second, bina}));
    }

    // With OS the camp's records, diagnoses and treatments; they carry no user.
    void campRecords()
    {
        // Only A8 is listed in camp mode; mid(4, 8) covers the cells from Enroll_no to Treatment.
        const QList<QStringList> rows = listed(*build("A", true));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].mid(4, 8), (QStringList{"A8", "HEMA", "HEMA PARENT", "9", "FEMALE", "4", "SQUINT",
                                                  "SPECTACLE PRESCRIBED/PAID"}));
        // Index 15 is the User column.
        QCOMPARE(rows[0][15], QString());
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<bool>("camp");
        QTest::newRow("hospital records") << false;
        QTest::newRow("camp records") << true;
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(bool, camp);
        // The lambda rebuilds the sheet each time it is called, so every comparison sees cells
        // built from the current database.
        checkSameWhenPadded(db(), 6, [&] { return sheetCells(*build("A", camp)); });
    }

    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("ਗੁਰਪ੍ਰੀਤ ਕੌਰ");
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'A2'", {name});
        const std::unique_ptr<Sheet> s = build("A");
        const auto [row, col] = cellContaining(*s, name);
        // Anything above row 6 would be the title or heading rows, not the list.
        QVERIFY(row > 5);
        // Returns a description of any cut text and is empty when the whole name fits, on the
        // sheet and in the saved workbook.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // A district whose every name is in an Indian script, long enough to wrap
    // in the list's columns: the list is got, shown, printed and exported from
    // the window, each name whole in its cell.
    void aDistrictNamedInIndianScripts()
    {
        // Binds the new name first and the key second, matching the placeholders of each UPDATE.
        const auto rename = [&](const char *sql, const char *name, const QVariant &key) {
            db().exec(sql, {QString::fromUtf8(name), key});
        };
        rename("UPDATE Block_Master SET Block_Name = ? WHERE Block_Code = ?", "श्रीगंगानगर क्षेत्र", places_.block);
        rename("UPDATE Center_Master1 SET Center_Name = ? WHERE Center_ID = ?", "ஸ்ரீரங்கம் திருச்சிராப்பள்ளி மையம்",
               centre_.toLongLong());
        rename("UPDATE School_Master SET SC_Name = ? WHERE SC_ID = ?", "ಸರ್ಕಾರಿ ಹಿರಿಯ ಪ್ರಾಥಮಿಕ ಶಾಲೆ ಶ್ರೀರಂಗಪಟ್ಟಣ", "SC1");
        rename("UPDATE User_Master SET User_Name = ? WHERE User_Code = ?", "પ્રિયંકા ક્ષત્રિય", priya_);
        rename("UPDATE Diagnosis_Master SET Diagnosis_Name = ? WHERE Diagnosis_Code = ?", "निकटदृष्टिदोष", myopia_);
        rename("UPDATE Diagnosis_Master SET Diagnosis_Name = ? WHERE Diagnosis_Code = ?", "মায়োপিয়া দৃষ্টিশক্তি", squint_);
        rename("UPDATE Treatment_Master SET Description = ? WHERE Treatment_Code = ?", "ਐਨਕਾਂ ਦੀ ਸਲਾਹ ਦਿੱਤੀ ਗਈ", 6);
        const QString anil = QString::fromUtf8("అనంతలక్ష్మీ నరసింహారావు");
        const QString parent = QString::fromUtf8("അനിൽ കുമാർ നായർ");
        const QString bina = QString::fromUtf8("ପ୍ରିୟଙ୍କା ମହାପାତ୍ର");
        db().exec("UPDATE Enroll_Master SET Child_Name = ?, Fname = ? WHERE Enroll_No = 'A1'", {anil, parent});
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'A2'", {bina});

        // Opened wide enough that the grab below draws every cell.
        frmdefected f(context_);
        f.resize(1600, 1000);
        showActive(f);
        // Picking the type first lets Command7 build the list without asking for it.
        pick(f.Combo1, "ANGANWADI CENTER");
        f.Command7->click();
        const Sheet &s = f.sheet();
        const QList<QStringList> rows = listed(s);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][5], bina); // by name
        const QStringList &a1 = rows[1];
        QCOMPARE(a1.mid(5, 2), (QStringList{anil, parent}));
        QCOMPARE(a1[10], QString::fromUtf8("निकटदृष्टिदोष,মায়োপিয়া দৃষ্টিশক্তি"));
        QCOMPARE(a1[11], QString::fromUtf8("SPECTACLE PRESCRIBED/FREE,ਐਨਕਾਂ ਦੀ ਸਲਾਹ ਦਿੱਤੀ ਗਈ"));
        QCOMPARE(a1.mid(12, 4),
                 (QStringList{QString::fromUtf8("ஸ்ரீரங்கம் திருச்சிராப்பள்ளி மையம்"),
                              QString::fromUtf8("ಸರ್ಕಾರಿ ಹಿರಿಯ ಪ್ರಾಥಮಿಕ ಶಾಲೆ ಶ್ರೀರಂಗಪಟ್ಟಣ"),
                              QString::fromUtf8("श्रीगंगानगर क्षेत्र"), QString::fromUtf8("પ્રિયંકા ક્ષત્રિય")}));
        // Row 7 is A1's first row, where the long names wrap, so it is taller than the heading
        // row.
        QVERIFY(s.rowHeight(7) > s.rowHeight(5));
        QVERIFY(!f.grab().isNull()); // every cell in sight drawn

        const QString pdf = dir_.filePath("indian.pdf");
        {
            PdfPrinting printing(pdf);
            f.Command2->click();
            // Printing goes through exactly one print dialog.
            QCOMPARE(printing.dialogs, 1);
        }
        QVERIFY(pdfInfo(pdf, "Pages").toInt() >= 1);
        // "6/12" is the right-eye VA present in every row, in plain ASCII text.
        QVERIFY(pdfText(pdf).contains("6/12"));

        // The export button is shown only after F8 in the type box; F8 is pressed only when the
        // button is hidden, which matters if the key toggles it.
        if (f.Command4->isHidden())
            QTest::keyClick(f.Combo1, Qt::Key_F8);
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("indian.xls");
        dialogs.answer(path);
        f.Command4->click();
        const QJsonObject book = readXls(path);
        // xls columns count from 1 while a1 counts from 0, hence c - 1; workbook row 7 is sheet
        // row 7.
        for (int c = 6; c <= 16; ++c)
            QCOMPARE(xlsCell(book, 7, c)["value"].toString(), a1[c - 1]);
        // Export must leave no busy cursor behind.
        QVERIFY(!QApplication::overrideCursor());
    }

    void headingsAndLayout()
    {
        const std::unique_ptr<Sheet> built = build("A");
        const Sheet &s = *built;
        const QStringList headings{"Sr.", "Enroll_Date", "Screened_Date", "Exam_Date", "Enroll_no", "Child Name",
                                   "F/M Name", "Age", "Gender", "Class", "Diagnosis", "Treatment", "Center",
                                   "School", "Block", "User", "RE_SPH", "RE_CYL", "RE_AXIS", "RE_VA", "LE_SPH",
                                   "LE_CYL", "LE_AXIS", "LE_VA", "Eye"};
        for (int c = 1; c <= 25; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            // The heading row and the last data row (row 8) get different fixed font colours, and
            // only the last data row gets the bottom edge.
            QCOMPARE(s.formatAt(5, c).font.colour, 16711935);
            QCOMPARE(s.formatAt(8, c).font.colour, 16711680);
            QCOMPARE(s.formatAt(8, c).bottom, (Edge{1, 16711680}));
            // From column 7 on, data cells wrap and align left; columns 1 to 6 keep general
            // alignment.
            QCOMPARE(s.formatAt(6, c).wrap, c >= 7);
            QCOMPARE(s.formatAt(6, c).horizontal, c >= 7 ? HAlign::Left : HAlign::General);
        }
        // Diagnosis and Treatment get a fixed width of 6000.
        QCOMPARE(s.colWidth(11), 6000);
        QCOMPARE(s.colWidth(12), 6000);
        QVERIFY(s.hasColWidthSet(6));
        // Column 6, the child names, gets an explicit width, while column 7 is left at the default
        // because its longest word fits there.
        QCOMPARE(s.colWidth(7), Sheet::DefaultColWidth); // its words fit a new column
        // The wrapped treatments make their rows taller.
        QVERIFY(s.rowHeight(6) > s.rowHeight(8));
        // The row below the list keeps a default format.
        QCOMPARE(s.formatAt(9, 1), CellFormat{});
    }

    // A word wider than a new column widens its wrapped column instead of being
    // broken inside, on paper as in the spreadsheet programs.
    void aWordIsNotBrokenInsideItsColumn()
    {
        // Renames every centre, so column 13 holds this name in every row.
        db().exec("UPDATE Center_Master1 SET Center_Name = 'SCREENING CENTRE 001'");
        const std::unique_ptr<Sheet> s = build("A");
        QVERIFY(s->colWidth(13) > Sheet::DefaultColWidth);
        const double word = metrics::TextMeasure::of(s->formatAt(6, 13).font).exactWidth("SCREENING");
        // The column must hold the word plus 4.5 pixels of padding on each side.
        QVERIFY(metrics::narrowestColumnPixels(s->colWidth(13)) >= word + 2 * 4.5);
        s->SetPrintLandscape(true);
        const QString pdf = dir_.filePath("funder.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(*s, true));
        for (int page = 1; page <= pdfInfo(pdf, "Pages").toInt(); ++page)
            QCOMPARE(brokenWords(pdf, *s, page), QStringList());
        // The break falls between words, so the cell prints as two lines.
        QCOMPARE(printedText(printedLines(pdf, *s, 6, 13)), (QStringList{"SCREENING", "CENTRE 001"}));
    }

    void aWordWiderThanAnyColumnWrapsInTheWidest_data()
    {
        QTest::addColumn<int>("ligatures");
        QTest::addColumn<int>("lines"); // into which this sheet breaks the word
        QTest::newRow("22") << 22 << 1; // the spreadsheet programs' narrower column breaks it
        QTest::newRow("24") << 24 << 2;
    }

    // A word wider than the widest column a workbook holds: the list is made,
    // the column is that wide, and the row is as tall as the lines into which
    // the word breaks there, in the workbook too.
    void aWordWiderThanAnyColumnWrapsInTheWidest()
    {
        QFETCH(int, ligatures);
        QFETCH(int, lines);
        // The name is one repeated character, so its width grows with the count.
        const QString name = QString(ligatures, QChar(0xFDFD));
        db().exec("UPDATE Enroll_Master SET Fname = ? WHERE Enroll_No = 'A2'", {name});
        const std::unique_ptr<Sheet> s = build("A");
        const auto [row, col] = cellContaining(*s, name);
        QVERIFY(row > 5);
        QCOMPARE(s->colWidth(col), Sheet::MaxColWidth);
        const metrics::TextMeasure &measure = metrics::TextMeasure::of(s->formatAt(row, col).font);
        // Room is the widest column in pixels less the padding on both sides; wrapping the name
        // into it must give at least the expected number of lines.
        const double room = metrics::columnPixels(Sheet::MaxColWidth) - 2 * metrics::CellPadding;
        QVERIFY(measure.height(name, room) >= lines * measure.height(name));
        const double needed = measure.wrappedCellHeight(name, Sheet::MaxColWidth);
        // Even when this sheet fits the name on one line, the height needed to wrap it is at least
        // two lines, so the row stays tall enough where the narrower column breaks it.
        QVERIFY(needed >= 2 * measure.height(name));
        QVERIFY(metrics::rowPixels(s->rowHeight(row)) >= needed);
        // The saved workbook keeps the same row height as the sheet.
        QCOMPARE(savedRowHeight(*s, row, dir_.filePath("wide.xls")), s->rowHeight(row));
    }

    // A list after another on the same sheet (the defect list of the same
    // window) keeps none of its widths and row heights, also when it finds
    // nothing.
    void nothingOfTheListBeforeStays()
    {
        Sheet s;
        const QDate day(2030, 1, 1);
        writeTitleRows(s, followup::defectTitle(day, day));
        // The defect list widens column 7 to 6000 first, so each funder list after it must put
        // that width back.
        followup::DefectList(db(), {"A", QDate(2025, 1, 1), QDate(2026, 12, 31), false}, s);
        QCOMPARE(s.colWidth(7), 6000);
        // "A" finds rows and "S" finds none; both runs must clear the earlier widths and row
        // heights.
        for (const QString letter : {"A", "S"}) {
            writeTitleRows(s, followup::defectTitle(day, day));
            followup::GetPembrelRpt(db(), {letter, day, day, false}, s);
            QCOMPARE(s.colWidth(7), Sheet::DefaultColWidth);
            QCOMPARE(s.colWidth(8), Sheet::DefaultColWidth);
            // No row below the list, up to row 20, may keep a height from an earlier list.
            for (int r = s.lastRow() + 1; r <= 20; ++r)
                QVERIFY(!s.hasRowHeight(r));
        }
    }

    void nothingFoundLeavesTheHeadings()
    {
        const std::unique_ptr<Sheet> s = build("S");
        // Column 25 is the last heading, Eye, and it still gets its right edge when no rows
        // follow.
        QCOMPARE(s->GetCellText(5, 25), QString("Eye"));
        QCOMPARE(s->formatAt(5, 25).right, (Edge{1, 16711680}));
        QCOMPARE(s->lastRow(), 5);
    }

    // The stored form of a date: the time only when it is not midnight.
    void storedDates_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // Dates, datetimes and ISO text all give M/D/YYYY; a time is added only when it is not
        // midnight, for example 14:05:09 as "2:05:09 PM".
        QTest::newRow("date") << QVariant(QDate(2025, 7, 1)) << "7/1/2025";
        QTest::newRow("midnight") << QVariant(QDateTime(QDate(2025, 7, 1), QTime(0, 0))) << "7/1/2025";
        QTest::newRow("time of day") << QVariant(QDateTime(QDate(2025, 7, 1), QTime(14, 5, 9)))
                                     << "7/1/2025 2:05:09 PM";
        QTest::newRow("stored text") << QVariant(QString("2025-07-01")) << "7/1/2025";
        QTest::newRow("stored text with time") << QVariant(QString("2025-07-01 09:30:00")) << "7/1/2025 9:30:00 AM";
        // A null value gives an empty cell, and text that is not a date is returned unchanged.
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("no date") << QVariant(QString("soon")) << "soon";
    }
    void storedDates()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(followup::storedDateText(value), shown);
    }

    // Pembrel writes the window's title with its dates, names the sheet and
    // enables Print; a missing type is asked for as Get does.
    void pembrelThroughTheButton()
    {
        frmdefected f(context_);
        // The picker dates only appear in the title; the list itself keeps the same three rows.
        f.DTPicker1->setDate(QDate(2026, 1, 1));
        f.DTPicker2->setDate(QDate(2026, 1, 31));
        pick(f.Combo1, "ANGANWADI CENTER");
        ScriptedMessages msgs;
        f.Command7->click();
        const Sheet &s = f.sheet();
        QCOMPARE(s.GetCellText(3, 1), QString("List of children found with eye defects From : 1/1/2026 To :1/31/2026"));
        QCOMPARE(listed(s).size(), 3);
        // The sheet is named after the picked type followed by " REPORT".
        QCOMPARE(s.sheetName(), QString("ANGANWADI CENTER REPORT"));
        QVERIFY(f.Command2->isEnabled());
        // No message box appears, because a type was picked before the button was clicked.
        QVERIFY(msgs.seen().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // F8 in the type box reveals both the export button and Command5.
        QTest::keyClick(f.Combo1, Qt::Key_F8);
        QVERIFY(!f.Command4->isHidden());
        QVERIFY(!f.Command5->isHidden());
    }
};

QTEST_MAIN(TestFunderList)
#include "tst_funderlist.moc"
