/*
 * Tests the database layer on whatever backend TestDb provides. It covers installation data,
 * upgrades from older schema versions, the examination table descriptors, comparisons of padded
 * identifiers, error texts, transactions, lock waits, lost connections and the checks a store
 * makes before writing. Most tests start from TAMBERLO_FRESH_DB, which gives a TestDb whose db()
 * is at the current schema. OlderDb opens a second database beside it at an older version, so
 * schema::upgrade runs on rows written under that version. Server tests skip themselves on an
 * embedded backend, and ODBC tests go through SKIP_WITHOUT_ODBC when no data source is set.
 */
#include "support/Fixtures.h"
#include "support/TestDb.h"

#include "common/db/Db.h"
#include "common/db/ExamTables.h"
#include "common/db/Schema.h"
#include "common/db/StoreChecks.h"
#include "common/db/StoredText.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <latch>
#include <memory>
#include <sys/stat.h>
#include <thread>

using namespace tamberlo;
using namespace tamberlo::test;

namespace {

// A second, empty database on the backend of a TestDb, brought only to the given
// schema version: a database as an older release left it. On PostgreSQL it is a
// schema of its own beside the TestDb's.
class OlderDb
{
public:
    // The database is built in a fixed order: pick a connection name, point the settings at a
    // schema or file of its own, open, then bring the schema to the requested version.
    OlderDb(const TestDb &t, schema::Kind kind, int version)
    {
        // A counter shared by every OlderDb gives each one its own connection name and schema, so
        // two alive at once never share either. The process id in the schema name keeps concurrent
        // test processes on one server apart.
        static int n = 0;
        name_ = QStringLiteral("older_%1").arg(++n);
        ConnectionSettings s = t.settings();
        if (s.driver == DriverKind::Postgres) {
            schema_ = QStringLiteral("older_%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
            // A schema of the same name left behind by an earlier run is dropped first, so CREATE
            // SCHEMA cannot fail on it.
            t.db().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema_));
            t.db().exec(QStringLiteral("CREATE SCHEMA %1").arg(schema_));
            // Each session opened with these settings resolves unqualified table names in the new
            // schema instead of the TestDb's.
            s.initSql = QStringLiteral("SET search_path TO %1").arg(schema_);
        } else {
            // On SQLite the database is a file in this object's own temporary folder, removed
            // together with it.
            s.database = dir_.filePath(QStringLiteral("older.db"));
        }
        db_ = openConnection(s, name_);
        // upgradeTo stops at the given version, so only the tables that version had exist. Version
        // 0 leaves the database empty, as upgradesOfOneDatabaseTakeTurns checks.
        schema::upgradeTo(db_, kind, version);
        owner_ = &t;
        // The kept settings carry the search_path or file path, so connections opened from them
        // elsewhere reach this same database.
        settings_ = s;
    }
    ~OlderDb()
    {
        // The connection is closed first. A PostgreSQL schema is then dropped through the owner's
        // connection, so an OlderDb must not outlive the TestDb it was built from.
        closeConnection(name_);
        if (!schema_.isEmpty())
            owner_->db().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema_));
    }
    const Db &db() const { return db_; }
    // Settings that reach this database from another connection.
    const ConnectionSettings &settings() const { return settings_; }

private:
    // The TestDb whose connection creates and drops the schema; it is only pointed to, not owned.
    const TestDb *owner_ = nullptr;
    ConnectionSettings settings_;
    QTemporaryDir dir_;
    // schema_ stays empty on SQLite, which is how the destructor knows there is no schema to drop.
    QString name_, schema_;
    Db db_;
};

// The columns of a table, in table order.
QSqlRecord columnsOf(const Db &db, const QString &table)
{
    // WHERE 1 = 0 matches no row on any backend, so only the result's field list is read.
    return db.cursor(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
}

// requiredScalar throws DbError when the query returns no row, as missingRowIsAnError shows, so a
// missing count fails loudly rather than reading 0.
int count(const Db &db, const QString &sql, const QVariantList &params = {})
{
    return db.requiredScalar(sql, params).toInt();
}

// The first column of every row as text, in the order the query returns them.
QStringList column(const Db &db, const QString &sql)
{
    QStringList out;
    for (const QSqlRecord &r : db.rows(sql))
        out << fieldText(r, 0);
    return out;
}

// The indexes of a table, in lower case.
QStringList indexesOf(const Db &db, const QString &table)
{
    // PostgreSQL keeps unquoted table names in lower case, so the given name is lowered to match
    // pg_indexes. SQLite lowers both sides. The names are lowered on output so tests can compare
    // one spelling.
    const QString sql = db.dialect() == Dialect::Postgres
        ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                         "AND tablename = LOWER(?)")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND LOWER(tbl_name) = LOWER(?)");
    QStringList out;
    for (const QSqlRecord &r : db.rows(sql, {table}))
        out << fieldText(r, 0).toLower();
    return out;
}

// The permission bits of a file or folder.
int modeOf(const QString &path)
{
    struct stat st{};
    // A failed stat, such as for a missing file, gives -1, which never equals an expected mode.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // Only the read, write and execute bits of owner, group and others are kept; 0600 is read and
    // write for the owner alone.
    return int(st.st_mode & 0777);
}

// Ends a test that goes through the ODBC data source where there is none;
// where the test server is promised, its data source is too.
#define SKIP_WITHOUT_ODBC()                                                                        \
    do {                                                                                           \
        if (TestDb::backend() == QLatin1String("postgres") && TestDb::serverRequired())            \
            QFAIL("TAMBERLO_TEST_ODBC_DSN is unset but a server was promised");                    \
        QSKIP("the ODBC data source reaches the PostgreSQL test server");                          \
    } while (false)

// Ends a PostgreSQL session from another connection, as a server restart does,
// and waits until it is gone.
void endSession(const Db &other, qint64 pid)
{
    // pg_terminate_backend waits up to 10000 ms for the session to end. The caller's next
    // statement therefore meets a session that is already gone instead of racing its end.
    QVERIFY(other.requiredScalar("SELECT pg_terminate_backend(?, 10000)", {pid}).toBool());
}

} // namespace

// Each private slot is a test that QTest runs in order. A slot with a _data twin runs once per row
// of that table.
class TestDbLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installationData()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        QCOMPARE(schema::installedVersion(db), schema::currentVersion(schema::Kind::Screening));
        // A new screening database holds six running-number counters, four locations and the
        // screener, category, programme and hospital masters checked below.
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Running_Number").toInt(), 6);
        const QList<QSqlRecord> locs =
            db.rows("SELECT Location_ID, Location_Name FROM Location_Master ORDER BY Location_ID");
        QCOMPARE(locs.size(), 4);
        QStringList letters;
        for (const QSqlRecord &r : locs)
            letters << fieldText(r, 0);
        QCOMPARE(letters, (QStringList{"A", "H", "S", "V"}));
        QVERIFY(db.requiredScalar("SELECT Location_Name FROM Location_Master WHERE Location_ID='V'")
                    .toString().startsWith("VISION"));
        QVERIFY(db.requiredScalar("SELECT Location_Name FROM Location_Master WHERE Location_ID='A'")
                    .toString().startsWith("ANGANWADI"));
        QVERIFY(db.requiredScalar("SELECT Location_Name FROM Location_Master WHERE Location_ID='H'")
                    .toString().startsWith("HOSPITAL"));
        QCOMPARE(db.requiredScalar("SELECT Description FROM Tperson_Type_Master WHERE Type_Code='AWW'")
                     .toString(), QString("ANGANWADI WORKER"));
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Category_Master").toInt(), 6);
        QCOMPARE(db.requiredScalar("SELECT Active FROM Programme_Master WHERE "
                                   "Programme_Code='Pembrel2016'").toString(), QString("Y"));
        QVERIFY(db.requiredScalar("SELECT COUNT(*) FROM Hospital").toInt() >= 1);
    }

    // A database of the first release: its rows survive the upgrade, the new
    // tables arrive with their installation data, the screening texts take any
    // length and a school may hold a second summary.
    void upgradeFromTheFirstReleaseKeepsRows()
    {
        TAMBERLO_FRESH_DB(t);
        OlderDb old(*t, schema::Kind::Screening, 1);
        const Db &db = old.db();
        QCOMPARE(schema::installedVersion(db), 1);
        const Places p = addPlaces(db);
        addEnrolment(db, {.enrollNo = "V7", .childName = "ASHA PATIL", .places = p, .schoolId = "SC1"});
        // Values are set as the version 1 tables hold them. Each one is read back after the
        // upgrade to prove it survived.
        db.exec("UPDATE Enroll_Master SET Screened = 'Y', Screened_By = 'T', Condition = 'D', "
                "PreExam = ?, ReferTo = ? WHERE Enroll_No = 'V7'",
                {"NO", "VISION CENTRE 1"});
        db.exec("INSERT INTO Screened_School (School_ID, Sankul_ID, Center_ID, Screening_Date, "
                "TNo_of_Boys, TNo_of_Girls, No_ofT_teacher, Screened_Boys, Screened_Girls, Location_ID) "
                "VALUES ('SC1', ?, 1, ?, '10', '12', '1', '9', '11', 'S')",
                {p.sankul, QDate(2026, 1, 20)});
        // Moving the counter off its seeded value shows whether the upgrade keeps it or seeds it
        // again; it must still read 41 afterwards.
        db.exec("UPDATE Running_Number SET Control_Value = 41 WHERE RNControl_Code = 'CHILD_RECORDNO'");

        schema::upgrade(db, schema::Kind::Screening);

        QCOMPARE(schema::installedVersion(db), schema::currentVersion(schema::Kind::Screening));
        const QSqlRecord child = db.rows("SELECT Child_Name, Screened, Condition, PreExam, ReferTo, "
                                         "School_ID FROM Enroll_Master WHERE Enroll_No = 'V7'").first();
        QCOMPARE(fieldText(child, "Child_Name"), QString("ASHA PATIL"));
        QCOMPARE(fieldText(child, "Condition"), QString("D"));
        QCOMPARE(fieldText(child, "PreExam"), QString("NO"));
        QCOMPARE(fieldText(child, "ReferTo"), QString("VISION CENTRE 1"));
        QCOMPARE(fieldText(child, "School_ID"), QString("SC1"));
        QCOMPARE(count(db, "SELECT Control_Value FROM Running_Number WHERE RNControl_Code = 'CHILD_RECORDNO'"), 41);
        // Tables newer than version 1 arrive with their seed rows: three screener types and
        // treatment code 2.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM ScreenedbyType"), 3);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Treatment_Master WHERE Treatment_Code = 2"), 1);

        // Ten characters repeated 500 times make 5000, past the widths these columns had in the
        // first release.
        const QString longText = QString("LONG TEXT ").repeated(500);
        db.exec("UPDATE Enroll_Master SET FOccupation = ?, ScreenedBy_Name = ? WHERE Enroll_No = 'V7'",
                {longText, longText});
        QCOMPARE(db.requiredScalar("SELECT FOccupation FROM Enroll_Master WHERE Enroll_No = 'V7'").toString(),
                 longText);

        // A second summary for the same school must be accepted once the upgrade has run.
        addScreenedSchool(db, {.schoolId = "SC1", .sankulId = p.sankul, .centreId = 1});
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Screened_School WHERE School_ID = 'SC1'"), 2);
    }

    // The hospital's records upgrade whatever they hold: padded numbers, and a
    // code kept twice in the master, with and without trailing blanks.
    void hospitalUpgradeKeepsRows()
    {
        TAMBERLO_FRESH_DB(t);
        OlderDb old(*t, schema::Kind::HospitalRecords, 1);
        addIcdCode(old.db(), "H52.1", "MYOPIA");
        // The same code padded with blanks is a second row. The upgrade must keep both rather than
        // merge them, so two rows remain.
        addIcdCode(old.db(), "H52.1  ", "MYOPIA");
        addHospitalDiagnosis(old.db(), "MR7   ", "H52.1");
        schema::upgrade(old.db(), schema::Kind::HospitalRecords);
        QCOMPARE(schema::installedVersion(old.db()), schema::currentVersion(schema::Kind::HospitalRecords));
        // The record number keeps its trailing blanks: the upgrade does not trim stored values.
        QCOMPARE(old.db().requiredScalar("SELECT mr_no FROM medical_record_dtl").toString(), QString("MR7   "));
        QCOMPARE(count(old.db(), "SELECT COUNT(*) FROM icd_code_master"), 2);
    }

    // Every free text of the screening entry, far past the old widths.
    void screeningTextsTakeAnyLength_data()
    {
        QTest::addColumn<QString>("column");
        for (const char *c : {"PreExam", "FOccupation", "Card", "ScreenedBy_Name", "ReferTo"})
            QTest::newRow(c) << QString(c);
    }
    void screeningTextsTakeAnyLength()
    {
        QFETCH(QString, column);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        addEnrolment(db, {.enrollNo = "V1", .places = addPlaces(db)});
        QString text;
        // 4000 letters cycling A to Z, so a cut at any earlier width would read back differently.
        for (int i = 0; i < 4000; ++i)
            text += QChar(u'A' + i % 26);
        // Column names are this test's own constants.
        db.exec(QString("UPDATE Enroll_Master SET %1 = ? WHERE Enroll_No = 'V1'").arg(column), {text});
        // The table holds only V1, so the SELECT without a WHERE reads its value.
        QCOMPARE(db.requiredScalar(QString("SELECT %1 FROM Enroll_Master").arg(column)).toString(), text);
    }

    void screenerTypesAndTreatmentsAreSeeded()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        // Ordered by description, the codes come back AWW, OA, T, pairing each code with the
        // description in the same place below.
        QCOMPARE(column(db, "SELECT Type_Code FROM ScreenedbyType ORDER BY Description"),
                 (QStringList{"AWW", "OA", "T"}));
        QCOMPARE(column(db, "SELECT Description FROM ScreenedbyType ORDER BY Description"),
                 (QStringList{"ANGANWADI WORKER", "OPHTHALMIC ASSISTANT", "TEACHER"}));
        // Screener descriptions are turned back into codes: two alike would be ambiguous.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO ScreenedbyType (Type_Code, Description) "
                                                  "VALUES ('X', 'TEACHER')"));

        QCOMPARE(db.requiredScalar("SELECT Description FROM Treatment_Master WHERE Treatment_Code = 2")
                     .toString(), QString("SPECTACLE PRESCRIBED"));
        const QStringList codes = column(db, "SELECT Treatment_Code FROM Treatment_Master ORDER BY Treatment_Code");
        // Only presence is checked, so more treatment codes than these six may be seeded.
        for (const char *c : {"2", "3", "4", "5", "6", "7"})
            QVERIFY2(codes.contains(c), c);
        // The referred-children list opens on the first description with this prefix.
        QCOMPARE(column(db, "SELECT Treatment_Code FROM Treatment_Master WHERE Description LIKE "
                            "'REFER TO OS CAMP%' ORDER BY Description"),
                 QStringList{"3"});
        for (const QString &d : column(db, "SELECT Description FROM Treatment_Master"))
            QCOMPARE(d, d.toUpper());
        QVERIFY(count(db, "SELECT COUNT(*) FROM Center_Master") >= 1);
    }

    // The examination's pick lists, in the order they are offered (unordered read).
    void pickListsAreSeeded_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("firstThree");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("includes");
        // Spherical runs from -20.00 to +20.00 in steps of 0.25, giving 40 / 0.25 + 1 = 161
        // values. Cylindrical runs from -6.00 to +6.00, giving 49. Axis runs from 0 to 180, giving
        // 181.
        QTest::newRow("spherical") << "SELECT Spherical FROM Spherical" << 161
                                   << QStringList{"-20.00", "-19.75", "-19.50"} << "+20.00"
                                   << QStringList{"-0.25", "0.00", "+0.25", "+1.50"};
        QTest::newRow("cylindrical") << "SELECT Cylendrical FROM Cylendrical" << 49
                                     << QStringList{"-6.00", "-5.75", "-5.50"} << "+6.00"
                                     << QStringList{"-0.75", "0.00", "+0.50"};
        QTest::newRow("axis") << "SELECT Axis FROM Axis" << 181 << QStringList{"0", "1", "2"} << "180"
                              << QStringList{"90"};
        QTest::newRow("acuity") << "SELECT VA_Text FROM VA" << 17 << QStringList{"6/5", "6/6", "6/9"}
                                << "NPL" << QStringList{"6/60", "3/60", "1/60", "CF", "HM", "PL"};
    }
    void pickListsAreSeeded()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(QStringList, firstThree);
        QFETCH(QString, last);
        QFETCH(QStringList, includes);
        TAMBERLO_FRESH_DB(t);
        const QStringList values = column(t->db(), sql);
        QCOMPARE(values.size(), rows);
        // The queries have no ORDER BY, so the first three values and the last one pin the order
        // the rows are returned in.
        QCOMPARE(values.mid(0, 3), firstThree);
        QCOMPARE(values.last(), last);
        for (const QString &v : includes)
            QVERIFY2(values.contains(v), qPrintable(v));
        // A set as large as the list shows that no value was seeded twice.
        QCOMPARE(QSet<QString>(values.begin(), values.end()).size(), rows);
    }

    // The descriptor names the record table's columns in the table's own order,
    // and each set's numbers come from its own counter.
    void examTablesFollowTheirDescriptor_data()
    {
        QTest::addColumn<bool>("camp");
        QTest::addColumn<int>("columns");
        QTest::newRow("hospital") << false << 13;
        QTest::newRow("camp") << true << 14;
    }
    void examTablesFollowTheirDescriptor()
    {
        QFETCH(bool, camp);
        QFETCH(int, columns);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        // otherSet is the descriptor not under test. Its counter and record table must stay
        // untouched by this examination.
        const ExamTables &tables = camp ? ExamTables::camp() : ExamTables::hospital();
        const ExamTables &otherSet = camp ? ExamTables::hospital() : ExamTables::camp();
        QCOMPARE(tables.recordColumns().size(), columns);
        const QSqlRecord rec = columnsOf(db, tables.record);
        QCOMPARE(rec.count(), columns);
        // Names are compared lowered, since backends report column names in their own case.
        for (int i = 0; i < rec.count(); ++i)
            QCOMPARE(rec.fieldName(i).toLower(), tables.recordColumns().at(i).toLower());
        QCOMPARE(columnsOf(db, tables.diagnosis).count(), 2);
        QCOMPARE(columnsOf(db, tables.treatment).count(), 3);

        const Places p = addPlaces(db);
        addEnrolment(db, {.enrollNo = "V1", .places = p, .schoolId = "SC1"});
        // The counter is set to 7 so the number handed out can be told apart from a seeded value.
        // The examination must get 7 and leave the counter at 8.
        db.exec("UPDATE Running_Number SET Control_Value = 7 WHERE RNControl_Code = ?", {tables.counter});
        const qint64 myopia = addDiagnosis(db, "MYOPIA", 1);
        // One diagnosis and two treatments, the second with no remark. Joined, they give two rows.
        const qint64 no = addExamination(db, tables, {.enrollNo = "V1", .leSph = "-1.25", .reVa = "6/9",
                                                      .sankulId = p.sankul, .schoolId = "SC1",
                                                      .diagnoses = {myopia},
                                                      .treatments = {{2, "F"}, {4, {}}}});
        QCOMPARE(no, qint64(7));
        QCOMPARE(count(db, "SELECT Control_Value FROM Running_Number WHERE RNControl_Code = ?", {tables.counter}), 8);
        // The other set's counter still reads 1, so each set draws from its own counter.
        QCOMPARE(count(db, "SELECT Control_Value FROM Running_Number WHERE RNControl_Code = ?", {otherSet.counter}), 1);
        // Record, diagnosis and treatment rows meet on the integer record number.
        const QList<QSqlRecord> rows = db.rows(
            QString("SELECT r.Enroll_No, r.LE_Sph, r.LE_Cyl, d.Diagnosis_Code, t.Treatment_Code, t.Remark "
                    "FROM %1 r INNER JOIN %2 d ON d.Child_RecordNo = r.Child_RecordNo "
                    "INNER JOIN %3 t ON t.Child_RecordNo = r.Child_RecordNo "
                    "WHERE r.Child_RecordNo = ? ORDER BY t.Treatment_Code")
                .arg(tables.record, tables.diagnosis, tables.treatment),
            {no});
        // One diagnosis times two treatments gives two rows, ordered by treatment code: 2, then 4.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(fieldText(rows.at(0), "LE_Sph"), QString("-1.25"));
        // LE_Cyl was not given for this examination, yet it must not come back NULL.
        QVERIFY(!rows.at(0).isNull("LE_Cyl"));
        QCOMPARE(fieldText(rows.at(0), "Remark"), QString("F"));
        QVERIFY(rows.at(1).isNull("Remark"));
        QCOMPARE(rows.at(1).value("Diagnosis_Code").toLongLong(), myopia);
        QCOMPARE(count(db, QString("SELECT COUNT(*) FROM %1").arg(otherSet.record)), 0);
    }

    void upgradeTwiceChangesNothing()
    {
        TAMBERLO_FRESH_DB(t);
        // The fresh database is already current, so this second upgrade must add neither seed rows
        // nor version rows. Schema_Version holds one row per version.
        schema::upgrade(t->db(), schema::Kind::Screening);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Running_Number").toInt(), 6);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Schema_Version").toInt(),
                 schema::currentVersion(schema::Kind::Screening));
    }

    // A database of the release before the indexes in the shape of the district
    // lists: its rows stay, it gains those indexes, and the one they replace goes.
    void upgradeFromVersion4BringsTheListIndexes()
    {
        TAMBERLO_FRESH_DB(t);
        OlderDb old(*t, schema::Kind::Screening, 4);
        const Db &db = old.db();
        const Places p = addPlaces(db);
        addEnrolment(db, {.enrollNo = "V7", .childName = "ASHA PATIL", .centreId = "VC1", .places = p,
                          .schoolId = "SC1"});
        addScreening(db, {.enrollNo = "V7", .condition = "D"});
        // The user code returned here is looked up after the upgrade to show the row survived.
        const qint64 user = addUserRow(db, "OPERATOR", "secret");

        schema::upgrade(db, schema::Kind::Screening);

        QCOMPARE(schema::installedVersion(db), schema::currentVersion(schema::Kind::Screening));
        const QStringList enrolment = indexesOf(db, "Enroll_Master");
        for (const char *added : {"ix_enroll_centre_lists", "ix_enroll_block_sheet"})
            QVERIFY2(enrolment.contains(added), added);
        // The upgrade drops these older indexes, which the list indexes replace.
        for (const char *replaced : {"ix_enroll_centre_list", "ix_enroll_centre_list_trimmed"})
            QVERIFY2(!enrolment.contains(replaced), replaced);
        QVERIFY(indexesOf(db, "Center_Master1").contains("ix_center_id_text"));
        // The index on the user code as text is looked for only on SQLite.
        if (db.dialect() == Dialect::Sqlite)
            QVERIFY(indexesOf(db, "User_Master").contains("ix_user_code_text"));

        const QSqlRecord child = db.rows("SELECT Child_Name, Condition, Center_ID FROM Enroll_Master "
                                         "WHERE Block_Code = ?", {p.block}).first();
        QCOMPARE(fieldText(child, "Child_Name"), QString("ASHA PATIL"));
        QCOMPARE(fieldText(child, "Condition"), QString("D"));
        QCOMPARE(fieldText(child, "Center_ID"), QString("VC1"));
        // The user row written under version 4 is still found by its code.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM User_Master WHERE User_Code = ?", {user}), 1);
    }

    // A database of the release before: examination records of one child kept
    // under the number as it is and padded stay as they are, and the records
    // gain the index on the number without its blanks.
    void upgradeFromVersion6KeepsPaddedRecords()
    {
        TAMBERLO_FRESH_DB(t);
        OlderDb old(*t, schema::Kind::Screening, 6);
        const Db &db = old.db();
        // Each examination set gets the same child twice: once as A1 and once padded to A1
        // followed by three blanks.
        for (const ExamTables *tables : {&ExamTables::hospital(), &ExamTables::camp()}) {
            addExamination(db, *tables, Examination{.enrollNo = "A1"});
            addExamination(db, *tables, Examination{.enrollNo = "A1   "});
        }

        schema::upgrade(db, schema::Kind::Screening);

        QCOMPARE(schema::installedVersion(db), schema::currentVersion(schema::Kind::Screening));
        for (const char *table : {"Child_Record", "Child_RecordOS"}) {
            QStringList numbers;
            for (const QSqlRecord &r : db.rows(QString("SELECT Enroll_No FROM %1 ORDER BY Child_RecordNo").arg(table)))
                numbers << r.value(0).toString();
            // Ordered by record number, both spellings come back unchanged. The upgrade neither
            // trims nor merges them.
            QCOMPARE(numbers, (QStringList{"A1", "A1   "}));
        }
        QVERIFY(indexesOf(db, "Child_Record").contains("ix_child_record_enroll_trimmed"));
        QVERIFY(indexesOf(db, "Child_RecordOS").contains("ix_child_record_os_enroll_trimmed"));
    }

    // Two operators starting the first time together, or two runs of the admin
    // tool: the upgrades of one empty database take turns, both succeed, and
    // the installation data is there once.
    void upgradesOfOneDatabaseTakeTurns()
    {
        TAMBERLO_FRESH_DB(t);
        // Three rounds, each on a new empty database, give the race more than one chance to show.
        for (int round = 0; round < 3; ++round) {
            OlderDb empty(*t, schema::Kind::Screening, 0);
            QCOMPARE(schema::installedVersion(empty.db()), 0);
            // The latch of 2 releases the threads together only once each has its connection open,
            // so the two upgrades start at the same moment.
            std::latch start(2);
            QMutex lock;
            QStringList failures;
            const auto upgrader = [&](int n) {
                const QString name = QStringLiteral("upgrader_%1").arg(n);
                bool started = false;
                try {
                    // Each thread opens its own named connection, because a Qt SQL connection may
                    // be used only from the thread that created it.
                    const Db db = openConnection(empty.settings(), name);
                    started = true;
                    start.arrive_and_wait();
                    schema::upgrade(db, schema::Kind::Screening);
                } catch (const DbError &e) {
                    // A thread whose connection failed never reached the latch. Counting down here
                    // lets the other thread go on instead of waiting forever.
                    if (!started)
                        start.count_down();
                    // Both threads append to failures, so each append is made under the mutex.
                    const QMutexLocker locked(&lock);
                    failures << e.text();
                }
                // The connection is closed on success and failure alike, after the Db has left the
                // try block.
                closeConnection(name);
            };
            std::thread a(upgrader, 1), b(upgrader, 2);
            a.join();
            b.join();
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
            const Db &db = empty.db();
            QCOMPARE(schema::installedVersion(db), schema::currentVersion(schema::Kind::Screening));
            // Schema_Version rows equal the current version, so no version was recorded twice, and
            // the seed counts match a single installation.
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Schema_Version"),
                     schema::currentVersion(schema::Kind::Screening));
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Running_Number"), 6);
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Location_Master"), 4);
        }
    }

    // The server ended the session (a restart does the same): the action that
    // meets the lost connection fails, says so in one line and writes nothing;
    // the next one opens the connection again, with its own settings.
    void aLostConnectionIsOpenedAgain_data()
    {
        QTest::addColumn<bool>("odbc");
        QTest::newRow("the backend's driver") << false;
        QTest::newRow("through ODBC") << true;
    }
    void aLostConnectionIsOpenedAgain()
    {
        QFETCH(bool, odbc);
        TAMBERLO_FRESH_DB(t);
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("an embedded database has no server to lose");
        // Without an ODBC data source the optional is empty and the test is skipped, or fails when
        // a server was promised.
        const std::optional<ConnectionSettings> s = odbc ? t->odbcSettings() : t->settings();
        if (!s)
            SKIP_WITHOUT_ODBC();
        const Db op = openConnection(*s, "operator");
        addCountry(op, "BEFORE");

        // The TestDb's own connection ends the operator's session, found by its server process id.
        endSession(t->db(), op.requiredScalar("SELECT pg_backend_pid()").toLongLong());
        try {
            // The first statement after the session ended must throw rather than pass unnoticed.
            addCountry(op, "LOST");
            QFAIL("the lost connection went unnoticed");
        } catch (const DbError &e) {
            // The description must be present and fit on a single line.
            QVERIFY2(!e.description().isEmpty() && !e.description().contains('\n'), qPrintable(e.text()));
        }
        // This statement must succeed, which shows the Db opened its connection again by itself.
        addCountry(op, "AFTER");

        // Lost in the middle of a change: the change is gone, and so is the session.
        const qint64 pid = op.requiredScalar("SELECT pg_backend_pid()").toLongLong();
        bool failed = false;
        try {
            Db::Transaction tx(op);
            addCountry(op, "HALF");
            // The session is ended in the middle of the transaction. HALF is lost with it, and
            // REST or the commit throws.
            endSession(t->db(), pid);
            addCountry(op, "REST");
            tx.commit();
        } catch (const DbError &) {
            failed = true;
        }
        QVERIFY(failed);
        // Only BEFORE and AFTER are stored; neither LOST nor HALF was written.
        QCOMPARE(column(op, "SELECT Country_Name FROM Country_Master ORDER BY Country_Name"),
                 (QStringList{"AFTER", "BEFORE"}));
        // A different process id shows a new session. A lock_timeout of 10s shows the reopened
        // session ran the connection's session settings again.
        QVERIFY(op.requiredScalar("SELECT pg_backend_pid()").toLongLong() != pid);
        QCOMPARE(op.requiredScalar("SHOW lock_timeout").toString(), QString("10s"));
        closeConnection("operator");
    }

    // A server that cannot be reached (down, or starting again after a restart)
    // is described in one line, not in the lines of the driver's explanation.
    void anUnreachableServerIsOneLine()
    {
        TAMBERLO_FRESH_DB(t);
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("an embedded database has no server");
        ConnectionSettings s = t->settings();
        s.port = 1; // nothing listens there
        try {
            openConnection(s, "unreachable");
            QFAIL("a connection to nothing");
        } catch (const DbError &e) {
            // The refusal reported by the system must be kept in the description.
            QVERIFY2(e.description().contains("Connection refused"), qPrintable(e.text()));
            QVERIFY2(!e.description().contains('\n'), qPrintable(e.text()));
        }
    }

    // What every session on a server runs with. The reports' short statements
    // run without compilation to machine code.
    void serverSessionSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::newRow("lock timeout") << "lock_timeout" << "10s";
        QTest::newRow("plans for the values") << "plan_cache_mode" << "force_custom_plan";
        QTest::newRow("no compilation") << "jit" << "off";
    }
    void serverSessionSettings()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        TAMBERLO_FRESH_DB(t);
        if (TestDb::backend() != QLatin1String("postgres"))
            QSKIP("an embedded database has no server session");
        const Db op = t->connect("operator");
        // current_setting reads what this session runs with; the setting's name is bound as a
        // parameter.
        QCOMPARE(op.requiredScalar("SELECT current_setting(?)", {setting}).toString(), value);
        closeConnection("operator");
    }

    // An embedded database and the folders made for it are the user's alone,
    // the -wal and -shm files too, whatever the process's file mask.
    void newDatabaseFilesArePrivate()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        // Neither data nor data/Tamberlo exists yet, so opening the connection has to create both
        // folders.
        s.database = dir.filePath("data/Tamberlo/main.db");
        {
            const Db db = openConnection(s, "private");
            schema::upgrade(db, schema::Kind::Screening);
            // A write makes sure the -wal and -shm files exist before their modes are read.
            addCountry(db, "INDIA");
            for (const QString &file : {s.database, s.database + "-wal", s.database + "-shm"})
                QVERIFY2(modeOf(file) == 0600, qPrintable(file));
        }
        // The folder modes are read after the connection is closed; the files' modes were read
        // while it was open.
        closeConnection("private");
        QCOMPARE(modeOf(dir.filePath("data")), 0700);
        QCOMPARE(modeOf(dir.filePath("data/Tamberlo")), 0700);
    }

    void hospitalRecordsDatabase()
    {
        // The same fixture, but built with the hospital records schema instead of the screening
        // one.
        TAMBERLO_FRESH_DB(t, schema::Kind::HospitalRecords);
        t->db().exec("INSERT INTO icd_code_master (icd_code, icd_description) VALUES (?, ?)",
                     {"H52.1", "MYOPIA"});
        t->db().exec("INSERT INTO medical_record_dtl (mr_no, icd_code) VALUES (?, ?)", {"MR7", "H52.1"});
        QCOMPARE(t->db().requiredScalar("SELECT m.icd_description FROM medical_record_dtl d "
                                        "INNER JOIN icd_code_master m ON m.icd_code = d.icd_code "
                                        "WHERE d.mr_no = ?", {"MR7"}).toString(),
                 QString("MYOPIA"));
    }

    // Older databases pad medical-record numbers and diagnosis codes with
    // blanks; the lookups by the trimmed forms find them and are served by
    // indexes.
    void medicalRecordNumbersCompareTrimmed()
    {
        TAMBERLO_FRESH_DB(t, schema::Kind::HospitalRecords);
        const Db &db = t->db();
        addIcdCode(db, "H52.1", "MYOPIA");
        addIcdCode(db, "H50.0   ", "ESOTROPIA");
        addHospitalDiagnosis(db, "MR100   ", "H52.1  ");
        addHospitalDiagnosis(db, "MR100", "H50.0");
        addHospitalDiagnosis(db, "MR1000", "H52.1");
        // sameIdSql builds the join on the two code columns. With RTRIM on mr_no, "MR100   " and
        // "MR100" both match MR100 but MR1000 does not, giving ESOTROPIA then MYOPIA.
        const QString lookup = "SELECT m.icd_description FROM medical_record_dtl d INNER JOIN icd_code_master m ON "
            + sameIdSql(db.dialect(), "m.icd_code", "d.icd_code") + " WHERE RTRIM(d.mr_no) = ? ORDER BY m.icd_description";
        QStringList found;
        for (const QSqlRecord &r : db.rows(lookup, {"MR100"}))
            found << fieldText(r, 0);
        QCOMPARE(found, (QStringList{"ESOTROPIA", "MYOPIA"}));

        // The plan text must name the indexes on the trimmed forms, showing the RTRIM lookups are
        // served by them.
        const QString plan = queryPlan(db, "SELECT icd_code FROM medical_record_dtl WHERE RTRIM(mr_no) = ?", {"MR100"});
        QVERIFY2(plan.contains("ix_mrd_mrno_trimmed"), qPrintable(plan));
        const QString codePlan =
            queryPlan(db, "SELECT icd_description FROM icd_code_master WHERE RTRIM(icd_code) = ?", {"H52.1"});
        QVERIFY2(codePlan.contains("ix_icd_code_trimmed"), qPrintable(codePlan));
    }

    // One answer on every backend: identifiers and codes compare without their
    // trailing blanks, a location letter (of an enrolment number, or kept in a
    // column of its own) also without regard to case.
    void storedTextComparesAlikeOnEveryBackend_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("found");
        QTest::newRow("identifier as stored") << "SC1" << "SC1" << "identifier" << true;
        QTest::newRow("one trailing blank") << "SC1 " << "SC1" << "identifier" << true;
        QTest::newRow("several trailing blanks") << "SC1   " << "SC1" << "identifier" << true;
        QTest::newRow("a leading blank counts") << " SC1" << "SC1" << "identifier" << false;
        QTest::newRow("another identifier") << "SC10" << "SC1" << "identifier" << false;
        QTest::newRow("letter case counts in an identifier") << "sc1" << "SC1" << "identifier" << false;
        QTest::newRow("letter of the number") << "A12" << "A" << "number's letter" << true;
        QTest::newRow("small letter stored") << "a12" << "A" << "number's letter" << true;
        QTest::newRow("small letter sought") << "A12" << "a" << "number's letter" << true;
        QTest::newRow("another letter") << "V12" << "A" << "number's letter" << false;
        QTest::newRow("location letter") << "S" << "S" << "letter" << true;
        QTest::newRow("small location letter stored") << "s" << "S" << "letter" << true;
        QTest::newRow("location letter with a blank") << "S " << "s" << "letter" << true;
        QTest::newRow("another location letter") << "V" << "S" << "letter" << false;
        QTest::newRow("a letter is not a number's") << "S1" << "S" << "letter" << false;
    }
    void storedTextComparesAlikeOnEveryBackend()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sought);
        QFETCH(QString, rule);
        QFETCH(bool, found);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        db.exec("INSERT INTO Screened_School (School_ID, Sankul_ID) VALUES (?, 1)", {stored});
        // School_Master gets the sought value in upper case for the column-to-column join below.
        db.exec("INSERT INTO School_Master (SC_ID, SC_Name) VALUES (?, 'SCHOOL')", {sought.toUpper()});
        // The identifier rule is the default. The other two rules replace both the condition and
        // the bound value, which letterPattern or letterValue shapes from the sought text.
        QString condition = idEqualsSql(db.dialect(), "School_ID");
        QVariant value = sought;
        if (rule == "number's letter") {
            condition = letterMatchSql(db.dialect(), "School_ID");
            value = letterPattern(sought);
        } else if (rule == "letter") {
            condition = letterEqualsSql(db.dialect(), "School_ID");
            value = letterValue(sought);
        }
        // Exactly one row was inserted, so the count is 1 when the rule matches and 0 otherwise.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Screened_School WHERE " + condition, {value}), found ? 1 : 0);
        // Only identifiers are also compared column to column through sameIdSql, with the same
        // expected result.
        if (rule == "identifier")
            QCOMPARE(count(db, "SELECT COUNT(*) FROM Screened_School ss JOIN School_Master s ON "
                                   + sameIdSql(db.dialect(), "s.SC_ID", "ss.School_ID")),
                     found ? 1 : 0);
    }

    // The reports compare identifiers in their trimmed form; an index on that
    // form serves them.
    void trimmedIdentifiersAreIndexed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("compared");
        QTest::addColumn<QString>("index");
        QTest::newRow("school of an enrolment") << "Enroll_Master" << "School_ID" << "ix_enroll_school_trimmed";
        QTest::newRow("centre of an enrolment") << "Enroll_Master" << "Center_ID" << "ix_enroll_centre_lists";
        QTest::newRow("programme of an enrolment")
            << "Enroll_Master" << "Programme_Code" << "ix_enroll_programme_trimmed";
        QTest::newRow("school") << "School_Master" << "SC_ID" << "ix_school_id_trimmed";
        QTest::newRow("school of a screening summary")
            << "Screened_School" << "School_ID" << "ix_screened_school_trimmed";
        QTest::newRow("centre of a trained person") << "TPerson_Master" << "Center_ID" << "ix_tperson_center_trimmed";
        QTest::newRow("screening centre by its number as text") << "Center_Master1" << "" << "ix_center_id_text";
    }
    void trimmedIdentifiersAreIndexed()
    {
        QFETCH(QString, table);
        QFETCH(QString, compared);
        QFETCH(QString, index);
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        // Without a column: the screening centre's key as enrolments keep it.
        const QString form = compared.isEmpty() ? intToTextSql(db.dialect(), "Center_ID")
                                                : storedIdSql(db.dialect(), compared);
        const QString lookup = QString("SELECT COUNT(*) FROM %1 WHERE %2 = 'SC1'").arg(table, form);
        // The query is only planned, not run; the literal just gives the comparison a value.
        const QString plan = queryPlan(db, lookup);
        QVERIFY2(plan.contains(index), qPrintable(plan));
    }

    void diagnosisView()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        db.exec("INSERT INTO Diagnosis_Master (Diagnosis_Name, Category_Code) VALUES (?, ?)",
                {"MYOPIA", 1});
        // ORPHAN names a category the view does not find, so only MYOPIA comes back through it.
        db.exec("INSERT INTO Diagnosis_Master (Diagnosis_Name, Category_Code) VALUES (?, ?)",
                {"ORPHAN", 99});
        const QList<QSqlRecord> rows = db.rows("SELECT Code, Diagnosis, Category FROM vw_Diagnosis_Category");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(fieldText(rows.first(), "Diagnosis"), QString("MYOPIA"));
        QCOMPARE(fieldText(rows.first(), "Category"), QString("REFRACTIVE ERROR"));
    }

    void newEnrolmentIsNotScreened()
    {
        TAMBERLO_FRESH_DB(t);
        const Places p = addPlaces(t->db());
        addEnrolment(t->db(), {.enrollNo = "V1", .places = p});
        QCOMPARE(t->db().requiredScalar("SELECT Screened FROM Enroll_Master WHERE Enroll_No='V1'")
                     .toString(), QString("N"));
    }

    void datesCompareAsDatesInclusive()
    {
        TAMBERLO_FRESH_DB(t);
        const Places p = addPlaces(t->db());
        addEnrolment(t->db(), {.enrollNo = "V1", .places = p, .enrollDate = QDate(2026, 1, 31)});
        addEnrolment(t->db(), {.enrollNo = "V2", .places = p, .enrollDate = QDate(2026, 2, 1)});
        addEnrolment(t->db(), {.enrollNo = "V3", .places = p, .enrollDate = QDate(2026, 10, 2)});
        // BETWEEN includes both ends: 1 February and 2 October count, 31 January does not, giving
        // 2.
        const int n = t->db().requiredScalar("SELECT COUNT(*) FROM Enroll_Master WHERE Enroll_Date "
                                             "BETWEEN ? AND ?",
                                             {QDate(2026, 2, 1), QDate(2026, 10, 2)}).toInt();
        QCOMPARE(n, 2);
        // Reading back as a QDate checks that the stored value comes back as the same date.
        QCOMPARE(t->db().requiredScalar("SELECT Enroll_Date FROM Enroll_Master WHERE Enroll_No='V3'")
                     .toDate(), QDate(2026, 10, 2));
    }

    void parametersAreNeverSql()
    {
        TAMBERLO_FRESH_DB(t);
        // Bound as a parameter, the text is stored whole and its DELETE never runs, so the six
        // counters remain.
        const QString evil = "X'); DELETE FROM Running_Number; --";
        addCountry(t->db(), evil);
        QCOMPARE(t->db().requiredScalar("SELECT Country_Name FROM Country_Master").toString(), evil);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Running_Number").toInt(), 6);
    }

    void nullStringBindsAsEmptyText()
    {
        TAMBERLO_FRESH_DB(t);
        // A null QString is stored as empty text while an invalid QVariant is stored as NULL: one
        // row of each.
        t->db().exec("INSERT INTO Country_Master (Country_Name) VALUES (?)", {QString()});
        t->db().exec("INSERT INTO Country_Master (Country_Name) VALUES (?)", {QVariant()});
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Country_Master WHERE Country_Name = ''")
                     .toInt(), 1);
        QCOMPARE(t->db().requiredScalar("SELECT COUNT(*) FROM Country_Master WHERE Country_Name IS NULL")
                     .toInt(), 1);
    }

    void missingRowIsAnError()
    {
        TAMBERLO_FRESH_DB(t);
        // scalar gives a false result for a query with no row, while requiredScalar throws.
        QVERIFY(!t->db().scalar("SELECT User_Code FROM User_Master WHERE User_Name = ?", {"NOBODY"}));
        try {
            t->db().requiredScalar("SELECT User_Code FROM User_Master WHERE User_Name = ?", {"NOBODY"});
            QFAIL("no error for a missing row");
        } catch (const DbError &e) {
            // The error carries the number 3021, and its text begins with that number followed by
            // a blank.
            QCOMPARE(e.number(), 3021);
            QVERIFY(e.text().startsWith("3021 "));
        }
    }

    void failedStatementReportsNumberAndText()
    {
        TAMBERLO_FRESH_DB(t);
        try {
            t->db().exec("SELECT * FROM No_Such_Table");
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY(!e.description().isEmpty());
            // text() is always the number, one blank, then the description.
            QCOMPARE(e.text(), QString::number(e.number()) + " " + e.description());
        }
    }

    void transactionIsAllOrNothing()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        try {
            Db::Transaction tx(db);
            addCountry(db, "ONE");
            db.exec("INSERT INTO No_Such_Table VALUES (1)");
            // The failing insert throws before commit, so the Transaction leaves scope uncommitted
            // and ONE is undone.
            tx.commit();
        } catch (const DbError &) {
        }
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Country_Master").toInt(), 0);

        {
            // With nothing failing, the commit keeps TWO, so the count below is 1.
            Db::Transaction tx(db);
            addCountry(db, "TWO");
            tx.commit();
        }
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Country_Master").toInt(), 1);
    }

    void failedInnerScopeStopsTheOuterCommit()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        bool refused = false;
        try {
            Db::Transaction outer(db);
            addCountry(db, "A");
            try {
                // The inner scope is nested in the outer one. Its failure, though caught, makes
                // the outer commit throw, and A is undone.
                Db::Transaction inner(db);
                db.exec("INSERT INTO No_Such_Table VALUES (1)");
                inner.commit();
            } catch (const DbError &) {
            }
            outer.commit();
        } catch (const DbError &) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(db.requiredScalar("SELECT COUNT(*) FROM Country_Master").toInt(), 0);
    }

    // A scope opened after an earlier one committed, while that one is still in
    // scope, opens a transaction of its own: a failure in it undoes its part.
    void scopeAfterACommittedOneIsATransaction()
    {
        TAMBERLO_FRESH_DB(t);
        const Db &db = t->db();
        // first stays in scope to the end of the test after its commit, so the later scopes open
        // while it is still alive.
        Db::Transaction first(db);
        addCountry(db, "FIRST");
        first.commit();
        try {
            Db::Transaction second(db);
            addCountry(db, "HALF");
            // The failure undoes HALF but not FIRST, which was already committed.
            db.exec("INSERT INTO No_Such_Table VALUES (1)");
            second.commit();
        } catch (const DbError &) {
        }
        QCOMPARE(column(db, "SELECT Country_Name FROM Country_Master"), QStringList{"FIRST"});
        {
            Db::Transaction third(db);
            addCountry(db, "THIRD");
            third.commit();
        }
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Country_Master"), 2);
    }

    // A failed statement's error text and the statement log show the statement
    // as the program wrote it, never the values bound to it: PostgreSQL's driver
    // puts them into the text it sends, and the server quotes that text, the
    // row or the key that failed. Through the ODBC driver the error is the one
    // the PostgreSQL driver gives, and the driver's own warnings quote nothing.
    void failuresShowNoValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("odbc");
        for (const bool odbc : {false, true}) {
            const char *through = odbc ? " through ODBC" : "";
            // addRow formats the name, adding " through ODBC" to the second copy of each row.
            QTest::addRow("a text for a number%s", through)
                << "INSERT INTO Child_Treatment (Child_RecordNo, Treatment_Code, Remark) VALUES (?, ?, ?)"
                << QVariantList{"12x", QVariant(), "S3CRET"} << "S3CRET" << odbc;
            QTest::addRow("a row without its key%s", through)
                << "INSERT INTO User_Rights (User_Code, Access) VALUES (?, ?)" << QVariantList{QVariant(), "S3CRET"}
                << "S3CRET" << odbc;
            // Pembrel2016 is already seeded, so this insert fails on a duplicate key. The key
            // itself is the value that must not show.
            QTest::addRow("a key that exists%s", through)
                << "INSERT INTO Programme_Master (Programme_Code, Programme_Name) VALUES (?, ?)"
                << QVariantList{"Pembrel2016", "S3CRET"} << "Pembrel2016" << odbc;
        }
    }
    void failuresShowNoValues()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, secret);
        QFETCH(bool, odbc);
        TAMBERLO_FRESH_DB(t);
        const std::optional<ConnectionSettings> odbcSettings = odbc ? t->odbcSettings() : std::nullopt;
        if (odbc && !odbcSettings)
            SKIP_WITHOUT_ODBC();
        // These are static because the message handler is a lambda without captures, turned into a
        // plain function pointer, and can reach only statics.
        static QStringList logged, warned;
        logged.clear();
        warned.clear();
        // Turns on the info messages of tamberlo.db, where the statement log is written.
        QLoggingCategory::setFilterRules(QStringLiteral("tamberlo.db.info=true"));
        // Messages of the tamberlo.db category count as the statement log; every other message
        // counts as a warning.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                (QLatin1String(context.category) == QLatin1String("tamberlo.db") ? logged : warned) << text;
            });
        const auto shownBy = [&](const Db &db) {
            try {
                db.exec(sql, values);
            } catch (const DbError &e) {
                return e.text();
            }
            return QString();
        };
        const QString shown = shownBy(odbc ? openConnection(*odbcSettings, "odbc") : t->db());
        // The previous handler and rules are put back before any check, since a failing check
        // returns from the test at once.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!shown.isEmpty());
        QVERIFY2(!shown.contains(secret), qPrintable(shown));
        // Exactly one statement is logged. It shows the SQL with its placeholders and none of the
        // bound values.
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains(sql), qPrintable(logged.first()));
        QVERIFY2(!logged.first().contains(secret), qPrintable(logged.first()));
        for (const QString &warning : std::as_const(warned))
            QVERIFY2(!warning.contains(secret), qPrintable(warning));
        // Through ODBC the error text must equal the one the backend's own driver gives for the
        // same statement.
        if (odbc) {
            closeConnection("odbc");
            QCOMPARE(shown, shownBy(t->db()));
        }
    }

    // Another operator holds a table in the middle of a change: a write that
    // waits for it gives up after the lock timeout with the same message on
    // every driver, and writes nothing.
    void aLockWaitGivesUp_data()
    {
        QTest::addColumn<bool>("odbc");
        QTest::newRow("the backend's driver") << false;
        QTest::newRow("through ODBC") << true;
    }
    void aLockWaitGivesUp()
    {
        QFETCH(bool, odbc);
        TAMBERLO_FRESH_DB(t);
        std::optional<ConnectionSettings> s = odbc ? t->odbcSettings() : t->settings();
        if (!s)
            SKIP_WITHOUT_ODBC();
        // A one-second timeout keeps the wait short; the message is checked, not the length of the
        // wait.
        s->lockTimeoutSeconds = 1;
        const Db waiting = openConnection(*s, "waiting");
        QString shown;
        {
            // hold keeps the table locked until the block ends. It is never committed, so it is
            // rolled back when it leaves scope.
            Db::Transaction hold(t->db());
            t->db().lockTableForWrite("Country_Master");
            try {
                // This insert waits on the lock, gives up after the timeout and throws.
                addCountry(waiting, "WAITED");
            } catch (const DbError &e) {
                shown = e.description();
            }
        }
        closeConnection("waiting");
        QCOMPARE(shown, QString("Another operator is changing the same data. This action waited and was given "
                                "up; nothing was saved. Please try again."));
        // Neither the waiting insert nor the rolled-back hold left a row.
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM Country_Master"), 0);
    }

    // What a store writes is checked against the widths of the schema: the
    // same limits on every backend, read off the statements that make the tables.
    void storeChecks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("name at its width") << "Enroll_Master" << "Child_Name" << QVariant(QString(100, 'A')) << false;
        // Table and column names are matched without regard to case.
        QTest::newRow("name past its width") << "enroll_master" << "CHILD_NAME" << QVariant(QString(101, 'A'))
                                             << true;
        // Counted in characters, as the server counts them.
        QTest::newRow("name of wide characters") << "Enroll_Master" << "Child_Name"
                                                 << QVariant(QString::fromUcs4(U"\U0001F600").repeated(100))
                                                 << false;
        QTest::newRow("a letter") << "Enroll_Master" << "Gender" << QVariant("F") << false;
        QTest::newRow("an empty letter") << "Enroll_Master" << "Gender" << QVariant("") << true;
        QTest::newRow("two letters") << "Enroll_Master" << "Gender" << QVariant("FM") << true;
        QTest::newRow("NULL letter") << "Child_Treatment" << "Remark" << QVariant() << false;
        QTest::newRow("a text widened to any length") << "Enroll_Master" << "PreExam"
                                                      << QVariant(QString(5000, 'A')) << false;
        QTest::newRow("a total widened later") << "NewInfo" << "Total" << QVariant(QString(40, '9')) << false;
        QTest::newRow("a date") << "Enroll_Master" << "Enroll_Date" << QVariant(QDate(2024, 2, 29)) << false;
        // 2024 is a leap year but 2025 is not, so QDate(2025, 2, 29) is an invalid date and is
        // refused.
        QTest::newRow("an impossible date") << "Enroll_Master" << "Enroll_Date" << QVariant(QDate(2025, 2, 29))
                                            << true;
        // What the backends would take differently, or quote back.
        QTest::newRow("a name holding NUL") << "Enroll_Master" << "Child_Name"
                                            << QVariant(QString::fromUtf16(u"RA\0VI", 5)) << true;
        QTest::newRow("a text of any length holding NUL") << "Enroll_Master" << "PreExam"
                                                          << QVariant(QString::fromUtf16(u"\0", 1)) << true;
        QTest::newRow("the first date") << "Enroll_Master" << "Enroll_Date" << QVariant(QDate(1, 1, 1)) << false;
        QTest::newRow("the last date") << "Enroll_Master" << "Enroll_Date" << QVariant(QDate(9999, 12, 31)) << false;
        QTest::newRow("a date after the year 9999") << "Enroll_Master" << "Enroll_Date"
                                                    << QVariant(QDate(10000, 1, 1)) << true;
        // QDate has no year 0, so year -1 is the year before year 1.
        QTest::newRow("a date before the year 1") << "Enroll_Master" << "Enroll_Date" << QVariant(QDate(-1, 12, 31))
                                                  << true;
    }
    void storeChecks()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, refused);
        try {
            // checkRow needs no connection. It checks the single named column against the schema's
            // limits.
            store::checkRow(table, {column}, {value});
            QVERIFY(!refused);
        } catch (const DbError &e) {
            QVERIFY2(refused, qPrintable(e.text()));
            // A refusal must name the column as the caller spelled it.
            QVERIFY2(e.description().contains(column), qPrintable(e.text()));
        }
    }

    // A value that no backend stores as it is never reaches one, whatever
    // writes it: the same refusal on every driver (the ODBC driver would cut a
    // text at its NUL), the value not quoted, nothing written.
    void unstorableValuesAreRefusedAlike_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("odbc");
        for (const bool odbc : {false, true}) {
            const char *through = odbc ? " through ODBC" : "";
            QTest::addRow("a text holding NUL%s", through) << QVariant(QString::fromUtf16(u"SC\0SECRET", 9)) << "NUL"
                                                           << odbc;
            QTest::addRow("a date after the year 9999%s", through) << QVariant(QDate(10000, 1, 1)) << "9999" << odbc;
        }
    }
    void unstorableValuesAreRefusedAlike()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, named);
        QFETCH(bool, odbc);
        TAMBERLO_FRESH_DB(t);
        const std::optional<ConnectionSettings> s = odbc ? t->odbcSettings() : t->settings();
        if (!s)
            SKIP_WITHOUT_ODBC();
        const Db db = openConnection(*s, "writer");
        // A text goes into School_ID and a date into Screening_Date. The other column gets an
        // ordinary value, so only the value under test can be refused.
        const bool isText = value.typeId() == QMetaType::QString;
        QString shown;
        try {
            db.exec("INSERT INTO Screened_School (School_ID, Screening_Date) VALUES (?, ?)",
                    {isText ? value : QVariant("SC1"), isText ? QVariant(QDate(2026, 1, 5)) : value});
        } catch (const DbError &e) {
            shown = e.text();
        }
        closeConnection("writer");
        QVERIFY2(shown.contains(named), qPrintable(shown));
        // SECRET follows the NUL, so it would show only if the value were quoted back.
        QVERIFY2(!shown.contains("SECRET"), qPrintable(shown));
        // Nothing was written, whichever driver refused the value.
        QCOMPARE(count(t->db(), "SELECT COUNT(*) FROM Screened_School"), 0);
    }

    void insertReturnsTheKey()
    {
        TAMBERLO_FRESH_DB(t);
        const qint64 a = addCountry(t->db(), "A");
        const qint64 b = addCountry(t->db(), "B");
        QVERIFY(a > 0);
        // Consecutive inserts return consecutive keys from a positive start, and the second key
        // finds its row.
        QCOMPARE(b, a + 1);
        QCOMPARE(t->db().requiredScalar("SELECT Country_Name FROM Country_Master WHERE Country_Code = ?",
                                        {b}).toString(), QString("B"));
    }

    void sqlServerScriptIsTransactSql()
    {
        // Only the script text is built, so no SQL Server connection is needed.
        const QStringList s = schema::script(Dialect::SqlServer, schema::Kind::Screening);
        const QString all = s.join('\n');
        QVERIFY(all.contains("User_Code INT IDENTITY(1,1) PRIMARY KEY"));
        QVERIFY(all.contains("Screened VARCHAR(1) DEFAULT 'N'"));
        // The checks look for T-SQL forms such as IDENTITY keys, VARCHAR(MAX) and DROP INDEX with
        // ON. They also check that no brace, AUTOINCREMENT or GENERATED key syntax from other
        // dialects is left.
        QVERIFY(!all.contains('{'));
        QVERIFY(!all.contains("AUTOINCREMENT"));
        QVERIFY(!all.contains("GENERATED"));
        QVERIFY(all.contains("ALTER TABLE Enroll_Master ALTER COLUMN ReferTo VARCHAR(MAX)"));
        QVERIFY(all.contains("DROP INDEX ux_screened_school ON Screened_School"));
        QVERIFY(all.contains("Child_RecordNo INTEGER NOT NULL PRIMARY KEY"));
        // s.contains matches whole list entries, so each version insert must be a statement of its
        // own.
        QVERIFY(s.contains("INSERT INTO Schema_Version (Version) VALUES (2)"));
        // SQL Server compares text without trailing blanks through its plain indexes.
        QVERIFY(!all.contains("RTRIM("));
        QVERIFY(s.contains("INSERT INTO Schema_Version (Version) VALUES (5)"));
    }
};

// The tests need an application object, for the SQL drivers and applicationPid, but no GUI.
QTEST_GUILESS_MAIN(TestDbLayer)
#include "tst_db.moc"
