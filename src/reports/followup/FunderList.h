#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "reports/followup/DefectList.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace tamberlo::followup {

// The funder's programme, whose children the funder-programme list shows.
inline const QString FunderProgramme = QStringLiteral("Pembrel2016");

// A stored date as the list shows it: the system's short date form, followed by
// the time of day only when that is not midnight. NULL gives empty text; text the
// database hands back that is no date stays as it is.
QString storedDateText(const QVariant &value);

// Every examination record of the programme's children whose enrolment numbers
// begin with the letter, by name, whatever its date or eye condition, with the
// enrolment's centre, school and block (a child missing any of the three is left
// out): the 22 fields of the list in order (the dates as stored, CodedBy empty on
// the camp tables, which have none). Only the letter and the tables of the filter
// count; its dates do not.
QSqlQuery funderRecords(const Db &db, const DefectFilter &f);
QSqlQuery funderDiagnoses(const Db &db, const DefectFilter &f);
QSqlQuery funderTreatments(const Db &db, const DefectFilter &f);

// The funder-programme list from row 5 of a sheet whose title rows are written:
// 25 columns, one row per examination record, with all diagnoses and treatments
// of its child and the name of the user who entered it (the code where no user
// has it). No notice when nothing is found.
sheet::ReportResult GetPembrelRpt(const Db &db, const DefectFilter &f, sheet::Sheet &s);

} // namespace tamberlo::followup
