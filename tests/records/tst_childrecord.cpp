/*
 * Drives the child examination-record screen as an operator would. The screen lists the children
 * of a centre or school who have no hospital examination yet, shows one child's details, and moves
 * diagnoses and treatments between list pairs. A spectacle treatment first asks whether it is paid
 * or free, and Save writes the record. Each test seeds the exam world into a fresh database, runs
 * under a fixed clock set in init, and scripts every message box it expects, checking with
 * msgs.done() that each one was shown. Add (Command6) must come before &List (Command12), and Save
 * (Command8) validates before it asks for confirmation.
 */
#include "ExamFixture.h"

#include "common/SelectionBlock.h"
#include "records/Register.h"
#include "records/frmchildrecord.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// Every test runs with the clock fixed at this day, so the date picker's starting value can be
// compared with it.
const QDate Today(2026, 3, 9);

// Add, then the programme, the school type, the centre GANDHI NAGAR, the school
// when one is named, and "&List".
void listGandhi(frmchildrecord &w, const QString &school = {})
{
    // Add must come first: it enables &List and fills the programme, type and centre boxes that
    // the picks below rely on.
    w.Command6_Click();
    pick(w.Combo14, "PEMBREL 2016");
    pick(w.Combo12, "SCHOOL");
    // The centre is picked after the type, and picking it is what fills the school box.
    pick(w.Combo1, "GANDHI NAGAR");
    if (!school.isEmpty())
        pick(w.Combo13, school);
    w.Command12_Click();
}

// Moves a diagnosis of a category to the selected list with ">".
void selectDiagnosis(frmchildrecord &w, const QString &category, const QString &diagnosis)
{
    pick(w.Combo11, category);
    // The category pick must come first because it fills List3, and only a highlighted entry
    // moves.
    highlight(w.List3, diagnosis);
    w.Command3_Click();
}

} // namespace

class TestChildRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh clock, so the picker's default date is the same in every test;
    // cleanup drops it before the next test.
    void init() { clock_ = std::make_unique<FixedClock>(QDateTime(Today, QTime(10, 0))); }
    void cleanup() { clock_.reset(); }

    void opensFromTheRegistryIdle()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        // Builds the screen through the registry by its name, the way the application opens it, to
        // check that the registration works.
        std::unique_ptr<QWidget> screen = makeScreen(registerRecordScreens, "frmchildrecord");
        auto *w = qobject_cast<frmchildrecord *>(screen.get());
        QVERIFY(w);
        showActive(w);
        QCOMPARE(w->windowTitle(), QString("Child examination record"));
        QCOMPARE(QApplication::focusWidget(), w->Command6);
        // Before Add, only Add, Command9 and Command13 are enabled; Cancel, Save and &List wait
        // for Add.
        QVERIFY(w->Command6->isEnabled() && w->Command9->isEnabled() && w->Command13->isEnabled());
        QVERIFY(!w->Command7->isEnabled() && !w->Command8->isEnabled() && !w->Command12->isEnabled());
        QVERIFY(!w->Command14->isEnabled());
        QCOMPARE(w->DTPicker1->date(), Today);
        QVERIFY(w->MonthView1->isHidden() && w->Frame7->isHidden() && w->Label19->isHidden());
        QVERIFY(w->Option4->isChecked() && !w->Option1->isChecked() && !w->Option2->isChecked());
        QCOMPARE(w->details().rows(), 0);
        // No box is filled until Add, so the four counts add up to zero.
        QCOMPARE(w->Combo14->count() + w->Combo12->count() + w->Combo1->count() + w->Combo2->count(), 0);
        QCOMPARE(w->Frame2->title(), QString("Child Details"));
        QCOMPARE(w->Frame7->title(), QString("Select Paid/Free"));
    }

    void addFillsTheBoxes()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        w.Command6->click();
        QCOMPARE(QApplication::focusWidget(), w.Combo14);
        QVERIFY(!w.Command6->isEnabled() && w.Command7->isEnabled() && w.Command8->isEnabled()
                && w.Command12->isEnabled());
        QCOMPARE(items(w.Combo14), QStringList{"PEMBREL 2016"});
        QCOMPARE(items(w.Combo12), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        // No type has been picked yet at this point.
        QCOMPARE(items(w.Combo1), (QStringList{"BASE HOSPITAL", "OUTREACH CAMP"})); // the older centre list
        QCOMPARE(items(w.Combo13), (QStringList{"GANDHI SCHOOL", "TILAK SCHOOL"}));
        // The boxes sort their entries as text.
        QCOMPARE(items(w.Combo5).mid(0, 4), (QStringList{"0", "1", "10", "100"}));
        // The rule holds in the other boxes too: "0", "1", "10", "100" above is text order, not
        // numeric order.
        QCOMPARE(items(w.Combo10).mid(0, 3), (QStringList{"1/60", "2/60", "3/60"}));
        QCOMPARE(items(w.Combo3), items(w.Combo7));
        QCOMPARE(items(w.Combo3).mid(0, 2), (QStringList{"+0.25", "+0.50"}));
        QCOMPARE(items(w.Combo11), (QStringList{"CATARACTS", "OTHERS", "PTOSIS", "REFRACTIVE ERROR", "SQUINT",
                                                "VITAMIN A DEFICIENCY"}));
        QCOMPARE(entries(w.List4),
                 (QStringList{"ADVICE FOR SPECTACLES", "ADVICE TO COME TO VISION CENTRE", "MEDICAL TREATMENT",
                              "REFER TO EYE HOSPITAL", "REFER TO OS CAMP / HOSPITAL",
                              "REFER TO OTHER EYE HOSPITAL", "SPECTACLE PRESCRIBED"}));
        QCOMPARE(w.Label19->text(), QString("Spectacle"));
        QVERIFY(w.Label19->isHidden());

        // An older centre picked lists the schools of the screening centres of
        // its name, not those of a screening centre with the same number.
        pick(w.Combo12, "SCHOOL");
        // Cancel and Add again clear the school box. Then an older centre is picked whose number
        // may match a screening centre's identifier, and its school list must stay empty.
        w.Command7_Click();
        w.Command6_Click();
        pick(w.Combo1, "BASE HOSPITAL");
        QCOMPARE(w.Combo13->count(), 0);
    }

    void listsTheDefectedChildrenWithoutRecord()
    {
        TAMBERLO_FRESH_DB(t);
        const ExamWorld world = seedExamWorld(t->db());
        // A camp record does not take a child off the hospital's list.
        addExamination(t->db(), ExamTables::camp(),
                       Examination{.enrollNo = "A10", .sankulId = world.places.sankul, .schoolId = "SC1"});
        // The camp record just added for A10 leaves A10 on the list below, because only the
        // hospital table decides who is already recorded.
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        listGandhi(w);
        QCOMPARE(items(w.Combo13), (QStringList{"GANDHI SCHOOL", "TILAK SCHOOL"}));
        // With no school picked, every school under GANDHI NAGAR contributes, so A2 appears until
        // GANDHI SCHOOL is picked. A10 sorts before A2 as text.
        QCOMPARE(items(w.Combo2), (QStringList{"A1", "A10", "A2", "A9"}));
        pick(w.Combo13, "GANDHI SCHOOL");
        w.Command12_Click();
        QCOMPARE(items(w.Combo2), (QStringList{"A1", "A10", "A9"}));

        pick(w.Combo2, "A9");
        QCOMPARE(w.details().rows(), 9);
        QCOMPARE(w.details().value(1), QString("CHILD A9"));
        w.Command12_Click(); // the panel keeps its child
        QCOMPARE(w.details().value(1), QString("CHILD A9"));

        // A vision centre lists its own children.
        pick(w.Combo12, "VISION CENTER");
        pick(w.Combo1, "NETRA VC");
        // A vision centre has no schools, so the school box stays empty, and the list is drawn
        // from the centre's own enrolments.
        QCOMPARE(w.Combo13->count(), 0);
        w.Command12_Click();
        QCOMPARE(items(w.Combo2), QStringList{"V1"});
        QVERIFY(msgs.done());
    }

    void listFailures()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        // A hospital record for A2 takes it off the list, which leaves three children under GANDHI
        // NAGAR.
        addExamination(t->db(), ExamTables::hospital(), Examination{.enrollNo = "A2"});
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        listGandhi(w);
        QCOMPARE(w.Combo2->count(), 3);
        // Everybody of the school has a record.
        pick(w.Combo13, "TILAK SCHOOL");
        // The next box must have this text, an OK button and this title. It is checked below to be
        // critical, and the child box is emptied.
        msgs.expect("No Any Defected Child", Answer::Ok, "Vintaro");
        w.Command12_Click();
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(w.Combo2->count(), 0);
        // No type chosen: the lookup finds nothing.
        w.Command7_Click();
        // Cancel then Add leaves the type box unpicked. &List then shows a box whose text starts
        // with the database error number 3021, not the no-child message.
        w.Command6_Click();
        msgs.expectStartsWith("3021 ");
        w.Command12_Click();
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QVERIFY(msgs.done());
    }

    // The checks of Save, in their order; a failed one writes nothing.
    void validation_data()
    {
        // Each row says which of centre, child and normal are set. An empty message means every
        // check passes and Save reaches its confirmation, which the test answers No.
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("child");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no centre") << false << true << false << "Select School/Center Name" << "Combo1";
        QTest::newRow("no child") << true << false << false << "Select Child Enroll" << "Combo2";
        QTest::newRow("defected without diagnosis") << true << true << false << "Enter Diagnosis" << "Combo11";
        QTest::newRow("normal without diagnosis: asks") << true << true << true << "" << "";
    }
    void validation()
    {
        QFETCH(bool, centre);
        QFETCH(bool, child);
        QFETCH(bool, normal);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        listGandhi(w);
        if (child)
            pick(w.Combo2, "A1");
        // The centre is cleared after listing, so the child stays picked and only the centre check
        // fails.
        if (!centre)
            w.Combo1->setCurrentIndex(-1);
        // Option3 marks the child as normal, which lets Save go on without a diagnosis.
        if (normal)
            w.Option3->setChecked(true);
        if (message.isEmpty()) {
            msgs.expect("Are You Sure Want to Save it", Answer::No, "Sure ?");
        } else {
            // A failed check shows one critical box and then moves the focus to the box named in
            // the focus column.
            msgs.expect(message, Answer::Ok, "Vintaro");
        }
        w.Command8->click();
        QVERIFY(msgs.done());
        if (!message.isEmpty()) {
            QCOMPARE(msgs.last().icon, Icon::Critical);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        // Whichever way Save stops, no examination row is written and the counter stays at 1, its
        // value before any save.
        QCOMPARE(examRows(t->db(), ExamTables::hospital()), 0);
        QCOMPARE(counter(t->db(), ExamTables::hospital()), 1);
        QCOMPARE(w.Combo2->currentText(), child ? QString("A1") : QString());
    }

    void saveWritesTheExamination()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        listGandhi(w, "GANDHI SCHOOL");
        pick(w.Combo2, "A1");
        // A date other than the clock's checks that Record_Date comes from the picker.
        w.DTPicker1->setDate(QDate(2026, 3, 5));
        pick(w.Combo3, "-1.25");
        pick(w.Combo6, "6/12");
        pick(w.Combo7, "+0.50");
        pick(w.Combo10, "6/9");

        pick(w.Combo11, "REFRACTIVE ERROR");
        QCOMPARE(entries(w.List3), (QStringList{"HYPERMETROPIA", "MYOPIA"}));
        highlight(w.List3, "MYOPIA");
        w.Command3->click();
        QCOMPARE(entries(w.List1), QStringList{"MYOPIA"});
        QCOMPARE(entries(w.List3), QStringList{"HYPERMETROPIA"});
        QCOMPARE(QApplication::focusWidget(), w.List3);
        QVERIFY(w.List3->selectedItems().isEmpty()); // nothing highlighted after a move
        w.Command3->click();              // so nothing moves
        QCOMPARE(w.List1->count(), 1);
        highlight(w.List3, "HYPERMETROPIA");
        // Space in List3 moves the highlighted entry just as > does.
        QTest::keyClick(w.List3, Qt::Key_Space);
        QCOMPARE(entries(w.List1), (QStringList{"HYPERMETROPIA", "MYOPIA"}));
        highlight(w.List1, "HYPERMETROPIA");
        // Command2 moves the highlighted entry out of the selected list and leaves the focus on
        // List1.
        w.Command2->click();
        QCOMPARE(entries(w.List1), QStringList{"MYOPIA"});
        QCOMPARE(QApplication::focusWidget(), w.List1);
        // Diagnoses of several categories can be selected one after another.
        selectDiagnosis(w, "CATARACTS", "CATARACT");
        // Changing the category keeps what was already selected, and List1 stays sorted across
        // categories.
        QCOMPARE(entries(w.List1), (QStringList{"CATARACT", "MYOPIA"}));

        highlight(w.List4, "REFER TO EYE HOSPITAL");
        // Moving SPECTACLE PRESCRIBED does not move it at once: it opens Frame7 with the focus on
        // Option1 and no choice checked, while List2 still lacks it.
        w.Command4->click();
        highlight(w.List4, "SPECTACLE PRESCRIBED");
        w.Command4->click();
        QVERIFY(w.Frame7->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.Option1);
        QVERIFY(!w.Option1->isChecked());
        QCOMPARE(entries(w.List2), QStringList{"REFER TO EYE HOSPITAL"});
        w.Option1->setChecked(true);
        // Command10 confirms the choice. Only then does the spectacle move, Frame7 hide and
        // Label19 show the choice.
        w.Command10->click();
        QCOMPARE(entries(w.List2), (QStringList{"REFER TO EYE HOSPITAL", "SPECTACLE PRESCRIBED"}));
        QVERIFY(w.Frame7->isHidden());
        QVERIFY(w.Label19->isVisible());
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Paid"));
        QCOMPARE(QApplication::focusWidget(), w.List4);

        // The first save takes record number 1, and the counter moves on to 2.
        save(w, msgs);
        QCOMPARE(w.recordNo(), QString("1"));
        const QSqlRecord r = recordRow(db, ExamTables::hospital(), 1);
        QCOMPARE(r.value("Enroll_No").toString(), QString("A1"));
        QCOMPARE(r.value("LE_Sph").toString(), QString("-1.25"));
        QCOMPARE(r.value("LE_Cyl").toString(), QString(""));
        QCOMPARE(r.value("LE_VA").toString(), QString("6/12"));
        QCOMPARE(r.value("RE_Sph").toString(), QString("+0.50"));
        QCOMPARE(r.value("RE_VA").toString(), QString("6/9"));
        QCOMPARE(r.value("Record_Date").toDate(), QDate(2026, 3, 5));
        QCOMPARE(r.value("Eye_Condition").toString(), QString("D"));
        QCOMPARE(r.value("CodedBy").toString(), QString::number(world.admin));
        // Diagnoses are written for a defected child, marked D. Each treatment row carries a mark
        // after its code: P for the paid spectacle and - for the other treatment.
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), 1), (QList<qint64>{world.myopia, world.cataract}));
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), 1), (QStringList{"2 P", "4 -"}));

        // The screen after a save: the child's boxes emptied, the place kept,
        // the focus on "&List".
        QCOMPARE(QApplication::focusWidget(), w.Command12);
        // Save empties the child's boxes, lists and details, and resets the payment to Option4. It
        // keeps the centre, school and date so the next child can be recorded at the same place.
        QCOMPARE(w.Combo2->count() + w.Combo3->count() + w.Combo10->count() + w.Combo11->count(), 0);
        QCOMPARE(w.List1->count() + w.List2->count() + w.List3->count() + w.List4->count(), 0);
        QCOMPARE(w.details().rows(), 0);
        QVERIFY(w.Label19->isHidden() && w.Option4->isChecked());
        QCOMPARE(w.Combo1->currentText(), QString("GANDHI NAGAR"));
        QCOMPARE(w.Combo13->currentText(), QString("GANDHI SCHOOL"));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 3, 5));
        QVERIFY(!w.Command6->isEnabled() && w.Command7->isEnabled() && w.Command8->isEnabled());

        // The next child: the one saved is no longer listed, and the payment
        // choice carries over. Normal writes none of the diagnoses selected.
        w.Command12->click();
        QCOMPARE(items(w.Combo2), (QStringList{"A10", "A9"}));
        pick(w.Combo2, "A9");
        // Normal with a diagnosis still selected: the record gets N and no diagnosis rows, but the
        // treatment is still written.
        w.Option3->setChecked(true);
        selectDiagnosis(w, "REFRACTIVE ERROR", "MYOPIA");
        highlight(w.List4, "SPECTACLE PRESCRIBED");
        w.Command4->click();
        // Paid is still checked from the previous child, so confirming without choosing writes P
        // again.
        w.Command10->click();
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Paid"));
        save(w, msgs);
        QCOMPARE(recordRow(db, ExamTables::hospital(), 2).value("Eye_Condition").toString(), QString("N"));
        QCOMPARE(diagnosesOf(db, ExamTables::hospital(), 2), QList<qint64>());
        QCOMPARE(treatmentsOf(db, ExamTables::hospital(), 2), QStringList{"2 P"});
        // Two saves have moved the counter from 1 to 3.
        QCOMPARE(counter(db, ExamTables::hospital()), 3);
    }

    void paymentPanelByKeys()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        listGandhi(w);
        // Space with the spectacle highlighted asks for the payment, and moves nothing.
        highlight(w.List4, "SPECTACLE PRESCRIBED");
        w.List4->setFocus();
        // Space on the highlighted spectacle opens the payment panel instead of moving it.
        QTest::keyClick(w.List4, Qt::Key_Space);
        QVERIFY(w.Frame7->isVisible());
        QCOMPARE(w.List2->count(), 0);
        // Cancel chooses Free and leaves the spectacle available.
        w.Command11->click();
        QVERIFY(w.Frame7->isHidden());
        QVERIFY(w.Option2->isChecked());
        QVERIFY(!w.List4->findItems("SPECTACLE PRESCRIBED", Qt::MatchExactly).isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.List4);
        // So does an arrow key; Tab moves on.
        QTest::keyClick(w.List4, Qt::Key_Tab);
        QVERIFY(w.Frame7->isHidden());
        highlight(w.List4, "SPECTACLE PRESCRIBED");
        QTest::keyClick(w.List4, Qt::Key_Up);
        QVERIFY(w.Frame7->isVisible());
        w.Command10->click();
        QCOMPARE(entries(w.List2), QStringList{"SPECTACLE PRESCRIBED"});
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Free"));
        // Any other treatment moves with Space.
        highlight(w.List4, "MEDICAL TREATMENT");
        QTest::keyClick(w.List4, Qt::Key_Space);
        QCOMPARE(entries(w.List2), (QStringList{"MEDICAL TREATMENT", "SPECTACLE PRESCRIBED"}));
        // Taking the spectacle back chooses Free; the label stays as it was.
        w.Option1->setChecked(true);
        // Paid is checked first, so the switch back to Free when the spectacle returns can be
        // seen.
        highlight(w.List2, "SPECTACLE PRESCRIBED");
        QTest::keyClick(w.List2, Qt::Key_Space);
        QVERIFY(w.Option2->isChecked());
        QCOMPARE(entries(w.List2), QStringList{"MEDICAL TREATMENT"});
        QVERIFY(w.Label19->isVisible());
        QCOMPARE(w.Label19->text(), QString("Spectacle :- Free"));
        w.Option1->setChecked(true);
        highlight(w.List2, "MEDICAL TREATMENT");
        // Command5 moves the highlighted entry out of List2.
        w.Command5->click();
        QVERIFY(w.Option1->isChecked()); // another treatment leaves the choice alone
        QCOMPARE(w.List2->count(), 0);
        // "&List" offers every treatment again and resets the label's text.
        highlight(w.List4, "SPECTACLE PRESCRIBED");
        w.Command4->click();
        w.Command10->click();
        // &List refills List4 with all seven treatments, while List2 keeps the spectacle and
        // Label19 goes back to its plain text.
        w.Command12->click();
        QCOMPARE(w.List4->count(), 7);
        QCOMPARE(entries(w.List2), QStringList{"SPECTACLE PRESCRIBED"});
        QCOMPARE(w.Label19->text(), QString("Spectacle"));
        QVERIFY(msgs.done());
    }

    void pickerKeysGoOnFromTheMove_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("highlighted");
        // MEDICAL TREATMENT, the third treatment, has just been moved by Space.
        QTest::newRow("down") << int(Qt::Key_Down) << "REFER TO EYE HOSPITAL";
        QTest::newRow("up") << int(Qt::Key_Up) << "ADVICE TO COME TO VISION CENTRE";
        QTest::newRow("end") << int(Qt::Key_End) << "SPECTACLE PRESCRIBED";
        QTest::newRow("home") << int(Qt::Key_Home) << "ADVICE FOR SPECTACLES";
    }
    // After a move the keys go on from where the moved entry was, not from the
    // top of the list; nothing is highlighted until a key is pressed.
    void pickerKeysGoOnFromTheMove()
    {
        QFETCH(int, key);
        QFETCH(QString, highlighted);
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        listGandhi(w);
        w.List4->setFocus();
        // Two more Downs from the first entry reach MEDICAL TREATMENT, the third.
        QTest::keyClick(w.List4, Qt::Key_Down); // the first, where the focus came in
        QTest::keyClick(w.List4, Qt::Key_Down);
        QTest::keyClick(w.List4, Qt::Key_Down);
        QCOMPARE(w.List4->selectedItems().first()->text(), QString("MEDICAL TREATMENT"));
        QTest::keyClick(w.List4, Qt::Key_Space);
        QCOMPARE(entries(w.List2), QStringList{"MEDICAL TREATMENT"});
        // After the move neither list has a highlight. The next key starts from the moved entry's
        // old place: Down lands on the entry that followed it and Up on the one before it.
        QVERIFY(w.List4->selectedItems().isEmpty() && w.List2->selectedItems().isEmpty());

        QTest::keyClick(w.List4, Qt::Key(key));
        QCOMPARE(w.List4->selectedItems().size(), 1);
        QCOMPARE(w.List4->selectedItems().first()->text(), highlighted);
        QVERIFY(w.Frame7->isHidden());
    }

    void spaceTakesTheOutlinedEntry_data()
    {
        QTest::addColumn<int>("moved");     // entries moved by Space first
        QTest::addColumn<QString>("taken"); // the entry Space then takes; empty: the payment is asked
        // In the available treatments: ADVICE FOR SPECTACLES, ADVICE TO COME TO
        // VISION CENTRE, MEDICAL TREATMENT, REFER TO EYE HOSPITAL, ..., SPECTACLE PRESCRIBED.
        QTest::newRow("where the focus came in") << 0 << "ADVICE FOR SPECTACLES";
        QTest::newRow("where a moved entry was") << 1 << "ADVICE TO COME TO VISION CENTRE";
        // Six Spaces take the six entries before the spectacle, so the seventh reaches it and
        // opens the payment panel, leaving it as List4's only entry.
        QTest::newRow("the spectacle") << 6 << "";
    }
    // Space on an entry that is outlined but not highlighted takes that entry,
    // the spectacle asking for the payment first, as when it is highlighted.
    void spaceTakesTheOutlinedEntry()
    {
        QFETCH(int, moved);
        QFETCH(QString, taken);
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        listGandhi(w);
        w.List4->setFocus();
        // Taking the focus gives List4 a current item without selecting it; that outlined item is
        // the one Space acts on.
        QVERIFY(w.List4->currentItem() && w.List4->selectedItems().isEmpty());
        for (int i = 0; i < moved; ++i) {
            QTest::keyClick(w.List4, Qt::Key_Space);
            QVERIFY(w.List4->selectedItems().isEmpty());
        }
        QCOMPARE(w.List2->count(), moved);
        QTest::keyClick(w.List4, Qt::Key_Space);
        if (taken.isEmpty()) {
            QVERIFY(w.Frame7->isVisible());
            QCOMPARE(entries(w.List4), QStringList{"SPECTACLE PRESCRIBED"});
        } else {
            QVERIFY(w.Frame7->isHidden());
            QCOMPARE(w.List2->count(), moved + 1);
            QVERIFY(entries(w.List2).contains(taken));
            QVERIFY(!entries(w.List4).contains(taken));
        }
        // No path shows a message box, the payment panel included.
        QVERIFY(msgs.seen().isEmpty());
    }

    // A save that fails writes nothing, takes no number and keeps the entry;
    // so does a save of a child whom another operator examined since the list
    // was made (while the question was open), which says so.
    void failedSaveKeepsTheEntry_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("treatments cannot be written") << "treatments away" << "";
        QTest::newRow("logged-in name without its user row") << "no user" << "";
        QTest::newRow("examined meanwhile by another operator")
            << "examined meanwhile"
            << "The child A1 (CHILD A1) already has an examination record: it was saved after the list was "
               "made. Nothing was saved.";
    }
    void failedSaveKeepsTheEntry()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        // Logs in under a name with no user row, so Save cannot find the user number it writes
        // with the record.
        if (failure == "no user")
            screenContext().userName = "GHOST";
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        listGandhi(w);
        pick(w.Combo2, "A1");
        selectDiagnosis(w, "REFRACTIVE ERROR", "MYOPIA");
        highlight(w.List4, "MEDICAL TREATMENT");
        w.Command4_Click();
        // Renaming the treatments table makes the treatment write fail. The checks below expect no
        // examination row and an unchanged counter, so nothing of the save may remain.
        if (failure == "treatments away")
            db.exec("ALTER TABLE Child_Treatment RENAME TO treatments_away");
        const Db other = t->connect("other");
        int othersRows = 0;
        if (failure == "examined meanwhile") {
            // The other connection saves A1 while the confirmation box is open, between the list
            // being made and the write. Its rows are then the only ones expected afterwards, and
            // its save alone moves the counter to 2.
            msgs.whileShown = [&](const ScriptedMessages::Seen &box) {
                if (box.title == "Sure ?")
                    records::saveExamination(other, ExamTables::hospital(),
                                             {.enrollNo = "A1", .date = Today, .treatments = {4}});
            };
            othersRows = 2;
        }
        msgs.expect("Are You Sure Want to Save it", Answer::Yes);
        msgs.expectStartsWith(message);
        w.Command8_Click();
        closeConnection("other");
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // Restores the table name before the checks below query the database.
        if (failure == "treatments away")
            db.exec("ALTER TABLE treatments_away RENAME TO Child_Treatment");
        QCOMPARE(examRows(db, ExamTables::hospital()), othersRows);
        QCOMPARE(counter(db, ExamTables::hospital()), othersRows > 0 ? 2 : 1);
        // After each failure the child, diagnosis and treatment stay on screen, so the operator
        // can try again.
        QCOMPARE(w.Combo2->currentText(), QString("A1"));
        QCOMPARE(entries(w.List1), QStringList{"MYOPIA"});
        QCOMPARE(entries(w.List2), QStringList{"MEDICAL TREATMENT"});
    }

    void monthViewCopiesThePickersDate()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        w.DTPicker1->setDate(QDate(2026, 1, 10));
        // Command1 opens the month view on the picker's current date and puts the focus inside it.
        w.Command1->click();
        QVERIFY(w.MonthView1->isVisible());
        QCOMPARE(w.MonthView1->selectedDate(), QDate(2026, 1, 10));
        QVERIFY(w.MonthView1->isAncestorOf(QApplication::focusWidget()));
        // A click, or Enter through activated, copies the date into the picker and hides the view
        // again.
        Q_EMIT w.MonthView1->clicked(QDate(2026, 1, 20));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 1, 20));
        QVERIFY(w.MonthView1->isHidden());
        w.Command1->click();
        Q_EMIT w.MonthView1->activated(QDate(2026, 1, 22)); // Enter
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 1, 22));
        QVERIFY(w.MonthView1->isHidden());
    }

    void cancelAndClose()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        ScriptedMessages msgs;
        frmchildrecord w(screenContext());
        showActive(w);
        listGandhi(w);
        pick(w.Combo2, "A1");
        selectDiagnosis(w, "REFRACTIVE ERROR", "MYOPIA");
        // Cancel empties the child, diagnosis and details and keeps the centre. Only Add and &List
        // stay enabled among these buttons, and the focus returns to Add.
        w.Command7->click();
        QVERIFY(w.Command6->isEnabled() && !w.Command7->isEnabled() && !w.Command8->isEnabled());
        QVERIFY(w.Command12->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Command6);
        QCOMPARE(w.Combo2->count() + w.List1->count() + w.List3->count() + w.Combo11->count(), 0);
        QCOMPARE(w.details().rows(), 0);
        QCOMPARE(w.Combo1->currentText(), QString("GANDHI NAGAR"));
        // Command9 closes the window without showing any message.
        w.Command9->click();
        QVERIFY(!w.isVisible());
        QVERIFY(msgs.done());
    }

private:
    // Owns the fixed clock from init to cleanup.
    std::unique_ptr<FixedClock> clock_;
};

QTEST_MAIN(TestChildRecord)
#include "tst_childrecord.moc"
