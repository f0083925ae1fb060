#pragma once

#include "common/db/Db.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamberlo {

// Asks for the first administrator when the screening database has no user
// yet, so that a first start from the desktop (without a terminal) can go on to
// the login. The name and password follow the user master's rules; the user
// gets every right. created() follows a successful Ok (the window closes);
// Cancel, or closing the window otherwise, emits cancelled().
class FirstAdministrator : public QWidget
{
    Q_OBJECT

public:
    explicit FirstAdministrator(const Db &db, QWidget *parent = nullptr);

    QLineEdit *userName = nullptr;
    QLineEdit *password = nullptr;
    QLineEdit *passwordAgain = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

Q_SIGNALS:
    void created();
    void cancelled();

public Q_SLOTS:
    void okClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool refuse(const QString &text, QLineEdit *box);

    Db db_;
    bool finished_ = false;
};

} // namespace tamberlo
