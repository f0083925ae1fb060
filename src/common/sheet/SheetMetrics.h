#pragma once

#include "common/sheet/Sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace tamberlo::sheet::metrics {

// Sizes on the sheet are in "sheet pixels" of 96 to the inch, the same on every
// screen and printer: the view and the printout scale them. Texts are measured
// as the printout lays them out, at the printer's resolution, and scaled down:
// measured at 96 dots per inch a font is rounded to whole pixels, and a text
// fitted by that measure comes out wider on paper than its column.

// The font of a cell format, sized in points.
QFont qfont(const CellFont &font);

// Width of the widest digit of the sheet's default font (Arial 10): the unit of
// column widths is 1/256 of it.
double maxDigitWidth();

// Column width units <-> sheet pixels.
double columnPixels(int widthUnits);
int widthUnitsFor(double pixels);
// The width units of a fitted column: enough for its pixels also where a
// spreadsheet program takes the unit narrower than this sheet does (a digit of
// 7 whole pixels, where the design of the font gives 7.4).
int fittedWidthUnits(double pixels);
// Sheet pixels that such a program shows of a column.
double narrowestColumnPixels(int widthUnits);

// The width units of a column in which a word of these sheet pixels is not
// broken, here or in the common spreadsheet programs (see TextMeasure).
int unbrokenWordUnits(double pixels);

// Row height twips <-> sheet pixels (1 pixel = 15 twips at 96 dpi).
inline double rowPixels(int twips) { return twips / 15.0; }
inline int twipsFor(double pixels) { return qRound(pixels * 15.0); }

// Room left and right of a cell's text, in sheet pixels. A text a little too
// wide for that room may take all of it but MinPadding on each side, rather
// than be cut or broken inside a word.
constexpr double CellPadding = 3.0;
constexpr double MinPadding = 1.0;
// Room a fitted row adds to its lines: spreadsheet programs cut the tops of the
// letters of a row fitted to its lines alone.
constexpr double LinePadding = 1.5;

// Where each position of a text lies on one unbroken line, from its start, in
// the device's pixels: in the order of its characters, also in a part written
// from right to left, so that the width from one position to another is what
// that part of the text takes. Line breaks are measured as blanks.
std::vector<double> linePositions(const QString &text, const QFont &font, QPaintDevice *device);

// Where a line of a text may start when this sheet breaks it into lines (see
// TextLines): for each position of the text, its end included.
std::vector<bool> lineStarts(const QString &text);

// A text laid out as the sheet shows, prints and fits a cell's text. Lines break
// at line breaks and, when wrapped, where a line may end: after a blank, after a
// comma or underscore that joins two words (a list of diagnoses, a heading such
// as "RE_Axis"); inside a word only where that word alone is wider than the room
// and its slack. Each line is as tall as the fonts that draw it, never less than
// the font's line spacing: a name in an Indian script is drawn from a fallback
// font with taller lines.
class TextLines
{
public:
    // Sizes are in the device's pixels; wrapWidth 0 leaves lines unbroken. slack
    // is how much wider than wrapWidth a line may be drawn (the padding a cell
    // may give up).
    TextLines(const QString &text, const QFont &font, QPaintDevice *device, double wrapWidth,
              double slack = 0);

    double height() const { return height_; }
    int lineCount() const { return int(lines_.size()); }
    // The text of each line, a line break ending its line.
    QStringList lines() const;
    // Draws the lines in rect, placed by the Qt alignment flags (horizontal and
    // vertical) of the cell; a line wider than rect by no more than the slack is
    // centred on it.
    void draw(QPainter &p, const QRectF &rect, int flags) const;

private:
    // Each line is laid out on its own: Qt ends a line it is asked to fill by
    // a count of glyphs, which in a shaped script is not the count of
    // characters, so a layout of several lines would not end them where this
    // sheet breaks them.
    struct Line
    {
        int start = 0, end = 0; // in the shown text, the line break included
        std::unique_ptr<QTextLayout> layout;
        double top = 0;
    };
    QString shown_;
    std::vector<Line> lines_;
    double slack_ = 0;
    double height_ = 0;
};

// Widths of many texts in one font, fast: advances of Latin-1 characters are
// cached and summed; the widest candidates are measured once more in full.
// Sizes are in sheet pixels, measured at the printer's resolution.
class TextMeasure
{
public:
    explicit TextMeasure(const CellFont &font);
    ~TextMeasure();
    // The measure of a font, made once and kept: building one measures 256
    // characters, too much to repeat at every fitting.
    static const TextMeasure &of(const CellFont &font);
    // A text of Latin-1 characters is summed from cached advances; any other text
    // is shaped whole, since its marks and conjuncts take less room than their
    // characters one by one.
    double quickWidth(QStringView text) const;
    double exactWidth(const QString &text) const;
    double lineSpacing() const;
    // Sheet pixels of height that a text's lines take: one line per line break,
    // or wrapped within wrapWidth sheet pixels (with slack) when that is above 0.
    double height(const QString &text, double wrapWidth = 0, double slack = 0) const;
    // Sheet pixels of height that a wrapped cell's text takes in a column of
    // widthUnits: its lines as this sheet breaks them, or more where one of the
    // common spreadsheet programs breaks it into more lines (they break elsewhere
    // and have less room: see SheetMetrics.cpp). A row this tall shows the whole
    // text on paper and in those programs alike.
    double wrappedCellHeight(const QString &text, int widthUnits) const;
    // The lines into which those programs break the text, the most of them.
    int spreadsheetLines(const QString &text, int widthUnits) const;
    // Whether a text of one line shows whole, not wrapped, in a column of
    // widthUnits: here, where it may take the padding but MinPadding, and in
    // those programs.
    bool fitsOneLine(const QString &text, int widthUnits) const;
    // Sheet pixels of the widest part of a text that this sheet never breaks:
    // a word between two places where a line may end.
    double widestWord(const QString &text) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace tamberlo::sheet::metrics
