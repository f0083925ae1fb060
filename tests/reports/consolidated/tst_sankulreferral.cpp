// The sankul-wise referral workbook: the list it selects, the worksheet it
// writes, the protected file read back by two readers, and the button of the
// consolidated-report screen that starts it.
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/db/ExamTables.h"
#include "reports/consolidated/frmconsolidation.h"
#include "reports/followup/SankulReferral.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef TAMBERLO_HAVE_FREEXL
#include <freexl.h>
#endif

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;
using followup::SankulReferralFilter;

namespace {

// The table rows (row 8 on): the serial number as the sheet reads it, then B to G.
QList<QStringList> listed(const Sheet &s)
{
    // Reading starts at row 8, the first row under the headings on row 7, and takes seven columns,
    // from the serial number through the school name.
    return listedRows(s, 8, 7);
}

} // namespace

class TestSankulReferral : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init for every test and released in cleanup, so each test starts from the
    // fixtures of init alone.
    std::unique_ptr<TestDb> db_;
    // Lives as long as the test object. The export folder and the names.xls file of
    // nameInAnIndianScript are both placed under it.
    QTemporaryDir dir_;
    // Fixed at 2026-02-03 09:30:05, which is the "2026-02-03 093005" that appears in the exported
    // file names.
    std::unique_ptr<FixedClock> clock_;
    // Records each path the report asks to open instead of opening it. Setting succeed to false
    // makes that opening fail.
    std::unique_ptr<RecordingLauncher> launcher_;
    ScreenContext context_;
    // Filled by addPlaces. Its sankul is the one the default filter selects and the one every
    // examination is recorded under.
    Places places_{};
    // A second sankul under the same block. Only SC3 is registered under it, so its lists differ
    // from those of places_.sankul.
    qint64 otherSankul_ = 0;

    const Db &db() const { return db_->db(); }

    // Class and gender follow from the age. Age 7 gives class "3" and, being odd, "F"; age 8 gives
    // class "4" and "M". Every child is enrolled at centre VC1 with the places of places_.
    void enrol(const QString &no, const QString &name, const QString &school, const QDate &date, int age)
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.age = age;
        e.gender = age % 2 ? "F" : "M";
        e.cls = QString::number(age - 4);
        e.centreId = "VC1";
        e.places = places_;
        e.enrollDate = date;
        e.schoolId = school;
        addEnrolment(db(), e);
    }

    // Records one examination with the given treatment codes, in the hospital tables by default.
    // campSchool is set only for camp examinations. The sankul is always places_.sankul, whatever
    // the school.
    void examine(const QString &no, QList<int> treatments, const ExamTables &tables = ExamTables::hospital(),
                 const QString &campSchool = {})
    {
        Examination x;
        x.enrollNo = no;
        for (int t : treatments)
            x.treatments << Treatment{t};
        x.schoolId = campSchool;
        x.sankulId = places_.sankul;
        addExamination(db(), tables, x);
    }

    // The period runs from 2026-01-10 to 2026-01-20. The sankul name is passed padded as "  SANKUL
    // ", yet the sheet and the messages show "SANKUL", so the report trims it. A zero sankul
    // selects places_.sankul.
    SankulReferralFilter filter(const QString &letter, qint64 sankul = 0)
    {
        return {letter, sankul ? sankul : places_.sankul, "  SANKUL ", QDate(2026, 1, 10), QDate(2026, 1, 20)};
    }

    // Builds into a fresh Sheet without writing a file. The row count is copied out only when
    // result is given.
    std::unique_ptr<Sheet> build(const SankulReferralFilter &f, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        const ReportResult r = followup::SankulReferralSheet(db(), f, *s);
        if (result)
            *result = r;
        return s;
    }

    // Lists only the plain files directly in the export folder. init removes that folder, so the
    // list holds this test's files alone.
    QStringList exported() const
    {
        return QDir(context_.exportFolder()).entryList(QDir::Files);
    }

    // Opens the consolidated-report screen for the same period as filter(). An empty type or
    // sankul leaves that combo unchosen, which the refusal tests rely on.
    std::unique_ptr<frmconsolidation> open(const QString &type, const QString &sankul)
    {
        auto f = openReport<frmconsolidation>(context_, QDate(2026, 1, 10), QDate(2026, 1, 20));
        if (!type.isEmpty())
            pick(f->Combo1, type);
        if (!sankul.isEmpty())
            pick(f->Combo2, sankul);
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Headings and messages are compared as text, such as "01/10/2026" and "1/16/2026", and
        // that text depends on this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath(QStringLiteral("exports"));
        // Each test starts with no export folder, so files left by an earlier test are never
        // counted by exported().
        QDir(context_.settings.exportFolder).removeRecursively();
        context_.settings.worksheetPassword = "abcd";
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 30, 5)));
        launcher_ = std::make_unique<RecordingLauncher>();

        places_ = addPlaces(db());
        // This sankul shares the block of places_; the registrations below give it SC3 only.
        otherSankul_ = addSankul(db(), "OTHER SANKUL", places_.block);
        const qint64 centre = addScreeningCentre(db(), "CENTRE NORTH", places_.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", places_.block, centre);
        addSchool(db(), "SC2", "BAL SCHOOL", places_.block, centre);
        addSchool(db(), "SC3", "CHAND SCHOOL", places_.block, centre);
        // Which sankul lists a child is decided by the school's registration, not by the sankul
        // stored with the examination. Every examination carries places_.sankul, yet GITA (H2) is
        // listed only under the other sankul.
        addScreenedSchool(db(), {.schoolId = "SC1", .sankulId = places_.sankul, .centreId = centre});
        // A school registered twice under the sankul lists its children twice.
        addScreenedSchool(db(), {.schoolId = "SC2", .sankulId = places_.sankul, .centreId = centre});
        addScreenedSchool(db(), {.schoolId = "SC2", .sankulId = places_.sankul, .centreId = centre});
        // Because SC3 belongs only to the other sankul, LATA (V5) is left off the SANKUL
        // vision-centre list, and the camp held at SC3 is listed under OTHER SANKUL.
        addScreenedSchool(db(), {.schoolId = "SC3", .sankulId = otherSankul_, .centreId = centre});

        // Children V1 to V7 are examined in the hospital tables and feed the vision-centre list;
        // H1 to H3 below are camp examinations and feed the hospital list.
        enrol("V1", "ZOYA", "SC1", QDate(2026, 1, 10), 7); // on the from date
        examine("V1", {2, 4});
        enrol("V2", "ARUN", "SC2", QDate(2026, 1, 12), 8);
        examine("V2", {4});
        enrol("V3", "MEERA", "SC1", QDate(2026, 1, 13), 9); // referred at two examinations
        examine("V3", {4});
        examine("V3", {4, 6});
        enrol("V4", "KIRAN", "SC1", QDate(2026, 1, 14), 10); // spectacles only
        // Examined with code 2 alone, KIRAN appears on no list, while ZOYA, examined with codes 2
        // and 4, is listed.
        examine("V4", {2});
        enrol("V5", "LATA", "SC3", QDate(2026, 1, 14), 11); // a school of another sankul
        examine("V5", {4});
        enrol("V6", "DEV", "SC1", QDate(2026, 1, 21), 12); // after the period
        examine("V6", {4});
        enrol("V7", "NAVIN", "SC1 ", QDate(2026, 1, 20), 13); // on the to date; an older trailing blank
        examine("V7", {4});
        // Camp examinations: the school is the camp's, not the enrolment's.
        enrol("H1", "HARI", "SC3", QDate(2026, 1, 15), 6);
        // HARI is enrolled at SC3, but the camp was at SC1, so he is listed under SANKUL with ASHA
        // SCHOOL.
        examine("H1", {4}, ExamTables::camp(), "SC1");
        enrol("H2", "GITA", "SC1", QDate(2026, 1, 15), 5);
        // GITA is enrolled at SC1, yet she appears only under OTHER SANKUL, with CHAND SCHOOL.
        examine("H2", {4}, ExamTables::camp(), "SC3");
        enrol("H3", "PARUL", "SC3", QDate(2026, 1, 16), 6);
        // With code 3 alone, PARUL is on no list, even though SC2 is registered twice.
        examine("H3", {3}, ExamTables::camp(), "SC2");
    }

    void cleanup()
    {
        // Released in the reverse of the order in which init created them.
        launcher_.reset();
        clock_.reset();
        db_.reset();
    }

    // By school name; once per referral and per registration of the school.
    void visionCentreList()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(filter("V"), &result);
        // The six rows follow from the fixtures. ZOYA appears once, MEERA twice for her two
        // examinations, NAVIN once despite "SC1 ", and ARUN twice for the two registrations of
        // SC2. KIRAN, LATA and DEV drop out. ASHA SCHOOL comes before BAL SCHOOL, and within a
        // school the names run in name order.
        QCOMPARE(result.rows, 6);
        QCOMPARE(listed(*s), (QList<QStringList>{{"1", "MEERA(V3)", "MEERA PARENT", "9", "F", "5", "ASHA SCHOOL"},
                                                  {"2", "MEERA(V3)", "MEERA PARENT", "9", "F", "5", "ASHA SCHOOL"},
                                                  {"3", "NAVIN(V7)", "NAVIN PARENT", "13", "F", "9", "ASHA SCHOOL"},
                                                  {"4", "ZOYA(V1)", "ZOYA PARENT", "7", "F", "3", "ASHA SCHOOL"},
                                                  {"5", "ARUN(V2)", "ARUN PARENT", "8", "M", "4", "BAL SCHOOL"},
                                                  {"6", "ARUN(V2)", "ARUN PARENT", "8", "M", "4", "BAL SCHOOL"}}));
        QCOMPARE(s->GetCellText(1, 1), QString("Orlenfeld"));
        QCOMPARE(s->GetCellText(3, 1),
                 QString("List of Children Refer To ZUV Through Vision Center From : 01/10/2026 To 01/20/2026"));
        // The vision-centre list labels the sankul "Center Name", while the hospital list labels
        // it "Sankul Name".
        QCOMPARE(s->GetCellText(5, 1), QString("Center Name:-SANKUL"));
        // Row 14, just past the sixth data row on row 13, stays empty.
        QCOMPARE(s->GetCellText(14, 1), QString());
    }

    void hospitalListReadsTheCampRecords()
    {
        // Only camp records count here. The V children, though examined with code 4 in the
        // hospital tables, are absent.
        const std::unique_ptr<Sheet> s = build(filter("H"));
        QCOMPARE(listed(*s), (QList<QStringList>{{"1", "HARI(H1)", "HARI PARENT", "6", "M", "2", "ASHA SCHOOL"}}));
        QCOMPARE(s->GetCellText(3, 1), QString("List of Children Refer To ZUV From : 01/10/2026 To 01/20/2026"));
        QCOMPARE(s->GetCellText(5, 1), QString("Sankul Name:-SANKUL"));
        // The same camp data, filtered for the other sankul, lists GITA, whose camp school SC3
        // belongs to that sankul.
        QCOMPARE(listed(*build(filter("H", otherSankul_))),
                 (QList<QStringList>{{"1", "GITA(H2)", "GITA PARENT", "5", "F", "1", "CHAND SCHOOL"}}));
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::newRow("vision centres") << "V";
        QTest::newRow("hospital: the camp records") << "H";
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(QString, letter);
        checkSameWhenPadded(db(), 7, [&] { return sheetCells(*build(filter(letter))); });
    }

    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("സുമിത്ര");
        // Only V1's name changes, so the sheet still holds six rows and the new name sits in one
        // of them.
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'V1'", {name});
        const std::unique_ptr<Sheet> s = build(filter("V"));
        const auto [row, col] = cellContaining(*s, name);
        // Rows 1 to 5 are title rows, so the name must lie inside the table.
        QVERIFY(row > 5);
        // Returns empty when the row height holds the text; any other result becomes the failure
        // message. The workbook is written to names.xls in the temporary folder.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void layoutOfTheWorksheet()
    {
        const std::unique_ptr<Sheet> built = build(filter("V"));
        const Sheet &s = *built;
        QCOMPARE(s.formatAt(1, 1).font, (CellFont{"Times New Roman", 20, true, false, true, false, AutoColour}));
        QCOMPARE(s.formatAt(1, 1).horizontal, HAlign::Centre);
        // Only the title row is merged, across the seven table columns.
        QCOMPARE(s.mergedBlocks(), (QList<Range>{{1, 1, 1, 7}}));
        QCOMPARE(s.formatAt(3, 1).font, (CellFont{"Times New Roman", 14, false, false, false, false, AutoColour}));
        QCOMPARE(s.formatAt(5, 1).font, (CellFont{"Times New Roman", 10, true, false, true, false, AutoColour}));
        const QStringList headings{"Sr.", "Child Name", "F/M Name", "Age", "Gender", "Class", "School Name"};
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(s.GetCellText(7, c), headings[c - 1]);
            // Headings use colour 0, where the title and the body use AutoColour.
            QCOMPARE(s.formatAt(7, c).font, (CellFont{"Times New Roman", 10, true, false, false, false, 0}));
            // Rows 7 to 13 are the heading row and the six data rows. Every cell there is bordered
            // and left-aligned, and only the school column wraps.
            for (int r = 7; r <= 13; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                if (r > 7)
                    QCOMPARE(fm.font, (CellFont{"Times New Roman", 10, false, false, false, false, AutoColour}));
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, AutoColour}));
                QCOMPARE(fm.horizontal, HAlign::Left);
                QCOMPARE(fm.wrap, c == 7);
            }
            // Formatting stops with the table, so row 14 keeps the default format.
            QCOMPARE(s.formatAt(14, c), CellFormat{});
            QVERIFY(s.hasColWidthSet(c));
        }
        // Serial numbers and ages are numbers; the rest text.
        QCOMPARE(s.cell(8, 1)->kind, Cell::Number);
        QCOMPARE(s.cell(8, 4)->kind, Cell::Number);
        QCOMPARE(s.cell(8, 2)->kind, Cell::Text);
        QCOMPARE(s.cell(8, 6)->kind, Cell::Text);
        // Column 7 is the only column with a fixed expected width. The others are checked only for
        // having a width set, and column 1 for being narrower than column 2.
        QCOMPARE(s.colWidth(7), 7862);
        QVERIFY(s.rowHeight(1) > s.rowHeight(3));
        QVERIFY(s.rowHeight(3) > Sheet::DefaultRowHeight);
        QVERIFY(s.colWidth(1) < s.colWidth(2));
        // The selection covers the whole written block, from the title to the last data row.
        QCOMPARE(s.selection(), (Range{1, 1, 13, 7}));
        QCOMPARE(s.sheetName(), QString("Sheet1"));
    }

    void nothingReferred_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("vision centre, no referral in the period") << "V" << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        QTest::newRow("hospital, from after to") << "H" << QDate(2026, 1, 20) << QDate(2026, 1, 10);
    }
    // Nothing found: nothing written, no file.
    void nothingReferred()
    {
        QFETCH(QString, letter);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        // Only the dates change from the default filter, so the message still names the trimmed
        // "SANKUL".
        SankulReferralFilter f = filter(letter);
        f.from = from;
        f.to = to;
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(f, &result);
        QCOMPARE(result.rows, 0);
        // An empty list writes no cell at all, not even the title.
        QCOMPARE(s->lastRow(), 0);
        try {
            // Exporting runs the selection again and throws before any file is written or any
            // launch is requested.
            followup::ReferralListToExcel(context_, f);
            QFAIL("an empty list was exported");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), 3021);
            QVERIFY(e.description().startsWith("No child of the sankul SANKUL enrolled from "));
        }
        QVERIFY(exported().isEmpty());
        QVERIFY(launcher_->opened.isEmpty());
    }

    void otherLetterHasNoList_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::newRow("anganwadi") << "A";
        QTest::newRow("school") << "S";
    }
    void otherLetterHasNoList()
    {
        QFETCH(QString, letter);
        // Letters other than V and H throw, and the export folder stays empty.
        QVERIFY_THROWS_EXCEPTION(AppError, followup::ReferralListToExcel(context_, filter(letter)));
        QVERIFY(exported().isEmpty());
    }

    // The protected workbook in the export folder, opened, read back with xlrd.
    void workbookReadsBack()
    {
        // Returns the path it wrote, and the launcher is asked to open exactly that path once.
        const QString path = followup::ReferralListToExcel(context_, filter("V"));
        QCOMPARE(launcher_->opened, QStringList{path});
        QCOMPARE(QFileInfo(path).dir(), QDir(context_.exportFolder()));
        // The file name joins the trimmed sankul name with the fixed clock's date and time.
        QCOMPARE(QFileInfo(path).fileName(), QString("Sankul Wise Refer List SANKUL 2026-02-03 093005.xls"));
        const QJsonObject book = readXls(path);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QVERIFY(book["protect"].toBool());
        QVERIFY(book["scenprotect"].toBool());
        QVERIFY(!book["objprotect"].toBool());
        QCOMPARE(book["password"].toInt(), 0xCA5D);
        QCOMPARE(book["merged"].toArray(), (QJsonArray{QJsonArray{1, 1, 1, 7}}));
        QCOMPARE(book["selection"].toArray(), (QJsonArray{1, 1, 13, 7}));
        QCOMPARE(xlsCell(book, 1, 1)["value"].toString(), QString("Orlenfeld"));
        QCOMPARE(xlsCell(book, 5, 1)["value"].toString(), QString("Center Name:-SANKUL"));
        QCOMPARE(xlsCell(book, 7, 7)["value"].toString(), QString("School Name"));
        // Rows 8 to 13 carry the serials 1 to 6, stored as numbers rather than text.
        for (int r = 8; r <= 13; ++r) {
            QCOMPARE(xlsCell(book, r, 1)["type"].toString(), QString("number"));
            QCOMPARE(xlsCell(book, r, 1)["value"].toDouble(), double(r - 7));
        }
        QCOMPARE(xlsCell(book, 8, 2)["value"].toString(), QString("MEERA(V3)"));
        // Row 10 is NAVIN, third in the list, and his age 13 is stored as a number.
        QCOMPARE(xlsCell(book, 10, 4)["type"].toString(), QString("number"));
        QCOMPARE(xlsCell(book, 10, 4)["value"].toDouble(), 13.0);
        QCOMPARE(xlsCell(book, 13, 7)["value"].toString(), QString("BAL SCHOOL"));
        QVERIFY(xlsCell(book, 14, 1).isEmpty());
        // Body cells are locked, so the sheet protection covers them.
        QVERIFY(xlsFormat(book, 10, 3)["locked"].toBool());
        const QJsonObject heading = xlsFormat(book, 7, 2);
        QVERIFY(heading["font"].toObject()["bold"].toBool());
        QCOMPARE(heading["font"].toObject()["colour"].toArray(), (QJsonArray{0, 0, 0}));
        // Font heights here are in twentieths of a point, so 400 matches the 20-point title font
        // checked in layoutOfTheWorksheet.
        QCOMPARE(xlsFormat(book, 1, 1)["font"].toObject()["height"].toInt(), 400);
        QCOMPARE(xlsFormat(book, 1, 1)["hor"].toInt(), 2);
        QCOMPARE(xlsFormat(book, 9, 5)["left"].toArray()[0].toInt(), 1);
        QVERIFY(xlsFormat(book, 9, 7)["wrap"].toBool());
        // This matches Sheet::colWidth(7) in layoutOfTheWorksheet, so the width survives writing
        // the file.
        QCOMPARE(book["colwidths"]["7"].toInt(), 7862);
    }

    // A sankul named in as many Devanagari letters as its column holds (three
    // bytes each in a file name): the workbook is written, its name shortened
    // at a whole letter to what a file name may take with room for a
    // spreadsheet program's lock file, the report and the time kept; so is a
    // second one in the same second.
    void longSankulNameFitsTheFileName_data()
    {
        QTest::addColumn<int>("letters");
        QTest::newRow("71 letters") << 71;
        QTest::newRow("100 letters") << 100;
    }
    void longSankulNameFitsTheFileName()
    {
        QFETCH(int, letters);
        // Each character of the repeated word is one UTF-16 unit and three UTF-8 bytes. So 71
        // characters take 213 bytes; with the 23-byte prefix "Sankul Wise Refer List " and the
        // 22-byte tail, the untrimmed name would need 258 bytes. That is already over 255 before
        // the eight bytes the lock file adds.
        const QString name = QString::fromUtf8("संकुलकेंद्र").repeated(10).left(letters);
        db().exec("UPDATE Sankul_Master SET Sankul_Name = ? WHERE Sankul_ID = ?", {name, places_.sankul});
        SankulReferralFilter f = filter("V");
        f.sankulName = name;
        // The clock does not move, so the second export in the same second gets " (2)" before the
        // extension instead of replacing the first file.
        for (const QString &tail : {QString(" 2026-02-03 093005.xls"), QString(" 2026-02-03 093005 (2).xls")}) {
            const QString file = QFileInfo(followup::ReferralListToExcel(context_, f)).fileName();
            QVERIFY2(QFile::encodeName(file).size() <= 255, qPrintable(file));
            // LibreOffice keeps ".~lock.<name>#" beside a workbook it opens.
            QVERIFY2(QFile::encodeName(".~lock." + file + "#").size() <= 255, qPrintable(file));
            QVERIFY2(file.endsWith(tail), qPrintable(file));
            // kept is the sankul part left in the file name. It must be a prefix of the full name,
            // and at least its first 40 characters survive.
            const QString kept = file.chopped(tail.size()).mid(QString("Sankul Wise Refer List ").size());
            QVERIFY2(file.startsWith("Sankul Wise Refer List " + name.left(40)), qPrintable(file));
            QVERIFY(name.startsWith(kept));
            // Thirteen rows: the same six-child vision-centre list as in workbookReadsBack,
            // whatever the length of the name.
            QCOMPARE(readXls(context_.exportFolder() + "/" + file)["nrows"].toInt(), 13);
        }
        QCOMPARE(exported().size(), 2);
    }

#ifdef TAMBERLO_HAVE_FREEXL
    // The same file through FreeXL: it opens as a plain (not encrypted) BIFF8
    // workbook, with the texts and the number serials in their cells.
    void workbookReadsBackWithFreeXL()
    {
        const QString path = followup::ReferralListToExcel(context_, filter("H"));
        const void *handle = nullptr;
        QCOMPARE(freexl_open(QFile::encodeName(path).constData(), &handle), FREEXL_OK);
        // Closes the handle on every exit from the test, including a failed QCOMPARE that returns
        // early.
        const auto closer = qScopeGuard([&] { freexl_close(handle); });
        unsigned info = 0;
        QCOMPARE(freexl_get_info(handle, FREEXL_BIFF_VERSION, &info), FREEXL_OK);
        QCOMPARE(info, unsigned(FREEXL_BIFF_VER_8));
        QCOMPARE(freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info), FREEXL_OK);
        QCOMPARE(info, unsigned(FREEXL_BIFF_PLAIN));
        QCOMPARE(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
        unsigned rows = 0;
        unsigned short cols = 0;
        QCOMPARE(freexl_worksheet_dimensions(handle, &rows, &cols), FREEXL_OK);
        // Eight rows: the seven title and heading rows plus HARI, the only camp referral of
        // SANKUL.
        QCOMPARE(rows, 8u);
        QCOMPARE(cols, 7);
        // FreeXL counts rows and columns from zero, so text(2, 0) is the sheet's row 3, column 1.
        auto text = [&](unsigned r, unsigned short c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                return QStringLiteral("<no cell>");
            switch (v.type) {
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(v.value.text_value);
            case FREEXL_CELL_INT: return QStringLiteral("int %1").arg(v.value.int_value);
            case FREEXL_CELL_DOUBLE: return QStringLiteral("double %1").arg(v.value.double_value);
            default: return QString();
            }
        };
        QCOMPARE(text(2, 0), QString("List of Children Refer To ZUV From : 01/10/2026 To 01/20/2026"));
        QCOMPARE(text(4, 0), QString("Sankul Name:-SANKUL"));
        QCOMPARE(text(6, 1), QString("Child Name"));
        QVERIFY(text(7, 0).endsWith(" 1"));
        // A number comes back as "int 1" or "double 1", whereas text "1" would start with the
        // digit.
        QVERIFY(!text(7, 0).startsWith("1"));
        // HARI's age, 6, also comes back as a number.
        QVERIFY(text(7, 3).endsWith(" 6"));
        QCOMPARE(text(7, 1), QString("HARI(H1)"));
        QCOMPARE(text(7, 6), QString("ASHA SCHOOL"));
    }
#endif

    // The button: the type first, then the sankul, then the letter; each says
    // what is missing and writes no file.
    void buttonRefusesWhatHasNoList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sankul");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no type") << "" << "SANKUL"
                                 << "3021 No location type is chosen: choose the vision centre or the hospital type "
                                    "and then proceed"
                                 << "Vintaro" << int(Icon::Critical) << "Combo1";
        QTest::newRow("no sankul") << "VISION CENTER" << ""
                                   << "Please select a code\nand then proceed" << "Error !!!"
                                   << int(Icon::Information) << "Combo2";
        // A type without a list but no sankul gets the sankul message, so the sankul is checked
        // before the letter.
        QTest::newRow("school, no sankul") << "SCHOOL" << ""
                                           << "Please select a code\nand then proceed" << "Error !!!"
                                           << int(Icon::Information) << "Combo2";
        // With both combos chosen, a type that has no list is refused with code 5.
        QTest::newRow("school") << "SCHOOL" << "SANKUL"
                                << "5 Only the vision centre and the hospital types have a sankul-wise referral list"
                                << "Vintaro" << int(Icon::Critical) << "";
        QTest::newRow("anganwadi") << "ANGANWADI CENTER" << "SANKUL"
                                   << "5 Only the vision centre and the hospital types have a sankul-wise referral list"
                                   << "Vintaro" << int(Icon::Critical) << "";
    }
    void buttonRefusesWhatHasNoList()
    {
        QFETCH(QString, type);
        QFETCH(QString, sankul);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        // The data row decides which combos are set; an empty type or sankul leaves that combo
        // unchosen.
        auto f = open(type, sankul);
        showActive(*f);
        // Focus is moved away first, so the focus check shows that the refusal moved it to the
        // combo that needs a choice.
        f->DTPicker2->setFocus();
        ScriptedMessages msgs;
        // Answers OK to the single expected message box, whose text and title are checked.
        msgs.expect(text, Answer::Ok, title);
        f->Command5->click();
        QVERIFY(msgs.done());
        QCOMPARE(int(msgs.last().icon), icon);
        // The school and anganwadi rows have both combos chosen, so no focus target is checked for
        // them.
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(exported().isEmpty());
        QVERIFY(launcher_->opened.isEmpty());
        // The busy cursor, if one was set, is restored even when the button refuses.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The workbook comes from the button; the screen's own sheet, Print and the
    // sheet's name stay as they were.
    void buttonWritesTheWorkbook()
    {
        auto f = open("VISION CENTER", "SANKUL");
        f->Command5->click();
        QCOMPARE(exported().size(), 1);
        QCOMPARE(launcher_->opened.size(), 1);
        const QJsonObject book = readXls(launcher_->opened.first());
        QCOMPARE(book["nrows"].toInt(), 13);
        QCOMPARE(xlsCell(book, 5, 1)["value"].toString(), QString("Center Name:-SANKUL"));
        QVERIFY(book["protect"].toBool());
        // The workbook is built in its own sheet. The screen's sheet stays empty and keeps its
        // name.
        QCOMPARE(f->sheet().lastRow(), 0);
        QCOMPARE(f->sheet().sheetName(), QString("Sheet1"));
        // Print stays disabled because the screen's sheet was never filled.
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    void buttonWithNothingReferred()
    {
        auto f = open("HOSPITAL", "OTHER SANKUL");
        // From 1/16, GITA's enrolment on 1/15 falls before the period, which leaves the other
        // sankul's hospital list empty.
        f->DTPicker1->setDate(QDate(2026, 1, 16));
        ScriptedMessages msgs;
        // The message shows the trimmed sankul name and the dates in short form.
        msgs.expectStartsWith("3021 No child of the sankul OTHER SANKUL enrolled from 1/16/2026 to 1/20/2026");
        f->Command5->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QVERIFY(exported().isEmpty());
    }

    // No program opens the file: the error box says where it was saved.
    void noProgramOpensTheWorkbook()
    {
        // Opening fails only after the file has been written.
        launcher_->succeed = false;
        auto f = open("HOSPITAL", "SANKUL");
        ScriptedMessages msgs;
        msgs.expectStartsWith(QString::number(GenericFailure) + " The workbook was saved as ");
        f->Command5->click();
        QVERIFY(msgs.done());
        QCOMPARE(exported().size(), 1);
        // The message names the saved file, so the user can still find it.
        QVERIFY(msgs.last().text.contains(exported().first()));
    }
};

QTEST_MAIN(TestSankulReferral)
#include "tst_sankulreferral.moc"
