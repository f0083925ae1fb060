#pragma once

#include "common/Messages.h"
#include "common/Seams.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tamberlo::test {

// Answers message boxes from a script and records every box shown. A box that
// no expectation matches fails the running test. Installed while it lives.
class ScriptedMessages final : public Messages
{
public:
    struct Seen
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    // The next box must show exactly this text (and this title, when given).
    ScriptedMessages &expect(const QString &text, Answer answer = Answer::Ok,
                             const QString &title = {});
    // The next box's text must begin with prefix (error boxes carry the server's words).
    ScriptedMessages &expectStartsWith(const QString &prefix, Answer answer = Answer::Ok);

    Answer show(QWidget *parent, const MessageBox &box) override;

    // Runs as each box is shown, before it is answered: lets a test act while a
    // question is open (another operator saving meanwhile, say).
    std::function<void(const Seen &)> whileShown;

    // Whether every expected box was shown.
    bool done() const { return expected_.isEmpty(); }
    int pending() const { return int(expected_.size()); }
    const QList<Seen> &seen() const { return seen_; }
    const Seen &last() const { return seen_.last(); }

private:
    struct Expected
    {
        QString text;
        bool prefix;
        QString title;
        Answer answer;
    };
    QList<Expected> expected_;
    QList<Seen> seen_;
};

// Save dialogs answered from a script: each call takes the next name ("" = Cancel).
class ScriptedFileDialogs final : public FileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    void answer(const QString &fileName) { answers_.append(fileName); }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QStringList captions;
    QStringList dirs; // where each dialog opened
    QStringList filters;

private:
    QStringList answers_;
};

// Records what would have been started; succeeds unless told otherwise.
class RecordingLauncher final : public Launcher
{
public:
    RecordingLauncher();
    ~RecordingLauncher() override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool openFile(const QString &path) override;
    bool succeed = true;
    QStringList started;
    QStringList opened;
};

// A clock fixed at a given moment.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock() override;
    QDate today() const override { return at.date(); }
    QDateTime now() const override { return at; }
    QDateTime at;
};

} // namespace tamberlo::test
