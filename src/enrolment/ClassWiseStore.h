#pragma once

#include "common/db/Db.h"

#include <QList>
#include <QString>

#include <optional>

// The class-wise strength register: a header per vision centre and school name
// (NewInfo) with its class rows (ClassWiseStrength).
namespace tamberlo::classwise {

// Whether a header exists for the vision centre and school name (the name
// compared without regard to letter case or surrounding blanks).
bool CheckPairacy(const Db &db, const QString &vcId, const QString &schoolName);

struct Header
{
    QString vcId, schoolName, boys, girls, total;
};

struct ClassRow
{
    QString cls, boys, girls, total;
};

// Writes the header and its class rows in one transaction, all or nothing, and
// returns the SrNo the database gave the header; nothing (and writes nothing)
// when another operator has registered the school meanwhile.
std::optional<qint64> SaveSchoolStrength(const Db &db, const Header &header,
                                         const QList<ClassRow> &rows);

} // namespace tamberlo::classwise
