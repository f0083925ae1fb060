#pragma once

#include "common/db/Db.h"
#include "common/db/ExamTables.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace tamberlo::followup {

// The treatment that prescribes spectacles; its rows carry the free/paid remark.
inline constexpr int SpectacleTreatment = 2;

// Which examinations the referral and spectacle lists read: one block or one
// state, the children of one source of enrolment, the records of a date range in
// the hospital's tables or the outreach camps'.
struct ExamListSelection
{
    enum class Place { Block, State };
    Place place = Place::Block;
    qint64 placeCode = 0; // Block_Code or State_Code of the enrolment
    QString letter;       // location letter: the enrolment numbers begin with it
    QDate from, to;       // record dates, both ends included
    bool camp = false;    // the camps' records ("OS Camp") instead of the hospital's

    const ExamTables &tables() const { return camp ? ExamTables::camp() : ExamTables::hospital(); }

    // "FROM" the enrolments e, their records r and the records' treatments t.
    QString treatedFrom() const;
    // The conditions on e and r, their values appended to params in order: the
    // record date in the range, the place, the enrolment number's letter.
    QString conditions(Dialect d, QVariantList &params) const;
};

// The free/paid remark of a spectacle treatment row t: "FREE", "PAID" or NULL.
inline const QString RemarkColumn =
    QStringLiteral("CASE WHEN t.Remark = 'F' THEN 'FREE' WHEN t.Remark = 'P' THEN 'PAID' END");

// The referred-children list: the children given one treatment.
struct ReferralFilter : ExamListSelection
{
    qint64 treatmentCode = 0;

    bool spectacle() const { return treatmentCode == SpectacleTreatment; }
    // The block-wise list of any other treatment names each child's sankul and school.
    bool withSchool() const { return !spectacle() && place == Place::Block; }
};

// The children given the treatment, distinct, by name: Enroll_No, Child_Name,
// Fname, Age, Gender, Class, then Remark ("FREE", "PAID" or NULL) for the
// spectacle treatment, or Sankul_Name and SC_Name for the block-wise list of
// another treatment (once per sankul the school was registered under).
QSqlQuery referredChildren(const Db &db, const ReferralFilter &f);

// Enroll_No and Diagnosis_Name of every diagnosis on the records of the range
// whose enrolment number begins with the letter, from the same tables, by record.
QSqlQuery referredDiagnoses(const Db &db, const ExamListSelection &f);

// The list body, from row 5 of a sheet whose title rows are written: one row per
// child and remark (or sankul), "name(enrolment number)", all the child's
// diagnoses of the range joined into one cell; the notice "No Any Children
// List" when no child is found.
sheet::ReportResult ReferredList(const Db &db, const ReferralFilter &f, sheet::Sheet &s);

} // namespace tamberlo::followup
