#pragma once

#include "common/db/Db.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;

namespace tamberlo::selection {

// A name offered in a pick list, with the identifier of the row it came from, so
// that what is stored is the row the operator picked even where names repeat.
struct Choice
{
    QString name;
    QVariant id;
};
using Choices = QList<Choice>;

// The choices a select of two columns (name, identifier) gives, in its order; names
// and text identifiers trimmed.
Choices choicesOf(const Db &db, const QString &sql, const QVariantList &params = {});

// Fillers: trimmed names in the order of their statement (by name).
Choices GetProgrammeName(const Db &db);        // active programmes; id Programme_Code
Choices GetAllProgrammeNames(const Db &db);    // every programme; id Programme_Code
Choices GetLocationName(const Db &db);         // id Location_ID
Choices GetSchool(const Db &db);               // id SC_ID
Choices GetBlockName(const Db &db);            // id Block_Code
Choices GetVisionCenterName(const Db &db);     // id VC_ID
Choices GetHospitalName(const Db &db);         // id H_ID
// Screening centres and schools of one programme (by its code); id Center_ID / SC_ID.
Choices ProgrammeCentres(const Db &db, const QString &programmeCode);
Choices ProgrammeSchools(const Db &db, const QString &programmeCode);
// Schools of one screening centre; id SC_ID.
Choices CentreSchools(const Db &db, const QVariant &centreId);
// Screening centres that carry a name (a vision centre or hospital of the same
// name lists that centre's schools); id Center_ID.
Choices CentresNamed(const Db &db, const QString &name);
// Schools of every screening centre that carries a name, in one list; id SC_ID.
Choices SchoolsOfCentresNamed(const Db &db, const QString &name);

// The district, state and country of a block, when all three rows exist.
struct BlockPlaces
{
    QString district, state, country;
    qint64 districtCode = 0, stateCode = 0, countryCode = 0;
};
std::optional<BlockPlaces> PlacesOfBlock(const Db &db, qint64 blockCode);

// Lookups by trimmed name. A name that matches no row throws DbError, as reading
// an empty result did; GetProgrammeCode alone gives empty text instead.
QString GetLocationCode(const Db &db, const QString &locationName);
QString GetSchoolCode(const Db &db, const QString &schoolName);
QString GetProgrammeCode(const Db &db, const QString &programmeName);
qint64 GetBlockCode(const Db &db, const QString &blockName);
// For a typed block box: the first block, by name and then code, whose name begins
// with the trimmed text, letter case aside. A "%" or "_" in the text is a
// wildcard (any run of characters, any one character); "\" and "[" stand for
// themselves. No such block throws DbError, as GetBlockCode does.
qint64 GetBlockCodeByPrefix(const Db &db, const QString &typedText);

// Pick-list helpers: fill a combo box (emptied first, nothing chosen after) with
// names that carry their identifiers; read back the chosen one's identifier.
void fill(QComboBox *combo, const Choices &choices);
QVariant chosenId(const QComboBox *combo);
QString chosenName(const QComboBox *combo);

} // namespace tamberlo::selection
