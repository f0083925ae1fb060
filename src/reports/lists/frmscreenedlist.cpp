/*
 * Builds the screened-children list screen and turns its choices into a lists::ScreenedListFilter.
 * Here the SelectionBlock serves only the type and school boxes and gets an empty letter string.
 * This class refills the centre box itself whenever the block reports a type pick, and
 * centreLetter_ records which letter the box was filled for. GetRpt checks the letter and checks
 * that the centre box still matches it. It then adds the optional school, the date range and the
 * eye condition from the three radio buttons, and passes the filter to lists::ScreenedList.
 */
#include "reports/lists/frmscreenedlist.h"

#include "common/KeyFilters.h"
#include "common/SelectionBlock.h"
#include "common/Widgets.h"
#include "reports/lists/ScreenedList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

ReportConfig frmscreenedlist::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Screened Child List");
    c.datePickers = true;
    c.exportCaption = QStringLiteral("&Export in Excel");
    return c;
}

frmscreenedlist::frmscreenedlist(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmscreenedlist"), configuration(), parent)
{
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Date"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("From"), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To"), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Select Type"), Frame1);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Select Center"), Frame1);
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Select School"), Frame1);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1, false);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame1, false);
    Combo3 = pickBox(QStringLiteral("Combo3"), Frame1, true);
    Label4->setBuddy(Combo1);
    Label5->setBuddy(Combo2);
    Label6->setBuddy(Combo3);

    Frame3 = widgets::named<QGroupBox>(QStringLiteral("Frame3"), Frame1);
    Frame3->setTitle(QStringLiteral("Eye Condition"));
    // The #Frame3 selector matches this box's object name, so the blue title does not spread to
    // other group boxes.
    Frame3->setStyleSheet(QStringLiteral("QGroupBox#Frame3::title { color: blue; }"));
    Option1 = widgets::named<QRadioButton>(QStringLiteral("Option1"), Frame3);
    Option1->setText(QStringLiteral("All"));
    Option2 = widgets::named<QRadioButton>(QStringLiteral("Option2"), Frame3);
    Option2->setText(QStringLiteral("Normal"));
    Option3 = widgets::named<QRadioButton>(QStringLiteral("Option3"), Frame3);
    Option3->setText(QStringLiteral("Defected"));
    // All is checked from the start, so one of the three options is always set when GetRpt reads
    // them.
    Option1->setChecked(true);
    auto *options = new QVBoxLayout(Frame3);
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addWidget(o);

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
    grid->addWidget(Label6, 2, 3);
    grid->addWidget(Combo3, 2, 4);
    grid->setColumnMinimumWidth(5, 16);
    // The Eye Condition box spans all three rows in column 6; columns 5 and 7 are 16-pixel gaps
    // around it, and column 9 takes the spare width.
    grid->addWidget(Frame3, 0, 6, 3, 1);
    grid->setColumnMinimumWidth(7, 16);
    grid->addLayout(buttonRow(), 2, 8);
    grid->setColumnStretch(9, 1);

    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo3);
    setTabOrder(Combo3, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Command4);
    setTabOrder(Command4, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, F1Book1);
    DTPicker1->setFocus();

    // The block serves the type and school boxes; the centre box is this
    // screen's own, since no programme narrows letter A and no centre pick
    // narrows the schools.
    selection_ = new SelectionBlock(this, db(), {.type = Combo1, .school = Combo3}, QString());
    // Each type pick refills the centre box inside guarded, so a failing lookup is handled like
    // the constructor's.
    connect(selection_, &SelectionBlock::typePicked, this, [this] { guarded([this] { fillCentres(); }); });
    NoTypingKey(Combo3);

    guarded([this] {
        selection_->GetLocationName();
        selection_->GetSchool();
    });
}

// Letter A lists every screening centre rather than one programme's, as there is no programme box.
// centreLetter_ is set only after the fill has returned, so a fill that throws leaves the old
// letter in place, and GetRpt then refuses the old box.
void frmscreenedlist::fillCentres()
{
    const QString letter = selection::chosenId(Combo1).toString().trimmed();
    if (letter == QLatin1String("V"))
        selection::fill(Combo2, selection::GetVisionCenterName(db()));
    else if (letter == QLatin1String("A"))
        selection::fill(Combo2, lists::allScreeningCentres(db()));
    else if (letter == QLatin1String("H"))
        selection::fill(Combo2, selection::GetHospitalName(db()));
    else
        return; // no centres of that type: the box stays as it was
    centreLetter_ = letter;
}

QString frmscreenedlist::reportTitle() const
{
    return DateRangeTitle(QStringLiteral("List of Screened Child"), DTPicker1->date(), DTPicker2->date());
}

ReportResult frmscreenedlist::GetRpt()
{
    lists::ScreenedListFilter filter;
    // Only V, A and H have a centre list; any other letter fails with a DbError that names the
    // type.
    filter.letter = selection_->GetLocationCode();
    if (filter.letter != QLatin1String("V") && filter.letter != QLatin1String("A")
        && filter.letter != QLatin1String("H"))
        throw DbError(5, QStringLiteral("There is no list of screened children for the location type %1")
                             .arg(selection_->typeName()));
    // The centre chosen, among the centres of the chosen type.
    const QVariant centre = selection::chosenId(Combo2);
    // Example: the box was filled for V, then H was picked and filling the hospitals failed.
    // centreLetter_ is still "V", so the no-current-record error is thrown instead of a vision
    // centre's id going out as a hospital's. An invalid id, with nothing picked, fails the same
    // way.
    if (centreLetter_ != filter.letter || !centre.isValid())
        throw DbError::noCurrentRecord();
    filter.centreId = centre.toString().trimmed();
    // An empty school box lists every school; any other text must name a school
    // of its list.
    if (!Combo3->currentText().trimmed().isEmpty())
        filter.schoolId = selection_->GetScode();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    // Normal and Defected are tested first; with Option1 checked neither matches, and the filter
    // asks for All.
    filter.condition = Option2->isChecked()   ? lists::EyeCondition::Normal
                       : Option3->isChecked() ? lists::EyeCondition::Defected
                                              : lists::EyeCondition::All;
    return lists::ScreenedList(db(), filter, sheet());
}

} // namespace tamberlo
