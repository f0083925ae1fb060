#include "reports/lists/ScreenedList.h"

#include "common/Selection.h"
#include "common/db/StoredText.h"
#include "reports/lists/ListConditions.h"

namespace tamberlo::lists {

selection::Choices allScreeningCentres(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Center_Name, Center_ID FROM Center_Master1 ORDER BY Center_Name"));
}

QString screenedListSql(Dialect d, bool bySchool, EyeCondition condition)
{
    QString sql = QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age, Gender FROM Enroll_Master WHERE %1 "
                                 "AND %2 AND Screened_Date BETWEEN ? AND ?")
                      .arg(letterMatchSql(d, QStringLiteral("Enroll_No")), idEqualsSql(d, QStringLiteral("Center_ID")));
    if (bySchool)
        sql += QStringLiteral(" AND ") + idEqualsSql(d, QStringLiteral("School_ID"));
    sql += QStringLiteral(" AND ") + ScreenedFlagSet;
    if (condition != EyeCondition::All)
        sql += QStringLiteral(" AND Condition = ?");
    return sql;
}

QSqlQuery screenedChildren(const Db &db, const ScreenedListFilter &f)
{
    QVariantList params{letterPattern(f.letter), f.centreId.trimmed(), f.from, f.to};
    const bool bySchool = !f.schoolId.trimmed().isEmpty();
    if (bySchool)
        params << f.schoolId.trimmed();
    if (f.condition != EyeCondition::All)
        params << (f.condition == EyeCondition::Normal ? QStringLiteral("N") : QStringLiteral("D"));
    return db.cursor(screenedListSql(db.dialect(), bySchool, f.condition), params);
}

sheet::ReportResult ScreenedList(const Db &db, const ScreenedListFilter &filter, sheet::Sheet &s)
{
    QSqlQuery query = screenedChildren(db, filter);
    sheet::ListLayout layout;
    layout.headings = {QStringLiteral("Sr."), QStringLiteral("Enroll No."), QStringLiteral("Child Name"),
                       QStringLiteral("F/M Name"), QStringLiteral("Age"), QStringLiteral("Gender")};
    layout.fittedColumns = 6;
    layout.rightAligned = {5};
    layout.emptyNotice = {QStringLiteral(" No Any Screened Child List")};
    return sheet::writeList(s, query, layout);
}

} // namespace tamberlo::lists
