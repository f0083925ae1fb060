#pragma once

#include "common/ScreenRegistry.h"

namespace tamberlo {

// Every screen the main window's menus open, from every screen library.
ScreenRegistry allScreens();

} // namespace tamberlo
