#pragma once

#include "common/sheet/ReportFrame.h"
#include "reports/lists/TrainedPersonList.h"

#include <optional>

class QComboBox;
class QLabel;

namespace tamberlo {

// "List of Trained Person": the teachers and anganwadi workers trained for the
// programme, listed centre-wise (Get: the persons of one school or anganwadi
// centre, with their block), block-wise or programme-wise (the two Show buttons:
// with their centre and mobile number). Print writes the staging workbook and
// prints in portrait; F8 shows Export once a list has rows, F12 shows and hides
// the block filter.
class frmtrainedPerlist : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmtrainedPerlist(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1;      // Select Center Name
    QLabel *Label2;      // Person Type
    QLabel *Label3;      // Programme
    QLabel *Label6;      // Block Name
    QComboBox *Combo1;   // centre: schools or anganwadi centres, by person type
    QComboBox *Combo2;   // person type
    QComboBox *Combo3;   // block of the block-wise list
    QComboBox *Combo4;   // programme of the programme-wise list
    QPushButton *Command5; // Show: block-wise
    QPushButton *Command6; // picture button, no action
    QPushButton *Command7; // Show: programme-wise

    static sheet::ReportConfig configuration();

    // The type code of the chosen person type; empty when none is chosen.
    QString GetPersonTypeCode() const;
    // The identifier of the chosen centre: a school's SC_ID for teachers, an
    // anganwadi centre's AW_ID for anganwadi workers, empty for any other type.
    // Throws the no-current-record error when a teacher or anganwadi worker type
    // is chosen and no centre of its kind.
    QString GetCenterCode() const;

public Q_SLOTS:
    void showBlockList();
    void showProgrammeList();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    QString sheetNameForGet() const override;
    sheet::ReportResult GetRpt() override;
    void keyDown(QKeyEvent *event) override;

private:
    enum class Grouping { Centre, Block, Programme };
    void fillCentres();
    void showAreaList(Grouping grouping);

    // The list the next Get makes, and its statement once run: every list runs
    // its statement before the sheet is touched, so a failing lookup or
    // statement leaves the sheet, its name and Print as they were.
    Grouping grouping_ = Grouping::Centre;
    std::optional<lists::PersonList> pending_;
    // The type code whose centres the centre box lists.
    QString centreType_;
};

} // namespace tamberlo
