/*
 * Checks the trained-person list: lists::personsOfCentre and lists::personsOfArea read the
 * persons, lists::writePersons writes them under the title rows, and the frmtrainedPerlist window
 * ties these to its Get, Show, Print and Export controls. init builds a fresh database with two
 * blocks, two programmes (one inactive), two schools, two anganwadi centres and six persons. Among
 * the persons, one has a programme code found in no table and one has a block id found in no
 * table, so each test can see which persons a list keeps and which it drops. Centre lists are
 * compared after sorting; area lists are compared as written, in name order.
 */
#include "SheetTestSupport.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/ScreenRegistry.h"
#include "common/Selection.h"
#include "reports/lists/Register.h"
#include "reports/lists/TrainedPersonList.h"
#include "reports/lists/frmtrainedPerlist.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;
using lists::PersonArea;

// Registers PersonArea so data-driven tests can carry it in their tables and fetch it with QFETCH.
Q_DECLARE_METATYPE(tamberlo::lists::PersonArea)

namespace {

// The data rows of a list (row 6 on), columns 1 to `columns`.
QList<QStringList> listed(const Sheet &s, int columns)
{
    return listedRows(s, 6, columns);
}

// Column 2 of each data row, the person's name, in the order the list wrote them.
QStringList names(const Sheet &s)
{
    QStringList out;
    for (const QStringList &row : listed(s, 2))
        out << row[1];
    return out;
}

} // namespace

class TestTrainedPersonList : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so each test sees only its own changes.
    std::unique_ptr<TestDb> db_;
    // Holds both the export folder and the data folder, where Print stages its workbook.
    QTemporaryDir dir_;
    ScreenContext context_;
    // blockA_ is the fixture's own block, named BLOCK; blockO_ is the added BLOCK O'NEIL.
    qint64 blockA_ = 0, blockO_ = 0;

    const Db &db() const { return db_->db(); }

    void person(const QString &name, const QString &centre, const QString &type, const QString &gender,
                qint64 block, const QString &mobile, const QString &programme)
    {
        // Arguments in the fixture's order: name, centre id, person type, gender, block id, mobile
        // number and programme code.
        addTrainedPerson(db(), {name, centre, type, gender, block, mobile, programme});
    }

    std::unique_ptr<Sheet> build(lists::PersonList list, ReportResult *result = nullptr)
    {
        auto s = std::make_unique<Sheet>();
        // The title the window writes for a teacher list, so headings land in row 5 and data from
        // row 6.
        writeTitleRows(*s, "LIST OF TRAINED TEACHER", {2, 4, 2, true, 2, 3});
        // writePersons only writes the persons the query returned; the row count and any notice
        // come back in the result.
        const ReportResult r = lists::writePersons(*s, list);
        if (result)
            *result = r;
        return s;
    }

    // The Get of a screen with a person type and a centre chosen.
    std::unique_ptr<frmtrainedPerlist> openWith(const QString &type, const QString &centre)
    {
        // Type before centre: picking a type refills the centre box and leaves nothing chosen, so
        // the other order would lose the centre.
        auto f = std::make_unique<frmtrainedPerlist>(context_);
        if (!type.isEmpty())
            pick(f->Combo2, type);
        if (!centre.isEmpty())
            pick(f->Combo1, centre);
        return f;
    }

private Q_SLOTS:
    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        context_.settings.exportFolder = dir_.path();
        context_.dataFolder = dir_.filePath("data");

        // addPlaces supplies the district, sankul and block that the rest of the fixture hangs on.
        const Places p = addPlaces(db());
        blockA_ = p.block;
        blockO_ = addBlock(db(), "BLOCK O'NEIL", p.district);
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('P2', 'SECOND PROGRAMME', 'N')");
        const qint64 centre = addScreeningCentre(db(), "CENTRE NORTH", p.sankul);
        addSchool(db(), "SC1", "ASHA SCHOOL", blockA_, centre);
        // SC2 lies in BLOCK O'NEIL and programme P2, so apostrophes appear in both a school and a
        // block name.
        addSchool(db(), "SC2", "ST. JOSEPH'S SCHOOL", blockO_, centre, "P2");
        addAnganwadi(db(), "AW1", "ANGANWADI ONE", blockA_);
        addAnganwadi(db(), "AW2", "ANGANWADI TWO", blockA_);

        // HARI KALE's programme and SEEMA MORE's block exist in no table: lists that need a known
        // programme drop HARI KALE, and lists that need a known block drop SEEMA MORE.
        person("RITA PATIL", "SC1", "TEACHER", "F", blockA_, "9800000001", "Pembrel2016");
        person("MOHAN JOSHI", "SC1", "TEACHER", "M", blockA_, "9800000002", "Pembrel2016");
        person("HARI KALE", "SC1", "TEACHER", "M", blockA_, "9800000003", "NOPROG"); // no such programme
        person("GEETA RAO", "SC2", "TEACHER", "F", blockO_, "9800000004", "P2");
        person("UMA NAIK", "AW1", "AWW", "F", blockA_, "9800000005", "Pembrel2016");
        person("SEEMA MORE", "AW1", "AWW", "F", 9999, "9800000006", "Pembrel2016"); // no such block
    }

    void cleanup()
    {
        db_.reset();
    }

    void opensFromTheReportMenuEntry()
    {
        ScreenRegistry registry;
        registerListScreens(registry);
        const ScreenFactory make = registry.find("frmtrainedPerlist");
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(context_));
        QVERIFY(qobject_cast<frmtrainedPerlist *>(w.get()));
        QCOMPARE(w->objectName(), QString("frmtrainedPerlist"));
        QCOMPARE(w->windowTitle(), QString("List of Trained Person"));
    }

    void openingDefaults()
    {
        frmtrainedPerlist f(context_);
        // Shown and activated so that focus can be checked.
        showActive(f);
        QCOMPARE(items(f.Combo2), (QStringList{"ANGANWADI WORKER", "TEACHER"}));
        QCOMPARE(f.Combo2->currentIndex(), -1);
        // Focus starts in the person-type box.
        QCOMPARE(QApplication::focusWidget(), f.Combo2);
        QCOMPARE(f.Combo1->count(), 0);
        QCOMPARE(items(f.Combo3), (QStringList{"BLOCK", "BLOCK O'NEIL"}));
        QCOMPARE(f.Combo3->currentText(), QString());
        // Every programme, active or not.
        QCOMPARE(items(f.Combo4), (QStringList{"PEMBREL 2016", "SECOND PROGRAMME"}));
        QCOMPARE(f.Combo4->currentText(), QString());
        // Print stays disabled until a list has been made.
        QVERIFY(!f.Command2->isEnabled());
        QVERIFY(f.Command4->isHidden());
        QCOMPARE(f.Command4->text(), QString("&Export To Excel"));
        QCOMPARE(f.Command5->text(), QString("Show"));
        QCOMPARE(f.Command7->text(), QString("Show"));
        // An icon-only button.
        QVERIFY(f.Command6->text().isEmpty());
        QVERIFY(!f.Command6->icon().isNull());
        QCOMPARE(f.Label1->text(), QString("Select Center Name "));
        QCOMPARE(f.Label2->text(), QString("Person Type"));
        QCOMPARE(f.Label3->text(), QString("Programme"));
        QCOMPARE(f.Label6->text(), QString("Block Name"));
        QVERIFY(f.Combo3->isVisible());
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    // The type's centres, none chosen after each refill.
    void choosingATypeFillsTheCentres()
    {
        frmtrainedPerlist f(context_);
        pick(f.Combo2, "ANGANWADI WORKER");
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI ONE", "ANGANWADI TWO"}));
        pick(f.Combo1, "ANGANWADI ONE");
        pick(f.Combo2, "TEACHER");
        QCOMPARE(items(f.Combo1), (QStringList{"ASHA SCHOOL", "ST. JOSEPH'S SCHOOL"}));
        QCOMPARE(f.Combo1->currentIndex(), -1);
        // For TEACHER the type code is the same text as the name shown.
        QCOMPARE(f.GetPersonTypeCode(), QString("TEACHER"));
    }

    // The persons of one centre with their block, whatever their type; a person
    // whose block is unknown is left out.
    void centreWiseList_data()
    {
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QList<QStringList>>("persons");
        // SC1 includes HARI KALE although his programme is unknown: the centre list does not look
        // at programmes.
        QTest::newRow("school") << "SC1"
                                << QList<QStringList>{{"HARI KALE", "M", "BLOCK"},
                                                      {"MOHAN JOSHI", "M", "BLOCK"},
                                                      {"RITA PATIL", "F", "BLOCK"}};
        // AW1 drops SEEMA MORE, whose block is unknown.
        QTest::newRow("anganwadi centre") << "AW1" << QList<QStringList>{{"UMA NAIK", "F", "BLOCK"}};
        QTest::newRow("block with an apostrophe") << "SC2"
                                                  << QList<QStringList>{{"GEETA RAO", "F", "BLOCK O'NEIL"}};
    }
    void centreWiseList()
    {
        QFETCH(QString, centre);
        QFETCH(QList<QStringList>, persons);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(lists::personsOfCentre(db(), centre), &result);
        QCOMPARE(result.rows, persons.size());
        QList<QStringList> rows = listed(*s, 4);
        QStringList serials;
        for (QStringList &row : rows)
            serials << row.takeFirst();
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, persons);
        QStringList expected;
        for (int i = 1; i <= persons.size(); ++i)
            expected << QString::number(i);
        QCOMPARE(serials, expected);
        // The row after the last person is empty.
        QCOMPARE(s->GetCellText(6 + persons.size(), 1), QString());
    }

    // A person named in an Indian script gets a row tall enough for the name, in
    // the workbook too, in the list of a centre and in that of an area.
    void nameInAnIndianScript()
    {
        const QString name = QString::fromUtf8("सीमा मोरे");
        // The non-Latin name replaces RITA PATIL's, so it appears in both the SC1 list and the
        // block's teacher list.
        db().exec("UPDATE TPerson_Master SET Person_Name = ? WHERE Person_Name = 'RITA PATIL'", {name});
        for (const bool byArea : {false, true}) {
            const std::unique_ptr<Sheet> s =
                build(byArea ? lists::personsOfArea(db(), {PersonArea::Block, blockA_, QStringLiteral("TEACHER")})
                             : lists::personsOfCentre(db(), "SC1"));
            // A row above 5 would mean the name matched a title or heading instead of a data row.
            const auto [row, col] = cellContaining(*s, name);
            QVERIFY(row > 5);
            // An empty result means the row is tall enough; otherwise the text describes the cut
            // and is shown on failure.
            const QString cut = rowCutsItsText(*s, row, col, dir_.filePath("names.xls"));
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    void centreWiseLayout()
    {
        const std::unique_ptr<Sheet> built = build(lists::personsOfCentre(db(), "SC1"));
        const Sheet &s = *built;
        QCOMPARE(s.GetCellText(5, 1), QString("Sr."));
        QCOMPARE(s.GetCellText(5, 2), QString("Name"));
        QCOMPARE(s.GetCellText(5, 3), QString("Gender"));
        // The Block heading is padded with 25 blanks to 30 characters.
        QCOMPARE(s.GetCellText(5, 4), QString("Block") + QString(25, ' '));
        QCOMPARE(s.GetCellText(5, 4).size(), 30);
        QCOMPARE(s.GetCellText(5, 5), QString());
        const CellFont heading{"TIMES NEW ROMAN", 10, true, false, false, false, 16711935};
        const CellFont data{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680};
        for (int c = 1; c <= 4; ++c) {
            QCOMPARE(s.formatAt(5, c).font, heading);
            for (int r = 5; r <= 8; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                if (r > 5)
                    QCOMPARE(fm.font, data);
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
                QCOMPARE(fm.horizontal, HAlign::General);
            }
        }
        QCOMPARE(s.formatAt(5, 5), CellFormat{});
        QCOMPARE(s.formatAt(9, 1), CellFormat{});
        // In the centre list only the name column gets a width, and row 6 keeps the default
        // height, unlike in the area list.
        QVERIFY(s.hasColWidthSet(2));
        for (int c : {1, 3, 4, 5})
            QVERIFY(!s.hasColWidthSet(c));
        QVERIFY(!s.hasRowHeight(6));
    }

    void areaLists_data()
    {
        QTest::addColumn<PersonArea>("area");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QList<QStringList>>("persons");
        // Area lists come in name order, so the expected rows carry their serials and are compared
        // as written.
        const QList<QStringList> blockTeachers{{"1", "HARI KALE", "M", "ASHA SCHOOL", "9800000003"},
                                               {"2", "MOHAN JOSHI", "M", "ASHA SCHOOL", "9800000002"},
                                               {"3", "RITA PATIL", "F", "ASHA SCHOOL", "9800000001"}};
        // With no type, a block lists its teachers at their schools: the same rows as the TEACHER
        // case.
        QTest::newRow("block, no type: the schools") << PersonArea::Block << "BLOCK" << "" << "School Name"
                                                     << blockTeachers;
        QTest::newRow("block, teachers") << PersonArea::Block << "BLOCK" << "TEACHER" << "School Name"
                                         << blockTeachers;
        QTest::newRow("block, anganwadi workers")
            << PersonArea::Block << "BLOCK" << "ANGANWADI WORKER" << "Anganwadi Center"
            << QList<QStringList>{{"1", "UMA NAIK", "F", "ANGANWADI ONE", "9800000005"}};
        QTest::newRow("block with an apostrophe")
            << PersonArea::Block << "BLOCK O'NEIL" << "TEACHER" << "School Name"
            << QList<QStringList>{{"1", "GEETA RAO", "F", "ST. JOSEPH'S SCHOOL", "9800000004"}};
        // SEEMA MORE is kept although her block does not exist, since a programme list needs no
        // block; HARI KALE's unknown programme keeps him out of the teacher rows below.
        QTest::newRow("programme, anganwadi workers")
            << PersonArea::Programme << "Pembrel2016" << "ANGANWADI WORKER" << "Anganwadi Center"
            << QList<QStringList>{{"1", "SEEMA MORE", "F", "ANGANWADI ONE", "9800000006"},
                                  {"2", "UMA NAIK", "F", "ANGANWADI ONE", "9800000005"}};
        QTest::newRow("programme, teachers")
            << PersonArea::Programme << "Pembrel2016" << "TEACHER" << "School Name"
            << QList<QStringList>{{"1", "MOHAN JOSHI", "M", "ASHA SCHOOL", "9800000002"},
                                  {"2", "RITA PATIL", "F", "ASHA SCHOOL", "9800000001"}};
        // P2 is inactive yet still lists its teacher.
        QTest::newRow("inactive programme")
            << PersonArea::Programme << "P2" << "" << "School Name"
            << QList<QStringList>{{"1", "GEETA RAO", "F", "ST. JOSEPH'S SCHOOL", "9800000004"}};
    }
    // By name; only persons of the centre table the type names, and of a block
    // or programme that exists.
    void areaLists()
    {
        QFETCH(PersonArea, area);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, heading);
        QFETCH(QList<QStringList>, persons);
        // Block lists take the block id found from its name; programme lists take the programme
        // code itself.
        const QVariant code = area == PersonArea::Block
            ? QVariant(selection::GetBlockCode(db(), name))
            : QVariant(name);
        ReportResult result;
        const std::unique_ptr<Sheet> s = build(lists::personsOfArea(db(), {area, code, type}), &result);
        QCOMPARE(result.rows, persons.size());
        QCOMPARE(listed(*s, 5), persons);
        // Column 4's heading follows the type: School Name, or Anganwadi Center for anganwadi
        // workers.
        QCOMPARE(s->GetCellText(5, 4), heading);
        QCOMPARE(s->GetCellText(5, 5), QString("Mobile No."));
    }

    // Identifiers that an older installation stored with trailing blanks give
    // the same rows as trimmed ones.
    void paddedIdentifiersGiveTheSameRows_data()
    {
        QTest::addColumn<QString>("list");
        for (const char *list : {"a school", "block, teachers", "block, anganwadi workers", "programme, teachers"})
            QTest::newRow(list) << QString(list);
    }
    void paddedIdentifiersGiveTheSameRows()
    {
        QFETCH(QString, list);
        // The lambda picks the builder from the data-row name; the centre list has four columns
        // and the area lists five.
        const auto rows = [&] {
            if (list == "a school")
                return listed(*build(lists::personsOfCentre(db(), "SC1")), 4);
            const bool byBlock = list.startsWith("block");
            const lists::PersonAreaFilter f{byBlock ? PersonArea::Block : PersonArea::Programme,
                                            byBlock ? QVariant(blockA_) : QVariant("Pembrel2016"),
                                            list.endsWith("anganwadi workers") ? "ANGANWADI WORKER" : "TEACHER"};
            return listed(*build(lists::personsOfArea(db(), f)), 5);
        };
        checkSameWhenPadded(db(), 1, rows);
    }

    void areaLayout()
    {
        // MOHAN JOSHI's mobile becomes NULL and must show as empty text.
        db().exec("UPDATE TPerson_Master SET Mobile = NULL WHERE Person_Name = 'MOHAN JOSHI'");
        const std::unique_ptr<Sheet> built =
            build(lists::personsOfArea(db(), {PersonArea::Block, blockA_, QString()}));
        const Sheet &s = *built;
        QCOMPARE(listed(s, 5)[1], (QStringList{"2", "MOHAN JOSHI", "M", "ASHA SCHOOL", ""}));
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(s.formatAt(5, c).font.colour, 16711935);
            QVERIFY(s.formatAt(5, c).font.bold);
            for (int r = 5; r <= 8; ++r) {
                const CellFormat &fm = s.formatAt(r, c);
                if (r > 5)
                    QCOMPARE(fm.font, (CellFont{"TIMES NEW ROMAN", 10, false, false, false, false, 16711680}));
                for (const Edge &e : {fm.left, fm.right, fm.top, fm.bottom})
                    QCOMPARE(e, (Edge{1, 16711680}));
            }
        }
        // The area list sets column 4 to 12000 and gives heights to rows 5 to 8, but sets nothing
        // on row 9.
        QCOMPARE(s.colWidth(4), 12000);
        QVERIFY(s.hasColWidthSet(2));
        for (int c : {1, 3, 5})
            QVERIFY(!s.hasColWidthSet(c));
        for (int r = 5; r <= 8; ++r)
            QVERIFY(s.hasRowHeight(r));
        QVERIFY(!s.hasRowHeight(9));
        QCOMPARE(s.formatAt(9, 1), CellFormat{});
    }

    void emptyListIsTheNotice()
    {
        ReportResult result;
        // AW2 has no trained person.
        const std::unique_ptr<Sheet> s = build(lists::personsOfCentre(db(), "AW2"), &result);
        QCOMPARE(result.rows, 0);
        // The builder hands back the notice instead of showing it; on Get the window shows it.
        QVERIFY(result.notice);
        QCOMPARE(result.notice->text, QString("No Any Person List"));
        QCOMPARE(result.notice->title, QString("Vintaro"));
        QCOMPARE(result.notice->icon, Icon::Question);
        // Only the four title rows are written.
        QCOMPARE(s->lastRow(), 4);
    }

    void anotherPersonTypeHasNoAreaList()
    {
        try {
            // This type makes personsOfArea throw DbError; reaching QFAIL means it returned a
            // list.
            lists::personsOfArea(db(), {PersonArea::Block, blockA_, "OPHTHALMIC ASSISTANT"});
            QFAIL("a list was made");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), QString("There is no list of trained persons for the person type "
                                              "OPHTHALMIC ASSISTANT"));
        }
    }

    // Get: title with type and centre, hospital name in column 2, sheet named
    // by the type, Print enabled, and F8 acting from then on.
    void getThroughTheWindow()
    {
        auto f = openWith("TEACHER", "ASHA SCHOOL");
        // F8 pressed before any Get leaves Export hidden.
        QTest::keyClick(f->Combo2, Qt::Key_F8);
        QVERIFY(f->Command4->isHidden());
        ScriptedMessages msgs;
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 2), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(1, 3), QString());
        // Here the hospital name sits in column 2, where the screened list puts it in column 3.
        QCOMPARE(s.formatAt(1, 2).font, (CellFont{"TIMES NEW ROMAN", 15, true, false, true, false, 255}));
        QCOMPARE(s.formatAt(4, 2).font, (CellFont{"TIMES NEW ROMAN", 10, true, false, true, false, 255}));
        QCOMPARE(s.formatAt(4, 3), CellFormat{});
        QCOMPARE(s.GetCellText(3, 1), QString("LIST OF TRAINED TEACHER OF ASHA SCHOOL"));
        // The sheet is named TRAINED followed by the type.
        QCOMPARE(s.sheetName(), QString("TRAINED TEACHER"));
        QCOMPARE(listed(s, 4).size(), 3);
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        QVERIFY(!f->Command4->isHidden());
        // Shift+F8 hides Export again.
        QTest::keyClick(f->Combo1, Qt::Key_F8, Qt::ShiftModifier);
        QVERIFY(f->Command4->isHidden());
    }

    // A type without a chosen centre: the error box, and the sheet, its name and
    // Print stay as they were, also after a list.
    void typeWithoutCentre()
    {
        auto f = openWith("ANGANWADI WORKER", "");
        ScriptedMessages msgs;
        msgs.expectStartsWith("3021 Either BOF or EOF is True");
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        // The failed Get leaves the sheet untouched: no title rows, the default name, and Print
        // still disabled.
        QCOMPARE(f->sheet().lastRow(), 0);
        QCOMPARE(f->sheet().sheetName(), QString("Sheet1"));
        QVERIFY(!f->Command2->isEnabled());

        pick(f->Combo1, "ANGANWADI ONE");
        f->Command1->click();
        QCOMPARE(names(f->sheet()), QStringList{"UMA NAIK"});
        // Switching to TEACHER refills the centre box with nothing chosen, so the next Get fails
        // again.
        pick(f->Combo2, "TEACHER");
        msgs.expectStartsWith("3021 Either BOF or EOF is True");
        f->Command1->click();
        QVERIFY(msgs.done());
        // The failure leaves the anganwadi list, its title, its sheet name and Print as they were.
        QCOMPARE(names(f->sheet()), QStringList{"UMA NAIK"});
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("LIST OF TRAINED ANGANWADI WORKER OF ANGANWADI ONE"));
        QCOMPARE(f->sheet().sheetName(), QString("TRAINED ANGANWADI WORKER"));
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // No type: Get finds nobody (no centre either); block Show lists the block's
    // teachers at their schools, titled and named by the empty type. The sheet
    // name's trailing blank goes, as every sheet name is trimmed.
    void noPersonType()
    {
        frmtrainedPerlist f(context_);
        ScriptedMessages msgs;
        // With no type, Get still runs, finds nobody and shows the question-icon notice.
        msgs.expect("No Any Person List", Answer::Ok, "Vintaro");
        f.Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(f.sheet().GetCellText(3, 1), QString("LIST OF TRAINED "));
        QVERIFY(!f.Command2->isEnabled());

        pick(f.Combo3, "BLOCK");
        // Show by block uses the chosen block alone.
        f.Command5->click();
        QCOMPARE(f.sheet().GetCellText(3, 1), QString("LIST OF TRAINED "));
        QCOMPARE(f.sheet().sheetName(), QString("TRAINED "));
        QCOMPARE(f.sheet().GetCellText(5, 4), QString("School Name"));
        QCOMPARE(names(f.sheet()), (QStringList{"HARI KALE", "MOHAN JOSHI", "RITA PATIL"}));
        QVERIFY(f.Command2->isEnabled());
    }

    // The block and programme boxes take typed names, letter case aside; a name
    // that names nothing gives the empty list. The title keeps the centre chosen.
    void showListsFromTypedNames()
    {
        auto f = openWith("TEACHER", "ASHA SCHOOL");
        // Blanks around the name and lower case still find BLOCK O'NEIL.
        f->Combo3->setEditText(" block o'neil ");
        f->Command5->click();
        QCOMPARE(names(f->sheet()), QStringList{"GEETA RAO"});
        QCOMPARE(f->sheet().GetCellText(3, 1), QString("LIST OF TRAINED TEACHER OF ASHA SCHOOL"));
        // The programme's display name, in lower case, finds code Pembrel2016; HARI KALE is left
        // out.
        f->Combo4->setEditText("pembrel 2016");
        f->Command7->click();
        QCOMPARE(names(f->sheet()), (QStringList{"MOHAN JOSHI", "RITA PATIL"}));
        ScriptedMessages msgs;
        msgs.expect("No Any Person List", Answer::Ok, "Vintaro");
        // Part of a name matches no programme, so the notice appears.
        f->Combo4->setEditText("PEMBREL");
        f->Command7->click();
        QVERIFY(msgs.done());
    }

    // Column 4 keeps its 12000 after a later centre-wise list; an empty result
    // after a full list leaves the title rows and Print enabled.
    void laterListsKeepWidthAndPrint()
    {
        auto f = openWith("TEACHER", "ASHA SCHOOL");
        pick(f->Combo4, "PEMBREL 2016");
        // The programme list sets column 4's width.
        f->Command7->click();
        QCOMPARE(f->sheet().colWidth(4), 12000);
        // A centre-wise list writes no width of its own, so the 12000 stays.
        f->Command1->click();
        QCOMPARE(listed(f->sheet(), 4).size(), 3);
        QCOMPARE(f->sheet().colWidth(4), 12000);
        pick(f->Combo2, "ANGANWADI WORKER");
        pick(f->Combo1, "ANGANWADI TWO");
        ScriptedMessages msgs;
        msgs.expect("No Any Person List", Answer::Ok, "Vintaro");
        // AW2 has nobody, so only the notice and the title rows follow.
        f->Command1->click();
        QVERIFY(msgs.done());
        QCOMPARE(f->sheet().lastRow(), 4);
        QCOMPARE(f->sheet().sheetName(), QString("TRAINED ANGANWADI WORKER"));
        QVERIFY(f->Command2->isEnabled());
    }

    // Print writes the staging workbook first, then prints in portrait.
    void printStagesAndPrintsPortrait()
    {
        auto f = openWith("TEACHER", "ASHA SCHOOL");
        f->Command1->click();
        const QString pdf = dir_.filePath("persons.pdf");
        PdfPrinting printing(pdf);
        f->Command2->click();
        // One print dialog, with no landscape offered.
        QCOMPARE(printing.dialogs, 1);
        QVERIFY(!printing.landscapeOffered);
        QVERIFY(!f->sheet().printSettings().gridLines);
        // Staged as Person.xls in the data folder set in init, under the sheet's own name.
        const QJsonObject book = readXls(QDir(context_.dataFolder).filePath("Person.xls"));
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"TRAINED TEACHER"});
        QCOMPARE(xlsCell(book, 3, 1)["value"].toString(), QString("LIST OF TRAINED TEACHER OF ASHA SCHOOL"));
        // Page 1 of the printed PDF holds the list.
        QVERIFY(pdfText(pdf, 1).contains("RITA PATIL"));
    }

    // F12 hides and shows the block filter; the programme filter stays.
    void f12TogglesTheBlockFilter()
    {
        frmtrainedPerlist f(context_);
        showActive(f);
        // F12 from the type box hides the block label, the block box and its Show button.
        QTest::keyClick(f.Combo2, Qt::Key_F12);
        QVERIFY(f.Command5->isHidden());
        QVERIFY(f.Label6->isHidden());
        QVERIFY(f.Combo3->isHidden());
        QVERIFY(f.Combo4->isVisible());
        QVERIFY(f.Command7->isVisible());
        // A second F12, from another box, brings them back.
        QTest::keyClick(f.Combo4, Qt::Key_F12);
        QVERIFY(f.Command5->isVisible());
        QVERIFY(f.Label6->isVisible());
        QVERIFY(f.Combo3->isVisible());
    }
};

QTEST_MAIN(TestTrainedPersonList)
#include "tst_trainedperlist.moc"
