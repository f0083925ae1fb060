#pragma once

#include "common/db/Db.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The screening entry's reads and its save, apart from the window so that tests
// and the benchmark call them on a database directly.
namespace tamberlo::records {

// The enrolment numbers of a centre's children not yet screened, of one school
// when schoolId is not empty, trimmed, in the order the database returns them.
// letter is the location letter of the centre's type. Hospitals, vision centres
// and screening centres number their identifiers each on their own (the first
// hospital and the first screening centre are both "1"), so only enrolments of
// the centre's own kind are listed: V, H, or A and S (both enrol at screening
// centres), by the letter that begins the enrolment number.
QStringList childrenToScreen(const Db &db, const QString &letter, const QString &centreId,
                             const QString &schoolId);

// The condition that keeps a centre's children to its kind as above, on the
// enrolment number `column`; appends its values to params.
QString centreKindSql(Dialect d, const QString &column, const QString &letter, QVariantList &params);

// The screener types' descriptions, trimmed, in description order.
QStringList GetScreenedBy(const Db &db);

// The Type_Code of the screener type with that description (trimmed). A
// description without its row throws the no-current-record error.
QString GetTypeCode(const Db &db, const QString &description);

// "N" for "NORMAL", "D" for "DEFECTED", as the pending list writes them.
QString GetConditionCode(const QString &condition);

// One child of the pending list, as far as the save reads it: the texts as the
// list shows them (they are trimmed on the way in).
struct PendingScreening
{
    QString enrollNo;
    QString screenedBy; // screener type description
    QString condition;  // "NORMAL" or "DEFECTED"
    QString preExam;
    QString fOccupation;
    QString card;
    QString vc; // "Y" or "N"
    QString screenedByName;
    QString referTo;
};

// What a save did not write, and why.
struct ScreeningSaveResult
{
    QStringList notFound;        // no enrolment under the number any more
    QStringList alreadyScreened; // screened meanwhile (by another operator)
    bool saved() const { return notFound.isEmpty() && alreadyScreened.isEmpty(); }
};

// Marks every child of the batch screened on `date`, stamped with the operator's
// user code. All or nothing: a failure (a screener type without its row, a
// refused statement) throws DbError and writes nothing; a child whose enrolment
// is gone or is no longer unscreened is reported in the result, and then nothing
// is written either, so the same batch can be saved again once it is mended.
// Each enrolment number appears once in the batch.
ScreeningSaveResult saveScreenings(const Db &db, const QList<PendingScreening> &batch, const QDate &date,
                                   const QString &userCode);

} // namespace tamberlo::records
