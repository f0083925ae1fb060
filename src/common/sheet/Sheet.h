#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tamberlo::sheet {

// A colour as the reports give it: a Windows colour value, blue-green-red
// (255 red, 16711935 magenta, 16711680 blue). Automatic is the window text colour.
using Colour = qint32;
constexpr Colour AutoColour = -1;
inline int redOf(Colour c) { return c & 0xFF; }
inline int greenOf(Colour c) { return (c >> 8) & 0xFF; }
inline int blueOf(Colour c) { return (c >> 16) & 0xFF; }

struct CellFont
{
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    Colour colour = AutoColour;

    bool operator==(const CellFont &) const = default;
};

// Alignment codes as the sheet operations take them.
enum class HAlign { General = 1, Left = 2, Centre = 3, Right = 4, Fill = 5, Justify = 6, CentreAcross = 7 };
enum class VAlign { Top = 1, Centre = 2, Bottom = 3 };

// Border line styles: 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted, 5 thick, 6 double, 7 hair.
struct Edge
{
    int style = 0;
    Colour colour = AutoColour;
    bool operator==(const Edge &) const = default;
};

struct CellFormat
{
    CellFont font;
    HAlign horizontal = HAlign::General;
    bool wrap = false;
    VAlign vertical = VAlign::Bottom;
    int orientation = 0;
    Edge left, right, top, bottom;
    bool locked = true; // takes effect when the sheet is protected

    bool operator==(const CellFormat &) const = default;
};
size_t qHash(const CellFormat &f, size_t seed = 0);

// A block of cells, rows and columns counted from 1, corners included.
struct Range
{
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool intersects(const Range &o) const
    {
        return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
    }
    bool operator==(const Range &) const = default;
};

// One cell: its kind, its format and either a number or where its text lies in
// the sheet's text store (Sheet::textOf). Sixteen bytes, so that a sheet of a
// district's list stays small.
struct Cell
{
    enum Kind : quint8 { Empty, Text, Number };
    union {
        double number;
        struct
        {
            quint32 start; // position of the first character in the text store
            quint32 size;  // number of characters
        } span;
    };
    quint32 format = 0; // index into the sheet's format table; 0 is the default format
    Kind kind = Empty;

    Cell() : number(0) {}
    bool isBlank() const { return kind == Empty && format == 0; }
};

struct PrintSettings
{
    QString header = QStringLiteral("&A");     // the sheet's name
    QString footer = QStringLiteral("Page &P"); // the page number
    double leftMargin = 0.75, rightMargin = 0.75, topMargin = 1.0, bottomMargin = 1.0; // inches
    double headerMargin = 0.5, footerMargin = 0.5; // inches from the page edge
    bool hCenter = false;
    bool vCenter = false;
    bool gridLines = true;
    bool landscape = false;
};

struct Protection
{
    bool on = false;
    QString password;
    bool contents = true;
    bool drawingObjects = false;
    bool scenarios = true;
};

// One report sheet: cell texts (or numbers), per-cell formats, column widths,
// row heights, merged blocks, the selection, the sheet's name, grid lines, print
// settings and protection. Its operations carry the names the report screens use,
// rows and columns counted from 1. Formats act on the selection, the block selected
// last. Arguments outside the sheet throw SheetError. The sheet knows nothing of
// files or paper: WriteFile (XlsWriter.h) and PrintSheet (SheetPrinter.h) read it.
class Sheet : public QObject
{
    Q_OBJECT

public:
    // Width of a column never set, in 1/256 of a character of the default font.
    static constexpr int DefaultColWidth = 2340;
    // The widest column a workbook holds, in the same unit.
    static constexpr int MaxColWidth = 65535;
    // Height of a row never set, in twips (1/20 point).
    static constexpr int DefaultRowHeight = 255;

    explicit Sheet(QObject *parent = nullptr);

    // The longest text a cell takes.
    static constexpr int MaxTextLength = (1 << 20) - 1;

    // Cells
    void SetCellText(int row, int col, const QString &text);
    QString GetCellText(int row, int col) const;
    // The texts of one row from a column on, as SetCellText would write them one
    // by one, in one step (a list's rows).
    void SetRowTexts(int row, int col, const QStringList &texts);
    // A cell that holds a number (shown and saved as a number, not as text).
    void SetCellNumber(int row, int col, double value);

    // The selection that the format operations act on
    void SetSelStartRow(int row);
    void SetSelStartCol(int col);
    void SetSelEndRow(int row);
    void SetSelEndCol(int col);
    void SetSelection(int row1, int col1, int row2, int col2);
    Range selection() const { return selection_; }

    // Formats of every cell of the selection. The two trailing flags of SetFont
    // (outline and shadow) are accepted and not drawn.
    void SetFont(const QString &name, double size, bool bold, bool italic, bool underline,
                 bool strikeout, Colour colour, bool outline = true, bool shadow = true);
    // horizontal 1 general, 2 left, 3 centred, 4 right, 5 fill, 6 justify,
    // 7 centred across; vertical 1 top, 2 centred, 3 bottom; 0 leaves a setting as it is.
    void SetAlignment(int horizontal, bool wordWrap, int vertical, int orientation);
    // outline: the block's outer edges; left/right/top/bottom: those edges of
    // every cell. A style below 0 leaves that edge as it is. shade is accepted and
    // has no effect: the reports pass it with every border and print unshaded.
    void SetBorder(int outline, int left, int right, int top, int bottom, int shade,
                   Colour outlineColour, Colour leftColour, Colour rightColour, Colour topColour,
                   Colour bottomColour);
    // Merges a block into one cell that shows the text of its first cell.
    void MergeCells(int row1, int col1, int row2, int col2);
    const QList<Range> &mergedBlocks() const { return merges_; }

    // Column widths in 1/256 of a character of the default font; row heights in twips.
    void SetColWidth(int col, int width);
    int colWidth(int col) const;
    bool hasColWidthSet(int col) const { return colWidths_.contains(col); }
    // Each column of the block gets the width of its widest cell within the
    // block's rows; with setDefaults, a column without text returns to the default.
    void SetColWidthAuto(int row1, int col1, int row2, int col2, bool setDefaults);
    void SetRowHeight(int row, int twips);
    int rowHeight(int row) const;
    bool hasRowHeight(int row) const { return rowHeights_.contains(row); }
    const QHash<int, int> &rowHeights() const { return rowHeights_; }
    // Each row of the block gets the height of its tallest cell within the block's
    // columns; with setDefaults, a row without text returns to the default.
    void SetRowHeightAuto(int row1, int col1, int row2, int col2, bool setDefaults);
    // The same over a set of columns that need not be adjacent: each row of row1 to
    // row2 gets the height of its tallest cell among all of them at once, so that a
    // tall cell in one column is not cut by a shorter one fitted after it.
    void SetRowHeightAuto(int row1, int row2, const QList<int> &columns, bool setDefaults);

    // kind 1 contents and formats, 2 formats only, 3 contents only. Column widths
    // and row heights stay.
    void ClearRange(int row1, int col1, int row2, int col2, int kind);
    // Empties every cell of the sheet, contents and formats, its merges and the
    // heights of its rows: a report that finds fewer rows than the one before
    // shows no rows of the earlier one's heights. Column widths stay: a list may
    // keep a width an earlier list on the same sheet gave a column.
    void ClearAll();

    // The name is made valid for a workbook first (validSheetName): a name taken
    // from typed text never fails a report.
    void SetSheetName(int sheet, const QString &name);
    QString sheetName() const { return name_; }
    void SetShowGridLines(bool show);
    bool showGridLines() const { return showGridLines_; }

    // Print settings; margins in inches.
    void SetPrintGridLines(bool print);
    void SetPrintHCenter(bool centre);
    void SetPrintHeader(const QString &header);
    void SetPrintFooter(const QString &footer);
    void SetPrintLeftMargin(double inches);
    void SetPrintTopMargin(double inches);
    void SetPrintRightMargin(double inches);
    void SetPrintBottomMargin(double inches);
    void SetPrintLandscape(bool landscape);
    const PrintSettings &printSettings() const { return print_; }

    // Protects the sheet (as a spreadsheet program's Protect does): with contents,
    // cells cannot be edited; objects and scenarios likewise.
    void Protect(const QString &password, bool drawingObjects, bool contents, bool scenarios);
    const Protection &protection() const { return protection_; }

    // Reading the sheet
    const Cell *cell(int row, int col) const;
    // The text of a text cell, valid until the sheet's texts change.
    QStringView textOf(const Cell &c) const
    {
        return c.kind == Cell::Text ? QStringView(chunks_[c.span.start >> ChunkBits].data.get()
                                                      + (c.span.start & ChunkMask),
                                                  qsizetype(c.span.size))
                                    : QStringView();
    }
    const CellFormat &format(quint32 index) const { return formats_[index]; }
    const CellFormat &formatAt(int row, int col) const;
    int formatCount() const { return int(formats_.size()); }
    // The last row and column that hold a text, a number or a format (0 when none).
    int lastRow() const { return int(rows_.size()); }
    int lastCol() const;
    int cellsInRow(int row) const;

    // True once after any change; a view calls it to learn that it must redraw.
    bool takeChanges();

Q_SIGNALS:
    // Emitted at the first change after takeChanges().
    void changed();

private:
    using Row = std::vector<Cell>;

    // Texts live in chunks of 2^16 characters (a longer text gets a chunk of its
    // own); a cell's start packs the chunk's number and the position in it.
    // Replaced texts leave their characters behind until the store is compacted.
    static constexpr int ChunkBits = 16;
    static constexpr quint32 ChunkMask = (1u << ChunkBits) - 1;
    struct Chunk
    {
        std::unique_ptr<char16_t[]> data;
        quint32 capacity = 0;
        quint32 used = 0;
    };
    void storeText(Cell &c, const QString &text);
    void releaseText(Cell &c);
    void compactTexts();

    Cell &at(int row, int col);
    quint32 intern(const CellFormat &f);
    void touch();
    void trimRow(int row);
    void trimRows();
    static void check(int row, int col);
    template<typename Modify>
    void formatSelection(Modify modify);
    template<typename Tallest>
    void fitRowHeights(int row1, int row2, bool setDefaults, Tallest tallestInRow);

    std::vector<Row> rows_;
    std::vector<Chunk> chunks_;
    size_t currentChunk_ = 0; // the chunk new texts go to
    size_t rowWidth_ = 0; // the widest row so far: new rows reserve as much
    qint64 liveChars_ = 0;  // characters that cells still use
    qint64 storedChars_ = 0; // characters held in the chunks
    std::vector<CellFormat> formats_;
    QHash<CellFormat, quint32> formatIndex_;
    QHash<int, int> colWidths_;
    QHash<int, int> rowHeights_;
    QList<Range> merges_;
    Range selection_;
    QString name_ = QStringLiteral("Sheet1");
    bool showGridLines_ = true;
    PrintSettings print_;
    Protection protection_;
    mutable int lastColCache_ = -1;
    bool dirty_ = false;
};

} // namespace tamberlo::sheet
