/*
 * Test doubles for the program's message boxes, save dialogs, launcher and clock. Each installs
 * itself as the current implementation when constructed and installs null when destroyed, so
 * destroying one clears the seam even if another was installed after it. ScriptedMessages checks
 * each shown box against the head of a queue built by expect and expectStartsWith, in call order.
 * ScriptedFileDialogs hands out queued names. Both fail the running test through QTest::qFail when
 * asked something unscripted. The launcher only records what it is asked.
 */
#include "Scripted.h"

#include <QTest>

namespace tamberlo::test {

ScriptedMessages::ScriptedMessages() { Messages::install(this); }
ScriptedMessages::~ScriptedMessages() { Messages::install(nullptr); }

// Returning *this lets expectations chain: expect(a).expect(b) queues a, then b.
ScriptedMessages &ScriptedMessages::expect(const QString &text, Answer answer, const QString &title)
{
    expected_.append({text, false, title, answer});
    return *this;
}

ScriptedMessages &ScriptedMessages::expectStartsWith(const QString &prefix, Answer answer)
{
    expected_.append({prefix, true, QString(), answer});
    return *this;
}

// The box is recorded and whileShown runs before matching, so even an unexpected box appears in
// seen().
Answer ScriptedMessages::show(QWidget *, const MessageBox &box)
{
    seen_.append({box.text, box.title, box.icon, box.buttons});
    if (whileShown)
        whileShown(seen_.last());
    // Only the head of the queue is compared. An empty expected title accepts any title. For
    // example, expectStartsWith("Could not") matches "Could not save: disk full".
    const bool matches = !expected_.isEmpty()
        && (expected_.first().prefix ? box.text.startsWith(expected_.first().text)
                                     : box.text == expected_.first().text)
        && (expected_.first().title.isEmpty() || expected_.first().title == box.title);
    if (!matches) {
        const QString why = QStringLiteral("unexpected message box \"%1\" (title \"%2\")%3")
                                .arg(box.text, box.title,
                                     expected_.isEmpty()
                                         ? QString()
                                         : QStringLiteral("; expected \"%1\"").arg(expected_.first().text));
        // qFail records the failure and returns, so an answer must still be given below.
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        // Refuse whatever was asked, so that nothing is written on a wrong path.
        return box.buttons == Buttons::YesNo || box.buttons == Buttons::YesNoCancel ? Answer::No
                                                                                   : Answer::Ok;
    }
    // The expectation is consumed only on a match; after a mismatch it stays queued and pending()
    // still counts it.
    return expected_.takeFirst().answer;
}

ScriptedFileDialogs::ScriptedFileDialogs() { FileDialogs::install(this); }
ScriptedFileDialogs::~ScriptedFileDialogs() { FileDialogs::install(nullptr); }

QString ScriptedFileDialogs::saveFileName(QWidget *, const QString &caption, const QString &dir,
                                          const QString &filter)
{
    captions.append(caption);
    dirs.append(dir);
    filters.append(filter);
    // The caption, directory and filter are recorded even here. The empty name returned is what
    // callers see as Cancel.
    if (answers_.isEmpty()) {
        QTest::qFail("unexpected save dialog", __FILE__, __LINE__);
        return {};
    }
    return answers_.takeFirst();
}

RecordingLauncher::RecordingLauncher() { Launcher::install(this); }
RecordingLauncher::~RecordingLauncher() { Launcher::install(nullptr); }

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    // For example, startDetached("viewer", {"a.pdf"}) records "viewer a.pdf".
    started.append((QStringList{program} + arguments).join(QLatin1Char(' ')));
    return succeed;
}

bool RecordingLauncher::openFile(const QString &path)
{
    opened.append(path);
    return succeed;
}

FixedClock::FixedClock(const QDateTime &moment) : at(moment) { Clock::install(this); }
FixedClock::~FixedClock() { Clock::install(nullptr); }

} // namespace tamberlo::test
