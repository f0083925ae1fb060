/*
 * Tests the missed-children list report: children of a school who were screened but have no
 * hospital examination record. Each test gets a fresh database from init(), seeded with five
 * schools and nine children. Some tests call lists::MissedList directly on a sheet through
 * build(). Others drive the Form1 screen through its school box Combo3 and its Command buttons.
 * Each test then checks the rows, the cell formats, the notice or message box, printing and
 * closing.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/db/ExamTables.h"
#include "reports/lists/Form1.h"
#include "reports/lists/MissedList.h"
#include "reports/lists/Register.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

// Written into the title rows by build() and expected back at row 3, column 1 of every sheet.
const QString Title = QStringLiteral("List of Children who Missed Examination by Opthalmic Assistant");

// The data rows of the list (row 6 on), columns 1 to 7.
QList<QStringList> listed(const Sheet &s)
{
    return listedRows(s, 6, 7);
}

// Collects only the child names, the third column after Sr. and Enroll No., for tests where order
// and membership are all that matter.
QStringList names(const Sheet &s)
{
    QStringList out;
    for (const QStringList &row : listed(s))
        out << row[2];
    return out;
}

} // namespace

class TestMissedList : public QObject
{
    Q_OBJECT

private:
    // Created anew in init() and destroyed in cleanup(), so no examination or update made by one
    // test leaks into the next.
    std::unique_ptr<TestDb> db_;
    // Serves as the export folder and as the PDF destination, so the print test can check that no
    // .xls staging file appears there.
    QTemporaryDir dir_;
    ScreenContext context_;
    Places places_{};

    // Every helper and test writes through this, so it is valid only between init() and cleanup().
    const Db &db() const { return db_->db(); }

    // A child of a school, screened with the given condition unless empty.
    void child(const QString &no, const QString &name, const QString &school, const QString &condition)
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        // Age, gender and class are derived from the digits after the first letter. For "E6" the
        // number is 6, giving age 11, gender "M" (even) and class "6"; "E3" gives 8, "F" and "3".
        e.age = 5 + int(no.mid(1).toInt());
        e.gender = no.mid(1).toInt() % 2 ? "F" : "M";
        e.cls = QString::number(no.mid(1).toInt());
        e.centreId = "VC1";
        e.schoolId = school;
        e.places = places_;
        addEnrolment(db(), e);
        // An empty condition leaves the child with no screening row, which keeps the child off the
        // list.
        if (!condition.isEmpty()) {
            Screening s;
            s.enrollNo = no;
            s.condition = condition;
            addScreening(db(), s);
        }
    }

    void examine(const QString &no, const ExamTables &tables)
    {
        Examination x;
        x.enrollNo = no;
        // The school is fixed at SC1 for every examination. Even so, examining E5 of SC2 empties
        // BAL SCHOOL's list in nobodyMissedThroughTheWindow.
        x.schoolId = "SC1";
        addExamination(db(), tables, x);
    }

    std::unique_ptr<Sheet> build(const QString &schoolId, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        // The title rows are written first because MissedList writes its heading at row 5 and its
        // data from row 6.
        writeTitleRows(*s, Title);
        const ReportResult r = lists::MissedList(db(), schoolId, *s);
        // The result is optional; it is copied out only when a caller wants the row count or
        // notice.
        if (result)
            *result = r;
        return s;
    }

private Q_SLOTS:
    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        // The context is rebuilt each time so that it points at the new database instead of the
        // one cleanup() destroyed.
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.path();

        places_ = addPlaces(db());
        addVisionCentre(db(), "VC1", "VISION ONE", places_.block);
        const qint64 centre = addScreeningCentre(db(), "CENTRE NORTH", places_.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", places_.block, centre);
        addSchool(db(), "SC2", "BAL SCHOOL", places_.block, centre);
        addSchool(db(), "SC3", "ST. JOSEPH'S SCHOOL", places_.block, centre);
        // SC4 and SC5 share a name so the namesake test can tell which one a combo entry selects.
        addSchool(db(), "SC4", "TWIN SCHOOL", places_.block, centre);
        addSchool(db(), "SC5", "TWIN SCHOOL", places_.block, centre);

        child("E1", "ZOYA", "SC1", "N");   // screened normal, no record: missed
        child("E2", "ARUN", "SC1", "D");   // examined at the hospital
        examine("E2", ExamTables::hospital());
        child("E3", "MEERA", "SC1", "D");  // examined only at a camp: missed
        examine("E3", ExamTables::camp());
        child("E4", "KIRAN", "SC1", "");   // not screened
        child("E5", "BEENA", "SC2", "N");  // another school
        child("E6", "AMIT", "SC1 ", "D");  // an old trailing blank
        child("E7", "JOHN", "SC3", "N");
        child("E8", "TWIN ONE", "SC4", "N");
        child("E9", "TWIN TWO", "SC5", "N");
    }

    void cleanup()
    {
        db_.reset();
    }

    // The registry must hand back a factory under "Form1" that builds a Form1 with the expected
    // object name and window title.
    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerListScreens(registry);
        const ScreenFactory make = registry.find("Form1");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<Form1 *>(w.get()));
        QCOMPARE(w->objectName(), QString("Form1"));
        QCOMPARE(w->windowTitle(), QString("Missed Child"));
    }

    // Every school listed, the box empty and open to typing; Print enabled,
    // Export hidden for good (F8 does nothing here).
    void openingDefaults()
    {
        Form1 f(context_);
        QCOMPARE(items(f.Combo3),
                 (QStringList{"ASHA SCHOOL", "BAL SCHOOL", "ST. JOSEPH'S SCHOOL", "TWIN SCHOOL", "TWIN SCHOOL"}));
        QCOMPARE(f.Combo3->currentText(), QString());
        QVERIFY(f.Combo3->isEditable());
        QCOMPARE(f.Label6->text(), QString("Select School"));
        QVERIFY(f.Command2->isEnabled());
        QVERIFY(f.Command4->isHidden());
        QVERIFY(!f.DTPicker1);
        QTest::keyClick(f.Combo3, Qt::Key_F8);
        QVERIFY(f.Command4->isHidden());
        // Nothing is written to the sheet until Get is pressed.
        QCOMPARE(f.sheet().lastRow(), 0);
    }

    // Screened children of the school without a hospital record, by name: a
    // normal result and a camp-only examination count as missed.
    void listsTheSchoolsMissedChildren()
    {
        ReportResult result;
        const std::unique_ptr<Sheet> built = build("SC1", &result);
        const Sheet &s = *built;
        // Of the five SC1 children, E2 has a hospital record and E4 was never screened. That
        // leaves E1, E3 and E6, numbered in name order.
        QCOMPARE(result.rows, 3);
        QVERIFY(!result.notice);
        QCOMPARE(listed(s), (QList<QStringList>{{"1", "E6", "AMIT", "AMIT PARENT", "11", "M", "6"},
                                                 {"2", "E3", "MEERA", "MEERA PARENT", "8", "F", "3"},
                                                 {"3", "E1", "ZOYA", "ZOYA PARENT", "6", "F", "1"}}));
        const QStringList headings{"Sr.", "Enroll No.", "Child Name", "F/M Name", "Age", "Gender", "Class"};
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= 7; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            QCOMPARE(s.formatAt(5, c).font, heading);
            // Borders cover the heading row and each of the three data rows, rows 5 to 8. Only
            // column 5, the age, is right-aligned.
            for (int r = 5; r <= 8; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                if (r > 5)
                    QCOMPARE(fm.font, data);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
                QCOMPARE(fm.horizontal, c == 5 ? HAlign::Right : HAlign::General);
            }
        }
        QVERIFY(s.formatAt(5, 5).wrap);
        QCOMPARE(s.formatAt(5, 5).vertical, VAlign::Centre);
        // Columns 1 to 4 only need some width set; columns 5 to 7 must have these exact widths.
        for (int c = 1; c <= 4; ++c)
            QVERIFY(s.hasColWidthSet(c));
        QCOMPARE(s.colWidth(5), 1000);
        QCOMPARE(s.colWidth(6), 1600);
        QCOMPARE(s.colWidth(7), 1500);
        // The row after the last child keeps the default format, so no border runs past the data.
        QCOMPARE(s.formatAt(9, 1), CellFormat{});
    }

    // Nobody missed: the formatted heading row stands alone, with no borders and
    // no widths, and the information notice comes back.
    // Identifiers that an older installation stored with trailing blanks give
    // the same rows as trimmed ones.
    void paddedIdentifiersGiveTheSameRows()
    {
        // The rows are compared unordered, so only their content has to match.
        checkSameWhenPadded(db(), 1, [&] { return unorderedRows(*build("SC1"), 6, 7); });
    }

    void nobodyMissedKeepsTheHeadings()
    {
        // With all three missed SC1 children examined at the hospital, the list is empty. The
        // heading font stays, but borders, alignment and widths are not applied.
        examine("E1", ExamTables::hospital());
        examine("E3", ExamTables::hospital());
        examine("E6", ExamTables::hospital());
        ReportResult result;
        const std::unique_ptr<Sheet> built = build("SC1", &result);
        const Sheet &s = *built;
        QCOMPARE(result.rows, 0);
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("No Any Missed Child"));
        QCOMPARE(result.notice->title, QString("Vintaro"));
        QCOMPARE(result.notice->icon, Icon::Information);
        QCOMPARE(s.GetCellText(5, 7), QString("Class"));
        QCOMPARE(s.formatAt(5, 1).font.colour, 16711935);
        QCOMPARE(s.formatAt(5, 1).top, Edge{});
        QCOMPARE(s.formatAt(5, 5).horizontal, HAlign::General);
        for (int c = 1; c <= 7; ++c)
            QVERIFY(!s.hasColWidthSet(c));
        QCOMPARE(s.lastRow(), 5);
    }

    void nobodyMissedThroughTheWindow()
    {
        Form1 f(context_);
        pick(f.Combo3, "BAL SCHOOL");
        // The examination is added after the screen has opened, so Get must read the database when
        // clicked, not when the screen opens.
        examine("E5", ExamTables::hospital());
        ScriptedMessages msgs;
        msgs.expect("No Any Missed Child", Answer::Ok, "Vintaro");
        f.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Information);
        QCOMPARE(f.sheet().GetCellText(3, 1), Title);
        QCOMPARE(f.sheet().GetCellText(5, 2), QString("Enroll No."));
        QCOMPARE(f.sheet().lastRow(), 5);
    }

    // The box's text is looked up trimmed, letter case aside; a text that names
    // no school ends in the error box before the heading row is written.
    void typedSchoolNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("blanks and small letters") << "  asha school " << QStringList{"AMIT", "MEERA", "ZOYA"};
        QTest::newRow("an apostrophe") << "ST. JOSEPH'S SCHOOL" << QStringList{"JOHN"};
        // Partial names and empty text match no school, so the run ends in the error box.
        QTest::newRow("no such school") << "ASHA" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void typedSchoolNames()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, children);
        Form1 f(context_);
        f.Combo3->setEditText(typed);
        ScriptedMessages msgs;
        if (children.isEmpty())
            msgs.expectStartsWith("3021 Either BOF or EOF is True");
        f.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(names(f.sheet()), children);
        QCOMPARE(f.sheet().GetCellText(3, 1), Title);
        if (children.isEmpty()) {
            QCOMPARE(msgs.last().icon, Icon::Critical);
            QCOMPARE(msgs.last().title, QString("Vintaro"));
            // Only the title rows remain, up to row 4; the heading row at 5 is never reached.
            QCOMPARE(f.sheet().lastRow(), 4);
        }
        // The busy cursor must be restored on the error path as well as on success.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Two schools of one name: the entry picked decides which school is listed.
    void theSchoolPickedAmongNamesakes()
    {
        Form1 f(context_);
        // Entry 4 is the second TWIN SCHOOL, SC5, and entry 3 is SC4, following the order in which
        // the schools were added.
        f.Combo3->setCurrentIndex(4);
        f.Command1->click();
        QCOMPARE(names(f.sheet()), QStringList{"TWIN TWO"});
        f.Combo3->setCurrentIndex(3);
        f.Command1->click();
        QCOMPARE(names(f.sheet()), QStringList{"TWIN ONE"});
        // Typed, the first of the name.
        f.Combo3->setCurrentIndex(-1);
        f.Combo3->setEditText("TWIN SCHOOL");
        f.Command1->click();
        QCOMPARE(names(f.sheet()), QStringList{"TWIN ONE"});
    }

    // A longer list, then a shorter one: nothing of the first stays.
    void secondGetReplacesTheList()
    {
        Form1 f(context_);
        pick(f.Combo3, "ASHA SCHOOL");
        f.Command1->click();
        QCOMPARE(listed(f.sheet()).size(), 3);
        pick(f.Combo3, "BAL SCHOOL");
        f.Command1->click();
        // E5 gives age 10, "F" and class "5". Rows 7 and 8 left by the first run must be cleared
        // of text and format.
        QCOMPARE(listed(f.sheet()), (QList<QStringList>{{"1", "E5", "BEENA", "BEENA PARENT", "10", "F", "5"}}));
        QCOMPARE(f.sheet().formatAt(7, 1), CellFormat{});
        QCOMPARE(f.sheet().lastRow(), 6);
    }

    void missingValuesAreEmptyText()
    {
        db().exec("UPDATE Enroll_Master SET Fname = NULL, Class = NULL WHERE Enroll_No = 'E3'");
        const std::unique_ptr<Sheet> s = build("SC1");
        // The NULL columns come back as empty text. MEERA is still the second row by name, and the
        // other rows are unaffected.
        QCOMPARE(listed(*s)[1], (QStringList{"2", "E3", "MEERA", "", "8", "F", ""}));
        QCOMPARE(listed(*s)[2][2], QString("ZOYA"));
    }

    // Print prints the sheet in portrait, with no staging workbook.
    void printPrintsThePortraitSheet()
    {
        Form1 f(context_);
        pick(f.Combo3, "ASHA SCHOOL");
        f.Command1->click();
        const QString pdf = dir_.filePath("missed.pdf");
        // Print output is sent to this PDF; the object also counts print dialogs and records
        // whether landscape was offered.
        PdfPrinting printing(pdf);
        f.Command2->click();
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(!printing.landscapeOffered);
        QVERIFY(!f.sheet().printSettings().gridLines);
        const QString text = pdfText(pdf, 1);
        QVERIFY(text.contains(Title));
        QVERIFY(text.contains("MEERA"));
        // Printing works straight from the sheet, so the export folder must stay free of .xls
        // files.
        QCOMPARE(QDir(dir_.path()).entryList({"*.xls"}, QDir::Files), QStringList{});
    }

    void closeDiscardsTheScreen()
    {
        QPointer<Form1> f = new Form1(context_);
        f->show();
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        // The screen is deleted by a deferred delete, so those events are run here before checking
        // that the pointer has gone null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
    }
};

// Creates the application and runs each private slot as a test, with init() before and cleanup()
// after each one.
QTEST_MAIN(TestMissedList)
#include "tst_missedlist.moc"
