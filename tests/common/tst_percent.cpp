/*
 * Checks percentNumber and percentText, which turn a part and a whole into a percentage rounded to
 * at most two decimals with trailing zeros dropped, rounding halves to even and using the given
 * locale's decimal separator. The data-driven slot runs each row through both functions under the
 * C locale and expects the text to be the number followed by a percent sign. Separate slots cover
 * a whole of zero and other locales.
 */
#include "common/Percent.h"

#include <QTest>

#include <limits>

using namespace tamberlo;

class TestPercent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentages_data()
    {
        QTest::addColumn<qint64>("part");
        QTest::addColumn<qint64>("whole");
        QTest::addColumn<QString>("number");

        QTest::newRow("1 of 3") << qint64(1) << qint64(3) << "33.33";
        QTest::newRow("1 of 8") << qint64(1) << qint64(8) << "12.5";
        QTest::newRow("3 of 40") << qint64(3) << qint64(40) << "7.5";
        QTest::newRow("2 of 2") << qint64(2) << qint64(2) << "100";
        QTest::newRow("0 of 5") << qint64(0) << qint64(5) << "0";
        QTest::newRow("2 of 3 rounds up") << qint64(2) << qint64(3) << "66.67";
        // 1 of 800 is exactly 0.125, and half to even keeps the 2; 3 of 800 is 0.375 and goes up
        // to 0.38.
        QTest::newRow("half to even, down: 1 of 800") << qint64(1) << qint64(800) << "0.12";
        QTest::newRow("half to even, up: 3 of 800") << qint64(3) << qint64(800) << "0.38";
        QTest::newRow("half to even, down: 1 of 32") << qint64(1) << qint64(32) << "3.12";
        // 1.145 exactly: binary floating point holds it a little above the half.
        QTest::newRow("exact half a double would tip") << qint64(229) << qint64(20000) << "1.14";
        // 1 of 30000 is about 0.0033, which rounds to zero and is written as 0, not 0.00.
        QTest::newRow("below a hundredth") << qint64(1) << qint64(30000) << "0";
        QTest::newRow("more than the whole") << qint64(7) << qint64(4) << "175";
        QTest::newRow("negative part") << qint64(-1) << qint64(20) << "-5";
        QTest::newRow("negative, half to even") << qint64(-3) << qint64(800) << "-0.38";
        // -1 of 30000 also rounds to zero, and the expected text carries no minus sign.
        QTest::newRow("negative rounding to nothing") << qint64(-1) << qint64(30000) << "0";
        QTest::newRow("both negative") << qint64(-1) << qint64(-4) << "25";
        QTest::newRow("beyond 32 bits") << qint64(5000000000) << qint64(3) << "166666666666.67";
        // The largest qint64 times 100 needs more than 64 bits, yet the expected text is exact:
        // 9223372036854775807 × 100.
        QTest::newRow("largest count") << std::numeric_limits<qint64>::max() << qint64(1)
                                       << "922337203685477580700";
        QTest::newRow("largest whole") << std::numeric_limits<qint64>::max()
                                       << std::numeric_limits<qint64>::max() << "100";
    }

    void percentages()
    {
        QFETCH(qint64, part);
        QFETCH(qint64, whole);
        QFETCH(QString, number);
        QCOMPARE(percentNumber(part, whole, QLocale::c()), number);
        QCOMPARE(percentText(part, whole, QLocale::c()), number + "%");
    }

    // No whole, no percentage: the cell stays empty.
    void wholeOfZeroGivesNoText()
    {
        QCOMPARE(percentText(3, 0, QLocale::c()), QString());
        QCOMPARE(percentText(0, 0, QLocale::c()), QString());
        // percentNumber, like percentText, gives an empty string for a zero whole instead of
        // dividing by zero.
        QCOMPARE(percentNumber(3, 0, QLocale::c()), QString());
    }

    void decimalSeparatorOfTheLocale()
    {
        QCOMPARE(percentText(1, 3, QLocale(QLocale::German, QLocale::Germany)), QString("33,33%"));
        QCOMPARE(percentNumber(3, 40, QLocale(QLocale::English, QLocale::India)), QString("7.5"));
        // For English in India the expected text has no group separators: 123456 of 1 gives
        // 12345600.
        QCOMPARE(percentText(123456, 1, QLocale(QLocale::English, QLocale::India)), QString("12345600%"));
    }
};

QTEST_MAIN(TestPercent)
#include "tst_percent.moc"
