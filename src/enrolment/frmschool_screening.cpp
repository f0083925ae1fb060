/*
 * Records one school screening. Add loads the type list and the school, sankul and center lists
 * and switches the buttons to entry state. The operator then types names and counts, and Save
 * checks them, turns each name into its code, refuses a school that already has a record, asks for
 * confirmation and inserts one ScreenedSchool row. Each name box is paired with a list through
 * SchoolScreeningTypeAhead; an id picked there is used first, and otherwise the typed text is
 * looked up. Save only works after Add, because EmptyBox empties the type list and Add is what
 * refills it.
 */
#include "enrolment/frmschool_screening.h"

#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "common/Selection.h"
#include "common/Widgets.h"
#include "enrolment/SchoolScreeningStore.h"
#include "enrolment/SchoolScreeningTypeAhead.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamberlo {

using widgets::named;

namespace {

// Width of the count columns of Screened_School.
constexpr int kCountLength = 10;
// Length limit of the School, Sankul and Center name boxes.
constexpr int kNameLength = 100;

// Builds one count box, limited to kCountLength characters and 90 pixels wide; any digit-only key
// rule is added by the caller.
QLineEdit *countBox(const QString &name, QWidget *parent)
{
    auto *box = named<QLineEdit>(name, parent);
    LengthLimit(box, kCountLength);
    box->setFixedWidth(90);
    return box;
}

// A "Boys"/"Girls" pair of count boxes in a captioned frame.
QGroupBox *countFrame(const QString &caption, QLineEdit *boys, QLineEdit *girls, QWidget *parent,
                      const QFont &labelFont)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setFont(labelFont);
    auto *row = new QHBoxLayout(frame);
    for (auto [label, box] : {std::pair{QStringLiteral("Boys"), boys},
                              std::pair{QStringLiteral("Girls"), girls}}) {
        auto *l = new QLabel(label, frame);
        l->setFont(labelFont);
        // The boxes are created under the entry frame and moved into this group box here, so that
        // they sit inside its caption.
        box->setParent(frame);
        row->addWidget(l);
        row->addWidget(box);
        row->addSpacing(12);
    }
    row->addStretch();
    return frame;
}

} // namespace

frmschool_screening::frmschool_screening(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("frmschool_screening"));
    setWindowTitle(QStringLiteral("School Screening"));
    // Closing destroys the window, so Close ends this screen's state rather than hiding it.
    setAttribute(Qt::WA_DeleteOnClose);

    const QFont labelFont = widgets::screenFont(9.75, true);
    const QFont boxFont = widgets::screenFont(8.25, true);

    auto *title = new QLabel(QStringLiteral("School Screening Program"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(widgets::screenFont(18, true));
    title->setAlignment(Qt::AlignCenter);

    auto *entry = new QGroupBox(this);
    entry->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(entry);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);

    DTPicker1 = widgets::datePicker(QStringLiteral("DTPicker1"), entry);
    Combo4 = named<QComboBox>(QStringLiteral("Combo4"), entry);
    Combo4->setMinimumWidth(180);
    Text4 = named<QLineEdit>(QStringLiteral("Text4"), entry);
    Text5 = named<QLineEdit>(QStringLiteral("Text5"), entry);
    Text6 = named<QLineEdit>(QStringLiteral("Text6"), entry);
    for (QLineEdit *box : {Text4, Text5, Text6})
        LengthLimit(box, kNameLength);
    List1 = named<QListWidget>(QStringLiteral("List1"), entry);
    List2 = named<QListWidget>(QStringLiteral("List2"), entry);
    List3 = named<QListWidget>(QStringLiteral("List3"), entry);
    Text1 = countBox(QStringLiteral("Text1"), entry);
    Text2 = countBox(QStringLiteral("Text2"), entry);
    Text3 = countBox(QStringLiteral("Text3"), entry);
    Text7 = countBox(QStringLiteral("Text7"), entry);
    Text8 = countBox(QStringLiteral("Text8"), entry);
    widgets::setFonts({DTPicker1, Combo4, Text4, Text5, Text6, List1, List2, List3, Text1, Text2,
                         Text3, Text7, Text8},
                        boxFont);

    auto label = [&](const QString &text) {
        auto *l = new QLabel(text, entry);
        l->setFont(labelFont);
        return l;
    };
    // Four grid columns: the name boxes span columns 1 to 3, and only columns 1 and 3 stretch.
    grid->addWidget(label(QStringLiteral("Screening Date")), 0, 0);
    grid->addWidget(DTPicker1, 0, 1);
    grid->addWidget(label(QStringLiteral("Type")), 0, 2, Qt::AlignRight);
    grid->addWidget(Combo4, 0, 3);
    grid->addWidget(label(QStringLiteral("School Name")), 1, 0);
    grid->addWidget(Text4, 1, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Sankul Name")), 2, 0);
    grid->addWidget(Text5, 2, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Center Name")), 3, 0);
    grid->addWidget(Text6, 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("No of Trained Teacher")), 4, 0);
    grid->addWidget(Text1, 4, 1, Qt::AlignLeft);
    auto *counts = new QHBoxLayout;
    counts->addWidget(countFrame(QStringLiteral("Total Child"), Text2, Text3, entry, labelFont));
    counts->addWidget(countFrame(QStringLiteral("Screened Child"), Text7, Text8, entry, labelFont));
    grid->addLayout(counts, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Command1 = named<QPushButton>(QStringLiteral("Command1"), this);
    Command1->setText(QStringLiteral("&Add"));
    Command2 = named<QPushButton>(QStringLiteral("Command2"), this);
    Command2->setText(QStringLiteral("Ca&ncel"));
    Command3 = named<QPushButton>(QStringLiteral("Command3"), this);
    Command3->setText(QStringLiteral("&Save"));
    Command4 = named<QPushButton>(QStringLiteral("Command4"), this);
    Command4->setText(QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {Command1, Command2, Command3, Command4}) {
        b->setFont(labelFont);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *column = new QVBoxLayout;
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(entry);
    column->addSpacing(8);
    column->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(column);
    centre->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    // The entry frame has a fixed width; the stretches on both sides centre it, together with the
    // title and buttons.
    entry->setFixedWidth(620);

    // Each type-ahead binds a name box to its list; its pickedId is read at Save by schoolCode,
    // sankulCode and centerCode.
    school_ = new SchoolScreeningTypeAhead(Text4, List1);
    sankul_ = new SchoolScreeningTypeAhead(Text5, List2);
    center_ = new SchoolScreeningTypeAhead(Text6, List3);
    // Only the trained-teacher box is limited to digit keys; the four child-count boxes take any
    // key up to kCountLength characters.
    NumberOnlyKey(Text1);

    // Tab order follows the screen from Add through the counts, then Cancel (Command2), Save
    // (Command3) and Close (Command4).
    QWidget *order[] = {Command1, DTPicker1, Combo4, Text4, Text5, Text6, Text1,
                        Text2, Text3, Text7, Text8, Command2, Command3, Command4};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &frmschool_screening::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmschool_screening::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmschool_screening::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmschool_screening::Command4_Click);

    // The window opens idle, with today's date, an empty type list and Add as the only enabled
    // entry button.
    DTPicker1->setDate(Clock::current().today());
    EmptyBox();
    toIdle();
}

// Clears the five counts and the type list, while the names and the date stay for the next school;
// because the type list is emptied, the next Save needs Add first.
void frmschool_screening::EmptyBox()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text7, Text8})
        box->clear();
    Combo4->clear();
}

// True when the store already holds a screening for this school code; Save uses it to refuse a
// second record.
bool frmschool_screening::CheckPairacy(const QString &schoolCode) const
{
    return school_screening::CheckPairacy(context_.MainConnection(), schoolCode);
}

// Each of these reruns the search of one type-ahead against its box's current text.
void frmschool_screening::scrollaccount1() { school_->search(); }
void frmschool_screening::scrollaccount2() { sankul_->search(); }
void frmschool_screening::scrollaccount3() { center_->search(); }

// The buttons switch to entry state before the lists are filled. If a later fill throws, the error
// is shown and the screen keeps that entry state with whatever lists were already filled.
void frmschool_screening::Command1_Click()
{
    try {
        EmptyBox();
        selection::fill(Combo4, selection::GetLocationName(context_.MainConnection()));
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        Command1->setEnabled(false);
        school_->fill(selection::GetSchool(context_.MainConnection()));
        sankul_->fill(school_screening::FillSankulList(context_.MainConnection()));
        center_->fill(school_screening::FillCenterList(context_.MainConnection()));
        DTPicker1->setFocus();
    } catch (const AppError &e) {
        showError(this, e);
    }
}

// Cancel clears the counts, the names and the type-ahead lists, but leaves the date and the type
// list; the type list is refilled by the next Add.
void frmschool_screening::Command2_Click()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->clear();
    school_->clear();
    sankul_->clear();
    center_->clear();
    toIdle();
    Command1->setFocus();
}

void frmschool_screening::Command3_Click()
{
    // ValidateEntry gives true when it has refused the entry, so here true means stop.
    if (ValidateEntry())
        return;
    try {
        // The school is resolved and checked for a duplicate before the sankul and center, so a
        // duplicate is reported even when a later name is wrong. A refusal keeps the entry state
        // so the operator can correct the box.
        const auto school = schoolCode();
        if (!school)
            return refuse(Text4, QStringLiteral("This School Name Does Not Exist"));
        if (CheckPairacy(school->toString())) {
            msgBox(this, QStringLiteral("This Record Already Exist"), QStringLiteral("Duplicate"),
                   Icon::Exclamation);
            EmptyBox();
            toIdle();
            return;
        }
        const auto sankul = sankulCode();
        if (!sankul)
            return refuse(Text5, QStringLiteral("This Sankul Name Does Not Exist"));
        const auto center = centerCode();
        if (!center)
            return refuse(Text6, QStringLiteral("This Center Name Does Not Exist"));

        // The school id is kept as text, while the sankul and center ids are turned into integers.
        // The counts go as typed text; ValidateEntry has already turned blanks into "0".
        school_screening::ScreenedSchool row;
        row.schoolId = school->toString();
        row.sankulId = sankul->toLongLong();
        row.centerId = center->toLongLong();
        row.screeningDate = DTPicker1->date();
        row.totalBoys = Text2->text();
        row.totalGirls = Text3->text();
        row.trainedTeachers = Text1->text();
        row.screenedBoys = Text7->text();
        row.screenedGirls = Text8->text();
        row.locationId = selection::chosenId(Combo4).toString();

        // Nothing is written before this confirmation.
        const Answer sure = msgBox(this, QStringLiteral("Are You Sure Want to Save it"),
                                   QStringLiteral("Sure ?"), Icon::Question, Buttons::YesNo);
        if (sure == Answer::Yes) {
            try {
                school_screening::insertScreenedSchool(context_.MainConnection(), row);
            } catch (const school_screening::DuplicateSchool &) {
                // Another operator registered the school while the question was open.
                msgBox(this, QStringLiteral("This Record Already Exist"), QStringLiteral("Duplicate"),
                       Icon::Exclamation);
                EmptyBox();
                toIdle();
                return;
            }
        }
        // Yes and No alike end the entry: the counts and the type are discarded.
        EmptyBox();
        toIdle();
        // The saved message follows toIdle, so the screen is already idle when it shows.
        if (sure == Answer::Yes)
            msgBox(this, QStringLiteral("This Record Saved"), QStringLiteral("Saved"),
                   Icon::Information);
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void frmschool_screening::Command4_Click()
{
    close();
}

// Refuses at the first blank name box, in the order School, Sankul, Center. It then writes "0"
// into each blank count and only after that checks the type. For example, with Girls blank and no
// type chosen, Girls becomes "0" and "Select Type" is shown.
bool frmschool_screening::ValidateEntry()
{
    const std::pair<QLineEdit *, QString> names[] = {
        {Text4, QStringLiteral("Enter School Name")},
        {Text5, QStringLiteral("Select Sankul Name")},
        {Text6, QStringLiteral("Select Center Name")},
    };
    for (const auto &[box, text] : names) {
        if (box->text().trimmed().isEmpty()) {
            refuse(box, text);
            return true;
        }
    }
    for (QLineEdit *box : {Text1, Text2, Text3, Text7, Text8}) {
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
    }
    if (Combo4->currentText().trimmed().isEmpty()) {
        refuse(Combo4, QStringLiteral("Select Type"));
        return true;
    }
    return false;
}

// Idle state: only Add can start an entry, and Save and Cancel are disabled until it does.
void frmschool_screening::toIdle()
{
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command1->setEnabled(true);
}

// An id picked from the list wins. Otherwise the typed name is looked up; the lookup reports "not
// found" as an AppError numbered like DbError::noCurrentRecord, which becomes nullopt. Other
// errors are rethrown to Save's handler.
std::optional<QVariant> frmschool_screening::schoolCode() const
{
    if (const QVariant picked = school_->pickedId(); picked.isValid())
        return picked;
    try {
        return QVariant(selection::GetSchoolCode(context_.MainConnection(), Text4->text()));
    } catch (const AppError &e) {
        if (e.number() == DbError::noCurrentRecord().number())
            return std::nullopt;
        throw;
    }
}

// Same order as schoolCode, but here the lookup returns an optional directly instead of throwing
// when the name is not found.
std::optional<QVariant> frmschool_screening::sankulCode() const
{
    if (const QVariant picked = sankul_->pickedId(); picked.isValid())
        return picked;
    if (const auto id = school_screening::GetSankulCode(context_.MainConnection(), Text5->text()))
        return QVariant(*id);
    return std::nullopt;
}

std::optional<QVariant> frmschool_screening::centerCode() const
{
    if (const QVariant picked = center_->pickedId(); picked.isValid())
        return picked;
    if (const auto id = school_screening::GetCenterCode(context_.MainConnection(), Text6->text()))
        return QVariant(*id);
    return std::nullopt;
}

// Shows a critical message under the application title, then puts the focus on the box that has to
// change.
void frmschool_screening::refuse(QWidget *focus, const QString &text)
{
    msgBox(this, text, AppTitle, Icon::Critical);
    focus->setFocus();
}

} // namespace tamberlo
