#include "SheetTestSupport.h"

#include "common/sheet/Sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace tamberlo::test {

namespace {

QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << program << args.join(QLatin1Char(' ')) << "failed:"
                             << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

} // namespace

QList<QStringList> listedRows(const sheet::Sheet &s, int firstRow, int columns)
{
    QList<QStringList> rows;
    for (int r = firstRow; !s.GetCellText(r, 1).isEmpty(); ++r) {
        QStringList row;
        for (int c = 1; c <= columns; ++c)
            row << s.GetCellText(r, c);
        rows << row;
    }
    return rows;
}

QList<QStringList> unorderedRows(const sheet::Sheet &s, int firstRow, int columns)
{
    QList<QStringList> rows = listedRows(s, firstRow, columns);
    for (QStringList &row : rows)
        row.removeFirst();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QStringList> sheetCells(const sheet::Sheet &s)
{
    QList<QStringList> rows;
    for (int r = 1; r <= s.lastRow(); ++r) {
        QStringList row;
        for (int c = 1; c <= s.lastCol(); ++c)
            row << s.GetCellText(r, c);
        rows << row;
    }
    return rows;
}

const QJsonObject readXls(const QString &path, const QString &rows)
{
    QStringList args{QStringLiteral(XLSDUMP_SCRIPT), path};
    if (!rows.isEmpty())
        args << rows;
    return QJsonDocument::fromJson(run(QStringLiteral("/usr/bin/python3"), args)).object();
}

const QJsonObject xlsCell(const QJsonObject &book, int row, int col)
{
    for (const QJsonValue &v : book.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray c = v.toArray();
        if (c.at(0).toInt() == row && c.at(1).toInt() == col)
            return QJsonObject{{QStringLiteral("type"), c.at(2)}, {QStringLiteral("value"), c.at(3)},
                               {QStringLiteral("xf"), c.at(4)}};
    }
    return {};
}

const QJsonObject xlsFormat(const QJsonObject &book, int row, int col)
{
    const QJsonObject cell = xlsCell(book, row, col);
    if (cell.isEmpty())
        return {};
    return book.value(QStringLiteral("formats")).toObject().value(QString::number(cell.value(QStringLiteral("xf")).toInt())).toObject();
}

QString pdfText(const QString &path, int page)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), args));
}

QList<PdfWord> pdfWords(const QString &path, int page)
{
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble()});
    }
    return out;
}

PdfWord pdfWord(const QString &path, const QString &text, int page)
{
    for (const PdfWord &w : pdfWords(path, page))
        if (w.text == text)
            return w;
    return {};
}

QString pdfInfo(const QString &path, const QString &field)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

PdfPrinting::PdfPrinting(const QString &pdfPath) : path_(pdfPath)
{
    Printing::install(this);
}

PdfPrinting::~PdfPrinting()
{
    Printing::install(nullptr);
}

bool PdfPrinting::printDialog(QWidget *, QPrinter &printer)
{
    ++dialogs;
    landscapeOffered = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (cancel)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    return true;
}

} // namespace tamberlo::test
