/*
 * Reads the spectacle prescriptions of an ExamListSelection, either as a child list written to a
 * sheet or as counts by gender. Both paths go through prescriptions, which adds the selection's
 * tables and conditions plus a treatment filter, so the list and the counts read the same rows.
 */
#include "reports/followup/SpectacleList.h"

namespace tamberlo::followup {

namespace {

// The spectacle prescriptions of the selection: the columns, then what follows
// the conditions.
QSqlQuery prescriptions(const Db &db, const ExamListSelection &f, const QString &columns, const QString &tail)
{
    // conditions appends its bound values in placeholder order; the treatment code is appended
    // last to match the final placeholder.
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + columns + f.treatedFrom() + QStringLiteral(" WHERE ")
        + f.conditions(db.dialect(), params) + QStringLiteral(" AND t.Treatment_Code = ?") + tail;
    params << SpectacleTreatment;
    return db.cursor(sql, params);
}

} // namespace

QSqlQuery spectacleChildren(const Db &db, const ExamListSelection &f)
{
    return prescriptions(db, f,
                         QStringLiteral("DISTINCT e.Child_Name, e.Fname, e.Age, e.Gender, e.Class, ") + RemarkColumn
                             + QStringLiteral(" AS Remark"),
                         QString());
}

sheet::ReportResult SpectacleList(const Db &db, const ExamListSelection &f, sheet::Sheet &s)
{
    QSqlQuery query = spectacleChildren(db, f);
    sheet::ListLayout layout;
    layout.headings = {QStringLiteral("Sr."), QStringLiteral("Child Name"), QStringLiteral("F/M Name"),
                       QStringLiteral("Age"), QStringLiteral("Gender"), QStringLiteral("Class"),
                       QStringLiteral("Remark")};
    layout.fittedColumns = 6;
    layout.emptyNotice = {QStringLiteral("No Any Children List"), AppTitle, Icon::Question};
    return sheet::writeList(s, query, layout);
}

QString GenderCounts::total() const
{
    // An empty count converts to 0, so a male count of "3" with no female count gives "3".
    return QString::number(male.toLongLong() + female.toLongLong());
}

GenderCounts SpectacleGenderCounts(const Db &db, const ExamListSelection &f)
{
    GenderCounts counts;
    QSqlQuery q =
        prescriptions(db, f, QStringLiteral("e.Gender, COUNT(*) AS tot"), QStringLiteral(" GROUP BY e.Gender"));
    while (q.next()) {
        // Set for every row, including a row whose gender is neither "F" nor "M".
        counts.found = true;
        const QString gender = q.value(0).toString().trimmed();
        const QString tot = q.value(1).toString().trimmed();
        // Any other gender value counts in neither box.
        if (gender == QLatin1String("F"))
            counts.female = tot;
        else if (gender == QLatin1String("M"))
            counts.male = tot;
    }
    return counts;
}

} // namespace tamberlo::followup
