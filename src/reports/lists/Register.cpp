#include "reports/lists/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/lists/frmenrolllist.h"

namespace tamberlo {

void registerListScreens(ScreenRegistry &registry)
{
    registry.add<frmenrolllist>(QStringLiteral("frmenrolllist"));
}

} // namespace tamberlo
