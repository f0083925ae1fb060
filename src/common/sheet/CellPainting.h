#pragma once

#include "common/sheet/Sheet.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace tamberlo::sheet::painting {

// What the screen view and the printout share: how one cell's text and borders
// are drawn. Rectangles are in the painter's device pixels; scale is device
// pixels per sheet pixel (1 on screen).

QColor colour(Colour c, const QColor &automatic = Qt::black);

// Qt alignment and wrap flags of a cell.
int textFlags(const CellFormat &format, bool number);

// The cell's text as shown.
QString shownText(const Sheet &sheet, int row, int col);

// Whether a cell's text may run on into the empty cells to its right: a text,
// neither wrapped nor aligned right or centred.
bool runsOn(const Sheet &sheet, int row, int col);

// The last column a cell's text reaches when it runs on into the empty cells to
// its right, as spreadsheet programs show titles; the cell's own column when it
// fits, is wrapped or is not left-aligned. No further than lastCol.
int runOnEnd(const Sheet &sheet, int row, int col, int lastCol);

// How far (in sheet pixels) a text that does not fit runs on into the empty
// cells to its right: the width of the columns after it up to runOnEnd.
double overflowWidth(const Sheet &sheet, int row, int col, int lastCol);

// The nearest cell left of col on its row that holds a text or a number,
// looked for no more than lookBack columns to the left; 0 when none.
int filledOnTheLeft(const Sheet &sheet, int row, int col, int lookBack);

// The cell left of col on its row whose text runs on into col (reaching no
// further than lastCol): the nearest text on its left, when that reaches it.
// 0 when none; end, when given, takes the last column the text reaches.
int runOnFrom(const Sheet &sheet, int row, int col, int lastCol, int *end = nullptr);

// A cell's format with the edges left out that would cross a text running on
// over it: the borders between the cells such a text covers are not drawn.
CellFormat bordersAroundText(const Sheet &sheet, int row, int col);

// Draws the text of a cell inside rect (padded), clipped to clip.
void drawText(QPainter &p, const Sheet &sheet, int row, int col, const QRectF &rect,
              const QRectF &clip, double scale);

// Whether a cell's text is spread over its columns by blanks on both sides
// (the spectacle power list's eye captions).
bool spreadByBlanks(const Sheet &sheet, int row, int col);

// Draws the text of a cell that runs on over columns which a page's edge
// splits, within its part on one page (rect): without the blanks that spread
// it over its columns, centred where they stood on both sides (see
// spreadByBlanks), otherwise from the left.
void drawTextPart(QPainter &p, const Sheet &sheet, int row, int col, const QRectF &rect,
                  const QRectF &clip, double scale);

// Draws some characters of a cell's text on one line, starting at the left of
// rect, placed up and down in rect as the cell's format says, clipped to clip:
// the part of a text that falls on one page where a page's edge splits it.
void drawCharacters(QPainter &p, const CellFormat &format, const QString &characters, const QRectF &rect,
                    const QRectF &clip, double scale);

// Draws the four borders of a cell.
void drawBorders(QPainter &p, const CellFormat &format, const QRectF &rect, double scale);

} // namespace tamberlo::sheet::painting
