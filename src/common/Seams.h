#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace tamberlo {

// The save dialog of the exports, opened at dir (a folder or a file's name);
// a name typed without the filter's extension gets it. An empty result means
// the operator cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;

    static FileDialogs &current();
    static void install(FileDialogs *dialogs); // nullptr: the production dialogs
};

// Starts an outside program (calculator, spreadsheet viewer) without a shell and
// without waiting for it.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts program with arguments; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Opens a file with the desktop's program for it; false when none opened.
    virtual bool openFile(const QString &path) = 0;

    static Launcher &current();
    static void install(Launcher *launcher);
};

// Today's date and the current time, as the screens see them.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;

    static Clock &current();
    static void install(Clock *clock);
};

} // namespace tamberlo
