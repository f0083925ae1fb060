#include "app/FirstAdministrator.h"

#include "app/PasswordBox.h"
#include "common/KeyFilters.h"
#include "common/Messages.h"
#include "session/Installer.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tamberlo {

FirstAdministrator::FirstAdministrator(const Db &db, QWidget *parent)
    : QWidget(parent, Qt::Window), db_(db)
{
    setObjectName(QStringLiteral("FirstAdministrator"));
    setWindowTitle(QStringLiteral("First Administrator"));

    auto *intro = new QLabel(QStringLiteral(
        "No user exists yet. Create the first administrator: this user gets every right "
        "and can add the other users in the User Master."));
    intro->setWordWrap(true);

    userName = new QLineEdit;
    userName->setObjectName(QStringLiteral("userName"));
    LengthLimit(userName, installer::UserNameLength);
    password = new QLineEdit;
    password->setObjectName(QStringLiteral("password"));
    passwordAgain = new QLineEdit;
    passwordAgain->setObjectName(QStringLiteral("passwordAgain"));
    // No length limit on the boxes: a masked password cut while typed would
    // not be the one the operator types at the login. A long one is refused.
    for (QLineEdit *box : {password, passwordAgain})
        setPasswordMask(box, QLatin1Char('&'));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&User Name"), userName);
    form->addRow(QStringLiteral("&Password"), password);
    form->addRow(QStringLiteral("Password &again"), passwordAgain);

    ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Ca&ncel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &FirstAdministrator::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit *box : {userName, password, passwordAgain})
        connect(box, &QLineEdit::returnPressed, this, &FirstAdministrator::okClicked);

    setFixedWidth(420);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(210, sizeHint().height() / 2));
}

void FirstAdministrator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    userName->setFocus();
}

bool FirstAdministrator::refuse(const QString &text, QLineEdit *box)
{
    msgBox(this, text, AppTitle, Icon::Critical);
    box->setFocus();
    return false;
}

void FirstAdministrator::okClicked()
{
    if (finished_)
        return;
    if (userName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Enter User Name"), userName);
        return;
    }
    if (password->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Enter Password"), password);
        return;
    }
    if (const QString fault = installer::newUserFault(QStringLiteral("-"), password->text()); !fault.isEmpty()) {
        password->clear();
        passwordAgain->clear();
        refuse(fault, password);
        return;
    }
    if (password->text() != passwordAgain->text()) {
        passwordAgain->clear();
        refuse(QStringLiteral("The two passwords differ. Type the password again."), passwordAgain);
        return;
    }
    try {
        installer::addUser(db_, userName->text(), password->text(), installer::allRights());
    } catch (const installer::DuplicateUser &) {
        // Another operator's first start made this user a moment ago.
        refuse(QStringLiteral("This User Already Exists"), userName);
        return;
    } catch (const std::invalid_argument &e) {
        refuse(QString::fromUtf8(e.what()), userName);
        return;
    } catch (const AppError &e) {
        showError(this, e);
        return;
    }
    finished_ = true;
    Q_EMIT created();
    close();
}

void FirstAdministrator::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!finished_) {
        finished_ = true;
        Q_EMIT cancelled();
    }
}

} // namespace tamberlo
