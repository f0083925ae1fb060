/*
 * Drives each master-data screen through Add, Save, Cancel, View and grid picks, then checks the
 * rows the database holds and the state of the widgets. allMasters describes every screen once:
 * its form name, table, name column, refusal messages and a lambda that picks a new row's parents;
 * data-driven tests carry an index into that list. addWorld seeds one chain of places with a
 * screening centre, school and anganwadi, and a suffix seeds a second chain whose names do not
 * clash with the first. Each test opens a fresh database, seeds it, opens the screen, scripts the
 * message boxes it expects in order with ScriptedMessages, and checks msgs.done() after the
 * clicks.
 */
#include "MasterDriver.h"

#include "common/db/RunningNumbers.h"
#include "enrolment/frmschool_screening.h"

#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlRecord>

using namespace tamberlo;
using namespace tamberlo::test;
using masters::MasterFrame;

namespace {

// The rows every master can hang a new row on.
struct World
{
    // Ids of the seeded place chain from addPlaces; the tests read its country, state, district,
    // block and sankul.
    Places p;
    // Id of the screening centre that addWorld adds under the sankul; 0 until addWorld sets it.
    qint64 centre = 0;
};

// COUNTRY, STATE, DISTRICT, BLOCK, SANKUL, CENTRE, SCHOOL (SCX), AW (AWX), each
// name and code followed by the suffix.
World addWorld(const Db &db, const QString &suffix = QString())
{
    // The places come first because the centre hangs on the sankul and the school and anganwadi
    // hang on the block.
    World w;
    w.p = addPlaces(db, suffix);
    // The centre is added before the school because the school row needs the centre's id.
    w.centre = addScreeningCentre(db, "CENTRE" + suffix, w.p.sankul);
    addSchool(db, "SCX" + suffix, "SCHOOL" + suffix, w.p.block, w.centre);
    addAnganwadi(db, "AWX" + suffix, "AW" + suffix, w.p.block);
    return w;
}

// One master: where its rows go, its messages, and how the operator picks the
// parents of a new row from the world above.
struct Master
{
    // form is the objectName that openScreen opens and the test rows are named after; table and
    // nameColumn build the count queries; nameMessage is the refusal for a blank name;
    // parentMessage is the refusal when no parent is chosen, and it is empty for the country,
    // which missingParentIsRefused skips on.
    QString form, table, nameColumn, nameMessage, parentMessage;
    // Picks the parents of the world with the given suffix.
    std::function<bool(MasterFrame *, const QString &)> chooseParents;
};

// The list is a function-local static, so it is built once and the reference stays valid for the
// whole run. Its order matters: test rows carry positions in it, and
// sameNameUnderAnotherParent_data starts at 1 to leave out the country at position 0.
const QList<Master> &allMasters()
{
    // Diagnosis always picks the category SQUINT whatever the suffix, because categories are not
    // seeded per world.
    static const QList<Master> list = {
        {"frmcountrymaster", "Country_Master", "Country_Name", "Enter Country Name", "",
         [](MasterFrame *, const QString &) { return true; }},
        {"frmstatemaster", "State_Master", "State_Name", "Enter State Name", "Select Country Name",
         [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "COUNTRY" + x); }},
        {"frmdistrictmaster", "District_Master", "District_Name", "Enter District Name",
         "Select State Name", [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "STATE" + x); }},
        {"FRMBLOCKMASTER", "Block_Master", "Block_Name", "Enter Block Name", "Select State Name",
         [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "STATE" + x) && choose(s->Combo2, "DISTRICT" + x); }},
        {"frmsankulmaster", "Sankul_Master", "Sankul_Name", "Enter Sankul Name", "Select Block Name",
         [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "BLOCK" + x); }},
        {"frmdiagmaster", "Diagnosis_Master", "Diagnosis_Name", "Enter Diagnosis Name",
         "Select Category", [](MasterFrame *s, const QString &) { return choose(s->Combo1, "SQUINT"); }},
        {"frmscreeningcenter", "Center_Master1", "Center_Name", "Enter Center Name",
         "Select Sankul Name", [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "SANKUL" + x); }},
        {"frmvcmaster", "Vision_Center", "VC_Name", "Enter Vision Center Name", "Select Block Name",
         [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "BLOCK" + x); }},
        {"frmawmaster", "Anganwadi_Center", "AW_Name", "Enter Center Name", "Select Block Name",
         [](MasterFrame *s, const QString &x) { return choose(s->Combo1, "BLOCK" + x); }},
        {"frmscmaster", "School_Master", "SC_Name", "Enter School Name", "Select Block Name",
         [](MasterFrame *s, const QString &x) {
             // The school picks its programme before its centre because the centre list follows
             // the programme and stays empty until one is chosen (see
             // schoolGoesUnderThePickedCentre). The && stops at the first pick that fails.
             return choose(s->Combo2, "PEMBREL 2016") && choose(s->Combo3, "CENTRE" + x)
                 && choose(s->Combo1, "BLOCK" + x);
         }},
        {"frmPerson", "TPerson_Master", "Person_Name", "Enter Person Name", "Select Center Name",
         [](MasterFrame *s, const QString &x) {
             // The person's type is picked before its centre because the type decides whether
             // schools or anganwadis are listed (see personTypeListsItsCentres).
             return choose(s->Combo2, "TEACHER") && choose(s->Combo1, "SCHOOL" + x)
                 && choose(s->Combo3, "BLOCK" + x);
         }},
    };
    // Returned by reference, so callers may keep a Master& across the whole test.
    return list;
}

// Builds the data table for the tests run once per master.
void addMasterColumn()
{
    // One int column, "master", holding a position in allMasters.
    QTest::addColumn<int>("master");
    // Each row is named after the form, so a failure report names the screen.
    for (int i = 0; i < allMasters().size(); ++i)
        QTest::newRow(qPrintable(allMasters().at(i).form)) << i;
}

// Counts the rows of the master's table whose name equals name exactly, with no trimming or case
// folding.
qint64 rowsNamed(const Db &db, const Master &m, const QString &name)
{
    // Table and column come from the fixed list and are spliced into the text; only the name is
    // bound as a parameter.
    return count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m.table, m.nameColumn),
                 {name});
}

// The width of a text column as the database declares it.
int columnWidth(const Db &db, const QString &table, const QString &column)
{
    // On Postgres the declared length is read from information_schema. Both names are lowered
    // because unquoted identifiers are stored in lower case, and current_schema() keeps the lookup
    // inside the test's own schema.
    if (db.dialect() == Dialect::Postgres)
        return db.requiredScalar("SELECT character_maximum_length FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND table_name = LOWER(?) "
                                 "AND column_name = LOWER(?)",
                                 {table, column})
            .toInt();
    for (const QSqlRecord &r : db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        if (fieldText(r, "name").compare(column, Qt::CaseInsensitive) == 0)
            return fieldText(r, "type").section('(', 1).section(')', 0, 0).toInt();
    // 0 when no column matches; callers check QVERIFY(width > 0) before they use it.
    return 0;
}

// Counts every row of a table; the tests use it for before-and-after checks.
qint64 rowsOf(const Db &db, const QString &table)
{
    return count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
}

// The state a Save leaves: the entry emptied, Add the way to a new entry, the
// name box still enabled.
void verifyAfterSave(MasterFrame *s)
{
    // The name box stays enabled after Save; only the buttons close the entry.
    QVERIFY(s->Text2->isEnabled());
    QVERIFY(s->Text2->text().isEmpty());
    QVERIFY(addButton(s)->isEnabled());
    QVERIFY(!saveButton(s)->isEnabled());
    QVERIFY(!cancelButton(s)->isEnabled());
    // Combo1 is checked for null because a frame need not have it; where it exists, the parent
    // list is expected emptied.
    if (s->Combo1)
        QCOMPARE(s->Combo1->count(), 0);
}

// Add, the parents, a typed name and Save, answering the question with answer.
void enter(MasterFrame *s, const Master &m, const QString &typed)
{
    // Add must come first, since it opens the entry and fills the parent lists that chooseParents
    // picks from.
    click(addButton(s));
    // An empty suffix picks the parents of the first world that addWorld seeded.
    QVERIFY(m.chooseParents(s, QString()));
    // Typing only fills the box; the caller clicks Save and scripts the boxes that Save shows.
    QTest::keyClicks(s->Text2, typed);
}

// Texts that ScriptedMessages compares with the boxes the screens show: the confirmation after a
// good save, the question before it, and the duplicate refusal.
const QString Saved = QStringLiteral("This Record Saved");
const QString Sure = QStringLiteral("Are You Sure Want to Save it");
const QString Duplicate = QStringLiteral("This Record Already Exist");

} // namespace

// One Qt Test class; each private slot is a test, and a slot ending in _data supplies the rows for
// the slot of the same name.
class TestMasters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per master.
    void everyMasterOpensByItsFormName_data() { addMasterColumn(); }
    // Opening by objectName proves each form is registered under its name and opens in its closed
    // state.
    void everyMasterOpensByItsFormName()
    {
        QFETCH(int, master);
        TAMBERLO_FRESH_DB(t);
        // The screen is found only by its form name; the returned handle is empty when no screen
        // has that name, which the next line checks.
        auto s = openScreen(t->db(), allMasters().at(master).form);
        QVERIFY(s);
        QCOMPARE(s->objectName(), allMasters().at(master).form);
        // Opening: Add has the focus, the entry is closed, the grid has one empty row.
        QVERIFY(addButton(s.get())->hasFocus());
        QVERIFY(!saveButton(s.get())->isEnabled());
        QVERIFY(!cancelButton(s.get())->isEnabled());
        QVERIFY(!s->Text1->isEnabled());
        QVERIFY(!s->Text2->isEnabled());
        // The single empty row at opening is the one that pickOfTheEmptyRowAtOpening and
        // personPickOfTheEmptyRowFails click.
        QCOMPARE(s->MSFlexGrid1->rowCount(), 1);
    }

    // Save writes the trimmed name under the chosen parent, confirms, and the
    // new row shows in the grid only after View.
    void savedRowIsListedByView_data() { addMasterColumn(); }
    // Runs for every master after one world is seeded, so each parent list has an entry to choose.
    void savedRowIsListedByView()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        ScriptedMessages msgs;
        // The question is answered Yes, then the confirmation is closed with Ok.
        msgs.expect(Sure, Answer::Yes, "Sure ?").expect(Saved, Answer::Ok, "Saved");
        enter(s.get(), m, "  new  one ");
        // Letters typed become capitals while every blank is kept as typed.
        QCOMPARE(s->Text2->text(), QString("  NEW  ONE "));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The question asks Yes or No, and the confirmation that follows is informational.
        QCOMPARE(msgs.seen().at(0).icon, Icon::Question);
        QCOMPARE(msgs.seen().at(0).buttons, Buttons::YesNo);
        QCOMPARE(msgs.seen().at(1).icon, Icon::Information);
        // The stored name is trimmed at both ends only: "  NEW  ONE " becomes "NEW  ONE", inner
        // double blank kept.
        QCOMPARE(rowsNamed(t->db(), m, "NEW  ONE"), 1);
        verifyAfterSave(s.get());
        // Save leaves the grid at its single opening row; only View reloads it.
        QCOMPARE(s->MSFlexGrid1->rowCount(), 1); // not refreshed

        click(viewButton(s.get()));
        bool listed = false;
        // Column 1 of each grid row holds the name, column 0 the code.
        for (const QStringList &row : gridRows(s->MSFlexGrid1))
            listed = listed || row.at(1) == QLatin1String("NEW  ONE");
        QVERIFY(listed);
    }

    // A name takes no more than its column holds, on every backend alike:
    // typing stops at the column's width, and the name saved is the one shown.
    // Characters are counted as the database counts them: one beyond the Basic
    // Multilingual Plane (which an input method may give) is one, and none is
    // cut in half at the limit.
    void longNamesStopAtTheColumnWidth_data()
    {
        // Each master runs twice: once typed with keys, once committed through an input method
        // with characters beyond the Basic Multilingual Plane.
        QTest::addColumn<int>("master");
        QTest::addColumn<bool>("beyondTheBmp");
        for (int i = 0; i < allMasters().size(); ++i) {
            QTest::addRow("%s typed", qPrintable(allMasters().at(i).form)) << i << false;
            QTest::addRow("%s beyond the BMP", qPrintable(allMasters().at(i).form)) << i << true;
        }
    }
    // Both cases check that the box keeps exactly what the database column can hold, and that Save
    // stores that same text.
    void longNamesStopAtTheColumnWidth()
    {
        QFETCH(int, master);
        QFETCH(bool, beyondTheBmp);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        // The limit is read from the schema so the test holds on each backend.
        const int width = columnWidth(t->db(), m.table, m.nameColumn);
        QVERIFY(width > 0);
        // U+1F600 is one code point but two UTF-16 units in a QString.
        const QString smile = QString::fromUcs4(U"\U0001F600");
        // Typed case: "ABCDEFGHIJ" repeated width/10 + 2 times always overruns; width 50 gives 7
        // repeats, 70 letters, 20 too many. Beyond-BMP case: "A" plus width emoji is width + 1
        // code points.
        const QString given = beyondTheBmp ? "A" + smile.repeated(width) : QString("ABCDEFGHIJ").repeated(width / 10 + 2);
        // Kept: the first width letters typed; or "A" plus width - 1 emoji, which is width code
        // points (2 * width - 1 UTF-16 units), so the limit counts code points and never splits a
        // surrogate pair.
        const QString kept = beyondTheBmp ? "A" + smile.repeated(width - 1) : given.left(width);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        if (beyondTheBmp) {
            // keyClicks cannot deliver those characters, so the entry is opened with nothing typed
            // and the whole string arrives in one input-method commit event.
            enter(s.get(), m, QString());
            QInputMethodEvent commit;
            commit.setCommitString(given);
            QApplication::sendEvent(s->Text2, &commit);
        } else {
            enter(s.get(), m, given);
        }
        QCOMPARE(s->Text2->text(), kept);
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The saved name is exactly the cut text that the box showed.
        QCOMPARE(rowsNamed(t->db(), m, kept), 1);
    }

    // A school name as long as the master takes is found and saved by the
    // school screening register, whose search box is as wide.
    void aLongSchoolNameReachesTheRegister()
    {
        // Checks that the school master and the school screening register agree on how wide a
        // school name may be.
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "frmscmaster");
        QVERIFY(s);
        // "LONG SCHOOL NAME " is 17 characters; seven repeats, 119, are cut to the column's width,
        // e.g. 100 keeps the first 100.
        const QString name = QString("LONG SCHOOL NAME ").repeated(7).left(
            columnWidth(t->db(), "School_Master", "SC_Name"));
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        // Looks up the school's Master entry so enter() can pick its programme, centre and block.
        const auto school = std::find_if(allMasters().begin(), allMasters().end(),
                                         [](const Master &m) { return m.form == "frmscmaster"; });
        // The extra "TOO LONG" falls beyond the width, so the box keeps only name and saves it.
        enter(s.get(), *school, name + "TOO LONG");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The generated code of the saved school, later compared with what the register stores.
        const QString id = t->db().requiredScalar("SELECT SC_ID FROM School_Master WHERE SC_Name = ?",
                                                  {name}).toString();

        // The register screen is built with its own context and shown so that key clicks reach it.
        frmschool_screening r(screenContext());
        r.show();
        // Command1 is clicked before typing into Text4, as the register expects.
        r.Command1->click();
        // Lower-case text plus the overflow: the box shows capitals cut to the same width, so it
        // matches name exactly.
        QTest::keyClicks(r.Text4, name.toLower() + "TOO LONG");
        QCOMPARE(r.Text4->text(), name);
        // Return runs the search; the box text is unchanged by it.
        QTest::keyClick(r.Text4, Qt::Key_Return);
        QCOMPARE(r.Text4->text(), name);
        // Text5, Text6 and Combo4 are filled directly so the register's save has its other fields.
        r.Text5->setText("SANKUL");
        r.Text6->setText("CENTRE");
        setCurrentEntry(r.Combo4, "SCHOOL");
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        r.Command3->click();
        QVERIFY(msgs.done());
        // Screened_School holds the id of the school found by the long name, which proves the
        // search hit that row.
        QCOMPARE(t->db().requiredScalar("SELECT School_ID FROM Screened_School").toString(), id);
    }

    void blankNameIsRefused_data() { addMasterColumn(); }
    // A name of blanks only counts as blank, because it is trimmed before the check.
    void blankNameIsRefused()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        // Row count before the attempt, so the check below shows nothing was written.
        const qint64 before = rowsOf(t->db(), m.table);
        ScriptedMessages msgs;
        // The name refusal is shown with the application title.
        msgs.expect(m.nameMessage, Answer::Ok, AppTitle);
        enter(s.get(), m, "   ");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // Focus goes back to the name box, and Save stays enabled, so the operator can correct and
        // save again.
        QVERIFY(s->Text2->hasFocus());
        QVERIFY(saveButton(s.get())->isEnabled()); // still in the entry
        QCOMPARE(rowsOf(t->db(), m.table), before);
    }

    void missingParentIsRefused_data() { addMasterColumn(); }
    // The name is typed but no parent is chosen; Save must refuse with the master's own parent
    // message.
    void missingParentIsRefused()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        // The country has no parent list, so its row is skipped.
        if (m.parentMessage.isEmpty())
            QSKIP("the country has no parent");
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        const qint64 before = rowsOf(t->db(), m.table);
        ScriptedMessages msgs;
        msgs.expect(m.parentMessage, Answer::Ok, AppTitle);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "NAME");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // After the refusal the focus is on a combo box, the parent list to fill.
        QVERIFY(qobject_cast<QComboBox *>(QApplication::focusWidget()));
        // The typed name survives the refusal.
        QCOMPARE(s->Text2->text(), QString("NAME"));
        QVERIFY(saveButton(s.get())->isEnabled());
        QCOMPARE(rowsOf(t->db(), m.table), before);
    }

    // A name that exists (in the same parent) is refused whatever its letter case
    // and blanks; the entry is emptied and nothing is written.
    void duplicateIsRefused_data() { addMasterColumn(); }
    // A first save stores "TWIN"; the row is then rewritten in mixed case, and a second entry with
    // trailing blanks must still be found as the same name.
    void duplicateIsRefused()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        enter(s.get(), m, "twin");
        click(saveButton(s.get()));
        // Stored in capitals; a small-letter copy pasted in is still the same name.
        t->db().exec(QStringLiteral("UPDATE %1 SET %2 = 'Twin' WHERE %2 = 'TWIN'").arg(m.table, m.nameColumn));

        msgs.expect(Duplicate, Answer::Ok, "Duplicate");
        // The trailing blanks are trimmed before the comparison.
        enter(s.get(), m, "TWIN  ");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // A duplicate is shown with the exclamation icon, unlike the critical icon of a blank
        // name.
        QCOMPARE(msgs.last().icon, Icon::Exclamation);
        // UPPER counts every case form, so exactly one TWIN row exists.
        QCOMPARE(count(t->db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(%2) = 'TWIN'")
                                    .arg(m.table, m.nameColumn)),
                 1);
        // After a duplicate the entry is closed and emptied, as after a save.
        verifyAfterSave(s.get());
        // Typing now stores nothing: Save waits for Add.
        QTest::keyClicks(s->Text2, "X");
        QVERIFY(!saveButton(s.get())->isEnabled());
    }

    // Two operators saving one new name at the same time: the one who confirms
    // second is refused as a duplicate, and takes no code.
    void nameSavedMeanwhileIsRefused_data()
    {
        // Per row: the screen, its table, and the insert that a second session runs while the
        // question box is open.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("otherOperatorSql");
        QTest::newRow("country") << "frmcountrymaster" << "Country_Master"
                                 << "INSERT INTO Country_Master (Country_Name) VALUES ('RACE')";
        // The other operator's vision-centre row carries its own code, so it takes no value from
        // the counter.
        QTest::newRow("vision centre")
            << "frmvcmaster" << "Vision_Center"
            << "INSERT INTO Vision_Center (VC_ID, VC_Name, Block_Code) VALUES ('OTHER1', 'RACE', 1)";
    }
    // The rival insert lands between the screen's check before the question and its write after
    // Yes, so the refusal expected here needs the name checked again after the answer.
    void nameSavedMeanwhileIsRefused()
    {
        QFETCH(QString, form);
        QFETCH(QString, table);
        QFETCH(QString, otherOperatorSql);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        const Master &m = *std::find_if(allMasters().begin(), allMasters().end(),
                                        [&](const Master &x) { return x.form == form; });
        auto s = openScreen(t->db(), form);
        QVERIFY(s);
        // A second named connection, so the insert comes from another session.
        const Db other = t->connect("other_operator");
        ScriptedMessages msgs;
        // whileShown runs while a box is open; the insert fires only on the question, not on later
        // boxes.
        msgs.whileShown = [&](const ScriptedMessages::Seen &box) {
            if (box.text == Sure)
                other.exec(otherOperatorSql);
        };
        msgs.expect(Sure, Answer::Yes).expect(Duplicate, Answer::Ok, "Duplicate");
        enter(s.get(), m, "RACE");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // Only the rival's RACE row exists.
        QCOMPARE(count(t->db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'RACE'")
                                    .arg(table, m.nameColumn)),
                 1);
        // count returns the single value selected here, so this checks that the vision-centre
        // counter stayed at 1: the refused save took no code. For the country row it stays 1 as
        // well.
        QCOMPARE(count(t->db(), "SELECT Control_Value FROM Running_Number WHERE RNControl_Code = 'VC_ID'"),
                 1);
        verifyAfterSave(s.get());
        // The named connection is closed so later tests do not inherit it.
        closeConnection("other_operator");
    }

    void noWritesNothing_data() { addMasterColumn(); }
    // Answering No writes nothing and closes the entry just as a save does.
    void noWritesNothing()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        // Row count before the refused question.
        const qint64 before = rowsOf(t->db(), m.table);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::No);
        enter(s.get(), m, "REFUSED");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QCOMPARE(rowsOf(t->db(), m.table), before);
        // Even after No, the entry is emptied and Add is the way on.
        verifyAfterSave(s.get());
    }

    void cancelClosesTheEntry_data() { addMasterColumn(); }
    // Cancel closes the entry without a question: name box disabled and emptied, Add enabled, Save
    // disabled.
    void cancelClosesTheEntry()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        enter(s.get(), m, "GONE");
        click(cancelButton(s.get()));
        QVERIFY(!s->Text2->isEnabled());
        QVERIFY(s->Text2->text().isEmpty());
        QVERIFY(addButton(s.get())->isEnabled());
        QVERIFY(!saveButton(s.get())->isEnabled());
        // Combo1 is counted only where the frame has one.
        QCOMPARE(s->Combo1 ? s->Combo1->count() : 0, 0);
    }

    // The same name under another parent is another row; under the same parent
    // it is a duplicate.
    void sameNameUnderAnotherParent_data()
    {
        QTest::addColumn<int>("master");
        // Starts at 1 to leave out the country. Only masters whose duplicate check is per parent
        // are listed; the diagnosis name, for one, is a duplicate across categories (see
        // diagnosisViewKeepsTheEntrySaveable).
        for (int i = 1; i < allMasters().size(); ++i) {
            const QString form = allMasters().at(i).form;
            if (form == "frmstatemaster" || form == "frmdistrictmaster" || form == "FRMBLOCKMASTER"
                || form == "frmsankulmaster" || form == "frmscreeningcenter" || form == "frmPerson")
                QTest::newRow(qPrintable(form)) << i;
        }
    }
    // Two worlds seeded; the same name is saved once under each world's parents and both rows must
    // exist.
    void sameNameUnderAnotherParent()
    {
        QFETCH(int, master);
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        // The second world's names carry the suffix "2", e.g. "STATE2" and "BLOCK2", so its
        // parents can be picked apart from the first.
        addWorld(t->db(), "2");
        auto s = openScreen(t->db(), m.form);
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        enter(s.get(), m, "SHARED");
        click(saveButton(s.get()));

        msgs.expect(Sure, Answer::Yes).expect(Saved);
        // This time the name is typed before the parents are picked, with "2" choosing the second
        // world.
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "SHARED");
        QVERIFY(m.chooseParents(s.get(), "2"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // Two rows of the same name, one per parent.
        QCOMPARE(rowsNamed(t->db(), m, "SHARED"), 2);
    }

    // ------------------------------------------------------------ the grid

    void countryGridHeadings()
    {
        // The grid takes its column headings, blanks and all, from fixed texts.
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), "frmcountrymaster");
        QVERIFY(s);
        QCOMPARE(s->MSFlexGrid1->columnCount(), 2);
        QCOMPARE(s->MSFlexGrid1->horizontalHeaderItem(0)->text(), QString("    Country Code        "));
        // The name heading is 68 blanks followed by "Country Name".
        QCOMPARE(s->MSFlexGrid1->horizontalHeaderItem(1)->text(), QString(68, ' ') + "Country Name");
        // The wider heading makes the wider column.
        QVERIFY(s->MSFlexGrid1->columnWidth(1) > 2 * s->MSFlexGrid1->columnWidth(0));
    }

    void gridHeadings_data()
    {
        // Each row holds a form and the exact heading texts of its grid, left to right.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("headings");
        // pad appends blanks until the heading is w characters long: pad("State Code", 24) is 10
        // letters plus 14 blanks. The last heading of some grids is not padded.
        const auto pad = [](const QString &h, int w) { return h + QString(w - h.size(), ' '); };
        QTest::newRow("state") << "frmstatemaster"
                               << QStringList{pad("State Code", 24), pad("State Name", 81),
                                              pad("Country Name", 53)};
        QTest::newRow("block") << "FRMBLOCKMASTER"
                               << QStringList{pad("Block Code", 19), pad("Block Name", 79),
                                              pad("District  Name", 59)};
        QTest::newRow("anganwadi") << "frmawmaster"
                                   << QStringList{pad("Center ID", 25), pad("  Center    Name", 76),
                                                  pad("Block", 52), "Trained Aww"};
        QTest::newRow("school") << "frmscmaster"
                                << QStringList{pad("School ID", 25), pad(" School   Name", 74),
                                               pad("Block", 52), "No of Trained Teacher"};
        QTest::newRow("person") << "frmPerson"
                                << QStringList{pad("Person ID", 21), pad("Person Name", 65),
                                               pad("Center Name", 60), pad("Type", 15)};
    }
    // Reads every heading of the grid and compares the whole list at once, count included.
    void gridHeadings()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, headings);
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), form);
        QVERIFY(s);
        QStringList shown;
        for (int c = 0; c < s->MSFlexGrid1->columnCount(); ++c)
            shown.append(s->MSFlexGrid1->horizontalHeaderItem(c)->text());
        QCOMPARE(shown, headings);
    }

    // Two states in two countries, one named with blanks, and one whose country does not exist.
    void viewListsInNameOrderAndTwiceOnce()
    {
        TAMBERLO_FRESH_DB(t);
        const qint64 india = addCountry(t->db(), "INDIA");
        const qint64 nepal = addCountry(t->db(), "NEPAL");
        addState(t->db(), "ZETA", india);
        // Stored with blanks around it; it is listed as "ALPHA" and sorts ahead of "ZETA".
        addState(t->db(), " ALPHA ", nepal);
        // 999 names no seeded country, so the state is left out of the list.
        addState(t->db(), "ORPHAN", 999); // no country: not listed
        auto s = openScreen(t->db(), "frmstatemaster");
        QVERIFY(s);
        // View is clicked twice; the grid still holds two rows, so each View replaces the rows
        // instead of adding to them.
        click(viewButton(s.get()));
        click(viewButton(s.get()));
        const QList<QStringList> rows = gridRows(s->MSFlexGrid1);
        QCOMPARE(rows.size(), 2);
        // mid(1) drops the code column, leaving name then country name.
        QCOMPARE(rows.at(0).mid(1), QStringList({"ALPHA", "NEPAL"}));
        QCOMPARE(rows.at(1).mid(1), QStringList({"ZETA", "INDIA"}));
        // View moves the focus to the grid.
        QVERIFY(s->MSFlexGrid1->hasFocus());
        // View writes no box.
        QVERIFY(s->Text1->text().isEmpty());
        QVERIFY(s->Text2->text().isEmpty());
    }

    void viewOfAnEmptyTableLeavesTheHeadingsAlone()
    {
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), "frmcountrymaster");
        QVERIFY(s);
        click(viewButton(s.get()));
        QCOMPARE(s->MSFlexGrid1->rowCount(), 0);
        // A Down key on a grid with no rows shows nothing and must not fail.
        QTest::keyClick(s->MSFlexGrid1, Qt::Key_Down); // nothing to show, nothing fails
    }

    // A click or the arrow keys show the row read-only; Add refills the lists.
    void pickShowsTheRowReadOnly()
    {
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        // A second block in the same district, so the vision centres hang on different blocks.
        const qint64 second = addBlock(t->db(), "ANOTHER", w.p.district);
        addVisionCentre(t->db(), "VC7", "EAST", w.p.block);
        addVisionCentre(t->db(), "VC8", "WEST", second);
        auto s = openScreen(t->db(), "frmvcmaster");
        QVERIFY(s);
        click(viewButton(s.get()));
        QList<QStringList> rows = gridRows(s->MSFlexGrid1);
        // Sorted before comparing, since this test does not fix the order of the grid rows.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, (QList<QStringList>{{"VC7", "EAST", "BLOCK"}, {"VC8", "WEST", "ANOTHER"}}));

        // Finds which grid row holds VC7 so the click and the arrow key reach the right rows.
        const int east = gridRows(s->MSFlexGrid1).at(0).at(0) == "VC7" ? 0 : 1;
        clickRow(s->MSFlexGrid1, east);
        QCOMPARE(s->Text1->text(), QString("VC7"));
        QCOMPARE(s->Text2->text(), QString("EAST"));
        // A pick fills Combo1 with only the picked row's block and selects it.
        QCOMPARE(items(s->Combo1), QStringList{"BLOCK"});
        QCOMPARE(s->Combo1->currentText(), QString("BLOCK"));
        // The picked row is shown read-only: name and block list disabled, Save disabled, Add
        // enabled.
        QVERIFY(!s->Text2->isEnabled());
        QVERIFY(!s->Combo1->isEnabled());
        QVERIFY(addButton(s.get())->isEnabled());
        QVERIFY(!saveButton(s.get())->isEnabled());

        // The arrow key moves to the other row and shows it just as a click does.
        QTest::keyClick(s->MSFlexGrid1, east == 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(s->Text1->text(), QString("VC8"));
        QCOMPARE(items(s->Combo1), QStringList{"ANOTHER"});

        click(addButton(s.get()));
        QVERIFY(s->Text1->text().isEmpty());
        // Add reloads every block in name order and selects none.
        QCOMPARE(items(s->Combo1), QStringList({"ANOTHER", "BLOCK"}));
        QCOMPARE(s->Combo1->currentIndex(), -1);
    }

    void pickOfTheEmptyRowAtOpening()
    {
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), "frmsankulmaster");
        QVERIFY(s);
        clickRow(s->MSFlexGrid1, 0);
        QVERIFY(s->Text1->text().isEmpty());
        QVERIFY(s->Text2->text().isEmpty());
        QCOMPARE(items(s->Combo1), QStringList{""});
    }

    // ------------------------------------------------------------ place masters

    void stateOfEmptyCountryList()
    {
        // No country is seeded, so after Add the country list is empty and Save refuses with the
        // country message.
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), "frmstatemaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect("Select Country Name");
        click(addButton(s.get()));
        QCOMPARE(s->Combo1->count(), 0);
        QTest::keyClicks(s->Text2, "KERALA");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
    }

    // A district goes under the state the operator picked, though another
    // country has a state of the same name.
    void districtGoesUnderThePickedState()
    {
        // Two states named NORTH under different countries; only their codes tell them apart.
        TAMBERLO_FRESH_DB(t);
        addState(t->db(), "NORTH", addCountry(t->db(), "ONE"));
        const qint64 second = addState(t->db(), "NORTH", addCountry(t->db(), "TWO"));
        auto s = openScreen(t->db(), "frmdistrictmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        QCOMPARE(items(s->Combo1), QStringList({"NORTH", "NORTH"}));
        QTest::keyClicks(s->Text2, "HILLS");
        // itemData holds the state code, so the item whose code is second is chosen.
        const int i = s->Combo1->itemData(0).toLongLong() == second ? 0 : 1;
        s->Combo1->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, the signal Qt sends for an operator's
        // choice, so it is emitted here as the screen would get it from a click.
        Q_EMIT s->Combo1->activated(i);
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // count returns the selected State_Code, which must be the picked state's code.
        QCOMPARE(count(t->db(), "SELECT State_Code FROM District_Master WHERE District_Name = 'HILLS'"),
                 second);
    }

    // Choosing a state lists its own districts only, even where its name is the
    // beginning of another's or holds pattern characters; the block goes under
    // the district picked.
    void blockStateListsItsOwnDistricts_data()
    {
        // Each row pairs the chosen state with another state whose name a loose match would also
        // catch.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("other");
        QTest::newRow("prefix") << "GUJ" << "GUJARAT";
        // In SQL LIKE, "_" matches any one character and "%" any run, so "A_" would match "AB" and
        // "M%" would match "MAHA".
        QTest::newRow("underscore") << "A_" << "AB";
        QTest::newRow("percent") << "M%" << "MAHA";
    }
    // The other state has CENTRAL and EAST; the chosen one has its own CENTRAL, whose code is
    // mine.
    void blockStateListsItsOwnDistricts()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, other);
        TAMBERLO_FRESH_DB(t);
        const qint64 country = addCountry(t->db(), "INDIA");
        const qint64 otherState = addState(t->db(), other, country);
        addDistrict(t->db(), "CENTRAL", otherState);
        addDistrict(t->db(), "EAST", otherState);
        const qint64 chosenState = addState(t->db(), chosen, country);
        const qint64 mine = addDistrict(t->db(), "CENTRAL", chosenState);
        auto s = openScreen(t->db(), "FRMBLOCKMASTER");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        // The district list stays empty until a state is chosen.
        QCOMPARE(s->Combo2->count(), 0);
        QVERIFY(choose(s->Combo1, other));
        QCOMPARE(s->Combo2->count(), 2);
        QVERIFY(choose(s->Combo2, "EAST"));
        // Another state drops the district chosen before.
        QVERIFY(choose(s->Combo1, chosen));
        QCOMPARE(items(s->Combo2), QStringList{"CENTRAL"});
        QCOMPARE(s->Combo2->currentIndex(), -1);
        QVERIFY(choose(s->Combo2, "CENTRAL"));
        QTest::keyClicks(s->Text2, "RIVERSIDE");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The block is stored under the district code that was picked, not the other state's
        // CENTRAL.
        QCOMPARE(count(t->db(), "SELECT District_Code FROM Block_Master WHERE Block_Name = 'RIVERSIDE'"),
                 mine);
    }

    // Blocks of one name in two districts: the row goes under the one picked.
    void rowGoesUnderThePickedBlock_data()
    {
        // Per row: the screen, the objectName of its block list, and a query that returns the
        // stored block code.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("blockList");
        QTest::addColumn<QString>("storedSql");
        QTest::newRow("sankul") << "frmsankulmaster" << "Combo1"
                                << "SELECT Block_Code FROM Sankul_Master WHERE Sankul_Name = 'PICKED'";
        QTest::newRow("vision centre") << "frmvcmaster" << "Combo1"
                                       << "SELECT Block_Code FROM Vision_Center WHERE VC_Name = 'PICKED'";
        // The person screen lists blocks in Combo3, not Combo1.
        QTest::newRow("person") << "frmPerson" << "Combo3"
                                << "SELECT Block FROM TPerson_Master WHERE Person_Name = 'PICKED'";
    }
    // Two blocks named TWIN in different districts; the saved row must carry the one chosen by
    // code.
    void rowGoesUnderThePickedBlock()
    {
        QFETCH(QString, form);
        QFETCH(QString, blockList);
        QFETCH(QString, storedSql);
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        addBlock(t->db(), "TWIN", w.p.district);
        const qint64 second = addBlock(t->db(), "TWIN", addDistrict(t->db(), "OTHER", w.p.state));
        auto s = openScreen(t->db(), form);
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "PICKED");
        // The person screen also needs a type and a centre before its save succeeds.
        if (form == "frmPerson") {
            QVERIFY(choose(s->Combo2, "TEACHER"));
            QVERIFY(choose(s->Combo1, "SCHOOL"));
        }
        // The block list is found by objectName, since it differs per screen.
        auto *blocks = s->findChild<QComboBox *>(blockList);
        // The list is in name order and keeps both TWIN entries.
        QCOMPARE(items(blocks), QStringList({"BLOCK", "TWIN", "TWIN"}));
        // Chooses whichever TWIN item holds the second block's code.
        const int i = blocks->itemData(1).toLongLong() == second ? 1 : 2;
        blocks->setCurrentIndex(i);
        // activated is emitted by hand, as in districtGoesUnderThePickedState.
        Q_EMIT blocks->activated(i);
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QCOMPARE(count(t->db(), storedSql), second);
    }

    // The parent chosen at Add was removed before Save: the error report, and
    // nothing is written.
    void vanishedParentFailsTheSave()
    {
        // The chosen country is deleted after it is picked and before Save.
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        auto s = openScreen(t->db(), "frmstatemaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        // Save reports the no-current-record error with the application title instead of asking
        // the question.
        msgs.expect(DbError::noCurrentRecord().text(), Answer::Ok, AppTitle);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "LOST");
        QVERIFY(choose(s->Combo1, "COUNTRY"));
        t->db().exec("DELETE FROM Country_Master WHERE Country_Code = ?", {w.p.country});
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM State_Master WHERE State_Name = 'LOST'"), 0);
        // The entry stays open after the error.
        QVERIFY(saveButton(s.get())->isEnabled());
    }

    void blockNeedsItsDistrict()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "FRMBLOCKMASTER");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect("Select District Name");
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "NEW");
        QVERIFY(choose(s->Combo1, "STATE"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QVERIFY(s->Combo2->hasFocus());
    }

    // A block pick shows only its district; the state list stays as it was.
    void blockPickLeavesTheStateList()
    {
        // A state is chosen during an entry, then a grid row is picked.
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "FRMBLOCKMASTER");
        QVERIFY(s);
        click(addButton(s.get()));
        QVERIFY(choose(s->Combo1, "STATE"));
        click(viewButton(s.get()));
        clickRow(s->MSFlexGrid1, 0);
        QCOMPARE(s->Text2->text(), QString("BLOCK"));
        // The pick fills the district list with only the row's district.
        QCOMPARE(items(s->Combo2), QStringList{"DISTRICT"});
        // The state list keeps the earlier choice; both lists are disabled by the pick.
        QCOMPARE(s->Combo1->currentText(), QString("STATE"));
        QVERIFY(!s->Combo1->isEnabled());
        QVERIFY(!s->Combo2->isEnabled());
    }

    // Name boxes: typed letters become capitals; pasted text keeps its case until
    // the box is left, which trims it and, on some masters, capitalises it.
    void pastedNameOnLeaving_data()
    {
        // Per row: the screen and the name expected in the table after pasting "  small Name " and
        // saving.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("stored");
        QTest::newRow("country trims") << "frmcountrymaster" << "small Name";
        QTest::newRow("vision centre trims") << "frmvcmaster" << "small Name";
        QTest::newRow("sankul capitalises") << "frmsankulmaster" << "SMALL NAME";
        QTest::newRow("screening centre capitalises") << "frmscreeningcenter" << "SMALL NAME";
        QTest::newRow("school capitalises") << "frmscmaster" << "SMALL NAME";
        QTest::newRow("person capitalises") << "frmPerson" << "SMALL NAME";
        QTest::newRow("block keeps") << "FRMBLOCKMASTER" << "small Name";
        QTest::newRow("diagnosis keeps") << "frmdiagmaster" << "small Name";
    }
    // Finds the master by form name, pastes a mixed-case name with blanks, and saves.
    void pastedNameOnLeaving()
    {
        QFETCH(QString, form);
        QFETCH(QString, stored);
        int master = 0;
        // Linear search for the row's form in allMasters.
        while (allMasters().at(master).form != form)
            ++master;
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), form);
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        QVERIFY(m.chooseParents(s.get(), QString()));
        // The name box needs the focus for Ctrl+V to reach it.
        s->Text2->setFocus();
        QApplication::clipboard()->setText("  small Name ");
        QTest::keyClick(s->Text2, Qt::Key_V, Qt::ControlModifier);
        // A paste keeps its case and blanks; only typed keys become capitals.
        QCOMPARE(s->Text2->text(), QString("  small Name "));
        // Clicking Save takes the focus from the name box, so its leave handling runs before the
        // save.
        click(saveButton(s.get())); // the focus leaves the name box for Save
        QVERIFY(msgs.done());
        // The stored form shows whether this master trims only or also capitalises.
        QCOMPARE(rowsNamed(t->db(), m, stored), 1);
    }

    // ------------------------------------------------------------ diagnosis

    void diagnosisViewKeepsTheEntrySaveable()
    {
        TAMBERLO_FRESH_DB(t);
        // Three diagnoses inserted directly, one under each category code, so View lists one row
        // per category.
        t->db().exec("INSERT INTO Diagnosis_Master (Diagnosis_Name, Category_Code) VALUES "
                     "('MYOPIA', 1), ('CONVERGENT', 3), ('NUCLEAR', 2)");
        auto s = openScreen(t->db(), "frmdiagmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        click(addButton(s.get()));
        // Add puts the focus on the category list.
        QVERIFY(s->Combo1->hasFocus());
        QVERIFY(choose(s->Combo1, "CATARACTS"));
        QTest::keyClicks(s->Text2, "cortical");
        click(viewButton(s.get()));
        QStringList categories;
        for (const QStringList &row : gridRows(s->MSFlexGrid1))
            categories.append(row.at(2));
        // The category column of the listed rows reads in alphabetical order.
        QCOMPARE(categories, QStringList({"CATARACTS", "REFRACTIVE ERROR", "SQUINT"}));
        // View does not close the entry: Save stays enabled and the typed name, now in capitals,
        // remains.
        QVERIFY(saveButton(s.get())->isEnabled());
        QCOMPARE(s->Text2->text(), QString("CORTICAL"));

        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // CATARACTS, the category picked, is stored as code 2.
        QCOMPARE(count(t->db(), "SELECT Category_Code FROM Diagnosis_Master WHERE Diagnosis_Name = 'CORTICAL'"),
                 2);

        // The same name in another category is a duplicate.
        msgs.expect(Duplicate);
        click(addButton(s.get()));
        QVERIFY(choose(s->Combo1, "SQUINT"));
        QTest::keyClicks(s->Text2, "MYOPIA");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
    }

    void diagnosisCategoryComesFirst()
    {
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), "frmdiagmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect("Select Category");
        click(addButton(s.get()));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QVERIFY(s->Combo1->hasFocus());
    }

    // ------------------------------------------------------------ screening centre

    void screeningCentreProgrammeIsOptional()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        // An inactive programme, which must not be offered.
        t->db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                     "('OLD', 'OLD PROGRAMME', 'N')");
        auto s = openScreen(t->db(), "frmscreeningcenter");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved).expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        // Only active programmes are listed.
        QCOMPARE(items(s->Combo2), QStringList{"PEMBREL 2016"}); // active programmes only
        QTest::keyClicks(s->Text2, "BARE");
        QVERIFY(choose(s->Combo1, "SANKUL"));
        click(saveButton(s.get()));
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "FUNDED");
        QVERIFY(choose(s->Combo1, "SANKUL"));
        QVERIFY(choose(s->Combo2, "PEMBREL 2016"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        const QList<QSqlRecord> rows = t->db().rows(
            "SELECT Center_Name, Programme_Code FROM Center_Master1 WHERE Center_Name IN ('BARE', 'FUNDED') "
            "ORDER BY Center_Name");
        // Without a programme the centre stores an empty string, not NULL.
        QCOMPARE(fieldText(rows.at(0), 1), QString(""));
        QVERIFY(!rows.at(0).value(1).isNull());
        // A chosen programme is stored by its code, not by the name shown in the list.
        QCOMPARE(fieldText(rows.at(1), 1), QString("Pembrel2016"));

        // A pick empties the programme list and leaves it enabled as Add made it.
        click(viewButton(s.get()));
        QVERIFY(!s->Combo2->isEnabled());
        click(addButton(s.get()));
        // A pick after Add empties the programme list but leaves it enabled, while the sankul list
        // becomes disabled.
        clickRow(s->MSFlexGrid1, 0);
        QVERIFY(!s->Text2->text().isEmpty());
        QCOMPARE(s->Combo2->count(), 0);
        QVERIFY(s->Combo2->isEnabled());
        QVERIFY(!s->Combo1->isEnabled());
    }

    // ------------------------------------------------------------ centre counters

    void centreCounters_data()
    {
        // Per row: the screen, the name of its code counter in Running_Number, and a query for the
        // code saved under a name.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("keySql");
        QTest::newRow("vision") << "frmvcmaster" << running::VisionCentreId
                                << "SELECT VC_ID FROM Vision_Center WHERE VC_Name = ?";
        QTest::newRow("anganwadi") << "frmawmaster" << running::AnganwadiId
                                   << "SELECT AW_ID FROM Anganwadi_Center WHERE AW_Name = ?";
        QTest::newRow("school") << "frmscmaster" << running::SchoolId
                                << "SELECT SC_ID FROM School_Master WHERE SC_Name = ?";
    }
    // The first code is the seeded one; No keeps the counter, so the next save
    // gets the same code; saves take consecutive values.
    void centreCounters()
    {
        // Sets the counter to 9, answers No once, then saves two names and checks both codes and
        // the counter.
        QFETCH(QString, form);
        QFETCH(QString, counter);
        QFETCH(QString, keySql);
        int master = 0;
        while (allMasters().at(master).form != form)
            ++master;
        const Master &m = allMasters().at(master);
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        t->db().exec("UPDATE Running_Number SET Control_Value = 9 WHERE RNControl_Code = ?", {counter});
        // peekCode gives the next code text; chopped(1) drops its last character, the digit 9,
        // leaving the prefix: "AW9" would give "AW".
        const QString prefix = running::peekCode(t->db(), counter).chopped(1);
        auto s = openScreen(t->db(), form);
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::No);
        enter(s.get(), m, "FIRST");
        click(saveButton(s.get()));
        // Answering No takes no value, so the counter stays at 9.
        QCOMPARE(counterValue(t->db(), counter), 9);

        msgs.expect(Sure, Answer::Yes).expect(Saved).expect(Sure, Answer::Yes).expect(Saved);
        enter(s.get(), m, "FIRST");
        click(saveButton(s.get()));
        enter(s.get(), m, "SECOND");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The first save gets the code ending in 9, the second the one ending in 10.
        QCOMPARE(t->db().requiredScalar(keySql, {"FIRST"}).toString(), prefix + "9");
        QCOMPARE(t->db().requiredScalar(keySql, {"SECOND"}).toString(), prefix + "10");
        // The counter holds the number of the next code, 11 after two saves from 9.
        QCOMPARE(counterValue(t->db(), counter), 11);
    }

    // An insert the database refuses (the code is taken already) keeps the
    // counter and the entry.
    void refusedInsertKeepsTheCounter()
    {
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        // VC1 is written directly without moving the counter, so the screen's next generated code
        // is already taken.
        addVisionCentre(t->db(), "VC1", "OLDER", w.p.block);
        auto s = openScreen(t->db(), "frmvcmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        // The database's refusal text is not fixed here, so any text is accepted after Yes.
        msgs.expect(Sure, Answer::Yes).expectStartsWith("");
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "NEWER");
        QVERIFY(choose(s->Combo1, "BLOCK"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The failure is shown with the application title and the critical icon.
        QCOMPARE(msgs.last().title, AppTitle);
        QCOMPARE(msgs.last().icon, Icon::Critical);
        // The counter stays at 1 and only the directly written row exists.
        QCOMPARE(counterValue(t->db(), running::VisionCentreId), 1);
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM Vision_Center"), 1);
        // The entry and its name stay so the operator can try again.
        QCOMPARE(s->Text2->text(), QString("NEWER"));
        QVERIFY(saveButton(s.get())->isEnabled());
    }

    void missingCounterFailsBeforeTheQuestion()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        t->db().exec("DELETE FROM Running_Number WHERE RNControl_Code = 'AW_ID'");
        auto s = openScreen(t->db(), "frmawmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(DbError::noCurrentRecord().text());
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "ANY");
        QVERIFY(choose(s->Combo1, "BLOCK"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // Only the anganwadi that addWorld seeded remains.
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM Anganwadi_Center"), 1);
    }

    // The count is stored as typed, empty when left empty; its box takes number
    // keys only, also outside an entry.
    void trainedCountIsStoredAsTyped()
    {
        // Text3 holds the trained count; it is checked before, during and after an entry.
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "frmawmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        // The count box is enabled at opening, outside any entry.
        QVERIFY(s->Text3->isEnabled());
        msgs.expect("Enter Number Only", Answer::Ok, "Wrong Entry");
        // A letter key is refused with the number-only message and leaves the box empty.
        QTest::keyClick(s->Text3, Qt::Key_X);
        QVERIFY(msgs.done());
        QVERIFY(s->Text3->text().isEmpty());

        msgs.expect(Sure, Answer::Yes).expect(Saved).expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "COUNTED");
        QVERIFY(choose(s->Combo1, "BLOCK"));
        // "2.5" passes the key check and is stored as text, unchanged.
        QTest::keyClicks(s->Text3, "2.5");
        click(saveButton(s.get()));
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "UNCOUNTED");
        QVERIFY(choose(s->Combo1, "BLOCK"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QCOMPARE(t->db().requiredScalar("SELECT No_of_TAww FROM Anganwadi_Center WHERE AW_Name = 'COUNTED'")
                     .toString(),
                 QString("2.5"));
        QCOMPARE(t->db().requiredScalar("SELECT No_of_TAww FROM Anganwadi_Center WHERE AW_Name = 'UNCOUNTED'")
                     .toString(),
                 QString(""));

        click(viewButton(s.get()));
        // The first generated code is AW1, since the seeded anganwadi AWX took no counter value.
        const int row = gridRows(s->MSFlexGrid1).indexOf(QStringList{"AW1", "COUNTED", "BLOCK", "2.5"});
        QVERIFY(row >= 0);
        clickRow(s->MSFlexGrid1, row);
        QCOMPARE(s->Text3->text(), QString("2.5"));
        // A pick shows the count and leaves its box enabled.
        QVERIFY(s->Text3->isEnabled());
    }

    // ------------------------------------------------------------ school

    // The programme lists its own screening centres; the school goes under the
    // centre picked, though another programme has a centre of the same name.
    void schoolGoesUnderThePickedCentre()
    {
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        // Two active programmes and one inactive, GAMMA, which is never listed.
        t->db().exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
                     "('A1', 'ALPHA', 'Y'), ('B1', 'BETA', 'Y'), ('G1', 'GAMMA', 'N')");
        // HUB exists under both A1 and B1; only the B1 one, betaHub, may receive the school.
        addScreeningCentre(t->db(), "HUB", w.p.sankul, "A1");
        const qint64 betaHub = addScreeningCentre(t->db(), "HUB", w.p.sankul, "B1");
        addScreeningCentre(t->db(), "SPOKE", w.p.sankul, "B1");
        auto s = openScreen(t->db(), "frmscmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        // Active programmes in name order, including the one every fresh database seeds.
        QCOMPARE(items(s->Combo2), QStringList({"ALPHA", "BETA", "PEMBREL 2016"}));
        // The centre list stays empty until a programme is chosen.
        QCOMPARE(s->Combo3->count(), 0);
        QVERIFY(choose(s->Combo2, "ALPHA"));
        QCOMPARE(items(s->Combo3), QStringList{"HUB"});
        QVERIFY(choose(s->Combo3, "HUB"));
        // Switching the programme refills the centre list with that programme's centres and drops
        // the earlier choice.
        QVERIFY(choose(s->Combo2, "BETA"));
        QCOMPARE(items(s->Combo3), QStringList({"HUB", "SPOKE"}));
        QCOMPARE(s->Combo3->currentIndex(), -1);
        QVERIFY(choose(s->Combo3, "HUB"));
        QVERIFY(choose(s->Combo1, "BLOCK"));
        QTest::keyClicks(s->Text2, "HILL SCHOOL");
        QTest::keyClicks(s->Text3, "4");
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        const QSqlRecord row = t->db().rows("SELECT SC_ID, Block_Code, No_of_TTeacher, Programme_Code, "
                                            "Center_ID FROM School_Master WHERE SC_Name = 'HILL SCHOOL'")
                                   .first();
        // SC1 is the first generated code; the seeded SCX took no counter value.
        QCOMPARE(fieldText(row, 0), QString("SC1"));
        QCOMPARE(row.value(1).toLongLong(), w.p.block);
        QCOMPARE(fieldText(row, 2), QString("4"));
        // The programme is stored by its code.
        QCOMPARE(fieldText(row, 3), QString("B1"));
        // Center_ID is the B1 HUB, not the A1 one of the same name.
        QCOMPARE(row.value(4).toLongLong(), betaHub);
        // The programme and centre lists stay enabled, emptied.
        QVERIFY(s->Combo2->isEnabled());
        // After the save the programme list stays enabled but is emptied.
        QCOMPARE(s->Combo2->count(), 0);
    }

    // A school without its screening centre is refused before the question;
    // nothing is written, no code is taken, and the entry stays for mending.
    void schoolWithoutCentreIsRefused()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "frmscmaster");
        QVERIFY(s);
        ScriptedMessages msgs;
        // With the centre list left unchosen, Save refuses with this message before asking the
        // question.
        msgs.expect("Select Screening Center", Answer::Ok, AppTitle);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "NO CENTRE");
        QVERIFY(choose(s->Combo1, "BLOCK"));
        QVERIFY(choose(s->Combo2, "PEMBREL 2016"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // Focus goes to the centre list; the counter and the table are unchanged and the name is
        // kept.
        QVERIFY(s->Combo3->hasFocus());
        QCOMPARE(counterValue(t->db(), running::SchoolId), 1);
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM School_Master"), 1);
        QCOMPARE(s->Text2->text(), QString("NO CENTRE"));

        msgs.expect(Sure, Answer::Yes).expect(Saved);
        // Choosing the centre and saving again succeeds.
        QVERIFY(choose(s->Combo3, "CENTRE"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        // The code is still SC1, so the refused attempt used no counter value.
        QCOMPARE(t->db().requiredScalar("SELECT SC_ID FROM School_Master WHERE SC_Name = 'NO CENTRE'")
                     .toString(),
                 QString("SC1"));
    }

    void schoolCancelLeavesProgrammeListsEnabled()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "frmscmaster");
        QVERIFY(s);
        // The programme list is disabled at opening.
        QVERIFY(!s->Combo2->isEnabled());
        click(addButton(s.get()));
        QVERIFY(choose(s->Combo2, "PEMBREL 2016"));
        click(cancelButton(s.get()));
        // After Cancel the programme and centre lists are enabled and empty while the block list
        // is disabled.
        QVERIFY(s->Combo2->isEnabled());
        QVERIFY(s->Combo3->isEnabled());
        QCOMPARE(s->Combo2->count(), 0);
        QCOMPARE(s->Combo3->count(), 0);
        QVERIFY(!s->Combo1->isEnabled());
    }

    // ------------------------------------------------------------ trained person

    void personTypeListsItsCentres()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "frmPerson");
        QVERIFY(s);
        // The type list is enabled at opening but holds nothing until Add.
        QVERIFY(s->Combo2->isEnabled()); // on, and empty, at opening
        QCOMPARE(s->Combo2->count(), 0);
        click(addButton(s.get()));
        // Add fills the types; the centre list stays empty until a type is chosen.
        QCOMPARE(items(s->Combo2), QStringList({"ANGANWADI WORKER", "TEACHER"}));
        QCOMPARE(s->Combo1->count(), 0);
        QVERIFY(choose(s->Combo2, "TEACHER"));
        // Teacher lists the schools; anganwadi worker lists the anganwadis and clears the centre
        // chosen before.
        QCOMPARE(items(s->Combo1), QStringList{"SCHOOL"});
        QVERIFY(choose(s->Combo1, "SCHOOL"));
        QVERIFY(choose(s->Combo2, "ANGANWADI WORKER"));
        QCOMPARE(items(s->Combo1), QStringList{"AW"});
        QCOMPARE(s->Combo1->currentIndex(), -1);
    }

    // Saved as chosen: the centre's code by type, gender, block, mobile as
    // typed, and an empty programme when none is chosen. The gender choice
    // survives the emptying of the entry.
    void personIsSavedAsChosen()
    {
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        auto s = openScreen(t->db(), "frmPerson");
        QVERIFY(s);
        // Option1 is the gender checked at opening.
        QVERIFY(s->Option1->isChecked());
        ScriptedMessages msgs;
        msgs.expect(Sure, Answer::Yes).expect(Saved);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, " asha  ");
        // Typed letters become capitals; the blanks stay until Save trims them.
        QCOMPARE(s->Text2->text(), QString(" ASHA  "));
        QVERIFY(choose(s->Combo2, "ANGANWADI WORKER"));
        QVERIFY(choose(s->Combo1, "AW"));
        // Option2 is stored as gender "F".
        QTest::mouseClick(s->Option2, Qt::LeftButton);
        QVERIFY(choose(s->Combo3, "BLOCK"));
        QTest::keyClicks(s->Text3, "98765abc123");
        // The mobile box holds at most ten characters and accepts letters, unlike the count boxes.
        QCOMPARE(s->Text3->text(), QString("98765abc12")); // ten characters at most
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        const QSqlRecord row = t->db().rows("SELECT Person_Name, Center_ID, Person_Type, Gender, Block, "
                                            "Mobile, Programme_Code FROM TPerson_Master")
                                   .first();
        QCOMPARE(fieldText(row, 0), QString("ASHA"));
        // The centre is stored by its code, AWX, and the shown type as "AWW".
        QCOMPARE(fieldText(row, 1), QString("AWX"));
        QCOMPARE(fieldText(row, 2), QString("AWW"));
        QCOMPARE(fieldText(row, 3), QString("F"));
        QCOMPARE(row.value(4).toLongLong(), w.p.block);
        QCOMPARE(fieldText(row, 5), QString("98765abc12"));
        // No programme chosen stores an empty string.
        QCOMPARE(fieldText(row, 6), QString(""));

        click(addButton(s.get()));
        // The gender choice survives the save and the next Add.
        QVERIFY(s->Option2->isChecked());
    }

    void personWithoutBlockFailsBeforeTheQuestion()
    {
        TAMBERLO_FRESH_DB(t);
        addWorld(t->db());
        auto s = openScreen(t->db(), "frmPerson");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(DbError::noCurrentRecord().text(), Answer::Ok, AppTitle);
        click(addButton(s.get()));
        QTest::keyClicks(s->Text2, "RAVI");
        QVERIFY(choose(s->Combo2, "TEACHER"));
        QVERIFY(choose(s->Combo1, "SCHOOL"));
        click(saveButton(s.get()));
        QVERIFY(msgs.done());
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM TPerson_Master"), 0);
        QCOMPARE(s->Text2->text(), QString("RAVI"));
        QVERIFY(saveButton(s.get())->isEnabled());
    }

    // The grid shows the centre's code; a pick shows its name, the type and the
    // block, and neither shows nor clears the mobile and programme. A type or
    // a centre that an older installation stored with trailing blanks shows
    // the same.
    void personPickShowsNames()
    {
        TAMBERLO_FRESH_DB(t);
        const World w = addWorld(t->db());
        // A teacher under the seeded school, written directly with the school's code SCX and type
        // TEACHER.
        t->db().exec("INSERT INTO TPerson_Master (Person_Name, Center_ID, Person_Type, Gender, Block, "
                     "Mobile, Programme_Code) VALUES ('MEERA', 'SCX', 'TEACHER', 'F', ?, '123', '')",
                     {w.p.block});
        auto s = openScreen(t->db(), "frmPerson");
        QVERIFY(s);
        click(addButton(s.get()));
        // The programme and the mobile are set before the pick, to show that the pick neither
        // clears nor replaces them.
        QVERIFY(choose(s->Combo4, "PEMBREL 2016"));
        QTest::keyClicks(s->Text3, "555");
        // The lambda clicks View and hands the grid rows to checkSameWhenPadded.
        checkSameWhenPadded(t->db(), 1, [&] {
            click(viewButton(s.get()));
            return gridRows(s->MSFlexGrid1);
        });
        // A QVERIFY or QCOMPARE failing inside the helper returns only from the helper, so the
        // test stops here itself.
        if (QTest::currentTestFailed())
            return;
        const QStringList row = gridRows(s->MSFlexGrid1).at(0);
        // The grid shows the centre by its code, SCX.
        QCOMPARE(row.mid(1), QStringList({"MEERA", "SCX", "TEACHER"}));
        clickRow(s->MSFlexGrid1, 0);
        QCOMPARE(s->Text2->text(), QString("MEERA"));
        // The pick shows the centre by name, SCHOOL, with the type and block each as the only item
        // in its list.
        QCOMPARE(items(s->Combo1), QStringList{"SCHOOL"});
        QCOMPARE(items(s->Combo2), QStringList{"TEACHER"});
        QCOMPARE(items(s->Combo3), QStringList{"BLOCK"});
        // The stored "F" checks Option2.
        QVERIFY(s->Option2->isChecked());
        QCOMPARE(s->Text3->text(), QString("555"));
        QCOMPARE(s->Combo4->currentText(), QString("PEMBREL 2016"));
        // The pick leaves the centre, type and block lists, Frame3 and the name box disabled; the
        // programme list stays enabled.
        for (QWidget *c : {static_cast<QWidget *>(s->Combo1), static_cast<QWidget *>(s->Combo2),
                           static_cast<QWidget *>(s->Combo3), static_cast<QWidget *>(s->Frame3),
                           static_cast<QWidget *>(s->Text2)})
            QVERIFY(!c->isEnabled());
        QVERIFY(s->Combo4->isEnabled());
    }

    void personPickOfTheEmptyRowFails()
    {
        TAMBERLO_FRESH_DB(t);
        auto s = openScreen(t->db(), "frmPerson");
        QVERIFY(s);
        ScriptedMessages msgs;
        msgs.expect(DbError::noCurrentRecord().text());
        s->Text2->setText("KEPT");
        clickRow(s->MSFlexGrid1, 0);
        QVERIFY(msgs.done());
        QCOMPARE(s->Text2->text(), QString("KEPT"));
        // The type list keeps its opening enabled state.
        QVERIFY(s->Combo2->isEnabled());
    }
};

// QTEST_MAIN creates the application object that the widgets, focus and clipboard need, then runs
// every test slot.
QTEST_MAIN(TestMasters)
#include "tst_masters.moc"
