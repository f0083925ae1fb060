// The protected defect workbook: built from a fixture, saved the way the window
// saves it, and read back by two independent readers.
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"

#include "common/sheet/ProtectedWorkbook.h"
#include "common/sheet/SheetPrinter.h"
#include "reports/followup/DefectWorkbook.h"

#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

const QDate From(2026, 1, 10);
const QDate To(2026, 1, 20);

// The table rows of a workbook (row 6 on, while column B holds a name), columns A to G.
QList<QStringList> tableRows(const QJsonObject &book)
{
    QList<QStringList> rows;
    for (int r = 6; !xlsCell(book, r, 2).isEmpty(); ++r) {
        QStringList row;
        for (int c = 1; c <= 7; ++c) {
            const QJsonObject cell = xlsCell(book, r, c);
            row << (cell["type"].toString() == "number" ? QString::number(cell["value"].toDouble())
                                                        : cell["value"].toString());
        }
        rows << row;
    }
    return rows;
}

// The second reader.
class FreeXlBook
{
public:
    explicit FreeXlBook(const QString &path)
    {
        opened = freexl_open(QFile::encodeName(path).constData(), &handle_);
        if (opened == FREEXL_OK)
            selected = freexl_select_active_worksheet(handle_, 0);
    }
    ~FreeXlBook()
    {
        if (handle_)
            freexl_close(handle_);
    }
    unsigned info(unsigned short what) const
    {
        unsigned v = 0;
        freexl_get_info(handle_, what, &v);
        return v;
    }
    // Row and column from 1; numbers come back as "number:<value>".
    QString cell(unsigned row, unsigned short col) const
    {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle_, row - 1, col - 1, &v) != FREEXL_OK)
            return QStringLiteral("<no cell>");
        switch (v.type) {
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(v.value.text_value);
        case FREEXL_CELL_DOUBLE:
            return QStringLiteral("number:") + QString::number(v.value.double_value);
        case FREEXL_CELL_INT:
            return QStringLiteral("number:") + QString::number(v.value.int_value);
        default:
            return QString();
        }
    }
    int opened = -1;
    int selected = -1;

private:
    const void *handle_ = nullptr;
};

} // namespace

class TestDefectWorkbook : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    QTemporaryDir dir_;
    std::unique_ptr<FixedClock> clock_;
    std::unique_ptr<RecordingLauncher> launcher_;
    ScreenContext context_;
    qint64 myopia_ = 0, cataract_ = 0, squint_ = 0, ptosis_ = 0, uncategorised_ = 0;

    const Db &db() const { return db_->db(); }

    void enrol(const QString &no, const QString &name, const QDate &date = QDate(2026, 1, 15))
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.gender = "M";
        e.cls = "3";
        e.centreId = "VC1";
        e.enrollDate = date;
        addEnrolment(db(), e);
    }

    void examine(const QString &no, const QString &condition, const QList<qint64> &diagnoses,
                 const ExamTables &tables = ExamTables::hospital(), const QDate &date = QDate(2026, 3, 1))
    {
        Examination x;
        x.enrollNo = no;
        x.date = date;
        x.eyeCondition = condition;
        x.diagnoses = diagnoses;
        addExamination(db(), tables, x);
    }

    // Builds the workbook and saves it as the window does; the file's path.
    QString exportBook(const QString &letter = "V", bool camp = false,
                       followup::DefectWorkbookResult *result = nullptr)
    {
        Sheet s;
        const followup::DefectWorkbookResult r = followup::DefectWorkbook(db(), {letter, From, To, camp}, s);
        if (result)
            *result = r;
        return exportProtectedWorkbook(s, context_, "Defect List");
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.filePath("exports");
        context_.settings.worksheetPassword = "abcd";
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(11, 20, 5)));
        launcher_ = std::make_unique<RecordingLauncher>();

        myopia_ = addDiagnosis(db(), "MYOPIA", 1);
        cataract_ = addDiagnosis(db(), "CATARACT", 2);
        squint_ = addDiagnosis(db(), "SQUINT", 3);
        ptosis_ = addDiagnosis(db(), "PTOSIS", 6);
        uncategorised_ = addDiagnosis(db(), "UNKNOWN", 99);

        // Three categories in one record, enrolled on the from date, examined
        // after the range (the range is the enrolment's).
        enrol("V1", "ARJUN", From);
        examine("V1", "D", {myopia_, cataract_, squint_});
        // Two defected records, enrolled on the to date: each category once.
        enrol("V2", "BHARAT", To);
        examine("V2", "D", {myopia_});
        examine("V2", "D", {myopia_, ptosis_});
        // Not listed: a diagnosis without category, no diagnosis, a normal
        // examination, enrolled outside the range, another source, a camp record.
        enrol("V3", "CHARU");
        examine("V3", "D", {uncategorised_});
        enrol("V4", "DINESH");
        examine("V4", "D", {});
        enrol("V5", "ELLA");
        examine("V5", "N", {myopia_, squint_});
        enrol("V6", "FATIMA", From.addDays(-1));
        examine("V6", "D", {myopia_});
        enrol("V7", "FARID", To.addDays(1));
        examine("V7", "D", {myopia_});
        enrol("A8", "FAROOQ");
        examine("A8", "D", {myopia_});
        enrol("V9", "GAURAV");
        examine("V9", "D", {squint_}, ExamTables::camp());
    }

    void cleanup()
    {
        launcher_.reset();
        clock_.reset();
        db_.reset();
    }

    // The sheet as it is written: children, categories and the count of the
    // categories after each child's first.
    void childrenAndCategories()
    {
        followup::DefectWorkbookResult result;
        const QJsonObject book = readXls(exportBook("V", false, &result));
        QCOMPARE(tableRows(book), (QList<QStringList>{
                                      {"1", "ARJUN(V1)", "ARJUN PARENT", "8", "M", "3", "CATARACTS,REFRACTIVE ERROR,SQUINT"},
                                      {"2", "BHARAT(V2)", "BHARAT PARENT", "8", "M", "3", "PTOSIS,REFRACTIVE ERROR"},
                                  }));
        QCOMPARE(result.children, 2);
        QCOMPARE(result.extraCategories, 3);
        QCOMPARE(result.lastTableRow, 7);
        QCOMPARE(xlsCell(book, 6, 1)["type"].toString(), QString("number"));
        QCOMPARE(xlsCell(book, 6, 4)["type"].toString(), QString("text"));
        QCOMPARE(xlsCell(book, 8, 1)["value"].toString(), QString("Double-3"));
        QCOMPARE(xlsCell(book, 1, 1)["value"].toString(), QString("Orlenfeld"));
        QCOMPARE(xlsCell(book, 3, 1)["value"].toString(),
                 QString("List of children found with eye defects From : 1/10/2026 To :1/20/2026"));
        const QStringList headings{"Sr.", "Child Name(Enroll No.)", "F/M Name", "Age", "Gender", "Class", "Category"};
        for (int c = 1; c <= 7; ++c)
            QCOMPARE(xlsCell(book, 5, c)["value"].toString(), headings[c - 1]);
    }

    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("கிருஷ்ணன்");
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'V2'", {name});
        Sheet s;
        followup::DefectWorkbook(db(), {"V", From, To, false}, s);
        const auto [row, col] = cellContaining(s, name);
        QVERIFY(row > 5);
        const QString cut = rowCutsItsText(s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void campRecords()
    {
        const QJsonObject book = readXls(exportBook("V", true));
        QCOMPARE(tableRows(book), (QList<QStringList>{{"1", "GAURAV(V9)", "GAURAV PARENT", "8", "M", "3", "SQUINT"}}));
        QCOMPARE(xlsCell(book, 7, 1)["value"].toString(), QString("Double-0"));
    }

    // Fonts, borders, alignment, the merged first row, widths, the selection and
    // the protection, as the file holds them.
    void formatsAndProtection()
    {
        const QJsonObject book = readXls(exportBook());
        auto font = [&](int r, int c) { return xlsFormat(book, r, c)["font"].toObject(); };
        QCOMPARE(font(1, 1)["name"].toString(), QString("Times New Roman"));
        QCOMPARE(font(1, 1)["height"].toInt(), 400);
        QVERIFY(font(1, 1)["bold"].toBool());
        QCOMPARE(font(1, 1)["underline"].toInt(), 1);
        QCOMPARE(font(3, 1)["height"].toInt(), 280);
        QVERIFY(!font(3, 1)["bold"].toBool());
        QCOMPARE(font(3, 1)["underline"].toInt(), 0);
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(font(5, c)["name"].toString(), QString("Times New Roman"));
            QCOMPARE(font(5, c)["height"].toInt(), 200);
            QVERIFY(font(5, c)["bold"].toBool());
            QCOMPARE(font(5, c)["colour"].toArray(), (QJsonArray{0, 0, 0}));
            for (int r = 5; r <= 7; ++r) {
                const QJsonObject f = xlsFormat(book, r, c);
                for (const char *side : {"left", "right", "top", "bottom"})
                    QCOMPARE(f[side].toArray()[0].toInt(), 1);
                QCOMPARE(f["hor"].toInt(), 1); // left
                QCOMPARE(f["wrap"].toBool(), c == 7);
                QVERIFY(f["locked"].toBool());
                if (r > 5) {
                    QCOMPARE(font(r, c)["name"].toString(), QString("Times New Roman"));
                    QCOMPARE(font(r, c)["height"].toInt(), 200);
                    QVERIFY(!font(r, c)["bold"].toBool());
                }
            }
        }
        // The count row is no part of the table.
        QCOMPARE(xlsFormat(book, 8, 1)["top"].toArray()[0].toInt(), 0);
        QCOMPARE(xlsFormat(book, 1, 1)["hor"].toInt(), 2); // centred over the merge
        QCOMPARE(book["merged"].toArray(), (QJsonArray{QJsonArray{1, 1, 1, 7}}));
        QCOMPARE(book["selection"].toArray(), (QJsonArray{1, 1, 7, 7}));
        QVERIFY(book["rowheights"]["1"].toArray()[0].toInt() > book["rowheights"]["3"].toArray()[0].toInt());

        QVERIFY(book["protect"].toBool());
        QVERIFY(book["scenprotect"].toBool());
        QVERIFY(!book["objprotect"].toBool());
        QCOMPARE(book["password"].toInt(), 0xCA5D); // the verifier of "abcd"
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(launcher_->opened.size(), 1);

        // Column G 30.71 characters wide; the others fitted to the table, as a
        // sheet of the same cells fits them. A, D, E and F hold their headings
        // and short values.
        QCOMPARE(book["colwidths"]["7"].toInt(), 8044);
        Sheet table;
        const QList<QStringList> cells{{"Sr.", "Child Name(Enroll No.)", "F/M Name", "Age", "Gender", "Class"},
                                       {"1", "ARJUN(V1)", "ARJUN PARENT", "8", "M", "3"},
                                       {"2", "BHARAT(V2)", "BHARAT PARENT", "8", "M", "3"}};
        for (int r = 0; r < cells.size(); ++r)
            table.SetRowTexts(5 + r, 1, cells[r]);
        table.SetSelection(5, 1, 5, 6);
        table.SetFont("Times New Roman", 10, true, false, false, false, 0);
        table.SetColWidthAuto(5, 1, 7, 6, true);
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(book["colwidths"][QString::number(c)].toInt(), table.colWidth(c));
    }

    // The spreadsheet program's width in characters and the file's units.
    void widthUnits_data()
    {
        QTest::addColumn<double>("characters");
        QTest::addColumn<int>("units");
        QTest::newRow("standard column") << 8.43 << 2340;
        QTest::newRow("category column") << 30.71 << 8044;
        QTest::newRow("widest") << 255.0 << 65462;
        QTest::newRow("none") << 0.0 << 182;
    }
    void widthUnits()
    {
        QFETCH(double, characters);
        QFETCH(int, units);
        QCOMPARE(followup::widthUnitsForCharacters(characters), units);
        QCOMPARE(followup::charactersForWidthUnits(units), characters);
    }

    // With its columns at their fitted widths the sheet's first page shows the
    // hospital name, the title and the children's columns A to F whole; column
    // G may follow on a page of its own.
    void firstPageShowsTheTitlesAndTheChildren()
    {
        Sheet s;
        followup::DefectWorkbook(db(), {"V", From, To, false}, s);
        const QString pdf = dir_.filePath("defects.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));
        QVERIFY(pdfInfo(pdf, "Pages").toInt() <= 2);
        const QString text = pdfText(pdf, 1);
        for (const char *shown : {"Orlenfeld", "List of children found with eye defects From : 1/10/2026 To :1/20/2026",
                                  "Child Name(Enroll No.)", "BHARAT PARENT", "Class"})
            QVERIFY2(text.contains(shown), qPrintable(text));
    }

    // Twelve children fill rows 6 to 17; the count is in A18 and the table,
    // headings included, is selected.
    void twelveChildren()
    {
        for (int i = 0; i < 10; ++i) {
            const QString no = QStringLiteral("V%1").arg(20 + i);
            enrol(no, QStringLiteral("KID %1").arg(20 + i));
            examine(no, "D", {myopia_});
        }
        const QJsonObject book = readXls(exportBook());
        QCOMPARE(tableRows(book).size(), 12);
        QCOMPARE(tableRows(book).last()[0], QString("12"));
        QCOMPARE(xlsCell(book, 18, 1)["value"].toString(), QString("Double-3"));
        QCOMPARE(book["selection"].toArray(), (QJsonArray{1, 1, 17, 7}));
        QCOMPARE(xlsFormat(book, 17, 7)["bottom"].toArray()[0].toInt(), 1);
    }

    // Nothing found: the headings, their borders, "Double-0" and the protection.
    void nothingFound()
    {
        followup::DefectWorkbookResult result;
        const QJsonObject book = readXls(exportBook("S", false, &result));
        QCOMPARE(result.children, 0);
        QCOMPARE(xlsCell(book, 5, 7)["value"].toString(), QString("Category"));
        QCOMPARE(xlsFormat(book, 5, 7)["bottom"].toArray()[0].toInt(), 1);
        QCOMPARE(xlsCell(book, 6, 1)["value"].toString(), QString("Double-0"));
        QCOMPARE(xlsFormat(book, 6, 1)["top"].toArray()[0].toInt(), 0);
        QCOMPARE(book["selection"].toArray(), (QJsonArray{1, 1, 5, 7}));
        QVERIFY(book["protect"].toBool());
        QCOMPARE(book["colwidths"]["7"].toInt(), 8044);
    }

    // The second reader opens the protected file and reads the same cells.
    void secondReader()
    {
        const QString path = exportBook();
        FreeXlBook book(path);
        QCOMPARE(book.opened, FREEXL_OK);
        QCOMPARE(book.selected, FREEXL_OK);
        QCOMPARE(book.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
        QCOMPARE(book.info(FREEXL_BIFF_PASSWORD), unsigned(FREEXL_BIFF_PLAIN));
        QCOMPARE(book.cell(1, 1), QString("Orlenfeld"));
        QCOMPARE(book.cell(5, 2), QString("Child Name(Enroll No.)"));
        QCOMPARE(book.cell(6, 1), QString("number:1"));
        QCOMPARE(book.cell(7, 1), QString("number:2"));
        QCOMPARE(book.cell(6, 2), QString("ARJUN(V1)"));
        QCOMPARE(book.cell(7, 7), QString("PTOSIS,REFRACTIVE ERROR"));
        QCOMPARE(book.cell(8, 1), QString("Double-3"));
    }
};

QTEST_MAIN(TestDefectWorkbook)
#include "tst_defectworkbook.moc"
