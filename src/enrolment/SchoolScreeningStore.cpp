#include "enrolment/SchoolScreeningStore.h"

#include "common/db/StoreChecks.h"
#include "common/db/StoredText.h"

namespace tamberlo::school_screening {

namespace {

std::optional<qint64> idOfName(const Db &db, const QString &sql, const QString &name)
{
    const auto v = db.scalar(sql, {name.trimmed()});
    if (!v)
        return std::nullopt;
    return v->toLongLong();
}

} // namespace

selection::Choices FillSankulList(const Db &db)
{
    return selection::choicesOf(db, QStringLiteral("SELECT Sankul_Name, Sankul_ID FROM Sankul_Master "
                                           "ORDER BY Sankul_Name"));
}

selection::Choices FillCenterList(const Db &db)
{
    return selection::choicesOf(db, QStringLiteral("SELECT Center_Name, Center_ID FROM Center_Master1 "
                                           "ORDER BY Center_Name"));
}

std::optional<qint64> GetSankulCode(const Db &db, const QString &sankulName)
{
    return idOfName(db, QStringLiteral("SELECT Sankul_ID FROM Sankul_Master WHERE Sankul_Name = ? "
                                       "ORDER BY Sankul_ID"),
                    sankulName);
}

std::optional<qint64> GetCenterCode(const Db &db, const QString &centerName)
{
    return idOfName(db, QStringLiteral("SELECT Center_ID FROM Center_Master1 WHERE Center_Name = ? "
                                       "ORDER BY Center_ID"),
                    centerName);
}

bool CheckPairacy(const Db &db, const QString &schoolId)
{
    return db.scalar(QStringLiteral("SELECT RNO FROM Screened_School WHERE ")
                         + idEqualsSql(db.dialect(), QStringLiteral("School_ID")),
                     {schoolId.trimmed()})
        .has_value();
}

DuplicateSchool::DuplicateSchool()
    : DbError(GenericFailure, QStringLiteral("This Record Already Exist"))
{
}

void insertScreenedSchool(const Db &db, const ScreenedSchool &r)
{
    Db::Transaction tx(db);
    // The database no longer keeps one row per school (older databases hold two),
    // so the register keeps it: tested again here, with the table held.
    db.lockTableForWrite(QStringLiteral("Screened_School"));
    if (CheckPairacy(db, r.schoolId))
        throw DuplicateSchool();
    const QString insert = QStringLiteral("INSERT INTO Screened_School (School_ID, Sankul_ID, Center_ID, "
                                          "Screening_Date, TNo_of_Boys, TNo_of_Girls, No_ofT_teacher, "
                                          "Screened_Boys, Screened_Girls, Location_ID) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariantList values{r.schoolId.trimmed(),        r.sankulId,
                              r.centerId,                  r.screeningDate,
                              r.totalBoys.trimmed(),       r.totalGirls.trimmed(),
                              r.trainedTeachers.trimmed(), r.screenedBoys.trimmed(),
                              r.screenedGirls.trimmed(),   r.locationId.trimmed()};
    store::checkInsert(insert, values);
    db.exec(insert, values);
    tx.commit();
}

} // namespace tamberlo::school_screening
