/*
 * Tests the report frame through a small screen subclass that lists enrolments: its opening state,
 * the title rows, date-range titles, the list body, empty and failing results, the F8 export
 * toggle, printing through a staging workbook, export to .xls, row heights, and closing. Before
 * each test function, init makes a fresh database holding three enrolments and points the
 * context's export and data folders into a temporary directory. cleanup drops the database again.
 * Tests drive the frame through its slots (Get, PrintReport, ExportSheet, Close) or by key and
 * mouse clicks. Scripted message boxes, scripted file dialogs and PdfPrinting answer in place of
 * the operator, so no test waits on a real dialog.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"

#include "common/sheet/ReportFrame.h"
#include "common/sheet/SheetMetrics.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// A report screen on the frame whose statement and layout a test sets.
class TestReport final : public ReportFrame
{
public:
    // Lays out Frame1 with the date pickers (only when the config made them), then the frame's
    // button row. It also sets the list layout that listBody checks: five headings, column 5
    // right-aligned at a fixed width of 1000, and the notice an empty result shows.
    TestReport(const ScreenContext &context, ReportConfig config)
        : ReportFrame(context, QStringLiteral("frmtestreport"), std::move(config))
    {
        auto *row = new QHBoxLayout(Frame1);
        // DTPicker1 is null unless the config asks for date pickers, and the second picker is only
        // added together with the first.
        if (DTPicker1) {
            row->addWidget(DTPicker1);
            row->addWidget(DTPicker2);
        }
        row->addLayout(buttonRow());
        layout.headings = {"Sr.", "Enroll No.", "Child Name", "F/M Name", "Age"};
        layout.fittedColumns = 4;
        layout.rightAligned = {5};
        layout.fixedWidths = {{5, 1000}};
        layout.emptyNotice = {" No Any Test List"};
    }

    // Public so a test can change the title, statement or layout between two Gets; reportTitle and
    // GetRpt read them again on every Get.
    QString title = QStringLiteral("List of Test Children");
    QString sql = QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age FROM Enroll_Master ORDER BY Enroll_No");
    ListLayout layout;
    QString tabName;
    using ReportFrame::keyDown;

protected:
    QString reportTitle() const override { return title; }
    QString sheetNameForGet() const override { return tabName; }
    // Runs the current statement and lets writeList put its rows under the title rows; the frame
    // gets back the ReportResult, which drives the empty notice and the Print button.
    ReportResult GetRpt() override
    {
        QSqlQuery q = db().cursor(sql);
        return writeList(sheet(), q, layout);
    }
};

// Sets only the number, name, centre and places; the parent's name and age that listBody expects
// come from the Enrolment defaults or addEnrolment.
void enrol(const Db &db, const Places &p, const QString &no, const QString &name)
{
    Enrolment e;
    e.enrollNo = no;
    e.childName = name;
    e.centreId = "VC1";
    e.places = p;
    addEnrolment(db, e);
}

// A print configuration like the screens that write a staging workbook first.
ReportConfig stagedPrint()
{
    // With printAction and a stagingFile, Print writes that workbook into the data folder before
    // the print dialog. landscape is what PdfPrinting records as landscapeOffered. Print starts
    // disabled and is enabled by a Get.
    ReportConfig c;
    c.caption = "Test";
    c.printAction = true;
    c.stagingFile = "Child.xls";
    c.landscape = true;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    return c;
}

// The permission bits of a file or folder.
int modeOf(const QString &path)
{
    // stat gives the raw mode bits; masking with 0777 drops the file type and keeps the
    // permissions, so 0600 and 0700 can be compared directly. A path that cannot be read gives -1,
    // which matches no expected mode.
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace

class TestReportFrame : public QObject
{
    Q_OBJECT

private:
    // Shared by every test function of the object, so files a test writes stay for the later ones.
    QTemporaryDir dir_;
    std::unique_ptr<TestDb> db_;
    ScreenContext context_;

    // Three enrolments; the second has no parent's name.
    void fill()
    {
        const Places p = addPlaces(db_->db());
        enrol(db_->db(), p, "V1", "ANIL");
        enrol(db_->db(), p, "V2", "BINA");
        enrol(db_->db(), p, "V3", "CHETAN");
        // The NULL is set after the insert so that listBody sees an empty parent cell in the
        // middle row, with the list going on after it.
        db_->db().exec("UPDATE Enroll_Master SET Fname = NULL WHERE Enroll_No = 'V2'");
        // Rebuilt on each init, because stagingFailureStopsThePrint points dataFolder at a plain
        // file.
        context_ = ScreenContext{};
        context_.main = db_->db();
        context_.settings.exportFolder = dir_.filePath("exports");
        context_.dataFolder = dir_.filePath("share/Tamberlo");
    }

private Q_SLOTS:
    void init()
    {
        // Runs before every test function, so each one starts from the same three enrolments.
        TAMBERLO_FRESH_DB_INTO(db_);
        fill();
    }
    // Releases the database before the next init makes a new one.
    void cleanup() { db_.reset(); }

    void openingDefaults()
    {
        // Pins the current time, so both pickers open on that day.
        FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        ReportConfig c;
        c.caption = "List of Things";
        c.datePickers = true;
        TestReport r(context_, c);
        QCOMPARE(r.windowTitle(), QString("List of Things"));
        QCOMPARE(r.objectName(), QString("frmtestreport"));
        QCOMPARE(r.DTPicker1->date(), QDate(2026, 3, 9));
        QCOMPARE(r.DTPicker2->date(), QDate(2026, 3, 9));
        // Export stays hidden at opening unless exportShownAtOpening is set, while Print is
        // enabled with a default config.
        QVERIFY(r.Command4->isHidden());
        QVERIFY(r.Command2->isEnabled());
        QCOMPARE(r.Command1->text(), QString("&Get"));
        QCOMPARE(r.Command4->text(), QString("&Export in Excel"));
        QCOMPARE(r.sheet().sheetName(), QString("Sheet1"));
        QCOMPARE(r.sheet().lastRow(), 0);
    }

    void titleRows_data()
    {
        QTest::addColumn<int>("hospitalColumn");
        QTest::addColumn<int>("extraRow");
        QTest::addColumn<int>("extraColumn");
        // Columns: where the hospital name goes, and the row and column of the extra title cell
        // that must also get the title font.
        QTest::newRow("most screens") << 3 << 4 << 3;
        QTest::newRow("hospital in column 2") << 2 << 4 << 2;
        QTest::newRow("extra cell in row 3") << 3 << 3 << 3;
    }
    // The whole sheet is cleared (also beyond row 1000 and column 100), then the
    // hospital name and the title are written in their fonts.
    void titleRows()
    {
        QFETCH(int, hospitalColumn);
        QFETCH(int, extraRow);
        QFETCH(int, extraColumn);
        ReportConfig c;
        c.titleRows.hospitalColumn = hospitalColumn;
        c.titleRows.extraTitleRow = extraRow;
        c.titleRows.extraTitleColumn = extraColumn;
        // The range for fitting the title is a single column, the hospital's.
        c.titleRows.fitTitleFirstColumn = c.titleRows.fitTitleLastColumn = hospitalColumn;
        TestReport r(context_, c);
        Sheet &s = r.sheet();
        // Cells beyond row 1000 and column 100, and a border on the selected cell (7,2), check
        // that printtitleinsheet clears the whole sheet and not only a fixed region.
        s.SetCellText(1200, 3, "far down");
        s.SetCellText(5, 150, "far right");
        s.SetSelection(7, 2, 7, 2);
        s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
        r.printtitleinsheet();

        QVERIFY(!s.showGridLines());
        QCOMPARE(s.GetCellText(1200, 3), QString());
        QCOMPARE(s.GetCellText(5, 150), QString());
        QCOMPARE(s.formatAt(7, 2).left.style, 0);
        QCOMPARE(s.GetCellText(1, hospitalColumn), QString("Orlenfeld"));
        const CellFont hospital = s.formatAt(1, hospitalColumn).font;
        QCOMPARE(hospital, (CellFont{"TIMES NEW ROMAN", 15, true, false, true, false, 255}));
        QCOMPARE(s.GetCellText(3, 1), QString("List of Test Children"));
        const CellFont title{"TIMES NEW ROMAN", 10, true, false, true, false, 255};
        // The title font covers exactly columns 1 to 8 of row 3; column 9 keeps the default Arial
        // font.
        for (int col = 1; col <= 8; ++col)
            QCOMPARE(s.formatAt(3, col).font, title);
        QCOMPARE(s.formatAt(3, 9).font.name, QString("Arial"));
        QCOMPARE(s.formatAt(extraRow, extraColumn).font, title);
        QVERIFY(s.rowHeight(1) > Sheet::DefaultRowHeight);
        // The last used row is 3, or 4 when the extra title cell is in row 4.
        QCOMPARE(s.lastRow(), std::max(3, extraRow));
    }

    void dateRangeTitle()
    {
        // The dates follow the default locale's short format: M/d/yyyy for the US and dd/MM/yyyy
        // for India. The default separator " To :" has no blank after the colon, and the third
        // argument replaces it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(ReportFrame::DateRangeTitle("List of Enrolled Child", QDate(2026, 1, 5), QDate(2026, 1, 20)),
                 QString("List of Enrolled Child From : 1/5/2026 To :1/20/2026"));
        QCOMPARE(ReportFrame::DateRangeTitle("T", QDate(2026, 1, 5), QDate(2026, 12, 31), " To : "),
                 QString("T From : 1/5/2026 To : 12/31/2026"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
        QCOMPARE(ReportFrame::DateRangeTitle("T", QDate(2026, 1, 5), QDate(2026, 1, 20)),
                 QString("T From : 05/01/2026 To :20/01/2026"));
        QLocale::setDefault(QLocale::system());
    }

    // Headings, serial numbers, fonts, borders and widths of a list; a missing
    // value is empty text and the list goes on.
    void listBody()
    {
        // A default config writes the headings in row 5 and the data from row 6, under the title
        // rows.
        TestReport r(context_, ReportConfig{});
        // Collects every message box; seeing none means a list with rows says nothing.
        ScriptedMessages msgs;
        r.Get();
        QVERIFY(msgs.seen().isEmpty());
        const Sheet &s = r.sheet();
        const QStringList headings{"Sr.", "Enroll No.", "Child Name", "F/M Name", "Age"};
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            QCOMPARE(s.formatAt(5, c).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, false, false, Magenta}));
        }
        // Each row holds a serial number, then the fields in SELECT order; the parent's NULL name
        // of the second row is empty text.
        const QStringList expected[] = {{"1", "V1", "ANIL", "PARENT", "8"},
                                        {"2", "V2", "BINA", "", "8"},
                                        {"3", "V3", "CHETAN", "PARENT", "8"}};
        for (int i = 0; i < 3; ++i)
            for (int c = 1; c <= 5; ++c) {
                QCOMPARE(s.GetCellText(6 + i, c), expected[i][c - 1]);
                QCOMPARE(s.formatAt(6 + i, c).font, (CellFont{"TIMES NEW ROMAN", 10, false, false, false, false, Blue}));
            }
        // Every cell of the heading row and the three data rows gets a thin blue border on all
        // four sides, and row 9 below the list gets none.
        for (int r5 = 5; r5 <= 8; ++r5)
            for (int c = 1; c <= 5; ++c) {
                const CellFormat &f = s.formatAt(r5, c);
                for (const Edge &e : {f.left, f.right, f.top, f.bottom})
                    QCOMPARE(e, (Edge{1, Blue}));
            }
        QCOMPARE(s.formatAt(9, 1).left.style, 0);
        // Column 5 is right-aligned as in layout.rightAligned, and its heading is centred
        // vertically and wrapped. Column 4 keeps the general alignment.
        QCOMPARE(s.formatAt(6, 5).horizontal, HAlign::Right);
        QCOMPARE(s.formatAt(5, 5).vertical, VAlign::Centre);
        QVERIFY(s.formatAt(5, 5).wrap);
        QCOMPARE(s.formatAt(6, 4).horizontal, HAlign::General);
        // Column 5 keeps its fixed width. Column 3 is given a width of its own, wider than the
        // serial-number column.
        QCOMPARE(s.colWidth(5), 1000);
        QVERIFY(s.hasColWidthSet(3));
        QVERIFY(s.colWidth(1) < s.colWidth(3));
        QCOMPARE(s.lastRow(), 8);
        QVERIFY(!r.sheet().showGridLines());
    }

    // Nothing found: the notice, and the sheet keeps the new title rows only.
    void emptyResultLeavesTheTitleRows()
    {
        // The first Get fills the list, so the second Get, which finds nothing, must clear those
        // rows as well as rewrite the title.
        TestReport r(context_, ReportConfig{});
        r.Get();
        r.sql = "SELECT Enroll_No, Child_Name, Fname, Age FROM Enroll_Master WHERE Enroll_No = 'none'";
        r.title = "Second title";
        ScriptedMessages msgs;
        // Expects the layout's empty notice, answered with Ok, under the program's title.
        msgs.expect(" No Any Test List", Answer::Ok, "Vintaro");
        r.Get();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        const Sheet &s = r.sheet();
        QCOMPARE(s.GetCellText(3, 1), QString("Second title"));
        QCOMPARE(s.GetCellText(5, 1), QString());
        QCOMPARE(s.GetCellText(6, 2), QString());
        QCOMPARE(s.formatAt(5, 1), CellFormat{});
        // Only the title rows are left: no heading text, no data and no formats from the first
        // Get.
        QCOMPARE(s.lastRow(), 4);

        // A screen that writes its headings before the test keeps them.
        r.layout.headingsBeforeEmptyCheck = true;
        // Expects the same notice again, with the default answer and title.
        msgs.expect(" No Any Test List");
        r.Get();
        // The headings are written with their font, but without borders, since the borders come
        // with the data rows.
        QCOMPARE(s.GetCellText(5, 1), QString("Sr."));
        QCOMPARE(s.formatAt(5, 1).font.colour, Magenta);
        QCOMPARE(s.formatAt(5, 1).left.style, 0);
    }

    // A second Get with one row fewer: the serial numbers start at 1 again, and the third row of
    // the first Get loses its text and its format.
    void secondGetRenumbersAndReplaces()
    {
        TestReport r(context_, ReportConfig{});
        r.Get();
        r.sql = "SELECT Enroll_No, Child_Name, Fname, Age FROM Enroll_Master WHERE Enroll_No <> 'V1' ORDER BY Enroll_No";
        r.Get();
        const Sheet &s = r.sheet();
        QCOMPARE(s.GetCellText(6, 1), QString("1"));
        QCOMPARE(s.GetCellText(6, 2), QString("V2"));
        QCOMPARE(s.GetCellText(7, 1), QString("2"));
        QCOMPARE(s.GetCellText(8, 1), QString());
        QCOMPARE(s.formatAt(8, 1), CellFormat{});
    }

    // A failing statement: the standard error box, the title rows stay, the
    // pointer is normal again.
    void failureShowsTheErrorBox()
    {
        TestReport r(context_, ReportConfig{});
        // The unknown column makes the statement fail. expectStartsWith("") accepts any text, so
        // only the box's title and icon and a non-trivial text are checked.
        r.sql = "SELECT No_Such_Column FROM Enroll_Master";
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        r.Get();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QVERIFY(msgs.last().text.contains(' '));
        // The title rows were written before the statement ran and stay; the list area stays
        // empty.
        QCOMPARE(r.sheet().GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(r.sheet().GetCellText(5, 1), QString());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Columns: Print enabled at opening, Export shown at opening, the key and modifiers pressed,
    // and whether Export shows after one press. F8 with any of these modifiers toggles Export, but
    // only while Print is enabled; any other key changes nothing.
    void f8_data()
    {
        QTest::addColumn<bool>("printEnabled");
        QTest::addColumn<bool>("exportShown");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("exportShownAfter");
        QTest::newRow("F8 shows") << true << false << int(Qt::Key_F8) << 0 << true;
        QTest::newRow("F8 hides") << true << true << int(Qt::Key_F8) << 0 << false;
        QTest::newRow("Shift+F8 as F8") << true << false << int(Qt::Key_F8) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+F8 as F8") << true << true << int(Qt::Key_F8) << int(Qt::ControlModifier) << false;
        QTest::newRow("Print disabled") << false << false << int(Qt::Key_F8) << 0 << false;
        QTest::newRow("Print disabled, shown") << false << true << int(Qt::Key_F8) << 0 << true;
        QTest::newRow("another key") << true << false << int(Qt::Key_F7) << 0 << false;
    }
    // Wherever the focus is, the window sees the key first.
    void f8()
    {
        QFETCH(bool, printEnabled);
        QFETCH(bool, exportShown);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, exportShownAfter);
        ReportConfig c;
        c.datePickers = true;
        c.printEnabledAtOpening = printEnabled;
        c.exportShownAtOpening = exportShown;
        TestReport r(context_, c);
        // The window must be shown and active for key clicks to reach its key handling.
        r.show();
        r.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        // The first press goes to the focused date picker; the window must still see it.
        r.DTPicker1->setFocus();
        QTest::keyClick(r.DTPicker1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(!r.Command4->isHidden(), exportShownAfter);
        // The second press goes to the sheet. When it toggles, Export returns to its opening
        // state. For example, "F8 shows" goes from hidden to shown and back to hidden, which is
        // exportShown. Otherwise Export stays as it was after the first press.
        QTest::keyClick(r.F1Book1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(!r.Command4->isHidden(), key == Qt::Key_F8 && printEnabled ? exportShown : exportShownAfter);
    }

    // Print on a screen with a staging workbook: Print starts disabled (F8 does
    // nothing then), a Get enables it; the workbook goes to the program's data
    // folder, made for it private to the user, then the sheet prints in the
    // screen's orientation without grid lines.
    void printWithStagingWorkbook()
    {
        TestReport r(context_, stagedPrint());
        // Print starts disabled, and F8 on the sheet does not show Export while it is.
        QVERIFY(!r.Command2->isEnabled());
        QTest::keyClick(r.F1Book1, Qt::Key_F8);
        QVERIFY(r.Command4->isHidden());
        r.Get();
        QVERIFY(r.Command2->isEnabled());
        const QString pdf = dir_.filePath("staged.pdf");
        // While this object lives, the print dialog is answered by printing into the PDF; it
        // counts the dialogs and records the orientation the printer came with.
        PdfPrinting printing(pdf);
        QTest::mouseClick(r.Command2, Qt::LeftButton);
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(printing.landscapeOffered);
        // The staging workbook holds the list (the first child's name in row 6, column 3). It is
        // private to the user (0600), inside folders made as 0700, and printing never creates the
        // export folder.
        const QString staging = dir_.filePath("share/Tamberlo/Child.xls");
        QCOMPARE(xlsCell(readXls(staging), 6, 3)["value"].toString(), QString("ANIL"));
        QCOMPARE(modeOf(staging), 0600);
        QCOMPARE(modeOf(dir_.filePath("share")), 0700);
        QCOMPARE(modeOf(dir_.filePath("share/Tamberlo")), 0700);
        QVERIFY(!QFile::exists(dir_.filePath("exports")));
        // A landscape A4 page is 842 points wide, so pdfinfo's page size starts with 842.
        QVERIFY(pdfInfo(pdf, "Page size").startsWith("842"));
        QVERIFY(pdfText(pdf).contains("CHETAN"));
        QVERIFY(!r.sheet().printSettings().gridLines);
    }

    void printAfterGetOnlyWithRows()
    {
        ReportConfig c = stagedPrint();
        // With enablePrintOnlyWithRows, a Get that finds nothing leaves Print disabled.
        c.enablePrintOnlyWithRows = true;
        TestReport r(context_, c);
        r.sql = "SELECT Enroll_No FROM Enroll_Master WHERE Enroll_No = 'none'";
        ScriptedMessages msgs;
        msgs.expect(" No Any Test List");
        r.Get();
        QVERIFY(!r.Command2->isEnabled());
    }

    void stagingFailureStopsThePrint()
    {
        // A plain file used as the data folder means no folder can be made for the staging
        // workbook. PrintReport must then show the error box and stop before any print dialog.
        QFile blocker(dir_.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        context_.dataFolder = dir_.filePath("blocked");
        TestReport r(context_, stagedPrint());
        r.Get();
        PdfPrinting printing(dir_.filePath("never.pdf"));
        ScriptedMessages msgs;
        msgs.expectStartsWith("75 ");
        r.PrintReport();
        QVERIFY(msgs.done());
        QCOMPARE(printing.dialogs, 0);
    }

    void printWithoutActionDoesNothing()
    {
        // A default config has no printAction, so clicking Print opens no dialog at all.
        TestReport r(context_, ReportConfig{});
        r.Get();
        PdfPrinting printing(dir_.filePath("none.pdf"));
        QTest::mouseClick(r.Command2, Qt::LeftButton);
        QCOMPARE(printing.dialogs, 0);
    }

    // Export: the dialog opens in the export folder (made when missing), later at
    // the last export; a name typed without ".xls" gets it; Cancel writes nothing
    // and says nothing; a failed write shows the error box.
    void exportSheet()
    {
        TestReport r(context_, ReportConfig{});
        r.printtitleinsheet();
        ScriptedFileDialogs dialogs;
        ScriptedMessages msgs;

        // An empty answer is Cancel. The dialog still opened in the export folder, which is
        // created when missing, and no .xls file is written.
        dialogs.answer("");
        r.ExportSheet();
        QCOMPARE(dialogs.dirs, QStringList{context_.exportFolder()});
        QVERIFY(QFileInfo(context_.exportFolder()).isDir());
        QCOMPARE(dialogs.filters, QStringList{"Excel Files (*.xls)"});
        QVERIFY(QDir(dir_.path()).entryList({"*.xls"}).isEmpty());

        // A name typed without an extension is saved as name + ".xls". The book holds the one
        // sheet with the title rows and no list, since only printtitleinsheet ran.
        const QString name = dir_.filePath("titles only");
        dialogs.answer(name);
        r.ExportSheet();
        QVERIFY(!QFile::exists(name));
        const QJsonObject book = readXls(name + ".xls");
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(xlsCell(book, 1, 3)["value"].toString(), QString("Orlenfeld"));
        QCOMPARE(xlsCell(book, 3, 1)["value"].toString(), QString("List of Test Children"));
        QVERIFY(xlsCell(book, 5, 1).isEmpty());

        // An upper-case ".XLS" counts as the extension, so no second one is added. The dialog now
        // opens at the last export's path.
        const QString upper = dir_.filePath("KEPT.XLS");
        dialogs.answer(upper);
        r.ExportSheet();
        QCOMPARE(dialogs.dirs.last(), name + ".xls");
        QVERIFY(QFile::exists(upper));
        QVERIFY(!QFile::exists(upper + ".xls"));

        // The write fails in a folder that does not exist, and exactly one error box appears.
        dialogs.answer(dir_.filePath("missing/folder/x.xls"));
        msgs.expectStartsWith("75 Path/File access error");
        r.ExportSheet();
        QVERIFY(msgs.done());
        QVERIFY(msgs.seen().size() == 1);
    }

    // A row with two wrapped cells takes the height of the taller one, whichever
    // column it is in.
    void wrappedColumnsKeepTheTallerCell()
    {
        Sheet s;
        ListLayout layout;
        layout.headings = {"Sr.", "Diagnoses", "Treatments"};
        // Columns 2 and 3 wrap at width 2000, and fitWrappedRowHeights makes each data row as tall
        // as its tallest wrapped cell.
        layout.wrapped = {{2, 2000}, {3, 2000}};
        layout.fitWrappedRowHeights = true;
        const QString tall = QStringList(8, "REFRACTIVE ERROR").join(",");
        QList<QStringList> rows{{tall, "SPECTACLE"}, {"CATARACT", tall}};
        // Counts the rows handed out; the callback fills values and returns true until every row
        // has been given.
        qsizetype next = 0;
        const ReportResult r = writeList(
            s, [&](QStringList &values) { return next < rows.size() ? (values = rows[next++], true) : false; },
            layout);
        QCOMPARE(r.rows, 2);
        // The long text wraps to more than three default rows in row 6 (column 2). Row 7 has it in
        // column 3 and gets the same height.
        QVERIFY(s.rowHeight(6) > 3 * Sheet::DefaultRowHeight);
        QCOMPARE(s.rowHeight(7), s.rowHeight(6));
    }

    // A right-aligned column's heading that wraps keeps every line: the heading
    // row grows to as many lines as the heading takes here or in a spreadsheet
    // program (gnumeric breaks "Age" in a column of 1000 units after its "A").
    void wrappedHeadingKeepsItsSecondLine_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        // Columns: the heading of column 2, its fixed width, and how many lines the heading row
        // must hold.
        QTest::newRow("fits everywhere") << "Age" << 1500 << 1;
        QTest::newRow("broken by gnumeric") << "Age" << 1000 << 2;
        QTest::newRow("two words") << "Age Yrs" << 1500 << 2;
    }
    void wrappedHeadingKeepsItsSecondLine()
    {
        QFETCH(QString, heading);
        QFETCH(int, width);
        QFETCH(int, lines);
        Sheet s;
        ListLayout layout;
        layout.headings = {"Sr.", heading};
        layout.rightAligned = {2};
        layout.fixedWidths = {{2, width}};
        // One data row with a single value, which goes to column 2 after the serial number.
        const QList<QStringList> rows{{"8"}};
        qsizetype next = 0;
        writeList(
            s, [&](QStringList &values) { return next < rows.size() ? (values = rows[next++], true) : false; },
            layout);
        // Measured in pixels, the heading row must hold at least lines × line spacing and less
        // than one line more, which pins the exact line count.
        const double line = metrics::TextMeasure::of(s.formatAt(5, 2).font).lineSpacing();
        QVERIFY(metrics::rowPixels(s.rowHeight(5)) >= lines * line);
        QVERIFY(metrics::rowPixels(s.rowHeight(5)) < (lines + 1) * line);
    }

    void closeDiscardsTheScreen()
    {
        // QPointer becomes null once the screen is deleted. Close must schedule that deletion, and
        // sending the posted DeferredDelete events runs it without an event loop.
        QPointer<TestReport> r = new TestReport(context_, ReportConfig{});
        r->show();
        r->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(r.isNull());
    }
};

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
