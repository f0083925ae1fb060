/*
 * Builds the funder-programme list. It reads every examination record of the programme's children
 * whose enrolment numbers start with the filter's letter, turns the three dates into display text
 * and the other fields into trimmed text, and fills a 24-column scratch table. The diagnosis and
 * treatment columns start empty and are then joined in by enrolment number from two further
 * queries. These share the same enrolment join, condition and bound values: the letter pattern,
 * then the programme code. User codes are then replaced by names, and the table is copied under 25
 * headings (serial first) and formatted.
 */
#include "reports/followup/FunderList.h"

#include "common/Dates.h"
#include "common/db/StoredText.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace tamberlo::followup {

using sheet::ScratchTable;
using sheet::Sheet;

namespace {

// Columns of the list's scratch table; the sheet shows them from column 2 on.
enum Column {
    // The order must match the row built in GetPembrelRpt: query fields 0–8 fill EnrollDate to
    // Class, two blanks fill Diagnoses and Treatments, and query fields 9–21 fill Centre to Eye.
    EnrollDate, ScreenedDate, ExamDate, Key, Name, Parent, Age, Gender, Class, Diagnoses, Treatments,
    Centre, School, Block, User, ReSph, ReCyl, ReAxis, ReVa, LeSph, LeCyl, LeAxis, LeVa, Eye, Columns
};

// The time of day in the locale's long form, without a time zone.
QString timeText(const QTime &time)
{
    // Removes each run of 't' (Qt's time-zone specifier) together with the whitespace before it;
    // trimmed() then drops any leftover edge spaces.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(zone);
    return QLocale().toString(time, format.trimmed());
}

QString dateTimeText(const QDateTime &at)
{
    const QString day = shortDateText(at.date());
    // A time of exactly 00:00 is taken as a bare date, so only the day is shown.
    return at.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + timeText(at.time());
}

// The records of the programme's children whose enrolment numbers begin with the letter.
const QString ProgrammeEnrolment = QStringLiteral("INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No");
// Letter match and programme code, bound in that order by letterAndProgramme.
QString programmeChildren(Dialect d)
{
    return letterMatchSql(d, QStringLiteral("e.Enroll_No")) + QStringLiteral(" AND ")
        + idEqualsSql(d, QStringLiteral("e.Programme_Code"));
}

QVariantList letterAndProgramme(const DefectFilter &f)
{
    return {letterPattern(f.letter), FunderProgramme};
}

} // namespace

QString storedDateText(const QVariant &value)
{
    // NULL gives empty text before any type check.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return shortDateText(value.toDate());
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    default:
        break;
    }
    // SQLite hands dates back as the ISO text they are stored as.
    const QString stored = value.toString().trimmed();
    // Anything longer than the 10 characters of "yyyy-MM-dd" is read as a date-time. The space
    // before the time is turned into 'T' so the ISO parser accepts it. Text that parses as neither
    // form is returned unchanged.
    if (stored.size() > 10) {
        QString iso = stored;
        iso.replace(QLatin1Char(' '), QLatin1Char('T'));
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
        return at.isValid() ? dateTimeText(at) : stored;
    }
    const QDate day = QDate::fromString(stored, Qt::ISODate);
    return day.isValid() ? shortDateText(day) : stored;
}

QSqlQuery funderRecords(const Db &db, const DefectFilter &f)
{
    const ExamTables &t = f.tables();
    const Dialect d = db.dialect();
    // There is no date condition, so the filter's from and to are not used here. A literal empty
    // CodedBy keeps 22 fields on tables without that column.
    return db.cursor(
        QStringLiteral("SELECT e.Enroll_Date, e.Screened_Date, r.Record_Date, r.Enroll_No, e.Child_Name, e.Fname, "
                       "e.Age, %2 AS Gender, e.Class, c.Center_Name, s.SC_Name, b.Block_Name, %3 AS CodedBy, "
                       "r.RE_Sph, r.RE_Cyl, r.RE_Axis, r.RE_VA, r.LE_Sph, r.LE_Cyl, r.LE_Axis, r.LE_VA, "
                       "r.Eye_Condition FROM %1 r INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No "
                       "INNER JOIN Center_Master1 c ON %4 = %5 "
                       "INNER JOIN School_Master s ON %6 "
                       "INNER JOIN Block_Master b ON b.Block_Code = e.Block_Code "
                       "WHERE %7 ORDER BY e.Child_Name, r.Child_RecordNo")
            .arg(t.record, genderWordSql(QStringLiteral("e.Gender")),
                 t.hasCodedBy ? QStringLiteral("r.CodedBy") : QStringLiteral("''"),
                 intToTextSql(d, QStringLiteral("c.Center_ID")), storedIdSql(d, QStringLiteral("e.Center_ID")),
                 sameIdSql(d, QStringLiteral("s.SC_ID"), QStringLiteral("e.School_ID")), programmeChildren(d)),
        letterAndProgramme(f));
}

QSqlQuery funderDiagnoses(const Db &db, const DefectFilter &f)
{
    return recordDiagnoses(db, f.tables(), ProgrammeEnrolment, programmeChildren(db.dialect()), letterAndProgramme(f));
}

QSqlQuery funderTreatments(const Db &db, const DefectFilter &f)
{
    return recordTreatments(db, f.tables(), ProgrammeEnrolment, programmeChildren(db.dialect()),
                            letterAndProgramme(f));
}

sheet::ReportResult GetPembrelRpt(const Db &db, const DefectFilter &f, Sheet &s)
{
    ScratchTable grid(Columns);
    {
        QSqlQuery records = funderRecords(db, f);
        QStringList row;
        while (records.next()) {
            // One row buffer is reused, cleared for each record.
            row.clear();
            for (int field = 0; field < 3; ++field)
                row << storedDateText(records.value(field));
            for (int field = 3; field < 9; ++field)
                row << valueText(records.value(field));
            // These two blanks reserve the Diagnoses and Treatments cells, so the centre field
            // lands in column Centre.
            row << QString() << QString();
            for (int field = 9; field < 22; ++field)
                row << valueText(records.value(field));
            grid.appendRow(row);
        }
    }
    // Both joins and the user lookup are skipped when no record was found.
    if (!grid.isEmpty()) {
        QSqlQuery diagnoses = funderDiagnoses(db, f);
        grid.JoinDetailByKey(Key, Diagnoses, diagnoses);
        QSqlQuery treatments = funderTreatments(db, f);
        joinTreatments(grid, Key, Treatments, treatments);

        // Names in place of user codes; the password column is never read.
        QHash<QString, QString> names;
        // On a duplicate User_Code, the later row's name replaces the earlier one.
        for (const QSqlRecord &user :
             db.rows(QStringLiteral("SELECT User_Code, User_Name FROM User_Master ORDER BY User_Code")))
            names.insert(fieldText(user, 0), fieldText(user, 1));
        for (int r = 0; r < grid.rowCount(); ++r) {
            // Codes with no matching user keep the code as written.
            const auto name = names.constFind(grid.cell(r, User));
            if (name != names.constEnd())
                grid.setCell(r, User, *name);
        }
    }

    const QStringList headings{
        QStringLiteral("Sr."),      QStringLiteral("Enroll_Date"), QStringLiteral("Screened_Date"),
        QStringLiteral("Exam_Date"), QStringLiteral("Enroll_no"),  QStringLiteral("Child Name"),
        QStringLiteral("F/M Name"), QStringLiteral("Age"),         QStringLiteral("Gender"),
        QStringLiteral("Class"),    QStringLiteral("Diagnosis"),   QStringLiteral("Treatment"),
        QStringLiteral("Center"),   QStringLiteral("School"),      QStringLiteral("Block"),
        QStringLiteral("User"),     QStringLiteral("RE_SPH"),      QStringLiteral("RE_CYL"),
        QStringLiteral("RE_AXIS"),  QStringLiteral("RE_VA"),       QStringLiteral("LE_SPH"),
        QStringLiteral("LE_CYL"),   QStringLiteral("LE_AXIS"),     QStringLiteral("LE_VA"),
        QStringLiteral("Eye")};
    for (int c = 0; c < headings.size(); ++c)
        s.SetCellText(5, c + 1, headings[c]);
    // Every scratch column is shown, in enum order.
    QList<int> shown;
    for (int c = 0; c < Columns; ++c)
        shown << c;
    const int last = grid.CopyGridToSheet(s, shown);
    // Heights follow every wrapped column, so long diagnoses and treatments show whole.
    formatFollowupList(s, last, int(headings.size()), 7, {11, 12});
    // The row count is the rows below the heading row 5.
    return {last - 5, std::nullopt};
}

} // namespace tamberlo::followup
