#pragma once

#include <QVariant>

class QComboBox;

namespace tamberlo::lists {

// The entry of a box whose text may be typed: the current entry while the text
// still names it, otherwise the first entry of that name, letter case aside (as
// the names are compared in the database); -1 when the trimmed text is empty or
// names no entry.
int namedEntry(const QComboBox *box);

// The identifier the named entry carries; an invalid QVariant when none.
QVariant namedId(const QComboBox *box);

} // namespace tamberlo::lists
