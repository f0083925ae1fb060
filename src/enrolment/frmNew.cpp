#include "enrolment/frmNew.h"

#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/Selection.h"
#include "enrolment/ClassWiseStore.h"
#include "common/Text.h"
#include "common/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tamberlo {

using widgets::named;

namespace {

constexpr int kColumnWidth = 120;
constexpr int kCountLength = 10;
constexpr int kNameLength = 100;

} // namespace

frmNew::frmNew(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);

    const QFont labelFont = widgets::screenFont(9.75, true);
    const QFont boxFont = widgets::screenFont(8.25, true);

    SSTab1 = named<QTabWidget>(QStringLiteral("SSTab1"), this);
    SSTab1->setFont(labelFont);
    // The page tabs are a stop of the tab order, after Submit; the tab control
    // itself is none. Standing for its bar at the head of the screen it would
    // take Tab from Save round to the page tabs instead of the vision centre.
    SSTab1->setFocusProxy(nullptr);
    SSTab1->setFocusPolicy(Qt::NoFocus);
    SSTab1->tabBar()->setFocusPolicy(Qt::TabFocus);
    auto *page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("School Entry"));
    SSTab1->addTab(new QWidget, QStringLiteral("Tab 1"));
    SSTab1->addTab(new QWidget, QStringLiteral("Tab 2"));

    auto label = [&](const QString &text) {
        auto *l = new QLabel(text, page);
        l->setFont(labelFont);
        return l;
    };

    Combo1 = named<QComboBox>(QStringLiteral("Combo1"), page);
    Combo1->setMinimumWidth(300);
    Text1 = named<QLineEdit>(QStringLiteral("Text1"), page);
    LengthLimit(Text1, kNameLength);
    Combo2 = named<QComboBox>(QStringLiteral("Combo2"), page);
    Combo2->setMinimumWidth(80);
    Text2 = named<QLineEdit>(QStringLiteral("Text2"), page);
    Text3 = named<QLineEdit>(QStringLiteral("Text3"), page);
    for (QLineEdit *box : {Text2, Text3}) {
        box->setAlignment(Qt::AlignCenter);
        LengthLimit(box, kCountLength);
        box->setFixedWidth(90);
    }
    Command1 = named<QPushButton>(QStringLiteral("Command1"), page);
    Command1->setText(QStringLiteral("Su&bmit"));
    Command1->setFont(labelFont);
    widgets::setFonts({Combo1, Text1, Combo2, Text2, Text3}, boxFont);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    fields->addWidget(label(QStringLiteral("Select VC Name")), 0, 0);
    fields->addWidget(Combo1, 0, 1, 1, 6);
    fields->addWidget(label(QStringLiteral("School Name")), 1, 0);
    fields->addWidget(Text1, 1, 1, 1, 6);
    fields->addWidget(label(QStringLiteral("Class")), 2, 0);
    fields->addWidget(Combo2, 2, 1);
    fields->addWidget(label(QStringLiteral("Boys")), 2, 2, Qt::AlignRight);
    fields->addWidget(Text2, 2, 3);
    fields->addWidget(label(QStringLiteral("Girls")), 2, 4, Qt::AlignRight);
    fields->addWidget(Text3, 2, 5);
    fields->addWidget(Command1, 2, 6);
    fields->setColumnStretch(6, 1);

    auto *frame = new QGroupBox(QStringLiteral("Class Wise Strength"), page);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFont(labelFont);
    MSFlexGrid1 = named<QTableWidget>(QStringLiteral("MSFlexGrid1"), frame);
    MSFlexGrid1->setFont(boxFont);
    MSFlexGrid1->setColumnCount(4);
    MSFlexGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Class"), QStringLiteral("Boys"), QStringLiteral("Girls"), QStringLiteral("Total")});
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKeys(MSFlexGrid1);
    MSFlexGrid1->setFixedWidth(4 * kColumnWidth + 2 * MSFlexGrid1->frameWidth()
                               + MSFlexGrid1->verticalScrollBar()->sizeHint().width());
    MSFlexGrid1->setMinimumHeight(300);

    Text6 = named<QLineEdit>(QStringLiteral("Text6"), frame);
    Text5 = named<QLineEdit>(QStringLiteral("Text5"), frame);
    Text4 = named<QLineEdit>(QStringLiteral("Text4"), frame);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(0);
    totals->setContentsMargins(MSFlexGrid1->frameWidth(), 0, 0, 0);
    auto *gTotal = new QLabel(QStringLiteral("G. Total"), frame);
    gTotal->setFont(labelFont);
    gTotal->setFixedWidth(kColumnWidth);
    totals->addWidget(gTotal);
    // The grand totals take whatever the classes add up to: no length limit.
    for (QLineEdit *box : {Text6, Text5, Text4}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFixedWidth(kColumnWidth);
        box->setFont(boxFont);
        totals->addWidget(box);
    }
    totals->addStretch();
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(MSFlexGrid1);
    frameLayout->addLayout(totals);

    Command2 = named<QPushButton>(QStringLiteral("Command2"), page);
    Command2->setText(QStringLiteral("&Save"));
    Command2->setFont(labelFont);
    Command2->setMinimumWidth(90);
    auto *lower = new QHBoxLayout;
    lower->addWidget(frame);
    lower->addSpacing(16);
    lower->addWidget(Command2, 0, Qt::AlignBottom);
    lower->addStretch();

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(fields);
    pageLayout->addSpacing(8);
    pageLayout->addLayout(lower);
    pageLayout->addStretch();

    Text7 = named<QLineEdit>(QStringLiteral("Text7"), this);
    Text7->hide();

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(SSTab1);
    outer->addStretch();
    SSTab1->setMaximumWidth(780);

    UpperCaseKey(Text1);
    for (QLineEdit *box : {Text1, Text2, Text3})
        widgets::SelectAllOnFocus(box);

    // The page tabs are the tab control's bar: the control itself holds every
    // other box of the order.
    QWidget *order[] = {Combo1, Text1, Combo2, Text2, Text3, Command1, SSTab1->tabBar(),
                        MSFlexGrid1, Text4, Text5, Text6, Command2};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &frmNew::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNew::Command2_Click);

    Command2->setEnabled(false);
    EmptyTextBox();
    GetVisionCenterName();
    FillClasses();
}

void frmNew::EmptyTextBox()
{
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6})
        box->clear();
    MSFlexGrid1->setRowCount(0);
}

void frmNew::GetVisionCenterName()
{
    try {
        selection::fill(Combo1, selection::GetVisionCenterName(context_.MainConnection()));
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void frmNew::FillClasses()
{
    Combo2->clear();
    for (int i = 1; i <= 12; ++i)
        Combo2->addItem(QString::number(i));
    Combo2->addItems({QStringLiteral("LKG"), QStringLiteral("UKG")});
    Combo2->setCurrentIndex(0);
}

QString frmNew::GetVcode() const
{
    const QVariant id = selection::chosenId(Combo1);
    if (!id.isValid())
        throw DbError::noCurrentRecord();
    return id.toString().trimmed();
}

bool frmNew::CheckPairacy() const
{
    return classwise::CheckPairacy(context_.MainConnection(), GetVcode(), Text1->text());
}

void frmNew::Command1_Click()
{

    const double classTotal = leadingNumber(Text2->text()) + leadingNumber(Text3->text());
    const int row = MSFlexGrid1->rowCount();
    MSFlexGrid1->insertRow(row);
    const QString cells[] = {Combo2->currentText().trimmed(), Text2->text().trimmed(),
                             Text3->text().trimmed(), plainNumber(classTotal)};
    for (int col = 0; col < 4; ++col)
        MSFlexGrid1->setItem(row, col, widgets::readOnlyCell(cells[col]));
    MSFlexGrid1->scrollToBottom();

    Text6->setText(plainNumber(leadingNumber(Text6->text()) + leadingNumber(Text2->text())));
    Text5->setText(plainNumber(leadingNumber(Text5->text()) + leadingNumber(Text3->text())));
    Text4->setText(plainNumber(leadingNumber(Text4->text()) + classTotal));

    Text2->clear();
    Text3->clear();
    if (Combo2->currentIndex() < Combo2->count() - 1)
        Combo2->setCurrentIndex(Combo2->currentIndex() + 1);
    Command2->setEnabled(true);
    Text2->setFocus();
}

void frmNew::Command2_Click()
{
    const auto refuseDuplicate = [this] {
        msgBox(this, QStringLiteral("Record Already Exist"), QStringLiteral("Duplicate !"),
               Icon::Exclamation);
    };
    try {
        if (CheckPairacy()) {
            refuseDuplicate();
            return;
        }
        if (Text1->text().trimmed().isEmpty()) {
            msgBox(this, QStringLiteral("Enter School Name"), QStringLiteral("Null not allowed !"),
                   Icon::Information);
            Text1->setFocus();
            return;
        }
        if (msgBox(this, QStringLiteral("Are You Sure Want to Save it"), QStringLiteral("Sure ?"),
                   Icon::Question, Buttons::YesNo)
            != Answer::Yes)
            return;

        classwise::Header header{GetVcode(), Text1->text(), Text6->text(), Text5->text(),
                                 Text4->text()};
        QList<classwise::ClassRow> rows;
        for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
            auto cell = [&](int col) {
                const QTableWidgetItem *item = MSFlexGrid1->item(r, col);
                return item ? item->text().trimmed() : QString();
            };
            rows.append({cell(0), cell(1), cell(2), cell(3)});
        }
        const std::optional<qint64> srNo = classwise::SaveSchoolStrength(context_.MainConnection(), header, rows);
        if (!srNo) {
            refuseDuplicate();
            return;
        }
        Text7->setText(QString::number(*srNo));
    } catch (const AppError &e) {
        showError(this, e);
        return;
    }
    msgBox(this, QStringLiteral("This Record Saved"), QStringLiteral("Saved"), Icon::Information);
    EmptyTextBox();
    Text1->setFocus();
}

} // namespace tamberlo
