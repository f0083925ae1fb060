#include "common/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSet>
#include <QString>

namespace tamberlo::fonts {

namespace {

const QString ArabicFamily = QStringLiteral("Noto Naskh Arabic");

} // namespace

void joinArabicLetters(const QString &family)
{
    // Looked up on every cell a sheet draws: the names as given are kept too,
    // so that most calls end at the first look.
    static QSet<QString> named, namedFolded;
    if (family.isEmpty() || named.contains(family))
        return;
    named.insert(family);
    const QString folded = family.toCaseFolded(); // Qt looks substitutes up in any case
    if (namedFolded.contains(folded))
        return;
    namedFolded.insert(folded);
    if (!QFontDatabase::hasFamily(ArabicFamily))
        return;
    // The family the name is drawn in. Asked without merging in other fonts:
    // Qt keeps a font loaded for each request, and the program never asks
    // for this one, so no font it draws with is loaded before its substitute
    // is known.
    QFont probe(family);
    probe.setStyleStrategy(QFont::NoFontMerging);
    const QString drawnIn = QFontInfo(probe).family();
    // Listed first, the family still draws all it has: a name no font has
    // ("TIMES NEW ROMAN") followed by the Arabic font alone would take that
    // font for the Latin letters too.
    QFont::insertSubstitutions(family, {drawnIn, ArabicFamily});
}

void joinArabicLettersInProgramFonts()
{
    for (const QString &family :
         {QGuiApplication::font().family(), QStringLiteral("Times New Roman"), QStringLiteral("Arial")})
        joinArabicLetters(family);
}

} // namespace tamberlo::fonts
