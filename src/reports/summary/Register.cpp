#include "reports/summary/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/summary/frmenrollrpt.h"

namespace tamberlo {

void registerSummaryScreens(ScreenRegistry &registry)
{
    registry.add<frmenrollrpt>(QStringLiteral("frmenrollrpt"));
}

} // namespace tamberlo
