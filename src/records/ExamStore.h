#pragma once

#include "common/Selection.h"
#include "common/db/Db.h"
#include "common/db/ExamTables.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The examination record: what the ophthalmic assistant found, at the hospital
// or at an outreach camp, with its diagnoses and treatments. The examination
// screens read their boxes into an ExamRecord and call these functions; nothing
// here touches a widget.
namespace tamberlo::records {

// The spectacle treatment: the only one whose row carries the payment choice.
inline constexpr qint64 SpectacleCode = 2;
inline const QString SpectacleDescription = QStringLiteral("SPECTACLE PRESCRIBED");

enum class Payment { None, Paid, Free };

// The Remark of a treatment row: "P" or "F" on the spectacle treatment when a
// payment choice was made, NULL on every other row.
QVariant treatmentRemark(qint64 treatmentCode, Payment payment);

// One examination as the screen holds it. Texts are stored trimmed; a refraction
// box without a choice is an empty text.
struct ExamRecord
{
    QString enrollNo{};
    QString leSph{}, leCyl{}, leAxis{}, leVa{};
    QString reSph{}, reCyl{}, reAxis{}, reVa{};
    QDate date{};
    bool defected = true;        // Eye_Condition "D", otherwise "N"
    QList<qint64> diagnoses{};   // Diagnosis_Code, in list order; written only when defected
    QList<qint64> treatments{};  // Treatment_Code, in list order
    Payment payment = Payment::None;
    QString codedBy{};           // hospital records: the operator's User_Code
    qint64 sankulId = 0;         // camp records: where the camp was held
    QString schoolId{};
};

// The child has a record of the set already: one was saved after the child
// was listed (another operator examined the same child). The message names
// the child.
class AlreadyExamined : public DbError
{
public:
    AlreadyExamined(const QString &child, bool camp);
};

// Writes a new record with its diagnosis and treatment rows under the next
// number of the set's counter, and returns that number. All or nothing: on
// failure (DbError) no row is written and the counter keeps its value. A
// diagnosis or treatment that is no longer in its master is such a failure,
// and so is a child who has a record of the set already (AlreadyExamined): a
// child has at most one hospital record and one camp record, also when two
// operators save the same child at once.
qint64 saveExamination(const Db &db, const ExamTables &tables, const ExamRecord &r);

// Rewrites a hospital record: its date, refraction, eye condition and CodedBy,
// and replaces its diagnosis and treatment rows. The record number and the
// enrolment number stay. All or nothing. False, with nothing written, when the
// record is not there (any more).
bool updateExamination(const Db &db, qint64 recordNo, const ExamRecord &r);

// A hospital record as the edit shows it.
struct LoadedDiagnosis
{
    qint64 code = 0;
    QString name;         // empty when the master row is gone
    QVariant categoryCode;
};
struct LoadedTreatment
{
    qint64 code = 0;
    QString description;  // empty when the master row is gone
    QString remark;       // "P", "F" or empty
};
struct LoadedExam
{
    qint64 recordNo = 0;
    QDate date;
    QString leSph, leCyl, leAxis, leVa;
    QString reSph, reCyl, reAxis, reVa;
    bool defected = true;
    // Where the child was enrolled, for showing.
    QString letter;        // the enrolment number's first letter
    QString programmeCode;
    QString centreId;      // Enroll_Master.Center_ID, in the table the letter names
    QString schoolId;
    QString schoolName;
    QList<LoadedDiagnosis> diagnoses;
    QList<LoadedTreatment> treatments;
};

// The hospital record of an enrolment, whatever its programme; the number is
// found whatever the case its letter was typed in. Nothing when
// the enrolment has no record, or its block, district, state or country has
// no master row (its details could not be shown). The diagnoses and treatments
// are those of the record's own number.
std::optional<LoadedExam> loadExamination(const Db &db, const QString &enrollNo);

// Children to examine at the hospital: screened "Y" with condition "D", of the
// centre (and of the school, when one is given), without a hospital record.
// letter is the location letter of the centre's type: only enrolments of the
// centre's own kind are listed, as childrenToScreen lists them. Enrolment
// numbers trimmed, unordered.
QStringList childrenToExamine(const Db &db, const QString &letter, const QString &centreId,
                              const QString &schoolId);

// Children of a school without a camp record, screened or not. Unordered.
QStringList childrenForCamp(const Db &db, const QString &schoolId);

// Pick lists of the examination, values trimmed, in their statement's order
// (the boxes sort them).
QStringList GetSph(const Db &db);
QStringList GetCylendrical(const Db &db);
QStringList GetAxis(const Db &db);
QStringList GetVA(const Db &db);
selection::Choices GetCategory(const Db &db);                       // id Category_Code
selection::Choices GetDiagnosis(const Db &db, const QVariant &category); // id Diagnosis_Code
selection::Choices GetTreatment(const Db &db);                      // id Treatment_Code
selection::Choices GetCenterName(const Db &db);                     // the older centre list
selection::Choices GetSankulName(const Db &db);                     // id Sankul_ID
// The screened schools of a sankul: one entry per screening summary row, so a
// school screened twice is listed twice. id SC_ID.
selection::Choices GetScName(const Db &db, const QVariant &sankulId);

} // namespace tamberlo::records
