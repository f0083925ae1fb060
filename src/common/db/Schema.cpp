#include "common/db/Schema.h"

#include <QHash>
#include <QObject>
#include <QRegularExpression>

#include <cstdlib>

#include <functional>
#include <vector>

namespace tamberlo::schema {

namespace {

// One upgrade step: the statements that take a database from version-1 to version.
// Steps are never edited once released; a later change is a new step.
struct Step
{
    int version;
    std::function<QStringList(Dialect)> statements;
};

QStringList expand(Dialect d, const QStringList &ddl)
{
    QStringList out;
    out.reserve(ddl.size());
    for (const QString &s : ddl)
        out.append(expandDdl(d, s));
    return out;
}

// Version 1: the reference tables, users and rights, the enrolment record and the
// school registers, with the installation data.
QStringList screeningV1(Dialect d)
{
    QStringList s = expand(d, {
        // Users and menu rights.
        "CREATE TABLE User_Master (User_Code {ident}, User_Name {text:50} NOT NULL, "
        "Password {text:200})",
        "CREATE TABLE User_Rights (User_Code {int} NOT NULL, Access {text:10} NOT NULL)",
        "CREATE INDEX ix_user_rights_code ON User_Rights (User_Code)",

        // Place hierarchy.
        "CREATE TABLE Country_Master (Country_Code {ident}, Country_Name {text:100})",
        "CREATE TABLE State_Master (State_Code {ident}, State_Name {text:100}, "
        "Country_Code {int})",
        "CREATE INDEX ix_state_country ON State_Master (Country_Code)",
        "CREATE TABLE District_Master (District_Code {ident}, District_Name {text:100}, "
        "State_Code {int})",
        "CREATE INDEX ix_district_state ON District_Master (State_Code)",
        "CREATE TABLE Block_Master (Block_Code {ident}, Block_Name {text:100}, "
        "District_Code {int})",
        "CREATE INDEX ix_block_district ON Block_Master (District_Code)",
        "CREATE TABLE Sankul_Master (Sankul_ID {ident}, Sankul_Name {text:100}, "
        "Block_Code {int})",
        "CREATE INDEX ix_sankul_block ON Sankul_Master (Block_Code)",

        // Programmes, centres and persons.
        "CREATE TABLE Programme_Master (Programme_Code {text:20} NOT NULL PRIMARY KEY, "
        "Programme_Name {text:100}, Active {text:1})",
        "CREATE TABLE Center_Master1 (Center_ID {ident}, Center_Name {text:100}, "
        "Sankul_ID {int}, Programme_Code {text:20})",
        "CREATE INDEX ix_center_sankul ON Center_Master1 (Sankul_ID)",
        "CREATE INDEX ix_center_programme ON Center_Master1 (Programme_Code)",
        "CREATE TABLE Vision_Center (VC_ID {text:20} NOT NULL PRIMARY KEY, VC_Name {text:100}, "
        "Block_Code {int})",
        "CREATE INDEX ix_vc_block ON Vision_Center (Block_Code)",
        "CREATE TABLE Anganwadi_Center (AW_ID {text:20} NOT NULL PRIMARY KEY, "
        "AW_Name {text:100}, Block_Code {int}, No_of_TAww {text:10})",
        "CREATE INDEX ix_aw_block ON Anganwadi_Center (Block_Code)",
        "CREATE TABLE School_Master (SC_ID {text:20} NOT NULL PRIMARY KEY, SC_Name {text:100}, "
        "Block_Code {int}, No_of_TTeacher {text:10}, Programme_Code {text:20}, Center_ID {int})",
        "CREATE INDEX ix_school_block ON School_Master (Block_Code)",
        "CREATE INDEX ix_school_center ON School_Master (Center_ID)",
        "CREATE INDEX ix_school_programme ON School_Master (Programme_Code)",
        "CREATE TABLE Hospital (H_ID {text:20} NOT NULL PRIMARY KEY, H_Name {text:100})",
        "CREATE TABLE Tperson_Type_Master (Type_Code {text:10} NOT NULL PRIMARY KEY, "
        "Description {text:50})",
        "CREATE TABLE TPerson_Master (Person_ID {ident}, Person_Name {text:100}, "
        "Center_ID {text:20}, Person_Type {text:10}, Gender {text:1}, Block {int}, "
        "Mobile {text:20}, Programme_Code {text:20})",
        "CREATE INDEX ix_tperson_center ON TPerson_Master (Center_ID)",
        "CREATE INDEX ix_tperson_block ON TPerson_Master (Block)",

        // Diagnoses.
        "CREATE TABLE Category_Master (Category_Code {int} NOT NULL PRIMARY KEY, "
        "Category {text:50})",
        "CREATE TABLE Diagnosis_Master (Diagnosis_Code {ident}, Diagnosis_Name {text:100}, "
        "Category_Code {int})",
        "CREATE INDEX ix_diagnosis_category ON Diagnosis_Master (Category_Code)",
        "CREATE VIEW vw_Diagnosis_Category AS SELECT d.Diagnosis_Code AS Code, "
        "d.Diagnosis_Name AS Diagnosis, c.Category AS Category FROM Diagnosis_Master d "
        "INNER JOIN Category_Master c ON c.Category_Code = d.Category_Code",

        // Location types and running numbers.
        "CREATE TABLE Location_Master (Location_ID {text:1} NOT NULL PRIMARY KEY, "
        "Location_Name {text:50})",
        "CREATE TABLE Running_Number (RNControl_Code {text:20} NOT NULL PRIMARY KEY, "
        "Control_String {text:10}, Control_Value {int} NOT NULL)",

        // Enrolled children.
        "CREATE TABLE Enroll_Master (Enroll_No {text:20} NOT NULL PRIMARY KEY, "
        "Child_Name {text:100}, Fname {text:100}, Age {int}, Gender {text:1}, Class {text:5}, "
        "Center_ID {text:20}, Block_Code {int}, District_Code {int}, State_Code {int}, "
        "Country_Code {int}, Enroll_Date {date}, School_ID {text:20}, School_Going {text:1}, "
        "Location_ID {text:1}, Month {text:2}, Days {text:2}, Mobile {text:10}, "
        "Programme_Code {text:20}, EnrollEntry {text:10}, "
        "Screened {text:1} DEFAULT 'N', Screened_By {text:5}, Condition {text:1}, "
        "Screened_Date {date}, PreExam {text:50}, FOccupation {text:50}, Card {text:50}, "
        "VC {text:1}, ScreenedBy_Name {text:100}, ReferTo {text:100}, ScreenEntry {text:10}, "
        "Attend {text:1}, Mr_No {text:30})",
        "CREATE INDEX ix_enroll_school ON Enroll_Master (School_ID)",
        "CREATE INDEX ix_enroll_center ON Enroll_Master (Center_ID)",
        "CREATE INDEX ix_enroll_block ON Enroll_Master (Block_Code)",
        "CREATE INDEX ix_enroll_date ON Enroll_Master (Enroll_Date)",
        "CREATE INDEX ix_enroll_programme ON Enroll_Master (Programme_Code)",
        "CREATE INDEX ix_enroll_screened ON Enroll_Master (Screened, Condition)",
        "CREATE INDEX ix_enroll_screened_date ON Enroll_Master (Screened_Date)",
        "CREATE INDEX ix_enroll_mrno ON Enroll_Master (Mr_No)",

        // School registers.
        "CREATE TABLE Screened_School (RNO {ident}, School_ID {text:20}, Sankul_ID {int}, "
        "Center_ID {int}, Screening_Date {date}, TNo_of_Boys {text:10}, TNo_of_Girls {text:10}, "
        "No_ofT_teacher {text:10}, Screened_Boys {text:10}, Screened_Girls {text:10}, "
        "Location_ID {text:1})",
        "CREATE UNIQUE INDEX ux_screened_school ON Screened_School (School_ID)",
        "CREATE INDEX ix_screened_school_sankul ON Screened_School (Sankul_ID)",
        "CREATE TABLE NewInfo (SrNo {ident}, VC_ID {text:20}, School_Name {text:100}, "
        "Boys {text:10}, Girls {text:10}, Total {text:10})",
        "CREATE TABLE ClassWiseStrength (SrNo {int} NOT NULL, Class {text:5}, Boys {text:10}, "
        "Girls {text:10}, Total {text:10})",
        "CREATE INDEX ix_classwise_srno ON ClassWiseStrength (SrNo)",
    });

    // Installation data.
    s << QStringLiteral(
        "INSERT INTO Running_Number (RNControl_Code, Control_String, Control_Value) VALUES "
        "('ENROLL_NO', '', 1), ('CHILD_RECORDNO', '', 1), ('CHILD_RECORDNOOS', '', 1), "
        "('VC_ID', 'VC', 1), ('AW_ID', 'AW', 1), ('SC_ID', 'SC', 1)");
    s << QStringLiteral(
        "INSERT INTO Location_Master (Location_ID, Location_Name) VALUES "
        "('V', 'VISION CENTER'), ('A', 'ANGANWADI CENTER'), ('H', 'HOSPITAL'), "
        "('S', 'SCHOOL')");
    s << QStringLiteral(
        "INSERT INTO Tperson_Type_Master (Type_Code, Description) VALUES "
        "('TEACHER', 'TEACHER'), ('AWW', 'ANGANWADI WORKER')");
    s << QStringLiteral(
        "INSERT INTO Category_Master (Category_Code, Category) VALUES "
        "(1, 'REFRACTIVE ERROR'), (2, 'CATARACTS'), (3, 'SQUINT'), "
        "(4, 'VITAMIN A DEFICIENCY'), (5, 'OTHERS'), (6, 'PTOSIS')");
    s << QStringLiteral(
        "INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
        "('Pembrel2016', 'PEMBREL 2016', 'Y')");
    s << QStringLiteral(
        "INSERT INTO Hospital (H_ID, H_Name) VALUES ('1', 'ORLENFELD EYE HOSPITAL')");
    return s;
}

// Signed power steps of a quarter dioptre, from -limit to +limit, as the
// examination's pick lists show them: "-0.25", "0.00", "+0.25".
QStringList quarterSteps(int limitInQuarters)
{
    QStringList out;
    for (int q = -limitInQuarters; q <= limitInQuarters; ++q) {
        const QString magnitude = QString::number(std::abs(q) / 4.0, 'f', 2);
        out << (q == 0 ? magnitude : (q < 0 ? QStringLiteral("-") : QStringLiteral("+")) + magnitude);
    }
    return out;
}

// One insert of a one-column pick table, the rows in the order the lists offer them.
QString pickRows(const QString &table, const QString &column, const QStringList &values)
{
    QStringList rows;
    rows.reserve(values.size());
    for (const QString &v : values)
        rows << QStringLiteral("('%1')").arg(v);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, column, rows.join(QStringLiteral(", ")));
}

// Version 2: screener types, the examination records at the hospital and at
// outreach camps with their pick lists and treatments, and the older centre list.
// The screening texts take any length, and a school may hold more than one
// screening summary (older databases do; the register still refuses a second).
QStringList screeningV2(Dialect d)
{
    QStringList s = expand(d, {
        "CREATE TABLE ScreenedbyType (Type_Code {text:5} NOT NULL PRIMARY KEY, "
        "Description {text:50} NOT NULL UNIQUE)",

        // Hospital examinations. Child_RecordNo is the counter's value, the same
        // integer in the record and in its diagnosis and treatment rows.
        "CREATE TABLE Child_Record (Child_RecordNo {int} NOT NULL PRIMARY KEY, "
        "Enroll_No {text:20} NOT NULL, LE_Sph {text:10}, LE_Cyl {text:10}, LE_Axis {text:10}, "
        "LE_VA {text:10}, RE_Sph {text:10}, RE_Cyl {text:10}, RE_Axis {text:10}, RE_VA {text:10}, "
        "Record_Date {date}, Eye_Condition {text:1}, CodedBy {text:10})",
        "CREATE INDEX ix_child_record_enroll ON Child_Record (Enroll_No)",
        "CREATE INDEX ix_child_record_date ON Child_Record (Record_Date)",
        "CREATE INDEX ix_child_record_condition ON Child_Record (Eye_Condition)",
        "CREATE TABLE Child_Diagnosis (Child_RecordNo {int} NOT NULL, Diagnosis_Code {int} NOT NULL)",
        "CREATE INDEX ix_child_diagnosis_record ON Child_Diagnosis (Child_RecordNo)",
        "CREATE INDEX ix_child_diagnosis_code ON Child_Diagnosis (Diagnosis_Code)",
        "CREATE TABLE Child_Treatment (Child_RecordNo {int} NOT NULL, Treatment_Code {int} NOT NULL, "
        "Remark {text:1})",
        "CREATE INDEX ix_child_treatment_record ON Child_Treatment (Child_RecordNo)",
        "CREATE INDEX ix_child_treatment_code ON Child_Treatment (Treatment_Code)",

        // Outreach-camp examinations: the same rows under their own number series,
        // with the camp's sankul and school in place of the operator.
        "CREATE TABLE Child_RecordOS (Child_RecordNo {int} NOT NULL PRIMARY KEY, "
        "Enroll_No {text:20} NOT NULL, Sankul_ID {int}, School_ID {text:20}, LE_Sph {text:10}, "
        "LE_Cyl {text:10}, LE_Axis {text:10}, LE_VA {text:10}, RE_Sph {text:10}, RE_Cyl {text:10}, "
        "RE_Axis {text:10}, RE_VA {text:10}, Record_Date {date}, Eye_Condition {text:1})",
        "CREATE INDEX ix_child_record_os_enroll ON Child_RecordOS (Enroll_No)",
        "CREATE INDEX ix_child_record_os_date ON Child_RecordOS (Record_Date)",
        "CREATE INDEX ix_child_record_os_condition ON Child_RecordOS (Eye_Condition)",
        "CREATE INDEX ix_child_record_os_school ON Child_RecordOS (School_ID)",
        "CREATE INDEX ix_child_record_os_sankul ON Child_RecordOS (Sankul_ID)",
        "CREATE TABLE child_diagnosisOS (Child_RecordNo {int} NOT NULL, Diagnosis_Code {int} NOT NULL)",
        "CREATE INDEX ix_child_diagnosis_os_record ON child_diagnosisOS (Child_RecordNo)",
        "CREATE INDEX ix_child_diagnosis_os_code ON child_diagnosisOS (Diagnosis_Code)",
        "CREATE TABLE Child_TreatmentOS (Child_RecordNo {int} NOT NULL, "
        "Treatment_Code {int} NOT NULL, Remark {text:1})",
        "CREATE INDEX ix_child_treatment_os_record ON Child_TreatmentOS (Child_RecordNo)",
        "CREATE INDEX ix_child_treatment_os_code ON Child_TreatmentOS (Treatment_Code)",

        // Pick lists of the examination: one text column each, read unordered.
        "CREATE TABLE Spherical (Spherical {text:10})",
        "CREATE TABLE Cylendrical (Cylendrical {text:10})",
        "CREATE TABLE Axis (Axis {text:10})",
        "CREATE TABLE VA (VA_Text {text:10})",
        "CREATE TABLE Treatment_Master (Treatment_Code {int} NOT NULL PRIMARY KEY, "
        "Description {text:100} NOT NULL UNIQUE)",
        "CREATE TABLE Center_Master (Center_ID {int} NOT NULL PRIMARY KEY, Center_Name {text:100})",
    });

    // The free texts of the screening entry: as long as the operator types them.
    for (const char *column : {"PreExam", "FOccupation", "Card", "ScreenedBy_Name", "ReferTo"})
        s << alterColumnTypeSql(d, QStringLiteral("Enroll_Master"), QLatin1String(column),
                                QStringLiteral("{text}"));

    // Reports join the summaries to their school; the key no longer has to be unique.
    s << dropIndexSql(d, QStringLiteral("ux_screened_school"), QStringLiteral("Screened_School"));
    s << QStringLiteral("CREATE INDEX ix_screened_school_school ON Screened_School (School_ID)");

    // Installation data.
    s << QStringLiteral(
        "INSERT INTO ScreenedbyType (Type_Code, Description) VALUES "
        "('T', 'TEACHER'), ('AWW', 'ANGANWADI WORKER'), ('OA', 'OPHTHALMIC ASSISTANT')");
    s << QStringLiteral(
        "INSERT INTO Treatment_Master (Treatment_Code, Description) VALUES "
        "(1, 'MEDICAL TREATMENT'), (2, 'SPECTACLE PRESCRIBED'), "
        "(3, 'REFER TO OS CAMP / HOSPITAL'), (4, 'REFER TO EYE HOSPITAL'), "
        "(5, 'REFER TO OTHER EYE HOSPITAL'), (6, 'ADVICE FOR SPECTACLES'), "
        "(7, 'ADVICE TO COME TO VISION CENTRE')");
    s << QStringLiteral(
        "INSERT INTO Center_Master (Center_ID, Center_Name) VALUES "
        "(1, 'BASE HOSPITAL'), (2, 'OUTREACH CAMP')");
    s << pickRows(QStringLiteral("Spherical"), QStringLiteral("Spherical"), quarterSteps(80));
    s << pickRows(QStringLiteral("Cylendrical"), QStringLiteral("Cylendrical"), quarterSteps(24));
    QStringList axes;
    for (int a = 0; a <= 180; ++a)
        axes << QString::number(a);
    s << pickRows(QStringLiteral("Axis"), QStringLiteral("Axis"), axes);
    // Snellen acuities at six metres from best to worst, then the counting-finger,
    // hand-movement and light-perception grades.
    s << pickRows(QStringLiteral("VA"), QStringLiteral("VA_Text"),
                  {QStringLiteral("6/5"), QStringLiteral("6/6"), QStringLiteral("6/9"),
                   QStringLiteral("6/12"), QStringLiteral("6/18"), QStringLiteral("6/24"),
                   QStringLiteral("6/36"), QStringLiteral("6/60"), QStringLiteral("5/60"),
                   QStringLiteral("4/60"), QStringLiteral("3/60"), QStringLiteral("2/60"),
                   QStringLiteral("1/60"), QStringLiteral("CF"), QStringLiteral("HM"),
                   QStringLiteral("PL"), QStringLiteral("NPL")});
    return s;
}

// Version 3: the enrolled-children list reads the children of one centre in
// name order; an index in that order that holds every column the list shows and
// filters by serves it without a sort and without visiting the table. It also
// serves every other look-up by centre, so the plain centre index goes.
QStringList screeningV3(Dialect d)
{
    return {dropIndexSql(d, QStringLiteral("ix_enroll_center"), QStringLiteral("Enroll_Master")),
            QStringLiteral("CREATE INDEX ix_enroll_centre_list ON Enroll_Master (Center_ID, Child_Name, "
                           "Enroll_No, Enroll_Date, School_ID, Fname, Age, Gender, Class)")};
}

// Version 4: the class-wise register's totals of boys, girls and children of a
// school run past ten digits; they are stored whole, never cut.
QStringList screeningV4(Dialect d)
{
    QStringList s;
    for (const char *column : {"Boys", "Girls", "Total"})
        s << alterColumnTypeSql(d, QStringLiteral("NewInfo"), QLatin1String(column), QStringLiteral("{text}"));
    s << alterColumnTypeSql(d, QStringLiteral("ClassWiseStrength"), QStringLiteral("Total"),
                            QStringLiteral("{text}"));
    return s;
}

// Version 5: stored identifiers and codes compare without their trailing blanks
// (older installations kept a school's identifier followed by a blank), so the
// reports join and filter by that form; an index on it serves them as the plain
// index served the exact comparison, which it replaces. The centre list's index
// keeps the plain centre too, so that it still holds every column the list reads.
// SQL Server compares text without trailing blanks and keeps its plain indexes.
QStringList screeningV5(Dialect d)
{
    if (d == Dialect::SqlServer)
        return {};
    QStringList s;
    const auto replace = [&](const QString &table, const QString &old, const QString &index, const QString &columns) {
        s << QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index, table, columns);
        if (!old.isEmpty())
            s << dropIndexSql(d, old, table);
    };
    replace(QStringLiteral("Enroll_Master"), QStringLiteral("ix_enroll_school"),
            QStringLiteral("ix_enroll_school_trimmed"), QStringLiteral("RTRIM(School_ID)"));
    replace(QStringLiteral("Enroll_Master"), QStringLiteral("ix_enroll_programme"),
            QStringLiteral("ix_enroll_programme_trimmed"), QStringLiteral("RTRIM(Programme_Code)"));
    replace(QStringLiteral("Enroll_Master"), QStringLiteral("ix_enroll_centre_list"),
            QStringLiteral("ix_enroll_centre_list_trimmed"),
            QStringLiteral("RTRIM(Center_ID), Child_Name, Enroll_No, Enroll_Date, School_ID, Fname, Age, Gender, "
                           "Class, Center_ID"));
    replace(QStringLiteral("School_Master"), QString(), QStringLiteral("ix_school_id_trimmed"),
            QStringLiteral("RTRIM(SC_ID)"));
    replace(QStringLiteral("Screened_School"), QStringLiteral("ix_screened_school_school"),
            QStringLiteral("ix_screened_school_trimmed"), QStringLiteral("RTRIM(School_ID)"));
    replace(QStringLiteral("TPerson_Master"), QStringLiteral("ix_tperson_center"),
            QStringLiteral("ix_tperson_center_trimmed"), QStringLiteral("RTRIM(Center_ID)"));
    // An enrolment keeps its screening centre's number as text: the centre is
    // found by the text form of its key, once for each child, not by reading
    // every centre for each.
    replace(QStringLiteral("Center_Master1"), QString(), QStringLiteral("ix_center_id_text"),
            intToTextSql(d, QStringLiteral("Center_ID")));
    // PostgreSQL plans by statistics, and keeps those of an indexed expression
    // only from the table's next analysis.
    if (d == Dialect::Postgres)
        for (const char *table : {"Enroll_Master", "School_Master", "Screened_School", "TPerson_Master",
                                  "Center_Master1"})
            s << QStringLiteral("ANALYZE %1").arg(QLatin1String(table));
    return s;
}

// Version 6: indexes in the shape of the statements that read a district's
// children, so that each is served from its index alone.
// - The screened-children list filters a centre's children by screening date,
//   flag and condition: the centre-list index also holds those columns, and
//   stays in name order for the enrolled list.
// - The status sheet reads a block's children in enrolment-number order with
//   their school, condition and medical-record number: an index in that order
//   holds them. The plain block index stays: the consolidated sheets find a
//   block's children through it faster than through the wide one.
// - The funder lists join a user by the key's text, the form in which
//   enrolments keep it. SQLite, which plans without statistics, read the small
//   table through once per enrolment; an index on that text finds the one row.
//   The servers join these tables by hashing them.
QStringList screeningV6(Dialect d)
{
    const bool trimmed = d != Dialect::SqlServer;
    QStringList s{
        QStringLiteral("CREATE INDEX ix_enroll_centre_lists ON Enroll_Master (%1, Child_Name, Enroll_No, "
                       "Enroll_Date, School_ID, Fname, Age, Gender, Class, Screened_Date, Screened, Condition%2)")
            .arg(trimmed ? QStringLiteral("RTRIM(Center_ID)") : QStringLiteral("Center_ID"),
                 trimmed ? QStringLiteral(", Center_ID") : QString()),
        dropIndexSql(d, trimmed ? QStringLiteral("ix_enroll_centre_list_trimmed") : QStringLiteral("ix_enroll_centre_list"),
                     QStringLiteral("Enroll_Master")),
        QStringLiteral("CREATE INDEX ix_enroll_block_sheet ON Enroll_Master (Block_Code, Enroll_No, Enroll_Date, "
                       "Child_Name, Fname, Age, Gender, Class, School_ID, Condition, Mr_No)"),
    };
    if (d == Dialect::Sqlite)
        s << QStringLiteral("CREATE INDEX ix_user_code_text ON User_Master (%1)")
                 .arg(intToTextSql(d, QStringLiteral("User_Code")));
    // The statistics of an indexed expression go with the index dropped.
    if (d == Dialect::Postgres)
        s << QStringLiteral("ANALYZE Enroll_Master");
    return s;
}

// Version 7: an examination record is found by its child's enrolment number
// without trailing blanks: other tools that fill these tables may store the
// number padded, as SQL Server keeps it and compares without the blanks. The
// save's test for a child's record and the lists of children still to examine
// compare that form, and an index on it serves them; the plain indexes stay
// for the reports' joins. SQL Server keeps its plain indexes.
QStringList screeningV7(Dialect d)
{
    if (d == Dialect::SqlServer)
        return {};
    QStringList s{
        QStringLiteral("CREATE INDEX ix_child_record_enroll_trimmed ON Child_Record (RTRIM(Enroll_No))"),
        QStringLiteral("CREATE INDEX ix_child_record_os_enroll_trimmed ON Child_RecordOS (RTRIM(Enroll_No))"),
    };
    if (d == Dialect::Postgres)
        s << QStringLiteral("ANALYZE Child_Record") << QStringLiteral("ANALYZE Child_RecordOS");
    return s;
}

QStringList hospitalV1(Dialect d)
{
    return expand(d, {
        "CREATE TABLE medical_record_dtl (mr_no {text:30}, icd_code {text:20})",
        "CREATE INDEX ix_mrd_mrno ON medical_record_dtl (mr_no)",
        "CREATE TABLE icd_code_master (icd_code {text:20} NOT NULL PRIMARY KEY, "
        "icd_description {text:200})",
    });
}

// Version 2: medical-record numbers are looked up with their trailing blanks cut,
// since older databases keep them padded; an index on that form keeps the one
// lookup per listed child fast. SQL Server compares text without trailing blanks
// and serves such lookups from the plain index.
QStringList hospitalV2(Dialect d)
{
    if (d == Dialect::SqlServer)
        return {};
    return {QStringLiteral("CREATE INDEX ix_mrd_mrno_trimmed ON medical_record_dtl (RTRIM(mr_no))")};
}

// Version 3: the diagnoses of a medical-record number are joined to their
// descriptions by the code with its trailing blanks cut, for the same reason;
// the index on that form serves the join.
QStringList hospitalV3(Dialect d)
{
    if (d == Dialect::SqlServer)
        return {};
    return {QStringLiteral("CREATE INDEX ix_icd_code_trimmed ON icd_code_master (RTRIM(icd_code))")};
}

const std::vector<Step> &steps(Kind kind)
{
    static const std::vector<Step> screening = {
        {1, screeningV1},
        {2, screeningV2},
        {3, screeningV3},
        {4, screeningV4},
        {5, screeningV5},
        {6, screeningV6},
        {7, screeningV7},
    };
    static const std::vector<Step> hospital = {
        {1, hospitalV1},
        {2, hospitalV2},
        {3, hospitalV3},
    };
    return kind == Kind::Screening ? screening : hospital;
}

QString versionTableDdl(Dialect d)
{
    return expandDdl(d, QStringLiteral("CREATE TABLE Schema_Version (Version {int} NOT NULL)"));
}

bool versionTableExists(const Db &db)
{
    QString sql;
    switch (db.dialect()) {
    case Dialect::Sqlite:
        sql = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                             "AND LOWER(name) = 'schema_version'");
        break;
    case Dialect::Postgres:
        sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                             "WHERE table_schema = current_schema() AND table_name = 'schema_version'");
        break;
    case Dialect::SqlServer:
        sql = QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES "
                             "WHERE TABLE_NAME = 'Schema_Version'");
        break;
    }
    return db.requiredScalar(sql).toInt() > 0;
}

// First key of the PostgreSQL advisory lock that upgrades take; the second is
// the schema's name, so that databases in other schemas do not wait.
constexpr int UpgradeLockKey = 0x54414D42;

// While it lives, an SQLite connection waits for another's write lock as long
// as that takes (its busy timeout is restored afterwards).
class WaitForUpgrades
{
public:
    explicit WaitForUpgrades(const Db &db) : db_(db)
    {
        if (db_.dialect() != Dialect::Sqlite)
            return;
        saved_ = db_.requiredScalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
        db_.exec(QStringLiteral("PRAGMA busy_timeout = 2147483647"));
    }
    ~WaitForUpgrades()
    {
        if (saved_ < 0)
            return;
        try {
            db_.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(saved_));
        } catch (const DbError &) {
        }
    }
    WaitForUpgrades(const WaitForUpgrades &) = delete;
    WaitForUpgrades &operator=(const WaitForUpgrades &) = delete;

private:
    const Db &db_;
    int saved_ = -1;
};

} // namespace

int currentVersion(Kind kind)
{
    return steps(kind).back().version;
}

int installedVersion(const Db &db)
{
    if (!versionTableExists(db))
        return 0;
    const std::optional<QVariant> v =
        db.scalar(QStringLiteral("SELECT MAX(Version) FROM Schema_Version"));
    return v && !v->isNull() ? v->toInt() : 0;
}

void upgrade(const Db &db, Kind kind)
{
    upgradeTo(db, kind, currentVersion(kind));
}

void upgradeTo(const Db &db, Kind kind, int upTo)
{
    const Dialect d = db.dialect();
    // Two upgrades of one database (two operators starting together, two runs of
    // the admin tool) take turns: each holds the database's upgrade lock from
    // before it reads the version until its steps are committed, so the second
    // finds the first one's work done. An upgrade waits as long as another one
    // takes, beyond the usual lock timeout.
    WaitForUpgrades wait(db);
    Db::Transaction tx(db); // SQLite: BEGIN IMMEDIATE, the database's write lock
    if (d == Dialect::Postgres) {
        db.exec(QStringLiteral("SELECT set_config('lock_timeout', '0', true)"));
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(current_schema()))"),
                {UpgradeLockKey});
    }
    int installed = installedVersion(db);
    if (installed > currentVersion(kind))
        throw DbError(GenericFailure,
                      QStringLiteral("The database was made by a newer version of the program "
                                     "(schema %1; this program knows up to %2).")
                          .arg(installed)
                          .arg(currentVersion(kind)));
    for (const Step &step : steps(kind)) {
        if (step.version <= installed)
            continue;
        if (step.version > upTo)
            break;
        if (installed == 0)
            db.exec(versionTableDdl(d));
        for (const QString &sql : step.statements(d))
            db.exec(sql);
        db.exec(QStringLiteral("INSERT INTO Schema_Version (Version) VALUES (?)"), {step.version});
        installed = step.version;
    }
    tx.commit();
}

QStringList script(Dialect dialect, Kind kind)
{
    QStringList out;
    out << versionTableDdl(dialect);
    for (const Step &step : steps(kind)) {
        out << step.statements(dialect);
        out << QStringLiteral("INSERT INTO Schema_Version (Version) VALUES (%1)").arg(step.version);
    }
    return out;
}

std::optional<int> textWidth(const QString &table, const QString &column)
{
    // Read off the statements that make the tables, so that there is one place
    // where a width is written down.
    static const QHash<QString, int> widths = [] {
        static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+) \\((.*)\\)$"));
        static const QRegularExpression varchar(QStringLiteral("(\\w+) VARCHAR\\((\\d+)\\)"));
        static const QRegularExpression alter(QStringLiteral("^ALTER TABLE (\\w+) ALTER COLUMN (\\w+) TYPE (.*)$"));
        static const QRegularExpression width(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
        QHash<QString, int> out;
        const auto key = [](const QString &t, const QString &c) { return (t + QLatin1Char('.') + c).toLower(); };
        for (const Kind kind : {Kind::Screening, Kind::HospitalRecords}) {
            for (const QString &sql : script(Dialect::Postgres, kind)) {
                if (const QRegularExpressionMatch m = create.match(sql); m.hasMatch()) {
                    for (auto it = varchar.globalMatch(m.captured(2)); it.hasNext();) {
                        const QRegularExpressionMatch c = it.next();
                        out.insert(key(m.captured(1), c.captured(1)), c.captured(2).toInt());
                    }
                } else if (const QRegularExpressionMatch a = alter.match(sql); a.hasMatch()) {
                    const QRegularExpressionMatch w = width.match(a.captured(3));
                    if (w.hasMatch())
                        out.insert(key(a.captured(1), a.captured(2)), w.captured(1).toInt());
                    else
                        out.remove(key(a.captured(1), a.captured(2)));
                }
            }
        }
        return out;
    }();
    const auto it = widths.constFind((table + QLatin1Char('.') + column).toLower());
    if (it == widths.cend())
        return std::nullopt;
    return *it;
}

} // namespace tamberlo::schema
