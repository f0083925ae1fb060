#include "common/sheet/SheetView.h"

#include "common/KeyFilters.h"
#include "common/sheet/CellPainting.h"
#include "common/sheet/SheetMetrics.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

namespace tamberlo::sheet {

namespace {

// Rows and columns shown beyond the last one in use, as room to scroll into.
constexpr int SpareRows = 30;
constexpr int SpareCols = 5;
constexpr int MinRows = 60;
constexpr int MinCols = 20;

QString columnName(int col)
{
    QString name;
    for (int c = col; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

} // namespace

class SheetModel final : public QAbstractTableModel
{
public:
    explicit SheetModel(const Sheet &sheet, QObject *parent) : QAbstractTableModel(parent), sheet_(sheet) {}

    void refresh()
    {
        beginResetModel();
        rows_ = std::max(MinRows, sheet_.lastRow() + SpareRows);
        cols_ = std::min(16384, std::max(MinCols, sheet_.lastCol() + SpareCols));
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return painting::shownText(sheet_, index.row() + 1, index.column() + 1);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? columnName(section + 1) : QString::number(section + 1);
    }

    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

private:
    const Sheet &sheet_;
    int rows_ = MinRows;
    int cols_ = MinCols;
};

namespace {

class CellDelegate final : public QStyledItemDelegate
{
public:
    CellDelegate(const Sheet &sheet, QTableView *view) : QStyledItemDelegate(view), sheet_(sheet), view_(view) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int r = index.row() + 1, c = index.column() + 1;
        const QRect rect = option.rect;
        if (option.state & QStyle::State_Selected)
            p->fillRect(rect, option.palette.color(QPalette::Highlight).lighter(170));

        const Cell *cell = sheet_.cell(r, c);
        if (cell && cell->kind != Cell::Empty) {
            QRectF textRect(rect);
            if (view_->columnSpan(index.row(), index.column()) == 1)
                textRect.setWidth(textRect.width() + painting::overflowWidth(sheet_, r, c, shownColumns()));
            // Each cell draws only its own part of a text that runs on: the empty
            // cells it runs into draw theirs, so no part is drawn twice.
            painting::drawText(*p, sheet_, r, c, textRect, QRectF(rect), 1.0);
        } else {
            paintOverflowFromLeft(p, r, c, rect);
        }
        paintBorders(p, r, c, rect);
        // The cell the arrow keys move, framed as a spreadsheet frames its
        // active cell, while the sheet has the focus.
        if (option.state & QStyle::State_HasFocus) {
            p->save();
            p->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
            p->restore();
        }
    }

private:
    // A title runs on over every empty column the view shows, as far as it
    // needs, not only over the columns the sheet uses.
    int shownColumns() const { return view_->model()->columnCount(); }

    // An empty cell shows the end of a title on its left that runs on into it.
    void paintOverflowFromLeft(QPainter *p, int r, int c, const QRect &rect) const
    {
        double between = 0;
        for (int source = c - 1; source >= std::max(1, c - 40); --source) {
            const Cell *cell = sheet_.cell(r, source);
            const double width = metrics::columnPixels(sheet_.colWidth(source));
            if (!cell || cell->kind == Cell::Empty) {
                between += width;
                continue;
            }
            const double extra = painting::overflowWidth(sheet_, r, source, shownColumns());
            if (extra > between) {
                const QRectF textRect(view_->columnViewportPosition(source - 1), rect.top(), width + extra,
                                      rect.height());
                painting::drawText(*p, sheet_, r, source, textRect, QRectF(rect), 1.0);
            }
            return;
        }
    }

    // A shared edge is drawn once: by the cell on its left or above when that
    // cell has it. No edge crosses a text that runs on.
    void paintBorders(QPainter *p, int r, int c, const QRect &rect) const
    {
        CellFormat f = painting::bordersAroundText(sheet_, r, c);
        if (f.left.style && c > 1 && sheet_.formatAt(r, c - 1).right.style)
            f.left.style = 0;
        if (f.top.style && r > 1 && sheet_.formatAt(r - 1, c).bottom.style)
            f.top.style = 0;
        const QRectF lines(rect.left() + 0.5, rect.top() + 0.5, rect.width() - 1.0, rect.height() - 1.0);
        painting::drawBorders(*p, f, lines, 1.0);
    }

    const Sheet &sheet_;
    QTableView *view_;
};

} // namespace

SheetView::SheetView(QWidget *parent) : QTableView(parent), model_(new SheetModel(sheet_, this))
{
    setModel(model_);
    setItemDelegate(new CellDelegate(sheet_, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The sheet is one stop of the screen's tab order; the arrows move inside it.
    GridKeys(this);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(int(std::lround(metrics::rowPixels(Sheet::DefaultRowHeight))));
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setHighlightSections(false);
    connect(&sheet_, &Sheet::changed, this, &SheetView::scheduleSync);
    sheet_.takeChanges();
    model_->refresh();
    sync();
}

SheetView::~SheetView() = default;

void SheetView::scheduleSync()
{
    if (syncPending_)
        return;
    syncPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (syncPending_)
            sync();
    });
}

void SheetView::sync()
{
    syncPending_ = false;
    sheet_.takeChanges();
    model_->refresh();
    setShowGrid(sheet_.showGridLines());
    // A header that repaints after each resized section works out the position
    // of every section each time: with thousands of fitted rows that is most of
    // a report's time. The sections are sized first and the view drawn once.
    horizontalHeader()->setUpdatesEnabled(false);
    verticalHeader()->setUpdatesEnabled(false);
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, int(std::lround(metrics::columnPixels(sheet_.colWidth(c + 1)))));
    const QHash<int, int> &heights = sheet_.rowHeights();
    for (auto it = heights.cbegin(); it != heights.cend(); ++it)
        if (it.key() <= model_->rowCount())
            setRowHeight(it.key() - 1, std::max(1, int(std::lround(metrics::rowPixels(it.value())))));
    horizontalHeader()->setUpdatesEnabled(true);
    verticalHeader()->setUpdatesEnabled(true);
    clearSpans();
    for (const Range &m : sheet_.mergedBlocks())
        setSpan(m.row1 - 1, m.col1 - 1, m.row2 - m.row1 + 1, m.col2 - m.col1 + 1);
    // Headers and scroll bars take the new rows at once, not at the first scroll:
    // the row numbers' heading may have widened and the scroll range grown.
    updateGeometries();
    viewport()->update();
}

} // namespace tamberlo::sheet
