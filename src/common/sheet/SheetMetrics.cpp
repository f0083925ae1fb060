#include "common/sheet/SheetMetrics.h"

#include <QImage>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tamberlo::sheet::metrics {

namespace {

// The resolution texts are measured at: the printout's (QPrinter::HighResolution
// on a PDF or PostScript printer).
constexpr double MeasureDpi = 1200.0;
// Device pixels of the measure -> sheet pixels.
constexpr double ToSheet = 96.0 / MeasureDpi;

// Where a spreadsheet program takes the digit of the default font at whole
// pixels of the screen, the unit of column widths is this narrow.
constexpr double NarrowestDigitWidth = 7.0;

QImage &measureDevice()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(MeasureDpi / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return image;
}

bool latin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

} // namespace

TextLines::TextLines(const QString &text, const QFont &font, QPaintDevice *device, double wrapWidth, double slack)
    : layout_(QString(text).replace(QLatin1String("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator),
              font, device),
      fm_(font, device), slack_(std::max(0.0, slack))
{
    // At blanks first; inside a word only when one is too wide even with the slack.
    layOut(wrapWidth, false);
    if (wrapWidth <= 0)
        return;
    for (int i = 0; i < layout_.lineCount(); ++i)
        if (layout_.lineAt(i).naturalTextWidth() > wrapWidth + slack_) {
            layOut(wrapWidth, true);
            return;
        }
}

void TextLines::layOut(double wrapWidth, bool insideWords)
{
    QTextOption option;
    option.setWrapMode(wrapWidth <= 0 ? QTextOption::NoWrap
                       : insideWords  ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                      : QTextOption::WordWrap);
    // Metrics free of the device's hinting break the lines at the same places on
    // screen, on paper and when a row's height is fitted.
    option.setUseDesignMetrics(true);
    layout_.setTextOption(option);
    const double spacing = fm_.lineSpacing();
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine())
        if (wrapWidth > 0)
            line.setLineWidth(wrapWidth);
    layout_.endLayout();
    // A line knows its fonts' heights once laid out.
    height_ = 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        QTextLine line = layout_.lineAt(i);
        line.setPosition(QPointF(0, height_));
        height_ += std::max(spacing, line.ascent() + line.descent() + fm_.leading());
    }
}

void TextLines::draw(QPainter &p, const QRectF &rect, int flags) const
{
    double y = rect.top();
    if (flags & Qt::AlignBottom)
        y = rect.bottom() - height_;
    else if (flags & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - height_) / 2;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        const double room = rect.width() - line.naturalTextWidth();
        double x = rect.left();
        if (room < 0 && -room <= slack_)
            x += room / 2; // into the padding on both sides alike
        else if (flags & Qt::AlignRight)
            x += room;
        else if (flags & Qt::AlignHCenter)
            x += room / 2;
        // The line's own position is its top in the block; draw adds the offset.
        line.draw(&p, QPointF(x - line.x(), y));
    }
}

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

double maxDigitWidth()
{
    static const double width = [] {
        const TextMeasure &m = TextMeasure::of(CellFont{});
        double w = 0;
        for (char c = '0'; c <= '9'; ++c)
            w = std::max(w, m.exactWidth(QString(QLatin1Char(c))));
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

int fittedWidthUnits(double pixels)
{
    return int(std::ceil(pixels * 256.0 / std::min(maxDigitWidth(), NarrowestDigitWidth)));
}

double narrowestColumnPixels(int widthUnits)
{
    return widthUnits * std::min(maxDigitWidth(), NarrowestDigitWidth) / 256.0;
}

struct TextMeasure::Data
{
    QFont font;
    QFontMetricsF fm; // on the measure device
    // Advances of the Latin-1 characters in 1/1024 sheet pixel, measured when
    // first met (-1 before): whole numbers add up without waiting on each other.
    mutable std::array<qint32, 256> advance;
};

TextMeasure::TextMeasure(const CellFont &font)
    : d(new Data{qfont(font), QFontMetricsF(qfont(font), &measureDevice()), {}})
{
    d->advance.fill(-1);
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
    qint64 w = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 256) // a text outside Latin-1 is measured shaped, as it is drawn
            return exactWidth(text.toString());
        qint32 &a = d->advance[u];
        if (a < 0)
            a = qint32(std::lround(d->fm.horizontalAdvance(c) * ToSheet * 1024));
        w += a;
    }
    return double(w) / 1024;
}

double TextMeasure::exactWidth(const QString &text) const
{
    return d->fm.horizontalAdvance(text) * ToSheet;
}

double TextMeasure::lineSpacing() const
{
    return d->fm.lineSpacing() * ToSheet;
}

double TextMeasure::height(const QString &text, double wrapWidth, double slack) const
{
    if (wrapWidth <= 0 && latin1(text))
        return lineSpacing() * double(text.count(QLatin1Char('\n')) + 1);
    return TextLines(text, d->font, &measureDevice(), wrapWidth / ToSheet, slack / ToSheet).height() * ToSheet;
}

} // namespace tamberlo::sheet::metrics
