#pragma once

#include "common/Selection.h"
#include "common/db/Db.h"

#include <QDate>
#include <QString>

#include <optional>

// The statements of the school screening register (table Screened_School).
namespace tamberlo::school_screening {

// Pick lists of the name boxes, ordered by name, with their identifiers.
selection::Choices FillSankulList(const Db &db);
selection::Choices FillCenterList(const Db &db);

// Identifier of the first row carrying the trimmed name; nullopt when none does.
std::optional<qint64> GetSankulCode(const Db &db, const QString &sankulName);
std::optional<qint64> GetCenterCode(const Db &db, const QString &centerName);

// Whether the school already has its screening row.
bool CheckPairacy(const Db &db, const QString &schoolId);

struct ScreenedSchool
{
    QString schoolId;
    qint64 sankulId = 0;
    qint64 centerId = 0;
    QDate screeningDate;
    QString totalBoys, totalGirls, trainedTeachers, screenedBoys, screenedGirls;
    QString locationId;
};

// The school already has its screening row: another operator may have saved it
// while this one's question was open.
class DuplicateSchool : public DbError
{
public:
    DuplicateSchool();
};

// Writes one screening row; the database assigns RNO. The school is tested again
// with the table held, in the same transaction as the insert, so that of two
// operators registering one school only the first succeeds; the second gets
// DuplicateSchool and nothing is written.
void insertScreenedSchool(const Db &db, const ScreenedSchool &row);

} // namespace tamberlo::school_screening
