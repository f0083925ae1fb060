#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (the reference data masters) to the main window's registry.
void registerMasterScreens(ScreenRegistry &registry);

} // namespace tamberlo
