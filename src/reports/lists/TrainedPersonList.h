#pragma once

#include "common/Selection.h"
#include "common/db/Db.h"
#include "common/sheet/ReportBody.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace tamberlo::lists {

// Pick lists of the trained-person list: the person types by description (id
// Type_Code), and every anganwadi centre by name (id AW_ID).
selection::Choices personTypes(const Db &db);
selection::Choices anganwadiCentres(const Db &db);

// The descriptions of the person types the lists know.
inline const QString TeacherType = QStringLiteral("TEACHER");
inline const QString AnganwadiWorkerType = QStringLiteral("ANGANWADI WORKER");

// A list of trained persons whose statement has run, ready to be written.
struct PersonList
{
    QSqlQuery query;
    // The heading of the centre column of a block-wise or programme-wise list;
    // empty for the centre-wise list.
    QString centreHeading;
};

// The persons attached to one school or anganwadi centre, with their block, in
// the order the database gives them: Person_Name, Gender, Block_Name. Persons
// whose block is not in Block_Master are left out.
PersonList personsOfCentre(const Db &db, const QString &centreId);

// The persons of one block or one programme, with their centre and mobile
// number, by name: Person_Name, Gender, the centre's name, Mobile. The person
// type's description decides the centre table (no type or "TEACHER": the
// schools, "ANGANWADI WORKER": the anganwadi centres), so only persons attached
// to a centre of that table are listed. Any other type has no list: DbError.
enum class PersonArea { Block, Programme };
struct PersonAreaFilter
{
    PersonArea area = PersonArea::Block;
    QVariant code;      // Block_Code or Programme_Code; invalid: none, nobody listed
    QString personType; // the person type's description, trimmed; may be empty
};
PersonList personsOfArea(const Db &db, const PersonAreaFilter &filter);

// Writes a list from row 6 on, then its headings in row 5, fonts, widths and
// borders; the notice "No Any Person List" when the list has no row.
sheet::ReportResult writePersons(sheet::Sheet &s, PersonList &list);

} // namespace tamberlo::lists
