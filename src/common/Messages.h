#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace tamberlo {

class AppError;

// Title of the system's message boxes.
inline const QString AppTitle = QStringLiteral("Vintaro");

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageBox
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// Every message box of the program goes through here, so that tests can answer
// them. The production implementation shows a modal QMessageBox.
class Messages
{
public:
    virtual ~Messages() = default;
    virtual Answer show(QWidget *parent, const MessageBox &box) = 0;

    // The implementation in use; the production one unless a test installed another.
    static Messages &current();
    // Installs an implementation (nullptr restores the production one). Not owned.
    static void install(Messages *messages);
};

// The modal box that the production implementation shows (by exec()), made but
// not yet shown. It is at least as wide as its title, so that the window's title
// bar shows the title whole.
std::unique_ptr<QMessageBox> messageBoxFor(QWidget *parent, const MessageBox &box);

// Shortcut for Messages::current().show(...).
Answer msgBox(QWidget *parent, const QString &text, const QString &title, Icon icon,
              Buttons buttons = Buttons::Ok);

// The standard error box: the number, one blank and the description; critical
// icon; title "Vintaro".
void showError(QWidget *parent, const AppError &error);
// The error box of the screens that separate number and description by "--".
void showDashedError(QWidget *parent, const AppError &error);

} // namespace tamberlo
