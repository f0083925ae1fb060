#pragma once

#include "common/db/Connection.h"
#include "common/db/Db.h"

#include <QString>

#include <optional>

namespace tamberlo::bench {

// The vision centre that receives the large share of the enrolments, and the
// year all enrolment dates fall in.
inline const QString BigCentre = QStringLiteral("VC1");
inline const QString BigCentreName = QStringLiteral("VISION CENTRE 001");
inline constexpr int Year = 2025;

// Fills a database with a deterministic district: places, 20 vision centres,
// 40 screening centres, 40 anganwadi centres, 400 schools with their screening
// summaries and trained teachers, anganwadi workers, a set of diagnoses, and
// `children` enrolments, of which 30 per cent are at BigCentre. Most children
// are screened, about a tenth of those found defected; most defected children
// have a hospital examination, some a camp examination, with diagnoses and
// treatments; part of those referred to the eye hospital turned up there. When
// `hospital` is open, the hospital's records of those children (and of other
// patients) go into it. The same count always gives the same rows.
void generate(const Db &db, int children, const Db &hospital = Db());

// Whether the enrolment and master tables already hold rows.
bool hasData(const Db &db);
// Empties the tables that generate() fills, and the hospital's when it is open.
void clear(const Db &db, const Db &hospital = Db());

// The hospital-records connection of a settings file, when the file names one
// (a [hospital] section); the program's default is no place for benchmark rows.
std::optional<ConnectionSettings> namedHospital(const QString &settingsPath);

} // namespace tamberlo::bench
