// The defected-children window: the defect list of the vision centres' children
// over the bench year (with the examinations of the next year's first weeks), and
// the funder-programme list of the anganwadi centres' children.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "reports/followup/DefectList.h"
#include "reports/followup/FunderList.h"
#include "reports/followup/frmdefected.h"

#include <QComboBox>
#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

// The range ends on 31 March of the following year, so a Year of 2025 gives 2025-01-01 to
// 2026-03-31.
followup::DefectFilter filter(const QString &letter)
{
    return {letter, QDate(Year, 1, 1), QDate(Year + 1, 3, 31), false};
}

// Sets both date pickers to the filter's range; the letter plays no part there, hence the empty
// string. The centre type is picked through pickEntry so that Combo1's cascade runs. The
// shared_ptr keeps the window alive inside the timed closure.
std::shared_ptr<frmdefected> openWindow(const ScreenContext &context, const QString &type)
{
    auto screen = std::make_shared<frmdefected>(context);
    screen->DTPicker1->setDate(filter(QString()).from);
    screen->DTPicker2->setDate(filter(QString()).to);
    pickEntry(screen->Combo1, type);
    return screen;
}

const bool defectList = addReport({
    QStringLiteral("defect list"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        const followup::DefectFilter f = filter(QStringLiteral("V"));
        QSqlQuery records = followup::defectedRecords(db, f);
        // Only the defected records are counted. The diagnosis and treatment statements are
        // fetched as well so that their cost is timed.
        const qint64 rows = fetchAll(records);
        QSqlQuery diagnoses = followup::defectDiagnoses(db, f);
        fetchAll(diagnoses);
        QSqlQuery treatments = followup::defectTreatments(db, f);
        fetchAll(treatments);
        return rows;
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmdefected> screen = openWindow(context, QStringLiteral("VISION CENTER"));
        return [screen] {
            screen->Get();
            // The sheet's last row minus 5 is the count set against the bare path's rows; the
            // other list cases use the same offset.
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
});

const bool funderList = addReport({
    QStringLiteral("funder-programme list"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        const followup::DefectFilter f = filter(QStringLiteral("A"));
        // Same pattern with the A letter. The User_Master read below is also fetched for its time
        // but not counted.
        QSqlQuery records = followup::funderRecords(db, f);
        const qint64 rows = fetchAll(records);
        QSqlQuery diagnoses = followup::funderDiagnoses(db, f);
        fetchAll(diagnoses);
        QSqlQuery treatments = followup::funderTreatments(db, f);
        fetchAll(treatments);
        QSqlQuery users = db.cursor(QStringLiteral("SELECT User_Code, User_Name FROM User_Master ORDER BY User_Code"));
        fetchAll(users);
        return rows;
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        std::shared_ptr<frmdefected> screen = openWindow(context, QStringLiteral("ANGANWADI CENTER"));
        return [screen] {
            // The same window, but PembrelReport instead of Get produces the funder-programme
            // list.
            screen->PembrelReport();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
});

} // namespace

} // namespace tamberlo::bench
