/*
 * Drives the child-record screen through Qt Test, checking two things: that loading an enrolment
 * number fills every field from the stored examination, and that "&Update" writes the screen back.
 * Each test gets a fresh database, seeds the exam world and adds a record. It then clicks the
 * screen's buttons while ScriptedMessages holds the expected message boxes, their answers and
 * titles in the order they must appear; done() checks that all of them were shown. Failures are
 * provoked by renaming or deleting tables and rows, which are restored before the database is
 * read. Each test runs with a clock fixed at one date and time, set in init and dropped in
 * cleanup.
 */
#include "ExamFixture.h"

#include "records/frmchildrecord.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// A1's record, saved by CLERK: defected, a right-eye power the pick list does
// not offer, two diagnoses, the spectacle paid and a referral.
qint64 addA1Record(const Db &db, const ExamWorld &w)
{
    Examination e;
    e.enrollNo = "A1";
    e.date = QDate(2026, 2, 20);
    e.leSph = "-1.25";
    e.leVa = "6/12";
    e.reSph = "+25.00";
    e.reVa = "6/9";
    // The clerk's id, stored as text; the update tests expect it to become the admin's id once the
    // record is written back from the screen.
    e.codedBy = QString::number(w.clerk);
    e.diagnoses = {w.myopia, w.cataract};
    // Pairs of treatment code and remark. treatmentsOf reads them back as "2 P" and "4 -", so an
    // empty remark shows as "-".
    e.treatments = {{2, "P"}, {4, ""}};
    // The returned number is the record's Child_RecordNo, which the tests compare with the
    // screen's EditRecordNo().
    return addExamination(db, ExamTables::hospital(), e);
}

// Command13 comes first: it puts focus on Text1, and the "empty box" row of recordNotExist relies
// on Text1 then holding only what is typed here. Return starts the lookup.
void load(frmchildrecord &w, const QString &enrollNo)
{
    w.Command13->click();
    QTest::keyClicks(w.Text1, enrollNo);
    QTest::keyClick(w.Text1, Qt::Key_Return);
}

// The confirmation is answered Yes, then the acknowledgement is dismissed. done() fails if either
// box was not shown or a different one appeared.
void update(frmchildrecord &w, ScriptedMessages &msgs)
{
    msgs.expect("Are You Sure Want to Edit", Answer::Yes, "Sure ?");
    msgs.expect("This Record Updated!", Answer::Ok, "Updated");
    w.Command14->click();
    QVERIFY(msgs.done());
}

} // namespace

class TestChildRecordEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The clock stands after the 2026-02-20 record date that addA1Record stores.
    void init() { clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 9), QTime(10, 0))); }
    // Resetting here means no test's clock survives into the next one.
    void cleanup() { clock_.reset(); }

    void loadShowsTheWholeRecord()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        const qint64 no = addA1Record(db, world);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        // The screen must be shown and active for QApplication::focusWidget() to report the focus
        // checks below.
        showActive(w);
        w.Command13->click();
        QCOMPARE(QApplication::focusWidget(), w.Text1);
        // The blanks around the number are ignored and the record is still found.
        load(w, " A1 ");
        // A successful load shows no message box at all.
        QVERIFY(msgs.done());
        // EditRecordNo holds the loaded record's number as text; an empty value is what leaves
        // "&Update" with nothing to write.
        QCOMPARE(w.EditRecordNo(), QString::number(no));
        // Loading enables Command14 ("&Update") and disables Command8.
        QVERIFY(w.Command14->isEnabled());
        QVERIFY(!w.Command8->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Command1);
        QCOMPARE(w.details().rows(), 9);
        QCOMPARE(w.details().value(1), QString("CHILD A1"));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 20));
        QCOMPARE(w.Combo14->currentText(), QString("PEMBREL 2016"));
        QCOMPARE(w.Combo12->currentText(), QString("SCHOOL"));
        // Combo1 holds only the one place, showing its list was refilled for the school type in
        // Combo12 rather than left as before.
        QCOMPARE(items(w.Combo1), QStringList{"GANDHI NAGAR"}); // the school type's pick ran
        QCOMPARE(w.Combo1->currentText(), QString("GANDHI NAGAR"));
        QCOMPARE(w.Combo13->currentText(), QString("GANDHI SCHOOL"));
        QVERIFY(w.Option4->isChecked());
        QCOMPARE(w.Combo3->currentText(), QString("-1.25"));
        // An empty stored value leaves its combo with no current item rather than an empty entry.
        QCOMPARE(w.Combo4->currentIndex(), -1);
        QCOMPARE(w.Combo6->currentText(), QString("6/12"));
        QCOMPARE(w.Combo7->currentText(), QString("+25.00")); // kept although the list lacks it
        QCOMPARE(w.Combo10->currentText(), QString("6/9"));
        QCOMPARE(entries(w.List1), (QStringList{"CATARACT", "MYOPIA"}));
        QCOMPARE(entries(w.List2), (QStringList{"REFER TO EYE HOSPITAL", "SPECTACLE PRESCRIBED"}));
        QCOMPARE(w.List4->count(), 5);
        // Option1 is the paid choice matching the "P" remark on treatment 2, and Label19 repeats
        // it as text.
        QVERIFY(w.Option1->isChecked());
        QVERIFY(w.Label19->isVisible());
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Paid"));

        // Written back unchanged, it keeps every value; CodedBy becomes the editor.
        update(w, msgs);
        const QSqlRecord r = recordRow(db, ExamTables::hospital(), no);
        QCOMPARE(r.value("RE_Sph").toString(), QString("+25.00"));
        QCOMPARE(r.value("LE_Sph").toString(), QString("-1.25"));
        QCOMPARE(r.value("Record_Date").toDate(), QDate(2026, 2, 20));
        QCOMPARE(r.value("Eye_Condition").toString(), QString("D"));
        QCOMPARE(r.value("CodedBy").toString(), QString::number(world.admin));
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no), (QList<qint64>{world.myopia, world.cataract}));
        // The empty referral remark comes back as "-", the same as it went in.
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), no), (QStringList{"2 P", "4 -"}));
        // The screen after an update.
        QVERIFY(!w.Command14->isEnabled());
        QCOMPARE(w.EditRecordNo(), QString());
        QCOMPARE(w.Text1->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w.Text1);
        QCOMPARE(w.List1->count() + w.List2->count(), 0);
        QCOMPARE(w.details().rows(), 0);
    }

    void updateWritesWhatTheScreenShows()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        const qint64 no = addA1Record(db, world);
        const qint64 before = counter(db, ExamTables::hospital());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        load(w, "A1");
        w.DTPicker1->setDate(QDate(2026, 3, 1));
        w.Option3->setChecked(true);
        pick(w.Combo3, "-2.00");
        w.Combo6->setCurrentIndex(-1);
        // Command5 removes the highlighted treatment from List2, and Command4 adds the one
        // highlighted in List4; the result is spectacle plus advice, code 6.
        highlight(w.List2, "REFER TO EYE HOSPITAL");
        w.Command5->click();
        highlight(w.List4, "ADVICE FOR SPECTACLES");
        w.Command4->click();
        update(w, msgs);

        const QSqlRecord r = recordRow(db, ExamTables::hospital(), no);
        QCOMPARE(r.value("Enroll_No").toString(), QString("A1"));
        QCOMPARE(r.value("Record_Date").toDate(), QDate(2026, 3, 1));
        QCOMPARE(r.value("Eye_Condition").toString(), QString("N"));
        QCOMPARE(r.value("LE_Sph").toString(), QString("-2.00"));
        QCOMPARE(r.value("LE_VA").toString(), QString(""));
        QCOMPARE(r.value("CodedBy").toString(), QString::number(world.admin));
        // Choosing Normal on the screen drops both diagnoses even though List1 still lists them.
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no), QList<qint64>()); // Normal: none
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), no), (QStringList{"2 P", "6 -"}));
        // The record is rewritten in place: still one Child_Record row.
        QCOMPARE(rowCount(db, "Child_Record"), 1);
        QCOMPARE(counter(db, ExamTables::hospital()), before);
    }

    // A record outside the installed programme loads fully too, its place
    // shown under its own type.
    void recordOfAnyProgrammeLoadsFully()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        Examination e;
        e.enrollNo = "V1";
        e.date = QDate(2026, 2, 3);
        // A normal record with a left axis and a free spectacle, and no programme or CodedBy set.
        e.eyeCondition = "N";
        e.leAxis = "90";
        e.treatments = {{2, "F"}};
        const qint64 no = addExamination(db, ExamTables::hospital(), e);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        load(w, "V1");
        QCOMPARE(w.EditRecordNo(), QString::number(no));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 3));
        QVERIFY(w.Option3->isChecked());
        QCOMPARE(w.Combo5->currentText(), QString("90"));
        // The programme combo shows no current item, yet the rest of the record still loads.
        QCOMPARE(w.Combo14->currentIndex(), -1);
        // The place type and place are filled from the record itself, here a vision centre.
        QCOMPARE(w.Combo12->currentText(), QString("VISION CENTER"));
        QCOMPARE(w.Combo1->currentText(), QString("NETRA VC"));
        // Option2 is the free choice matching the "F" remark.
        QVERIFY(w.Option2->isChecked());
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Free"));
        update(w, msgs);
        const QSqlRecord r = recordRow(db, ExamTables::hospital(), no);
        QCOMPARE(r.value("Record_Date").toDate(), QDate(2026, 2, 3));
        QCOMPARE(r.value("Eye_Condition").toString(), QString("N"));
        QCOMPARE(r.value("LE_Axis").toString(), QString("90"));
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), no), QStringList{"2 F"});
    }

    // A number without a record empties the screen, and the record loaded
    // before can no longer be updated.
    // The number is found whatever the case its letter is typed in.
    void smallLetterFindsTheRecord()
    {
        TAMBERLO_FRESH_DB(t);
        const qint64 no = addA1Record(t->db(), seedExamWorld(t->db()));
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        // Typed in lower case, the number still matches "A1".
        load(w, "a1");
        QVERIFY(msgs.done());
        QCOMPARE(w.EditRecordNo(), QString::number(no));
        QVERIFY(w.Command14->isEnabled());
        QCOMPARE(w.details().value(1), QString("CHILD A1"));
    }

    void recordNotExist_data()
    {
        QTest::addColumn<QString>("enrollNo");
        // Three ways of not finding a record: nothing typed, a child with no record, and an
        // unknown number.
        QTest::newRow("empty box") << "";
        QTest::newRow("child without a record") << "A9";
        QTest::newRow("no such child") << "X1";
    }
    void recordNotExist()
    {
        QFETCH(QString, enrollNo);
        TAMBERLO_FRESH_DB(t);
        const ExamWorld world = seedExamWorld(t->db());
        addA1Record(t->db(), world);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        // A record is loaded first so the failed lookup can be seen clearing it.
        load(w, "A1");
        QVERIFY(w.Command14->isEnabled());
        msgs.expect("Record not exist!", Answer::Ok, "Wrong input");
        load(w, enrollNo);
        QVERIFY(msgs.done());
        // A missing record is reported with the information icon, unlike the critical failures
        // further down.
        QCOMPARE(msgs.last().icon, Icon::Information);
        QVERIFY(!w.Command14->isEnabled());
        QCOMPARE(w.EditRecordNo(), QString());
        QCOMPARE(w.details().rows(), 0);
        // Combo3's count of zero shows that the refraction pick lists are emptied as well.
        QCOMPARE(w.List1->count() + w.List2->count() + w.Combo3->count(), 0);
    }

    // Whenever the screen is emptied or its pick lists refilled, the loaded
    // record is forgotten: "&Update" cannot write an emptied screen over it.
    void emptiedScreenForgetsTheRecord_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Add") << "add";
        // Command12 refills the lists and empties the refraction fields.
        QTest::newRow("List") << "list"; // keeps the lists, empties the refraction
    }
    void emptiedScreenForgetsTheRecord()
    {
        QFETCH(QString, action);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        const qint64 no = addA1Record(db, world);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        w.Command6_Click(); // Cancel is offered after Add
        load(w, "A1");
        QVERIFY(w.Command14->isEnabled());
        // Command7 is Cancel and Command12 is List; Add is called as a slot directly.
        if (action == "cancel")
            w.Command7->click();
        else if (action == "add")
            w.Command6_Click();
        else
            w.Command12->click();
        QVERIFY(!w.Command14->isEnabled());
        QCOMPARE(w.EditRecordNo(), QString());
        // The slot is called directly because clicking a disabled button does nothing. With
        // EditRecordNo empty, the handler itself must ask nothing and write nothing.
        w.Command14_Click(); // nothing asked, nothing written
        QVERIFY(msgs.done());
        // The stored record is untouched: the original power and both diagnoses remain.
        QCOMPARE(recordRow(db, ExamTables::hospital(), no).value("LE_Sph").toString(), QString("-1.25"));
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no).size(), 2);
    }

    void noToTheQuestionChangesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        const qint64 no = addA1Record(db, world);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        load(w, "A1");
        // An edit on screen, so the No answer can be seen to keep it unsaved but still on screen.
        w.Option3->setChecked(true);
        msgs.expect("Are You Sure Want to Edit", Answer::No, "Sure ?");
        w.Command14->click();
        QVERIFY(msgs.done());
        // Still "D" in the database, with both diagnoses kept.
        QCOMPARE(recordRow(db, ExamTables::hospital(), no).value("Eye_Condition").toString(), QString("D"));
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no).size(), 2);
        // Update stays enabled and the edit stays on screen, so the user can confirm later.
        QVERIFY(w.Command14->isEnabled());
        QVERIFY(w.Option3->isChecked());
    }

    // A failed update leaves the old rows; once the cause is gone, "&Update"
    // again writes the whole record.
    void failedUpdateKeepsTheOldRows()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        const qint64 no = addA1Record(db, world);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        load(w, "A1");
        pick(w.Combo3, "-3.00");
        highlight(w.List1, "CATARACT");
        w.Command2->click();
        // With the treatment table gone, the update fails after it has begun writing.
        db.exec("ALTER TABLE Child_Treatment RENAME TO treatments_away");
        msgs.expect("Are You Sure Want to Edit", Answer::Yes);
        // Any text is accepted for the error box; only its title and icon are checked.
        msgs.expectStartsWith("");
        w.Command14->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // The table is restored before the rows are read, so the reads below see the data the
        // failed update left.
        db.exec("ALTER TABLE treatments_away RENAME TO Child_Treatment");
        const QSqlRecord before = recordRow(db, ExamTables::hospital(), no);
        QCOMPARE(before.value("LE_Sph").toString(), QString("-1.25"));
        // CodedBy is still the clerk's id, so the record row itself was rolled back along with the
        // child rows.
        QCOMPARE(before.value("CodedBy").toString(), QString::number(world.clerk));
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no), (QList<qint64>{world.myopia, world.cataract}));
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), no), (QStringList{"2 P", "4 -"}));
        // The screen keeps the edits and stays ready to update, so nothing typed is lost.
        QVERIFY(w.Command14->isEnabled());
        QCOMPARE(entries(w.List1), QStringList{"MYOPIA"});

        // Once the table is back, the same screen writes the power and the one remaining
        // diagnosis.
        update(w, msgs);
        QCOMPARE(recordRow(db, ExamTables::hospital(), no).value("LE_Sph").toString(), QString("-3.00"));
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no), QList<qint64>{world.myopia});
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), no), (QStringList{"2 P", "4 -"}));
    }

    void failuresAreReported()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        const qint64 no = addA1Record(db, world);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        // A load that fails half way: reported, and nothing can be updated.
        db.exec("ALTER TABLE Child_Diagnosis RENAME TO diagnoses_away");
        msgs.expectStartsWith("");
        load(w, "A1");
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // A failed load leaves no record number, so nothing can be written over.
        QVERIFY(!w.Command14->isEnabled());
        QCOMPARE(w.EditRecordNo(), QString());
        db.exec("ALTER TABLE diagnoses_away RENAME TO Child_Diagnosis");

        // A record deleted after it was loaded is not reported as updated.
        load(w, "A1");
        // The row disappears between the load and the update.
        db.exec("DELETE FROM Child_Record WHERE Child_RecordNo = ?", {no});
        msgs.expect("Are You Sure Want to Edit", Answer::Yes);
        // The missing record is reported as critical here, unlike the information box of a failed
        // lookup.
        msgs.expect("Record not exist!", Answer::Ok, "Vintaro");
        w.Command14->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(rowCount(db, "Child_Record"), 0);
        // The deleted record's diagnosis rows are not touched by the refused update.
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), no).size(), 2);
        // After the refusal the screen no longer offers to update.
        QVERIFY(!w.Command14->isEnabled());
    }

private:
    // Owned by the test object; created in init and reset in cleanup for each test.
    std::unique_ptr<FixedClock> clock_;
};

QTEST_MAIN(TestChildRecordEdit)
#include "tst_childrecord_edit.moc"
