#include "enrolment/ClassWiseStore.h"

#include "common/db/StoreChecks.h"
#include "common/db/StoredText.h"

namespace tamberlo::classwise {

bool CheckPairacy(const Db &db, const QString &vcId, const QString &schoolName)
{
    return db.scalar(QStringLiteral("SELECT SrNo FROM NewInfo WHERE %1 AND UPPER(School_Name) = UPPER(?)")
                         .arg(idEqualsSql(db.dialect(), QStringLiteral("VC_ID"))),
                     {vcId.trimmed(), schoolName.trimmed()})
        .has_value();
}

std::optional<qint64> SaveSchoolStrength(const Db &db, const Header &h, const QList<ClassRow> &rows)
{
    Db::Transaction tx(db);
    // Tested again with the table held: the question gave another operator time.
    db.lockTableForWrite(QStringLiteral("NewInfo"));
    if (CheckPairacy(db, h.vcId, h.schoolName))
        return std::nullopt;
    const QString insertHeader = QStringLiteral("INSERT INTO NewInfo (VC_ID, School_Name, Boys, Girls, Total) "
                                                "VALUES (?, ?, ?, ?, ?)");
    const QVariantList header{h.vcId.trimmed(), h.schoolName.trimmed(), h.boys.trimmed(), h.girls.trimmed(),
                              h.total.trimmed()};
    store::checkInsert(insertHeader, header);
    const qint64 srNo = db.insertReturningKey(insertHeader, header, QStringLiteral("SrNo"));
    const QString insertRow = QStringLiteral("INSERT INTO ClassWiseStrength (SrNo, Class, Boys, Girls, Total) "
                                             "VALUES (?, ?, ?, ?, ?)");
    for (const ClassRow &r : rows) {
        const QVariantList row{srNo, r.cls.trimmed(), r.boys.trimmed(), r.girls.trimmed(), r.total.trimmed()};
        store::checkInsert(insertRow, row);
        db.exec(insertRow, row);
    }
    tx.commit();
    return srNo;
}

} // namespace tamberlo::classwise
