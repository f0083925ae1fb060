#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tamberlo::sheet {

class Sheet;

// Writes a sheet as an Excel 97 workbook: a BIFF8 "Workbook" stream inside an
// OLE2 compound file, with the sheet's cells (texts as shared strings, numbers
// as numbers), fonts, colours, alignment, borders, column widths, row heights,
// merged blocks, selection, grid lines, page settings and protection.
class XlsWriter
{
public:
    // What the format holds.
    static constexpr int MaxRows = 65536;
    static constexpr int MaxCols = 256;
    static constexpr int MaxTextLength = 32767;

    // Writes the file; a sheet the format cannot hold whole is refused before
    // anything is written. Throws SheetError.
    static void write(const Sheet &sheet, const QString &path);

    // The BIFF8 workbook stream of the sheet, in parts that follow each other
    // (globals, then the sheet), and joined. Throws SheetError.
    static QList<QByteArray> workbookParts(const Sheet &sheet);
    static QByteArray workbookStream(const Sheet &sheet);

    // The compound file around one stream named "Workbook" of a given size: what
    // goes before the stream, the zeros after it, and what follows them.
    struct Container
    {
        QByteArray header;
        qint64 padding = 0;
        QByteArray trailer;
    };
    static Container container(qint64 streamSize);
    // A compound file holding the workbook stream.
    static QByteArray compoundFile(const QByteArray &workbook);

    // The 16-bit verifier that protection records store for a password.
    static quint16 passwordVerifier(const QString &password);
};

// The report operation: writes the whole sheet as a workbook file. File type 4
// is an Excel 97 workbook (.xls), the only type written. Throws SheetError; a
// failed write leaves no file behind and an existing file unchanged.
void WriteFile(const Sheet &sheet, const QString &path, int fileType = 4);

} // namespace tamberlo::sheet
