#include "SheetTestSupport.h"
#include "support/Scripted.h"

#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"
#include "common/sheet/ProtectedWorkbook.h"
#include "common/sheet/XlsWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

QJsonArray rgb(int r, int g, int b)
{
    return QJsonArray{r, g, b};
}

QJsonArray edge(int style, const QJsonArray &colour)
{
    return QJsonArray{style, colour};
}

} // namespace

class TestXlsWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    // Every property the reports set comes back as written.
    void formattedSheetReadsBack()
    {
        Sheet s;
        s.SetCellText(1, 3, "Orlenfeld");
        s.SetSelection(1, 3, 1, 3);
        s.SetFont("TIMES NEW ROMAN", 15, true, false, true, false, 255);
        s.SetCellText(5, 1, "Sr.");
        s.SetCellText(5, 2, "Age");
        s.SetSelection(5, 1, 5, 2);
        s.SetFont("TIMES NEW ROMAN", 10, true, false, false, false, 16711935);
        s.SetCellText(6, 1, "1");
        s.SetCellNumber(6, 2, 8);
        s.SetSelection(6, 1, 6, 2);
        s.SetFont("TIMES NEW ROMAN", 10, false, true, false, true, 16711680);
        s.SetSelection(5, 1, 6, 2);
        s.SetBorder(1, 1, 1, 1, 1, 1, 16711680, 16711680, 16711680, 16711680, 16711680);
        s.SetSelection(5, 2, 6, 2);
        s.SetAlignment(4, true, 2, 0);
        s.SetColWidth(2, 1000);
        s.SetColWidth(3, 1600);
        s.SetRowHeight(1, 390);
        s.MergeCells(8, 1, 9, 3);
        s.SetShowGridLines(false);
        s.SetSheetName(1, "TRAINED TEACHER");
        s.SetPrintHeader("");
        s.SetPrintFooter("&C & Page &P");
        s.SetPrintLeftMargin(0);
        s.SetPrintRightMargin(0.25);
        s.SetPrintTopMargin(0.5);
        s.SetPrintBottomMargin(0);
        s.SetPrintHCenter(true);
        s.SetPrintGridLines(false);
        s.SetPrintLandscape(true);
        s.SetSelection(1, 1, 6, 2);
        WriteFile(s, path("formatted.xls"), 4);

        const QJsonObject book = readXls(path("formatted.xls"));
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"TRAINED TEACHER"});
        QCOMPARE(xlsCell(book, 1, 3)["value"].toString(), QString("Orlenfeld"));
        QCOMPARE(xlsCell(book, 6, 1)["type"].toString(), QString("text"));
        QCOMPARE(xlsCell(book, 6, 2)["type"].toString(), QString("number"));
        QCOMPARE(xlsCell(book, 6, 2)["value"].toDouble(), 8.0);

        const QJsonObject hospital = xlsFormat(book, 1, 3)["font"].toObject();
        QCOMPARE(hospital["name"].toString(), QString("TIMES NEW ROMAN"));
        QCOMPARE(hospital["height"].toInt(), 300);
        QVERIFY(hospital["bold"].toBool());
        QCOMPARE(hospital["underline"].toInt(), 1);
        QCOMPARE(hospital["colour"].toArray(), rgb(255, 0, 0));

        const QJsonObject heading = xlsFormat(book, 5, 1);
        QCOMPARE(heading["font"]["colour"].toArray(), rgb(255, 0, 255));
        QCOMPARE(heading["font"]["height"].toInt(), 200);
        for (const char *side : {"left", "right", "top", "bottom"})
            QCOMPARE(heading[side].toArray(), edge(1, rgb(0, 0, 255)));

        const QJsonObject data = xlsFormat(book, 6, 1);
        QCOMPARE(data["font"]["colour"].toArray(), rgb(0, 0, 255));
        QVERIFY(data["font"]["italic"].toBool());
        QVERIFY(data["font"]["struck"].toBool());
        QVERIFY(!data["font"]["bold"].toBool());
        QCOMPARE(data["hor"].toInt(), 0); // general
        QCOMPARE(data["vert"].toInt(), 2); // bottom

        const QJsonObject age = xlsFormat(book, 6, 2);
        QCOMPARE(age["hor"].toInt(), 3); // right
        QCOMPARE(age["vert"].toInt(), 1); // centred
        QVERIFY(age["wrap"].toBool());

        QCOMPARE(book["colwidths"]["2"].toInt(), 1000);
        QCOMPARE(book["colwidths"]["3"].toInt(), 1600);
        QVERIFY(!book["colwidths"].toObject().contains("1"));
        QCOMPARE(book["rowheights"]["1"].toArray(), (QJsonArray{390, true}));
        QCOMPARE(book["merged"].toArray(), (QJsonArray{QJsonArray{8, 9, 1, 3}}));
        QCOMPARE(book["gridlines"].toBool(), false);

        QCOMPARE(book["header"].toString(), QString(""));
        QCOMPARE(book["footer"].toString(), QString("&C & Page &P"));
        QCOMPARE(book["left"].toDouble(), 0.0);
        QCOMPARE(book["right"].toDouble(), 0.25);
        QCOMPARE(book["top"].toDouble(), 0.5);
        QCOMPARE(book["bottom"].toDouble(), 0.0);
        QCOMPARE(book["header_margin"].toDouble(), 0.5);
        QCOMPARE(book["footer_margin"].toDouble(), 0.5);
        QVERIFY(book["hcenter"].toBool());
        QVERIFY(!book["printgrid"].toBool());
        QVERIFY(book["landscape"].toBool());
        QCOMPARE(book["selection"].toArray(), (QJsonArray{1, 1, 6, 2}));
        QVERIFY(!book["protect"].toBool());
    }

    void defaultsOfAnUntouchedSheet()
    {
        Sheet s;
        s.SetCellText(1, 1, "x");
        WriteFile(s, path("plain.xls"));
        const QJsonObject book = readXls(path("plain.xls"));
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        const QJsonObject f = xlsFormat(book, 1, 1);
        QCOMPARE(f["font"]["name"].toString(), QString("Arial"));
        QCOMPARE(f["font"]["height"].toInt(), 200);
        QVERIFY(f["font"]["colour"].isNull());
        // Written with their section, so that every program centres them.
        QCOMPARE(book["header"].toString(), QString("&C&A"));
        QCOMPARE(book["footer"].toString(), QString("&CPage &P"));
        QCOMPARE(book["left"].toDouble(), 0.75);
        QCOMPARE(book["top"].toDouble(), 1.0);
        QVERIFY(book["printgrid"].toBool());
        QVERIFY(!book["hcenter"].toBool());
        QVERIFY(!book["landscape"].toBool());
        QVERIFY(book["gridlines"].toBool());
    }

    void fittedRowsHoldTheirLetters_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("list row") << 10.0 << false << "ARJUN PARENT" << 1;
        QTest::newRow("heading") << 10.0 << true << "Child Name" << 1;
        QTest::newRow("hospital name") << 15.0 << true << "Orlenfeld" << 1;
        QTest::newRow("workbook title") << 20.0 << true << "Orlenfeld" << 1;
        QTest::newRow("wrapped diagnoses") << 10.0 << false << "MYOPIA SQUINT CATARACT" << 3;
    }

    // A row the sheet fits is saved tall enough for spreadsheet programs to show
    // its letters whole: at least 1.15 times the font's size a line and a point
    // more (a row fitted to 11.25 points for 10-point letters cuts their tops).
    void fittedRowsHoldTheirLetters()
    {
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(int, lines);
        Sheet s;
        s.SetCellText(2, 1, text);
        s.SetSelection(2, 1, 2, 1);
        s.SetFont("TIMES NEW ROMAN", size, bold, false, false, false, 0);
        if (lines > 1) {
            s.SetColWidth(1, 3300); // a word a line, here and in the spreadsheet programs
            s.SetAlignment(2, true, 3, 0);
        }
        s.SetRowHeightAuto(2, 1, 2, 1, false);
        WriteFile(s, path("fitted.xls"));

        const QJsonArray row = readXls(path("fitted.xls"))["rowheights"]["2"].toArray();
        const double points = row[0].toInt() / 20.0;
        QVERIFY2(points >= lines * 1.15 * size + 1, qPrintable(QString::number(points)));
        QVERIFY2(points <= lines * 1.3 * size + 3, qPrintable(QString::number(points)));
        QVERIFY(row[1].toBool()); // a height of its own, which the programs keep
    }

    void wrappedRowsHoldEveryLineInSpreadsheetPrograms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("lines");
        // The lines of the cell in LibreOffice 7.4 or gnumeric 1.12, whichever
        // shows more, read from their printouts of such a workbook. This sheet
        // needs one line fewer for the first four: LibreOffice breaks only at
        // blanks, gnumeric also after a "/", neither after a comma, and both
        // have less room.
        QTest::newRow("treatments") << "SPECTACLE PRESCRIBED/FREE,ADVICE TO COME TO VISION CENTRE" << 6000 << false << 4;
        QTest::newRow("advice") << "ADVICE FOR SPECTACLES,SPECTACLE PRESCRIBED,REFER TO EYE HOSPITAL" << 6000 << false
                                << 4;
        QTest::newRow("heading broken by gnumeric") << "Age" << 1000 << true << 2;
        QTest::newRow("heading broken by both") << "Gender" << 1600 << true << 2;
        QTest::newRow("as many lines everywhere") << "MYOPIA,MYOPIA,CATARACT" << 6000 << false << 2;
    }

    // A wrapped row is saved tall enough for every line that the common
    // spreadsheet programs show of its text (a line of 10-point text takes them
    // at most 11.5 points), and no line taller.
    void wrappedRowsHoldEveryLineInSpreadsheetPrograms()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, bold);
        QFETCH(int, lines);
        Sheet s;
        s.SetCellText(2, 1, text);
        s.SetSelection(2, 1, 2, 1);
        s.SetFont("TIMES NEW ROMAN", 10, bold, false, false, false, 0);
        s.SetAlignment(2, true, 3, 0);
        s.SetColWidth(1, width);
        s.SetRowHeightAuto(2, 1, 2, 1, false);
        WriteFile(s, path("wrapped.xls"));

        const double points = readXls(path("wrapped.xls"))["rowheights"]["2"].toArray()[0].toInt() / 20.0;
        QVERIFY2(points >= lines * 11.5, qPrintable(QString::number(points)));
        QVERIFY2(points < (lines + 1) * 11.5, qPrintable(QString::number(points)));
    }

    void emptySheetIsAWorkbookToo()
    {
        Sheet s;
        WriteFile(s, path("empty.xls"));
        const QJsonObject book = readXls(path("empty.xls"));
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(book["nrows"].toInt(), 0);
    }

    // Protection as the protected-worksheet exports set it: contents and
    // scenarios locked, drawing objects not, with the password's verifier.
    void protectionWithPassword()
    {
        Sheet s;
        s.SetCellText(1, 1, "x");
        s.Protect("abcd", false, true, true);
        WriteFile(s, path("protected.xls"));
        const QJsonObject book = readXls(path("protected.xls"));
        QVERIFY(book["protect"].toBool());
        QVERIFY(book["scenprotect"].toBool());
        QVERIFY(!book["objprotect"].toBool());
        // Objects left unprotected: no record says so after PROTECT, which
        // another program would read as the sheet's protection turned off.
        QCOMPARE(book["protection_records"].toArray(),
                 (QJsonArray{QJsonArray{"PROTECT", 1}, QJsonArray{"SCENPROTECT", 1}}));
        QCOMPARE(book["password"].toInt(), 0xCA5D);
        QVERIFY(xlsFormat(book, 1, 1)["locked"].toBool());
    }

    // The protected exports: the settings' password, a file of its own per export
    // in the export folder, opened with the desktop's program; when none opens,
    // the error names the file that was saved.
    void protectedExportsGoToTheExportFolder()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(10, 15, 30)));
        RecordingLauncher launcher;
        ScreenContext context;
        context.settings.exportFolder = path("exports");
        context.settings.worksheetPassword = "abcd";
        Sheet s;
        s.SetCellText(1, 1, "x");
        const QString first = exportProtectedWorkbook(s, context, "Defect List");
        const QString second = exportProtectedWorkbook(s, context, "Defect List");
        QCOMPARE(QFileInfo(first).fileName(), QString("Defect List 2026-03-09 101530.xls"));
        QVERIFY(first != second);
        QCOMPARE(launcher.opened, (QStringList{first, second}));
        const QJsonObject book = readXls(second);
        QVERIFY(book["protect"].toBool());
        QVERIFY(!book["objprotect"].toBool());
        QCOMPARE(book["password"].toInt(), 0xCA5D);
        // Printed without grid lines, as a new workbook prints; a new sheet has them.
        QVERIFY(!book["printgrid"].toBool());

        launcher.succeed = false;
        try {
            exportProtectedWorkbook(s, context, "Referral");
            QFAIL("no failure");
        } catch (const AppError &e) {
            QVERIFY(e.description().contains(QDir::toNativeSeparators(path("exports/Referral 2026-03-09 101530.xls"))));
        }
        QVERIFY(QFileInfo::exists(path("exports/Referral 2026-03-09 101530.xls")));
    }

    void passwordVerifiers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("verifier");
        // Values a spreadsheet program stores for these passwords.
        QTest::newRow("abcd") << "abcd" << 0xCA5D;
        QTest::newRow("password") << "password" << 0x83AF;
        QTest::newRow("one letter") << "a" << 0xCE88;
    }
    void passwordVerifiers()
    {
        QFETCH(QString, password);
        QFETCH(int, verifier);
        QCOMPARE(int(XlsWriter::passwordVerifier(password)), verifier);
    }

    // Colours outside the standard palette take palette entries of their own.
    void coloursOutsideThePalette()
    {
        Sheet s;
        const QList<Colour> colours = {0x123456, 0x00FF00, 0x654321, 0xABCDEF, 0x010203};
        for (int i = 0; i < colours.size(); ++i) {
            s.SetCellText(i + 1, 1, "c");
            s.SetSelection(i + 1, 1, i + 1, 1);
            s.SetFont("Arial", 10, false, false, false, false, colours[i]);
        }
        WriteFile(s, path("colours.xls"));
        const QJsonObject book = readXls(path("colours.xls"));
        for (int i = 0; i < colours.size(); ++i)
            QCOMPARE(xlsFormat(book, i + 1, 1)["font"]["colour"].toArray(),
                     rgb(redOf(colours[i]), greenOf(colours[i]), blueOf(colours[i])));
    }

    // Texts of every kind, also ones that run over the shared-string table's
    // record boundaries, come back exactly.
    void textsComeBackExactly()
    {
        Sheet s;
        QStringList texts = {"plain", "accented é ü", "ಕನ್ನಡ ಮಕ್ಕಳು", "mixed ✓ é", QString(20000, 'x'),
                             QString(9000, QChar(0x0C95)), "x"};
        for (int i = 0; i < 3000; ++i)
            texts << QStringLiteral("CHILD %1 ಮಗು").arg(i);
        for (int i = 0; i < texts.size(); ++i)
            s.SetCellText(i + 1, 1, texts[i]);
        s.SetSheetName(1, "ಪಟ್ಟಿ");
        WriteFile(s, path("texts.xls"));
        const QJsonObject book = readXls(path("texts.xls"));
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"ಪಟ್ಟಿ"});
        const QJsonArray cells = book["cells"].toArray();
        QCOMPARE(cells.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(cells[i].toArray()[3].toString(), texts[i]);
    }

    // A full-size list: 60,000 rows of 8 columns (a file large enough to need
    // the compound file's extra allocation table sectors).
    void largestListsFit()
    {
        Sheet s;
        const int rows = 60000;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 8; ++c)
                s.SetCellText(r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
        s.SetSelection(1, 1, rows, 8);
        s.SetBorder(1, 1, 1, 1, 1, 1, 16711680, 16711680, 16711680, 16711680, 16711680);
        WriteFile(s, path("large.xls"));
        QVERIFY(QFile(path("large.xls")).size() > 7 * 1024 * 1024);
        const QJsonObject book = readXls(path("large.xls"), "1-2,59999-60000");
        QCOMPARE(book["nrows"].toInt(), rows);
        QCOMPARE(xlsCell(book, 60000, 8)["value"].toString(), QString("R60000C8"));
        QCOMPARE(xlsCell(book, 59999, 1)["value"].toString(), QString("R59999C1"));
        QCOMPARE(xlsFormat(book, 60000, 8)["bottom"].toArray(), edge(1, rgb(0, 0, 255)));
    }

    // More rows than the format holds: refused with the reason, nothing written,
    // an earlier file left as it was.
    void tooManyRowsIsRefusedWhole()
    {
        Sheet s;
        s.SetCellText(1, 1, "first");
        WriteFile(s, path("kept.xls"));
        const QByteArray before = [&] {
            QFile f(path("kept.xls"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        s.SetCellText(XlsWriter::MaxRows + 1, 1, "one too many");
        try {
            WriteFile(s, path("kept.xls"));
            QFAIL("no error");
        } catch (const SheetError &e) {
            QCOMPARE(e.number(), int(SheetError::Overflow));
            QVERIFY2(e.description().contains("65537 rows") && e.description().contains("65536"),
                     qPrintable(e.description()));
        }
        QFile f(path("kept.xls"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        try {
            WriteFile(s, path("new.xls"));
            QFAIL("no error");
        } catch (const SheetError &) {
        }
        QVERIFY(!QFile::exists(path("new.xls")));
    }

    void tooManyColumnsIsRefused()
    {
        Sheet s;
        s.SetCellText(1, XlsWriter::MaxCols + 1, "x");
        QVERIFY_THROWS_EXCEPTION(SheetError, WriteFile(s, path("wide.xls")));
    }

    // A workbook written over a file that others could read is the user's
    // alone afterwards, as a new one is.
    void overwrittenWorkbookIsPrivate()
    {
        const QString file = path("shared.xls");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(file, shared));
        Sheet s;
        s.SetCellText(1, 1, "CHILD");
        WriteFile(s, file);
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(xlsCell(readXls(file), 1, 1)["value"].toString(), QString("CHILD"));
    }

    void unwritablePathFails()
    {
        Sheet s;
        try {
            WriteFile(s, path("no/such/folder/x.xls"));
            QFAIL("no error");
        } catch (const SheetError &e) {
            QCOMPARE(e.number(), int(SheetError::FileAccess));
            QVERIFY(e.text().startsWith("75 "));
        }
        QVERIFY_THROWS_EXCEPTION(SheetError, WriteFile(s, path("x.csv"), 3));
    }
};

QTEST_MAIN(TestXlsWriter)
#include "tst_xlswriter.moc"
