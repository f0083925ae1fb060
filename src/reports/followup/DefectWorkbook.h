#pragma once

#include "common/db/Db.h"
#include "common/sheet/Sheet.h"
#include "reports/followup/DefectList.h"

#include <QSqlQuery>

namespace tamberlo::followup {

// What the defect workbook holds.
struct DefectWorkbookResult
{
    int children = 0;          // table rows, from row 6
    qint64 extraCategories = 0; // categories after the first of each child
    int lastTableRow = 5;      // the count row is the row below it
};

// The children enrolled in the range (enrolment date, both ends included) through
// the letter's source with a defected examination record of the filter's tables
// that has a diagnosis of some category, once each, by name: Enroll_No,
// Child_Name, Fname, Age, Gender, Class. And the distinct categories
// (Enroll_No, Category) of those records.
QSqlQuery workbookChildren(const Db &db, const DefectFilter &f);
QSqlQuery workbookCategories(const Db &db, const DefectFilter &f);

// Column widths as the spreadsheet program states them (characters of its
// standard font) and the sheet's width units, both ways.
int widthUnitsForCharacters(double characters);
double charactersForWidthUnits(int units);

// The defect list with each child's diagnosis categories, laid out on an empty
// sheet as a workbook for the operator: hospital name and title, headings in
// row 5, one row per child from row 6 (serial numbers as numbers), borders, widths,
// the merged first row, the count row "Double-<extra categories>" below the table
// and the table selected. Protecting and saving it is the caller's.
DefectWorkbookResult DefectWorkbook(const Db &db, const DefectFilter &f, sheet::Sheet &s);

} // namespace tamberlo::followup
