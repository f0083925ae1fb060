#include "reports/summary/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/summary/frmsankulwiserpt.h"

namespace tamberlo {

void registerSummaryScreens(ScreenRegistry &registry)
{
    registry.add<frmsankulwiserpt>(QStringLiteral("frmsankulwiserpt"));
}

} // namespace tamberlo
