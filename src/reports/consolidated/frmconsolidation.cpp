/*
 * Builds the programme's consolidated screening report form: the constructor lays out the date
 * pickers, the type, programme, sankul and block boxes and the report buttons, then fills the
 * lists. Each report button calls run(), which sets report_ for the duration of Get(). The
 * overrides checkBeforeGet, GetRpt and sheetNameAfterGet all read report_ through command().
 * GetRpt runs the builder whose route letter matches the chosen type's location letter, through
 * the replaceable builders member. The check box and the referral button bypass this matrix: they
 * write the funder list or the referral workbook directly.
 */
#include "reports/consolidated/frmconsolidation.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/consolidated/FunderChildList.h"
#include "reports/followup/SankulReferral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <optional>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

namespace {

const QString Title = QStringLiteral("School eye screening program consolidation report ");
const QString ReportSheetName = QStringLiteral("Child Screening Report");

// Turning autoDefault off keeps the button from becoming the default button that Return presses in
// a dialog. A default-constructed (invalid) colour leaves the style's palette untouched.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QColor &colour = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (colour.isValid()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, colour);
        b->setPalette(p);
    }
    return b;
}

} // namespace

// Static because the base constructor takes the result before any member of this form exists.
// Print margins are all zero and the page is centred horizontally, with a centred page-number
// footer.
ReportConfig frmconsolidation::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("School Eye Screnning Program Consolidation Report");
    c.titleRows.hospitalColumn = 2;
    c.titleRows.fitTitleRows = false;
    c.datePickers = true;
    c.printAction = true;
    c.landscape = false;
    c.printSettings = [](Sheet &s) {
        s.SetPrintBottomMargin(0);
        s.SetPrintLeftMargin(0);
        s.SetPrintRightMargin(0);
        s.SetPrintTopMargin(0);
        s.SetPrintHCenter(true);
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QStringLiteral("&C & Page &P"));
    };
    c.printEnabledAtOpening = false;
    c.exportCaption = QStringLiteral("&Export To Excel");
    c.exportShownAtOpening = true;
    return c;
}

// DTPicker1, DTPicker2, Frame1, Command1 to Command4 and F1Book1 come from ReportFrame and already
// exist here.
frmconsolidation::frmconsolidation(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmconsolidation"), configuration(), parent)
{
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Date"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("From : "), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To : "), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Select Type"), Frame1);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Sankul Name"), Frame1);
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Block Name"), Frame1);
    Label7 = label(QStringLiteral("Label7"), QStringLiteral("Programme"), Frame1);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame1);
    Combo3 = pickBox(QStringLiteral("Combo3"), Frame1, true);
    Combo4 = pickBox(QStringLiteral("Combo4"), Frame1);
    Label2->setBuddy(DTPicker1);
    Label3->setBuddy(DTPicker2);
    Label4->setBuddy(Combo1);
    Label5->setBuddy(Combo2);
    Label6->setBuddy(Combo3);
    Label7->setBuddy(Combo4);

    Check1 = widgets::named<QCheckBox>(QStringLiteral("Check1"), Frame1);
    Check1->setText(QStringLiteral("Check1"));
    // Only the box shows; its caption is cut off.
    Check1->setFixedWidth(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Check1) + 6);

    Command5 = button(Frame1, "Command5", QStringLiteral("Sankul Wise(Refer List)"), QColor(255, 192, 128));
    Command6 = button(Frame1, "Command6", QStringLiteral("Sankul Wise(Cons.)"), QColor(224, 224, 224));
    Command7 = button(Frame1, "Command7", QStringLiteral("Block Wise(Cons.)"), QColor(192, 255, 192));
    Command8 = button(Frame1, "Command8", QStringLiteral("Direct By OA"));
    Command9 = button(Frame1, "Command9", QStringLiteral("Programme Wise"));
    connect(Command5, &QPushButton::clicked, this, &frmconsolidation::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmconsolidation::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmconsolidation::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &frmconsolidation::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &frmconsolidation::Command9_Click);
    connect(Check1, &QCheckBox::toggled, this, &frmconsolidation::Check1_Click);

    // Columns 2 and 5 are 16-pixel gaps between the three groups of controls, and the stretch in
    // column 8 keeps everything pushed to the left.
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DTPicker1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(DTPicker2, 2, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(Label4, 1, 3);
    grid->addWidget(Combo1, 1, 4);
    grid->addWidget(Label7, 2, 3);
    grid->addWidget(Combo4, 2, 4);
    grid->setColumnMinimumWidth(5, 16);
    grid->addWidget(Label5, 1, 6);
    grid->addWidget(Combo2, 1, 7);
    grid->addWidget(Label6, 2, 6);
    grid->addWidget(Combo3, 2, 7);
    grid->setColumnStretch(8, 1);
    auto *reports = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{Command5, Command6, Command7, Command8, Check1, Command9})
        reports->addWidget(w);
    reports->addSpacing(24);
    reports->addLayout(buttonRow());
    reports->addStretch(1);
    // The button row spans all nine grid columns, below the pickers and boxes.
    grid->addLayout(reports, 3, 0, 1, 9);
    // What F8 and F9 hide leaves its place empty: the other controls stay put.
    for (QWidget *w : std::initializer_list<QWidget *>{Command4, Label5, Combo2, Label6, Combo3, Command5, Command6,
                                                       Command7}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    // Tab order follows the dialog top to bottom: dates, type, programme, sankul, block, then the
    // buttons, ending at the sheet.
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Combo1);
    setTabOrder(Combo1, Combo4);
    setTabOrder(Combo4, Combo2);
    setTabOrder(Combo2, Combo3);
    setTabOrder(Combo3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command6);
    setTabOrder(Command6, Command7);
    setTabOrder(Command7, Command8);
    setTabOrder(Command8, Check1);
    setTabOrder(Check1, Command9);
    setTabOrder(Command9, Command3);
    setTabOrder(Command3, F1Book1);
    DTPicker1->setFocus();

    // A failure leaves the lists filled so far.
    guarded([this] {
        // Each list is filled in turn, so a failure in a later query leaves the earlier boxes
        // usable.
        GetProgrammeName();
        GetLocationName();
        GetSankulName();
        GetBlockName();
    });
}

void frmconsolidation::GetProgrammeName()
{
    selection::fill(Combo4, selection::GetProgrammeName(db()));
}

void frmconsolidation::GetLocationName()
{
    selection::fill(Combo1, selection::GetLocationName(db()));
}

void frmconsolidation::GetSankulName()
{
    // Each item carries its Sankul_ID as data, which GetSankulCode reads back through chosenId.
    selection::fill(Combo2, selection::choicesOf(db(), QStringLiteral("SELECT Sankul_Name, Sankul_ID "
                                                                      "FROM Sankul_Master ORDER BY Sankul_Name")));
}

void frmconsolidation::GetBlockName()
{
    selection::fill(Combo3, selection::GetBlockName(db()));
    // Clearing the edit text means no block is chosen when the form opens.
    Combo3->setEditText(QString());
}

QString frmconsolidation::GetLocationCode() const
{
    return selection::GetLocationCode(db(), Combo1->currentText());
}

QVariant frmconsolidation::GetSankulCode() const
{
    // Checking the text rather than the index gives a null id when the box's text has been
    // cleared, even if an item is still current.
    if (Combo2->currentText().isEmpty())
        return {};
    return selection::chosenId(Combo2);
}

qint64 frmconsolidation::GetBlockCode() const
{
    return selection::GetBlockCodeByPrefix(db(), Combo3->currentText());
}

QString frmconsolidation::GetProgrammeCode() const
{
    return selection::GetProgrammeCode(db(), Combo4->currentText());
}

QString frmconsolidation::reportTitle() const
{
    return DateRangeTitle(Title, DTPicker1->date(), DTPicker2->date());
}

void frmconsolidation::titleRowExtras()
{
    Sheet &s = sheet();
    s.SetColWidth(2, 20000);
    // Column 2 is the hospitalColumn of the title rows, widened so the title fits on one line.
    s.SetSelection(1, 2, 1, 2);
    s.SetAlignment(3, true, 2, 0);
}

// The command matrix: which builder each button runs for which letter.
frmconsolidation::ReportCommand frmconsolidation::command(Report report) const
{
    // Each Route is {letter, builder, byBlock, enablesPrint}. Example: Get with type letter "V"
    // runs visionCenter, requires a type and enables Print. SankulWise with letter "A" matches no
    // route, so GetRpt returns an empty result, and the sheet takes the sankul box's name.
    switch (report) {
    case Report::Get:
        return {true,
                {{QStringLiteral("A"), &SheetBuilders::anganwadi},
                 {QStringLiteral("V"), &SheetBuilders::visionCenter},
                 {QStringLiteral("H"), &SheetBuilders::hospital}},
                true,
                nullptr};
    case Report::SankulWise:
        return {false,
                {{QStringLiteral("V"), &SheetBuilders::visionCenterSankul},
                 {QStringLiteral("H"), &SheetBuilders::hospitalSankul}},
                false,
                Combo2};
    case Report::BlockWise:
        // The vision-centre sheet of the block button is that of the chosen sankul.
        return {false,
                {{QStringLiteral("V"), &SheetBuilders::visionCenterSankul},
                 {QStringLiteral("H"), &SheetBuilders::hospitalBlock, true, true}},
                false,
                Combo3};
    case Report::DirectByOA:
        return {false, {{QStringLiteral("H"), &SheetBuilders::directByOA, true, true}}, false, Combo3};
    case Report::ProgrammeWise:
        return {true, {{QStringLiteral("A"), &SheetBuilders::anganwadiProgramme}}, true, nullptr};
    }
    // Reached only for a value outside the enumerators. The empty command requires no type and has
    // no routes, so it writes nothing.
    return {};
}

void frmconsolidation::run(Report report)
{
    // report_ is reset afterwards so the base class's own Get button keeps running Report::Get.
    report_ = report;
    Get();
    report_ = Report::Get;
}

void frmconsolidation::Command6_Click()
{
    run(Report::SankulWise);
}

void frmconsolidation::Command7_Click()
{
    run(Report::BlockWise);
}

void frmconsolidation::Command8_Click()
{
    run(Report::DirectByOA);
}

void frmconsolidation::Command9_Click()
{
    run(Report::ProgrammeWise);
}

bool frmconsolidation::checkBeforeGet()
{
    // Only reports that require a type ask the question, and a type of only spaces counts as none.
    if (!command(report_).needsType || !Combo1->currentText().trimmed().isEmpty())
        return true;
    msgBox(this, QStringLiteral("Select Screenig By First"), AppTitle, Icon::Question);
    Combo1->setFocus();
    return false;
}

consolidated::ConsolidatedFilter frmconsolidation::filter(const QString &letter, bool byBlock) const
{
    consolidated::ConsolidatedFilter f;
    f.from = DTPicker1->date();
    f.to = DTPicker2->date();
    f.letter = letter;
    // The sankul id is always set (null when none is chosen). The block code is looked up only for
    // block routes, since that lookup throws when no block name matches.
    f.sankulId = GetSankulCode();
    if (byBlock)
        f.blockCode = GetBlockCode();
    f.programmeCode = GetProgrammeCode();
    return f;
}

ReportResult frmconsolidation::GetRpt()
{
    const ReportCommand c = command(report_);
    const QString letter = GetLocationCode();
    ReportResult result;
    // Within each command the letters differ, so at most one builder runs. Print is enabled by
    // that route or, for Get and Programme Wise, whatever the letter.
    for (const Route &route : c.routes) {
        if (letter != route.letter)
            continue;
        // Calling through the pointer to member reaches the std::function in builders, so
        // replacement builders put there by tests are the ones called.
        result = (builders.*route.builder)(db(), filter(letter, route.byBlock), sheet());
        if (route.enablesPrint)
            Command2->setEnabled(true);
    }
    if (c.enablesPrint)
        Command2->setEnabled(true);
    return result;
}

QString frmconsolidation::sheetNameAfterGet() const
{
    // Example: a sankul box showing " Pune " names the sheet "pune".
    const QComboBox *box = command(report_).sheetNameBox;
    // A name the workbook cannot take is made valid by the sheet ("Sheet1" when empty).
    return box ? box->currentText().trimmed().toLower() : ReportSheetName;
}

void frmconsolidation::keyDown(QKeyEvent *event)
{
    // F8 and F9 have effect only once a report has enabled Print.
    if (!Command2->isEnabled())
        return;
    QList<QWidget *> set;
    if (event->key() == Qt::Key_F8)
        set = {Command4, Label5, Combo2, Command5, Command6};
    else if (event->key() == Qt::Key_F9)
        set = {Command4, Label6, Combo3, Command5, Command7};
    else
        return;
    // Both sets contain Command4, so its visibility decides the direction for either key. After F8
    // hides the sankul set, F9 shows the block set while Label5 and Combo2 stay hidden.
    const bool show = Command4->isHidden();
    for (QWidget *w : set)
        w->setVisible(show);
}

ReportResult frmconsolidation::GetPembrelList()
{
    return consolidated::FunderChildList(db(), DTPicker1->date(), DTPicker2->date(), sheet());
}

void frmconsolidation::Check1_Click()
{
    // Fires on any toggle, including one made from code. When ticked, the title rows and the
    // funder list are written. The notice is captured inside runReport and shown only after it
    // returns.
    if (Check1->isChecked()) {
        std::optional<Notice> notice;
        runReport([&] {
            printtitleinsheet();
            notice = GetPembrelList().notice;
        });
        if (notice)
            showNotice(*notice);
        return;
    }
    // Unticking restores grid lines and empties the whole sheet.
    runReport([&] {
        sheet().SetShowGridLines(true);
        sheet().ClearAll();
    });
}

void frmconsolidation::Command5_Click()
{
    // With no type chosen the lookup would only report a missing record: say what is missing.
    if (Combo1->currentText().trimmed().isEmpty()) {
        // The error carries code 3021 with a message naming the missing choice.
        showError(this, AppError(3021, QStringLiteral("No location type is chosen: choose the vision centre or "
                                                      "the hospital type and then proceed")));
        Combo1->setFocus();
        return;
    }
    followup::SankulReferralFilter f;
    // guarded reports a failed lookup itself, and a false result stops the report here.
    if (!guarded([&] { f.letter = GetLocationCode(); }))
        return;
    f.sankulId = GetSankulCode();
    // The sankul is checked only after the type, so a missing type is reported first.
    if (Combo2->currentText().trimmed().isEmpty()) {
        msgBox(this, QStringLiteral("Please select a code\nand then proceed"), QStringLiteral("Error !!!"),
               Icon::Information);
        Combo2->setFocus();
        return;
    }
    f.sankulName = Combo2->currentText();
    f.from = DTPicker1->date();
    f.to = DTPicker2->date();
    // The referral workbook is written by the follow-up module from this form's context, not onto
    // this form's sheet.
    runReport([&] { followup::ReferralListToExcel(context(), f); });
}

} // namespace tamberlo
