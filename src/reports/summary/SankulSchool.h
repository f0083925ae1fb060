#pragma once

#include "common/Selection.h"
#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QSqlQuery>

namespace tamberlo::summary {

// The sankuls of one block, by name; id Sankul_ID.
selection::Choices SankulsOfBlock(const Db &db, qint64 blockCode);

// The school screenings registered under a sankul whose school and centre have
// master rows, by centre name (then as registered): RNO, SC_Name, Center_Name,
// Screening_Date, TNo_of_Boys, TNo_of_Girls, Screened_Boys, Screened_Girls.
// With nilOnly, only the screenings of schools that no enrolment names.
QSqlQuery sankulScreenings(const Db &db, qint64 sankulId, bool nilOnly);
// The trained persons of those screenings' schools: RNO, Person_Name.
QSqlQuery sankulTeachers(const Db &db, qint64 sankulId);
// The number of defective enrolments of each screening's school: RNO, count.
QSqlQuery sankulDefects(const Db &db, qint64 sankulId);

// The school screening table of a sankul, from row 4 of a sheet whose title rows
// are written: one row per screening with its date and centre (a ditto mark where
// they repeat the row before), school, trained teachers, the register's counts and
// totals, the school's defective enrolments and their percentage of the children
// screened. A sankul without screenings gets the headings alone.
sheet::ReportResult SankulSchoolTable(const Db &db, qint64 sankulId, sheet::Sheet &s);

// The same table without defect counts, for the screened schools of a sankul from
// which no child was enrolled; the notice "No. Any Nill School" (after the
// unformatted headings) when there is none.
sheet::ReportResult NilSchoolList(const Db &db, qint64 sankulId, sheet::Sheet &s);

} // namespace tamberlo::summary
