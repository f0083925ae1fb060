/*
 * Registers each reference-data master screen class with the screen registry, one call per class,
 * under a key string. The order of the calls is the order they appear here.
 */
#include "masters/Register.h"

#include "common/ScreenRegistry.h"
#include "masters/MasterScreens.h"

namespace tamberlo {

// Each key is spelled exactly as its class name, case included (FRMBLOCKMASTER is upper case), so
// renaming a class means renaming its string too.
void registerMasterScreens(ScreenRegistry &registry)
{
    using namespace tamberlo::masters;
    registry.add<frmcountrymaster>(QStringLiteral("frmcountrymaster"));
    registry.add<frmstatemaster>(QStringLiteral("frmstatemaster"));
    registry.add<frmdistrictmaster>(QStringLiteral("frmdistrictmaster"));
    registry.add<FRMBLOCKMASTER>(QStringLiteral("FRMBLOCKMASTER"));
    registry.add<frmscreeningcenter>(QStringLiteral("frmscreeningcenter"));
    registry.add<frmPerson>(QStringLiteral("frmPerson"));
    registry.add<frmdiagmaster>(QStringLiteral("frmdiagmaster"));
    registry.add<frmvcmaster>(QStringLiteral("frmvcmaster"));
    registry.add<frmawmaster>(QStringLiteral("frmawmaster"));
    registry.add<frmscmaster>(QStringLiteral("frmscmaster"));
    registry.add<frmsankulmaster>(QStringLiteral("frmsankulmaster"));
}

} // namespace tamberlo
