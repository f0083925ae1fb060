// A working day entered from the keyboard alone: each data-entry screen is
// opened from its menu in the main window and driven from its first control to
// a saved record by the keys an operator presses (Tab, Shift+Tab, arrows, Space,
// Return, access keys), sent to whatever has the focus. The masters and the
// class-wise register are also taken to Save by Tab alone, through their grids,
// and a report screen round its whole tab order, through its sheet.

#include "records/ExamFixture.h"
#include "records/ScreeningFixture.h"

#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "SheetTestSupport.h"

#include "app/MDIForm1.h"
#include "common/sheet/ReportFrame.h"
#include "session/Installer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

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

// What a control of the screen shows: a box its text, a list its chosen entry.
QString shown(QWidget *screen, const QString &name)
{
    QWidget *w = screen->findChild<QWidget *>(name);
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    return QStringLiteral("<no box %1>").arg(name);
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


    // Every master, and the class-wise register, from its first control to a
    // saved row by Tab, Shift+Tab, Down, Right and Return alone. Each stop of a
    // screen's tab order is named with what is done there: "Name" passes on,
    // "Name=text" types the text, "Name+n" presses Down n times, "Name>" presses
    // Right (an option group), and "Name!" presses Return on a button, after
    // which the focus is where the button puts it; after anything else Tab goes
    // on. The masters' grids are filled by View first, so that a grid that took
    // a pass through it for a pick would throw the entry away.
    void tabAloneToSave_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("stops");
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("row");

        // Add, View (Cancel and Save are shut), the grid, Add again.
        const QStringList viewThenAdd{"Command1", "Command4!", "MSFlexGrid1", "Command1!"};
        // The same where Add comes first in the tab order: from View Tab runs
        // on round the screen to Add.
        const QStringList viewThenAddFirst{"Command1", "MSFlexGrid1", "Command4!", "MSFlexGrid1", "Command4",
                                           "Command5", "Command1!"};
        // The same on the masters whose count box is never shut.
        const QStringList viewThenAddPastCount{"Command1", "Text3", "MSFlexGrid1", "Command4!", "MSFlexGrid1",
                                               "Command4", "Command5", "Command1!"};
        // Through the grid, past Add (shut), to Cancel and Save.
        const QStringList toSave{"MSFlexGrid1", "Command2", "Command3!"};

        QTest::newRow("country") << 3 << 0
                                 << QStringList{"Command1", "Command3!", "MSFlexGrid1", "Command1!", "Text2=nepal",
                                                "MSFlexGrid1", "Command5", "Command2!"}
                                 << QStringList{"Text2=NEPAL"}
                                 << "SELECT Country_Name FROM Country_Master WHERE Country_Name = 'NEPAL'"
                                 << QStringList{"NEPAL"};
        QTest::newRow("state") << 3 << 1 << viewThenAdd + QStringList{"Text2=kerala", "Combo1+1"} + toSave
                               << QStringList{"Text2=KERALA", "Combo1=COUNTRY"}
                               << "SELECT s.State_Name, c.Country_Name FROM State_Master s, Country_Master c "
                                  "WHERE c.Country_Code = s.Country_Code AND s.State_Name = 'KERALA'"
                               << QStringList{"KERALA", "COUNTRY"};
        QTest::newRow("district") << 3 << 2 << viewThenAdd + QStringList{"Text2=pune", "Combo1+1"} + toSave
                                  << QStringList{"Text2=PUNE", "Combo1=STATE"}
                                  << "SELECT d.District_Name, s.State_Name FROM District_Master d, State_Master s "
                                     "WHERE s.State_Code = d.State_Code AND d.District_Name = 'PUNE'"
                                  << QStringList{"PUNE", "STATE"};
        QTest::newRow("block") << 3 << 3
                               << viewThenAdd + QStringList{"Text2=haveli", "Combo1+1", "Combo2+1"} + toSave
                               << QStringList{"Text2=HAVELI", "Combo1=STATE", "Combo2=DISTRICT"}
                               << "SELECT b.Block_Name, d.District_Name FROM Block_Master b, District_Master d "
                                  "WHERE d.District_Code = b.District_Code AND b.Block_Name = 'HAVELI'"
                               << QStringList{"HAVELI", "DISTRICT"};
        QTest::newRow("screening centre")
            << 3 << 4 << viewThenAdd + QStringList{"Text2=tilak nagar", "Combo2+1", "Combo1+2"} + toSave
            << QStringList{"Text2=TILAK NAGAR", "Combo2=PEMBREL 2016", "Combo1=SANKUL"}
            << "SELECT c.Center_Name, s.Sankul_Name, c.Programme_Code FROM Center_Master1 c, Sankul_Master s "
               "WHERE s.Sankul_ID = c.Sankul_ID AND c.Center_Name = 'TILAK NAGAR'"
            << QStringList{"TILAK NAGAR", "SANKUL", "Pembrel2016"};
        QTest::newRow("trained person")
            << 3 << 5
            << viewThenAdd
                   + QStringList{"Text2=meera patel", "Combo2+2", "Combo1+2", "Option1>", "Combo3+1",
                                 "Text3=9812345678", "Combo4+1"}
                   + toSave
            << QStringList{"Text2=MEERA PATEL", "Combo2=TEACHER", "Combo1=TILAK SCHOOL", "Combo3=BLOCK",
                           "Text3=9812345678", "Combo4=PEMBREL 2016"}
            << "SELECT Person_Name, Person_Type, Center_ID, Gender, Mobile FROM TPerson_Master"
            << QStringList{"MEERA PATEL", "TEACHER", "SC2", "F", "9812345678"};
        // The category comes first, and View leaves the entry open.
        QTest::newRow("diagnosis") << 3 << 6
                                   << QStringList{"Command1!", "Combo1+1", "Text2=amblyopia", "MSFlexGrid1", "Command2",
                                                  "Command3", "Command4!", "Command4", "Command5", "Combo1", "Text2",
                                                  "MSFlexGrid1", "Command2", "Command3!"}
                                   << QStringList{"Combo1=CATARACTS", "Text2=AMBLYOPIA"}
                                   << "SELECT d.Diagnosis_Name, c.Category FROM Diagnosis_Master d, Category_Master c "
                                      "WHERE c.Category_Code = d.Category_Code AND d.Diagnosis_Name = 'AMBLYOPIA'"
                                   << QStringList{"AMBLYOPIA", "CATARACTS"};
        QTest::newRow("vision centre")
            << 3 << 8 << viewThenAddFirst + QStringList{"Text2=drishti", "Combo1+1"} + toSave
            << QStringList{"Text2=DRISHTI", "Combo1=BLOCK"}
            << "SELECT v.VC_Name, b.Block_Name FROM Vision_Center v, Block_Master b "
               "WHERE b.Block_Code = v.Block_Code AND v.VC_Name = 'DRISHTI'"
            << QStringList{"DRISHTI", "BLOCK"};
        QTest::newRow("anganwadi centre")
            << 3 << 9 << viewThenAddPastCount + QStringList{"Text2=shivaji nagar", "Combo1+1", "Text3=3"} + toSave
            << QStringList{"Text2=SHIVAJI NAGAR", "Combo1=BLOCK", "Text3=3"}
            << "SELECT a.AW_Name, b.Block_Name, a.No_of_TAww FROM Anganwadi_Center a, Block_Master b "
               "WHERE b.Block_Code = a.Block_Code AND a.AW_Name = 'SHIVAJI NAGAR'"
            << QStringList{"SHIVAJI NAGAR", "BLOCK", "3"};
        QTest::newRow("school")
            << 3 << 10
            << viewThenAddPastCount
                   + QStringList{"Text2=nehru school", "Combo2+1", "Combo3+1", "Combo1+1", "Text3=4"} + toSave
            << QStringList{"Text2=NEHRU SCHOOL", "Combo2=PEMBREL 2016", "Combo3=GANDHI NAGAR", "Combo1=BLOCK",
                           "Text3=4"}
            << "SELECT s.SC_Name, b.Block_Name, s.No_of_TTeacher FROM School_Master s, Block_Master b "
               "WHERE b.Block_Code = s.Block_Code AND s.SC_Name = 'NEHRU SCHOOL'"
            << QStringList{"NEHRU SCHOOL", "BLOCK", "4"};
        QTest::newRow("sankul") << 3 << 11 << viewThenAdd + QStringList{"Text2=wagholi", "Combo1+1"} + toSave
                                << QStringList{"Text2=WAGHOLI", "Combo1=BLOCK"}
                                << "SELECT s.Sankul_Name, b.Block_Name FROM Sankul_Master s, Block_Master b "
                                   "WHERE b.Block_Code = s.Block_Code AND s.Sankul_Name = 'WAGHOLI'"
                                << QStringList{"WAGHOLI", "BLOCK"};
        // Submit puts the focus back in the boys' box; then on through the page
        // tabs, the grid and the grand totals to Save, and once more round.
        QTest::newRow("class-wise register")
            << 1 << 6
            << QStringList{"Combo1+1", "Text1=vidya school", "Combo2+1", "Text2=10", "Text3=12", "Command1!", "Text2",
                           "Text3", "Command1", "qt_tabwidget_tabbar", "MSFlexGrid1", "Text4", "Text5", "Text6",
                           "Command2", "Combo1", "Text1", "Combo2", "Text2", "Text3", "Command1",
                           "qt_tabwidget_tabbar", "MSFlexGrid1", "Text4", "Text5", "Text6", "Command2!"}
            << QStringList{"Combo1=NETRA VC", "Text1=VIDYA SCHOOL", "Text4=22", "Text5=12", "Text6=10"}
            << "SELECT n.VC_ID, n.School_Name, n.Boys, n.Girls, n.Total, c.Class, c.Total "
               "FROM NewInfo n, ClassWiseStrength c WHERE c.SrNo = n.SrNo"
            << QStringList{"VC1", "VIDYA SCHOOL", "10", "12", "22", "2", "22"};
    }

    void tabAloneToSave()
    {
        QFETCH(int, menu);
        QFETCH(int, item);
        QFETCH(QStringList, stops);
        QFETCH(QStringList, entry);
        QFETCH(QString, stored);
        QFETCH(QStringList, row);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        addCountry(db, "INDIA"); // a row the grid would show on a pick
        // The centre counters go on from the centres of the fixture.
        db.exec("UPDATE Running_Number SET Control_Value = 50 WHERE RNControl_Code IN ('VC_ID', 'AW_ID', 'SC_ID')");
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        QMenu *const menus[] = {nullptr, w->MNUDATA_ENTRY, w->MNUREPORT, w->MNUMASTER};
        const QList<QAction *> *const items[] = {nullptr, &w->m1, &w->m2, &w->m3};
        keys.chooseFromMenu(menu == 1 ? Qt::Key_E : Qt::Key_M, menus[menu], items[menu]->at(item));
        QWidget *screen = QApplication::focusWidget();
        while (screen && !screen->parentWidget()->inherits("QMdiSubWindow"))
            screen = screen->parentWidget();
        QVERIFY(screen);

        // The stops since the last button press: the entry that Shift+Tab and
        // Tab pass back and forth over.
        QStringList entryStops;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            const QString &stop = stops.at(i);
            const qsizetype cut = stop.indexOf(QRegularExpression("[=+>!]"));
            const QString name = cut < 0 ? stop : stop.left(cut);
            const QChar act = cut < 0 ? QChar() : stop.at(cut);
            AT(name);
            const bool last = i == stops.size() - 1;
            if (last) {
                for (const QString &e : entry)
                    QCOMPARE(e.section('=', 0, 0) + '=' + shown(screen, e.section('=', 0, 0)), e);
                // Back over the entry with Shift+Tab and forth again with Tab:
                // nothing is picked, the entry stays as typed.
                for (qsizetype k = entryStops.size() - 1; k >= 0; --k) {
                    keys.press(Qt::Key_Tab, Qt::ShiftModifier);
                    AT(entryStops.at(k));
                }
                for (qsizetype k = 1; k < entryStops.size(); ++k) {
                    keys.tab();
                    AT(entryStops.at(k));
                }
                keys.tab();
                AT(name);
                for (const QString &e : entry)
                    QCOMPARE(e.section('=', 0, 0) + '=' + shown(screen, e.section('=', 0, 0)), e);
                msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?").expect("This Record Saved");
            }
            if (act == '=')
                keys.type(stop.mid(cut + 1));
            else if (act == '+')
                keys.down(stop.mid(cut + 1).toInt());
            else if (act == '>')
                keys.press(Qt::Key_Right);
            if (act == '!') {
                keys.press(Qt::Key_Return);
                entryStops.clear();
                continue;
            }
            entryStops << focusName();
            keys.tab();
        }
        QTRY_VERIFY(msgs.done());

        const QSqlRecord r = onlyRow(db, stored);
        QStringList values;
        for (int c = 0; c < r.count(); ++c)
            values << r.value(c).toString().trimmed();
        QCOMPARE(values, row);
    }

    void cancelByItsKeyKeepsTheKeyboard_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("after"); // where Cancel leaves the focus

        QTest::newRow("enrolment") << 1 << 0 << "Command1" << "Command5" << "Command1";
        QTest::newRow("screening") << 1 << 1 << "Command1" << "Command5" << "Command1";
        QTest::newRow("examination") << 1 << 2 << "Command6" << "Command7" << "Command6";
        QTest::newRow("school screening register") << 1 << 3 << "Command1" << "Command2" << "Command1";
        QTest::newRow("camp examination") << 1 << 4 << "Command6" << "Command7" << "Command6";
        // The masters: Cancel shuts the name box, which hands the focus on
        // along the tab order, to the grid or a box that stays open. On the
        // trained person master it comes to the gender frame, which Cancel
        // shuts too, and goes to Add.
        QTest::newRow("country") << 3 << 0 << "Command1" << "Command5" << "MSFlexGrid1";
        for (const auto &[item, name, after] :
             {std::tuple{1, "state", "MSFlexGrid1"}, {2, "district", "MSFlexGrid1"}, {3, "block", "MSFlexGrid1"},
              {4, "screening centre", "MSFlexGrid1"}, {5, "trained person", "Command1"},
              {6, "diagnosis", "MSFlexGrid1"}, {8, "vision centre", "MSFlexGrid1"}, {9, "anganwadi centre", "Text3"},
              {10, "school", "Combo2"}, {11, "sankul", "MSFlexGrid1"}})
            QTest::newRow(name) << 3 << item << "Command1" << "Command2" << after;
    }

    // Add by its access key, then Cancel by its: the focus stays on the screen,
    // on an enabled control, with another screen open behind it. Add's key
    // opens the entry again, and Tab goes round the screen's own controls.
    void cancelByItsKeyKeepsTheKeyboard()
    {
        QFETCH(int, menu);
        QFETCH(int, item);
        QFETCH(QString, add);
        QFETCH(QString, cancel);
        QFETCH(QString, after);
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        const int behind = menu == 3 && item == 0 ? 1 : 0;
        keys.chooseFromMenu(Qt::Key_M, w->MNUMASTER, w->m3.at(behind));
        keys.chooseFromMenu(menu == 1 ? Qt::Key_E : Qt::Key_M, menu == 1 ? w->MNUDATA_ENTRY : w->MNUMASTER,
                            (menu == 1 ? w->m1 : w->m3).at(item));
        QWidget *screen = w->workspace()->activeSubWindow()->widget();
        auto *addButton = screen->findChild<QPushButton *>(add);
        auto *cancelButton = screen->findChild<QPushButton *>(cancel);
        QVERIFY(addButton && cancelButton && addButton->text() == "&Add" && cancelButton->text() == "Ca&ncel");
        const auto onTheScreen = [&] {
            const QWidget *f = QApplication::focusWidget();
            return f && screen->isAncestorOf(f) && f->isEnabled() && f->isVisible();
        };

        keys.alt(Qt::Key_A);
        QTRY_VERIFY(cancelButton->isEnabled());
        QVERIFY(!addButton->isEnabled());
        keys.alt(Qt::Key_N);
        QTRY_VERIFY(!cancelButton->isEnabled());
        AT(after);
        QVERIFY2(onTheScreen(), qPrintable(focusName()));

        for (int i = 0; i < 3; ++i) {
            keys.tab();
            QVERIFY2(onTheScreen(), qPrintable(focusName()));
        }
        keys.alt(Qt::Key_A);
        QTRY_VERIFY(cancelButton->isEnabled());
        QVERIFY(!addButton->isEnabled());
        QVERIFY2(onTheScreen(), qPrintable(focusName()));
        QVERIFY(msgs.seen().isEmpty());
    }

    // A report screen round its whole tab order, twice, by Tab alone: the sheet
    // is one stop, the boxes after it and Export are reached from it, and the
    // arrows move the sheet's cell without leaving it. Get and Export are
    // pressed with Return.
    void reportRoundItsTabOrder()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        const ExamWorld world = seedExamWorld(db);
        Enrolment e;
        e.enrollNo = "A50";
        e.childName = "ASHA";
        e.centreId = QString::number(world.gandhi);
        e.schoolId = "SC1";
        e.places = world.places;
        e.enrollDate = Today;
        e.programme = "Pembrel2016";
        addEnrolment(db, e);
        QTemporaryDir dir;
        const QString file = dir.filePath("enrolled.xls");
        ScriptedFileDialogs dialogs;
        dialogs.answer(file);
        auto [w, keys] = mainWindow();
        ScriptedMessages msgs;

        keys.chooseFromMenu(Qt::Key_R, w->MNUREPORT, w->m2.at(6));
        AT("DTPicker1");
        keys.press(Qt::Key_F8); // Export shows
        const QStringList order{"DTPicker1", "DTPicker2", "Command1", "Command2", "Command3", "F1Book1",
                                "Combo1",    "Combo2",    "Combo3",   "Command4", "Combo4"};
        // Once round: the type box may not be left empty; the programme, last
        // in the order, decides the centres the type offers.
        for (const QString &stop : order) {
            AT(stop);
            if (stop == "Combo1" || stop == "Combo4")
                keys.down();
            keys.tab();
        }
        // And again, the type chosen anew under the programme and a centre of
        // it, on to Get.
        for (const QString &stop : order + order.mid(0, 2)) {
            AT(stop);
            if (stop == "Combo1") {
                keys.down();
                keys.press(Qt::Key_Up);
            }
            if (stop == "Combo2")
                keys.down();
            keys.tab();
        }
        AT("Command1");
        keys.press(Qt::Key_Return); // Get
        auto *report = static_cast<sheet::ReportFrame *>(w->screen("frmenrolllist"));
        QCOMPARE(report->sheet().GetCellText(6, 2), QString("A50"));
        keys.tab(3);
        AT("F1Book1");
        const QModelIndex before = report->F1Book1->currentIndex();
        keys.down(2);
        keys.press(Qt::Key_Right);
        AT("F1Book1");
        QVERIFY(report->F1Book1->currentIndex() != before);
        keys.tab(4);
        AT("Command4");
        keys.press(Qt::Key_Return); // Export
        QCOMPARE(dialogs.captions, QStringList{"Save As"});
        QVERIFY(msgs.seen().isEmpty());

        const QStringList shownChoices{shown(report, "Combo1"), shown(report, "Combo2"), shown(report, "Combo4")};
        QCOMPARE(shownChoices, (QStringList{"ANGANWADI CENTER", "GANDHI NAGAR", "PEMBREL 2016"}));
        const QJsonObject book = readXls(file);
        QCOMPARE(xlsCell(book, 6, 2)["value"].toString(), QString("A50"));
        QCOMPARE(xlsCell(book, 6, 3)["value"].toString(), QString("ASHA"));
    }

    void heldKeyAnswersNoQuestion_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("boxes");
        const QStringList saved{"Are You Sure Want to Save it: open", "This Record Saved: open"};
        const QStringList updated{"Are You Sure Want to Edit: open", "This Record Updated!: open"};
        QTest::newRow("save, Return") << "save" << int(Qt::Key_Return) << saved;
        QTest::newRow("save, Space") << "save" << int(Qt::Key_Space) << saved;
        QTest::newRow("edit, Return") << "edit" << int(Qt::Key_Return) << updated;
        QTest::newRow("edit, Space") << "edit" << int(Qt::Key_Space) << updated;
    }

    // Return or Space held down on Save, or on the update of an examination
    // record: the first press asks, and the key's repeats, which reach the
    // question's Yes, leave it open. A fresh press answers it, and the row is
    // stored once.
    void heldKeyAnswersNoQuestion()
    {
        QFETCH(QString, action);
        QFETCH(int, key);
        QFETCH(QStringList, boxes);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedExamWorld(db);
        auto [w, keys] = mainWindow();
        if (action == "save") {
            keys.chooseFromMenu(Qt::Key_M, w->MNUMASTER, w->m3.at(0));
            AT("Command1"); // "&Add"
            keys.press(Qt::Key_Return);
            AT("Text2");
            keys.type("nepal");
            keys.tab(3);
            AT("Command2"); // "&Save"
        } else {
            Examination x;
            x.enrollNo = "A1";
            x.leSph = "-1.25";
            addExamination(db, ExamTables::hospital(), x);
            keys.chooseFromMenu(Qt::Key_E, w->MNUDATA_ENTRY, w->m1.at(2));
            AT("Command6");
            w->findChild<QPushButton *>("Command13")->click(); // "&Edit"
            AT("Text1");
            keys.type("A1");
            keys.press(Qt::Key_Return);
            QPushButton *update = w->findChild<QPushButton *>("Command14");
            QVERIFY(update && update->isEnabled());
            update->setFocus();
        }
        QCOMPARE(holdKey(Qt::Key(key), 5), boxes);

        if (action == "save") {
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM Country_Master WHERE Country_Name = 'NEPAL'")->toInt(), 1);
        } else {
            const QList<QSqlRecord> rows = db.rows("SELECT * FROM Child_Record");
            QCOMPARE(rows.size(), 1);
            QCOMPARE(text(rows.first(), "LE_Sph"), QString("-1.25"));
        }
    }

    // Space held on the Country Master, its repeats sent as X11 sends them to
    // a busy program (a release and a press of one time): held on Add, which
    // moves the focus to the name box, and on the OK of "Enter Country Name",
    // which puts it back there, it types nothing there and opens nothing. A
    // fresh Space in the box types one blank; held there it types one for the
    // press and one for each repeat. Ctrl+Space on View, Ctrl let go first,
    // presses it once and leaves it up.
    void heldSpaceActsOnceOnTheCountryMaster()
    {
        TAMBERLO_FRESH_DB(t);
        seedExamWorld(t->db());
        auto [w, keys] = mainWindow();
        keys.chooseFromMenu(Qt::Key_M, w->MNUMASTER, w->m3.at(0));
        AT("Command1"); // "&Add"
        auto *name = w->findChild<QLineEdit *>("Text2");
        auto *view = w->findChild<QPushButton *>("Command3"); // "&View"
        QVERIFY(name && view && view->text() == "&View");

        static ulong time = 5000000; // the keyboard's clock, in milliseconds
        const auto send = [&](QEvent::Type type, int key = Qt::Key_Space, Qt::KeyboardModifiers mods = {}) {
            sendKey(type, key, time, nullptr, mods);
        };
        const auto repeats = [&](int count) {
            for (int i = 0; i < count; ++i) {
                time += 40;
                send(QEvent::KeyRelease);
                send(QEvent::KeyPress);
            }
            time += 40;
            send(QEvent::KeyRelease);
        };

        view->setFocus();
        QSignalSpy viewed(view, &QPushButton::clicked);
        time += 500;
        send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        time += 100;
        send(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier);
        time += 100;
        send(QEvent::KeyRelease, Qt::Key_Control);
        time += 100;
        send(QEvent::KeyRelease);
        QCOMPARE(viewed.count(), 1);
        QVERIFY(!view->isDown());

        w->findChild<QPushButton *>("Command1")->setFocus();
        time += 500;
        send(QEvent::KeyPress);
        AT("Text2");
        repeats(30);
        QCOMPARE(name->text(), QString());

        keys.tab(3);
        AT("Command2"); // "&Save", with no name
        QStringList asked;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QTRY_VERIFY(box && QApplication::focusWidget() && QApplication::focusWidget()->window() == box);
            asked << box->text();
            time += 90;
            send(QEvent::KeyRelease); // Space let go on the box
            time += 500;
            send(QEvent::KeyPress); // and pressed and held on its OK
        });
        time += 500;
        send(QEvent::KeyPress);
        QCOMPARE(asked, QStringList{"Enter Country Name"});
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        AT("Text2");
        repeats(30);
        QCOMPARE(name->text(), QString());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        time += 500;
        send(QEvent::KeyPress);
        time += 90;
        send(QEvent::KeyRelease);
        QCOMPARE(name->text(), QString(" "));
        time += 500;
        send(QEvent::KeyPress);
        repeats(5);
        QCOMPARE(name->text(), QString(7, ' '));
    }

private:
    // Holds a key down on the control with the focus: a press, then the key's
    // repeats, which go wherever the focus is, into every message box the
    // press opens; then the key is let go. A repeat comes as a release and a
    // press at one time, which Qt reads on X11 as a release and a fresh press
    // when it comes while the program is busy: here every one does. Each box
    // the repeats leave open is answered by a fresh press. Gives each box's
    // text, and whether it was still open after the repeats.
    static QStringList holdKey(Qt::Key key, int repeats)
    {
        QStringList seen;
        QList<QPointer<QMessageBox>> met;
        static ulong time = 1000; // the keyboard's clock, in milliseconds
        const auto send = [&](QEvent::Type type) { sendKey(type, key, time); };
        const auto repeat = [&] {
            time += 40;
            send(QEvent::KeyRelease);
            send(QEvent::KeyPress);
        };
        const auto press = [&] {
            time += 500;
            send(QEvent::KeyPress);
            send(QEvent::KeyRelease);
        };
        QTimer answering;
        answering.setInterval(5);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || met.contains(box) || !QApplication::focusWidget() || QApplication::focusWidget()->window() != box)
                return;
            met << box;
            for (int i = 0; i < repeats && box->isVisible(); ++i)
                repeat();
            seen << box->text() + (box->isVisible() ? QStringLiteral(": open") : QStringLiteral(": answered"));
            if (box->isVisible())
                press();
        });
        answering.start();
        time += 500;
        send(QEvent::KeyPress);
        for (int i = 0; i < repeats; ++i)
            repeat();
        send(QEvent::KeyRelease);
        return seen;
    }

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
