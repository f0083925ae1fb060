/*
 * Keeps all cells in one deque, row after row: cell (r, c) sits at r * columns_ + c, so with 3
 * columns cell (2, 1) is element 7. Rows are only ever added at the end, or all removed by clear
 * or MoveGridToSheet. One key index at a time is built lazily by firstWithKey. Appends extend that
 * index, and a write to the indexed column drops it. The joins look rows up through this index,
 * and CopyGridToSheet or MoveGridToSheet then writes the rows to a Sheet.
 */
#include "common/sheet/ScratchTable.h"

#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tamberlo::sheet {

namespace {

SheetError invalid(const QString &what)
{
    return SheetError(SheetError::InvalidArgument, what);
}

// A field's text as the table stores it.
QString stored(const QVariant &value)
{
    // A NULL and an empty field give the same text, so keys from queries and from appendRow
    // compare alike.
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

ScratchTable::ScratchTable(int columns) : columns_(columns)
{
    // Every row must own at least one cell so that the row arithmetic in at() and addRowToIndex
    // has something to address.
    if (columns < 1)
        throw invalid(QStringLiteral("A scratch table needs at least one column"));
}

void ScratchTable::checkColumn(int col) const
{
    if (col < 0 || col >= columns_)
        throw invalid(QStringLiteral("Column %1 is outside the scratch table").arg(col));
}

void ScratchTable::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows_)
        throw invalid(QStringLiteral("Row %1 is outside the scratch table").arg(row));
    checkColumn(col);
}

// Unchecked: callers either call checkCell first or have just grown cells_ for this row.
QString &ScratchTable::at(int row, int col)
{
    return cells_[size_t(row) * size_t(columns_) + size_t(col)];
}

const QString &ScratchTable::cell(int row, int col) const
{
    checkCell(row, col);
    return cells_[size_t(row) * size_t(columns_) + size_t(col)];
}

void ScratchTable::clear()
{
    cells_.clear();
    rows_ = 0;
    // Passing the current index column makes dropIndex forget whatever index exists.
    dropIndex(indexColumn_);
}

void ScratchTable::dropIndex(int col) const
{
    // Only the index of the changed column goes stale; a write elsewhere keeps it, and -1 means
    // there is nothing to drop.
    if (col != indexColumn_ || col < 0)
        return;
    indexColumn_ = -1;
    index_.clear();
    next_.clear();
}

// Rows must be added in increasing order, since next_ is indexed by row. Example: rows 0 and 2
// both hold "A"; row 0 makes the chain first = last = 0, then row 2 sets next_[0] = 2 and last =
// 2.
void ScratchTable::addRowToIndex(int row) const
{
    const QString &key = cells_[size_t(row) * size_t(columns_) + size_t(indexColumn_)];
    next_.push_back(-1);
    Chain &chain = index_[key];
    if (chain.first < 0)
        chain.first = row;
    else
        next_[size_t(chain.last)] = row;
    chain.last = row;
}

int ScratchTable::firstWithKey(int keyColumn, const QString &trimmedKey) const
{
    // Only one column is indexed at a time, so alternating key columns rebuilds the index on each
    // switch.
    if (indexColumn_ != keyColumn) {
        dropIndex(indexColumn_);
        indexColumn_ = keyColumn;
        index_.reserve(rows_);
        next_.reserve(size_t(rows_));
        for (int r = 0; r < rows_; ++r)
            addRowToIndex(r);
    }
    const auto it = index_.constFind(trimmedKey);
    return it == index_.constEnd() ? -1 : it->first;
}

void ScratchTable::appendRow(const QStringList &values)
{
    if (values.size() > columns_)
        throw invalid(QStringLiteral("%1 values do not fit a scratch table of %2 columns")
                          .arg(values.size())
                          .arg(columns_));
    // Grow before rows_++ so at() is in range; the new cells start as empty text.
    cells_.resize(cells_.size() + size_t(columns_));
    const int row = rows_++;
    for (int c = 0; c < values.size(); ++c)
        at(row, c) = values[c].trimmed();
    // Adding to the chain's tail keeps each key's rows in row order.
    if (indexColumn_ >= 0)
        addRowToIndex(row);
}

int ScratchTable::appendRows(QSqlQuery &query, const QList<int> &columns)
{
    const int fields = query.record().count();
    QList<int> target = columns;
    // Without a column list, field f goes to column f; a count mismatch throws before any row is
    // read.
    if (target.isEmpty()) {
        for (int f = 0; f < fields; ++f)
            target.append(f);
    } else if (target.size() != fields) {
        throw invalid(QStringLiteral("The query has %1 fields and %2 columns were given for them")
                          .arg(fields)
                          .arg(target.size()));
    }
    // Every target is checked before the first next(), so a bad column leaves no partly added
    // rows.
    for (int c : target)
        checkColumn(c);

    int added = 0;
    while (query.next()) {
        cells_.resize(cells_.size() + size_t(columns_));
        const int row = rows_++;
        for (int f = 0; f < fields; ++f)
            at(row, target[f]) = stored(query.value(f));
        if (indexColumn_ >= 0)
            addRowToIndex(row);
        ++added;
    }
    return added;
}

void ScratchTable::setCell(int row, int col, const QString &text)
{
    checkCell(row, col);
    at(row, col) = text.trimmed();
    // A changed key cell would leave the index pointing at the old key.
    dropIndex(col);
}

void ScratchTable::appendDetail(int row, int col, const QString &detail)
{
    checkCell(row, col);
    addDetail(at(row, col), detail.trimmed());
    dropIndex(col);
}

// Example: empty text with detail "X" gives "X"; "X" with detail "Y" gives "X,Y".
void ScratchTable::addDetail(QString &text, const QString &trimmedDetail)
{
    if (text.isEmpty()) {
        text = trimmedDetail;
    } else {
        text += QLatin1Char(',');
        text += trimmedDetail;
    }
}

QList<int> ScratchTable::rowsWithKey(int keyColumn, const QString &key) const
{
    checkColumn(keyColumn);
    QList<int> rows;
    // May build the index of keyColumn first, which is why the index members are mutable.
    for (int r = firstWithKey(keyColumn, key.trimmed()); r >= 0; r = next_[size_t(r)])
        rows.append(r);
    return rows;
}

void ScratchTable::joinOne(int keyColumn, int detailColumn, const QString &trimmedKey,
                           const QString &trimmedDetail)
{
    // The row list is gathered before any cell changes, so the loop never walks a chain whose keys
    // it is altering.
    if (keyColumn == detailColumn) {
        // Each detail changes the keys the next one is matched against.
        for (int r : rowsWithKey(keyColumn, trimmedKey)) {
            addDetail(at(r, detailColumn), trimmedDetail);
            dropIndex(detailColumn);
        }
        return;
    }
    // The detail column is not the indexed one, so the chain stays valid while it is written.
    for (int r = firstWithKey(keyColumn, trimmedKey); r >= 0; r = next_[size_t(r)])
        addDetail(at(r, detailColumn), trimmedDetail);
}

void ScratchTable::JoinDetailByKey(int keyColumn, int detailColumn, QSqlQuery &details, int keyField,
                                   int detailField)
{
    checkColumn(keyColumn);
    checkColumn(detailColumn);
    while (details.next())
        joinOne(keyColumn, detailColumn, stored(details.value(keyField)),
                stored(details.value(detailField)));
}

void ScratchTable::JoinDetailByKey(int keyColumn, int detailColumn,
                                   const QList<std::pair<QString, QString>> &details)
{
    checkColumn(keyColumn);
    checkColumn(detailColumn);
    for (const auto &[key, detail] : details)
        joinOne(keyColumn, detailColumn, key.trimmed(), detail.trimmed());
}

int ScratchTable::CopyGridToSheet(Sheet &sheet, const QList<int> &columns, int firstRow) const
{
    for (int c : columns)
        checkColumn(c);
    int row = firstRow;
    // Table row r goes to sheet row firstRow + r with serial r + 1. Example: firstRow 6 and 3 rows
    // write rows 6 to 8 and return 8; an empty table returns 5.
    for (int r = 0; r < rows_; ++r, ++row) {
        sheet.SetCellText(row, 1, QString::number(r + 1));
        for (int i = 0; i < columns.size(); ++i)
            sheet.SetCellText(row, i + 2, cells_[size_t(r) * size_t(columns_) + size_t(columns[i])]);
    }
    return row - 1;
}

int ScratchTable::MoveGridToSheet(Sheet &sheet, const QList<int> &columns, int firstRow)
{
    for (int c : columns)
        checkColumn(c);
    // Erasing from the front renumbers every row, so no index survives.
    dropIndex(indexColumn_);
    int row = firstRow;
    // The first row left is always at the front.
    for (int serial = 1; rows_ > 0; ++serial, ++row) {
        sheet.SetCellText(row, 1, QString::number(serial));
        for (int i = 0; i < columns.size(); ++i)
            sheet.SetCellText(row, i + 2, cells_[size_t(columns[i])]);
        cells_.erase(cells_.begin(), cells_.begin() + columns_);
        --rows_;
    }
    return row - 1;
}

} // namespace tamberlo::sheet
