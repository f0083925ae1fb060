/*
 * Registers the four summary screens, each under a string equal to its class name.
 */
#include "reports/summary/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/summary/Form3.h"
#include "reports/summary/frmenrollrpt.h"
#include "reports/summary/frmsankulwiserpt.h"
#include "reports/summary/frmturnup.h"

namespace tamberlo {

void registerSummaryScreens(ScreenRegistry &registry)
{
    registry.add<frmsankulwiserpt>(QStringLiteral("frmsankulwiserpt"));
    registry.add<frmturnup>(QStringLiteral("frmturnup"));
    registry.add<Form3>(QStringLiteral("Form3"));
    registry.add<frmenrollrpt>(QStringLiteral("frmenrollrpt"));
}

} // namespace tamberlo
