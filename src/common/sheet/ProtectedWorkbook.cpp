#include "common/sheet/ProtectedWorkbook.h"

#include "common/Seams.h"
#include "common/sheet/XlsWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace tamberlo::sheet {

namespace {

// The most bytes a file's name may take on the file systems of Linux (255),
// less the room a spreadsheet program needs to keep its lock file beside the
// workbook it opens (LibreOffice's ".~lock.<name>#"): without it the program
// cannot save the workbook, nor a copy of it under a name as long.
constexpr qsizetype MaxFileNameBytes = 255 - 8;

// The name's part of a file name: characters a file name cannot hold become
// "_", and a name too long is cut at a whole character to `room` bytes.
QString namePart(const QString &name, qsizetype room)
{
    QString part = name.trimmed();
    for (QChar &c : part)
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    if (QFile::encodeName(part).size() <= room)
        return part;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part);
    qsizetype end = 0;
    for (qsizetype p = characters.toNextBoundary(); p > 0 && QFile::encodeName(part.left(p)).size() <= room;
         p = characters.toNextBoundary())
        end = p;
    return part.left(end).trimmed();
}

// The file's path in the export folder, not yet taken by an earlier export:
// "<report> <name> <date> <time>.xls", the name shortened to fit.
QString freshPath(const QString &folder, const QString &report, const QString &name)
{
    const QString stamp = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString tail = QLatin1Char(' ') + stamp + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString())
            + QStringLiteral(".xls");
        QString head = report;
        if (!name.trimmed().isEmpty())
            head += QLatin1Char(' ')
                + namePart(name, MaxFileNameBytes - QFile::encodeName(report + QLatin1Char(' ') + tail).size());
        const QString path = dir.filePath(head.trimmed() + tail);
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace

QString exportProtectedWorkbook(Sheet &sheet, const ScreenContext &context, const QString &report,
                                const QString &name)
{
    const QString folder = context.exportFolder();
    QDir().mkpath(folder);
    const QString path = freshPath(folder, report, name);
    sheet.Protect(context.settings.worksheetPassword, false, true, true);
    sheet.SetPrintGridLines(false);
    WriteFile(sheet, path, 4);
    if (!Launcher::current().openFile(path))
        throw AppError(GenericFailure,
                       QStringLiteral("The workbook was saved as %1, but no program could open it.")
                           .arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace tamberlo::sheet
