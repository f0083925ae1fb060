/*
 * Exercises the Screened Child screen, frmscreened. An operator opens a batch with Add, lists a
 * centre's enrolled children, moves them one by one into a pending grid with Screened, and writes
 * the whole batch with Save. Every test seeds its own database, scripts the message boxes it
 * expects through ScriptedMessages and pins the current time with a FixedClock made in init. The
 * helpers in the anonymous namespace carry the order the screen needs: programme before type, type
 * and centre before List, then a child and a screener before Screened. Checks cover enabling and
 * focus, grid contents, the dashed error format, and the Enroll_Master values Save writes,
 * including changes made through a second connection while a batch is open.
 */
#include "ScreeningFixture.h"

#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "records/Register.h"
#include "records/frmscreened.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// Fixed current date for init's clock and the expected default of the date picker.
const QDate Today(2026, 3, 9);
// Title of the boxes that report a missing entry, such as Select Enroll No. and Select Screened
// By.
const QString Blank = "Blank Entry Not Allowed";

// Add, the programme, type, centre and (when given) school, then List.
void listChildren(frmscreened &w, const QString &type, const QString &centre, const QString &school = {})
{
    // Add comes first; it fills the programme and type boxes, and List becomes usable only once a
    // centre is chosen.
    w.Command1->click();
    // The programme goes before the type, because a type picked without one offers no centre.
    pick(w.Combo8, "PEMBREL 2016");
    pick(w.Combo4, type);
    pick(w.Combo5, centre);
    // With no school given, all of the centre's children are listed, as in the anganwadi row
    // without a school in listsTheChildrenToScreen.
    if (!school.isEmpty())
        pick(w.Combo1, school);
    w.Command7->click();
}

// Picks a listed child and a screener and presses Screened.
void screenChild(frmscreened &w, const QString &enrollNo, const QString &by = "TEACHER")
{
    // The screener is picked every time, because Screened clears the screener choice.
    pick(w.Combo2, enrollNo);
    pick(w.Combo3, by);
    w.Command4->click();
}

// Collects the first column, the enrolment number, of every pending row in grid order.
QStringList pendingNumbers(const frmscreened &w)
{
    QStringList out;
    for (const QStringList &row : gridRows(w.MSFlexGrid2))
        out << row.first();
    return out;
}

// An error box of this screen: number, "--", description; critical; "Vintaro".
void verifyDashedError(const ScriptedMessages &msgs)
{
    // Static so the pattern is built once; it accepts an optional minus sign, digits, two dashes
    // and then a non-space, so text starting 3021-- matches.
    static const QRegularExpression dashed("^-?\\d+--\\S");
    QVERIFY2(dashed.match(msgs.last().text).hasMatch(), qPrintable(msgs.last().text));
    QCOMPARE(msgs.last().title, QString("Vintaro"));
    QCOMPARE(msgs.last().icon, Icon::Critical);
}

// The idle state: Add ready, nothing else to press, the place boxes empty and open.
void verifyIdle(const frmscreened &w)
{
    // While idle only Add and Close are usable; Save, Screened, Cancel and List are not.
    QVERIFY(w.Command1->isEnabled() && w.Command3->isEnabled());
    QVERIFY(!w.Command2->isEnabled() && !w.Command4->isEnabled() && !w.Command5->isEnabled()
            && !w.Command7->isEnabled());
    QVERIFY(w.Combo4->isEnabled() && w.Combo5->isEnabled() && w.Combo1->isEnabled());
    // Both the item count and the shown text are checked; the box's object name is the failure
    // message, naming which box was left filled.
    for (const QComboBox *c : {w.Combo1, w.Combo2, w.Combo3, w.Combo4, w.Combo5})
        QVERIFY2(c->count() == 0 && c->currentText().isEmpty(), qPrintable(c->objectName()));
    QCOMPARE(w.MSFlexGrid1->rowCount(), 0);
    QCOMPARE(w.MSFlexGrid2->rowCount(), 0);
}

// Presses a button by its access key (Alt and its underlined letter), as the
// operator does; the button clicks once its press has been shown.
void accessKey(QWidget *screen, Qt::Key key, QPushButton *button)
{
    // The spy is made before the key press so a click emitted during the press is counted.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(screen, key, Qt::AltModifier);
    // A click already counted passes at once; otherwise wait processes events for up to two
    // seconds until the delayed click arrives.
    QVERIFY2(clicked.count() == 1 || clicked.wait(2000), qPrintable(button->objectName()));
}

int screenedCount(const Db &db)
{
    // The seed already holds one screened child, so the tests expect 1 when nothing was saved and
    // 4 after a batch of three.
    return db.requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Screened = 'Y'").toInt();
}

} // namespace

// QTEST_MAIN runs each private slot as a test, with init and cleanup around each.
class TestScreened : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh clock per test makes the picker's default date equal Today.
    void init() { clock_ = std::make_unique<FixedClock>(QDateTime(Today, QTime(10, 0))); }
    void cleanup() { clock_.reset(); }

    // The screen is built through the registry by name and must open idle, with Option1 and
    // Option4 chosen, the referral box disabled and fourteen headings on the pending grid.
    void opensFromTheRegistryIdle()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        std::unique_ptr<QWidget> screen = makeScreen(registerRecordScreens, "frmscreened");
        auto *w = qobject_cast<frmscreened *>(screen.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Screened Child"));
        verifyIdle(*w);
        QCOMPARE(w->DTPicker1->date(), Today);
        QVERIFY(w->MonthView1->isHidden());
        QVERIFY(w->Option1->isChecked() && w->Option4->isChecked());
        QVERIFY(!w->Text5->isEnabled());
        QCOMPARE(w->Frame4->title(), QString("Child Details"));
        QCOMPARE(w->Frame3->title(), QString("List of Screened Child"));
        QStringList headings;
        for (int c = 0; c < w->MSFlexGrid2->columnCount(); ++c)
            headings << w->MSFlexGrid2->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"Enroll No.", "Child Name", "F/M Name", "Age", "Gender", "Class",
                                        "Screened By", "Condition", "Pre Details", "Occupation", "Card", "VC",
                                        "ScrBy_Name", "VC Name"}));
        // A column holds its number of characters.
        QVERIFY(w->MSFlexGrid2->columnWidth(1) > 3 * w->MSFlexGrid2->columnWidth(0));
        // The window is shown only after the layout checks; focus can be read only once it is
        // active.
        showActive(w);
        QCOMPARE(QApplication::focusWidget(), w->Command1);
    }

    // Add clears the previous name and card, resets the picker to Today, fills the choice boxes
    // with nothing chosen and focuses the programme box.
    void addOpensABatch()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        // Old values are set first so the test can show Add clears them.
        w.DTPicker1->setDate(Today.addDays(-5));
        w.Text4->setText("OLD NAME");
        w.Text2->setText("OLD CARD");
        // Alt+A is Add's access key.
        accessKey(&w, Qt::Key_A, w.Command1);
        QVERIFY(!w.Command1->isEnabled());
        QVERIFY(w.Command4->isEnabled() && w.Command5->isEnabled());
        QVERIFY(!w.Command2->isEnabled() && !w.Command7->isEnabled());
        QCOMPARE(items(w.Combo8), QStringList{"PEMBREL 2016"});
        QCOMPARE(items(w.Combo4), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(items(w.Combo1), (QStringList{"GANDHI SCHOOL", "RAJPUR SCHOOL"}));
        QCOMPARE(items(w.Combo3), (QStringList{"ANGANWADI WORKER", "OPHTHALMIC ASSISTANT", "TEACHER"}));
        // No screener is preselected, so the first Screened needs one chosen.
        QCOMPARE(w.Combo3->currentIndex(), -1);
        QVERIFY(w.Text4->text().isEmpty() && w.Text2->text().isEmpty());
        QCOMPARE(w.DTPicker1->date(), Today);
        QCOMPARE(QApplication::focusWidget(), w.Combo8);

        // Screened before any list: the number is missing.
        msgs.expect("Select Enroll No.", Answer::Ok, Blank);
        // Screened with no child picked moves focus to the child box and adds no grid row.
        w.Command4->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), w.Combo2);
        QCOMPARE(w.MSFlexGrid2->rowCount(), 0);
    }

    // The letter of the type decides where the centre's identifier comes from
    // (the school type looks its centre up among the screening centres).
    void listsTheChildrenToScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QStringList>("expected");
        // With a school given, the list is narrowed to that school's children.
        QTest::newRow("vision centre") << "VISION CENTER" << "NETRA VC" << "" << QStringList{"V1", "V2", "V3"};
        QTest::newRow("anganwadi") << "ANGANWADI CENTER" << "GANDHI NAGAR" << "" << QStringList{"A5", "S6"};
        QTest::newRow("anganwadi, one school")
            << "ANGANWADI CENTER" << "GANDHI NAGAR" << "GANDHI SCHOOL" << QStringList{"A5"};
        // The same centre under the school type lists only S6 of RAJPUR SCHOOL, while as an
        // anganwadi it lists A5 and S6.
        QTest::newRow("school") << "SCHOOL" << "GANDHI NAGAR" << "RAJPUR SCHOOL" << QStringList{"S6"};
        QTest::newRow("hospital") << "HOSPITAL" << "ORLENFELD EYE HOSPITAL" << "" << QStringList{"H7"};
    }
    // List is disabled until a centre is picked and again once it has filled the child box;
    // Screened is then enabled.
    void listsTheChildrenToScreen()
    {
        QFETCH(QString, type);
        QFETCH(QString, centre);
        QFETCH(QString, school);
        QFETCH(QStringList, expected);
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        w.Command1->click();
        pick(w.Combo8, "PEMBREL 2016");
        pick(w.Combo4, type);
        QVERIFY(!w.Command7->isEnabled());
        pick(w.Combo5, centre);
        QVERIFY(w.Command7->isEnabled());
        if (!school.isEmpty())
            pick(w.Combo1, school);
        // A screener is picked before List so the test can show that List clears it.
        pick(w.Combo3, "TEACHER");
        accessKey(&w, Qt::Key_L, w.Command7);
        // The items are sorted before comparing, so the order in which they are listed is not
        // checked.
        QCOMPARE(sorted(items(w.Combo2)), expected);
        QCOMPARE(w.Combo2->currentIndex(), -1);
        QCOMPARE(w.Combo3->currentIndex(), -1); // the screener is chosen anew
        QVERIFY(!w.Command7->isEnabled());
        QVERIFY(w.Command4->isEnabled());
        // An empty seen() list shows no box appeared at all.
        QVERIFY(msgs.seen().isEmpty());
    }

    // A type picked before a programme offers neither centres nor schools; picking the type again
    // once a programme is chosen fills the centre box.
    void typeWithoutProgrammeOffersNoCentre()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        w.Command1->click();
        pick(w.Combo4, "SCHOOL");
        QCOMPARE(w.Combo5->count(), 0);
        QCOMPARE(w.Combo1->count(), 0);
        pick(w.Combo8, "PEMBREL 2016");
        // The type is picked again because the centres are filled by a type pick, not by the
        // programme pick.
        pick(w.Combo4, "SCHOOL");
        QCOMPARE(items(w.Combo5), QStringList{"GANDHI NAGAR"});
    }

    // List for a centre with no enrolled child shows a critical box, leaves Screened disabled and
    // keeps List usable for another try.
    void noChildToScreen()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        msgs.expect("No Any Enrolled Child", Answer::Ok, "Vintaro");
        listChildren(w, "VISION CENTER", "EMPTY VC");
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(w.Combo2->count(), 0);
        QVERIFY(!w.Command4->isEnabled());
        QVERIFY(w.Command7->isEnabled());

        // A new type without its centre: the centre's lookup finds no row.
        pick(w.Combo4, "HOSPITAL");
        // This no-row lookup reports in the dashed form, like the other no-row cases in this file.
        msgs.expectStartsWith("3021--");
        w.Command7->click();
        QVERIFY(msgs.done());
        verifyDashedError(msgs);

        // Picking the type again and then a centre lists the children; the two boxes seen in all
        // are the two scripted above.
        pick(w.Combo4, "VISION CENTER");
        pick(w.Combo5, "NETRA VC");
        w.Command7->click();
        QCOMPARE(sorted(items(w.Combo2)), (QStringList{"V1", "V2", "V3"}));
        QVERIFY(w.Command4->isEnabled());
        QCOMPARE(msgs.seen().size(), 2);
    }

    // A full screening of one child, followed by the screen's reset for the next child.
    void screeningAChild()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        // A name in Devanagari script is written through a bound parameter so the grid can be
        // shown to keep it unchanged.
        t->db().exec("UPDATE Enroll_Master SET Child_Name = ? WHERE Enroll_No = 'V1'", {"राहुल शर्मा"});
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        listChildren(w, "VISION CENTER", "NETRA VC");
        pick(w.Combo2, "V3");
        // The details panel has nine rows, the second holding the child's name.
        QCOMPARE(w.detailsPanel().rows(), 9);
        QCOMPARE(w.detailsPanel().value(1), QString("D'SOUZA"));
        pick(w.Combo3, "ANGANWADI WORKER");
        // The entries are typed in lower case; the grid holds them upper-cased, and the card's
        // leading space is dropped.
        QTest::keyClicks(w.Text4, "ram lal");
        QTest::keyClicks(w.Text3, "no");
        QTest::keyClicks(w.Text1, "farmer");
        QTest::keyClicks(w.Text2, " bpl");
        QVERIFY(!w.Text5->isEnabled());
        // The click lands eight pixels in, on the radio indicator, as an operator clicks; checking
        // Option2 enables the referral box.
        QTest::mouseClick(w.Option2, Qt::LeftButton, {}, QPoint(8, w.Option2->height() / 2));
        QVERIFY(w.Text5->isEnabled());
        QTest::keyClicks(w.Text5, "eye hospital ");
        // The box upper-cases as the text is typed but keeps the trailing space, which the grid
        // row no longer has.
        QCOMPARE(w.Text5->text(), QString("EYE HOSPITAL "));
        // Option3 is what puts N in the VC column; the saved rows show Y where Option4 stays
        // chosen.
        QTest::mouseClick(w.Option3, Qt::LeftButton, {}, QPoint(8, w.Option3->height() / 2));
        // Alt+D is Screened's access key.
        accessKey(&w, Qt::Key_D, w.Command4);

        // DEFECTED follows from Option2; the last six columns hold the trimmed, upper-cased
        // entries and the VC answer.
        QCOMPARE(gridRows(w.MSFlexGrid2),
                 (QList<QStringList>{{"V3", "D'SOUZA", "PARENT", "8", "M", "3", "ANGANWADI WORKER", "DEFECTED", "NO",
                                      "FARMER", "BPL", "N", "RAM LAL", "EYE HOSPITAL"}}));
        // The pending child is no longer offered, and no number is chosen.
        QCOMPARE(sorted(items(w.Combo2)), (QStringList{"V1", "V2"}));
        QCOMPARE(w.Combo2->currentIndex(), -1);
        QCOMPARE(w.detailsPanel().rows(), 0);
        QCOMPARE(w.Combo3->currentIndex(), -1);
        // Normal again, the referral gone; the screener's name and the VC answer stay.
        QVERIFY(w.Option1->isChecked());
        QVERIFY(w.Text5->text().isEmpty() && !w.Text5->isEnabled());
        QCOMPARE(w.Text4->text(), QString("RAM LAL"));
        QVERIFY(w.Option3->isChecked());
        QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty() && w.Text3->text().isEmpty());
        // The batch is bound to this centre now.
        QVERIFY(!w.Combo4->isEnabled() && !w.Combo5->isEnabled() && !w.Combo1->isEnabled());
        QVERIFY(w.Combo8->isEnabled());
        // With a row pending, Save and Cancel become usable while Add stays disabled.
        QVERIFY(w.Command2->isEnabled() && w.Command5->isEnabled() && !w.Command1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Combo2);

        // The next child needs its screener chosen again.
        pick(w.Combo2, "V1");
        msgs.expect("Select Screened By", Answer::Ok, Blank);
        w.Command4->click();
        QVERIFY(msgs.done());
        QCOMPARE(QApplication::focusWidget(), w.Combo3);
        pick(w.Combo3, "TEACHER");
        w.Command4->click();
        // With a screener chosen, the second press adds V1 as the second row.
        QCOMPARE(w.MSFlexGrid2->rowCount(), 2);
        // The Devanagari name comes back unchanged in the second row.
        QCOMPARE(gridRows(w.MSFlexGrid2).at(1).mid(0, 8),
                 (QStringList{"V1", "राहुल शर्मा", "PARENT", "8", "M", "3", "TEACHER", "NORMAL"}));
        // The screener's name typed once is kept for this child, and the referral is empty because
        // Normal was restored.
        QCOMPARE(gridRows(w.MSFlexGrid2).at(1).mid(11), (QStringList{"N", "RAM LAL", ""}));
        // The missing-screener box was the only box shown in the whole test.
        QCOMPARE(msgs.seen().size(), 1);
    }

    // Screened on a number that is already pending adds no second row and shows no box.
    void aPendingChildIsIgnoredSilently()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        listChildren(w, "VISION CENTER", "NETRA VC");
        screenChild(w, "V1");
        // Offered again (as when the refill found nobody and kept its list).
        w.Combo2->addItem("V1");
        pick(w.Combo2, "V1");
        pick(w.Combo3, "TEACHER");
        w.Command4->click();
        QCOMPARE(pendingNumbers(w), QStringList{"V1"});
        QVERIFY(msgs.seen().isEmpty());
    }

    void pickFailuresAddNoRow()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        // Pointing V2 at a district with no row makes its detail lookup find nothing.
        t->db().exec("UPDATE Enroll_Master SET District_Code = 999999 WHERE Enroll_No = 'V2'");
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        listChildren(w, "VISION CENTER", "NETRA VC");

        // A child whose district has no row: the panel empties, the pick and
        // Screened report it, and no row is added.
        msgs.expectStartsWith("3021--");
        pick(w.Combo2, "V2");
        QVERIFY(msgs.done());
        verifyDashedError(msgs);
        QCOMPARE(w.detailsPanel().rows(), 0);
        pick(w.Combo3, "TEACHER");
        msgs.expectStartsWith("3021--");
        // Screened repeats the failing lookup and reports it again instead of adding a row.
        w.Command4->click();
        QVERIFY(msgs.done());
        QCOMPARE(w.MSFlexGrid2->rowCount(), 0);

        // A pick whose statement fails leaves the panel with the child picked
        // before; that child is not added under the new number.
        pick(w.Combo2, "V1");
        QCOMPARE(w.detailsPanel().value(1), QString("RAVI"));
        // Renaming State_Master makes the next pick's statement fail instead of finding no row, so
        // its error text is not matched.
        t->db().exec("ALTER TABLE State_Master RENAME TO State_Gone");
        msgs.expectStartsWith("");
        // The panel still shows RAVI, V1's name, though V3 is now picked.
        pick(w.Combo2, "V3");
        QVERIFY(msgs.done());
        verifyDashedError(msgs);
        QCOMPARE(w.detailsPanel().value(1), QString("RAVI"));
        msgs.expectStartsWith("3021--");
        // Screened reports an error again instead of adding V1's details under V3.
        w.Command4->click();
        QVERIFY(msgs.done());
        QCOMPARE(w.MSFlexGrid2->rowCount(), 0);

        // With the table back, V3 is screened with its own name.
        t->db().exec("ALTER TABLE State_Gone RENAME TO State_Master");
        screenChild(w, "V3");
        QCOMPARE(gridRows(w.MSFlexGrid2).value(0).mid(0, 2), (QStringList{"V3", "D'SOUZA"}));
    }

    // A failing place lookup, hit by the type pick, also reports in the dashed form.
    void pickFailuresOfThePlacesAreDashed()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        w.Command1->click();
        t->db().exec("ALTER TABLE Vision_Center RENAME TO Vision_Gone");
        msgs.expectStartsWith("");
        pick(w.Combo4, "VISION CENTER");
        QVERIFY(msgs.done());
        verifyDashedError(msgs);
        // The table gets its name back so the database is whole when the test ends.
        t->db().exec("ALTER TABLE Vision_Gone RENAME TO Vision_Center");
    }

    void removingPendingRows()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        listChildren(w, "VISION CENTER", "NETRA VC");
        // Screening all three empties the child box, since a pending child is not offered.
        for (const QString no : {"V1", "V2", "V3"})
            screenChild(w, no);
        QCOMPARE(pendingNumbers(w), (QStringList{"V1", "V2", "V3"}));
        QCOMPARE(w.Combo2->count(), 0);

        // No keeps the row.
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::No, "DELETE IT ?");
        // Index 1 is the second pending row, V2.
        clickRow(w.MSFlexGrid2, 1);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(msgs.last().buttons, Buttons::YesNo);
        // Answering No leaves all three rows.
        QCOMPARE(w.MSFlexGrid2->rowCount(), 3);

        // Yes removes the row clicked, and its child is offered again.
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes);
        clickRow(w.MSFlexGrid2, 1);
        QVERIFY(msgs.done());
        QCOMPARE(pendingNumbers(w), (QStringList{"V1", "V3"}));
        // The removed child returns to the child box.
        QCOMPARE(items(w.Combo2), QStringList{"V2"});
        QCOMPARE(w.detailsPanel().rows(), 0);
        QCOMPARE(QApplication::focusWidget(), w.Combo2);

        // A click on the heading removes the current row, never the heading.
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::No);
        // After V2's removal, row 1 is V3; clicking it and answering No makes V3 the current row
        // for the heading click.
        clickRow(w.MSFlexGrid2, 1);
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes);
        QHeaderView *heading = w.MSFlexGrid2->horizontalHeader();
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(2) + 5, heading->height() / 2));
        QVERIFY(msgs.done());
        QCOMPARE(pendingNumbers(w), QStringList{"V1"});
        // The heading text survives the removal.
        QCOMPARE(w.MSFlexGrid2->horizontalHeaderItem(0)->text(), QString("Enroll No."));

        // Delete on the list asks the same question.
        w.MSFlexGrid2->setFocus();
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes);
        // Delete removes the last row, V1.
        QTest::keyClick(w.MSFlexGrid2, Qt::Key_Delete);
        QVERIFY(msgs.done());

        // The last row gone: the batch stays open and bound to its centre.
        QCOMPARE(w.MSFlexGrid2->rowCount(), 0);
        // All three children are offered again once no row is pending.
        QCOMPARE(sorted(items(w.Combo2)), (QStringList{"V1", "V2", "V3"}));
        QVERIFY(w.Command2->isEnabled() && w.Command5->isEnabled());
        QVERIFY(!w.Combo4->isEnabled() && !w.Combo5->isEnabled() && !w.Combo1->isEnabled());
    }

    // The picker's date at the moment of Save goes to every child; the screen
    // goes back to idle, keeping programme, date and screener's name.
    void saveWritesTheBatch()
    {
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld world = seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        listChildren(w, "VISION CENTER", "NETRA VC");
        // The apostrophe in the screener's name must reach the database intact.
        w.Text4->setText("O'NEIL");
        screenChild(w, "V1", "TEACHER");
        pick(w.Combo2, "V2");
        pick(w.Combo3, "OPHTHALMIC ASSISTANT");
        // V2 is Defected, with a padded referral and a card, while V1 keeps every default.
        w.Option2->click();
        w.Text5->setText(" VISION CENTRE 3 ");
        w.Text2->setText("BPL");
        w.Command4->click();
        const QDate saveDay = Today.addDays(2);
        // The picker is moved after both children were screened, and this is still the date Save
        // writes.
        w.DTPicker1->setDate(saveDay);

        msgs.expect("Record Saved", Answer::Ok, "Vintaro");
        // Alt+S is Save's access key.
        accessKey(&w, Qt::Key_S, w.Command2);
        QVERIFY(msgs.done());
        // The confirmation uses the question icon with a single Ok button.
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);

        const QString day = saveDay.toString(Qt::ISODate);
        // The screener is stored as its code, T or OA, and the condition as N or D; the referral
        // is stored trimmed, and the last value is the saving user's code.
        QCOMPARE(screeningOf(t->db(), "V1"),
                 (QStringList{"Y", "T", "N", day, "", "", "", "Y", "O'NEIL", "", world.userCode}));
        QCOMPARE(screeningOf(t->db(), "V2"), (QStringList{"Y", "OA", "D", day, "", "", "BPL", "Y", "O'NEIL",
                                                           "VISION CENTRE 3", world.userCode}));
        // V3 was never screened, so its row is unchanged.
        QCOMPARE(screeningOf(t->db(), "V3"), unscreened());

        verifyIdle(w);
        QCOMPARE(QApplication::focusWidget(), w.Command1);
        QCOMPARE(w.Combo8->currentText(), QString("PEMBREL 2016"));
        QCOMPARE(w.DTPicker1->date(), saveDay);
        QCOMPARE(w.Text4->text(), QString("O'NEIL"));
        // The card is cleared and the options return to their defaults, unlike the programme, date
        // and name.
        QVERIFY(w.Text2->text().isEmpty());
        QVERIFY(w.Option1->isChecked() && w.Option4->isChecked());

        // The screened children are no longer listed.
        listChildren(w, "VISION CENTER", "NETRA VC");
        QCOMPARE(items(w.Combo2), QStringList{"V3"});
    }

    // A failure at the second of three children writes none of them and keeps
    // the batch; once mended, Save writes each child once.
    void saveFailureKeepsTheBatch()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        listChildren(w, "VISION CENTER", "NETRA VC");
        screenChild(w, "V1", "TEACHER");
        screenChild(w, "V2", "ANGANWADI WORKER");
        screenChild(w, "V3", "TEACHER");
        // Changing the description of AWW makes V2's screener, ANGANWADI WORKER, fail its lookup
        // during Save.
        t->db().exec("UPDATE ScreenedbyType SET Description = 'AWW WORKER' WHERE Type_Code = 'AWW'");

        msgs.expectStartsWith("3021--");
        w.Command2->click();
        QVERIFY(msgs.done());
        verifyDashedError(msgs);
        // None is written, V1 included, although it comes before the failing child.
        for (const QString no : {"V1", "V2", "V3"})
            QCOMPARE(screeningOf(t->db(), no), unscreened());
        QCOMPARE(pendingNumbers(w), (QStringList{"V1", "V2", "V3"}));
        // The batch stays open: Save is usable, Add is not, and the place boxes stay locked.
        QVERIFY(w.Command2->isEnabled() && !w.Command1->isEnabled());
        QVERIFY(!w.Combo4->isEnabled() && !w.Combo5->isEnabled() && !w.Combo1->isEnabled());

        // With the description restored, the retried Save can look the code up.
        t->db().exec("UPDATE ScreenedbyType SET Description = 'ANGANWADI WORKER' WHERE Type_Code = 'AWW'");
        msgs.expect("Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        // Four screened: the seeded one plus the three in the batch, each written once.
        QCOMPARE(screenedCount(t->db()), 4);
        // AWW is the code stored for ANGANWADI WORKER.
        QCOMPARE(screeningOf(t->db(), "V2").mid(0, 2), (QStringList{"Y", "AWW"}));
        verifyIdle(w);
    }

    // Another operator deleted one child and screened another while the batch
    // was open: Save names both and writes nothing until they are taken off.
    void saveRefusesChildrenGoneOrScreenedMeanwhile()
    {
        TAMBERLO_FRESH_DB(t);
        const ScreeningWorld world = seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        listChildren(w, "VISION CENTER", "NETRA VC");
        for (const QString no : {"V1", "V2", "V3"})
            screenChild(w, no);
        // A second named connection plays the other operator, working on the same database while
        // the batch is open.
        const Db other = t->connect("other_operator");
        other.exec("DELETE FROM Enroll_Master WHERE Enroll_No = 'V2'");
        // saveScreenings is called directly with user code 99, and saved() must report success.
        QVERIFY(records::saveScreenings(other, {{"V3", "TEACHER", "DEFECTED", "", "", "", "N", "OTHER", "VC"}},
                                        Today, "99")
                    .saved());

        // Both children are named, each with its reason, and the operator is told to remove them.
        msgs.expect("Nothing Saved.\nEnroll No. not found: V2\nAlready screened: V3\n"
                    "Remove them from the list and save again.",
                    Answer::Ok, "Vintaro");
        w.Command2->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(screeningOf(t->db(), "V1"), unscreened());
        // V3 keeps the other operator's screening, with D as its condition.
        QCOMPARE(screeningOf(t->db(), "V3").mid(0, 3), (QStringList{"Y", "T", "D"}));
        QCOMPARE(pendingNumbers(w), (QStringList{"V1", "V2", "V3"}));
        QVERIFY(w.Command2->isEnabled());

        // Rows are removed from the bottom up, row 2 (V3) before row 1 (V2), so the second index
        // still points at V2.
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes).expect("DO YOU WANT TO DELETE IT", Answer::Yes);
        clickRow(w.MSFlexGrid2, 2);
        clickRow(w.MSFlexGrid2, 1);
        msgs.expect("Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        // V1 is saved under the screen's user, while V3 still carries 99 from the other
        // connection.
        QCOMPARE(screeningOf(t->db(), "V1").value(10), world.userCode);
        QCOMPARE(screeningOf(t->db(), "V3").value(10), QString("99"));
        // The extra connection is closed by name before the test ends.
        closeConnection("other_operator");
    }

    // Removing the only pending row and then saving writes nothing, yet still confirms and returns
    // to idle.
    void saveWithEveryRowRemoved()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        listChildren(w, "VISION CENTER", "NETRA VC");
        screenChild(w, "V1");
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes);
        // Row 0 is the only pending row.
        clickRow(w.MSFlexGrid2, 0);
        msgs.expect("Record Saved");
        w.Command2->click();
        QVERIFY(msgs.done());
        // Still one, the seeded screened child.
        QCOMPARE(screenedCount(t->db()), 1);
        verifyIdle(w);
    }

    // Cancel, by Alt+N, drops the pending row and the half-entered second child without writing
    // anything.
    void cancelDropsTheBatch()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        listChildren(w, "VISION CENTER", "NETRA VC");
        w.Option3->click();
        screenChild(w, "V1");
        pick(w.Combo2, "V2");
        w.Text1->setText("TAILOR");
        w.Option2->click();
        w.Text5->setText("EYE HOSPITAL");
        accessKey(&w, Qt::Key_N, w.Command5);
        verifyIdle(w);
        QCOMPARE(QApplication::focusWidget(), w.Command1);
        // What the operator typed and chose stays.
        QCOMPARE(w.Combo8->currentText(), QString("PEMBREL 2016"));
        QCOMPARE(w.Text1->text(), QString("TAILOR"));
        QVERIFY(w.Option2->isChecked() && w.Option3->isChecked());
        QCOMPARE(w.Text5->text(), QString("EYE HOSPITAL"));
        // The count stays at the seeded one, so V1 was not written.
        QCOMPARE(screenedCount(t->db()), 1);
        QVERIFY(msgs.seen().isEmpty());
    }

    // Closing with Alt+C hides the screen while a row is pending and asks nothing.
    void closeLosesThePendingRowsSilently()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        std::unique_ptr<QWidget> screen = makeScreen(registerRecordScreens, "frmscreened");
        auto *w = qobject_cast<frmscreened *>(screen.get());
        showActive(w);
        listChildren(*w, "VISION CENTER", "NETRA VC");
        screenChild(*w, "V1");
        accessKey(w, Qt::Key_C, w->Command3);
        QVERIFY(!w->isVisible());
        QVERIFY(msgs.seen().isEmpty());
        QCOMPARE(screenedCount(t->db()), 1);
    }

    // A column of the pending list is as wide as its longest entry, wider than
    // its heading sets it where an entry needs it.
    void pendingColumnsShowEveryEntryWhole()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        listChildren(w, "VISION CENTER", "NETRA VC");
        // Widths are read after List and before any row, to compare with those after rows are
        // added.
        const int screenedBy = w.MSFlexGrid2->columnWidth(frmscreened::ScreenedBy);
        const int age = w.MSFlexGrid2->columnWidth(frmscreened::Age);
        screenChild(w, "V3", "OPHTHALMIC ASSISTANT");
        // The long name is typed after V3 is pending, so it appears only in V1's row.
        QTest::keyClicks(w.Text4, "dr. kamalakshi venkataraman");
        screenChild(w, "V1", "TEACHER");
        QCOMPARE(w.MSFlexGrid2->rowCount(), 2);
        const QFontMetrics metrics(w.MSFlexGrid2->font());
        for (int r = 0; r < w.MSFlexGrid2->rowCount(); ++r)
            for (int c = 0; c < frmscreened::Columns; ++c) {
                const QString cell = w.MSFlexGrid2->item(r, c)->text();
                // Every cell must fit with room to spare: the column is strictly wider than its
                // text.
                QVERIFY2(w.MSFlexGrid2->columnWidth(c) > metrics.horizontalAdvance(cell),
                         qPrintable(QStringLiteral("%1 is cut").arg(cell)));
            }
        // The long screener name in V1's row makes its column grow.
        QVERIFY(w.MSFlexGrid2->columnWidth(frmscreened::ScreenedBy) > screenedBy);
        QCOMPARE(w.MSFlexGrid2->columnWidth(frmscreened::Age), age); // its entries fit already
    }

    void keyRules()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        w.Command1->click();

        // The type cannot be left empty; no message.
        w.Combo4->setFocus();
        QTest::keyClick(w.Combo4, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Combo4);
        pick(w.Combo4, "VISION CENTER");
        QTest::keyClick(w.Combo4, Qt::Key_Tab);
        // Once a type is chosen, Tab moves on to the centre box.
        QCOMPARE(QApplication::focusWidget(), w.Combo5);

        // Typing in the school box changes nothing.
        pick(w.Combo1, "RAJPUR SCHOOL");
        w.Combo1->setFocus();
        QTest::keyClicks(w.Combo1, "gandhi");
        QCOMPARE(w.Combo1->currentText(), QString("RAJPUR SCHOOL"));

        for (QLineEdit *box : {w.Text1, w.Text2, w.Text3, w.Text4}) {
            box->setFocus();
            // Letters turn upper case, while the space and apostrophe are kept as typed.
            QTest::keyClicks(box, "abc d'e");
            QCOMPARE(box->text(), QString("ABC D'E"));
        }
        QVERIFY(msgs.seen().isEmpty());
    }

    void monthView()
    {
        TAMBERLO_FRESH_DB(t);
        seedScreeningWorld(t->db());
        ScriptedMessages msgs;
        frmscreened w(screenContext());
        showActive(&w);
        w.Command1->click();
        pick(w.Combo4, "VISION CENTER");

        // Command6 opens the month view.
        w.Command6->click();
        QVERIFY(w.MonthView1->isVisible());
        w.MonthView1->setSelectedDate(QDate(2026, 2, 14));
        // Return on the focused calendar takes its selection into the picker and closes the view.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w.MonthView1->isHidden());
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 14));

        w.Command6->click();
        // Emitting clicked acts as the operator's click on a day.
        Q_EMIT w.MonthView1->clicked(QDate(2026, 2, 20));
        QVERIFY(w.MonthView1->isHidden());
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 20));
        // Once a day is chosen, focus moves to the school box.
        QCOMPARE(QApplication::focusWidget(), w.Combo1);
        QVERIFY(msgs.seen().isEmpty());
    }

private:
    // One clock per test, held from init to cleanup.
    std::unique_ptr<FixedClock> clock_;
};

// Supplies main() with the QApplication the widgets need and runs every test slot.
QTEST_MAIN(TestScreened)
#include "tst_screened.moc"
