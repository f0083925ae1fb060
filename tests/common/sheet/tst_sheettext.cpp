#include "SheetTestSupport.h"

#include "common/Fonts.h"
#include "common/Widgets.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/SheetMetrics.h"
#include "common/sheet/SheetPrinter.h"
#include "common/sheet/SheetView.h"

#include <QApplication>
#include <QComboBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

const CellFont DataFont{QStringLiteral("TIMES NEW ROMAN"), 10, false, false, false, false, 16711680};

// Children's names as operators type them, one per Indian script.
QList<std::pair<const char *, QString>> names()
{
    return {{"devanagari", QString::fromUtf8("राहुल शर्मा")},
            {"gurmukhi", QString::fromUtf8("ਗੁਰਪ੍ਰੀਤ ਕੌਰ")},
            {"gujarati", QString::fromUtf8("કિરણ પટેલ")},
            {"bengali", QString::fromUtf8("সুমিত্রা দাস")},
            {"tamil", QString::fromUtf8("கிருஷ்ணன்")},
            {"telugu", QString::fromUtf8("లక్ష్మి")},
            {"kannada", QString::fromUtf8("ಶ್ರೀನಿವಾಸ")},
            {"malayalam", QString::fromUtf8("അനിൽ കുമാർ")},
            {"oriya", QString::fromUtf8("ପ୍ରିୟଙ୍କା")}};
}

// Texts that change direction inside a word: Urdu and Latin letters typed
// with no blank between, and a school name under a right-to-left override.
const QString UrduAndLatinInOneWord = QString::fromUtf8("محمدMOHAMMEDعبدالرحمنABDULRAHMAN صدیقیSIDDIQUI");
const QString UnderAnOverride = QString::fromUtf8("\u202EGOVERNMENT URDU MEDIUM PRIMARY SCHOOL HYDERABAD\u202C");

// Texts whose lines are hard to break: Qt shapes a conjunct of an Indian script
// as one cluster over several characters and never ends a line inside it.
// Names, long school names and lists of diagnoses in each script, two scripts
// in one cell, a Latin text with a Hindi word, stacked combining marks, the
// joiners, and characters beyond the Basic Multilingual Plane.
QList<std::pair<const char *, QString>> hardTexts()
{
    return {
        {"hindi name", QString::fromUtf8("राजेश कुमार शर्मा")},
        {"hindi school", QString::fromUtf8("राजकीय उच्चतर माध्यमिक विद्यालय क्षत्रियनगर श्रीगंगानगर")},
        {"hindi diagnoses", QString::fromUtf8("निकटदृष्टिदोष,भेंगापन,मोतियाबिंद")},
        {"tamil school", QString::fromUtf8("அரசு மேல்நிலைப்பள்ளி ஸ்ரீரங்கம் திருச்சிராப்பள்ளி க்ஷேத்திரம்")},
        {"gujarati", QString::fromUtf8("શ્રી સ્વામિનારાયણ પ્રાથમિક શાળા ક્ષત્રિય")},
        {"kannada", QString::fromUtf8("ಸರ್ಕಾರಿ ಹಿರಿಯ ಪ್ರಾಥಮಿಕ ಶಾಲೆ ಶ್ರೀರಂಗಪಟ್ಟಣ")},
        {"bengali", QString::fromUtf8("শ্রীরামকৃষ্ণ বিদ্যাপীঠ উচ্চ বিদ্যালয় লক্ষ্মীকান্তপুর")},
        {"telugu", QString::fromUtf8("శ్రీ వెంకటేశ్వర ప్రాథమిక పాఠశాల లక్ష్మీనరసింహపురం")},
        {"malayalam", QString::fromUtf8("ശ്രീനാരായണഗുരു സ്മാരക ഹയർ സെക്കൻഡറി സ്കൂൾ")},
        {"gurmukhi", QString::fromUtf8("ਸਰਕਾਰੀ ਸੀਨੀਅਰ ਸੈਕੰਡਰੀ ਸਕੂਲ ਸ੍ਰੀ ਅੰਮ੍ਰਿਤਸਰ")},
        {"odia", QString::fromUtf8("ସରକାରୀ ଉଚ୍ଚ ବିଦ୍ୟାଳୟ ଭୁବନେଶ୍ୱର ପ୍ରିୟଙ୍କା")},
        {"two scripts", QString::fromUtf8("राजेश குமார் ರಾಮಕೃಷ್ಣ")},
        {"latin with a hindi word", QString::fromUtf8("GOVT PRIMARY SCHOOL विद्यालय NO 4,MYOPIA")},
        {"combining marks", QString::fromUtf8("Zoe\u0308\u0301\u0323\u0330 AME\u0301\u0302LIE\u0327\u0328 ")
                                + QString::fromUtf8("\u0915\u093C\u094D\u0937\u093F")},
        {"joiners", QString::fromUtf8("क्\u200Dष क्\u200Cष ന്\u200D സ്\u200Cകൂൾ a\u200Db\u200Cc 👨\u200D👩\u200D👧")},
        {"beyond the plane", QString::fromUtf8("𑀅𑀲𑁄𑀓 𑌗𑍍𑌰𑌨𑍍𑌥 😀😀😀 𝐀𝐁𝐂 𝑥𝑦")},
        {"a mark first, a line break", QString::fromUtf8("\u093F\u094Dक\nराजेश\r\nकुमार")},
        {"urdu school", QString::fromUtf8("گورنمنٹ اردو میڈیم پرائمری اسکول نمبر دو حیدرآباد ضلع رنگا ریڈی")},
        {"urdu with latin and digits", QString::fromUtf8("محمد عبدالرحمن (ID 4521) صدیقی,MYOPIA,قریب‌بینی")},
        {"hebrew", QString::fromUtf8("בית הספר היסודי הממלכתי אלון מורה")},
        {"urdu and latin in one word", UrduAndLatinInOneWord},
        {"under a right-to-left override", UnderAnOverride},
    };
}

// Names written from right to left, each with its Latin counterpart.
QList<std::tuple<const char *, QString, QString>> rightToLeftNames()
{
    return {{"urdu school", QString::fromUtf8("گورنمنٹ اردو میڈیم پرائمری اسکول نمبر دو حیدرآباد"),
             QStringLiteral("Government Urdu Medium Primary School Number Two Hyderabad")},
            {"urdu child and father", QString::fromUtf8("محمد عبدالرحمن ولد محمد عبدالکریم صدیقی"),
             QStringLiteral("Mohammed Abdul Rehman son of Mohammed Abdul Karim Siddiqui")},
            {"hebrew school", QString::fromUtf8("בית הספר היסודי הממלכתי אלון מורה"),
             QStringLiteral("Alon Moreh State Primary School")}};
}

// The width of a text drawn on one line on the device, in its pixels.
double drawnWidth(const QString &text, const QFont &font, QPaintDevice *device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// The text shaped in the cell font as the sheet draws it, line by line, at the
// sheet's 96 pixels to the inch.
QList<QGlyphRun> glyphRuns(const QString &text, const CellFont &font)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QTextLayout layout(text, metrics::qfont(font), &device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// The sum of a text's character advances, as if nothing were shaped.
double unshapedWidth(const QString &text, const CellFont &font)
{
    const metrics::TextMeasure &m = metrics::TextMeasure::of(font);
    double w = 0;
    for (const QChar c : text)
        w += m.exactWidth(QString(c));
    return w;
}

// One sheet cell with its font and, when asked, wrapped.
void putCell(Sheet &s, int row, int col, const QString &text, bool wrap = false)
{
    s.SetCellText(row, col, text);
    s.SetSelection(row, col, row, col);
    s.SetFont(DataFont.name, DataFont.size, false, false, false, false, DataFont.colour);
    s.SetAlignment(2, wrap, 3, 0);
}

} // namespace

class TestSheetText : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;

private Q_SLOTS:
    void indianScripts_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto &[script, name] : names())
            QTest::newRow(script) << name;
    }

    // Every character of a name in an Indian script is drawn from a font that
    // has it (no empty box), once shaped.
    void indianScripts()
    {
        QFETCH(QString, name);
        const QList<QGlyphRun> runs = glyphRuns(name, DataFont);
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            QVERIFY2(!run.glyphIndexes().contains(0),
                     qPrintable(run.rawFont().familyName() + " has no glyph for part of " + name));
        }
    }

    void urduWordsAreDrawnInOneFont_data()
    {
        QTest::addColumn<QString>("where");
        for (const char *where : {"report font, 10 pt", "report font, 12 pt bold", "MS Sans Serif", "a screen's box",
                                  "a pick list", "a grid", "the application's font"})
            QTest::newRow(where) << where;
    }

    // Each word of two Urdu names and an Urdu school is drawn in one font
    // that has all its letters, so that they join: in the report sheet's
    // fonts and in the screens' boxes, lists and grids. As at the program's
    // start, the program's fonts are told first.
    void urduWordsAreDrawnInOneFont()
    {
        QFETCH(QString, where);
        fonts::joinArabicLettersInProgramFonts();
        QLineEdit box;
        QComboBox pick;
        QTableWidget grid(1, 1);
        box.setFont(widgets::screenFont(8.25, true));
        pick.setFont(widgets::screenFont(8.25, true));
        grid.setFont(widgets::screenFont(8.25, false));
        QFont font;
        if (where == "report font, 10 pt")
            font = metrics::qfont(DataFont);
        else if (where == "report font, 12 pt bold")
            font = metrics::qfont(CellFont{DataFont.name, 12, true});
        else if (where == "MS Sans Serif")
            font = metrics::qfont(CellFont{QStringLiteral("MS Sans Serif"), 10});
        else if (where == "a screen's box")
            font = box.font();
        else if (where == "a pick list")
            font = pick.view()->font();
        else if (where == "a grid")
            font = grid.font();
        else
            font = QApplication::font();

        for (const QString &text : {QString::fromUtf8("عائشہ فاطمہ"), QString::fromUtf8("محمد عبدالرحمن صدیقی"),
                                    QString::fromUtf8("گورنمنٹ اردو میڈیم پرائمری اسکول نمبر دو حیدرآباد")})
            for (const QString &word : text.split(' ')) {
                QTextLayout layout(word, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                QSet<QString> families;
                for (const QGlyphRun &run : layout.glyphRuns()) {
                    families.insert(run.rawFont().familyName().toLower());
                    QVERIFY2(!run.glyphIndexes().contains(0), qPrintable(word + ": a glyph is missing"));
                }
                QVERIFY2(families.size() == 1,
                         qPrintable(QStringLiteral("%1: %2").arg(word, QStringList(families.values()).join(", "))));
            }
    }

    void indianNamesFitTheirColumnAndRow_data() { indianScripts_data(); }

    // A fitted column is as wide as the shaped name, not as its characters one by
    // one; a fitted row is as tall as the font that draws the name.
    void indianNamesFitTheirColumnAndRow()
    {
        QFETCH(QString, name);
        Sheet s;
        putCell(s, 6, 2, name);
        putCell(s, 7, 2, QStringLiteral("A"));
        s.SetColWidthAuto(6, 2, 7, 2, true);
        s.SetRowHeightAuto(6, 2, 7, 2, true);

        const double shaped = metrics::TextMeasure::of(DataFont).exactWidth(name);
        // Also where a spreadsheet program takes the width unit narrower.
        const double width = metrics::narrowestColumnPixels(s.colWidth(2));
        QVERIFY2(width >= shaped + 2 * metrics::CellPadding, qPrintable(QString::number(width)));
        QVERIFY2(width <= shaped + 2 * metrics::CellPadding + 3, qPrintable(QString::number(width)));

        double tallest = metrics::TextMeasure::of(DataFont).lineSpacing();
        for (const QGlyphRun &run : glyphRuns(name, DataFont))
            tallest = std::max(tallest, run.rawFont().ascent() + run.rawFont().descent());
        QVERIFY2(metrics::rowPixels(s.rowHeight(6)) >= tallest, qPrintable(QStringLiteral("%1 < %2").arg(metrics::rowPixels(s.rowHeight(6))).arg(tallest)));
        QVERIFY(s.rowHeight(6) >= s.rowHeight(7));
    }

    // Where shaping joins characters, the name is narrower than its characters
    // summed; the fitted width follows the name.
    void shapedNameIsNarrowerThanItsCharacters()
    {
        const QString name = QString::fromUtf8("ਗੁਰਪ੍ਰੀਤ");
        Sheet s;
        putCell(s, 6, 1, name);
        s.SetColWidthAuto(6, 1, 6, 1, true);
        QVERIFY(metrics::columnPixels(s.colWidth(1)) < unshapedWidth(name, DataFont));
    }

    void wrappedTextBreaksBetweenWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        // A column of 3000 units has room for about ten capitals, one of 6000 (a
        // list's diagnoses) for about twenty.
        QTest::newRow("diagnoses after their commas")
            << "MYOPIA,SQUINT,CATARACT,PTOSIS" << 3000 << QStringList{"MYOPIA,", "SQUINT,", "CATARACT,", "PTOSIS"};
        QTest::newRow("a long list of diagnoses")
            << "HYPERMETROPIA,CONJUNCTIVAL XEROSIS,ASTIGMATISM,ANISOMETROPIA" << 6000
            << QStringList{"HYPERMETROPIA,", "CONJUNCTIVAL XEROSIS,", "ASTIGMATISM,", "ANISOMETROPIA"};
        QTest::newRow("treatments at blanks and commas")
            << "SPECTACLE PRESCRIBED/FREE,ADVICE TO COME TO VISION CENTRE" << 6000
            << QStringList{"SPECTACLE PRESCRIBED/", "FREE,ADVICE TO COME", "TO VISION CENTRE"};
        QTest::newRow("a heading after its underscore") << "RE_Axis" << 1000 << QStringList{"RE_", "Axis"};
        QTest::newRow("a word wider than the column, as a last resort")
            << "CONJUNCTIVITIS" << 2000 << QStringList{"CONJU", "NCTIVI", "TIS"};
        QTest::newRow("a short word") << "MYOPIA" << 3000 << QStringList{"MYOPIA"};
    }

    // A wrapped cell prints its lines broken after a blank or after a comma or
    // underscore between words; inside a word only where that word alone is
    // wider than the column. Every line stays inside the column.
    void wrappedTextBreaksBetweenWords()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        Sheet s;
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QString());
        s.SetColWidth(2, width);
        putCell(s, 6, 1, QStringLiteral("LEFT"));
        putCell(s, 6, 2, text, true);
        putCell(s, 6, 3, QStringLiteral("RIGHT"));
        s.SetRowHeightAuto(6, 1, 6, 3, true);
        const QString pdf = dir_.filePath(QString(QTest::currentDataTag()) + ".pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));

        const QList<QList<PdfWord>> printed = printedLines(pdf, s, 6, 2);
        QCOMPARE(printedText(printed).join(" | "), lines.join(" | "));
        const QRectF cell = printedCell(s, 6, 2).box;
        for (const QList<PdfWord> &line : printed)
            QVERIFY(line.first().xMin >= cell.left() && line.last().xMax <= cell.right());
    }

    // On paper the same cell shows its whole text inside the column, on as many
    // lines as the row was fitted for; a name in an Indian script prints as text.
    void printedCellsKeepTheirText()
    {
        Sheet s;
        s.SetColWidth(2, 3000);
        putCell(s, 6, 1, QStringLiteral("LEFT"));
        putCell(s, 6, 2, QStringLiteral("MYOPIA,SQUINT,CATARACT,PTOSIS"), true);
        putCell(s, 6, 3, QStringLiteral("RIGHT"));
        putCell(s, 6, 4, QString::fromUtf8("राहुल शर्मा"));
        s.SetRowHeightAuto(6, 1, 6, 4, true);
        s.SetPrintHeader(QString());
        s.SetPrintFooter(QString());
        const QString pdf = dir_.filePath("wrapped.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(s, true));

        const QList<PdfWord> words = pdfWords(pdf);
        const PdfWord left = pdfWord(pdf, "LEFT"), right = pdfWord(pdf, "RIGHT");
        QVERIFY(!left.text.isEmpty() && !right.text.isEmpty());
        QString wrapped;
        QList<double> lineTops;
        for (const PdfWord &w : words) {
            if (w.xMin <= left.xMax || w.xMax > right.xMin + 0.5 || w.text == "RIGHT")
                continue;
            wrapped += w.text;
            if (!lineTops.contains(std::round(w.yMin)))
                lineTops.append(std::round(w.yMin));
        }
        QCOMPARE(wrapped, QString("MYOPIA,SQUINT,CATARACT,PTOSIS"));
        QCOMPARE(lineTops.size(), 4); // a diagnosis a line
        // The name prints as text in a font that has its script (the text layer
        // keeps the syllables a reader can map back: "रा", "ल", "श").
        const QString text = pdfText(pdf);
        for (const char *part : {"रा", "ल", "श"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
        QProcess fonts;
        fonts.start("pdffonts", {pdf});
        fonts.waitForFinished();
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains("Devanagari"));
    }

    void lineBreakingNeverLosesText_data()
    {
        QTest::addColumn<QString>("text");
        for (const auto &[name, text] : hardTexts())
            QTest::newRow(name) << text;
    }

    // Whatever the text and the column's width, from a pixel to far wider than
    // the text: a wrapped cell's row is fitted, drawn on screen and printed
    // with every character on exactly one line, no line empty, none ending
    // inside a character (a letter and its marks) and none wider than the
    // column allows.
    void lineBreakingNeverLosesText()
    {
        QFETCH(QString, text);
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator);
        QList<double> widths; // sheet pixels
        for (double w = 1; w <= 120; ++w)
            widths << w;
        for (double w = 125; w <= 400; w += 5)
            widths << w;
        for (double w = 420; w <= 1000; w += 20)
            widths << w;

        QImage screen(1600, 200, QImage::Format_RGB32);
        screen.setDotsPerMeterX(3780);
        screen.setDotsPerMeterY(3780);
        screen.fill(Qt::white);
        QPainter onScreen(&screen);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QString(QTest::currentDataTag()) + ".pdf"));
        QPainter onPaper(&printer);
        QVERIFY(onPaper.isActive());
        const double paperScale = printer.resolution() / 96.0;

        const QFont font = metrics::qfont(DataFont);
        const metrics::TextMeasure &measure = metrics::TextMeasure::of(DataFont);
        constexpr double Slack = 4, VowelInk = 4; // sheet pixels
        for (const double w : widths) {
            const QString at = QStringLiteral("%1 px").arg(w);
            QVERIFY2(measure.height(text, w, Slack) > 0, qPrintable(at));
            QVERIFY2(measure.wrappedCellHeight(text, metrics::widthUnitsFor(w)) > 0, qPrintable(at));
            QVERIFY2(measure.spreadsheetLines(text, metrics::widthUnitsFor(w)) > 0, qPrintable(at));
            for (auto [painter, scale] : {std::pair{&onScreen, 1.0}, std::pair{&onPaper, paperScale}}) {
                const metrics::TextLines lines(text, font, painter->device(), w * scale, Slack * scale);
                const QStringList texts = lines.lines();
                QVERIFY2(!texts.contains(QString()), qPrintable(at));
                QCOMPARE(texts.join(QString()), shown);
                QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shown);
                qsizetype end = 0;
                for (const QString &line : texts) {
                    graphemes.setPosition(end += line.size());
                    QVERIFY2(graphemes.isAtBoundary(), qPrintable(at + ": a line ends inside a character"));
                    // Within the width and its slack, unless one character alone is wider; a
                    // vowel sign may put its ink a little past the syllable's advance.
                    const QString drawn = QString(line).remove(QChar::LineSeparator).trimmed();
                    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, drawn);
                    if (characters.toNextBoundary() < drawn.size()) {
                        const double width = drawnWidth(drawn, font, painter->device()) / scale;
                        QVERIFY2(width <= w + Slack + VowelInk,
                                 qPrintable(QStringLiteral("%1: \"%2\" is %3 px wide").arg(at, line).arg(width)));
                    }
                }
                lines.draw(*painter, QRectF(10 * scale, 10 * scale, w * scale, 150 * scale), Qt::AlignLeft | Qt::AlignTop);
            }
        }
    }

    void rightToLeftNamesBreakAtTheirWords_data()
    {
        QTest::addColumn<QString>("text");
        for (const auto &[name, text, latin] : rightToLeftNames()) {
            QTest::newRow(name) << text;
            QTest::newRow(qPrintable(QStringLiteral("%1, in Latin letters").arg(name))) << latin;
        }
    }

    // A name written from right to left, in a wrapped column of 120 pixels,
    // breaks at its blanks into lines that each fit, on screen and on paper,
    // as the same name in Latin letters does; its row is fitted for them all.
    void rightToLeftNamesBreakAtTheirWords()
    {
        QFETCH(QString, text);
        constexpr double Column = 120, Slack = 4;
        QImage screen(1, 1, QImage::Format_RGB32);
        screen.setDotsPerMeterX(3780);
        screen.setDotsPerMeterY(3780);
        QPrinter printer(QPrinter::HighResolution);
        const QFont font = metrics::qfont(DataFont);
        int lineCount = 0;
        for (auto [device, scale] : {std::pair<QPaintDevice *, double>{&screen, 1.0},
                                     std::pair<QPaintDevice *, double>{&printer, printer.resolution() / 96.0}}) {
            const metrics::TextLines lines(text, font, device, Column * scale, Slack * scale);
            QVERIFY2(lines.lineCount() >= 2, qPrintable(lines.lines().join(" | ")));
            QCOMPARE(lines.lines().join(QString()), text);
            for (const QString &line : lines.lines()) {
                QVERIFY2(line.endsWith(' ') || text.endsWith(line), qPrintable(line + ": not at a blank"));
                const double width = drawnWidth(line.trimmed(), font, device) / scale;
                QVERIFY2(width <= Column + Slack, qPrintable(QStringLiteral("\"%1\" is %2 px").arg(line).arg(width)));
            }
            lineCount = lines.lineCount();
        }
        const metrics::TextMeasure &measure = metrics::TextMeasure::of(DataFont);
        const int units = metrics::widthUnitsFor(Column + 2 * metrics::CellPadding);
        QVERIFY(measure.wrappedCellHeight(text, units) >= lineCount * measure.lineSpacing());
    }

    void linesOfBothDirectionsFitTheirColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("column"); // sheet pixels
        for (const auto &[name, text] : {std::pair{"urdu and latin in one word", UrduAndLatinInOneWord},
                                         std::pair{"under a right-to-left override", UnderAnOverride}})
            for (const double column : {30.0, 50.0, 90.0, 135.0, 185.0})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 px").arg(name).arg(column))) << text << column;
    }

    // A text whose direction changes inside a word is measured as Qt lays it
    // out: each of its lines, on screen and on paper, is no wider than its
    // column and the slack, unless it holds one character alone.
    void linesOfBothDirectionsFitTheirColumn()
    {
        QFETCH(QString, text);
        QFETCH(double, column);
        constexpr double Slack = 4;
        QImage screen(1, 1, QImage::Format_RGB32);
        screen.setDotsPerMeterX(3780);
        screen.setDotsPerMeterY(3780);
        QPrinter printer(QPrinter::HighResolution);
        const QFont font = metrics::qfont(DataFont);
        for (auto [device, scale] : {std::pair<QPaintDevice *, double>{&screen, 1.0},
                                     std::pair<QPaintDevice *, double>{&printer, printer.resolution() / 96.0}}) {
            const metrics::TextLines lines(text, font, device, column * scale, Slack * scale);
            QCOMPARE(lines.lines().join(QString()), text);
            for (const QString &line : lines.lines()) {
                const QString drawn = line.trimmed();
                QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, drawn);
                if (characters.toNextBoundary() >= drawn.size())
                    continue;
                const double width = drawnWidth(drawn, font, device) / scale;
                QVERIFY2(width <= column + Slack, qPrintable(QStringLiteral("\"%1\" is %2 px").arg(line).arg(width)));
            }
        }
    }

    // On screen a title runs on over the empty cells to its right for as far as
    // they go, beyond the last column the sheet uses.
    void titleRunsOnBeyondTheLastColumnInUse()
    {
        SheetView view;
        view.resize(1400, 300);
        Sheet &s = view.sheet();
        const QString title = QStringLiteral("List of Children Prescribed Spectacles Through School Eye "
                                             "Screening Program From : 12/12/2025 To :12/31/2025");
        s.SetShowGridLines(false);
        s.SetCellText(3, 1, title);
        s.SetSelection(3, 1, 3, 8);
        s.SetFont("TIMES NEW ROMAN", 10, true, false, true, false, 255);
        for (int c = 1; c <= 3; ++c)
            s.SetCellText(5, c, QStringLiteral("H%1").arg(c));
        QVERIFY(s.lastCol() <= 8);
        view.sync();
        const double needed = metrics::TextMeasure::of(s.formatAt(3, 1).font).exactWidth(title);
        QVERIFY(needed > 9 * metrics::columnPixels(Sheet::DefaultColWidth));

        const QImage image = view.grab().toImage();
        // Red pixels of the title within column J (the tenth).
        const int x1 = view.verticalHeader()->width() + view.columnViewportPosition(9);
        const QRect cellJ(x1, view.horizontalHeader()->height() + view.rowViewportPosition(2),
                          view.columnWidth(9), view.rowHeight(2));
        int red = 0;
        for (int y = cellJ.top(); y <= cellJ.bottom(); ++y)
            for (int x = cellJ.left(); x <= cellJ.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 120 && c.blue() < 120;
            }
        QVERIFY2(red > 5, "the title stops before column J");
    }

    // A title that runs on over empty cells is drawn once: it shows as much ink
    // as the same title in a cell wide enough for it (drawn twice, its
    // anti-aliased edges darken and it looks bold).
    void runOnTitleIsDrawnOnce()
    {
        const QString title = QStringLiteral("List of Children who Missed Examination by Opthalmic Assistant");
        const auto ink = [&](int firstColumnWidth) {
            SheetView view;
            view.resize(1000, 200);
            Sheet &s = view.sheet();
            s.SetShowGridLines(false);
            s.SetCellText(3, 1, title);
            s.SetSelection(3, 1, 3, 8);
            s.SetFont("TIMES NEW ROMAN", 10, true, false, false, false, 255);
            if (firstColumnWidth > 0)
                s.SetColWidth(1, firstColumnWidth);
            view.sync();
            const QImage image = view.grab().toImage();
            const QRect row(view.verticalHeader()->width(), view.horizontalHeader()->height() + view.rowViewportPosition(2),
                            view.viewport()->width(), view.rowHeight(2));
            double sum = 0;
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = row.left(); x <= row.right(); ++x)
                    sum += 255 - image.pixelColor(x, y).green();
            return sum;
        };
        const double once = ink(20000);
        const double runningOn = ink(0);
        QVERIFY(once > 0);
        QVERIFY2(std::abs(runningOn - once) < 0.02 * once, qPrintable(QStringLiteral("%1 against %2").arg(runningOn).arg(once)));
    }

    // After a report fills the view, its row headings and scroll bar are right at
    // once: they do not move at the first scroll.
    void viewHeadersFollowTheRowsAtOnce()
    {
        SheetView view;
        view.resize(800, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int r = 1; r <= 300; ++r)
            view.sheet().SetCellText(r, 1, QString::number(r));
        view.sync();
        QCOMPARE(view.verticalHeader()->width(), view.verticalHeader()->sizeHint().width());
        const int maximum = view.verticalScrollBar()->maximum();
        const QRect viewport = view.viewport()->geometry();
        view.verticalScrollBar()->setValue(5);
        view.verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        QCOMPARE(view.verticalScrollBar()->maximum(), maximum);
        QCOMPARE(view.viewport()->geometry(), viewport);
    }
};

QTEST_MAIN(TestSheetText)
#include "tst_sheettext.moc"
