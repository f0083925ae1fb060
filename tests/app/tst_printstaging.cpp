// Print on every report screen that prints: the staging workbook, when the
// screen has one, goes to the program's data folder; the operator's files in
// the export folder (the documents folder by default) stay as they were, also
// files named like the staging workbooks, whether the print dialog is
// cancelled or the sheet printed.
#include "SheetTestSupport.h"
#include "support/TestDb.h"

#include "app/Screens.h"
#include "common/sheet/ReportFrame.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// The names Print has staged its workbooks under, which operators also give
// workbooks of their own.
const QStringList StagingNames{"Enroll.xls", "Person.xls", "Child.xls", "Defected.xls"};

int modeOf(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPrintStaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printLeavesTheOperatorsFilesAlone_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("staging");
        QTest::newRow("missed children") << "Form1" << "";
        QTest::newRow("trained persons") << "frmtrainedPerlist" << "Person.xls";
        QTest::newRow("referred children") << "frmreferallist" << "Child.xls";
        QTest::newRow("spectacles") << "frmspectacle" << "Child.xls";
        QTest::newRow("defect list") << "frmdefected" << "Defected.xls";
        QTest::newRow("spectacle power") << "frmspectaclepwr" << "";
        QTest::newRow("enrolment summary") << "frmenrollrpt" << "Enroll.xls";
        QTest::newRow("sankul-wise") << "frmsankulwiserpt" << "";
        QTest::newRow("turn-up") << "frmturnup" << "";
        QTest::newRow("consolidation") << "frmconsolidation" << "";
    }
    void printLeavesTheOperatorsFilesAlone()
    {
        QFETCH(QString, form);
        QFETCH(QString, staging);
        TAMBERLO_FRESH_DB(t);
        QTemporaryDir home;
        ScreenContext context;
        context.main = t->db();
        context.hospital = t->db();
        context.settings.exportFolder = home.filePath("Documents");
        context.dataFolder = home.filePath(".local/share/Tamberlo");
        QVERIFY(QDir().mkpath(context.settings.exportFolder));
        QHash<QString, QByteArray> own;
        for (const QString &name : StagingNames) {
            const QString path = QDir(context.settings.exportFolder).filePath(name);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            own[path] = "the operator's own " + name.toUtf8();
            f.write(own[path]);
        }

        const ScreenFactory make = allScreens().find(form);
        QVERIFY(make);
        std::unique_ptr<QWidget> screen(make(context));
        auto *report = qobject_cast<sheet::ReportFrame *>(screen.get());
        QVERIFY(report);
        report->printtitleinsheet();
        const QString title = report->sheet().GetCellText(3, 1);

        for (const bool cancel : {true, false}) {
            PdfPrinting printing(home.filePath("printed.pdf"));
            printing.cancel = cancel;
            report->PrintReport();
            QCOMPARE(printing.dialogs, 1);
            for (auto it = own.cbegin(); it != own.cend(); ++it)
                QCOMPARE(contents(it.key()), it.value());
            QCOMPARE(QDir(context.settings.exportFolder).entryList(QDir::Files).size(), StagingNames.size());
            if (staging.isEmpty()) {
                QVERIFY(!QFile::exists(context.dataFolder));
                continue;
            }
            const QString staged = QDir(context.dataFolder).filePath(staging);
            QCOMPARE(xlsCell(readXls(staged), 3, 1)["value"].toString(), title);
            QCOMPARE(modeOf(staged), 0600);
            QCOMPARE(modeOf(context.dataFolder), 0700);
        }
    }
};

QTEST_MAIN(TestPrintStaging)
#include "tst_printstaging.moc"
