#include "session/PasswordHash.h"

#include <QTest>

using namespace tamberlo;

class TestPassword : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashVerifies()
    {
        const QString h = password::hash("abc123");
        QVERIFY(password::isHashForm(h));
        QVERIFY(h.size() > 40);
        QVERIFY(password::verifyHash(h, "abc123"));
        QVERIFY(password::verifyHash(h, "  abc123 ")); // typed blanks are not part of it
        QVERIFY(!password::verifyHash(h, "abc124"));
        QVERIFY(!password::verifyHash(h, "ABC123"));
        QVERIFY(!password::verifyHash(h, ""));
    }

    void saltDiffersPerPassword()
    {
        QVERIFY(password::hash("same") != password::hash("same"));
    }

    void plainPasswordsAreNotHashForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "secret";
        QTest::newRow("ten chars") << "$pbkdf2-sh";
        QTest::newRow("bad fields") << "$pbkdf2-sha256$x$y";
        QTest::newRow("bad count") << "$pbkdf2-sha256$0$AAAA$AAAA";
    }
    void plainPasswordsAreNotHashForm()
    {
        QFETCH(QString, stored);
        QVERIFY(!password::verifyHash(stored, stored));
    }

    void constantTimeEquals()
    {
        QVERIFY(password::constantTimeEquals("abc", "abc"));
        QVERIFY(!password::constantTimeEquals("abc", "abd"));
        QVERIFY(!password::constantTimeEquals("abc", "abcd"));
        QVERIFY(password::constantTimeEquals("", ""));
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
