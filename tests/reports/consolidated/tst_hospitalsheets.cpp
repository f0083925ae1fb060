/*
 * Checks the four consolidated hospital sheet builders by running each on a titled sheet over a
 * fixture database and comparing every cell with an expected table built here. The namespace
 * helpers turn caption lists and hand-computed figure strings into rows of serial, caption and
 * figure: a block breakdown first, then the numbered particulars, with an unnumbered "OS Camp" row
 * splitting the hospital sheets. Each test starts from a fresh database that init fills with
 * places and six diagnoses; the fixture methods then enrol, screen and examine children and add
 * school summaries before a builder runs. The builders share the Builder signature, so data-driven
 * tests can pick one and reuse the same comparison.
 */
#include "SheetTestSupport.h"
#include "ConsolidatedTestSupport.h"
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "common/db/ExamTables.h"
#include "common/sheet/SheetPrinter.h"
#include "reports/consolidated/ConsolidatedSheets.h"
#include "reports/consolidated/frmconsolidation.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::consolidated;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

using Table3 = QList<QStringList>;
using Builder = ReportResult (*)(const Db &, const ConsolidatedFilter &, Sheet &);

// The report period is January 2026; Before is the day before it, so rows dated then fall outside
// the sheets.
const QDate From(2026, 1, 1);
const QDate To(2026, 1, 31);
const QDate Before(2025, 12, 31);

// The expected font of every body cell: only the bold flag differs between rows that stand out and
// plain rows, and the remaining CellFont fields keep their defaults.
CellFont reportFont(bool bold)
{
    CellFont f;
    f.name = ReportFont;
    f.size = 10;
    f.bold = bold;
    f.colour = Blue;
    return f;
}

// Pairs each caption with its figure and numbers them from firstSerial, so twelve captions from 3
// get serials 3 to 14. Both lists must have the same length, because figures.at is read at each
// caption's index.
Table3 numbered(int firstSerial, const QStringList &captions, const QStringList &figures)
{
    Q_ASSERT(captions.size() == figures.size());
    Table3 rows;
    for (int i = 0; i < captions.size(); ++i)
        rows.append({QString::number(firstSerial + i), captions.at(i), figures.at(i)});
    return rows;
}

// The teacher screening and the ophthalmic assistant's examinations, serials 3 to 14.
const QStringList ScreeningCaptions = {
    "Total Number of  Children Enrolled in School Screening",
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
};

// The seven category rows shared by the OA and OS halves; only the three "Confirmed" captions take
// the examiner's name, and their leading blank is part of the expected text.
QStringList categoryCaptions(const QString &by)
{
    return {
        " Total Number of Children who were Confirmed as having Refractive Error by " + by,
        "% of Children having Refractive Errors in Relation to the Children Screened in the Program",
        " Total Number of Children who were Confirmed as having Cataracts by " + by,
        "% of Children having Cataracts in Relation to the Children Screened in the Program",
        " Total Number of Children who were Confirmed as having Squint by " + by,
        "% of Children having Squint in Relation to the Children Screened in the Program",
        "% of Children having Squint in Relation to total no of Children with eye Defects",
    };
}

// The ptosis rows appear only in the block and direct-by-OA captions, never in hospitalRows.
const QStringList PtosisCaptions = {
    " Total Number of Children who were Confirmed as having Ptosis by OA",
    "% of Children having Ptosis in Relation to the Children Screened in the Program",
    "% of Children having Ptosis in Relation to total no of Children with eye Defects",
};

// The three vitamin A rows are used in every sheet's caption list, once in each half of the
// hospital sheets.
const QStringList VitaminACaptions = {
    "Number of Children Suffering from Vitamin A Deficiency",
    "% of Children having Vitamin A Deficiency in Relation to total no. of Children Screened",
    "% of Children having Vitamin A Deficiency in Relation to total no. of with eye Defects",
};

// Serials 3 to 44 (43 without attendance) of the hospital sheets, with the
// "OS Camp" row after serial 26.
Table3 hospitalRows(const QStringList &figures, bool attendance)
{
    // 12 screening, 7 category, 3 vitamin A and 2 closing captions make 24 rows, serials 3 to 26,
    // which take the first 24 figures.
    const QStringList oa = ScreeningCaptions + categoryCaptions("OA") + VitaminACaptions
        + QStringList{"Number of Children having other Category", "Number of Children advised to come to OS CAMP"};
    // The OS half has 4 + 7 + 3 + 3 = 17 captions, serials 27 to 43.
    QStringList os = QStringList{"Total Number of Children who were Examined by OS(Direct+OA Refered)",
                                 "Total Number of Children who were Examined by OS(Direct)",
                                 "Total Number of Children who were Confirmed as having eye defects by OS",
                                 "% of Children who were Confirmed as having eye defects by OS"}
        + categoryCaptions("OS") + VitaminACaptions
        + QStringList{"Number of Children having other Category", "Number of Children advised to come to Eye Hospital(ZUV)",
                      "Number of Children Refer to other Eye Hospital"};
    // With attendance an 18th OS caption is added, so the sheet ends at serial 44 and needs 42
    // figures in all.
    if (attendance)
        os << "Number of Children Attended to Eye Hospital(ZUV)";
    Table3 rows = numbered(3, oa, figures.mid(0, oa.size()));
    // The "OS Camp" row has no serial and no figure, so the numbering of the OS rows is not
    // shifted by it.
    rows.append({"", "OS Camp", ""});
    // Whatever figures remain after the OA half go to the OS half, so the figure list must be
    // exactly 24 plus the OS caption count long.
    rows << numbered(27, os, figures.mid(oa.size()));
    return rows;
}

// Serials 3 to 30 of the block sheet.
Table3 blockRows(const QStringList &figures)
{
    // 12 + 7 + 3 + 3 + 3 = 28 captions, serials 3 to 30.
    const QStringList captions = ScreeningCaptions + categoryCaptions("OA") + PtosisCaptions + VitaminACaptions
        + QStringList{"Number of Children having other Category", "Number of Children advised to come to ZUV",
                      "Turnup child"};
    return numbered(3, captions, figures);
}

Table3 directByOARows(const QString &schools, const QStringList &figures)
{
    // These 24 captions are numbered from 2, so they take serials 2 to 25.
    const QStringList captions = QStringList{
        "Total Number of  Children Enrolled in School Screening",
        "Total Number of Children Screened By OA",
        "Total Number of Children who missed Screening By OA",
        "Total Number of Children who Identified as having Eye Defects by OA",
        "% of Children who were Screened by OA",
        "% of Children who missed Screening by OA",
        "% of Children who Identified as having Eye Defects by OA",
    } + categoryCaptions("OA") + PtosisCaptions + VitaminACaptions
        + QStringList{"Number of Children having other Category", "Number of Children advised for Spectacle",
                      "Number of Children advised to come to ZUV", "Turnup child"};
    // Unlike the hospital sheets, row 1 carries the school count in its Data cell and no block
    // breakdown follows it.
    Table3 rows{{"Sr.", "Particulars", "Data"}, {"1", "Number of School Covered", schools}};
    rows << numbered(2, captions, figures);
    return rows;
}

// Each entry of schools and teachers is a (block name, figure) pair. With no blocks the result is
// five rows (heading, "1", total, "2", total), so on a sheet whose headings sit in row 5 serial 3
// lands in row 10; each block adds two rows, one per breakdown.
Table3 breakdowns(const QList<QStringList> &schools, const QString &schoolTotal, const QList<QStringList> &teachers,
                  const QString &teacherTotal)
{
    Table3 rows{{"Sr.", "Particulars", "Data"}, {"1", "Number of School Covered", ""}};
    for (const QStringList &b : schools)
        rows.append({"", b.at(0), b.at(1)});
    rows.append({"", "Total :- ", schoolTotal});
    rows.append({"2", "Number of Trained Teacher", ""});
    for (const QStringList &b : teachers)
        rows.append({"", b.at(0), b.at(1)});
    rows.append({"", "Total :- ", teacherTotal});
    return rows;
}

// The pattern must be as long as the caption list it is paired with, for example 42 entries for a
// hospital sheet with attendance, since numbered reads one figure per caption.
QStringList noFigures(const QStringList &pattern)
{
    // A count of nothing is 0; a share of a whole of 0 stays empty.
    QStringList out;
    for (const QString &p : pattern)
        out << (p == "%" ? QString() : QStringLiteral("0"));
    return out;
}

} // namespace

// The hospital sheets: overall, of one sankul, of one block, and the block sheet
// of the ophthalmic assistant's screening, each on a hand-computed fixture.
class TestHospitalSheets : public QObject
{
    Q_OBJECT

private:
    // Owned database, replaced by init before each test and released by cleanup.
    std::unique_ptr<TestDb> db_;
    // Scratch folder for the PDF and workbook files that the printing and export checks write.
    QTemporaryDir dir_;
    Places p_{};
    // Identifiers of the diagnoses added in init, which the fixtures pass to examinations.
    qint64 refractive_ = 0, cataract_ = 0, squint_ = 0, vitaminA_ = 0, other_ = 0, ptosis_ = 0;

    const Db &db() const { return db_->db(); }

    // Enrols a child at centre "1" in the places from init; a non-zero block replaces just the
    // block, so a child can belong to one block while attending a school of another.
    void enrol(const QString &no, const QDate &date, const QString &school = {}, qint64 block = 0)
    {
        Enrolment e;
        e.enrollNo = no;
        e.centreId = "1";
        e.places = p_;
        if (block)
            e.places.block = block;
        e.enrollDate = date;
        e.schoolId = school;
        addEnrolment(db(), e);
    }

    // The fixtures pass "T" or "OA" as the screener and "D" or "N" as the condition found.
    void screen(const QString &no, const QString &by, const QString &condition)
    {
        Screening s;
        s.enrollNo = no;
        s.screenedBy = by;
        s.condition = condition;
        addScreening(db(), s);
    }

    // Each treatment code becomes a Treatment with a default second member; campSankul and
    // campSchool, when given, record where a camp examination was held.
    void examine(const ExamTables &tables, const QString &no, const QString &eye, const QList<qint64> &diagnoses = {},
                 const QList<int> &treatments = {}, qint64 campSankul = 0, const QString &campSchool = {})
    {
        Examination e;
        e.enrollNo = no;
        e.eyeCondition = eye;
        e.diagnoses = diagnoses;
        e.sankulId = campSankul;
        e.schoolId = campSchool;
        for (const int t : treatments)
            e.treatments.append(Treatment{t, {}});
        addExamination(db(), tables, e);
    }

    void hospital(const QString &no, const QString &eye, const QList<qint64> &diagnoses = {},
                  const QList<int> &treatments = {})
    {
        // Hospital examinations go to the hospital tables and never carry a sankul or school.
        examine(ExamTables::hospital(), no, eye, diagnoses, treatments);
    }

    void camp(const QString &no, const QString &eye, const QList<qint64> &diagnoses = {},
              const QList<int> &treatments = {}, qint64 sankul = 0, const QString &school = {})
    {
        // Camp examinations go to the camp tables and may name the sankul and school of the camp.
        examine(ExamTables::camp(), no, eye, diagnoses, treatments, sankul, school);
    }

    // The roll and screened counts are stored as text, and locationId "H" matches the letter that
    // filter sets.
    void summary(const QString &school, qint64 sankul, const QDate &date, int boys, int girls, int screenedBoys,
                 int screenedGirls, const QString &teachers)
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
        s.locationId = "H";
        addScreenedSchool(db(), s);
    }

    // A January filter for letter "H"; sankulId and blockCode are left unset here, and the tests
    // that need them set them.
    static ConsolidatedFilter filter()
    {
        ConsolidatedFilter f;
        f.from = From;
        f.to = To;
        f.letter = "H";
        return f;
    }

    // The builder writes below the title rows of a fresh titled sheet; the result is copied out
    // only when the caller asks for it.
    std::unique_ptr<Sheet> build(Builder builder, const ConsolidatedFilter &f, ReportResult *result = nullptr)
    {
        auto s = titledSheet();
        const ReportResult r = builder(db(), f, *s);
        if (result)
            *result = r;
        return s;
    }

    // Two blocks; in the first, a school screened in the range (40 on the roll,
    // 42 screened) and before it, and children of the block whatever their school.
    qint64 blockFixture()
    {
        const qint64 east = addBlock(db(), "East", p_.district);
        const qint64 west = addBlock(db(), "WEST", p_.district);
        addSchool(db(), "SC1", "SCHOOL ONE", east, 0);
        addSchool(db(), "SC2", "SCHOOL TWO", west, 0);
        // Only the SC1 summary dated From counts towards the figures: 20 + 20 on the roll and 21 +
        // 21 screened give 40 and 42, hence -2 missed, 42 / 40 = 105% and -2 / 40 = -5%.
        summary("SC1", p_.sankul, From, 20, 20, 21, 21, "2");
        summary("SC1", p_.sankul, Before, 10, 10, 10, 10, "3");
        summary("SC2", p_.sankul, From, 100, 100, 100, 100, "7");

        // Examined twice at the hospital, both times with squint.
        enrol("H1", From, "SC2", east); // a child of the block at a school of another
        screen("H1", "T", "D");
        hospital("H1", "D", {squint_, ptosis_}, {4});
        hospital("H1", "D", {squint_}, {4});
        markAttended(db(), "H1", "MR1");
        enrol("H2", From, {}, east);
        screen("H2", "T", "D");
        hospital("H2", "N", {}, {4});
        enrol("H3", From, {}, east); // turned up without a referral
        screen("H3", "T", "N");
        markAttended(db(), "H3", "MR3");
        enrol("H4", From, "SC1", west); // of the other block, at a school of this one
        screen("H4", "T", "D");
        hospital("H4", "D", {refractive_}, {4});
        // H5 and H6 are screened by the ophthalmic assistant rather than the teacher, on the last
        // day of the range.
        enrol("H5", To, {}, east);
        screen("H5", "OA", "D");
        enrol("H6", To, {}, east);
        screen("H6", "OA", "D");
        hospital("H6", "D", {refractive_}, {6});
        // Enrolled before the range although it is screened and examined.
        enrol("H7", Before, {}, east);
        screen("H7", "OA", "D");
        hospital("H7", "D", {vitaminA_}, {4, 6});
        // The east block's code is returned so that callers can put it in the filter's blockCode.
        return east;
    }

    // A block's schools and the children the hospital sheet counts.
    void hospitalFixture()
    {
        const qint64 central = addBlock(db(), "Central", p_.district);
        addSchool(db(), "SC1", "SCHOOL ONE", central, 0);
        addSchool(db(), "SC2", "SCHOOL TWO", central, 0);
        // SC1's summary on To gives 130 + 120 = 250 enrolled and 200 screened, so 50 missed, 80%
        // and 20%; SC2's summary is dated Before and is left out of these sums.
        summary("SC1", p_.sankul, To, 130, 120, 100, 100, "3");
        summary("SC2", p_.sankul, Before, 40, 40, 30, 30, "2");

        enrol("H1", From);
        screen("H1", "T", "D");
        hospital("H1", "D", {refractive_}, {3});
        camp("H1", "D", {refractive_, cataract_}, {4});
        markAttended(db(), "H1", "MR1");
        enrol("H2", From); // examined twice at the hospital
        screen("H2", "T", "D");
        hospital("H2", "D", {squint_}, {});
        hospital("H2", "D", {squint_}, {});
        enrol("H3", From); // examined at a camp only
        screen("H3", "T", "D");
        camp("H3", "D", {squint_}, {5});
        enrol("H4", From); // screened normal, examined twice at a camp
        screen("H4", "T", "N");
        camp("H4", "D", {vitaminA_});
        camp("H4", "N", {other_});
        enrol("H5", To); // found by the ophthalmic assistant, attended
        screen("H5", "OA", "D");
        markAttended(db(), "H5", "MR5");
        enrol("H6", To);
        screen("H6", "T", "D");
        hospital("H6", "N", {other_}, {3});
        enrol("H7", To);
        // Outside the sheet: before the range, and of another letter.
        enrol("H8", Before);
        screen("H8", "T", "D");
        hospital("H8", "D", {refractive_}, {3});
        camp("H8", "D", {refractive_}, {4});
        enrol("V1", From);
        screen("V1", "T", "D");
        camp("V1", "D", {refractive_}, {4});
    }

    // A sankul's summaries and the children of its schools; returns its filter.
    ConsolidatedFilter sankulFixture()
    {
        // A second sankul so that schools, summaries and camps can be placed outside the filtered
        // one.
        const qint64 otherSankul = addSankul(db(), "OTHER SANKUL", p_.block);
        const qint64 alpha = addBlock(db(), "Alpha", p_.district);
        const qint64 beta = addBlock(db(), "Beta", p_.district);
        addSchool(db(), "SC1", "SCHOOL ONE", alpha, 0);
        addSchool(db(), "SC2", "SCHOOL TWO", beta, 0);
        addSchool(db(), "SC3", "SCHOOL THREE", alpha, 0);
        // Within the sankul, 60 + 40 + 30 + 20 = 150 enrolled and 50 + 30 + 25 + 15 = 120
        // screened, hence 30 missed and 80%; SC3's summary belongs to the other sankul.
        summary("SC1", p_.sankul, From, 60, 40, 50, 30, "2");
        summary("SC2", p_.sankul, To, 30, 20, 25, 15, "1");
        summary("SC3", otherSankul, From, 100, 100, 100, 100, "5");

        enrol("H1", From, "SC1");
        screen("H1", "T", "D");
        hospital("H1", "D", {refractive_}, {3});
        // The child is counted by its school SC1 even though the camp names another sankul and
        // school.
        camp("H1", "D", {cataract_}, {4}, otherSankul, "SC3"); // the camp was held elsewhere
        enrol("H2", From, "SC2");
        screen("H2", "T", "D");
        camp("H2", "D", {squint_}, {5});
        enrol("H3", From, "SC3"); // a school of the other sankul
        screen("H3", "T", "D");
        hospital("H3", "D", {refractive_}, {3});
        enrol("H4", From); // no school, though its camp names the sankul
        screen("H4", "T", "D");
        // With no school of its own, this child's camp names the filtered sankul and school SC1.
        camp("H4", "D", {squint_}, {4}, p_.sankul, "SC1");
        enrol("H5", From, "SC1");
        screen("H5", "T", "N");
        markAttended(db(), "H5", "MR5");

        auto f = filter();
        f.sankulId = p_.sankul;
        return f;
    }

private Q_SLOTS:
    // A fixed English (United States) locale, under which the expected dates read like 1/10/2026.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Every test starts from an empty database holding the places and one diagnosis of each
    // category used by the fixtures.
    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        p_ = addPlaces(db());
        refractive_ = addDiagnosis(db(), "MYOPIA", 1);
        cataract_ = addDiagnosis(db(), "CONGENITAL CATARACT", 2);
        squint_ = addDiagnosis(db(), "ESOTROPIA", 3);
        vitaminA_ = addDiagnosis(db(), "BITOT'S SPOT", 4);
        other_ = addDiagnosis(db(), "CHALAZION", 5);
        ptosis_ = addDiagnosis(db(), "CONGENITAL PTOSIS", 6);
    }

    void cleanup() { db_.reset(); }

    void hospitalSheet()
    {
        hospitalFixture();
        ReportResult result;
        const auto s = build(GetHospitalRpt, filter(), &result);
        QVERIFY(!result.notice);
        // Both breakdowns have the single block "central", though its name was added as "Central".
        // The expected teacher count of 5 is 3 + 2 and so includes the SC2 summary dated Before,
        // while the enrolled figure of 250 leaves that summary out.
        Table3 expected = breakdowns({{"central", "2"}}, "2", {{"central", "5"}}, "5");
        // Four defects among the 200 screened gives the seventh figure, 4 / 200 = 2%.
        expected << hospitalRows({"250", "200", "50", "4", "80%", "20%", "2%", "4", "2", "3", "50%", "75%",
                                  "1", "0.5%", "0", "0%", "1", "0.5%", "33.33%", "0", "0%", "0%", "0", "2",
                                  "2", "3", "3", "150%", "1", "0.5%", "1", "0.5%", "1", "0.5%", "33.33%", "1",
                                  "0.5%", "33.33%", "0", "1", "1", "2"},
                                 true);
        COMPARE_TABLE(*s, expected);
        // 49 is the number of rows from 6 to 54, the rows below the heading row.
        QCOMPARE(result.rows, 49);

        // The "OS Camp" row stands out; the row of serial 26 above it does not.
        QCOMPARE(s->GetCellText(35, 1), QString("26"));
        QCOMPARE(s->formatAt(35, 2).font, reportFont(false));
        QCOMPARE(s->formatAt(36, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(36, 2).left, (Edge{1, Blue}));
        QCOMPARE(s->formatAt(37, 2).font, reportFont(false));
        QCOMPARE(s->formatAt(54, 3).bottom, (Edge{1, Blue}));
    }

    // A block named in an Indian script gets a row tall enough for the name, in
    // the workbook too.
    void blockNameInAnIndianScript()
    {
        hospitalFixture();
        // The block is renamed to a name in Tamil script, passed as a bound parameter.
        const QString name = QString::fromUtf8("மத்திய");
        db().exec("UPDATE Block_Master SET Block_Name = ? WHERE Block_Name = 'Central'", {name});
        const auto s = build(GetHospitalRpt, filter());
        // The renamed block must appear in a body row below the title rows.
        const auto [row, col] = cellContaining(*s, name);
        QVERIFY(row > 5);
        // rowCutsItsText also writes the sheet to a workbook in the scratch folder and returns an
        // empty text when the row is tall enough both on the sheet and in the file.
        const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // A district of many blocks with long names runs over more than a page;
    // printed as the consolidation screen prints it (no margins, the page number half an inch
    // up), the page number prints over no row, and every row prints once.
    void pageNumberPrintsClearOfTheRows()
    {
        hospitalFixture();
        QStringList blocks;
        for (int i = 1; i <= 30; ++i) {
            blocks << QStringLiteral("block%1").arg(i); // as the sheet shows block names
            // Long enough to pass under the page number in the middle of the page.
            const qint64 block =
                addBlock(db(), blocks.last() + " of the northern hills, the river valley and the plains", p_.district);
            const QString school = QStringLiteral("B%1").arg(i);
            addSchool(db(), school, "SCHOOL " + school, block, 0);
            summary(school, p_.sankul, To, 10, 10, 10, 10, "1");
        }
        const auto s = build(GetHospitalRpt, filter());
        // The consolidation screen's print settings are applied before printing, so the check uses
        // the same page layout that the screen uses.
        frmconsolidation::configuration().printSettings(*s);
        const QString pdf = dir_.filePath("hospital.pdf");
        PdfPrinting printing(pdf);
        // PdfPrinting sends the print to the named PDF file, which the checks below then read.
        QVERIFY(PrintSheet(*s, true));
        const int pages = pdfInfo(pdf, "Pages").toInt();
        QVERIFY(pages >= 2);
        QCOMPARE(overlappingWords(pdf), QStringList());
        const QString text = pdfText(pdf);
        for (const QString &block : blocks)
            QCOMPARE(text.count(QRegularExpression("\\b" + block + "\\b")), 2); // its schools, its teachers
        // The last page carries its own number, so the page numbers run all the way to the end.
        QVERIFY(text.contains(QStringLiteral("Page %1").arg(pages)));
    }

    void hospitalSheetWithoutAnyData()
    {
        // No block rows: serial 3 in row 10, "OS Camp" in row 34, serial 44 in row
        // 52. The sums over no summary are 0 and every share of 0 stays empty.
        const auto s = build(GetHospitalRpt, filter());
        // With no data both breakdowns are empty and their totals are "0".
        Table3 expected = breakdowns({}, "0", {}, "0");
        expected << hospitalRows(noFigures({"", "", "", "", "%", "%", "%", "", "", "", "%", "%", "", "%", "", "%",
                                            "", "%", "%", "", "%", "%", "", "", "", "", "", "%", "", "%", "", "%",
                                            "", "%", "%", "", "%", "%", "", "", "", ""}),
                                 true);
        COMPARE_TABLE(*s, expected);
        QCOMPARE(s->GetCellText(10, 1), QString("3"));
        QCOMPARE(s->GetCellText(34, 2), QString("OS Camp"));
        QCOMPARE(s->GetCellText(52, 1), QString("44"));
        QCOMPARE(s->formatAt(34, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(52, 3).bottom, (Edge{1, Blue}));
    }

    void hospitalSankulSheet()
    {
        const auto s = build(GetHospitalSankulRpt, sankulFixture());
        // Alpha's two teachers come from SC1 and Beta's one from SC2; SC3 belongs to the other
        // sankul and is not counted. Enrolled 150 and screened 120 give 30 missed and 2 / 120 =
        // 1.67%.
        Table3 expected = breakdowns({{"alpha", "1"}, {"beta", "1"}}, "2", {{"alpha", "2"}, {"beta", "1"}}, "3");
        expected << hospitalRows({"150", "120", "30", "2", "80%", "20%", "1.67%", "1", "1", "1", "50%", "100%",
                                  "1", "0.83%", "0", "0%", "0", "0%", "0%", "0", "0%", "0%", "0", "1",
                                  "2", "1", "2", "100%", "0", "0%", "1", "0.83%", "1", "0.83%", "50%", "0", "0%",
                                  "0%", "0", "1", "1"},
                                 false);
        COMPARE_TABLE(*s, expected);
        // Two block rows in each breakdown: "OS Camp" in row 38, serial 43 in row 55.
        QCOMPARE(s->GetCellText(38, 2), QString("OS Camp"));
        QCOMPARE(s->formatAt(38, 2).font, reportFont(true));
        QCOMPARE(s->lastRow(), 55);
        QCOMPARE(s->GetCellText(55, 1), QString("43"));
        QCOMPARE(s->formatAt(55, 3).bottom, (Edge{1, Blue}));
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same cells as trimmed ones.
    void paddedIdentifiersGiveTheSameSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        // Each row names the sheet whose builder and fixture are chosen below.
        for (const char *sheet : {"hospital", "hospital sankul", "hospital block", "direct by OA"})
            QTest::newRow(sheet) << QString(sheet);
    }
    void paddedIdentifiersGiveTheSameSheet()
    {
        QFETCH(QString, sheet);
        // Defaults for the "hospital" row; the other rows replace the builder and filter.
        Builder builder = GetHospitalRpt;
        ConsolidatedFilter f = filter();
        if (sheet == "hospital") {
            hospitalFixture();
        } else if (sheet == "hospital sankul") {
            builder = GetHospitalSankulRpt;
            f = sankulFixture();
        } else {
            builder = sheet == "hospital block" ? GetHospitalBlockRpt : GetDirectByOARpt;
            // Both block-level sheets use the same fixture and take its east block as the filter's
            // block.
            f.blockCode = blockFixture();
        }
        // The lambda rebuilds the sheet each time it is called, so the cell dumps made before and
        // after the identifiers are padded can be compared.
        checkSameWhenPadded(db(), 25, [&] { return sheetCells(*build(builder, f)); });
    }

    void hospitalSankulSheetWithoutASankul()
    {
        ReportResult result;
        // The filter sets no sankulId, so the sankul sheet stops with a notice.
        const auto s = build(GetHospitalSankulRpt, filter(), &result);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("Select Sankul Name First"));
        QCOMPARE(s->GetCellText(5, 1), QString());
        // Nothing is written past the four title rows.
        QCOMPARE(s->lastRow(), 4);
    }

    void hospitalBlockSheet()
    {
        auto f = filter();
        f.blockCode = blockFixture();
        ReportResult result;
        const auto s = build(GetHospitalBlockRpt, f, &result);
        // East counts one school, SC1, and 2 + 3 = 5 teachers, which takes in its summary dated
        // Before as well.
        Table3 expected = breakdowns({{"east", "1"}}, "1", {{"east", "5"}}, "5");
        expected << blockRows({"40", "42", "-2", "2", "105%", "-5%", "4.76%", "4", "1", "3", "50%", "75%",
                               "1", "2.38%", "0", "0%", "1", "2.38%", "33.33%", "1", "2.38%", "33.33%",
                               "0", "0%", "0%", "0", "2", "1"});
        COMPARE_TABLE(*s, expected);
        // A complete run: rows 5 to 39, its last two rows standing out.
        QCOMPARE(s->lastRow(), 39);
        // 34 is the row count from 6 to 39, the rows below the heading row.
        QCOMPARE(result.rows, 34);
        QCOMPARE(s->formatAt(37, 2).font, reportFont(false));
        QCOMPARE(s->formatAt(38, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(39, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(39, 3).bottom, (Edge{1, Blue}));
    }

    void hospitalBlockSheetOfABlockWithoutSummaries()
    {
        blockFixture();
        auto f = filter();
        // A new block with no schools or summaries, so every sum is over nothing.
        f.blockCode = addBlock(db(), "EMPTY", p_.district);
        const auto s = build(GetHospitalBlockRpt, f);
        Table3 expected = breakdowns({}, "0", {}, "0");
        expected << blockRows(noFigures({"", "", "", "", "%", "%", "%", "", "", "", "%", "%", "", "%", "", "%",
                                         "", "%", "%", "", "%", "%", "", "%", "%", "", "", ""}));
        COMPARE_TABLE(*s, expected);
        // The two hospital rows stand out wherever they are.
        QCOMPARE(s->lastRow(), 37);
        QCOMPARE(s->formatAt(36, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(37, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(35, 2).font, reportFont(false));
    }

    void directByOASheet()
    {
        auto f = filter();
        f.blockCode = blockFixture();
        const auto s = build(GetDirectByOARpt, f);
        // The same block fixture yields one school covered and the figures 40 and 42, as on the
        // hospital block sheet.
        COMPARE_TABLE(*s, directByOARows("1", {"40", "42", "-2", "2", "105%", "-5%", "4.76%", "1", "2.38%", "0",
                                               "0%", "1", "2.38%", "50%", "1", "2.38%", "50%", "0", "0%", "0%", "0",
                                               "1", "2", "1"}));
        QCOMPARE(s->lastRow(), 30);
        // Row 6, "Number of School Covered", is bold, and its caption keeps the general alignment.
        QCOMPARE(s->formatAt(6, 2).font, reportFont(true));
        QCOMPARE(s->formatAt(7, 2).font, reportFont(false));
        QCOMPARE(s->formatAt(6, 2).horizontal, HAlign::General);
        QCOMPARE(s->formatAt(30, 3).bottom, (Edge{1, Blue}));
    }

    void directByOASheetOfABlockWithoutSummaries()
    {
        // Row 6 shows 0 schools and the sheet runs to its end.
        auto f = filter();
        // A new block with no summaries, so row 6 reports 0 schools.
        f.blockCode = addBlock(db(), "EMPTY", p_.district);
        const auto s = build(GetDirectByOARpt, f);
        COMPARE_TABLE(*s, directByOARows("0", noFigures({"", "", "", "", "%", "%", "%", "", "%", "", "%", "", "%",
                                                         "%", "", "%", "%", "", "%", "%", "", "", "", ""})));
    }

    void blockSheetsWithoutABlock_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::newRow("block") << 0;
        QTest::newRow("direct by OA") << 1;
    }

    void blockSheetsWithoutABlock()
    {
        // No block found for the block box: the lookup's own error, after the first
        // row's serial and caption.
        QFETCH(int, sheet);
        // The data column's 0 chooses the hospital block sheet and 1 the direct-by-OA sheet.
        const Builder builder = sheet == 0 ? GetHospitalBlockRpt : GetDirectByOARpt;
        blockFixture();
        auto s = titledSheet();
        try {
            // filter() sets no block code, so the builder's block lookup finds no block and raises
            // a DbError.
            builder(db(), filter(), *s);
            // Reaching this line means the builder returned without the expected error.
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), 3021);
        }
        // The sheet keeps what was written before the error: the headings in row 5 and serial 1
        // with its caption in row 6, where Data stays empty.
        QCOMPARE(s->lastRow(), 6);
        QCOMPARE(s->GetCellText(6, 1), QString("1"));
        QCOMPARE(s->GetCellText(6, 2), QString("Number of School Covered"));
        QCOMPARE(s->GetCellText(6, 3), QString());
        QCOMPARE(s->formatAt(6, 2).font, reportFont(true));
    }
};

QTEST_MAIN(TestHospitalSheets)
#include "tst_hospitalsheets.moc"
