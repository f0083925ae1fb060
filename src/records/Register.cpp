#include "records/Register.h"

#include "common/ScreenRegistry.h"
#include "records/frmscreened.h"

namespace tamberlo {

void registerRecordScreens(ScreenRegistry &registry)
{
    registry.add<frmscreened>(QStringLiteral("frmscreened"));
}

} // namespace tamberlo
