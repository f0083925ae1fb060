#pragma once

#include "common/Selection.h"
#include "common/db/Db.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QWidget;

namespace tamberlo {

// Where a child was reached: programme, location type, centre and school, and the
// block with the district, state and country it lies in.
//
// Enrolment, screening, examination and the lists each keep their own combo boxes
// (with their own names) and bind them here; a screen leaves out the boxes it does
// not have. The block fills the lists, keeps them consistent as the operator picks,
// and gives back the identifiers of the rows the operator picked, so that what is
// stored is the chosen row even where two rows share a name.
//
// The block follows the operator's picks (a box's activated signal), not every
// change of a box's current entry: the screen's own fills and settings run no
// pick, and picking the same entry again runs it again (a type picked anew
// follows the programme chosen since). A box with an edit field (a school box
// whose typed keys are discarded, which Delete may still empty or shorten)
// counts as chosen the entry its text shows; an empty text, or one that names no
// entry of the list, chooses nothing.
class SelectionBlock final : public QObject
{
    Q_OBJECT

public:
    struct Boxes
    {
        QComboBox *programme = nullptr;
        QComboBox *type = nullptr;
        QComboBox *centre = nullptr;
        QComboBox *school = nullptr;
        QComboBox *block = nullptr;
        // Display fields: the block pick writes the names there.
        QComboBox *district = nullptr;
        QComboBox *state = nullptr;
        QComboBox *country = nullptr;
    };

    // screen: the window of the boxes (parent of the message boxes, scope of the
    // focus rules). centreLetters: the location letters whose type pick fills the
    // centre list ("VAHS" on most screens; "VAH" where the school type offers no
    // centres; a type of any other letter leaves the centre and school lists as
    // they are).
    SelectionBlock(QWidget *screen, const Db &db, const Boxes &boxes,
                   const QString &centreLetters = QStringLiteral("VAHS"));

    const Boxes &boxes() const { return boxes_; }

    // How the block's own pick handlers report a failure: the standard error box,
    // unless the screen reports all its failures in another form (showDashedError).
    using ErrorReport = void (*)(QWidget *parent, const AppError &error);
    void setErrorReport(ErrorReport report) { report_ = report; }

    // Fillers: each empties its list first, so nothing is chosen afterwards. A
    // database failure throws DbError.
    void GetProgrammeName();    // active programmes
    void GetLocationName();     // every location type
    void GetSchool();           // every school
    void GetBlockName();        // every block
    void GetVisionCenterName(); // centre list: vision centres
    void GetHospitalName();     // centre list: hospitals
    // Centre list: the screening centres of the chosen programme; school list: the
    // schools of that programme. Both end empty when no programme is chosen.
    void GetProgrammeCenter();
    // School list: the schools of the chosen screening centre; for a vision centre
    // or hospital, those of the screening centres that carry its name.
    void GetCenterSchool();
    // Centre list: the names of a centre table that no location type names (the
    // older centre list of the examination screen). A pick then lists the schools
    // of the screening centres that carry the picked name, and the centre lookups
    // find nothing until a type is picked again.
    void showOtherCentres(const selection::Choices &centres);

    // Identifiers of the rows picked, trimmed. When nothing is picked (or the
    // centre list holds centres of another kind) they throw DbError, as a lookup
    // that finds no row does; GetProgrammeCode alone gives empty text instead.
    QString GetLocationCode() const; // "V", "A", "H" or "S"
    QString GetVcode() const;        // Vision_Center.VC_ID
    QString GetACode() const;        // Center_Master1.Center_ID
    QString GetSSCode() const;       // Center_Master1.Center_ID, for letter S
    QString GetHcode() const;        // Hospital.H_ID
    QString GetSchoolCode() const;   // School_Master.SC_ID
    QString GetScode() const { return GetSchoolCode(); } // the name other screens use
    QString GetProgrammeCode() const;
    qint64 GetBlockCode() const;
    // Those of the chosen block, as its pick showed them: they throw when the pick
    // found no district, state and country for the block now chosen.
    qint64 GetDistrictCode() const;
    qint64 GetStateCode() const;
    qint64 GetCountryCode() const;

    // Names chosen, trimmed; empty when nothing is chosen.
    QString programmeName() const;
    QString typeName() const;
    QString centreName() const;
    QString schoolName() const;
    QString blockName() const;

    // Empties the block list and the district, state and country fields.
    void clearPlaces();

    // Focus rules: the field cannot be left while nothing is chosen in it.
    // "Select Type !!!" (or no message), no message for the centre, and
    // "Please Select Block !!!"; the message boxes carry the title
    // "This Field Must be Necessary".
    void RequireLocationType(bool withMessage = true);
    void RequireCentre();
    void RequireBlock();

Q_SIGNALS:
    // The operator picked an entry (after the block has done its part).
    void typePicked();
    void centrePicked();
    void schoolPicked();
    void blockPicked();

private:
    enum class CentreKind { None, Vision, Screening, Hospital };

    void onTypePicked();
    void onCentrePicked();
    void onBlockPicked();
    QString centreId(CentreKind kind) const;
    const selection::BlockPlaces &chosenPlaces() const;
    void showPlaces(const QString &district, const QString &state, const QString &country);
    void require(QComboBox *box, const QString &message);

    QWidget *screen_;
    ErrorReport report_;
    Db db_;
    Boxes boxes_;
    QString centreLetters_;
    CentreKind centreKind_ = CentreKind::None;
    // The places the last block pick found, and the block they belong to.
    std::optional<selection::BlockPlaces> places_;
    QVariant placesBlock_;
};

} // namespace tamberlo
