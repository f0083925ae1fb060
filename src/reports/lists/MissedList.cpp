#include "reports/lists/MissedList.h"

#include "common/db/StoredText.h"
#include "reports/lists/ListConditions.h"

#include <optional>

namespace tamberlo::lists {

QString missedListSql(Dialect d)
{
    return QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age, Gender, Class FROM Enroll_Master e "
                          "WHERE ")
        + idEqualsSql(d, QStringLiteral("School_ID")) + QStringLiteral(" AND ") + ScreenedFlagSet
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Child_Record r WHERE r.Enroll_No = e.Enroll_No) "
                         "ORDER BY Child_Name");
}

QSqlQuery missedChildren(const Db &db, const QString &schoolId)
{
    return db.cursor(missedListSql(db.dialect()), {schoolId.trimmed()});
}

sheet::ReportResult MissedList(const Db &db, const QString &schoolId, sheet::Sheet &s)
{
    sheet::ListLayout layout;
    layout.headings = {QStringLiteral("Sr."), QStringLiteral("Enroll No."), QStringLiteral("Child Name"),
                       QStringLiteral("F/M Name"), QStringLiteral("Age"), QStringLiteral("Gender"),
                       QStringLiteral("Class")};
    layout.fittedColumns = 4;
    layout.rightAligned = {5};
    layout.fixedWidths = {{5, 1000}, {6, 1600}, {7, 1500}};
    layout.emptyNotice = {QStringLiteral("No Any Missed Child"), AppTitle, Icon::Information};
    layout.headingsBeforeEmptyCheck = true;
    // The statement runs at the first row asked for, after the headings are
    // written: a failing statement leaves them on the sheet.
    std::optional<QSqlQuery> query;
    sheet::RowSource rows;
    return sheet::writeList(
        s,
        [&](QStringList &values) {
            if (!query) {
                query = missedChildren(db, schoolId);
                rows = sheet::rowsOf(*query);
            }
            return rows(values);
        },
        layout);
}

} // namespace tamberlo::lists
