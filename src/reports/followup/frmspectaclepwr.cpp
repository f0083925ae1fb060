#include "reports/followup/frmspectaclepwr.h"

#include "common/Selection.h"
#include "common/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tamberlo {

using namespace sheet;

using followup::PowerList;
using widgets::label;
using widgets::named;
using widgets::pickBox;

namespace {

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = named<QPushButton>(QString::fromLatin1(name), parent);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *countBox(const char *name, QWidget *parent)
{
    auto *t = named<QLineEdit>(QString::fromLatin1(name), parent);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    t->setMaximumWidth(80);
    return t;
}

// The identifier of the entry picked in an editable box, while the box still
// shows that entry's text; invalid once the operator has typed something else.
QVariant pickedEntry(const QComboBox *box)
{
    const int i = box->currentIndex();
    if (i >= 0 && box->itemText(i) == box->currentText())
        return box->itemData(i);
    return {};
}

} // namespace

ReportConfig frmspectaclepwr::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Power of Spectacle");
    c.datePickers = true;
    c.printAction = true;
    c.landscape = true;
    c.printEnabledAtOpening = true;
    c.exportCaption = QStringLiteral("Export in Excel");
    c.exportShownAtOpening = false;
    return c;
}

frmspectaclepwr::frmspectaclepwr(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmspectaclepwr"), configuration(), parent)
{
    Command2->setText(QStringLiteral("Print"));

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Date"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("From"), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To"), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Select Type"), Frame1);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Select Center"), Frame1);
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Block"), Frame1);
    Label7 = label(QStringLiteral("Label7"), QStringLiteral("Programme"), Frame1);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1, false);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame1, false);
    Combo3 = pickBox(QStringLiteral("Combo3"), Frame1, true);
    Combo4 = pickBox(QStringLiteral("Combo4"), Frame1, true);
    Label2->setBuddy(DTPicker1);
    Label3->setBuddy(DTPicker2);
    Label4->setBuddy(Combo1);
    Label5->setBuddy(Combo2);
    Label6->setBuddy(Combo3);
    Label7->setBuddy(Combo4);

    Command9 = button("Command9", QStringLiteral("Programme Wise"), Frame1);
    Command5 = button("Command5", QStringLiteral("&Sex"), Frame1);
    Command5->setEnabled(false);
    connect(Command9, &QPushButton::clicked, this, &frmspectaclepwr::ProgrammeWise);
    connect(Command5, &QPushButton::clicked, this, &frmspectaclepwr::CountGenders);

    Frame3 = named<QGroupBox>(QStringLiteral("Frame3"), Frame1);
    Frame3->setTitle(QStringLiteral("Spectacle Report"));
    Label8 = label(QStringLiteral("Label8"), QStringLiteral("Male"), Frame3);
    Label9 = label(QStringLiteral("Label9"), QStringLiteral("Female"), Frame3);
    Label10 = label(QStringLiteral("Label10"), QStringLiteral("Total"), Frame3);
    Text1 = countBox("Text1", Frame3);
    Text2 = countBox("Text2", Frame3);
    Text3 = countBox("Text3", Frame3);
    Command6 = button("Command6", QStringLiteral("&OK"), Frame3);
    connect(Command6, &QPushButton::clicked, this, &frmspectaclepwr::HideCount);
    auto *count = new QGridLayout(Frame3);
    count->addWidget(Label8, 0, 0);
    count->addWidget(Text1, 0, 1);
    count->addWidget(Label9, 1, 0);
    count->addWidget(Text2, 1, 1);
    count->addWidget(Label10, 2, 0);
    count->addWidget(Text3, 2, 1);
    count->addWidget(Command6, 0, 2, 3, 1, Qt::AlignVCenter);
    // The count appears beside the choices without moving them.
    QSizePolicy keep = Frame3->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame3->setSizePolicy(keep);
    Frame3->hide();

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DTPicker1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(DTPicker2, 2, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(Label4, 0, 3);
    grid->addWidget(Combo1, 0, 4);
    grid->addWidget(Label5, 1, 3);
    grid->addWidget(Combo2, 1, 4);
    grid->setColumnMinimumWidth(5, 16);
    grid->addWidget(Label6, 0, 6);
    grid->addWidget(Combo3, 0, 7);
    grid->addWidget(Label7, 1, 6);
    grid->addWidget(Combo4, 1, 7);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command1, Command9, Command5, Command2, Command3})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 3, 1, 5);
    grid->setColumnMinimumWidth(8, 16);
    grid->addWidget(Frame3, 0, 9, 3, 1);
    grid->setColumnStretch(10, 1);

    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo3);
    setTabOrder(Combo3, Combo4);
    setTabOrder(Combo4, Command1);
    setTabOrder(Command1, Command9);
    setTabOrder(Command9, Command5);
    setTabOrder(Command5, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command3);
    setTabOrder(Command3, Command6);
    setTabOrder(Command6, F1Book1);
    DTPicker1->setFocus();

    connect(Combo1, &QComboBox::activated, this, &frmspectaclepwr::typeChosen);

    guarded([this] {
        selection::fill(Combo4, selection::GetProgrammeName(db()));
        selection::fill(Combo1, selection::GetLocationName(db()));
        selection::fill(Combo3, selection::GetBlockName(db()));
    });
}

// The centres of the chosen type; a type without a centre list (the schools)
// leaves the list as it was.
void frmspectaclepwr::typeChosen()
{
    guarded([this] {
        const QString letter = GetLocationCode();
        if (letter == QLatin1String("V"))
            selection::fill(Combo2, selection::GetVisionCenterName(db()));
        else if (letter == QLatin1String("A"))
            selection::fill(Combo2, selection::choicesOf(db(), QStringLiteral("SELECT AW_Name, AW_ID FROM "
                                                                              "Anganwadi_Center ORDER BY AW_Name")));
        else if (letter == QLatin1String("H"))
            selection::fill(Combo2, selection::GetHospitalName(db()));
    });
}

QString frmspectaclepwr::reportTitle() const
{
    return followup::spectaclePowerTitle(DTPicker1->date(), DTPicker2->date());
}

void frmspectaclepwr::titleRowExtras()
{
    followup::writeScreenedBy(sheet(), Combo2->currentText());
}

QString frmspectaclepwr::GetLocationCode() const
{
    const QVariant letter = selection::chosenId(Combo1);
    if (letter.isValid())
        return letter.toString().trimmed();
    return selection::GetLocationCode(db(), Combo1->currentText());
}

qint64 frmspectaclepwr::GetBlockCode() const
{
    const QVariant picked = pickedEntry(Combo3);
    if (picked.isValid())
        return picked.toLongLong();
    return selection::GetBlockCodeByPrefix(db(), Combo3->currentText());
}

QString frmspectaclepwr::GetProgrammeCode() const
{
    const QVariant picked = pickedEntry(Combo4);
    if (picked.isValid())
        return picked.toString().trimmed();
    return selection::GetProgrammeCode(db(), Combo4->currentText());
}

followup::SpectaclePowerFilter frmspectaclepwr::dates() const
{
    followup::SpectaclePowerFilter f;
    f.from = DTPicker1->date();
    f.to = DTPicker2->date();
    return f;
}

ReportResult frmspectaclepwr::GetRpt()
{
    // The title block has just cleared the sheet: no block list to count.
    endRow_.reset();
    followup::SpectaclePowerFilter f = dates();
    f.letter = GetLocationCode();
    ReportResult result;
    if (Combo3->currentText().trimmed().isEmpty()) {
        result = followup::SpectaclePowerList(db(), PowerList::ByType, f, sheet());
    } else {
        f.blockCode = GetBlockCode();
        result = followup::SpectaclePowerList(db(), PowerList::ByBlock, f, sheet());
        endRow_ = followup::endRowOf(result.rows);
    }
    Command5->setEnabled(true);
    return result;
}

void frmspectaclepwr::ProgrammeWise()
{
    runReport([this] {
        endRow_.reset();
        printtitleinsheet();
        if (Combo4->currentText().trimmed().isEmpty())
            return;
        followup::SpectaclePowerFilter f = dates();
        f.programme = GetProgrammeCode();
        followup::SpectaclePowerList(db(), PowerList::ByProgramme, f, sheet());
    });
}

// Only a block list shows the gender in column 6: after any other list the
// count is 0, 0 and 0.
void frmspectaclepwr::CountGenders()
{
    const followup::GenderCount count = endRow_ ? followup::countGenders(sheet(), *endRow_) : followup::GenderCount{};
    Frame3->show();
    Text1->setText(QString::number(count.male));
    Text2->setText(QString::number(count.female));
    Text3->setText(QString::number(count.male + count.female));
    Command6->setFocus();
}

void frmspectaclepwr::HideCount()
{
    Frame3->hide();
    Command5->setFocus();
}

} // namespace tamberlo
