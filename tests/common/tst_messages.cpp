#include "support/Scripted.h"

#include "common/Messages.h"
#include "common/db/Db.h"

#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

class TestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardErrorBox()
    {
        ScriptedMessages msgs;
        msgs.expect("-2147217865 Invalid object name 'X'.", Answer::Ok, "Vintaro");
        showError(nullptr, DbError(-2147217865, "Invalid object name 'X'."));
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
    }

    void scriptedAnswersInOrder()
    {
        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::No).expect("x", Answer::Yes);
        QCOMPARE(msgBox(nullptr, "Are You Sure Want to Save it", "Sure ?", Icon::Question, Buttons::YesNo),
                 Answer::No);
        QCOMPARE(msgBox(nullptr, "x", "t", Icon::None, Buttons::YesNo), Answer::Yes);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), 2);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
