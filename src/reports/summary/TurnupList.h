#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace tamberlo::summary {

// The hospital's own diagnoses of each medical-record number: the distinct
// descriptions of the codes recorded under it, by description. Numbers compare
// without trailing blanks on both sides; an empty number is never looked up and
// a number the hospital does not know has no entry. The numbers travel as bound
// parameters, many to a statement.
QHash<QString, QStringList> HospitalDiagnoses(const Db &hospital, const QStringList &mrNumbers);

// What the turn-up list selects by.
struct TurnupFilter
{
    QString letter;       // location letter: the enrolment numbers begin with it
    qint64 blockCode = 0; // the block of the enrolments
    QDate from, to;       // enrolment dates, both ends included
};

// The children of the filter referred to the eye hospital (treatment 4) at a
// hospital examination who attended it, once per sankul of their school's
// screening registrations, by enrolment number: Enroll_No, Child_Name, Fname,
// Age, Gender, Class, SC_Name, Sankul_Name, Mr_No.
QSqlQuery turnupChildren(const Db &db, const TurnupFilter &filter);
// Its statement on a dialect, its values the two dates, the letter's pattern and the block.
QString turnupChildrenSql(Dialect dialect);
// The diagnoses of those children's referring examinations: Enroll_No, Diagnosis_Name.
QSqlQuery turnupDiagnoses(const Db &db, const TurnupFilter &filter);

// The turn-up list from row 5 of a sheet whose title rows are written: headings,
// one row per child with the examination's diagnoses and the hospital's diagnoses
// under the child's medical-record number (read from the hospital's database),
// fonts, widths and borders. No child: the headings alone, and no notice.
sheet::ReportResult TurnupList(const Db &db, const Db &hospital, const TurnupFilter &filter,
                               sheet::Sheet &s);

} // namespace tamberlo::summary
