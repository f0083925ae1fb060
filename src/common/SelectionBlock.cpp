/*
 * Drives a screen's linked pick boxes from one object: programme, location type, centre, school,
 * block, and the block's district, state and country. The Get...Name methods fill boxes. Picking
 * in the type, centre or block box refills the boxes that depend on it and then emits a signal,
 * reporting database errors through report_ instead of throwing. centreKind_ records which table
 * last filled the centre box, and places_ with placesBlock_ caches the places of the last block
 * looked up. The code getters throw DbError when a box's contents no longer fit what they need.
 */
#include "common/SelectionBlock.h"

#include "common/FocusGuard.h"
#include "common/Messages.h"

#include <QComboBox>
#include <QWidget>

namespace tamberlo {

using namespace selection;

namespace {

// The entry chosen in a box, or -1. A box with an edit field (one whose typed
// keys are discarded, but whose text Delete can still shorten) chooses the entry
// its text shows: the current one while the text still names it, otherwise the
// first entry of that name; a text that names no entry chooses nothing.
int chosenIndex(const QComboBox *combo)
{
    if (!combo)
        return -1;
    const int current = combo->currentIndex();
    if (!combo->isEditable())
        return current;
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty())
        return -1;
    // Example: with two entries named North, the current index 1 and the text North, index 1 is
    // kept. Had Delete shortened the text to Nort, no entry would match and the result would be
    // -1.
    if (current >= 0 && combo->itemText(current).trimmed() == text)
        return current;
    // Otherwise the first entry with that trimmed text wins, so a repeated name picks the earliest
    // row.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed() == text)
            return i;
    return -1;
}

QVariant idIn(const QComboBox *combo)
{
    const int i = chosenIndex(combo);
    return i < 0 ? QVariant() : combo->itemData(i);
}

// The identifier behind the chosen entry; nothing chosen is a lookup that finds no row.
QString requiredId(const QComboBox *combo)
{
    const QVariant id = idIn(combo);
    // An unchosen box and an entry with a blank identifier both throw the DbError of a lookup that
    // finds no row, so callers handle them alike.
    if (!id.isValid() || id.toString().trimmed().isEmpty())
        throw DbError::noCurrentRecord();
    return id.toString().trimmed();
}

QString nameIn(const QComboBox *combo)
{
    const int i = chosenIndex(combo);
    return i < 0 ? QString() : combo->itemText(i).trimmed();
}

void fillIf(QComboBox *combo, const Choices &choices)
{
    if (combo)
        fill(combo, choices);
}

// A display field shows one name and offers no list.
void showName(QComboBox *combo, const QString &name)
{
    if (!combo)
        return;
    combo->clear();
    // An editable box shows the name as edit text with no items. A non-editable box gets a single
    // item, or stays empty for an empty name.
    if (combo->isEditable()) {
        combo->setEditText(name);
    } else if (!name.isEmpty()) {
        combo->addItem(name);
        combo->setCurrentIndex(0);
    }
}

} // namespace

// Parenting to the screen deletes the block with it, and showError is the default reporter. Only
// activated, the operator's own pick, is connected, so refills done in code trigger no further
// refill.
SelectionBlock::SelectionBlock(QWidget *screen, const Db &db, const Boxes &boxes,
                               const QString &centreLetters)
    : QObject(screen), screen_(screen), report_(&showError), db_(db), boxes_(boxes), centreLetters_(centreLetters)
{
    if (boxes_.type)
        connect(boxes_.type, &QComboBox::activated, this, &SelectionBlock::onTypePicked);
    if (boxes_.centre)
        connect(boxes_.centre, &QComboBox::activated, this, &SelectionBlock::onCentrePicked);
    if (boxes_.school)
        connect(boxes_.school, &QComboBox::activated, this, &SelectionBlock::schoolPicked);
    if (boxes_.block)
        connect(boxes_.block, &QComboBox::activated, this, &SelectionBlock::onBlockPicked);
}

void SelectionBlock::GetProgrammeName()
{
    fillIf(boxes_.programme, selection::GetProgrammeName(db_));
}

void SelectionBlock::GetLocationName()
{
    fillIf(boxes_.type, selection::GetLocationName(db_));
}

void SelectionBlock::GetSchool()
{
    fillIf(boxes_.school, selection::GetSchool(db_));
}

void SelectionBlock::GetBlockName()
{
    fillIf(boxes_.block, selection::GetBlockName(db_));
}

void SelectionBlock::GetVisionCenterName()
{
    fillIf(boxes_.centre, selection::GetVisionCenterName(db_));
    // Set after the fill, so centreId accepts only vision-centre codes from this box until it is
    // filled again.
    centreKind_ = CentreKind::Vision;
}

void SelectionBlock::GetHospitalName()
{
    fillIf(boxes_.centre, selection::GetHospitalName(db_));
    centreKind_ = CentreKind::Hospital;
}

void SelectionBlock::GetProgrammeCenter()
{
    const QString programme = GetProgrammeCode();
    // A programme not chosen names no centre and no school.
    fillIf(boxes_.centre, programme.isEmpty() ? Choices() : ProgrammeCentres(db_, programme));
    // If ProgrammeCentres throws, the kind stays as it was. If ProgrammeSchools throws, the centre
    // box is already marked as holding screening centres.
    centreKind_ = CentreKind::Screening;
    fillIf(boxes_.school, programme.isEmpty() ? Choices() : ProgrammeSchools(db_, programme));
}

void SelectionBlock::GetCenterSchool()
{
    if (!boxes_.school)
        return;
    Choices schools;
    // A screening centre is found by its chosen row's ID. A vision centre or hospital is matched
    // to screening centres by name, which may cover several of them.
    if (centreKind_ == CentreKind::Screening) {
        const QVariant centre = idIn(boxes_.centre);
        if (centre.isValid())
            schools = CentreSchools(db_, centre);
    } else if (!centreName().isEmpty()) {
        schools = SchoolsOfCentresNamed(db_, centreName());
    }
    // fill, not fillIf, is safe here because the box was checked above. With no centre chosen, the
    // school box ends empty.
    fill(boxes_.school, schools);
}

void SelectionBlock::showOtherCentres(const Choices &centres)
{
    fillIf(boxes_.centre, centres);
    // None makes every centre-code getter throw until a named filler loads the box again.
    centreKind_ = CentreKind::None;
}

QString SelectionBlock::GetLocationCode() const
{
    return requiredId(boxes_.type);
}

QString SelectionBlock::centreId(CentreKind kind) const
{
    // A code of the wrong kind, such as GetVcode after hospitals were loaded, throws like a
    // missing row instead of returning a hospital's ID.
    if (centreKind_ != kind)
        throw DbError::noCurrentRecord();
    return requiredId(boxes_.centre);
}

QString SelectionBlock::GetVcode() const
{
    return centreId(CentreKind::Vision);
}

// Types A and S both load screening centres, so this getter and GetSSCode read the same kind.
QString SelectionBlock::GetACode() const
{
    return centreId(CentreKind::Screening);
}

QString SelectionBlock::GetSSCode() const
{
    return centreId(CentreKind::Screening);
}

QString SelectionBlock::GetHcode() const
{
    return centreId(CentreKind::Hospital);
}

QString SelectionBlock::GetSchoolCode() const
{
    return requiredId(boxes_.school);
}

QString SelectionBlock::GetProgrammeCode() const
{
    const QVariant id = idIn(boxes_.programme);
    // Unlike the other code getters, no chosen programme gives empty text instead of throwing, and
    // GetProgrammeCenter relies on this.
    return id.isValid() ? id.toString().trimmed() : QStringLiteral("");
}

qint64 SelectionBlock::GetBlockCode() const
{
    return requiredId(boxes_.block).toLongLong();
}

const BlockPlaces &SelectionBlock::chosenPlaces() const
{
    // The cache counts only while the block box still shows the block it was looked up for. A
    // later pick whose places were missing, or nothing chosen, makes this throw.
    if (!places_ || !boxes_.block || idIn(boxes_.block) != placesBlock_)
        throw DbError::noCurrentRecord();
    return *places_;
}

qint64 SelectionBlock::GetDistrictCode() const
{
    return chosenPlaces().districtCode;
}

qint64 SelectionBlock::GetStateCode() const
{
    return chosenPlaces().stateCode;
}

qint64 SelectionBlock::GetCountryCode() const
{
    return chosenPlaces().countryCode;
}

QString SelectionBlock::programmeName() const
{
    return nameIn(boxes_.programme);
}

QString SelectionBlock::typeName() const
{
    return nameIn(boxes_.type);
}

QString SelectionBlock::centreName() const
{
    return nameIn(boxes_.centre);
}

QString SelectionBlock::schoolName() const
{
    return nameIn(boxes_.school);
}

QString SelectionBlock::blockName() const
{
    return nameIn(boxes_.block);
}

void SelectionBlock::clearPlaces()
{
    // Empties the block box and the three place fields and forgets the cache, so the place-code
    // getters throw until a block is picked again.
    fillIf(boxes_.block, {});
    showPlaces({}, {}, {});
    places_.reset();
    placesBlock_ = QVariant();
}

void SelectionBlock::showPlaces(const QString &district, const QString &state,
                                const QString &country)
{
    showName(boxes_.district, district);
    showName(boxes_.state, state);
    showName(boxes_.country, country);
}

void SelectionBlock::onTypePicked()
{
    const QString l = idIn(boxes_.type).toString().trimmed();
    try {
        // Only one-letter type identifiers listed in centreLetters_ refill the centre box; any
        // other type leaves it as it is.
        if (l.size() == 1 && centreLetters_.contains(l)) {
            if (l == QLatin1String("V"))
                GetVisionCenterName();
            else if (l == QLatin1String("H"))
                GetHospitalName();
            else if (l == QLatin1String("A") || l == QLatin1String("S"))
                GetProgrammeCenter();
        }
    } catch (const AppError &e) {
        report_(screen_, e);
    }
    // The signal is emitted even after an error was reported, so the screen always hears of the
    // pick.
    Q_EMIT typePicked();
}

void SelectionBlock::onCentrePicked()
{
    try {
        GetCenterSchool();
    } catch (const AppError &e) {
        report_(screen_, e);
    }
    Q_EMIT centrePicked();
}

void SelectionBlock::onBlockPicked()
{
    const QVariant block = idIn(boxes_.block);
    try {
        const std::optional<BlockPlaces> places =
            block.isValid() ? PlacesOfBlock(db_, block.toLongLong()) : std::nullopt;
        // A block whose district, state or country row is missing leaves the
        // fields as they were; its codes are then not known (see chosenPlaces).
        if (places) {
            showPlaces(places->district, places->state, places->country);
            places_ = places;
            placesBlock_ = block;
        }
    } catch (const AppError &e) {
        report_(screen_, e);
    }
    Q_EMIT blockPicked();
}

void SelectionBlock::require(QComboBox *box, const QString &message)
{
    if (!box)
        return;
    QWidget *screen = screen_;
    // The screen and message are captured by value, so the failure action does not reach through
    // this object. An empty message makes the failure silent.
    FocusGuard::of(screen_)->require(
        box, [box] { return !nameIn(box).isEmpty(); },
        [screen, message] {
            if (!message.isEmpty())
                msgBox(screen, message, QStringLiteral("This Field Must be Necessary"), Icon::Critical);
        });
}

void SelectionBlock::RequireLocationType(bool withMessage)
{
    require(boxes_.type, withMessage ? QStringLiteral("Select Type !!!") : QString());
}

void SelectionBlock::RequireCentre()
{
    require(boxes_.centre, {});
}

void SelectionBlock::RequireBlock()
{
    require(boxes_.block, QStringLiteral("Please Select Block !!!"));
}

} // namespace tamberlo
