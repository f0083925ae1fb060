// The school screening table of the bench district's first sankul.
#include "../Bench.h"
#include "BenchScreens.h"

#include "reports/summary/SankulSchool.h"
#include "reports/summary/frmsankulwiserpt.h"

#include <memory>

namespace tamberlo::bench {

namespace {

const QString Block = QStringLiteral("BLOCK 1-1");
const QString Sankul = QStringLiteral("SANKUL 1-1-1");

qint64 sankulId(const Db &db)
{
    return db.requiredScalar(QStringLiteral("SELECT Sankul_ID FROM Sankul_Master WHERE Sankul_Name = ?"), {Sankul})
        .toLongLong();
}

const bool sankulTable = addReport({
    QStringLiteral("sankul school screening table"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        const qint64 id = sankulId(db);
        QSqlQuery screenings = summary::sankulScreenings(db, id, false);
        const qint64 rows = fetchAll(screenings);
        QSqlQuery teachers = summary::sankulTeachers(db, id);
        fetchAll(teachers);
        QSqlQuery defects = summary::sankulDefects(db, id);
        fetchAll(defects);
        return rows;
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<frmsankulwiserpt>(context);
        pickEntry(screen->Combo2, Block);
        pickEntry(screen->Combo1, Sankul);
        return [screen] {
            screen->Get();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
