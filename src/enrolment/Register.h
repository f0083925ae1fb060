#pragma once

namespace tamberlo {

class ScreenRegistry;

// Adds the screens of this library (enrolment and the school registers) to the main window's registry.
void registerEnrolmentScreens(ScreenRegistry &registry);

} // namespace tamberlo
