#include "reports/lists/TrainedPersonList.h"

#include "common/Text.h"
#include "common/db/StoredText.h"
#include "common/sheet/ReportBody.h"

namespace tamberlo::lists {

using namespace sheet;

selection::Choices personTypes(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Description, Type_Code FROM Tperson_Type_Master ORDER BY Description"));
}

selection::Choices anganwadiCentres(const Db &db)
{
    return selection::choicesOf(db, QStringLiteral("SELECT AW_Name, AW_ID FROM Anganwadi_Center ORDER BY AW_Name"));
}

PersonList personsOfCentre(const Db &db, const QString &centreId)
{
    return {db.cursor(QStringLiteral("SELECT t.Person_Name, t.Gender, b.Block_Name AS Block "
                                     "FROM TPerson_Master t INNER JOIN Block_Master b ON t.Block = b.Block_Code "
                                     "WHERE ")
                          + idEqualsSql(db.dialect(), QStringLiteral("t.Center_ID")),
                      {centreId.trimmed()}),
            QString()};
}

PersonList personsOfArea(const Db &db, const PersonAreaFilter &f)
{
    const Dialect d = db.dialect();
    QString centreJoin, centreName, heading;
    if (f.personType.isEmpty() || f.personType == TeacherType) {
        centreJoin = QStringLiteral("INNER JOIN School_Master c ON ")
            + sameIdSql(d, QStringLiteral("t.Center_ID"), QStringLiteral("c.Sc_ID"));
        centreName = QStringLiteral("c.Sc_Name");
        heading = QStringLiteral("School Name");
    } else if (f.personType == AnganwadiWorkerType) {
        centreJoin = QStringLiteral("INNER JOIN Anganwadi_Center c ON ")
            + sameIdSql(d, QStringLiteral("t.Center_ID"), QStringLiteral("c.AW_ID"));
        centreName = QStringLiteral("c.AW_Name");
        heading = QStringLiteral("Anganwadi Center");
    } else {
        throw DbError(5, QStringLiteral("There is no list of trained persons for the person type %1")
                             .arg(f.personType));
    }
    const QString areaJoin = f.area == PersonArea::Block
        ? QStringLiteral("INNER JOIN Block_Master a ON t.Block = a.Block_Code WHERE a.Block_Code = ?")
        : QStringLiteral("INNER JOIN Programme_Master a ON %1 WHERE %2")
              .arg(sameIdSql(d, QStringLiteral("t.Programme_Code"), QStringLiteral("a.Programme_Code")),
                   idEqualsSql(d, QStringLiteral("a.Programme_Code")));
    const QString sql = QStringLiteral("SELECT t.Person_Name, t.Gender, %1, t.Mobile FROM TPerson_Master t %2 %3 "
                                       "ORDER BY t.Person_Name")
                            .arg(centreName, centreJoin, areaJoin);
    return {db.cursor(sql, {f.code}), heading};
}

ReportResult writePersons(Sheet &s, PersonList &list)
{
    const bool byArea = !list.centreHeading.isEmpty();
    const int columns = byArea ? 5 : 4;
    const RowSource next = rowsOf(list.query);
    QStringList values;
    int row = 6;
    while (next(values)) {
        s.SetCellText(row, 1, QString::number(row - 5));
        for (int f = 0; f < values.size(); ++f)
            s.SetCellText(row, f + 2, values[f]);
        ++row;
    }
    if (row == 6)
        return ReportResult::withNotice({QStringLiteral("No Any Person List"), AppTitle, Icon::Question});
    const int last = row - 1;

    QStringList headings{QStringLiteral("Sr."), QStringLiteral("Name"), QStringLiteral("Gender")};
    if (byArea)
        headings << list.centreHeading << QStringLiteral("Mobile No.");
    else
        headings << PadRight(QStringLiteral("Block"), 30, QStringLiteral(" "));
    for (int c = 0; c < columns; ++c)
        s.SetCellText(5, c + 1, headings[c]);

    s.SetSelection(5, 1, last, columns);
    s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
    s.SetSelection(5, 1, 5, columns);
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
    if (byArea) {
        s.SetColWidth(4, 12000);
        s.SetRowHeightAuto(5, 4, last, 5, true);
    }
    s.SetColWidthAuto(5, 2, last, 2, true);
    growRowsWithOtherScripts(s, 6, last, 1, columns);
    s.SetSelection(5, 1, last, columns);
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
    return {last - 5, std::nullopt};
}

} // namespace tamberlo::lists
