/*
 * Builds the hospital examination screen on top of ExamEntry and adds editing of a saved record.
 * The constructor lays out the place boxes, sets up a SelectionBlock over programme, type, centre
 * and school, connects the edit controls and finally calls Form_Load. The base screen calls back
 * into fillPlaces, GetList, completeRecord, afterSave and entryReset. For editing, Enter in Text1
 * refills the screen and loads the examination of that enrolment number into the boxes. It also
 * keeps the record number in editRecordNo_, which Command14_Click writes back after confirmation.
 */
#include "records/frmchildrecord.h"

#include "common/Messages.h"
#include "common/SelectionBlock.h"
#include "common/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tamberlo {

using widgets::named;

frmchildrecord::frmchildrecord(const ScreenContext &context, QWidget *parent)
    : ExamEntry(context, ExamTables::hospital(), parent)
{
    setObjectName(QStringLiteral("frmchildrecord"));
    setWindowTitle(QStringLiteral("Child examination record"));

    Combo14 = widgets::pickBox(QStringLiteral("Combo14"));
    // Combo1 belongs to ExamEntry and already exists here, so the programme box can copy its font.
    Combo14->setFont(Combo1->font());
    auto label = [](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    // The place rows are stacked in the base screen's grid. Row 6 takes the spare height, which
    // keeps the rows packed at the top.
    QGridLayout *g = placeGrid();
    g->addWidget(label(QStringLiteral("Date"), DTPicker1), 0, 0);
    g->addLayout(dateRow(), 0, 1);
    g->addWidget(label(QStringLiteral("Programme"), Combo14), 1, 0);
    g->addWidget(Combo14, 1, 1);
    g->addWidget(label(QStringLiteral("Type"), Combo12), 2, 0);
    g->addWidget(Combo12, 2, 1);
    g->addWidget(label(QStringLiteral("Center Name"), Combo1), 3, 0);
    g->addWidget(Combo1, 3, 1);
    g->addWidget(label(QStringLiteral("School Name"), Combo13), 4, 0);
    g->addWidget(Combo13, 4, 1);
    g->addWidget(Command12, 4, 2);
    g->addWidget(label(QStringLiteral("Select Enroll No."), Combo2), 5, 0);
    g->addWidget(Combo2, 5, 1);
    g->setRowStretch(6, 1);

    Command13 = named(new QPushButton(QStringLiteral("&Edit")), QStringLiteral("Command13"));
    Text1 = named<QLineEdit>(QStringLiteral("Text1"));
    Text1->setFont(Combo1->font());
    Command14 = named(new QPushButton(QStringLiteral("&Update")), QStringLiteral("Command14"));
    extraRow()->addWidget(Command13);
    extraRow()->addWidget(Text1);
    extraRow()->addWidget(Command14);
    extraRow()->addStretch(1);
    orderTabs({DTPicker1, Command1, Combo14, Combo12, Combo1, Combo13, Command12, Combo2},
              {Command13, Text1, Command14});

    // The selection block is built only after every box it drives exists, and before Form_Load,
    // which runs last once all connections are made.
    selection_ = new SelectionBlock(this, db_,
                                    {.programme = Combo14, .type = Combo12, .centre = Combo1, .school = Combo13});
    connect(Command13, &QPushButton::clicked, this, &frmchildrecord::Command13_Click);
    connect(Text1, &QLineEdit::returnPressed, this, &frmchildrecord::Text1_Enter);
    connect(Command14, &QPushButton::clicked, this, &frmchildrecord::Command14_Click);

    Form_Load();
}

void frmchildrecord::entryReset()
{
    editRecordNo_.clear();
    Command14->setEnabled(false);
}

void frmchildrecord::fillPlaces()
{
    // Refills programme, school and location type from the database, then passes the centre names
    // to the selection block.
    selection_->GetProgrammeName();
    selection_->GetSchool();
    selection_->GetLocationName();
    selection_->showOtherCentres(records::GetCenterName(db_));
}

QWidget *frmchildrecord::firstPlaceBox() const
{
    return Combo14;
}

void frmchildrecord::GetList()
{
    const QString school = Combo13->currentText().trimmed();
    const QString letter = selection_->GetLocationCode();
    QString centre;
    // Each of the four location letters has its own centre-code lookup. Any other letter throws,
    // and the caller's handler reports it.
    if (letter == QLatin1String("V"))
        centre = selection_->GetVcode();
    else if (letter == QLatin1String("A"))
        centre = selection_->GetACode();
    else if (letter == QLatin1String("H"))
        centre = selection_->GetHcode();
    else if (letter == QLatin1String("S"))
        centre = selection_->GetSSCode();
    else
        throw DbError(GenericFailure, QStringLiteral("The children of this location type cannot be listed."));
    // A blank school name sends an empty school id instead of looking one up.
    const QString schoolId = school.isEmpty() ? QString() : selection_->GetScode();
    listChildren(records::childrenToExamine(db_, letter, centre, schoolId), QStringLiteral("No Any Defected Child"));
}

void frmchildrecord::completeRecord(records::ExamRecord &r)
{
    // New records carry the operator's user code; Command14_Click stamps updates the same way.
    r.codedBy = context_.GetUserCode();
}

void frmchildrecord::afterSave()
{
    EmptyBox();
    // After a save the list can be fetched again, and focus returns to the button beside the
    // school box.
    Command7->setEnabled(true);
    Command12->setFocus();
}

void frmchildrecord::Command13_Click()
{
    // Edit only empties and focuses the number box; nothing is loaded until Enter is pressed
    // there.
    Text1->clear();
    Text1->setFocus();
}

void frmchildrecord::Text1_Enter()
{
    try {
        // The screen is emptied and its lists refilled before loading, so the record lands on
        // fresh pick lists. Label19 also gets back its plain caption before any Paid or Free
        // remark is appended.
        EmptyBox();
        fillPlaces();
        fillPickLists();
        Label19->setText(SpectacleCaption);
        if (GetDetailsForUpdate())
            Command14->setEnabled(true);
        Command1->setFocus();
    } catch (const AppError &e) {
        // Any failure forgets the loaded record, so Update stays disabled.
        entryReset();
        showError(this, e);
    }
}

bool frmchildrecord::GetDetailsForUpdate()
{
    const QString enrollNo = Text1->text().trimmed();
    // The child details are cleared before the lookup, so an unknown number leaves no earlier
    // child on show.
    details().clear();
    const std::optional<records::LoadedExam> x = records::loadExamination(db_, enrollNo);
    if (!x) {
        msgBox(this, QStringLiteral("Record not exist!"), QStringLiteral("Wrong input"), Icon::Information);
        EmptyBox();
        return false;
    }
    details().fill(db_, enrollNo);
    // A record without a valid date keeps whatever date the picker already shows.
    if (x->date.isValid())
        DTPicker1->setDate(x->date);
    showPlace(*x);
    (x->defected ? Option4 : Option3)->setChecked(true);
    showValue(Combo7, x->reSph);
    showValue(Combo8, x->reCyl);
    showValue(Combo9, x->reAxis);
    showValue(Combo10, x->reVa);
    showValue(Combo3, x->leSph);
    showValue(Combo4, x->leCyl);
    showValue(Combo5, x->leAxis);
    showValue(Combo6, x->leVa);

    // Each diagnosis is moved as the operator moves it, after its category is
    // picked; one whose category or master row is gone is listed as selected
    // all the same, so that the update keeps it.
    for (const records::LoadedDiagnosis &d : x->diagnoses) {
        // The category is picked only when the stored value is a real, non-null value; the
        // diagnosis list then moves as it does for the operator.
        if (d.categoryCode.isValid() && !d.categoryCode.isNull())
            pickById(Combo11, d.categoryCode.toString());
        // When the code is not among the offered entries, it is added straight to the selected
        // list under its name, or under its number when the name is empty (code 17 shows as "17").
        if (!moveByCode(List3, List1, d.code))
            addEntry(List1, d.name.isEmpty() ? QString::number(d.code) : d.name, d.code);
    }
    for (const records::LoadedTreatment &t : x->treatments) {
        if (!moveByCode(List4, List2, t.code))
            addEntry(List2, t.description.isEmpty() ? QString::number(t.code) : t.description, t.code);
        // Each treatment with a remark appends its suffix, so two paid treatments give the caption
        // " :- Paid" twice. Any other remark leaves the options and caption as they are.
        if (t.remark == QLatin1String("P")) {
            Option1->setChecked(true);
            Label19->setText(Label19->text() + QStringLiteral(" :- Paid"));
        } else if (t.remark == QLatin1String("F")) {
            Option2->setChecked(true);
            Label19->setText(Label19->text() + QStringLiteral(" :- Free"));
        }
        Label19->show();
    }
    // The record number is set last, so a throw anywhere above reaches Text1_Enter's handler with
    // no number kept.
    editRecordNo_ = QString::number(x->recordNo);
    return true;
}

void frmchildrecord::showPlace(const records::LoadedExam &x)
{
    // Shown for information only: nothing of the place is written back. The
    // screening centres of programmes (letters A and S) show under the school
    // type; vision centres and hospitals under their own.
    pickById(Combo14, x.programmeCode);
    const QString letter = x.letter == QLatin1String("A") ? QStringLiteral("S") : x.letter;
    // The centre is looked for only when the type could be picked.
    if (pickById(Combo12, letter))
        pickById(Combo1, x.centreId);
    // A school that is not in the list is shown by name in the edit text.
    if (!pickById(Combo13, x.schoolId))
        Combo13->setEditText(x.schoolName);
}

void frmchildrecord::Command14_Click()
{
    // Without a loaded record Update does nothing, even if the button is somehow reached.
    if (editRecordNo_.isEmpty())
        return;
    if (msgBox(this, QStringLiteral("Are You Sure Want to Edit"), QStringLiteral("Sure ?"), Icon::Question,
               Buttons::YesNo) != Answer::Yes)
        return;
    try {
        // The record is rebuilt from the boxes as they stand now.
        records::ExamRecord r = enteredRecord();
        r.codedBy = context_.GetUserCode();
        // A false result means the record no longer exists; it is forgotten so that Update turns
        // off.
        if (!records::updateExamination(db_, editRecordNo_.toLongLong(), r)) {
            entryReset();
            msgBox(this, QStringLiteral("Record not exist!"), AppTitle, Icon::Critical);
            return;
        }
        msgBox(this, QStringLiteral("This Record Updated!"), QStringLiteral("Updated"), Icon::Information);
        // After a successful update the screen and the number box are emptied, ready for the next
        // number.
        EmptyBox();
        Text1->clear();
        Text1->setFocus();
    } catch (const AppError &e) {
        // On an error the loaded record is kept, so the update can be tried again.
        showError(this, e);
    }
}

} // namespace tamberlo
