/*
 * Each builder passes its sheet, filter and database to writeSheet with one fixed layout from the
 * layouts namespace. The layout alone sets how figures are narrowed, which places the breakdowns
 * count, whose screening is counted and which rows appear. The builders therefore differ only in
 * the layout they choose.
 */
#include "reports/consolidated/ConsolidatedSheets.h"

#include "reports/consolidated/SheetLayouts.h"

namespace tamberlo::consolidated {

sheet::ReportResult GetAnganwadiRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::anganwadi(), db, filter);
}

sheet::ReportResult GetAnganwadiProgrammeRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::anganwadiProgramme(), db, filter);
}

sheet::ReportResult GetVisionCenterRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::visionCentre(), db, filter);
}

// The sankul layout makes writeSheet return the "Select Sankul Name First" notice, with nothing
// written, when the filter's sankulId is null.
sheet::ReportResult GetVisionCenterSankulRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::visionCentreSankul(), db, filter);
}

sheet::ReportResult GetHospitalRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::hospital(), db, filter);
}

sheet::ReportResult GetHospitalSankulRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::hospitalSankul(), db, filter);
}

// Block narrowing limits the enrolments to the filter's block and the summaries to that block's
// schools.
sheet::ReportResult GetHospitalBlockRpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::hospitalBlock(), db, filter);
}

// Block narrowing as well, with "OA" as the screener in place of the teachers' "T".
sheet::ReportResult GetDirectByOARpt(const Db &db, const ConsolidatedFilter &filter, sheet::Sheet &s)
{
    return writeSheet(&s, layouts::directByOA(), db, filter);
}

} // namespace tamberlo::consolidated
