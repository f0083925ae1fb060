/*
 * Defines the reference-data screens as configurations of MasterFrame. Each constructor passes one
 * designated-initializer description to the frame: the fields, the required-field messages, the
 * grid headers, and the SQL that lists rows, counts duplicates and inserts a row. Small builders
 * in the anonymous namespaces make the recurring code, name, count and list fields, so their
 * widget names, lengths and grid columns match across screens. Each subclass then overrides
 * rowValues, in the order of its insertSql placeholders. Where duplicateSql has a second
 * placeholder, it also overrides duplicateKey with the name and the parent's key. Parent keys come
 * from chosenKey lookups of a combo against a named table and key column. Cascading lists name the
 * combo they fill and give the fill function. The trained-person screen also overrides pickRow,
 * restoring centre, block and gender through extra queries.
 */
#include "masters/MasterScreens.h"

#include "common/Text.h"
#include "common/db/RunningNumbers.h"
#include "common/db/StoredText.h"
#include "masters/MasterLists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tamberlo::masters {

namespace {

using Leave = Field::Leave;
using Kind = Field::Kind;

// Lengths: a box takes no more than its column holds, on every backend alike.
// Every reference table keeps its names in 100 characters and its counts in
// 10, so a name saved here is never cut or refused later, by the server or by
// a register's search box of the same width.
constexpr int NameLength = 100;
// Used only by countBox. mobileBox gives its own length of 10.
constexpr int CountLength = 10;

// A heading followed by blanks up to width characters.
QString padded(const QString &heading, int width)
{
    // The width is narrowed to qint16 for PadRight. Every width passed in this file is below 100,
    // so the cast never wraps.
    return PadRight(heading, qint16(width), QStringLiteral(" "));
}

// Every screen's code box is built here as Text1, with AlwaysOff states. Its pickColumn of 0
// matches the first column of each viewSql, which is always the code or ID.
Field codeBox(const QString &label)
{
    Field f;
    f.name = QStringLiteral("Text1");
    f.label = label;
    f.states = AlwaysOff;
    f.pickColumn = 0;
    return f;
}

// The name box is always Text2, which is the widget every required list names for its name
// message. Its pickColumn of 1 matches the second column of every viewSql, which is always the
// name. maxLength keeps a typed name within NameLength.
Field nameBox(const QString &label, Leave leave)
{
    Field f;
    f.name = QStringLiteral("Text2");
    f.label = label;
    f.upperCase = true;
    f.leave = leave;
    f.maxLength = NameLength;
    f.pickColumn = 1;
    return f;
}

// Builds a combo field. fillOnAdd is nullptr for a list whose choices come only from another
// list's fill: the block screen's district list, the school's centre list and the person's centre
// list. The default pickColumn of -1 matches no viewSql column.
Field list(const QString &name, const QString &label,
           std::function<selection::Choices(const Db &)> fillOnAdd, int pickColumn = -1)
{
    Field f;
    f.kind = Kind::Combo;
    f.name = name;
    f.label = label;
    f.fillOnAdd = std::move(fillOnAdd);
    f.pickColumn = pickColumn;
    return f;
}

// Used by the anganwadi and school screens. Its pickColumn of 3 matches the fourth column of their
// viewSql, No_of_TAww or No_of_TTeacher. Both rowValues read Text3 trimmed, as text.
Field countBox(const QString &label)
{
    Field f;
    f.name = QStringLiteral("Text3");
    f.label = label;
    f.numberOnly = true;
    f.states = AlwaysOn;
    f.maxLength = CountLength;
    f.pickColumn = 3;
    return f;
}

// Name comparison of the duplicate tests: trimmed and without regard to case.
QString sameName(const QString &column)
{
    // For example, "State_Name" gives "UPPER(LTRIM(RTRIM(State_Name))) = UPPER(?)". Only the
    // stored column is trimmed here; the bound value is compared as passed, upper-cased.
    return QStringLiteral("UPPER(LTRIM(RTRIM(%1))) = UPPER(?)").arg(column);
}

// The table and key column for block lookups, shared by the sankul, vision centre, anganwadi,
// school and person screens.
const QString Block = QStringLiteral("Block_Master");
const QString BlockCode = QStringLiteral("Block_Code");

} // namespace

// ---------------------------------------------------------------- country

frmcountrymaster::frmcountrymaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmcountrymaster"),
           .caption = QStringLiteral("Country Master"),
           .heading = QStringLiteral("Country Master"),
           .countryButtons = true,
           .fields = {codeBox(QStringLiteral("Country Code")),
                      nameBox(QStringLiteral("Country Name"), Leave::Trim)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Country Name")}},
           .headers = {QString(4, QLatin1Char(' ')) + QStringLiteral("Country Code") + QString(8, QLatin1Char(' ')),
                       QString(68, QLatin1Char(' ')) + QStringLiteral("Country Name")},
           .gridBold = true,
           .viewSql = QStringLiteral("SELECT Country_Code, Country_Name FROM Country_Master "
                                     "ORDER BY Country_Name"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Country_Master WHERE ")
               + sameName(QStringLiteral("Country_Name")),
           .insertSql = QStringLiteral("INSERT INTO Country_Master (Country_Name) VALUES (?)")},
          parent)
{
}

// This is one value for the insert's single placeholder; Country_Code is not inserted. There is no
// duplicateKey override, since this duplicateSql has only the name placeholder.
QVariantList frmcountrymaster::rowValues()
{
    return {name()};
}

// ---------------------------------------------------------------- state

frmstatemaster::frmstatemaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmstatemaster"),
           .caption = QStringLiteral("STATE MASTER"),
           .heading = QStringLiteral("STATE MASTER"),
           .fields = {codeBox(QStringLiteral("State Code")),
                      nameBox(QStringLiteral("State Name"), Leave::Trim),
                      list(QStringLiteral("Combo1"), QStringLiteral("Country Name"), GetCountryName, 2)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter State Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Country Name")}},
           .headers = {padded(QStringLiteral("State Code"), 24), padded(QStringLiteral("State Name"), 81),
                       padded(QStringLiteral("Country Name"), 53)},
           .viewSql = QStringLiteral("SELECT a.State_Code, a.State_Name, b.Country_Name "
                                     "FROM State_Master a, Country_Master b "
                                     "WHERE a.Country_Code = b.Country_Code ORDER BY a.State_Name"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM State_Master WHERE ")
               + sameName(QStringLiteral("State_Name")) + QStringLiteral(" AND Country_Code = ?"),
           .insertSql = QStringLiteral("INSERT INTO State_Master (State_Name, Country_Code) "
                                       "VALUES (?, ?)")},
          parent)
{
}

// Looks up Combo1's choice in Country_Master.Country_Code. QVariant::toLongLong gives 0 when the
// key is not a number.
qint64 frmstatemaster::GetCountryCode() const
{
    return chosenKey(Combo1, QStringLiteral("Country_Master"), QStringLiteral("Country_Code")).toLongLong();
}

// The order follows duplicateSql: name first, then Country_Code. A state name that already exists
// under another country therefore counts 0 and passes.
QVariantList frmstatemaster::duplicateKey()
{
    return {name(), GetCountryCode()};
}

// These follow the insert columns in order: State_Name, then Country_Code.
QVariantList frmstatemaster::rowValues()
{
    return {name(), GetCountryCode()};
}

// ---------------------------------------------------------------- district

frmdistrictmaster::frmdistrictmaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmdistrictmaster"),
           .caption = QStringLiteral("DISTRICT MASTER"),
           .heading = QStringLiteral("DISTRICT MASTER"),
           .fields = {codeBox(QStringLiteral("District Code")),
                      nameBox(QStringLiteral("District Name"), Leave::Trim),
                      list(QStringLiteral("Combo1"), QStringLiteral("State Name"), GetStateName, 2)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter District Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select State Name")}},
           .headers = {padded(QStringLiteral("District Code"), 25),
                       padded(QStringLiteral("District Name"), 73),
                       padded(QStringLiteral("State Name"), 49)},
           .viewSql = QStringLiteral("SELECT a.District_Code, a.District_Name, b.State_Name "
                                     "FROM District_Master a, State_Master b "
                                     "WHERE a.State_Code = b.State_Code ORDER BY a.District_Name"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM District_Master WHERE ")
               + sameName(QStringLiteral("District_Name")) + QStringLiteral(" AND State_Code = ?"),
           .insertSql = QStringLiteral("INSERT INTO District_Master (District_Name, State_Code) "
                                       "VALUES (?, ?)")},
          parent)
{
}

// Looks up Combo1's choice in State_Master.State_Code. It gives 0 when the key is not a number.
qint64 frmdistrictmaster::GetStateCode() const
{
    return chosenKey(Combo1, QStringLiteral("State_Master"), QStringLiteral("State_Code")).toLongLong();
}

// Name then State_Code, the order of duplicateSql's placeholders. The duplicate test is scoped to
// one state.
QVariantList frmdistrictmaster::duplicateKey()
{
    return {name(), GetStateCode()};
}

// These follow the insert columns in order: District_Name, then State_Code.
QVariantList frmdistrictmaster::rowValues()
{
    return {name(), GetStateCode()};
}

// ---------------------------------------------------------------- block

namespace {

// The state list has no pickColumn, since the block grid shows no state column.
Field stateList()
{
    // Choosing a state lists its districts; the pick leaves the state list alone.
    Field f = list(QStringLiteral("Combo1"), QStringLiteral("State Name"), GetStateName);
    f.fills = QStringLiteral("Combo2");
    // Whatever value the frame passes for the chosen state is converted to an integer, and its
    // districts fill Combo2. This lambda always returns a list, never nullopt.
    f.fill = [](const Db &db, const QVariant &state) -> std::optional<selection::Choices> {
        return GetDistrictName(db, state.toLongLong());
    };
    return f;
}

} // namespace

// The district list, Combo2, has nullptr fillOnAdd, so it gets choices only from stateList's fill.
// Its pickColumn of 2 matches District_Name in the grid. Unlike the state and district screens,
// the name box uses Leave::None.
FRMBLOCKMASTER::FRMBLOCKMASTER(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("FRMBLOCKMASTER"),
           .caption = QStringLiteral("BLOCK MASTER"),
           .heading = QStringLiteral("Block Master"),
           .fields = {codeBox(QStringLiteral("Block Code")),
                      nameBox(QStringLiteral("Block Name"), Leave::None), stateList(),
                      list(QStringLiteral("Combo2"), QStringLiteral("District Name"), nullptr, 2)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Block Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select State Name")},
                        {QStringLiteral("Combo2"), QStringLiteral("Select District Name")}},
           .headers = {padded(QStringLiteral("Block Code"), 19), padded(QStringLiteral("Block Name"), 79),
                       padded(QStringLiteral("District  Name"), 59)},
           .viewSql = QStringLiteral("SELECT a.Block_Code, a.Block_Name, b.District_Name "
                                     "FROM Block_Master a, District_Master b "
                                     "WHERE a.District_Code = b.District_Code ORDER BY a.Block_Name"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Block_Master WHERE ")
               + sameName(QStringLiteral("Block_Name")) + QStringLiteral(" AND District_Code = ?"),
           .insertSql = QStringLiteral("INSERT INTO Block_Master (Block_Name, District_Code) "
                                       "VALUES (?, ?)")},
          parent)
{
}

// Reads Combo2, not Combo1. The chosen state only narrows the district list; it is never stored.
qint64 FRMBLOCKMASTER::GetDistrictCode() const
{
    return chosenKey(Combo2, QStringLiteral("District_Master"), QStringLiteral("District_Code"))
        .toLongLong();
}

// Name then District_Code, the order of duplicateSql's placeholders.
QVariantList FRMBLOCKMASTER::duplicateKey()
{
    return {name(), GetDistrictCode()};
}

// These follow the insert columns in order: Block_Name, then District_Code.
QVariantList FRMBLOCKMASTER::rowValues()
{
    return {name(), GetDistrictCode()};
}

// ---------------------------------------------------------------- sankul

frmsankulmaster::frmsankulmaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmsankulmaster"),
           .caption = QStringLiteral("Sankul Master"),
           .heading = QStringLiteral("Sankul Master"),
           .fields = {codeBox(QStringLiteral("Sankul ID")),
                      nameBox(QStringLiteral("Sankul Name"), Leave::TrimCaps),
                      list(QStringLiteral("Combo1"), QStringLiteral("Block Name"),
                           selection::GetBlockName, 2)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Sankul Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Block Name")}},
           .headers = {padded(QStringLiteral("Sankul ID"), 24), padded(QStringLiteral("Sankul Name"), 75),
                       padded(QStringLiteral("Block"), 52)},
           .viewSql = QStringLiteral("SELECT a.Sankul_ID, a.Sankul_Name, b.Block_Name "
                                     "FROM Sankul_Master a, Block_Master b "
                                     "WHERE b.Block_Code = a.Block_Code"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Sankul_Master WHERE ")
               + sameName(QStringLiteral("Sankul_Name")) + QStringLiteral(" AND Block_Code = ?"),
           .insertSql = QStringLiteral("INSERT INTO Sankul_Master (Sankul_Name, Block_Code) "
                                       "VALUES (?, ?)")},
          parent)
{
}

// Looks up Combo1's choice through the shared Block and BlockCode names. It gives 0 when the key
// is not a number.
qint64 frmsankulmaster::GetBlockCode() const
{
    return chosenKey(Combo1, Block, BlockCode).toLongLong();
}

// Name then Block_Code. The same sankul name may be saved under different blocks.
QVariantList frmsankulmaster::duplicateKey()
{
    return {name(), GetBlockCode()};
}

// These follow the insert columns in order: Sankul_Name, then Block_Code.
QVariantList frmsankulmaster::rowValues()
{
    return {name(), GetBlockCode()};
}

// ---------------------------------------------------------------- diagnosis

frmdiagmaster::frmdiagmaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmdiagmaster"),
           .caption = QStringLiteral("Diagnosis Master"),
           .heading = QStringLiteral("Diagnosis Master"),
           .fields = {codeBox(QStringLiteral("Diagnosis Code")),
                      list(QStringLiteral("Combo1"), QStringLiteral("Category"), GetCategory, 2),
                      nameBox(QStringLiteral("Diagnosis Name"), Leave::None)},
           .required = {{QStringLiteral("Combo1"), QStringLiteral("Select Category")},
                        {QStringLiteral("Text2"), QStringLiteral("Enter Diagnosis Name")}},
           .focusOnAdd = QStringLiteral("Combo1"),
           .headers = {padded(QStringLiteral("Diagnosis Code"), 19),
                       padded(QStringLiteral("Diagnosis Name"), 73), padded(QStringLiteral("Category"), 52)},
           .viewSql = QStringLiteral("SELECT Code, Diagnosis, Category FROM vw_Diagnosis_Category "
                                     "ORDER BY Category"),
           .viewOnlyRefills = true,
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Diagnosis_Master WHERE ")
               + sameName(QStringLiteral("Diagnosis_Name")),
           .insertSql = QStringLiteral("INSERT INTO Diagnosis_Master (Diagnosis_Name, Category_Code) "
                                       "VALUES (?, ?)")},
          parent)
{
}

// The category key is passed as chosenKey returns it, without toLongLong. There is no duplicateKey
// override, so a diagnosis name is tested against every category, not only the chosen one.
QVariantList frmdiagmaster::rowValues()
{
    return {name(), chosenKey(Combo1, QStringLiteral("Category_Master"), QStringLiteral("Category_Code"))};
}

// ---------------------------------------------------------------- screening centre

namespace {

// The list has no pickColumn, since the centre grid shows no programme column. rowValues reads it
// with chosenKeyOrEmpty, so leaving it unchosen still saves.
Field centreProgrammeList()
{
    // Not required; a pick empties it and leaves it enabled as it was.
    Field f = list(QStringLiteral("Combo2"), QStringLiteral("Programme"), selection::GetProgrammeName);
    f.states = {En::Off, En::On, En::Keep, En::Off, En::Off, En::Keep};
    f.pickEmpties = true;
    return f;
}

} // namespace

// Combo1's pickColumn of 2 matches Sankul_Name in the grid. The grid is ordered by sankul name,
// not centre name.
frmscreeningcenter::frmscreeningcenter(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmscreeningcenter"),
           .caption = QStringLiteral("Screening Center Master"),
           .heading = QStringLiteral("Screening Center Master"),
           .fields = {codeBox(QStringLiteral("Center ID")),
                      nameBox(QStringLiteral("Center Name"), Leave::TrimCaps), centreProgrammeList(),
                      list(QStringLiteral("Combo1"), QStringLiteral("Sankul Name"), GetSankulName, 2)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Center Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Sankul Name")}},
           .headers = {padded(QStringLiteral("Center ID"), 13), padded(QStringLiteral("Center   Name"), 94),
                       padded(QStringLiteral("Sankul Name"), 82)},
           .viewSql = QStringLiteral("SELECT a.Center_ID, a.Center_Name, b.Sankul_Name "
                                     "FROM Center_Master1 a, Sankul_Master b "
                                     "WHERE a.Sankul_ID = b.Sankul_ID ORDER BY b.Sankul_Name"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Center_Master1 WHERE ")
               + sameName(QStringLiteral("Center_Name")) + QStringLiteral(" AND Sankul_ID = ?"),
           .insertSql = QStringLiteral("INSERT INTO Center_Master1 (Center_Name, Sankul_ID, "
                                       "Programme_Code) VALUES (?, ?, ?)")},
          parent)
{
}

// Looks up Combo1's choice in Sankul_Master.Sankul_ID. It gives 0 when the key is not a number.
qint64 frmscreeningcenter::GetSankulCode() const
{
    return chosenKey(Combo1, QStringLiteral("Sankul_Master"), QStringLiteral("Sankul_ID")).toLongLong();
}

// Name then Sankul_ID, the order of duplicateSql's placeholders.
QVariantList frmscreeningcenter::duplicateKey()
{
    return {name(), GetSankulCode()};
}

// These fill the second to fourth columns of the insert. The programme is the only optional value,
// so it is the only one read with chosenKeyOrEmpty.
QVariantList frmscreeningcenter::rowValues()
{
    return {name(), GetSankulCode(),
            chosenKeyOrEmpty(Combo2, QStringLiteral("Programme_Master"), QStringLiteral("Programme_Code"))};
}

// ---------------------------------------------------------------- vision centre

frmvcmaster::frmvcmaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmvcmaster"),
           .caption = QStringLiteral("Vision Center Master"),
           .heading = QStringLiteral("Vision Center"),
           .fields = {codeBox(QStringLiteral("Vision Center ID")),
                      nameBox(QStringLiteral("Vision Center Name"), Leave::Trim),
                      list(QStringLiteral("Combo1"), QStringLiteral("Block Name"),
                           selection::GetBlockName, 2)},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Vision Center Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Block Name")}},
           .addFirstInTabOrder = true,
           .headers = {padded(QStringLiteral("Center ID"), 25),
                       padded(QStringLiteral("  Center    Name"), 76), padded(QStringLiteral("Block"), 52)},
           .viewSql = QStringLiteral("SELECT a.VC_ID, a.VC_Name, b.Block_Name "
                                     "FROM Vision_Center a, Block_Master b "
                                     "WHERE b.Block_Code = a.Block_Code"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Vision_Center WHERE ")
               + sameName(QStringLiteral("VC_Name")),
           .insertSql = QStringLiteral("INSERT INTO Vision_Center (VC_ID, VC_Name, Block_Code) "
                                       "VALUES (?, ?, ?)"),
           .counter = running::VisionCentreId},
          parent)
{
}

// This gives values for the VC_Name and Block_Code placeholders only. VC_ID, the first
// placeholder, is not among them, and this screen sets .counter. The duplicate test uses the name
// alone, across all blocks.
QVariantList frmvcmaster::rowValues()
{
    return {name(), chosenKey(Combo1, Block, BlockCode)};
}

// ---------------------------------------------------------------- anganwadi centre

frmawmaster::frmawmaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmawmaster"),
           .caption = QStringLiteral("Anganwadi Center Master"),
           .heading = QStringLiteral("Anganwadi Center"),
           .fields = {codeBox(QStringLiteral("Anganwadi Center ID")),
                      nameBox(QStringLiteral("Anganwadi Center Name"), Leave::Trim),
                      list(QStringLiteral("Combo1"), QStringLiteral("Block Name"),
                           selection::GetBlockName, 2),
                      countBox(QStringLiteral("No of Trained Aww"))},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Center Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Block Name")}},
           .addFirstInTabOrder = true,
           .headers = {padded(QStringLiteral("Center ID"), 25),
                       padded(QStringLiteral("  Center    Name"), 76), padded(QStringLiteral("Block"), 52),
                       QStringLiteral("Trained Aww")},
           .viewSql = QStringLiteral("SELECT a.AW_ID, a.AW_Name, b.Block_Name, a.No_of_TAww "
                                     "FROM Anganwadi_Center a, Block_Master b "
                                     "WHERE b.Block_Code = a.Block_Code"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM Anganwadi_Center WHERE ")
               + sameName(QStringLiteral("AW_Name")),
           .insertSql = QStringLiteral("INSERT INTO Anganwadi_Center (AW_ID, AW_Name, Block_Code, "
                                       "No_of_TAww) VALUES (?, ?, ?, ?)"),
           .counter = running::AnganwadiId},
          parent)
{
}

// This gives values for AW_Name, Block_Code and No_of_TAww, but not the leading AW_ID placeholder.
// The trained count is passed as trimmed text.
QVariantList frmawmaster::rowValues()
{
    return {name(), chosenKey(Combo1, Block, BlockCode), Text3->text().trimmed()};
}

// ---------------------------------------------------------------- school

namespace {

// Once Add has enabled them, the programme and centre lists stay enabled.
constexpr States SchoolLists{En::Off, En::On, En::Keep, En::Keep, En::Keep, En::Keep};

// Choosing a programme fills Combo3 with its screening centres. The programme value is passed as a
// string, unlike the integer conversion in stateList's fill.
Field schoolProgrammeList()
{
    Field f = list(QStringLiteral("Combo2"), QStringLiteral("Programme"), selection::GetProgrammeName);
    f.states = SchoolLists;
    f.fills = QStringLiteral("Combo3");
    f.fill = [](const Db &db, const QVariant &programme) -> std::optional<selection::Choices> {
        return selection::ProgrammeCentres(db, programme.toString());
    };
    return f;
}

// The list has no fillOnAdd, so its choices come only from the programme list's fill. It shares
// SchoolLists so both lists stay enabled together.
Field schoolCentreList()
{
    Field f = list(QStringLiteral("Combo3"), QStringLiteral("Screening Center"), nullptr);
    f.states = SchoolLists;
    return f;
}

} // namespace

// Combo2 and Combo3 have no pickColumn, because the grid shows only ID, name, block and count.
// Combo3 is required, but the programme list is not.
frmscmaster::frmscmaster(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmscmaster"),
           .caption = QStringLiteral("School Master"),
           .heading = QStringLiteral("School/Center Master"),
           .fields = {codeBox(QStringLiteral("School ID")),
                      nameBox(QStringLiteral("School Name"), Leave::TrimCaps), schoolProgrammeList(),
                      schoolCentreList(),
                      list(QStringLiteral("Combo1"), QStringLiteral("Block Name"),
                           selection::GetBlockName, 2),
                      countBox(QStringLiteral("No of Trained Teacher"))},
           // A school without its screening centre is refused here, before the
           // question, so that nothing is written and no code is taken.
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter School Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Block Name")},
                        {QStringLiteral("Combo3"), QStringLiteral("Select Screening Center")}},
           .addFirstInTabOrder = true,
           .headers = {padded(QStringLiteral("School ID"), 25),
                       padded(QStringLiteral(" School   Name"), 74), padded(QStringLiteral("Block"), 52),
                       QStringLiteral("No of Trained Teacher")},
           .viewSql = QStringLiteral("SELECT a.SC_ID, a.SC_Name, b.Block_Name, a.No_of_TTeacher "
                                     "FROM School_Master a, Block_Master b "
                                     "WHERE b.Block_Code = a.Block_Code"),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM School_Master WHERE ")
               + sameName(QStringLiteral("SC_Name")),
           .insertSql = QStringLiteral("INSERT INTO School_Master (SC_ID, SC_Name, Block_Code, "
                                       "No_of_TTeacher, Programme_Code, Center_ID) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
           .counter = running::SchoolId},
          parent)
{
}

// This gives values for every insert placeholder after SC_ID. The programme may be empty through
// chosenKeyOrEmpty, while the centre uses chosenKey because Combo3 is required.
QVariantList frmscmaster::rowValues()
{
    return {name(), chosenKey(Combo1, Block, BlockCode), Text3->text().trimmed(),
            chosenKeyOrEmpty(Combo2, QStringLiteral("Programme_Master"), QStringLiteral("Programme_Code")),
            chosenKey(Combo3, QStringLiteral("Center_Master1"), QStringLiteral("Center_ID"))};
}

// ---------------------------------------------------------------- trained person

namespace {

// These values are compared against the value passed to the type list's fill and against
// GetPersonTypeCode.
const QString Teacher = QStringLiteral("TEACHER");
const QString Worker = QStringLiteral("AWW");

// The list's pickColumn of 3 matches the Description column of this grid. When the value matches
// neither Worker nor Teacher, the fill returns nullopt instead of a list.
Field personTypeList()
{
    // A type chosen by the operator lists the schools of teachers or the
    // anganwadi centres of workers.
    Field f = list(QStringLiteral("Combo2"), QStringLiteral("Type"), GetPersonType, 3);
    f.states = {En::On, En::On, En::Keep, En::Off, En::Keep, En::Off};
    f.fills = QStringLiteral("Combo1");
    f.fill = [](const Db &db, const QVariant &type) -> std::optional<selection::Choices> {
        if (type.toString() == Worker)
            return GetAnganwadiName(db);
        if (type.toString() == Teacher)
            return selection::GetSchool(db);
        return std::nullopt;
    };
    return f;
}

// The centre list has no fillOnAdd; the type list's fill is its only source.
Field personCentreList()
{
    Field f = list(QStringLiteral("Combo1"), QStringLiteral("Center Name"), nullptr);
    f.pickEmpties = true;
    return f;
}

// The only non-text, non-combo field here. rowValues reads its radios as Option2 for "F", and
// anything else for "M".
Field genderFrame()
{
    Field f;
    f.kind = Kind::Gender;
    f.name = QStringLiteral("Frame3");
    f.label = QStringLiteral("Gender");
    f.states = {En::Off, En::On, En::Keep, En::Off, En::Keep, En::Off};
    return f;
}

// The block list has no pickColumn. pickRow selects the block through a separate query, because
// the grid shows no block column.
Field personBlockList()
{
    Field f = list(QStringLiteral("Combo3"), QStringLiteral("Block"), selection::GetBlockName);
    f.states = {En::Off, En::On, En::Keep, En::Off, En::Keep, En::Off};
    f.pickEmpties = true;
    return f;
}

// Mobile number box: it has no numberOnly and no pickColumn, so a row pick does not fill it from
// the grid.
Field mobileBox()
{
    Field f;
    f.name = QStringLiteral("Text3");
    f.label = QStringLiteral("Mob. No.");
    f.states = AlwaysOn;
    f.maxLength = 10;
    return f;
}

// The programme is optional; rowValues reads it with chosenKeyOrEmpty.
Field personProgrammeList()
{
    // Neither emptied with the entry nor disabled once Add has enabled it.
    Field f = list(QStringLiteral("Combo4"), QStringLiteral("Programme"), selection::GetProgrammeName);
    f.states = {En::Off, En::On, En::Keep, En::Keep, En::Keep, En::Keep};
    f.keptByEmptyBox = true;
    return f;
}

} // namespace

// Only the name and centre are required. The type is not required, but without a matching type
// GetCenterCode returns "". Both the join and the Center_ID test are built for the main
// connection's dialect. The grid has no ORDER BY.
frmPerson::frmPerson(const ScreenContext &context, QWidget *parent)
    : MasterFrame(context,
          {.formName = QStringLiteral("frmPerson"),
           .caption = QStringLiteral("Trained Person Master"),
           .heading = QStringLiteral("Trained Person Master"),
           .fields = {codeBox(QStringLiteral("Person ID")),
                      nameBox(QStringLiteral("Person Name"), Leave::TrimCaps), personTypeList(),
                      personCentreList(), genderFrame(), personBlockList(), mobileBox(),
                      personProgrammeList()},
           .required = {{QStringLiteral("Text2"), QStringLiteral("Enter Person Name")},
                        {QStringLiteral("Combo1"), QStringLiteral("Select Center Name")}},
           .headers = {padded(QStringLiteral("Person ID"), 21), padded(QStringLiteral("Person Name"), 65),
                       padded(QStringLiteral("Center Name"), 60), padded(QStringLiteral("Type"), 15)},
           .viewSql = QStringLiteral("SELECT a.Person_ID, a.Person_Name, a.Center_ID, b.Description "
                                     "FROM TPerson_Master a, Tperson_Type_Master b WHERE ")
               + sameIdSql(context.MainConnection().dialect(), QStringLiteral("a.Person_Type"),
                           QStringLiteral("b.Type_Code")),
           .duplicateSql = QStringLiteral("SELECT COUNT(*) FROM TPerson_Master WHERE ")
               + sameName(QStringLiteral("Person_Name")) + QStringLiteral(" AND ")
               + idEqualsSql(context.MainConnection().dialect(), QStringLiteral("Center_ID")),
           .insertSql = QStringLiteral("INSERT INTO TPerson_Master (Person_Name, Center_ID, "
                                       "Person_Type, Gender, Block, Mobile, Programme_Code) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)")},
          parent)
{
}

// Looks up Combo2's choice in Tperson_Type_Master.Type_Code. It gives an empty string when nothing
// is chosen.
QString frmPerson::GetPersonTypeCode() const
{
    return chosenKeyOrEmpty(Combo2, QStringLiteral("Tperson_Type_Master"), QStringLiteral("Type_Code"));
}

// The type decides which table the centre key comes from. For example, "AWW" reads
// Anganwadi_Center.AW_ID and "TEACHER" reads School_Master.SC_ID. Any other type gives "", even
// when a centre is chosen.
QString frmPerson::GetCenterCode() const
{
    const QString type = GetPersonTypeCode();
    if (type == Worker)
        return chosenKeyOrEmpty(Combo1, QStringLiteral("Anganwadi_Center"), QStringLiteral("AW_ID"));
    if (type == Teacher)
        return chosenKeyOrEmpty(Combo1, QStringLiteral("School_Master"), QStringLiteral("SC_ID"));
    return QStringLiteral("");
}

// Name then centre code. The same person name may be saved under different centres.
QVariantList frmPerson::duplicateKey()
{
    return {name(), GetCenterCode()};
}

// These follow the seven insert columns in order. Block uses chosenKey while type, centre and
// programme may be empty.
QVariantList frmPerson::rowValues()
{
    return {name(),
            GetCenterCode(),
            GetPersonTypeCode(),
            Option2->isChecked() ? QStringLiteral("F") : QStringLiteral("M"),
            chosenKey(Combo3, Block, BlockCode),
            Text3->text().trimmed(),
            chosenKeyOrEmpty(Combo4, QStringLiteral("Programme_Master"), QStringLiteral("Programme_Code"))};
}

// Gives "" when the row's type is neither of the two compared descriptions. requiredScalar runs
// only for those two.
QString frmPerson::GetRowCenterName(int row) const
{
    // The grid shows the centre's code; its name comes from the table of the type.
    const QString type = cell(row, 3);
    // Grid column 2 holds a.Center_ID and column 3 holds b.Description, per viewSql.
    const QString code = cell(row, 2);
    // Column 3 holds the type's description, not its code, so these literals are descriptions.
    // They differ from the Teacher and Worker codes above.
    if (type == QLatin1String("TEACHER"))
        return db().requiredScalar(QStringLiteral("SELECT SC_Name FROM School_Master WHERE ")
                                       + idEqualsSql(db().dialect(), QStringLiteral("SC_ID")),
                                   {code})
            .toString()
            .trimmed();
    if (type == QLatin1String("ANGANWADI WORKER"))
        return db().requiredScalar(QStringLiteral("SELECT AW_Name FROM Anganwadi_Center WHERE ")
                                       + idEqualsSql(db().dialect(), QStringLiteral("AW_ID")),
                                   {code})
            .toString()
            .trimmed();
    return QString();
}

// A row whose person has no matching Block_Master entry also ends in noCurrentRecord, because the
// query joins on block.
void frmPerson::pickRow(int row)
{
    // Both lookups run before anything changes, so a failing one leaves the screen as it was.
    const QString centre = GetRowCenterName(row);
    bool isNumber = false;
    // A non-numeric ID skips the query, so the found list stays empty and the next check throws.
    const qint64 person = cell(row, 0).toLongLong(&isNumber);
    const QList<QSqlRecord> found =
        isNumber ? db().rows(QStringLiteral("SELECT a.Gender, b.Block_Name FROM TPerson_Master a, "
                                            "Block_Master b WHERE a.Block = b.Block_Code "
                                            "AND a.Person_ID = ?"),
                             {person})
                 : QList<QSqlRecord>();
    // This check runs after GetRowCenterName. Either may throw before MasterFrame::pickRow touches
    // the screen.
    if (found.isEmpty())
        throw DbError::noCurrentRecord();
    const QString gender = fieldText(found.first(), 0);

    // The base pick runs first, so the showOnly calls below overwrite what it set in Combo1 and
    // Combo3.
    MasterFrame::pickRow(row);
    showOnly(Combo1, centre);
    showOnly(Combo3, fieldText(found.first(), 1));
    // A gender other than "M" or "F" leaves both radios as the base pick left them.
    if (gender == QLatin1String("M"))
        Option1->setChecked(true);
    else if (gender == QLatin1String("F"))
        Option2->setChecked(true);
}

} // namespace tamberlo::masters
