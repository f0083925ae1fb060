/*
 * Builds and drives the examination entry screen. The operator picks a child by enrolment number,
 * fills both eyes' refraction boxes, moves diagnoses and treatments between paired lists, and
 * saves one examination record. buildWindow creates the widgets and connectHandlers wires them,
 * while an event filter sends key presses in the four lists to listKey. Add (Command6) clears the
 * screen, refills its boxes from the database and enables Cancel, Save and List; Save validates,
 * asks for confirmation, gathers enteredRecord and hands it to records::saveExamination. A
 * spectacle treatment goes through the Paid/Free panel (Frame7) before it moves, and the choice
 * appears in Label19. List entries carry their database code under CodeRole, and those codes are
 * what the record saves.
 */
#include "records/ExamEntry.h"

#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "common/Selection.h"
#include "common/Widgets.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tamberlo {

namespace {

using widgets::named;

// Each list item's numeric code lives under this role. codesOf and moveByCode read it back, so an
// entry is identified by its code rather than its text.
constexpr int CodeRole = Qt::UserRole;

// The boxes and lists of this screen show their entries in alphabetical order,
// whatever order the statement gives them in.
bool alphabetical(const QString &a, const QString &b)
{
    // Case-insensitive, so "axis" sorts before "Cyl" even though an upper-case letter would
    // otherwise come first.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QComboBox *sortedBox(const QString &name)
{
    auto *box = widgets::pickBox(name);
    box->setMinimumWidth(0);
    // The box may shrink to about six characters instead of growing to fit its longest entry.
    box->setMinimumContentsLength(6);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

void fillSorted(QComboBox *box, QStringList values)
{
    // The sort is stable, so entries that differ only in case (for example "ABC" and "abc") keep
    // the statement's order.
    std::stable_sort(values.begin(), values.end(), alphabetical);
    box->clear();
    box->addItems(values);
    // No entry is chosen after a refill, so the operator must pick one.
    box->setCurrentIndex(-1);
}

void fillSorted(QComboBox *box, selection::Choices choices)
{
    std::stable_sort(choices.begin(), choices.end(),
                     [](const selection::Choice &a, const selection::Choice &b) { return alphabetical(a.name, b.name); });
    selection::fill(box, choices);
}

QListWidget *pickerList(const QString &name)
{
    auto *list = named<QListWidget>(name);
    // With sorting enabled, an entry added later (by a move, for instance) is placed in
    // alphabetical order rather than at the end.
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumWidth(170);
    return list;
}

void fillList(QListWidget *list, const selection::Choices &choices)
{
    list->clear();
    for (const selection::Choice &c : choices) {
        auto *item = new QListWidgetItem(c.name);
        // The choice's id is stored as a 64-bit number, the form that codesOf and moveByCode
        // compare.
        item->setData(CodeRole, c.id.toLongLong());
        list->addItem(item);
    }
    list->setCurrentRow(-1);
}

QList<qint64> codesOf(const QListWidget *list)
{
    // Codes come out in the list's display order, which is alphabetical by text.
    QList<qint64> codes;
    for (int i = 0; i < list->count(); ++i)
        codes << list->item(i)->data(CodeRole).toLongLong();
    return codes;
}

QLabel *caption(const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A frame of one eye's four refraction boxes, Combo<first> to Combo<first + 3>.
QGroupBox *eyeFrame(const QString &name, int first, QComboBox *(&boxes)[4], const QFont &font)
{
    // Heading k belongs to box k. A first of 3 gives Combo3 (Sph.) through Combo6 (VA); a first of
    // 7 gives Combo7 through Combo10.
    static const char *const headings[] = {"Sph.", "Cyl.", "Axis", "VA"};
    auto *frame = named<QGroupBox>(name);
    auto *grid = new QGridLayout(frame);
    for (int k = 0; k < 4; ++k) {
        boxes[k] = sortedBox(QStringLiteral("Combo%1").arg(first + k));
        boxes[k]->setFont(font);
        grid->addWidget(caption(QLatin1String(headings[k]), boxes[k]), 0, k);
        grid->addWidget(boxes[k], 1, k);
    }
    return frame;
}

// The entry of a list that the operator has highlighted. The list may have a
// current entry without highlighting it: where the operator is after a move, or
// where the focus entered the list.
QListWidgetItem *highlighted(const QListWidget *list)
{
    QListWidgetItem *item = list->currentItem();
    // A current item that is not selected is only outlined, so it counts as not highlighted.
    return item && item->isSelected() ? item : nullptr;
}

// Keys that do not count as a key pressed in a list: moving on with Tab, and a
// modifier on its own.
bool passesThrough(int key)
{
    // listKey uses these keys so that tabbing away from a highlighted spectacle entry, or pressing
    // a modifier alone, does not open the payment panel.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

} // namespace

ExamEntry::ExamEntry(const ScreenContext &context, const ExamTables &tables, QWidget *parent)
    : QWidget(parent), context_(context), db_(context.MainConnection()), tables_(tables)
{
    // buildWindow must come first, because it creates MSFlexGrid1, which the panel formats.
    // connectHandlers comes last, once every widget exists.
    buildWindow();
    details_ = std::make_unique<records::ChildDetailsPanel>(MSFlexGrid1, 29, 63);
    // The nine rows under the heading, without scrolling.
    QHeaderView *rows = MSFlexGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is the header plus nine fixed rows plus both frame edges. With a 15-pixel font,
    // each row is 21 pixels, so the nine rows take 189 pixels.
    MSFlexGrid1->setMinimumHeight(MSFlexGrid1->horizontalHeader()->sizeHint().height()
                                  + 9 * rows->defaultSectionSize() + 2 * MSFlexGrid1->frameWidth());
    connectHandlers();
}

ExamEntry::~ExamEntry() = default;

void ExamEntry::buildWindow()
{
    // Captions use the bold screen font; boxes and lists use the plain one.
    setFont(widgets::screenFont(9.75, true));
    const QFont boxes = widgets::screenFont(9.75, false);

    // The child: details on the left, the configuration's place boxes on the right.
    Frame2 = named<QGroupBox>(QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Child Details"));
    MSFlexGrid1 = named<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(boxes);
    auto *detailsBox = new QVBoxLayout(Frame2);
    detailsBox->addWidget(MSFlexGrid1);

    Combo1 = widgets::pickBox(QStringLiteral("Combo1"));
    Combo12 = widgets::pickBox(QStringLiteral("Combo12"));
    Combo13 = widgets::pickBox(QStringLiteral("Combo13"), nullptr, /*editable=*/true);
    NoTypingKey(Combo13);
    Command12 = named(new QPushButton(QStringLiteral("&List")), QStringLiteral("Command12"));
    Combo2 = widgets::pickBox(QStringLiteral("Combo2"));
    DTPicker1 = widgets::datePicker(QStringLiteral("DTPicker1"));
    Command1 = named(new QPushButton(QStringLiteral("...")), QStringLiteral("Command1"));
    Command1->setFixedWidth(28);
    widgets::setFonts({Combo1, Combo12, Combo13, Combo2, DTPicker1}, boxes);
    dateRow_ = new QHBoxLayout;
    dateRow_->addWidget(DTPicker1, 1);
    dateRow_->addWidget(Command1);
    placeGrid_ = new QGridLayout;
    placeGrid_->setColumnStretch(1, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(Frame2, 3);
    top->addLayout(placeGrid_, 2);

    // Eye condition and refraction.
    Frame8 = named(new QGroupBox(QStringLiteral("Eye Condition")), QStringLiteral("Frame8"));
    Option3 = named(new QRadioButton(QStringLiteral("Normal")), QStringLiteral("Option3"));
    Option4 = named(new QRadioButton(QStringLiteral("Defected")), QStringLiteral("Option4"));
    auto *condition = new QHBoxLayout(Frame8);
    condition->addWidget(Option3);
    condition->addWidget(Option4);
    OptionKeys(Frame8);

    // eyeFrame fills these arrays, and their entries are then copied into the named members: left
    // to Combo3–Combo6, right to Combo7–Combo10.
    QComboBox *left[4], *right[4];
    Frame3 = eyeFrame(QStringLiteral("Frame3"), 3, left, boxes);
    Frame4 = eyeFrame(QStringLiteral("Frame4"), 7, right, boxes);
    Combo3 = left[0], Combo4 = left[1], Combo5 = left[2], Combo6 = left[3];
    Combo7 = right[0], Combo8 = right[1], Combo9 = right[2], Combo10 = right[3];
    auto *eyes = new QGridLayout;
    eyes->addWidget(caption(QStringLiteral("Left Eye")), 0, 0);
    eyes->addWidget(Frame3, 1, 0);
    eyes->addWidget(caption(QStringLiteral("Right Eye")), 0, 1);
    eyes->addWidget(Frame4, 1, 1);
    eyes->setColumnStretch(0, 1);
    eyes->setColumnStretch(1, 1);

    // The two-list pickers.
    auto moveButtons = [](const QString &frameName, QPushButton *&add, const QString &addName,
                          QPushButton *&remove, const QString &removeName) {
        auto *frame = named<QGroupBox>(frameName);
        add = named(new QPushButton(QStringLiteral(">")), addName);
        remove = named(new QPushButton(QStringLiteral("<")), removeName);
        for (QPushButton *b : {add, remove})
            b->setFixedWidth(36);
        auto *column = new QVBoxLayout(frame);
        column->addStretch();
        column->addWidget(add);
        column->addWidget(remove);
        column->addStretch();
        return frame;
    };
    Combo11 = sortedBox(QStringLiteral("Combo11"));
    Combo11->setMinimumContentsLength(18);
    // Diagnoses move from List3 to List1 through Frame5 (Command3 ">" adds, Command2 "<" removes).
    // Treatments move from List4 to List2 through Frame6 (Command4 and Command5).
    List3 = pickerList(QStringLiteral("List3"));
    List1 = pickerList(QStringLiteral("List1"));
    Frame5 = moveButtons(QStringLiteral("Frame5"), Command3, QStringLiteral("Command3"), Command2,
                         QStringLiteral("Command2"));
    List4 = pickerList(QStringLiteral("List4"));
    List2 = pickerList(QStringLiteral("List2"));
    Frame6 = moveButtons(QStringLiteral("Frame6"), Command4, QStringLiteral("Command4"), Command5,
                         QStringLiteral("Command5"));
    widgets::setFonts({Combo11, List3, List1, List4, List2}, boxes);

    Label19 = widgets::label(QStringLiteral("Label19"), SpectacleCaption);
    Label19->setStyleSheet(QStringLiteral("color: blue"));
    Frame7 = named(new QGroupBox(QStringLiteral("Select Paid/Free")), QStringLiteral("Frame7"));
    Option1 = named(new QRadioButton(QStringLiteral("Paid")), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("Free")), QStringLiteral("Option2"));
    Command10 = named(new QPushButton(QStringLiteral("&Ok")), QStringLiteral("Command10"));
    Command11 = named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("Command11"));
    auto *payment = new QGridLayout(Frame7);
    payment->addWidget(Option1, 0, 0);
    payment->addWidget(Option2, 0, 1);
    payment->addWidget(Command10, 1, 0);
    payment->addWidget(Command11, 1, 1);
    OptionKeys(Frame7);
    // The panel and the label keep their place while hidden, so that showing
    // them moves nothing else on the screen.
    for (QWidget *w : {static_cast<QWidget *>(Frame7), static_cast<QWidget *>(Label19)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // Grid columns: 0 and 4 are the source lists, 1 and 5 the move buttons, 2 and 6 the chosen
    // lists, and 3 a 16-pixel gap.
    auto *pickers = new QGridLayout;
    pickers->addWidget(caption(QStringLiteral("Select Category"), Combo11), 0, 0);
    pickers->addWidget(Combo11, 0, 1, 1, 2);
    // The condition beside the diagnoses it decides on.
    pickers->addWidget(Frame8, 0, 4, 1, 3, Qt::AlignLeft);
    pickers->addWidget(caption(QStringLiteral("Select Diagnosis"), List3), 1, 0);
    pickers->addWidget(caption(QStringLiteral("Selected Diagnosis"), List1), 1, 2);
    pickers->addWidget(List3, 2, 0);
    pickers->addWidget(Frame5, 2, 1);
    pickers->addWidget(List1, 2, 2);
    pickers->addWidget(caption(QStringLiteral("Select Treatment"), List4), 1, 4);
    pickers->addWidget(caption(QStringLiteral("Selected Treatment"), List2), 1, 6);
    pickers->addWidget(List4, 2, 4);
    pickers->addWidget(Frame6, 2, 5);
    pickers->addWidget(List2, 2, 6);
    pickers->addWidget(Label19, 3, 6, Qt::AlignLeft | Qt::AlignTop);
    pickers->setColumnMinimumWidth(3, 16);
    // Treatment descriptions are the longer texts.
    for (int c : {0, 2})
        pickers->setColumnStretch(c, 2);
    // The stretches total 10, so each diagnosis list gets 2/10 of the spare width and each
    // treatment list 3/10.
    for (int c : {4, 6})
        pickers->setColumnStretch(c, 3);

    // Main buttons, and a row for the configuration below them.
    Frame1 = named<QGroupBox>(QStringLiteral("Frame1"));
    Command6 = named(new QPushButton(QStringLiteral("&Add")), QStringLiteral("Command6"));
    Command7 = named(new QPushButton(QStringLiteral("Ca&ncel")), QStringLiteral("Command7"));
    Command8 = named(new QPushButton(QStringLiteral("&Save")), QStringLiteral("Command8"));
    Command9 = named(new QPushButton(QStringLiteral("&Close")), QStringLiteral("Command9"));
    auto *buttons = new QHBoxLayout(Frame1);
    for (QPushButton *b : {Command6, Command7, Command8, Command9})
        buttons->addWidget(b);
    // extraRow_ stays empty here.
    extraRow_ = new QHBoxLayout;
    auto *bottom = new QVBoxLayout;
    bottom->addWidget(Frame1);
    bottom->addLayout(extraRow_);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addLayout(bottom);
    bottomRow->addSpacing(24);
    bottomRow->addWidget(Frame7, 0, Qt::AlignTop);
    bottomRow->addStretch(1);

    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(eyes);
    page->addLayout(pickers, 1);
    page->addLayout(bottomRow);

    MonthView1 = widgets::monthView(QStringLiteral("MonthView1"), this, DTPicker1);
    MonthView1->setFont(boxes);
    resize(1100, 720);
}

void ExamEntry::connectHandlers()
{
    connect(Command6, &QPushButton::clicked, this, &ExamEntry::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &ExamEntry::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &ExamEntry::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &ExamEntry::Command9_Click);
    connect(Command12, &QPushButton::clicked, this, &ExamEntry::Command12_Click);
    connect(Command1, &QPushButton::clicked, this, &ExamEntry::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &ExamEntry::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &ExamEntry::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &ExamEntry::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ExamEntry::Command5_Click);
    connect(Command10, &QPushButton::clicked, this, &ExamEntry::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &ExamEntry::Command11_Click);
    // activated fires only on the operator's choice, not on setCurrentIndex; pickById emits it
    // itself for that reason.
    connect(Combo11, &QComboBox::activated, this, &ExamEntry::Combo11_Click);
    connect(Combo2, &QComboBox::activated, this, &ExamEntry::Combo2_Click);
    connect(MonthView1, &QCalendarWidget::clicked, this, &ExamEntry::MonthView1_DateClick);
    // A single click or an activation (double click or Enter) both take the date.
    connect(MonthView1, &QCalendarWidget::activated, this, &ExamEntry::MonthView1_DateClick);
    for (QListWidget *list : {List3, List1, List4, List2})
        list->installEventFilter(this);
}

// At rest, only Add is usable: Cancel, Save and List stay disabled until Add succeeds.
void ExamEntry::Form_Load()
{
    const QDate today = Clock::current().today();
    DTPicker1->setDate(today);
    MonthView1->setSelectedDate(today);
    MonthView1->hide();
    Frame7->hide();
    EmptyBox();
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    Command12->setEnabled(false);
    Command6->setFocus();
}

void ExamEntry::EmptyBox()
{
    details_->clear();
    Combo2->clear();
    for (QComboBox *box : {Combo3, Combo4, Combo5, Combo6, Combo7, Combo8, Combo9, Combo10, Combo11})
        box->clear();
    for (QListWidget *list : {List3, List1, List4, List2})
        list->clear();
    // Defected is the default condition, so Save demands at least one diagnosis unless the
    // operator picks Normal.
    Option4->setChecked(true);
    Label19->hide();
    entryReset();
}

void ExamEntry::fillPickLists()
{
    // Each eye's box gets its own query, so the left and right boxes hold separate, identically
    // sorted copies.
    fillSorted(Combo3, records::GetSph(db_));
    fillSorted(Combo7, records::GetSph(db_));
    fillSorted(Combo4, records::GetCylendrical(db_));
    fillSorted(Combo8, records::GetCylendrical(db_));
    fillSorted(Combo5, records::GetAxis(db_));
    fillSorted(Combo9, records::GetAxis(db_));
    fillSorted(Combo6, records::GetVA(db_));
    fillSorted(Combo10, records::GetVA(db_));
    fillSorted(Combo11, records::GetCategory(db_));
    fillList(List4, records::GetTreatment(db_));
    entryReset();
}

bool ExamEntry::listChildren(const QStringList &enrollNos, const QString &noneNotice)
{
    // With no numbers, the operator sees noneNotice, Combo2 is emptied, and the caller learns this
    // from the false return.
    if (enrollNos.isEmpty()) {
        msgBox(this, noneNotice, AppTitle, Icon::Critical);
        Combo2->clear();
        return false;
    }
    fillSorted(Combo2, enrollNos);
    return true;
}

// The chain is head, then the 27 fixed widgets, then tail, each linked to the next. Three head
// widgets and one tail widget give 31 widgets and 30 setTabOrder calls.
void ExamEntry::orderTabs(const QList<QWidget *> &head, const QList<QWidget *> &tail)
{
    QList<QWidget *> chain = head;
    chain << Option3 << Option4 << Combo3 << Combo4 << Combo5 << Combo6 << Combo7 << Combo8 << Combo9 << Combo10
          << Combo11 << List3 << Command3 << Command2 << List1 << List4 << Command4 << Command5 << List2 << Option1
          << Option2 << Command10 << Command11 << Command6 << Command7 << Command8 << Command9;
    chain << tail;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

bool ExamEntry::Validation()
{
    // The helper reports the problem, moves focus to the box concerned and returns false, so each
    // check can return its result directly.
    auto refuse = [this](const QString &text, QWidget *box) {
        msgBox(this, text, AppTitle, Icon::Critical);
        box->setFocus();
        return false;
    };
    if (Combo1->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Select School/Center Name"), Combo1);
    if (Combo2->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Select Child Enroll"), Combo2);
    // A diagnosis is required only when Defected is checked. Focus goes to the category box
    // because diagnoses are listed by category.
    if (Option4->isChecked() && List1->count() == 0)
        return refuse(QStringLiteral("Enter Diagnosis"), Combo11);
    return true;
}

records::ExamRecord ExamEntry::enteredRecord() const
{
    records::ExamRecord r;
    r.enrollNo = Combo2->currentText().trimmed();
    r.leSph = Combo3->currentText().trimmed();
    r.leCyl = Combo4->currentText().trimmed();
    r.leAxis = Combo5->currentText().trimmed();
    r.leVa = Combo6->currentText().trimmed();
    r.reSph = Combo7->currentText().trimmed();
    r.reCyl = Combo8->currentText().trimmed();
    r.reAxis = Combo9->currentText().trimmed();
    r.reVa = Combo10->currentText().trimmed();
    r.date = DTPicker1->date();
    // A record counts as defected whenever Normal is unchecked, including when neither option is
    // checked.
    r.defected = !Option3->isChecked();
    r.diagnoses = codesOf(List1);
    r.treatments = codesOf(List2);
    // None is used when neither Paid nor Free is checked.
    r.payment = Option1->isChecked() ? records::Payment::Paid
                : Option2->isChecked() ? records::Payment::Free
                                       : records::Payment::None;
    return r;
}

void ExamEntry::Command6_Click()
{
    // The buttons change only after all three fills succeed. An error leaves Add enabled and Save
    // disabled.
    try {
        EmptyBox();
        fillPlaces();
        fillPickLists();
        Command7->setEnabled(true);
        Command8->setEnabled(true);
        Command12->setEnabled(true);
        Command6->setEnabled(false);
        Label19->setText(SpectacleCaption);
        firstPlaceBox()->setFocus();
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void ExamEntry::Command7_Click()
{
    Command6->setEnabled(true);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    EmptyBox();
    Command6->setFocus();
}

void ExamEntry::Command8_Click()
{
    try {
        if (!Validation())
            return;
        if (msgBox(this, QStringLiteral("Are You Sure Want to Save it"), QStringLiteral("Sure ?"), Icon::Question,
                   Buttons::YesNo) != Answer::Yes)
            return;
        // completeRecord runs before the save. The number saveExamination returns is kept as text
        // in recordNo_, and afterSave runs only after the confirmation message.
        records::ExamRecord r = enteredRecord();
        completeRecord(r);
        recordNo_ = QString::number(records::saveExamination(db_, tables_, r));
        msgBox(this, QStringLiteral("This Record Saved"), QStringLiteral("Saved"), Icon::Information);
        afterSave();
    } catch (const records::AlreadyExamined &e) {
        // A refusal, not a failure: said in words, and the entry stays for
        // another child.
        msgBox(this, e.description(), AppTitle, Icon::Critical);
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void ExamEntry::Command9_Click()
{
    close();
}

void ExamEntry::Command12_Click()
{
    try {
        GetList();
        // A list refresh also refills the refraction, category and treatment boxes, and resets
        // Label19's text.
        fillPickLists();
        Label19->setText(SpectacleCaption);
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void ExamEntry::Command1_Click()
{
    // The calendar opens at the picker's date or at its own last selection, as
    // monthViewFollowsPicker decides.
    widgets::showMonthView(MonthView1, Command1,
                           monthViewFollowsPicker() ? DTPicker1->date() : MonthView1->selectedDate());
}

void ExamEntry::MonthView1_DateClick(const QDate &date)
{
    DTPicker1->setDate(date);
    MonthView1->hide();
}

void ExamEntry::moveEntry(QListWidget *from, QListWidget *to)
{
    QListWidgetItem *item = highlighted(from);
    if (!item)
        return;
    // takeItem hands the item over and addItem gives it to the other list, where sorting places
    // it. Taking row 2 of three leaves two entries, so the current row becomes min(2, 1) = 1, the
    // new last entry. NoUpdate makes it current without selecting it.
    const int row = from->row(item);
    from->takeItem(row);
    to->addItem(item);
    // As with a list whose entry was removed, nothing is highlighted afterwards;
    // but the operator stays where the entry was, so that the keys go on from
    // there (Down highlights the entry that took its place).
    from->clearSelection();
    to->clearSelection();
    if (from->count() > 0)
        from->selectionModel()->setCurrentIndex(from->model()->index(qMin(row, from->count() - 1), 0),
                                                QItemSelectionModel::NoUpdate);
}

bool ExamEntry::spectacleHighlighted(const QListWidget *list) const
{
    const QListWidgetItem *item = highlighted(list);
    // The text is trimmed before comparing, so surrounding spaces in the stored description do not
    // hide a spectacle entry.
    return item && item->text().trimmed() == records::SpectacleDescription;
}

void ExamEntry::showPaymentPanel()
{
    Frame7->show();
    // raise keeps the panel drawn above its neighbours while it is shown.
    Frame7->raise();
    Option1->setFocus();
}

void ExamEntry::Command3_Click()
{
    moveEntry(List3, List1);
    List3->setFocus();
}

void ExamEntry::Command2_Click()
{
    moveEntry(List1, List3);
    List1->setFocus();
}

void ExamEntry::Command4_Click()
{
    // A spectacle is never moved here; the panel opens instead, and its Ok button (Command10)
    // makes the move.
    if (spectacleHighlighted(List4)) {
        showPaymentPanel();
        return;
    }
    moveEntry(List4, List2);
    List4->setFocus();
}

void ExamEntry::Command5_Click()
{
    // Taking a spectacle back resets the payment choice to Free.
    if (spectacleHighlighted(List2))
        Option2->setChecked(true);
    moveEntry(List2, List4);
    List2->setFocus();
}

void ExamEntry::Command10_Click()
{
    // This moves whatever is highlighted in List4, which is the spectacle when the panel was
    // opened from it. If neither option is checked, the caption gets no suffix. If nothing is
    // highlighted, the panel simply closes.
    if (highlighted(List4)) {
        moveEntry(List4, List2);
        QString text = SpectacleCaption;
        if (Option1->isChecked())
            text += QStringLiteral(" :- Paid");
        else if (Option2->isChecked())
            text += QStringLiteral(" :- Free");
        Label19->setText(text);
        Label19->show();
    }
    Frame7->hide();
    List4->setFocus();
}

void ExamEntry::Command11_Click()
{
    // Cancelling leaves the spectacle in List4 and sets the payment choice to Free.
    Option2->setChecked(true);
    Frame7->hide();
    List4->setFocus();
}

void ExamEntry::Combo11_Click()
{
    try {
        // The source diagnoses are replaced by the chosen category's entries; List1's chosen
        // entries stay.
        fillList(List3, records::GetDiagnosis(db_, selection::chosenId(Combo11)));
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

void ExamEntry::Combo2_Click()
{
    try {
        details_->fill(db_, Combo2->currentText());
    } catch (const AppError &e) {
        showDashedError(this, e);
    }
}

bool ExamEntry::listKey(QListWidget *list, int key)
{
    // Space takes the entry the operator is on, also where it is only outlined
    // (where the focus came in, or where a moved entry was): it highlights it
    // first, and then goes on as with a highlighted entry.
    if (key == Qt::Key_Space && list->currentItem() && !highlighted(list))
        list->setCurrentItem(list->currentItem());
    // Any key other than Tab or a lone modifier, arrows included, opens the payment panel on a
    // highlighted spectacle and is consumed, so the list does not move.
    if (list == List4 && spectacleHighlighted(List4) && !passesThrough(key)) {
        showPaymentPanel();
        return true;
    }
    if (list == List2 && spectacleHighlighted(List2) && !passesThrough(key))
        Option2->setChecked(true);
    // Down from an entry that is current but not highlighted highlights it,
    // rather than passing over it to the next.
    if (key == Qt::Key_Down && list->currentItem() && !highlighted(list)) {
        list->setCurrentItem(list->currentItem());
        return true;
    }
    // Returning false lets every other key reach the list's own handling.
    if (key != Qt::Key_Space)
        return false;
    // Space acts as the move button that belongs to the list.
    if (list == List3)
        Command3_Click();
    else if (list == List1)
        Command2_Click();
    else if (list == List4)
        Command4_Click();
    else
        Command5_Click();
    return true;
}

bool ExamEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The static_cast is valid only because the event type was checked as KeyPress.
        for (QListWidget *list : {List3, List1, List4, List2})
            if (watched == list)
                return listKey(list, static_cast<QKeyEvent *>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

bool ExamEntry::pickById(QComboBox *box, const QString &id)
{
    for (int i = 0; i < box->count(); ++i) {
        // Item data is trimmed before comparing. An empty id never matches, so it leaves the box
        // as it was.
        if (!id.isEmpty() && box->itemData(i).toString().trimmed() == id) {
            box->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, so the signal is sent here to run the box's
            // handlers as if the operator had chosen.
            Q_EMIT box->activated(i);
            return true;
        }
    }
    return false;
}

void ExamEntry::showValue(QComboBox *box, const QString &value)
{
    if (value.isEmpty())
        return;
    int i = box->findText(value);
    // A value missing from the box is added and the box re-sorted. For example, "0.25" added to
    // "0.50" and "1.00" lands at index 0. Because fillSorted clears the choice, the index is
    // looked up again.
    if (i < 0) {
        QStringList values;
        for (int k = 0; k < box->count(); ++k)
            values << box->itemText(k);
        values << value;
        fillSorted(box, values);
        i = box->findText(value);
    }
    box->setCurrentIndex(i);
}

bool ExamEntry::moveByCode(QListWidget *from, QListWidget *to, qint64 code)
{
    for (int i = 0; i < from->count(); ++i) {
        // Only the first entry with the code moves, and afterwards the source list has no current
        // row.
        if (from->item(i)->data(CodeRole).toLongLong() == code) {
            to->addItem(from->takeItem(i));
            from->setCurrentRow(-1);
            return true;
        }
    }
    return false;
}

void ExamEntry::addEntry(QListWidget *list, const QString &text, qint64 code)
{
    auto *item = new QListWidgetItem(text);
    // The entry is added as given, with no check for an existing entry that has the same code.
    item->setData(CodeRole, code);
    list->addItem(item);
}

} // namespace tamberlo
