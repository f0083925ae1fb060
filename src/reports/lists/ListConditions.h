#pragma once

#include <QString>
#include <QVariantList>

// Conditions the child lists share.
namespace tamberlo::lists {

// Enrolments of older installations hold the school's identifier followed by one
// blank. Both forms are compared as stored, so the index on School_ID serves the
// lists that select the children of one school.
inline const QString SchoolIdMatches = QStringLiteral("School_ID IN (?, ?)");
inline QVariantList schoolIdForms(const QString &schoolId)
{
    return {schoolId, schoolId + QLatin1Char(' ')};
}

// The screened flag holds for most children, so its index narrows little; as an
// expression it leaves the choice of index to the centre, school and date, which
// a planner without statistics (SQLite) would otherwise not make.
inline const QString ScreenedFlagSet = QStringLiteral("COALESCE(Screened, 'N') = 'Y'");

} // namespace tamberlo::lists
