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

double overflowWidth(const Sheet &sheet, int row, int col, double cellWidth, int lastCol)
{
    if (!runsOn(sheet, row, col))
        return 0;
    const Cell *c = sheet.cell(row, col);
    const CellFormat &f = sheet.format(c->format);
    const double needed = metrics::TextMeasure::of(f.font).exactWidth(sheet.textOf(*c).toString()) + 2 * metrics::CellPadding;
    double extra = 0;
    for (int next = col + 1; cellWidth + extra < needed && next <= lastCol; ++next) {
        const Cell *n = sheet.cell(row, next);
        if (n && n->kind != Cell::Empty)
            break;
        extra += metrics::columnPixels(sheet.colWidth(next));
    }
    return extra;
}

void drawText(QPainter &p, const Sheet &sheet, int row, int col, const QRectF &rect,
              const QRectF &clip, double scale)
{
    const QString text = shownText(sheet, row, col);
    if (text.isEmpty())
        return;
    const Cell *c = sheet.cell(row, col);
    const CellFormat &f = sheet.format(c->format);
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    p.setPen(colour(f.font.colour));
    const double pad = metrics::CellPadding * scale;
    const QRectF room = rect.adjusted(pad, 0, -pad, 0);
    const metrics::TextLines lines(text, metrics::qfont(f.font), p.device(), f.wrap ? std::max(1.0, room.width()) : 0,
                                   2 * (metrics::CellPadding - metrics::MinPadding) * scale);
    lines.draw(p, room, textFlags(f, c->kind == Cell::Number));
    p.restore();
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
