// The screening save of a 50-child batch at the bench centre. Each run screens
// the next 50 children not yet screened there; when the case ends they are
// unscreened again, so the data set stays as generated.
#include "../Bench.h"
#include "../Generator.h"

#include "records/ScreeningStore.h"

#include <cstdio>
#include <memory>

namespace tamberlo::bench {

namespace {

constexpr int Batch = 50;
// Enough children for 40 runs without taking one twice.
constexpr int PoolSize = Batch * 40;

class ScreeningBatches
{
public:
    ScreeningBatches(const Db &db, QStringList children) : db_(db), children_(std::move(children)) {}
    ~ScreeningBatches()
    {
        try {
            unscreen();
        } catch (const AppError &e) {
            std::fprintf(stderr, "screening save: the children could not be unscreened again: %s\n",
                         qPrintable(e.text()));
        }
    }
    ScreeningBatches(const ScreeningBatches &) = delete;
    ScreeningBatches &operator=(const ScreeningBatches &) = delete;

    qint64 saveNext()
    {
        if (next_ + Batch > children_.size())
            unscreen(); // the pool is used up: start it again (this run pays for that)
        static const QString types[] = {QStringLiteral("TEACHER"), QStringLiteral("ANGANWADI WORKER"),
                                        QStringLiteral("OPHTHALMIC ASSISTANT")};
        QList<records::PendingScreening> batch;
        for (int i = 0; i < Batch; ++i) {
            const bool defected = i % 10 == 0;
            batch.append({children_.at(next_ + i), types[i % 3],
                          defected ? QStringLiteral("DEFECTED") : QStringLiteral("NORMAL"), QStringLiteral("NO"),
                          QStringLiteral("FARMER"), QStringLiteral("BPL"), QStringLiteral("Y"),
                          QStringLiteral("SUNITA DEVI"),
                          defected ? QStringLiteral("EYE HOSPITAL") : QString()});
        }
        next_ += Batch;
        const records::ScreeningSaveResult r =
            records::saveScreenings(db_, batch, QDate(Year, 12, 31), QStringLiteral("1"));
        if (!r.saved())
            throw DbError(GenericFailure, QStringLiteral("screening save: children not unscreened: %1")
                                              .arg((r.notFound + r.alreadyScreened).join(QStringLiteral(", "))));
        return Batch;
    }

private:
    void unscreen()
    {
        Db::Transaction tx(db_);
        for (qsizetype i = 0; i < next_; ++i)
            db_.exec(QStringLiteral("UPDATE Enroll_Master SET Screened = 'N', Screened_By = NULL, "
                                    "Condition = NULL, Screened_Date = NULL, PreExam = NULL, FOccupation = NULL, "
                                    "Card = NULL, VC = NULL, ScreenedBy_Name = NULL, ReferTo = NULL, "
                                    "ScreenEntry = NULL WHERE Enroll_No = ?"),
                     {children_.at(i)});
        tx.commit();
        next_ = 0;
    }

    Db db_;
    QStringList children_;
    qsizetype next_ = 0;
};

const bool screeningSave = addOperation({
    QStringLiteral("screening save, 50 children"),
    [](const ScreenContext &context) -> std::function<qint64()> {
        const QStringList children = records::childrenToScreen(context.MainConnection(), QStringLiteral("V"), BigCentre,
                                                                    QString());
        if (children.size() < Batch)
            return {};
        auto batches = std::make_shared<ScreeningBatches>(context.MainConnection(), children.mid(0, PoolSize));
        return [batches] { return batches->saveNext(); };
    },
    0.5,
    QStringLiteral("skipped: the bench centre has fewer than 50 children not yet screened"),
});

} // namespace

} // namespace tamberlo::bench
