#pragma once

#include "common/AppError.h"

namespace tamberlo::sheet {

// A failed sheet operation (a bad argument, a file that cannot be written, a
// sheet too large for its file format). It carries a number and a description
// like a database failure, so that every handler shows it in the same error box.
class SheetError : public AppError
{
public:
    enum Number {
        InvalidArgument = 5, // a row, column or setting outside what the sheet takes
        Overflow = 6,        // more rows, columns or characters than the file format holds
        FileAccess = 75,     // the file could not be written
        PrinterError = 482,  // the printer could not be started
    };
    using AppError::AppError;
};

} // namespace tamberlo::sheet
