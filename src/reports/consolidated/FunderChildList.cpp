#include "reports/consolidated/FunderChildList.h"

#include "common/Dates.h"
#include "common/db/StoredText.h"

#include <QLocale>
#include <QSqlRecord>

namespace tamberlo::consolidated {

namespace {

// Positions of the two dates in the statement's columns.
constexpr int EnrollDateColumn = 5;
constexpr int ScreenedDateColumn = 16;

} // namespace

QString funderChildrenSql(Dialect d)
{
    // The centre's key is a number, the enrolment keeps it as text; users are
    // matched the same way.
    // SQLite keeps no statistics: it would walk the date index for the range and
    // the order and read the enrolments one by one, over a year of a district
    // more than twice as slow as one pass over the table and a sort. The unary
    // "+" keeps it off that index; the other servers plan by their statistics.
    const QString date = d == Dialect::Sqlite ? QStringLiteral("+e.Enroll_Date") : QStringLiteral("e.Enroll_Date");
    return QStringLiteral(
               "SELECT c.Center_Name, s.SC_Name, e.Screened_By, e.ScreenedBy_Name, b.Block_Name, "
               "e.Enroll_Date, e.Enroll_No, e.Child_Name, e.Fname, e.Age, e.Month, e.Days, e.Gender, "
               "e.Class, e.Screened, e.Condition, e.Screened_Date, e.School_Going, e.Mobile, e.Attend, "
               "e.PreExam, e.FOccupation, e.Card, e.VC, e.ReferTo, "
               "COALESCE(ue.User_Name, e.EnrollEntry), COALESCE(us.User_Name, e.ScreenEntry) "
               "FROM Enroll_Master e "
               "INNER JOIN Center_Master1 c ON %1 = %4 "
               "INNER JOIN School_Master s ON %5 "
               "INNER JOIN Block_Master b ON b.Block_Code = e.Block_Code "
               "LEFT JOIN User_Master ue ON %2 = %7 "
               "LEFT JOIN User_Master us ON %3 = %8 "
               "WHERE %6 AND %9 BETWEEN ? AND ? "
               "ORDER BY %9, e.Enroll_No")
        .arg(intToTextSql(d, QStringLiteral("c.Center_ID")), intToTextSql(d, QStringLiteral("ue.User_Code")),
             intToTextSql(d, QStringLiteral("us.User_Code")), storedIdSql(d, QStringLiteral("e.Center_ID")),
             sameIdSql(d, QStringLiteral("s.SC_ID"), QStringLiteral("e.School_ID")),
             idEqualsSql(d, QStringLiteral("e.Programme_Code")), storedIdSql(d, QStringLiteral("e.EnrollEntry")),
             storedIdSql(d, QStringLiteral("e.ScreenEntry")), date);
}

QSqlQuery funderChildren(const Db &db, const QDate &from, const QDate &to)
{
    return db.cursor(funderChildrenSql(db.dialect()), {FunderProgramme, from, to});
}

sheet::ReportResult FunderChildList(const Db &db, const QDate &from, const QDate &to, sheet::Sheet &s)
{
    QSqlQuery query = funderChildren(db, from, to);
    const QLocale locale;
    const QString dateFormat = shortDateFormat(locale);
    const int fields = query.record().count();
    const sheet::RowSource next = [&](QStringList &values) {
        if (!query.next())
            return false;
        values.resize(fields);
        for (int f = 0; f < fields; ++f) {
            const QVariant v = query.value(f);
            if (v.isNull()) {
                values[f].clear();
                continue;
            }
            if (f == EnrollDateColumn || f == ScreenedDateColumn) {
                if (const QDate date = v.toDate(); date.isValid()) {
                    values[f] = locale.toString(date, dateFormat);
                    continue;
                }
            }
            values[f] = v.toString().trimmed();
        }
        return true;
    };

    sheet::ListLayout layout;
    layout.headings = {QStringLiteral("Sr."),           QStringLiteral("Center_Name"),
                       QStringLiteral("SC_Name"),       QStringLiteral("Screened_By"),
                       QStringLiteral("ScreenedBy_Name"), QStringLiteral("Block_Name"),
                       QStringLiteral("Enroll_Date"),   QStringLiteral("Enroll_No"),
                       QStringLiteral("Child_Name"),    QStringLiteral("Fname"),
                       QStringLiteral("Age"),           QStringLiteral("Month"),
                       QStringLiteral("Days"),          QStringLiteral("Gender"),
                       QStringLiteral("Class"),         QStringLiteral("Screened"),
                       QStringLiteral("Condition"),     QStringLiteral("Screened_Date"),
                       QStringLiteral("School_Going"),  QStringLiteral("Mobile"),
                       QStringLiteral("Attend"),        QStringLiteral("PreExam"),
                       QStringLiteral("FOccupation"),   QStringLiteral("Card"),
                       QStringLiteral("vc"),            QStringLiteral("ReferTo"),
                       QStringLiteral("EnrollEntry"),   QStringLiteral("ScreenEntry")};
    layout.fittedColumns = int(layout.headings.size());
    layout.emptyNotice = {QStringLiteral(" No Any Details")};
    return sheet::writeList(s, next, layout);
}

} // namespace tamberlo::consolidated
