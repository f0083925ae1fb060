/*
 * Tests ScratchTable, an in-memory grid of text cells with a fixed number of columns. Rows come in
 * by appendRow, or by appendRows from a query cursor, which trims the fields and turns NULL into
 * empty text. JoinDetailByKey adds detail text, comma-separated, to every row whose key matches;
 * it finds the rows through a key index that rowsWithKey builds and that later appends, setCell
 * and clear keep in step. CopyGridToSheet writes numbered rows into a Sheet and keeps the table,
 * while MoveGridToSheet empties it. Any cell outside the table throws SheetError.
 */
#include "support/TestDb.h"

#include "common/db/Db.h"
#include "common/sheet/ScratchTable.h"
#include "common/sheet/Sheet.h"
#include "common/sheet/SheetError.h"

#include <QTest>

using namespace tamberlo;
using namespace tamberlo::sheet;
using namespace tamberlo::test;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// "K1|A" -> a row with K1 in column 0 and A in column 1.
ScratchTable tableOf(const QStringList &rows)
{
    // Two columns, key and detail. Each text is split at '|', so "K1|" gives an empty detail cell.
    ScratchTable t(2);
    for (const QString &r : rows)
        t.appendRow(r.split(QLatin1Char('|')));
    return t;
}

// One column read from top to bottom, for comparing with a list.
QStringList column(const ScratchTable &t, int col)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.cell(r, col);
    return out;
}

void createSource(const Db &db)
{
    // seq gives the rows an order of their own, apart from the order they are inserted in.
    db.exec("CREATE TABLE scratch_source (seq INTEGER, k VARCHAR(20), d VARCHAR(20), x VARCHAR(20))");
}

} // namespace

class TestScratchTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows come in the result's order, trimmed, NULL as empty text; the fields go
    // to the columns given and the other columns stay empty.
    void fillsFromAForwardOnlyCursor()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        createSource(db);
        const QString insert = "INSERT INTO scratch_source (seq, k, d, x) VALUES (?, ?, ?, ?)";
        // Inserted out of seq order, with blanks around the values and NULLs in d and x, to show
        // trimming, ordering and NULL handling.
        db.exec(insert, {3, "  H3 ", QVariant(), " last "});
        db.exec(insert, {1, "H1", "  RAVI KUMAR  ", "x1"});
        db.exec(insert, {2, "H2 ", "ANU", QVariant()});

        // Five columns. The old row is cleared again, so appendRows starts at row 0.
        ScratchTable grid(5);
        grid.appendRow({"OLD"});
        grid.clear();
        QSqlQuery q = db.cursor("SELECT k, d, x FROM scratch_source ORDER BY seq");
        // Field i of each row goes to column {0, 1, 4}[i], and the call returns how many rows it
        // added. Columns 2 and 3 stay empty.
        QCOMPARE(grid.appendRows(q, {0, 1, 4}), 3);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(column(grid, 0), (QStringList{"H1", "H2", "H3"}));
        QCOMPARE(column(grid, 1), (QStringList{"RAVI KUMAR", "ANU", ""}));
        QCOMPARE(column(grid, 4), (QStringList{"x1", "", "last"}));
        QCOMPARE(column(grid, 2), (QStringList{"", "", ""}));

        // Without a column list the fields fill the first columns.
        QSqlQuery again = db.cursor("SELECT d, k FROM scratch_source WHERE seq = ?", {1});
        // Appended after the three earlier rows, so the new row is row 3.
        QCOMPARE(grid.appendRows(again), 1);
        QCOMPARE(grid.cell(3, 0), QString("RAVI KUMAR"));
        QCOMPARE(grid.cell(3, 1), QString("H1"));
    }

    void joinDetailByKey_data()
    {
        // Each row is "key|detail cell", each detail "key|detail", and expected is the detail
        // column after the join.
        QTest::addColumn<QStringList>("rows");    // key|detail cell
        QTest::addColumn<QStringList>("details"); // key|detail
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("first detail fills the empty cell")
            << QStringList{"E1|", "E2|"} << QStringList{"E2|MYOPIA"} << QStringList{"", "MYOPIA"};
        QTest::newRow("later details follow a comma, in the order received")
            << QStringList{"E1|"} << QStringList{"E1|SQUINT", "E1|CATARACT", "E1|PTOSIS"}
            << QStringList{"SQUINT,CATARACT,PTOSIS"};
        QTest::newRow("every row of the key receives it")
            << QStringList{"E1|", "E2|", "E1|"} << QStringList{"E1|MYOPIA", "E1|SQUINT"}
            << QStringList{"MYOPIA,SQUINT", "", "MYOPIA,SQUINT"};
        QTest::newRow("key and detail are trimmed")
            << QStringList{"E1|"} << QStringList{"  E1  |  MYOPIA  "} << QStringList{"MYOPIA"};
        QTest::newRow("an unknown key changes nothing")
            << QStringList{"E1|"} << QStringList{"E9|MYOPIA", "e1|SQUINT"} << QStringList{""};
        QTest::newRow("text already in the cell is kept")
            << QStringList{"E1|FREE"} << QStringList{"E1|MYOPIA"} << QStringList{"FREE,MYOPIA"};
        QTest::newRow("the same detail twice shows twice")
            << QStringList{"E1|"} << QStringList{"E1|MYOPIA", "E1|MYOPIA"} << QStringList{"MYOPIA,MYOPIA"};
    }

    void joinDetailByKey()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, details);
        QFETCH(QStringList, expected);
        ScratchTable grid = tableOf(rows);
        Pairs pairs;
        for (const QString &d : details)
            pairs.append({d.section('|', 0, 0), d.section('|', 1)});
        grid.JoinDetailByKey(0, 1, pairs);
        QCOMPARE(column(grid, 1), expected);
    }

    // The query form reads the key and detail from the fields named, in the order
    // the rows arrive; a NULL detail is empty text.
    void joinsTheRowsOfAQuery()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        createSource(db);
        const QString insert = "INSERT INTO scratch_source (seq, k, d) VALUES (?, ?, ?)";
        db.exec(insert, {1, "H2 ", " SQUINT"});
        db.exec(insert, {2, "H1", "MYOPIA"});
        db.exec(insert, {3, " H2", "CATARACT "});
        db.exec(insert, {4, "H9", "PTOSIS"});
        db.exec(insert, {5, "H1", QVariant()});
        db.exec(insert, {6, "H1", "GLAUCOMA"});

        ScratchTable grid = tableOf({"H1|", "H2|", "H3|"});
        QSqlQuery q = db.cursor("SELECT d, seq, k FROM scratch_source ORDER BY seq");
        // Key from field 2 (k) and detail from field 0 (d). H1 receives MYOPIA, then the NULL as
        // empty text, which still adds a comma, then GLAUCOMA: "MYOPIA,,GLAUCOMA". H9 is ignored,
        // and H3 gets nothing.
        grid.JoinDetailByKey(0, 1, q, 2, 0);
        QCOMPARE(column(grid, 1), (QStringList{"MYOPIA,,GLAUCOMA", "SQUINT,CATARACT", ""}));
    }

    // The key index follows the table through added rows, changed keys, joins on
    // another column and clearing.
    void keyIndexFollowsChanges()
    {
        ScratchTable grid(3);
        grid.appendRow({"K1", "A"});
        grid.appendRow({"K2", "B"});
        grid.appendRow({"K1", "C"});
        // A look-up trims the key it is given.
        QCOMPARE(grid.rowsWithKey(0, " K1 "), (QList<int>{0, 2}));

        grid.appendRow({"K1", "D"});
        QCOMPARE(grid.rowsWithKey(0, "K1"), (QList<int>{0, 2, 3}));

        // The new key is trimmed, and row 2 moves from K1's rows to K2's.
        grid.setCell(2, 0, " K2 ");
        QCOMPARE(grid.rowsWithKey(0, "K1"), (QList<int>{0, 3}));
        QCOMPARE(grid.rowsWithKey(0, "K2"), (QList<int>{1, 2}));

        // A join keyed on column 1 uses that column's own index: "C" is row 2 and "A" is row 0.
        grid.JoinDetailByKey(1, 2, Pairs{{"C", "X"}, {"A", "Y"}});
        QCOMPARE(column(grid, 2), (QStringList{"Y", "", "X", ""}));
        // K2 now names rows 1 and 2. Row 2 already holds X, so it becomes "X,Z".
        grid.JoinDetailByKey(0, 2, Pairs{{"K2", "Z"}});
        QCOMPARE(column(grid, 2), (QStringList{"Y", "Z", "X,Z", ""}));

        // Clearing also empties the key index.
        grid.clear();
        QVERIFY(grid.rowsWithKey(0, "K1").isEmpty());
        grid.appendRow({"K1"});
        QCOMPARE(grid.rowsWithKey(0, "K1"), (QList<int>{0}));
    }

    // A district-sized join: every one of 300,000 rows gets its one detail from
    // 300,000 details that arrive in another order (one index look-up per detail;
    // a row-by-row search for each detail would not finish).
    void joinsLargeTables()
    {
        constexpr int N = 300000;
        ScratchTable grid(2);
        for (int i = 0; i < N; ++i)
            grid.appendRow({QStringLiteral("E%1").arg(i)});
        Pairs details;
        details.reserve(N);
        for (int i = 0; i < N; ++i) {
            // Because 7 shares no factor with 300000, i × 7 mod N visits every row once, so each
            // row gets exactly one detail, in scrambled order.
            const int row = int((qint64(i) * 7) % N);
            details.append({QStringLiteral("E%1").arg(row), QStringLiteral("D%1").arg(row)});
        }
        grid.JoinDetailByKey(0, 1, details);
        // QFAIL names the first wrong row instead of reporting 300,000 comparisons.
        for (int r = 0; r < N; ++r)
            if (grid.cell(r, 1) != QStringLiteral("D%1").arg(r))
                QFAIL(qPrintable(QStringLiteral("row %1 holds %2").arg(r).arg(grid.cell(r, 1))));
    }

    // Copied, or moved as a table's last use: the sheet receives the same rows.
    void copyGridToSheet_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<bool>("move");

        // Each case runs twice, once copying and once moving. The returned last row is firstRow +
        // rows - 1, so no rows from row 6 gives 5.
        for (const bool move : {false, true}) {
            const char *how = move ? "moved" : "copied";
            QTest::addRow("%s from row 6, columns picked and reordered", how) << 3 << QList<int>{3, 1} << 6 << 8 << move;
            QTest::addRow("%s from another row", how) << 2 << QList<int>{0, 1, 2, 3} << 10 << 11 << move;
            QTest::addRow("%s, no rows", how) << 0 << QList<int>{1} << 6 << 5 << move;
            // More rows than one block of the table's storage holds.
            QTest::addRow("%s, many rows", how) << 5000 << QList<int>{2, 0, 3} << 6 << 5005 << move;
        }
    }

    void copyGridToSheet()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, columns);
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(bool, move);

        // Column 2 is always empty, so empty cells are copied too.
        const auto value = [](int row, int column) {
            const QStringList values{QStringLiteral("E%1").arg(row), QStringLiteral("NAME %1").arg(row), "",
                                     QStringLiteral("C%1").arg(row)};
            return values[column];
        };
        ScratchTable grid(4);
        for (int r = 0; r < rows; ++r)
            grid.appendRow({value(r, 0), value(r, 1), value(r, 2), value(r, 3)});
        // Builds a key index before the move. The row appended after it must be found at row 0, so
        // the move has to reset the index.
        grid.rowsWithKey(0, "E1"); // a key index, which a move must not leave behind
        Sheet s;
        // A cell above the list that neither copy nor move may touch.
        s.SetCellText(5, 1, "Sr.");
        QCOMPARE(move ? grid.MoveGridToSheet(s, columns, firstRow) : grid.CopyGridToSheet(s, columns, firstRow),
                 lastRow);

        QCOMPARE(s.GetCellText(5, 1), QString("Sr."));
        // Column 1 holds the serial numbers and the picked columns follow from column 2. With no
        // rows nothing is written, so the sheet ends at row 5 and column 1.
        QCOMPARE(s.lastRow(), rows ? lastRow : 5);
        QCOMPARE(s.lastCol(), rows ? 1 + int(columns.size()) : 1);
        for (int r = 0; r < rows; ++r) {
            if (s.GetCellText(firstRow + r, 1) != QString::number(r + 1))
                QFAIL(qPrintable(QStringLiteral("row %1 is numbered %2").arg(r).arg(s.GetCellText(firstRow + r, 1))));
            for (int i = 0; i < columns.size(); ++i)
                if (s.GetCellText(firstRow + r, i + 2) != value(r, columns[i]))
                    QFAIL(qPrintable(QStringLiteral("row %1, column %2 holds %3")
                                         .arg(r)
                                         .arg(i + 2)
                                         .arg(s.GetCellText(firstRow + r, i + 2))));
        }
        // A move leaves the table empty; a copy keeps every row.
        QCOMPARE(grid.rowCount(), move ? 0 : rows);
        if (move) {
            // The emptied table takes rows again.
            grid.appendRow({"E9", "AGAIN"});
            QCOMPARE(grid.rowsWithKey(0, "E9"), QList<int>{0});
            QCOMPARE(grid.cell(0, 1), QString("AGAIN"));
        }
    }

    void refusesCellsOutsideTheTable()
    {
        ScratchTable grid(2);
        grid.appendRow({"K1", "A"});
        Sheet s;
        // Three values for two columns, row 1 of a one-row table, column 2 of columns 0 to 1, and
        // a join or copy using column 2 each throw. Afterwards the sheet is still empty and the
        // table still has its one row.
        QVERIFY_THROWS_EXCEPTION(SheetError, grid.appendRow({"a", "b", "c"}));
        QVERIFY_THROWS_EXCEPTION(SheetError, grid.cell(1, 0));
        QVERIFY_THROWS_EXCEPTION(SheetError, grid.setCell(0, 2, "x"));
        QVERIFY_THROWS_EXCEPTION(SheetError, grid.JoinDetailByKey(0, 2, Pairs{}));
        QVERIFY_THROWS_EXCEPTION(SheetError, grid.CopyGridToSheet(s, {0, 2}));
        QVERIFY_THROWS_EXCEPTION(SheetError, grid.MoveGridToSheet(s, {0, 2}));
        QCOMPARE(s.lastRow(), 0);
        QCOMPARE(grid.rowCount(), 1);
    }
};

QTEST_MAIN(TestScratchTable)
#include "tst_scratchtable.moc"
