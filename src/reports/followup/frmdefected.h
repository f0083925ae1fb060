#pragma once

#include "common/sheet/ReportFrame.h"
#include "reports/followup/DefectList.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace tamberlo {

// "List of Children Found with Eye Defects": the children whose examination
// found a defect, for one source of enrolment and a range of examination dates,
// from the hospital's examination records ("OA") or the outreach camps' ("OS").
// Besides the list (Get) it fills the sheet with the funder-programme list
// (Pembrel), hands the operator a protected workbook of the defected children
// with their diagnosis categories (Show, revealed with Export by F8), and
// compiles the table Temp61 once (Command6).
class frmdefected : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmdefected(const ScreenContext &context, QWidget *parent = nullptr);

    QLabel *Label1; // Select Screening Center
    QLabel *Label2; // Select Date
    QLabel *Label3; // From
    QLabel *Label4; // To
    QComboBox *Combo1;     // location type
    QRadioButton *Option1; // OA: hospital examinations
    QRadioButton *Option2; // OS: outreach-camp examinations
    QPushButton *Command5; // &Show: the protected workbook
    QPushButton *Command6; // the compilation of Temp61
    QPushButton *Command7; // &Pembrel: the funder-programme list

    static sheet::ReportConfig configuration();
    // The base of the workbooks' file names in the export folder.
    static const QString WorkbookName;

public Q_SLOTS:
    void PembrelReport();
    void DefectListToExcel();
    void CompileRpt();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    QString sheetNameAfterGet() const override;
    sheet::ReportResult GetRpt() override;
    void keyDown(QKeyEvent *event) override;

private:
    // The location letter of the chosen type.
    QString GetLocationCode() const;
    followup::DefectFilter filter() const;
    // "Select Center Type !!!" when no type is chosen.
    bool typeChosen();
};

} // namespace tamberlo
