#pragma once

#include "common/sheet/Sheet.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>

namespace tamberlo::sheet::metrics {

// Sizes on the sheet are worked out at 96 dots per inch ("sheet pixels"), the
// same on every screen and printer: the view and the printout scale them.

// The font of a cell format, sized in points.
QFont qfont(const CellFont &font);

// Font metrics at 96 dots per inch.
QFontMetricsF fontMetrics(const CellFont &font);

// Width of the widest digit of the sheet's default font (Arial 10): the unit of
// column widths is 1/256 of it.
double maxDigitWidth();

// Column width units <-> sheet pixels.
double columnPixels(int widthUnits);
int widthUnitsFor(double pixels);

// Row height twips <-> sheet pixels (1 pixel = 15 twips at 96 dpi).
inline double rowPixels(int twips) { return twips / 15.0; }
inline int twipsFor(double pixels) { return qRound(pixels * 15.0); }

// Room left and right of a cell's text, in sheet pixels.
constexpr double CellPadding = 3.0;

// Widths of many texts in one font, fast: advances of Latin-1 characters are
// cached and summed; the widest candidates are measured once more in full.
class TextMeasure
{
public:
    explicit TextMeasure(const CellFont &font);
    ~TextMeasure();
    // The measure of a font, made once and kept: building one measures 256
    // characters, too much to repeat at every fitting.
    static const TextMeasure &of(const CellFont &font);
    double quickWidth(QStringView text) const;
    double exactWidth(const QString &text) const;
    double lineSpacing() const;
    const QFontMetricsF &metrics() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace tamberlo::sheet::metrics
