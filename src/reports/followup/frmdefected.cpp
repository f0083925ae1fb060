/*
 * Builds the defect-list report screen on the shared report frame. The constructor adds the
 * location-type picker, the OA/OS choice and three extra buttons, lays them out with the frame's
 * date pickers and standard buttons, and fills the picker from the database. Get, Pembrel and Show
 * all read the screen through filter(), which pairs the chosen type's location letter with the two
 * dates and the OS choice. Get and Pembrel refuse to run without a type, and Show silently does
 * nothing without one. The compilation button ignores the screen's choices entirely.
 */
#include "reports/followup/frmdefected.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "common/sheet/ProtectedWorkbook.h"
#include "reports/followup/DefectWorkbook.h"
#include "reports/followup/FunderList.h"
#include "reports/followup/Temp61Compilation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::named;

const QString frmdefected::WorkbookName = QStringLiteral("Defect List");

// Print starts disabled and is enabled by a successful Get. Export starts hidden, and Show stays
// hidden with it until F8.
ReportConfig frmdefected::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("List of Children Found with Eye Defects");
    c.datePickers = true;
    c.printAction = true;
    c.stagingFile = QStringLiteral("Defected.xls");
    c.landscape = true;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    c.exportCaption = QStringLiteral("&Export To Excel");
    c.exportShownAtOpening = false;
    return c;
}

frmdefected::frmdefected(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmdefected"), configuration(), parent)
{
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Screening Center"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Select Date"), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("From : "), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("To : "), Frame1);
    Combo1 = widgets::pickBox(QStringLiteral("Combo1"), Frame1, false);
    Label1->setBuddy(Combo1);
    // DTPicker1, DTPicker2, Command1–Command4 and F1Book1 belong to the base frame and already
    // exist by the time this body runs.
    Label3->setBuddy(DTPicker1);
    Label4->setBuddy(DTPicker2);
    Option1 = named<QRadioButton>(QStringLiteral("Option1"), Frame1);
    Option1->setText(QStringLiteral("OA"));
    Option2 = named<QRadioButton>(QStringLiteral("Option2"), Frame1);
    Option2->setText(QStringLiteral("OS"));
    // Starting on OA means filter() passes false for the OS flag until the operator picks OS.
    Option1->setChecked(true);

    // Turning off auto-default keeps Enter in a field from pressing these buttons.
    auto button = [](const char *name, const QString &caption, QWidget *parent) {
        auto *b = named<QPushButton>(QString::fromLatin1(name), parent);
        b->setText(caption);
        b->setAutoDefault(false);
        return b;
    };
    Command5 = button("Command5", QStringLiteral("&Show"), Frame1);
    Command5->setVisible(false);
    Command7 = button("Command7", QStringLiteral("&Pembrel"), Frame1);
    Command6 = button("Command6", QStringLiteral("Command6"), this);
    connect(Command5, &QPushButton::clicked, this, &frmdefected::DefectListToExcel);
    connect(Command6, &QPushButton::clicked, this, &frmdefected::CompileRpt);
    connect(Command7, &QPushButton::clicked, this, &frmdefected::PembrelReport);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    grid->addLayout(options, 1, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(Label2, 0, 3, 1, 2);
    grid->addWidget(Label3, 1, 3);
    grid->addWidget(DTPicker1, 1, 4);
    grid->addWidget(Label4, 2, 3);
    grid->addWidget(DTPicker2, 2, 4);
    grid->setColumnMinimumWidth(5, 16);
    auto *buttons = new QHBoxLayout;
    // The row shows Export first and Show right after it, because F8 reveals them as a pair.
    for (QPushButton *b : {Command4, Command5, Command1, Command7, Command2, Command3})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 6);
    grid->setColumnStretch(7, 1);
    // The compilation's small button sits above the choices.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, Command6, 0, Qt::AlignLeft);

    setTabOrder(Combo1, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Command7);
    setTabOrder(Command7, Command2);
    // Tab order differs from screen order: Export and Show come after Print rather than before it.
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command3);
    setTabOrder(Command3, F1Book1);
    setTabOrder(F1Book1, Command6);
    Combo1->setFocus();

    // Filling the picker inside guarded lets the screen still open if the lookup fails.
    guarded([this] { selection::fill(Combo1, selection::GetLocationName(db())); });
}

QString frmdefected::reportTitle() const
{
    return followup::defectTitle(DTPicker1->date(), DTPicker2->date());
}

bool frmdefected::typeChosen()
{
    // Trimming means a type made only of spaces counts as no choice at all.
    if (!Combo1->currentText().trimmed().isEmpty())
        return true;
    msgBox(this, QStringLiteral("Select Center Type !!!"), AppTitle, Icon::Critical);
    Combo1->setFocus();
    return false;
}

bool frmdefected::checkBeforeGet()
{
    return typeChosen();
}

QString frmdefected::sheetNameAfterGet() const
{
    return Combo1->currentText().trimmed() + QStringLiteral(" REPORT");
}

QString frmdefected::GetLocationCode() const
{
    // The item's stored id is preferred. Only when the item has none is the letter looked up by
    // the displayed text.
    const QVariant letter = selection::chosenId(Combo1);
    if (letter.isValid())
        return letter.toString().trimmed();
    return selection::GetLocationCode(db(), Combo1->currentText());
}

followup::DefectFilter frmdefected::filter() const
{
    // The last field is true only for OS, so OA sends false.
    return {GetLocationCode(), DTPicker1->date(), DTPicker2->date(), Option2->isChecked()};
}

ReportResult frmdefected::GetRpt()
{
    return followup::DefectList(db(), filter(), sheet());
}

void frmdefected::PembrelReport()
{
    if (!typeChosen())
        return;
    // Pembrel writes into the same sheet as Get. It enables Print itself and renames the first
    // sheet, for example "ABC REPORT" for a type shown as ABC.
    runReport([this] {
        printtitleinsheet();
        followup::GetPembrelRpt(db(), filter(), sheet());
        Command2->setEnabled(true);
        sheet().SetSheetName(1, sheetNameAfterGet());
    });
}

void frmdefected::DefectListToExcel()
{
    // Without a type there is nothing to export, and nothing to say.
    if (Combo1->currentText().trimmed().isEmpty())
        return;
    runReport([this] {
        // A separate book leaves the on-screen sheet untouched.
        Sheet book;
        followup::DefectWorkbook(db(), filter(), book);
        exportProtectedWorkbook(book, context(), WorkbookName);
    });
}

void frmdefected::CompileRpt()
{
    // The compilation gets its default scope, not this screen's choices. " OK" appears only when
    // runReport reports success, so a second run that finds the table already present shows no
    // message.
    if (runReport([this] { followup::CompileRpt(db()); }))
        msgBox(this, QStringLiteral(" OK"), AppTitle, Icon::None);
}

void frmdefected::keyDown(QKeyEvent *event)
{
    // The base frame handles the key first, so Export's visibility has already changed when Show
    // is set to match it.
    ReportFrame::keyDown(event);
    // Show goes with Export.
    if (event->key() == Qt::Key_F8)
        Command5->setVisible(!Command4->isHidden());
}

} // namespace tamberlo
