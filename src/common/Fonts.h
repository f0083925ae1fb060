#pragma once

class QString;

namespace tamberlo::fonts {

// Urdu names are written in the Arabic script, whose letters join. Qt draws
// each character in the first font that has it; behind the program's fonts
// that is a font with the common Arabic letters but not Urdu's own (heh goal,
// U+06C1), which then comes from yet another font and stands alone, unjoined.
// A family named here takes the characters it lacks first from one font that
// has all the letters of the Arabic script (Noto Naskh Arabic), so that a word
// is drawn, and measured, in that one font; it keeps its own letters, and
// Latin and the Indian scripts keep the fonts they had. A name that stands
// for another family ("Times New Roman" for Liberation Serif) goes on drawing
// in that family.
//
// Qt keeps the fonts it has loaded: a family must be named before any text is
// measured or drawn in it. Naming one again changes nothing; without the
// Arabic font nothing changes either.
void joinArabicLetters(const QString &family);

// The same for the families the program's windows and sheets are drawn in:
// the application's font, Times New Roman and Arial. Called once at start.
void joinArabicLettersInProgramFonts();

} // namespace tamberlo::fonts
