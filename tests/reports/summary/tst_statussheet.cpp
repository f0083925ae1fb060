#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "reports/summary/Form3.h"
#include "reports/summary/Register.h"
#include "reports/summary/StatusSheet.h"
#include "common/sheet/SheetPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// The data rows (row 6 on), columns 1 to 22.
QList<QStringList> listed(const Sheet &s)
{
    return listedRows(s, 6, 22);
}

QStringList row(const QStringList &child, const QString &tt, const QString &oa, const QStringList &refraction,
                const QString &diagnoses, const QString &treatments, const QString &mrNo, const QString &hospital)
{
    QStringList r = child;
    r << tt << oa << (refraction.isEmpty() ? QStringList(8, QString()) : refraction) << diagnoses << treatments
      << mrNo << hospital;
    return r;
}

const QList<QStringList> Expected{
    row({"1", "A1", "ZOYA", "ZOYA PARENT", "7", "F", "2", "ASHA SCHOOL"}, "", "Absent", {}, "", "", "", ""),
    row({"2", "H12", "ARUN", "", "8", "M", "3", "ASHA SCHOOL"}, "Defected", "Normal",
        {"-1.00", "-0.50", "90", "6/9", "-1.25", "", "", "6/12"}, "MYOPIA,MYOPIA,SQUINT",
        "SPECTACLE PRESCRIBED,REFER TO EYE HOSPITAL", "MR7", "ESOTROPIA,MYOPIA"),
    row({"3", "S2", "MEERA", "MEERA PARENT", "8", "M", "3", "BAL SCHOOL"}, "", "Defected",
        {"", "", "", "6/6", "", "", "", "6/6"}, "", "", "MR7", "ESOTROPIA,MYOPIA"),
    row({"4", "S3", "KIRAN", "KIRAN PARENT", "9", "F", "4", "BAL SCHOOL"}, "Defected", "Absent", {}, "", "",
        "MR404", ""),
    row({"5", "S4", "LATA", "LATA PARENT", "10", "M", "5", "BAL SCHOOL"}, "", "Absent", {}, "", "", "", "")};

} // namespace

class TestStatusSheet : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<TestDb> hospital_;
    QTemporaryDir dir_;
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    Places p_{}, p2_{};

    const Db &db() const { return db_->db(); }
    const Db &hospital() const { return hospital_->db(); }

    void enrol(const QString &no, const QString &name, const QString &school,
               const QDate &date = QDate(2026, 1, 15), const Places *places = nullptr)
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        const int n = no.mid(1).toInt();
        e.age = 6 + n % 5;
        e.gender = n % 2 ? "F" : "M";
        e.cls = QString::number(1 + n % 5);
        e.centreId = "1";
        e.places = places ? *places : p_;
        e.enrollDate = date;
        e.schoolId = school;
        addEnrolment(db(), e);
    }

    std::unique_ptr<Sheet> build()
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, "Turnup Child List");
        const ReportResult r =
            summary::StatusSheet(db(), hospital(), {p_.block, QDate(2026, 1, 10), QDate(2026, 1, 20)}, *s);
        [&] {
            QVERIFY(!r.notice);
            QCOMPARE(r.rows, int(listed(*s).size()));
        }();
        return s;
    }

    std::unique_ptr<Form3> open(const QString &block = "BLOCK")
    {
        auto f = openReport<Form3>(context_, QDate(2026, 1, 10), QDate(2026, 1, 20));
        if (!block.isEmpty())
            pick(f->Combo1, block);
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
        TAMBERLO_FRESH_DB_INTO(hospital_, schema::Kind::HospitalRecords);
        context_ = ScreenContext{};
        context_.main = db();
        context_.hospital = hospital();
        context_.settings.exportFolder = dir_.filePath("exports");
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));

        p_ = addPlaces(db());
        p2_ = addPlaces(db(), " 2");
        const qint64 centre = addScreeningCentre(db(), "CENTRE", p_.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", p_.block, centre);
        addSchool(db(), "SC2", "BAL SCHOOL", p_.block, centre);
        const qint64 myopia = addDiagnosis(db(), "MYOPIA", 1);
        const qint64 squint = addDiagnosis(db(), "SQUINT", 3);

        // Never screened, never examined, no number; on the from date.
        enrol("A1", "ZOYA", "SC1", QDate(2026, 1, 10));
        // Screened with a defect; two hospital records: the second one's result and
        // refraction, both records' diagnoses and treatments; a missing parent's name.
        enrol("H12", "ARUN", "SC1", QDate(2026, 1, 20));
        db().exec("UPDATE Enroll_Master SET Fname = NULL WHERE Enroll_No = 'H12'");
        addScreening(db(), {.enrollNo = "H12", .condition = "D"});
        addExamination(db(), ExamTables::hospital(),
                       {.enrollNo = "H12", .eyeCondition = "D", .leSph = "-2.00", .leVa = "6/18", .reSph = "-2.00",
                        .reVa = "6/18", .diagnoses = {myopia}, .treatments = {{2, "F"}}});
        addExamination(db(), ExamTables::hospital(),
                       {.enrollNo = "H12", .eyeCondition = "N", .leSph = "-1.25", .leVa = "6/12", .reSph = "-1.00",
                        .reCyl = "-0.50", .reAxis = "90", .reVa = "6/9", .diagnoses = {squint, myopia},
                        .treatments = {{4}}});
        markAttended(db(), "H12", "MR7");
        // Screened normal, examined with a defect; the same number as H12.
        enrol("S2", "MEERA", "SC2");
        addScreening(db(), {.enrollNo = "S2", .condition = "N"});
        addExamination(db(), ExamTables::hospital(), {.enrollNo = "S2", .leVa = "6/6", .reVa = "6/6"});
        markAttended(db(), "S2", "MR7");
        // Screened with a defect, examined only at a camp; a number the hospital
        // does not know.
        enrol("S3", "KIRAN", "SC2");
        addScreening(db(), {.enrollNo = "S3", .condition = "D"});
        addExamination(db(), ExamTables::camp(), {.enrollNo = "S3", .diagnoses = {myopia}, .treatments = {{4}}});
        markAttended(db(), "S3", "MR404");
        // An empty number: never looked up, though the hospital has blank numbers.
        enrol("S4", "LATA", "SC2");
        markAttended(db(), "S4", "");

        // Not listed: no school, a school the master does not know, outside the
        // dates, another block.
        enrol("V5", "ANIL", QString());
        enrol("S6", "BINA", "SC9");
        enrol("S7", "CHETAN", "SC1", QDate(2026, 1, 21));
        enrol("S8", "DEV", "SC1", QDate(2026, 1, 15), &p2_);

        addIcdCode(hospital(), "H52.1", "MYOPIA");
        addIcdCode(hospital(), "H50.0", "ESOTROPIA");
        addIcdCode(hospital(), "H25.9", "SENILE CATARACT");
        addHospitalDiagnosis(hospital(), "MR7  ", "H52.1");
        addHospitalDiagnosis(hospital(), "MR7", "H50.0");
        addHospitalDiagnosis(hospital(), "MR70", "H25.9");
        addHospitalDiagnosis(hospital(), "   ", "H25.9");
        addHospitalDiagnosis(hospital(), "", "H25.9");
    }

    void cleanup()
    {
        clock_.reset();
        hospital_.reset();
        db_.reset();
    }

    // One row per child of the block and range with a known school, by
    // enrolment number; the hospital's diagnoses once per row, also where two
    // children share a number.
    void statusSheet()
    {
        const std::unique_ptr<Sheet> s = build();
        const QStringList headings{"Sr.",    "Enroll No", "Child Name", "F/M Name", "Age",          "Gender",
                                   "Class",  "School",    "Screening_TT", "Screening_OA", "RE_Sph", "RE_Cyl",
                                   "RE_Axis", "RE_VA",    "LE_Sph",     "LE_Cyl",   "LE_Axis",      "LE_VA",
                                   "Diag_OA", "Treatment_OA", "Turnup", "Diag_Hospital"};
        for (int c = 1; c <= 22; ++c)
            QCOMPARE(s->GetCellText(5, c), headings[c - 1]);
        QCOMPARE(listed(*s), Expected);
    }

    // Identifiers that an older installation stored with trailing blanks, the
    // hospital's diagnosis codes too, give the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet()
    {
        checkSameWhenPadded(db(), 6, [&] { return sheetCells(*build()); }, hospital());
    }

    // A block of a district holds a great many children: they are read from an
    // index in the sheet's order, without a sort and without reading the table.
    void theChildrenAreReadFromAnIndexAlone()
    {
        const QString plan =
            queryPlan(db(), summary::statusChildrenSql(db().dialect()), {QDate(2026, 1, 10), QDate(2026, 1, 20), p_.block});
        QVERIFY2(readsFromIndexAlone(plan, "ix_enroll_block_sheet"), qPrintable(plan));
        QVERIFY2(!plan.contains("TEMP B-TREE") && !plan.contains("Sort"), qPrintable(plan));
    }

    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too; a row of Latin names keeps the default height.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("கிருஷ்ணன்");
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'S3'", {name});
        const std::unique_ptr<Sheet> s = build();
        const auto [row, col] = cellContaining(*s, name);
        QVERIFY(row > 5);
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QCOMPARE(savedRowHeight(*s, row + 1, dir_.filePath("names.xls")), Sheet::DefaultRowHeight);
    }

    void layoutOfTheSheet()
    {
        const std::unique_ptr<Sheet> built = build();
        const Sheet &s = *built;
        const int last = 10;
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        const Edge thin{1, 16711680};
        // Only the headings wider than their fixed columns wrap.
        QList<int> wrapped;
        for (int c = 1; c <= 22; ++c)
            if (s.formatAt(5, c).wrap)
                wrapped << c;
        // Age and the refraction headings but LE_VA: here "RE_Axis" and "LE_Axis"
        // print over the border at 1800 units, in gnumeric the others lose
        // their last letter.
        QCOMPARE(wrapped, (QList<int>{5, 11, 12, 13, 14, 15, 16, 17}));
        for (int c = 1; c <= 22; ++c) {
            QCOMPARE(s.formatAt(5, c).font, heading);
            for (int r = 5; r <= last; ++r) {
                const CellFormat &f = s.formatAt(r, c);
                QVERIFY(f.left == thin && f.right == thin && f.top == thin && f.bottom == thin);
                QCOMPARE(f.horizontal, HAlign::General);
                QCOMPARE(f.wrap, r == 5 && wrapped.contains(c));
                if (r > 5)
                    QCOMPARE(f.font, data);
            }
            QCOMPARE(s.formatAt(last + 1, c), CellFormat{});
            QVERIFY(s.hasColWidthSet(c));
        }
        QCOMPARE(s.colWidth(1), 1500);
        QCOMPARE(s.colWidth(5), 1000);
        for (int c = 11; c <= 18; ++c)
            QCOMPARE(s.colWidth(c), 1800);
        QVERIFY(s.colWidth(20) > s.colWidth(21)); // the treatments outrun "Turnup"
        for (int r = 6; r <= last; ++r)
            QVERIFY(!s.hasRowHeight(r));
        QCOMPARE(s.sheetName(), QString("Sheet1"));
    }

    // Every heading prints inside its cell, whole: one wider than the column the
    // sheet fixes wraps in a taller heading row, between words ("RE_" over
    // "Axis"), and its column keeps its width.
    void headingsPrintInsideTheirCells()
    {
        const std::unique_ptr<Sheet> s = build();
        QCOMPARE(s->colWidth(13), 1800);
        QVERIFY(s->rowHeight(5) > Sheet::DefaultRowHeight);
        const QString pdf = dir_.filePath("status.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(*s, true));
        QCOMPARE(cellsPrintedOutside(pdf, *s, 5, 1, 22), QStringList());
        QCOMPARE(printedText(printedLines(pdf, *s, 5, 13)), (QStringList{"RE_", "Axis"}));
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerSummaryScreens(registry);
        const ScreenFactory make = registry.find("Form3");
        QVERIFY(make);
        const std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<Form3 *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("Form3"));
    }

    void openingState()
    {
        Form3 f(context_);
        showActive(f);
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        QCOMPARE(items(f.Combo1), (QStringList{"BLOCK", "BLOCK 2"}));
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 3, 2));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 3, 2));
        QCOMPARE(f.Label1->text(), QString("Slect Block"));
        QCOMPARE(f.Label2->text(), QString("Select Date"));
        QCOMPARE(f.Label7->text(), QString("Processing........."));
        QVERIFY(f.Label7->isHidden());
        QVERIFY(f.Animation1->isHidden());
        QVERIFY(!f.Command2->isEnabled());
        QCOMPARE(f.Command2->toolTip(), QString("Print the Report"));
        QCOMPARE(f.Command2->text(), QString());
        QVERIFY(f.Command4->isHidden());
        QCOMPARE(f.Command1->text(), QString("&Get"));
        QCOMPARE(f.Command3->text(), QString("&Close"));
        QCOMPARE(f.sheet().lastRow(), 0);
    }

    // Get: the dated title and the sheet; the busy label and bar gone again;
    // Print stays off and F8 shows no export.
    void getThroughTheWindow()
    {
        auto f = open();
        showActive(f.get());
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), QString("Turnup Child List From : 1/10/2026 To :1/20/2026"));
        QCOMPARE(listed(s), Expected);
        QVERIFY(f->Label7->isHidden());
        QVERIFY(f->Animation1->isHidden());
        QVERIFY(!f->Command2->isEnabled());
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        QVERIFY(!QApplication::overrideCursor());

        // A range without children: the heading row and its borders, no message.
        f->DTPicker1->setDate(QDate(2025, 1, 1));
        f->DTPicker2->setDate(QDate(2025, 1, 31));
        f->Command1->click();
        QCOMPARE(s.GetCellText(5, 22), QString("Diag_Hospital"));
        QCOMPARE(s.GetCellText(6, 2), QString());
        QCOMPARE(s.formatAt(5, 22).bottom, (Edge{1, 16711680}));
    }

    void failures_data()
    {
        QTest::addColumn<bool>("pickBlock");
        QTest::addColumn<QString>("box");
        QTest::newRow("no block chosen") << false << "3021 ";
        QTest::newRow("hospital connection not open") << true << "";
    }
    // The error box shows while the busy label is still up; then the label and
    // bar go, the pointer is normal and the title rows stay.
    void failures()
    {
        QFETCH(bool, pickBlock);
        QFETCH(QString, box);
        if (pickBlock)
            context_.hospital = Db("status_never_opened");
        auto f = open(pickBlock ? "BLOCK" : "");
        showActive(f.get());
        ScriptedMessages msgs;
        msgs.expectStartsWith(box);
        bool busyWhileShown = false;
        msgs.whileShown = [&](const ScriptedMessages::Seen &) {
            busyWhileShown = f->Label7->isVisible() && f->Animation1->isVisible();
        };
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QVERIFY(busyWhileShown);
        QVERIFY(f->Label7->isHidden());
        QVERIFY(f->Animation1->isHidden());
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("Turnup Child List From : 1/10/2026 To :1/20/2026"));
        QCOMPARE(f->sheet().GetCellText(6, 1), QString());
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestStatusSheet)
#include "tst_statussheet.moc"
