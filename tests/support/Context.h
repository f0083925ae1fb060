#pragma once

#include "common/ScreenContext.h"
#include "common/ScreenRegistry.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tamberlo {
class Session;
}

namespace tamberlo::test {

// The session that the frame's windows of a test share (main window, login,
// start-up).
Session &session();

// The context the screens of a test are made with. A fixture points it (and the
// session) at its database and the user who is logged in; a test changes its
// settings freely.
ScreenContext &screenContext();
void useDatabase(const Db &main, const QString &userName = {}, const Db &hospital = Db());

// Makes a screen the way its menu entry does: from the registry that a screen
// library fills (registerMasterScreens, ...), with the test's context.
std::unique_ptr<QWidget> makeScreen(const std::function<void(ScreenRegistry &)> &registerScreens,
                                    const QString &formName);

} // namespace tamberlo::test
