#include "reports/summary/Register.h"

#include "common/ScreenRegistry.h"

namespace tamberlo {

void registerSummaryScreens(ScreenRegistry &registry)
{
    (void)registry;
}

} // namespace tamberlo
