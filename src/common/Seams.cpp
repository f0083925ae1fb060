/*
 * Holds the production dialog, launcher and clock as file-level objects, with one installable
 * pointer per seam. Each current() returns the installed object when one is set and the production
 * one otherwise, and installing nullptr switches back. The pointers are not owned, so an installed
 * object must stay alive until it is replaced.
 */
#include "common/Seams.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace tamberlo {

namespace {

class QtFileDialogs final : public FileDialogs
{
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        QFileDialog dialog(parent, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without the filter's extension gets it before the dialog
        // asks whether to replace an existing file, so it asks about the file
        // that is written.
        static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
        // The first "*.ext" in the filter supplies the suffix, so "Workbooks (*.xlsx)" gives xlsx.
        // A filter without one sets no suffix.
        if (const QRegularExpressionMatch m = extension.match(filter); m.hasMatch())
            dialog.setDefaultSuffix(m.captured(1));
        // Cancelling or closing gives empty text, which callers read as cancelled. Only the first
        // selected file is returned.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
};

class ProcessLauncher final : public Launcher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // A blank program name is refused before QProcess is asked, and the caller gets false.
        if (program.trimmed().isEmpty())
            return false;
        return QProcess::startDetached(program, arguments);
    }
    bool openFile(const QString &path) override
    {
        // The path becomes a file URL, so the desktop picks the program registered for its type.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

class SystemClock final : public Clock
{
public:
    QDate today() const override { return QDate::currentDate(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

QtFileDialogs productionDialogs;
ProcessLauncher productionLauncher;
SystemClock systemClock;
FileDialogs *installedDialogs = nullptr;
Launcher *installedLauncher = nullptr;
Clock *installedClock = nullptr;

} // namespace

FileDialogs &FileDialogs::current() { return installedDialogs ? *installedDialogs : productionDialogs; }
void FileDialogs::install(FileDialogs *dialogs) { installedDialogs = dialogs; }

Launcher &Launcher::current() { return installedLauncher ? *installedLauncher : productionLauncher; }
void Launcher::install(Launcher *launcher) { installedLauncher = launcher; }

Clock &Clock::current() { return installedClock ? *installedClock : systemClock; }
void Clock::install(Clock *clock) { installedClock = clock; }

} // namespace tamberlo
