#pragma once

#include "support/Fixtures.h"

#include "common/db/Db.h"
#include "common/db/ExamTables.h"

#include <QDate>
#include <QString>

// The district the referral and spectacle tests read, small enough to work the
// lists out by hand. Every child is enrolled through a vision centre (letter V)
// in BLOCK of STATE unless said otherwise; records are the hospital's unless
// said otherwise; the range the tests ask for is 10 to 20 January 2026.
//
//  V1  ANIL     M  ASHA   10 Jan: MYOPIA, spectacles free; 20 Jan: MYOPIA and
//                         ASTIGMATISM, spectacles paid; camp 12 Jan: SQUINT,
//                         medical treatment
//  V2  BINA     F  BAL    15 Jan: MYOPIA and SQUINT, referred to the camp;
//                         18 Jan: ASTIGMATISM, advice for spectacles
//  V3  CHANDU   M  CHETNA 15 Jan: SQUINT, referred to the camp
//  V4  DEEPA    F  ASHA   9 and 21 Jan (outside): MYOPIA, spectacles free
//  V5  ESHA     F  ASHA   camp 14 Jan: MYOPIA, spectacles free
//  A6  FARAH    F  ASHA   14 Jan: MYOPIA, spectacles paid (anganwadi enrolment)
//  V7  GOPAL    M  ASHA   BLOCK B of the same state; 14 Jan: spectacles, no remark
//  V8  HARI     M  ASHA   BLOCK 2 of STATE 2; 14 Jan: MYOPIA, spectacles free
//  V9  INDU     F  ASHA   11 and 19 Jan: spectacles free; the first with the
//                         long diagnosis
//  V11 KAVYA    F  DIPA   16 Jan: SQUINT, referred to the camp
//  V12 राहुल शर्मा M ASHA  13 Jan: SQUINT, referred to the eye hospital
//
// ASHA SCHOOL is registered under SANKUL, BAL SCHOOL under SANKUL and SANKUL
// EAST, DIPA SCHOOL under a sankul that does not exist; CHETNA SCHOOL is not
// registered.
namespace tamberlo::test {

struct ReferredListFixture
{
    Places places{}, otherState{};
    qint64 blockB = 0;
    qint64 sankulEast = 0;
    qint64 myopia = 0, astigmatism = 0, squint = 0, longDiagnosis = 0;

    static QDate from() { return QDate(2026, 1, 10); }
    static QDate to() { return QDate(2026, 1, 20); }
    static QString longDiagnosisName()
    {
        return QStringLiteral("CONGENITAL NASOLACRIMAL DUCT OBSTRUCTION OF BOTH EYES WITH DISCHARGE");
    }

    void enrol(const Db &db, const QString &no, const QString &name, const QString &gender,
               const QString &school, const Places &p) const
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + QStringLiteral(" PARENT");
        e.gender = gender;
        e.centreId = QStringLiteral("VC1");
        e.schoolId = school;
        e.places = p;
        e.enrollDate = QDate(2026, 1, 2);
        addEnrolment(db, e);
    }

    static void exam(const Db &db, const QString &no, const QDate &date, const QList<qint64> &diagnoses,
                     const QList<Treatment> &treatments, bool camp = false)
    {
        Examination x;
        x.enrollNo = no;
        x.date = date;
        x.diagnoses = diagnoses;
        x.treatments = treatments;
        addExamination(db, camp ? ExamTables::camp() : ExamTables::hospital(), x);
    }

    void build(const Db &db)
    {
        places = addPlaces(db);
        otherState = addPlaces(db, QStringLiteral(" 2"));
        Places b = places;
        b.block = blockB = addBlock(db, QStringLiteral("BLOCK B"), places.district);
        sankulEast = addSankul(db, QStringLiteral("SANKUL EAST"), places.block);
        addVisionCentre(db, QStringLiteral("VC1"), QStringLiteral("VISION ONE"), places.block);
        const qint64 centre = addScreeningCentre(db, QStringLiteral("CENTRE"), places.sankul);
        addSchool(db, QStringLiteral("SC1"), QStringLiteral("ASHA SCHOOL"), places.block, centre);
        addSchool(db, QStringLiteral("SC2"), QStringLiteral("BAL SCHOOL"), places.block, centre);
        addSchool(db, QStringLiteral("SC3"), QStringLiteral("CHETNA SCHOOL"), places.block, centre);
        addSchool(db, QStringLiteral("SC4"), QStringLiteral("DIPA SCHOOL"), places.block, centre);
        addScreenedSchool(db, {.schoolId = QStringLiteral("SC1"), .sankulId = places.sankul, .centreId = centre});
        addScreenedSchool(db, {.schoolId = QStringLiteral("SC2"), .sankulId = places.sankul, .centreId = centre});
        addScreenedSchool(db, {.schoolId = QStringLiteral("SC2"), .sankulId = sankulEast, .centreId = centre});
        addScreenedSchool(db, {.schoolId = QStringLiteral("SC4"), .sankulId = 999, .centreId = centre});

        myopia = addDiagnosis(db, QStringLiteral("MYOPIA"), 1);
        astigmatism = addDiagnosis(db, QStringLiteral("ASTIGMATISM"), 1);
        squint = addDiagnosis(db, QStringLiteral("SQUINT"), 3);
        longDiagnosis = addDiagnosis(db, longDiagnosisName(), 5);

        const QString m = QStringLiteral("M"), f = QStringLiteral("F");
        const QString free = QStringLiteral("F"), paid = QStringLiteral("P");
        enrol(db, "V1", "ANIL", m, "SC1", places);
        exam(db, "V1", QDate(2026, 1, 10), {myopia}, {{2, free}});
        exam(db, "V1", QDate(2026, 1, 20), {myopia, astigmatism}, {{2, paid}});
        exam(db, "V1", QDate(2026, 1, 12), {squint}, {{1, {}}}, true);
        enrol(db, "V2", "BINA", f, "SC2", places);
        exam(db, "V2", QDate(2026, 1, 15), {squint, myopia}, {{3, {}}});
        exam(db, "V2", QDate(2026, 1, 18), {astigmatism}, {{6, {}}});
        enrol(db, "V3", "CHANDU", m, "SC3", places);
        exam(db, "V3", QDate(2026, 1, 15), {squint}, {{3, {}}});
        enrol(db, "V4", "DEEPA", f, "SC1", places);
        exam(db, "V4", QDate(2026, 1, 9), {myopia}, {{2, free}});
        exam(db, "V4", QDate(2026, 1, 21), {myopia}, {{2, free}});
        enrol(db, "V5", "ESHA", f, "SC1", places);
        exam(db, "V5", QDate(2026, 1, 14), {myopia}, {{2, free}}, true);
        enrol(db, "A6", "FARAH", f, "SC1", places);
        exam(db, "A6", QDate(2026, 1, 14), {myopia}, {{2, paid}});
        enrol(db, "V7", "GOPAL", m, "SC1", b);
        exam(db, "V7", QDate(2026, 1, 14), {}, {{2, {}}});
        enrol(db, "V8", "HARI", m, "SC1", otherState);
        exam(db, "V8", QDate(2026, 1, 14), {myopia}, {{2, free}});
        enrol(db, "V9", "INDU", f, "SC1", places);
        exam(db, "V9", QDate(2026, 1, 11), {longDiagnosis}, {{2, free}});
        exam(db, "V9", QDate(2026, 1, 19), {}, {{2, free}});
        enrol(db, "V11", "KAVYA", f, "SC4", places);
        exam(db, "V11", QDate(2026, 1, 16), {squint}, {{3, {}}});
        enrol(db, "V12", QStringLiteral("राहुल शर्मा"), m, "SC1", places);
        exam(db, "V12", QDate(2026, 1, 13), {squint}, {{4, {}}});
    }
};

} // namespace tamberlo::test
