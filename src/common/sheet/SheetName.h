#pragma once

#include <QString>

namespace tamberlo::sheet {

// The longest sheet name a workbook holds.
constexpr int MaxSheetNameLength = 31;

// Any text made into a name a workbook accepts for a sheet: each of
// : \ / ? * [ ] replaced by "_", no apostrophe at either end, at most 31
// characters; "Sheet1" when nothing is left. Blanks are kept, inside and at the
// ends ("TRAINED "), as spreadsheet programs keep them. A valid name comes back
// unchanged.
QString validSheetName(const QString &text);

} // namespace tamberlo::sheet
