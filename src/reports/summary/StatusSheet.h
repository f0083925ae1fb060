#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QSqlQuery>

namespace tamberlo::summary {

// What the status sheet selects by: the children enrolled in a block within a
// range of enrolment dates (both ends included), of every location type.
struct StatusSheetFilter
{
    qint64 blockCode = 0;
    QDate from, to;
};

// The statements of the sheet, each over the filter's children and ordered by
// enrolment number:
// the children with a school of the school master: Enroll_No, Child_Name, Fname,
// Age, Gender, Class, SC_Name, Condition, Mr_No;
QSqlQuery statusChildren(const Db &db, const StatusSheetFilter &filter);
// The statement of statusChildren, its values the from and to dates and the block.
QString statusChildrenSql(Dialect dialect);
// their hospital examinations, in record order: Enroll_No, Eye_Condition, RE_Sph,
// RE_Cyl, RE_Axis, RE_VA, LE_Sph, LE_Cyl, LE_Axis, LE_VA;
QSqlQuery statusExaminations(const Db &db, const StatusSheetFilter &filter);
// the diagnoses of those examinations: Enroll_No, Diagnosis_Name;
QSqlQuery statusDiagnoses(const Db &db, const StatusSheetFilter &filter);
// their treatments: Enroll_No, Description.
QSqlQuery statusTreatments(const Db &db, const StatusSheetFilter &filter);

// The individual children status sheet from row 5 of a sheet whose title rows are
// written: one row per child from enrolment and screening to the last hospital
// examination (its result and refraction; "Absent" without one), the diagnoses and
// treatments of all its hospital examinations, the medical-record number and the
// hospital's diagnoses under it, read from the hospital's database. No child: the
// headings alone, and no notice.
sheet::ReportResult StatusSheet(const Db &db, const Db &hospital, const StatusSheetFilter &filter,
                                sheet::Sheet &s);

} // namespace tamberlo::summary
