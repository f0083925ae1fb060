#include "common/sheet/SheetMetrics.h"

#include "common/Fonts.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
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

// How the common spreadsheet programs break a wrapped cell's text, measured on
// their printouts of the same workbooks (LibreOffice 7.4 and gnumeric 1.12,
// Times New Roman drawn as Liberation Serif, in columns of 1000 to 12000 units).
// LibreOffice breaks a line only after a blank; gnumeric also where the Unicode
// rules allow (after a "/"); neither after a comma between two words, and both
// break a word wider than a line between two characters, so a list of diagnoses
// takes other lines there than here. LibreOffice's room is the column less about
// 3 pixels on each side; gnumeric's the narrower column of a 7-pixel digit less
// about 4.5 on each side. A word comes out up to 3.5 per cent wider there than
// measured here.
struct SpreadsheetProgram
{
    bool unicodeBreaks;
    bool narrowColumn;
    double padding; // sheet pixels on each side
    double scale;   // its width of a text over ours
};
constexpr SpreadsheetProgram SpreadsheetPrograms[] = {
    {false, false, 3.0, 1.035}, // LibreOffice
    {true, true, 4.5, 1.035},   // gnumeric
};
// A text that is not wrapped shows whole in gnumeric only where the narrower
// column leaves it about 2.75 pixels on each side; it cuts the rest ("RE_Cyl"
// in a column of 1800 units loses its "l"). LibreOffice's wider column shows
// whatever that shows.
constexpr double UnwrappedPadding = 2.75;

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

bool isJoiner(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('_');
}

// Whether a text holds a letter written from right to left (Urdu, Arabic,
// Hebrew) or asks for such a run. Every character before Hebrew's is written
// from left to right: most texts are told at a glance.
bool hasRightToLeft(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (c < 0x0590)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI: return true;
        default: break;
        }
    }
    return false;
}

// Lays a layout's text out on one unbroken line, in metrics free of the
// device's hinting, so that lines break at the same places on screen, on paper
// and when a row's height is fitted; blanks at its end count in its width when
// asked. The line is not valid for an empty text.
QTextLine oneLine(QTextLayout &layout, bool trailingBlanks = false)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    if (trailingBlanks)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

// Where each position of a text with no part written from right to left lies
// on one unbroken line, as Qt's cursor gives it, in the device's pixels.
std::vector<double> leftToRightPositions(const QString &flat, const QFont &font, QPaintDevice *device)
{
    QTextLayout layout(flat, font, device);
    const QTextLine line = oneLine(layout);
    std::vector<double> x(size_t(flat.size()) + 1, 0.0);
    if (line.isValid()) {
        for (qsizetype i = 0; i <= flat.size(); ++i)
            x[size_t(i)] = line.cursorToX(int(i));
        // After a syllable whose vowel sign is drawn before its consonant (the
        // Devanagari "ि") Qt places the end of the text inside the syllable:
        // the text is as wide as its line.
        x.back() = std::max(x.back(), line.naturalTextWidth());
    }
    return x;
}

// How far each position of a laid-out line lies from its start in the order
// of its characters, for a line whose direction changes within: Qt's cursor
// jumps where it does. Each character takes the advances of the glyphs Qt
// laid out for it; the characters of one cluster (a letter and its marks, a
// ligature), which share their glyphs, take them once.
std::vector<double> advancesInOrder(const QTextLine &line, int length)
{
    std::vector<double> x(size_t(length) + 1, 0.0);
    QList<QGlyphRun> before;
    for (int i = 0; i < length; ++i) {
        QList<QGlyphRun> runs = line.glyphRuns(i, 1);
        double advance = 0;
        if (runs != before)
            for (const QGlyphRun &run : std::as_const(runs))
                advance += run.boundingRect().width();
        x[size_t(i) + 1] = x[size_t(i)] + advance;
        before = std::move(runs);
    }
    return x;
}

// The same for a text with a part written from right to left. Qt's cursor runs
// backwards inside such a part and jumps where the direction changes, so the
// text is measured in stretches that never hold a place where a line may end:
// each word, each run of blanks, each part after a comma or underscore, laid
// out on its own in its own direction. Inside a stretch a position lies as far
// from the stretch's start as the cursor moved from there; in a stretch that
// changes direction within (Urdu and Latin letters with no blank between, a
// name under a right-to-left override), as far as the advances of the
// characters before it take.
std::vector<double> rightToLeftPositions(const QString &flat, const QFont &font, QPaintDevice *device)
{
    const int n = int(flat.size());
    std::vector<bool> cut(size_t(n) + 1, false);
    cut[0] = cut[size_t(n)] = true;
    for (int i = 1; i < n; ++i)
        if (flat.at(i - 1).isSpace() != flat.at(i).isSpace() || isJoiner(flat.at(i - 1)))
            cut[size_t(i)] = true;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, flat);
    for (qsizetype p = lines.toNextBoundary(); p > 0 && p < n; p = lines.toNextBoundary())
        cut[size_t(p)] = true;

    std::vector<double> x(size_t(n) + 1, 0.0);
    for (int a = 0; a < n;) {
        int b = a + 1;
        while (!cut[size_t(b)])
            ++b;
        QTextLayout layout(flat.mid(a, b - a), font, device);
        const QTextLine line = oneLine(layout, true);
        const int len = b - a;
        std::vector<double> moved(size_t(len) + 1, 0.0);
        bool forward = line.isValid();
        for (int i = 1; forward && i <= len; ++i) {
            moved[size_t(i)] = std::abs(line.cursorToX(i) - line.cursorToX(0));
            forward = moved[size_t(i)] >= moved[size_t(i - 1)];
        }
        if (line.isValid() && !forward)
            moved = advancesInOrder(line, len);
        const double width = line.isValid() ? std::max(line.naturalTextWidth(), moved.back()) : 0;
        for (int i = 1; i <= len; ++i)
            x[size_t(a + i)] = x[size_t(a)] + (i < len ? std::min(moved[size_t(i)], width) : width);
        a = b;
    }
    return x;
}

// The drawn width of a text on one line, blanks at its end left out.
double oneLineWidth(const QString &text, const QFont &font, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    const QTextLine line = oneLine(layout);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// How the lines of a text are broken: as this sheet breaks them, or as a
// spreadsheet program does.
struct Breaking
{
    bool unicode = true;      // where the Unicode rules allow (else after blanks only)
    bool afterJoiners = true; // after a comma or an underscore that joins two words
    double slack = 0;         // how much wider than the width a word alone may be
    double scale = 1;         // how much wider than measured the text is drawn
};

// Where a line may start (after a place where the one before may end), and
// where one must (after a line break); both at the text's end.
struct LineStarts
{
    std::vector<bool> may, must;
};

LineStarts lineStarts(const QString &text, const Breaking &b)
{
    const int n = int(text.size());
    LineStarts starts{std::vector<bool>(size_t(n) + 1, false), std::vector<bool>(size_t(n) + 1, false)};
    starts.may[size_t(n)] = starts.must[size_t(n)] = true;
    for (int i = 1; i < n; ++i) {
        const QChar before = text.at(i - 1), at = text.at(i);
        if (before == QChar::LineSeparator)
            starts.may[size_t(i)] = starts.must[size_t(i)] = true;
        else if (!b.unicode && before.isSpace() && !at.isSpace())
            starts.may[size_t(i)] = true;
        else if (b.afterJoiners && isJoiner(before) && at.isLetter())
            starts.may[size_t(i)] = true;
    }
    if (b.unicode) {
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        for (qsizetype p = lines.toNextBoundary(); p > 0 && p < n; p = lines.toNextBoundary())
            starts.may[size_t(p)] = true;
    }
    return starts;
}

// The drawn width of the text from a to e, blanks at its end left out.
double drawnWidth(const QString &text, const std::vector<double> &x, int a, int e)
{
    while (e > a && text.at(e - 1).isSpace())
        --e;
    return x[size_t(e)] - x[size_t(a)];
}

// The positions that end the lines of a text broken within width, by greedy
// filling: a line takes as many words as fit; a word wider than the width but
// not its slack takes a line of its own; a wider one is broken between two
// characters. Where given, alone(a, e) is the width of the text from a to e
// laid out on its own, for the part of a word broken off: a letter of a
// joined script (Urdu) takes another form, and width, at the break.
std::vector<int> lineEnds(const QString &text, const std::vector<double> &x, double width, const Breaking &b,
                          const std::function<double(int, int)> &alone = {})
{
    const int n = int(text.size());
    const LineStarts starts = lineStarts(text, b);
    const std::vector<bool> &mayStart = starts.may, &mustStart = starts.must;
    std::optional<QTextBoundaryFinder> characters; // made for the first over-long word
    const auto drawn = [&](int a, int e) { return drawnWidth(text, x, a, e) * b.scale; };

    std::vector<int> ends;
    for (int start = 0; start < n;) {
        int end = -1, firstWordEnd = -1;
        for (int q = start + 1; q <= n; ++q) {
            if (!mayStart[size_t(q)])
                continue;
            if (firstWordEnd < 0)
                firstWordEnd = q;
            if (drawn(start, q) > width)
                break;
            end = q;
            if (mustStart[size_t(q)])
                break;
        }
        if (end < 0 && drawn(start, firstWordEnd) <= width + b.slack)
            end = firstWordEnd;
        if (end < 0) {
            // A word wider than a line: as many characters as fit, at least one.
            if (!characters)
                characters.emplace(QTextBoundaryFinder::Grapheme, text);
            characters->setPosition(start);
            end = int(characters->toNextBoundary());
            const auto part = [&](int e) { return alone ? alone(start, e) * b.scale : drawn(start, e); };
            for (qsizetype q = characters->toNextBoundary(); q > 0 && q < firstWordEnd && part(int(q)) <= width;
                 q = characters->toNextBoundary())
                end = int(q);
        }
        ends.push_back(end);
        start = end;
    }
    return ends;
}

} // namespace

std::vector<bool> lineStarts(const QString &text)
{
    return lineStarts(text, Breaking{}).may;
}

std::vector<double> linePositions(const QString &text, const QFont &font, QPaintDevice *device)
{
    QString flat = text;
    flat.replace(QChar::LineSeparator, QLatin1Char(' '));
    return hasRightToLeft(flat) ? rightToLeftPositions(flat, font, device) : leftToRightPositions(flat, font, device);
}

TextLines::TextLines(const QString &text, const QFont &font, QPaintDevice *device, double wrapWidth, double slack)
    : shown_(QString(text).replace(QLatin1String("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator)),
      slack_(std::max(0.0, slack))
{
    const int n = int(shown_.size());
    // Where the lines end: where this sheet breaks them when wrapped, else at
    // the line breaks. Each end falls between two characters a reader sees
    // as one (a letter and its marks, a conjunct's parts).
    std::vector<int> ends;
    if (wrapWidth > 0 && n > 0) {
        Breaking ours;
        ours.slack = slack_;
        std::function<double(int, int)> alone;
        if (hasRightToLeft(shown_))
            alone = [&](int a, int e) { return oneLineWidth(shown_.mid(a, e - a), font, device); };
        ends = lineEnds(shown_, linePositions(shown_, font, device), wrapWidth, ours, alone);
    } else {
        for (int i = 0; i < n; ++i)
            if (shown_.at(i) == QChar::LineSeparator)
                ends.push_back(i + 1);
        if (ends.empty() || ends.back() < n)
            ends.push_back(n);
    }
    const QFontMetricsF fm(font, device);
    const double spacing = fm.lineSpacing();
    int start = 0;
    for (const int end : ends) {
        int shownEnd = end;
        if (shownEnd > start && shown_.at(shownEnd - 1) == QChar::LineSeparator)
            --shownEnd;
        Line line{start, end, std::make_unique<QTextLayout>(shown_.mid(start, shownEnd - start), font, device),
                  height_};
        const QTextLine laid = oneLine(*line.layout);
        // A line is as tall as the fonts that draw it.
        height_ += laid.isValid() ? std::max(spacing, laid.ascent() + laid.descent() + fm.leading()) : spacing;
        lines_.push_back(std::move(line));
        start = end;
    }
}

QStringList TextLines::lines() const
{
    QStringList out;
    for (const Line &line : lines_)
        out << shown_.mid(line.start, line.end - line.start);
    return out;
}

void TextLines::draw(QPainter &p, const QRectF &rect, int flags) const
{
    double y = rect.top();
    if (flags & Qt::AlignBottom)
        y = rect.bottom() - height_;
    else if (flags & Qt::AlignVCenter)
        y = rect.top() + (rect.height() - height_) / 2;
    for (const Line &l : lines_) {
        if (l.layout->lineCount() == 0)
            continue;
        const QTextLine line = l.layout->lineAt(0);
        const double room = rect.width() - line.naturalTextWidth();
        double x = rect.left();
        if (room < 0 && -room <= slack_)
            x += room / 2; // into the padding on both sides alike
        else if (flags & Qt::AlignRight)
            x += room;
        else if (flags & Qt::AlignHCenter)
            x += room / 2;
        line.draw(&p, QPointF(x - line.x(), y + l.top));
    }
}

QFont qfont(const CellFont &font)
{
    // A sheet may be drawn in a family no window uses: its Urdu words are
    // joined too.
    fonts::joinArabicLetters(font.name);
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
    // Sizes of texts outside Latin-1, which are shaped to be measured: a list
    // meets the same school, block or diagnosis in row after row, and fits its
    // rows one at a time. Emptied when they grow large.
    mutable QHash<QString, double> shapedWidth, shapedHeight;
    mutable QHash<std::pair<QString, int>, double> shapedWrappedHeight;
};

namespace {

constexpr qsizetype KeptSizes = 10000;

template<typename Key, typename Measure>
double kept(QHash<Key, double> &sizes, const Key &key, Measure measure)
{
    const auto it = sizes.constFind(key);
    if (it != sizes.constEnd())
        return *it;
    if (sizes.size() >= KeptSizes)
        sizes.clear();
    return sizes[key] = measure();
}

} // namespace

TextMeasure::TextMeasure(const CellFont &font)
    : d(new Data{qfont(font), QFontMetricsF(qfont(font), &measureDevice()), {}, {}, {}, {}})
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
    if (latin1(text))
        return d->fm.horizontalAdvance(text) * ToSheet;
    return kept(d->shapedWidth, text, [&] { return d->fm.horizontalAdvance(text) * ToSheet; });
}

double TextMeasure::lineSpacing() const
{
    return d->fm.lineSpacing() * ToSheet;
}

double TextMeasure::height(const QString &text, double wrapWidth, double slack) const
{
    if (wrapWidth <= 0 && latin1(text))
        return lineSpacing() * double(text.count(QLatin1Char('\n')) + 1);
    const auto measure = [&] {
        return TextLines(text, d->font, &measureDevice(), wrapWidth / ToSheet, slack / ToSheet).height() * ToSheet;
    };
    return wrapWidth <= 0 ? kept(d->shapedHeight, text, measure) : measure();
}

double TextMeasure::widestWord(const QString &text) const
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator);
    const std::vector<double> x = linePositions(shown, d->font, &measureDevice());
    const std::vector<bool> may = lineStarts(shown);
    double widest = 0;
    for (int start = 0, end = 1; end <= int(shown.size()); ++end)
        if (may[size_t(end)]) {
            widest = std::max(widest, drawnWidth(shown, x, start, end));
            start = end;
        }
    return widest * ToSheet;
}

int unbrokenWordUnits(double pixels)
{
    // Here a word may take the padding but MinPadding on each side.
    int units = fittedWidthUnits(pixels + 2 * MinPadding);
    for (const SpreadsheetProgram &program : SpreadsheetPrograms) {
        const double digit = program.narrowColumn ? std::min(maxDigitWidth(), NarrowestDigitWidth) : maxDigitWidth();
        units = std::max(units, int(std::ceil((pixels * program.scale + 2 * program.padding) * 256 / digit)));
    }
    return units;
}

bool TextMeasure::fitsOneLine(const QString &text, int widthUnits) const
{
    const double width = exactWidth(text);
    return width <= columnPixels(widthUnits) - 2 * MinPadding
        && width * SpreadsheetPrograms[1].scale + 2 * UnwrappedPadding <= narrowestColumnPixels(widthUnits);
}

namespace {

QString shownText(const QString &text)
{
    QString shown = text;
    return shown.replace(QLatin1String("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// The most lines of the spreadsheet programs, of a shown text and its positions.
int spreadsheetLinesOf(const QString &shown, const std::vector<double> &x, int widthUnits)
{
    size_t most = 1;
    for (const SpreadsheetProgram &program : SpreadsheetPrograms) {
        Breaking theirs;
        theirs.unicode = program.unicodeBreaks;
        theirs.afterJoiners = false;
        theirs.scale = program.scale;
        const double column = program.narrowColumn ? narrowestColumnPixels(widthUnits) : columnPixels(widthUnits);
        const double room = std::max(1.0, column - 2 * program.padding) / ToSheet;
        most = std::max(most, lineEnds(shown, x, room, theirs).size());
    }
    return int(most);
}

} // namespace

int TextMeasure::spreadsheetLines(const QString &text, int widthUnits) const
{
    const QString shown = shownText(text);
    if (shown.isEmpty())
        return 1;
    return spreadsheetLinesOf(shown, linePositions(shown, d->font, &measureDevice()), widthUnits);
}

double TextMeasure::wrappedCellHeight(const QString &text, int widthUnits) const
{
    const double room = std::max(1.0, columnPixels(widthUnits) - 2 * CellPadding);
    const double slack = 2 * (CellPadding - MinPadding);
    const QString shown = shownText(text);
    if (shown.isEmpty())
        return lineSpacing();
    if (latin1(shown)) {
        // Every line as tall as the font's: the lines are counted, not laid out.
        const std::vector<double> x = linePositions(shown, d->font, &measureDevice());
        Breaking ours;
        ours.slack = slack / ToSheet;
        const int ownLines = int(lineEnds(shown, x, room / ToSheet, ours).size());
        return lineSpacing() * std::max(ownLines, spreadsheetLinesOf(shown, x, widthUnits));
    }
    return kept(d->shapedWrappedHeight, std::pair(text, widthUnits), [&] {
        const TextLines own(text, d->font, &measureDevice(), room / ToSheet, slack / ToSheet);
        const int ownLines = std::max(1, own.lineCount());
        const int lines = std::max(ownLines, spreadsheetLines(text, widthUnits));
        // Lines of a fallback font are taller: the extra lines are as tall as ours on average.
        return own.height() * ToSheet * lines / ownLines;
    });
}

} // namespace tamberlo::sheet::metrics
