/*
 * Registers the four follow-up report screens with the registry, each one keyed by its own class
 * name.
 */
#include "reports/followup/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/followup/frmdefected.h"
#include "reports/followup/frmreferallist.h"
#include "reports/followup/frmspectacle.h"
#include "reports/followup/frmspectaclepwr.h"

namespace tamberlo {

void registerFollowupScreens(ScreenRegistry &registry)
{
    registry.add<frmdefected>(QStringLiteral("frmdefected"));
    registry.add<frmreferallist>(QStringLiteral("frmreferallist"));
    registry.add<frmspectacle>(QStringLiteral("frmspectacle"));
    registry.add<frmspectaclepwr>(QStringLiteral("frmspectaclepwr"));
}

} // namespace tamberlo
