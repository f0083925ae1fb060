#include "app/Screens.h"

#include "app/frmuser.h"
#include "enrolment/Register.h"
#include "masters/Register.h"
#include "records/Register.h"
#include "reports/consolidated/Register.h"
#include "reports/followup/Register.h"
#include "reports/lists/Register.h"
#include "reports/summary/Register.h"

namespace tamberlo {

ScreenRegistry allScreens()
{
    ScreenRegistry registry;
    registry.add<frmuser>(QStringLiteral("frmuser"));
    registerMasterScreens(registry);
    registerEnrolmentScreens(registry);
    registerRecordScreens(registry);
    registerListScreens(registry);
    registerFollowupScreens(registry);
    registerSummaryScreens(registry);
    registerConsolidatedScreens(registry);
    return registry;
}

} // namespace tamberlo
