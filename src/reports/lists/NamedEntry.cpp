#include "reports/lists/NamedEntry.h"

#include <QComboBox>

namespace tamberlo::lists {

int namedEntry(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return -1;
    const auto names = [&](int i) {
        return box->itemText(i).trimmed().compare(text, Qt::CaseInsensitive) == 0;
    };
    if (box->currentIndex() >= 0 && names(box->currentIndex()))
        return box->currentIndex();
    for (int i = 0; i < box->count(); ++i)
        if (names(i))
            return i;
    return -1;
}

QVariant namedId(const QComboBox *box)
{
    const int i = namedEntry(box);
    return i < 0 ? QVariant() : box->itemData(i);
}

} // namespace tamberlo::lists
