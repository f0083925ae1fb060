#pragma once

#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/Sheet.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The sheet builders of the consolidated report: each writes its table of
// counts and percentages from row 5 down, below the title rows the screen has
// written, and shows no box. The screen reads its boxes into the filter.
namespace tamberlo::consolidated {

struct ConsolidatedFilter
{
    QDate from, to;        // the period, both days included
    QString letter;        // location letter of the chosen type ("A", "V", "H", "S")
    QVariant sankulId;     // Sankul_ID of the chosen sankul; null when none is chosen
    QVariant blockCode;    // Block_Code of the block typed; null when none
    QString programmeCode; // Programme_Code of the chosen programme; empty when none
};

// Anganwadi enrolments ("A"): over all programmes, and of one programme.
sheet::ReportResult GetAnganwadiRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
sheet::ReportResult GetAnganwadiProgrammeRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
// Vision-centre enrolments ("V"): overall, and of one sankul.
sheet::ReportResult GetVisionCenterRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
sheet::ReportResult GetVisionCenterSankulRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
// Hospital enrolments ("H"): overall, of one sankul, of one block, and the
// children of one block screened directly by the ophthalmic assistant.
sheet::ReportResult GetHospitalRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
sheet::ReportResult GetHospitalSankulRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
sheet::ReportResult GetHospitalBlockRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);
sheet::ReportResult GetDirectByOARpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s);

} // namespace tamberlo::consolidated
