#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (the child and person lists) to the main window's registry.
void registerListScreens(ScreenRegistry &registry);

} // namespace tamberlo
