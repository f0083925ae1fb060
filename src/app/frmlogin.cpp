#include "app/frmlogin.h"

#include "app/MDIForm1.h"
#include "app/PasswordBox.h"
#include "app/ProgramFiles.h"
#include "session/Session.h"
#include "app/Users.h"
#include "common/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tamberlo {

frmlogin::frmlogin(Session &session, MDIForm1 *mainWindow, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      session_(session), main_(mainWindow), folder_(folder)
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(214, 226, 240));
    setPalette(pal);

    Label9 = new QLabel(QStringLiteral("LOGIN"));
    Label9->setObjectName(QStringLiteral("Label9"));
    QFont title = Label9->font();
    title.setPointSize(16);
    title.setBold(true);
    Label9->setFont(title);
    QPalette titlePal = Label9->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label9->setPalette(titlePal);

    pickey = new QLabel;
    pickey->setObjectName(QStringLiteral("pickey"));
    pickey->setFixedSize(48, 48);
    pickey->setAlignment(Qt::AlignCenter);

    Label10 = new QLabel(QStringLiteral("User Name"));
    Label10->setObjectName(QStringLiteral("Label10"));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setMinimumWidth(200);
    Label10->setBuddy(Combo1);

    Label11 = new QLabel(QStringLiteral("Password"));
    Label11->setObjectName(QStringLiteral("Label11"));
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    setPasswordMask(Text1, QLatin1Char('$'));
    Label11->setBuddy(Text1);

    Command1 = new QPushButton(QStringLiteral("&Ok"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Ca&ncel"));
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &frmlogin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmlogin::Command2_Click);
    // Enter in the password box answers as Ok does.
    connect(Text1, &QLineEdit::returnPressed, this, &frmlogin::Command1_Click);

    auto *header = new QHBoxLayout;
    header->addWidget(pickey);
    header->addSpacing(8);
    header->addWidget(Label9);
    header->addStretch();

    auto *fields = new QGridLayout;
    fields->addWidget(Label10, 0, 0);
    fields->addWidget(Combo1, 0, 1);
    fields->addWidget(Label11, 1, 0);
    fields->addWidget(Text1, 1, 1);
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(header);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setFixedSize(380, sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmlogin::Timer1_Timer);

    // Load.
    Timer1->setInterval(10);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmlogin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    Timer1->start();
    Combo1->setFocus();
    ClearLogin();
    // A connection that did not open was reported once at start-up; the list
    // then stays empty without a second box.
    if (!session_.MainConnection().isOpen())
        return;
    try {
        FillUserNames();
    } catch (const AppError &e) {
        showError(this, e);
    }
}

void frmlogin::ClearLogin()
{
    Combo1->clear();
    Text1->clear();
}

void frmlogin::FillUserNames()
{
    Combo1->addItems(users::names(session_.MainConnection()));
    Combo1->setCurrentIndex(-1);
}

void frmlogin::Command1_Click()
{
    const Db &db = session_.MainConnection();
    std::optional<QString> code;
    try {
        code = users::login(db, Combo1->currentText(), Text1->text());
        if (!code) {
            msgBox(this, QStringLiteral("Enter Correct Password"), QStringLiteral("Wrong Password !!!"),
                   Icon::Critical);
            Text1->setFocus();
            return;
        }
        session_.CurrentUserName = Combo1->currentText();
        ApplyUserRights(*code);
    } catch (const AppError &e) {
        showError(this, e);
        return;
    }
    finished_ = true;
    Q_EMIT loggedIn();
    close();
}

void frmlogin::ApplyUserRights(const QString &userCode)
{
    if (main_)
        main_->applyRights(users::rightsOf(session_.MainConnection(), userCode));
}

void frmlogin::Command2_Click()
{
    close();
}

void frmlogin::closeEvent(QCloseEvent *event)
{
    event->accept();
    Timer1->stop();
    if (!finished_) {
        finished_ = true;
        Q_EMIT cancelled();
    }
}

void frmlogin::Timer1_Timer()
{
    for (int step = 0; step < 14; ++step) {
        ++keyCounter_;
        if (keyCounter_ > 1000)
            keyCounter_ = 100;
        int picture = 0;
        if (keyCounter_ == 100)
            picture = 1;
        else if (keyCounter_ == 400)
            picture = 2;
        else if (keyCounter_ == 700)
            picture = 3;
        if (picture == 0)
            continue;
        keyPicture_ = picture;
        // A missing or unreadable picture leaves the box as it was.
        const QPixmap pm(programFile(QStringLiteral("key%1.ico").arg(picture), folder_));
        if (!pm.isNull())
            pickey->setPixmap(pm.scaled(pickey->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

} // namespace tamberlo
