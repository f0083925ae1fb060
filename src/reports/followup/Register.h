#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (referral, spectacle and defect reports) to the main window's registry.
void registerFollowupScreens(ScreenRegistry &registry);

} // namespace tamberlo
