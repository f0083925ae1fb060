/*
 * Builds the turn-up child list window, where the operator picks a location type, a block and a
 * range of enrolment dates. checkBeforeGet requires both choices. GetRpt packs the two chosen ids
 * and the dates into a TurnupFilter. It hands the filter, the main database and the hospital
 * connection from the screen context to TurnupList, which fills the sheet. Print is enabled after
 * a Get, and export is switched off.
 */
#include "reports/summary/frmturnup.h"

#include "common/Messages.h"
#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/summary/TurnupList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

// Export is off and key preview is off, so the frame offers no export action and no window-wide
// key handling.
ReportConfig frmturnup::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Turnup Child List");
    c.datePickers = true;
    c.printAction = true;
    c.landscape = true;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    c.exportAction = false;
    c.keyPreview = false;
    return c;
}

frmturnup::frmturnup(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmturnup"), configuration(), parent)
{
    // The heading spans the six columns above the choices.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Turn up Child List"), Frame1);
    Label1->setFont(widgets::screenFont(14, true));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Select Type"), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Select Block"), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("From"), Frame1);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("To"), Frame1);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame1);
    Label2->setBuddy(Combo1);
    Label3->setBuddy(Combo2);
    Label4->setBuddy(DTPicker1);
    Label5->setBuddy(DTPicker2);
    Command1->setToolTip(QStringLiteral("Generate Report"));
    Command3->setToolTip(QStringLiteral("Exit"));
    // Command2 becomes the print picture button. Command1 generates the report and Command3 exits,
    // as their tooltips say.
    widgets::pictureButton(Command2, widgets::Picture::Print, QStringLiteral("Print"));

    // Columns 2 and 5 are 16-pixel gaps. The buttons sit beside the To date, in row 2, column 6.
    // The stretch on column 7 keeps everything packed to the left.
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0, 1, 6);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Combo2, 2, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(Label4, 1, 3);
    grid->addWidget(DTPicker1, 1, 4);
    grid->addWidget(Label5, 2, 3);
    grid->addWidget(DTPicker2, 2, 4);
    grid->setColumnMinimumWidth(5, 16);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 6);
    grid->setColumnStretch(7, 1);

    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, F1Book1);
    Combo1->setFocus();

    // Both lists are filled at once, because neither depends on the other's choice.
    guarded([this] {
        selection::fill(Combo1, selection::GetLocationName(db()));
        selection::fill(Combo2, selection::GetBlockName(db()));
    });
}

QString frmturnup::reportTitle() const
{
    return DateRangeTitle(QStringLiteral("Turnup Child List"), DTPicker1->date(), DTPicker2->date());
}

// Type is checked before block. When both are empty, only the type message shows and focus goes to
// the type list.
bool frmturnup::checkBeforeGet()
{
    // Two blanks after "Select", as the message has always read.
    for (const auto &[box, message] : {std::pair{Combo1, QStringLiteral("Select  Type !!!")},
                                       std::pair{Combo2, QStringLiteral("Select Block !!!")}}) {
        if (box->currentText().trimmed().isEmpty()) {
            msgBox(this, message, AppTitle, Icon::Critical);
            box->setFocus();
            return false;
        }
    }
    return true;
}

QString frmturnup::sheetNameAfterGet() const
{
    // The sheet is named after the block: the block "North" gives "North REPORT".
    return Combo2->currentText().trimmed() + QStringLiteral(" REPORT");
}

ReportResult frmturnup::GetRpt()
{
    summary::TurnupFilter filter;
    const QVariant letter = selection::chosenId(Combo1);
    const QVariant block = selection::chosenId(Combo2);
    // Both items must carry ids. Text without an id throws noCurrentRecord instead of being looked
    // up by name.
    if (!letter.isValid() || !block.isValid())
        throw DbError::noCurrentRecord();
    filter.letter = letter.toString();
    filter.blockCode = block.toLongLong();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    // The hospital connection is passed separately because TurnupList reads the hospital's
    // diagnoses under each child's medical-record number from it.
    return summary::TurnupList(db(), context().HospitalConnection(), filter, sheet());
}

} // namespace tamberlo
