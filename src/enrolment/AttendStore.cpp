#include "enrolment/AttendStore.h"

#include "common/db/StoreChecks.h"
#include "common/db/StoredText.h"

namespace tamberlo::attendance {

namespace {

// The child is found whatever the case the letter was typed in.
const QString EnrollNoMatches = enrollNoMatchSql(QStringLiteral("Enroll_No"));

} // namespace

std::optional<ChildDetails> GetDetails(const Db &db, const QString &enrollNo)
{
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT e.Child_Name, e.Fname, e.Age, e.Gender, e.Class, b.Block_Name, "
                       "d.District_Name, s.State_Name, c.Country_Name FROM Enroll_Master e "
                       "INNER JOIN Block_Master b ON b.Block_Code = e.Block_Code "
                       "INNER JOIN District_Master d ON d.District_Code = e.District_Code "
                       "INNER JOIN State_Master s ON s.State_Code = e.State_Code "
                       "INNER JOIN Country_Master c ON c.Country_Code = e.Country_Code "
                       "WHERE e.")
            + EnrollNoMatches,
        enrollNoForms(enrollNo));
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &r = rows.first();
    return ChildDetails{fieldText(r, 0), fieldText(r, 1), fieldText(r, 2),
                        fieldText(r, 3), fieldText(r, 4), fieldText(r, 5),
                        fieldText(r, 6), fieldText(r, 7), fieldText(r, 8)};
}

int MarkAttended(const Db &db, const QString &enrollNo, const QString &mrNo)
{
    store::checkRow(QStringLiteral("Enroll_Master"), {QStringLiteral("Mr_No")}, {mrNo.trimmed()});
    return db.exec(QStringLiteral("UPDATE Enroll_Master SET Attend = 'Y', Mr_No = ? WHERE ") + EnrollNoMatches,
                   QVariantList{mrNo.trimmed()} + enrollNoForms(enrollNo));
}

} // namespace tamberlo::attendance
