#include "enrolment/frmattend.h"

#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "enrolment/AttendStore.h"
#include "common/Widgets.h"
#include "common/KeyFilters.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tamberlo {

using widgets::named;

namespace {

const QString kAdd = QStringLiteral("Add");
const QString kSave = QStringLiteral("Save");
// Width of Enroll_Master.Mr_No.
constexpr int kMrNoLength = 30;

} // namespace

frmattend::frmattend(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("frmattend"));
    setWindowTitle(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);

    const QFont labelFont = widgets::screenFont(9.75, true);
    const QFont boxFont = widgets::screenFont(8.25, true);
    const QFont gridFont = widgets::screenFont(8.25, false);

    Text1 = named<QLineEdit>(QStringLiteral("Text1"), this);
    Text2 = named<QLineEdit>(QStringLiteral("Text2"), this);
    // The medical-record number takes no more than Mr_No holds, on every backend.
    LengthLimit(Text2, kMrNoLength);
    widgets::setFonts({Text1, Text2}, boxFont);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);
    int row = 0;
    for (auto [text, box] : {std::pair{QStringLiteral("Enter Enroll No."), Text1},
                             std::pair{QStringLiteral("Mr. No."), Text2}}) {
        auto *l = new QLabel(text, this);
        l->setFont(labelFont);
        fields->addWidget(l, row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }

    Frame2 = named<QGroupBox>(QStringLiteral("Frame2"), this);
    Frame2->setTitle(QStringLiteral("Child Details"));
    Frame2->setFont(labelFont);
    MSFlexGrid1 = named<QTableWidget>(QStringLiteral("MSFlexGrid1"), Frame2);
    MSFlexGrid1->setFont(gridFont);
    MSFlexGrid1->horizontalHeader()->setFont(gridFont);
    MSFlexGrid1->setColumnCount(2);
    // Headings of blanks only; their length sets the column widths.
    MSFlexGrid1->setHorizontalHeaderLabels({QString(29, QLatin1Char(' ')), QString(63, QLatin1Char(' '))});
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKeys(MSFlexGrid1);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics fm(gridFont);
    const int labelWidth = std::max(fm.horizontalAdvance(QString(29, QLatin1Char(' '))),
                                    fm.horizontalAdvance(QStringLiteral("Child Name")) + 24);
    const int valueWidth = std::max(fm.horizontalAdvance(QString(63, QLatin1Char(' '))), 320);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->setColumnWidth(0, labelWidth);
    MSFlexGrid1->setColumnWidth(1, valueWidth);
    const int rowHeight = fm.height() + 8;
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    MSFlexGrid1->setFixedSize(labelWidth + valueWidth + 2 * MSFlexGrid1->frameWidth(),
                              MSFlexGrid1->horizontalHeader()->sizeHint().height() + 9 * rowHeight
                                  + 2 * MSFlexGrid1->frameWidth());
    auto *gridBox = new QVBoxLayout(Frame2);
    gridBox->addWidget(MSFlexGrid1);
    MSFlexGrid1->setRowCount(1);

    Frame1 = named<QGroupBox>(QStringLiteral("Frame1"), this);
    Command1 = named<QPushButton>(QStringLiteral("Command1"), Frame1);
    Command1->setText(kAdd);
    Command2 = named<QPushButton>(QStringLiteral("Command2"), Frame1);
    Command2->setText(QStringLiteral("Ca&ncel"));
    Command3 = named<QPushButton>(QStringLiteral("Command3"), Frame1);
    Command3->setText(QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout(Frame1);
    for (QPushButton *b : {Command1, Command2, Command3}) {
        b->setFont(labelFont);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    auto *column = new QVBoxLayout;
    column->addLayout(fields);
    column->addSpacing(8);
    column->addWidget(Frame2);
    column->addWidget(Frame1);
    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(column);
    centre->addStretch();
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(centre);
    outer->addStretch();

    // The boxes, then the buttons: from the medical-record number Tab goes to
    // Save. The details are only read, so the grid comes last.
    QWidget *order[] = {Text1, Text2, Command1, Command2, Command3, MSFlexGrid1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    Text1->setEnabled(false);
    Text2->setEnabled(false);

    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (!Text1->text().trimmed().isEmpty())
            GetDetails();
    });
    connect(Command1, &QPushButton::clicked, this, &frmattend::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmattend::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmattend::Command3_Click);
}

void frmattend::GetDetails()
{
    std::optional<attendance::ChildDetails> d;
    try {
        d = attendance::GetDetails(context_.MainConnection(), Text1->text());
    } catch (const AppError &e) {
        showDashedError(this, e);
        return;
    }
    MSFlexGrid1->setRowCount(0);
    if (!d) {
        showDashedError(this, DbError::noCurrentRecord());
        return;
    }
    addDetailsRow(QStringLiteral("Child Name"), d->childName);
    addDetailsRow(QStringLiteral("F/M Name"), d->fname);
    addDetailsRow(QStringLiteral("Age"), d->age);
    addDetailsRow(QStringLiteral("Gender"), d->gender);
    addDetailsRow(QStringLiteral("Class"), d->cls);
    addDetailsRow(QStringLiteral("Block"), d->block);
    addDetailsRow(QStringLiteral("District"), d->district);
    addDetailsRow(QStringLiteral("State"), d->state);
    addDetailsRow(QStringLiteral("Country"), d->country);
}

void frmattend::addDetailsRow(const QString &label, const QString &value)
{
    const int row = MSFlexGrid1->rowCount();
    MSFlexGrid1->insertRow(row);
    // The label column is a fixed column, drawn like the heading row.
    auto *fixed = new QTableWidgetItem(label);
    fixed->setFlags(Qt::ItemIsEnabled);
    fixed->setBackground(MSFlexGrid1->palette().button());
    fixed->setForeground(MSFlexGrid1->palette().buttonText());
    fixed->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSFlexGrid1->setItem(row, 0, fixed);
    MSFlexGrid1->setItem(row, 1, widgets::readOnlyCell(value));
}

void frmattend::Command1_Click()
{
    if (Command1->text() == kAdd)
        Add();
    else
        Save();
}

void frmattend::Add()
{
    Text1->clear();
    Text2->clear();
    Text1->setEnabled(true);
    Text2->setEnabled(true);
    Text1->setFocus();
    Command1->setText(kSave);
}

void frmattend::Save()
{
    const QString enrollNo = Text1->text().trimmed();
    const QString mrNo = Text2->text().trimmed();
    if (enrollNo.isEmpty())
        return refuse(Text1, QStringLiteral("Enter Enroll No."));
    if (mrNo.isEmpty())
        return refuse(Text2, QStringLiteral("Enter Mr. No."));
    int changed = 0;
    try {
        changed = attendance::MarkAttended(context_.MainConnection(), enrollNo, mrNo);
    } catch (const AppError &e) {
        msgBox(this, e.description(), AppTitle, Icon::None);
        return;
    }
    if (changed == 0)
        return refuse(Text1, QStringLiteral("No Child Is Enrolled With Enroll No. ") + enrollNo);
    msgBox(this, QStringLiteral("Updated Successfully !"), AppTitle, Icon::None);
    Command1->setText(kAdd);
    Text1->clear();
    Text2->clear();
    Text1->setEnabled(true);
    Text2->setEnabled(true);
}

void frmattend::Command2_Click()
{
    Command1->setText(kAdd);
    Text1->setEnabled(false);
    Text2->setEnabled(false);
}

void frmattend::Command3_Click()
{
    close();
}

void frmattend::refuse(QLineEdit *box, const QString &text)
{
    msgBox(this, text, AppTitle, Icon::Critical);
    box->setFocus();
}

} // namespace tamberlo
