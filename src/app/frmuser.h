#pragma once

#include "common/ScreenContext.h"

#include <QList>
#include <QStringList>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace tamberlo {

// User master: creates users with their password and rights (New), changes a
// password (Change Password) and replaces a user's rights (Edit).
class frmuser : public QWidget
{
    Q_OBJECT

public:
    explicit frmuser(const ScreenContext &context, QWidget *parent = nullptr);

    bool NewMode = false;
    bool EditMode = false;
    bool ChangeMode = false;

    QTabBar *TabStrip1 = nullptr;
    QGroupBox *Frame1 = nullptr; // Create User
    QGroupBox *Frame2 = nullptr; // User Rights
    QGroupBox *Frame3 = nullptr; // Data Entry
    QGroupBox *Frame4 = nullptr; // Report
    QGroupBox *Frame5 = nullptr; // Master
    QGroupBox *Frame6 = nullptr; // Authority Level
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *cmdnew = nullptr;
    QPushButton *cmdchange = nullptr;
    QPushButton *cmdedit = nullptr;
    QPushButton *cmdok = nullptr;
    QPushButton *cmdcancel = nullptr;
    QPushButton *cmdexit = nullptr;
    QPushButton *Command1 = nullptr; // All (Report)
    QPushButton *Command2 = nullptr; // Admin
    QPushButton *Command3 = nullptr; // Guest
    QPushButton *Command7 = nullptr; // All (Master)
    QPushButton *Command8 = nullptr; // Select All Rights
    QPushButton *Command9 = nullptr; // All (Data Entry)
    QList<QCheckBox *> m1, m2, m3;

    // The right texts of the ticked boxes: m1, then m2, then m3, by index.
    QStringList tickedRights() const;

public Q_SLOTS:
    void cmdnew_Click();
    void cmdedit_Click();
    void cmdchange_Click();
    void cmdok_Click();
    void cmdcancel_Click();
    void cmdexit_Click();
    void TabStrip1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
    void Command9_Click();
    void Command1_Click();
    void Command7_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScreenContext context_;
    QGroupBox *rightsFrame(const QString &name, const QString &title, const QString &array,
                           const QStringList &captions, QList<QCheckBox *> &boxes,
                           QPushButton *&all, const QString &allName);
    void FillUserNames();
    QString GetSelectedUserCode() const;
    QString userName() const;
    void emptyUserBox();
    void showFrame(bool rights);
    void setBoxes(bool enabled, bool ticked);
    void setSelectionButtons(bool enabled);
    void tick(const QList<QCheckBox *> &boxes, bool ticked);
    void startMode(bool &flag, bool password);
    void backToIdle();
    bool refuseEmpty();
    void newOk();
    bool changeOk();
    bool editOk();
    void showRights();
};

} // namespace tamberlo
