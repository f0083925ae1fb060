/*
 * Builds the window for the center-wise enrolment report, where the operator picks a location type
 * and two enrolment dates. checkBeforeGet refuses an empty type. GetRpt passes the type's location
 * letter and the two dates to EnrolSummary, which fills the sheet. The report title comes from the
 * same two dates and the sheet name from the chosen type. The type list is filled once, when the
 * window is constructed.
 */
#include "reports/summary/frmenrollrpt.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/summary/EnrolSummary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace tamberlo {

using namespace sheet;

using widgets::label;

// Print starts disabled and is enabled once a report has been fetched. The export button is hidden
// at opening. The sheet is staged in Enroll.xls and printed in portrait.
ReportConfig frmenrollrpt::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Center Wise Enroll Report");
    c.datePickers = true;
    c.printAction = true;
    c.stagingFile = QStringLiteral("Enroll.xls");
    c.landscape = false;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    c.exportCaption = QStringLiteral("&Export in Excel");
    c.exportShownAtOpening = false;
    return c;
}

frmenrollrpt::frmenrollrpt(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmenrollrpt"), configuration(), parent)
{
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Select Type"), Frame1);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Date"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("From : "), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To : "), Frame1);
    Combo1 = widgets::pickBox(QStringLiteral("Combo1"), Frame1, false);
    Label4->setBuddy(Combo1);
    // The date pickers belong to the base frame; this constructor only sets their labels and their
    // places in the grid.
    Label2->setBuddy(DTPicker1);
    Label3->setBuddy(DTPicker2);

    // Columns 1 and 4 are 16-pixel gaps. The stretch on column 6 keeps the controls packed to the
    // left.
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(Combo1, 1, 0);
    grid->setColumnMinimumWidth(1, 16);
    grid->addWidget(Label1, 0, 2, 1, 2);
    grid->addWidget(Label2, 1, 2);
    grid->addWidget(DTPicker1, 1, 3);
    grid->addWidget(Label3, 2, 2);
    grid->addWidget(DTPicker2, 2, 3);
    grid->setColumnMinimumWidth(4, 16);
    grid->addLayout(buttonRow(), 2, 5);
    grid->setColumnStretch(6, 1);

    setTabOrder(Combo1, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command3);
    setTabOrder(Command3, F1Book1);
    Combo1->setFocus();

    guarded([this] { selection::fill(Combo1, selection::GetLocationName(db())); });
}

QString frmenrollrpt::reportTitle() const
{
    return summary::enrolSummaryTitle(DTPicker1->date(), DTPicker2->date());
}

bool frmenrollrpt::checkBeforeGet()
{
    // The text is trimmed, so an entry of blanks alone counts as no type.
    if (!Combo1->currentText().trimmed().isEmpty())
        return true;
    msgBox(this, QStringLiteral("Select Center Type !!!"), AppTitle, Icon::Critical);
    Combo1->setFocus();
    return false;
}

QString frmenrollrpt::sheetNameAfterGet() const
{
    // For example, the type "Urban" gives the sheet name "Urban REPORT".
    return Combo1->currentText().trimmed() + QStringLiteral(" REPORT");
}

QString frmenrollrpt::GetLocationCode() const
{
    // The id stored with the current item is preferred. When the item carries none, the code is
    // looked up from the displayed text instead.
    const QVariant letter = selection::chosenId(Combo1);
    if (letter.isValid())
        return letter.toString().trimmed();
    return selection::GetLocationCode(db(), Combo1->currentText());
}

ReportResult frmenrollrpt::GetRpt()
{
    // The filter is built in this order: the location letter, then the from date, then the to
    // date.
    return summary::EnrolSummary(db(), {GetLocationCode(), DTPicker1->date(), DTPicker2->date()}, sheet());
}

} // namespace tamberlo
