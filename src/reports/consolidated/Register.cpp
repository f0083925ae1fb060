/*
 * Registers the consolidated report's single screen, frmconsolidation, under that same name.
 */
#include "reports/consolidated/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/consolidated/frmconsolidation.h"

namespace tamberlo {

void registerConsolidatedScreens(ScreenRegistry &registry)
{
    registry.add<frmconsolidation>(QStringLiteral("frmconsolidation"));
}

} // namespace tamberlo
