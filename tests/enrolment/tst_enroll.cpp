/*
 * Drives the child enrolment screen frmenroll end to end against a fresh, seeded database in every
 * test, with a FixedClock set to Today at 10:00 for the length of each test. Each test seeds the
 * world with seedWorld and queues the message boxes it expects in ScriptedMessages, in the order
 * they must appear. It then works the form through its buttons, typed keys and enterChild.
 * Afterwards it checks widget state, focus, message icons and titles, and what reached
 * Enroll_Master and the ENROLL_NO running counter. One test calls enrolment::enrol directly to
 * show the store itself refuses bad rows, with no screen involved.
 */
#include "EnrollFixture.h"

#include "common/Dates.h"
#include "enrolment/EnrolChild.h"
#include "enrolment/Register.h"

#include <QLocale>
#include <QSqlRecord>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// The one date every test is pinned to: the clock in init, the expected date box value and
// caption, and the calendar cases. For example, Left then Return in the calendar expects
// Today.addDays(-1), 2026-03-08.
const QDate Today(2026, 3, 9);

QSqlRecord enrolmentRow(const Db &db, const QString &enrollNo)
{
    // Exactly one row must match: zero or several stop the whole run through qFatal, so a later
    // QCOMPARE never reads fields from an empty record.
    const QList<QSqlRecord> rows = db.rows("SELECT * FROM Enroll_Master WHERE Enroll_No = ?", {enrollNo});
    if (rows.size() != 1)
        qFatal("no enrolment %s", qPrintable(enrollNo));
    return rows.first();
}

// Saves with Yes to the confirmation and expects the saved notice.
void save(frmenroll &w, ScriptedMessages &msgs)
{
    // The confirmation must come before the saved notice, so the entry has to pass every check;
    // any other message first would not match this script.
    msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?");
    msgs.expect("This Record Saved", Answer::Ok, "Saved");
    w.Command2_Click();
}

} // namespace

class TestEnroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row, so each row gets its own
    // clock, and cleanup drops it before the next.
    void init() { clock_ = std::make_unique<FixedClock>(QDateTime(Today, QTime(10, 0))); }
    void cleanup() { clock_.reset(); }

    // Builds the screen through the registry by its name rather than constructing it, then checks
    // the idle state: only Command1 and Command3 usable, the entry frame shut and the calendar
    // hidden.
    void opensFromTheRegistryIdle()
    {
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        std::unique_ptr<QWidget> screen = makeScreen(registerEnrolmentScreens, "frmenroll");
        QVERIFY(screen);
        auto *w = qobject_cast<frmenroll *>(screen.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Enroll Child"));
        QVERIFY(w->Command1->isEnabled() && w->Command3->isEnabled());
        QVERIFY(!w->Command2->isEnabled() && !w->Command5->isEnabled());
        QVERIFY(!w->Frame1->isEnabled());
        QVERIFY(w->MonthView1->isHidden());
        QCOMPARE(w->DTPicker1->date(), Today);
        QCOMPARE(w->Frame4->title(),
                 "List of Enroll Child On " + shortDateText(Today));
        // A fresh grid holds one empty row; after a school without enrolments is picked it holds
        // none, as later tests show.
        QCOMPARE(w->gridModel()->rowCount(), 1); // the heading and one empty row
        QCOMPARE(w->gridModel()->headerData(1, Qt::Horizontal).toString(), QString("Child Name"));
        QVERIFY(w->Option1->isChecked() && w->Option3->isChecked());
    }

    void addFillsTheListsAndEntersEntry()
    {
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        // Command1 opens entry: it fills the type, school and block lists in alphabetical order
        // and puts the focus on Combo8. Command5 then returns the screen to the idle button state.
        w.Command1->click();
        QVERIFY(w.Frame1->isEnabled());
        QVERIFY(w.Command2->isEnabled() && w.Command5->isEnabled() && !w.Command1->isEnabled());
        QCOMPARE(items(w.Combo6), QStringList({"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(items(w.Combo1),
                 QStringList({"GANDHI SCHOOL", "HOSPITAL SCHOOL", "NETRA SCHOOL", "RAJPUR SCHOOL"}));
        QCOMPARE(items(w.Combo2), QStringList({"BLOCK"}));
        QCOMPARE(w.Combo8->count(), 2);
        QCOMPARE(QApplication::focusWidget(), w.Combo8);

        w.Command5->click();
        QVERIFY(w.Command1->isEnabled() && !w.Command2->isEnabled() && !w.Frame1->isEnabled());
    }

    // Schools whose names begin alike can be told apart: the box shows the whole
    // chosen name, and its list each whole name.
    void schoolNamesThatBeginAlikeCanBeToldApart()
    {
        TAMBERLO_FRESH_DB(t);
        const EnrolWorld world = seedWorld(t->db());
        const QString north = "SHREE SARASWATI VIDYA MANDIR PRIMARY SCHOOL NORTH WING";
        const QString south = "SHREE SARASWATI VIDYA MANDIR PRIMARY SCHOOL SOUTH WING";
        addSchool(t->db(), "SC8", north, world.places.block, world.gandhi);
        addSchool(t->db(), "SC9", south, world.places.block, world.gandhi);
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        // At this width Combo1 must show the whole chosen south name with more than 20 pixels to
        // spare. Its popup list must also be wider than the north name, so the two names can be
        // told apart where they differ near their ends.
        w.resize(1016, 680); // maximized in the main window of a 1024 by 768 screen
        showActive(&w);
        w.Command1->click();
        pick(w.Combo1, south);
        const QFontMetrics fm(w.Combo1->font());
        QVERIFY2(w.Combo1->width() > fm.horizontalAdvance(south) + 20,
                 qPrintable(QString::number(w.Combo1->width())));

        w.Combo1->showPopup();
        QVERIFY(w.Combo1->view()->isVisible());
        QVERIFY(w.Combo1->view()->width() > QFontMetrics(w.Combo1->view()->font()).horizontalAdvance(north));
        w.Combo1->hidePopup();
    }

    void keyRulesOfTheBoxes()
    {
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        // Typed letters in Text1 and Text2 come out upper case.
        w.Command1_Click();
        QTest::keyClicks(w.Text1, "ravi k");
        QCOMPARE(w.Text1->text(), QString("RAVI K"));
        QTest::keyClicks(w.Text2, "mohan");
        QCOMPARE(w.Text2->text(), QString("MOHAN"));
        w.Text3->setFocus();
        // Text3 takes digits only and at most two of them. In "1a" the "a" is refused with this
        // single message. From "23" only the "2" fits, giving "12", and the "3" is dropped without
        // a second message.
        msgs.expect("Enter Number Only", Answer::Ok, "Wrong Entry");
        QTest::keyClicks(w.Text3, "1a");
        QCOMPARE(w.Text3->text(), QString("1"));
        QTest::keyClicks(w.Text3, "23");
        QCOMPARE(w.Text3->text(), QString("12")); // at most two characters
        // Text7 stops at ten characters, so an eleventh digit is dropped.
        QTest::keyClicks(w.Text7, "98765432109");
        QCOMPARE(w.Text7->text(), QString("9876543210"));
        QVERIFY(msgs.done());
    }

    // Required fields, in order, each with its message and the focus on its field.
    void validation_data()
    {
        // Each row fills the form and names the one message that the save must stop on, its title
        // and the box that must get the focus. An empty message means the entry passes and the
        // save is declined at the confirmation.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("going");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // Blank rows use spaces on purpose, showing that a value made only of whitespace counts as
        // blank.
        const QString blank = "Blank Entry Not Allowed";
        const QString S = "NETRA SCHOOL", V = "VISION CENTER";
        QTest::newRow("no name") << " " << "" << "" << "" << true << S << V
                                 << "Please Enter Child Name" << blank << "Text1";
        QTest::newRow("no parent") << "RAVI" << "  " << "" << "" << true << S << V
                                   << "Please Enter Father/Mother Name" << blank << "Text2";
        QTest::newRow("no age") << "RAVI" << "MOHAN" << " " << "" << true << S << V
                                << "Please Enter Age" << blank << "Text3";
        QTest::newRow("class of blanks") << "RAVI" << "MOHAN" << "8" << "  " << true << S << V
                                         << "Please Enter Class" << blank << "Text4";
        QTest::newRow("no school") << "RAVI" << "MOHAN" << "8" << "3" << true << "" << V
                                   << "Please Select School/Center Name" << blank << "Combo1";
        QTest::newRow("no type") << "RAVI" << "MOHAN" << "8" << "3" << true << S << ""
                                 << "Please Select type" << blank << "Combo6";
        // A child not going to school needs neither class nor school, so this row passes every
        // check.
        QTest::newRow("not going: no class, no school") << "RAVI" << "MOHAN" << "8" << "" << false << ""
                                                        << V << "" << "" << "";
        // Reached by the Save key, without leaving the box.
        QTest::newRow("age 21") << "RAVI" << "MOHAN" << "21" << "3" << true << S << V
                                << "Please Check Age" << "Vintaro" << "Text3";
        QTest::newRow("age 1.5") << "RAVI" << "MOHAN" << "1.5" << "3" << true << S << V
                                 << "Please Check Age" << "Vintaro" << "Text3";
        QTest::newRow("class 13") << "RAVI" << "MOHAN" << "8" << "13" << true << S << V
                                  << "Please Check Class" << "Vintaro" << "Text4";
        // GANDHI SCHOOL under the SCHOOL type is refused after all fields are filled, with the
        // focus sent to the type box.
        QTest::newRow("school type") << "RAVI" << "MOHAN" << "8" << "3" << true << "GANDHI SCHOOL" << "SCHOOL"
                                     << "Children Cannot be Enrolled Under This Type" << "Vintaro"
                                     << "Combo6";
    }
    void validation()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QString, age);
        QFETCH(QString, cls);
        QFETCH(bool, going);
        QFETCH(QString, school);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        // The centre follows the type: NETRA VC for a vision centre, GANDHI NAGAR for a school,
        // none otherwise. So the no-type row also has no centre.
        const QString centre = type == "VISION CENTER" ? "NETRA VC" : type == "SCHOOL" ? "GANDHI NAGAR" : "";
        enterChild(w, {.type = type, .centre = centre,
                       .school = school, .name = name, .parent = parent, .age = age, .cls = cls,
                       .going = going});
        // With no failing check the confirmation is answered No, so this path also writes nothing.
        if (message.isEmpty()) {
            msgs.expect("Are You Sure Want to Save it", Answer::No);
        } else {
            msgs.expect(message, Answer::Ok, title);
        }
        w.Command2_Click();
        QVERIFY(msgs.done());
        // Only one message appears: the first failing check stops the save before any later check
        // runs.
        QCOMPARE(msgs.seen().size(), 1);
        if (!message.isEmpty()) {
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            // Range checks ("Please Check ...") under the non-blank title use the exclamation
            // icon. Blank entries and the school-type refusal use the critical icon.
            QCOMPARE(msgs.last().icon, title == "Vintaro" && message.startsWith("Please Check")
                                           ? Icon::Exclamation
                                           : Icon::Critical);
        }
        // The counter stays at its seeded 1, so a refused save takes no number and Save stays
        // usable.
        QCOMPARE(enrolments(t->db()), 0);
        QCOMPARE(enrollCounter(t->db()), 1);
        QVERIFY(w.Command2->isEnabled());
    }

    // Age above 20 (or not a whole number) and class above 12 cannot be left:
    // every attempt shows the message again, and a click on Save saves nothing.
    void outOfRangeCannotBeLeft_data()
    {
        // For "." the right value is empty, because an empty age may be left; it is caught later
        // as a blank entry only at save time.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("message");
        QTest::newRow("age 21") << "Text3" << "21" << "20" << "Please Check Age";
        QTest::newRow("age 1.5") << "Text3" << "1.5" << "1" << "Please Check Age";
        QTest::newRow("age .") << "Text3" << "." << "" << "Please Check Age";
        QTest::newRow("class 13") << "Text4" << "13" << "12" << "Please Check Class";
    }
    void outOfRangeCannotBeLeft()
    {
        QFETCH(QString, box);
        QFETCH(QString, wrong);
        QFETCH(QString, right);
        QFETCH(QString, message);
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        enterChild(w, {});
        // The box is looked up by its object name, so one body serves both the age and the class
        // rows.
        auto *field = w.findChild<QLineEdit *>(box);
        field->setFocus(Qt::MouseFocusReason);
        field->clear();
        QTest::keyClicks(field, wrong);

        // Two identical messages are queued: one for the Tab and one for the click on Save, which
        // tries to take the focus away again.
        msgs.expect(message, Answer::Ok, "Vintaro").expect(message, Answer::Ok, "Vintaro");
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field);
        // The mouse press is turned back at the box: the focus stays and no enrolment is written.
        QTest::mouseClick(w.Command2, Qt::LeftButton); // the click does not reach Save
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), 2);
        QCOMPARE(msgs.last().icon, Icon::Exclamation);
        QCOMPARE(enrolments(t->db()), 0);

        // Once corrected, Tab leaves the box with no further message, so the count of seen
        // messages stays at two.
        field->clear();
        QTest::keyClicks(field, right);
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != field);
        QCOMPARE(msgs.seen().size(), 2);
    }

    // Each kind of location type writes its own columns.
    void savesEachLocationType_data()
    {
        // The enrolment number is the type's letter followed by the counter's first value: A1, V1
        // or H1.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<bool>("going");
        QTest::addColumn<QString>("school"); // picked when not empty
        QTest::addColumn<QString>("enrollNo");
        QTest::addColumn<QString>("centreId"); // empty: the screening centre GANDHI NAGAR
        QTest::addColumn<QString>("schoolId"); // empty: not written
        const QString A = "ANGANWADI CENTER", V = "VISION CENTER", H = "HOSPITAL";
        const QString hospital = "ORLENFELD EYE HOSPITAL";
        // Anganwadi rows leave centreId empty, so the body expects the seeded GANDHI NAGAR centre.
        QTest::newRow("anganwadi") << A << "GANDHI NAGAR" << true << "GANDHI SCHOOL" << "A1" << "" << "SC1";
        // An anganwadi enrolment always stores its school.
        QTest::newRow("anganwadi, not going") << A << "GANDHI NAGAR" << false << "GANDHI SCHOOL" << "A1" << ""
                                              << "SC1";
        QTest::newRow("vision, going") << V << "NETRA VC" << true << "NETRA SCHOOL" << "V1" << "VC1" << "SC3";
        // A vision child not going to school stores no school, even when one was picked in the
        // next row.
        QTest::newRow("vision, not going") << V << "NETRA VC" << false << "" << "V1" << "VC1" << "";
        QTest::newRow("vision, not going, school picked") << V << "NETRA VC" << false << "NETRA SCHOOL"
                                                          << "V1" << "VC1" << "";
        // The hospital rows expect Center_ID "1" for the hospital centre.
        QTest::newRow("hospital, going") << H << hospital << true << "HOSPITAL SCHOOL" << "H1" << "1" << "SC4";
        QTest::newRow("hospital, not going") << H << hospital << false << "" << "H1" << "1" << "";
    }
    void savesEachLocationType()
    {
        QFETCH(QString, type);
        QFETCH(QString, centre);
        QFETCH(bool, going);
        QFETCH(QString, school);
        QFETCH(QString, enrollNo);
        QFETCH(QString, centreId);
        QFETCH(QString, schoolId);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const EnrolWorld world = seedWorld(db);
        // Only anganwadi enrolments fill the month, days, mobile, programme and user columns
        // checked below.
        const bool anganwadi = type.startsWith("ANGANWADI");
        if (centreId.isEmpty())
            centreId = QString::number(world.gandhi);
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        // A date other than Today proves that Enroll_Date comes from the date box and not from the
        // clock.
        const QDate chosen(2026, 2, 27);
        w.DTPicker1->setDate(chosen);
        // Padded input shows how values are cleaned before storing: "  SITA  " becomes "SITA",
        // "RAMA " becomes "RAMA", "07" becomes 7 and "5 " becomes "5". With male false the gender
        // is stored as F.
        enterChild(w, {.type = type, .centre = centre, .school = school,
                       .name = "  SITA  ", .parent = "RAMA ", .age = "07", .cls = going ? "4" : "",
                       .male = false, .going = going, .month = "5 ", .days = "12", .mobile = "9876543210"});
        save(w, msgs);
        QVERIFY(msgs.done());

        const QSqlRecord r = enrolmentRow(db, enrollNo);
        QCOMPARE(r.value("Child_Name").toString(), QString("SITA"));
        QCOMPARE(r.value("Fname").toString(), QString("RAMA"));
        QCOMPARE(r.value("Age").toInt(), 7);
        QCOMPARE(r.value("Gender").toString(), QString("F"));
        QCOMPARE(r.value("Class").toString(), going ? QString("4") : QString(""));
        QCOMPARE(r.value("Center_ID").toString(), centreId);
        QCOMPARE(r.value("Block_Code").toLongLong(), world.places.block);
        QCOMPARE(r.value("District_Code").toLongLong(), world.places.district);
        QCOMPARE(r.value("State_Code").toLongLong(), world.places.state);
        QCOMPARE(r.value("Country_Code").toLongLong(), world.places.country);
        QCOMPARE(r.value("Enroll_Date").toDate(), chosen);
        // School_ID is NULL exactly when no school is expected, not just an empty string.
        QCOMPARE(r.value("School_ID").isNull(), schoolId.isEmpty());
        QCOMPARE(r.value("School_ID").toString(), schoolId);
        QCOMPARE(r.value("School_Going").toString(), going ? QString("Y") : QString("N"));
        // Location_ID holds the letter at the start of the enrolment number.
        QCOMPARE(r.value("Location_ID").toString(), enrollNo.left(1));
        QCOMPARE(r.value("Screened").toString(), QString("N"));
        // Months, days, mobile, programme and user: anganwadi enrolments only.
        for (const char *column : {"Month", "Days", "Mobile", "Programme_Code", "EnrollEntry"})
            QCOMPARE(r.value(column).isNull(), !anganwadi);
        if (anganwadi) {
            QCOMPARE(r.value("Month").toString(), QString("5"));
            QCOMPARE(r.value("Days").toString(), QString("12"));
            QCOMPARE(r.value("Mobile").toString(), QString("9876543210"));
            QCOMPARE(r.value("Programme_Code").toString(), QString("Pembrel2016"));
            QCOMPARE(r.value("EnrollEntry").toString(), QString::number(world.user));
        }
        // One successful save moves the counter from 1 to 2.
        QCOMPARE(enrollCounter(db), 2);
        // The grid lists the chosen school's children.
        QCOMPARE(w.gridModel()->rowCount(), schoolId.isEmpty() ? 0 : 1);
        if (!schoolId.isEmpty())
            QCOMPARE(w.gridModel()->enrollNo(0), enrollNo);
    }

    // After a save the next child keeps programme, type, centre, school and date.
    void saveKeepsThePlaceForTheNextChild()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedWorld(db);
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        w.DTPicker1->setDate(QDate(2026, 1, 5));
        // The next child must keep programme, type, centre, school and date, so all of them are
        // set here and not left at defaults.
        enterChild(w, {.programme = "PEMBREL 2016", .type = "ANGANWADI CENTER", .centre = "GANDHI NAGAR",
                       .school = "GANDHI SCHOOL", .male = false, .going = false, .month = "3",
                       .days = "4", .mobile = "99"});
        save(w, msgs);

        QCOMPARE(w.Combo8->currentText(), QString("PEMBREL 2016"));
        QCOMPARE(w.Combo6->currentText(), QString("ANGANWADI CENTER"));
        QCOMPARE(w.Combo7->currentText(), QString("GANDHI NAGAR"));
        QCOMPARE(w.Combo1->currentText(), QString("GANDHI SCHOOL"));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 1, 5));
        // Every detail box, up to the mobile number, is emptied for the next child.
        for (QLineEdit *box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6, w.Text7})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(w.Option1->isChecked() && w.Option3->isChecked());
        // The block list is kept but left with no selection and Combo3 is cleared, so the block
        // must be picked again before the next save.
        QCOMPARE(items(w.Combo2), QStringList({"BLOCK"}));
        QCOMPARE(w.Combo2->currentIndex(), -1);
        QCOMPARE(w.Combo3->currentText(), QString());
        QVERIFY(w.Command2->isEnabled() && w.Command5->isEnabled() && !w.Command1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), w.Text1);

        // The next child needs only its own details and the block.
        w.Text1->setText("GITA");
        w.Text2->setText("HARI");
        w.Text3->setText("5");
        w.Text4->setText("1");
        pick(w.Combo2, "BLOCK");
        save(w, msgs);
        QVERIFY(msgs.done());
        // The second child gets A2 from the same counter.
        QCOMPARE(db.requiredScalar("SELECT Child_Name FROM Enroll_Master WHERE Enroll_No = 'A2'").toString(),
                 QString("GITA"));
        QCOMPARE(w.gridModel()->rowCount(), 2);
    }

    // One counter serves every letter.
    void consecutiveNumbersAcrossLetters()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedWorld(db);
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        // Default details make a vision centre child named RAVI, numbered V1.
        enterChild(w, {});
        save(w, msgs);
        // The anganwadi child gets A2, not A1, because the counter does not restart for a new
        // letter.
        enterChild(w, {.type = "ANGANWADI CENTER", .centre = "GANDHI NAGAR", .school = "GANDHI SCHOOL",
                       .name = "GITA"});
        save(w, msgs);
        QVERIFY(msgs.done());
        QCOMPARE(db.requiredScalar("SELECT Child_Name FROM Enroll_Master WHERE Enroll_No = 'V1'").toString(),
                 QString("RAVI"));
        QCOMPARE(db.requiredScalar("SELECT Child_Name FROM Enroll_Master WHERE Enroll_No = 'A2'").toString(),
                 QString("GITA"));
        QCOMPARE(enrollCounter(db), 3);
    }

    // A failed insert takes no number: the counter stays and the boxes stay, and
    // the next save issues the number the failed one would have had.
    void failedInsertRaisesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const EnrolWorld world = seedWorld(db);
        // A row already numbered V1 makes the screen's insert collide, since the counter still
        // gives 1.
        addEnrolment(db, {.enrollNo = "V1", .places = world.places}); // holds the next number
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        enterChild(w, {});
        // The error text is not fixed, so any message is accepted after Yes and only its title and
        // icon are checked.
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expectStartsWith("");
        w.Command2_Click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // After the failure the counter stays at 1, only the seeded row exists, and the typed
        // details and block remain for another try.
        QCOMPARE(enrollCounter(db), 1);
        QCOMPARE(enrolments(db), 1);
        QCOMPARE(w.Text1->text(), QString("RAVI"));
        QCOMPARE(w.Combo2->currentText(), QString("BLOCK"));
        QVERIFY(w.Command2->isEnabled());

        // With the collision removed, the same save succeeds as V1 and the counter reaches 2.
        db.exec("DELETE FROM Enroll_Master");
        save(w, msgs);
        QVERIFY(msgs.done());
        QCOMPARE(enrolmentRow(db, "V1").value("Child_Name").toString(), QString("RAVI"));
        QCOMPARE(enrollCounter(db), 2);
    }

    // Failures before the insert write nothing and take no number.
    void refusedOrFailedSavesWriteNothing_data()
    {
        // Kind 0 declines the confirmation. Kinds 1 to 3 answer Yes and then fail before the
        // insert.
        QTest::addColumn<int>("kind");
        QTest::newRow("No to the confirmation") << 0;
        QTest::newRow("anganwadi without a school") << 1;
        QTest::newRow("no centre picked") << 2;
        QTest::newRow("no block picked") << 3;
    }
    void refusedOrFailedSavesWriteNothing()
    {
        QFETCH(int, kind);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedWorld(db);
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        // A default Child passes validation, so each kind changes only what it needs to fail.
        Child c;
        if (kind == 1)
            c = {.type = "ANGANWADI CENTER", .centre = "GANDHI NAGAR", .school = "", .cls = "", .going = false};
        if (kind == 2)
            c.centre = "";
        if (kind == 3)
            c.block = "";
        enterChild(w, c);
        if (kind == 0) {
            msgs.expect("Are You Sure Want to Save it", Answer::No);
        } else {
            // Each failure after Yes must show a message beginning with this exact prefix.
            msgs.expect("Are You Sure Want to Save it", Answer::Yes).expectStartsWith("3021 ");
        }
        w.Command2_Click();
        QVERIFY(msgs.done());
        // In every kind nothing is written, no number is taken and the typed name stays.
        QCOMPARE(enrolments(db), 0);
        QCOMPARE(enrollCounter(db), 1);
        QCOMPARE(w.Text1->text(), QString("RAVI"));
    }

    // What the backends would take differently never reaches the table: a text
    // longer than its column, an enrolment without its letter, a date that is
    // no date. The store refuses it alike on every backend, naming the column,
    // and takes no number.
    void storeRefusesWhatBackendsTakeDifferently_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("name longer than its column") << "long name" << "Child_Name";
        QTest::newRow("no letter") << "no letter" << "Location_ID";
        QTest::newRow("impossible date") << "bad date" << "Enroll_Date";
    }
    void storeRefusesWhatBackendsTakeDifferently()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const EnrolWorld world = seedWorld(db);
        // A valid vision enrolment, with one fault added per row, sent straight to the store.
        enrolment::NewEnrolment e{.letter = "V", .childName = "RAVI", .fname = "RAJ", .age = 8, .gender = "M",
                                  .centreId = "VC1", .block = world.places.block, .district = world.places.district,
                                  .state = world.places.state, .country = world.places.country,
                                  .enrollDate = Today, .schoolId = "SC1"};
        if (fault == "long name")
            e.childName = QString(101, QLatin1Char('R'));
        else if (fault == "no letter")
            e.letter = "";
        else
            e.enrollDate = QDate(2026, 2, 30);
        // enrol must throw DbError whose description names the column; if it returns, the row
        // counts as written and the test fails.
        try {
            enrolment::enrol(db, enrolment::ColumnSet::WithSchool, e);
            QFAIL("the enrolment was written");
        } catch (const DbError &error) {
            QVERIFY2(error.description().contains(named), qPrintable(error.text()));
        }
        // The refusal leaves no row and the counter unchanged at 1.
        QCOMPARE(enrolments(db), 0);
        QCOMPARE(enrollCounter(db), 1);
    }

    void calendarLeftByKeys_data()
    {
        // Key and modifiers are stored as ints and cast back when sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("date"); // the date box's date afterwards
        QTest::addColumn<QString>("focus");
        const int none = Qt::NoModifier;
        // Return and keypad Enter take the day moved to. Escape keeps Today. Backtab moves the
        // focus out, which closes the calendar, keeps Today and leaves the focus elsewhere in the
        // form.
        QTest::newRow("return") << int(Qt::Key_Return) << none << Today.addDays(-1) << "DTPicker1";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Today.addDays(-1)
                                      << "DTPicker1";
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << Today << "DTPicker1";
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << Today << "elsewhere";
    }
    // The calendar opened by "..." from the keyboard is left by keys: Enter
    // takes the day moved to and Escape keeps the date, both back in the date
    // box; moving the focus away closes it too.
    void calendarLeftByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QDate, date);
        QFETCH(QString, focus);
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        // The calendar is opened with Space on Command4, so the focus starts inside the calendar
        // and keyboard handling is tested.
        w.Command4->setFocus();
        QTest::keyClick(w.Command4, Qt::Key_Space);
        QVERIFY(w.MonthView1->isVisible());
        QWidget *inView = QApplication::focusWidget();
        QVERIFY(w.MonthView1->isAncestorOf(inView));
        // Left moves the selected day one back, to Today minus one.
        QTest::keyClick(inView, Qt::Key_Left); // the day before
        // The row's key goes to whatever widget holds the focus inside the calendar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(w.MonthView1->isHidden());
        QCOMPARE(w.DTPicker1->date(), date);
        QWidget *now = QApplication::focusWidget();
        // After closing, the focus must stay inside the form and outside the calendar.
        QVERIFY(now && w.isAncestorOf(now) && !w.MonthView1->isAncestorOf(now));
        QCOMPARE(now == w.DTPicker1 || w.DTPicker1->isAncestorOf(now) ? QString("DTPicker1") : QString("elsewhere"),
                 focus);
        QVERIFY(msgs.seen().isEmpty());
    }

    void calendarSetsTheDate()
    {
        TAMBERLO_FRESH_DB(t);
        const EnrolWorld world = seedWorld(t->db());
        // One enrolment in SC1, so GANDHI SCHOOL lists one row before the date changes.
        addEnrolment(t->db(), {.enrollNo = "V7", .places = world.places, .schoolId = "SC1"});
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        pick(w.Combo1, "GANDHI SCHOOL");
        QCOMPARE(w.gridModel()->rowCount(), 1);
        const QString caption = w.Frame4->title();

        // Enter takes the calendar's date; caption and grid stay.
        w.Command4->click();
        QVERIFY(w.MonthView1->isVisible());
        // The selection is set directly and Return accepts it. The date changes but the caption
        // and grid keep showing the earlier date's list.
        w.MonthView1->setSelectedDate(QDate(2026, 2, 14));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w.MonthView1->isHidden());
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 14));
        QCOMPARE(w.Frame4->title(), caption);

        // A day click also sets the caption and fills the grid again: with no
        // school chosen, the heading row alone.
        w.Combo1->setCurrentIndex(-1);
        w.Command4->click();
        // Emitting clicked stands for a day click, which, unlike Return, also rewrites the caption
        // and refills the grid.
        Q_EMIT w.MonthView1->clicked(QDate(2026, 2, 20));
        QVERIFY(w.MonthView1->isHidden());
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 2, 20));
        QCOMPARE(w.Frame4->title(), "List of Enroll Child On " + shortDateText(QDate(2026, 2, 20)));
        QCOMPARE(w.gridModel()->rowCount(), 0);
        QVERIFY(msgs.seen().isEmpty());
    }

private:
    // The fixed clock for the running test, created in init and released in cleanup.
    std::unique_ptr<FixedClock> clock_;
};

QTEST_MAIN(TestEnroll)
#include "tst_enroll.moc"
