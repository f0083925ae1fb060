#pragma once

#include "common/db/Db.h"

#include <QString>

#include <optional>

// Hospital attendance of an enrolled child (columns Attend and Mr_No of Enroll_Master).
namespace tamberlo::attendance {

// What the screen shows of a child, every value trimmed.
struct ChildDetails
{
    QString childName, fname, age, gender, cls, block, district, state, country;
};

// The child enrolled under the number (its letter in either case), with the names of its block, district,
// state and country; nullopt when there is no such child or one of those rows is
// missing.
std::optional<ChildDetails> GetDetails(const Db &db, const QString &enrollNo);

// Marks the child of the enrolment number (its letter in either case) as
// attended under the medical-record number; the number of
// enrolments changed (0 when no child has the enrolment number).
int MarkAttended(const Db &db, const QString &enrollNo, const QString &mrNo);

} // namespace tamberlo::attendance
