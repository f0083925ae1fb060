#pragma once

#include "support/Context.h"
#include "support/Fixtures.h"

#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace tamberlo::test {

// What the screening tests pick from: one place chain; the installed programme
// PEMBREL 2016 with the screening centre GANDHI NAGAR and its schools GANDHI
// SCHOOL ("SC1") and RAJPUR SCHOOL ("SC2"); the vision centres NETRA VC ("VC1")
// and EMPTY VC ("VC2", nobody enrolled); the installed hospital ORLENFELD EYE
// HOSPITAL ("1"); the user ADMIN, logged in.
//
// Children not yet screened: V1 RAVI (SC1), V2 SITA (SC2), V3 D'SOUZA (SC1) at
// NETRA VC; A5 at GANDHI NAGAR (SC1); S6 at GANDHI NAGAR (SC2); H7 at the
// hospital. V4 (SC1) at NETRA VC is screened already. GANDHI NAGAR, the first
// screening centre, has the identifier "1", as the hospital has.
struct ScreeningWorld
{
    Places places;
    qint64 gandhi = 0;
    QString userCode;
};

inline ScreeningWorld seedScreeningWorld(const Db &db)
{
    ScreeningWorld w;
    w.places = addPlaces(db);
    w.gandhi = addScreeningCentre(db, "GANDHI NAGAR", w.places.sankul);
    addSchool(db, "SC1", "GANDHI SCHOOL", w.places.block, w.gandhi);
    addSchool(db, "SC2", "RAJPUR SCHOOL", w.places.block, w.gandhi);
    addVisionCentre(db, "VC1", "NETRA VC", w.places.block);
    addVisionCentre(db, "VC2", "EMPTY VC", w.places.block);
    w.userCode = QString::number(addUserRow(db, "ADMIN", "x"));
    useDatabase(db, "ADMIN");

    const QString gandhi = QString::number(w.gandhi);
    struct Child
    {
        const char *no, *name, *centre, *school;
    };
    const Child children[] = {{"V1", "RAVI", "VC1", "SC1"},   {"V2", "SITA", "VC1", "SC2"},
                              {"V3", "D'SOUZA", "VC1", "SC1"}, {"V4", "GOPAL", "VC1", "SC1"},
                              {"A5", "ASHA", "", "SC1"},       {"S6", "MEENA", "", "SC2"},
                              {"H7", "HARI", "1", ""}};
    for (const Child &c : children) {
        Enrolment e;
        e.enrollNo = c.no;
        e.childName = c.name;
        e.places = w.places;
        e.centreId = *c.centre ? QString(c.centre) : gandhi;
        e.schoolId = c.school;
        addEnrolment(db, e);
    }
    Screening done;
    done.enrollNo = "V4";
    addScreening(db, done);
    return w;
}

// The screening columns of one enrolment, in the order the save writes them;
// NULL reads as "<null>".
inline QStringList screeningOf(const Db &db, const QString &enrollNo)
{
    const QList<QSqlRecord> rows = db.rows(
        "SELECT Screened, Screened_By, Condition, Screened_Date, PreExam, FOccupation, Card, VC, "
        "ScreenedBy_Name, ReferTo, ScreenEntry FROM Enroll_Master WHERE Enroll_No = ?",
        {enrollNo});
    QStringList out;
    if (rows.isEmpty())
        return out;
    for (int i = 0; i < rows.first().count(); ++i) {
        const QVariant v = rows.first().value(i);
        out << (v.isNull() ? QStringLiteral("<null>")
                           : i == 3 ? v.toDate().toString(Qt::ISODate) : v.toString());
    }
    return out;
}

// An unscreened enrolment's columns.
inline QStringList unscreened()
{
    QStringList out{"N"};
    for (int i = 0; i < 10; ++i)
        out << "<null>";
    return out;
}

inline QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace tamberlo::test
