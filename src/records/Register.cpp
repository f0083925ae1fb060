#include "records/Register.h"

#include "common/ScreenRegistry.h"

namespace tamberlo {

void registerRecordScreens(ScreenRegistry &registry)
{
    (void)registry;
}

} // namespace tamberlo
