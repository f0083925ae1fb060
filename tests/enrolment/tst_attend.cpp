#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "enrolment/AttendStore.h"
#include "enrolment/Register.h"
#include "enrolment/frmattend.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

const QString kNoRecord = QStringLiteral("3021--Either BOF or EOF is True");

// Two children with their places, and one whose block row is missing.
std::unique_ptr<TestDb> withChildren(std::unique_ptr<TestDb> t)
{
    const Db &db = t->db();
    const Places p = addPlaces(db);
    Enrolment asha;
    asha.enrollNo = "S101";
    asha.childName = "ASHA";
    asha.fname = "RAVI";
    asha.age = 8;
    asha.gender = "F";
    asha.cls = "3";
    asha.places = p;
    addEnrolment(db, asha);
    Enrolment biren = asha;
    biren.enrollNo = "V102";
    biren.childName = "BIREN";
    biren.fname = "MOHAN";
    biren.age = 11;
    biren.gender = "M";
    biren.cls = "6";
    addEnrolment(db, biren);
    Enrolment lost = asha;
    lost.enrollNo = "A103";
    lost.places.block = 999999;
    addEnrolment(db, lost);
    useDatabase(db);
    return t;
}

QStringList column(const QTableWidget *grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, col) ? grid->item(r, col)->text() : QString());
    return out;
}

void showDetails(frmattend &w, const QString &enrollNo)
{
    w.Text1->setText(enrollNo);
    QTest::keyClick(w.Text1, Qt::Key_Return);
}

QStringList attendanceOf(const Db &db, const QString &enrollNo)
{
    const QSqlRecord r =
        db.rows("SELECT Attend, Mr_No FROM Enroll_Master WHERE Enroll_No = ?", {enrollNo}).first();
    return {fieldText(r, 0), fieldText(r, 1)};
}

} // namespace

class TestAttend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensIdle()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        std::unique_ptr<QWidget> made = makeScreen(registerEnrolmentScreens, "frmattend");
        auto *w = qobject_cast<frmattend *>(made.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Form3"));
        QCOMPARE(w->Command1->text(), QString("Add"));
        QVERIFY(!w->Text1->isEnabled());
        QVERIFY(!w->Text2->isEnabled());
        QCOMPARE(w->MSFlexGrid1->rowCount(), 1);
        QCOMPARE(w->MSFlexGrid1->columnCount(), 2);
    }

    void addOpensTheEntry()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        frmattend w(screenContext());
        showActive(w);
        w.Command1->click();
        QVERIFY(w.Text1->isEnabled());
        QVERIFY(w.Text2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Text1);
        QCOMPARE(w.Command1->text(), QString("Save"));
    }

    void enterShowsTheChildsNineRows()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        frmattend w(screenContext());
        w.Command1->click();
        showDetails(w, " S101 ");
        QCOMPARE(column(w.MSFlexGrid1, 0), QStringList({"Child Name", "F/M Name", "Age", "Gender", "Class",
                                                        "Block", "District", "State", "Country"}));
        QCOMPARE(column(w.MSFlexGrid1, 1),
                 QStringList({"ASHA", "RAVI", "8", "F", "3", "BLOCK", "DISTRICT", "STATE", "COUNTRY"}));

        // Another number replaces the rows; the grid never holds two children.
        showDetails(w, "V102");
        QCOMPARE(w.MSFlexGrid1->rowCount(), 9);
        QCOMPARE(column(w.MSFlexGrid1, 1).mid(0, 5), QStringList({"BIREN", "MOHAN", "11", "M", "6"}));
    }

    // An enrolment number typed in small letters finds and marks the child.
    void smallLettersFindTheChild()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        frmattend w(screenContext());
        w.Command1->click();
        showDetails(w, "s101");
        QCOMPARE(column(w.MSFlexGrid1, 1).first(), QString("ASHA"));
        w.Text2->setText("MR 5");
        ScriptedMessages msgs;
        msgs.expect("Updated Successfully !");
        w.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(attendanceOf(t->db(), "S101"), QStringList({"Y", "MR 5"}));
    }

    void enterInABlankBoxDoesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        frmattend w(screenContext());
        w.Command1->click();
        showDetails(w, "S101");
        ScriptedMessages msgs;
        showDetails(w, "   ");
        QVERIFY(msgs.seen().isEmpty());
        QCOMPARE(w.MSFlexGrid1->rowCount(), 9);
    }

    void childNotFound_data()
    {
        QTest::addColumn<QString>("enrollNo");
        QTest::newRow("no such enrolment") << "S999";
        QTest::newRow("block row missing") << "A103";
    }
    void childNotFound()
    {
        QFETCH(QString, enrollNo);
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        frmattend w(screenContext());
        w.Command1->click();
        showDetails(w, "S101");
        ScriptedMessages msgs;
        msgs.expectStartsWith(kNoRecord);
        showDetails(w, enrollNo);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(w.MSFlexGrid1->rowCount(), 0);
        QCOMPARE(w.Command1->text(), QString("Save"));
        QCOMPARE(w.Text1->text(), enrollNo);
    }

    // Saved without showing the details first, as typed but trimmed; saved again,
    // the new number replaces the old one.
    void saveMarksTheChildAttended()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        const Db &db = t->db();
        frmattend w(screenContext());
        w.Command1->click();
        w.Text1->setText(" S101 ");
        w.Text2->setText("  mr 12/a ");
        ScriptedMessages msgs;
        msgs.expect("Updated Successfully !", Answer::Ok, "Vintaro");
        w.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::None);
        QCOMPARE(attendanceOf(db, "S101"), QStringList({"Y", "mr 12/a"}));
        QCOMPARE(attendanceOf(db, "V102"), QStringList({"", ""}));
        QCOMPARE(w.Command1->text(), QString("Add"));
        QVERIFY(w.Text1->text().isEmpty());
        QVERIFY(w.Text2->text().isEmpty());
        QVERIFY(w.Text1->isEnabled());
        QVERIFY(w.Text2->isEnabled());

        // After a save the button performs Add, which empties what was typed.
        w.Text1->setText("S101");
        w.Command1->click();
        QVERIFY(w.Text1->text().isEmpty());
        QCOMPARE(w.Command1->text(), QString("Save"));

        showDetails(w, "S101");
        w.Text2->setText("MR 77");
        msgs.expect("Updated Successfully !");
        w.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(attendanceOf(db, "S101"), QStringList({"Y", "MR 77"}));
        // The details stay on show after the save.
        QCOMPARE(w.MSFlexGrid1->rowCount(), 9);
    }

    // Nothing is reported as updated unless a child was marked.
    void saveRefusals_data()
    {
        QTest::addColumn<QString>("enrollNo");
        QTest::addColumn<QString>("mrNo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("unknown number") << "S999" << "MR 1" << "No Child Is Enrolled With Enroll No. S999"
                                        << "Text1";
        QTest::newRow("both empty") << "" << "" << "Enter Enroll No." << "Text1";
        QTest::newRow("number blank") << "  " << "MR 1" << "Enter Enroll No." << "Text1";
        QTest::newRow("record number empty") << "S101" << " " << "Enter Mr. No." << "Text2";
    }
    void saveRefusals()
    {
        QFETCH(QString, enrollNo);
        QFETCH(QString, mrNo);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        const Db &db = t->db();
        frmattend w(screenContext());
        showActive(w);
        w.Command1->click();
        w.Text1->setText(enrollNo);
        w.Text2->setText(mrNo);
        ScriptedMessages msgs;
        msgs.expect(message, Answer::Ok, "Vintaro");
        w.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Attend IS NOT NULL "
                                   "OR Mr_No IS NOT NULL").toInt(), 0);
        QCOMPARE(w.Command1->text(), QString("Save"));
        QCOMPARE(w.Text1->text(), enrollNo);
        QCOMPARE(w.Text2->text(), mrNo);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void failedSaveShowsTheDescriptionAlone()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        const Db &db = t->db();
        frmattend w(screenContext());
        w.Command1->click();
        w.Text1->setText("S101");
        w.Text2->setText("MR 5");
        db.exec("ALTER TABLE Enroll_Master RENAME TO Enroll_Master_away");
        ScriptedMessages msgs;
        msgs.expectStartsWith("");
        w.Command1->click();
        QVERIFY(msgs.done());
        db.exec("ALTER TABLE Enroll_Master_away RENAME TO Enroll_Master");
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::None);
        QVERIFY(!msgs.last().text.isEmpty());
        QVERIFY(!msgs.last().text.at(0).isDigit() && !msgs.last().text.startsWith('-'));
        QCOMPARE(w.Command1->text(), QString("Save"));
        QCOMPARE(w.Text2->text(), QString("MR 5"));
        QCOMPARE(attendanceOf(db, "S101"), QStringList({"", ""}));
    }

    // A record number longer than its column is refused alike on every
    // backend, naming the column; the child stays unmarked.
    void storeRefusesALongRecordNumber()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        try {
            attendance::MarkAttended(t->db(), "S101", QString(31, QLatin1Char('7')));
            QFAIL("the child was marked");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains("Mr_No"), qPrintable(e.text()));
        }
        QCOMPARE(attendanceOf(t->db(), "S101"), QStringList({"", ""}));
    }

    void cancelKeepsTheTypedTexts()
    {
        TAMBERLO_FRESH_DB(t);
        t = withChildren(std::move(t));
        frmattend w(screenContext());
        w.Command1->click();
        w.Text1->setText("S101");
        w.Text2->setText("MR 9");
        w.Command2->click();
        QCOMPARE(w.Command1->text(), QString("Add"));
        QVERIFY(!w.Text1->isEnabled());
        QVERIFY(!w.Text2->isEnabled());
        QCOMPARE(w.Text1->text(), QString("S101"));
        QCOMPARE(w.Text2->text(), QString("MR 9"));
        w.Command1->click();
        QVERIFY(w.Text1->text().isEmpty());
        QVERIFY(w.Text2->text().isEmpty());
    }
};

QTEST_MAIN(TestAttend)
#include "tst_attend.moc"
