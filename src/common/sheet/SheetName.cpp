#include "common/sheet/SheetName.h"

namespace tamberlo::sheet {

namespace {

// Apostrophes off both ends: a spreadsheet program refuses a name that begins or
// ends with one. Blanks stay where they are, as such programs keep them.
QString stripApostrophes(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char('\''))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char('\''))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString validSheetName(const QString &text)
{
    QString name = text;
    for (QChar &c : name)
        if (QStringLiteral(":\\/?*[]").contains(c))
            c = QLatin1Char('_');
    name = stripApostrophes(name);
    if (name.size() > MaxSheetNameLength) {
        // Cut between characters, never inside a surrogate pair.
        qsizetype cut = MaxSheetNameLength;
        if (name[cut - 1].isHighSurrogate())
            --cut;
        name = stripApostrophes(name.left(cut));
    }
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

} // namespace tamberlo::sheet
