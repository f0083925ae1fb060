/*
 * Checks the enrolled-children list screen and its builder against a test database that init seeds
 * afresh with programmes, vision and screening centres, schools and nine enrolments placed around
 * a 10 to 20 January 2026 range. Screen tests open frmenrolllist with a fixed clock, pick a type
 * and a centre, press its buttons and read the Sheet it fills. build() calls lists::EnrolledList
 * directly under title rows, with no window. Messages and file dialogs are scripted so error
 * boxes, notices and exports can be checked, and exported workbooks and printed PDFs are read back
 * against the sheet.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/Selection.h"
#include "common/sheet/SheetPrinter.h"
#include "reports/lists/EnrolledList.h"
#include "reports/lists/Register.h"
#include "reports/lists/frmenrolllist.h"
#include "common/sheet/SheetMetrics.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// The data rows of the list (row 6 on), column by column.
QList<QStringList> listed(const Sheet &s)
{
    // Row 5 holds the headings checked in layoutOfTheList, so the list body starts at row 6 and
    // spans the seven heading columns.
    return listedRows(s, 6, 7);
}

} // namespace

class TestEnrollList : public QObject
{
    Q_OBJECT

private:
    // Made fresh in init and dropped in cleanup, so each test sees only the fixture rows.
    std::unique_ptr<TestDb> db_;
    // Export folder of the screens and target of exported workbooks and PDFs; it lives as long as
    // the test object.
    QTemporaryDir dir_;
    // Id of the first screening centre; letter A enrolments store it, as text, in their centre
    // field.
    qint64 centreNorth_ = 0;
    // Pins the current time to 3 February 2026 09:30, which is why openingDefaults expects both
    // date pickers at that date.
    std::unique_ptr<FixedClock> clock_;
    // Handed to every screen; rebuilt in init so a previous test's connection or folder is never
    // reused.
    ScreenContext context_;

    const Db &db() const { return db_->db(); }

    // Only number, name, date, centre, school and places vary per call; the remaining fields come
    // from the enrolment number so every listed row is predictable.
    void enrol(const QString &no, const QString &name, const QDate &date, const QString &centre,
               const QString &school = {}, const Places &p = {})
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        // Digits after the letter, mod 5, plus 7: V10 gets 7, V11 gets 8, V12 gets 9.
        e.age = 7 + int(no.mid(1).toInt() % 5);
        // Odd numbers give F and even ones give M: V11 is F, V10 and V12 are M.
        e.gender = no.mid(1).toInt() % 2 ? "F" : "M";
        // Class from 1 to 8: V10 gets 3, V11 gets 4, V12 gets 5, as listed in
        // getListsTheCentresChildrenByName.
        e.cls = QString::number(no.mid(1).toInt() % 8 + 1);
        e.centreId = centre;
        e.enrollDate = date;
        e.schoolId = school;
        e.places = p;
        addEnrolment(db(), e);
    }

    // A screen opened on the fixture, dates 10 to 20 January 2026.
    std::unique_ptr<frmenrolllist> open(const QString &type, const QString &centre)
    {
        // The screen starts on the fixture's range; the type is picked before the centre because
        // picking a type is what fills Combo2.
        auto f = openReport<frmenrolllist>(context_, QDate(2026, 1, 10), QDate(2026, 1, 20));
        // An empty type or centre leaves that box unpicked, which choicesThatHaveNoList relies on.
        if (!type.isEmpty())
            pick(f->Combo1, type);
        if (!centre.isEmpty())
            pick(f->Combo2, centre);
        return f;
    }

    // The list body as its builder writes it under the title rows, without a window.
    std::unique_ptr<Sheet> build(const QString &letter, const QString &centre, const QString &school = {},
                                 const QDate &from = QDate(2026, 1, 10), const QDate &to = QDate(2026, 1, 20),
                                 ReportResult *result = nullptr)
    {
        // A new sheet per call, so no row of an earlier build can be mistaken for this one.
        auto s = std::make_unique<Sheet>();
        // Title rows first, so the body lands where the screen puts it and an empty result leaves
        // lastRow at 4.
        writeTitleRows(*s, "List of Enrolled Child");
        // An empty school code means every school of the centre.
        const ReportResult r = lists::EnrolledList(db(), {letter, centre, school, from, to}, *s);
        // Only the tests that check the row count or the notice pass a result.
        if (result)
            *result = r;
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // US English formats dates as 1/10/2026, the form the title text comparisons expect.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.path();
        // Built after the database; cleanup resets it first, the reverse order.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 30)));

        const Places p = addPlaces(db());
        // Only active programmes are offered in Combo4, so OLD with Active 'N' never appears
        // there.
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('P2', 'SECOND PROGRAMME', 'Y'), ('OLD', 'OLD PROGRAMME', 'N')");
        // Two vision centres on one block: VISION TWO's child V16 shows that another centre's
        // children stay out.
        addVisionCentre(db(), "VC1", "VISION ONE", p.block);
        addVisionCentre(db(), "VC2", "VISION TWO", p.block);
        centreNorth_ = addScreeningCentre(db(), "CENTRE NORTH", p.sankul);
        // A screening centre under P2; its school SC3 drops out when letter A is narrowed to the
        // other programme.
        const qint64 centreP2 = addScreeningCentre(db(), "CENTRE P2", p.sankul, "P2");
        // SC1 and SC2 belong to CENTRE NORTH, so they are the schools listed once that centre is
        // reachable.
        addSchool(db(), "SC1", "ASHA SCHOOL", p.block, centreNorth_);
        addSchool(db(), "SC2", "BAL SCHOOL", p.block, centreNorth_);
        addSchool(db(), "SC3", "P2 SCHOOL", p.block, centreP2, "P2");

        enrol("V10", "ZOYA", QDate(2026, 1, 10), "VC1", "SC1", p);  // on the from date
        enrol("V11", "ARUN", QDate(2026, 1, 20), "VC1", "SC2 ", p); // on the to date; an old blank
        enrol("V12", "MEERA", QDate(2026, 1, 15), "VC1", {}, p);    // no school
        enrol("V13", "KIRAN", QDate(2026, 1, 9), "VC1", "SC1", p);  // before the range
        enrol("V14", "LATA", QDate(2026, 1, 21), "VC1", "SC1", p);  // after it
        enrol("A15", "BEENA", QDate(2026, 1, 12), "VC1", "SC1", p); // another type, same Center_ID
        enrol("V16", "ARUN", QDate(2026, 1, 12), "VC2", "SC1", p);  // another centre
        // The screening centre's numeric id, stored as text, links A20 to CENTRE NORTH.
        enrol("A20", "DEV", QDate(2026, 1, 12), QString::number(centreNorth_), "SC1", p);
        // Hospital centre "1", used by the hospital case of otherLocationTypes.
        enrol("H30", "HARI", QDate(2026, 1, 12), "1", {}, p);
    }

    void cleanup()
    {
        clock_.reset();
        db_.reset();
    }

    void opensFromTheReportMenuEntry()
    {
        // The screen is looked up by the object name the report menu uses.
        ScreenRegistry registry;
        registerListScreens(registry);
        const ScreenFactory make = registry.find("frmenrolllist");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmenrolllist *>(w.get()));
        QCOMPARE(w->objectName(), QString("frmenrolllist"));
        QCOMPARE(w->windowTitle(), QString("List of Enrolled Child"));
    }

    void openingDefaults()
    {
        frmenrolllist f(context_);
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 2, 3));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 2, 3));
        QCOMPARE(items(f.Combo4), (QStringList{"PEMBREL 2016", "SECOND PROGRAMME"}));
        // No programme and no type are chosen at opening, so Combo2 starts empty.
        QCOMPARE(f.Combo4->currentIndex(), -1);
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QCOMPARE(f.Combo2->count(), 0);
        QCOMPARE(items(f.Combo3), (QStringList{"ASHA SCHOOL", "BAL SCHOOL", "P2 SCHOOL"}));
        QCOMPARE(f.Combo3->currentText(), QString());
        // Export stays hidden until F8 is pressed on the screen.
        QVERIFY(f.Command4->isHidden());
        QCOMPARE(f.Command4->text(), QString("&Export in Excel"));
        QVERIFY(f.Command2->isEnabled());
        QCOMPARE(f.Label1->text(), QString("Select Date"));
        QCOMPARE(f.Label6->text(), QString("Select School"));
        QCOMPARE(f.Label7->text(), QString("Programme"));
        // Nothing is written to the sheet before the first Get.
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    // The school box is typed into; its list still shows every whole name, also
    // where the box is narrower.
    void theSchoolListShowsWholeNames()
    {
        const QString longName = "SHREE SARASWATI VIDYA MANDIR PRIMARY SCHOOL NORTH WING";
        // Added under a second set of places so the long name sits beside the fixture's schools.
        addSchool(db(), "SC9", longName, addPlaces(db(), "9").block, centreNorth_);
        frmenrolllist f(context_);
        f.resize(900, 600);
        // Shown and active so the popup really opens and its width can be measured against the
        // font.
        showActive(f);
        QVERIFY(f.Combo3->isEditable());
        f.Combo3->showPopup();
        QVERIFY(f.Combo3->view()->isVisible());
        QVERIFY(f.Combo3->view()->width() > QFontMetrics(f.Combo3->view()->font()).horizontalAdvance(longName));
        f.Combo3->hidePopup();
    }

    void choosingATypeFillsTheCentres()
    {
        frmenrolllist f(context_);
        pick(f.Combo1, "VISION CENTER");
        // Combo3 still lists all three schools after a vision centre type is picked.
        QCOMPARE(items(f.Combo2), (QStringList{"VISION ONE", "VISION TWO"}));
        QCOMPARE(items(f.Combo3).size(), 3);
        pick(f.Combo1, "HOSPITAL");
        QCOMPARE(items(f.Combo2), QStringList{"ORLENFELD EYE HOSPITAL"});
        // The school type gets no centre list: the box stays as it was.
        pick(f.Combo1, "SCHOOL");
        QCOMPARE(items(f.Combo2), QStringList{"ORLENFELD EYE HOSPITAL"});
        // Letter A without a programme: both boxes empty.
        pick(f.Combo1, "ANGANWADI CENTER");
        // Letter A reads the programme: with none chosen, no centre and no school qualifies.
        QCOMPARE(f.Combo2->count(), 0);
        QCOMPARE(f.Combo3->count(), 0);
        // A programme chosen afterwards changes nothing by itself...
        pick(f.Combo4, "PEMBREL 2016");
        QCOMPARE(f.Combo2->count(), 0);
        QCOMPARE(f.Combo3->count(), 0);
        // ...and narrows letter A's centres and schools when the type is chosen.
        pick(f.Combo1, "VISION CENTER");
        pick(f.Combo1, "ANGANWADI CENTER");
        QCOMPARE(items(f.Combo2), QStringList{"CENTRE NORTH"});
        // SC3 is missing because its centre belongs to P2, not the programme picked.
        QCOMPARE(items(f.Combo3), (QStringList{"ASHA SCHOOL", "BAL SCHOOL"}));
        pick(f.Combo4, "SECOND PROGRAMME");
        // A programme change alone does not refill the boxes; CENTRE NORTH stays.
        QCOMPARE(items(f.Combo2), QStringList{"CENTRE NORTH"});
    }

    // The programme is read at the type pick: picking the same type again
    // follows the programme chosen since.
    void pickingTheTypeAgainFollowsTheProgramme()
    {
        frmenrolllist f(context_);
        pick(f.Combo1, "ANGANWADI CENTER");
        pick(f.Combo4, "PEMBREL 2016");
        QCOMPARE(f.Combo2->count(), 0);
        // The same type picked again rereads the programme and fills both boxes.
        pick(f.Combo1, "ANGANWADI CENTER");
        QCOMPARE(items(f.Combo2), QStringList{"CENTRE NORTH"});
        QCOMPARE(items(f.Combo3), (QStringList{"ASHA SCHOOL", "BAL SCHOOL"}));
    }

    void choosingACentreFillsItsSchools()
    {
        frmenrolllist f(context_);
        pick(f.Combo4, "PEMBREL 2016");
        pick(f.Combo1, "ANGANWADI CENTER");
        pick(f.Combo2, "CENTRE NORTH");
        QCOMPARE(items(f.Combo3), (QStringList{"ASHA SCHOOL", "BAL SCHOOL"}));
        pick(f.Combo1, "VISION CENTER");
        pick(f.Combo2, "VISION ONE");
        // A vision centre has no schools of its own in the fixture, so Combo3 empties.
        QCOMPARE(f.Combo3->count(), 0);
    }

    // The list comes from an index in its own order, without a sort and without
    // reading the table, for every school or one.
    void theListIsReadFromAnIndexAlone_data()
    {
        QTest::addColumn<bool>("bySchool");
        QTest::newRow("every school") << false;
        QTest::newRow("one school") << true;
    }
    void theListIsReadFromAnIndexAlone()
    {
        QFETCH(bool, bySchool);
        // Values bind in the statement's order: type pattern, centre, from, to, then school only
        // for the by-school form.
        QVariantList values{"V%", "VC1", QDate(2026, 1, 10), QDate(2026, 1, 20)};
        if (bySchool)
            values << "SC1";
        // The plan is asked of the SQL the builder uses for this database's dialect.
        const QString plan = queryPlan(db(), lists::enrolledListSql(db().dialect(), bySchool), values);
        QVERIFY2(readsFromIndexAlone(plan, "ix_enroll_centre_lists"), qPrintable(plan));
        // Either of these words in the plan would mean a separate sort step was run.
        QVERIFY2(!plan.contains("TEMP B-TREE") && !plan.contains("Sort"), qPrintable(plan));
    }

    // The children of the centre enrolled in the range (both ends included), of
    // any school, by name; not those of another type with the same Center_ID.
    void getListsTheCentresChildrenByName()
    {
        auto f = open("VISION CENTER", "VISION ONE");
        // Clearing the school box means every school, including children with no school.
        f->Combo3->setCurrentIndex(-1);
        f->Combo3->setEditText("");
        ScriptedMessages msgs;
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), QString("List of Enrolled Child From : 1/10/2026 To :1/20/2026"));
        // Sorted by child name; V13 and V14 fall outside the range, A15 has another type, V16
        // another centre, while V12 with no school and V11 with a padded school code both stay.
        QCOMPARE(listed(s), (QList<QStringList>{{"1", "V11", "ARUN", "ARUN PARENT", "8", "F", "4"},
                                                 {"2", "V12", "MEERA", "MEERA PARENT", "9", "M", "5"},
                                                 {"3", "V10", "ZOYA", "ZOYA PARENT", "7", "M", "3"}}));
        QCOMPARE(s.sheetName(), QString("Sheet1"));
        QVERIFY(!s.showGridLines());
        QVERIFY(f->Command2->isEnabled());
        // The busy cursor set for the run is removed afterwards.
        QVERIFY(!QApplication::overrideCursor());
    }

    void layoutOfTheList()
    {
        // Three children make headings in row 5 and data in rows 6 to 8.
        const std::unique_ptr<Sheet> built = build("V", "VC1");
        const Sheet &s = *built;
        const QStringList headings{"Sr.", "Enroll No.", "Child Name", "F/M Name", "Age", "Gender", "Class"};
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        // Headings and all three data rows carry borders on every side, heading and data fonts
        // differing in bold and colour.
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            QCOMPARE(s.formatAt(5, c).font, heading);
            for (int r = 5; r <= 8; ++r) {
                if (r > 5)
                    QCOMPARE(s.formatAt(r, c).font, data);
                const CellFormat &fm = s.formatAt(r, c);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
            }
        }
        // Age is right-aligned, centred vertically and wrapped; Gender keeps the general
        // alignment.
        for (int r = 5; r <= 8; ++r) {
            QCOMPARE(s.formatAt(r, 5).horizontal, HAlign::Right);
            QCOMPARE(s.formatAt(r, 5).vertical, VAlign::Centre);
            QVERIFY(s.formatAt(r, 5).wrap);
            QCOMPARE(s.formatAt(r, 6).horizontal, HAlign::General);
        }
        // Age, Gender and Class have fixed widths, while the first four columns are sized to their
        // content, so the serial column is narrower than the parent names.
        QCOMPARE(s.colWidth(5), 1000);
        QCOMPARE(s.colWidth(6), 1600);
        QCOMPARE(s.colWidth(7), 1500);
        for (int c = 1; c <= 4; ++c)
            QVERIFY(s.hasColWidthSet(c));
        QVERIFY(s.colWidth(1) < s.colWidth(4));
        QCOMPARE(s.formatAt(1, 3).font, (CellFont{"TIMES NEW ROMAN", 15, true, false, true, false, 255}));
        QCOMPARE(s.formatAt(3, 8).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, true, false, 255}));
        QCOMPARE(s.formatAt(4, 3).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, true, false, 255}));
        // Row 9, after the last data row, keeps the default format.
        QCOMPARE(s.formatAt(9, 1), CellFormat{});
    }

    void aSchoolNarrowsTheList_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<QStringList>("children");
        // V11 stores "SC2 " with a trailing blank and is still matched by BAL SCHOOL's code.
        QTest::newRow("stored with a trailing blank") << "BAL SCHOOL" << QStringList{"ARUN"};
        QTest::newRow("another school") << "ASHA SCHOOL" << QStringList{"ZOYA"};
    }
    void aSchoolNarrowsTheList()
    {
        QFETCH(QString, school);
        QFETCH(QStringList, children);
        QStringList names;
        // The school name is turned into its code the same way the screen does before building.
        for (const QStringList &row : listed(*build("V", "VC1", selection::GetSchoolCode(db(), school))))
            names << row[2];
        QCOMPARE(names, children);
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same rows as trimmed ones.
    void paddedIdentifiersGiveTheSameRows_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("school");
        QTest::newRow("a vision centre") << "V" << "VC1" << "";
        QTest::newRow("one school") << "V" << "VC1" << "SC2";
        QTest::newRow("a screening centre") << "A" << QString::number(centreNorth_) << "";
    }
    void paddedIdentifiersGiveTheSameRows()
    {
        QFETCH(QString, letter);
        QFETCH(QString, centre);
        QFETCH(QString, school);
        checkSameWhenPadded(db(), 1, [&] {
            // A range covering all of January, so the A20 and H30 children are included as well.
            return listed(*build(letter, centre, school, QDate(2026, 1, 1), QDate(2026, 1, 31)));
        });
    }

    // Delete is the one key the school box takes: emptied, the box lists every
    // school; shortened, its text names no school and the run ends in the error box.
    void schoolBoxAfterDelete_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("children");
        // "BAL SCHOOL" has ten characters: deleting from 0 for 10 empties the box and lists every
        // school; deleting the blank at index 3 leaves "BALSCHOOL", a name of no school.
        QTest::newRow("emptied") << 0 << 10 << "" << QStringList{"ARUN", "MEERA", "ZOYA"};
        QTest::newRow("shortened") << 3 << 1 << "3021 Either BOF or EOF is True" << QStringList{};
    }
    void schoolBoxAfterDelete()
    {
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, box);
        QFETCH(QStringList, children);
        auto f = open("VISION CENTER", "VISION ONE");
        // Picking VISION ONE emptied Combo3, so it is refilled with every school before one is
        // picked.
        selection::fill(f->Combo3, selection::GetSchool(db()));
        pick(f->Combo3, "BAL SCHOOL");
        f->Combo3->lineEdit()->setSelection(from, length);
        QTest::keyClick(f->Combo3, Qt::Key_Delete);
        // Exactly the selected characters are removed: ten minus the deleted length.
        QCOMPARE(f->Combo3->currentText().size(), 10 - length);
        ScriptedMessages msgs;
        // An empty box text means no message is expected.
        if (!box.isEmpty())
            msgs.expectStartsWith(box);
        f->Command1->click();
        QVERIFY(msgs.done());
        QStringList names;
        for (const QStringList &row : listed(f->sheet()))
            names << row[2];
        QCOMPARE(names, children);
    }

    void otherLocationTypes_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("enrollNo");
        // Each location type takes its centre in its own form: screening centre id as text,
        // hospital code "1".
        QTest::newRow("screening centre") << "A" << QString::number(centreNorth_) << "A20";
        QTest::newRow("hospital") << "H" << "1" << "H30";
    }
    void otherLocationTypes()
    {
        QFETCH(QString, letter);
        QFETCH(QString, centre);
        QFETCH(QString, enrollNo);
        const std::unique_ptr<Sheet> built = build(letter, centre, {}, QDate(2026, 1, 1), QDate(2026, 1, 31));
        // A list of one row: headings in row 5, serial 1 in row 6, borders over both.
        const Sheet &s = *built;
        const QList<QStringList> rows = listed(s);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0], QString("1"));
        QCOMPARE(rows[0][1], enrollNo);
        QCOMPARE(s.formatAt(5, 1).top, (Edge{1, 16711680}));
        QCOMPARE(s.formatAt(6, 7).bottom, (Edge{1, 16711680}));
        // With one data row, row 7 is left with the default format.
        QCOMPARE(s.formatAt(7, 1), CellFormat{});
    }

    void nothingFoundShowsTheNotice_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("no child in the range") << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        // A from date after the to date finds nothing rather than swapping the two.
        QTest::newRow("from after to") << QDate(2026, 1, 20) << QDate(2026, 1, 10);
    }
    // The notice, and only the new title rows: the previous list is gone.
    void nothingFoundShowsTheNotice()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        // A first Get fills three rows, so the second run can be seen to remove them.
        QCOMPARE(listed(f->sheet()).size(), 3);
        f->DTPicker1->setDate(from);
        f->DTPicker2->setDate(to);
        ScriptedMessages msgs;
        msgs.expect(" No Any Enrolled Child List", Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QVERIFY(s.GetCellText(3, 1).startsWith("List of Enrolled Child From : "));
        // The previous headings and rows are gone, formats included; only the four title rows
        // stay.
        QCOMPARE(s.GetCellText(5, 1), QString());
        QCOMPARE(s.GetCellText(6, 2), QString());
        QCOMPARE(s.formatAt(6, 2), CellFormat{});
        QCOMPARE(s.lastRow(), 4);
    }

    // The builder shows nothing itself: an empty result comes back as its notice.
    void emptyResultIsTheBuildersNotice()
    {
        ReportResult result;
        // Called without a window, the builder shows nothing and returns its notice in the result.
        const std::unique_ptr<Sheet> s = build("V", "VC1", {}, QDate(2025, 1, 1), QDate(2025, 12, 31), &result);
        QCOMPARE(result.rows, 0);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString(" No Any Enrolled Child List"));
        QCOMPARE(result.notice->icon, Icon::Critical);
        QCOMPARE(s->lastRow(), 4);
    }

    void choicesThatHaveNoList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("box");
        // Without a type or a centre the run ends in the standard error box; the school type has
        // no list at all.
        QTest::newRow("no type") << "" << "" << "3021 Either BOF or EOF is True";
        QTest::newRow("no centre") << "VISION CENTER" << "" << "3021 Either BOF or EOF is True";
        QTest::newRow("school type") << "SCHOOL" << "" << "5 There is no list of enrolled children for the location type SCHOOL";
    }
    // Each ends in the standard error box; the title rows are written, no list.
    void choicesThatHaveNoList()
    {
        QFETCH(QString, type);
        QFETCH(QString, centre);
        QFETCH(QString, box);
        auto f = open(type, centre);
        ScriptedMessages msgs;
        msgs.expectStartsWith(box);
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(f->sheet().GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(f->sheet().GetCellText(5, 1), QString());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A missing value is listed as empty text and the rows after it follow with
    // the list's fonts and borders.
    void missingValuesAreEmptyText()
    {
        // Nulls in V12's parent, class and age.
        db().exec("UPDATE Enroll_Master SET Fname = NULL, Class = NULL, Age = NULL WHERE Enroll_No = 'V12'");
        ReportResult result;
        const std::unique_ptr<Sheet> s = build("V", "VC1", {}, QDate(2026, 1, 10), QDate(2026, 1, 20), &result);
        QCOMPARE(result.rows, 3);
        QVERIFY(!result.notice);
        const QList<QStringList> rows = listed(*s);
        QCOMPARE(rows.size(), 3);
        // Each null becomes an empty cell while the other columns of the row keep their values.
        QCOMPARE(rows[1], (QStringList{"2", "V12", "MEERA", "", "", "M", ""}));
        QCOMPARE(rows[2][2], QString("ZOYA"));
        // The row after the empty values, row 8, still gets the data colour and bottom border.
        QCOMPARE(s->formatAt(8, 7).font.colour, 16711680);
        QCOMPARE(s->formatAt(8, 7).bottom.style, 1);
    }

    void secondGetRenumbersAndReplaces()
    {
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        QCOMPARE(listed(f->sheet()).size(), 3);
        // To 15 January: V11, enrolled on the 20th, drops out, leaving MEERA (15th) and ZOYA
        // (10th) by name.
        f->DTPicker2->setDate(QDate(2026, 1, 15));
        f->Command1->click();
        const QList<QStringList> rows = listed(f->sheet());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0], QString("1"));
        QCOMPARE(rows[0][2], QString("MEERA"));
        QCOMPARE(rows[1][0], QString("2"));
        // The old third row, row 8, is cleared in text and format, not just overwritten.
        QCOMPARE(f->sheet().GetCellText(8, 2), QString());
        QCOMPARE(f->sheet().formatAt(8, 2), CellFormat{});
    }

    // Export writes what the sheet shows, cells and formats, under the name chosen
    // (with the workbook's extension).
    void exportReadsBackTheSameSheet()
    {
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        // F8 on any control of the screen shows Export, here on the type box.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        ScriptedFileDialogs dialogs;
        // Given without an extension; the saved workbook gets ".xls" added, which is the path read
        // back.
        const QString path = dir_.filePath("enrolled list");
        dialogs.answer(path);
        f->Command4->click();
        const QJsonObject book = readXls(path + ".xls");
        const Sheet &s = f->sheet();

        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(book["gridlines"].toBool(), false);
        int cells = 0;
        // Every non-empty cell of columns 1 to 8 must be a text cell with the same value; empty
        // ones are absent or blank.
        for (int r = 1; r <= s.lastRow(); ++r)
            for (int c = 1; c <= 8; ++c) {
                const QString text = s.GetCellText(r, c);
                const QJsonObject cell = xlsCell(book, r, c);
                if (text.isEmpty()) {
                    QVERIFY(cell.isEmpty() || cell["type"].toString() == "blank");
                    continue;
                }
                ++cells;
                QCOMPARE(cell["type"].toString(), QString("text"));
                QCOMPARE(cell["value"].toString(), text);
            }
        // Two title texts, seven headings and three rows of seven cells: 30 in all.
        QCOMPARE(cells, 2 + 7 + 3 * 7);

        auto font = [&](int r, int c) { return xlsFormat(book, r, c)["font"].toObject(); };
        // The 15-point title font appears as height 300, twentieths of a point as the workbook
        // stores them.
        QCOMPARE(font(1, 3)["height"].toInt(), 300);
        QCOMPARE(font(1, 3)["colour"].toArray(), (QJsonArray{255, 0, 0}));
        QCOMPARE(font(3, 1)["underline"].toInt(), 1);
        QVERIFY(font(3, 5)["bold"].toBool());
        QCOMPARE(font(5, 2)["colour"].toArray(), (QJsonArray{255, 0, 255}));
        QVERIFY(font(5, 2)["bold"].toBool());
        QCOMPARE(font(7, 3)["name"].toString(), QString("TIMES NEW ROMAN"));
        QCOMPARE(font(7, 3)["colour"].toArray(), (QJsonArray{0, 0, 255}));
        QVERIFY(!font(7, 3)["bold"].toBool());
        // Alignment and wrap of the Age heading survive the export.
        const QJsonObject age = xlsFormat(book, 5, 5);
        QCOMPARE(age["hor"].toInt(), 3);
        QCOMPARE(age["vert"].toInt(), 1);
        QVERIFY(age["wrap"].toBool());
        for (const char *side : {"left", "right", "top", "bottom"})
            QCOMPARE(xlsFormat(book, 8, 7)[side].toArray(), (QJsonArray{1, QJsonArray{0, 0, 255}}));
        // Column widths and the first row's height are written as the sheet holds them.
        for (int c = 1; c <= 7; ++c)
            QCOMPARE(book["colwidths"][QString::number(c)].toInt(), s.colWidth(c));
        QCOMPARE(book["rowheights"]["1"].toArray()[0].toInt(), s.rowHeight(1));
    }

    // A child's name in an Indian script is listed, fitted by its shaped width,
    // shown whole in its row and written to the workbook as it is.
    void namesInIndianScripts()
    {
        // A Devanagari child's name and a longer Gurmukhi parent's name put on V10.
        const QString name = QString::fromUtf8("राहुल शर्मा");
        const QString parent = QString::fromUtf8("ਗੁਰਪ੍ਰੀਤ ਕੌਰ ਸੰਧੂ ਢਿੱਲੋਂ ਗਿੱਲ ਬਰਾੜ");
        db().exec("UPDATE Enroll_Master SET Child_Name = ?, Fname = ? WHERE Enroll_No = 'V10'", {name, parent});
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        const Sheet &s = f->sheet();
        // V10's row is searched for, since these names' place among the Latin names is not fixed
        // here.
        int row = 6;
        while (row <= s.lastRow() && s.GetCellText(row, 2) != "V10")
            ++row;
        QCOMPARE(s.GetCellText(row, 3), name);
        QCOMPARE(s.GetCellText(row, 4), parent);
        // The parent's name is the widest of its column, which fits it shaped.
        const double shaped = metrics::TextMeasure::of(s.formatAt(row, 4).font).exactWidth(parent);
        // The parent column fits the shaped width plus padding on both sides, at most two pixels
        // wider.
        QVERIFY(metrics::narrowestColumnPixels(s.colWidth(4)) >= shaped + 2 * metrics::CellPadding);
        QVERIFY(metrics::narrowestColumnPixels(s.colWidth(4)) <= shaped + 2 * metrics::CellPadding + 2);
        // Its row grows to the height of the fonts that draw the names; rows of
        // Latin names keep the default.
        const CellFont font = s.formatAt(row, 3).font;
        QVERIFY(metrics::rowPixels(s.rowHeight(row)) >= metrics::TextMeasure::of(font).height(name));
        QVERIFY(s.rowHeight(row) > Sheet::DefaultRowHeight);
        // The other data row, row 7 if V10 is in row 6, keeps the default height.
        QCOMPARE(s.rowHeight(row == 6 ? 7 : 6), Sheet::DefaultRowHeight);

        QTest::keyClick(f->Combo1, Qt::Key_F8);
        ScriptedFileDialogs dialogs;
        // The name already ends in ".xls", so it is read back unchanged.
        const QString path = dir_.filePath("indian names.xls");
        dialogs.answer(path);
        f->Command4->click();
        const QJsonObject book = readXls(path);
        QCOMPARE(xlsCell(book, row, 3)["value"].toString(), name);
        QCOMPARE(xlsCell(book, row, 4)["value"].toString(), parent);
    }

    // Print has no action on this screen; F8 shows and hides Export at once.
    void printDoesNothingAndF8Toggles()
    {
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        // Catches printing; zero dialogs afterwards means the Print button started none.
        PdfPrinting printing(dir_.filePath("never.pdf"));
        f->Command2->click();
        QCOMPARE(printing.dialogs, 0);
        QVERIFY(f->Command4->isHidden());
        // F8 on the date picker shows Export, and Shift+F8 on the school box hides it again, so
        // the modifier is ignored.
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        QTest::keyClick(f->Combo3, Qt::Key_F8, Qt::ShiftModifier);
        QVERIFY(f->Command4->isHidden());
    }

    // The filled sheet prints page by page with its header and footer.
    void filledSheetPrints()
    {
        // Seventy more VC1 children on 11 January, named CHILD 100 to CHILD 169, make 73 rows; by
        // name ARUN comes first and ZOYA last, on the second page.
        const Places p = addPlaces(db(), " 2");
        for (int i = 0; i < 70; ++i)
            enrol(QStringLiteral("V%1").arg(100 + i), QStringLiteral("CHILD %1").arg(100 + i, 3, 10, QChar('0')),
                  QDate(2026, 1, 11), "VC1", {}, p);
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        const QString pdf = dir_.filePath("list.pdf");
        PdfPrinting printing(pdf);
        QVERIFY(PrintSheet(f->sheet(), true, f.get()));
        QCOMPARE(pdfInfo(pdf, "Pages"), QString("2"));
        const QString first = pdfText(pdf, 1);
        QVERIFY(first.contains("Sheet1"));
        QVERIFY(first.contains("Page 1"));
        QVERIFY(first.contains("List of Enrolled Child From : 1/10/2026 To :1/20/2026"));
        QVERIFY(first.contains("Enroll No."));
        QVERIFY(first.contains("ARUN"));
        const QString second = pdfText(pdf, 2);
        QVERIFY(second.contains("Page 2"));
        QVERIFY(second.contains("ZOYA"));
        // The title rows are printed on the first page only.
        QVERIFY(!second.contains("Orlenfeld"));
    }

    void typingInTheSchoolBoxChangesNothing()
    {
        frmenrolllist f(context_);
        pick(f.Combo3, "BAL SCHOOL");
        // Typed letters and Backspace leave the text as it was; only Delete edits it.
        QTest::keyClicks(f.Combo3, "xyz");
        QTest::keyClick(f.Combo3, Qt::Key_Backspace);
        QCOMPARE(f.Combo3->currentText(), QString("BAL SCHOOL"));
        f.Combo3->lineEdit()->selectAll();
        QTest::keyClick(f.Combo3, Qt::Key_Delete);
        QCOMPARE(f.Combo3->currentText(), QString());
    }

    void leavingTheTypeBoxEmptyKeepsTheFocus()
    {
        frmenrolllist f(context_);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The type box gets focus while empty; tabbing away raises the message and focus returns.
        f.Combo1->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        ScriptedMessages msgs;
        msgs.expect("Select Type !!!", Answer::Ok, "This Field Must be Necessary");
        f.DTPicker2->setFocus(Qt::TabFocusReason);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        // With a type chosen the focus moves on.
        pick(f.Combo1, "VISION CENTER");
        f.DTPicker2->setFocus(Qt::TabFocusReason);
        QVERIFY(f.DTPicker2->hasFocus());
    }

    // Opening the type box's own list moves the focus into that list: that is
    // no leaving, and asks nothing.
    void openingTheTypeListAsksNothing()
    {
        frmenrolllist f(context_);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.DTPicker1->setFocus(Qt::TabFocusReason);
        ScriptedMessages msgs;
        // Opening the popup moves focus into its list, which does not count as leaving the box.
        QTest::mouseClick(f.Combo1, Qt::LeftButton);
        QVERIFY(f.Combo1->view()->isVisible());
        f.Combo1->hidePopup();
        QVERIFY(msgs.seen().isEmpty());
    }

    // The click that tries to leave the empty type box does not press the
    // button it lands on; Close is always reachable.
    void emptyTypeBoxHoldsTheClickButNotClose()
    {
        QPointer<frmenrolllist> f = new frmenrolllist(context_);
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Combo1->setFocus(Qt::TabFocusReason);
        ScriptedMessages msgs;
        msgs.expect("Select Type !!!", Answer::Ok, "This Field Must be Necessary");
        // The click on Get is held: the message appears, focus stays and no list is built.
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        QVERIFY(msgs.done());
        QCOMPARE(QApplication::focusWidget(), f->Combo1);
        QCOMPARE(f->sheet().lastRow(), 0);
        // Close still works from the empty type box and raises no second message.
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        // The screen deletes itself later; flushing deferred deletes lets the QPointer show it is
        // gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
        QCOMPARE(msgs.seen().size(), 1);
    }

    void closeDiscardsTheScreen()
    {
        QPointer<frmenrolllist> f = new frmenrolllist(context_);
        f->show();
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
    }
};

QTEST_MAIN(TestEnrollList)
#include "tst_enrolllist.moc"
