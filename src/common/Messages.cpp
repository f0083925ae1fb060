#include "common/Messages.h"

#include "common/AppError.h"

#include <QApplication>

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace tamberlo {

namespace {

// The width a title needs in the window's title bar: the window manager writes
// it in its own font, often bold and larger than the program's, beside the
// window's icon and its buttons.
int titleBarWidth(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) * 11 / 10 + 6 * metrics.height();
}

class QtMessages final : public Messages
{
public:
    Answer show(QWidget *parent, const MessageBox &box) override
    {
        const std::unique_ptr<QMessageBox> mb = messageBoxFor(parent, box);
        switch (mb->exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return Answer::Ok;
        }
    }
};

QtMessages productionMessages;
Messages *installed = nullptr;

// The normal pointer while the operator reads and answers a box, also when the
// box interrupts work that shows the hourglass (a report's notice).
class ArrowWhileAsking
{
public:
    ArrowWhileAsking() : on_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    {
        if (on_)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool on_;
};

} // namespace

std::unique_ptr<QMessageBox> messageBoxFor(QWidget *parent, const MessageBox &box)
{
    auto mb = std::make_unique<QMessageBox>(parent);
    mb->setText(box.text);
    mb->setWindowTitle(box.title);
    switch (box.icon) {
    case Icon::None: mb->setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: mb->setIcon(QMessageBox::Critical); break;
    case Icon::Question: mb->setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: mb->setIcon(QMessageBox::Warning); break;
    case Icon::Information: mb->setIcon(QMessageBox::Information); break;
    }
    switch (box.buttons) {
    case Buttons::Ok: mb->setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: mb->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: mb->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        mb->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The box takes the width its layout needs; a row as wide as the title
    // makes it need that much.
    auto *room = new QSpacerItem(titleBarWidth(box.title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto *grid = qobject_cast<QGridLayout *>(mb->layout()))
        grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
    else
        mb->layout()->addItem(room);
    return mb;
}

Messages &Messages::current()
{
    return installed ? *installed : productionMessages;
}

void Messages::install(Messages *messages)
{
    installed = messages;
}

Answer msgBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
              Buttons buttons)
{
    ArrowWhileAsking arrow;
    return Messages::current().show(parent, MessageBox{text, title, icon, buttons});
}

void showError(QWidget *parent, const AppError &error)
{
    msgBox(parent, error.text(), AppTitle, Icon::Critical);
}

void showDashedError(QWidget *parent, const AppError &error)
{
    msgBox(parent, error.dashedText(), AppTitle, Icon::Critical);
}

} // namespace tamberlo
