#include "SheetTestSupport.h"

#include "common/sheet/Sheet.h"
#include "common/sheet/SheetName.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

class TestSheetLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validSheetName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");

        const QString letters30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
        QTest::newRow("a valid name") << "TRAINED TEACHER" << "TRAINED TEACHER";
        QTest::newRow("blanks at the ends") << "  SCHOOL LIST  " << "SCHOOL LIST";
        QTest::newRow("characters a workbook refuses") << "A:B\\C/D?E*F[G]H" << "A_B_C_D_E_F_G_H";
        QTest::newRow("apostrophes at the ends") << "' NORTH '" << "NORTH";
        QTest::newRow("apostrophe inside") << "D'SOUZA" << "D'SOUZA";
        QTest::newRow("too long") << letters30 + "EFGHIJ" << letters30 + "E";
        QTest::newRow("cut before an apostrophe") << letters30 + "'X" << letters30;
        QTest::newRow("cut inside a surrogate pair") << letters30 + QString::fromUtf8("\xF0\x9F\x91\x81") << letters30;
        QTest::newRow("kannada") << QString::fromUtf8("ಪಟ್ಟಿ") << QString::fromUtf8("ಪಟ್ಟಿ");
        QTest::newRow("empty") << "" << "Sheet1";
        QTest::newRow("blanks only") << "   " << "Sheet1";
        QTest::newRow("apostrophes only") << "''" << "Sheet1";
    }

    void validSheetName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(sheet::validSheetName(text), name);
        QVERIFY(sheet::validSheetName(text).size() <= MaxSheetNameLength);
    }

    // The sheet keeps the name the workbook gets.
    void sheetTakesAndWritesTheValidName()
    {
        QTemporaryDir dir;
        Sheet s;
        s.SetSheetName(1, " SANKUL: NORTH/SOUTH ");
        QCOMPARE(s.sheetName(), QString("SANKUL_ NORTH_SOUTH"));
        s.SetCellText(1, 1, "x");
        s.WriteFile(dir.filePath("named.xls"));
        QCOMPARE(readXls(dir.filePath("named.xls"))["sheets"].toArray(), QJsonArray{"SANKUL_ NORTH_SOUTH"});

        s.SetSheetName(1, "  ");
        QCOMPARE(s.sheetName(), QString("Sheet1"));
    }
};

QTEST_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
