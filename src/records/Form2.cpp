/*
 * Builds the camp configuration of the examination entry. The constructor lays the date row, type,
 * sankul, school, List button and enrolment box into the shared place grid, hands the type and
 * school boxes to a SelectionBlock, and ends with Form_Load. Picking a sankul refills the school
 * box, List reads the chosen school's children, and a save takes the sankul and school from these
 * boxes into the record.
 */
#include "records/Form2.h"

#include "common/Messages.h"
#include "common/Selection.h"
#include "common/SelectionBlock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamberlo {

Form2::Form2(const ScreenContext &context, QWidget *parent) : ExamEntry(context, ExamTables::camp(), parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("OS Camp"));

    // Each label gets its box as buddy, so its mnemonic moves the focus to that box.
    auto label = [](const QString &name, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };
    QGridLayout *g = placeGrid();
    g->addWidget(label(QStringLiteral("DateLabel"), QStringLiteral("Date"), DTPicker1), 0, 0);
    g->addLayout(dateRow(), 0, 1);
    auto *type = new QHBoxLayout;
    type->addWidget(label(QStringLiteral("Label20"), QStringLiteral("Type"), Combo12));
    type->addWidget(Combo12, 1);
    g->addLayout(type, 0, 2);
    g->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Sankul Name"), Combo1), 1, 0);
    g->addWidget(Combo1, 1, 1);
    g->addWidget(label(QStringLiteral("Label21"), QStringLiteral("School Name"), Combo13), 2, 0);
    g->addWidget(Combo13, 2, 1);
    g->addWidget(Command12, 2, 2, Qt::AlignLeft);
    g->addWidget(label(QStringLiteral("EnrollLabel"), QStringLiteral("Select Enroll No."), Combo2), 3, 0);
    g->addWidget(Combo2, 3, 1);
    g->setRowStretch(4, 1);
    // The tail is empty: after the shared controls the tab order ends.
    orderTabs({DTPicker1, Command1, Combo12, Combo1, Combo13, Command12, Combo2}, {});

    // The type box is offered but decides nothing: no letter fills a centre list.
    selection_ = new SelectionBlock(this, db_, {.type = Combo12, .school = Combo13}, QString());
    // activated fires only on a user's pick, not when the box is filled in code.
    connect(Combo1, &QComboBox::activated, this, &Form2::Combo1_Click);

    Form_Load();
}

void Form2::EmptyBox()
{
    ExamEntry::EmptyBox();
    // Filling with no choices clears the three place boxes the base emptying does not touch.
    for (QComboBox *box : {Combo1, Combo12, Combo13})
        selection::fill(box, {});
}

void Form2::fillPlaces()
{
    // The sankul box is filled here; the selection block fills the school and location boxes after
    // it.
    selection::fill(Combo1, records::GetSankulName(db_));
    selection_->GetSchool();
    selection_->GetLocationName();
}

QWidget *Form2::firstPlaceBox() const
{
    return Combo12;
}

void Form2::Combo1_Click()
{
    try {
        // When GetScName fails the fill is never reached, so the school box keeps its old entries
        // and the error is shown.
        selection::fill(Combo13, records::GetScName(db_, selection::chosenId(Combo1)));
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void Form2::GetList()
{
    // The result is not used: with no child the notice is shown and the box stays empty.
    listChildren(records::childrenForCamp(db_, selection_->GetScode()), QStringLiteral("No Any Child"));
}

void Form2::completeRecord(records::ExamRecord &r)
{
    // The sankul and school come from the boxes at save time, not from when the list was made.
    r.sankulId = selection::chosenId(Combo1).toLongLong();
    r.schoolId = selection_->GetSchoolCode();
}

void Form2::afterSave()
{
    // Emptying keeps the date, so consecutive camp records share it; Add and Cancel stay enabled
    // while Save waits for the next Add.
    EmptyBox();
    Command6->setEnabled(true);
    Command7->setEnabled(true);
    Command8->setEnabled(false);
    Command6->setFocus();
}

} // namespace tamberlo
