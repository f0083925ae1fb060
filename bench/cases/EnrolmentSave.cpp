// One enrolment saved as the entry screen saves it, at a vision centre with a
// school: its number taken, its row written, in one transaction.
#include "../Bench.h"
#include "../Generator.h"

#include "enrolment/EnrolChild.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace tamberlo::bench {

namespace {

// The children the benchmark enrols carry this name; each run removes those of
// the run before, so the generated district stays as it was.
const QString BenchChild = QStringLiteral("BENCH ENROLMENT");

enrolment::NewEnrolment child(const Db &db)
{
    const QSqlRecord place = db.rows(QStringLiteral(
        "SELECT e.School_ID, e.Block_Code, e.District_Code, e.State_Code, e.Country_Code "
        "FROM Enroll_Master e WHERE e.Center_ID = ? AND e.School_ID IS NOT NULL"),
        {BigCentre}).value(0);
    enrolment::NewEnrolment e;
    e.letter = QStringLiteral("V");
    e.childName = BenchChild;
    e.fname = QStringLiteral("BENCH PARENT");
    e.age = 9;
    e.gender = QStringLiteral("F");
    e.cls = QStringLiteral("4");
    e.centreId = BigCentre;
    e.schoolId = place.value(0).toString();
    e.block = place.value(1).toLongLong();
    e.district = place.value(2).toLongLong();
    e.state = place.value(3).toLongLong();
    e.country = place.value(4).toLongLong();
    // Outside the year the lists read, so the saved children change no list.
    e.enrollDate = QDate(Year + 1, 6, 1);
    return e;
}

struct Saves
{
    QList<double> seconds; // one timing per save of the percentile run
};

const bool enrolmentSave = [] {
    auto saves = std::make_shared<Saves>();
    return addOperation({
        QStringLiteral("enrolment save"),
        [saves](const ScreenContext &context) -> std::function<qint64()> {
            const Db db = context.MainConnection();
            db.exec(QStringLiteral("DELETE FROM Enroll_Master WHERE Child_Name = ?"), {BenchChild});
            const enrolment::NewEnrolment e = child(db);
            // A longer run for the percentile: a slow save now and then is what
            // an operator notices.
            saves->seconds.clear();
            for (int i = 0; i < 500; ++i) {
                QElapsedTimer t;
                t.start();
                enrolment::enrol(db, enrolment::ColumnSet::WithSchool, e);
                saves->seconds << t.nsecsElapsed() / 1e9;
            }
            return [db, e] {
                enrolment::enrol(db, enrolment::ColumnSet::WithSchool, e);
                return qint64(1);
            };
        },
        0.01,
        QString(),
        [saves] {
            QList<double> s = saves->seconds;
            std::sort(s.begin(), s.end());
            const double p99 = s.isEmpty() ? 0 : s[qsizetype(0.99 * double(s.size() - 1))];
            return QStringLiteral("99th percentile of %1 saves %2 ms").arg(s.size()).arg(p99 * 1000, 0, 'f', 2);
        },
    });
}();

} // namespace

} // namespace tamberlo::bench
