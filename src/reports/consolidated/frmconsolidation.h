#pragma once

#include "common/sheet/ReportFrame.h"
#include "reports/consolidated/ConsolidatedSheets.h"

#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tamberlo {

// "School Eye Screnning Program Consolidation Report": the programme's
// consolidated counts for one source of enrolment over a period, overall or of
// one sankul, block or programme; the sankul-wise referral workbook; and, with
// the check box, the list of the funder programme's children. Print starts
// disabled; Export and the sankul and block controls start shown, and F8 and F9
// hide and show them while Print is enabled.
class frmconsolidation : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmconsolidation(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // Select Date
    QLabel *Label2; // From
    QLabel *Label3; // To
    QLabel *Label4; // Select Type
    QLabel *Label5; // Sankul Name
    QLabel *Label6; // Block Name
    QLabel *Label7; // Programme
    QComboBox *Combo1; // location type
    QComboBox *Combo2; // sankul; each entry carries its Sankul_ID
    QComboBox *Combo3; // block, by its name or the beginning of it
    QComboBox *Combo4; // active programmes
    QCheckBox *Check1; // the funder programme's children
    QPushButton *Command5; // Sankul Wise(Refer List)
    QPushButton *Command6; // Sankul Wise(Cons.)
    QPushButton *Command7; // Block Wise(Cons.)
    QPushButton *Command8; // Direct By OA
    QPushButton *Command9; // Programme Wise

    static sheet::ReportConfig configuration();

    // The location letter of the chosen type; no type chosen throws DbError.
    QString GetLocationCode() const;
    // The Sankul_ID of the chosen sankul; null when none is chosen.
    QVariant GetSankulCode() const;
    // The first block whose name begins with the block box's text; none throws DbError.
    qint64 GetBlockCode() const;
    // The code of the chosen programme; empty when none.
    QString GetProgrammeCode() const;

    // The sheet builders the report buttons run, by the location letter.
    using SheetBuilder = std::function<sheet::ReportResult(const Db &, const consolidated::ConsolidatedFilter &,
                                                           sheet::Sheet &)>;
    struct SheetBuilders
    {
        SheetBuilder anganwadi = consolidated::GetAnganwadiRpt;
        SheetBuilder anganwadiProgramme = consolidated::GetAnganwadiProgrammeRpt;
        SheetBuilder visionCenter = consolidated::GetVisionCenterRpt;
        SheetBuilder visionCenterSankul = consolidated::GetVisionCenterSankulRpt;
        SheetBuilder hospital = consolidated::GetHospitalRpt;
        SheetBuilder hospitalSankul = consolidated::GetHospitalSankulRpt;
        SheetBuilder hospitalBlock = consolidated::GetHospitalBlockRpt;
        SheetBuilder directByOA = consolidated::GetDirectByOARpt;
    };
    // Tests may put builders of their own in place.
    SheetBuilders builders;

public Q_SLOTS:
    void Command5_Click(); // the sankul-wise referral workbook
    void Command6_Click(); // Sankul Wise(Cons.)
    void Command7_Click(); // Block Wise(Cons.)
    void Command8_Click(); // Direct By OA
    void Command9_Click(); // Programme Wise
    void Check1_Click();   // the funder list when ticked; an empty sheet when cleared

protected:
    QString reportTitle() const override;
    void titleRowExtras() override;
    bool checkBeforeGet() override;
    QString sheetNameAfterGet() const override;
    sheet::ReportResult GetRpt() override;
    void keyDown(QKeyEvent *event) override;

private:
    // The report buttons: Get and the four narrower reports.
    enum class Report { Get, SankulWise, BlockWise, DirectByOA, ProgrammeWise };
    struct Route
    {
        QString letter;
        SheetBuilder SheetBuilders::*builder;
        bool byBlock = false;      // the block box narrows it
        bool enablesPrint = false; // Print enabled after it
    };
    struct ReportCommand
    {
        bool needsType = false;    // no type chosen: the question, nothing else
        QList<Route> routes;
        bool enablesPrint = false; // Print enabled whatever the letter
        QComboBox *sheetNameBox = nullptr; // names the sheet; none: "Child Screening Report"
    };
    ReportCommand command(Report report) const;
    void run(Report report);
    consolidated::ConsolidatedFilter filter(const QString &letter, bool byBlock) const;
    sheet::ReportResult GetPembrelList();

    void GetProgrammeName();
    void GetLocationName();
    void GetSankulName();
    void GetBlockName();

    Report report_ = Report::Get;
};

} // namespace tamberlo
