#pragma once

#include <QString>

// Conditions the child lists share.
namespace tamberlo::lists {

// The screened flag holds for most children, so its index narrows little; as an
// expression it leaves the choice of index to the centre, school and date, which
// a planner without statistics (SQLite) would otherwise not make.
inline const QString ScreenedFlagSet = QStringLiteral("COALESCE(Screened, 'N') = 'Y'");

} // namespace tamberlo::lists
