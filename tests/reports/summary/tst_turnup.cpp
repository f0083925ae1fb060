/*
 * Tests the turnup child list: summary::TurnupList builds a sheet from a main database and a
 * hospital-records database, and the frmturnup window drives the same report. init rebuilds both
 * databases before each test and fills places, schools, screened-school register rows and
 * diagnoses. It then enrols children, some meant to be listed and others each left out by one
 * condition, and loads the hospital's ICD codes and diagnoses. The helpers enrol, examine, build
 * and open wrap the fixture calls, and build uses a fixed filter of 10 to 20 January 2026 on the
 * first block. cleanup releases the clock and both databases after every test.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/db/Connection.h"
#include "reports/summary/Register.h"
#include "reports/summary/TurnupList.h"
#include "reports/summary/frmturnup.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// The border expected on all four sides of every heading and data cell of the list;
// layoutOfTheList and nothingFound compare whole edges against it.
const Edge Thin{1, 16711680};

// The data rows (row 6 on), columns 1 to 11.
QList<QStringList> listed(const Sheet &s)
{
    return listedRows(s, 6, 11);
}

// The rows of the fixture's list, as the sheet shows them.
const QList<QStringList> Expected{
    {"1", "MR1", "ZOYA", "ZOYA PARENT", "7", "F", "2", "BAL SCHOOL", "SANKUL", "MYOPIA", "ESOTROPIA,MYOPIA"},
    {"2", "MR2", "ARUN", "ARUN PARENT", "6", "M", "1", "ASHA SCHOOL", "EAST SANKUL", "MYOPIA,SQUINT",
     "CONGENITAL CATARACT,CONGENITAL CATARACT"},
    {"3", "MR2", "ARUN", "ARUN PARENT", "6", "M", "1", "ASHA SCHOOL", "SANKUL", "MYOPIA,SQUINT",
     "CONGENITAL CATARACT,CONGENITAL CATARACT"},
    {"4", "MR3", "MEERA", "MEERA PARENT", "8", "M", "3", "BAL SCHOOL", "SANKUL", "CATARACT", "MYOPIA,MYOPIA"},
    {"5", "MR3", "KIRAN", "KIRAN PARENT", "9", "F", "4", "BAL SCHOOL", "SANKUL", "", "MYOPIA,MYOPIA"},
    {"6", "MR404", "LATA", "LATA PARENT", "10", "M", "5", "BAL SCHOOL", "SANKUL", "", ""}};

} // namespace

// Each slot runs against databases that init rebuilds, so a test may change rows
// (nameInAnIndianScript, the padding test) without touching the next one.
class TestTurnup : public QObject
{
    Q_OBJECT

private:
    // The main database: places, schools, enrolments and examinations.
    std::unique_ptr<TestDb> db_;
    // The hospital-records database, with ICD codes and diagnoses by medical record number; the
    // report reads it through its own connection.
    std::unique_ptr<TestDb> hospital_;
    // Holds the export folder, the printed PDF and the saved workbook; it lives for the whole test
    // case, so each test uses its own file names.
    QTemporaryDir dir_;
    // Fixed at 2 March 2026, 10:00; openingState expects both date pickers to show that day.
    std::unique_ptr<FixedClock> clock_;
    // Handed to every window and registry factory; init points it at both databases and the export
    // folder.
    ScreenContext context_;
    // p_ is the first country-to-sankul chain, whose block the filter uses; p2_ is a second chain
    // whose names end in " 2", giving BLOCK 2.
    Places p_{}, p2_{};
    // Diagnosis_Master keys set in init and passed to examine.
    qint64 myopia_ = 0, squint_ = 0, cataract_ = 0;

    const Db &db() const { return db_->db(); }
    const Db &hospital() const { return hospital_->db(); }

    // A child of the first block; age, gender and class follow from the number.
    void enrol(const QString &no, const QString &name, const QString &school,
               const QDate &date = QDate(2026, 1, 15), const Places *places = nullptr)
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        // Drops the location letter: "S10" gives 10, so age 6 + 10 % 5 = 6, gender M and class 1,
        // as ARUN's rows show; "S1" gives age 7, F and class 2.
        const int n = no.mid(1).toInt();
        e.age = 6 + n % 5;
        e.gender = n % 2 ? "F" : "M";
        e.cls = QString::number(1 + n % 5);
        e.centreId = "1";
        // Defaults to the first block, the one the filter uses; S9 passes p2_ to fall outside it.
        e.places = places ? *places : p_;
        e.enrollDate = date;
        e.schoolId = school;
        addEnrolment(db(), e);
    }

    // Adds one examination with the given diagnosis keys and treatment codes; the default hospital
    // tables are the ones the report reads, while camp tables keep S11 out.
    void examine(const QString &no, const QList<qint64> &diagnoses, const QList<int> &treatments,
                 const ExamTables &tables = ExamTables::hospital())
    {
        Examination x;
        x.enrollNo = no;
        x.diagnoses = diagnoses;
        // Each code becomes a treatment with an empty remark, which the fixture stores as NULL.
        for (int code : treatments)
            x.treatments.append(Treatment{code});
        addExamination(db(), tables, x);
    }

    // Both ends of the range count: S1 on the 10th and S10 on the 20th are listed, and S8 on the
    // 9th is not.
    summary::TurnupFilter filter(const QString &letter = "S") const
    {
        return {letter, p_.block, QDate(2026, 1, 10), QDate(2026, 1, 20)};
    }

    // Writes the standard title rows first, so the headings land in row 5 and the data from row 6,
    // then reads the hospital records from hospitalDb.
    std::unique_ptr<Sheet> build(const Db &hospitalDb, const QString &letter = "S")
    {
        auto s = std::make_unique<Sheet>();
        writeTitleRows(*s, "Turnup Child List");
        const ReportResult r = summary::TurnupList(db(), hospitalDb, filter(letter), *s);
        // QVERIFY returns from the function it sits in, which must return void; the lambda lets a
        // notice fail the test while build still returns the sheet.
        [&] { QVERIFY(!r.notice); }();
        return s;
    }

    // Opens the window on the filter dates and picks type and block by text; an empty string
    // leaves that combo unpicked, as requiredChoices needs.
    std::unique_ptr<frmturnup> open(const QString &type = "SCHOOL", const QString &block = "BLOCK")
    {
        auto f = openReport<frmturnup>(context_, QDate(2026, 1, 10), QDate(2026, 1, 20));
        if (!type.isEmpty())
            pick(f->Combo1, type);
        if (!block.isEmpty())
            pick(f->Combo2, block);
        return f;
    }

    // The hospital's records of the fixture, into a hospital database.
    static void hospitalRecords(const Db &h)
    {
        addIcdCode(h, "H52.1", "MYOPIA");
        addIcdCode(h, "H50.0", "ESOTROPIA");
        addIcdCode(h, "Q12.0", "CONGENITAL CATARACT");
        addIcdCode(h, "H25.9", "SENILE CATARACT");
        addHospitalDiagnosis(h, "MR1", "H52.1");
        addHospitalDiagnosis(h, "MR1", "H50.0");
        addHospitalDiagnosis(h, "MR1", "H52.1"); // recorded twice, listed once
        addHospitalDiagnosis(h, "MR1", "Z99.9"); // a code the master does not know
        addHospitalDiagnosis(h, "MR2", "Q12.0");
        addHospitalDiagnosis(h, "MR3      ", "H52.1"); // kept padded, as older records are
        // MR30 belongs only to S6, which is not listed, so this code never reaches the sheet.
        addHospitalDiagnosis(h, "MR30", "H25.9");
        addHospitalDiagnosis(h, "  ", "H25.9");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The title's dates are written in this locale's short form, which getThroughTheWindow and
        // hospitalConnectionNotOpen compare as 1/10/2026.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        // Both databases are created fresh for each test, so a test's changes never reach the
        // next.
        TAMBERLO_FRESH_DB_INTO(db_);
        TAMBERLO_FRESH_DB_INTO(hospital_, schema::Kind::HospitalRecords);
        // Reset first, so that a changed setting such as an unopened hospital connection does not
        // carry over.
        context_ = ScreenContext{};
        context_.main = db();
        context_.hospital = hospital();
        // Exports go under the temporary folder; printsInLandscape checks that printing leaves it
        // empty.
        context_.settings.exportFolder = dir_.filePath("exports");
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));

        p_ = addPlaces(db());
        p2_ = addPlaces(db(), " 2");
        // A second sankul in the same block; SC1 is registered in both, which lists ARUN twice.
        const qint64 east = addSankul(db(), "EAST SANKUL", p_.block);
        const qint64 centre = addScreeningCentre(db(), "CENTRE", p_.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", p_.block, centre);
        addSchool(db(), "SC2", "BAL SCHOOL", p_.block, centre);
        // SC3 gets no Screened_School row, so S7 stays out of the list.
        addSchool(db(), "SC3", "UNREGISTERED SCHOOL", p_.block, centre);
        addScreenedSchool(db(), {.schoolId = "SC1", .sankulId = p_.sankul, .centreId = centre});
        addScreenedSchool(db(), {.schoolId = "SC1", .sankulId = east, .centreId = centre});
        addScreenedSchool(db(), {.schoolId = "SC2", .sankulId = p_.sankul, .centreId = centre});
        myopia_ = addDiagnosis(db(), "MYOPIA", 1);
        squint_ = addDiagnosis(db(), "SQUINT", 3);
        cataract_ = addDiagnosis(db(), "CATARACT", 2);

        // Listed: on the from date; on the to date with two referring records and
        // a school registered in two sankuls; two children under one number; a
        // number the hospital does not know, with no examination diagnosis.
        enrol("S1", "ZOYA", "SC2", QDate(2026, 1, 10));
        // S1 carries treatments 2 and 4; S6 below differs from the listed children by having only
        // 2.
        examine("S1", {myopia_}, {2, 4});
        markAttended(db(), "S1", "MR1");
        enrol("S10", "ARUN", "SC1", QDate(2026, 1, 20));
        examine("S10", {myopia_}, {4});
        // Two examinations give ARUN's Diagnosis cell "MYOPIA,SQUINT".
        examine("S10", {squint_}, {4});
        markAttended(db(), "S10", "MR2");
        enrol("S2", "MEERA", "SC2");
        examine("S2", {cataract_}, {4});
        markAttended(db(), "S2", "MR3");
        enrol("S3", "KIRAN", "SC2");
        examine("S3", {}, {4});
        // S2 and S3 share MR3, so each of their rows carries the hospital's MYOPIA twice, once for
        // each row under that number.
        markAttended(db(), "S3", "MR3");
        enrol("S4", "LATA", "SC2");
        examine("S4", {}, {4});
        // MR404 is not in the hospital records and S4 has no examination diagnosis, so both
        // diagnosis cells of LATA's row are empty.
        markAttended(db(), "S4", "MR404");

        // Not listed: not attended; not referred to the eye hospital; a school
        // without a register row; outside the dates; another block; only a camp
        // record referred; another location type.
        enrol("S5", "ANIL", "SC2");
        examine("S5", {myopia_}, {4});
        enrol("S6", "BINA", "SC2");
        examine("S6", {myopia_}, {2});
        markAttended(db(), "S6", "MR30");
        enrol("S7", "CHETAN", "SC3");
        examine("S7", {myopia_}, {4});
        markAttended(db(), "S7", "MR1");
        enrol("S8", "DEV", "SC2", QDate(2026, 1, 9));
        examine("S8", {myopia_}, {4});
        markAttended(db(), "S8", "MR1");
        enrol("S9", "ESHA", "SC2", QDate(2026, 1, 15), &p2_);
        examine("S9", {myopia_}, {4});
        markAttended(db(), "S9", "MR1");
        enrol("S11", "FARAH", "SC2");
        // The only record sits in the camp tables, which the report does not read.
        examine("S11", {myopia_}, {4}, ExamTables::camp());
        markAttended(db(), "S11", "MR1");
        // The V letter keeps GOPAL out of the school list; he appears only in anotherLocationType.
        enrol("V12", "GOPAL", "SC2");
        examine("V12", {squint_}, {4});
        markAttended(db(), "V12", "MR2");

        hospitalRecords(hospital());
    }

    void cleanup()
    {
        // Released in the reverse order of creation.
        clock_.reset();
        hospital_.reset();
        db_.reset();
    }

    // The referred children who attended, by enrolment number as text, once per
    // sankul of their school; the examination's diagnoses; the hospital's under
    // the trimmed number, once for every row listed under that number.
    void turnupList()
    {
        // Rows come in the text order of enrolment numbers, S1, S10, S2, S3, S4, with ARUN under
        // EAST SANKUL and then SANKUL, as Expected lists them.
        const std::unique_ptr<Sheet> s = build(hospital());
        const QStringList headings{"Sr.", "Mr_No", "Child Name", "F/M Name", "Age", "Gender",
                                   "Class", "School", "Sankul", "Diagnosis", "H. Diagnosis"};
        // Row 5 carries the headings, right under the title rows.
        for (int c = 1; c <= 11; ++c)
            QCOMPARE(s->GetCellText(5, c), headings[c - 1]);
        QCOMPARE(listed(*s), Expected);
    }

    void anotherLocationType()
    {
        // With the vision-centre letter only GOPAL is listed; MR2 now has a single row, so its
        // hospital diagnosis appears once, not twice as in the school list.
        const QList<QStringList> rows = listed(*build(hospital(), "V"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][2], QString("GOPAL"));
        QCOMPARE(rows[0][9], QString("SQUINT"));
        QCOMPARE(rows[0][10], QString("CONGENITAL CATARACT"));
    }

    // Identifiers that an older installation stored with trailing blanks, the
    // hospital's diagnosis codes too, give the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::newRow("schools") << "S";
        QTest::newRow("vision centres") << "V";
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(QString, letter);
        // Compares every cell before and after both databases are padded, for this row's letter.
        checkSameWhenPadded(db(), 6, [&] { return sheetCells(*build(hospital(), letter)); }, hospital());
    }

    // Without statistics SQLite would walk a block's children and look through
    // every referral for each one, which grows with the square of a district;
    // it starts from the referrals instead.
    void theChildrenAreFoundFromTheReferrals()
    {
        // Only SQLite's plan is checked; using the block index would mean starting from the
        // block's children.
        if (db().dialect() != Dialect::Sqlite)
            QSKIP("the other servers plan by their statistics");
        // The parameters follow the statement's order: from date, to date, a pattern on the
        // enrolment number's letter, and the block.
        const QString plan = queryPlan(db(), summary::turnupChildrenSql(Dialect::Sqlite),
                                       {QDate(2026, 1, 10), QDate(2026, 1, 20), "V%", p_.block});
        QVERIFY2(!plan.contains("ix_enroll_block"), qPrintable(plan));
    }

    // A child named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("அனில் குமார்");
        // Only S4's name changes, so the rest of the list stays as in Expected.
        db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'S4'", {name});
        const std::unique_ptr<Sheet> s = build(hospital());
        const auto [row, col] = cellContaining(*s, name);
        // A row past 5 shows that the name was found in the list, not in the title rows.
        QVERIFY(row > 5);
        // Saves the workbook and returns a description of any text that the row height cuts; empty
        // means none is cut.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void layoutOfTheList()
    {
        const std::unique_ptr<Sheet> built = build(hospital());
        const Sheet &s = *built;
        // The heading row 5 plus six data rows end at row 11.
        const int last = 11;
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= 11; ++c) {
            QCOMPARE(s.formatAt(5, c).font, heading);
            for (int r = 5; r <= last; ++r) {
                const CellFormat &f = s.formatAt(r, c);
                QVERIFY(f.left == Thin && f.right == Thin && f.top == Thin && f.bottom == Thin);
                if (r > 5)
                    QCOMPARE(f.font, data);
                // Columns 7 to 11 are left-aligned, and columns 1 to 6 keep General alignment.
                QCOMPARE(f.horizontal, c >= 7 ? HAlign::Left : HAlign::General);
                // "Mr_No" and "Gender" are wider than their columns of 1700 and 1600
                // in a spreadsheet program.
                QCOMPARE(f.wrap, c >= 7 || (r == 5 && (c == 2 || c == 6)));
            }
            // The row below the list has no formatting, so borders and fonts stop at the last row.
            QCOMPARE(s.formatAt(last + 1, c), CellFormat{});
        }
        for (const auto &[c, width] : {std::pair{1, 1500}, std::pair{2, 1700}, std::pair{5, 1600},
                                       std::pair{6, 1600}, std::pair{7, 1500}, std::pair{8, 7000},
                                       std::pair{11, 7000}})
            QCOMPARE(s.colWidth(c), width);
        // Column 3's width depends on the names, so only that it is set and its order against
        // column 4 are checked.
        QVERIFY(s.hasColWidthSet(3));
        QVERIFY(s.colWidth(4) > s.colWidth(3)); // "MEERA PARENT" outruns "Child Name"
        for (int r = 5; r <= last; ++r)
            QVERIFY(s.hasRowHeight(r));
    }

    // Numbers are looked up many to a statement; each number's list is complete.
    void hospitalDiagnosesOfManyNumbers()
    {
        // 1200 numbers the hospital does not know, plus a padded copy of MR3, an empty string and
        // a second MR1.
        QStringList numbers;
        for (int i = 0; i < 1200; ++i)
            numbers << QString("N%1").arg(i);
        numbers << "MR1" << " MR3 " << "MR2" << "" << "MR1";
        addHospitalDiagnosis(hospital(), "N777", "H50.0");
        addHospitalDiagnosis(hospital(), "N1100  ", "Q12.0");
        const QHash<QString, QStringList> found = summary::HospitalDiagnoses(hospital(), numbers);
        // Only the five numbers with records appear, MR1, MR3, MR2, N777 and N1100; keys are
        // trimmed, so " MR3 " gives MR3 and the padded N1100 record is still found.
        QCOMPARE(found.size(), 5);
        // The duplicate MYOPIA collapses and the unknown Z99.9 is dropped, which leaves two
        // descriptions in sorted order.
        QCOMPARE(found.value("MR1"), (QStringList{"ESOTROPIA", "MYOPIA"}));
        QCOMPARE(found.value("MR3"), QStringList{"MYOPIA"});
        QCOMPARE(found.value("MR2"), QStringList{"CONGENITAL CATARACT"});
        QCOMPARE(found.value("N777"), QStringList{"ESOTROPIA"});
        QCOMPARE(found.value("N1100"), QStringList{"CONGENITAL CATARACT"});
        QVERIFY(!found.contains(""));
        // An empty list of numbers gives an empty result.
        QVERIFY(summary::HospitalDiagnoses(hospital(), {}).isEmpty());
    }

    // The hospital's records reached through the ODBC data source "Melvo".
    void hospitalThroughOdbc()
    {
        const auto env = QProcessEnvironment::systemEnvironment();
        ConnectionSettings s;
        s.driver = DriverKind::Odbc;
        s.dsn = env.value("TAMBERLO_TEST_ODBC_HOSPITAL_DSN");
        // Without a data source the test skips, unless the environment promised a server, and then
        // it fails.
        if (s.dsn.isEmpty()) {
            if (TestDb::serverRequired())
                QFAIL("TAMBERLO_TEST_ODBC_HOSPITAL_DSN is unset but a server was promised");
            QSKIP("no ODBC data source for the hospital records");
        }
        s.login = env.value("TAMBERLO_TEST_PG_USER");
        s.password = env.value("TAMBERLO_TEST_PG_PASSWORD");
        // One schema per backend and process keeps runs that happen at the same time apart.
        const QString schemaName = QString("turnup_%1_%2").arg(TestDb::backend()).arg(QCoreApplication::applicationPid());
        {
            // Scoped so that the admin handle is gone before closeConnection drops the connection.
            const Db admin = openConnection(s, "turnup_odbc_admin");
            admin.exec(QString("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemaName));
            admin.exec(QString("CREATE SCHEMA %1").arg(schemaName));
        }
        closeConnection("turnup_odbc_admin");
        // Every statement on the working connection then runs in the new schema.
        s.initSql = QString("SET search_path TO %1").arg(schemaName);
        {
            const Db melvo = openConnection(s, "turnup_odbc");
            schema::upgrade(melvo, schema::Kind::HospitalRecords);
            hospitalRecords(melvo);
            const std::unique_ptr<Sheet> sheet = build(melvo);
            // Dropped before the comparison, because a failing QCOMPARE returns at once and would
            // leave the schema behind.
            melvo.exec(QString("DROP SCHEMA %1 CASCADE").arg(schemaName));
            QCOMPARE(listed(*sheet), Expected);
        }
        closeConnection("turnup_odbc");
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerSummaryScreens(registry);
        // The factory registered under the form's name; it is empty when there is none.
        const ScreenFactory make = registry.find("frmturnup");
        QVERIFY(make);
        const std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmturnup *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("Turnup Child List"));
    }

    void openingState()
    {
        frmturnup f(context_);
        showActive(f);
        // Focus starts on the type combo, and both pickers show the fixed clock's day.
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 3, 2));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 3, 2));
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(items(f.Combo2), (QStringList{"BLOCK", "BLOCK 2"}));
        // Nothing is picked on opening, which is why open picks both by text.
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QCOMPARE(f.Combo2->currentIndex(), -1);
        QCOMPARE(f.Label1->text(), QString("Turn up Child List"));
        QCOMPARE(f.Label2->text(), QString("Select Type"));
        QCOMPARE(f.Label3->text(), QString("Select Block"));
        // Print stays off until a Get has filled the sheet.
        QVERIFY(!f.Command2->isEnabled());
        QCOMPARE(f.Command2->text(), QString());
        QCOMPARE(f.Command2->toolTip(), QString("Print"));
        QCOMPARE(f.Command1->toolTip(), QString("Generate Report"));
        QCOMPARE(f.Command3->toolTip(), QString("Exit"));
        QVERIFY(f.Command4->isHidden());
        QCOMPARE(f.sheet().lastRow(), 0);
    }

    void requiredChoices_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no type") << "" << "BLOCK" << "Select  Type !!!" << "Combo1";
        QTest::newRow("no block") << "SCHOOL" << "" << "Select Block !!!" << "Combo2";
    }
    void requiredChoices()
    {
        QFETCH(QString, type);
        QFETCH(QString, block);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto f = open(type, block);
        showActive(f.get());
        // Focus is moved away first, so the check below shows that the window moves it to the
        // missing choice.
        f->Command3->setFocus();
        ScriptedMessages msgs;
        // The box must carry exactly this text, and it is answered with OK.
        msgs.expect(message, Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused Get writes nothing to the sheet and leaves Print off.
        QCOMPARE(f->sheet().lastRow(), 0);
        QVERIFY(!f->Command2->isEnabled());
    }

    // Get: the dated title, the list, the tab named after the block, Print on.
    void getThroughTheWindow()
    {
        auto f = open();
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        // The dates appear in the en_US short form set in initTestCase.
        QCOMPARE(s.GetCellText(3, 1), QString("Turnup Child List From : 1/10/2026 To :1/20/2026"));
        QCOMPARE(listed(s), Expected);
        // The tab is named after the chosen block, followed by REPORT.
        QCOMPARE(s.sheetName(), QString("BLOCK REPORT"));
        QVERIFY(f->Command2->isEnabled());
        // The busy cursor is restored once Get finishes.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Nothing found: no message, the heading row with its borders, named, Print on.
    void nothingFound()
    {
        // No enrolment in BLOCK 2 has the hospital type, so only the headings are written.
        auto f = open("HOSPITAL", "BLOCK 2");
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(5, 11), QString("H. Diagnosis"));
        QCOMPARE(s.GetCellText(6, 1), QString());
        QCOMPARE(s.formatAt(5, 11).bottom, Thin);
        QCOMPARE(s.sheetName(), QString("BLOCK 2 REPORT"));
        QVERIFY(f->Command2->isEnabled());
    }

    // A hospital connection that did not open: the error box at Get, the title
    // rows stay, the tab keeps its name and Print stays off.
    void hospitalConnectionNotOpen()
    {
        // A Db named after a connection that was never opened.
        context_.hospital = Db("turnup_never_opened");
        auto f = open();
        ScriptedMessages msgs;
        // Any text is accepted here; the checks below look at the title, the icon and the wording.
        msgs.expectStartsWith("");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QVERIFY(msgs.last().text.contains("not open"));
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("Turnup Child List From : 1/10/2026 To :1/20/2026"));
        QCOMPARE(f->sheet().GetCellText(6, 1), QString());
        // The tab keeps its default name, so it is named only after a run that succeeds.
        QCOMPARE(f->sheet().sheetName(), QString("Sheet1"));
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Print: landscape without grid lines, no staging workbook; F8 shows no Export.
    void printsInLandscape()
    {
        auto f = open();
        f->Command1->click();
        showActive(f.get());
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        const QString pdf = dir_.filePath("turnup.pdf");
        // Sends the print to the PDF file and counts the dialogs shown.
        PdfPrinting printing(pdf);
        f->Command2->click();
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(printing.landscapeOffered);
        QVERIFY(f->sheet().printSettings().landscape);
        QVERIFY(!f->sheet().printSettings().gridLines);
        QVERIFY(pdfText(pdf).contains("ESOTROPIA,MYOPIA"));
        // An export folder that is absent or empty means that printing used no staging workbook.
        QVERIFY(!QDir(dir_.filePath("exports")).exists() || QDir(dir_.filePath("exports")).isEmpty());
    }
};

// Creates the application object the window tests need and runs every slot of TestTurnup.
QTEST_MAIN(TestTurnup)
#include "tst_turnup.moc"
