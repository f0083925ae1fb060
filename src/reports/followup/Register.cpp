#include "reports/followup/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/followup/frmdefected.h"
#include "reports/followup/frmspectaclepwr.h"

namespace tamberlo {

void registerFollowupScreens(ScreenRegistry &registry)
{
    registry.add<frmdefected>(QStringLiteral("frmdefected"));
    registry.add<frmspectaclepwr>(QStringLiteral("frmspectaclepwr"));
}

} // namespace tamberlo
