#include "common/sheet/CellPainting.h"

#include "common/sheet/SheetMetrics.h"

#include <QPainter>

namespace tamberlo::sheet::painting {

QColor colour(Colour c, const QColor &automatic)
{
    return c == AutoColour ? automatic : QColor(redOf(c), greenOf(c), blueOf(c));
}

int textFlags(const CellFormat &f, bool number)
{
    int flags = 0;
    switch (f.horizontal) {
    case HAlign::General: flags = number ? Qt::AlignRight : Qt::AlignLeft; break;
    case HAlign::Centre:
    case HAlign::CentreAcross: flags = Qt::AlignHCenter; break;
    case HAlign::Right: flags = Qt::AlignRight; break;
    case HAlign::Justify: flags = Qt::AlignJustify; break;
    default: flags = Qt::AlignLeft; break;
    }
    switch (f.vertical) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Centre: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (f.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QString shownText(const Sheet &sheet, int row, int col)
{
    const Cell *c = sheet.cell(row, col);
    if (!c || c->kind == Cell::Empty)
        return QString();
    return c->kind == Cell::Text ? sheet.textOf(*c).toString() : sheet.GetCellText(row, col);
}

bool runsOn(const Sheet &sheet, int row, int col)
{
    const Cell *c = sheet.cell(row, col);
    if (!c || c->kind != Cell::Text)
        return false;
    const CellFormat &f = sheet.format(c->format);
    return !f.wrap && (f.horizontal == HAlign::General || f.horizontal == HAlign::Left);
}

int runOnEnd(const Sheet &sheet, int row, int col, int lastCol)
{
    if (!runsOn(sheet, row, col))
        return col;
    const Cell *c = sheet.cell(row, col);
    const metrics::TextMeasure &measure = metrics::TextMeasure::of(sheet.format(c->format).font);
    double width = metrics::columnPixels(sheet.colWidth(col)) - 2 * metrics::CellPadding;
    const QStringView text = sheet.textOf(*c);
    // Most texts fit their cell by the quick sum of their characters.
    if (measure.quickWidth(text) < width - 1)
        return col;
    const double needed = measure.exactWidth(text.toString());
    int end = col;
    for (int next = col + 1; width < needed && next <= lastCol; ++next) {
        const Cell *n = sheet.cell(row, next);
        if (n && n->kind != Cell::Empty)
            break;
        width += metrics::columnPixels(sheet.colWidth(next));
        end = next;
    }
    return end;
}

double overflowWidth(const Sheet &sheet, int row, int col, int lastCol)
{
    double extra = 0;
    for (int next = col + 1, end = runOnEnd(sheet, row, col, lastCol); next <= end; ++next)
        extra += metrics::columnPixels(sheet.colWidth(next));
    return extra;
}

int filledOnTheLeft(const Sheet &sheet, int row, int col, int lookBack)
{
    for (int source = std::min(col - 1, sheet.cellsInRow(row)); source >= std::max(1, col - lookBack); --source)
        if (sheet.cell(row, source)->kind != Cell::Empty)
            return source;
    return 0;
}

int runOnFrom(const Sheet &sheet, int row, int col, int lastCol, int *end)
{
    // A title runs on over a few dozen columns at most: its cell is looked for
    // no further to the left.
    constexpr int LookBack = 40;
    const int source = filledOnTheLeft(sheet, row, col, LookBack);
    if (!source)
        return 0;
    const int reached = runOnEnd(sheet, row, source, lastCol);
    if (reached < col)
        return 0;
    if (end)
        *end = reached;
    return source;
}

CellFormat bordersAroundText(const Sheet &sheet, int row, int col)
{
    CellFormat f = sheet.formatAt(row, col);
    if (!f.left.style && !f.right.style)
        return f;
    if (f.right.style && runOnEnd(sheet, row, col, col + 1) > col)
        f.right.style = 0;
    const Cell *own = sheet.cell(row, col);
    if (own && own->kind != Cell::Empty)
        return f;
    // An empty cell: covered by the nearest text on its left when that reaches it.
    int end = 0;
    if (runOnFrom(sheet, row, col, col + 1, &end)) {
        f.left.style = 0;
        if (end > col)
            f.right.style = 0;
    }
    return f;
}

namespace {

void drawLines(QPainter &p, const QString &text, const CellFormat &f, int flags, const QRectF &rect,
               const QRectF &clip, double scale)
{
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    p.setPen(colour(f.font.colour));
    const double pad = metrics::CellPadding * scale;
    const QRectF room = rect.adjusted(pad, 0, -pad, 0);
    const metrics::TextLines lines(text, metrics::qfont(f.font), p.device(), f.wrap ? std::max(1.0, room.width()) : 0,
                                   2 * (metrics::CellPadding - metrics::MinPadding) * scale);
    lines.draw(p, room, flags);
    p.restore();
}

} // namespace

void drawText(QPainter &p, const Sheet &sheet, int row, int col, const QRectF &rect,
              const QRectF &clip, double scale)
{
    const QString text = shownText(sheet, row, col);
    if (text.isEmpty())
        return;
    const Cell *c = sheet.cell(row, col);
    const CellFormat &f = sheet.format(c->format);
    drawLines(p, text, f, textFlags(f, c->kind == Cell::Number), rect, clip, scale);
}

bool spreadByBlanks(const Sheet &sheet, int row, int col)
{
    const Cell *c = sheet.cell(row, col);
    if (!c || c->kind != Cell::Text)
        return false;
    const QStringView text = sheet.textOf(*c);
    return text.front().isSpace() && text.back().isSpace() && !text.trimmed().isEmpty();
}

void drawTextPart(QPainter &p, const Sheet &sheet, int row, int col, const QRectF &rect, const QRectF &clip,
                  double scale)
{
    const QString words = shownText(sheet, row, col).trimmed();
    if (words.isEmpty())
        return;
    const CellFormat &f = sheet.formatAt(row, col);
    const int vertical = textFlags(f, false) & Qt::AlignVertical_Mask;
    drawLines(p, words, f, vertical | (spreadByBlanks(sheet, row, col) ? Qt::AlignHCenter : Qt::AlignLeft), rect,
              clip, scale);
}

void drawCharacters(QPainter &p, const CellFormat &format, const QString &characters, const QRectF &rect,
                    const QRectF &clip, double scale)
{
    CellFormat oneLine = format;
    oneLine.wrap = false;
    const double pad = metrics::CellPadding * scale;
    const int vertical = textFlags(format, false) & Qt::AlignVertical_Mask;
    drawLines(p, characters, oneLine, vertical | Qt::AlignLeft, rect.adjusted(-pad, 0, pad, 0), clip, scale);
}

namespace {

QPen edgePen(const Edge &e, double scale)
{
    QPen pen(colour(e.colour));
    pen.setCapStyle(Qt::SquareCap);
    double width = 1;
    switch (e.style) {
    case 2: case 8: case 10: case 12: case 13: width = 2; break;
    case 5: case 6: width = 3; break;
    case 7: width = 0.5; break;
    default: break;
    }
    switch (e.style) {
    case 3: case 8: pen.setStyle(Qt::DashLine); break;
    case 4: pen.setStyle(Qt::DotLine); break;
    case 9: case 10: case 13: pen.setStyle(Qt::DashDotLine); break;
    case 11: case 12: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    pen.setWidthF(width * scale);
    return pen;
}

} // namespace

void drawBorders(QPainter &p, const CellFormat &f, const QRectF &r, double scale)
{
    if (!f.left.style && !f.right.style && !f.top.style && !f.bottom.style)
        return;
    p.save();
    if (f.left.style) {
        p.setPen(edgePen(f.left, scale));
        p.drawLine(r.topLeft(), r.bottomLeft());
    }
    if (f.right.style) {
        p.setPen(edgePen(f.right, scale));
        p.drawLine(r.topRight(), r.bottomRight());
    }
    if (f.top.style) {
        p.setPen(edgePen(f.top, scale));
        p.drawLine(r.topLeft(), r.topRight());
    }
    if (f.bottom.style) {
        p.setPen(edgePen(f.bottom, scale));
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    p.restore();
}

} // namespace tamberlo::sheet::painting
