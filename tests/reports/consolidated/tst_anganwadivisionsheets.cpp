/*
 * Checks the four consolidated sheets (anganwadi overall and by programme, vision centre overall
 * and by sankul) cell by cell against figures worked out by hand. init gives each test a fresh
 * database with places, two blocks and one diagnosis per category. A fixture method then adds
 * centres, schools, screening summaries, enrolments, screenings and examinations, some
 * deliberately outside the date range or of another letter. build writes the title rows and runs a
 * builder. The expected table is breakdowns' per-block rows for serials 1 and 2 followed by
 * anganwadiRows or visionRows from serial 3 on. Further tests cover empty data, the sankul notice
 * and counts that stop a sheet partway.
 */
#include "SheetTestSupport.h"
#include "ConsolidatedTestSupport.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "common/AppError.h"
#include "common/db/ExamTables.h"
#include "reports/consolidated/ConsolidatedSheets.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::consolidated;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

using Table3 = QList<QStringList>;
using Builder = ReportResult (*)(const Db &, const ConsolidatedFilter &, Sheet &);

// The report range, January 2026; fixtures enrol children on From and on To, so both ends must
// count.
const QDate From(2026, 1, 1);
const QDate To(2026, 1, 31);
// One day before From, for records that must fall outside every sheet.
const QDate Before(2025, 12, 31);

// The font the closing row and the bold caption rows are expected to carry.
CellFont boldBlue()
{
    CellFont f;
    f.name = ReportFont;
    f.size = 10;
    f.bold = true;
    f.colour = Blue;
    return f;
}

} // namespace

// The anganwadi sheets (overall and of one programme) and the vision-centre
// sheets (overall and of one sankul), each on a hand-computed fixture.
class TestAnganwadiVisionSheets : public QObject
{
    Q_OBJECT

private:
    // Recreated by init and released by cleanup, so every test starts from an empty database.
    std::unique_ptr<TestDb> db_;
    Places p_{};
    qint64 north_ = 0, south_ = 0;
    // Diagnosis ids, one in each of categories 1 to 5 and one in category 9, filled in by init.
    qint64 refractive_ = 0, cataract_ = 0, squint_ = 0, vitaminA_ = 0, other_ = 0, unlisted_ = 0;

    const Db &db() const { return db_->db(); }

    // Enrols a child at the test's places; school and programme stay empty unless given.
    void enrol(const QString &no, const QDate &date, const QString &centre, const QString &school = {},
               const QString &programme = {})
    {
        Enrolment e;
        e.enrollNo = no;
        e.centreId = centre;
        e.places = p_;
        e.enrollDate = date;
        e.schoolId = school;
        e.programme = programme;
        addEnrolment(db(), e);
    }

    // by and condition are the stored codes, as in "AWW", "T", "OA" and "D", "N".
    void screen(const QString &no, const QString &by, const QString &condition)
    {
        Screening s;
        s.enrollNo = no;
        s.screenedBy = by;
        s.condition = condition;
        addScreening(db(), s);
    }

    // Adds one examination record to the hospital examination tables; each treatment code goes in
    // without further detail.
    void examine(const QString &no, const QString &eye, const QList<qint64> &diagnoses = {},
                 const QList<int> &treatments = {})
    {
        Examination e;
        e.enrollNo = no;
        e.eyeCondition = eye;
        e.diagnoses = diagnoses;
        for (const int t : treatments)
            e.treatments.append(Treatment{t, {}});
        addExamination(db(), ExamTables::hospital(), e);
    }

    // The counts are stored as text, which lets later tests overwrite them with texts that are no
    // numbers; the letter goes into locationId, so a summary of "H" is left out of the "V" sheets'
    // school counts.
    void summary(const QString &school, qint64 sankul, const QDate &date, int boys, int girls, int screenedBoys,
                 int screenedGirls, const QString &teachers, const QString &letter = "V")
    {
        ScreenedSchool s;
        s.schoolId = school;
        s.sankulId = sankul;
        s.date = date;
        s.totalBoys = QString::number(boys);
        s.totalGirls = QString::number(girls);
        s.screenedBoys = QString::number(screenedBoys);
        s.screenedGirls = QString::number(screenedGirls);
        s.trainedTeachers = teachers;
        s.locationId = letter;
        addScreenedSchool(db(), s);
    }

    // Only range and letter are set; programme and sankul stay at their defaults.
    ConsolidatedFilter filter(const QString &letter) const
    {
        ConsolidatedFilter f;
        f.from = From;
        f.to = To;
        f.letter = letter;
        return f;
    }

    // Returns the sheet even when the builder gives a notice, so a test can check what was
    // written; result receives the builder's ReportResult only when asked for.
    std::unique_ptr<Sheet> build(Builder builder, const ConsolidatedFilter &f, ReportResult *result = nullptr)
    {
        auto s = titledSheet();
        const ReportResult r = builder(db(), f, *s);
        if (result)
            *result = r;
        return s;
    }

    // The rows of the anganwadi sheets from serial 3 on, with the figures given.
    static Table3 anganwadiRows(const QStringList &figures, const QString &lastCaption)
    {
        // 23 captions, serials 3 to 25; only the last one differs, the overall sheet naming the
        // eye hospital and the programme sheet the VC.
        const QStringList captions = {
            "Total Number of  Children Enrolled in Anganwadi Screening",
            "Total Number of Children Screened By Anganwadi Worker",
            "Total Number of Children who missed Screening By Anganwadi Worker",
            "Total Number of Children who Identified as having Eye Defects by Anganwadi worker",
            "% of Children who were Screened by Anaganwadi Worker",
            "% of Children who missed Screening by Anaganwadi Worker",
            "% of Children who Identified as having Eye Defects by Anaganwadi Worker",
            "Total Number of Children who were Examined by Opthalmic Assistant",
            "Total Number of Children who missed Examination by Opthalmic Assistant",
            "Total Number of Children who were Confirmed as having eye defects by Opthalmic Assistant",
            "% of Children who missed Examination by Opthalmic Assistant",
            "% of Children who were Confirmed as having eye defects by Opthalmic Assistant",
            " Total Number of Children who were Confirmed as having Refractive Error by OA",
            "% of Children having Refractive Errors in Relation to the Children Screened in the Program",
            " Total Number of Children who were Confirmed as having Cataracts by OA",
            "% of Children having Cataracts in Relation to the Children Screened in the Program",
            " Total Number of Children who were Confirmed as having Squint by OA",
            "% of Children having Squint in Relation to the Children Screened in the Program",
            "% of Children having Squint in Relation to total no of Children with eye Defects",
            "Number of Children Suffering from Vitamin A Deficiency",
            "% of Children having Vitamin A Deficiency in Relation to total no. of Children Screened",
            "% of Children having Vitamin A Deficiency in Relation to total no. of with eye Defects",
            lastCaption,
        };
        Q_ASSERT(figures.size() == captions.size());
        Table3 rows;
        for (int i = 0; i < captions.size(); ++i)
            rows.append({QString::number(i + 3), captions.at(i), figures.at(i)});
        return rows;
    }

    // Vision sheets have 24 rows, serials 3 to 26, with an "other category" row after vitamin A
    // deficiency.
    static Table3 visionRows(const QStringList &figures)
    {
        const QStringList captions = {
            "Total Number of  Children Enrolled Trough Vision Center",
            "Total Number of Children Screened By Teacher",
            "Total Number of Children who missed Screening By Teacher",
            "Total Number of Children who Identified as having Eye Defects by Trained Teacher",
            "% of Children who were Screened by Trained Teacher",
            "% of Children who missed Screening by Trained Teacher",
            "% of Children who Identified as having Eye Defects by Trained Teacher",
            "Total Number of Children who were Examined by Opthalmic Assistant",
            "Total Number of Children who missed Examination by Opthalmic Assistant",
            "Total Number of Children who were Confirmed as having eye defects by Opthalmic Assistant",
            "% of Children who missed Examination by Opthalmic Assistant",
            "% of Children who were Confirmed as having eye defects by Opthalmic Assistant",
            " Total Number of Children who were Confirmed as having Refractive Error by OA",
            "% of Children having Refractive Errors in Relation to the Children Screened in the Program",
            " Total Number of Children who were Confirmed as having Cataracts by OA",
            "% of Children having Cataracts in Relation to the Children Screened in the Program",
            " Total Number of Children who were Confirmed as having Squint by OA",
            "% of Children having Squint in Relation to the Children Screened in the Program",
            "% of Children having Squint in Relation to total no of Children with eye Defects",
            "Number of Children Suffering from Vitamin A Deficiency",
            "Number of Children having other Category",
            "% of Children having Vitamin A Deficiency in Relation to total no. of Children Screened",
            "% of Children having Vitamin A Deficiency in Relation to total no. of with eye Defects",
            "Number of Children advised to come to Eye Hospital for Treatment",
        };
        Q_ASSERT(figures.size() == captions.size());
        Table3 rows;
        for (int i = 0; i < captions.size(); ++i)
            rows.append({QString::number(i + 3), captions.at(i), figures.at(i)});
        return rows;
    }

    // The rows from sheet row 5 up to serial 3: the header, serial 1 with one row per block and
    // its total, then serial 2 the same way; with k1 and k2 block rows the anganwadi serial 3
    // lands in row 10 + k1 + k2.
    static Table3 breakdowns(const QString &first, const QList<QStringList> &firstBlocks, const QString &firstTotal,
                             const QList<QStringList> &secondBlocks, const QString &secondTotal)
    {
        Table3 rows{{"Sr.", "Particulars", "Data"}, {"1", first, ""}};
        for (const QStringList &b : firstBlocks)
            rows.append({"", b.at(0), b.at(1)});
        rows.append({"", "Total :- ", firstTotal});
        rows.append({"2", "Number of Trained Teacher", ""});
        for (const QStringList &b : secondBlocks)
            rows.append({"", b.at(0), b.at(1)});
        rows.append({"", "Total :- ", secondTotal});
        return rows;
    }

    // Anganwadi centres in two blocks; the fixture of the anganwadi sheet.
    void anganwadiFixture()
    {
        // AW5 sits in block 9999, which init never adds: it appears in no block row, yet its
        // children 191 to 200 count in every child figure; AW4's only enrolment falls before the
        // range.
        for (const auto &[id, block, workers] :
             {std::tuple{"AW1", north_, "3"}, {"AW2", north_, " 2 "}, {"AW3", south_, "4"}, {"AW4", south_, "7"},
              {"AW5", qint64(9999), "5"}}) {
            addAnganwadi(db(), id, QString("CENTRE ") + id, block);
            // The worker counts are texts; " 2 " checks that blanks around a number are accepted.
            db().exec("UPDATE Anganwadi_Center SET No_of_TAww = ? WHERE AW_ID = ?", {QString(workers), QString(id)});
        }
        Db::Transaction tx(db());
        // 200 enrolments: 150 screened by anganwadi workers (12 with defects), 20
        // by teachers, 30 not screened.
        for (int i = 1; i <= 200; ++i) {
            const QString no = QString("A%1").arg(i);
            // Children on From and on To check that both ends of the range count.
            enrol(no, i == 1 ? From : (i == 200 ? To : QDate(2026, 1, 15)),
                  i <= 80 ? "AW1" : i <= 150 ? "AW2" : i <= 190 ? "AW3" : "AW5");
            if (i <= 150)
                screen(no, "AWW", i <= 12 ? "D" : "N");
            else if (i <= 170)
                screen(no, "T", "N");
        }
        // Children 1 to 8 examined, 1 and 2 twice (the second record not confirming);
        // 9 to 12 not examined.
        examine("A1", "D", {refractive_, refractive_}, {3});
        examine("A1", "N", {refractive_});
        examine("A2", "D", {}, {3});
        examine("A2", "N");
        examine("A3", "D", {refractive_}, {3});
        examine("A4", "D", {refractive_}, {7});
        examine("A5", "D", {cataract_}, {4});
        examine("A6", "D", {squint_});
        examine("A7", "D", {squint_});
        examine("A8", "D");
        // Outside the sheet: before the range (at a centre covered by nothing else),
        // and of another letter.
        enrol("A201", Before, "AW4");
        screen("A201", "AWW", "D");
        examine("A201", "D", {vitaminA_}, {3});
        // V1 is of another letter, so neither it nor its vitamin A entry counts.
        enrol("V1", From, "AW1");
        screen("V1", "AWW", "D");
        examine("V1", "D", {vitaminA_}, {3});
        tx.commit();
    }

    // Vision-centre schools in two blocks and their screening summaries.
    void visionFixture()
    {
        addSchool(db(), "SC1", "SCHOOL ONE", north_, 0);
        addSchool(db(), "SC2", "SCHOOL TWO", south_, 0);
        addSchool(db(), "SC3", "SCHOOL THREE", north_, 0);
        addSchool(db(), "SC4", "SCHOOL FOUR", south_, 0);
        // The in-range summaries: 150+100+120+130 gives the 500 enrolled and 130+90+100+80 the 400
        // screened.
        summary("SC1", p_.sankul, From, 150, 100, 130, 90, "2");
        summary("SC2", p_.sankul, To, 120, 130, 100, 80, "3");
        // Outside the range: in the breakdowns only; SC3 summarised twice.
        summary("SC3", p_.sankul, QDate(2025, 6, 1), 40, 40, 30, 30, "1");
        // Both SC3 summaries add their teachers: north's 5 is SC1's 2 plus 1 and 2.
        summary("SC3", p_.sankul, QDate(2025, 7, 1), 40, 40, 30, 30, "2");
        // Another letter.
        summary("SC4", p_.sankul, From, 50, 50, 50, 50, "9", "H");

        Db::Transaction tx(db());
        // 20 children found with defects by teachers; 15 examined once each, 12 of
        // the records confirming.
        for (int i = 1; i <= 30; ++i) {
            const QString no = QString("V%1").arg(i);
            enrol(no, From, "VC1", "SC1");
            if (i <= 20)
                screen(no, "T", "D");
            else if (i <= 25)
                screen(no, "OA", "N");
        }
        // Category counts 6, 1, 2, 1 and 3; referrals 4.
        const QList<QList<qint64>> diagnoses = {
            {refractive_, refractive_, other_}, {refractive_}, {refractive_}, {refractive_}, {refractive_},
            {refractive_, unlisted_}, {cataract_}, {squint_}, {squint_}, {vitaminA_}, {other_}, {other_},
            {refractive_}, {cataract_}, {}};
        // Records 1 to 12 confirm and 13 to 15 do not, so V13's refractive and V14's cataract
        // entries add nothing; treatment 4 on V1 to V3 (twice each) and on V13 gives the advice
        // figure of 4, one per record.
        for (int i = 1; i <= 15; ++i)
            examine(QString("V%1").arg(i), i <= 12 ? "D" : "N", diagnoses.at(i - 1),
                    i <= 3 ? QList<int>{4, 4} : (i == 13 ? QList<int>{4} : QList<int>{3, 6}));
        // Another letter, and outside the range.
        enrol("A1", From, "VC1", "SC1");
        screen("A1", "T", "D");
        examine("A1", "D", {refractive_}, {4});
        enrol("V99", Before, "VC1", "SC1");
        screen("V99", "T", "D");
        examine("V99", "D", {refractive_}, {4});
        tx.commit();
    }

    // Schools of two programmes; returns the filter of the first.
    ConsolidatedFilter programmeFixture()
    {
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('P1', 'FIRST PROGRAMME', 'Y'), ('P2', 'SECOND PROGRAMME', 'Y')");
        addSchool(db(), "SC1", "SCHOOL ONE", north_, 0, "P1");
        addSchool(db(), "SC2", "SCHOOL TWO", south_, 0, "P2"); // attached to another programme
        addSchool(db(), "SC3", "SCHOOL THREE", south_, 0, "P1");
        // The breakdowns take north 4 from SC1 and south 3 from SC2; SC3's 9 never shows.
        for (const auto &[id, teachers] : {std::pair{"SC1", "4"}, {"SC2", "3"}, {"SC3", "9"}})
            db().exec("UPDATE School_Master SET No_of_TTeacher = ? WHERE SC_ID = ?", {QString(teachers), QString(id)});
        // Ten enrolments of the programme: five of SC1, three of SC2, two without a
        // school; eight screened by anganwadi workers (three with defects), two not.
        for (int i = 1; i <= 10; ++i) {
            const QString no = QString("A%1").arg(i);
            // SC2 belongs to P2, yet the P1 enrolments naming it put it in the south block row.
            enrol(no, From, "AW1", i <= 5 ? "SC1" : (i <= 8 ? "SC2" : QString()), "P1");
            if (i <= 8)
                screen(no, "AWW", i <= 3 ? "D" : "N");
        }
        // SC3 is named only outside the range or by another programme, whose
        // examinations count nowhere on this sheet.
        enrol("A11", Before, "AW1", "SC3", "P1");
        enrol("A12", From, "AW1", "SC3", "P2");
        screen("A12", "AWW", "D");
        examine("A12", "D", {refractive_}, {7});

        auto f = filter("A");
        f.programmeCode = "P1";
        return f;
    }

    // A sankul's summaries and the children of its schools; returns its filter.
    ConsolidatedFilter sankulFixture()
    {
        // The sankul's summaries: SC1 of the letter in the range, SC2 of another
        // letter outside the range (its children still pair with it); SC3 belongs
        // to another sankul.
        const qint64 otherSankul = addSankul(db(), "OTHER SANKUL", p_.block);
        addSchool(db(), "SC1", "SCHOOL ONE", north_, 0);
        addSchool(db(), "SC2", "SCHOOL TWO", south_, 0);
        addSchool(db(), "SC3", "SCHOOL THREE", south_, 0);
        summary("SC1", p_.sankul, From, 40, 30, 35, 25, "2");
        // SC2's summary is of "H" and before the range, so SC2 is no school covered, but V41 of
        // SC2 still counts among the 41 found with defects.
        summary("SC2", p_.sankul, Before, 10, 10, 5, 5, "1", "H");
        // A summary of another sankul counts nowhere here.
        summary("SC3", otherSankul, From, 100, 100, 100, 100, "5");
        Db::Transaction tx(db());
        // 40 children of SC1 found with defects and confirmed: 3 with vitamin A
        // deficiency, 7 with another category.
        for (int i = 1; i <= 40; ++i) {
            const QString no = QString("V%1").arg(i);
            enrol(no, From, "VC1", "SC1");
            screen(no, "T", "D");
            // Every child confirms; V1 alone has treatment 4, the one advice on the sheet.
            examine(no, "D", i <= 3 ? QList<qint64>{vitaminA_} : (i <= 10 ? QList<qint64>{other_} : QList<qint64>{}),
                    i == 1 ? QList<int>{4} : QList<int>{});
        }
        // V41 has no examination: it is the one missed examination, 1 of 41 or 2.44%.
        enrol("V41", From, "VC1", "SC2");
        screen("V41", "T", "D");
        // V42's school is of the other sankul and V43 has no school: neither counts.
        enrol("V42", From, "VC1", "SC3");
        screen("V42", "T", "D");
        examine("V42", "D", {vitaminA_}, {4});
        enrol("V43", From, "VC1");
        screen("V43", "T", "D");
        examine("V43", "D", {vitaminA_}, {4});
        tx.commit();

        auto f = filter("V");
        f.sankulId = p_.sankul;
        return f;
    }

private Q_SLOTS:
    // Fixes the default locale, so texts formatted through it match the expected ones, such as
    // "33.33%", on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        p_ = addPlaces(db());
        // The padded, mixed-case block name is expected on the sheets as "north block".
        north_ = addBlock(db(), "  North Block ", p_.district);
        south_ = addBlock(db(), "SOUTH", p_.district);
        refractive_ = addDiagnosis(db(), "MYOPIA", 1);
        cataract_ = addDiagnosis(db(), "CONGENITAL CATARACT", 2);
        squint_ = addDiagnosis(db(), "ESOTROPIA", 3);
        vitaminA_ = addDiagnosis(db(), "BITOT'S SPOT", 4);
        other_ = addDiagnosis(db(), "CHALAZION", 5);
        // Category 9 is outside the listed categories; V6's entry of it adds to no figure.
        unlisted_ = addDiagnosis(db(), "NOT IN THE CATEGORY LIST", 9);
    }

    void cleanup() { db_.reset(); }

    void anganwadiSheet()
    {
        anganwadiFixture();
        ReportResult result;
        const auto s = build(GetAnganwadiRpt, filter("A"), &result);
        QVERIFY(!result.notice);
        // North covers AW1 and AW2 with 3 and 2 workers; south covers only AW3 with 4, since AW4's
        // enrolment is before the range; AW5 has no block row.
        Table3 expected = breakdowns("Number of Anganwadi Center Covered", {{"north block", "2"}, {"south", "1"}},
                                     "3", {{"north block", "5"}, {"south", "4"}}, "9");
        // 150 of 200 screened is 75%, the 30 unscreened 15%, the 12 defects 6%; 8 of the 12 were
        // examined in 10 records, 8 confirming, so the 4 missed are 33.33% and 8 of 10 is 80%;
        // screened shares divide by 150, squint's 2 of 8 confirmed is 25%, and the last figure
        // counts the records of A1 to A3, each with treatment 3.
        expected << anganwadiRows({"200", "150", "30", "12", "75%", "15%", "6%", "10", "4", "8", "33.33%", "80%",
                                   "5", "3.33%", "1", "0.67%", "2", "1.33%", "25%", "0", "0%", "0%", "3"},
                                  "Number of Children advised to come to Eye Hospital for Treatment");
        COMPARE_TABLE(*s, expected);
        // Serial 3 in row 10 + k1 + k2, the last row 32 + k1 + k2.
        QCOMPARE(s->GetCellText(14, 1), QString("3"));
        // Two block rows in each breakdown: 32 + 2 + 2.
        QCOMPARE(s->lastRow(), 36);
        QCOMPARE(result.rows, 31);
        // The closing format draws a blue bottom edge under the last figure.
        QCOMPARE(s->formatAt(36, 3).bottom, (Edge{1, Blue}));
    }

    void anganwadiSheetOfEnrolmentsMadeByThisProgram()
    {
        // Enrolments made here name their centre in Center_Master1: the sheet
        // looks them up among the anganwadi centres and finds none, while every
        // child figure counts them. Condition "D" set by a teacher without an
        // examination counts as a missed examination but not as a defect found by
        // the anganwadi worker, and a record confirming the defect of a child
        // screened normal is no examination of a defected child: both shares pass 100%.
        const qint64 centre = addScreeningCentre(db(), "CENTRE NORTH", p_.sankul);
        addAnganwadi(db(), "AW1", "CENTRE ONE", north_);
        for (const char *no : {"A1", "A2", "A3", "A4"})
            enrol(no, From, QString::number(centre));
        screen("A1", "AWW", "D");
        screen("A2", "T", "D");
        screen("A3", "T", "D");
        screen("A4", "AWW", "N");
        examine("A1", "N");
        examine("A4", "D");
        examine("A4", "D");
        const auto s = build(GetAnganwadiRpt, filter("A"));
        Table3 expected = breakdowns("Number of Anganwadi Center Covered", {}, "0", {}, "0");
        expected << anganwadiRows({"4", "2", "0", "1", "50%", "0%", "25%", "1", "2", "2", "200%", "200%", "0", "0%",
                                   "0", "0%", "0", "0%", "0%", "0", "0%", "0%", "0"},
                                  "Number of Children advised to come to Eye Hospital for Treatment");
        COMPARE_TABLE(*s, expected);
        // No block rows, so serial 3 follows the two totals directly, in row 10.
        QCOMPARE(s->GetCellText(10, 1), QString("3"));
    }

    void programmeSheet()
    {
        const auto s = build(GetAnganwadiProgrammeRpt, programmeFixture());
        // South is SC2, named by P1 enrolments though attached to P2; SC3 is named only before the
        // range or by P2.
        Table3 expected = breakdowns("Number of Anganwadi Center Covered", {{"north block", "1"}, {"south", "1"}},
                                     "2", {{"north block", "4"}, {"south", "3"}}, "7");
        // Serials 14, 21 and 24 divide by figures of 0: their cells stay empty.
        expected << anganwadiRows({"10", "8", "2", "3", "80%", "20%", "30%", "0", "3", "0", "100%", "", "0", "0%",
                                   "0", "0%", "0", "0%", "", "0", "0%", "", "0"},
                                  "Number of Children advised to come to VC for Treatment");
        COMPARE_TABLE(*s, expected);
        QCOMPARE(s->formatAt(s->lastRow(), 3).bottom, (Edge{1, Blue}));
    }

    void programmeSheetCountsTheAdviceToComeToTheVisionCentre()
    {
        // P1 is not in Programme_Master here, and the enrolment still counts.
        enrol("A1", From, "AW1", {}, "P1");
        screen("A1", "AWW", "D");
        // The first record carries 7 and 3, the second 7 alone; the figure of 2 counts both
        // records.
        examine("A1", "D", {}, {7, 3});
        examine("A1", "D", {}, {7});
        auto f = filter("A");
        f.programmeCode = "P1";
        const auto s = build(GetAnganwadiProgrammeRpt, f);
        // With no block rows the last serial, 25, is in row 32.
        QCOMPARE(s->GetCellText(32, 2), QString("Number of Children advised to come to VC for Treatment"));
        QCOMPARE(s->GetCellText(32, 3), QString("2"));
        QCOMPARE(s->GetCellText(17, 3), QString("2")); // serial 10: both records examined
        QCOMPARE(s->GetCellText(19, 3), QString("2")); // serial 12: both confirm
    }

    void aSheetWithoutDataRunsToItsEnd()
    {
        // No programme chosen, no enrolment of the empty programme code: every
        // figure 0, every share of a whole of 0 empty, and the closing format.
        enrol("A1", From, "AW1", {}, "P1");
        const auto s = build(GetAnganwadiProgrammeRpt, filter("A"));
        Table3 expected = breakdowns("Number of Anganwadi Center Covered", {}, "0", {}, "0");
        expected << anganwadiRows({"0", "0", "0", "0", "", "", "", "0", "0", "0", "", "", "0", "", "0", "", "0",
                                   "", "", "0", "", "", "0"},
                                  "Number of Children advised to come to VC for Treatment");
        COMPARE_TABLE(*s, expected);
        // 32 + 0 + 0: the last serial's row.
        QCOMPARE(s->lastRow(), 32);
        QCOMPARE(s->formatAt(32, 1).font, boldBlue());
        QCOMPARE(s->formatAt(32, 3).bottom, (Edge{1, Blue}));
    }

    void visionCentreSheet()
    {
        visionFixture();
        const auto s = build(GetVisionCenterRpt, filter("V"));
        // North has SC1 and SC3, teachers 2 + 1 + 2; south has SC2 with 3, SC4 being of "H".
        Table3 expected = breakdowns("Number of School Covered", {{"north block", "2"}, {"south", "1"}}, "3",
                                     {{"north block", "5"}, {"south", "3"}}, "8");
        // 20 defects of 400 screened is 5%; 15 records leave 5 of 20 unexamined (25%) and 12
        // confirm (80%); refractive 6 is V1 to V6 once each, 1.5% of 400; squint's 2 of 12 is
        // 16.67%, vitamin A's 1 of 12 is 8.33%; other 3 is V1, V11 and V12.
        expected << visionRows({"500", "400", "100", "20", "80%", "20%", "5%", "15", "5", "12", "25%", "80%", "6",
                                "1.5%", "1", "0.25%", "2", "0.5%", "16.67%", "1", "3", "0.25%", "8.33%", "4"});
        COMPARE_TABLE(*s, expected);
        QCOMPARE(s->lastRow(), 37); // 33 + a + b
        QCOMPARE(s->formatAt(37, 3).bottom, (Edge{1, Blue}));
        // Rows 6 and 10 are the captions of serials 1 and 2.
        for (const int row : {6, 10})
            QCOMPARE(s->formatAt(row, 2).font, boldBlue());
    }

    void visionCentreSheetWithMoreScreenedThanOnTheRoll()
    {
        addSchool(db(), "SC1", "SCHOOL ONE", north_, 0);
        // 21 boys and 21 girls screened out of 20 each: 42 of 40.
        summary("SC1", p_.sankul, From, 20, 20, 21, 21, "1");
        enrol("V1", From, "VC1", "SC1");
        screen("V1", "T", "D");
        const auto s = build(GetVisionCenterRpt, filter("V"));
        // Nothing is held at 0 or 100%: 40 − 42 is −2, 42/40 is 105%, −2/40 is −5%.
        QCOMPARE(s->GetCellText(14, 3), QString("-2"));   // serial 5
        QCOMPARE(s->GetCellText(16, 3), QString("105%")); // serial 7
        QCOMPARE(s->GetCellText(17, 3), QString("-5%"));  // serial 8
    }

    void visionCentreSheetWithoutSummariesOfTheRange()
    {
        // The sums over no summary are 0, not a stop.
        addSchool(db(), "SC1", "SCHOOL ONE", north_, 0);
        // Before the range: the school still has its breakdown rows, but no child figure comes
        // from it.
        summary("SC1", p_.sankul, Before, 20, 20, 20, 20, "1");
        const auto s = build(GetVisionCenterRpt, filter("V"));
        QCOMPARE(s->GetCellText(12, 1), QString("3"));
        QCOMPARE(s->GetCellText(12, 3), QString("0"));
        QCOMPARE(s->GetCellText(14, 3), QString("0"));
        // Serial 7 divides by the 0 enrolled and stays empty.
        QCOMPARE(s->GetCellText(16, 3), QString(""));
        // 33 + 1 + 1; serial 26 closes the sheet.
        QCOMPARE(s->lastRow(), 35);
        QCOMPARE(s->GetCellText(35, 1), QString("26"));
    }

    // A count text that is no number stops the sheet, and so do counts whose sum
    // leaves the range of a count, never with a wrapped total. The message names
    // the school whose count it is (SC? here: of two, the one counted second).
    void countTextsThatStopTheSheet_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stopRow");
        QTest::addColumn<QString>("message");
        const QString summary = " in the screening summary of school SC? ";
        const QString noNumber = summary + "is not a number: \"2x\".";
        // Serial 2 sums the teachers in row 9, serial 3 the boys and girls in row 12, serial 4 the
        // screened in row 13.
        QTest::newRow("trained teachers") << QStringList{"No_ofT_teacher"} << "2x" << 9
                                          << "The number of trained teachers" + noNumber;
        QTest::newRow("boys") << QStringList{"TNo_of_Boys"} << "2x" << 12 << "The number of boys" + noNumber;
        QTest::newRow("girls screened") << QStringList{"Screened_Girls"} << "2x" << 13
                                        << "The number of girls screened" + noNumber;
        const QString largest = "9223372036854775806";
        const QString past = summary + "takes the total past the largest count: \"" + largest + "\".";
        // Both schools carry the text and both count for teachers, so the two together pass the
        // largest count.
        QTest::newRow("trained teachers of two schools past the largest count")
            << QStringList{"No_ofT_teacher"} << largest << 9 << "The number of trained teachers" + past;
        // Only SC1 is in range, so boys plus girls of that one summary pass it, and the message
        // names the girls, added second.
        QTest::newRow("boys and girls past the largest count")
            << QStringList{"TNo_of_Boys", "TNo_of_Girls"} << largest << 12 << "The number of girls" + past;
        QTest::newRow("boys and girls screened past the largest count")
            << QStringList{"Screened_Boys", "Screened_Girls"} << largest << 13 << "The number of girls screened" + past;
    }
    void countTextsThatStopTheSheet()
    {
        QFETCH(QStringList, columns);
        QFETCH(QString, text);
        QFETCH(int, stopRow);
        QFETCH(QString, message);
        // The two rows past the largest count need a text longer than ten characters, which only
        // SQLite stores.
        if (text.size() > 10 && db().dialect() != Dialect::Sqlite)
            QSKIP("Only SQLite stores a count text of more than ten characters.");
        addSchool(db(), "SC1", "SCHOOL ONE", north_, 0);
        summary("SC1", p_.sankul, From, 20, 20, 20, 20, "1");
        addSchool(db(), "SC2", "SCHOOL TWO", north_, 0);
        summary("SC2", p_.sankul, Before, 20, 20, 20, 20, "1"); // in the breakdowns only
        // No WHERE: both summaries get the text.
        for (const QString &column : columns)
            db().exec(QString("UPDATE Screened_School SET %1 = ?").arg(column), {text});
        auto s = titledSheet();
        try {
            GetVisionCenterRpt(db(), filter("V"), *s);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.number(), GenericFailure);
            // The id is masked so the test holds whichever school the builder counts second.
            QCOMPARE(QString(e.description()).replace(QRegularExpression("SC[12]"), "SC?"), message);
        }
        // The rows above stay, the failing row shows its serial and caption only.
        QCOMPARE(s->lastRow(), stopRow);
        QVERIFY(!s->GetCellText(stopRow, 1).isEmpty());
        QVERIFY(!s->GetCellText(stopRow, 2).isEmpty());
        QCOMPARE(s->GetCellText(stopRow, 3), QString());
        // A left edge of style 0 on row 6 shows the closing format was not drawn.
        QCOMPARE(s->formatAt(6, 1).left.style, 0); // no closing format
    }

    void anganwadiWorkersThatAreNoNumberStopTheSheet()
    {
        addAnganwadi(db(), "AW1", "CENTRE ONE", north_);
        db().exec("UPDATE Anganwadi_Center SET No_of_TAww = 'two' WHERE AW_ID = 'AW1'");
        enrol("A1", From, "AW1");
        auto s = titledSheet();
        try {
            GetAnganwadiRpt(db(), filter("A"), *s);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.description(), QString("The number of trained anganwadi workers of anganwadi centre AW1 "
                                              "is not a number: \"two\"."));
        }
        // The sheet stops at serial 2's caption in row 9, after the header, serial 1, one block
        // row and its total.
        QCOMPARE(s->lastRow(), 9);
        QCOMPARE(s->GetCellText(9, 2), QString("Number of Trained Teacher"));
    }

    void visionCentreSankulSheet()
    {
        const auto s = build(GetVisionCenterSankulRpt, sankulFixture());
        // Only SC1 is covered; SC2's summary is of "H" and before the range, SC3's of another
        // sankul.
        Table3 expected = breakdowns("Number of School Covered", {{"north block", "1"}}, "1", {{"north block", "2"}},
                                     "2");
        // SC1's summary gives 70 enrolled and 60 screened; the 41 found with defects are V1 to
        // V41, 68.33% of 60; 40 examined and confirming leave V41 as the missed 1 (2.44% of 41);
        // vitamin A's 3 is 5% of 60 and 7.5% of 40; the advice 1 is V1.
        expected << visionRows({"70", "60", "10", "41", "85.71%", "14.29%", "68.33%", "40", "1", "40", "2.44%",
                                "100%", "0", "0%", "0", "0%", "0", "0%", "0%", "3", "7", "5%", "7.5%", "1"});
        COMPARE_TABLE(*s, expected);
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        for (const char *sheet : {"anganwadi", "anganwadi programme", "vision centre", "vision centre sankul"})
            QTest::newRow(sheet) << QString(sheet);
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(QString, sheet);
        Builder builder = GetAnganwadiRpt;
        ConsolidatedFilter f = filter("A");
        if (sheet == "anganwadi") {
            anganwadiFixture();
        } else if (sheet == "anganwadi programme") {
            builder = GetAnganwadiProgrammeRpt;
            f = programmeFixture();
        } else if (sheet == "vision centre") {
            builder = GetVisionCenterRpt;
            f = filter("V");
            visionFixture();
        } else {
            builder = GetVisionCenterSankulRpt;
            f = sankulFixture();
        }
        // The lambda rebuilds the whole sheet, so each call gives the cells of the database as it
        // is at that moment.
        checkSameWhenPadded(db(), 25, [&] { return sheetCells(*build(builder, f)); });
    }

    void aSchoolSummarisedTwiceInTheSankul()
    {
        addSchool(db(), "SC4", "SCHOOL FOUR", south_, 0);
        summary("SC4", p_.sankul, From, 10, 10, 10, 10, "1");
        summary("SC4", p_.sankul, Before, 10, 10, 10, 10, "2");
        enrol("V50", From, "VC1", "SC4");
        screen("V50", "T", "D");
        examine("V50", "D", {refractive_}, {4});
        examine("V50", "D", {refractive_});
        enrol("V51", From, "VC1", "SC4");
        screen("V51", "T", "D");
        auto f = filter("V");
        f.sankulId = p_.sankul;
        // One block row in each breakdown, so serial n sits in row n + 9.
        const auto s = build(GetVisionCenterSankulRpt, f);
        const QList<std::pair<int, QString>> cells = {
            {7, "1"},   // one school...
            {10, "3"},  // ...with the teachers of both summaries
            {12, "20"}, // serial 3: the summary of the range only
            {15, "4"},  // serial 6: each child twice
            {19, "4"},  // serial 10: two records twice
            {20, "2"},  // serial 11: V51 twice
            {21, "4"},  // serial 12
            {24, "1"},  // serial 15: the child once
            {35, "1"},  // serial 26
        };
        for (const auto &[row, figure] : cells)
            QCOMPARE(s->GetCellText(row, 3), figure);
    }

    void sankulSheetWithoutASankul()
    {
        visionFixture();
        ReportResult result;
        // The fixture has data, yet without a sankul the builder only returns a notice.
        const auto s = build(GetVisionCenterSankulRpt, filter("V"), &result);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("Select Sankul Name First"));
        QCOMPARE(result.notice->title, QString("Vintaro"));
        QCOMPARE(result.notice->icon, Icon::Question);
        // Nothing below the title rows.
        QCOMPARE(s->lastRow(), 4);
        QCOMPARE(s->GetCellText(5, 1), QString());
    }
};

QTEST_MAIN(TestAnganwadiVisionSheets)
#include "tst_anganwadivisionsheets.moc"
