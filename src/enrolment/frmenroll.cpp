#include "enrolment/frmenroll.h"

#include "common/Dates.h"
#include "common/FocusGuard.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "common/Widgets.h"
#include "enrolment/EnrolChild.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace tamberlo {

namespace {

const QString BlankEntry = QStringLiteral("Blank Entry Not Allowed");

using widgets::named;

QComboBox *pickList(const QString &name)
{
    auto *c = widgets::pickBox(name);
    c->setMinimumWidth(0);
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Shows one name set by the screen; the operator neither types nor picks there.
QComboBox *displayField(const QString &name)
{
    auto *c = pickList(name);
    c->setEditable(true);
    c->lineEdit()->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

QLineEdit *box(const QString &name, int maxLength)
{
    auto *t = named(new QLineEdit, name);
    LengthLimit(t, maxLength);
    return t;
}

// A whole number not above the limit; an empty box counts as 0.
bool withinLimit(const QLineEdit *box, int limit)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return true;
    return digits.match(t).hasMatch() && t.toInt() <= limit;
}

} // namespace

frmenroll::frmenroll(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), context_(context), db_(context.MainConnection())
{
    setObjectName(QStringLiteral("frmenroll"));
    setWindowTitle(QStringLiteral("Enroll Child"));
    buildWindow();

    selection_ = new SelectionBlock(this, db_,
                                    {.programme = Combo8,
                                     .type = Combo6,
                                     .centre = Combo7,
                                     .school = Combo1,
                                     .block = Combo2,
                                     .district = Combo3,
                                     .state = Combo4,
                                     .country = Combo5});
    connect(selection_, &SelectionBlock::schoolPicked, this, [this] {
        if (!selection_->schoolName().isEmpty())
            viewReported();
    });
    setRules();

    connect(Command1, &QPushButton::clicked, this, &frmenroll::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmenroll::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmenroll::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &frmenroll::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmenroll::Command4_Click);
    connect(MonthView1, &QCalendarWidget::clicked, this, &frmenroll::MonthView1_DateClick);
    connect(MonthView1, &QCalendarWidget::activated, this, &frmenroll::MonthView1_Enter);
    connect(MSFlexGrid1, &QTableView::clicked, this, &frmenroll::MSFlexGrid1_Click);
    connect(MSFlexGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &frmenroll::MSFlexGrid1_HeadingDblClick);

    // Load.
    EmptyBox();
    const QDate today = Clock::current().today();
    DTPicker1->setDate(today);
    MonthView1->setSelectedDate(today);
    setGridCaption();
    grid_->showEmptyRow();
    Frame1->setEnabled(false);
    Command2->setEnabled(false);
    Command5->setEnabled(false);
    MonthView1->hide();
}

void frmenroll::buildWindow()
{
    QFont captions(QStringLiteral("Times New Roman"));
    captions.setBold(true);
    captions.setPointSizeF(9.75);
    QFont boxes = captions;
    boxes.setPointSizeF(8.25);
    setFont(captions);

    Frame1 = named(new QGroupBox, QStringLiteral("Frame1"));
    Combo8 = pickList(QStringLiteral("Combo8"));
    Combo6 = pickList(QStringLiteral("Combo6"));
    Combo7 = pickList(QStringLiteral("Combo7"));
    Combo1 = pickList(QStringLiteral("Combo1"));
    Text1 = box(QStringLiteral("Text1"), 100);
    Text2 = box(QStringLiteral("Text2"), 100);
    Text3 = box(QStringLiteral("Text3"), 2);
    Text5 = box(QStringLiteral("Text5"), 2);
    Text6 = box(QStringLiteral("Text6"), 2);
    Text4 = box(QStringLiteral("Text4"), 2);
    Text4->setMaximumWidth(48);
    Text7 = box(QStringLiteral("Text7"), 10);
    Option1 = named(new QRadioButton(QStringLiteral("&Male")), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(QStringLiteral("&Female")), QStringLiteral("Option2"));
    Option3 = named(new QRadioButton(QStringLiteral("YES")), QStringLiteral("Option3"));
    Option4 = named(new QRadioButton(QStringLiteral("NO")), QStringLiteral("Option4"));
    DTPicker1 = widgets::datePicker(QStringLiteral("DTPicker1"));
    Command4 = named(new QPushButton(QStringLiteral("...")), QStringLiteral("Command4"));
    Command4->setFixedWidth(28);
    Combo2 = pickList(QStringLiteral("Combo2"));
    Combo3 = displayField(QStringLiteral("Combo3"));
    Combo4 = displayField(QStringLiteral("Combo4"));
    Combo5 = displayField(QStringLiteral("Combo5"));
    const QList<QWidget *> entryBoxes{Combo8, Combo6, Combo7, Combo1, Text1, Text2,
                                      Text3, Text5, Text6, Text4, Text7, DTPicker1,
                                      Combo2, Combo3, Combo4, Combo5};
    for (QWidget *w : entryBoxes)
        w->setFont(boxes);

    auto *gender = named(new QGroupBox(QStringLiteral("Gender")), QStringLiteral("GenderFrame"));
    auto *genderRow = new QHBoxLayout(gender);
    genderRow->addWidget(Option1);
    genderRow->addWidget(Option2);
    auto *going = named(new QGroupBox(QStringLiteral("School Going ?")), QStringLiteral("SchoolGoingFrame"));
    auto *goingRow = new QHBoxLayout(going);
    goingRow->addWidget(Option3);
    goingRow->addWidget(Option4);
    OptionKeys(gender);
    OptionKeys(going);
    auto *date = named(new QGroupBox(QStringLiteral("Date")), QStringLiteral("DateFrame"));
    auto *dateRow = new QHBoxLayout(date);
    dateRow->addWidget(DTPicker1, 1);
    dateRow->addWidget(Command4);

    auto *age = new QHBoxLayout;
    for (QLineEdit *part : {Text3, Text5, Text6}) {
        part->setMaximumWidth(48);
        age->addWidget(part);
    }
    age->addStretch();

    auto labelled = [](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    // The type and school boxes run to the right edge: school names that begin
    // alike must be told apart in the box.
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(labelled(QStringLiteral("Programme"), Combo8), 0, 0);
    grid->addWidget(Combo8, 0, 1);
    grid->addWidget(labelled(QStringLiteral("Type"), Combo6), 0, 2);
    grid->addWidget(Combo6, 0, 3, 1, 3);
    grid->addWidget(labelled(QStringLiteral("Screening Center"), Combo7), 1, 0);
    grid->addWidget(Combo7, 1, 1);
    grid->addWidget(labelled(QStringLiteral("School/Center Name"), Combo1), 1, 2);
    grid->addWidget(Combo1, 1, 3, 1, 3);
    grid->addWidget(labelled(QStringLiteral("Child Name"), Text1), 2, 0);
    grid->addWidget(Text1, 2, 1, 1, 3);
    grid->addWidget(labelled(QStringLiteral("F/M Name"), Text2), 3, 0);
    grid->addWidget(Text2, 3, 1, 1, 3);
    grid->addWidget(labelled(QStringLiteral("Age(Y:M:D)"), Text3), 4, 0);
    grid->addLayout(age, 4, 1);
    grid->addWidget(labelled(QStringLiteral("Class"), Text4), 4, 2);
    grid->addWidget(Text4, 4, 3);
    grid->addWidget(labelled(QStringLiteral("Mobile"), Text7), 5, 0);
    grid->addWidget(Text7, 5, 1);
    grid->addWidget(gender, 6, 0, 1, 2);
    grid->addWidget(going, 6, 2, 1, 2);
    grid->addWidget(date, 6, 4, 1, 2);
    grid->addWidget(labelled(QStringLiteral("Select Block"), Combo2), 2, 4);
    grid->addWidget(Combo2, 2, 5);
    grid->addWidget(labelled(QStringLiteral("District"), Combo3), 3, 4);
    grid->addWidget(Combo3, 3, 5);
    grid->addWidget(labelled(QStringLiteral("State"), Combo4), 4, 4);
    grid->addWidget(Combo4, 4, 5);
    grid->addWidget(labelled(QStringLiteral("Country"), Combo5), 5, 4);
    grid->addWidget(Combo5, 5, 5);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 3);

    Frame2 = named(new QGroupBox, QStringLiteral("Frame2"));
    Command1 = named(new QPushButton(QStringLiteral("&Add")), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("&Save")), QStringLiteral("Command2"));
    Command5 = named(new QPushButton(QStringLiteral("Ca&ncel")), QStringLiteral("Command5"));
    Command3 = named(new QPushButton(QStringLiteral("&Close")), QStringLiteral("Command3"));
    auto *buttons = new QVBoxLayout(Frame2);
    for (QPushButton *b : {Command1, Command2, Command5, Command3})
        buttons->addWidget(b);
    buttons->addStretch();

    Frame4 = named(new QGroupBox, QStringLiteral("Frame4"));
    MSFlexGrid1 = named(new QTableView, QStringLiteral("MSFlexGrid1"));
    grid_ = new enrolment::EnrolledChildrenModel(this);
    MSFlexGrid1->setModel(grid_);
    MSFlexGrid1->setFont(boxes);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setWordWrap(false);
    GridKeys(MSFlexGrid1);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
    QHeaderView *heading = MSFlexGrid1->horizontalHeader();
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    // Each column is as wide as its heading written in its number of characters.
    for (int c = 0; c < enrolment::EnrolledChildrenModel::Columns; ++c) {
        const QString padded = enrolment::EnrolledChildrenModel::headings()[c].leftJustified(
            enrolment::EnrolledChildrenModel::widths()[c]);
        heading->resizeSection(c, heading->fontMetrics().horizontalAdvance(padded) + 12);
    }
    heading->setStretchLastSection(true);
    auto *gridBox = new QVBoxLayout(Frame4);
    gridBox->addWidget(MSFlexGrid1);

    auto *top = new QHBoxLayout;
    top->addWidget(Frame1, 1);
    top->addWidget(Frame2);
    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(Frame4, 1);

    MonthView1 = widgets::monthView(QStringLiteral("MonthView1"), this, DTPicker1);
    MonthView1->setFont(boxes);

    setTabOrder(Combo8, Combo6);
    setTabOrder(Combo6, Combo7);
    setTabOrder(Combo7, Combo1);
    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text5);
    setTabOrder(Text5, Text6);
    setTabOrder(Text6, Text4);
    setTabOrder(Text4, Text7);
    setTabOrder(Text7, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Option4);
    setTabOrder(Option4, DTPicker1);
    setTabOrder(DTPicker1, Command4);
    setTabOrder(Command4, Combo2);
    setTabOrder(Combo2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command5);
    setTabOrder(Command5, Command3);
    setTabOrder(Command3, MSFlexGrid1);
    resize(1000, 700);
}

void frmenroll::setRules()
{
    UpperCaseKey(Text1);
    UpperCaseKey(Text2);
    NumberOnlyKey(Text3);
    NumberOnlyKey(Text4);

    // Age and class cannot be left while out of range; an age such as "1.5" (the
    // number filter lets the full stop through) is out of range too.
    FocusGuard *guard = FocusGuard::of(this);
    guard->require(
        Text3, [this] { return withinLimit(Text3, 20); },
        [this] { msgBox(this, QStringLiteral("Please Check Age"), AppTitle, Icon::Exclamation); });
    guard->require(
        Text4, [this] { return withinLimit(Text4, 12); },
        [this] { msgBox(this, QStringLiteral("Please Check Class"), AppTitle, Icon::Exclamation); });
    selection_->RequireLocationType();
    selection_->RequireCentre();
    selection_->RequireBlock();
    // Cancel and Close can always be reached. From the centre box alone the
    // programme and type boxes can be reached too: a centre list left empty (no
    // programme chosen, no centre of the type) is mended there, and the centre box
    // would otherwise hold the operator. The type and block lists are never empty
    // by the operator's choices, so their boxes keep their messages.
    guard->exempt(Command5);
    guard->exempt(Command3);
    guard->exempt(Combo7, Combo8);
    guard->exempt(Combo7, Combo6);
}

void frmenroll::setGridCaption()
{
    Frame4->setTitle(QStringLiteral("List of Enroll Child On ") + shortDateText(DTPicker1->date()));
}

void frmenroll::EmptyBox()
{
    for (QLineEdit *t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        t->clear();
    selection_->clearPlaces();
    Option1->setChecked(true);
    Option3->setChecked(true);
}

void frmenroll::Command1_Click()
{
    EmptyBox();
    Frame1->setEnabled(true);
    try {
        selection_->GetProgrammeName();
        selection_->GetSchool();
        selection_->GetLocationName();
        selection_->GetBlockName();
    } catch (const AppError &e) {
        showError(this, e);
    }
    Command5->setEnabled(true);
    Command2->setEnabled(true);
    Command1->setEnabled(false);
    Combo8->setFocus();
}

void frmenroll::Command5_Click()
{
    Command1->setEnabled(true);
    Command5->setEnabled(false);
    Command2->setEnabled(false);
    Frame1->setEnabled(false);
    EmptyBox();
}

void frmenroll::Command3_Click()
{
    close();
}

bool frmenroll::Validation()
{
    const bool going = Option3->isChecked();
    auto refuse = [this](const QString &text, QWidget *focus, const QString &title = BlankEntry,
                         Icon icon = Icon::Critical) {
        msgBox(this, text, title, icon);
        focus->setFocus();
        return false;
    };
    if (Text1->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Child Name"), Text1);
    if (Text2->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Father/Mother Name"), Text2);
    if (Text3->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Age"), Text3);
    // The limits hold even when Save is reached without leaving the box (its key).
    if (!withinLimit(Text3, 20))
        return refuse(QStringLiteral("Please Check Age"), Text3, AppTitle, Icon::Exclamation);
    if (Text4->text().trimmed().isEmpty() && going)
        return refuse(QStringLiteral("Please Enter Class"), Text4);
    if (!withinLimit(Text4, 12))
        return refuse(QStringLiteral("Please Check Class"), Text4, AppTitle, Icon::Exclamation);
    if (selection_->schoolName().isEmpty() && going)
        return refuse(QStringLiteral("Please Select School/Center Name"), Combo1);
    if (selection_->typeName().isEmpty())
        return refuse(QStringLiteral("Please Select type"), Combo6);
    // A type with no column set (the school type) cannot be stored: refuse it
    // before anything is asked or written.
    if (enrolment::columnSetFor(selection_->typeName(), going) == enrolment::ColumnSet::None)
        return refuse(QStringLiteral("Children Cannot be Enrolled Under This Type"), Combo6, AppTitle);
    return true;
}

void frmenroll::LoadEntry()
{
    using namespace enrolment;
    const bool going = Option3->isChecked();
    const QString type = selection_->typeName();
    const ColumnSet set = columnSetFor(type, going);

    // In the order of the columns: the first lookup that fails stops the save.
    NewEnrolment e;
    e.letter = selection_->GetLocationCode();
    e.childName = Text1->text().trimmed();
    e.fname = Text2->text().trimmed();
    e.age = Text3->text().trimmed().toInt();
    e.gender = Option1->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    e.cls = Text4->text().trimmed();
    if (set == ColumnSet::Anganwadi)
        e.centreId = selection_->GetACode();
    else if (type.startsWith(QLatin1String("VISION")))
        e.centreId = selection_->GetVcode();
    else
        e.centreId = selection_->GetHcode();
    e.block = selection_->GetBlockCode();
    e.district = selection_->GetDistrictCode();
    e.state = selection_->GetStateCode();
    e.country = selection_->GetCountryCode();
    e.enrollDate = DTPicker1->date();
    if (set != ColumnSet::WithoutSchool)
        e.schoolId = selection_->GetSchoolCode();
    e.schoolGoing = going;
    if (set == ColumnSet::Anganwadi) {
        e.month = Text5->text().trimmed();
        e.days = Text6->text().trimmed();
        e.mobile = Text7->text().trimmed();
        e.programmeCode = selection_->GetProgrammeCode();
        e.enrollEntry = context_.GetUserCode();
    }
    enrol(db_, set, e);
}

void frmenroll::Command2_Click()
{
    try {
        if (!Validation())
            return;
        if (msgBox(this, QStringLiteral("Are You Sure Want to Save it"), QStringLiteral("Sure ?"),
                   Icon::Question, Buttons::YesNo)
            != Answer::Yes)
            return;
        LoadEntry();
        View();
        EmptyBox();
        Command5->setEnabled(true);
        Command1->setEnabled(false);
        msgBox(this, QStringLiteral("This Record Saved"), QStringLiteral("Saved"), Icon::Information);
        selection_->GetBlockName();
        Text1->setFocus();
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void frmenroll::View()
{
    grid_->load(db_, selection::chosenId(Combo1));
}

void frmenroll::viewReported()
{
    try {
        View();
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void frmenroll::Command4_Click()
{
    widgets::showMonthView(MonthView1, Command4, DTPicker1->date());
}

void frmenroll::MonthView1_DateClick(const QDate &date)
{
    DTPicker1->setDate(date);
    setGridCaption();
    MonthView1->hide();
    viewReported();
}

void frmenroll::MonthView1_Enter(const QDate &date)
{
    DTPicker1->setDate(date);
    MonthView1->hide();
}

void frmenroll::MSFlexGrid1_Click(const QModelIndex &index)
{
    // The first data row is never deleted by a click (a click on the heading
    // makes it the current row).
    if (!index.isValid() || index.row() == 0)
        return;
    if (msgBox(this, QStringLiteral("DO YOU WANT TO DELETE IT"), QStringLiteral("DELETE IT ?"),
               Icon::Question, Buttons::YesNo)
        != Answer::Yes)
        return;
    try {
        if (enrolment::deleteEnrolment(db_, grid_->enrollNo(index.row())) > 0)
            msgBox(this, QStringLiteral("This Record Deleted"), QStringLiteral("Deleted!!!"),
                   Icon::Information);
        else // another operator deleted it meanwhile: nothing was deleted here
            msgBox(this, QStringLiteral("This Record Does Not Exist"), AppTitle, Icon::Critical);
        if (!selection_->schoolName().isEmpty())
            View();
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void frmenroll::MSFlexGrid1_HeadingDblClick(int column)
{
    if (column < 0)
        return;
    if (column == sortColumn_) {
        ++sortOrder_;
        if (sortOrder_ == 3)
            sortOrder_ = 1;
    } else {
        sortOrder_ = 1;
    }
    sortColumn_ = qint16(column);
    DoColumnSort();
}

void frmenroll::DoColumnSort()
{
    MSFlexGrid1->setUpdatesEnabled(false);
    grid_->sortRows(sortColumn_, sortOrder_ == 2);
    MSFlexGrid1->setUpdatesEnabled(true);
}

} // namespace tamberlo
