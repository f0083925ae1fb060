#pragma once

#include <QString>
#include <QVariantList>

namespace tamberlo::lists {

// Enrolments of older installations hold the school's identifier followed by one
// blank. Both forms are compared as stored, so the index on School_ID serves the
// lists that select the children of one school.
inline const QString SchoolIdMatches = QStringLiteral("School_ID IN (?, ?)");
inline QVariantList schoolIdForms(const QString &schoolId)
{
    return {schoolId, schoolId + QLatin1Char(' ')};
}

} // namespace tamberlo::lists
