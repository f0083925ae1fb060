/*
 * Tests the grid on frmenroll that lists the children enrolled at the chosen school, together with
 * enrolment::genericLess on its own. seedChildren puts four children in GANDHI SCHOOL, one stored
 * as "SC1 " with a trailing space, plus two enrolments elsewhere. openAtSchool opens entry and
 * picks that school. The helpers read a grid column as text, click a row's name cell and send real
 * double-clicks through the window. The tests check listing order, deletion after a Yes, rows
 * deleted by someone else, and sorting by double-clicks on a heading.
 */
#include "EnrollFixture.h"

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// Reads column c of every row as display text, top to bottom.
QStringList column(const QAbstractItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

void clickRow(QTableView *grid, int row)
{
    // Clicks the centre of the row's column 1 (name) cell in the viewport, where the view takes
    // mouse input.
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// A real double-click: press, release, press, release through the window, which
// makes the second press a double-click, as the operator's would.
void doubleClick(QWidget *w, const QPoint &at)
{
    // The event goes to the window handle at the point mapped into window coordinates, so Qt
    // builds the double-click from two presses as it would for the operator.
    QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), at));
}

void doubleClickHeading(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    // Aims at the middle of the heading section, wherever the header is scrolled.
    doubleClick(h->viewport(),
                QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

} // namespace

// The enrolled children of the chosen school, below the entry area.
class TestEnrollGrid : public QObject
{
    Q_OBJECT

private:
    // GANDHI SCHOOL ("SC1") holds four children; other enrolments are elsewhere.
    void seedChildren(const Db &db, const EnrolWorld &world)
    {
        auto child = [&](const QString &no, const QString &name, int age, const QString &school) {
            // Gender follows the age: odd is F and even is M, so ZOYA (9) is F and ARJUN (10) is
            // M.
            addEnrolment(db, {.enrollNo = no, .childName = name, .fname = "PARENT " + name, .age = age,
                              .gender = age % 2 ? "F" : "M", .places = world.places, .schoolId = school});
        };
        child("A9", "ZOYA", 9, "SC1");
        child("A10", "ARJUN", 10, "SC1");
        child("V2", "meena", 8, "SC1");
        // The trailing space must still match SC1: H11 is listed with the others.
        child("H11", "BHIM", 12, "SC1 "); // as older installations stored it
        child("A3", "RAJPUR CHILD", 7, "SC2");
        child("V4", "NO SCHOOL", 7, "");
    }

    void openAtSchool(frmenroll &w)
    {
        showActive(&w);
        w.Command1_Click();
        pick(w.Combo1, "GANDHI SCHOOL");
    }

private Q_SLOTS:
    void listsTheSchoolInTextOrderOfTheNumber()
    {
        TAMBERLO_FRESH_DB(t);
        seedChildren(t->db(), seedWorld(t->db()));
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        openAtSchool(w);
        // Numbers sort as text, so "A10" comes before "A9". The lower-case "meena" is shown as
        // stored.
        QCOMPARE(column(w.gridModel(), 0), QStringList({"A10", "A9", "H11", "V2"}));
        QCOMPARE(column(w.gridModel(), 1), QStringList({"ARJUN", "ZOYA", "BHIM", "meena"}));
        QCOMPARE(column(w.gridModel(), 2).first(), QString("PARENT ARJUN"));
        QCOMPARE(column(w.gridModel(), 3), QStringList({"10", "9", "12", "8"}));
        QCOMPARE(column(w.gridModel(), 4), QStringList({"M", "F", "M", "M"}));

        // A school with no enrolments leaves the grid with no rows.
        pick(w.Combo1, "HOSPITAL SCHOOL"); // no enrolment: the heading row alone
        QCOMPARE(w.gridModel()->rowCount(), 0);
        QVERIFY(msgs.seen().isEmpty());
    }

    void clickDeletesAfterYes()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedChildren(db, seedWorld(db));
        // A counter of 50 shows below that deleting does not lower it.
        db.exec("UPDATE Running_Number SET Control_Value = 50 WHERE RNControl_Code = 'ENROLL_NO'");
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        openAtSchool(w);

        // Row 0 asks nothing when clicked. Row 2, in number order, is H11.
        clickRow(w.MSFlexGrid1, 0); // the first data row asks nothing
        QVERIFY(msgs.seen().isEmpty());

        msgs.expect("DO YOU WANT TO DELETE IT", Answer::No, "DELETE IT ?");
        clickRow(w.MSFlexGrid1, 2);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Question);
        QCOMPARE(w.gridModel()->rowCount(), 4);
        QCOMPARE(enrolments(db), 6);

        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes)
            .expect("This Record Deleted", Answer::Ok, "Deleted!!!");
        clickRow(w.MSFlexGrid1, 2);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Information);
        QCOMPARE(column(w.gridModel(), 0), QStringList({"A10", "A9", "V2"}));
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Enroll_No = 'H11'").toInt(), 0);
        QCOMPARE(enrolments(db), 5);
        QCOMPARE(enrollCounter(db), 50); // the counter is not lowered
    }

    // A row that another operator deleted after the grid was filled: nothing is
    // deleted, the screen says so, and the grid is filled again without it.
    void deletingAVanishedRowSaysItWasNotFound()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        seedChildren(db, seedWorld(db));
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        openAtSchool(w);
        // The row vanishes behind the grid, so the Yes finds nothing to delete.
        db.exec("DELETE FROM Enroll_Master WHERE Enroll_No = 'H11'");
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::Yes)
            .expect("This Record Does Not Exist", Answer::Ok, "Vintaro");
        clickRow(w.MSFlexGrid1, 2);
        QVERIFY(msgs.done());
        QCOMPARE(msgs.last().icon, Icon::Critical);
        QCOMPARE(column(w.gridModel(), 0), QStringList({"A10", "A9", "V2"}));
        QCOMPARE(enrolments(db), 5);
    }

    // A double-click on a data cell is a click (it asks for the deletion) and
    // sorts nothing.
    void doubleClickOnADataCellAsksAndSortsNothing()
    {
        TAMBERLO_FRESH_DB(t);
        seedChildren(t->db(), seedWorld(t->db()));
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        openAtSchool(w);
        msgs.expect("DO YOU WANT TO DELETE IT", Answer::No);
        // The cell at row 1, column 3 (age) of A9 is the one double-clicked.
        const QRect cell = w.MSFlexGrid1->visualRect(w.gridModel()->index(1, 3));
        doubleClick(w.MSFlexGrid1->viewport(), cell.center());
        QVERIFY(msgs.done());
        QCOMPARE(msgs.seen().size(), 1);
        QCOMPARE(column(w.gridModel(), 0), QStringList({"A10", "A9", "H11", "V2"}));
        QCOMPARE(w.sortOrder(), qint16(0));
    }

    void headingDoubleClickSorts()
    {
        TAMBERLO_FRESH_DB(t);
        seedChildren(t->db(), seedWorld(t->db()));
        ScriptedMessages msgs;
        frmenroll w(screenContext());
        openAtSchool(w);

        // Ages sort as numbers, 8 9 10 12, not as text (10 12 8 9). Repeated double-clicks go
        // ascending (1), descending (2), then ascending again.
        doubleClickHeading(w.MSFlexGrid1, 3); // Age: numbers as numbers
        QCOMPARE(column(w.gridModel(), 3), QStringList({"8", "9", "10", "12"}));
        doubleClickHeading(w.MSFlexGrid1, 3);
        QCOMPARE(column(w.gridModel(), 3), QStringList({"12", "10", "9", "8"}));
        QCOMPARE(w.sortOrder(), qint16(2));
        doubleClickHeading(w.MSFlexGrid1, 3);
        QCOMPARE(column(w.gridModel(), 3), QStringList({"8", "9", "10", "12"}));

        // A fourth double-click leaves Age descending, and a double-click on Name then starts that
        // column ascending.
        doubleClickHeading(w.MSFlexGrid1, 3);
        doubleClickHeading(w.MSFlexGrid1, 1); // another column starts ascending
        QCOMPARE(column(w.gridModel(), 1), QStringList({"ARJUN", "BHIM", "meena", "ZOYA"}));
        QCOMPARE(w.sortColumn(), qint16(1));
        QCOMPARE(w.sortOrder(), qint16(1));
        QVERIFY(msgs.seen().isEmpty());

        // The first row after a sort is the one a click cannot delete.
        clickRow(w.MSFlexGrid1, 0);
        QVERIFY(msgs.seen().isEmpty());

        // A save lists the school again in the order of the numbers.
        msgs.expect("Are You Sure Want to Save it", Answer::Yes).expect("This Record Saved");
        enterChild(w, {.type = "ANGANWADI CENTER", .centre = "GANDHI NAGAR", .school = "GANDHI SCHOOL",
                       .name = "AARTI"});
        w.Command2_Click();
        QVERIFY(msgs.done());
        // The new child takes A1, and the grid returns to number order while the sort column is
        // kept.
        QCOMPARE(column(w.gridModel(), 0), QStringList({"A1", "A10", "A9", "H11", "V2"}));
        QCOMPARE(w.sortColumn(), qint16(1)); // the sort state stays
    }

    void genericOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("less");
        // A number comes before text. INF is compared as text, not as a number, so it is not less
        // than "1".
        QTest::newRow("numbers by value") << "9" << "10" << true;
        QTest::newRow("decimals") << "1.5" << "10" << true;
        QTest::newRow("a number before a text") << "99" << "A" << true;
        QTest::newRow("texts without regard to case") << "meena" << "ZOYA" << true;
        QTest::newRow("enrolment numbers as texts") << "A10" << "A9" << true;
        QTest::newRow("a word that reads as a number elsewhere") << "INF" << "1" << false;
        QTest::newRow("equal") << "7" << "7" << false;
    }
    void genericOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, less);
        QCOMPARE(enrolment::genericLess(a, b), less);
    }
};

QTEST_MAIN(TestEnrollGrid)
#include "tst_enroll_grid.moc"
