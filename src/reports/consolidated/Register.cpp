#include "reports/consolidated/Register.h"

#include "common/ScreenRegistry.h"

namespace tamberlo {

void registerConsolidatedScreens(ScreenRegistry &registry)
{
    (void)registry;
}

} // namespace tamberlo
