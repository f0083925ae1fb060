#pragma once

#include "common/ScreenContext.h"
#include "common/sheet/Sheet.h"

#include <QString>

namespace tamberlo::sheet {

// The exports that hand a finished worksheet to the operator's spreadsheet
// program: the sheet is protected with the worksheet password of the settings
// (contents and scenarios protected, objects not) and set to print without
// grid lines, as a new workbook prints, then written into the export
// folder as "<report> <name> <date> <time>.xls" (a second export in the same
// second gets its own name), and opened with the desktop's program for .xls
// files. The name (a sankul's, say) is typed text: characters a file name
// cannot hold become "_", and a name too long for a file name is shortened at
// a whole character, so that the report, the time and ".xls" always fit.
// Returns the file's path. A file that cannot be written throws SheetError and
// leaves nothing behind; when no program opens the written file, AppError says
// which file it is.
QString exportProtectedWorkbook(Sheet &sheet, const ScreenContext &context, const QString &report,
                                const QString &name = QString());

} // namespace tamberlo::sheet
