#include "reports/lists/ScreenedList.h"

#include "common/Selection.h"
#include "reports/lists/ListConditions.h"

namespace tamberlo::lists {

selection::Choices allScreeningCentres(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Center_Name, Center_ID FROM Center_Master1 ORDER BY Center_Name"));
}

QString screenedListSql(bool bySchool, EyeCondition condition)
{
    QString sql = QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age, Gender FROM Enroll_Master "
                                 "WHERE Enroll_No LIKE ? AND Center_ID = ? AND Screened_Date BETWEEN ? AND ?");
    if (bySchool)
        sql += QStringLiteral(" AND ") + selection::schoolIdMatches();
    sql += QStringLiteral(" AND ") + ScreenedFlagSet;
    if (condition != EyeCondition::All)
        sql += QStringLiteral(" AND Condition = ?");
    return sql;
}

QSqlQuery screenedChildren(const Db &db, const ScreenedListFilter &f)
{
    QVariantList params{f.letter + QLatin1Char('%'), f.centreId, f.from, f.to};
    const bool bySchool = !f.schoolId.isEmpty();
    if (bySchool)
        params << selection::schoolIdForms(f.schoolId);
    if (f.condition != EyeCondition::All)
        params << (f.condition == EyeCondition::Normal ? QStringLiteral("N") : QStringLiteral("D"));
    return db.cursor(screenedListSql(bySchool, f.condition), params);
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
