#include "reports/followup/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/followup/frmdefected.h"

namespace tamberlo {

void registerFollowupScreens(ScreenRegistry &registry)
{
    registry.add<frmdefected>(QStringLiteral("frmdefected"));
}

} // namespace tamberlo
