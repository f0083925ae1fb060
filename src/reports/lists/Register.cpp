#include "reports/lists/Register.h"

#include "common/ScreenRegistry.h"
#include "reports/lists/Form1.h"
#include "reports/lists/frmenrolllist.h"
#include "reports/lists/frmscreenedlist.h"
#include "reports/lists/frmtrainedPerlist.h"

namespace tamberlo {

void registerListScreens(ScreenRegistry &registry)
{
    registry.add<frmenrolllist>(QStringLiteral("frmenrolllist"));
    registry.add<frmscreenedlist>(QStringLiteral("frmscreenedlist"));
    registry.add<Form1>(QStringLiteral("Form1"));
    registry.add<frmtrainedPerlist>(QStringLiteral("frmtrainedPerlist"));
}

} // namespace tamberlo
