#include "reports/lists/EnrolledList.h"

#include "common/db/StoredText.h"

namespace tamberlo::lists {

QString enrolledListSql(Dialect d, bool bySchool)
{
    // Children of one name come in the order of their enrolment numbers, so the
    // serial numbers are the same on every database.
    return QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age, Gender, Class FROM Enroll_Master WHERE %1 "
                          "AND %2 AND Enroll_Date BETWEEN ? AND ?")
               .arg(letterMatchSql(d, QStringLiteral("Enroll_No")), idEqualsSql(d, QStringLiteral("Center_ID")))
        + (bySchool ? QStringLiteral(" AND ") + idEqualsSql(d, QStringLiteral("School_ID")) : QString())
        + QStringLiteral(" ORDER BY Child_Name, Enroll_No");
}

QSqlQuery enrolledChildren(const Db &db, const EnrolledListFilter &f)
{
    QVariantList params{letterPattern(f.letter), f.centreId.trimmed(), f.from, f.to};
    const bool bySchool = !f.schoolId.trimmed().isEmpty();
    if (bySchool)
        params << f.schoolId.trimmed();
    return db.cursor(enrolledListSql(db.dialect(), bySchool), params);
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
