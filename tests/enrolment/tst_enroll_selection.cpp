/*
 * Qt Test cases for the selection block: the frmenroll combo boxes, and a SelectionBlock built
 * over a list screen's own boxes. Each test starts from a fresh database filled by seedWorld and
 * builds the screen. Command1_Click (Add) fills the lists first, then pick() chooses entries. The
 * programme box (Combo8) together with the type box (Combo6) decides what the centre box (Combo7)
 * and the school box (Combo1) list. The tests then check the lists, what the codes from
 * selection() return or throw, and where the focus may move when a box is empty. ScriptedMessages
 * answers the message boxes, and showActive is used wherever focus is checked.
 */
#include "EnrollFixture.h"

#include "common/SelectionBlock.h"

#include <QPushButton>

using namespace tamberlo;
using namespace tamberlo::test;

// The selection block as enrolment binds it (frmenroll's combo boxes), and as a
// list screen configures it (its own boxes, no school type).
class TestEnrollSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no programme chosen, picking a type empties both the centre list and the school list,
    // even though Add had filled the school list.
    void typeAWithoutProgrammeGivesEmptyLists()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        seedWorld(t->db());
        frmenroll w(screenContext());
        w.Command1_Click();
        QVERIFY(w.Combo1->count() > 0); // every school, from Add
        pick(w.Combo6, "ANGANWADI CENTER");
        QCOMPARE(w.Combo7->count(), 0);
        QCOMPARE(w.Combo1->count(), 0);
    }

    void programmeNarrowsCentresAndSchools()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        seedWorld(t->db());
        frmenroll w(screenContext());
        w.Command1_Click();
        // The seeded world has two programmes, listed in this order.
        QCOMPARE(items(w.Combo8), QStringList({"FUNDER 2020", "PEMBREL 2016"}));
        pick(w.Combo8, "FUNDER 2020");
        pick(w.Combo6, "SCHOOL");
        QCOMPARE(items(w.Combo7), QStringList({"RAJPUR"}));
        QCOMPARE(items(w.Combo1), QStringList({"RAJPUR SCHOOL"}));
        // The schools are filled in but none is preselected, so the index stays -1 until the user
        // picks one.
        QCOMPARE(w.Combo1->currentIndex(), -1);
        // Another programme changes nothing until the type is picked again.
        pick(w.Combo8, "PEMBREL 2016");
        // The new programme alone leaves the centre list as the earlier type pick built it. The
        // list is rebuilt only when the type is picked again on the next line.
        QCOMPARE(items(w.Combo7), QStringList({"RAJPUR"}));
        pick(w.Combo6, "ANGANWADI CENTER");
        QCOMPARE(items(w.Combo7), QStringList({"GANDHI NAGAR"}));
        QCOMPARE(items(w.Combo1), QStringList({"GANDHI SCHOOL"}));
    }

    // Vision centres and hospitals are no screening centres: their pick lists the
    // schools of a screening centre of the same name, if there is one.
    void visionCentrePickListsSchoolsOfItsNamesake_data()
    {
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("schools");
        QTest::newRow("a screening centre of that name") << "NETRA VC" << "VC1" << QStringList{"NETRA SCHOOL"};
        QTest::newRow("no screening centre of that name") << "DRISHTI VC" << "VC2" << QStringList{};
    }
    // Row "a screening centre of that name" picks NETRA VC from the seed, which yields NETRA
    // SCHOOL. Row "no screening centre of that name" picks DRISHTI VC, added below as VC2, and the
    // school list becomes empty.
    void visionCentrePickListsSchoolsOfItsNamesake()
    {
        QFETCH(QString, centre);
        QFETCH(QString, id);
        QFETCH(QStringList, schools);
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        const EnrolWorld world = seedWorld(t->db());
        addVisionCentre(t->db(), "VC2", "DRISHTI VC", world.places.block);
        frmenroll w(screenContext());
        w.Command1_Click();
        pick(w.Combo8, "PEMBREL 2016");
        pick(w.Combo6, "ANGANWADI CENTER");
        QCOMPARE(items(w.Combo1), QStringList({"GANDHI SCHOOL"}));
        pick(w.Combo6, "VISION CENTER");
        QCOMPARE(items(w.Combo7), QStringList({"DRISHTI VC", "NETRA VC"}));
        // Switching the type to vision centre rebuilds the centre list, but the school list keeps
        // the anganwadi result until a centre is picked.
        QCOMPARE(items(w.Combo1), QStringList({"GANDHI SCHOOL"}));
        pick(w.Combo7, centre);
        QCOMPARE(items(w.Combo1), schools);
        // GetVcode gives the picked vision centre's identifier, while GetACode throws DbError for
        // this pick.
        QCOMPARE(w.selection()->GetVcode(), id);
        QVERIFY_THROWS_EXCEPTION(DbError, w.selection()->GetACode());
    }

    void hospitalTypeListsHospitals()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        seedWorld(t->db());
        frmenroll w(screenContext());
        w.Command1_Click();
        pick(w.Combo6, "HOSPITAL");
        QCOMPARE(items(w.Combo7), QStringList({"ORLENFELD EYE HOSPITAL"}));
        pick(w.Combo7, "ORLENFELD EYE HOSPITAL");
        // With a hospital picked, its code is the seeded "1" and the location code is the letter
        // "H".
        QCOMPARE(w.selection()->GetHcode(), QString("1"));
        QCOMPARE(w.selection()->GetLocationCode(), QString("H"));
    }

    // Screening centres are unique only within a sankul: the centre picked is the
    // one whose schools are listed and whose identifier is given back.
    void centresOfOneNameStayApart()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        const EnrolWorld world = seedWorld(t->db());
        // A second sankul in the same block holds a second "GANDHI NAGAR" centre, and TWIN SCHOOL
        // belongs to that centre alone.
        const qint64 other = addSankul(t->db(), "SANKUL TWO", world.places.block);
        const qint64 twin = addScreeningCentre(t->db(), "GANDHI NAGAR", other);
        addSchool(t->db(), "SC7", "TWIN SCHOOL", world.places.block, twin);
        frmenroll w(screenContext());
        w.Command1_Click();
        pick(w.Combo8, "PEMBREL 2016");
        pick(w.Combo6, "ANGANWADI CENTER");
        QCOMPARE(items(w.Combo7), QStringList({"GANDHI NAGAR", "GANDHI NAGAR"}));
        // The list order of the two equal names is not fixed, so the twin is found through its
        // item data, which holds the centre id as an integer.
        const int second = w.Combo7->itemData(0).toLongLong() == twin ? 0 : 1;
        w.Combo7->setCurrentIndex(second);
        // setCurrentIndex does not emit activated, which QComboBox sends only on a user choice, so
        // the signal is emitted by hand to run the screen's reaction.
        Q_EMIT w.Combo7->activated(second);
        QCOMPARE(items(w.Combo1), QStringList({"TWIN SCHOOL"}));
        // The centre identifier is given back as a decimal string.
        QCOMPARE(w.selection()->GetACode(), QString::number(twin));
    }

    // A list screen whose type pick knows V, A and H only.
    void letterWithoutCentreListLeavesTheLists()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        seedWorld(t->db());
        QWidget screen;
        auto *programme = new QComboBox(&screen);
        auto *type = new QComboBox(&screen);
        auto *centre = new QComboBox(&screen);
        auto *school = new QComboBox(&screen);
        // The letters "VAH" limit the type letters this block reacts to, so it has no school type.
        SelectionBlock block(&screen, t->db(),
                             {.programme = programme, .type = type, .centre = centre, .school = school},
                             "VAH");
        block.GetProgrammeName();
        block.GetLocationName();
        block.GetSchool();
        pick(type, "VISION CENTER");
        pick(centre, "NETRA VC");
        // SCHOOL carries a letter outside "VAH", so the pick leaves the centre list and its
        // current entry alone, and GetVcode still gives VC1.
        pick(type, "SCHOOL");
        QCOMPARE(items(centre), QStringList({"NETRA VC"}));
        QCOMPARE(centre->currentText(), QString("NETRA VC"));
        QCOMPARE(block.GetVcode(), QString("VC1"));
    }

    void blockPickShowsItsPlaces()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        const Db &db = t->db();
        const EnrolWorld world = seedWorld(db);
        // A second chain whose district bears the same name as the first one's.
        const qint64 country = addCountry(db, "COUNTRY TWO");
        const qint64 state = addState(db, "STATE TWO", country);
        const qint64 district = addDistrict(db, "DISTRICT", state);
        const qint64 north = addBlock(db, "BLOCK NORTH", district);
        // District id 9999 has no row, so this block's chain cannot be resolved.
        addBlock(db, "ORPHAN", 9999); // its district row is missing
        frmenroll w(screenContext());
        w.Command1_Click();
        // The block list holds every block of both chains, the orphan included.
        QCOMPARE(items(w.Combo2), QStringList({"BLOCK", "BLOCK NORTH", "ORPHAN"}));

        pick(w.Combo2, "BLOCK NORTH");
        QCOMPARE(w.Combo3->currentText(), QString("DISTRICT"));
        QCOMPARE(w.Combo4->currentText(), QString("STATE TWO"));
        QCOMPARE(w.Combo5->currentText(), QString("COUNTRY TWO"));
        // The district box shows the name as its text while holding no items.
        QCOMPARE(w.Combo3->count(), 0);
        QCOMPARE(w.selection()->GetBlockCode(), north);
        // Both chains have a district called "DISTRICT", yet the code comes from the picked
        // block's own chain.
        QCOMPARE(w.selection()->GetDistrictCode(), district);
        QCOMPARE(w.selection()->GetStateCode(), state);
        QCOMPARE(w.selection()->GetCountryCode(), country);

        pick(w.Combo2, "BLOCK");
        QCOMPARE(w.Combo4->currentText(), QString("STATE"));
        QCOMPARE(w.selection()->GetDistrictCode(), world.places.district);

        // The fields keep the names of the block before; those are not the
        // orphan's places, so its codes cannot be given.
        pick(w.Combo2, "ORPHAN");
        QCOMPARE(w.Combo4->currentText(), QString("STATE"));
        // The boxes still show the previous block's names, so no district code can be found and
        // the lookup throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, w.selection()->GetDistrictCode());

        // EmptyBox clears the block list and the text of the place boxes.
        w.EmptyBox();
        QCOMPARE(w.Combo2->count(), 0);
        QCOMPARE(w.Combo3->currentText(), QString());
    }

    void nothingPickedFailsTheLookups()
    {
        TAMBERLO_FRESH_DB(t);
        ScriptedMessages msgs;
        seedWorld(t->db());
        frmenroll w(screenContext());
        w.Command1_Click();
        const SelectionBlock *s = w.selection();
        QVERIFY_THROWS_EXCEPTION(DbError, s->GetLocationCode());
        QVERIFY_THROWS_EXCEPTION(DbError, s->GetSchoolCode());
        QVERIFY_THROWS_EXCEPTION(DbError, s->GetBlockCode());
        QVERIFY_THROWS_EXCEPTION(DbError, s->GetVcode());
        // Unlike the other lookups, the programme code gives an empty string when nothing is
        // picked.
        QCOMPARE(s->GetProgrammeCode(), QString(""));
        try {
            s->GetSchoolCode();
        } catch (const DbError &e) {
            // The lookup error carries the number 3021.
            QCOMPARE(e.number(), 3021);
        }
    }

    // Type, centre and block cannot be left empty; Cancel can always be reached.
    void emptyFieldsCannotBeLeft_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("type") << "Combo6" << "Select Type !!!";
        // An empty centre box holds the focus without showing any message.
        QTest::newRow("centre") << "Combo7" << "";
        QTest::newRow("block") << "Combo2" << "Please Select Block !!!";
    }
    void emptyFieldsCannotBeLeft()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        auto *box = w.findChild<QComboBox *>(field);
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), box);

        // Every attempt shows the message again, by key or by mouse, also towards
        // the programme box.
        ScriptedMessages msgs;
        // Each attempt to leave the box costs one message. The centre case makes two attempts (Tab
        // and the Text1 click), and the others make a third, a click on the programme box.
        const int attempts = field == "Combo7" ? 2 : 3;
        for (int attempt = 0; attempt < attempts; ++attempt)
            if (!message.isEmpty())
                msgs.expect(message, Answer::Ok, "This Field Must be Necessary");
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::mouseClick(w.Text1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        if (field != "Combo7") {
            QTest::mouseClick(w.Combo8, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), box);
        }
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), message.isEmpty() ? 0 : attempts);
        for (const auto &seen : msgs.seen())
            QCOMPARE(seen.icon, Icon::Critical);

        // Command5 stays reachable from the trapped box, and clicking it returns the screen to
        // idle: Add is enabled again and the frame is disabled.
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        QVERIFY(w.Command1->isEnabled());
        QVERIFY(!w.Frame1->isEnabled());
    }

    // An empty centre list is mended in the programme and type boxes, which the
    // focus may always reach from the centre box.
    void emptyCentreListIsMendedAbove()
    {
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        pick(w.Combo6, "ANGANWADI CENTER");
        w.Combo7->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.Combo7, Qt::Key_Tab);
        // Tab cannot leave the empty centre box, but Backtab reaches the type box above it.
        QCOMPARE(QApplication::focusWidget(), w.Combo7);
        QTest::keyClick(w.Combo7, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.Combo6);
        w.Combo7->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w.Combo8, Qt::LeftButton); // its list opens
        // Clicking the programme box opens its popup, so the focus lands in the popup's view.
        QCOMPARE(QApplication::focusWidget(), w.Combo8->view());
        w.Combo8->hidePopup();
        pick(w.Combo8, "PEMBREL 2016");
        pick(w.Combo6, "ANGANWADI CENTER");
        // Choosing a programme and then the type again fills the centre list, and no message was
        // shown on the way.
        QCOMPARE(items(w.Combo7), QStringList({"GANDHI NAGAR"}));
        QVERIFY(msgs.seen().isEmpty());
    }

    void pickedFieldsCanBeLeft()
    {
        TAMBERLO_FRESH_DB(t);
        seedWorld(t->db());
        frmenroll w(screenContext());
        showActive(&w);
        w.Command1_Click();
        ScriptedMessages msgs;
        w.Combo6->setFocus(Qt::TabFocusReason);
        pick(w.Combo6, "HOSPITAL");
        QTest::keyClick(w.Combo6, Qt::Key_Tab);
        // Once a value is picked, Tab moves on from type to centre and then from centre to school.
        QCOMPARE(QApplication::focusWidget(), w.Combo7);
        pick(w.Combo7, "ORLENFELD EYE HOSPITAL");
        QTest::keyClick(w.Combo7, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Combo1);
        QVERIFY(msgs.seen().isEmpty());
    }
};

// QTEST_MAIN provides main() for this test object. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TestEnrollSelection)
#include "tst_enroll_selection.moc"
