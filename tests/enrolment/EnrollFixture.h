#pragma once

#include "support/Fixtures.h"
#include "support/Scripted.h"
#include "support/TestDb.h"
#include "support/Widgets.h"

#include "support/Context.h"
#include "enrolment/frmenroll.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace tamberlo::test {

// What the enrolment tests pick from: one place chain (block "BLOCK"), the
// installed programme PEMBREL 2016 with the centre GANDHI NAGAR and its school
// GANDHI SCHOOL ("SC1"), an active FUNDER 2020 with RAJPUR and RAJPUR SCHOOL
// ("SC2"), the vision centre NETRA VC ("VC1"), the installed hospital ORLENFELD
// EYE HOSPITAL ("1") and the user ADMIN, logged in. Schools reach a vision centre
// or hospital through a screening centre of the same name: NETRA SCHOOL ("SC3")
// and HOSPITAL SCHOOL ("SC4"), whose centres belong to the inactive OLD 2010.
struct EnrolWorld
{
    Places places;
    qint64 gandhi = 0;
    qint64 rajpur = 0;
    qint64 user = 0;
};

inline EnrolWorld seedWorld(const Db &db)
{
    EnrolWorld w;
    w.places = addPlaces(db);
    db.exec("INSERT INTO Programme_Master (Programme_Code, Programme_Name, Active) VALUES "
            "('Funder2020', 'FUNDER 2020', 'Y'), ('Old2010', 'OLD 2010', 'N')");
    w.gandhi = addScreeningCentre(db, "GANDHI NAGAR", w.places.sankul);
    w.rajpur = addScreeningCentre(db, "RAJPUR", w.places.sankul, "Funder2020");
    addSchool(db, "SC1", "GANDHI SCHOOL", w.places.block, w.gandhi);
    addSchool(db, "SC2", "RAJPUR SCHOOL", w.places.block, w.rajpur, "Funder2020");
    addSchool(db, "SC3", "NETRA SCHOOL", w.places.block,
              addScreeningCentre(db, "NETRA VC", w.places.sankul, "Old2010"), "Old2010");
    addSchool(db, "SC4", "HOSPITAL SCHOOL", w.places.block,
              addScreeningCentre(db, "ORLENFELD EYE HOSPITAL", w.places.sankul, "Old2010"), "Old2010");
    addVisionCentre(db, "VC1", "NETRA VC", w.places.block);
    w.user = addUserRow(db, "ADMIN", "x");
    useDatabase(db, "ADMIN");
    return w;
}

inline qint64 enrollCounter(const Db &db)
{
    return db.requiredScalar("SELECT Control_Value FROM Running_Number "
                             "WHERE RNControl_Code = 'ENROLL_NO'").toLongLong();
}

inline int enrolments(const Db &db)
{
    return db.requiredScalar("SELECT COUNT(*) FROM Enroll_Master").toInt();
}

// One child as the operator enters it after Add; empty picks are left alone.
struct Child
{
    QString programme = "PEMBREL 2016";
    QString type = "VISION CENTER";
    QString centre = "NETRA VC";
    QString school = "NETRA SCHOOL";
    QString name = "RAVI";
    QString parent = "MOHAN";
    QString age = "8";
    QString cls = "3";
    bool male = true;
    bool going = true;
    QString block = "BLOCK";
    QString month{}, days{}, mobile{};
};

inline void enterChild(frmenroll &w, const Child &c)
{
    if (!c.programme.isEmpty())
        pick(w.Combo8, c.programme);
    if (!c.type.isEmpty())
        pick(w.Combo6, c.type);
    if (!c.centre.isEmpty())
        pick(w.Combo7, c.centre);
    if (!c.school.isEmpty())
        pick(w.Combo1, c.school);
    w.Text1->setText(c.name);
    w.Text2->setText(c.parent);
    w.Text3->setText(c.age);
    w.Text5->setText(c.month);
    w.Text6->setText(c.days);
    w.Text4->setText(c.cls);
    w.Text7->setText(c.mobile);
    (c.male ? w.Option1 : w.Option2)->setChecked(true);
    (c.going ? w.Option3 : w.Option4)->setChecked(true);
    if (!c.block.isEmpty())
        pick(w.Combo2, c.block);
}

} // namespace tamberlo::test
