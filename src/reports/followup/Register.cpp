#include "reports/followup/Register.h"

#include "common/ScreenRegistry.h"

namespace tamberlo {

void registerFollowupScreens(ScreenRegistry &registry)
{
    (void)registry;
}

} // namespace tamberlo
