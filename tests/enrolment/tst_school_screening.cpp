/*
 * Qt Test cases for frmschool_screening, which saves one Screened_School row per school from three
 * typed names, a type and five counts. fixture() builds the places, two sankuls, three screening
 * centres and ten schools whose names hold pattern characters, then hands the database to
 * useDatabase. enter() presses Add (Command1) and fills the boxes. The save cases check the
 * confirmation and result boxes of Command3, the order of the checks, and the refusal of a second
 * row for a school, also when another connection inserts one meanwhile. The remaining cases cover
 * Cancel (Command2) and the type-ahead lists List1 to List3 under Text4 to Text6.
 */
#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "enrolment/Register.h"
#include "enrolment/frmschool_screening.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// Names get ids in this order, SC1 to SC10, so BETA SCHOOL at index 2 becomes SC3. The characters
// _ % [ * ? # let the search tests prove that names are matched as plain text.
const QStringList kSchools = {"ALPHA SCHOOL", "AMBER SCHOOL", "BETA SCHOOL", "BRAVO SCHOOL",
                              "A_B SCHOOL",   "A%B SCHOOL",   "A[1] SCHOOL", "A*STAR SCHOOL",
                              "A?Q SCHOOL",   "A#1 SCHOOL"};

// Owns the test database together with the ids that fixture() gives back, so the database lives as
// long as the Fixture.
struct Fixture
{
    std::unique_ptr<TestDb> db;
    Places places{};
    qint64 northSankul = 0, southSankul = 0;
    qint64 eastCentre = 0, eastCentreSouth = 0, westCentre = 0;
};

// Counts the saved screening rows, so a test can prove a refused save wrote nothing.
int screenedRows(const Db &db)
{
    return db.requiredScalar("SELECT COUNT(*) FROM Screened_School").toInt();
}

} // namespace

class TestSchoolScreening : public QObject
{
    Q_OBJECT

private:
    // Schools whose names hold characters that patterns treat specially, two
    // sankuls, and two screening centres of the same name in different sankuls.
    static Fixture fixture(std::unique_ptr<TestDb> t)
    {
        Fixture f;
        f.db = std::move(t);
        // The database is reached through f.db because t has just been moved into it.
        const Db &db = f.db->db();
        f.places = addPlaces(db);
        f.northSankul = addSankul(db, "NORTH SANKUL", f.places.block);
        f.southSankul = addSankul(db, "SOUTH SANKUL", f.places.block);
        f.eastCentre = addScreeningCentre(db, "EAST CENTRE", f.northSankul);
        // Two centres share the name EAST CENTRE, one in each sankul. Only the stored Center_ID
        // can tell them apart.
        f.eastCentreSouth = addScreeningCentre(db, "EAST CENTRE", f.southSankul);
        f.westCentre = addScreeningCentre(db, "WEST CENTRE", f.southSankul);
        for (int i = 0; i < kSchools.size(); ++i)
            addSchool(db, QString("SC%1").arg(i + 1), kSchools.at(i), f.places.block, f.eastCentre);
        useDatabase(db);
        return f;
    }

    // Add, then the three names as typed in full, the type and the counts.
    static void enter(frmschool_screening &w, const QString &school, const QString &sankul,
                      const QString &centre, const QString &type, const QStringList &counts = {})
    {
        // Add must come first, since the screen only takes an entry after it.
        w.Command1->click();
        w.Text4->setText(school);
        w.Text5->setText(sankul);
        w.Text6->setText(centre);
        // An empty type leaves the type box unset, which the "type" row of requiredEntries relies
        // on.
        if (!type.isEmpty())
            setCurrentEntry(w.Combo4, type);
        // Counts fill the boxes in this order: Text1 trained teachers, Text2 boys, Text3 girls,
        // Text7 screened boys, Text8 screened girls. Boxes beyond the given counts are left as
        // they are.
        QLineEdit *boxes[] = {w.Text1, w.Text2, w.Text3, w.Text7, w.Text8};
        for (int i = 0; i < counts.size(); ++i)
            boxes[i]->setText(counts.at(i));
    }

private Q_SLOTS:
    void openedFromTheRegistry()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        // The registry builds the screen from its name "frmschool_screening".
        std::unique_ptr<QWidget> w = makeScreen(registerEnrolmentScreens, "frmschool_screening");
        QVERIFY(qobject_cast<frmschool_screening *>(w.get()));
        QCOMPARE(w->windowTitle(), QString("School Screening"));
    }

    void opensIdleWithTodaysDate()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        // The fixed clock pins the date that DTPicker1 takes when the screen opens.
        FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        frmschool_screening w(screenContext());
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 3, 4));
        // Idle state: only Add (Command1) and Command4 are enabled, the type list is empty and
        // List1 is hidden.
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(!w.Command2->isEnabled());
        QVERIFY(!w.Command3->isEnabled());
        QVERIFY(w.Command4->isEnabled());
        QCOMPARE(w.Combo4->count(), 0);
        QCOMPARE(w.List1->count(), 0);
        QVERIFY(w.List1->isHidden());
    }

    void savesOneRowWithBlankCountsAsZero()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        ScriptedMessages msgs;
        frmschool_screening w(screenContext());
        // No counts are typed, so all five count boxes are blank when Save is pressed.
        enter(w, "BETA SCHOOL", "SOUTH SANKUL", "WEST CENTRE", "SCHOOL");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?")
            .expect("This Record Saved", Answer::Ok, "Saved");
        w.Command3->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().at(0).icon, Icon::Question);
        QCOMPARE(msgs.seen().at(1).icon, Icon::Information);

        const QList<QSqlRecord> rows = f.db->db().rows(
            "SELECT School_ID, Sankul_ID, Center_ID, Screening_Date, TNo_of_Boys, TNo_of_Girls, "
            "No_ofT_teacher, Screened_Boys, Screened_Girls, Location_ID FROM Screened_School");
        QCOMPARE(rows.size(), 1);
        const QSqlRecord &r = rows.first();
        // The row stores BETA SCHOOL as SC3, and the sankul and centre as typed, even though the
        // school itself lies under the north centre.
        QCOMPARE(r.value(0).toString(), QString("SC3"));
        QCOMPARE(r.value(1).toLongLong(), f.southSankul);
        QCOMPARE(r.value(2).toLongLong(), f.westCentre);
        QCOMPARE(r.value(3).toDate(), QDate(2026, 3, 4));
        // Columns 4 to 8 hold the five counts, and each blank one is stored as "0".
        for (int c = 4; c <= 8; ++c)
            QCOMPARE(r.value(c).toString(), QString("0"));
        // The type SCHOOL is stored as the location letter "S".
        QCOMPARE(r.value(9).toString(), QString("S"));

        // Back to idle: counts and type list empty, the names kept.
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(!w.Command3->isEnabled());
        QCOMPARE(w.Combo4->count(), 0);
        QVERIFY(w.Text2->text().isEmpty());
        QCOMPARE(w.Text4->text(), QString("BETA SCHOOL"));
        QCOMPARE(w.Text5->text(), QString("SOUTH SANKUL"));
        QCOMPARE(w.Text6->text(), QString("WEST CENTRE"));
    }

    void countsAreSavedAsTyped()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        ScriptedMessages msgs;
        frmschool_screening w(screenContext());
        enter(w, "ALPHA SCHOOL", "NORTH SANKUL", "WEST CENTRE", "VISION CENTER",
              {" 4 ", "120", "11O", "98", "about 100"});
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command3->click();
        QVERIFY(msgs.done());
        const QSqlRecord r = f.db->db().rows(
            "SELECT No_ofT_teacher, TNo_of_Boys, TNo_of_Girls, Screened_Boys, Screened_Girls, "
            "Location_ID FROM Screened_School").first();
        QCOMPARE(r.value(0).toString(), QString("4"));
        QCOMPARE(r.value(1).toString(), QString("120"));
        QCOMPARE(r.value(2).toString(), QString("11O"));
        QCOMPARE(r.value(3).toString(), QString("98"));
        QCOMPARE(r.value(4).toString(), QString("about 100"));
        // VISION CENTER is stored as "V".
        QCOMPARE(r.value(5).toString(), QString("V"));
    }

    void trainedTeacherBoxTakesNumbersOnly()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        showActive(w);
        w.Command1->click();
        w.Text1->setFocus();
        ScriptedMessages msgs;
        // "1.5" is accepted in the teacher box, because digits and the point get through its key
        // filter.
        QTest::keyClicks(w.Text1, "1.5");
        msgs.expect("Enter Number Only", Answer::Ok, "Wrong Entry");
        // "x" is refused with "Enter Number Only" and never reaches the box, which keeps the
        // focus.
        QTest::keyClicks(w.Text1, "x");
        QVERIFY(msgs.done());
        QCOMPARE(w.Text1->text(), QString("1.5"));
        QCOMPARE(QApplication::focusWidget(), w.Text1);
        QTest::keyClicks(w.Text2, "x");
        // The other count boxes take any key.
        QCOMPARE(w.Text2->text(), QString("x"));
    }

    void requiredEntries_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("sankul");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Names of blanks only, such as "  " and " ", count as empty.
        QTest::newRow("school") << "  " << "NORTH SANKUL" << "" << "Enter School Name" << "Text4";
        QTest::newRow("sankul") << "BETA SCHOOL" << "" << "" << "Select Sankul Name" << "Text5";
        QTest::newRow("centre") << "BETA SCHOOL" << "NORTH SANKUL" << " " << "Select Center Name"
                                << "Text6";
        QTest::newRow("type") << "BETA SCHOOL" << "NORTH SANKUL" << "WEST CENTRE" << "Select Type"
                              << "Combo4";
        QTest::newRow("unknown school") << "NO SUCH SCHOOL" << "NORTH SANKUL" << "WEST CENTRE"
                                        << "This School Name Does Not Exist" << "Text4";
        QTest::newRow("unknown sankul") << "BETA SCHOOL" << "NO SANKUL" << "WEST CENTRE"
                                        << "This Sankul Name Does Not Exist" << "Text5";
        // "EAST" is only a prefix, so it is not taken as a centre name.
        QTest::newRow("unknown centre") << "BETA SCHOOL" << "NORTH SANKUL" << "EAST"
                                        << "This Center Name Does Not Exist" << "Text6";
    }
    void requiredEntries()
    {
        QFETCH(QString, school);
        QFETCH(QString, sankul);
        QFETCH(QString, centre);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        showActive(w);
        const bool typeChosen = message != "Select Type";
        // Text1 is left blank and Text2 gets "7", so the test can see whether the count check had
        // run.
        enter(w, school, sankul, centre, typeChosen ? "SCHOOL" : QString(), {"", "7"});
        ScriptedMessages msgs;
        msgs.expect(message, Answer::Ok, "Vintaro");
        w.Command3->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(screenedRows(f.db->db()), 0);
        // The entry stays: Save still enabled, the typed count kept.
        QVERIFY(w.Command3->isEnabled());
        QCOMPARE(w.Text2->text(), QString("7"));
        // The check order follows from this. Empty names are refused before the counts are
        // touched. Blank counts then become "0", and only after that are the type and the
        // existence of the names checked. For example, the unknown-school row leaves Text1 and
        // Text8 at "0".
        if (message.startsWith("Select T") || message.contains("Does Not Exist")) {
            // The counts were checked first: the blank ones now read "0".
            QCOMPARE(w.Text1->text(), QString("0"));
            QCOMPARE(w.Text8->text(), QString("0"));
        } else {
            QVERIFY(w.Text1->text().isEmpty());
        }
    }

    void secondRowForASchoolIsRefused()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        ScriptedMessages msgs;
        frmschool_screening w(screenContext());
        enter(w, "BETA SCHOOL", "NORTH SANKUL", "WEST CENTRE", "SCHOOL");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command3->click();

        // The names stay after the save; another date does not make it new.
        w.DTPicker1->setDate(w.DTPicker1->date().addDays(7));
        w.Command1->click();
        setCurrentEntry(w.Combo4, "HOSPITAL");
        w.Text2->setText("30");
        msgs.expect("This Record Already Exist", Answer::Ok, "Duplicate");
        w.Command3->click();
        QVERIFY(msgs.done());
        // A duplicate is refused with an exclamation icon. The counts and the type list are
        // cleared and the screen goes back to idle, with the names still kept.
        QCOMPARE(msgs.last().icon, Icon::Exclamation);
        QCOMPARE(screenedRows(f.db->db()), 1);
        QVERIFY(w.Text2->text().isEmpty());
        QCOMPARE(w.Combo4->count(), 0);
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(!w.Command2->isEnabled());
        QVERIFY(!w.Command3->isEnabled());
        QCOMPARE(w.Text4->text(), QString("BETA SCHOOL"));
    }

    // Another operator registers the school while the question is open: the
    // save tests again with the table held, refuses, and writes nothing.
    void schoolRegisteredMeanwhileIsRefused()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        // A second, named connection stands in for another operator working at the same time.
        const Db other = f.db->connect("other_operator");
        ScriptedMessages msgs;
        // This hook runs while the confirmation box is up and inserts a row for SC3 through the
        // other connection.
        msgs.whileShown = [&](const ScriptedMessages::Seen &box) {
            if (box.text == "Are You Sure Want to Save it")
                addScreenedSchool(other, {.schoolId = "SC3", .sankulId = f.southSankul,
                                          .centreId = f.westCentre});
        };
        frmschool_screening w(screenContext());
        enter(w, "BETA SCHOOL", "NORTH SANKUL", "WEST CENTRE", "SCHOOL", {"2", "50", "40", "45", "38"});
        msgs.expect("Are You Sure Want to Save it", Answer::Yes)
            .expect("This Record Already Exist", Answer::Ok, "Duplicate");
        w.Command3->click();
        QVERIFY(msgs.done());
        // Only the other operator's row exists, with the south sankul, so the form itself wrote
        // nothing. The refusal also shows that the duplicate test goes by school, since the form
        // had the north sankul.
        QCOMPARE(screenedRows(f.db->db()), 1);
        QCOMPARE(f.db->db().requiredScalar("SELECT Sankul_ID FROM Screened_School").toLongLong(),
                 f.southSankul);
        // Releases the named connection opened for this test.
        closeConnection("other_operator");
    }

    void answeringNoDiscardsCountsAndType()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        ScriptedMessages msgs;
        frmschool_screening w(screenContext());
        enter(w, "BETA SCHOOL", "NORTH SANKUL", "WEST CENTRE", "SCHOOL", {"2", "50", "40", "45", "38"});
        // Answering No saves nothing, clears the counts and the type list, keeps the names and
        // returns the screen to idle.
        msgs.expect("Are You Sure Want to Save it", Answer::No);
        w.Command3->click();
        QVERIFY(msgs.done());
        QCOMPARE(screenedRows(f.db->db()), 0);
        for (QLineEdit *box : {w.Text1, w.Text2, w.Text3, w.Text7, w.Text8})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(w.Combo4->count(), 0);
        QCOMPARE(w.Text4->text(), QString("BETA SCHOOL"));
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(!w.Command3->isEnabled());
    }

    void cancelKeepsTheScreenedCounts()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        enter(w, "BETA SCHOOL", "NORTH SANKUL", "WEST CENTRE", "SCHOOL", {"2", "50", "40", "45", "38"});
        // Setting the school text already fills List1.
        QVERIFY(w.List1->count() > 0);
        w.Command2->click();
        for (QLineEdit *box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6})
            QVERIFY(box->text().isEmpty());
        QCOMPARE(w.Text7->text(), QString("45"));
        QCOMPARE(w.Text8->text(), QString("38"));
        QCOMPARE(w.List1->count(), 0);
        QCOMPARE(w.List2->count(), 0);
        QCOMPARE(w.List3->count(), 0);
        QCOMPARE(w.Combo4->currentText(), QString("SCHOOL"));
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(!w.Command3->isEnabled());
        w.Command1->click();
        QVERIFY(w.Text7->text().isEmpty());
        QVERIFY(w.Text8->text().isEmpty());
    }

    // The first name that begins with the typed text, compared as plain text.
    void typeAheadSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        // Typed text is matched whatever its case, with blanks around it ignored.
        QTest::newRow("small letters") << "b" << "BETA SCHOOL";
        QTest::newRow("longer") << "BR" << "BRAVO SCHOOL";
        QTest::newRow("blanks round") << " br" << "BRAVO SCHOOL";
        QTest::newRow("underscore") << "A_" << "A_B SCHOOL";
        QTest::newRow("percent") << "a%" << "A%B SCHOOL";
        QTest::newRow("bracket") << "A[" << "A[1] SCHOOL";
        QTest::newRow("star") << "A*" << "A*STAR SCHOOL";
        QTest::newRow("question mark") << "A?" << "A?Q SCHOOL";
        QTest::newRow("hash") << "A#" << "A#1 SCHOOL";
        QTest::newRow("no match") << "Q" << "";
        // "%" matches nothing, so it is not treated as a wildcard.
        QTest::newRow("pattern of every name") << "%" << "";
    }
    void typeAheadSearch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        w.Command1->click();
        QTest::keyClicks(w.Text4, typed);
        QVERIFY(!w.List1->isHidden());
        const QListWidgetItem *item = w.List1->currentItem();
        // A current item counts as the match only while it is also selected.
        QCOMPARE(item && item->isSelected() ? item->text() : QString(), selected);
        QTest::keyClick(w.Text4, Qt::Key_Return);
        // Return copies the selected name into the box and hides the list. With no match the box
        // becomes empty.
        QCOMPARE(w.Text4->text(), selected);
        QVERIFY(w.List1->isHidden());
    }

    void unmatchedTextKeepsTheLastSelection()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        w.Command1->click();
        QTest::keyClicks(w.Text4, "BR");
        QTest::keyClicks(w.Text4, "X");
        // Text that matches nothing keeps the last selected item, and Enter still takes it.
        QCOMPARE(w.List1->currentItem()->text(), QString("BRAVO SCHOOL"));
        QTest::keyClick(w.Text4, Qt::Key_Enter);
        QCOMPARE(w.Text4->text(), QString("BRAVO SCHOOL"));
    }

    void typingBeforeAddShowsAnEmptyList()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        QTest::keyClicks(w.Text5, "north");
        // Letters are turned into capitals as they are typed.
        QCOMPARE(w.Text5->text(), QString("NORTH"));
        QVERIFY(!w.List2->isHidden());
        // Before Add the list is shown but stays empty, so Return clears the box.
        QCOMPARE(w.List2->count(), 0);
        QTest::keyClick(w.Text5, Qt::Key_Return);
        QVERIFY(w.Text5->text().isEmpty());
        QVERIFY(w.List2->isHidden());
    }

    void deleteEmptiesTheWholeBox()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        w.Command1->click();
        QTest::keyClicks(w.Text6, "WEST");
        QVERIFY(!w.List3->isHidden());
        w.Text6->setCursorPosition(1);
        QTest::keyClick(w.Text6, Qt::Key_Delete);
        // Delete clears the whole box wherever the cursor is, and hides the list.
        QVERIFY(w.Text6->text().isEmpty());
        QVERIFY(w.List3->isHidden());
        // Enter in an empty box changes nothing.
        QTest::keyClick(w.Text6, Qt::Key_Return);
        QVERIFY(w.Text6->text().isEmpty());
    }

    // Down moves into the list; Enter there takes the chosen name. Of two centres
    // with one name, the one picked is the one stored.
    void pickedCentreIsTheOneStored()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        showActive(w);
        w.Command1->click();
        w.Text4->setText("BETA SCHOOL");
        w.Text5->setText("SOUTH SANKUL");
        setCurrentEntry(w.Combo4, "SCHOOL");
        w.Text6->setFocus();
        // "ea" matches both EAST CENTRE entries, and the first row becomes current.
        QTest::keyClicks(w.Text6, "ea");
        QCOMPARE(w.List3->currentRow(), 0);
        QTest::keyClick(w.Text6, Qt::Key_Down);
        // Down moves the focus from the box into the open list.
        QCOMPARE(QApplication::focusWidget(), w.List3);
        QTest::keyClick(w.List3, Qt::Key_Down);
        QCOMPARE(w.List3->currentRow(), 1);
        QTest::keyClick(w.List3, Qt::Key_Return);
        QCOMPARE(w.Text6->text(), QString("EAST CENTRE"));
        QVERIFY(w.List3->isHidden());
        // Return in the list takes the name, hides the list and gives the focus back to the box.
        QCOMPARE(QApplication::focusWidget(), w.Text6);

        // The two rows read the same, so the centre id in the item's UserRole data is what
        // decides. Which of the two centres is in row 1 is not fixed.
        const qint64 second = w.List3->item(1)->data(Qt::UserRole).toLongLong();
        QVERIFY(second == f.eastCentre || second == f.eastCentreSouth);
        ScriptedMessages msgs;
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        w.Command3->click();
        QVERIFY(msgs.done());
        // The id carried by the picked row is the one that gets saved.
        QCOMPARE(f.db->db().requiredScalar("SELECT Center_ID FROM Screened_School").toLongLong(), second);
    }

    void downDoesNothingWhileTheListIsHidden()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        showActive(w);
        w.Command1->click();
        w.Text5->setFocus();
        QTest::keyClick(w.Text5, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.Text5);
        // With the list hidden, Down keeps the focus in the box.
        QVERIFY(w.List2->isHidden());
    }

    void doubleClickPicksAName()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        showActive(w);
        w.Command1->click();
        QTest::keyClicks(w.Text5, "s");
        QListWidgetItem *south = w.List2->findItems("SOUTH SANKUL", Qt::MatchExactly).first();
        const QPoint at = w.List2->visualItemRect(south).center();
        QTest::mouseClick(w.List2->viewport(), Qt::LeftButton, {}, at);
        // A single click only selects the item, and the double click then takes SOUTH SANKUL and
        // hides the list.
        QTest::mouseDClick(w.List2->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.Text5->text(), QString("SOUTH SANKUL"));
        QVERIFY(w.List2->isHidden());
        QCOMPARE(QApplication::focusWidget(), w.Text5);
    }

    void listClosesWhenTheFocusMovesOn()
    {
        TAMBERLO_FRESH_DB(t);
        const Fixture f = fixture(std::move(t));
        frmschool_screening w(screenContext());
        showActive(w);
        w.Command1->click();
        w.Text4->setFocus();
        QTest::keyClicks(w.Text4, "AL");
        QVERIFY(!w.List1->isHidden());
        w.Text5->setFocus();
        QVERIFY(w.List1->isHidden());
        // Moving the focus hides the list and leaves the typed "AL" as it is, without completing
        // it.
        QCOMPARE(w.Text4->text(), QString("AL"));
    }
};

// QTEST_MAIN provides main() for this test object. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TestSchoolScreening)
#include "tst_school_screening.moc"
