#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "enrolment/ClassWiseStore.h"
#include "enrolment/Register.h"
#include "enrolment/frmNew.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

std::unique_ptr<TestDb> withVisionCentres(std::unique_ptr<TestDb> t)
{
    const Places p = addPlaces(t->db());
    addVisionCentre(t->db(), "VC1", "LAKE VISION CENTRE", p.block);
    addVisionCentre(t->db(), "VC2", "RIVER VISION CENTRE", p.block);
    useDatabase(t->db());
    return t;
}

QStringList gridRow(const QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

void submit(frmNew &w, const QString &boys, const QString &girls)
{
    w.Text2->setText(boys);
    w.Text3->setText(girls);
    w.Command1->click();
}

int headers(const Db &db)
{
    return db.requiredScalar("SELECT COUNT(*) FROM NewInfo").toInt();
}

int classRows(const Db &db)
{
    return db.requiredScalar("SELECT COUNT(*) FROM ClassWiseStrength").toInt();
}

} // namespace

class TestClassWise : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithCentresAndClasses()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        std::unique_ptr<QWidget> made = makeScreen(registerEnrolmentScreens, "frmNew");
        auto *w = qobject_cast<frmNew *>(made.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Form4"));
        QCOMPARE(w->SSTab1->count(), 3);
        QCOMPARE(w->SSTab1->tabText(0), QString("School Entry"));
        QCOMPARE(w->Combo1->count(), 2);
        QCOMPARE(w->Combo1->itemText(0), QString("LAKE VISION CENTRE"));
        QCOMPARE(w->Combo1->currentIndex(), -1);
        QStringList classes;
        for (int i = 0; i < w->Combo2->count(); ++i)
            classes << w->Combo2->itemText(i);
        QCOMPARE(classes, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                       "LKG", "UKG"}));
        QCOMPARE(w->Combo2->currentText(), QString("1"));
        QVERIFY(!w->Command2->isEnabled());
        QCOMPARE(w->MSFlexGrid1->rowCount(), 0);
        QVERIFY(w->Text7->isHidden());
    }

    void submitAddsARowAndRunningTotals()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        frmNew w(screenContext());
        showActive(w);
        submit(w, "12 x", "8");
        QCOMPARE(gridRow(w.MSFlexGrid1, 0), QStringList({"1", "12 x", "8", "20"}));
        QCOMPARE(w.Text6->text(), QString("12"));
        QCOMPARE(w.Text5->text(), QString("8"));
        QCOMPARE(w.Text4->text(), QString("20"));
        QVERIFY(w.Text2->text().isEmpty());
        QVERIFY(w.Text3->text().isEmpty());
        QCOMPARE(w.Combo2->currentText(), QString("2"));
        QVERIFY(w.Command2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Text2);

        // A grand total typed by hand stays, and the next Submit adds to it.
        w.Text6->setText("100");
        submit(w, "5", "");
        QCOMPARE(gridRow(w.MSFlexGrid1, 1), QStringList({"2", "5", "", "5"}));
        QCOMPARE(w.Text6->text(), QString("105"));
        QCOMPARE(w.Text5->text(), QString("8"));
        QCOMPARE(w.Text4->text(), QString("25"));
    }

    void emptyCountsAddAZeroTotal()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        frmNew w(screenContext());
        submit(w, "", "");
        QCOMPARE(gridRow(w.MSFlexGrid1, 0), QStringList({"1", "", "", "0"}));
        QCOMPARE(w.Text6->text(), QString("0"));
        QCOMPARE(w.Text5->text(), QString("0"));
        QCOMPARE(w.Text4->text(), QString("0"));
    }

    void lastClassStaysChosen()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        frmNew w(screenContext());
        setCurrentEntry(w.Combo2, "LKG");
        submit(w, "3", "4");
        QCOMPARE(w.Combo2->currentText(), QString("UKG"));
        submit(w, "5", "6");
        QCOMPARE(w.Combo2->currentText(), QString("UKG"));
        submit(w, "1", "1");
        QCOMPARE(w.Combo2->currentText(), QString("UKG"));
        QCOMPARE(w.MSFlexGrid1->rowCount(), 3);
        QCOMPARE(gridRow(w.MSFlexGrid1, 0).first(), QString("LKG"));
        QCOMPARE(gridRow(w.MSFlexGrid1, 1), QStringList({"UKG", "5", "6", "11"}));
        QCOMPARE(gridRow(w.MSFlexGrid1, 2), QStringList({"UKG", "1", "1", "2"}));
    }

    void countBoxesSelectTheirTextOnFocus()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        frmNew w(screenContext());
        showActive(w);
        w.Text3->setText("15");
        w.Text3->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.Text3->selectedText(), QString("15"));
        QCOMPARE(w.Text3->cursorPosition(), 0);
    }

    void saveWritesTheHeaderAndItsClassRows()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        const Db &db = t->db();
        frmNew w(screenContext());
        showActive(w);
        setCurrentEntry(w.Combo1, "RIVER VISION CENTRE");
        QTest::keyClicks(w.Text1, "green school ");
        QCOMPARE(w.Text1->text(), QString("GREEN SCHOOL "));
        submit(w, "10", "12");
        submit(w, "7 boys", "9");
        w.Text5->setText("30");

        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?")
            .expect("This Record Saved", Answer::Ok, "Saved");
        w.Command2->click();
        QVERIFY(msgs.done());

        const QList<QSqlRecord> header =
            db.rows("SELECT SrNo, VC_ID, School_Name, Boys, Girls, Total FROM NewInfo");
        QCOMPARE(header.size(), 1);
        const qint64 srNo = header.first().value(0).toLongLong();
        QCOMPARE(header.first().value(1).toString(), QString("VC2"));
        QCOMPARE(header.first().value(2).toString(), QString("GREEN SCHOOL"));
        QCOMPARE(header.first().value(3).toString(), QString("17"));
        QCOMPARE(header.first().value(4).toString(), QString("30"));
        QCOMPARE(header.first().value(5).toString(), QString("38"));
        QCOMPARE(w.Text7->text(), QString::number(srNo));

        const QList<QSqlRecord> rows = db.rows(
            "SELECT SrNo, Class, Boys, Girls, Total FROM ClassWiseStrength ORDER BY Class");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(0).toLongLong(), srNo);
        QCOMPARE(rows.at(0).value(1).toString(), QString("1"));
        QCOMPARE(rows.at(0).value(4).toString(), QString("22"));
        QCOMPARE(rows.at(1).value(0).toLongLong(), srNo);
        QCOMPARE(rows.at(1).value(2).toString(), QString("7 boys"));
        QCOMPARE(rows.at(1).value(4).toString(), QString("16"));

        // The entry is emptied; centre, class and Save stay as they were.
        QCOMPARE(w.MSFlexGrid1->rowCount(), 0);
        for (QLineEdit *box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(w.Combo1->currentText(), QString("RIVER VISION CENTRE"));
        QCOMPARE(w.Combo2->currentText(), QString("3"));
        QVERIFY(w.Command2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Text1);

        // Saved again with an empty grid: a header with empty totals, no rows.
        w.Text1->setText("BLUE SCHOOL");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        const QSqlRecord blue =
            db.rows("SELECT SrNo, Boys, Total FROM NewInfo WHERE School_Name = 'BLUE SCHOOL'").first();
        QVERIFY(blue.value(1).toString().isEmpty());
        QVERIFY(blue.value(2).toString().isEmpty());
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM ClassWiseStrength WHERE SrNo = ?",
                                   {blue.value(0)}).toInt(), 0);
        QCOMPARE(w.Text7->text(), blue.value(0).toString());
    }

    // Totals past ten digits are neither cut on screen nor in the tables.
    void largeTotalsAreKeptWhole()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        const Db &db = t->db();
        frmNew w(screenContext());
        setCurrentEntry(w.Combo1, "LAKE VISION CENTRE");
        w.Text1->setText("BIG SCHOOL");
        submit(w, "9999999999", "9999999999");
        submit(w, "9999999999", "1");
        QCOMPARE(w.Text6->text(), QString("19999999998"));
        QCOMPARE(w.Text5->text(), QString("10000000000"));
        QCOMPARE(w.Text4->text(), QString("29999999998"));
        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        const QSqlRecord header = db.rows("SELECT Boys, Girls, Total FROM NewInfo").first();
        QCOMPARE(fieldText(header, 0), QString("19999999998"));
        QCOMPARE(fieldText(header, 1), QString("10000000000"));
        QCOMPARE(fieldText(header, 2), QString("29999999998"));
        QCOMPARE(db.requiredScalar("SELECT Total FROM ClassWiseStrength WHERE Class = '1'").toString(),
                 QString("19999999998"));
    }

    void sameCentreAndSchoolIsRefused()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        const Db &db = t->db();
        frmNew w(screenContext());
        setCurrentEntry(w.Combo1, "LAKE VISION CENTRE");
        w.Text1->setText("GREEN SCHOOL");
        submit(w, "1", "2");
        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command2->click();

        // Pasted in small letters and with blanks round it, it is still the same school.
        w.Text1->setText(" green school ");
        submit(w, "3", "4");
        msgs.expect("Record Already Exist", Answer::Ok, "Duplicate !");
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Exclamation);
        QCOMPARE(headers(db), 1);
        QCOMPARE(classRows(db), 1);
        QCOMPARE(w.MSFlexGrid1->rowCount(), 1);
        QCOMPARE(w.Text1->text(), QString(" green school "));

        // The same name under another centre is another school.
        setCurrentEntry(w.Combo1, "RIVER VISION CENTRE");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(headers(db), 2);
    }

    // Another operator registers the school while the question is open: this
    // save is refused and writes nothing.
    void schoolRegisteredMeanwhileIsRefused()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        const Db other = t->connect("other_operator");
        frmNew w(screenContext());
        setCurrentEntry(w.Combo1, "LAKE VISION CENTRE");
        w.Text1->setText("GREEN SCHOOL");
        submit(w, "1", "2");
        ScriptedMessages msgs;
        msgs.whileShown = [&](const ScriptedMessages::Seen &box) {
            if (box.text == "Are You Sure Want to Save it")
                other.exec("INSERT INTO NewInfo (VC_ID, School_Name, Boys, Girls, Total) "
                           "VALUES ('VC1', 'GREEN SCHOOL', '5', '5', '10')");
        };
        msgs.expect("Are You Sure Want to Save it", Answer::Yes)
            .expect("Record Already Exist", Answer::Ok, "Duplicate !");
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(headers(t->db()), 1);
        QCOMPARE(classRows(t->db()), 0);
        closeConnection("other_operator");
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no school name") << "LAKE VISION CENTRE" << "  " << "Enter School Name"
                                        << "Null not allowed !";
        // No centre chosen: the centre's identifier cannot be found.
        QTest::newRow("no centre") << "" << "GREEN SCHOOL" << "3021 " << "Vintaro";
    }
    void saveRefusals()
    {
        QFETCH(QString, centre);
        QFETCH(QString, school);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        frmNew w(screenContext());
        showActive(w);
        if (!centre.isEmpty())
            setCurrentEntry(w.Combo1, centre);
        w.Text1->setText(school);
        submit(w, "1", "2");
        ScriptedMessages msgs;
        msgs.expectStartsWith(message);
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, title);
        QCOMPARE(headers(t->db()), 0);
        QCOMPARE(w.MSFlexGrid1->rowCount(), 1);
        if (title == "Null not allowed !") {
            QCOMPARE(msgs.last().icon, Icon::Information);
            QCOMPARE(QApplication::focusWidget(), w.Text1);
        } else {
            QCOMPARE(msgs.last().icon, Icon::Critical);
        }
    }

    void answeringNoWritesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        frmNew w(screenContext());
        setCurrentEntry(w.Combo1, "LAKE VISION CENTRE");
        w.Text1->setText("GREEN SCHOOL");
        submit(w, "1", "2");
        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::No);
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(headers(t->db()), 0);
        QCOMPARE(w.MSFlexGrid1->rowCount(), 1);
        QCOMPARE(w.Text4->text(), QString("3"));
    }

    // A class row that cannot be written takes its header with it; the entry stays
    // on screen and can be saved once the fault is gone.
    void headerAndRowsAreAllOrNothing()
    {
        TAMBERLO_FRESH_DB(t);
        t = withVisionCentres(std::move(t));
        const Db &db = t->db();
        frmNew w(screenContext());
        setCurrentEntry(w.Combo1, "LAKE VISION CENTRE");
        w.Text1->setText("GREEN SCHOOL");
        submit(w, "1", "2");
        submit(w, "3", "4");

        db.exec("ALTER TABLE ClassWiseStrength RENAME TO ClassWiseStrength_away");
        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expectStartsWith("");
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(headers(db), 0);
        QCOMPARE(w.MSFlexGrid1->rowCount(), 2);
        QCOMPARE(w.Text4->text(), QString("10"));
        QVERIFY(w.Text7->text().isEmpty());

        db.exec("ALTER TABLE ClassWiseStrength_away RENAME TO ClassWiseStrength");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(headers(db), 1);
        QCOMPARE(classRows(db), 2);
    }
};

QTEST_MAIN(TestClassWise)
#include "tst_classwise.moc"
