#pragma once

#include "common/db/Db.h"
#include "common/db/ExamTables.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tamberlo::test {

// Small helpers that put fixture rows into a test database.

qint64 addCountry(const Db &db, const QString &name);
qint64 addState(const Db &db, const QString &name, qint64 country);
qint64 addDistrict(const Db &db, const QString &name, qint64 state);
qint64 addBlock(const Db &db, const QString &name, qint64 district);
qint64 addSankul(const Db &db, const QString &name, qint64 block);
qint64 addScreeningCentre(const Db &db, const QString &name, qint64 sankul,
                          const QString &programme = QStringLiteral("Pembrel2016"));
void addVisionCentre(const Db &db, const QString &id, const QString &name, qint64 block);
void addAnganwadi(const Db &db, const QString &id, const QString &name, qint64 block);
void addSchool(const Db &db, const QString &id, const QString &name, qint64 block, qint64 centre,
               const QString &programme = QStringLiteral("Pembrel2016"));

// One country, state, district, block and sankul, named with a suffix.
struct Places
{
    qint64 country, state, district, block, sankul;
};
Places addPlaces(const Db &db, const QString &suffix = QString());

// A user with a password stored as given (plain or hash form) and rights.
qint64 addUserRow(const Db &db, const QString &name, const QString &storedPassword,
                  const QStringList &rights = {});

// An enrolment row with the columns every enrolment has.
struct Enrolment
{
    QString enrollNo{};
    QString childName = QStringLiteral("CHILD");
    QString fname = QStringLiteral("PARENT");
    int age = 8;
    QString gender = QStringLiteral("M");
    QString cls = QStringLiteral("3");
    QString centreId{};
    Places places{};
    QDate enrollDate = QDate(2026, 1, 15);
    QString schoolId{};
    QString schoolGoing = QStringLiteral("Y");
    QString programme{};
};
void addEnrolment(const Db &db, const Enrolment &e);

// The screening result of an enrolment, as the screening save writes it.
struct Screening
{
    QString enrollNo{};
    QString screenedBy = QStringLiteral("T"); // T, AWW or OA
    QString condition = QStringLiteral("N");  // N or D
    QDate date = QDate(2026, 2, 10);
    QString preExam{};
    QString fOccupation{};
    QString card{};
    QString vc = QStringLiteral("Y");
    QString screenedByName = QStringLiteral("SCREENER");
    QString referTo{};
    QString screenEntry = QStringLiteral("1");
};
void addScreening(const Db &db, const Screening &s);

// The hospital's attendance mark: Attend "Y" and the medical-record number.
void markAttended(const Db &db, const QString &enrollNo, const QString &mrNo);

// A Diagnosis_Master row; returns its code.
qint64 addDiagnosis(const Db &db, const QString &name, int category);

// An examination record with its diagnoses and treatments, in the hospital's
// tables or the camps' (ExamTables). The number is taken from the set's counter
// unless recordNo is given. Refraction texts left empty are stored empty.
struct Treatment
{
    int code = 0;
    QString remark{}; // "P" or "F" on the spectacle treatment; empty stores NULL
};
struct Examination
{
    QString enrollNo{};
    QDate date = QDate(2026, 2, 20);
    QString eyeCondition = QStringLiteral("D");
    QString leSph{}, leCyl{}, leAxis{}, leVa{};
    QString reSph{}, reCyl{}, reAxis{}, reVa{};
    QString codedBy = QStringLiteral("1"); // hospital records only
    qint64 sankulId = 0;                   // camp records only
    QString schoolId{};                    // camp records only
    QList<qint64> diagnoses{};
    QList<Treatment> treatments{};
    qint64 recordNo = 0;
};
qint64 addExamination(const Db &db, const ExamTables &tables, const Examination &e);

// A school screening summary; returns its RNO. Counts are texts, as stored.
struct ScreenedSchool
{
    QString schoolId{};
    qint64 sankulId = 0;
    qint64 centreId = 0;
    QDate date = QDate(2026, 2, 1);
    QString totalBoys = QStringLiteral("40"), totalGirls = QStringLiteral("35");
    QString trainedTeachers = QStringLiteral("2");
    QString screenedBoys = QStringLiteral("38"), screenedGirls = QStringLiteral("33");
    QString locationId = QStringLiteral("S");
};
qint64 addScreenedSchool(const Db &db, const ScreenedSchool &s);

// A trained person: type "TEACHER" (centre = a school's SC_ID) or "AWW"
// (centre = an anganwadi centre's AW_ID). Returns Person_ID.
struct TrainedPerson
{
    QString name{};
    QString centreId{};
    QString type = QStringLiteral("TEACHER");
    QString gender = QStringLiteral("F");
    qint64 block = 0;
    QString mobile = QStringLiteral("9800000000");
    QString programme = QStringLiteral("Pembrel2016");
};
qint64 addTrainedPerson(const Db &db, const TrainedPerson &p);

// Pads every stored identifier and code that older installations kept with
// trailing blanks (two here): the school, centre, programme and screener type of
// each enrolment, the school of each screening summary and camp record, the
// centre, type and programme of each trained person, the programme of schools
// and screening centres, the vision centre of the class-wise registers, the
// codes of the running numbers; and puts the location letter of each screening
// summary into small letters. Whatever lists or counts them must give the same
// answer afterwards.
void padStoredIdentifiers(const Db &db);
// The same in the hospital's records: the diagnosis codes of the records (the
// code master keeps its own as they are).
void padHospitalCodes(const Db &hospital);

// What `shown` gives (a sheet's cells, a list's rows), at least `rows` rows of
// it, with the stored identifiers as they are and again once padded (those of
// the hospital's records too, when given): the same.
void checkSameWhenPadded(const Db &db, int rows, const std::function<QList<QStringList>()> &shown,
                         const Db &hospital = Db());

// Rows of the hospital-records database (schema::Kind::HospitalRecords). The
// number is stored exactly as given: older databases pad it with blanks.
void addIcdCode(const Db &hospital, const QString &code, const QString &description);
void addHospitalDiagnosis(const Db &hospital, const QString &mrNo, const QString &icdCode);

} // namespace tamberlo::test
