#include "common/Text.h"

#include <QTest>

using namespace tamberlo;

class TestText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void padRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("result");
        QTest::newRow("heading") << "Block" << 30 << " " << QString("Block") + QString(25, ' ');
        QTest::newRow("cut") << "Sankul Name" << 6 << " " << "Sankul";
        QTest::newRow("zero") << "Block" << 0 << " " << "";
        QTest::newRow("long fill") << "ab" << 4 << "xy" << "abxyxy";
        QTest::newRow("empty text") << "" << 3 << "-" << "---";
        QTest::newRow("exact") << "abc" << 3 << " " << "abc";
    }
    void padRight()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, fill);
        QFETCH(QString, result);
        QCOMPARE(PadRight(text, qint16(width), fill), result);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("number then text") << "12 x" << 12.0;
        QTest::newRow("leading blanks") << "  7" << 7.0;
        QTest::newRow("blank inside") << "1 2" << 12.0;
        QTest::newRow("text first") << "x12" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("point") << "2.5" << 2.5;
        QTest::newRow("second point stops") << "3.4.5" << 3.4;
        QTest::newRow("sign") << "-4" << -4.0;
        QTest::newRow("point alone") << "." << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(tamberlo::leadingNumber(text), value);
    }

    void plainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 20.0 << "20";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.3";
        QTest::newRow("large") << 1e16 << "10000000000000000";
    }
    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(tamberlo::plainNumber(value), text);
    }
};

QTEST_MAIN(TestText)
#include "tst_text.moc"
