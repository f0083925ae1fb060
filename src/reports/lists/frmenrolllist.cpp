/*
 * Builds the enrolled-children list screen and turns its choices into a lists::EnrolledListFilter.
 * The constructor lays out the date pickers and four pick boxes in Frame1. It then hands the
 * programme, type, centre and school boxes to a SelectionBlock, which fills and links them; the
 * letters "VAH" are passed along with them. GetRpt asks that block for the chosen letter, the
 * centre id of that letter and, if one is typed, the school. It adds the date range and passes
 * everything to lists::EnrolledList to write the sheet.
 */
#include "reports/lists/frmenrolllist.h"

#include "common/FocusGuard.h"
#include "common/KeyFilters.h"
#include "common/Widgets.h"
#include "common/SelectionBlock.h"
#include "reports/lists/EnrolledList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

// Static because the constructor calls it in its initialiser list, to give ReportFrame its
// settings before this object is built.
ReportConfig frmenrolllist::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("List of Enrolled Child");
    c.datePickers = true;
    c.exportCaption = QStringLiteral("&Export in Excel");
    return c;
}

// Frame1, DTPicker1, DTPicker2, Command1 to Command4 and F1Book1 are not created here; they come
// from ReportFrame.
frmenrolllist::frmenrolllist(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmenrolllist"), configuration(), parent)
{
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Date"), Frame1);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("From"), Frame1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To"), Frame1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Select Type"), Frame1);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Select Center"), Frame1);
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Select School"), Frame1);
    Label7 = label(QStringLiteral("Label7"), QStringLiteral("Programme"), Frame1);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1, false);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame1, false);
    Combo3 = pickBox(QStringLiteral("Combo3"), Frame1, true);
    Combo4 = pickBox(QStringLiteral("Combo4"), Frame1, false);
    Label4->setBuddy(Combo1);
    Label5->setBuddy(Combo2);
    Label6->setBuddy(Combo3);
    Label7->setBuddy(Combo4);

    // Columns 2 and 5 are empty 16-pixel gaps between the date, pick-box and school groups;
    // stretching column 7 keeps the groups packed to the left.
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DTPicker1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(DTPicker2, 2, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(Label7, 0, 3);
    grid->addWidget(Combo4, 0, 4);
    grid->addWidget(Label4, 1, 3);
    grid->addWidget(Combo1, 1, 4);
    grid->addWidget(Label5, 2, 3);
    grid->addWidget(Combo2, 2, 4);
    grid->setColumnMinimumWidth(5, 16);
    grid->addWidget(Label6, 0, 6);
    grid->addWidget(Combo3, 1, 6);
    grid->addLayout(buttonRow(), 2, 6);
    grid->setColumnStretch(7, 1);

    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, F1Book1);
    setTabOrder(F1Book1, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Combo3);
    setTabOrder(Combo3, Command4);
    setTabOrder(Command4, Combo4);
    DTPicker1->setFocus();

    // The block gets the boxes by role; the letters "VAH" are the location types its type pick may
    // offer.
    selection_ = new SelectionBlock(
        this, db(), {.programme = Combo4, .type = Combo1, .centre = Combo2, .school = Combo3},
        QStringLiteral("VAH"));
    NoTypingKey(Combo3);
    selection_->RequireLocationType();
    // Close is always reachable, even from an empty type box.
    FocusGuard::of(this)->exempt(Command3);

    // The programme box is filled first, then the locations and schools; an exception from one
    // fill ends the lambda, so the boxes after it stay unfilled.
    guarded([this] {
        selection_->GetProgrammeName();
        selection_->GetLocationName();
        selection_->GetSchool();
    });
}

QString frmenrolllist::reportTitle() const
{
    return DateRangeTitle(QStringLiteral("List of Enrolled Child"), DTPicker1->date(), DTPicker2->date());
}

ReportResult frmenrolllist::GetRpt()
{
    // Each letter has its own centre getter; for example, letter "H" reads the centre box through
    // GetHcode. A letter outside V, A and H is refused with a DbError before the school or the
    // dates are read.
    lists::EnrolledListFilter filter;
    filter.letter = selection_->GetLocationCode();
    // The centre chosen, of the chosen type.
    if (filter.letter == QLatin1String("V"))
        filter.centreId = selection_->GetVcode();
    else if (filter.letter == QLatin1String("A"))
        filter.centreId = selection_->GetACode();
    else if (filter.letter == QLatin1String("H"))
        filter.centreId = selection_->GetHcode();
    else
        throw DbError(5, QStringLiteral("There is no list of enrolled children for the location type %1")
                             .arg(selection_->typeName()));
    // An empty school box lists every school; any other text must name a school
    // of its list.
    if (!Combo3->currentText().trimmed().isEmpty())
        filter.schoolId = selection_->GetScode();
    // The dates go in as picked; this method does not compare From with To.
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    return lists::EnrolledList(db(), filter, sheet());
}

} // namespace tamberlo
