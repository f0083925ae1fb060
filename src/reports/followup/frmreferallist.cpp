/*
 * Builds the referral-list screen. A shared ReferredListChoices supplies the tab strip, the block,
 * state and centre-type pickers and the OA/OS options. This file adds a treatment picker and a
 * camp frame, then lays everything out with the base frame's pickers and buttons. At opening it
 * fills the choices, then the treatment list, which starts on the first referral to the outreach
 * camp. Get checks the shared choices and then the treatment. GetRpt hands ReferredList the
 * choices' selection for the two dates plus the treatment's id. F8 switches Export and the
 * treatment list together.
 */
#include "reports/followup/frmreferallist.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/followup/ReferredList.h"
#include "reports/followup/ReferredListChoices.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace tamberlo {

using namespace sheet;

namespace {

// The treatment offered first: the referral to the outreach camp.
const QString FirstTreatment = QStringLiteral("REFER TO OS CAMP");

} // namespace

ReportConfig frmreferallist::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("List of Referal Child");
    c.titleRows.extraTitleRow = 3;
    c.datePickers = true;
    c.printAction = true;
    c.stagingFile = QStringLiteral("Child.xls");
    c.landscape = true;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    c.exportCaption = QStringLiteral("&Export To Excel");
    c.exportShownAtOpening = true;
    return c;
}

frmreferallist::frmreferallist(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmreferallist"), configuration(), parent)
{
    // The widgets built by the choices object are copied into this screen's public fields so they
    // can be laid out and ordered here.
    choices_ = new followup::ReferredListChoices(this, Frame1, QStringLiteral("OA Camp"), QStringLiteral("OS Camp"));
    TabStrip1 = choices_->TabStrip1;
    TabStrip1->setTabToolTip(0, QStringLiteral("Block Wise Referral Report"));
    TabStrip1->setTabToolTip(1, QStringLiteral("State Wise Refferal Report"));
    Label1 = choices_->Label1;
    Label2 = choices_->Label2;
    Label3 = choices_->Label3;
    Label4 = choices_->Label4;
    Label5 = choices_->Label5;
    Label6 = choices_->Label6;
    Combo1 = choices_->Combo1;
    Combo2 = choices_->Combo2;
    Combo4 = choices_->Combo4;
    Option1 = choices_->Option1;
    Option2 = choices_->Option2;
    Combo3 = widgets::pickBox(QStringLiteral("Combo3"), Frame1);
    Combo3->setMinimumWidth(300);
    // The group box exists only to hold the two camp options on one row.
    CampFrame = widgets::named<QGroupBox>(QStringLiteral("CampFrame"), Frame1);
    auto *camp = new QHBoxLayout(CampFrame);
    camp->addWidget(Option1);
    camp->addWidget(Option2);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(TabStrip1, 0, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(Label4, 1, 0);
    // Block and state widgets share the same cells, so both take one place on the screen.
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Label6, 1, 3);
    grid->addWidget(Combo4, 1, 4);
    grid->addWidget(Combo3, 1, 6);
    grid->addWidget(Label1, 2, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(Label2);
    dates->addWidget(DTPicker1);
    dates->addSpacing(12);
    dates->addWidget(Label3);
    dates->addWidget(DTPicker2);
    dates->addStretch();
    grid->addLayout(dates, 2, 1);
    grid->addWidget(CampFrame, 2, 3, 1, 2);
    // buttonRow supplies the base frame's standard buttons.
    grid->addLayout(buttonRow(), 2, 6);
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnMinimumWidth(5, 16);
    grid->setColumnStretch(7, 1);

    setTabOrder(TabStrip1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo4);
    setTabOrder(Combo4, Combo3);
    setTabOrder(Combo3, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command4);
    setTabOrder(Command4, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, F1Book1);
    Combo1->setFocus();

    guarded([this] {
        choices_->fill(db());
        // Treatments load after the choices. A failure in either is caught by the same guard.
        GetTreatment();
    });
}

void frmreferallist::GetTreatment()
{
    // Each item shows the Description and carries the Treatment_Code as its id, sorted by
    // description.
    selection::fill(Combo3, selection::choicesOf(db(), QStringLiteral("SELECT Description, Treatment_Code "
                                                                      "FROM Treatment_Master ORDER BY Description")));
    for (int i = 0; i < Combo3->count(); ++i) {
        // The first description that begins with the referral text, compared case-sensitively,
        // becomes current. If none matches, the selection stays as the fill left it.
        if (Combo3->itemText(i).startsWith(FirstTreatment, Qt::CaseSensitive)) {
            Combo3->setCurrentIndex(i);
            break;
        }
    }
}

QString frmreferallist::reportTitle() const
{
    return DateRangeTitle(QStringLiteral("LIST OF CHILDREN :- ") + Combo3->currentText().trimmed(),
                          DTPicker1->date(), DTPicker2->date());
}

bool frmreferallist::checkBeforeGet()
{
    // The shared choices are checked first, so their message comes before the treatment's.
    if (!choices_->check())
        return false;
    // Without a treatment there is no list to make: say so before the sheet changes.
    if (Combo3->currentIndex() < 0) {
        msgBox(this, QStringLiteral("Select Treatment"), AppTitle, Icon::Critical);
        Combo3->setFocus();
        return false;
    }
    return true;
}

QString frmreferallist::sheetNameForGet() const
{
    return choices_->centreTypeName() + QStringLiteral(" REPORT");
}

ReportResult frmreferallist::GetRpt()
{
    const followup::ReferralFilter filter{choices_->selection(DTPicker1->date(), DTPicker2->date()),
                                          selection::chosenId(Combo3).toLongLong()};
    return followup::ReferredList(db(), filter, sheet());
}

void frmreferallist::keyDown(QKeyEvent *event)
{
    // This override never passes keys to the base frame. It acts only on F8, and only while
    // Command2 is enabled.
    if (event->key() != Qt::Key_F8 || !Command2->isEnabled())
        return;
    // Export and the treatment list go together; out of step, F8 leaves both.
    if (Command4->isHidden() && Combo3->isHidden()) {
        Command4->show();
        Combo3->show();
    } else if (!Command4->isHidden() && !Combo3->isHidden()) {
        Command4->hide();
        Combo3->hide();
    }
}

} // namespace tamberlo
