/*
 * Drives the OS Camp screen, Form2, through Add, List, Save and Cancel against a freshly seeded
 * examination database. Each test checks the enabled buttons, focus, offered choices, message
 * boxes and the rows written to the camp tables. Every test builds its own database with
 * TAMBERLO_FRESH_DB and seedExamWorld and scripts the boxes it expects through ScriptedMessages. A
 * FixedClock made in init pins the current time, so the date picker and the stored Record_Date can
 * be compared with Today exactly. The listSchool helper carries the order the screen needs before
 * a child can be picked: Add, then sankul, then school, then List.
 */
#include "ExamFixture.h"

#include "records/Form2.h"
#include "records/Register.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// The day every test sees as the current date; init builds its clock from it at ten in the
// morning, and the picker default and saved Record_Date are compared with it.
const QDate Today(2026, 3, 9);

// Add, the sankul, a school and "&List".
void listSchool(Form2 &w, const QString &school = "GANDHI SCHOOL")
{
    w.Command6_Click();
    // The sankul is picked before the school because a sankul pick refills the school box and
    // empties its choice, as addAndTheSankulChooseTheSchool checks.
    pick(w.Combo1, "SANKUL");
    pick(w.Combo13, school);
    // The child box Combo2 is filled only by this list click, so callers pick a child after the
    // helper returns.
    w.Command12_Click();
}

} // namespace

// QTEST_MAIN runs each private slot as a test, calling init before and cleanup after every one.
class TestOsCamp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new clock per test keeps each test on the same current time whatever order they run in.
    void init() { clock_ = std::make_unique<FixedClock>(QDateTime(Today, QTime(10, 0))); }
    void cleanup() { clock_.reset(); }

    // The screen is built through the registry by name, as the application builds it, and must
    // open with Cancel, Save and List disabled and Add focused.
    void opensFromTheRegistryIdle()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        std::unique_ptr<QWidget> screen = makeScreen(registerRecordScreens, "Form2");
        // qobject_cast gives null if the registry built some other widget, which the QVERIFY below
        // then reports.
        auto *w = qobject_cast<Form2 *>(screen.get());
        QVERIFY(w);
        // The window must be shown and active before the focus check, because
        // QApplication::focusWidget is null while no window of the application is active.
        showActive(w);
        QCOMPARE(w->windowTitle(), QString("OS Camp"));
        QCOMPARE(QApplication::focusWidget(), w->Command6);
        QVERIFY(!w->Command7->isEnabled() && !w->Command8->isEnabled() && !w->Command12->isEnabled());
        QCOMPARE(w->DTPicker1->date(), Today);
        QCOMPARE(w->findChild<QLabel *>("Label1")->text(), QString("Sankul Name"));
        QCOMPARE(w->findChild<QLabel *>("Label21")->text(), QString("School Name"));
        QCOMPARE(w->findChild<QLabel *>("Label20")->text(), QString("Type"));
        // No programme box and no edit.
        for (const char *absent : {"Combo14", "Command13", "Command14", "Text1"})
            QVERIFY2(!w->findChild<QWidget *>(absent), absent);
    }

    // After Add, focus moves to the type box, and Cancel, Save and List become usable while Add
    // does not.
    void addAndTheSankulChooseTheSchool()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        Form2 w(screenContext());
        showActive(w);
        w.Command6->click();
        QCOMPARE(QApplication::focusWidget(), w.Combo12);
        QVERIFY(!w.Command6->isEnabled() && w.Command7->isEnabled() && w.Command8->isEnabled()
                && w.Command12->isEnabled());
        QCOMPARE(items(w.Combo1), (QStringList{"OTHER SANKUL", "SANKUL"}));
        QCOMPARE(items(w.Combo13), (QStringList{"GANDHI SCHOOL", "TILAK SCHOOL"})); // every school
        QCOMPARE(items(w.Combo12), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        // Six diagnoses and seven treatments are what the seed holds; these counts change with
        // seedExamWorld's data.
        QCOMPARE(w.Combo11->count(), 6);
        QCOMPARE(w.List4->count(), 7);
        // A type choice changes nothing.
        pick(w.Combo12, "SCHOOL");
        QCOMPARE(items(w.Combo13), (QStringList{"GANDHI SCHOOL", "TILAK SCHOOL"}));
        // A school screened twice in the sankul is offered twice; a sankul
        // without screened schools offers none; the choice is emptied.
        pick(w.Combo13, "TILAK SCHOOL");
        pick(w.Combo1, "SANKUL");
        // The doubled entry means the seed holds two screenings at GANDHI SCHOOL under SANKUL; the
        // earlier TILAK SCHOOL choice is offered but no longer current.
        QCOMPARE(items(w.Combo13), (QStringList{"GANDHI SCHOOL", "GANDHI SCHOOL", "TILAK SCHOOL"}));
        QCOMPARE(w.Combo13->currentText(), QString());
        pick(w.Combo1, "OTHER SANKUL");
        // OTHER SANKUL has no screened school in the seed, so the box has no items at all.
        QCOMPARE(w.Combo13->count(), 0);
        QVERIFY(msgs.done());
    }

    // Every child of the school without a camp record: screened or not, with
    // a hospital record or not.
    void listsEveryChildWithoutCampRecord()
    {
        TAMBERLO_FRESH_DB(t);
        // The returned world supplies the seeded sankul id that the camp records written below
        // must carry.
        const ExamWorld world = seedExamWorld(t->db());
        // A hospital record for A1 does not keep A1 off the list; the expected list still starts
        // with A1.
        addExamination(t->db(), ExamTables::hospital(), Examination{.enrollNo = "A1"});
        // The camp record for A9 at SC1, the id saveWritesTheCampRecord stores for GANDHI SCHOOL,
        // keeps A9 off this list, while that other test lists A9.
        addExamination(t->db(), ExamTables::camp(),
                       Examination{.enrollNo = "A9", .sankulId = world.places.sankul, .schoolId = "SC1"});
        ScriptedMessages msgs;
        Form2 w(screenContext());
        listSchool(w);
        // The expected order is text order, with A10 before A3.
        QCOMPARE(items(w.Combo2), (QStringList{"A1", "A10", "A3", "A4"}));
        pick(w.Combo2, "A4");
        // Row 1 of the details panel holds the picked child's name from the seed.
        QCOMPARE(w.details().value(1), QString("CHILD A4"));
        QVERIFY(msgs.done());

        // Nobody left: the notice, and the box emptied.
        addExamination(t->db(), ExamTables::camp(),
                       Examination{.enrollNo = "A2", .sankulId = world.places.sankul, .schoolId = "SC2"});
        // The camp record for A2 just added is what leaves TILAK SCHOOL with nobody to list.
        pick(w.Combo13, "TILAK SCHOOL");
        // expect scripts the text, the answer and the title of the next box; its icon is checked
        // once the box has been consumed.
        msgs.expect("No Any Child", Answer::Ok, "Vintaro");
        w.Command12_Click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(w.Combo2->count(), 0);

        // No school: the lookup fails in the error box.
        pick(w.Combo1, "SANKUL");
        // Only the start of the text is matched: the number and a space, unlike the dashed form of
        // the Screened Child screen.
        msgs.expectStartsWith("3021 ");
        w.Command12_Click();
        QVERIFY(msgs.done());
    }

    // Rows build on each other: the first lacks the sankul, the second the child, and the third
    // has both but no diagnosis; each names the message and the widget that must then hold focus.
    void validation_data()
    {
        QTest::addColumn<bool>("sankul");
        QTest::addColumn<bool>("child");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Without a sankul the school is still picked from the full school list that Add loads.
        QTest::newRow("no sankul, a school") << false << true << "Select School/Center Name" << "Combo1";
        QTest::newRow("no child") << true << false << "Select Child Enroll" << "Combo2";
        QTest::newRow("defected without diagnosis") << true << true << "Enter Diagnosis" << "Combo11";
    }
    // Builds the state the row describes, presses Save and checks the message, the focus left
    // behind and that no camp row was written.
    void validation()
    {
        QFETCH(bool, sankul);
        QFETCH(bool, child);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        Form2 w(screenContext());
        showActive(w);
        w.Command6_Click();
        // Skipping the sankul leaves the school box as Add filled it, so the school pick below
        // still finds GANDHI SCHOOL.
        if (sankul)
            pick(w.Combo1, "SANKUL");
        pick(w.Combo13, "GANDHI SCHOOL");
        w.Command12_Click();
        if (child)
            pick(w.Combo2, "A1");
        msgs.expect(message, Answer::Ok, "Vintaro");
        // Save is pressed through the button's click, which does nothing while the button is
        // disabled, so this also checks Save is enabled.
        w.Command8->click();
        QVERIFY(msgs.done());
        // focusWidget is used without a null check, so some widget must hold focus once the box
        // closes.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // Zero camp rows shows validation stops Save before anything is written.
        QCOMPARE(examRows(t->db(), ExamTables::camp()), 0);
    }

    // A full save with lens values, one diagnosis, two treatments and a payment choice, then the
    // cleared screen and a second, Normal, save.
    void saveWritesTheCampRecord()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        // Setting the running number's control value to 500 makes the next camp record number
        // known: record 500 is expected, and the counter then reads 501.
        db.exec("UPDATE Running_Number SET Control_Value = 500 WHERE RNControl_Code = 'CHILD_RECORDNOOS'");
        // The hospital counter is read first so the test can show a camp save leaves it as it was.
        const qint64 hospitalCounter = counter(db, ExamTables::hospital());
        ScriptedMessages msgs;
        Form2 w(screenContext());
        showActive(w);
        listSchool(w);
        pick(w.Combo2, "A3");
        // Only the left-eye cylinder and axis are picked; the right-eye sphere is left alone and
        // is stored as an empty string.
        pick(w.Combo4, "-0.75");
        pick(w.Combo5, "180");
        pick(w.Combo11, "REFRACTIVE ERROR");
        // highlight only selects an entry; the button click that follows is what adds it to the
        // record.
        highlight(w.List3, "HYPERMETROPIA");
        w.Command3_Click();
        highlight(w.List4, "SPECTACLE PRESCRIBED");
        w.Command4_Click();
        // The payment choice with Command10 makes the label read Free.
        w.Option2->setChecked(true);
        w.Command10_Click();
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Free"));
        highlight(w.List4, "REFER TO OS CAMP / HOSPITAL");
        w.Command4_Click();
        save(w, msgs);

        // recordNo shows the number the save used, taken from the running number set above.
        QCOMPARE(w.recordNo(), QString("500"));
        const QSqlRecord r = recordRow(db, ExamTables::camp(), 500);
        QCOMPARE(r.value("Enroll_No").toString(), QString("A3"));
        QCOMPARE(r.value("Sankul_ID").toLongLong(), world.places.sankul);
        QCOMPARE(r.value("School_ID").toString(), QString("SC1"));
        QCOMPARE(r.value("LE_Cyl").toString(), QString("-0.75"));
        QCOMPARE(r.value("LE_Axis").toString(), QString("180"));
        QCOMPARE(r.value("RE_Sph").toString(), QString(""));
        QCOMPARE(r.value("Record_Date").toDate(), Today);
        // D here, and N for the child saved with Option3 checked below.
        QCOMPARE(r.value("Eye_Condition").toString(), QString("D"));
        QCOMPARE(diagnosesOf(db, ExamTables::camp(), 500), QList<qint64>{world.hypermetropia});
        // The two treatments are stored as 2 F and 3 -, so the payment letter is attached to one
        // treatment only.
        QCOMPARE(treatmentsOf(db, ExamTables::camp(), 500), (QStringList{"2 F", "3 -"}));
        // The camp counter moves from 500 to 501, one step for the one saved record.
        QCOMPARE(counter(db, ExamTables::camp()), 501);
        QCOMPARE(counter(db, ExamTables::hospital()), hospitalCounter);
        // No hospital row and no hospital counter change show the camp save writes nothing to the
        // hospital table.
        QCOMPARE(examRows(db, ExamTables::hospital()), 0);

        // Everything is emptied, the place included; the next child starts at Add.
        QCOMPARE(QApplication::focusWidget(), w.Command6);
        QVERIFY(w.Command6->isEnabled() && w.Command7->isEnabled() && !w.Command8->isEnabled());
        QVERIFY(w.Command12->isEnabled());
        // Summing the counts checks that the sankul, type, school and child boxes are all empty in
        // one comparison.
        QCOMPARE(w.Combo1->count() + w.Combo12->count() + w.Combo13->count() + w.Combo2->count(), 0);
        QCOMPARE(w.Combo13->currentText(), QString());
        QCOMPARE(w.List1->count() + w.List2->count() + w.Combo4->count(), 0);
        QVERIFY(w.Option2->isChecked()); // the payment choice stays

        // The child saved is no longer listed; Normal writes no diagnosis.
        listSchool(w);
        // Only A3, just saved, drops out; A9 is listed because this test gave it no camp record.
        QCOMPARE(items(w.Combo2), (QStringList{"A1", "A10", "A4", "A9"}));
        pick(w.Combo2, "A4");
        // Option3 is the Normal choice, which saves without a diagnosis and writes no diagnosis or
        // treatment rows.
        w.Option3->setChecked(true);
        save(w, msgs);
        QCOMPARE(recordRow(db, ExamTables::camp(), 501).value("Eye_Condition").toString(), QString("N"));
        QCOMPARE(diagnosesOf(db, ExamTables::camp(), 501), QList<qint64>());
        QCOMPARE(treatmentsOf(db, ExamTables::camp(), 501), QStringList());
    }

    // A sankul picked after "&List" empties the school: the save ends in the
    // error box with nothing stored. So does a failure after the record row.
    void failedSaveWritesNothing_data()
    {
        // Both failures happen after validation has passed; each must leave the camp table and its
        // counter as they were.
        QTest::addColumn<QString>("failure");
        QTest::newRow("school emptied by a sankul pick") << "school emptied";
        QTest::newRow("treatments cannot be written") << "treatments away";
    }
    void failedSaveWritesNothing()
    {
        QFETCH(QString, failure);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        ScriptedMessages msgs;
        Form2 w(screenContext());
        listSchool(w);
        pick(w.Combo2, "A1");
        w.Option3->setChecked(true);
        highlight(w.List4, "MEDICAL TREATMENT");
        w.Command4_Click();
        // Picking the sankul after List empties the school but keeps the child, so Save's checks
        // pass and the confirmation is shown.
        if (failure == "school emptied")
            pick(w.Combo1, "SANKUL");
        else
            db.exec("ALTER TABLE Child_TreatmentOS RENAME TO treatments_away");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes);
        msgs.expectStartsWith("");
        w.Command8_Click();
        QVERIFY(msgs.done());
        // Only the title of the error box is checked, as its text differs between the two
        // failures.
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        if (failure == "treatments away")
            db.exec("ALTER TABLE treatments_away RENAME TO Child_TreatmentOS");
        QCOMPARE(examRows(db, ExamTables::camp()), 0);
        // The counter reads 1 after the failure, so no record number was used up.
        QCOMPARE(counter(db, ExamTables::camp()), 1);
        // The child stays picked and Save stays enabled, so the operator can try again.
        QCOMPARE(w.Combo2->currentText(), QString("A1"));
        QVERIFY(w.Command8->isEnabled());
    }

    // "..." shows the month view on the date it last held, not the picker's.
    void monthViewKeepsItsOwnDate()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        Form2 w(screenContext());
        showActive(w);
        // The picker is moved first to show the month view does not follow it.
        w.DTPicker1->setDate(QDate(2026, 1, 10));
        w.Command1->click();
        QVERIFY(w.MonthView1->isVisible());
        // On its first opening the month view shows Today, not the picker's date set above.
        QCOMPARE(w.MonthView1->selectedDate(), Today);
        w.MonthView1->setSelectedDate(QDate(2026, 2, 14));
        // setSelectedDate emits no clicked signal, so it is emitted here to act as the operator's
        // click on a day.
        Q_EMIT w.MonthView1->clicked(QDate(2026, 2, 14));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 14));
        QVERIFY(w.MonthView1->isHidden());
        w.DTPicker1->setDate(QDate(2026, 3, 1));
        w.Command1->click();
        // The second opening shows the day last clicked, not the picker's newer date.
        QCOMPARE(w.MonthView1->selectedDate(), QDate(2026, 2, 14));
    }

    // Cancel clears the place boxes as well as the child and leaves only Add usable.
    void cancelEmptiesThePlaceToo()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        Form2 w(screenContext());
        showActive(w);
        listSchool(w);
        pick(w.Combo2, "A1");
        w.Command7->click();
        QVERIFY(w.Command6->isEnabled() && !w.Command7->isEnabled() && !w.Command8->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Command6);
        QCOMPARE(w.Combo1->count() + w.Combo12->count() + w.Combo13->count() + w.Combo2->count(), 0);
        // No rows in the details panel shows the picked child's details are cleared too.
        QCOMPARE(w.details().rows(), 0);
        QVERIFY(msgs.done());
    }

private:
    // Owned here so each test's clock lives from init to cleanup.
    std::unique_ptr<FixedClock> clock_;
};

// Supplies main(), creating the QApplication the widgets need, and runs every test slot.
QTEST_MAIN(TestOsCamp)
#include "tst_oscamp.moc"
