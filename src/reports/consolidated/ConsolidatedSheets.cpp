#include "reports/consolidated/ConsolidatedSheets.h"

// Placeholders until the sheets are built: each writes nothing.
namespace tamberlo::consolidated {

#define TAMBERLO_EMPTY_SHEET(name)                                                                 \
    sheet::ReportResult name(const Db &, const ConsolidatedFilter &, sheet::Sheet &) { return {}; }

TAMBERLO_EMPTY_SHEET(GetAnganwadiRpt)
TAMBERLO_EMPTY_SHEET(GetAnganwadiProgrammeRpt)
TAMBERLO_EMPTY_SHEET(GetVisionCenterRpt)
TAMBERLO_EMPTY_SHEET(GetVisionCenterSankulRpt)
TAMBERLO_EMPTY_SHEET(GetHospitalRpt)
TAMBERLO_EMPTY_SHEET(GetHospitalSankulRpt)
TAMBERLO_EMPTY_SHEET(GetHospitalBlockRpt)
TAMBERLO_EMPTY_SHEET(GetDirectByOARpt)

} // namespace tamberlo::consolidated
