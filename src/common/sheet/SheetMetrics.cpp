#include "common/sheet/SheetMetrics.h"

#include <vector>

#include <QImage>

#include <array>
#include <cmath>

namespace tamberlo::sheet::metrics {

namespace {

// A paint device of exactly 96 dots per inch, so that measurements do not depend
// on the screen the program runs on.
const QImage &device96()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return image;
}

} // namespace

QFont qfont(const CellFont &font)
{
    QFont f(font.name);
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

QFontMetricsF fontMetrics(const CellFont &font)
{
    return QFontMetricsF(qfont(font), &device96());
}

double maxDigitWidth()
{
    static const double width = [] {
        const QFontMetricsF fm = fontMetrics(CellFont{});
        double w = 0;
        for (char c = '0'; c <= '9'; ++c)
            w = std::max(w, fm.horizontalAdvance(QLatin1Char(c)));
        return w > 0 ? w : 7.0;
    }();
    return width;
}

double columnPixels(int widthUnits)
{
    return widthUnits * maxDigitWidth() / 256.0;
}

int widthUnitsFor(double pixels)
{
    return int(std::ceil(pixels * 256.0 / maxDigitWidth()));
}

struct TextMeasure::Data
{
    QFontMetricsF fm;
    std::array<double, 256> advance{};
};

TextMeasure::TextMeasure(const CellFont &font) : d(new Data{fontMetrics(font), {}})
{
    for (int i = 0; i < 256; ++i)
        d->advance[size_t(i)] = d->fm.horizontalAdvance(QChar(i));
}

TextMeasure::~TextMeasure() = default;

const TextMeasure &TextMeasure::of(const CellFont &font)
{
    // Colour does not change a text's size.
    struct Known
    {
        CellFont font;
        std::unique_ptr<TextMeasure> measure;
    };
    static std::vector<Known> known;
    CellFont key = font;
    key.colour = AutoColour;
    for (const Known &k : known)
        if (k.font == key)
            return *k.measure;
    known.push_back({key, std::make_unique<TextMeasure>(key)});
    return *known.back().measure;
}

double TextMeasure::quickWidth(QStringView text) const
{
    double w = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        w += u < 256 ? d->advance[u] : d->fm.horizontalAdvance(c);
    }
    return w;
}

double TextMeasure::exactWidth(const QString &text) const
{
    return d->fm.horizontalAdvance(text);
}

double TextMeasure::lineSpacing() const
{
    return d->fm.lineSpacing();
}

const QFontMetricsF &TextMeasure::metrics() const
{
    return d->fm;
}

} // namespace tamberlo::sheet::metrics
