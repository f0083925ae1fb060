#include "reports/lists/Form1.h"

#include "common/Selection.h"
#include "common/Widgets.h"
#include "reports/lists/MissedList.h"
#include "reports/lists/NamedEntry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamberlo {

using namespace sheet;

ReportConfig Form1::configuration()
{
    ReportConfig c;
    c.caption = QStringLiteral("Missed Child");
    c.printAction = true; // portrait, no staging workbook
    c.exportAction = false;
    c.keyPreview = false; // no keys of its own: F8 has nothing to show
    return c;
}

Form1::Form1(const ScreenContext &context, QWidget *parent)
    : ReportFrame(context, QStringLiteral("Form1"), configuration(), parent)
{
    Label6 = widgets::label(QStringLiteral("Label6"), QStringLiteral("Select School"), Frame1);
    Combo3 = widgets::pickBox(QStringLiteral("Combo3"), Frame1, true);
    Label6->setBuddy(Combo3);

    auto *row = new QHBoxLayout(Frame1);
    row->addWidget(Label6);
    row->addWidget(Combo3);
    row->addSpacing(16);
    for (QPushButton *b : {Command1, Command2, Command3})
        row->addWidget(b);
    row->addStretch(1);

    setTabOrder(Combo3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, F1Book1);
    Combo3->setFocus();

    guarded([this] { selection::fill(Combo3, selection::GetSchool(db())); });
}

QString Form1::GetScode() const
{
    const QVariant id = lists::namedId(Combo3);
    if (!id.isValid())
        throw DbError::noCurrentRecord();
    return id.toString().trimmed();
}

QString Form1::reportTitle() const
{
    return QStringLiteral("List of Children who Missed Examination by Opthalmic Assistant");
}

ReportResult Form1::GetRpt()
{
    return lists::MissedList(db(), GetScode(), sheet());
}

} // namespace tamberlo
