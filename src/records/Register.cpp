#include "records/Register.h"

#include "common/ScreenRegistry.h"
#include "records/frmchildrecord.h"

namespace tamberlo {

void registerRecordScreens(ScreenRegistry &registry)
{
    registry.add<frmchildrecord>(QStringLiteral("frmchildrecord"));
}

} // namespace tamberlo
