#include "reports/followup/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/followup/frmdefected.h"
#include "reports/followup/frmreferallist.h"
#include "reports/followup/frmspectacle.h"

namespace tamberlo {

void registerFollowupScreens(ScreenRegistry &registry)
{
    registry.add<frmdefected>(QStringLiteral("frmdefected"));
    registry.add<frmreferallist>(QStringLiteral("frmreferallist"));
    registry.add<frmspectacle>(QStringLiteral("frmspectacle"));
}

} // namespace tamberlo
