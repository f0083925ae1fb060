#pragma once

#include "support/Context.h"
#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "common/db/ExamTables.h"
#include "records/ExamEntry.h"
#include "records/ExamStore.h"

#include <QListWidget>
#include <QSqlRecord>
#include <QTest>

namespace tamberlo::test {

// What the examination tests work on. One place chain; the installed programme
// PEMBREL 2016 with the screening centre GANDHI NAGAR and its schools GANDHI
// SCHOOL ("SC1") and TILAK SCHOOL ("SC2"); the vision centre NETRA VC ("VC1").
// Sankul SANKUL (of the chain) has screening summaries for SC1 (twice) and SC2;
// sankul OTHER SANKUL has none.
//
// Children of GANDHI NAGAR: A1, A9 and A10 at SC1 and A2 at SC2, screened and
// found defected; A3 at SC1 screened normal; A4 at SC1 not screened. V1 at the
// vision centre, defected, outside any programme.
//
// Users: CLERK (who saved the fixture's records) and ADMIN, logged in.
// Diagnoses: MYOPIA and HYPERMETROPIA (refractive error), CATARACT (cataracts).
struct ExamWorld
{
    Places places;
    qint64 gandhi = 0;
    qint64 otherSankul = 0;
    qint64 clerk = 0, admin = 0;
    qint64 myopia = 0, hypermetropia = 0, cataract = 0;
};

inline void enrolChild(const Db &db, const Places &p, const QString &no, const QString &centre,
                       const QString &school, const QString &screened, const QString &programme = "Pembrel2016")
{
    Enrolment e;
    e.enrollNo = no;
    e.childName = "CHILD " + no;
    e.places = p;
    e.centreId = centre;
    e.schoolId = school;
    e.programme = programme;
    addEnrolment(db, e);
    if (!screened.isEmpty()) {
        Screening s;
        s.enrollNo = no;
        s.condition = screened;
        addScreening(db, s);
    }
}

inline ExamWorld seedExamWorld(const Db &db)
{
    ExamWorld w;
    w.places = addPlaces(db);
    w.otherSankul = addSankul(db, "OTHER SANKUL", w.places.block);
    w.gandhi = addScreeningCentre(db, "GANDHI NAGAR", w.places.sankul);
    addSchool(db, "SC1", "GANDHI SCHOOL", w.places.block, w.gandhi);
    addSchool(db, "SC2", "TILAK SCHOOL", w.places.block, w.gandhi);
    addVisionCentre(db, "VC1", "NETRA VC", w.places.block);
    for (const char *school : {"SC1", "SC1", "SC2"}) {
        ScreenedSchool s;
        s.schoolId = school;
        s.sankulId = w.places.sankul;
        s.centreId = w.gandhi;
        addScreenedSchool(db, s);
    }
    const QString g = QString::number(w.gandhi);
    enrolChild(db, w.places, "A1", g, "SC1", "D");
    enrolChild(db, w.places, "A9", g, "SC1", "D");
    enrolChild(db, w.places, "A10", g, "SC1", "D");
    enrolChild(db, w.places, "A2", g, "SC2", "D");
    enrolChild(db, w.places, "A3", g, "SC1", "N");
    enrolChild(db, w.places, "A4", g, "SC1", "");
    enrolChild(db, w.places, "V1", "VC1", "", "D", "");
    w.clerk = addUserRow(db, "CLERK", "x");
    w.admin = addUserRow(db, "ADMIN", "x");
    w.myopia = addDiagnosis(db, "MYOPIA", 1);
    w.hypermetropia = addDiagnosis(db, "HYPERMETROPIA", 1);
    w.cataract = addDiagnosis(db, "CATARACT", 2);
    useDatabase(db, "ADMIN");
    return w;
}

inline qint64 counter(const Db &db, const ExamTables &t)
{
    return db.requiredScalar("SELECT Control_Value FROM Running_Number WHERE RNControl_Code = ?", {t.counter})
        .toLongLong();
}

inline int rowCount(const Db &db, const QString &table)
{
    return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Rows of a set's three tables, all together.
inline int examRows(const Db &db, const ExamTables &t)
{
    return rowCount(db, t.record) + rowCount(db, t.diagnosis) + rowCount(db, t.treatment);
}

inline QSqlRecord recordRow(const Db &db, const ExamTables &t, qint64 no)
{
    const QList<QSqlRecord> rows =
        db.rows(QStringLiteral("SELECT * FROM %1 WHERE Child_RecordNo = ?").arg(t.record), {no});
    if (rows.size() != 1)
        qFatal("no record %lld", no);
    return rows.first();
}

// The diagnosis codes of a record, ascending.
inline QList<qint64> diagnosesOf(const Db &db, const ExamTables &t, qint64 no)
{
    QList<qint64> out;
    for (const QSqlRecord &r :
         db.rows(QStringLiteral("SELECT Diagnosis_Code FROM %1 WHERE Child_RecordNo = ? ORDER BY Diagnosis_Code")
                     .arg(t.diagnosis),
                 {no}))
        out << r.value(0).toLongLong();
    return out;
}

// The treatments of a record as "code remark" ("2 P", "4 -" for a NULL remark), by code.
inline QStringList treatmentsOf(const Db &db, const ExamTables &t, qint64 no)
{
    QStringList out;
    for (const QSqlRecord &r : db.rows(QStringLiteral("SELECT Treatment_Code, Remark FROM %1 "
                                                      "WHERE Child_RecordNo = ? ORDER BY Treatment_Code")
                                           .arg(t.treatment),
                                       {no}))
        out << r.value(0).toString() + " " + (r.value(1).isNull() ? QString("-") : r.value(1).toString());
    return out;
}

// The texts of a list, in its order.
inline QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Highlights the entry of a list, as a click does.
inline void highlight(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(list->objectName() + " offers no " + text));
    list->setCurrentItem(found.first());
}

// "&Save" with its question answered Yes; the record must be saved.
inline void save(ExamEntry &w, ScriptedMessages &msgs)
{
    msgs.expect("Are You Sure Want to Save it", Answer::Yes, "Sure ?");
    msgs.expect("This Record Saved", Answer::Ok, "Saved");
    w.Command8_Click();
    QVERIFY(msgs.done());
}

} // namespace tamberlo::test
