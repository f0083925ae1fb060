/*
 * Checks the screened-child list two ways: through lists::ScreenedList writing straight into a
 * Sheet under the title rows, and through the frmscreenedlist window whose Get, Print and Export
 * buttons drive the same list. init builds a fresh database for every test. It holds vision
 * centres, screening centres, schools and enrolments whose screening dates fall on, inside and
 * outside 1 to 10 February 2026, and it pins the clock to 4 March 2026. Lists are compared by
 * their sorted enrolment numbers, since the list fixes no row order; headings sit in row 5 and
 * data rows start at row 6.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/Selection.h"
#include "reports/lists/Register.h"
#include "reports/lists/ScreenedList.h"
#include "reports/lists/frmscreenedlist.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;
using lists::EyeCondition;

// Lets QTest data tables and QFETCH carry EyeCondition values, which they can only do for
// registered meta types.
Q_DECLARE_METATYPE(tamberlo::lists::EyeCondition)

namespace {

// The data rows of the list (row 6 on), columns 1 to 6.
QList<QStringList> listed(const Sheet &s)
{
    return listedRows(s, 6, 6);
}

// The enrolment numbers listed, in text order: the list asks for no order.
QStringList enrolmentNumbers(const Sheet &s)
{
    QStringList numbers;
    for (const QStringList &row : listed(s))
        numbers << row[1];
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

class TestScreenedList : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so every test starts from the same fixture rows,
    // including those that later tests change with UPDATE.
    std::unique_ptr<TestDb> db_;
    // Export folder of the screen context; the Print test points its PDF here and the Export test
    // writes its workbook here.
    QTemporaryDir dir_;
    // Database id of the CENTRE NORTH screening centre; A20 is enrolled with this id, as text, as
    // its centre, which is how picking that name in the window finds it.
    qint64 centreNorth_ = 0;
    // Fixed at 9:30 on 4 March 2026, the date both date pickers show on opening.
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    // Filled by addPlaces in init and copied into every enrolment that child() creates.
    Places places_{};

    const Db &db() const { return db_->db(); }

    // An enrolment, screened on the given date with the given condition unless
    // the date is invalid.
    void child(const QString &no, const QString &name, const QString &centre, const QString &school,
               const QDate &screened, const QString &condition = QStringLiteral("N"))
    {
        Enrolment e;
        e.enrollNo = no;
        e.childName = name;
        e.fname = name + " PARENT";
        // Age and gender follow from the digits after the letter: V11 gives 11 % 7 = 4, so age 10,
        // and 11 is odd, so F; V12 gives age 11 and M. The layout tests expect exactly these
        // values.
        e.age = 6 + int(no.mid(1).toInt() % 7);
        e.gender = no.mid(1).toInt() % 2 ? "F" : "M";
        e.centreId = centre;
        e.schoolId = school;
        e.places = places_;
        e.enrollDate = QDate(2026, 1, 5);
        addEnrolment(db(), e);
        // With an invalid date only the enrolment row exists, so the child has no screening record
        // at all.
        if (screened.isValid()) {
            Screening s;
            s.enrollNo = no;
            s.date = screened;
            s.condition = condition;
            addScreening(db(), s);
        }
    }

    // A screen opened on the fixture, dates 1 to 10 February 2026.
    std::unique_ptr<frmscreenedlist> open(const QString &type, const QString &centre)
    {
        // openReport sets the From and To pickers; the type is picked before the centre because
        // choosing a type is what fills the centre box.
        auto f = openReport<frmscreenedlist>(context_, QDate(2026, 2, 1), QDate(2026, 2, 10));
        if (!type.isEmpty())
            pick(f->Combo1, type);
        if (!centre.isEmpty())
            pick(f->Combo2, centre);
        return f;
    }

    // The list body as its builder writes it under the title rows, without a window.
    std::unique_ptr<Sheet> build(const lists::ScreenedListFilter &filter, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        // Title rows first, so the builder's headings and data land at rows 5 and 6 as they do in
        // the window's sheet.
        writeTitleRows(*s, "List of Screened Child");
        // The result carries the row count and any notice; callers that need them pass a pointer.
        const ReportResult r = lists::ScreenedList(db(), filter, *s);
        if (result)
            *result = r;
        return s;
    }

    static lists::ScreenedListFilter visionOne(EyeCondition condition = EyeCondition::All,
                                               const QString &school = {})
    {
        // Type letter V, centre VC1, an optional school id, the fixture's range of 1 to 10
        // February 2026, and the eye condition.
        return {"V", "VC1", school, QDate(2026, 2, 1), QDate(2026, 2, 10), condition};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Month-first US dates, so the window's title shows 1 February as 2/1/2026.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.path();
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));

        places_ = addPlaces(db());
        // A second programme, for CENTRE P2 and the school SC3 that belongs to it.
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('P2', 'SECOND PROGRAMME', 'Y')");
        addVisionCentre(db(), "VC1", "VISION ONE", places_.block);
        addVisionCentre(db(), "VC2", "VISION TWO", places_.block);
        addAnganwadi(db(), "AW1", "ANGANWADI ONE", places_.block);
        centreNorth_ = addScreeningCentre(db(), "CENTRE NORTH", places_.sankul);
        const qint64 centreP2 = addScreeningCentre(db(), "CENTRE P2", places_.sankul, "P2");
        addSchool(db(), "SC1", "ASHA SCHOOL", places_.block, centreNorth_);
        addSchool(db(), "SC2", "BAL SCHOOL", places_.block, centreNorth_);
        addSchool(db(), "SC3", "ST. JOSEPH'S SCHOOL", places_.block, centreP2, "P2");

        child("V10", "ZOYA", "VC1", "SC1", QDate(2026, 2, 1));          // on the from date
        child("V11", "ARUN", "VC1", "SC2 ", QDate(2026, 2, 10), "D");   // on the to date; an old blank
        child("V12", "MEERA", "VC1", {}, QDate(2026, 2, 5), "D");       // no school
        child("V13", "KIRAN", "VC1", "SC1", QDate(2026, 1, 31));        // before the range
        child("V14", "LATA", "VC1", "SC1", QDate(2026, 2, 11));         // after it
        child("V15", "RAVI", "VC1", "SC1", QDate());                    // not screened...
        // V15's enrolment carries an in-range screened date but no screening record, and every
        // list here leaves it out.
        db().exec("UPDATE Enroll_Master SET Screened_Date = ? WHERE Enroll_No = 'V15'", {QDate(2026, 2, 3)});
        child("V18", "D'SOUZA", "VC1", "SC3", QDate(2026, 2, 4));       // a school with an apostrophe
        child("A16", "BEENA", "VC1", "SC1", QDate(2026, 2, 3));         // another type, same Center_ID
        child("V17", "DEV", "VC2", "SC1", QDate(2026, 2, 3));           // another centre
        // A letter-A child whose centre is the screening centre's numeric id, written as text.
        child("A20", "ASHOK", QString::number(centreNorth_), "SC1", QDate(2026, 2, 3));
        child("H30", "HARI", "1", {}, QDate(2026, 2, 6), "D");
    }

    void cleanup()
    {
        // Dropped after each test so init starts the next one from a fresh clock and database.
        clock_.reset();
        db_.reset();
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerListScreens(registry);
        // Looks the screen up by its registry key and checks that the factory builds the right
        // class with its caption.
        const ScreenFactory make = registry.find("frmscreenedlist");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmscreenedlist *>(w.get()));
        QCOMPARE(w->objectName(), QString("frmscreenedlist"));
        QCOMPARE(w->windowTitle(), QString("Screened Child List"));
    }

    void openingDefaults()
    {
        frmscreenedlist f(context_);
        // Both pickers default to the fixed clock's date, not the machine's.
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 3, 4));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 3, 4));
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        // No type is chosen on opening, so the centre box stays empty until one is.
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QCOMPARE(f.Combo2->count(), 0);
        QCOMPARE(items(f.Combo3), (QStringList{"ASHA SCHOOL", "BAL SCHOOL", "ST. JOSEPH'S SCHOOL"}));
        QCOMPARE(f.Combo3->currentText(), QString());
        QCOMPARE(f.Frame3->title(), QString("Eye Condition"));
        QVERIFY(f.Option1->isChecked());
        QCOMPARE(f.Option1->text(), QString("All"));
        QCOMPARE(f.Option2->text(), QString("Normal"));
        QCOMPARE(f.Option3->text(), QString("Defected"));
        // Export stays hidden until F8 is pressed, as the Print and Export test shows.
        QVERIFY(f.Command4->isHidden());
        QCOMPARE(f.Command4->text(), QString("&Export in Excel"));
        QVERIFY(f.Command2->isEnabled());
        QCOMPARE(f.Label4->text(), QString("Select Type"));
        QCOMPARE(f.Label5->text(), QString("Select Center"));
        QCOMPARE(f.Label6->text(), QString("Select School"));
        QVERIFY(!f.findChild<QComboBox *>("Combo4"));
        // Nothing is written to the sheet until Get is pressed.
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    // Each type lists every centre of its kind, with no programme to narrow
    // letter A; the school box keeps every school whatever is picked.
    void choosingATypeFillsTheCentres()
    {
        frmscreenedlist f(context_);
        const QStringList schools = items(f.Combo3);
        pick(f.Combo1, "VISION CENTER");
        QCOMPARE(items(f.Combo2), (QStringList{"VISION ONE", "VISION TWO"}));
        pick(f.Combo1, "ANGANWADI CENTER");
        // The Anganwadi type lists the screening centres of both programmes, not the anganwadi
        // AW1.
        QCOMPARE(items(f.Combo2), (QStringList{"CENTRE NORTH", "CENTRE P2"}));
        pick(f.Combo2, "CENTRE NORTH");
        // Picking a centre leaves the school list as it was.
        QCOMPARE(items(f.Combo3), schools);
        pick(f.Combo1, "HOSPITAL");
        QCOMPARE(items(f.Combo2), QStringList{"ORLENFELD EYE HOSPITAL"});
        // The school type gets no centre list: the box stays as it was.
        pick(f.Combo1, "SCHOOL");
        QCOMPARE(items(f.Combo2), QStringList{"ORLENFELD EYE HOSPITAL"});
        QCOMPARE(items(f.Combo3), schools);
    }

    void eyeConditionSelects_data()
    {
        QTest::addColumn<EyeCondition>("condition");
        QTest::addColumn<QStringList>("children");
        // Both ends of the range count; the unscreened child with a date, those
        // of another type or centre, and those outside the range never do.
        QTest::newRow("all") << EyeCondition::All << QStringList{"V10", "V11", "V12", "V18"};
        // Normal children are stored with condition N and defected ones with D: V10 and V18 are N,
        // V11 and V12 are D.
        QTest::newRow("normal") << EyeCondition::Normal << QStringList{"V10", "V18"};
        QTest::newRow("defected") << EyeCondition::Defected << QStringList{"V11", "V12"};
    }
    void eyeConditionSelects()
    {
        QFETCH(EyeCondition, condition);
        QFETCH(QStringList, children);
        // Built without a window, so only the filter decides the rows.
        QCOMPARE(enrolmentNumbers(*build(visionOne(condition))), children);
    }

    void aSchoolNarrowsTheList_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<QStringList>("children");
        // V11 was stored with school 'SC2 ' and still matches the id for BAL SCHOOL.
        QTest::newRow("stored with a trailing blank") << "BAL SCHOOL" << QStringList{"V11"};
        QTest::newRow("name with an apostrophe") << "ST. JOSEPH'S SCHOOL" << QStringList{"V18"};
        QTest::newRow("another school") << "ASHA SCHOOL" << QStringList{"V10"};
    }
    void aSchoolNarrowsTheList()
    {
        QFETCH(QString, school);
        QFETCH(QStringList, children);
        // GetSchoolCode turns the visible school name into the id the filter takes.
        const QString id = selection::GetSchoolCode(db(), school);
        QCOMPARE(enrolmentNumbers(*build(visionOne(EyeCondition::All, id))), children);
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same rows as trimmed ones.
    void paddedIdentifiersGiveTheSameRows_data()
    {
        QTest::addColumn<QString>("school");
        QTest::newRow("a vision centre") << "";
        QTest::newRow("one school") << "SC1";
    }
    void paddedIdentifiersGiveTheSameRows()
    {
        QFETCH(QString, school);
        // The lambda rebuilds the list on each call, so what it returns reflects the identifiers
        // as stored at that moment.
        checkSameWhenPadded(db(), 1, [&] { return unorderedRows(*build(visionOne(EyeCondition::All, school)), 6, 6); });
    }

    // A district's centre holds a great many children: whichever narrowing is
    // chosen, the list is read from an index alone, never row by row from the
    // table.
    void theListIsReadFromAnIndexAlone_data()
    {
        QTest::addColumn<bool>("bySchool");
        QTest::addColumn<EyeCondition>("condition");
        QTest::newRow("every school and condition") << false << EyeCondition::All;
        QTest::newRow("one school") << true << EyeCondition::All;
        QTest::newRow("defected") << false << EyeCondition::Defected;
        QTest::newRow("one school, normal") << true << EyeCondition::Normal;
    }
    void theListIsReadFromAnIndexAlone()
    {
        QFETCH(bool, bySchool);
        QFETCH(EyeCondition, condition);
        // Values in the order the test binds them: the type as a pattern on the enrolment number,
        // the centre, both dates, then the school and the condition code only when that narrowing
        // is on.
        QVariantList values{"V%", "VC1", QDate(2026, 2, 1), QDate(2026, 2, 10)};
        if (bySchool)
            values << "SC1";
        if (condition != EyeCondition::All)
            values << (condition == EyeCondition::Normal ? "N" : "D");
        const QString plan = queryPlan(db(), lists::screenedListSql(db().dialect(), bySchool, condition), values);
        // The plan text is printed on failure, so a scan of the table shows up in the test log.
        QVERIFY2(readsFromIndexAlone(plan, "ix_enroll_centre_lists"), qPrintable(plan));
    }

    void layoutOfTheList()
    {
        // The defected list has two children, so rows 5 to 7 carry the grid and row 8 stays
        // unformatted.
        const std::unique_ptr<Sheet> built = build(visionOne(EyeCondition::Defected));
        const Sheet &s = *built;
        const QStringList headings{"Sr.", "Enroll No.", "Child Name", "F/M Name", "Age", "Gender"};
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= 6; ++c) {
            QCOMPARE(s.GetCellText(5, c), headings[c - 1]);
            QCOMPARE(s.formatAt(5, c).font, heading);
            QVERIFY(s.hasColWidthSet(c));
            for (int r = 5; r <= 7; ++r) {
                if (r > 5)
                    QCOMPARE(s.formatAt(r, c).font, data);
                const CellFormat &fm = s.formatAt(r, c);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
                // Only the Age column is right-aligned; in that column the heading also wraps and
                // the data is vertically centred.
                QCOMPARE(fm.horizontal, c == 5 ? HAlign::Right : HAlign::General);
            }
        }
        QCOMPARE(s.formatAt(6, 5).vertical, VAlign::Centre);
        QVERIFY(s.formatAt(5, 5).wrap);
        QCOMPARE(s.formatAt(8, 1), CellFormat{});
        QCOMPARE(s.formatAt(5, 7), CellFormat{});
        QVERIFY(!s.hasColWidthSet(7));
        // The rows in full, each serial number with its child.
        QList<QStringList> rows = listed(s);
        // Sorted by enrolment number for a fixed comparison; the serials are checked only as a
        // set, as the rows may come in either order.
        std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a[1] < b[1]; });
        QCOMPARE(rows[0].mid(1), (QStringList{"V11", "ARUN", "ARUN PARENT", "10", "F"}));
        QCOMPARE(rows[1].mid(1), (QStringList{"V12", "MEERA", "MEERA PARENT", "11", "M"}));
        QCOMPARE(QSet<QString>({rows[0][0], rows[1][0]}), (QSet<QString>{"1", "2"}));
    }

    // Through the window: a letter-A child as this program enrols it (the centre
    // of Center_Master1) is found; the title carries the dates.
    void getListsTheCentresScreenedChildren()
    {
        auto f = open("ANGANWADI CENTER", "CENTRE NORTH");
        ScriptedMessages msgs;
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 3), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(3, 1), QString("List of Screened Child From : 2/1/2026 To :2/10/2026"));
        // Only A20 matches: A16 is letter A too but is filed under VC1, not CENTRE NORTH.
        QCOMPARE(listed(s), (QList<QStringList>{{"1", "A20", "ASHOK", "ASHOK PARENT", "12", "M"}}));
        QCOMPARE(s.sheetName(), QString("Sheet1"));
        QVERIFY(f->Command2->isEnabled());
        // The busy cursor has been restored by the time Get returns.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The option and the school are read at each Get; the second list replaces
    // the first and numbers from 1 again.
    void optionAndSchoolThroughTheWindow()
    {
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        QCOMPARE(enrolmentNumbers(f->sheet()), (QStringList{"V10", "V11", "V12", "V18"}));
        f->Option3->setChecked(true);
        f->Command1->click();
        QCOMPARE(enrolmentNumbers(f->sheet()), (QStringList{"V11", "V12"}));
        // The first list filled rows 6 to 9; the second fills only 6 and 7, and row 8 is cleared
        // of text and format alike.
        QCOMPARE(f->sheet().GetCellText(8, 1), QString());
        QCOMPARE(f->sheet().formatAt(8, 1), CellFormat{});
        f->Option1->setChecked(true);
        pick(f->Combo3, "ST. JOSEPH'S SCHOOL");
        f->Command1->click();
        // With All chosen again and SC3 as the school, only D'SOUZA remains, numbered from 1.
        QCOMPARE(listed(f->sheet()), (QList<QStringList>{{"1", "V18", "D'SOUZA", "D'SOUZA PARENT", "10", "M"}}));
    }

    void nothingFoundShowsTheNotice_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("school");
        QTest::newRow("no child in the range") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << QString();
        QTest::newRow("from after to") << QDate(2026, 2, 10) << QDate(2026, 2, 1) << QString();
        QTest::newRow("school and centre share no child") << QDate(2026, 2, 1) << QDate(2026, 2, 10)
                                                          << "ST. JOSEPH'S SCHOOL";
    }
    // The notice, and only the new title rows: the previous list is gone.
    void nothingFoundShowsTheNotice()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, school);
        auto f = open("VISION CENTER", "VISION TWO");
        // A first Get from 1 January lists V17, the only VC2 child, so the test can then see that
        // list vanish.
        f->DTPicker1->setDate(QDate(2026, 1, 1));
        f->Command1->click();
        QCOMPARE(listed(f->sheet()).size(), 1);
        f->DTPicker1->setDate(from);
        f->DTPicker2->setDate(to);
        if (!school.isEmpty())
            pick(f->Combo3, school);
        ScriptedMessages msgs;
        msgs.expect(" No Any Screened Child List", Answer::Ok, "Vintaro");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        const Sheet &s = f->sheet();
        QVERIFY(s.GetCellText(3, 1).startsWith("List of Screened Child From : "));
        QCOMPARE(s.GetCellText(5, 1), QString());
        // Rows 1 to 4 are the title rows; nothing is left below them.
        QCOMPARE(s.lastRow(), 4);
    }

    void choicesThatHaveNoList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("box");
        // No type and no centre end in the same error text; the school type has a message of its
        // own.
        QTest::newRow("no type") << "" << "" << "3021 Either BOF or EOF is True";
        QTest::newRow("no centre") << "HOSPITAL" << "" << "3021 Either BOF or EOF is True";
        QTest::newRow("school type") << "SCHOOL" << ""
                                     << "5 There is no list of screened children for the location type SCHOOL";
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

    // A missing value is listed as empty text and the list goes on.
    void missingValuesAreEmptyText()
    {
        // V12 loses its parent name and age; the list still counts both rows.
        db().exec("UPDATE Enroll_Master SET Fname = NULL, Age = NULL WHERE Enroll_No = 'V12'");
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(visionOne(EyeCondition::Defected), &result);
        QCOMPARE(result.rows, 2);
        for (const QStringList &row : listed(*s))
            if (row[1] == "V12")
                QCOMPARE(row.mid(1), (QStringList{"V12", "MEERA", "", "", "M"}));
        // Row 7, the last data row, still gets its bottom border.
        QCOMPARE(s->formatAt(7, 6).bottom.style, 1);
    }

    // Print has no action; F8 shows and hides Export at once; Export writes the
    // sheet under its tab name "Sheet1".
    void printNothingF8AndExport()
    {
        auto f = open("VISION CENTER", "VISION ONE");
        f->Command1->click();
        PdfPrinting printing(dir_.filePath("never.pdf"));
        // Print is enabled but opens no print dialog.
        f->Command2->click();
        QCOMPARE(printing.dialogs, 0);
        // F8 toggles the Export button from whichever control has focus.
        QTest::keyClick(f->Combo2, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("screened.xls");
        dialogs.answer(path);
        f->Command4->click();
        const QJsonObject book = readXls(path);
        // One sheet, under its default tab name.
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        QCOMPARE(xlsCell(book, 5, 6)["value"].toString(), QString("Gender"));
        // Four children fill rows 6 to 9, so the last serial, 4, sits in row 9.
        QCOMPARE(xlsCell(book, 9, 1)["value"].toString(), QString("4"));
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
    }

    void typingInTheSchoolBoxChangesNothing()
    {
        frmscreenedlist f(context_);
        pick(f.Combo3, "BAL SCHOOL");
        // Typed keys leave the picked name in place: the box takes picks only.
        QTest::keyClicks(f.Combo3, "xyz");
        QCOMPARE(f.Combo3->currentText(), QString("BAL SCHOOL"));
    }
};

QTEST_MAIN(TestScreenedList)
#include "tst_screenedlist.moc"
