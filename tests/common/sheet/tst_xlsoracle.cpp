// The workbooks read back by a second, independent reader (FreeXL, a C library
// with a strict compound-file and BIFF8 parser), so that the files hold up for
// spreadsheet programs other than the one the other tests read them with.
#include "common/sheet/Sheet.h"
#include "common/sheet/XlsWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>

using namespace tamberlo::sheet;

namespace {

// Owns a FreeXL handle for one file; opened keeps freexl_open's return code so that each test can
// compare it with FREEXL_OK before reading anything.
class Book
{
public:
    explicit Book(const QString &path) { opened = freexl_open(QFile::encodeName(path).constData(), &handle_); }
    ~Book()
    {
        // The check skips freexl_close when no handle was ever stored.
        if (handle_)
            freexl_close(handle_);
    }
    unsigned info(unsigned short what) const
    {
        // v starts at 0, so a query that FreeXL rejects reads as 0; the call's return code is not
        // checked.
        unsigned v = 0;
        freexl_get_info(handle_, what, &v);
        return v;
    }
    QString text(unsigned row, unsigned short col) const
    {
        FreeXL_CellValue v;
        // FreeXL counts rows and columns from zero while Sheet's setters count from one, so Sheet
        // cell (1, 3) is read here at (0, 2).
        if (freexl_get_cell_value(handle_, row, col, &v) != FREEXL_OK)
            return QStringLiteral("<no cell>");
        // Inline and shared-string text both come back as UTF-8.
        if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
            return QString::fromUtf8(v.value.text_value);
        // QString::number prints a whole double without a fraction, so the number 8 compares equal
        // to "8".
        if (v.type == FREEXL_CELL_DOUBLE)
            return QString::number(v.value.double_value);
        if (v.type == FREEXL_CELL_INT)
            return QString::number(v.value.int_value);
        // Any other cell type yields an empty string, which differs from the "<no cell>" of a
        // failed read.
        return QString();
    }
    // Exposed for FreeXL calls that Book does not wrap, such as worksheet names and dimensions.
    const void *handle() const { return handle_; }
    int opened = -1;

private:
    const void *handle_ = nullptr;
};

} // namespace

class TestXlsOracle : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every test slot and is removed with the test object.
    QTemporaryDir dir_;

private Q_SLOTS:
    void reportSheetOpens()
    {
        Sheet s;
        s.SetCellText(1, 3, "Orlenfeld");
        s.SetSelection(1, 3, 1, 3);
        s.SetFont("TIMES NEW ROMAN", 15, true, false, true, false, 255);
        s.SetCellText(3, 1, "List of Enrolled Child From : 1/10/2026 To :1/20/2026");
        s.SetCellText(6, 3, "ಕನ್ನಡ ಮಕ್ಕಳು");
        s.SetCellNumber(6, 5, 8);
        s.SetSelection(5, 1, 6, 7);
        s.SetBorder(1, 1, 1, 1, 1, 1, 16711680, 16711680, 16711680, 16711680, 16711680);
        s.MergeCells(8, 1, 8, 4);
        s.SetSheetName(1, "ENROLLED");
        s.Protect("abcd", false, true, true);
        const QString path = dir_.filePath("report.xls");
        WriteFile(s, path);

        Book book(path);
        QCOMPARE(book.opened, FREEXL_OK);
        // These expect a version 3 compound file with 512-byte sectors that holds BIFF8 records of
        // at most 8224 bytes and UTF-16LE strings.
        QCOMPARE(book.info(FREEXL_CFBF_VERSION), unsigned(FREEXL_CFBF_VER_3));
        QCOMPARE(book.info(FREEXL_CFBF_SECTOR_SIZE), unsigned(FREEXL_CFBF_SECTOR_512));
        QCOMPARE(book.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
        QCOMPARE(book.info(FREEXL_BIFF_MAX_RECSIZE), unsigned(FREEXL_BIFF_MAX_RECSZ_8224));
        QCOMPARE(book.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
        QCOMPARE(book.info(FREEXL_BIFF_SHEET_COUNT), 1u);
        const char *name = nullptr;
        QCOMPARE(freexl_get_worksheet_name(book.handle(), 0, &name), FREEXL_OK);
        QCOMPARE(QString::fromUtf8(name), QString("ENROLLED"));
        // A worksheet must be selected before its dimensions or cells can be read.
        QCOMPARE(freexl_select_active_worksheet(book.handle(), 0), FREEXL_OK);
        unsigned rows = 0;
        unsigned short cols = 0;
        QCOMPARE(freexl_worksheet_dimensions(book.handle(), &rows, &cols), FREEXL_OK);
        QCOMPARE(rows, 6u); // the merged block holds no cells
        // No value lies beyond column 5, so the expected 7 columns match the width of the bordered
        // selection (columns 1 to 7).
        QCOMPARE(cols, 7);
        QCOMPARE(book.text(0, 2), QString("Orlenfeld"));
        QCOMPARE(book.text(2, 0), QString("List of Enrolled Child From : 1/10/2026 To :1/20/2026"));
        QCOMPARE(book.text(5, 2), QString("ಕನ್ನಡ ಮಕ್ಕಳು"));
        QCOMPARE(book.text(5, 4), QString("8"));
    }

    // A file past the compound file's first 109 allocation sectors, and a string
    // table spread over many records.
    void largeWorkbookOpens()
    {
        Sheet s;
        // Every one of the 480,000 cells gets a distinct text, so the shared-string table holds
        // exactly rows * 8 entries.
        const int rows = 60000;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 8; ++c)
                s.SetCellText(r, c, QStringLiteral("R%1C%2 ✓").arg(r).arg(c));
        const QString path = dir_.filePath("large.xls");
        WriteFile(s, path);

        Book book(path);
        QCOMPARE(book.opened, FREEXL_OK);
        QVERIFY(book.info(FREEXL_CFBF_FAT_COUNT) > 109);
        QCOMPARE(book.info(FREEXL_BIFF_STRING_COUNT), unsigned(rows * 8));
        QCOMPARE(freexl_select_active_worksheet(book.handle(), 0), FREEXL_OK);
        unsigned n = 0;
        unsigned short cols = 0;
        QCOMPARE(freexl_worksheet_dimensions(book.handle(), &n, &cols), FREEXL_OK);
        QCOMPARE(n, unsigned(rows));
        QCOMPARE(cols, 8);
        // Samples the first two rows, two inner rows and the last; the zero-based r maps to the
        // one-based label r + 1.
        for (int r : {0, 1, 12345, 30000, rows - 1})
            for (unsigned short c = 0; c < 8; ++c)
                QCOMPARE(book.text(unsigned(r), c), QStringLiteral("R%1C%2 ✓").arg(r + 1).arg(c + 1));
    }
};

// QTEST_MAIN supplies main(), which runs each private slot as a test.
QTEST_MAIN(TestXlsOracle)
#include "tst_xlsoracle.moc"
