/*
 * Runs the screening entry. The operator picks a place through a SelectionBlock, lists that
 * centre's unscreened enrolments, and picks a child whose details fill the panel. Each screening
 * is then added as a row of the pending grid MSFlexGrid2, and Save hands all rows to
 * records::saveScreenings as one batch. The buttons follow a set order: Add fills the pick lists,
 * List fills Combo2 once a centre is picked, Screened appends a row and locks type, centre and
 * school, and Save or Cancel returns to idle. detailsOf_ records whose details the panel shows, so
 * a row is refused until a child has been picked again. A batch is written only as a whole; a
 * refused batch stays listed so it can be mended.
 */
#include "records/frmscreened.h"

#include "common/FocusGuard.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "common/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tamberlo {

using records::PendingScreening;
using widgets::named;

namespace {

// Used as the title of the messages for a missing enrolment or screener choice.
const QString BlankEntry = QStringLiteral("Blank Entry Not Allowed");

// The hourglass while the screen works; the normal pointer again however it ends.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted, so each instance restores exactly the one override cursor it set.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Fills a pick list with nothing chosen afterwards.
void fillList(QComboBox *combo, const QStringList &entries)
{
    combo->clear();
    combo->addItems(entries);
    // With nothing chosen the box's text is empty, so Validation asks for a choice until the
    // operator picks one.
    combo->setCurrentIndex(-1);
}

QLineEdit *textBox(const QString &name)
{
    return named(new QLineEdit, name);
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    // A cell without an item reads as an empty string, so it never matches a real enrolment
    // number.
    return item ? item->text().trimmed() : QString();
}

// Why a batch was not saved: the numbers not found and those screened meanwhile.
QString notSavedText(const records::ScreeningSaveResult &r)
{
    // With "V12" not found and nothing already screened, the text reads "Nothing Saved.", "Enroll
    // No. not found: V12", "Remove them from the list and save again.", one per line.
    QStringList lines{QStringLiteral("Nothing Saved.")};
    if (!r.notFound.isEmpty())
        lines << QStringLiteral("Enroll No. not found: ") + r.notFound.join(QStringLiteral(", "));
    if (!r.alreadyScreened.isEmpty())
        lines << QStringLiteral("Already screened: ") + r.alreadyScreened.join(QStringLiteral(", "));
    lines << QStringLiteral("Remove them from the list and save again.");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

const QStringList &frmscreened::pendingHeadings()
{
    // There is one heading per grid column, in column order. buildWindow indexes these by column,
    // and Screened builds one cell per column, so the fourteen headings, the fourteen widths and
    // Screened's fourteen cells must stay in step.
    static const QStringList headings{
        QStringLiteral("Enroll No."),  QStringLiteral("Child Name"),  QStringLiteral("F/M Name"),
        QStringLiteral("Age"),         QStringLiteral("Gender"),      QStringLiteral("Class"),
        QStringLiteral("Screened By"), QStringLiteral("Condition"),   QStringLiteral("Pre Details"),
        QStringLiteral("Occupation"),  QStringLiteral("Card"),        QStringLiteral("VC"),
        QStringLiteral("ScrBy_Name"),  QStringLiteral("VC Name")};
    return headings;
}

const QList<int> &frmscreened::pendingWidths()
{
    // Widths are counted in characters of the grid font's 'n', not in pixels.
    static const QList<int> widths{10, 44, 43, 4, 6, 7, 21, 18, 11, 10, 4, 2, 10, 7};
    return widths;
}

frmscreened::frmscreened(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), context_(context), db_(context.MainConnection())
{
    setObjectName(QStringLiteral("frmscreened"));
    setWindowTitle(QStringLiteral("Screened Child"));
    buildWindow();

    // The selection block takes the place boxes, so it is built after buildWindow has created
    // them.
    selection_ = new SelectionBlock(this, db_,
                                    {.programme = Combo8, .type = Combo4, .centre = Combo5, .school = Combo1});
    // Place errors are reported in the same dashed form as the screen's own handlers use.
    selection_->setErrorReport(&showDashedError);
    // Picking a centre enables List; GetList disables it again once the list is filled.
    connect(selection_, &SelectionBlock::centrePicked, this, [this] { Command7->setEnabled(true); });
    setRules();

    connect(Command1, &QPushButton::clicked, this, &frmscreened::Command1_Click);
    connect(Command7, &QPushButton::clicked, this, &frmscreened::Command7_Click);
    connect(Command4, &QPushButton::clicked, this, &frmscreened::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &frmscreened::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmscreened::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &frmscreened::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &frmscreened::Command6_Click);
    connect(Combo2, &QComboBox::activated, this, &frmscreened::Combo2_Click);
    connect(MonthView1, &QCalendarWidget::clicked, this, &frmscreened::MonthView1_DateClick);
    connect(MonthView1, &QCalendarWidget::activated, this, &frmscreened::MonthView1_Enter);
    connect(MSFlexGrid2, &QTableWidget::cellClicked, this, &frmscreened::MSFlexGrid2_Click);
    connect(MSFlexGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmscreened::MSFlexGrid2_Click);
    // "Refer To" is for a defected child only; either choice starts it afresh.
    connect(Option2, &QRadioButton::toggled, this, [this](bool defected) {
        Text5->clear();
        Text5->setEnabled(defected);
    });

    // Opening.
    DTPicker1->setDate(Clock::current().today());
    EmptyBox();
    // EmptyBox checks Normal, but toggled fires only on a change. Refer To is therefore disabled
    // here explicitly at the start.
    Text5->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    Command2->setEnabled(false);
    Command7->setEnabled(false);
    MonthView1->hide();
    Command1->setFocus();
}

frmscreened::~frmscreened() = default;

void frmscreened::buildWindow()
{
    // Captions use the larger screen font and the boxes the smaller one.
    const QFont captions = widgets::screenFont(9.75, true);
    const QFont boxes = widgets::screenFont(8.25, true);
    setFont(captions);

    Frame1 = named(new QGroupBox, QStringLiteral("Frame1"));
    DTPicker1 = widgets::datePicker(QStringLiteral("DTPicker1"));
    Command6 = named(new QPushButton(QStringLiteral("...")), QStringLiteral("Command6"));
    Command6->setFixedWidth(28);
    Command6->setAutoDefault(false);
    Combo8 = widgets::pickBox(QStringLiteral("Combo8"));
    Combo4 = widgets::pickBox(QStringLiteral("Combo4"));
    Combo5 = widgets::pickBox(QStringLiteral("Combo5"));
    Combo1 = widgets::pickBox(QStringLiteral("Combo1"), nullptr, true);
    Command7 = named(new QPushButton(QStringLiteral("&List")), QStringLiteral("Command7"));
    Combo2 = widgets::pickBox(QStringLiteral("Combo2"));
    Combo3 = widgets::pickBox(QStringLiteral("Combo3"));
    Text4 = textBox(QStringLiteral("Text4"));
    Text3 = textBox(QStringLiteral("Text3"));
    Text1 = textBox(QStringLiteral("Text1"));
    Text2 = textBox(QStringLiteral("Text2"));
    Text5 = textBox(QStringLiteral("Text5"));
    Command4 = named(new QPushButton(QStringLiteral("Screene&d")), QStringLiteral("Command4"));
    for (QWidget *w : std::initializer_list<QWidget *>{DTPicker1, Combo8, Combo4, Combo5, Combo1, Combo2, Combo3,
                                                       Text4, Text3, Text1, Text2, Text5})
        w->setFont(boxes);

    Frame2 = named(new QGroupBox(QStringLiteral("Eye Condition")), QStringLiteral("Frame2"));
    Option1 = named(new QRadioButton(QStringLiteral("Normal")), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Defected")), QStringLiteral("Option2"));
    auto *condition = new QHBoxLayout(Frame2);
    condition->addWidget(Option1);
    condition->addWidget(Option2);
    Frame5 = named(new QGroupBox(QStringLiteral("Do you know our VC?")), QStringLiteral("Frame5"));
    Option4 = named(new QRadioButton(QStringLiteral("Yes")), QStringLiteral("Option4"));
    Option3 = named(new QRadioButton(QStringLiteral("No")), QStringLiteral("Option3"));
    auto *vc = new QHBoxLayout(Frame5);
    vc->addWidget(Option4);
    vc->addWidget(Option3);

    auto labelled = [](const QString &name, const QString &text, QWidget *buddy) {
        QLabel *l = widgets::label(name, text);
        l->setBuddy(buddy);
        return l;
    };
    auto *date = new QHBoxLayout;
    date->addWidget(DTPicker1, 1);
    date->addWidget(Command6);
    auto *school = new QHBoxLayout;
    school->addWidget(Combo1, 1);
    school->addWidget(Command7);
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(labelled(QStringLiteral("Label1"), QStringLiteral("Screening Date"), DTPicker1), 0, 0);
    grid->addLayout(date, 0, 1);
    grid->addWidget(labelled(QStringLiteral("Label2"), QStringLiteral("Programme"), Combo8), 1, 0);
    grid->addWidget(Combo8, 1, 1);
    grid->addWidget(labelled(QStringLiteral("Label3"), QStringLiteral("Type"), Combo4), 1, 2);
    grid->addWidget(Combo4, 1, 3);
    grid->addWidget(labelled(QStringLiteral("Label4"), QStringLiteral("Center Name"), Combo5), 2, 0);
    grid->addWidget(Combo5, 2, 1);
    grid->addWidget(labelled(QStringLiteral("Label5"), QStringLiteral("School Name"), Combo1), 2, 2);
    grid->addLayout(school, 2, 3);
    grid->addWidget(labelled(QStringLiteral("Label6"), QStringLiteral("Enroll No."), Combo2), 3, 0);
    grid->addWidget(Combo2, 3, 1);
    grid->addWidget(labelled(QStringLiteral("Label7"), QStringLiteral("Screened By"), Combo3), 3, 2);
    grid->addWidget(Combo3, 3, 3);
    grid->addWidget(labelled(QStringLiteral("Label8"), QStringLiteral("Screened By Name"), Text4), 4, 0);
    grid->addWidget(Text4, 4, 1);
    grid->addWidget(labelled(QStringLiteral("Label10"), QStringLiteral("Pre. Eye Ex."), Text3), 4, 2);
    grid->addWidget(Text3, 4, 3);
    grid->addWidget(labelled(QStringLiteral("Label11"), QStringLiteral("F. Occupation"), Text1), 5, 0);
    grid->addWidget(Text1, 5, 1);
    grid->addWidget(labelled(QStringLiteral("Label9_0"), QStringLiteral("Card"), Text2), 5, 2);
    grid->addWidget(Text2, 5, 3);
    grid->addWidget(Frame2, 6, 0, 1, 2);
    grid->addWidget(Frame5, 6, 2, 1, 2);
    grid->addWidget(labelled(QStringLiteral("Label9_1"), QStringLiteral("Refer To"), Text5), 7, 0);
    grid->addWidget(Text5, 7, 1);
    grid->addWidget(Command4, 7, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Frame4 = named(new QGroupBox(QStringLiteral("Child Details")), QStringLiteral("Frame4"));
    MSFlexGrid1 = named(new QTableWidget, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(boxes);
    panel_ = std::make_unique<records::ChildDetailsPanel>(MSFlexGrid1, 32, 62);
    // The nine rows show whole; the two columns share the panel's width as 32 to 62.
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The rows are one font height plus 6 pixels, and the panel's minimum height fits the header
    // plus nine such rows and 4 pixels: a 13-pixel font with a 22-pixel header gives 22 + 9 × 19 +
    // 4 = 197.
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
    MSFlexGrid1->setMinimumHeight(MSFlexGrid1->horizontalHeader()->sizeHint().height()
                                  + 9 * MSFlexGrid1->verticalHeader()->defaultSectionSize() + 4);
    // There is no horizontal scroll bar, because eventFilter resizes the first column with the
    // viewport.
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter on the viewport receives its resizes; the filter on MSFlexGrid2 below receives
    // its key presses.
    MSFlexGrid1->viewport()->installEventFilter(this);
    auto *details = new QVBoxLayout(Frame4);
    details->addWidget(MSFlexGrid1);

    Frame8 = named(new QGroupBox, QStringLiteral("Frame8"));
    Command1 = named(new QPushButton(QStringLiteral("&Add")), QStringLiteral("Command1"));
    Command5 = named(new QPushButton(QStringLiteral("Ca&ncel")), QStringLiteral("Command5"));
    Command2 = named(new QPushButton(QStringLiteral("&Save")), QStringLiteral("Command2"));
    Command3 = named(new QPushButton(QStringLiteral("&Close")), QStringLiteral("Command3"));
    auto *buttons = new QVBoxLayout(Frame8);
    for (QPushButton *b : {Command1, Command5, Command2, Command3})
        buttons->addWidget(b);
    buttons->addStretch();

    Frame3 = named(new QGroupBox(QStringLiteral("List of Screened Child")), QStringLiteral("Frame3"));
    MSFlexGrid2 = named(new QTableWidget(0, Columns), QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setFont(boxes);
    MSFlexGrid2->setHorizontalHeaderLabels(pendingHeadings());
    MSFlexGrid2->verticalHeader()->hide();
    MSFlexGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid2->verticalHeader()->setDefaultSectionSize(MSFlexGrid2->fontMetrics().height() + 6);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid2->setWordWrap(false);
    GridKeys(MSFlexGrid2);
    QHeaderView *heading = MSFlexGrid2->horizontalHeader();
    heading->setSectionsClickable(true);
    heading->setHighlightSections(false);
    // Each column holds its number of characters of the grid's font, and at
    // least its heading.
    const int charWidth = MSFlexGrid2->fontMetrics().horizontalAdvance(QLatin1Char('n'));
    // With an 'n' 7 pixels wide, "Child Name" gets 44 × 7 + 12 = 320 pixels. "Age" gets its
    // heading's width plus 12 whenever that is wider than 4 × 7.
    for (int c = 0; c < Columns; ++c) {
        const int text = heading->fontMetrics().horizontalAdvance(pendingHeadings()[c]);
        heading->resizeSection(c, qMax(text, pendingWidths()[c] * charWidth) + 12);
    }
    MSFlexGrid2->installEventFilter(this);
    auto *pendingBox = new QVBoxLayout(Frame3);
    pendingBox->addWidget(MSFlexGrid2);

    auto *top = new QHBoxLayout;
    // The place frame and the details frame share the top row three to two; the pending list takes
    // all spare height below.
    top->addWidget(Frame1, 3);
    top->addWidget(Frame4, 2);
    top->addWidget(Frame8);
    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(Frame3, 1);

    // The month view belongs to DTPicker1 and stays hidden until the "..." button shows it.
    MonthView1 = widgets::monthView(QStringLiteral("MonthView1"), this, DTPicker1);
    MonthView1->setFont(boxes);

    QWidget *order[] = {DTPicker1, Command6, Combo8,  Combo4,  Combo5,   Combo1,   Command7, Combo2,
                        Combo3,    Text4,    Text3,   Text1,   Text2,    Option1,  Option2,  Option4,
                        Option3,   Text5,    Command4, Command1, Command5, Command2, Command3, MSFlexGrid2};
    // Each widget is linked to the next, so Tab walks the array from the date to the pending list.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    resize(1150, 720);
}

void frmscreened::setRules()
{
    for (QLineEdit *t : {Text1, Text2, Text3, Text4, Text5})
        UpperCaseKey(t);
    NoTypingKey(Combo1);
    OptionKeys(Frame2);
    OptionKeys(Frame5);
    // The type cannot be left empty; Add, Cancel and Close can always be reached,
    // and so can the programme box, from which an empty type list is mended.
    selection_->RequireLocationType(false);
    FocusGuard *guard = FocusGuard::of(this);
    guard->exempt(Command1);
    guard->exempt(Command5);
    guard->exempt(Command3);
    guard->exempt(Combo8);
}

bool frmscreened::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::Resize) {
        const int width = MSFlexGrid1->viewport()->width();
        // The first column keeps 32 parts of 94 of the viewport's width: a 470-pixel viewport
        // gives it 160. Returning false lets the resize go on to the widget.
        MSFlexGrid1->setColumnWidth(0, width * 32 / 94);
        return false;
    }
    // Delete on the pending list removes the current row, as a click does.
    if (watched == MSFlexGrid2 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete asks the same question as a click. Returning true stops the key from going
        // further.
        MSFlexGrid2_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmscreened::clearPanel()
{
    panel_->clear();
    // detailsOf_ is cleared with the panel, so Screened refuses until a child is picked again.
    detailsOf_.clear();
}

void frmscreened::EmptyBox()
{
    clearPanel();
    // Emptying the grid drops the whole pending batch without touching the database.
    MSFlexGrid2->setRowCount(0);
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Combo1->clear();
    Combo1->setEditText(QString());
    Combo2->clear();
    Combo3->clear();
    // Checking Normal turns Defected off, which clears and disables Refer To through Option2's
    // toggled handler when Defected was on. Text4 is left as it is.
    Option1->setChecked(true);
    Option4->setChecked(true);
}

void frmscreened::emptyPicks()
{
    // The programme box is kept; only the boxes below it are emptied.
    Combo1->clear();
    Combo1->setEditText(QString());
    for (QComboBox *c : {Combo2, Combo3, Combo4, Combo5})
        c->clear();
}

void frmscreened::backToIdle()
{
    emptyPicks();
    Command5->setEnabled(false);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command7->setEnabled(false);
    // Type, centre and school, locked while a batch was open, become editable again.
    Combo4->setEnabled(true);
    Combo5->setEnabled(true);
    Combo1->setEnabled(true);
    Command1->setEnabled(true);
    Command1->setFocus();
}

void frmscreened::GetScreenedBy()
{
    // Refilling leaves no screener chosen, so each new row needs the screener picked again.
    fillList(Combo3, records::GetScreenedBy(db_));
}

QString frmscreened::centreId() const
{
    // Each of the four letters has its own centre-code lookup. Any other letter throws, and the
    // calling handler shows it.
    const QString letter = selection_->GetLocationCode();
    if (letter == QLatin1String("V"))
        return selection_->GetVcode();
    if (letter == QLatin1String("A"))
        return selection_->GetACode();
    if (letter == QLatin1String("H"))
        return selection_->GetHcode();
    if (letter == QLatin1String("S"))
        return selection_->GetSSCode();
    throw DbError(GenericFailure, QStringLiteral("Children of this location type cannot be listed."));
}

QStringList frmscreened::listed() const
{
    const QString centre = centreId();
    // A blank school name sends an empty school id, which lists the whole centre.
    const QString school = Combo1->currentText().trimmed().isEmpty() ? QString() : selection_->GetScode();
    return records::childrenToScreen(db_, selection_->GetLocationCode(), centre, school);
}

void frmscreened::GetList()
{
    const QStringList numbers = listed();
    // With nobody left to screen, the enrolment list is emptied and Screened is disabled, so no
    // row can be added.
    if (numbers.isEmpty()) {
        msgBox(this, QStringLiteral("No Any Enrolled Child"), AppTitle, Icon::Critical);
        Combo2->clear();
        Command4->setEnabled(false);
        return;
    }
    fillList(Combo2, numbers);
    Command4->setEnabled(true);
    // List stays off until a centre is picked again.
    Command7->setEnabled(false);
}

void frmscreened::GetBalenceEnroll()
{
    const QStringList numbers = listed();
    // When the centre has nobody left unscreened, Combo2 is left as it was.
    if (numbers.isEmpty())
        return;
    // Numbers already in the pending grid are held back: if the centre lists V1, V2 and V3 and V2
    // is pending, only V1 and V3 are offered.
    QSet<QString> pendingNumbers;
    for (int r = 0; r < MSFlexGrid2->rowCount(); ++r)
        pendingNumbers.insert(cellText(MSFlexGrid2, r, EnrollNo));
    QStringList offered;
    offered.reserve(numbers.size());
    for (const QString &n : numbers)
        if (!pendingNumbers.contains(n))
            offered << n;
    fillList(Combo2, offered);
}

bool frmscreened::CHECKDUPLICACY() const
{
    // Only the grid's enrolment column is compared, on trimmed text. A match shows no message of
    // its own.
    const QString chosen = Combo2->currentText().trimmed();
    for (int r = 0; r < MSFlexGrid2->rowCount(); ++r)
        if (cellText(MSFlexGrid2, r, EnrollNo) == chosen)
            return true;
    return false;
}

bool frmscreened::Validation()
{
    // The enrolment is checked before the screener, and focus goes to the first box found empty.
    if (Combo2->currentText().trimmed().isEmpty()) {
        msgBox(this, QStringLiteral("Select Enroll No."), BlankEntry, Icon::Critical);
        Combo2->setFocus();
        return false;
    }
    if (Combo3->currentText().trimmed().isEmpty()) {
        msgBox(this, QStringLiteral("Select Screened By"), BlankEntry, Icon::Critical);
        Combo3->setFocus();
        return false;
    }
    return true;
}

void frmscreened::Screened()
{
    // The panel must show the chosen child: after a failed pick it shows nobody,
    // or still the child picked before.
    const QString enrollNo = Combo2->currentText().trimmed();
    if (panel_->rows() == 0 || detailsOf_ != enrollNo)
        throw DbError::noCurrentRecord();
    QStringList cells{enrollNo};
    // Panel rows 1 to 5 fill the columns from Child Name to Class; row 0, the number, comes from
    // Combo2 instead.
    for (int r = 1; r <= 5; ++r)
        cells << panel_->value(r).trimmed();
    // Condition is written as "NORMAL" or "DEFECTED" and VC as "Y" or "N", the texts that
    // pending() reads back and GetConditionCode translates.
    cells << Combo3->currentText().trimmed()
          << (Option1->isChecked() ? QStringLiteral("NORMAL") : QStringLiteral("DEFECTED"))
          << Text3->text().trimmed() << Text1->text().trimmed() << Text2->text().trimmed()
          << (Option4->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")) << Text4->text().trimmed()
          << Text5->text().trimmed();
    const int row = MSFlexGrid2->rowCount();
    MSFlexGrid2->insertRow(row);
    for (int c = 0; c < Columns; ++c) {
        QTableWidgetItem *item = widgets::readOnlyCell(cells[c]);
        // The enrolment cell is shaded with the button colour, which sets apart the column that
        // identifies the row.
        if (c == EnrollNo)
            item->setBackground(MSFlexGrid2->palette().button());
        MSFlexGrid2->setItem(row, c, item);
    }
    widgets::fitColumnsTo(MSFlexGrid2, row);
}

QList<PendingScreening> frmscreened::pending() const
{
    QList<PendingScreening> out;
    out.reserve(MSFlexGrid2->rowCount());
    for (int r = 0; r < MSFlexGrid2->rowCount(); ++r) {
        auto cell = [this, r](int c) { return cellText(MSFlexGrid2, r, c); };
        // The cells are read in PendingScreening's field order. The VC Name column holds the Refer
        // To text and fills referTo. Columns 1 to 5 of the panel's details are not sent.
        out.append({cell(EnrollNo), cell(ScreenedBy), cell(Condition), cell(PreDetails), cell(Occupation),
                    cell(Card), cell(VC), cell(ScrByName), cell(VCName)});
    }
    return out;
}

void frmscreened::Command1_Click()
{
    try {
        selection_->GetSchool();
        selection_->GetLocationName();
        selection_->GetProgrammeName();
        // The lists are filled first; the buttons change only if none of these reads throws.
        GetScreenedBy();
        Command1->setEnabled(false);
        // Screened is enabled even though Combo2 is still empty; Validation stops an attempt
        // before List has been used.
        Command4->setEnabled(true);
        Command5->setEnabled(true);
        for (QLineEdit *t : {Text1, Text2, Text3, Text4, Text5})
            t->clear();
        DTPicker1->setDate(Clock::current().today());
        Combo8->setFocus();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void frmscreened::Command7_Click()
{
    try {
        {
            // The cursor's scope ends before GetScreenedBy runs. On a throw, unwinding leaves the
            // scope before the handler, so the error box never shows under the hourglass.
            BusyCursor busy;
            GetList();
        }
        GetScreenedBy();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void frmscreened::Combo2_Click()
{
    try {
        panel_->fill(db_, Combo2->currentText());
        // detailsOf_ changes only after the fill succeeds. After a failed fill it keeps the
        // earlier number, which no longer matches Combo2, so Screened refuses.
        detailsOf_ = Combo2->currentText().trimmed();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void frmscreened::Command4_Click()
{
    try {
        // Both checks run before either is tested, so Validation's prompts still appear for a
        // duplicate; a duplicate alone is turned away silently.
        const bool pendingAlready = CHECKDUPLICACY();
        const bool valid = Validation();
        if (pendingAlready || !valid)
            return;
        Screened();
        Command5->setEnabled(true);
        Command2->setEnabled(true);
        // The batch holds children of this centre and school from now on.
        Combo4->setEnabled(false);
        Combo5->setEnabled(false);
        Combo1->setEnabled(false);
        // Emptying the panel forces a fresh pick before the next row.
        clearPanel();
        Option1->setChecked(true);
        // The number just added drops out of Combo2, and Combo3 is refilled with nothing chosen.
        GetBalenceEnroll();
        GetScreenedBy();
        Text1->clear();
        Text2->clear();
        Text3->clear();
        Combo2->setFocus();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void frmscreened::MSFlexGrid2_Click()
{
    if (msgBox(this, QStringLiteral("DO YOU WANT TO DELETE IT"), QStringLiteral("DELETE IT ?"), Icon::Question,
               Buttons::YesNo)
        != Answer::Yes)
        return;
    try {
        // With two or more rows the current row is removed, or row 0 when no row is current
        // (currentRow is -1). A single row is removed by emptying the grid.
        if (MSFlexGrid2->rowCount() >= 2)
            MSFlexGrid2->removeRow(qMax(0, MSFlexGrid2->currentRow()));
        else
            MSFlexGrid2->setRowCount(0);
        // The removed number is offered again in Combo2.
        GetBalenceEnroll();
        clearPanel();
        Combo2->setFocus();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void frmscreened::Command2_Click()
{
    try {
        const QList<PendingScreening> batch = pending();
        records::ScreeningSaveResult result;
        // An empty grid skips the database. The default result reports nothing refused, so "Record
        // Saved" shows and the screen resets.
        if (!batch.isEmpty()) {
            BusyCursor busy;
            result = records::saveScreenings(db_, batch, DTPicker1->date(), context_.GetUserCode());
        }
        // A refused batch keeps its rows, so the reported numbers can be deleted and the rest
        // saved again.
        if (!result.saved()) {
            msgBox(this, notSavedText(result), AppTitle, Icon::Critical);
            return;
        }
        msgBox(this, QStringLiteral("Record Saved"), AppTitle, Icon::Question);
        // After a save the grid and boxes are emptied, and the place boxes unlock for the next
        // batch.
        EmptyBox();
        backToIdle();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void frmscreened::Command5_Click()
{
    clearPanel();
    // Cancel discards the pending rows without writing anything.
    MSFlexGrid2->setRowCount(0);
    backToIdle();
}

void frmscreened::Command3_Click()
{
    close();
}

void frmscreened::Command6_Click()
{
    // The month view opens at Command6, starting on the picker's date.
    widgets::showMonthView(MonthView1, Command6, DTPicker1->date());
}

void frmscreened::MonthView1_DateClick(const QDate &date)
{
    DTPicker1->setDate(date);
    MonthView1->hide();
    // A click moves on to the school box; Enter (activated) only sets the date and closes the
    // view.
    Combo1->setFocus();
}

void frmscreened::MonthView1_Enter(const QDate &date)
{
    DTPicker1->setDate(date);
    MonthView1->hide();
}

} // namespace tamberlo
