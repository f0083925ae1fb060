#include "reports/lists/EnrolledList.h"

#include "common/Selection.h"

namespace tamberlo::lists {

QString enrolledListSql(bool bySchool)
{
    // Children of one name come in the order of their enrolment numbers, so the
    // serial numbers are the same on every database.
    return QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age, Gender, Class FROM Enroll_Master "
                          "WHERE Enroll_No LIKE ? AND Center_ID = ? AND Enroll_Date BETWEEN ? AND ?")
        + (bySchool ? QStringLiteral(" AND ") + selection::schoolIdMatches() : QString())
        + QStringLiteral(" ORDER BY Child_Name, Enroll_No");
}

QSqlQuery enrolledChildren(const Db &db, const EnrolledListFilter &f)
{
    QVariantList params{f.letter + QLatin1Char('%'), f.centreId, f.from, f.to};
    const bool bySchool = !f.schoolId.isEmpty();
    if (bySchool)
        params << selection::schoolIdForms(f.schoolId);
    return db.cursor(enrolledListSql(bySchool), params);
}

} // namespace tamberlo::lists

namespace tamberlo::lists {

sheet::ReportResult EnrolledList(const Db &db, const EnrolledListFilter &filter, sheet::Sheet &s)
{
    QSqlQuery query = enrolledChildren(db, filter);
    sheet::ListLayout layout;
    layout.headings = {QStringLiteral("Sr."), QStringLiteral("Enroll No."), QStringLiteral("Child Name"),
                       QStringLiteral("F/M Name"), QStringLiteral("Age"), QStringLiteral("Gender"),
                       QStringLiteral("Class")};
    layout.fittedColumns = 4;
    layout.rightAligned = {5};
    layout.fixedWidths = {{5, 1000}, {6, 1600}, {7, 1500}};
    layout.emptyNotice = {QStringLiteral(" No Any Enrolled Child List")};
    return sheet::writeList(s, query, layout);
}

} // namespace tamberlo::lists
