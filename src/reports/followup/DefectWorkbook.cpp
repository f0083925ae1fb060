/*
 * Builds the defect workbook: it finds the distinct children with a defected examination record
 * (Eye_Condition 'D') whose diagnosis has a category, enrolled in the range and carrying the
 * letter's enrolment numbers. It fills a scratch table with them, then appends each child's
 * distinct categories into one cell and counts every category after a child's first. Both queries
 * use workbookFrom and letterAndRange, so they match the same records and bind the same values.
 * The table is written to the sheet from row 6, formatted, and closed by the count row. The width
 * helpers convert between the program's character widths and the sheet's units.
 */
#include "reports/followup/DefectWorkbook.h"

#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ScratchTable.h"

#include <algorithm>
#include <cmath>

namespace tamberlo::followup {

using sheet::ScratchTable;
using sheet::Sheet;

namespace {

// Scratch columns of the workbook: the six child fields in query order, then the joined
// categories; Columns is their count, seven.
enum Column { Key, Name, Parent, Age, Gender, Class, Categories, Columns };

const QString Font = QStringLiteral("Times New Roman");

// The spreadsheet program measures widths in characters of its standard font
// (Arial 10: 7 pixels a digit) plus 5 pixels of margin.
constexpr double DigitPixels = 7;
constexpr double MarginPixels = 5;
// Joins, tables and conditions of both statements.
QString workbookFrom(Dialect d, const DefectFilter &f)
{
    // The filter's camp flag picks the camp or hospital examination tables for r and cd.
    const ExamTables &t = f.tables();
    // The dates filter the enrolment date, not the record date. The inner joins drop any defected
    // record whose diagnosis has no category row.
    return QStringLiteral("FROM Enroll_Master e INNER JOIN %1 r ON r.Enroll_No = e.Enroll_No "
                          "INNER JOIN %2 cd ON cd.Child_RecordNo = r.Child_RecordNo "
                          "INNER JOIN Diagnosis_Master d ON d.Diagnosis_Code = cd.Diagnosis_Code "
                          "INNER JOIN Category_Master c ON c.Category_Code = d.Category_Code "
                          "WHERE %3 AND e.Enroll_Date BETWEEN ? AND ? AND r.Eye_Condition = 'D'")
        .arg(t.record, t.diagnosis, letterMatchSql(d, QStringLiteral("e.Enroll_No")));
}

// Values in the order the statement needs them: the letter pattern, then both ends of the range.
QVariantList letterAndRange(const DefectFilter &f)
{
    return {letterPattern(f.letter), f.from, f.to};
}

} // namespace

QSqlQuery workbookChildren(const Db &db, const DefectFilter &f)
{
    return db.cursor(QStringLiteral("SELECT DISTINCT r.Enroll_No, e.Child_Name, e.Fname, e.Age, e.Gender, e.Class ")
                         + workbookFrom(db.dialect(), f) + QStringLiteral(" ORDER BY e.Child_Name, r.Enroll_No"),
                     letterAndRange(f));
}

QSqlQuery workbookCategories(const Db &db, const DefectFilter &f)
{
    return db.cursor(QStringLiteral("SELECT DISTINCT r.Enroll_No, c.Category ") + workbookFrom(db.dialect(), f)
                         + QStringLiteral(" ORDER BY r.Enroll_No, c.Category"),
                     letterAndRange(f));
}

int widthUnitsForCharacters(double characters)
{
    // Characters to 1/256ths of a character including the margin. For example, 30.71 gives
    // (30.71·7+5)/7·256 ≈ 8044.6, which truncates to 8044; the result is clamped to 0..65535.
    const double units = (characters * DigitPixels + MarginPixels) / DigitPixels * 256;
    return std::clamp(int(units), 0, 65535);
}

double charactersForWidthUnits(int units)
{
    // The inverse, rounded to hundredths: 8044 gives (31.421875·7−5)/7 ≈ 30.7076, so 30.71. Any
    // unit count below about 183 would give a negative value and returns 0.
    const double characters = (units / 256.0 * DigitPixels - MarginPixels) / DigitPixels;
    return std::max(0.0, std::round(characters * 100) / 100);
}

DefectWorkbookResult DefectWorkbook(const Db &db, const DefectFilter &f, Sheet &s)
{
    ScratchTable grid(Columns);
    {
        // The children query sits in its own scope, so it is released before the categories query
        // runs.
        QSqlQuery children = workbookChildren(db, f);
        grid.appendRows(children, {Key, Name, Parent, Age, Gender, Class});
    }
    DefectWorkbookResult result;
    // With no children the categories query is skipped and extraCategories stays 0.
    if (!grid.isEmpty()) {
        QSqlQuery categories = workbookCategories(db, f);
        while (categories.next()) {
            const QString category = valueText(categories.value(1));
            for (int r : grid.rowsWithKey(Key, valueText(categories.value(0)))) {
                // A cell that is already filled means this category is not the child's first. A
                // child with categories A, B and C adds 2.
                if (!grid.cell(r, Categories).isEmpty())
                    ++result.extraCategories;
                grid.appendDetail(r, Categories, category);
            }
        }
    }
    result.children = grid.rowCount();
    // The table ends at row 5 + children. With no children last is 5, and only the headings get
    // fonts and borders.
    const int last = 5 + result.children;
    result.lastTableRow = last;

    // A workbook of its own, without the report sheet's page header and footer.
    s.SetPrintHeader(QString());
    s.SetPrintFooter(QString());

    s.SetCellText(1, 1, sheet::HospitalName);
    s.SetCellText(3, 1, defectTitle(f.from, f.to));
    const QStringList headings{QStringLiteral("Sr."),    QStringLiteral("Child Name(Enroll No.)"),
                               QStringLiteral("F/M Name"), QStringLiteral("Age"),
                               QStringLiteral("Gender"), QStringLiteral("Class"),
                               QStringLiteral("Category")};
    for (int c = 0; c < headings.size(); ++c)
        s.SetCellText(5, c + 1, headings[c]);
    for (int r = 0; r < grid.rowCount(); ++r) {
        const int row = 6 + r;
        // The serial number is written as a number, not as text.
        s.SetCellNumber(row, 1, r + 1);
        s.SetCellText(row, 2, grid.cell(r, Name) + QLatin1Char('(') + grid.cell(r, Key) + QLatin1Char(')'));
        s.SetCellText(row, 3, grid.cell(r, Parent));
        s.SetCellText(row, 4, grid.cell(r, Age));
        s.SetCellText(row, 5, grid.cell(r, Gender));
        s.SetCellText(row, 6, grid.cell(r, Class));
        s.SetCellText(row, 7, grid.cell(r, Categories));
    }

    // Each SetFont, SetBorder and SetAlignment below acts on the selection set just before it, so
    // the selection and formatting calls must stay paired in this order.
    s.SetSelection(1, 1, 1, 1);
    s.SetFont(Font, 20, true, false, true, false, sheet::AutoColour);
    s.SetSelection(3, 1, 3, 1);
    s.SetFont(Font, 14, false, false, false, false, sheet::AutoColour);
    s.SetSelection(5, 1, 5, 7);
    s.SetFont(Font, 10, true, false, false, false, 0);
    s.SetSelection(5, 1, last, 7);
    s.SetBorder(1, 1, 1, 1, 1, 1, sheet::AutoColour, sheet::AutoColour, sheet::AutoColour, sheet::AutoColour,
                sheet::AutoColour);

    // Widths fitted to the table. They are not made two and a half times as wide:
    // the columns differ, so a spreadsheet program states no one width for them
    // to multiply, and widened each on its own they printed four pages across.
    s.SetColWidthAuto(5, 1, last, 7, true);
    s.SetSelection(5, 1, last, 7);
    s.SetAlignment(2, false, 0, 0);
    // Without children, row 6 would lie outside the table, so the data font is skipped.
    if (last >= 6) {
        s.SetSelection(6, 1, last, 7);
        s.SetFont(Font, 10, false, false, false, false, sheet::AutoColour);
    }
    // Set after the auto fit so that it overrides it for the category column: 30.71 characters is
    // 8044 units.
    s.SetColWidth(7, widthUnitsForCharacters(30.71));
    s.SetSelection(5, 7, last, 7);
    s.SetAlignment(0, true, 0, 0);
    // Rows as tall as their fonts and the wrapped categories need.
    s.SetRowHeightAuto(1, 1, last, 7, false);

    // The hospital name is merged across all seven columns and aligned over them.
    s.MergeCells(1, 1, 1, 7);
    s.SetSelection(1, 1, 1, 7);
    s.SetAlignment(3, false, 0, 0);
    // The count row reports the extra categories, for example "Double-2" for the child with A, B
    // and C.
    s.SetCellText(last + 1, 1, QStringLiteral("Double-") + QString::number(result.extraCategories));
    // Leaves the whole table selected.
    s.SetSelection(1, 1, last, 7);
    return result;
}

} // namespace tamberlo::followup
