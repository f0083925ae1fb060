#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "reports/consolidated/FunderChildList.h"
#include "reports/consolidated/frmconsolidation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

constexpr int Columns = 28;

// The data rows of the list (row 6 on), all 28 columns.
QList<QStringList> listed(const Sheet &s)
{
    return listedRows(s, 6, Columns);
}

// Column 8 of each listed row: the enrolment numbers.
QStringList enrolmentsOf(const Sheet &s)
{
    QStringList out;
    for (const QStringList &row : listed(s))
        out << row[7];
    return out;
}

} // namespace

class TestFunderList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    QTemporaryDir dir_;
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    Places places_{};
    qint64 centre_ = 0;
    qint64 admin_ = 0, asha_ = 0;

    const Db &db() const { return db_->db(); }

    void enrol(const QString &no, const QString &name, const QDate &date, const QString &school = "SC1",
               const QString &programme = "Pembrel2016")
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        e.centreId = QString::number(centre_);
        e.places = places_;
        e.enrollDate = date;
        e.schoolId = school;
        e.programme = programme;
        addEnrolment(db(), e);
    }

    std::unique_ptr<Sheet> build(const QDate &from = QDate(2026, 1, 10), const QDate &to = QDate(2026, 1, 20),
                                 ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, "School eye screening program consolidation report ");
        const ReportResult r = consolidated::FunderChildList(db(), from, to, *s);
        if (result)
            *result = r;
        return s;
    }

    std::unique_ptr<frmconsolidation> open()
    {
        auto f = openReport<frmconsolidation>(context_, QDate(2026, 1, 10), QDate(2026, 1, 20));
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.path();
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 30)));

        places_ = addPlaces(db());
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('P2', 'SECOND PROGRAMME', 'Y')");
        centre_ = addScreeningCentre(db(), "CENTRE NORTH", places_.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", places_.block, centre_);
        addSchool(db(), "SC2", "BAL SCHOOL", places_.block, centre_);
        admin_ = addUserRow(db(), "ADMIN", "secret");
        asha_ = addUserRow(db(), "ASHA", "secret");

        // On the from date, screened, entered by two users; a name in Devanagari.
        enrol("A1", "राहुल शर्मा", QDate(2026, 1, 10));
        db().exec("UPDATE Enroll_Master SET Month = '4', Days = '12', Mobile = '9800011111', "
                  "EnrollEntry = ?, Attend = 'Y' WHERE Enroll_No = 'A1'",
                  {QString::number(admin_)});
        Screening sc;
        sc.enrollNo = "A1";
        sc.condition = "D";
        sc.preExam = "  NONE  ";
        sc.fOccupation = "FARMER";
        sc.card = "BPL";
        sc.referTo = "HOSPITAL";
        sc.screenEntry = QString::number(asha_);
        addScreening(db(), sc);
        // On the to date, with an older school identifier's trailing blank; an
        // enrolling code that is no user's; not screened.
        enrol("S2", "ARUN", QDate(2026, 1, 20), "SC2 ");
        db().exec("UPDATE Enroll_Master SET EnrollEntry = '99' WHERE Enroll_No = 'S2'");
        // Outside the period, of another programme, without a centre, school or block.
        enrol("A3", "BEFORE", QDate(2026, 1, 9));
        enrol("A4", "AFTER", QDate(2026, 1, 21));
        enrol("A5", "OTHER PROGRAMME", QDate(2026, 1, 15), "SC1", "P2");
        enrol("A6", "NO CENTRE", QDate(2026, 1, 15));
        db().exec("UPDATE Enroll_Master SET Center_ID = '999' WHERE Enroll_No = 'A6'");
        enrol("A7", "NO SUCH SCHOOL", QDate(2026, 1, 15), "SC404");
        enrol("A8", "NO SCHOOL", QDate(2026, 1, 15), QString());
        enrol("A9", "NO BLOCK", QDate(2026, 1, 15));
        db().exec("UPDATE Enroll_Master SET Block_Code = 9999 WHERE Enroll_No = 'A9'");
    }

    void cleanup()
    {
        clock_.reset();
        db_.reset();
    }

    // Every column of the two children listed, as hand-computed.
    void listsTheFunderProgrammesChildren()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(QDate(2026, 1, 10), QDate(2026, 1, 20), &result);
        QCOMPARE(result.rows, 2);
        QVERIFY(!result.notice);
        const QList<QStringList> rows = listed(*s);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QStringList{"1", "CENTRE NORTH", "ASHA SCHOOL", "T", "SCREENER", "BLOCK", "1/10/2026",
                                       "A1", "राहुल शर्मा", "राहुल शर्मा PARENT", "8", "4", "12", "M", "3", "Y", "D",
                                       "2/10/2026", "Y", "9800011111", "Y", "NONE", "FARMER", "BPL", "Y",
                                       "HOSPITAL", "ADMIN", "ASHA"}));
        QCOMPARE(rows[1], (QStringList{"2", "CENTRE NORTH", "BAL SCHOOL", "", "", "BLOCK", "1/20/2026", "S2", "ARUN",
                                       "ARUN PARENT", "8", "", "", "M", "3", "N", "", "", "Y", "", "", "", "", "",
                                       "", "", "99", ""}));
        // A null leaves its cell empty, not a blank text.
        QVERIFY(!s->cell(7, 4) || s->cell(7, 4)->kind == Cell::Empty);
        QCOMPARE(s->GetCellText(8, 1), QString());
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet()
    {
        checkSameWhenPadded(db(), 7, [&] { return sheetCells(*build()); });
    }

    void layoutOfTheList()
    {
        const std::unique_ptr<Sheet> built = build();
        const Sheet &s = *built;
        const QStringList headings{
            "Sr.",         "Center_Name", "SC_Name", "Screened_By", "ScreenedBy_Name", "Block_Name",
            "Enroll_Date", "Enroll_No",   "Child_Name", "Fname",    "Age",             "Month",
            "Days",        "Gender",      "Class",   "Screened",    "Condition",       "Screened_Date",
            "School_Going", "Mobile",     "Attend",  "PreExam",     "FOccupation",     "Card",
            "vc",          "ReferTo",     "EnrollEntry", "ScreenEntry"};
        QCOMPARE(headings.size(), Columns);
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= Columns; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            QCOMPARE(s.formatAt(5, c).font, heading);
            QVERIFY(s.hasColWidthSet(c));
            for (int r = 5; r <= 7; ++r) {
                if (r > 5)
                    QCOMPARE(s.formatAt(r, c).font, data);
                const CellFormat &fm = s.formatAt(r, c);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
            }
            QCOMPARE(s.formatAt(8, c), CellFormat{});
        }
        QCOMPARE(s.formatAt(5, 29), CellFormat{});
        QVERIFY(s.colWidth(1) < s.colWidth(9));
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
    }

    // The period's boundaries: no child in it, or the dates the wrong way round.
    void nothingFound_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("no child in the period") << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        QTest::newRow("from after to") << QDate(2026, 1, 20) << QDate(2026, 1, 10);
    }
    void nothingFound()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(from, to, &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString(" No Any Details"));
        QCOMPARE(result.notice->icon, Icon::Critical);
        QCOMPARE(result.notice->title, QString("Vintaro"));
        QCOMPARE(s->lastRow(), 4);
    }

    void periodOfOneDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("the from date") << QDate(2026, 1, 10) << QStringList{"A1"};
        QTest::newRow("the to date") << QDate(2026, 1, 20) << QStringList{"S2"};
        QTest::newRow("a day before") << QDate(2026, 1, 9) << QStringList{"A3"};
    }
    void periodOfOneDay()
    {
        QFETCH(QDate, day);
        QFETCH(QStringList, children);
        QCOMPARE(enrolmentsOf(*build(day, day)), children);
    }

    // A screened user code of no user stays as stored; a known one becomes the name.
    void userCodesBecomeNames()
    {
        db().exec("UPDATE Enroll_Master SET ScreenEntry = ?, EnrollEntry = NULL WHERE Enroll_No = 'A1'",
                  {QString::number(admin_)});
        db().exec("UPDATE Enroll_Master SET ScreenEntry = 'X7' WHERE Enroll_No = 'S2'");
        const QList<QStringList> rows = listed(*build());
        QCOMPARE(rows[0][26], QString());
        QCOMPARE(rows[0][27], QString("ADMIN"));
        QCOMPARE(rows[1][26], QString("99"));
        QCOMPARE(rows[1][27], QString("X7"));
    }

    // Many children: the serial numbers run on, the block spans them all.
    void aLongerList()
    {
        for (int i = 0; i < 40; ++i)
            enrol(QStringLiteral("L%1").arg(100 + i), QStringLiteral("CHILD %1").arg(i), QDate(2026, 1, 15));
        const std::unique_ptr<Sheet> s = build();
        const QList<QStringList> rows = listed(*s);
        QCOMPARE(rows.size(), 42);
        QCOMPARE(rows.last()[0], QString("42"));
        QCOMPARE(rows.last()[7], QString("S2"));
        QCOMPARE(s->formatAt(47, 28).bottom, (Edge{1, 16711680}));
        QCOMPARE(s->formatAt(48, 28), CellFormat{});
    }

    // Printed from the screen, a list of many pages: the page number prints
    // over no name or block, and every child prints once.
    void pageNumberPrintsClearOfTheList()
    {
        QStringList numbers{"A1", "S2"};
        for (int i = 0; i < 120; ++i) {
            numbers << QStringLiteral("L%1").arg(100 + i);
            enrol(numbers.last(), QStringLiteral("CHILD NUMBER %1 OF THE LIST").arg(i), QDate(2026, 1, 15));
        }
        auto f = open();
        pick(f->Combo1, "SCHOOL");
        f->Command1->click(); // Print comes on with a report
        f->Check1->click();
        QCOMPARE(enrolmentsOf(f->sheet()).size(), numbers.size());
        const QString pdf = dir_.filePath("children.pdf");
        PdfPrinting printing(pdf);
        f->Command2->click();
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(pdfInfo(pdf, "Pages").toInt() >= 4);
        QCOMPARE(overlappingWords(pdf), QStringList());
        const QString text = pdfText(pdf);
        for (const QString &no : numbers)
            QVERIFY2(text.count(QRegularExpression("\\b" + no + "\\b")) == 1, qPrintable(no));
    }

    // Without statistics SQLite would walk the date index and read a year of a
    // district's enrolments one by one; the list reads them in one pass instead,
    // and finds each child's centre and users through their indexes.
    void theEnrolmentsAreNotReadThroughTheDateIndex()
    {
        if (db().dialect() != Dialect::Sqlite)
            QSKIP("the other servers plan by their statistics");
        const QString plan = queryPlan(db(), consolidated::funderChildrenSql(Dialect::Sqlite),
                                       {consolidated::FunderProgramme, QDate(2026, 1, 10), QDate(2026, 1, 20)});
        QVERIFY2(!plan.contains("ix_enroll_date"), qPrintable(plan));
        QVERIFY2(plan.contains("ix_center_id_text"), qPrintable(plan));
        QVERIFY2(plan.contains("ix_user_code_text"), qPrintable(plan));
    }

    // Ticking the box lists the children under the title rows; Print and the
    // sheet's name stay as they were. Clearing it empties the whole sheet and
    // shows the grid lines.
    void tickingAndClearingTheBox()
    {
        auto f = open();
        pick(f->Combo1, "SCHOOL");
        f->Command1->click();
        f->sheet().SetCellText(20000, 120, "FAR AWAY");
        f->sheet().SetSheetName(1, "kept");
        f->Check1->click();
        QVERIFY(f->Check1->isChecked());
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 2), QString("Orlenfeld"));
        QVERIFY(s.GetCellText(3, 1).startsWith("School eye screening program consolidation report  From : 1/10/2026"));
        QCOMPARE(enrolmentsOf(s), (QStringList{"A1", "S2"}));
        QCOMPARE(s.GetCellText(20000, 120), QString());
        QCOMPARE(s.sheetName(), QString("kept"));
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(!s.showGridLines());
        QVERIFY(!QApplication::overrideCursor());

        f->Check1->click();
        QVERIFY(!f->Check1->isChecked());
        QCOMPARE(s.lastRow(), 0);
        QVERIFY(s.showGridLines());
        QCOMPARE(s.sheetName(), QString("kept"));
        QVERIFY(f->Command2->isEnabled());
    }

    // The other choices of the screen do not narrow the list.
    void otherChoicesDoNotNarrow()
    {
        auto f = open();
        pick(f->Combo1, "HOSPITAL");
        pick(f->Combo4, "SECOND PROGRAMME");
        pick(f->Combo2, "SANKUL");
        f->Combo3->setEditText("NOWHERE");
        f->Check1->click();
        QCOMPARE(enrolmentsOf(f->sheet()), (QStringList{"A1", "S2"}));
    }

    void emptyListShowsTheNotice()
    {
        auto f = open();
        f->DTPicker1->setDate(QDate(2025, 1, 1));
        f->DTPicker2->setDate(QDate(2025, 1, 31));
        ScriptedMessages msgs;
        msgs.expect(" No Any Details", Answer::Ok, "Vintaro");
        f->Check1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(f->sheet().lastRow(), 4);
        QCOMPARE(f->sheet().GetCellText(1, 2), QString("Orlenfeld"));
        // Once more after clearing: the list comes now that the period holds children.
        f->Check1->click();
        f->DTPicker1->setDate(QDate(2026, 1, 10));
        f->DTPicker2->setDate(QDate(2026, 1, 20));
        f->Check1->click();
        QCOMPARE(enrolmentsOf(f->sheet()).size(), 2);
    }

    // A failing statement ends in the error box with the normal pointer.
    void failureEndsInTheErrorBox()
    {
        auto f = open();
        db().exec("DROP TABLE Block_Master");
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        f->Check1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f->sheet().GetCellText(1, 2), QString("Orlenfeld"));
        QCOMPARE(f->sheet().GetCellText(5, 1), QString());
    }

    // Exported, the list reads back with its script and its dates.
    void listReadsBackFromTheWorkbook()
    {
        auto f = open();
        f->Check1->click();
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("funder.xls");
        dialogs.answer(path);
        f->Command4->click();
        const QJsonObject book = readXls(path);
        QCOMPARE(xlsCell(book, 5, 25)["value"].toString(), QString("vc"));
        QCOMPARE(xlsCell(book, 6, 9)["value"].toString(), QString("राहुल शर्मा"));
        QCOMPARE(xlsCell(book, 6, 7)["value"].toString(), QString("1/10/2026"));
        QCOMPARE(xlsCell(book, 7, 28)["value"].toString(), QString());
        // Row 1 is saved tall enough for a line of the hospital name's 15 points.
        QVERIFY(book["rowheights"]["1"].toArray()[0].toInt() >= 15 * 1.15 * 20);
    }
};

QTEST_MAIN(TestFunderList)
#include "tst_funderchildlist.moc"
