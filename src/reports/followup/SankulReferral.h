#pragma once

#include "common/ScreenContext.h"
#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The sankul-wise referral list: the children of one sankul referred to the eye
// hospital, handed to the operator as a protected workbook.
namespace tamberlo::followup {

struct SankulReferralFilter
{
    QString letter;     // "V": hospital examinations, "H": outreach-camp examinations
    QVariant sankulId;  // Sankul_ID of the chosen sankul
    QString sankulName; // the sankul as its pick list shows it, for the sheet
    QDate from, to;     // enrolment dates, both days included
};

// Only the vision-centre and hospital letters have a list.
bool hasSankulReferralList(const QString &letter);

// The children referred to the eye hospital (treatment 4) whose school was
// screened under the sankul and whose enrolment date lies in the period, once
// per such treatment and per screening of the school, by school name: the
// child's name with its enrolment number, Fname, Age, Gender, Class, SC_Name.
// "V" reads the hospital examinations and the school of the enrolment; "H" the
// outreach-camp examinations and the school of the camp record.
QSqlQuery sankulReferrals(const Db &db, const SankulReferralFilter &filter);

// The worksheet of the list on an empty sheet: the hospital name merged over
// columns A to G, the title and the sankul, the headings in row 7, one row per
// referral from row 8 with its serial number, fonts, borders, widths, and the
// whole table selected. With nothing found it writes nothing and returns 0 rows.
sheet::ReportResult SankulReferralSheet(const Db &db, const SankulReferralFilter &filter, sheet::Sheet &s);

// The export: the worksheet protected with the settings' password, written
// into the export folder and opened with the desktop's spreadsheet program;
// returns the file's path. A letter without a list or an empty list throws
// AppError, and no file is written.
QString ReferralListToExcel(const ScreenContext &context, const SankulReferralFilter &filter);

} // namespace tamberlo::followup
