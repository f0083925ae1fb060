#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (hospital turn-up and summary reports) to the main window's registry.
void registerSummaryScreens(ScreenRegistry &registry);

} // namespace tamberlo
