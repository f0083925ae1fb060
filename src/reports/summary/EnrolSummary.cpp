#include "reports/summary/EnrolSummary.h"

#include "common/Dates.h"
#include "common/db/StoredText.h"

namespace tamberlo::summary {

using namespace sheet;

namespace {

// The band of an age within 0 to 18; the statement keeps only those ages.
const QString BandOfAge = QStringLiteral("CASE WHEN Age BETWEEN 0 AND 5 THEN 0 WHEN Age BETWEEN 6 AND 10 THEN 1 "
                                         "WHEN Age BETWEEN 11 AND 15 THEN 2 ELSE 3 END");

// The counts stand four blanks to the right of their cells' left edge.
QString countText(qint64 n)
{
    return QStringLiteral("    ") + QString::number(n);
}

constexpr int FirstBandRow = 7;
constexpr int TotalRow = 11;

void headingFont(Sheet &s)
{
    s.SetFont(ReportFont, 10, true, false, false, false, Magenta, true, true);
}

void dataFont(Sheet &s)
{
    s.SetFont(ReportFont, 10, false, false, false, false, Blue, true, true);
}

void border(Sheet &s)
{
    s.SetBorder(1, 1, 1, 1, 1, 1, Blue, Blue, Blue, Blue, Blue);
}

} // namespace

QString enrolSummaryTitle(const QDate &from, const QDate &to)
{
    // This title has a separator of its own: " To : ", with a blank after the colon.
    return QStringLiteral("List of children enrolled in school & Screened by teachers from : ") + shortDateText(from)
        + QStringLiteral(" To : ") + shortDateText(to);
}

qint64 EnrolCounts::enrolledTotal() const
{
    qint64 total = 0;
    for (const auto &band : enrolled)
        total += band[0] + band[1];
    return total;
}

qint64 EnrolCounts::screenedTotal() const
{
    qint64 total = 0;
    for (const auto &band : screened)
        total += band[0] + band[1];
    return total;
}

QSqlQuery enrolmentGroups(const Db &db, const EnrolSummaryFilter &f)
{
    // One pass over the range gives every band's enrolled and screened counts.
    // SQLite keeps no statistics: for a range of dates it walks the date index
    // and reads the enrolments one by one, over a year several times slower than
    // one pass over the table; the unary "+" keeps it off that index. The other
    // servers plan by their statistics.
    const QString date = db.dialect() == Dialect::Sqlite ? QStringLiteral("+Enroll_Date") : QStringLiteral("Enroll_Date");
    return db.cursor(QStringLiteral("SELECT %1 AS Band, Gender, COUNT(*) AS Total, "
                                    "SUM(CASE WHEN Screened = 'Y' THEN 1 ELSE 0 END) AS Screened "
                                    "FROM Enroll_Master WHERE %3 AND Age BETWEEN 0 AND 18 "
                                    "AND %2 BETWEEN ? AND ? GROUP BY %1, Gender")
                         .arg(BandOfAge, date, letterMatchSql(db.dialect(), QStringLiteral("Enroll_No"))),
                     {letterPattern(f.letter), f.from, f.to});
}

EnrolCounts countEnrolments(const Db &db, const EnrolSummaryFilter &f)
{
    EnrolCounts counts;
    QSqlQuery groups = enrolmentGroups(db, f);
    while (groups.next()) {
        const int band = groups.value(0).toInt();
        const QString gender = groups.value(1).toString().trimmed();
        // Only exactly "M" and "F" are counted; any other gender falls in no cell.
        if ((gender != QLatin1String("M") && gender != QLatin1String("F")) || band < 0 || band >= Bands)
            continue;
        const size_t g = gender == QLatin1String("M") ? 0 : 1;
        counts.enrolled[size_t(band)][g] += groups.value(2).toLongLong();
        counts.screened[size_t(band)][g] += groups.value(3).toLongLong();
    }
    return counts;
}

ReportResult EnrolSummary(const Db &db, const EnrolSummaryFilter &f, Sheet &s)
{
    // Headings, band captions and zeros first: a failing count leaves them.
    s.SetCellText(6, 3, QStringLiteral("   Age Group      "));
    s.SetCellText(5, 4, QStringLiteral("    Enrolled  "));
    s.SetCellText(5, 6, QStringLiteral("    Screened  "));
    s.SetCellText(6, 4, QStringLiteral("    M"));
    s.SetCellText(6, 5, QStringLiteral("    F"));
    s.SetCellText(6, 6, QStringLiteral("    M  "));
    s.SetCellText(6, 7, QStringLiteral("    F  "));
    const QStringList bands{QStringLiteral("   0-5 Yrs"), QStringLiteral("   6-10 Yrs"), QStringLiteral("  11-15 Yrs"),
                            QStringLiteral("  16-18 Yrs")};
    for (int b = 0; b < Bands; ++b)
        s.SetCellText(FirstBandRow + b, 3, bands[b]);
    for (int r = FirstBandRow; r < TotalRow; ++r)
        for (int c = 4; c <= 7; ++c)
            s.SetCellText(r, c, countText(0));
    for (int c = 3; c <= 7; ++c)
        s.SetColWidth(c, 1500);

    const EnrolCounts counts = countEnrolments(db, f);
    for (int b = 0; b < Bands; ++b) {
        const int row = FirstBandRow + b;
        s.SetCellText(row, 4, countText(counts.enrolled[size_t(b)][0]));
        s.SetCellText(row, 5, countText(counts.enrolled[size_t(b)][1]));
        s.SetCellText(row, 6, countText(counts.screened[size_t(b)][0]));
        s.SetCellText(row, 7, countText(counts.screened[size_t(b)][1]));
    }

    s.SetCellText(13, 1, QStringLiteral("Analysis:-"));
    s.SetCellText(14, 1, QStringLiteral("Total Enrolled Student"));
    s.SetCellText(15, 1, QStringLiteral("Total Screened Student"));
    s.SetCellText(16, 1, QStringLiteral("Absent Student"));
    s.SetCellText(TotalRow, 3, QStringLiteral("   Total"));
    // The totals come from the counts themselves, not from the cells' texts.
    for (int g = 0; g < 2; ++g) {
        qint64 enrolled = 0, screened = 0;
        for (int b = 0; b < Bands; ++b) {
            enrolled += counts.enrolled[size_t(b)][size_t(g)];
            screened += counts.screened[size_t(b)][size_t(g)];
        }
        s.SetCellText(TotalRow, 4 + g, countText(enrolled));
        s.SetCellText(TotalRow, 6 + g, countText(screened));
    }

    s.SetSelection(5, 4, 5, 7);
    headingFont(s);
    s.SetSelection(6, 4, 6, 7);
    headingFont(s);
    s.SetSelection(6, 3, 6, 3);
    headingFont(s);
    s.SetColWidthAuto(6, 3, 6, 3, true);
    s.SetSelection(5, 4, 6, 7);
    border(s);
    s.SetSelection(6, 3, 6, 3);
    border(s);
    s.SetSelection(FirstBandRow, 3, TotalRow - 1, 7);
    border(s);
    dataFont(s);
    s.SetSelection(TotalRow, 3, TotalRow, 7);
    headingFont(s);
    border(s);
    s.SetSelection(13, 1, 16, 3);
    dataFont(s);

    const qint64 enrolled = counts.enrolledTotal();
    const qint64 screened = counts.screenedTotal();
    s.SetCellText(14, 2, QString::number(enrolled));
    s.SetCellText(15, 2, QString::number(screened));
    s.SetCellText(16, 2, QString::number(enrolled - screened));
    s.SetColWidthAuto(14, 1, 14, 2, true);
    s.SetColWidthAuto(15, 1, 15, 2, true);
    return ReportResult{int(enrolled), std::nullopt};
}

} // namespace tamberlo::summary
