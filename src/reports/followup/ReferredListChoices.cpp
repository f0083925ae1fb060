/*
 * Creates the selection controls of the referred-children and spectacle lists inside the given
 * frame, and keeps only the block or the state picker visible for the chosen tab. The constructor
 * builds the tab bar, labels, pick boxes and radio buttons, runs showTab once and then on every
 * tab change. fill loads the boxes from the database, check rejects an empty pick, and selection
 * turns the picks into an ExamListSelection. showTab, check and selection all branch on the key
 * that tabKey reads from the current tab's data.
 */
#include "reports/followup/ReferredListChoices.h"

#include "common/Messages.h"
#include "common/Selection.h"
#include "common/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>

namespace tamberlo::followup {

using widgets::label;
using widgets::named;
using widgets::pickBox;

namespace {

// Stored as tab data so that the tab is tested by key rather than by caption or index.
const QString BlockKey = QStringLiteral("block");
const QString StateKey = QStringLiteral("state");

// Returns the id of the picked row, or throws DbError::noCurrentRecord when the id is invalid
// because nothing is picked.
QVariant requiredId(const QComboBox *box)
{
    const QVariant id = selection::chosenId(box);
    if (!id.isValid())
        throw DbError::noCurrentRecord();
    return id;
}

} // namespace

// Parented to the screen, so this object and its tab-change connection live exactly as long as the
// screen does.
ReferredListChoices::ReferredListChoices(QWidget *screen, QWidget *frame, const QString &hospitalCaption,
                                         const QString &campCaption)
    : QObject(screen), screen_(screen)
{
    TabStrip1 = named<QTabBar>(QStringLiteral("TabStrip1"), frame);
    TabStrip1->addTab(QStringLiteral("Block Wise"));
    // The data indexes 0 and 1 must follow the order of the addTab calls.
    TabStrip1->setTabData(0, BlockKey);
    TabStrip1->addTab(QStringLiteral("State Wise"));
    TabStrip1->setTabData(1, StateKey);
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Date"), frame);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("From : "), frame);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("To : "), frame);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Select Block"), frame);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("Select State"), frame);
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Select Center Type"), frame);
    Combo1 = pickBox(QStringLiteral("Combo1"), frame);
    Combo2 = pickBox(QStringLiteral("Combo2"), frame);
    Combo4 = pickBox(QStringLiteral("Combo4"), frame);
    Label4->setBuddy(Combo1);
    Label5->setBuddy(Combo2);
    Label6->setBuddy(Combo4);
    Option1 = named(new QRadioButton(hospitalCaption, frame), QStringLiteral("Option1"));
    Option2 = named(new QRadioButton(campCaption, frame), QStringLiteral("Option2"));
    // Hospital is the default, so selection reports camp as false until Option2 is checked.
    Option1->setChecked(true);

    // Called directly because the connection below is made only after the tabs exist; this hides
    // the state picker while the first tab is current.
    showTab();
    connect(TabStrip1, &QTabBar::currentChanged, this, &ReferredListChoices::showTab);
}

void ReferredListChoices::showTab()
{
    const QString key = tabKey();
    // With no current tab the key is empty, and the visibility is left as it is.
    if (key != BlockKey && key != StateKey)
        return;
    const bool block = key == BlockKey;
    Label4->setVisible(block);
    Combo1->setVisible(block);
    Label5->setVisible(!block);
    Combo2->setVisible(!block);
}

void ReferredListChoices::fill(const Db &db)
{
    selection::fill(Combo1, selection::GetBlockName(db));
    selection::fill(Combo2, selection::choicesOf(
                                db, QStringLiteral("SELECT State_Name, State_Code FROM State_Master ORDER BY State_Name")));
    selection::fill(Combo4, selection::GetLocationName(db));
}

QString ReferredListChoices::tabKey() const
{
    return TabStrip1->tabData(TabStrip1->currentIndex()).toString();
}

bool ReferredListChoices::check() const
{
    // Returns false so that each failing test can end check with a single return.
    auto refuse = [this](QComboBox *box, const QString &message) {
        msgBox(screen_, message, AppTitle, Icon::Critical);
        box->setFocus();
        return false;
    };
    const QString key = tabKey();
    // Only the box of the chosen tab is tested, so the hidden box may be empty; the centre type is
    // required on both tabs.
    if (key == BlockKey && Combo1->currentText().trimmed().isEmpty())
        return refuse(Combo1, QStringLiteral("select Block Name"));
    if (key == StateKey && Combo2->currentText().trimmed().isEmpty())
        return refuse(Combo2, QStringLiteral("select State Name"));
    if (Combo4->currentText().trimmed().isEmpty())
        return refuse(Combo4, QStringLiteral("Select Center Type"));
    return true;
}

QString ReferredListChoices::centreTypeName() const
{
    return Combo4->currentText().trimmed();
}

ExamListSelection ReferredListChoices::selection(const QDate &from, const QDate &to) const
{
    ExamListSelection s;
    // Any key other than "block" is treated as the state tab and reads Combo2.
    const bool block = tabKey() == BlockKey;
    s.place = block ? ExamListSelection::Place::Block : ExamListSelection::Place::State;
    s.placeCode = requiredId(block ? Combo1 : Combo2).toLongLong();
    // The letter comes from the centre type's id, not from its displayed text.
    s.letter = requiredId(Combo4).toString().trimmed();
    s.from = from;
    s.to = to;
    s.camp = Option2->isChecked();
    return s;
}

} // namespace tamberlo::followup
