/*
 * Registers the three record screens (frmscreened, frmchildrecord and Form2) with the window
 * registry, each under its own class name as the key.
 */
#include "records/Register.h"

#include "common/ScreenRegistry.h"
#include "records/Form2.h"
#include "records/frmchildrecord.h"
#include "records/frmscreened.h"

namespace tamberlo {

void registerRecordScreens(ScreenRegistry &registry)
{
    registry.add<frmscreened>(QStringLiteral("frmscreened"));
    registry.add<frmchildrecord>(QStringLiteral("frmchildrecord"));
    registry.add<Form2>(QStringLiteral("Form2"));
}

} // namespace tamberlo
