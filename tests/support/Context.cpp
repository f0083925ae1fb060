/*
 * Keeps one Session and one ScreenContext per test process as function-local statics. useDatabase
 * points both at the same main and hospital connections and user name. makeScreen builds a screen
 * from a fresh registry with that shared context.
 */
#include "support/Context.h"

#include "session/Session.h"

namespace tamberlo::test {

Session &session()
{
    static Session s;
    return s;
}

ScreenContext &screenContext()
{
    static ScreenContext context;
    return context;
}

void useDatabase(const Db &main, const QString &userName, const Db &hospital)
{
    ScreenContext &c = screenContext();
    c.main = main;
    c.hospital = hospital;
    c.userName = userName;
    session().setConnections(main, hospital);
    session().CurrentUserName = userName;
}

std::unique_ptr<QWidget> makeScreen(const std::function<void(ScreenRegistry &)> &registerScreens,
                                    const QString &formName)
{
    ScreenRegistry registry;
    registerScreens(registry);
    const ScreenFactory factory = registry.find(formName);
    // Null when no screen is registered under formName.
    return std::unique_ptr<QWidget>(factory ? factory(screenContext()) : nullptr);
}

} // namespace tamberlo::test
