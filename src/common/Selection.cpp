/*
 * Reads the screens' pick lists and their code lookups from the database. Every list goes through
 * choicesOf, which takes the first column as the shown name and the second as the identifier. The
 * lookups by name trim the name and return one trimmed value, throwing through requiredScalar when
 * no row matches. The combo helpers put choices into a box with the identifier as item data and
 * read them back.
 */
#include "common/Selection.h"

#include "common/db/StoredText.h"

#include <QComboBox>

namespace tamberlo::selection {

namespace {

QString lookup(const Db &db, const QString &sql, const QString &name)
{
    // The value comes back as trimmed text whatever the type of its column.
    return db.requiredScalar(sql, {name.trimmed()}).toString().trimmed();
}

} // namespace

Choices choicesOf(const Db &db, const QString &sql, const QVariantList &params)
{
    Choices out;
    // Rows keep the statement's order, and repeated names stay separate choices that differ by
    // their identifiers.
    QSqlQuery q = db.cursor(sql, params);
    while (q.next()) {
        QVariant id = q.value(1);
        // Only text identifiers are trimmed; numeric ones keep the type the driver returned.
        if (id.typeId() == QMetaType::QString)
            id = id.toString().trimmed();
        out.append({q.value(0).isNull() ? QString() : q.value(0).toString().trimmed(), id});
    }
    return out;
}

Choices GetProgrammeName(const Db &db)
{
    // Only rows with Active = 'Y' are offered; GetAllProgrammeNames drops this filter.
    return choicesOf(db, QStringLiteral("SELECT Programme_Name, Programme_Code FROM Programme_Master "
                                      "WHERE Active = 'Y' ORDER BY Programme_Name"));
}

Choices GetAllProgrammeNames(const Db &db)
{
    return choicesOf(db, QStringLiteral("SELECT Programme_Name, Programme_Code FROM Programme_Master "
                                      "ORDER BY Programme_Name"));
}

Choices GetLocationName(const Db &db)
{
    return choicesOf(db, QStringLiteral("SELECT Location_Name, Location_ID FROM Location_Master "
                                      "ORDER BY Location_Name"));
}

Choices GetSchool(const Db &db)
{
    return choicesOf(db, QStringLiteral("SELECT SC_Name, SC_ID FROM School_Master ORDER BY SC_Name"));
}

Choices GetBlockName(const Db &db)
{
    return choicesOf(db, QStringLiteral("SELECT Block_Name, Block_Code FROM Block_Master ORDER BY Block_Name"));
}

Choices GetVisionCenterName(const Db &db)
{
    return choicesOf(db, QStringLiteral("SELECT VC_Name, VC_ID FROM Vision_Center ORDER BY VC_Name"));
}

Choices GetHospitalName(const Db &db)
{
    return choicesOf(db, QStringLiteral("SELECT H_Name, H_ID FROM Hospital ORDER BY H_Name"));
}

Choices ProgrammeCentres(const Db &db, const QString &programmeCode)
{
    // idEqualsSql builds the dialect's condition on Programme_Code with one placeholder, which the
    // trimmed code fills.
    return choicesOf(db, QStringLiteral("SELECT Center_Name, Center_ID FROM Center_Master1 WHERE %1 "
                                      "ORDER BY Center_Name")
                             .arg(idEqualsSql(db.dialect(), QStringLiteral("Programme_Code"))),
                   {programmeCode.trimmed()});
}

Choices ProgrammeSchools(const Db &db, const QString &programmeCode)
{
    return choicesOf(db, QStringLiteral("SELECT SC_Name, SC_ID FROM School_Master WHERE %1 ORDER BY SC_Name")
                             .arg(idEqualsSql(db.dialect(), QStringLiteral("Programme_Code"))),
                   {programmeCode.trimmed()});
}

Choices CentreSchools(const Db &db, const QVariant &centreId)
{
    // The centre's identifier is bound as a 64-bit integer. An invalid or non-numeric QVariant
    // binds 0.
    return choicesOf(db, QStringLiteral("SELECT SC_Name, SC_ID FROM School_Master "
                                      "WHERE Center_ID = ? ORDER BY SC_Name"),
                   {centreId.toLongLong()});
}

Choices CentresNamed(const Db &db, const QString &name)
{
    // Several centres may share the name, so they are ordered by ID, since ordering by the equal
    // names would settle nothing.
    return choicesOf(db, QStringLiteral("SELECT Center_Name, Center_ID FROM Center_Master1 "
                                      "WHERE Center_Name = ? ORDER BY Center_ID"),
                   {name.trimmed()});
}

Choices SchoolsOfCentresNamed(const Db &db, const QString &name)
{
    // The subquery collects every centre of that name, so the schools of all of them arrive in one
    // list sorted by school name.
    return choicesOf(db, QStringLiteral("SELECT SC_Name, SC_ID FROM School_Master WHERE Center_ID IN "
                                      "(SELECT Center_ID FROM Center_Master1 WHERE Center_Name = ?) "
                                      "ORDER BY SC_Name"),
                   {name.trimmed()});
}

std::optional<BlockPlaces> PlacesOfBlock(const Db &db, qint64 blockCode)
{
    // The inner joins drop the block when its district, state or country row is missing. That case
    // returns nullopt, just like an unknown block code.
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("SELECT d.District_Name, s.State_Name, c.Country_Name, d.District_Code, "
                       "s.State_Code, c.Country_Code FROM Block_Master b "
                       "INNER JOIN District_Master d ON d.District_Code = b.District_Code "
                       "INNER JOIN State_Master s ON s.State_Code = d.State_Code "
                       "INNER JOIN Country_Master c ON c.Country_Code = s.Country_Code "
                       "WHERE b.Block_Code = ?"),
        {blockCode});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &r = rows.first();
    // The three names come from columns 0 to 2, and the codes from columns 3 to 5 as 64-bit
    // integers.
    return BlockPlaces{fieldText(r, 0), fieldText(r, 1), fieldText(r, 2),
                       r.value(3).toLongLong(), r.value(4).toLongLong(), r.value(5).toLongLong()};
}

QString GetLocationCode(const Db &db, const QString &locationName)
{
    return lookup(db, QStringLiteral("SELECT Location_ID FROM Location_Master WHERE Location_Name = ?"),
                  locationName);
}

QString GetSchoolCode(const Db &db, const QString &schoolName)
{
    return lookup(db, QStringLiteral("SELECT SC_ID FROM School_Master WHERE SC_Name = ?"), schoolName);
}

QString GetProgrammeCode(const Db &db, const QString &programmeName)
{
    const auto v = db.scalar(QStringLiteral("SELECT Programme_Code FROM Programme_Master "
                                            "WHERE Programme_Name = ?"),
                             {programmeName.trimmed()});
    // scalar gives an empty optional when nothing matches, which becomes empty text here rather
    // than an exception.
    return v ? v->toString().trimmed() : QStringLiteral("");
}

qint64 GetBlockCode(const Db &db, const QString &blockName)
{
    return db.requiredScalar(QStringLiteral("SELECT Block_Code FROM Block_Master WHERE Block_Name = ?"),
                             {blockName.trimmed()})
        .toLongLong();
}

qint64 GetBlockCodeByPrefix(const Db &db, const QString &typedText)
{
    // The text as a LIKE pattern whose own wildcards stay wildcards. "\" is the
    // escape character; "[" is escaped too, since SQL Server's LIKE reads it as the
    // start of a character class.
    QString pattern;
    // Example: the typed text a[b\c becomes the pattern a\[b\\c%, so "[" and "\" match themselves
    // while a typed "%" or "_" stays a wildcard.
    for (const QChar c : typedText.trimmed()) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('['))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    // LOWER on both sides: PostgreSQL compares LIKE with letter case, SQLite without.
    return db.requiredScalar(QStringLiteral("SELECT Block_Code FROM Block_Master "
                                            "WHERE LOWER(Block_Name) LIKE LOWER(?) ESCAPE '\\' "
                                            "ORDER BY Block_Name, Block_Code"),
                             {pattern + QLatin1Char('%')})
        .toLongLong();
}

void fill(QComboBox *combo, const Choices &list)
{
    // Clearing first drops the old items, and the index of -1 set afterwards leaves nothing chosen
    // until the operator picks.
    combo->clear();
    for (const Choice &c : list)
        combo->addItem(c.name, c.id);
    combo->setCurrentIndex(-1);
}

QVariant chosenId(const QComboBox *combo)
{
    // With nothing chosen the result is an invalid QVariant rather than the data of some item.
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

QString chosenName(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentText().trimmed();
}

} // namespace tamberlo::selection
