/*
 * Builds the spectacle-prescription report screen, sharing ReferredListChoices with the referral
 * list for its tab strip, pickers and OA/OS options. Get checks those choices and passes their
 * selection for the two dates to SpectacleList. The "&Sex" button runs the same check and
 * selection through SpectacleGenderCounts. The male, female and total results go into a small
 * frame that appears only when something is found and is hidden again by its own OK button.
 */
#include "reports/followup/frmspectacle.h"

#include "common/Widgets.h"
#include "reports/followup/ReferredListChoices.h"
#include "reports/followup/SpectacleList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace tamberlo {

using namespace sheet;
using widgets::label;
using widgets::named;

namespace {

// Count boxes are display-only, right-aligned and narrow, because they hold numbers set by code.
QLineEdit *countBox(const QString &name, QWidget *parent)
{
    auto *box = named<QLineEdit>(name, parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(90);
    return box;
}

} // namespace

ReportConfig frmspectacle::configuration()
{
    ReportConfig c;
    // Unlike the other follow-up lists, this one prints in portrait.
    c.caption = QStringLiteral("List of Children Prescribed Spectacles");
    c.datePickers = true;
    c.printAction = true;
    c.stagingFile = QStringLiteral("Child.xls");
    c.landscape = false;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    c.exportCaption = QStringLiteral("&Export to Excel");
    c.exportShownAtOpening = false;
    return c;
}

frmspectacle::frmspectacle(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmspectacle"), configuration(), parent)
{
    choices_ = new followup::ReferredListChoices(this, Frame1, QStringLiteral("OA"), QStringLiteral("OS"));
    TabStrip1 = choices_->TabStrip1;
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
    Command5 = named(new QPushButton(QStringLiteral("&Sex"), Frame1), QStringLiteral("Command5"));
    Command5->setAutoDefault(false);

    // The counts frame starts hidden. GenderCount shows it, and only its OK button hides it again.
    Frame3 = named(new QGroupBox(QStringLiteral("Spectacle Report"), Frame1), QStringLiteral("Frame3"));
    Label7 = label(QStringLiteral("Label7"), QStringLiteral("Male"), Frame3);
    Label8 = label(QStringLiteral("Label8"), QStringLiteral("Female"), Frame3);
    Label9 = label(QStringLiteral("Label9"), QStringLiteral("Total"), Frame3);
    Text1 = countBox(QStringLiteral("Text1"), Frame3);
    Text2 = countBox(QStringLiteral("Text2"), Frame3);
    Text3 = countBox(QStringLiteral("Text3"), Frame3);
    Command6 = named(new QPushButton(QStringLiteral("&OK"), Frame3), QStringLiteral("Command6"));
    Command6->setAutoDefault(false);
    auto *counts = new QGridLayout(Frame3);
    counts->addWidget(Label7, 0, 0);
    counts->addWidget(Label8, 0, 1);
    counts->addWidget(Label9, 0, 2);
    counts->addWidget(Text1, 1, 0);
    counts->addWidget(Text2, 1, 1);
    counts->addWidget(Text3, 1, 2);
    counts->addWidget(Command6, 1, 3);
    Frame3->hide();

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(TabStrip1, 0, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Label6, 1, 3);
    grid->addWidget(Combo4, 1, 4);
    grid->addWidget(Label1, 2, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(Label2);
    dates->addWidget(DTPicker1);
    dates->addSpacing(12);
    dates->addWidget(Label3);
    dates->addWidget(DTPicker2);
    dates->addStretch();
    grid->addLayout(dates, 2, 1);
    auto *camp = new QHBoxLayout;
    camp->addWidget(Option1);
    camp->addWidget(Option2);
    camp->addStretch();
    grid->addLayout(camp, 2, 3, 1, 2);
    QHBoxLayout *buttons = buttonRow();
    // "&Sex" is added after the base frame's standard buttons in the same row.
    buttons->addWidget(Command5);
    grid->addLayout(buttons, 2, 6);
    // The frame spans rows 0–1 in the buttons' column, aligned bottom-left so it sits just above
    // them.
    grid->addWidget(Frame3, 0, 6, 2, 1, Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnMinimumWidth(5, 16);
    grid->setColumnStretch(7, 1);

    setTabOrder(TabStrip1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo4);
    setTabOrder(Combo4, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command4);
    setTabOrder(Command4, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command5);
    setTabOrder(Command5, Command6);
    // The OK button is in the tab chain even while its frame is hidden.
    setTabOrder(Command6, F1Book1);
    Combo1->setFocus();

    connect(Command5, &QPushButton::clicked, this, &frmspectacle::GenderCount);
    // OK hides the frame directly, without clearing the boxes.
    connect(Command6, &QPushButton::clicked, Frame3, &QWidget::hide);

    guarded([this] { choices_->fill(db()); });
}

QString frmspectacle::reportTitle() const
{
    return DateRangeTitle(
        QStringLiteral("List of Children Prescribed Spectacles Through School Eye Screening Program"),
        DTPicker1->date(), DTPicker2->date());
}

bool frmspectacle::checkBeforeGet()
{
    // The same check gates both Get and "&Sex", so both refuse the same incomplete choices.
    return choices_->check();
}

QString frmspectacle::sheetNameForGet() const
{
    return choices_->centreTypeName() + QStringLiteral(" REPORT");
}

ReportResult frmspectacle::GetRpt()
{
    return followup::SpectacleList(db(), choices_->selection(DTPicker1->date(), DTPicker2->date()), sheet());
}

void frmspectacle::GenderCount()
{
    // An incomplete choice stops here before any box is cleared.
    if (!choices_->check())
        return;
    guarded([this] {
        // The boxes are cleared before the query, so a failure inside guarded also leaves them
        // empty.
        Text1->clear();
        Text2->clear();
        Text3->clear();
        const followup::GenderCounts counts =
            followup::SpectacleGenderCounts(db(), choices_->selection(DTPicker1->date(), DTPicker2->date()));
        // Nothing found: the boxes stay empty and the frame as it was.
        if (!counts.found)
            return;
        Text1->setText(counts.male);
        Text2->setText(counts.female);
        // The total comes from the counts object, not from adding the two boxes here.
        Text3->setText(counts.total());
        Frame3->show();
    });
}

} // namespace tamberlo
