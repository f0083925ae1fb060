#pragma once

#include "common/sheet/ReportFrame.h"
#include "reports/followup/SpectaclePower.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tamberlo {

// "Power of Spectacle": the refraction of both eyes found at the defect
// examinations of a range of dates, for one source of enrolment (Get), for one
// block of it with the school of each child prescribed spectacles (Get with a
// block typed or picked), or for one programme (Programme Wise). The centre
// chosen only names the report's fourth row. After a block list, Sex counts the
// boys and girls it shows.
class frmspectaclepwr : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmspectaclepwr(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Type
    QLabel *Label5; // Select Center
    QLabel *Label6; // Block
    QLabel *Label7; // Programme
    QComboBox *Combo1; // location type
    QComboBox *Combo2; // centre of the chosen type; names row 4 only
    QComboBox *Combo3; // block name or its first letters; empty for the list by type
    QComboBox *Combo4; // programme
    QPushButton *Command9; // Programme Wise
    QPushButton *Command5; // &Sex
    QGroupBox *Frame3;     // Spectacle Report: the gender count
    QLabel *Label8;        // Male
    QLabel *Label9;        // Female
    QLabel *Label10;       // Total
    QLineEdit *Text1;      // boys
    QLineEdit *Text2;      // girls
    QLineEdit *Text3;      // total
    QPushButton *Command6; // &OK

    static sheet::ReportConfig configuration();

    // The row after the last data row of the block list the sheet shows; empty
    // while the sheet shows no block list.
    std::optional<int> EndRow() const { return endRow_; }

public Q_SLOTS:
    void ProgrammeWise();
    void CountGenders();
    void HideCount();

protected:
    QString reportTitle() const override;
    void titleRowExtras() override;
    sheet::ReportResult GetRpt() override;

private:
    void typeChosen();
    followup::SpectaclePowerFilter dates() const;
    QString GetLocationCode() const;
    qint64 GetBlockCode() const;
    QString GetProgrammeCode() const;

    std::optional<int> endRow_;
};

} // namespace tamberlo
