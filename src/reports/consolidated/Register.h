#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (the consolidated report) to the main window's registry.
void registerConsolidatedScreens(ScreenRegistry &registry);

} // namespace tamberlo
