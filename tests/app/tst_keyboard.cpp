// A working day entered from the keyboard alone: each data-entry screen is
// opened from its menu in the main window and driven from its first control to
// a saved record by the keys an operator presses (Tab, Shift+Tab, arrows, Space,
// Return, access keys), sent to whatever has the focus.

#include "records/ExamFixture.h"
#include "records/ScreeningFixture.h"

#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "app/MDIForm1.h"
#include "session/Installer.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

const QDate Today(2026, 3, 9);

QString focusName()
{
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<nothing>");
}

// The operator at the keyboard of the main window: every key goes where the
// focus is (an open menu first), as the keyboard sends it.
class Keyboard
{
public:
    explicit Keyboard(MDIForm1 &window) : window_(window) {}

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target(), key, modifiers);
    }
    void type(const QString &text) { QTest::keyClicks(target(), text); }
    void tab(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            press(Qt::Key_Tab);
    }
    void down(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            press(Qt::Key_Down);
    }
    void alt(Qt::Key key) { press(key, Qt::AltModifier); }

    // Opens a menu of the main window by its access key and chooses the item
    // with the arrow keys and Return.
    void chooseFromMenu(Qt::Key menuKey, QMenu *menu, QAction *item)
    {
        alt(menuKey);
        QTRY_VERIFY(menu->isVisible());
        for (int i = 0; i < 20 && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
    }

private:
    QWidget *target() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget *f = QApplication::focusWidget())
            return f;
        return &window_;
    }

    MDIForm1 &window_;
};

// Fails the test unless the focus is (or, after an access key's short press,
// comes) on the control of that name.
#define AT(name) QTRY_COMPARE(focusName(), QString(name))

QString text(const QSqlRecord &r, const char *column)
{
    return r.value(QString::fromLatin1(column)).toString().trimmed();
}

QSqlRecord onlyRow(const Db &db, const QString &sql, const QVariantList &values = {})
{
    const QList<QSqlRecord> rows = db.rows(sql, values);
    if (rows.size() != 1)
        qFatal("%lld rows for %s", qlonglong(rows.size()), qPrintable(sql));
    return rows.first();
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { clock_ = std::make_unique<FixedClock>(QDateTime(Today, QTime(9, 30))); }
    void cleanup()
    {
        window_.reset();
        clock_.reset();
    }

    void trainedPersonMaster()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_M, w->MNUMASTER, w->m3.at(5));
        AT("Command1"); // "&Add"
        keys.press(Qt::Key_Space);
        AT("Text2");
        keys.type("meera patel");
        keys.tab();
        AT("Combo2"); // type: ANGANWADI WORKER, TEACHER
        keys.down(2);
        keys.tab();
        AT("Combo1"); // the schools
        keys.down(2);
        keys.tab();
        AT("Option1"); // "&Male", chosen
        keys.press(Qt::Key_Right);
        keys.tab();
        AT("Combo3");
        keys.down();
        keys.tab();
        AT("Text3");
        keys.type("9812345678");
        keys.tab();
        AT("Combo4");
        keys.down();
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
        keys.alt(Qt::Key_S);
        QTRY_VERIFY(msgs.done());

        const QSqlRecord r = onlyRow(db, "SELECT * FROM TPerson_Master");
        QCOMPARE(text(r, "Person_Name"), QString("MEERA PATEL"));
        QCOMPARE(text(r, "Person_Type"), QString("TEACHER"));
        QCOMPARE(text(r, "Center_ID"), QString("SC2"));
        QCOMPARE(text(r, "Gender"), QString("F"));
        QCOMPARE(r.value("Block").toLongLong(), world.places.block);
        QCOMPARE(text(r, "Mobile"), QString("9812345678"));
        QCOMPARE(text(r, "Programme_Code"), QString("Pembrel2016"));
    }

    // A child who does not go to school: the answer NO is chosen by an arrow key,
    // and Tab goes on from there to the date, the block and Save.
    void enrolment()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        db.exec("UPDATE Running_Number SET Control_Value = 40 WHERE RNControl_Code = 'ENROLL_NO'");
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(0));
        AT("Command1"); // "&Add": the entry area is shut until Add
        keys.press(Qt::Key_Space);
        AT("Combo8");
        keys.down(); // PEMBREL 2016
        keys.tab();
        AT("Combo6");
        keys.down(); // ANGANWADI CENTER
        keys.tab();
        AT("Combo7");
        keys.down(); // GANDHI NAGAR
        keys.tab();
        AT("Combo1");
        keys.down(); // GANDHI SCHOOL
        keys.tab();
        AT("Text1");
        keys.type("meena");
        keys.tab();
        keys.type("ramesh");
        keys.tab();
        AT("Text3");
        keys.type("6");
        keys.tab(3);
        AT("Text4"); // the class: not needed for a child out of school
        keys.tab();
        AT("Text7");
        keys.type("9898989898");
        keys.tab();
        AT("Option1"); // "&Male", chosen
        keys.press(Qt::Key_Right);
        AT("Option2");
        keys.tab();
        AT("Option3"); // "YES", chosen
        keys.press(Qt::Key_Right);
        AT("Option4");
        keys.tab();
        AT("DTPicker1");
        keys.tab();
        AT("Command4"); // "..."
        keys.tab();
        AT("Combo2");
        keys.down(); // BLOCK
        keys.tab();
        AT("Command2"); // "&Save"
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
        keys.press(Qt::Key_Space);
        QTRY_VERIFY(msgs.done());
        AT("Text1"); // ready for the next child

        const QSqlRecord r = onlyRow(db, "SELECT * FROM Enroll_Master WHERE Enroll_No = ?", {"A40"});
        QCOMPARE(text(r, "Child_Name"), QString("MEENA"));
        QCOMPARE(text(r, "Fname"), QString("RAMESH"));
        QCOMPARE(r.value("Age").toInt(), 6);
        QCOMPARE(text(r, "Gender"), QString("F"));
        QCOMPARE(text(r, "School_Going"), QString("N"));
        QCOMPARE(text(r, "School_ID"), QString("SC1"));
        QCOMPARE(text(r, "Location_ID"), QString("A"));
        QCOMPARE(text(r, "Center_ID"), QString::number(world.gandhi));
        QCOMPARE(r.value("Block_Code").toLongLong(), world.places.block);
        QCOMPARE(r.value("Country_Code").toLongLong(), world.places.country);
        QCOMPARE(text(r, "Mobile"), QString("9898989898"));
        QCOMPARE(r.value("Enroll_Date").toDate(), Today);
        QCOMPARE(text(r, "EnrollEntry"), QString::number(world.admin));
    }

    void schoolScreeningRegister()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        addSchool(db, "SC3", "VIDYA SCHOOL", world.places.block, world.gandhi);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(3));
        AT("Command1"); // "&Add"
        keys.press(Qt::Key_Space);
        AT("DTPicker1");
        keys.tab();
        AT("Combo4");
        keys.down(3); // SCHOOL
        keys.tab();
        AT("Text4");
        keys.type("vid");
        keys.press(Qt::Key_Return); // the name the list shows
        keys.tab();
        AT("Text5");
        keys.type("san");
        keys.press(Qt::Key_Return);
        keys.tab();
        AT("Text6");
        keys.type("g");
        keys.press(Qt::Key_Down); // into the list, then on to the name wanted
        keys.press(Qt::Key_Return);
        AT("Text6");
        keys.tab();
        AT("Text1");
        keys.type("2");
        for (const char *count : {"40", "35", "38", "33"}) {
            keys.tab();
            keys.type(count);
        }
        AT("Text8");
        keys.tab(2);
        AT("Command3"); // "&Save", after Cancel
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
        keys.press(Qt::Key_Space);
        QTRY_VERIFY(msgs.done());

        const QSqlRecord r = onlyRow(db, "SELECT * FROM Screened_School WHERE School_ID = ?", {"SC3"});
        QCOMPARE(r.value("Sankul_ID").toLongLong(), world.places.sankul);
        QCOMPARE(r.value("Center_ID").toLongLong(), world.gandhi);
        QCOMPARE(r.value("Screening_Date").toDate(), Today);
        QCOMPARE(text(r, "No_ofT_teacher"), QString("2"));
        QCOMPARE(text(r, "TNo_of_Boys"), QString("40"));
        QCOMPARE(text(r, "TNo_of_Girls"), QString("35"));
        QCOMPARE(text(r, "Screened_Boys"), QString("38"));
        QCOMPARE(text(r, "Screened_Girls"), QString("33"));
        QCOMPARE(text(r, "Location_ID"), QString("S"));
    }

    void classWiseRegister()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(6));
        AT("Combo1"); // the vision centre, first in the tab order
        keys.down(); // NETRA VC
        keys.tab();
        AT("Text1");
        keys.type("vidya school");
        keys.tab();
        AT("Combo2"); // the class, "1" chosen
        keys.down();
        keys.tab();
        AT("Text2");
        keys.type("10");
        keys.tab();
        keys.type("12");
        keys.tab();
        AT("Command1"); // "Su&bmit"
        keys.press(Qt::Key_Space);
        AT("Text2"); // the next class
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
        keys.alt(Qt::Key_S);
        QTRY_VERIFY(msgs.done());

        const QSqlRecord header = onlyRow(db, "SELECT * FROM NewInfo");
        QCOMPARE(text(header, "VC_ID"), QString("VC1"));
        QCOMPARE(text(header, "School_Name"), QString("VIDYA SCHOOL"));
        QCOMPARE(text(header, "Total"), QString("22"));
        const QSqlRecord row = onlyRow(db, "SELECT * FROM ClassWiseStrength");
        QCOMPARE(row.value("SrNo").toLongLong(), header.value("SrNo").toLongLong());
        QCOMPARE(text(row, "Class"), QString("2"));
        QCOMPARE(text(row, "Boys"), QString("10"));
        QCOMPARE(text(row, "Girls"), QString("12"));
        QCOMPARE(text(row, "Total"), QString("22"));
    }

    void attendance()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(5));
        AT("Command1"); // "Add"
        keys.press(Qt::Key_Space);
        AT("Text1");
        keys.type("A2");
        keys.press(Qt::Key_Return); // the child's details
        QCOMPARE(w->screen("frmattend")->findChild<QTableWidget *>("MSFlexGrid1")->item(0, 1)->text(),
                 QString("CHILD A2"));
        keys.tab();
        AT("Text2");
        keys.type("MR 4471");
        keys.tab();
        AT("Command1"); // now "Save"
        msgs.expect("Updated Successfully !");
        keys.press(Qt::Key_Space);
        QTRY_VERIFY(msgs.done());

        const QSqlRecord r = onlyRow(db, "SELECT Attend, Mr_No FROM Enroll_Master WHERE Enroll_No = ?", {"A2"});
        QCOMPARE(text(r, "Attend"), QString("Y"));
        QCOMPARE(text(r, "Mr_No"), QString("MR 4471"));
    }

    // The school box takes no typing but lets Tab through; each option group is
    // one stop of the tab order, its choice moved by the arrow keys.
    void screening()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(1));
        AT("Command1"); // "&Add"
        keys.alt(Qt::Key_A);
        AT("Combo8");
        keys.down(); // PEMBREL 2016
        keys.tab();
        AT("Combo4");
        keys.down(); // ANGANWADI CENTER
        keys.tab();
        AT("Combo5");
        keys.down(); // GANDHI NAGAR
        keys.tab();
        AT("Combo1");
        keys.type("x"); // discarded
        keys.down(); // GANDHI SCHOOL
        keys.tab();
        AT("Command7"); // "&List"
        keys.press(Qt::Key_Space);
        AT("Combo2"); // "&List" is done, and the focus goes on
        keys.down(); // A4, the one child of the school not screened
        keys.tab();
        AT("Combo3"); // ANGANWADI WORKER, OPHTHALMIC ASSISTANT, TEACHER
        keys.down(2);
        keys.tab();
        AT("Text4");
        keys.type("nurse joshi");
        keys.tab();
        keys.type("squints");
        keys.tab();
        keys.type("farmer");
        keys.tab();
        AT("Text2");
        keys.type("c7");
        keys.tab();
        AT("Option1"); // Normal
        keys.press(Qt::Key_Right);
        AT("Option2"); // Defected, chosen
        keys.tab();
        AT("Option4"); // Yes
        keys.press(Qt::Key_Left);
        AT("Option3"); // No, chosen
        keys.tab();
        AT("Text5"); // "Refer To", open for a defected child
        keys.type("netra vc");
        keys.tab();
        AT("Command4"); // "Screene&d"
        keys.press(Qt::Key_Space);
        AT("Combo2");
        // Shift+Tab and Tab pass over the place boxes, shut while children are pending.
        keys.press(Qt::Key_Tab, Qt::ShiftModifier);
        AT("Combo8");
        keys.tab();
        AT("Combo2");
        msgs.expect("Record Saved");
        keys.alt(Qt::Key_S);
        QTRY_VERIFY(msgs.done());

        QCOMPARE(screeningOf(db, "A4"),
                 (QStringList{"Y", "OA", "D", "2026-03-09", "SQUINTS", "FARMER", "C7", "N", "NURSE JOSHI",
                              "NETRA VC", QString::number(world.admin)}));
    }

    // The examination opens on "&Add"; every refraction box is a stop of the tab
    // order; the pickers go on from where the operator is after a move, and the
    // payment is chosen by an arrow key.
    void examination()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(2));
        AT("Command6"); // "&Add"
        keys.alt(Qt::Key_A);
        AT("Combo14");
        keys.down(); // PEMBREL 2016
        keys.tab();
        AT("Combo12");
        keys.down(); // ANGANWADI CENTER
        keys.tab();
        AT("Combo1");
        keys.down(); // GANDHI NAGAR
        keys.tab();
        AT("Combo13"); // any school
        keys.tab();
        AT("Command12"); // "&List"
        keys.press(Qt::Key_Space);
        keys.tab();
        AT("Combo2"); // A1, A10, A2, A9
        keys.down();
        keys.tab();
        AT("Option4"); // Defected, chosen
        const QStringList refraction = enterRefraction(keys);
        AT("Combo11"); // the categories, in alphabetical order: CATARACTS first
        keys.down();
        keys.tab();
        AT("List3");
        keys.down(); // CATARACT
        keys.press(Qt::Key_Space);
        keys.tab(4);
        AT("List4");
        keys.down(); // ADVICE FOR SPECTACLES
        keys.press(Qt::Key_Space);
        keys.press(Qt::Key_End); // SPECTACLE PRESCRIBED, the last
        keys.press(Qt::Key_Space); // asks for the payment
        AT("Option1"); // Paid
        keys.press(Qt::Key_Right);
        AT("Option2"); // Free, chosen
        keys.alt(Qt::Key_O); // "&Ok"
        AT("List4");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
        keys.alt(Qt::Key_S);
        QTRY_VERIFY(msgs.done());

        const ExamTables &tables = ExamTables::hospital();
        const QSqlRecord r = recordRow(db, tables, 1);
        QCOMPARE(text(r, "Enroll_No"), QString("A1"));
        QCOMPARE(refractionOf(r), refraction);
        QCOMPARE(text(r, "Eye_Condition"), QString("D"));
        QCOMPARE(text(r, "CodedBy"), QString::number(world.admin));
        QCOMPARE(diagnosesOf(db, tables, 1), QList<qint64>{world.cataract});
        QCOMPARE(treatmentsOf(db, tables, 1), (QStringList{"2 F", "6 -"}));
    }

    void campExamination()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(4));
        AT("Command6"); // "&Add"
        keys.alt(Qt::Key_A);
        AT("Combo12"); // the type
        keys.down();
        keys.tab();
        AT("Combo1"); // the sankul: OTHER SANKUL, SANKUL
        keys.down(2);
        keys.tab();
        AT("Combo13"); // its screened schools
        keys.down(); // GANDHI SCHOOL
        keys.tab();
        AT("Command12"); // "&List"
        keys.press(Qt::Key_Space);
        keys.tab();
        AT("Combo2");
        keys.down(2); // A10
        keys.tab();
        AT("Option4"); // Defected, chosen
        keys.press(Qt::Key_Left);
        AT("Option3"); // Normal
        const QStringList refraction = enterRefraction(keys);
        AT("Combo11");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
        keys.alt(Qt::Key_S);
        QTRY_VERIFY(msgs.done());
        AT("Command6"); // "&Add", for the next child

        const ExamTables &tables = ExamTables::camp();
        const QSqlRecord r = recordRow(db, tables, 1);
        QCOMPARE(text(r, "Enroll_No"), QString("A10"));
        QCOMPARE(r.value("Sankul_ID").toLongLong(), world.places.sankul);
        QCOMPARE(text(r, "School_ID"), QString("SC1"));
        QCOMPARE(refractionOf(r), refraction);
        QCOMPARE(text(r, "Eye_Condition"), QString("N"));
        QCOMPARE(r.value("Record_Date").toDate(), Today);
    }

private:
    // The main window of a user with every right, in front and active.
    std::pair<MDIForm1 *, Keyboard> mainWindow()
    {
        window_ = std::make_unique<MDIForm1>(session());
        window_->applyRights(installer::allRights());
        showActive(window_.get());
        return {window_.get(), Keyboard(*window_)};
    }

    // The eight refraction boxes in the tab order, left eye then right, each
    // given its first value by the Down key; the values chosen, in the order of
    // the record's columns. Ends on the box after them.
    static QStringList enterRefraction(Keyboard &keys)
    {
        QStringList chosen;
        for (int box = 3; box <= 10; ++box) {
            keys.tab();
            if (focusName() != QStringLiteral("Combo%1").arg(box)) {
                QTest::qFail(qPrintable(QStringLiteral("Tab went to %1, not Combo%2").arg(focusName()).arg(box)),
                             __FILE__, __LINE__);
                return {};
            }
            keys.down();
            chosen << static_cast<QComboBox *>(QApplication::focusWidget())->currentText();
        }
        keys.tab();
        return chosen;
    }

    static QStringList refractionOf(const QSqlRecord &r)
    {
        QStringList out;
        for (const char *c : {"LE_Sph", "LE_Cyl", "LE_Axis", "LE_VA", "RE_Sph", "RE_Cyl", "RE_Axis", "RE_VA"})
            out << text(r, c);
        return out;
    }

    std::unique_ptr<FixedClock> clock_;
    std::unique_ptr<MDIForm1> window_;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
