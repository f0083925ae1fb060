#include "masters/MasterFrame.h"

#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "common/db/RunningNumbers.h"
#include "common/db/StoreChecks.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tamberlo::masters {

namespace {

QFont screenFont(qreal points, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const QString Duplicate = QStringLiteral("This Record Already Exist");

} // namespace

MasterFrame::MasterFrame(const ScreenContext &context, MasterConfig config, QWidget *parent)
    : QWidget(parent), context_(context), config_(std::move(config))
{
    setObjectName(config_.formName);
    setWindowTitle(config_.caption);
    build();

    // Opening: the grid shows its heading and one empty row; the boxes are empty.
    applyStates(Act::Open);
    {
        QScopedValueRollback guard(filling_, true);
        MSFlexGrid1->setRowCount(1);
        MSFlexGrid1->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    }
    EmptyBox();
    add_->setFocus();
}

MasterFrame::~MasterFrame() = default;

void MasterFrame::build()
{
    const QFont labelFont = screenFont(9.75, true);
    const QFont boxFont = screenFont(8.25, true);
    setFont(labelFont);

    auto *top = new QVBoxLayout(this);

    Label4 = new QLabel(config_.heading, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(screenFont(20.25, true));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setAutoFillBackground(true);
    QPalette band = Label4->palette();
    band.setColor(QPalette::Window, QColor(0, 0x40, 0));
    band.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0));
    Label4->setPalette(band);
    Label4->setMinimumHeight(44);
    top->addWidget(Label4);

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QGridLayout(frame1);
    form->setColumnMinimumWidth(1, 320);
    form->setColumnStretch(2, 1);
    int row = 0;
    for (const Field &f : std::as_const(config_.fields)) {
        QWidget *w = nullptr;
        switch (f.kind) {
        case Field::Kind::Text: {
            auto *box = new QLineEdit(frame1);
            box->setFont(boxFont);
            if (f.upperCase)
                UpperCaseKey(box);
            if (f.numberOnly)
                NumberOnlyKey(box);
            if (f.leave != Field::Leave::None)
                TrimOnLeave(box, f.leave == Field::Leave::TrimCaps);
            if (f.maxLength > 0)
                LengthLimit(box, f.maxLength);
            if (f.states == AlwaysOff)
                box->setReadOnly(true);
            (f.name == QLatin1String("Text1")   ? Text1
             : f.name == QLatin1String("Text2") ? Text2
                                                : Text3) = box;
            w = box;
            break;
        }
        case Field::Kind::Combo: {
            auto *combo = new QComboBox(frame1);
            combo->setFont(boxFont);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(30);
            (f.name == QLatin1String("Combo1")   ? Combo1
             : f.name == QLatin1String("Combo2") ? Combo2
             : f.name == QLatin1String("Combo3") ? Combo3
                                                 : Combo4) = combo;
            if (f.fill) {
                connect(combo, &QComboBox::activated, this, [this, f] { choose(f); });
            }
            w = combo;
            break;
        }
        case Field::Kind::Gender: {
            Frame3 = new QGroupBox(f.label, frame1);
            auto *lay = new QHBoxLayout(Frame3);
            Option1 = new QRadioButton(QStringLiteral("&Male"), Frame3);
            Option2 = new QRadioButton(QStringLiteral("&Female"), Frame3);
            Option1->setObjectName(QStringLiteral("Option1"));
            Option2->setObjectName(QStringLiteral("Option2"));
            Option1->setFont(boxFont);
            Option2->setFont(boxFont);
            lay->addWidget(Option1);
            lay->addWidget(Option2);
            lay->addStretch();
            Option1->setChecked(true);
            OptionKeys(Frame3);
            w = Frame3;
            break;
        }
        }
        w->setObjectName(f.name);
        if (f.kind == Field::Kind::Gender) {
            form->addWidget(w, row, 0, 1, 2);
        } else {
            auto *label = new QLabel(f.label, frame1);
            label->setBuddy(w);
            form->addWidget(label, row, 0);
            form->addWidget(w, row, 1);
        }
        ++row;
    }
    top->addWidget(frame1);

    auto *frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *buttons = new QHBoxLayout(frame2);
    QPushButton **commands[] = {&Command1, &Command2, &Command3, &Command4, &Command5};
    for (int i = 0; i < 5; ++i) {
        *commands[i] = new QPushButton(frame2);
        (*commands[i])->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        (*commands[i])->setMinimumWidth(100);
    }
    if (config_.countryButtons) {
        add_ = Command1, save_ = Command2, view_ = Command3, close_ = Command4, cancel_ = Command5;
    } else {
        add_ = Command1, cancel_ = Command2, save_ = Command3, view_ = Command4, close_ = Command5;
    }
    add_->setText(QStringLiteral("&Add"));
    cancel_->setText(QStringLiteral("Ca&ncel"));
    save_->setText(QStringLiteral("&Save"));
    view_->setText(QStringLiteral("&View"));
    close_->setText(QStringLiteral("&Close"));
    for (QPushButton *b : {add_, cancel_, save_, view_, close_})
        buttons->addWidget(b);
    buttons->addStretch();
    top->addWidget(frame2);
    connect(add_, &QPushButton::clicked, this, &MasterFrame::Add);
    connect(cancel_, &QPushButton::clicked, this, &MasterFrame::Cancel);
    connect(save_, &QPushButton::clicked, this, &MasterFrame::Save);
    connect(view_, &QPushButton::clicked, this, &MasterFrame::ViewClicked);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(screenFont(8.25, config_.gridBold));
    MSFlexGrid1->setColumnCount(int(config_.headers.size()));
    MSFlexGrid1->setHorizontalHeaderLabels(config_.headers);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(MSFlexGrid1->font()).height() + 6);
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(false);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // One stop of the tab order: passing through it during Add picks nothing.
    GridKeys(MSFlexGrid1);
    // The heading texts carry the blanks that set the widths of their columns.
    const QFontMetrics headerMetrics(MSFlexGrid1->horizontalHeader()->font());
    for (int c = 0; c < config_.headers.size(); ++c)
        MSFlexGrid1->setColumnWidth(c, headerMetrics.horizontalAdvance(config_.headers.at(c)) + 8);
    top->addWidget(MSFlexGrid1, 1);

    // A row is shown when a cell becomes current (mouse or keys), and when the
    // current cell is clicked again.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this,
            [this](int r, int) {
                if (!filling_ && r >= 0)
                    pick(r);
            });
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (r == pressedRow_ && c == pressedColumn_)
            pick(r);
    });
    MSFlexGrid1->viewport()->installEventFilter(this);

    // Tab goes through the entry, the grid, then the buttons.
    QList<QWidget *> order;
    if (config_.addFirstInTabOrder)
        order << add_;
    for (const Field &f : std::as_const(config_.fields))
        order.append(f.kind == Field::Kind::Gender ? static_cast<QWidget *>(Option1) : control(f.name));
    if (Option2)
        order.insert(order.indexOf(Option1) + 1, Option2);
    order << MSFlexGrid1;
    if (!config_.addFirstInTabOrder)
        order << add_;
    order << cancel_ << save_ << view_ << close_;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

bool MasterFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        pressedRow_ = MSFlexGrid1->currentRow();
        pressedColumn_ = MSFlexGrid1->currentColumn();
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *MasterFrame::control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

const Db &MasterFrame::db() const
{
    return context_.MainConnection();
}

QString MasterFrame::name() const
{
    return Text2->text().trimmed();
}

QString MasterFrame::cell(int row, int column) const
{
    const QTableWidgetItem *item = MSFlexGrid1->item(row, column);
    return item ? item->text().trimmed() : QString();
}

void MasterFrame::applyStates(Act act)
{
    const auto set = [](QWidget *w, En e) {
        if (e != En::Keep)
            w->setEnabled(e == En::On);
    };
    for (const Field &f : std::as_const(config_.fields))
        set(control(f.name), f.states[size_t(act)]);
    const bool entry = act == Act::Add;
    add_->setEnabled(!entry);
    cancel_->setEnabled(entry);
    save_->setEnabled(entry);
}

void MasterFrame::EmptyBox()
{
    for (QLineEdit *box : {Text1, Text2, Text3})
        if (box)
            box->clear();
    for (const Field &f : std::as_const(config_.fields))
        if (f.kind == Field::Kind::Combo && !f.keptByEmptyBox)
            static_cast<QComboBox *>(control(f.name))->clear();
}

void MasterFrame::showOnly(QComboBox *combo, const QString &text)
{
    combo->clear();
    combo->addItem(text);
    combo->setCurrentIndex(0);
}

void MasterFrame::Add()
{
    try {
        EmptyBox();
        applyStates(Act::Add);
        for (const Field &f : std::as_const(config_.fields))
            if (f.fillOnAdd)
                selection::fill(static_cast<QComboBox *>(control(f.name)), f.fillOnAdd(db()));
        control(config_.focusOnAdd)->setFocus();
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void MasterFrame::Cancel()
{
    applyStates(Act::Cancel);
    EmptyBox();
}

void MasterFrame::choose(const Field &field)
{
    try {
        const auto *combo = static_cast<QComboBox *>(control(field.name));
        if (const auto list = field.fill(db(), selection::chosenId(combo)))
            selection::fill(static_cast<QComboBox *>(control(field.fills)), *list);
    } catch (const AppError &e) {
        showError(this, e);
    }
}

bool MasterFrame::missing(QWidget *control) const
{
    if (auto *box = qobject_cast<QLineEdit *>(control))
        return box->text().trimmed().isEmpty();
    return selection::chosenName(static_cast<QComboBox *>(control)).isEmpty();
}

bool MasterFrame::ValidateEntry()
{
    for (const auto &[controlName, message] : std::as_const(config_.required)) {
        QWidget *w = control(controlName);
        if (missing(w)) {
            msgBox(this, message, AppTitle, Icon::Critical);
            w->setFocus();
            return true;
        }
    }
    return false;
}

QVariantList MasterFrame::duplicateKey()
{
    return {name()};
}

bool MasterFrame::CheckPairacy()
{
    return db().requiredScalar(config_.duplicateSql, duplicateKey()).toLongLong() > 0;
}

QVariant MasterFrame::chosenKey(const QComboBox *combo, const QString &table,
                                const QString &keyColumn) const
{
    const QVariant id = selection::chosenId(combo);
    if (!id.isValid() || id.toString().isEmpty())
        throw DbError::noCurrentRecord();
    // Table and column are this program's own names, never typed text.
    return db().requiredScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(keyColumn, table),
                               {id.toLongLong()});
}

QString MasterFrame::chosenKeyOrEmpty(const QComboBox *combo, const QString &table,
                                      const QString &keyColumn) const
{
    const QVariant id = selection::chosenId(combo);
    if (!id.isValid() || id.toString().isEmpty())
        return QStringLiteral("");
    const auto v = db().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(keyColumn, table), {id.toString()});
    return v ? v->toString().trimmed() : QStringLiteral("");
}

void MasterFrame::Save()
{
    const auto refuseDuplicate = [this] {
        msgBox(this, Duplicate, QStringLiteral("Duplicate"), Icon::Exclamation);
        EmptyBox();
        applyStates(Act::AfterSave);
    };
    try {
        if (ValidateEntry())
            return;
        if (CheckPairacy()) {
            refuseDuplicate();
            return;
        }
        // A counter's code is read here, so that a missing counter fails before
        // the question; it is taken only with the row.
        if (!config_.counter.isEmpty())
            running::peekCode(db(), config_.counter);
        QVariantList values = rowValues();
        if (msgBox(this, QStringLiteral("Are You Sure Want to Save it"), QStringLiteral("Sure ?"),
                   Icon::Question, Buttons::YesNo)
            == Answer::Yes) {
            if (!insertRow(values)) {
                refuseDuplicate();
                return;
            }
            EmptyBox();
            applyStates(Act::AfterSave);
            msgBox(this, QStringLiteral("This Record Saved"), QStringLiteral("Saved"),
                   Icon::Information);
        }
        EmptyBox();
        applyStates(Act::AfterSave);
    } catch (const AppError &e) {
        showError(this, e);
    }
}

QString MasterFrame::insertTable() const
{
    // "INSERT INTO <table> (...": the table of the configured insert.
    return config_.insertSql.section(QLatin1Char(' '), 2, 2);
}

bool MasterFrame::insertRow(QVariantList values)
{
    Db::Transaction tx(db());
    // Another operator may have saved the same row while the question was open:
    // test again with the table held, so that only one of two such saves succeeds.
    db().lockTableForWrite(insertTable());
    if (CheckPairacy())
        return false;
    if (!config_.counter.isEmpty())
        values.prepend(running::takeCode(db(), config_.counter));
    store::checkInsert(config_.insertSql, values);
    db().exec(config_.insertSql, values);
    tx.commit();
    return true;
}

void MasterFrame::fillGrid(const QList<QStringList> &rows)
{
    QScopedValueRollback guard(filling_, true);
    MSFlexGrid1->clearContents();
    MSFlexGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            MSFlexGrid1->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    // Filling is not a pick: the first row becomes current without being shown.
    MSFlexGrid1->clearSelection();
    if (!rows.isEmpty())
        MSFlexGrid1->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

void MasterFrame::View()
{
    QList<QStringList> rows;
    QSqlQuery q = db().cursor(config_.viewSql);
    const int columns = int(config_.headers.size());
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(q.value(c).isNull() ? QString() : q.value(c).toString().trimmed());
        rows.append(cells);
    }
    if (q.lastError().isValid())
        throw DbError::fromQuery(q);
    fillGrid(rows);
}

void MasterFrame::ViewClicked()
{
    try {
        View();
    } catch (const AppError &e) {
        showError(this, e);
        return;
    }
    if (config_.viewOnlyRefills)
        return;
    applyStates(Act::View);
    MSFlexGrid1->setFocus();
}

void MasterFrame::pick(int row)
{
    try {
        pickRow(row);
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void MasterFrame::pickRow(int row)
{
    for (const Field &f : std::as_const(config_.fields)) {
        QWidget *w = control(f.name);
        if (f.kind == Field::Kind::Text && f.pickColumn >= 0) {
            static_cast<QLineEdit *>(w)->setText(cell(row, f.pickColumn));
        } else if (f.kind == Field::Kind::Combo) {
            auto *combo = static_cast<QComboBox *>(w);
            if (f.pickColumn >= 0)
                showOnly(combo, cell(row, f.pickColumn));
            else if (f.pickEmpties)
                combo->clear();
        }
    }
    applyStates(Act::Pick);
}

} // namespace tamberlo::masters
