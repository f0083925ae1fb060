/*
 * Gives a screen the logged-in user's code, matched the way login matches the name, and the export
 * folder, falling back to the default when the setting is empty.
 */
#include "common/ScreenContext.h"

namespace tamberlo {

QString ScreenContext::GetUserCode() const
{
    const QVariant code = main.requiredScalar(
        QStringLiteral("SELECT User_Code FROM User_Master WHERE %1 ORDER BY User_Code").arg(UserNameMatches),
        {userName.trimmed()});
    return code.toString().trimmed();
}

QString ScreenContext::exportFolder() const
{
    return settings.exportFolder.isEmpty() ? AppSettings::defaultExportFolder() : settings.exportFolder;
}

} // namespace tamberlo
