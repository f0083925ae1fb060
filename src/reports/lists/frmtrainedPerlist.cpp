/*
 * Builds the trained-person screen, which makes lists through lists::personsOfCentre and
 * lists::personsOfArea. Picking a person type fills the centre box with schools or anganwadi
 * centres. The block and programme boxes, with their Show buttons, sit in a strip above the frame.
 * checkBeforeGet runs the statement for the current grouping_ into pending_, and GetRpt moves it
 * out and writes it with lists::writePersons. The Show buttons set grouping_ to Block or Programme
 * for one Get only.
 */
#include "reports/lists/frmtrainedPerlist.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/lists/NamedEntry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamberlo {

using namespace sheet;

using widgets::label;
using widgets::pickBox;

namespace {

// These are compared with the chosen type code (Combo2's id), not with its description; the area
// lists take the description instead.
const QString TeacherCode = QStringLiteral("TEACHER");
const QString AnganwadiWorkerCode = QStringLiteral("AWW");

// The picture of the button beside the block filter: a small bar chart.
QIcon barChartIcon()
{
    // Three 5-pixel-wide bars stand on the line y = 22 at x = 3, 10 and 17; for example, the
    // middle bar is 18 high and runs from y = 4 to 22.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(0, 0, 192), QColor(192, 0, 0), QColor(0, 128, 0)};
    const int heights[] = {10, 18, 14};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(3 + 7 * i, 22 - heights[i], 5, heights[i]);
    }
    p.setPen(Qt::black);
    p.drawLine(1, 22, 23, 22);
    return QIcon(pixmap);
}

} // namespace

// Title rows use columns 2 and 3. Print is off when the screen opens and comes on after a Get only
// if the list has rows.
ReportConfig frmtrainedPerlist::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("List of Trained Person");
    c.titleRows.hospitalColumn = 2;
    c.titleRows.extraTitleColumn = 2;
    c.titleRows.fitTitleFirstColumn = 2;
    c.titleRows.fitTitleLastColumn = 3;
    c.printAction = true;
    c.stagingFile = QStringLiteral("Person.xls");
    c.landscape = false;
    c.printEnabledAtOpening = false;
    c.enablePrintAfterGet = true;
    c.enablePrintOnlyWithRows = true;
    c.exportCaption = QStringLiteral("&Export To Excel");
    return c;
}

frmtrainedPerlist::frmtrainedPerlist(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("frmtrainedPerlist"), configuration(), parent)
{
    // The block and programme filters, in a strip above the frame.
    Label6 = label(QStringLiteral("Label6"), QStringLiteral("Block Name"), this);
    Combo3 = pickBox(QStringLiteral("Combo3"), this, true);
    Command5 = widgets::named<QPushButton>(QStringLiteral("Command5"), this);
    Command5->setText(QStringLiteral("Show"));
    Command6 = widgets::named<QPushButton>(QStringLiteral("Command6"), this);
    Command6->setIcon(barChartIcon());
    Command6->setIconSize(QSize(24, 24));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Programme"), this);
    Combo4 = pickBox(QStringLiteral("Combo4"), this, true);
    Command7 = widgets::named<QPushButton>(QStringLiteral("Command7"), this);
    Command7->setText(QStringLiteral("Show"));
    // With autoDefault off, none of the three buttons becomes the default button that Enter
    // presses.
    for (QPushButton *b : {Command5, Command6, Command7})
        b->setAutoDefault(false);
    Label6->setBuddy(Combo3);
    Label3->setBuddy(Combo4);

    auto *strip = new QHBoxLayout;
    strip->addWidget(Label6);
    strip->addWidget(Combo3);
    strip->addWidget(Command5);
    strip->addWidget(Command6);
    strip->addSpacing(24);
    strip->addWidget(Label3);
    strip->addWidget(Combo4);
    strip->addWidget(Command7);
    strip->addStretch(1);
    // Assumes ReportFrame's own layout is a QVBoxLayout; index 0 puts the strip above everything
    // in it.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, strip);

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Person Type"), Frame1);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Select Center Name "), Frame1);
    Combo2 = pickBox(QStringLiteral("Combo2"), Frame1, false);
    Combo1 = pickBox(QStringLiteral("Combo1"), Frame1, false);
    Label2->setBuddy(Combo2);
    Label1->setBuddy(Combo1);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Combo2, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->setColumnMinimumWidth(2, 24);
    grid->addWidget(Command1, 0, 4);
    grid->addWidget(Command2, 1, 4);
    grid->addWidget(Command4, 2, 3);
    grid->addWidget(Command3, 2, 4);
    grid->setColumnStretch(5, 1);

    setTabOrder(Combo2, Combo1);
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, F1Book1);
    setTabOrder(F1Book1, Combo3);
    setTabOrder(Combo3, Command5);
    setTabOrder(Command5, Command6);
    setTabOrder(Command6, Command7);
    setTabOrder(Command7, Combo4);
    Combo2->setFocus();

    // activated fires only on a user's pick, not when the box is filled in code, so the centre box
    // is refilled only when a type is chosen by hand.
    connect(Combo2, &QComboBox::activated, this, [this] { guarded([this] { fillCentres(); }); });
    connect(Command5, &QPushButton::clicked, this, &frmtrainedPerlist::showBlockList);
    connect(Command7, &QPushButton::clicked, this, &frmtrainedPerlist::showProgrammeList);

    // The centre box is not filled here; it stays empty until a type is picked.
    guarded([this] {
        selection::fill(Combo2, lists::personTypes(db()));
        selection::fill(Combo3, selection::GetBlockName(db()));
        selection::fill(Combo4, selection::GetAllProgrammeNames(db()));
    });
}

QString frmtrainedPerlist::GetPersonTypeCode() const
{
    return selection::chosenId(Combo2).toString().trimmed();
}

void frmtrainedPerlist::fillCentres()
{
    const QString type = GetPersonTypeCode();
    if (type == AnganwadiWorkerCode)
        selection::fill(Combo1, lists::anganwadiCentres(db()));
    else if (type == TeacherCode)
        selection::fill(Combo1, selection::GetSchool(db()));
    else
        return; // no centres of that type: the box stays as it was
    centreType_ = type;
}

QString frmtrainedPerlist::GetCenterCode() const
{
    const QString type = GetPersonTypeCode();
    if (type != TeacherCode && type != AnganwadiWorkerCode)
        return {};
    const QVariant id = selection::chosenId(Combo1);
    // Until a type has been picked, centreType_ is empty, so a teacher or anganwadi worker type
    // throws even if Combo2 shows one. If refilling fails, centreType_ keeps the old type, and the
    // stale box is refused rather than a school's id going out as an AW_ID.
    if (centreType_ != type || !id.isValid())
        throw DbError::noCurrentRecord();
    return id.toString().trimmed();
}

QString frmtrainedPerlist::reportTitle() const
{
    // For example, type TEACHER and centre text C give "LIST OF TRAINED TEACHER OF C"; with no
    // centre text, the " OF" part is left out.
    QString title = QStringLiteral("LIST OF TRAINED ") + Combo2->currentText().trimmed();
    if (const QString centre = Combo1->currentText().trimmed(); !centre.isEmpty())
        title += QStringLiteral(" OF ") + centre;
    return title;
}

bool frmtrainedPerlist::checkBeforeGet()
{
    // Cleared first, so a lookup that throws leaves no list from an earlier Get behind.
    pending_.reset();
    return guarded([this] {
        if (grouping_ == Grouping::Centre) {
            pending_ = lists::personsOfCentre(db(), GetCenterCode());
            return;
        }
        lists::PersonAreaFilter filter;
        filter.area = grouping_ == Grouping::Block ? lists::PersonArea::Block : lists::PersonArea::Programme;
        // namedId reads the block or the programme box, following grouping_; an invalid code lists
        // nobody.
        filter.code = lists::namedId(grouping_ == Grouping::Block ? Combo3 : Combo4);
        // The description is passed, not the code, because personsOfArea picks the centre table by
        // description.
        filter.personType = Combo2->currentText().trimmed();
        pending_ = lists::personsOfArea(db(), filter);
    });
}

QString frmtrainedPerlist::sheetNameForGet() const
{
    return QStringLiteral("TRAINED ") + Combo2->currentText().trimmed();
}

ReportResult frmtrainedPerlist::GetRpt()
{
    // Expects pending_ to hold the list that checkBeforeGet made; value() throws
    // std::bad_optional_access when it is empty. Resetting after the move leaves nothing for a
    // later Get to reuse.
    lists::PersonList list = std::move(pending_.value());
    pending_.reset();
    return lists::writePersons(sheet(), list);
}

void frmtrainedPerlist::showAreaList(Grouping grouping)
{
    grouping_ = grouping;
    Get();
    // Restored after the Get, so a later Get started any other way lists centre-wise again.
    grouping_ = Grouping::Centre;
}

void frmtrainedPerlist::showBlockList()
{
    showAreaList(Grouping::Block);
}

void frmtrainedPerlist::showProgrammeList()
{
    showAreaList(Grouping::Programme);
}

void frmtrainedPerlist::keyDown(QKeyEvent *event)
{
    // The frame's own key handling runs first, for every key.
    ReportFrame::keyDown(event);
    if (event->key() != Qt::Key_F12)
        return;
    // When Command5 is hidden, F12 shows all three widgets; otherwise it hides them all, so they
    // always toggle together.
    const bool show = Command5->isHidden();
    for (QWidget *w : std::initializer_list<QWidget *>{Command5, Label6, Combo3})
        w->setVisible(show);
}

} // namespace tamberlo
