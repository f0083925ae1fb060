/*
 * Builds the three spectacle power lists. spectaclePowers picks the query for each PowerList, and
 * layoutOf supplies the matching eye captions and headings. SpectaclePowerList writes both below a
 * title block that the caller writes. Each query's column order must match its layout: ByType
 * shows the left eye first and the other two show the right eye first. ByBlock adds School Name
 * after F/M Name, which moves the eye columns one place right. countGenders reads a written block
 * list back from its gender column.
 */
#include "reports/followup/SpectaclePower.h"

#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ReportFrame.h"
#include "reports/followup/DefectList.h"

#include <QStringList>

namespace tamberlo::followup {

using namespace sheet;

namespace {

const QString LeftEye = QStringLiteral("r.LE_Sph, r.LE_Cyl, r.LE_Axis, r.LE_VA");
const QString RightEye = QStringLiteral("r.RE_Sph, r.RE_Cyl, r.RE_Axis, r.RE_VA");

// An eye caption, padded with blanks on both sides so that it spreads over its
// four columns.
QString eyeCaption(int before, const QString &words, int after)
{
    // For example, eyeCaption(27, "Left Eye", 23) gives 27 blanks, the words, then 23 blanks, 58
    // characters in all.
    return QString(before, QLatin1Char(' ')) + words + QString(after, QLatin1Char(' '));
}

// How one list lays out its sheet.
struct PowerLayout
{
    // 7 follows Sr., Child Name, F/M Name, Age, Gender and Class; 8 for ByBlock, whose School Name
    // adds one column.
    int firstEye;                // the first of the eight eye columns
    QString firstCaption;        // over the first four eye columns
    QString secondCaption;       // over the last four
    QStringList headings;        // row 7, from column 1
};

const PowerLayout &layoutOf(PowerList list)
{
    const QStringList eye{QStringLiteral("Sph."), QStringLiteral("Cyl."), QStringLiteral("Axis."),
                          QStringLiteral("VA")};
    const QStringList child{QStringLiteral("Sr."), QStringLiteral("Child Name"), QStringLiteral("F/M Name")};
    const QStringList person{QStringLiteral("Age"), QStringLiteral("Gender"), QStringLiteral("Class")};
    // The layouts are built once, on the first call, and returned by reference; the local lists
    // only feed that first build.
    static const PowerLayout byType{7, eyeCaption(27, QStringLiteral("Left Eye"), 23),
                                    eyeCaption(26, QStringLiteral("Right Eye"), 22), child + person + eye + eye};
    static const PowerLayout byBlock{8, eyeCaption(27, QStringLiteral("Right Eye"), 23),
                                     eyeCaption(29, QStringLiteral("Left Eye"), 22),
                                     child + QStringList{QStringLiteral("School Name")} + person + eye + eye};
    static const PowerLayout byProgramme{7, eyeCaption(27, QStringLiteral("Right Eye"), 23),
                                         eyeCaption(26, QStringLiteral("Left Eye"), 22), child + person + eye + eye};
    switch (list) {
    case PowerList::ByBlock: return byBlock;
    case PowerList::ByProgramme: return byProgramme;
    case PowerList::ByType: break;
    }
    // ByType, and any value outside the enum, gets the ByType layout.
    return byType;
}

} // namespace

QString spectaclePowerTitle(const QDate &from, const QDate &to)
{
    return ReportFrame::DateRangeTitle(QStringLiteral("Spectacle Power Report"), from, to);
}

void writeScreenedBy(Sheet &s, const QString &centre)
{
    s.SetCellText(4, 1, QStringLiteral("SCREENED BY :- ") + centre.trimmed());
    s.SetSelection(4, 1, 4, 3);
    s.SetFont(ReportFont, 10, true, false, true, false, Red, true, true);
}

QSqlQuery spectaclePowers(const Db &db, PowerList list, const SpectaclePowerFilter &f)
{
    const Dialect d = db.dialect();
    const QString gender = genderWordSql(QStringLiteral("e.Gender")) + QStringLiteral(" AS Gender");
    const QString letter = letterMatchSql(d, QStringLiteral("e.Enroll_No"));
    const QString examined = QStringLiteral("FROM Child_Record r INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No ");
    // The two dates are always the first two bound values, ahead of the letter, block or
    // programme.
    const QString defectsInRange = QStringLiteral("WHERE r.Eye_Condition = 'D' AND r.Record_Date BETWEEN ? AND ? ");
    switch (list) {
    case PowerList::ByType:
        return db.cursor(QStringLiteral("SELECT e.Child_Name, e.Fname, e.Age, %1, e.Class, %2, %3 ")
                                 .arg(gender, LeftEye, RightEye)
                             + examined + defectsInRange
                             + QStringLiteral("AND %1 ORDER BY e.Child_Name, r.Child_RecordNo").arg(letter),
                         {f.from, f.to, letterPattern(f.letter)});
    // ByBlock also keeps only records with treatment code 2, and orders by every selected column,
    // child name first.
    case PowerList::ByBlock:
        // One row per distinct line: a record with several spectacle treatments,
        // or two children alike in every column shown, make one row.
        return db.cursor(QStringLiteral("SELECT DISTINCT e.Child_Name, e.Fname, s.SC_Name, e.Age, %1, e.Class, %2, %3 ")
                                 .arg(gender, RightEye, LeftEye)
                             + examined
                             + QStringLiteral("INNER JOIN Child_Treatment t ON t.Child_RecordNo = r.Child_RecordNo "
                                              "INNER JOIN School_Master s ON %1 ")
                                   .arg(sameIdSql(d, QStringLiteral("s.SC_ID"), QStringLiteral("e.School_ID")))
                             + defectsInRange
                             + QStringLiteral("AND %1 AND e.Block_Code = ? AND t.Treatment_Code = 2 "
                                              "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14")
                                   .arg(letter),
                         {f.from, f.to, letterPattern(f.letter), f.blockCode});
    case PowerList::ByProgramme:
        break;
    }
    // ByProgramme, and any value outside the enum, filters on the programme code alone and has no
    // letter filter.
    return db.cursor(QStringLiteral("SELECT e.Child_Name, e.Fname, e.Age, %1, e.Class, %2, %3 ")
                             .arg(gender, RightEye, LeftEye)
                         + examined + defectsInRange
                         + QStringLiteral("AND %1 ORDER BY e.Child_Name, r.Child_RecordNo")
                               .arg(idEqualsSql(d, QStringLiteral("e.Programme_Code"))),
                     {f.from, f.to, f.programme.trimmed()});
}

ReportResult SpectaclePowerList(const Db &db, PowerList list, const SpectaclePowerFilter &f, Sheet &s)
{
    const PowerLayout &layout = layoutOf(list);
    QSqlQuery query = spectaclePowers(db, list, f);
    // The row source is called until it returns false, and each call fills values with one row's
    // text.
    const RowSource next = rowsOf(query);

    s.SetCellText(6, layout.firstEye, layout.firstCaption);
    s.SetCellText(6, layout.firstEye + 4, layout.secondCaption);
    const int columns = int(layout.headings.size());
    for (int c = 0; c < columns; ++c)
        s.SetCellText(7, c + 1, layout.headings[c]);

    int row = 8;
    QStringList values;
    while (next(values)) {
        // The serial number is the row minus 7, so row 8 gets 1.
        s.SetCellText(row, 1, QString::number(row - 7));
        for (int v = 0; v < values.size(); ++v)
            s.SetCellText(row, v + 2, values[v]);
        ++row;
    }
    // Releases the query once all rows have been read.
    query.finish();
    // With no rows, last is 7, so the ranges below cover only the headings and the result reports
    // zero rows.
    const int last = row - 1;

    s.SetSelection(6, 1, 7, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    // Borders the captions and headings of the eight eye columns, for example columns 8 to 15 for
    // ByBlock.
    s.SetSelection(6, layout.firstEye, 7, layout.firstEye + 7);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    // Without data rows the headings keep their own font and borders.
    if (last >= 8) {
        s.SetSelection(8, 1, last, columns);
        s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    }
    s.SetSelection(7, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    // Widths are fitted over columns 1 to 6 only, from the caption row down.
    s.SetColWidthAuto(6, 1, last, 6, true);
    growRowsWithOtherScripts(s, 8, last, 1, columns);
    return ReportResult{last - 7, std::nullopt};
}

GenderCount countGenders(const Sheet &s, int endRow)
{
    GenderCount count;
    // Starts at the headings row, which matches neither word. Column 6 is Gender in the ByBlock
    // layout. For example, endRowOf(3) is 11, so rows 7 to 10 are read.
    for (int r = 7; r < endRow; ++r) {
        const QString gender = s.GetCellText(r, 6).trimmed();
        if (gender == QLatin1String("MALE"))
            ++count.male;
        else if (gender == QLatin1String("FEMALE"))
            ++count.female;
    }
    return count;
}

} // namespace tamberlo::followup
