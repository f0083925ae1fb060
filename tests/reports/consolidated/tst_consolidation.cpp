/*
 * Drives the consolidation report screen against a fresh test database and checks its behaviour.
 * The checks cover its opening state, how the combo box choices become codes, which sheet builder
 * each button runs, and the title rows and sheet name it writes. They also cover its error boxes,
 * the F8/F9 visibility toggles, printing and Excel export. Each test starts from init's database
 * and fixed clock, where blocks and sankuls are seeded with shared names, padding and LIKE
 * wildcard characters so the lookups meet their edge cases. Routing tests swap the screen's
 * builders for recording lambdas, and failure tests swap in lambdas that throw.
 */
#include "SheetTestSupport.h"
#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "reports/consolidated/Register.h"
#include "reports/consolidated/frmconsolidation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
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
using consolidated::ConsolidatedFilter;

namespace {

// A sheet builder run by a report button, with what the screen gave it.
struct Run
{
    // The label given to note in recording, used to compare which builders a click ran.
    QString builder;
    // The filter exactly as the screen passed it, kept so a test can inspect it after the click.
    ConsolidatedFilter filter;
};

// Builders that only note that they ran, so the tests of the buttons stand apart
// from what the real builders write.
frmconsolidation::SheetBuilders recording(QList<Run> &runs)
{
    // Captures the list by reference, so each test keeps its list alive until its last click. The
    // default ReportResult lets the screen go on as after a successful build.
    auto note = [&runs](const char *name) {
        return [&runs, name](const Db &, const ConsolidatedFilter &f, Sheet &) {
            runs.append({QString::fromLatin1(name), f});
            return ReportResult{};
        };
    };
    // The names follow the positions of the SheetBuilders initialiser, so a test reading
    // "hospitalBlock" knows the seventh slot was called.
    return {note("anganwadi"), note("anganwadiProgramme"), note("visionCenter"), note("visionCenterSankul"),
            note("hospital"),  note("hospitalSankul"),     note("hospitalBlock"), note("directByOA")};
}

// Reduces the recorded runs to their names in call order, so one comparison checks both which
// builders ran and how many times.
QStringList builderNames(const QList<Run> &runs)
{
    QStringList out;
    for (const Run &r : runs)
        out << r.builder;
    return out;
}

} // namespace

// Each slot builds the screen itself; init reseeds the database before every test, so no choice or
// sheet carries over between tests.
class TestConsolidation : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDb> db_;
    QTemporaryDir dir_;
    std::unique_ptr<FixedClock> clock_;
    ScreenContext context_;
    // Codes of the blocks added in init; lookups from the block box are compared against them.
    qint64 block_ = 0, rampur_ = 0, ramnagar_ = 0, percent_ = 0, underscore_ = 0;
    // Two sankuls share the name MILAN under different blocks, so the sankul code must come from
    // the picked row, not a name search.
    qint64 milanEast_ = 0, milanWest_ = 0;

    // Shortcut to the database that TAMBERLO_FRESH_DB_INTO put into db_; only valid between init
    // and cleanup.
    const Db &db() const { return db_->db(); }

    // The screen on a period of March 2026, a type and a sankul chosen.
    std::unique_ptr<frmconsolidation> open(const QString &type = {}, const QString &sankul = {},
                                           const QString &block = {})
    {
        // The period is fixed to March 2026 so filters and title rows can be compared against
        // known dates.
        auto f = openReport<frmconsolidation>(context_, QDate(2026, 3, 1), QDate(2026, 3, 31));
        // An empty type leaves Combo1 at index -1, the state the "no type" tests rely on.
        if (!type.isEmpty())
            pick(f->Combo1, type);
        if (!sankul.isEmpty())
            pick(f->Combo2, sankul);
        // The block text is always set, so an empty argument clears whatever the screen put there.
        f->Combo3->setEditText(block);
        return f;
    }

    QPushButton *buttonOf(frmconsolidation &f, const QString &name)
    {
        // Finds the button by object name; a misspelt name yields null and the click would crash,
        // so names must match the Command1–Command9 set.
        return f.findChild<QPushButton *>(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // US English makes dates format as M/D/YYYY, which the expected title text "3/1/2026"
        // depends on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init()
    {
        TAMBERLO_FRESH_DB_INTO(db_);
        context_ = ScreenContext{};
        context_.main = db();
        // Exports go under the temporary directory; printSettings checks this folder stays empty
        // after a print.
        context_.settings.exportFolder = dir_.filePath("exports");
        // The date pickers open on this clock's date, 2 April 2026, as openingDefaults and
        // closeAndOpenAgainStartsAfresh check.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 4, 2), QTime(10, 15)));

        const Places p = addPlaces(db());
        block_ = p.block;
        // RAMPUR and RAMNAGAR share the prefix "RAM", so a typed "RAM" has two matches and the
        // first by name, RAMNAGAR, must win.
        rampur_ = addBlock(db(), "RAMPUR", p.district);
        // Stored with a trailing blank; the screen lists it as "RAMNAGAR" and the tests look it up
        // with RTRIM.
        ramnagar_ = addBlock(db(), "RAMNAGAR ", p.district);
        // The '%' and '_' in these two names are LIKE wildcards, used to show typed wildcards
        // still act as wildcards.
        percent_ = addBlock(db(), "50% ZONE", p.district);
        underscore_ = addBlock(db(), "A_B", p.district);
        // ABC is the name "A_C" matches through the underscore wildcard, and the name "ABC_" fails
        // to match for lack of a fourth character.
        addBlock(db(), "ABC", p.district);
        milanEast_ = addSankul(db(), "MILAN", rampur_);
        milanWest_ = addSankul(db(), "MILAN", ramnagar_);
        // Padded with blanks, yet listed as "KESAR"; sankulCodeIsThePickedRows checks the padded
        // row is still the one resolved.
        addSankul(db(), "  KESAR  ", rampur_);
        // Only the 'Y' programme joins the fixture's programme in Combo4; the inactive 'N' one
        // must not appear, as openingDefaults checks.
        db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                  "('P2', 'SECOND PROGRAMME', 'Y'), ('OLD', 'OLD PROGRAMME', 'N')");
    }

    void cleanup()
    {
        // The clock goes before the database, the reverse of the order init made them in.
        clock_.reset();
        db_.reset();
    }

    void opensFromTheReportMenuEntry()
    {
        useDatabase(db());
        // Builds the screen through the registry by its object name, as the report menu does,
        // rather than by constructing the class.
        const std::unique_ptr<QWidget> w = makeScreen(registerConsolidatedScreens, "frmconsolidation");
        QVERIFY(qobject_cast<frmconsolidation *>(w.get()));
        QCOMPARE(w->objectName(), QString("frmconsolidation"));
        QCOMPARE(w->windowTitle(), QString("School Eye Screnning Program Consolidation Report"));
    }

    void openingDefaults()
    {
        frmconsolidation f(context_);
        QCOMPARE(f.DTPicker1->date(), QDate(2026, 4, 2));
        QCOMPARE(f.DTPicker2->date(), QDate(2026, 4, 2));
        // The lists are sorted by name; Combo2 shows trimmed names and keeps both MILAN rows.
        QCOMPARE(items(f.Combo1), (QStringList{"ANGANWADI CENTER", "HOSPITAL", "SCHOOL", "VISION CENTER"}));
        QCOMPARE(items(f.Combo4), (QStringList{"PEMBREL 2016", "SECOND PROGRAMME"}));
        QCOMPARE(items(f.Combo2), (QStringList{"KESAR", "MILAN", "MILAN", "SANKUL"}));
        // Names that differ only in punctuation sort by the server's collation.
        const QStringList blocks = items(f.Combo3);
        QCOMPARE(QSet<QString>(blocks.begin(), blocks.end()),
                 (QSet<QString>{"50% ZONE", "A_B", "ABC", "BLOCK", "RAMNAGAR", "RAMPUR"}));
        // RAMNAGAR sorts right before RAMPUR even though its stored name ends with a blank.
        QCOMPARE(blocks.indexOf("RAMNAGAR") + 1, blocks.indexOf("RAMPUR"));
        for (QComboBox *box : {f.Combo1, f.Combo2, f.Combo4})
            QCOMPARE(box->currentIndex(), -1);
        QVERIFY(f.Combo3->isEditable());
        QCOMPARE(f.Combo3->currentText(), QString());
        QVERIFY(!f.Check1->isChecked());
        // Print stays disabled until a report has been built.
        QVERIFY(!f.Command2->isEnabled());
        const QList<std::pair<QString, QString>> captions{
            {"Command1", "&Get"},
            {"Command2", "&Print"},
            {"Command3", "&Close"},
            {"Command4", "&Export To Excel"},
            {"Command5", "Sankul Wise(Refer List)"},
            {"Command6", "Sankul Wise(Cons.)"},
            {"Command7", "Block Wise(Cons.)"},
            {"Command8", "Direct By OA"},
            {"Command9", "Programme Wise"}};
        for (const auto &[name, caption] : captions) {
            QPushButton *b = buttonOf(f, name);
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->text(), caption);
            QVERIFY(!b->isHidden());
        }
        const QStringList labels{"Select Date", "From : ", "To : ", "Select Type", "Sankul Name", "Block Name",
                                 "Programme"};
        for (int i = 0; i < labels.size(); ++i) {
            auto *l = f.findChild<QLabel *>(QStringLiteral("Label%1").arg(i + 1));
            QVERIFY(l);
            QCOMPARE(l->text(), labels[i]);
            QVERIFY(!l->isHidden());
        }
        QCOMPARE(f.Check1->text(), QString("Check1"));
        // lastRow 0 means nothing has been written; the sheet starts under the default name
        // Sheet1.
        QCOMPARE(f.sheet().lastRow(), 0);
        QCOMPARE(f.sheet().sheetName(), QString("Sheet1"));
    }

    void takesTheFocusWhenShown()
    {
        frmconsolidation f(context_);
        // Shown and activated so focus and keyboard events reach the screen.
        showActive(f);
        QCOMPARE(QApplication::focusWidget(), f.DTPicker1);
        // The access keys act on the screen (a button pressed by its key clicks a moment later).
        pick(f.Combo1, "SCHOOL");
        // Alt+G is the access key of "&Get"; the click is queued, hence QTRY_VERIFY waiting for
        // Print to enable.
        QTest::keyClick(f.DTPicker1, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(f.Command2->isEnabled());
        QCOMPARE(f.sheet().GetCellText(1, 2), QString("Orlenfeld"));
    }

    void sankulCodeIsThePickedRows()
    {
        frmconsolidation f(context_);
        // No row chosen gives a null code rather than 0.
        QVERIFY(f.GetSankulCode().isNull());
        // Indexes 1 and 2 are the two MILAN rows; their relative order is not fixed, so they are
        // compared as a set.
        f.Combo2->setCurrentIndex(1);
        const qint64 first = f.GetSankulCode().toLongLong();
        f.Combo2->setCurrentIndex(2);
        const qint64 second = f.GetSankulCode().toLongLong();
        QCOMPARE(QSet<qint64>({first, second}), QSet<qint64>({milanEast_, milanWest_}));
        pick(f.Combo2, "KESAR");
        // The expected code is read by the stored, padded name, proving the trimmed display still
        // maps to that row.
        QCOMPARE(f.GetSankulCode().toLongLong(), db().requiredScalar("SELECT Sankul_ID FROM Sankul_Master "
                                                                     "WHERE Sankul_Name = '  KESAR  '")
                                                     .toLongLong());
    }

    void blockByTheBeginningOfItsName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("block");
        // "RAM" matches RAMNAGAR and RAMPUR; RAMNAGAR sorts first. "R%R" also matches both through
        // '%', again giving RAMNAGAR.
        QTest::newRow("beginning: the first by name") << "RAM" << "RAMNAGAR";
        QTest::newRow("letter case aside") << "ramp" << "RAMPUR";
        QTest::newRow("blanks around") << "  BLO " << "BLOCK";
        QTest::newRow("per cent a wildcard") << "R%R" << "RAMNAGAR";
        QTest::newRow("underscore a wildcard") << "A_C" << "ABC";
        QTest::newRow("per cent typed") << "50%" << "50% ZONE";
        // Empty text matches every block; "50% ZONE" is first by name.
        QTest::newRow("empty: the first by name") << "" << "50% ZONE";
    }
    void blockByTheBeginningOfItsName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, block);
        frmconsolidation f(context_);
        f.Combo3->setEditText(typed);
        // RTRIM is needed because RAMNAGAR was stored with a trailing blank.
        const qint64 expected =
            db().requiredScalar("SELECT Block_Code FROM Block_Master WHERE RTRIM(Block_Name) = ?", {block})
                .toLongLong();
        QCOMPARE(f.GetBlockCode(), expected);
    }

    void blockTextThatBeginsNoName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no such name") << "XYZ";
        // "%XYZ" needs XYZ somewhere in a name, and "ABC_" needs a fourth character after ABC; no
        // seeded block meets either.
        QTest::newRow("per cent that matches nothing") << "%XYZ";
        QTest::newRow("underscore that matches nothing") << "ABC_";
    }
    void blockTextThatBeginsNoName()
    {
        QFETCH(QString, typed);
        frmconsolidation f(context_);
        f.Combo3->setEditText(typed);
        // The failed lookup surfaces as a DbError thrown out of GetBlockCode, not as a null or
        // zero code.
        QVERIFY_THROWS_EXCEPTION(DbError, f.GetBlockCode());
    }

    void programmeCode()
    {
        frmconsolidation f(context_);
        // Nothing picked yields an empty code, not an error.
        QCOMPARE(f.GetProgrammeCode(), QString());
        pick(f.Combo4, "SECOND PROGRAMME");
        QCOMPARE(f.GetProgrammeCode(), QString("P2"));
    }

    // Which builder each button runs for which type, Print and the sheet's name after it.
    void commandMatrix_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<bool>("printEnabled");
        QTest::addColumn<QString>("sheetName");
        const QStringList none;
        const QString report = "Child Screening Report";
        // Print enables for the Get and programme-wise rows, the block-wise hospital row and the
        // OA hospital row. It stays disabled for the remaining sankul-wise and block-wise rows and
        // the OA vision centre row.
        QTest::newRow("Get, anganwadi") << "Command1" << "ANGANWADI CENTER" << QStringList{"anganwadi"} << true << report;
        QTest::newRow("Get, vision centre") << "Command1" << "VISION CENTER" << QStringList{"visionCenter"} << true << report;
        QTest::newRow("Get, hospital") << "Command1" << "HOSPITAL" << QStringList{"hospital"} << true << report;
        // SCHOOL on Get runs no builder yet still writes the title rows and enables Print.
        QTest::newRow("Get, school") << "Command1" << "SCHOOL" << none << true << report;
        // The sheet is named after the sankul in lower case: "KESAR" becomes "kesar".
        QTest::newRow("sankul, vision centre") << "Command6" << "VISION CENTER" << QStringList{"visionCenterSankul"} << false << "kesar";
        QTest::newRow("sankul, hospital") << "Command6" << "HOSPITAL" << QStringList{"hospitalSankul"} << false << "kesar";
        QTest::newRow("sankul, anganwadi") << "Command6" << "ANGANWADI CENTER" << none << false << "kesar";
        QTest::newRow("sankul, school") << "Command6" << "SCHOOL" << none << false << "kesar";
        // Block-wise on a vision centre runs the sankul builder, so it gets no block code.
        QTest::newRow("block, vision centre") << "Command7" << "VISION CENTER" << QStringList{"visionCenterSankul"} << false << "ram";
        QTest::newRow("block, hospital") << "Command7" << "HOSPITAL" << QStringList{"hospitalBlock"} << true << "ram";
        QTest::newRow("block, anganwadi") << "Command7" << "ANGANWADI CENTER" << none << false << "ram";
        // " RAM " is trimmed and lowered for the sheet name "ram", while the lookup resolves it to
        // RAMNAGAR.
        QTest::newRow("OA, hospital") << "Command8" << "HOSPITAL" << QStringList{"directByOA"} << true << "ram";
        QTest::newRow("OA, vision centre") << "Command8" << "VISION CENTER" << none << false << "ram";
        QTest::newRow("programme, anganwadi") << "Command9" << "ANGANWADI CENTER" << QStringList{"anganwadiProgramme"} << true << report;
        QTest::newRow("programme, vision centre") << "Command9" << "VISION CENTER" << none << true << report;
    }
    void commandMatrix()
    {
        QFETCH(QString, button);
        QFETCH(QString, type);
        QFETCH(QStringList, ran);
        QFETCH(bool, printEnabled);
        QFETCH(QString, sheetName);
        // The block text carries blanks around it to show they are trimmed both for the lookup and
        // for the sheet name.
        auto f = open(type, "KESAR", " RAM ");
        pick(f->Combo4, "SECOND PROGRAMME");
        QList<Run> runs;
        // Replacing the builders after opening is enough; the screen reads this member when a
        // button is clicked.
        f->builders = recording(runs);
        ScriptedMessages msgs;
        buttonOf(*f, button)->click();
        QCOMPARE(builderNames(runs), ran);
        QCOMPARE(f->Command2->isEnabled(), printEnabled);
        QCOMPARE(f->sheet().sheetName(), sheetName);
        QCOMPARE(f->sheet().GetCellText(1, 2), QString("Orlenfeld"));
        QVERIFY(f->sheet().GetCellText(3, 1).startsWith("School eye screening program consolidation report"));
        // Every button restores the wait cursor before returning, whatever it ran.
        QVERIFY(!QApplication::overrideCursor());
        if (runs.isEmpty())
            return;
        // What the builder is given: the period, the letter, the sankul picked,
        // the programme, and the block where it narrows the sheet.
        const ConsolidatedFilter &given = runs.first().filter;
        QCOMPARE(given.from, QDate(2026, 3, 1));
        QCOMPARE(given.to, QDate(2026, 3, 31));
        QCOMPARE(given.letter, f->GetLocationCode());
        QCOMPARE(given.sankulId, f->GetSankulCode());
        QCOMPARE(given.programmeCode, QString("P2"));
        // Only the hospital block and OA builders are narrowed by block; every other builder must
        // get a null block code.
        const bool byBlock = ran.first() == "hospitalBlock" || ran.first() == "directByOA";
        QCOMPARE(given.blockCode.isNull(), !byBlock);
        if (byBlock)
            QCOMPARE(given.blockCode.toLongLong(), ramnagar_);
    }

    // What is typed into the block box stays as typed: "r" is not completed into
    // the first block that begins with it, so the sheet is named "r".
    void typedBlockTextIsNotCompleted()
    {
        auto f = open("HOSPITAL");
        showActive(f.get());
        QList<Run> runs;
        f->builders = recording(runs);
        f->Combo3->setFocus();
        // Typing one key into the editable box leaves exactly "r"; no completer fills in a block
        // name.
        QTest::keyClicks(f->Combo3->lineEdit(), "r");
        QCOMPARE(f->Combo3->currentText(), QString("r"));
        f->Command7->click();
        QCOMPARE(builderNames(runs), QStringList{"hospitalBlock"});
        // "r" begins both RAM names, so the lookup picks RAMNAGAR, first by name, while the sheet
        // keeps the typed "r".
        QCOMPARE(runs.first().filter.blockCode.toLongLong(), ramnagar_);
        QCOMPARE(f->sheet().sheetName(), QString("r"));
    }

    // No sankul chosen: the builder gets none and decides.
    void noSankulChosenReachesTheBuilder()
    {
        auto f = open("HOSPITAL");
        QList<Run> runs;
        f->builders = recording(runs);
        f->Command6->click();
        QCOMPARE(builderNames(runs), QStringList{"hospitalSankul"});
        // A null sankul reaches the builder instead of the click being refused.
        QVERIFY(runs.first().filter.sankulId.isNull());
        // An empty name is no sheet name: the sheet keeps the one a workbook takes.
        QCOMPARE(f->sheet().sheetName(), QString("Sheet1"));
    }

    void sheetNamesAWorkbookTakes_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("sheetName");
        // Slash, colon and both brackets become underscores and the text is lowered: "RAM/PUR:
        // [EAST]" gives "ram_pur_ _east_".
        QTest::newRow("characters a tab cannot hold") << "RAM/PUR: [EAST]" << "ram_pur_ _east_";
        // The lowered name is cut to 31 characters, ending at "dis".
        QTest::newRow("too long") << "RAMPUR BLOCK OF THE EASTERN DISTRICT" << "rampur block of the eastern dis";
    }
    void sheetNamesAWorkbookTakes()
    {
        QFETCH(QString, block);
        QFETCH(QString, sheetName);
        // Renaming RAMPUR makes the typed block text begin a real name, so the OA builder runs and
        // only the sheet name is under test.
        db().exec("UPDATE Block_Master SET Block_Name = ? WHERE Block_Code = ?", {block, rampur_});
        auto f = open("HOSPITAL", {}, block);
        QList<Run> runs;
        f->builders = recording(runs);
        f->Command8->click();
        QCOMPARE(builderNames(runs), QStringList{"directByOA"});
        QCOMPARE(f->sheet().sheetName(), sheetName);
    }

    void titleRows()
    {
        auto f = open("SCHOOL");
        f->Command1->click();
        const Sheet &s = f->sheet();
        QCOMPARE(s.GetCellText(1, 2), QString("Orlenfeld"));
        QCOMPARE(s.GetCellText(1, 3), QString());
        QCOMPARE(s.GetCellText(3, 1),
                 QString("School eye screening program consolidation report  From : 3/1/2026 To :3/31/2026"));
        QCOMPARE(s.lastRow(), 4);
        const CellFormat &name = s.formatAt(1, 2);
        // The hospital name's font differs from the title font only in size, 15 against 10.
        QCOMPARE(name.font, (CellFont{"TIMES NEW ROMAN", 15, true, false, true, false, 255}));
        QCOMPARE(name.horizontal, HAlign::Centre);
        QVERIFY(name.wrap);
        QCOMPARE(name.vertical, VAlign::Centre);
        const CellFont title{"TIMES NEW ROMAN", 10, true, false, true, false, 255};
        for (int c = 1; c <= 8; ++c)
            QCOMPARE(s.formatAt(3, c).font, title);
        QCOMPARE(s.formatAt(4, 3).font, title);
        QCOMPARE(s.formatAt(3, 9), CellFormat{});
        // Column 2, holding the hospital name, gets the width 20000.
        QCOMPARE(s.colWidth(2), 20000);
        // Only the hospital name's row is fitted, to its larger font.
        QVERIFY(s.rowHeight(1) > Sheet::DefaultRowHeight);
        QVERIFY(!s.hasRowHeight(3));
        QVERIFY(!s.showGridLines());
        QVERIFY(f->Command2->isEnabled());
        QCOMPARE(s.sheetName(), QString("Child Screening Report"));
    }

    // A from date later than the to date is shown as chosen.
    void titleShowsTheDatesAsChosen()
    {
        auto f = open("SCHOOL");
        // The dates are set after opening, and the title shows them even though the range runs
        // backwards.
        f->DTPicker1->setDate(QDate(2026, 12, 25));
        f->DTPicker2->setDate(QDate(2026, 1, 5));
        f->Command1->click();
        QCOMPARE(f->sheet().GetCellText(3, 1),
                 QString("School eye screening program consolidation report  From : 12/25/2026 To :1/5/2026"));
    }

    // Get and Programme Wise ask for the type and change nothing.
    void noTypeAsks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Get") << "Command1";
        QTest::newRow("Programme Wise") << "Command9";
    }
    void noTypeAsks()
    {
        QFETCH(QString, button);
        auto f = open("VISION CENTER", "KESAR");
        // Sankul-wise on a vision centre names the sheet "kesar" and leaves Print disabled, giving
        // a state to prove unchanged.
        f->Command6->click(); // a sheet named after the sankul, Print still disabled
        // A marker cell shows the sheet is not cleared when the type is missing.
        f->sheet().SetCellText(10, 1, "EARLIER");
        f->Combo1->setCurrentIndex(-1);
        showActive(*f);
        // Focus is put elsewhere so the test can show the box moves it to the type list.
        f->Command3->setFocus();
        QList<Run> runs;
        f->builders = recording(runs);
        ScriptedMessages msgs;
        // The box is answered with Ok under the title checked in the other error tests.
        msgs.expect("Select Screenig By First", Answer::Ok, "Vintaro");
        buttonOf(*f, button)->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(msgs.last().buttons, Buttons::Ok);
        QCOMPARE(QApplication::focusWidget(), f->Combo1);
        QVERIFY(runs.isEmpty());
        QCOMPARE(f->sheet().GetCellText(10, 1), QString("EARLIER"));
        QCOMPARE(f->sheet().sheetName(), QString("kesar"));
        QVERIFY(!f->Command2->isEnabled());
    }

    // The narrower reports check nothing: the title rows are written, then the
    // type's lookup fails in the error box; Print and the sheet's name stay.
    void noTypeFailsInTheLookup_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Sankul Wise") << "Command6";
        QTest::newRow("Block Wise") << "Command7";
        QTest::newRow("Direct By OA") << "Command8";
    }
    void noTypeFailsInTheLookup()
    {
        QFETCH(QString, button);
        auto f = open({}, "KESAR", "RAM");
        ScriptedMessages msgs;
        // Only the start of the error text is matched; the code prefix is enough to tell the
        // lookup failure apart.
        msgs.expectStartsWith("3021 ");
        buttonOf(*f, button)->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // The title rows were written before the lookup failed, and they stay.
        QCOMPARE(f->sheet().GetCellText(1, 2), QString("Orlenfeld"));
        QCOMPARE(f->sheet().sheetName(), QString("Sheet1"));
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A block text that begins no block name, and a builder that fails, end in
    // the error box with what was written kept and the rest skipped.
    void failuresEndInTheErrorBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("box");
        QTest::newRow("block wise, no such block") << "Command7" << "HOSPITAL" << "XYZ" << "3021 ";
        QTest::newRow("direct by OA, no such block") << "Command8" << "HOSPITAL" << "XYZ" << "3021 ";
        QTest::newRow("Get, builder fails") << "Command1" << "HOSPITAL" << "" << "77 BUILDER FAILED";
        QTest::newRow("programme wise, builder fails") << "Command9" << "ANGANWADI CENTER" << "" << "77 BUILDER FAILED";
        QTest::newRow("sankul wise, builder fails") << "Command6" << "VISION CENTER" << "" << "77 BUILDER FAILED";
    }
    void failuresEndInTheErrorBox()
    {
        QFETCH(QString, button);
        QFETCH(QString, type);
        QFETCH(QString, block);
        QFETCH(QString, box);
        auto f = open(type, "KESAR", block);
        // The failing builder writes a cell before throwing, so the test can show earlier writes
        // survive.
        const auto fail = [](const Db &, const ConsolidatedFilter &, Sheet &s) -> ReportResult {
            s.SetCellText(6, 2, "WRITTEN BEFORE");
            throw DbError(77, "BUILDER FAILED");
        };
        // All eight slots fail, so whichever builder a button picks, it throws.
        f->builders = {fail, fail, fail, fail, fail, fail, fail, fail};
        ScriptedMessages msgs;
        msgs.expectStartsWith(box);
        buttonOf(*f, button)->click();
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        QVERIFY(!f->Command2->isEnabled());
        QCOMPARE(f->sheet().sheetName(), QString("Sheet1"));
        QCOMPARE(f->sheet().GetCellText(1, 2), QString("Orlenfeld"));
        // Only rows whose failure comes from a builder reach the write; a missing block fails in
        // the lookup before any builder runs.
        if (box.startsWith("77"))
            QCOMPARE(f->sheet().GetCellText(6, 2), QString("WRITTEN BEFORE"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // F8 and F9 do nothing until Print is enabled; then each hides its set with
    // Export, and shows its set when Export is hidden, whichever key hid it.
    void functionKeys()
    {
        auto f = open("SCHOOL");
        const QList<QWidget *> all{f->Command4, f->Label5, f->Combo2, f->Command5, f->Command6,
                                   f->Label6,   f->Combo3, f->Command7};
        auto shown = [&] {
            QList<QWidget *> out;
            for (QWidget *w : all)
                if (!w->isHidden())
                    out << w;
            return out;
        };
        // Before any report, Print is disabled and both keys leave every widget shown.
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QTest::keyClick(f->DTPicker1, Qt::Key_F9);
        QCOMPARE(shown(), all);

        f->Command1->click();
        // F8 hides Export with the sankul set: Label5, Combo2, Command5 and Command6.
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        QCOMPARE(shown(), (QList<QWidget *>{f->Label6, f->Combo3, f->Command7}));
        // With Export hidden, F8 shows everything again, even with Shift held.
        QTest::keyClick(f->Combo1, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(shown(), all);
        // F9 hides Export and Command5 with the block set, leaving Label5, Combo2 and Command6.
        QTest::keyClick(f->Combo1, Qt::Key_F9);
        QCOMPARE(shown(), (QList<QWidget *>{f->Label5, f->Combo2, f->Command6}));
        QTest::keyClick(f->Combo1, Qt::Key_F9);
        QCOMPARE(shown(), all);
        // F8 then F9: the block set comes back with Export.
        QTest::keyClick(f->Combo1, Qt::Key_F8);
        // F9 sees Export hidden by F8 and shows its own set, leaving the sankul list, its label
        // and Command6 hidden.
        QTest::keyClick(f->Combo1, Qt::Key_F9);
        QCOMPARE(shown(), (QList<QWidget *>{f->Command4, f->Command5, f->Label6, f->Combo3, f->Command7}));
        // F10 has no effect on the set.
        QTest::keyClick(f->Combo1, Qt::Key_F10);
        QCOMPARE(shown(), (QList<QWidget *>{f->Command4, f->Command5, f->Label6, f->Combo3, f->Command7}));
    }

    // A hidden list keeps its choice: the buttons still read it.
    void hiddenListsAreStillRead()
    {
        auto f = open("HOSPITAL", "KESAR", "RAM");
        f->Command1->click();
        // F9 hides Combo3, yet its "RAM" text still resolves to RAMNAGAR and names the sheet
        // "ram".
        QTest::keyClick(f->DTPicker1, Qt::Key_F9);
        QVERIFY(f->Combo3->isHidden());
        QList<Run> runs;
        f->builders = recording(runs);
        f->Command8->click();
        QCOMPARE(builderNames(runs), QStringList{"directByOA"});
        QCOMPARE(runs.first().filter.blockCode.toLongLong(), ramnagar_);
        QCOMPARE(f->sheet().sheetName(), QString("ram"));
    }

    void printSettings()
    {
        auto f = open("SCHOOL");
        f->Command1->click();
        // Printing goes to this PDF file, and the number of print dialogs opened is counted.
        PdfPrinting printing(dir_.filePath("consolidation.pdf"));
        f->Command2->click();
        QCOMPARE(printing.dialogs, 1);
        const PrintSettings &p = f->sheet().printSettings();
        QCOMPARE(p.leftMargin, 0.0);
        QCOMPARE(p.rightMargin, 0.0);
        QCOMPARE(p.topMargin, 0.0);
        QCOMPARE(p.bottomMargin, 0.0);
        QVERIFY(!p.landscape);
        QVERIFY(p.hCenter);
        QVERIFY(!p.gridLines);
        QCOMPARE(p.header, QString());
        // The footer centres "Page" and the page number, which then shows as "Page 1" in the PDF
        // text.
        QCOMPARE(p.footer, QString("&C & Page &P"));
        const QString text = pdfText(dir_.filePath("consolidation.pdf"), 1);
        QVERIFY(text.contains("Orlenfeld"));
        QVERIFY(text.contains("Page 1"));
        // Printing writes nothing into the export folder.
        QVERIFY(QDir(context_.exportFolder()).entryList(QDir::Files).isEmpty());
    }

    // A printer that cannot print at the paper's edges gets the report inside
    // its least margins: the hospital name is not on the top edge.
    void printKeepsToThePrintableArea()
    {
        auto f = open("SCHOOL");
        f->Command1->click();
        const QString pdf = dir_.filePath("consolidation.pdf");
        PdfPrinting printing(pdf);
        // Least margins of 0.25 inch are 18 points (0.25 × 72), the smallest top the name may have
        // in the PDF.
        printing.leastMargins = QMarginsF(0.25, 0.25, 0.25, 0.25);
        f->Command2->click();
        QVERIFY(pdfWord(pdf, "Orlenfeld").yMin >= 0.25 * 72);
        // The sheet's own top margin stays 0; only the printed output is kept inside the printable
        // area.
        QCOMPARE(f->sheet().printSettings().topMargin, 0.0);
    }

    // Export is there from the start and saves the sheet as it is; Cancel writes nothing.
    void exportRightAfterOpening()
    {
        frmconsolidation f(context_);
        ScriptedFileDialogs dialogs;
        // The first dialog is answered with an empty path, a Cancel, so nothing is written.
        dialogs.answer("");
        const QString path = dir_.filePath("empty consolidation.xls");
        dialogs.answer(path);
        f.Command4->click();
        QVERIFY(!QFile::exists(path));
        f.Command4->click();
        QVERIFY(QFile::exists(path));
        // Each of the two clicks opened a dialog with the same .xls filter.
        QCOMPARE(dialogs.filters, (QStringList{"Excel Files (*.xls)", "Excel Files (*.xls)"}));
        QCOMPARE(readXls(path)["sheets"].toArray(), QJsonArray{"Sheet1"});
    }

    void exportWritesTheReportSheet()
    {
        auto f = open("SCHOOL");
        f->Command1->click();
        ScriptedFileDialogs dialogs;
        const QString path = dir_.filePath("consolidation.xls");
        dialogs.answer(path);
        f->Command4->click();
        const QJsonObject book = readXls(path);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Child Screening Report"});
        QCOMPARE(xlsCell(book, 3, 1)["value"].toString(),
                 QString("School eye screening program consolidation report  From : 3/1/2026 To :3/31/2026"));
        QCOMPARE(book["colwidths"]["2"].toInt(), 20000);
        // Row 1 is saved tall enough for a line of the hospital name's 15 points.
        QVERIFY(book["rowheights"]["1"].toArray()[0].toInt() >= 15 * 1.15 * 20);
    }

    void closeAndOpenAgainStartsAfresh()
    {
        // QPointer turns null when the screen is deleted, which Close must cause.
        QPointer<frmconsolidation> f = new frmconsolidation(context_);
        pick(f->Combo1, "SCHOOL");
        f->Command1->click();
        QTest::keyClick(f->DTPicker1, Qt::Key_F8);
        f->show();
        f->Command3->click();
        // Running deferred deletes lets a deleteLater from Close take effect before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
        // A new screen shows none of the old choices, the report or the F8 hiding.
        frmconsolidation again(context_);
        QVERIFY(!again.Command2->isEnabled());
        QVERIFY(!again.Command4->isHidden());
        QVERIFY(!again.Combo2->isHidden());
        QCOMPARE(again.Combo1->currentIndex(), -1);
        QCOMPARE(again.sheet().lastRow(), 0);
        QCOMPARE(again.DTPicker1->date(), QDate(2026, 4, 2));
    }

    // A list that cannot be filled at opening shows the error and the screen
    // opens with the lists filled before it.
    void openingFailureShowsTheErrorBox()
    {
        // Dropping the sankul table makes Combo2 fail to fill when the screen is built.
        db().exec("DROP TABLE Sankul_Master");
        ScriptedMessages msgs;
        // An empty prefix accepts any error text, since it comes from the database.
        msgs.expectStartsWith("");
        frmconsolidation f(context_);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(msgs.last().title, QString("Vintaro"));
        // Programmes and types were filled before the failure; the block list, filled after it,
        // stays empty.
        QCOMPARE(f.Combo4->count(), 2);
        QCOMPARE(f.Combo1->count(), 4);
        QCOMPARE(f.Combo2->count(), 0);
        QCOMPARE(f.Combo3->count(), 0);
    }
};

// QTEST_MAIN creates the QApplication the widget tests need before running the slots.
QTEST_MAIN(TestConsolidation)
#include "tst_consolidation.moc"
