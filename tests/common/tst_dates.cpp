/*
 * Tests the date helpers. withFullYear widens the year field of a QLocale date format to four
 * letters, but not inside quoted text. shortDateText and shortDateFormat write a locale's short
 * date with its full year and read it back. Each _data slot feeds rows that the test of the same
 * name fetches by column.
 */
#include "common/Dates.h"

#include <QTest>

using namespace tamberlo;

class TestDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withFullYear_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("widened");
        QTest::newRow("two-digit year") << "M/d/yy" << "M/d/yyyy";
        QTest::newRow("year first") << "yy-MM-dd" << "yyyy-MM-dd";
        QTest::newRow("one letter") << "y-MM-dd" << "yyyy-MM-dd";
        QTest::newRow("already full") << "dd/MM/yyyy" << "dd/MM/yyyy";
        QTest::newRow("quoted text kept") << "d 'yy' MM yy" << "d 'yy' MM yyyy";
        // Two apostrophes are one literal apostrophe, not the start of a quoted run, so the yy
        // after them is still widened.
        QTest::newRow("quoted apostrophe") << "d''M yy" << "d''M yyyy";
    }

    void withFullYear()
    {
        QFETCH(QString, format);
        QFETCH(QString, widened);
        QCOMPARE(tamberlo::withFullYear(format), widened);
    }

    void shortDateWithTheYearInFull_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "1/5/2026";
        QTest::newRow("India") << QLocale(QLocale::English, QLocale::India) << "05/01/2026";
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << "05.01.2026";
        QTest::newRow("Kannada") << QLocale(QLocale::Kannada, QLocale::India) << "5/1/2026";
    }

    void shortDateWithTheYearInFull()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QCOMPARE(shortDateText(QDate(2026, 1, 5), locale), text);
        // Each locale's format must parse its own text back to the same day.
        QCOMPARE(locale.toDate(text, shortDateFormat(locale)), QDate(2026, 1, 5));
    }

    // Without a locale the program's own is used.
    void defaultLocale()
    {
        // The default is restored before comparing, so a failing QCOMPARE, which returns at once,
        // cannot leave later tests on this locale.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString text = shortDateText(QDate(2026, 12, 31));
        const QString format = shortDateFormat();
        QLocale::setDefault(before);
        QCOMPARE(text, QString("12/31/2026"));
        QCOMPARE(format, QString("M/d/yyyy"));
    }
};

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
