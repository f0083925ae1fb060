/*
 * Test fixtures that write rows into the main and hospital-records databases through Db's exec and
 * insertReturningKey. Each add function inserts one master or transaction row and returns the
 * generated key where later rows refer to it, and addPlaces chains country, state, district, block
 * and sankul so that each level points at the one above. addExamination writes a record with its
 * diagnosis and treatment rows under one transaction. The padding functions append blanks to
 * stored identifiers, and checkSameWhenPadded compares what a screen shows before and after.
 */
#include "Fixtures.h"

#include "common/db/RunningNumbers.h"

#include <QTest>

namespace tamberlo::test {


qint64 addCountry(const Db &db, const QString &name)
{
    // Returns the key the database generated in the named column, which callers pass on to child
    // rows.
    return db.insertReturningKey(QStringLiteral("INSERT INTO Country_Master (Country_Name) VALUES (?)"),
                                 {name}, QStringLiteral("Country_Code"));
}

qint64 addState(const Db &db, const QString &name, qint64 country)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO State_Master (State_Name, Country_Code) VALUES (?, ?)"),
        {name, country}, QStringLiteral("State_Code"));
}

qint64 addDistrict(const Db &db, const QString &name, qint64 state)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO District_Master (District_Name, State_Code) VALUES (?, ?)"),
        {name, state}, QStringLiteral("District_Code"));
}

qint64 addBlock(const Db &db, const QString &name, qint64 district)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO Block_Master (Block_Name, District_Code) VALUES (?, ?)"),
        {name, district}, QStringLiteral("Block_Code"));
}

qint64 addSankul(const Db &db, const QString &name, qint64 block)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO Sankul_Master (Sankul_Name, Block_Code) VALUES (?, ?)"),
        {name, block}, QStringLiteral("Sankul_ID"));
}

qint64 addScreeningCentre(const Db &db, const QString &name, qint64 sankul, const QString &programme)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO Center_Master1 (Center_Name, Sankul_ID, Programme_Code) "
                       "VALUES (?, ?, ?)"),
        {name, sankul, programme}, QStringLiteral("Center_ID"));
}

// Vision centres and anganwadi centres take ids given by the caller, so no key is returned.
void addVisionCentre(const Db &db, const QString &id, const QString &name, qint64 block)
{
    db.exec(QStringLiteral("INSERT INTO Vision_Center (VC_ID, VC_Name, Block_Code) VALUES (?, ?, ?)"),
            {id, name, block});
}

void addAnganwadi(const Db &db, const QString &id, const QString &name, qint64 block)
{
    db.exec(QStringLiteral("INSERT INTO Anganwadi_Center (AW_ID, AW_Name, Block_Code, No_of_TAww) "
                           "VALUES (?, ?, ?, '0')"),
            {id, name, block});
}

void addSchool(const Db &db, const QString &id, const QString &name, qint64 block, qint64 centre,
               const QString &programme)
{
    db.exec(QStringLiteral("INSERT INTO School_Master (SC_ID, SC_Name, Block_Code, No_of_TTeacher, "
                           "Programme_Code, Center_ID) VALUES (?, ?, ?, '0', ?, ?)"),
            {id, name, block, programme, centre});
}

// With the suffix " 2" the names run from COUNTRY 2 down to SANKUL 2, and each level gets the key
// of the one added just before.
Places addPlaces(const Db &db, const QString &suffix)
{
    Places p{};
    p.country = addCountry(db, QStringLiteral("COUNTRY") + suffix);
    p.state = addState(db, QStringLiteral("STATE") + suffix, p.country);
    p.district = addDistrict(db, QStringLiteral("DISTRICT") + suffix, p.state);
    p.block = addBlock(db, QStringLiteral("BLOCK") + suffix, p.district);
    p.sankul = addSankul(db, QStringLiteral("SANKUL") + suffix, p.block);
    return p;
}

// Stores the password as given and adds one User_Rights row per right; an empty list adds none.
qint64 addUserRow(const Db &db, const QString &name, const QString &storedPassword,
                  const QStringList &rights)
{
    const qint64 code = db.insertReturningKey(
        QStringLiteral("INSERT INTO User_Master (User_Name, Password) VALUES (?, ?)"),
        {name, storedPassword}, QStringLiteral("User_Code"));
    for (const QString &r : rights)
        db.exec(QStringLiteral("INSERT INTO User_Rights (User_Code, Access) VALUES (?, ?)"), {code, r});
    return code;
}

// An empty school id or programme is stored as NULL; Location_ID is the enrolment number's first
// character, so "V12" gets V.
void addEnrolment(const Db &db, const Enrolment &e)
{
    db.exec(QStringLiteral(
                "INSERT INTO Enroll_Master (Enroll_No, Child_Name, Fname, Age, Gender, Class, "
                "Center_ID, Block_Code, District_Code, State_Code, Country_Code, Enroll_Date, "
                "School_ID, School_Going, Location_ID, Programme_Code) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e.enrollNo, e.childName, e.fname, e.age, e.gender, e.cls, e.centreId, e.places.block,
             e.places.district, e.places.state, e.places.country, e.enrollDate,
             e.schoolId.isEmpty() ? QVariant() : QVariant(e.schoolId), e.schoolGoing,
             e.enrollNo.left(1), e.programme.isEmpty() ? QVariant() : QVariant(e.programme)});
}

void addScreening(const Db &db, const Screening &s)
{
    const int changed = db.exec(
        QStringLiteral("UPDATE Enroll_Master SET Screened = 'Y', Screened_By = ?, Condition = ?, "
                       "Screened_Date = ?, PreExam = ?, FOccupation = ?, Card = ?, VC = ?, "
                       "ScreenedBy_Name = ?, ReferTo = ?, ScreenEntry = ? WHERE Enroll_No = ?"),
        {s.screenedBy, s.condition, s.date, s.preExam, s.fOccupation, s.card, s.vc,
         s.screenedByName, s.referTo, s.screenEntry, s.enrollNo});
    // Exactly one enrolment must match; any other count means the number is wrong, and the fixture
    // throws instead of letting the test run on missing data.
    if (changed != 1)
        throw DbError(0, QStringLiteral("fixture: no enrolment %1 to screen").arg(s.enrollNo));
}

// Sets Attend to Y and stores the hospital's medical record number for the child; like
// addScreening, it throws unless exactly one row changes.
void markAttended(const Db &db, const QString &enrollNo, const QString &mrNo)
{
    const int changed = db.exec(
        QStringLiteral("UPDATE Enroll_Master SET Attend = 'Y', Mr_No = ? WHERE Enroll_No = ?"),
        {mrNo, enrollNo});
    if (changed != 1)
        throw DbError(0, QStringLiteral("fixture: no enrolment %1 to mark").arg(enrollNo));
}

qint64 addDiagnosis(const Db &db, const QString &name, int category)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO Diagnosis_Master (Diagnosis_Name, Category_Code) VALUES (?, ?)"),
        {name, category}, QStringLiteral("Diagnosis_Code"));
}

qint64 addExamination(const Db &db, const ExamTables &t, const Examination &e)
{
    // The record, diagnosis and treatment rows are written under one transaction, which is
    // committed only at the end.
    Db::Transaction tx(db);
    // A positive recordNo is used as given; otherwise the next value is taken from the running
    // counter of this set of tables.
    const qint64 no = e.recordNo > 0 ? e.recordNo : running::takeValue(db, t.counter);
    QVariantList values{no, e.enrollNo};
    // The values must follow recordColumns: the camp place columns come only for tables that have
    // them, and codedBy is added only where present.
    if (t.hasCampPlace)
        values << e.sankulId << e.schoolId;
    values << e.leSph << e.leCyl << e.leAxis << e.leVa << e.reSph << e.reCyl << e.reAxis << e.reVa
           << e.date << e.eyeCondition;
    if (t.hasCodedBy)
        values << e.codedBy;
    const QStringList columns = t.recordColumns();
    // One placeholder per column keeps the INSERT in step with recordColumns.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(t.record, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
    // Diagnosis and treatment rows link to the record by its number; empty lists add none.
    for (const qint64 code : e.diagnoses)
        db.exec(QStringLiteral("INSERT INTO %1 (Child_RecordNo, Diagnosis_Code) VALUES (?, ?)").arg(t.diagnosis),
                {no, code});
    for (const Treatment &tr : e.treatments)
        db.exec(QStringLiteral("INSERT INTO %1 (Child_RecordNo, Treatment_Code, Remark) VALUES (?, ?, ?)")
                    .arg(t.treatment),
                {no, tr.code, tr.remark.isEmpty() ? QVariant() : QVariant(tr.remark)});
    tx.commit();
    return no;
}

// Returns the RNO key of the new register row.
qint64 addScreenedSchool(const Db &db, const ScreenedSchool &s)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO Screened_School (School_ID, Sankul_ID, Center_ID, Screening_Date, "
                       "TNo_of_Boys, TNo_of_Girls, No_ofT_teacher, Screened_Boys, Screened_Girls, "
                       "Location_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {s.schoolId, s.sankulId, s.centreId, s.date, s.totalBoys, s.totalGirls, s.trainedTeachers,
         s.screenedBoys, s.screenedGirls, s.locationId},
        QStringLiteral("RNO"));
}

qint64 addTrainedPerson(const Db &db, const TrainedPerson &p)
{
    return db.insertReturningKey(
        QStringLiteral("INSERT INTO TPerson_Master (Person_Name, Center_ID, Person_Type, Gender, Block, "
                       "Mobile, Programme_Code) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {p.name, p.centreId, p.type, p.gender, p.block, p.mobile, p.programme},
        QStringLiteral("Person_ID"));
}

namespace {

// Appends two blanks through the dialect's concatenation, so "SC1" becomes "SC1  "; NULL values
// are skipped and stay NULL.
void pad(const Db &db, const QList<std::pair<const char *, const char *>> &columns)
{
    for (const auto &[table, column] : columns)
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NOT NULL")
                    .arg(QLatin1String(table), QLatin1String(column),
                         concatSql(db.dialect(), QLatin1String(column), QStringLiteral("'  '"))));
}

} // namespace

// Pads the main database's identifier columns in place; the change lasts until the database is
// recreated.
void padStoredIdentifiers(const Db &db)
{
    pad(db, {
                {"Enroll_Master", "School_ID"},      {"Enroll_Master", "Center_ID"},
                {"Enroll_Master", "Programme_Code"}, {"Enroll_Master", "Screened_By"},
                {"Screened_School", "School_ID"},    {"Child_RecordOS", "School_ID"},
                {"TPerson_Master", "Center_ID"},     {"TPerson_Master", "Programme_Code"},
                {"TPerson_Master", "Person_Type"},   {"School_Master", "Programme_Code"},
                {"Center_Master1", "Programme_Code"}, {"NewInfo", "VC_ID"},
                {"Running_Number", "RNControl_Code"},
            });
    // A letter too narrow for a blank: kept in small letters instead.
    db.exec(QStringLiteral("UPDATE Screened_School SET Location_ID = LOWER(Location_ID)"));
}

void padHospitalCodes(const Db &hospital)
{
    pad(hospital, {{"medical_record_dtl", "icd_code"}});
}

// Reads shown() first, then pads and reads again. The minimum row count stops an empty result from
// passing without showing anything. The hospital codes are padded only when that connection is
// open.
void checkSameWhenPadded(const Db &db, int rows, const std::function<QList<QStringList>()> &shown,
                         const Db &hospital)
{
    const QList<QStringList> trimmed = shown();
    QVERIFY2(trimmed.size() >= rows, qPrintable(QStringLiteral("%1 rows shown").arg(trimmed.size())));
    padStoredIdentifiers(db);
    if (hospital.isOpen())
        padHospitalCodes(hospital);
    QCOMPARE(shown(), trimmed);
}

void addIcdCode(const Db &hospital, const QString &code, const QString &description)
{
    hospital.exec(QStringLiteral("INSERT INTO icd_code_master (icd_code, icd_description) VALUES (?, ?)"),
                  {code, description});
}

// mr_no is stored exactly as given, so tests can insert padded or blank numbers.
void addHospitalDiagnosis(const Db &hospital, const QString &mrNo, const QString &icdCode)
{
    hospital.exec(QStringLiteral("INSERT INTO medical_record_dtl (mr_no, icd_code) VALUES (?, ?)"),
                  {mrNo, icdCode});
}

} // namespace tamberlo::test
