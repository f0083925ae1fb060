#include "common/sheet/SheetName.h"

namespace tamberlo::sheet {

namespace {

// Blanks and apostrophes off both ends: a spreadsheet program refuses a name
// that begins or ends with an apostrophe, and names are kept trimmed.
QString stripEnds(const QString &text)
{
    qsizetype first = 0, last = text.size();
    auto strippable = [](QChar c) { return c.isSpace() || c == QLatin1Char('\''); };
    while (first < last && strippable(text[first]))
        ++first;
    while (last > first && strippable(text[last - 1]))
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
    name = stripEnds(name);
    if (name.size() > MaxSheetNameLength) {
        // Cut between characters, never inside a surrogate pair.
        qsizetype cut = MaxSheetNameLength;
        if (name[cut - 1].isHighSurrogate())
            --cut;
        name = stripEnds(name.left(cut));
    }
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

} // namespace tamberlo::sheet
