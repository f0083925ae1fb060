#include "common/sheet/XlsWriter.h"

#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"
#include "common/sheet/SheetName.h"

#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace tamberlo::sheet {

namespace {

// Record numbers of the BIFF8 records written.
enum Rec : quint16 {
    BOF = 0x0809, EOF_ = 0x000A, INTERFACEHDR = 0x00E1, MMS = 0x00C1, INTERFACEEND = 0x00E2,
    WRITEACCESS = 0x005C, CODEPAGE = 0x0042, DSF = 0x0161, TABID = 0x013D, FNGROUPCOUNT = 0x009C,
    WINDOWPROTECT = 0x0019, PROTECT = 0x0012, PASSWORD = 0x0013, PROT4REV = 0x01AF,
    PROT4REVPASS = 0x01BC, BACKUP = 0x0040, HIDEOBJ = 0x008D, WINDOW1 = 0x003D, DATEMODE = 0x0022,
    PRECISION = 0x000E, REFRESHALL = 0x01B7, BOOKBOOL = 0x00DA, FONT = 0x0031, XF = 0x00E0,
    STYLE = 0x0293, PALETTE = 0x0092, USESELFS = 0x0160, BOUNDSHEET = 0x0085, COUNTRY = 0x008C,
    SST = 0x00FC, CONTINUE = 0x003C, EXTSST = 0x00FF, CALCMODE = 0x000D, CALCCOUNT = 0x000C,
    REFMODE = 0x000F, ITERATION = 0x0011, DELTA = 0x0010, SAVERECALC = 0x005F,
    PRINTHEADERS = 0x002A, PRINTGRIDLINES = 0x002B, GRIDSET = 0x0082, GUTS = 0x0080,
    DEFAULTROWHEIGHT = 0x0225, WSBOOL = 0x0081, HEADER = 0x0014, FOOTER = 0x0015,
    HCENTER = 0x0083, VCENTER = 0x0084, LEFTMARGIN = 0x0026, RIGHTMARGIN = 0x0027,
    TOPMARGIN = 0x0028, BOTTOMMARGIN = 0x0029, SETUP = 0x00A1, SCENPROTECT = 0x00DD,
    OBJPROTECT = 0x0063, DEFCOLWIDTH = 0x0055, COLINFO = 0x007D, DIMENSIONS = 0x0200,
    ROW = 0x0208, LABELSST = 0x00FD, NUMBER = 0x0203, BLANK = 0x0201, WINDOW2 = 0x023E,
    SELECTION = 0x001D, MERGEDCELLS = 0x00E5,
};

// Longest record body; longer contents go on in CONTINUE records.
constexpr int MaxRecordData = 8224;
// The cell XF that every unformatted cell uses; the ones before it are styles.
constexpr quint16 DefaultCellXf = 15;
constexpr quint16 AutoFontColour = 0x7FFF;
constexpr quint16 AutoBorderColour = 64;

// Little-endian output into a byte array. The array is grown ahead in large
// steps and written through a pointer; finish() cuts it to what was written.
class Out
{
public:
    explicit Out(QByteArray &bytes) : b(bytes), used_(bytes.size()) {}
    void u8(quint8 v) { *grow(1) = char(v); }
    void u16(quint16 v) { qToLittleEndian(v, grow(2)); }
    void u32(quint32 v) { qToLittleEndian(v, grow(4)); }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        qToLittleEndian(bits, grow(8));
    }
    // Room for n bytes that the caller fills at once.
    char *bytes(qsizetype n) { return grow(n); }
    int pos() const { return int(used_); }
    void patch16(int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
    void patch32(int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
    // The array holds exactly what was written.
    void finish() { b.resize(used_); }

    // A record whose body is written by the caller between begin and end.
    int begin(quint16 id)
    {
        const int at = pos();
        u16(id);
        u16(0);
        return at;
    }
    void end(int at)
    {
        const int length = pos() - at - 4;
        Q_ASSERT(length <= MaxRecordData);
        patch16(at + 2, quint16(length));
    }
    void header(quint16 id, quint16 length)
    {
        u16(id);
        u16(length);
    }
    void flag(quint16 id, quint16 value)
    {
        header(id, 2);
        u16(value);
    }
    void number(quint16 id, double value)
    {
        header(id, 8);
        f64(value);
    }

    QByteArray &b;

private:
    char *grow(qsizetype n)
    {
        if (used_ + n > b.size())
            b.resize(std::max<qsizetype>(2 * b.size(), used_ + n + 65536));
        char *at = b.data() + used_;
        used_ += n;
        return at;
    }

    qsizetype used_;
};

bool fitsLatin1(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

void chars(Out &o, QStringView s, bool latin1, qsizetype from = 0, qsizetype n = -1)
{
    const QStringView slice = n < 0 ? s.mid(from) : s.mid(from, n);
    if (latin1) {
        char *to = o.bytes(slice.size());
        for (const QChar c : slice)
            *to++ = char(quint8(c.unicode()));
    } else {
        char *to = o.bytes(2 * slice.size());
        for (const QChar c : slice) {
            qToLittleEndian(c.unicode(), to);
            to += 2;
        }
    }
}

// A string with an 8-bit or 16-bit character count, then its option byte.
void unicodeString(Out &o, const QString &s, bool longCount)
{
    const bool latin1 = fitsLatin1(s);
    if (longCount)
        o.u16(quint16(s.size()));
    else
        o.u8(quint8(s.size()));
    o.u8(latin1 ? 0 : 1);
    chars(o, s, latin1);
}

// The 56 colours of the standard palette, indexes 8 to 63, as red-green-blue.
constexpr std::array<quint32, 56> StandardPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// The workbook's palette: colours the sheet uses take the standard entry of the
// same colour, or replace an entry no cell refers to.
class Palette
{
public:
    Palette() : rgb_(StandardPalette) {}

    quint16 index(Colour bgr)
    {
        const quint32 rgb = quint32(redOf(bgr)) << 16 | quint32(greenOf(bgr)) << 8 | quint32(blueOf(bgr));
        for (size_t i = 0; i < rgb_.size(); ++i)
            if (rgb_[i] == rgb) {
                used_[i] = true;
                return quint16(i + 8);
            }
        // Entries that repeat an earlier colour go first, then from the end.
        static constexpr std::array<int, 10> spare = {24, 25, 26, 27, 28, 29, 30, 31, 33, 53};
        for (int i : spare)
            if (take(size_t(i), rgb))
                return quint16(i + 8);
        for (int i = 55; i >= 0; --i)
            if (take(size_t(i), rgb))
                return quint16(i + 8);
        return nearest(rgb);
    }

    void write(Out &o) const
    {
        o.header(PALETTE, 2 + 4 * 56);
        o.u16(56);
        for (quint32 c : rgb_) {
            o.u8(quint8(c >> 16));
            o.u8(quint8(c >> 8));
            o.u8(quint8(c));
            o.u8(0);
        }
    }

private:
    bool take(size_t i, quint32 rgb)
    {
        if (used_[i])
            return false;
        rgb_[i] = rgb;
        used_[i] = true;
        return true;
    }
    quint16 nearest(quint32 rgb) const
    {
        auto dist = [](quint32 a, quint32 b) {
            const int dr = int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF);
            const int dg = int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF);
            const int db = int(a & 0xFF) - int(b & 0xFF);
            return dr * dr + dg * dg + db * db;
        };
        size_t best = 0;
        for (size_t i = 1; i < rgb_.size(); ++i)
            if (dist(rgb_[i], rgb) < dist(rgb_[best], rgb))
                best = i;
        return quint16(best + 8);
    }

    std::array<quint32, 56> rgb_;
    std::array<bool, 56> used_{};
};

// Fonts and cell XFs of the workbook, one per distinct cell format in use.
class Styles
{
public:
    explicit Styles(const Sheet &sheet) : sheet_(sheet), xfOfFormat_(size_t(sheet.formatCount()), -1)
    {
        // The first four font records are the default font; record 4 is never
        // written, so later fonts are numbered from 5.
        fonts_.push_back(CellFont{});
    }

    quint16 xf(quint32 format)
    {
        int &x = xfOfFormat_[format];
        if (x < 0) {
            const CellFormat &f = sheet_.format(format);
            if (f == CellFormat{}) {
                x = DefaultCellXf;
            } else {
                xfs_.push_back({fontIndex(f.font), f});
                x = DefaultCellXf + int(xfs_.size());
            }
        }
        return quint16(x);
    }

    void write(Out &o)
    {
        // Colours are worked out before the palette is written after the XFs.
        std::vector<quint16> fontColours;
        for (const CellFont &f : fonts_)
            fontColours.push_back(f.colour == AutoColour ? AutoFontColour : palette_.index(f.colour));
        struct EdgeColours { quint16 l, r, t, b; };
        std::vector<EdgeColours> edgeColours;
        auto edge = [&](const Edge &e) -> quint16 {
            if (e.style == 0)
                return 0;
            return e.colour == AutoColour ? AutoBorderColour : palette_.index(e.colour);
        };
        for (const auto &[font, f] : xfs_)
            edgeColours.push_back({edge(f.left), edge(f.right), edge(f.top), edge(f.bottom)});

        for (size_t i = 0; i < fonts_.size(); ++i) {
            writeFont(o, fonts_[i], fontColours[i]);
            if (i == 0)
                for (int k = 0; k < 3; ++k)
                    writeFont(o, fonts_[0], fontColours[0]);
        }
        // Style XFs 0 to 14 (0 is the Normal style), then the default cell XF 15.
        for (int i = 0; i < 15; ++i) {
            const quint16 font = (i == 1 || i == 2) ? 1 : (i == 3 || i == 4) ? 2 : 0;
            writeXf(o, font, CellFormat{}, {0, 0, 0, 0}, true, i == 0 ? 0x00 : 0xF4);
        }
        writeXf(o, 0, CellFormat{}, {0, 0, 0, 0}, false, 0x00);
        for (size_t i = 0; i < xfs_.size(); ++i) {
            const EdgeColours &c = edgeColours[i];
            writeXf(o, xfs_[i].first, xfs_[i].second, {c.l, c.r, c.t, c.b}, false, 0xF8);
        }
        // The Normal style.
        o.header(STYLE, 4);
        o.u16(0x8000);
        o.u8(0);
        o.u8(0xFF);
        palette_.write(o);
    }

private:
    quint16 fontIndex(const CellFont &font)
    {
        for (size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == font)
                return quint16(i == 0 ? 0 : i + 4);
        fonts_.push_back(font);
        return quint16(fonts_.size() - 1 + 4);
    }

    static void writeFont(Out &o, const CellFont &f, quint16 colour)
    {
        const int at = o.begin(FONT);
        o.u16(quint16(std::lround(f.size * 20)));
        o.u16(quint16((f.bold ? 0x01 : 0) | (f.italic ? 0x02 : 0) | (f.strikeout ? 0x08 : 0)));
        o.u16(colour);
        o.u16(f.bold ? 700 : 400);
        o.u16(0);                      // neither super- nor subscript
        o.u8(f.underline ? 1 : 0);     // single underline
        o.u8(0);                       // font family not given
        o.u8(0);                       // character set: ANSI
        o.u8(0);
        unicodeString(o, f.name.left(255), false);
        o.end(at);
    }

    static void writeXf(Out &o, quint16 font, const CellFormat &f, std::array<quint16, 4> edgeColour,
                        bool style, quint8 usedAttributes)
    {
        static constexpr quint8 rotation[4] = {0, 255, 90, 180};
        o.header(XF, 20);
        o.u16(font);
        o.u16(0); // number format General
        o.u16(style ? 0xFFF5 : quint16(f.locked ? 0x0001 : 0x0000));
        const quint8 horizontal = quint8(int(f.horizontal) - 1);
        const quint8 vertical = quint8(int(f.vertical) - 1);
        o.u8(quint8(horizontal | (f.wrap ? 0x08 : 0) | (vertical << 4)));
        o.u8(rotation[std::clamp(f.orientation, 0, 3)]);
        o.u8(0);
        o.u8(usedAttributes);
        auto dg = [](const Edge &e) { return quint32(std::clamp(e.style, 0, 13)); };
        o.u32(dg(f.left) | dg(f.right) << 4 | dg(f.top) << 8 | dg(f.bottom) << 12
              | quint32(edgeColour[0]) << 16 | quint32(edgeColour[1]) << 23);
        o.u32(quint32(edgeColour[2]) | quint32(edgeColour[3]) << 7);
        o.u16(0x20C0); // pattern colours: automatic foreground and background
    }

    const Sheet &sheet_;
    std::vector<int> xfOfFormat_;
    std::vector<CellFont> fonts_;
    std::vector<std::pair<quint16, CellFormat>> xfs_;
    Palette palette_;
};

// The shared strings, in order of first use.
// The texts are views into the sheet, which does not change while it is written.
// A list's texts are mostly different from each other: the look-up is an open
// table over a cheap hash of the characters, sized once for the sheet's texts.
class StringTable
{
public:
    explicit StringTable(qsizetype expected)
    {
        qsizetype size = 1024;
        while (size < 2 * expected)
            size *= 2;
        slots_.assign(size_t(size), Slot{});
        strings_.reserve(size_t(expected));
    }

    quint32 index(QStringView s)
    {
        ++references_;
        const quint64 h = hash(s);
        size_t i = size_t(h) & (slots_.size() - 1);
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            Slot &slot = slots_[i];
            if (slot.number == 0)
                break;
            if (slot.hash == h && strings_[slot.number - 1] == s)
                return slot.number - 1;
        }
        const quint32 number = quint32(strings_.size());
        strings_.push_back(s);
        slots_[i] = Slot{h, number + 1};
        if (2 * strings_.size() > slots_.size())
            grow();
        return number;
    }

    // SST with its CONTINUE records, then EXTSST pointing at every bucket of strings.
    void write(Out &o) const
    {
        const quint32 count = quint32(strings_.size());
        const int perBucket = std::max(8, int((count + 127) / 128));
        struct Bucket { quint32 streamPos; quint16 offset; };
        std::vector<Bucket> buckets;

        int record = o.begin(SST);
        o.u32(references_);
        o.u32(count);
        auto room = [&] { return MaxRecordData - (o.pos() - record - 4); };
        auto next = [&] {
            o.end(record);
            record = o.begin(CONTINUE);
        };
        for (quint32 i = 0; i < count; ++i) {
            const QStringView s = strings_[size_t(i)];
            const bool latin1 = fitsLatin1(s);
            const int charSize = latin1 ? 1 : 2;
            // The count and option byte stay with the first character.
            if (room() < 3 + (s.isEmpty() ? 0 : charSize))
                next();
            if (i % quint32(perBucket) == 0)
                buckets.push_back({quint32(o.pos()), quint16(o.pos() - record)});
            o.u16(quint16(s.size()));
            o.u8(latin1 ? 0 : 1);
            qsizetype done = 0;
            while (done < s.size()) {
                const qsizetype n = std::min<qsizetype>(s.size() - done, room() / charSize);
                chars(o, s, latin1, done, n);
                done += n;
                if (done < s.size()) {
                    next();
                    o.u8(latin1 ? 0 : 1); // a string going on repeats its option byte
                }
            }
        }
        o.end(record);

        o.header(EXTSST, quint16(2 + 8 * buckets.size()));
        o.u16(quint16(perBucket));
        for (const Bucket &b : buckets) {
            o.u32(b.streamPos);
            o.u16(b.offset);
            o.u16(0);
        }
    }

private:
    struct Slot
    {
        quint64 hash = 0;
        quint32 number = 0; // the string's index + 1; 0 for an empty slot
    };

    static quint64 hash(QStringView s)
    {
        quint64 h = 1469598103934665603ull; // FNV-1a over the UTF-16 units
        for (const QChar c : s)
            h = (h ^ c.unicode()) * 1099511628211ull;
        return h ^ (h >> 29);
    }

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot &slot : old) {
            if (slot.number == 0)
                continue;
            size_t i = size_t(slot.hash) & (slots_.size() - 1);
            while (slots_[i].number != 0)
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

    std::vector<QStringView> strings_;
    std::vector<Slot> slots_;
    quint32 references_ = 0;
};

SheetError overflow(const QString &what)
{
    return SheetError(SheetError::Overflow, what);
}

void checkLimits(const Sheet &sheet)
{
    if (sheet.lastRow() > XlsWriter::MaxRows)
        throw overflow(QStringLiteral("The sheet has %1 rows; an Excel workbook holds at most %2. "
                                      "Nothing was written.")
                           .arg(sheet.lastRow())
                           .arg(XlsWriter::MaxRows));
    if (sheet.lastCol() > XlsWriter::MaxCols)
        throw overflow(QStringLiteral("The sheet has %1 columns; an Excel workbook holds at most %2. "
                                      "Nothing was written.")
                           .arg(sheet.lastCol())
                           .arg(XlsWriter::MaxCols));
    for (const Range &m : sheet.mergedBlocks())
        if (m.row2 > XlsWriter::MaxRows || m.col2 > XlsWriter::MaxCols)
            throw overflow(QStringLiteral("A merged block reaches past the end of an Excel workbook. "
                                          "Nothing was written."));
    for (int r = 1; r <= sheet.lastRow(); ++r)
        for (int c = 1, n = sheet.cellsInRow(r); c <= n; ++c)
            if (sheet.cell(r, c)->kind == Cell::Text && sheet.cell(r, c)->span.size > quint32(XlsWriter::MaxTextLength))
                throw overflow(QStringLiteral("The text in row %1, column %2 is longer than an Excel cell "
                                              "holds (%3 characters). Nothing was written.")
                                   .arg(r)
                                   .arg(c)
                                   .arg(XlsWriter::MaxTextLength));
}

void writeGlobals(Out &o, Styles &styles, int *boundSheetPos)
{
    o.header(BOF, 16);
    o.u16(0x0600); // BIFF8
    o.u16(0x0005); // workbook globals
    o.u16(0x0DBB);
    o.u16(0x07CC);
    o.u32(0);
    o.u32(0x0006);
    o.flag(INTERFACEHDR, 0x04B0);
    o.flag(MMS, 0);
    o.header(INTERFACEEND, 0);
    {
        const int at = o.begin(WRITEACCESS);
        unicodeString(o, QStringLiteral("Tamberlo"), true);
        while (o.pos() - at - 4 < 112)
            o.u8(' ');
        o.end(at);
    }
    o.flag(CODEPAGE, 0x04B0); // UTF-16
    o.flag(DSF, 0);
    o.flag(TABID, 1);
    o.flag(FNGROUPCOUNT, 0x000E);
    o.flag(WINDOWPROTECT, 0);
    o.flag(PROTECT, 0);
    o.flag(PASSWORD, 0);
    o.flag(PROT4REV, 0);
    o.flag(PROT4REVPASS, 0);
    o.flag(BACKUP, 0);
    o.flag(HIDEOBJ, 0);
    o.header(WINDOW1, 18);
    o.u16(360);
    o.u16(270);
    o.u16(14940);
    o.u16(9150);
    o.u16(0x0038); // scroll bars and sheet tabs shown
    o.u16(0);
    o.u16(0);
    o.u16(1);
    o.u16(600);
    o.flag(DATEMODE, 0);
    o.flag(PRECISION, 1);
    o.flag(REFRESHALL, 0);
    o.flag(BOOKBOOL, 0);
    styles.write(o);
    o.flag(USESELFS, 1);
    *boundSheetPos = o.pos();
}

void writeBoundSheet(Out &o, const QString &name)
{
    const int at = o.begin(BOUNDSHEET);
    o.u32(0); // the sheet's position, filled in once known
    o.u16(0); // a visible worksheet
    unicodeString(o, name, false);
    o.end(at);
}

void writeText(Out &o, quint16 id, const QString &text)
{
    if (text.isEmpty()) {
        o.header(id, 0);
        return;
    }
    const int at = o.begin(id);
    unicodeString(o, text, true);
    o.end(at);
}

// A header or footer text with its section code in front: text before any code
// goes to the centre, and so every program places it ("&A" is written "&C&A").
QString withSection(const QString &text)
{
    const bool sectionFirst = text.size() >= 2 && text[0] == QLatin1Char('&')
                              && QStringLiteral("LCR").contains(text[1]);
    if (text.isEmpty() || sectionFirst)
        return text;
    return QStringLiteral("&C") + text;
}

void writePageSettings(Out &o, const PrintSettings &p)
{
    o.flag(PRINTHEADERS, 0);
    o.flag(PRINTGRIDLINES, p.gridLines ? 1 : 0);
    o.flag(GRIDSET, 1);
    o.header(GUTS, 8);
    for (int i = 0; i < 4; ++i)
        o.u16(0);
    o.header(DEFAULTROWHEIGHT, 4);
    o.u16(0);
    o.u16(Sheet::DefaultRowHeight);
    o.flag(WSBOOL, 0x04C1);
    writeText(o, HEADER, withSection(p.header));
    writeText(o, FOOTER, withSection(p.footer));
    o.flag(HCENTER, p.hCenter ? 1 : 0);
    o.flag(VCENTER, p.vCenter ? 1 : 0);
    o.number(LEFTMARGIN, p.leftMargin);
    o.number(RIGHTMARGIN, p.rightMargin);
    o.number(TOPMARGIN, p.topMargin);
    o.number(BOTTOMMARGIN, p.bottomMargin);
    o.header(SETUP, 34);
    o.u16(9);   // A4
    o.u16(100); // scale in percent
    o.u16(1);   // first page number
    o.u16(1);
    o.u16(1);
    o.u16(p.landscape ? 0x0000 : 0x0002);
    o.u16(600);
    o.u16(600);
    o.f64(p.headerMargin);
    o.f64(p.footerMargin);
    o.u16(1);
}

void writeProtection(Out &o, const Protection &p)
{
    if (!p.on)
        return;
    o.flag(PROTECT, p.contents ? 1 : 0);
    // An option that is off is left out: some programs read any of these three
    // records as the sheet's protection, so a 0 after PROTECT would unprotect it.
    if (p.scenarios)
        o.flag(SCENPROTECT, 1);
    if (p.drawingObjects)
        o.flag(OBJPROTECT, 1);
    if (!p.password.isEmpty())
        o.flag(PASSWORD, XlsWriter::passwordVerifier(p.password));
}

void writeColumns(Out &o, const Sheet &sheet)
{
    o.flag(DEFCOLWIDTH, 8);
    for (int c = 1; c <= XlsWriter::MaxCols; ++c) {
        if (!sheet.hasColWidthSet(c))
            continue;
        const int width = sheet.colWidth(c);
        int last = c;
        while (last < XlsWriter::MaxCols && sheet.hasColWidthSet(last + 1) && sheet.colWidth(last + 1) == width)
            ++last;
        o.header(COLINFO, 12);
        o.u16(quint16(c - 1));
        o.u16(quint16(last - 1));
        o.u16(quint16(width));
        o.u16(DefaultCellXf);
        o.u16(0x0002); // width set by the sheet, not the default
        o.u16(0);
        c = last;
    }
}

void writeCells(Out &o, const Sheet &sheet, Styles &styles, StringTable &strings)
{
    // Rows that hold cells or carry a height of their own.
    std::vector<int> rows;
    int firstCol = XlsWriter::MaxCols, lastCol = 0, firstRow = 0, lastRow = 0;
    const int maxRow = std::min(XlsWriter::MaxRows, std::max(sheet.lastRow(), [&] {
        int m = 0;
        for (auto it = sheet.rowHeights().cbegin(); it != sheet.rowHeights().cend(); ++it)
            m = std::max(m, it.key());
        return m;
    }()));
    for (int r = 1; r <= maxRow; ++r) {
        const int n = sheet.cellsInRow(r);
        int first = 0, last = 0;
        for (int c = 1; c <= n; ++c)
            if (!sheet.cell(r, c)->isBlank()) {
                if (!first)
                    first = c;
                last = c;
            }
        if (first) {
            firstCol = std::min(firstCol, first);
            lastCol = std::max(lastCol, last);
            if (!firstRow)
                firstRow = r;
            lastRow = r;
        }
        if (first || sheet.hasRowHeight(r))
            rows.push_back(r);
    }

    o.header(DIMENSIONS, 14);
    o.u32(firstRow ? quint32(firstRow - 1) : 0);
    o.u32(firstRow ? quint32(lastRow) : 0);
    o.u16(firstRow ? quint16(firstCol - 1) : 0);
    o.u16(firstRow ? quint16(lastCol) : 0);
    o.u16(0);

    // Blocks of 32 rows: the ROW records, then the cells of those rows.
    for (size_t start = 0; start < rows.size(); start += 32) {
        const size_t stop = std::min(rows.size(), start + 32);
        for (size_t i = start; i < stop; ++i) {
            const int r = rows[i];
            int first = 0, last = 0;
            for (int c = 1, n = sheet.cellsInRow(r); c <= n; ++c)
                if (!sheet.cell(r, c)->isBlank()) {
                    if (!first)
                        first = c;
                    last = c;
                }
            const bool own = sheet.hasRowHeight(r);
            o.header(ROW, 16);
            o.u16(quint16(r - 1));
            o.u16(first ? quint16(first - 1) : 0);
            o.u16(first ? quint16(last) : 0);
            o.u16(quint16(sheet.rowHeight(r)));
            o.u16(0);
            o.u16(0);
            o.u16(quint16(0x0100 | (own ? 0x0040 : 0)));
            o.u16(DefaultCellXf);
        }
        for (size_t i = start; i < stop; ++i) {
            const int r = rows[i];
            for (int c = 1, n = sheet.cellsInRow(r); c <= n; ++c) {
                const Cell *cell = sheet.cell(r, c);
                if (cell->isBlank())
                    continue;
                const quint16 xf = styles.xf(cell->format);
                switch (cell->kind) {
                case Cell::Text:
                    o.header(LABELSST, 10);
                    o.u16(quint16(r - 1));
                    o.u16(quint16(c - 1));
                    o.u16(xf);
                    o.u32(strings.index(sheet.textOf(*cell)));
                    break;
                case Cell::Number:
                    o.header(NUMBER, 14);
                    o.u16(quint16(r - 1));
                    o.u16(quint16(c - 1));
                    o.u16(xf);
                    o.f64(cell->number);
                    break;
                case Cell::Empty:
                    o.header(BLANK, 6);
                    o.u16(quint16(r - 1));
                    o.u16(quint16(c - 1));
                    o.u16(xf);
                    break;
                }
            }
        }
    }
}

void writeWindow(Out &o, const Sheet &sheet)
{
    // Row and column headings, zeros, automatic grid colour, outline symbols,
    // the sheet selected and shown; grid lines as the sheet says.
    o.header(WINDOW2, 18);
    o.u16(quint16(0x06B4 | (sheet.showGridLines() ? 0x0002 : 0)));
    o.u16(0);
    o.u16(0);
    o.u16(64);
    o.u16(0);
    o.u16(0);
    o.u16(0);
    o.u16(0);
    o.u16(0);

    const Range s = sheet.selection();
    auto row = [](int r) { return quint16(std::clamp(r, 1, XlsWriter::MaxRows) - 1); };
    auto col = [](int c) { return quint8(std::clamp(c, 1, XlsWriter::MaxCols) - 1); };
    o.header(SELECTION, 15);
    o.u8(3); // the only pane
    o.u16(row(s.row1));
    o.u16(col(s.col1));
    o.u16(0);
    o.u16(1);
    o.u16(row(s.row1));
    o.u16(row(s.row2));
    o.u8(col(s.col1));
    o.u8(col(s.col2));

    const QList<Range> &merges = sheet.mergedBlocks();
    for (qsizetype start = 0; start < merges.size(); start += 1027) {
        const qsizetype n = std::min<qsizetype>(1027, merges.size() - start);
        o.header(MERGEDCELLS, quint16(2 + 8 * n));
        o.u16(quint16(n));
        for (qsizetype i = start; i < start + n; ++i) {
            o.u16(quint16(merges[i].row1 - 1));
            o.u16(quint16(merges[i].row2 - 1));
            o.u16(quint16(merges[i].col1 - 1));
            o.u16(quint16(merges[i].col2 - 1));
        }
    }
}

} // namespace

quint16 XlsWriter::passwordVerifier(const QString &password)
{
    // Each character's low byte (its high byte when the low one is zero), then
    // the length first, folded from the end with a 15-bit rotation.
    QByteArray bytes;
    bytes.append(char(password.size()));
    for (const QChar c : password) {
        const quint8 low = quint8(c.unicode() & 0xFF);
        bytes.append(char(low ? low : quint8(c.unicode() >> 8)));
    }
    quint16 verifier = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const quint16 carry = (verifier & 0x4000) ? 1 : 0;
        verifier = quint16((((verifier << 1) & 0x7FFF) | carry) ^ quint8(bytes[i]));
    }
    return verifier ^ 0xCE4B;
}

QList<QByteArray> XlsWriter::workbookParts(const Sheet &sheet)
{
    checkLimits(sheet);

    qsizetype textCells = 0;
    for (int r = 1; r <= sheet.lastRow(); ++r)
        for (int c = 1, n = sheet.cellsInRow(r); c <= n; ++c)
            textCells += sheet.cell(r, c)->kind == Cell::Text;

    // The sheet is written first into its own buffer, so that the shared strings
    // and styles it uses are known when the globals are written; the two parts
    // then go to the file one after the other.
    QByteArray sheetBytes;
    sheetBytes.reserve(1024 + qsizetype(sheet.lastRow()) * std::max(1, sheet.lastCol()) * 14);
    Out s(sheetBytes);
    Styles styles(sheet);
    StringTable strings(textCells);
    s.header(BOF, 16);
    s.u16(0x0600);
    s.u16(0x0010); // worksheet
    s.u16(0x0DBB);
    s.u16(0x07CC);
    s.u32(0);
    s.u32(0x0006);
    s.flag(CALCMODE, 1);
    s.flag(CALCCOUNT, 100);
    s.flag(REFMODE, 1);
    s.flag(ITERATION, 0);
    s.number(DELTA, 0.001);
    s.flag(SAVERECALC, 1);
    writePageSettings(s, sheet.printSettings());
    writeProtection(s, sheet.protection());
    writeColumns(s, sheet);
    writeCells(s, sheet, styles, strings);
    writeWindow(s, sheet);
    s.header(EOF_, 0);
    s.finish();

    QByteArray globals;
    Out o(globals);
    int boundSheetPos = 0;
    writeGlobals(o, styles, &boundSheetPos);
    writeBoundSheet(o, validSheetName(sheet.sheetName()));
    o.header(COUNTRY, 4);
    o.u16(1);
    o.u16(1);
    strings.write(o);
    o.header(EOF_, 0);
    o.patch32(boundSheetPos + 4, quint32(o.pos()));
    o.finish();
    return {globals, sheetBytes};
}

QByteArray XlsWriter::workbookStream(const Sheet &sheet)
{
    return workbookParts(sheet).join();
}

XlsWriter::Container XlsWriter::container(qint64 streamSize)
{
    constexpr quint32 FreeSect = 0xFFFFFFFF, EndOfChain = 0xFFFFFFFE, FatSect = 0xFFFFFFFD,
                      DifSect = 0xFFFFFFFC, NoStream = 0xFFFFFFFF;
    constexpr int SectorSize = 512, PerSector = SectorSize / 4, InHeader = 109;

    Container c;
    // A stream below the mini-stream cut-off would have to live in the mini
    // stream; the workbook is padded past it instead (readers stop at its end record).
    const qint64 stored = std::max<qint64>(streamSize, 4096);
    const quint32 streamSectors = quint32((stored + SectorSize - 1) / SectorSize);
    c.padding = qint64(streamSectors) * SectorSize - streamSize;
    const quint32 dirSector = streamSectors;

    quint32 fatSectors = 1, difatSectors = 0;
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needFat = (total + PerSector - 1) / PerSector;
        const quint32 needDifat = needFat > InHeader ? (needFat - InHeader + PerSector - 2) / (PerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    std::vector<quint32> fat(size_t(fatSectors) * PerSector, FreeSect);
    for (quint32 i = 0; i < streamSectors; ++i)
        fat[i] = i + 1 < streamSectors ? i + 1 : EndOfChain;
    fat[dirSector] = EndOfChain;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = FatSect;
    for (quint32 i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = DifSect;

    Out o(c.header);
    for (quint8 b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1})
        o.u8(b);
    for (int i = 0; i < 16; ++i)
        o.u8(0);
    o.u16(0x003E);
    o.u16(0x0003);
    o.u16(0xFFFE);
    o.u16(9);
    o.u16(6);
    for (int i = 0; i < 6; ++i)
        o.u8(0);
    o.u32(0);
    o.u32(fatSectors);
    o.u32(dirSector);
    o.u32(0);
    o.u32(4096);
    o.u32(EndOfChain); // no mini FAT
    o.u32(0);
    o.u32(difatSectors ? firstDifat : EndOfChain);
    o.u32(difatSectors);
    for (quint32 i = 0; i < InHeader; ++i)
        o.u32(i < fatSectors ? firstFat + i : FreeSect);
    o.finish();

    // After the stream's sectors: the directory (the root, the workbook stream,
    // two unused entries), the FAT and the DIFAT.
    Out t(c.trailer);
    auto entry = [&](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        const int at = t.pos();
        for (const QChar ch : name)
            t.u16(ch.unicode());
        while (t.pos() - at < 64)
            t.u8(0);
        t.u16(name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        t.u8(type);
        t.u8(type ? 1 : 0); // black
        t.u32(NoStream);
        t.u32(NoStream);
        t.u32(child);
        for (int i = 0; i < 16 + 4 + 16; ++i)
            t.u8(0); // class id, state bits, creation and change times
        t.u32(start);
        t.u32(size);
        t.u32(0);
    };
    entry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    entry(QStringLiteral("Workbook"), 2, NoStream, 0, quint32(stored));
    entry(QString(), 0, NoStream, 0, 0);
    entry(QString(), 0, NoStream, 0, 0);
    for (quint32 v : fat)
        t.u32(v);
    for (quint32 d = 0; d < difatSectors; ++d) {
        for (quint32 i = 0; i < PerSector - 1; ++i) {
            const quint32 k = InHeader + d * (PerSector - 1) + i;
            t.u32(k < fatSectors ? firstFat + k : FreeSect);
        }
        t.u32(d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain);
    }
    t.finish();
    return c;
}

QByteArray XlsWriter::compoundFile(const QByteArray &workbook)
{
    const Container c = container(workbook.size());
    return c.header + workbook + QByteArray(c.padding, '\0') + c.trailer;
}

void XlsWriter::write(const Sheet &sheet, const QString &path)
{
    if (path.trimmed().isEmpty())
        throw SheetError(SheetError::FileAccess, QStringLiteral("Path/File access error: no file name"));
    const QList<QByteArray> parts = workbookParts(sheet);
    qint64 size = 0;
    for (const QByteArray &part : parts)
        size += part.size();
    const Container c = container(size);
    // Straight to the file, part after part; the file appears only when whole.
    // A workbook holds children's names: the user's alone, also where it
    // replaces a file that others could read (the new file would otherwise
    // take over the old one's permissions).
    QSaveFile out(path);
    bool ok = out.open(QIODevice::WriteOnly) && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && out.write(c.header) == c.header.size();
    for (const QByteArray &part : parts)
        ok = ok && out.write(part) == part.size();
    ok = ok && out.write(QByteArray(c.padding, '\0')) == c.padding && out.write(c.trailer) == c.trailer.size()
        && out.commit();
    if (!ok)
        throw SheetError(SheetError::FileAccess,
                         QStringLiteral("Path/File access error: %1: %2").arg(path, out.errorString()));
}

void WriteFile(const Sheet &sheet, const QString &path, int fileType)
{
    if (fileType != 4)
        throw SheetError(SheetError::InvalidArgument,
                         QStringLiteral("File type %1 cannot be written; 4 writes an Excel workbook").arg(fileType));
    XlsWriter::write(sheet, path);
}

} // namespace tamberlo::sheet
