#pragma once

#include "common/sheet/ReportFrame.h"

class QComboBox;
class QLabel;

namespace tamberlo {

// "Sankul Wise School Screening Report": the operator picks a block and one of
// its sankuls and fills the sheet with the sankul's school screening table
// (Get) or with its screened schools from which no child was enrolled
// ("NiL. Sc. List"). The print and export picture buttons stay hidden until F8.
//
// This window numbers the frame's controls its own way: Frame2 (above) holds the
// choices and buttons, Frame1 (below) the sheet; Command2 is Close, Command3 the
// export picture button and Command4 the print picture button. The members below
// carry those names over the frame's.
class frmsankulwiserpt : public sheet::ReportFrame
{
    Q_OBJECT

public:
    explicit frmsankulwiserpt(const ScreenContext &context, QWidget *parent = nullptr);

    QGroupBox *Frame1;     // the sheet
    QGroupBox *Frame2;     // choices and buttons
    QLabel *Label1;        // Sankul Name
    QLabel *Label2;        // Block
    QComboBox *Combo1;     // the sankuls of the chosen block
    QComboBox *Combo2;     // every block
    QPushButton *Command2; // &Close
    QPushButton *Command3; // export picture button
    QPushButton *Command4; // print picture button
    QPushButton *Command5; // NiL. Sc. List

    static sheet::ReportConfig configuration();

    // Fills the block list.
    void GetBlockName();

public Q_SLOTS:
    // "NiL. Sc. List": as Get, with the nil-school list for the body.
    void Command5_Click();

protected:
    QString reportTitle() const override;
    bool checkBeforeGet() override;
    sheet::ReportResult GetRpt() override;
    sheet::ReportResult GetNilSchoolList();
    void keyDown(QKeyEvent *event) override;

private:
    // The sankul picked (the row itself, so that sankuls of one name in two
    // blocks stay apart).
    qint64 GetSankulCode() const;
    void blockPicked();
};

} // namespace tamberlo
