/*
 * Declares each consolidated sheet as a fixed list of lines. A line can be a count, a percentage,
 * a block breakdown, a caption carrying a count, or a section caption. Each line names the figures
 * it shows by kind and, for categories and treatments, by code. writeSheet walks a layout in
 * order, asks one Figures object for each value and hands the rows to a Table. The Figures object
 * runs each group's statement once per sheet run. The layouts namespace builds each layout on
 * first use and keeps it for the life of the program.
 */
#include "reports/consolidated/SheetLayouts.h"

#include "reports/consolidated/ConsolidatedTable.h"

namespace tamberlo::consolidated {

namespace {

// Row builders, so that a layout reads like the sheet it makes.
Line count(const char *caption, Figure figure)
{
    // Only the part figure is set here; the whole keeps its default and is never read for a Count
    // line.
    return {Line::Count, QLatin1String(caption), figure};
}

Line percent(const char *caption, Figure part, Figure whole)
{
    // The part goes into figure and the whole into whole; writeSheet divides the first by the
    // second.
    return {Line::Percent, QLatin1String(caption), part, whole};
}

Line breakdown(const char *caption, What what)
{
    // A breakdown figure carries no code, so code stays 0.
    return {Line::Breakdown, QLatin1String(caption), {what}};
}

Line emphasised(Line line)
{
    // writeSheet collects the row of each emphasised line and re-bolds its caption after the
    // closing format.
    line.emphasised = true;
    return line;
}

// Diagnosis categories and treatments.
enum Category { Refractive = 1, Cataracts = 2, Squint = 3, VitaminA = 4, OtherCategory = 5, Ptosis = 6 };
// Used as the code of a Figure to pick one entry of the per-treatment counts; a code with no rows
// gives 0 by way of Figures.
enum Treatment {
    ComeToCampOrHospital = 3,
    ReferToEyeHospital = 4,
    ReferToOtherHospital = 5,
    AdviseSpectacles = 6,
    ComeToVisionCentre = 7,
};

// Shared by several layouts, so the same row reads the same on every sheet.
const char *const SchoolsCovered = "Number of School Covered";
const char *const TrainedTeachers = "Number of Trained Teacher";
const char *const VitaminACount = "Number of Children Suffering from Vitamin A Deficiency";
const char *const OtherCategoryCount = "Number of Children having other Category";
const char *const ComeToZuv = "Number of Children advised to come to ZUV";
const char *const TurnedUp = "Turnup child";

// The screening of the school summaries' children by trained teachers (the
// summaries' roll and screened counts, the defects found at screening).
QList<Line> teacherScreening(const char *enrolledCaption)
{
    // The roll counts come from the screening summaries, while DefectedBy counts enrolments, so
    // these rows mix two sources. The defect share is taken over the children screened, not the
    // roll. A roll of 200 with 150 screened and 30 defects gives 75% screened, 25% missed and 20%
    // defects.
    return {
        count(enrolledCaption, {What::RollTotal}),
        count("Total Number of Children Screened By Teacher", {What::RollScreened}),
        count("Total Number of Children who missed Screening By Teacher", {What::RollMissed}),
        count("Total Number of Children who Identified as having Eye Defects by Trained Teacher", {What::DefectedBy}),
        percent("% of Children who were Screened by Trained Teacher", {What::RollScreened}, {What::RollTotal}),
        percent("% of Children who missed Screening by Trained Teacher", {What::RollMissed}, {What::RollTotal}),
        percent("% of Children who Identified as having Eye Defects by Trained Teacher", {What::DefectedBy},
                {What::RollScreened}),
    };
}

// The examination by the ophthalmic assistant of the children found with defects.
QList<Line> ophthalmicAssistant()
{
    // Missed examinations are a share of the children found with a defect, and confirmations a
    // share of those examined. With 40 defects, 32 examined and 8 missed, 24 confirmed gives 20%
    // missed and 75% confirmed.
    return {
        count("Total Number of Children who were Examined by Opthalmic Assistant", {What::Examined}),
        count("Total Number of Children who missed Examination by Opthalmic Assistant", {What::MissedExamination}),
        count("Total Number of Children who were Confirmed as having eye defects by Opthalmic Assistant",
              {What::Confirmed}),
        percent("% of Children who missed Examination by Opthalmic Assistant", {What::MissedExamination},
                {What::DefectedBy}),
        percent("% of Children who were Confirmed as having eye defects by Opthalmic Assistant", {What::Confirmed},
                {What::Examined}),
    };
}

// Refractive error, cataracts and squint: each count with its share of the
// children screened, squint also with its share of the defects.
QList<Line> refractiveCataractsSquint(bool camp, What category, Figure screened, Figure defects)
{
    // camp changes only the captions, from OA to OS. The counts come from category, and each
    // share's whole is screened, with squint's second share over defects.
    return {
        count(camp ? " Total Number of Children who were Confirmed as having Refractive Error by OS"
                   : " Total Number of Children who were Confirmed as having Refractive Error by OA",
              {category, Refractive}),
        percent("% of Children having Refractive Errors in Relation to the Children Screened in the Program",
                {category, Refractive}, screened),
        count(camp ? " Total Number of Children who were Confirmed as having Cataracts by OS"
                   : " Total Number of Children who were Confirmed as having Cataracts by OA",
              {category, Cataracts}),
        percent("% of Children having Cataracts in Relation to the Children Screened in the Program",
                {category, Cataracts}, screened),
        count(camp ? " Total Number of Children who were Confirmed as having Squint by OS"
                   : " Total Number of Children who were Confirmed as having Squint by OA",
              {category, Squint}),
        percent("% of Children having Squint in Relation to the Children Screened in the Program",
                {category, Squint}, screened),
        percent("% of Children having Squint in Relation to total no of Children with eye Defects",
                {category, Squint}, defects),
    };
}

// Ptosis is always counted from the hospital's confirmed children; only the block and direct-by-OA
// sheets add these rows.
QList<Line> ptosis(Figure screened, Figure defects)
{
    return {
        count(" Total Number of Children who were Confirmed as having Ptosis by OA",
              {What::ConfirmedChildren, Ptosis}),
        percent("% of Children having Ptosis in Relation to the Children Screened in the Program",
                {What::ConfirmedChildren, Ptosis}, screened),
        percent("% of Children having Ptosis in Relation to total no of Children with eye Defects",
                {What::ConfirmedChildren, Ptosis}, defects),
    };
}

// Returns the count, then the share of the screened, then the share of the defects;
// visionCentreLayout depends on this order when it splices a row in.
QList<Line> vitaminA(What category, Figure screened, Figure defects)
{
    return {
        count(VitaminACount, {category, VitaminA}),
        percent("% of Children having Vitamin A Deficiency in Relation to total no. of Children Screened",
                {category, VitaminA}, screened),
        percent("% of Children having Vitamin A Deficiency in Relation to total no. of with eye Defects",
                {category, VitaminA}, defects),
    };
}

// The anganwadi sheets take the anganwadi worker ("AWW") as screener, and all three of their
// screening shares are over Enrolled. Categories and treatments count diagnosis and treatment
// rows, so one child with two rows of a category adds two.
SheetLayout anganwadiLayout(bool programme)
{
    // The programme-wise sheet counts the schools of the programme's enrolments
    // under the anganwadi sheet's captions.
    SheetLayout l{programme ? Narrowing::Programme : Narrowing::None,
                  programme ? Places::ProgrammeSchools : Places::AnganwadiCentres, QStringLiteral("AWW"), {}};
    // Category shares of the anganwadi sheets are over the children the worker screened, not the
    // summaries' roll.
    const Figure screened{What::ScreenedBy};
    const Figure defects{What::Confirmed};
    l.lines = {
        breakdown("Number of Anganwadi Center Covered", What::PlacesCovered),
        breakdown(TrainedTeachers, What::TrainedPersons),
        count("Total Number of  Children Enrolled in Anganwadi Screening", {What::Enrolled}),
        count("Total Number of Children Screened By Anganwadi Worker", {What::ScreenedBy}),
        count("Total Number of Children who missed Screening By Anganwadi Worker", {What::NotScreened}),
        count("Total Number of Children who Identified as having Eye Defects by Anganwadi worker",
              {What::DefectedBy}),
        percent("% of Children who were Screened by Anaganwadi Worker", {What::ScreenedBy}, {What::Enrolled}),
        percent("% of Children who missed Screening by Anaganwadi Worker", {What::NotScreened}, {What::Enrolled}),
        percent("% of Children who Identified as having Eye Defects by Anaganwadi Worker", {What::DefectedBy},
                {What::Enrolled}),
    };
    l.lines << ophthalmicAssistant();
    l.lines << refractiveCataractsSquint(false, What::DiagnosisEntries, screened, defects);
    l.lines << vitaminA(What::DiagnosisEntries, screened, defects);
    // The last row differs by sheet: the programme-wise sheet counts advice to the vision centre,
    // the other advice to come to camp or hospital.
    l.lines << (programme ? count("Number of Children advised to come to VC for Treatment",
                                  {What::TreatmentEntries, ComeToVisionCentre})
                          : count("Number of Children advised to come to Eye Hospital for Treatment",
                                  {What::TreatmentEntries, ComeToCampOrHospital}));
    return l;
}

SheetLayout visionCentreLayout(bool sankul)
{
    // Sankul narrowing pairs enrolments with their school's screening summaries of the sankul, and
    // the places counted are schools with a summary.
    SheetLayout l{sankul ? Narrowing::Sankul : Narrowing::None, Places::ScreeningSummaries, QStringLiteral("T"), {}};
    const Figure screened{What::RollScreened};
    const Figure defects{What::Confirmed};
    l.lines = {breakdown(SchoolsCovered, What::PlacesCovered), breakdown(TrainedTeachers, What::TrainedPersons)};
    l.lines << teacherScreening("Total Number of  Children Enrolled Trough Vision Center");
    l.lines << ophthalmicAssistant();
    l.lines << refractiveCataractsSquint(false, What::ConfirmedChildren, screened, defects);
    const QList<Line> vitamin = vitaminA(What::ConfirmedChildren, screened, defects);
    // The other categories come between the vitamin A count and its percentages.
    l.lines << vitamin.at(0) << count(OtherCategoryCount, {What::ConfirmedChildren, OtherCategory})
            << vitamin.at(1) << vitamin.at(2);
    // Counts children with the treatment, unlike the anganwadi sheets, which count treatment rows.
    l.lines << count("Number of Children advised to come to Eye Hospital for Treatment",
                     {What::TreatedChildren, ReferToEyeHospital});
    return l;
}

SheetLayout hospitalLayout(bool sankul)
{
    // Same narrowing, places and teacher screener as the vision-centre sheets; the sankul flag
    // also drops the closing attendance row.
    SheetLayout l{sankul ? Narrowing::Sankul : Narrowing::None, Places::ScreeningSummaries, QStringLiteral("T"), {}};
    const Figure screened{What::RollScreened};
    l.lines = {breakdown(SchoolsCovered, What::PlacesCovered), breakdown(TrainedTeachers, What::TrainedPersons)};
    l.lines << teacherScreening("Total Number of  Children Enrolled in School Screening");
    l.lines << ophthalmicAssistant();
    // The hospital part's defect shares are over the hospital's confirmed children, and the camp
    // part below uses the camp's confirmed children.
    l.lines << refractiveCataractsSquint(false, What::ConfirmedChildren, screened, {What::Confirmed});
    l.lines << vitaminA(What::ConfirmedChildren, screened, {What::Confirmed});
    l.lines << count(OtherCategoryCount, {What::ConfirmedChildren, OtherCategory})
            << count("Number of Children advised to come to OS CAMP", {What::TreatedChildren, ComeToCampOrHospital});

    // The outreach camps' examinations; their category shares are of the children
    // screened by the teachers, like the hospital's.
    l.lines << emphasised({Line::Section, QStringLiteral("OS Camp")});
    // CampExamined counts all camp records, and CampDirect counts only those of children with no
    // hospital record.
    l.lines << count("Total Number of Children who were Examined by OS(Direct+OA Refered)", {What::CampExamined})
            << count("Total Number of Children who were Examined by OS(Direct)", {What::CampDirect})
            << count("Total Number of Children who were Confirmed as having eye defects by OS", {What::CampConfirmed})
            << percent("% of Children who were Confirmed as having eye defects by OS", {What::CampConfirmed},
                       {What::CampExamined});
    l.lines << refractiveCataractsSquint(true, What::CampConfirmedChildren, screened, {What::CampConfirmed});
    l.lines << vitaminA(What::CampConfirmedChildren, screened, {What::CampConfirmed});
    l.lines << count(OtherCategoryCount, {What::CampConfirmedChildren, OtherCategory})
            << count("Number of Children advised to come to Eye Hospital(ZUV)",
                     {What::CampTreatedChildren, ReferToEyeHospital})
            << count("Number of Children Refer to other Eye Hospital", {What::CampTreatedChildren, ReferToOtherHospital});
    // Attendance is only shown on the sheet covering every sankul.
    if (!sankul)
        l.lines << count("Number of Children Attended to Eye Hospital(ZUV)", {What::Attended});
    return l;
}

SheetLayout hospitalBlockLayout()
{
    // Block narrowing limits the enrolments to the block and the summaries to the block's schools.
    SheetLayout l{Narrowing::Block, Places::ScreeningSummaries, QStringLiteral("T"), {}};
    const Figure screened{What::RollScreened};
    const Figure defects{What::Confirmed};
    l.lines = {breakdown(SchoolsCovered, What::PlacesCovered), breakdown(TrainedTeachers, What::TrainedPersons)};
    l.lines << teacherScreening("Total Number of  Children Enrolled in School Screening");
    l.lines << ophthalmicAssistant();
    l.lines << refractiveCataractsSquint(false, What::ConfirmedChildren, screened, defects);
    l.lines << ptosis(screened, defects);
    l.lines << vitaminA(What::ConfirmedChildren, screened, defects);
    // The hospital rows close the sheet and stand out.
    l.lines << count(OtherCategoryCount, {What::ConfirmedChildren, OtherCategory})
            << emphasised(count(ComeToZuv, {What::TreatedChildren, ReferToEyeHospital}))
            << emphasised(count(TurnedUp, {What::TreatedAndAttended, ReferToEyeHospital}));
    return l;
}

SheetLayout directByOALayout()
{
    // Only the defects found at screening are those of the ophthalmic assistant's
    // screening; they are also the whole of the "with eye Defects" shares.
    SheetLayout l{Narrowing::Block, Places::ScreeningSummaries, QStringLiteral("OA"), {}};
    const Figure screened{What::RollScreened};
    const Figure defects{What::DefectedBy};
    // The schools row carries its own count instead of a block breakdown, and there is no
    // trained-person row.
    l.lines = {
        {Line::CaptionCount, QLatin1String(SchoolsCovered), {What::PlacesCovered}},
        count("Total Number of  Children Enrolled in School Screening", {What::RollTotal}),
        count("Total Number of Children Screened By OA", {What::RollScreened}),
        count("Total Number of Children who missed Screening By OA", {What::RollMissed}),
        count("Total Number of Children who Identified as having Eye Defects by OA", {What::DefectedBy}),
        percent("% of Children who were Screened by OA", {What::RollScreened}, {What::RollTotal}),
        percent("% of Children who missed Screening by OA", {What::RollMissed}, {What::RollTotal}),
        percent("% of Children who Identified as having Eye Defects by OA", {What::DefectedBy}, {What::RollScreened}),
    };
    l.lines << refractiveCataractsSquint(false, What::ConfirmedChildren, screened, defects);
    l.lines << ptosis(screened, defects);
    l.lines << vitaminA(What::ConfirmedChildren, screened, defects);
    l.lines << count(OtherCategoryCount, {What::ConfirmedChildren, OtherCategory})
            << count("Number of Children advised for Spectacle", {What::TreatedChildren, AdviseSpectacles})
            << count(ComeToZuv, {What::TreatedChildren, ReferToEyeHospital})
            << count(TurnedUp, {What::TreatedAndAttended, ReferToEyeHospital});
    return l;
}

} // namespace

sheet::ReportResult writeSheet(sheet::Sheet *s, const SheetLayout &layout, const Db &db,
                               const ConsolidatedFilter &filter)
{
    // Checked before any row is written, so a missing sankul leaves the sheet as the screen left
    // it.
    if (layout.narrowing == Narrowing::Sankul && filter.sankulId.isNull())
        return sheet::ReportResult::withNotice({QStringLiteral("Select Sankul Name First"), AppTitle, Icon::Question});

    // One Figures object per run, so each group's statement runs once for the whole sheet however
    // many rows ask for it.
    Figures figures(db, filter, layout.narrowing, layout.places, layout.screener);
    Table t(s);
    QList<int> emphasisedRows;
    for (const Line &line : layout.lines) {
        // Taken before the line is written; for a breakdown this is its caption row, the one
        // emphasise re-bolds.
        const int row = t.currentRow();
        switch (line.kind) {
        case Line::Breakdown:
            // The lambdas capture line and figures by reference; Table calls them at once, within
            // this iteration.
            t.breakdown(line.caption, [&] { return figures.blocks(line.figure.what); });
            break;
        case Line::Count:
            t.count(line.caption, [&] { return figures.value(line.figure); });
            break;
        case Line::Percent:
            // Both values are fetched before the row begins. In these layouts each percent follows
            // rows that already asked for its figures' groups, so no new statement runs here.
            t.percent(line.caption, figures.value(line.figure), figures.value(line.whole));
            break;
        case Line::CaptionCount:
            t.captionCount(line.caption, [&] { return figures.value(line.figure); });
            break;
        case Line::Section:
            t.section(line.caption);
            break;
        }
        if (line.emphasised)
            emphasisedRows.append(row);
    }
    // Emphasis comes after finish(), whose blanket caption font would otherwise clear it.
    t.finish();
    for (const int row : emphasisedRows)
        t.emphasise(row);
    // Reports the number of rows below the heading, with no notice.
    return {t.rows(), std::nullopt};
}

namespace layouts {

const SheetLayout &anganwadi()
{
    // A function-local static, built once on first call with thread-safe initialisation and
    // returned by reference afterwards.
    static const SheetLayout l = anganwadiLayout(false);
    return l;
}

const SheetLayout &anganwadiProgramme()
{
    static const SheetLayout l = anganwadiLayout(true);
    return l;
}

const SheetLayout &visionCentre()
{
    static const SheetLayout l = visionCentreLayout(false);
    return l;
}

const SheetLayout &visionCentreSankul()
{
    static const SheetLayout l = visionCentreLayout(true);
    return l;
}

const SheetLayout &hospital()
{
    static const SheetLayout l = hospitalLayout(false);
    return l;
}

const SheetLayout &hospitalSankul()
{
    static const SheetLayout l = hospitalLayout(true);
    return l;
}

const SheetLayout &hospitalBlock()
{
    static const SheetLayout l = hospitalBlockLayout();
    return l;
}

const SheetLayout &directByOA()
{
    static const SheetLayout l = directByOALayout();
    return l;
}

} // namespace layouts

} // namespace tamberlo::consolidated
