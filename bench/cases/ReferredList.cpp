// The referred-children list: the spectacle prescriptions of the whole state,
// and the referrals to the eye hospital of the block with the most of them,
// with their sankuls and schools; both over the vision centres' enrolments.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "reports/followup/ReferredList.h"
#include "reports/followup/frmreferallist.h"

#include <QDateEdit>
#include <QTabBar>

#include <memory>

namespace tamberlo::bench {

namespace {

// Examinations follow the enrolments by up to a few months.
const QDate From(Year, 1, 1);
// Runs to 30 June of the following year, so a Year of 2025 gives 2025-01-01 to 2026-06-30.
const QDate To(Year + 1, 6, 30);

// The treatment code that both the busiest-block query and the block filter match.
constexpr int Referral = 4;

// The block with the most children of the vision centres referred to the eye
// hospital, found once.
QString busiestBlock(const Db &db)
{
    // A static local: the query runs on the first call only, and every later call returns the same
    // name, even for another Db. COUNT(*) counts joined treatment rows, and ties go to the
    // alphabetically first block name. LIKE 'V%' keeps only enrolment numbers that start with V.
    static const QString name = [&] {
        const std::optional<QVariant> v = db.scalar(
            QStringLiteral("SELECT b.Block_Name FROM Enroll_Master e "
                           "INNER JOIN Child_Record r ON r.Enroll_No = e.Enroll_No "
                           "INNER JOIN Child_Treatment t ON t.Child_RecordNo = r.Child_RecordNo "
                           "INNER JOIN Block_Master b ON b.Block_Code = e.Block_Code "
                           "WHERE t.Treatment_Code = ? AND e.Enroll_No LIKE 'V%' "
                           "GROUP BY b.Block_Name ORDER BY COUNT(*) DESC, b.Block_Name"),
            {Referral});
        // With no row, falls back to the name "BLOCK 1-1".
        return v ? v->toString().trimmed() : QStringLiteral("BLOCK 1-1");
    }();
    return name;
}

followup::ReferralFilter filter(const Db &db, bool byState)
{
    followup::ReferralFilter f;
    f.letter = QStringLiteral("V");
    f.from = From;
    f.to = To;
    if (byState) {
        f.place = followup::ExamListSelection::Place::State;
        // The state case sets the place to State and looks up STATE ONE's code; requiredScalar is
        // used for the lookup rather than the optional scalar. The block case leaves the place at
        // its default and uses the busiest block's code.
        f.placeCode = db.requiredScalar(QStringLiteral("SELECT State_Code FROM State_Master WHERE State_Name = ?"),
                                        {QStringLiteral("STATE ONE")})
                          .toLongLong();
        f.treatmentCode = followup::SpectacleTreatment;
    } else {
        f.placeCode = db.requiredScalar(QStringLiteral("SELECT Block_Code FROM Block_Master WHERE Block_Name = ?"),
                                        {busiestBlock(db)})
                          .toLongLong();
        f.treatmentCode = Referral;
    }
    return f;
}

qint64 bare(const ScreenContext &context, bool byState)
{
    const Db &db = context.MainConnection();
    const followup::ReferralFilter f = filter(db, byState);
    QSqlQuery children = followup::referredChildren(db, f);
    // The children are counted; the diagnoses are fetched only for their time.
    const qint64 rows = fetchAll(children);
    QSqlQuery diagnoses = followup::referredDiagnoses(db, f);
    fetchAll(diagnoses);
    return rows;
}

std::function<qint64()> open(const ScreenContext &context, bool byState)
{
    auto screen = std::make_shared<frmreferallist>(context);
    screen->DTPicker1->setDate(From);
    screen->DTPicker2->setDate(To);
    if (byState) {
        // Tab 1 is chosen before the state is picked from Combo2; the block case picks Combo1
        // instead.
        screen->TabStrip1->setCurrentIndex(1);
        pickEntry(screen->Combo2, QStringLiteral("STATE ONE"));
        pickEntry(screen->Combo3, QStringLiteral("SPECTACLE PRESCRIBED"));
    } else {
        pickEntry(screen->Combo1, busiestBlock(context.MainConnection()));
        pickEntry(screen->Combo3, QStringLiteral("REFER TO EYE HOSPITAL"));
    }
    // The enrolment type is picked last in both cases, after the place and the treatment.
    pickEntry(screen->Combo4, QStringLiteral("VISION CENTER"));
    return [screen] {
        screen->Get();
        return qint64(screen->sheet().lastRow() - 5);
    };
}

// Both cases register the same pair of functions and differ only in byState.
const bool byState = addReport({
    QStringLiteral("referred list, spectacles, state"),
    [](const ScreenContext &context) { return bare(context, true); },
    [](const ScreenContext &context) { return open(context, true); },
    2.0,
});

const bool byBlock = addReport({
    QStringLiteral("referred list, referrals, block"),
    [](const ScreenContext &context) { return bare(context, false); },
    [](const ScreenContext &context) { return open(context, false); },
    2.0,
});

} // namespace

} // namespace tamberlo::bench
