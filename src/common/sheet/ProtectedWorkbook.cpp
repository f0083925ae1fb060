#include "common/sheet/ProtectedWorkbook.h"

#include "common/Seams.h"
#include "common/sheet/XlsWriter.h"

#include <QDir>
#include <QFileInfo>

namespace tamberlo::sheet {

namespace {

// The file's name in the export folder, not yet taken by an earlier export.
QString freshPath(const QString &folder, const QString &baseName)
{
    const QString stamp = Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("%1 %2.xls").arg(baseName, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2 (%3).xls").arg(baseName, stamp).arg(n));
    return path;
}

} // namespace

QString exportProtectedWorkbook(Sheet &sheet, const ScreenContext &context, const QString &baseName)
{
    const QString folder = context.exportFolder();
    QDir().mkpath(folder);
    const QString path = freshPath(folder, baseName);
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
