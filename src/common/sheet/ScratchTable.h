#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

class QSqlQuery;

namespace tamberlo::sheet {

class Sheet;

// A table of text cells in which a report gathers the rows of its main query,
// joins the results of further queries into them by key, and then copies them
// to the report sheet. Rows keep the order in which they were added. Every value
// is stored trimmed of blanks at both ends; a NULL is stored as empty text.
// Rows and columns are counted from 0; a cell outside the table throws SheetError.
class ScratchTable
{
public:
    explicit ScratchTable(int columns);

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    bool isEmpty() const { return rows_ == 0; }

    // Removes every row; the columns stay.
    void clear();

    // Adds one row: value i in column i, the columns after the values empty.
    void appendRow(const QStringList &values);
    // Adds one row per remaining row of the query, in the order it returns them
    // (a forward-only cursor is enough): field i goes to column columns[i], or to
    // column i when no columns are given; the other columns stay empty. Returns the
    // number of rows added.
    int appendRows(QSqlQuery &query, const QList<int> &columns = {});

    const QString &cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    // The cell becomes the trimmed detail when it is empty, else its text, ","
    // and the trimmed detail (no blank after the comma).
    void appendDetail(int row, int col, const QString &detail);

    // The rows whose cell in keyColumn equals the trimmed key, in row order. The
    // key index behind it is built once per key column and kept until the rows or
    // that column change, so a join of many keys costs one look-up per key.
    QList<int> rowsWithKey(int keyColumn, const QString &key) const;

    // For each detail, in the order received, every row whose key cell equals the
    // trimmed key receives the trimmed detail text (appendDetail). A detail whose
    // key is in no row changes nothing. The query form reads the query from its
    // current position to its end; a NULL key or detail counts as empty text.
    void JoinDetailByKey(int keyColumn, int detailColumn, QSqlQuery &details, int keyField = 0,
                         int detailField = 1);
    void JoinDetailByKey(int keyColumn, int detailColumn,
                         const QList<std::pair<QString, QString>> &details);

    // Writes the rows in order to the sheet from firstRow down: column 1 a running
    // serial number from 1, then the given table columns from column 2 on. Only the
    // cell texts are written; formats are left to the caller, who sets them on the
    // whole block at once. Returns the last sheet row written (firstRow - 1 when the
    // table has no row).
    int CopyGridToSheet(Sheet &sheet, const QList<int> &columns, int firstRow = 6) const;
    // As CopyGridToSheet, for the table's last use: each row's memory is handed
    // back once the row is written, so that a large table and its sheet are not
    // held whole at once. The table is empty afterwards.
    int MoveGridToSheet(Sheet &sheet, const QList<int> &columns, int firstRow = 6);

private:
    QString &at(int row, int col);
    void checkColumn(int col) const;
    void checkCell(int row, int col) const;
    static void addDetail(QString &text, const QString &trimmedDetail);
    void joinOne(int keyColumn, int detailColumn, const QString &trimmedKey,
                 const QString &trimmedDetail);

    int columns_;
    int rows_ = 0;
    // Row after row, columns_ cells each. A deque grows without moving the
    // cells or holding spare room for as many again, and gives its memory back
    // from the front as the rows are moved out.
    std::deque<QString> cells_;

    // Key index of one column: for each key its first and last row, and for each
    // row the next row with the same key (-1 at the end of a chain).
    struct Chain
    {
        int first = -1, last = -1;
    };
    // The first row whose key cell is the key, -1 when none; builds the index of
    // keyColumn when it is not the one kept.
    int firstWithKey(int keyColumn, const QString &trimmedKey) const;
    void addRowToIndex(int row) const;
    // Forgets the index when it is the index of col (whose cells changed).
    void dropIndex(int col) const;

    mutable int indexColumn_ = -1; // the column the index is built for; -1 none
    mutable QHash<QString, Chain> index_;
    mutable std::vector<int> next_;
};

} // namespace tamberlo::sheet
