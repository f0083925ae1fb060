/*
 * Builds the window of the individual children status sheet, where the user picks a block and a
 * range of enrolment dates. The constructor creates the labels, the block box and the busy bar,
 * lays them out in Frame1's grid with the date pickers and buttons, and fills the block box from
 * the database. A click on Command1 shows the busy bar and label, runs Get and hides them again.
 * GetRpt turns the chosen block and dates into a StatusSheetFilter and hands it, with both
 * database connections and the frame's sheet, to summary::StatusSheet.
 */
#include "reports/summary/Form3.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/summary/StatusSheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

// Static because the constructor calls it in its initializer list to configure the ReportFrame
// base, before any Form3 member exists.
ReportConfig Form3::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Form3");
    c.datePickers = true;
    c.printEnabledAtOpening = false;
    c.exportAction = false;
    c.keyPreview = false;
    return c;
}

Form3::Form3(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("Form3"), configuration(), parent)
{
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Slect Block"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Select Date"), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("From"), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("To"), Frame1);
    // Label7 and Animation1 stay hidden until Command1_Click shows them for the length of one Get.
    Label7 = label(QStringLiteral("Label7"), QStringLiteral("Processing........."), Frame1);
    Label7->setFont(widgets::screenFont(12, true));
    Label7->hide();
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1);
    Label1->setBuddy(Combo1);
    Label3->setBuddy(DTPicker1);
    Label4->setBuddy(DTPicker2);
    Animation1 = widgets::named<QProgressBar>(QStringLiteral("Animation1"), Frame1);
    // A range of 0 to 0 makes QProgressBar run as a busy indicator with no percentage.
    Animation1->setRange(0, 0);
    Animation1->setTextVisible(false);
    Animation1->setMaximumWidth(160);
    Animation1->hide();
    widgets::pictureButton(Command2, widgets::Picture::Print, QStringLiteral("Print the Report"));

    // The frame's Get runs inside the busy state.
    disconnect(Command1, &QPushButton::clicked, this, &ReportFrame::Get);
    // Without the disconnect a click would run Get twice: once directly and once inside
    // Command1_Click.
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 1, 0);
    // Columns 1 and 4 are empty spacers between the groups, and the stretch on column 6 keeps the
    // groups packed to the left.
    grid->setColumnMinimumWidth(1, 16);
    grid->addWidget(Label2, 0, 2, 1, 2);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(DTPicker1, 1, 3);
    grid->addWidget(Label4, 2, 2);
    grid->addWidget(DTPicker2, 2, 3);
    grid->setColumnMinimumWidth(4, 16);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 5);
    grid->addWidget(Animation1, 0, 5);
    grid->addWidget(Label7, 1, 5);
    grid->setColumnStretch(6, 1);

    setTabOrder(Combo1, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, F1Book1);
    Combo1->setFocus();

    // The box must hold blocks for GetRpt to find a chosen id.
    guarded([this] { selection::fill(Combo1, selection::GetBlockName(db())); });
}

void Form3::Command1_Click()
{
    Animation1->show();
    Label7->show();
    // Get runs on the event loop's own thread, so show alone would not be painted before it
    // returns; repaint paints the bar and label at once.
    repaint();
    Get();
    Animation1->hide();
    Label7->hide();
}

QString Form3::reportTitle() const
{
    return DateRangeTitle(QStringLiteral("Turnup Child List"), DTPicker1->date(), DTPicker2->date());
}

ReportResult Form3::GetRpt()
{
    summary::StatusSheetFilter filter;
    const QVariant block = selection::chosenId(Combo1);
    // With no block chosen, nothing is queried: the error is thrown before the filter is used.
    if (!block.isValid())
        throw DbError::noCurrentRecord();
    filter.blockCode = block.toLongLong();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    // db() serves the enrolments and examinations, the hospital connection only the hospital's
    // diagnoses.
    return summary::StatusSheet(db(), context().HospitalConnection(), filter, sheet());
}

} // namespace tamberlo
