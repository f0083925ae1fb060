#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (screening and examination records) to the main window's registry.
void registerRecordScreens(ScreenRegistry &registry);

} // namespace tamberlo
