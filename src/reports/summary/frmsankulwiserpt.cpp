/*
 * Builds the sankul-wise window. Picking a block refills the sankul list with that block's
 * sankuls. The chosen sankul's row id then drives either the school screening table (Get, through
 * GetRpt) or the nil-school list (Command5, through GetNilSchoolList). Both write below the title
 * rows. The constructor first maps the frame's widgets onto this window's own numbering so that
 * every later line uses that numbering. The print and export buttons start hidden, and F8 flips
 * them.
 */
#include "reports/summary/frmsankulwiserpt.h"

#include "common/Messages.h"
#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/summary/SankulSchool.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

ReportConfig frmsankulwiserpt::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Sankul Wise School Screening Report");
    // The title row is the only extra red cell: row 4 holds the table's headings.
    c.titleRows.extraTitleRow = 3;
    c.printAction = true;
    c.landscape = true;
    // Zero left and right margins let the landscape table use the full page width.
    c.printSettings = [](Sheet &s) {
        s.SetPrintLeftMargin(0);
        s.SetPrintRightMargin(0);
    };
    return c;
}

frmsankulwiserpt::frmsankulwiserpt(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmsankulwiserpt"), configuration(), parent)
{
    // These members shadow the base frame's. Within this class, Frame1 is the base's Frame2,
    // Command4 the base's Command2, and so on. The assignments must come before the renaming and
    // restyling below, which act through the new names. The object names are reset so that
    // anything finding widgets by name sees this window's numbering.
    Frame1 = ReportFrame::Frame2;
    Frame2 = ReportFrame::Frame1;
    Command2 = ReportFrame::Command3;
    Command3 = ReportFrame::Command4;
    Command4 = ReportFrame::Command2;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4->setObjectName(QStringLiteral("Command4"));
    // The print and export buttons become picture buttons. Both stay hidden until F8 shows them
    // (see keyDown).
    widgets::pictureButton(Command4, widgets::Picture::Print, QStringLiteral("Print"));
    widgets::pictureButton(Command3, widgets::Picture::Export, QStringLiteral("Export in Excel"));
    Command3->hide();
    Command4->hide();
    Command5 = widgets::named<QPushButton>(QStringLiteral("Command5"), Frame2);
    Command5->setText(QStringLiteral("NiL. Sc. List"));
    // Without this, the button would become the default button while it has focus.
    Command5->setAutoDefault(false);
    connect(Command5, &QPushButton::clicked, this, &frmsankulwiserpt::Command5_Click);

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Block"), Frame2);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Sankul Name"), Frame2);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame2);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame2);
    Label2->setBuddy(Combo2);
    Label1->setBuddy(Combo1);
    // activated fires only on a user's choice, not on programmatic changes, so filling the block
    // list does not refill the sankul list.
    connect(Combo2, &QComboBox::activated, this, &frmsankulwiserpt::blockPicked);

    auto *grid = new QGridLayout(Frame2);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Combo2, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->setColumnMinimumWidth(2, 16);
    auto *buttons = new QHBoxLayout;
    // The buttons appear left to right in this order: Get, nil-school list, Close, Print, Export.
    for (QPushButton *b : {Command1, Command5, Command2, Command4, Command3})
        buttons->addWidget(b);
    grid->addLayout(buttons, 1, 3);
    grid->setColumnStretch(4, 1);

    setTabOrder(Combo2, Combo1);
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command5);
    setTabOrder(Command5, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command3);
    setTabOrder(Command3, F1Book1);
    Combo2->setFocus();

    // Only the block list is filled here. The sankul list stays empty until a block is picked.
    guarded([this] { GetBlockName(); });
}

void frmsankulwiserpt::GetBlockName()
{
    selection::fill(Combo2, selection::GetBlockName(db()));
}

void frmsankulwiserpt::blockPicked()
{
    guarded([this] {
        // Clearing first means that a block without an id, or without sankuls, leaves no sankul of
        // the previously chosen block.
        Combo1->clear();
        const QVariant block = selection::chosenId(Combo2);
        if (block.isValid())
            selection::fill(Combo1, summary::SankulsOfBlock(db(), block.toLongLong()));
    });
}

qint64 frmsankulwiserpt::GetSankulCode() const
{
    // When the current item carries no id, this throws noCurrentRecord rather than searching by
    // name.
    const QVariant id = selection::chosenId(Combo1);
    if (!id.isValid())
        throw DbError::noCurrentRecord();
    return id.toLongLong();
}

QString frmsankulwiserpt::reportTitle() const
{
    // For example, the sankul "Rampur" gives the title "Sankul Name :- Rampur".
    return QStringLiteral("Sankul Name :- ") + Combo1->currentText().trimmed();
}

bool frmsankulwiserpt::checkBeforeGet()
{
    if (!Combo1->currentText().trimmed().isEmpty())
        return true;
    msgBox(this, QStringLiteral("Select Sankul Name !!!"), AppTitle, Icon::Critical);
    Combo1->setFocus();
    return false;
}

ReportResult frmsankulwiserpt::GetRpt()
{
    return summary::SankulSchoolTable(db(), GetSankulCode(), sheet());
}

ReportResult frmsankulwiserpt::GetNilSchoolList()
{
    return summary::NilSchoolList(db(), GetSankulCode(), sheet());
}

void frmsankulwiserpt::Command5_Click()
{
    // It runs the same check as Get, then writes the title rows before the nil-school body. The
    // notice lives outside the lambda and is shown only after runReport returns. If the body never
    // sets it, nothing is shown.
    if (!checkBeforeGet())
        return;
    std::optional<Notice> notice;
    runReport([&] {
        printtitleinsheet();
        notice = GetNilSchoolList().notice;
    });
    if (notice)
        showNotice(*notice);
}

void frmsankulwiserpt::keyDown(QKeyEvent *event)
{
    // Print and Export show and hide together, whatever the state of Print.
    if (event->key() != Qt::Key_F8)
        return;
    // Each F8 flips both buttons: hidden ones are shown and shown ones are hidden.
    const bool show = Command3->isHidden();
    Command3->setVisible(show);
    Command4->setVisible(show);
}

} // namespace tamberlo
