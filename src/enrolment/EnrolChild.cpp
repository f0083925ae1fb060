#include "enrolment/EnrolChild.h"

#include "common/db/RunningNumbers.h"
#include "common/db/StoreChecks.h"

#include <QStringList>
#include <QVariantList>

namespace tamberlo::enrolment {

ColumnSet columnSetFor(const QString &typeName, bool schoolGoing)
{
    const QString name = typeName.trimmed();
    if (name.startsWith(QLatin1String("ANGANWADI")))
        return ColumnSet::Anganwadi;
    if (name.startsWith(QLatin1String("VISION")) || name.startsWith(QLatin1String("HOSPITAL")))
        return schoolGoing ? ColumnSet::WithSchool : ColumnSet::WithoutSchool;
    return ColumnSet::None;
}

QString GetEnrollNO(const Db &db, const QString &letter)
{
    return letter.trimmed() + QString::number(running::takeValue(db, running::EnrollNo));
}

QString enrol(const Db &db, ColumnSet set, const NewEnrolment &e)
{
    if (set == ColumnSet::None)
        throw DbError(GenericFailure,
                      QStringLiteral("Children cannot be enrolled under this location type."));

    Db::Transaction tx(db);
    const QString enrollNo = GetEnrollNO(db, e.letter);

    QStringList columns{QStringLiteral("Enroll_No"),     QStringLiteral("Child_Name"),
                        QStringLiteral("Fname"),         QStringLiteral("Age"),
                        QStringLiteral("Gender"),        QStringLiteral("Class"),
                        QStringLiteral("Center_ID"),     QStringLiteral("Block_Code"),
                        QStringLiteral("District_Code"), QStringLiteral("State_Code"),
                        QStringLiteral("Country_Code"),  QStringLiteral("Enroll_Date")};
    QVariantList values{enrollNo,   e.childName.trimmed(), e.fname.trimmed(), e.age,
                        e.gender,   e.cls.trimmed(),       e.centreId.trimmed(), e.block,
                        e.district, e.state,               e.country,           e.enrollDate};
    if (set != ColumnSet::WithoutSchool) {
        columns << QStringLiteral("School_ID");
        values << e.schoolId.trimmed();
    }
    columns << QStringLiteral("School_Going") << QStringLiteral("Location_ID");
    values << (e.schoolGoing ? QStringLiteral("Y") : QStringLiteral("N")) << e.letter.trimmed();
    if (set == ColumnSet::Anganwadi) {
        columns << QStringLiteral("Month") << QStringLiteral("Days") << QStringLiteral("Mobile")
                << QStringLiteral("Programme_Code") << QStringLiteral("EnrollEntry");
        values << e.month.trimmed() << e.days.trimmed() << e.mobile.trimmed()
               << e.programmeCode.trimmed() << e.enrollEntry.trimmed();
    }

    store::checkRow(QStringLiteral("Enroll_Master"), columns, values);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    db.exec(QStringLiteral("INSERT INTO Enroll_Master (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
    tx.commit();
    return enrollNo;
}

} // namespace tamberlo::enrolment
