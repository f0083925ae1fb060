/*
 * Holds the database side of screening entry. Two reads build the pick lists: the unscreened
 * enrolments of one centre, filtered to the centre's kind by the enrolment number's first letter,
 * and the screener types. saveScreenings writes a whole batch inside one transaction. It visits
 * rows in sorted enrolment order and looks up each screener type's code only once. It sorts every
 * row it could not update into not found or already screened, and commits only when no row was
 * refused.
 */
#include "records/ScreeningStore.h"

#include "common/db/StoreChecks.h"
#include "common/db/StoredText.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tamberlo::records {

QString centreKindSql(Dialect d, const QString &column, const QString &letter, QVariantList &params)
{
    // The letter is trimmed and upper-cased first, so " s" is treated like "S".
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("A") || l == QLatin1String("S")) {
        // A and S share one condition: the same match fragment appears twice and takes the A
        // pattern and then the S pattern, in that order, so two values are appended where other
        // letters append one.
        params << letterPattern(QStringLiteral("A")) << letterPattern(QStringLiteral("S"));
        return QStringLiteral("(%1 OR %1)").arg(letterMatchSql(d, column));
    }
    params << letterPattern(l);
    return letterMatchSql(d, column);
}

QStringList childrenToScreen(const Db &db, const QString &letter, const QString &centreId,
                             const QString &schoolId)
{
    const Dialect d = db.dialect();
    // The values must follow the placeholders in order: the centre id first, then the kind pattern
    // or patterns, then the school id when there is one.
    QVariantList params{centreId.trimmed()};
    QString sql = QStringLiteral("SELECT Enroll_No FROM Enroll_Master WHERE %1 AND Screened = 'N' AND ")
                      .arg(idEqualsSql(d, QStringLiteral("Center_ID")))
        + centreKindSql(d, QStringLiteral("Enroll_No"), letter, params);
    // A blank school id leaves out the school condition, so every school of the centre is listed.
    if (!schoolId.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + idEqualsSql(d, QStringLiteral("School_ID"));
        params << schoolId.trimmed();
    }
    QStringList out;
    QSqlQuery q = db.cursor(sql, params);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

QStringList GetScreenedBy(const Db &db)
{
    QStringList out;
    QSqlQuery q = db.cursor(QStringLiteral("SELECT Description FROM ScreenedbyType ORDER BY Description"));
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

QString GetTypeCode(const Db &db, const QString &description)
{
    return db
        .requiredScalar(QStringLiteral("SELECT Type_Code FROM ScreenedbyType WHERE Description = ?"),
                        {description.trimmed()})
        .toString()
        .trimmed();
}

QString GetConditionCode(const QString &condition)
{
    // Only an exact "DEFECTED" (after trimming) gives "D"; anything else, including an empty or
    // lower-case text, gives "N".
    return condition.trimmed() == QLatin1String("DEFECTED") ? QStringLiteral("D") : QStringLiteral("N");
}

namespace {

// The columns a screening sets, besides Screened.
const QStringList ScreeningColumns{QStringLiteral("Screened_By"),     QStringLiteral("Condition"),
                                   QStringLiteral("Screened_Date"),   QStringLiteral("PreExam"),
                                   QStringLiteral("FOccupation"),     QStringLiteral("Card"),
                                   QStringLiteral("VC"),              QStringLiteral("ScreenedBy_Name"),
                                   QStringLiteral("ReferTo"),         QStringLiteral("ScreenEntry")};

} // namespace

ScreeningSaveResult saveScreenings(const Db &db, const QList<PendingScreening> &batch, const QDate &date,
                                   const QString &userCode)
{
    // Rows are taken in enrolment-number order, so that two operators saving
    // batches that share children wait for each other instead of deadlocking.
    std::vector<qsizetype> order(size_t(batch.size()));
    // order holds batch indices 0..n-1 and is sorted in place. A stable sort keeps two rows with
    // the same trimmed number in their batch order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&batch](qsizetype a, qsizetype b) {
        return batch[a].enrollNo.trimmed() < batch[b].enrollNo.trimmed();
    });

    // Only a child still unscreened is taken: one screened by another operator
    // while this batch was open keeps that operator's result.
    const QString update = QStringLiteral("UPDATE Enroll_Master SET Screened = 'Y', %1 = ? "
                                          "WHERE Enroll_No = ? AND Screened = 'N'")
                               .arg(ScreeningColumns.join(QStringLiteral(" = ?, ")));
    Db::Transaction tx(db);
    // A screener type's code is read once per distinct description: ten rows screened by the same
    // type cost one GetTypeCode query. A description without a row throws out of the loop before
    // any commit.
    QHash<QString, QString> typeCodes;
    QSet<qsizetype> missing, screened;
    for (const qsizetype i : order) {
        const PendingScreening &p = batch[i];
        const QString description = p.screenedBy.trimmed();
        auto code = typeCodes.constFind(description);
        if (code == typeCodes.cend())
            code = typeCodes.insert(description, GetTypeCode(db, description));
        QVariantList values{*code,           GetConditionCode(p.condition), date,
                            p.preExam.trimmed(), p.fOccupation.trimmed(),      p.card.trimmed(),
                            p.vc.trimmed(),      p.screenedByName.trimmed(),   p.referTo.trimmed(),
                            userCode.trimmed()};
        // The row is checked against Enroll_Master's columns before the statement runs; the ten
        // values line up one to one with ScreeningColumns.
        store::checkRow(QStringLiteral("Enroll_Master"), ScreeningColumns, values);
        // The enrolment number is appended as the eleventh value for the WHERE placeholder; the
        // SET list has ten placeholders after Screened = 'Y'.
        const int changed = db.exec(update, values << p.enrollNo.trimmed());
        if (changed > 0)
            continue;
        // A row that did not change is told apart by whether the number still exists. If it
        // exists, its Screened is no longer 'N', so it counts as already screened; otherwise it is
        // missing.
        const bool exists = db.scalar(QStringLiteral("SELECT 1 FROM Enroll_Master WHERE Enroll_No = ?"),
                                      {p.enrollNo.trimmed()})
                                .has_value();
        (exists ? screened : missing).insert(i);
    }

    ScreeningSaveResult result;
    // The result lists follow the batch's own order, not the sorted order the rows were written
    // in.
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (missing.contains(i))
            result.notFound << batch[i].enrollNo.trimmed();
        else if (screened.contains(i))
            result.alreadyScreened << batch[i].enrollNo.trimmed();
    }
    // Any reported row leaves the transaction uncommitted, so the rows that were updated are not
    // kept either.
    if (result.saved())
        tx.commit();
    return result;
}

} // namespace tamberlo::records
