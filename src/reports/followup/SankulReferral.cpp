/*
 * Builds the sankul-wise referral list. ReferralListToExcel checks the letter and calls
 * SankulReferralSheet, which runs sankulReferrals and lays the result out below a title block. The
 * row count it returns decides whether the export throws or writes the protected workbook. The
 * letter "H" selects the camp tables and takes the school from the camp record, and every other
 * letter that passes the check uses the hospital tables.
 */
#include "reports/followup/SankulReferral.h"

#include "common/Dates.h"
#include "common/db/ExamTables.h"
#include "common/db/StoredText.h"
#include "common/sheet/ProtectedWorkbook.h"
#include "common/sheet/ReportBody.h"

#include <QSqlRecord>

namespace tamberlo::followup {

namespace {

// Treatment code of the referral to the eye hospital.
constexpr int ReferToEyeHospital = 4;
// Columns A to G of the table.
constexpr int Columns = 7;
// Data rows start on the row after this one, and each serial number is the row minus this value.
constexpr int HeadingRow = 7;
// Column G's width, 30.71 characters.
constexpr int SchoolColumnWidth = 7862;

const QString WorkbookFont = QStringLiteral("Times New Roman");
constexpr sheet::Colour Black = 0;

// Month first, then day, then four-digit year, each zero-padded.
QString usDate(const QDate &d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

bool hasSankulReferralList(const QString &letter)
{
    // The match is exact and case-sensitive, so a lowercase letter has no list.
    return letter == QLatin1String("V") || letter == QLatin1String("H");
}

QSqlQuery sankulReferrals(const Db &db, const SankulReferralFilter &f)
{
    const bool camp = f.letter == QLatin1String("H");
    const ExamTables &t = camp ? ExamTables::camp() : ExamTables::hospital();
    const Dialect d = db.dialect();
    // The nested concatSql calls build the child column in the dialect's own concatenation: the
    // name, then the enrolment number in brackets.
    const QString child = concatSql(
        d, concatSql(d, concatSql(d, QStringLiteral("e.Child_Name"), QStringLiteral("'('")), QStringLiteral("r.Enroll_No")),
        QStringLiteral("')'"));
    const QString school = camp ? QStringLiteral("r.School_ID") : QStringLiteral("e.School_ID");
    // The four bound values follow the order of the placeholders: treatment, sankul, then the two
    // enrolment dates.
    return db.cursor(QStringLiteral("SELECT %1, e.Fname, e.Age, e.Gender, e.Class, s.SC_Name "
                                    "FROM %2 r "
                                    "INNER JOIN %3 t ON t.Child_RecordNo = r.Child_RecordNo "
                                    "INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No "
                                    "INNER JOIN School_Master s ON %4 "
                                    "INNER JOIN Screened_School ss ON %5 "
                                    "WHERE t.Treatment_Code = ? AND ss.Sankul_ID = ? "
                                    "AND e.Enroll_Date BETWEEN ? AND ? "
                                    "ORDER BY s.SC_Name, e.Child_Name, r.Child_RecordNo")
                         .arg(child, t.record, t.treatment, sameIdSql(d, QStringLiteral("s.SC_ID"), school),
                              sameIdSql(d, QStringLiteral("ss.School_ID"), QStringLiteral("s.SC_ID"))),
                     {ReferToEyeHospital, f.sankulId, f.from, f.to});
}

sheet::ReportResult SankulReferralSheet(const Db &db, const SankulReferralFilter &f, sheet::Sheet &s)
{
    QSqlQuery query = sankulReferrals(db, f);
    // An empty result returns before any cell is written, so the sheet stays blank and reports no
    // rows.
    if (!query.next())
        return {};

    const bool camp = f.letter == QLatin1String("H");
    s.SetCellText(1, 1, sheet::HospitalName);
    s.SetCellText(3, 1, (camp ? QStringLiteral("List of Children Refer To ZUV From : ")
                              : QStringLiteral("List of Children Refer To ZUV Through Vision Center From : "))
                            + usDate(f.from) + QStringLiteral(" To ") + usDate(f.to));
    s.SetCellText(5, 1, (camp ? QStringLiteral("Sankul Name:-") : QStringLiteral("Center Name:-"))
                            + f.sankulName.trimmed());
    const QStringList headings{QStringLiteral("Sr."),    QStringLiteral("Child Name"), QStringLiteral("F/M Name"),
                               QStringLiteral("Age"),    QStringLiteral("Gender"),     QStringLiteral("Class"),
                               QStringLiteral("School Name")};
    for (int c = 0; c < Columns; ++c)
        s.SetCellText(HeadingRow, c + 1, headings[c]);

    // The values as the database gives them; a number stays a number.
    int row = HeadingRow + 1;
    // The query yields six fields, written to columns 2 to 7; column 1 holds the serial number.
    const int fields = query.record().count();
    do {
        s.SetCellNumber(row, 1, row - HeadingRow);
        // Inside this loop f is the field index and hides the filter parameter of the same name.
        for (int f = 0; f < fields; ++f) {
            const QVariant v = query.value(f);
            // A NULL value leaves its cell blank.
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QString)
                s.SetCellText(row, f + 2, v.toString());
            else
                s.SetCellNumber(row, f + 2, v.toDouble());
        }
        ++row;
    } while (query.next());
    // For example, three referrals fill rows 8 to 10, so last is 10 and the result reports three
    // rows.
    const int last = row - 1;

    s.SetSelection(1, 1, 1, 1);
    s.SetFont(WorkbookFont, 20, true, false, true, false, sheet::AutoColour);
    s.SetSelection(3, 1, 3, 1);
    s.SetFont(WorkbookFont, 14, false, false, false, false, sheet::AutoColour);
    s.SetSelection(5, 1, 5, 1);
    s.SetFont(WorkbookFont, 10, true, false, true, false, sheet::AutoColour);
    s.SetSelection(HeadingRow, 1, HeadingRow, Columns);
    s.SetFont(WorkbookFont, 10, true, false, false, false, Black);
    s.SetSelection(HeadingRow + 1, 1, last, Columns);
    s.SetFont(WorkbookFont, 10, false, false, false, false, sheet::AutoColour);
    // The borders cover the headings and the data rows, not the title rows.
    s.SetSelection(HeadingRow, 1, last, Columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, sheet::AutoColour, sheet::AutoColour, sheet::AutoColour, sheet::AutoColour,
                sheet::AutoColour);

    // The table's columns fitted to the table alone (the title rows run on to the
    // right), left-aligned; the school names wrapped in a wide column G.
    s.SetColWidthAuto(HeadingRow, 1, last, Columns, true);
    s.SetAlignment(2, false, 0, 0);
    s.SetColWidth(Columns, SchoolColumnWidth);
    s.SetSelection(HeadingRow, Columns, last, Columns);
    s.SetAlignment(0, true, 0, 0);
    s.SetRowHeightAuto(HeadingRow, last, {Columns}, true);
    sheet::growRowsWithOtherScripts(s, HeadingRow + 1, last, 1, Columns);
    // The larger fonts of the title lines get rows as tall as they need.
    s.SetRowHeightAuto(1, 1, 5, 1, false);

    // The hospital name is merged across columns A to G, and the final selection runs from row 1
    // to the last data row.
    s.MergeCells(1, 1, 1, Columns);
    s.SetSelection(1, 1, 1, Columns);
    s.SetAlignment(3, false, 0, 0);
    s.SetSelection(1, 1, last, Columns);
    return sheet::ReportResult{last - HeadingRow, std::nullopt};
}

QString ReferralListToExcel(const ScreenContext &context, const SankulReferralFilter &f)
{
    // The letter is checked before any query runs.
    if (!hasSankulReferralList(f.letter))
        throw AppError(5, QStringLiteral("Only the vision centre and the hospital types have a sankul-wise "
                                         "referral list"));
    sheet::Sheet s;
    // With an empty list, error 3021 names the sankul and the period, and no file is written.
    if (SankulReferralSheet(context.MainConnection(), f, s).rows == 0)
        throw AppError(3021, QStringLiteral("No child of the sankul %1 enrolled from %2 to %3 was referred "
                                            "to the eye hospital")
                                 .arg(f.sankulName.trimmed(), shortDateText(f.from), shortDateText(f.to)));
    return sheet::exportProtectedWorkbook(s, context, QStringLiteral("Sankul Wise Refer List"), f.sankulName);
}

} // namespace tamberlo::followup
