#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tamberlo {

class MDIForm1;
class Session;

// The login: a user picked from the list and a password. On success the user
// becomes the session's user, the main window's items that the user's rights
// name are enabled, loggedIn() is emitted (the start-up shows the main window)
// and the login closes. Cancel, or closing the window otherwise, emits
// cancelled().
class frmlogin : public QWidget
{
    Q_OBJECT

public:
    // folder: where key1.ico .. key3.ico are looked for (the program's folders
    // when empty).
    explicit frmlogin(Session &session, MDIForm1 *mainWindow, const QString &folder = QString(),
                      QWidget *parent = nullptr);

    // The key counter of the animation.
    int keyCounter() const { return keyCounter_; }
    // The key picture shown last (1 to 3), 0 before the first.
    int keyPicture() const { return keyPicture_; }

    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr; // Ok
    QPushButton *Command2 = nullptr; // Cancel
    QLabel *pickey = nullptr;
    QTimer *Timer1 = nullptr;

Q_SIGNALS:
    void loggedIn();
    void cancelled();

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ClearLogin();
    void FillUserNames();
    void ApplyUserRights(const QString &userCode);

    Session &session_;
    MDIForm1 *main_;
    QString folder_;
    qint16 keyCounter_ = 0;
    int keyPicture_ = 0;
    bool activated_ = false;
    bool finished_ = false; // logged in or cancelled
};

} // namespace tamberlo
