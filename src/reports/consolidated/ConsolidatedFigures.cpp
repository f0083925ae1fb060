/*
 * Computes the counts of a consolidated report from enrolments, screening summaries and
 * examination records, each figure picked by Figure::what and read through value(). scope() builds
 * the enrolment filter most statements share: the letter, the date range and at most one narrowing
 * by programme, sankul or block. places(), roll(), enrolments(), examinations(), categories() and
 * treatments() each run their statement once and keep the result in a member, so later figures of
 * the same object reuse it. Counts stored as text go through countText, and sums of them through
 * addCountText, so a malformed or overflowing value throws AppError naming where it came from.
 */
#include "reports/consolidated/ConsolidatedFigures.h"

#include "common/AppError.h"
#include "common/db/ExamTables.h"
#include "common/db/StoredText.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

namespace tamberlo::consolidated {

namespace {

// Reads one aggregate column; a non-null value that is not a number also gives 0, through
// toLongLong's failure value.
qint64 number(const QVariant &v)
{
    // A sum over no row has no value: it counts 0.
    return v.isNull() ? 0 : v.toLongLong();
}

// Names one count of one summary for error messages: summaryCount("boys", "S12") reads "number of
// boys in the screening summary of school S12"; blocks() passes "%1" as the school so the id can
// be filled in later.
QString summaryCount(const QString &count, const QString &school)
{
    return QStringLiteral("number of %1 in the screening summary of school %2").arg(count, school);
}

} // namespace

// Turns a count kept as text into a number: null or blank counts 0, otherwise the text must be an
// optional sign, digits and an optional fraction with at least one digit. "12.5" gives 13, "-2.5"
// gives -3, ".7" gives 1 and "3." gives 3, while "1e3" throws AppError quoting the text, with what
// naming the count.
qint64 countText(const QVariant &text, const QString &what)
{
    if (text.isNull())
        return 0;
    const QString t = text.toString().trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression pattern(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = pattern.match(t);
    // The pattern alone also accepts "+" and "."; these have no digit on either side of the point
    // and are rejected here.
    bool ok = m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty());
    qint64 value = 0;
    // toLongLong clears ok when the digits exceed the qint64 range, so a too-long number fails
    // like a malformed one.
    if (ok && !m.captured(2).isEmpty())
        value = m.captured(2).toLongLong(&ok);
    const QString fraction = m.captured(3);
    // Only the first fraction digit decides: "4.49" stays 4 and "4.5" becomes 5; the added 1 can
    // itself overflow at the qint64 maximum.
    if (ok && !fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5'))
        ok = !__builtin_add_overflow(value, 1, &value);
    if (!ok)
        throw AppError(GenericFailure, QStringLiteral("The %1 is not a number: \"%2\".").arg(what, t));
    // The sign is applied last, so rounding works on the magnitude and a negative half moves away
    // from zero.
    return m.captured(1) == QLatin1String("-") ? -value : value;
}

// A parse error from countText passes through unchanged; only the overflow of the addition gets
// this message.
qint64 addCountText(qint64 sum, const QVariant &text, const QString &what)
{
    qint64 out = 0;
    if (__builtin_add_overflow(sum, countText(text, what), &out))
        throw AppError(GenericFailure, QStringLiteral("The %1 takes the total past the largest count: \"%2\".")
                                           .arg(what, text.toString().trimmed()));
    return out;
}

Figures::Figures(const Db &db, const ConsolidatedFilter &filter, Narrowing narrowing, Places places,
                 const QString &screener)
    : db_(db), filter_(filter), narrowing_(narrowing), placesKind_(places), screener_(screener)
{
}

QVariant Figures::blockParam() const
{
    // A block box whose text names no block has no block to count: the lookup's
    // own failure, as when the block is looked up for the statement.
    bool ok = false;
    const qlonglong code = filter_.blockCode.toLongLong(&ok);
    if (filter_.blockCode.isNull() || !ok)
        throw DbError::noCurrentRecord();
    return code;
}

// Parameters follow the placeholders' order: letter pattern, from, to, then the narrowing value. A
// caller whose statement puts placeholders before s.where must bind its own values first, as
// enrolments() does.
Figures::Scope Figures::scope() const
{
    Scope s;
    const Dialect d = db_.dialect();
    // SQLite keeps no statistics: for a date range it walks the date index and
    // reads the enrolments one by one, over a year of a district ten times slower
    // than one pass over the table or than starting from the examination records.
    // The unary "+" keeps it off that index; the other servers plan by statistics.
    s.where = letterMatchSql(d, QStringLiteral("e.Enroll_No"))
        + (d == Dialect::Sqlite ? QStringLiteral(" AND +e.Enroll_Date BETWEEN ? AND ?")
                                : QStringLiteral(" AND e.Enroll_Date BETWEEN ? AND ?"));
    s.params = {letterPattern(filter_.letter), filter_.from, filter_.to};
    switch (narrowing_) {
    case Narrowing::None:
        break;
    case Narrowing::Programme:
        s.where += QStringLiteral(" AND ") + idEqualsSql(d, QStringLiteral("e.Programme_Code"));
        s.params << filter_.programmeCode.trimmed();
        break;
    case Narrowing::Sankul:
        // One element per pairing of an enrolment with a screening summary of its
        // school that names the sankul, whatever the summary's letter and date.
        s.join = QStringLiteral(" JOIN Screened_School p ON ")
            + sameIdSql(d, QStringLiteral("p.School_ID"), QStringLiteral("e.School_ID"));
        // With this join, COUNT(*) and the sums in enrolments() count an enrolment once per
        // matching summary, while the IN subqueries in places() and the DISTINCT counts are
        // unaffected.
        s.where += QStringLiteral(" AND p.Sankul_ID = ?");
        s.params << filter_.sankulId;
        break;
    case Narrowing::Block:
        s.where += QStringLiteral(" AND e.Block_Code = ?");
        // blockParam throws before any statement runs when the block box holds no number.
        s.params << blockParam();
        break;
    }
    return s;
}

// The list, even an empty one, is kept in places_ and returned by reference on later calls; a
// throw leaves it unset, so the next call queries again.
const QList<Figures::Place> &Figures::places()
{
    if (places_)
        return *places_;
    const Dialect d = db_.dialect();
    QString sql;
    QVariantList params;
    switch (placesKind_) {
    case Places::AnganwadiCentres:
    case Places::ProgrammeSchools: {
        // The places named by the enrolments counted, each once, with its block.
        const Scope s = scope();
        const bool centres = placesKind_ == Places::AnganwadiCentres;
        // The IN subquery yields each place once, however many enrolments or sankul pairings name
        // it; both ids go through storedIdSql, so they are compared in the same form.
        sql = centres ? QStringLiteral("SELECT b.Block_Name, a.AW_ID, a.No_of_TAww FROM Anganwadi_Center a "
                                       "JOIN Block_Master b ON b.Block_Code = a.Block_Code "
                                       "WHERE %3 IN (SELECT %4 FROM Enroll_Master e%1 WHERE %2)")
                            .arg(s.join, s.where, storedIdSql(d, QStringLiteral("a.AW_ID")),
                                 storedIdSql(d, QStringLiteral("e.Center_ID")))
                      : QStringLiteral("SELECT b.Block_Name, s.SC_ID, s.No_of_TTeacher FROM School_Master s "
                                       "JOIN Block_Master b ON b.Block_Code = s.Block_Code "
                                       "WHERE %3 IN (SELECT %4 FROM Enroll_Master e%1 WHERE %2)")
                            .arg(s.join, s.where, storedIdSql(d, QStringLiteral("s.SC_ID")),
                                 storedIdSql(d, QStringLiteral("e.School_ID")));
        // The statement adds no placeholder of its own, so the scope's values are all it binds.
        params = s.params;
        break;
    }
    case Places::ScreeningSummaries:
        // Every summary of the letter, at any date; a school summarised twice
        // counts once as a school and twice in its teachers.
        sql = QStringLiteral("SELECT b.Block_Name, ss.School_ID, ss.No_ofT_teacher FROM Screened_School ss "
                             "JOIN School_Master s ON %1 "
                             "JOIN Block_Master b ON b.Block_Code = s.Block_Code WHERE %2")
                  .arg(sameIdSql(d, QStringLiteral("s.SC_ID"), QStringLiteral("ss.School_ID")),
                       letterEqualsSql(d, QStringLiteral("ss.Location_ID")));
        // No date range applies here, unlike roll(); the letter binds first and any narrowing
        // value after it, matching the clause order.
        params = {letterValue(filter_.letter)};
        if (narrowing_ == Narrowing::Sankul) {
            sql += QStringLiteral(" AND ss.Sankul_ID = ?");
            params << filter_.sankulId;
        } else if (narrowing_ == Narrowing::Block) {
            sql += QStringLiteral(" AND b.Block_Code = ?");
            params << blockParam();
        }
        break;
    }
    QList<Place> list;
    for (const QSqlRecord &r : db_.rows(sql, params))
        list.append({fieldText(r, 0), fieldText(r, 1), r.value(2)});
    places_ = list;
    return *places_;
}

// Groups places() by block key: for trained persons it sums each place's trained number, otherwise
// it counts distinct ids, so a place listed twice counts once. Blocks " Pune" and "PUNE" with
// schools S1, S1 and S2 give one figure, "pune", of 2; the figure carries the key, not the stored
// name.
QList<BlockFigure> Figures::blocks(What what)
{
    // Blocks that share a name form one group, whatever the letter case and the
    // blanks around the name; the groups follow in the order of their names.
    const bool trained = what == What::TrainedPersons;
    QString counted;
    QString persons = QStringLiteral("trained teachers");
    switch (placesKind_) {
    case Places::AnganwadiCentres:
        persons = QStringLiteral("trained anganwadi workers");
        counted = QStringLiteral("number of trained anganwadi workers of anganwadi centre %1");
        break;
    case Places::ProgrammeSchools: counted = QStringLiteral("number of trained teachers of school %1"); break;
    // The school stays "%1" so that counted.arg(p.id) below fills it in, as with the other two
    // texts.
    case Places::ScreeningSummaries: counted = summaryCount(QStringLiteral("trained teachers"), QStringLiteral("%1")); break;
    }
    QMap<QString, qint64> sums;
    QMap<QString, QSet<QString>> ids;
    for (const Place &p : places()) {
        const QString key = p.block.trimmed().toLower();
        if (trained)
            sums[key] = addCountText(sums.value(key), p.trained, counted.arg(p.id));
        else
            ids[key].insert(p.id);
    }
    QList<BlockFigure> out;
    if (trained) {
        // The breakdown's total row adds the blocks up in this order.
        qint64 total = 0;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            // The running total is then dropped: it makes a grand total past qint64 throw here,
            // naming the block, and value() later adds the same figures in the same order, so its
            // plain += reaches the same partial sums.
            total = addCountText(total, it.value(),
                                 QStringLiteral("number of %1 of block %2").arg(persons, it.key()));
            out.append({it.key(), it.value()});
        }
    } else {
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            out.append({it.key(), qint64(it.value().size())});
    }
    return out;
}

// Reads the summaries of the letter dated within the range and keeps each row raw for rollSum to
// parse; it is cached like places(). School and block are joined only for the block narrowing,
// which filters on b.Block_Code.
const QList<Figures::Roll> &Figures::roll()
{
    if (roll_)
        return *roll_;
    QString sql = QStringLiteral("SELECT ss.School_ID, ss.TNo_of_Boys, ss.TNo_of_Girls, ss.Screened_Boys, "
                                 "ss.Screened_Girls FROM Screened_School ss");
    QVariantList params;
    if (narrowing_ == Narrowing::Block)
        sql += QStringLiteral(" JOIN School_Master s ON %1 JOIN Block_Master b ON b.Block_Code = s.Block_Code")
                   .arg(sameIdSql(db_.dialect(), QStringLiteral("s.SC_ID"), QStringLiteral("ss.School_ID")));
    sql += QStringLiteral(" WHERE %1 AND ss.Screening_Date BETWEEN ? AND ?")
               .arg(letterEqualsSql(db_.dialect(), QStringLiteral("ss.Location_ID")));
    // Letter, from and to bind in the order of their placeholders; a narrowing value follows
    // because its clause is appended last.
    params << letterValue(filter_.letter) << filter_.from << filter_.to;
    if (narrowing_ == Narrowing::Sankul) {
        sql += QStringLiteral(" AND ss.Sankul_ID = ?");
        params << filter_.sankulId;
    } else if (narrowing_ == Narrowing::Block) {
        sql += QStringLiteral(" AND b.Block_Code = ?");
        params << blockParam();
    }
    QList<Roll> list;
    for (const QSqlRecord &r : db_.rows(sql, params))
        list.append({fieldText(r, 0), r.value(1), r.value(2), r.value(3), r.value(4)});
    roll_ = list;
    return *roll_;
}

// Each flag has its own slot, so the two calls RollMissed makes read the roll once. A summary of
// "10" boys and "12.5" girls adds 23.
qint64 Figures::rollSum(bool screened)
{
    std::optional<qint64> &slot = screened ? rollScreened_ : rollTotal_;
    if (slot)
        return *slot;
    qint64 sum = 0;
    for (const Roll &r : roll()) {
        if (screened) {
            sum = addCountText(sum, r.screenedBoys, summaryCount(QStringLiteral("boys screened"), r.school));
            sum = addCountText(sum, r.screenedGirls, summaryCount(QStringLiteral("girls screened"), r.school));
        } else {
            sum = addCountText(sum, r.boys, summaryCount(QStringLiteral("boys"), r.school));
            sum = addCountText(sum, r.girls, summaryCount(QStringLiteral("girls"), r.school));
        }
    }
    slot = sum;
    return sum;
}

// Counts in one pass: all enrolments, those screened by the screener, those not screened, those
// defected and screened by the screener, defected ones with no hospital record, and attended ones.
// The missed-examination column ignores screening status and screener.
const Figures::EnrolmentCounts &Figures::enrolments()
{
    if (enrolments_)
        return *enrolments_;
    const Scope s = scope();
    const QString sql =
        QStringLiteral("SELECT COUNT(*), "
                       "SUM(CASE WHEN e.Screened = 'Y' AND %4 THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN e.Screened = 'N' THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN e.Screened = 'Y' AND %4 AND e.Condition = 'D' "
                       "THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN e.Condition = 'D' AND NOT EXISTS (SELECT 1 FROM %1 h "
                       "WHERE h.Enroll_No = e.Enroll_No) THEN 1 ELSE 0 END), "
                       "SUM(CASE WHEN e.Attend = 'Y' THEN 1 ELSE 0 END) "
                       "FROM Enroll_Master e%2 WHERE %3")
            .arg(ExamTables::hospital().record, s.join, s.where,
                 idEqualsSql(db_.dialect(), QStringLiteral("e.Screened_By")));
    // The screener is bound twice, once for each %4, and before s.params because the SELECT list
    // comes before the WHERE clause.
    const QList<QSqlRecord> rows = db_.rows(sql, QVariantList{screener_.trimmed(), screener_.trimmed()} + s.params);
    EnrolmentCounts c;
    // An aggregate without GROUP BY returns one row even when nothing matches, with COUNT 0 and
    // NULL sums that number() turns into 0.
    if (!rows.isEmpty()) {
        const QSqlRecord &r = rows.first();
        c = {number(r.value(0)), number(r.value(1)), number(r.value(2)),
             number(r.value(3)), number(r.value(4)), number(r.value(5))};
    }
    enrolments_ = c;
    return *enrolments_;
}

// Each enrolment is joined to its records in the hospital or camp table, so the first column
// counts records whose enrolment is defected and the second those whose own eye condition is
// defected. The third, for the camp only, counts records of children with no hospital record; for
// the hospital it is the literal 0.
Figures::ExaminationCounts Figures::examinations(bool camp)
{
    std::optional<ExaminationCounts> &slot = camp ? campExams_ : hospitalExams_;
    if (slot)
        return *slot;
    const Scope s = scope();
    const ExamTables &t = camp ? ExamTables::camp() : ExamTables::hospital();
    // Records are counted, not children: a child examined twice counts twice.
    QString direct = QStringLiteral("0");
    if (camp)
        direct = QStringLiteral("SUM(CASE WHEN NOT EXISTS (SELECT 1 FROM %1 h WHERE h.Enroll_No = e.Enroll_No) "
                                "THEN 1 ELSE 0 END)")
                     .arg(ExamTables::hospital().record);
    const QString sql = QStringLiteral("SELECT SUM(CASE WHEN e.Condition = 'D' THEN 1 ELSE 0 END), "
                                       "SUM(CASE WHEN r.Eye_Condition = 'D' THEN 1 ELSE 0 END), %1 "
                                       "FROM Enroll_Master e%2 JOIN %3 r ON r.Enroll_No = e.Enroll_No WHERE %4")
                            .arg(direct, s.join, t.record, s.where);
    const QList<QSqlRecord> rows = db_.rows(sql, s.params);
    ExaminationCounts c;
    if (!rows.isEmpty())
        c = {number(rows.first().value(0)), number(rows.first().value(1)), number(rows.first().value(2))};
    slot = c;
    return c;
}

// Runs a grouped statement once per key and keeps the result in grouped_; the key alone identifies
// it, so callers must give different statements different keys. Column 0 is the code, read with
// toInt, and columns 1 and 2 are the two counts.
Figures::ByCode Figures::byCode(const QString &key, const QString &sql, const QVariantList &params)
{
    const auto found = grouped_.constFind(key);
    if (found != grouped_.cend())
        return *found;
    ByCode out;
    for (const QSqlRecord &r : db_.rows(sql, params))
        out.insert(r.value(0).toInt(), {number(r.value(1)), number(r.value(2))});
    grouped_.insert(key, out);
    return out;
}

// The third column is always 0 so both statements fit ByCode. Only the children's statement joins
// Category_Master and requires a confirmed defect, so entries also count diagnoses whose category
// the list lacks.
Figures::ByCode Figures::categories(bool camp, bool entries)
{
    const Scope s = scope();
    const ExamTables &t = camp ? ExamTables::camp() : ExamTables::hospital();
    // Entries: every diagnosis row of every record. Children: each child once per
    // category, among the records that confirm a defect, the category being one
    // the category list knows.
    const QString sql =
        entries ? QStringLiteral("SELECT dm.Category_Code, COUNT(*), 0 FROM Enroll_Master e%1 "
                                 "JOIN %2 r ON r.Enroll_No = e.Enroll_No "
                                 "JOIN %3 d ON d.Child_RecordNo = r.Child_RecordNo "
                                 "JOIN Diagnosis_Master dm ON dm.Diagnosis_Code = d.Diagnosis_Code "
                                 "WHERE %4 GROUP BY dm.Category_Code")
                      .arg(s.join, t.record, t.diagnosis, s.where)
                : QStringLiteral("SELECT dm.Category_Code, COUNT(DISTINCT e.Enroll_No), 0 FROM Enroll_Master e%1 "
                                 "JOIN %2 r ON r.Enroll_No = e.Enroll_No "
                                 "JOIN %3 d ON d.Child_RecordNo = r.Child_RecordNo "
                                 "JOIN Diagnosis_Master dm ON dm.Diagnosis_Code = d.Diagnosis_Code "
                                 "JOIN Category_Master c ON c.Category_Code = dm.Category_Code "
                                 "WHERE %4 AND r.Eye_Condition = 'D' GROUP BY dm.Category_Code")
                      .arg(s.join, t.record, t.diagnosis, s.where);
    return byCode(QStringLiteral("categories %1 %2").arg(camp).arg(entries), sql, s.params);
}

// The attended count uses COUNT DISTINCT over a CASE that yields NULL unless Attend is 'Y', and
// COUNT skips those NULLs. Entries fill the second count with 0.
Figures::ByCode Figures::treatments(bool camp, bool entries)
{
    const Scope s = scope();
    const ExamTables &t = camp ? ExamTables::camp() : ExamTables::hospital();
    const QString counted =
        entries ? QStringLiteral("COUNT(*), 0")
                : QStringLiteral("COUNT(DISTINCT e.Enroll_No), "
                                 "COUNT(DISTINCT CASE WHEN e.Attend = 'Y' THEN e.Enroll_No END)");
    const QString sql = QStringLiteral("SELECT tr.Treatment_Code, %1 FROM Enroll_Master e%2 "
                                       "JOIN %3 r ON r.Enroll_No = e.Enroll_No "
                                       "JOIN %4 tr ON tr.Child_RecordNo = r.Child_RecordNo "
                                       "WHERE %5 GROUP BY tr.Treatment_Code")
                            .arg(counted, s.join, t.record, t.treatment, s.where);
    return byCode(QStringLiteral("treatments %1 %2").arg(camp).arg(entries), sql, s.params);
}

// Sends each figure to the cached statement that holds it, so a report of many figures runs each
// statement once. Per-code figures look up f.code, and a code missing from the grouped result
// gives the default pair, so 0.
qint64 Figures::value(const Figure &f)
{
    switch (f.what) {
    case What::PlacesCovered:
    case What::TrainedPersons: {
        qint64 total = 0;
        for (const BlockFigure &b : blocks(f.what))
            total += b.total;
        return total;
    }
    case What::Enrolled: return enrolments().enrolled;
    case What::ScreenedBy: return enrolments().screenedBy;
    case What::NotScreened: return enrolments().notScreened;
    case What::DefectedBy: return enrolments().defectedBy;
    case What::MissedExamination: return enrolments().missedExamination;
    case What::Attended: return enrolments().attended;
    case What::RollTotal: return rollSum(false);
    case What::RollScreened: return rollSum(true);
    case What::RollMissed: {
        qint64 missed = 0;
        // Only overflow throws; a roll whose screened sum exceeds its total gives a negative
        // count.
        if (__builtin_sub_overflow(rollSum(false), rollSum(true), &missed))
            throw AppError(GenericFailure, QStringLiteral("The number of children on the roll less those screened "
                                                          "is past the largest count."));
        return missed;
    }
    case What::Examined: return examinations(false).examined;
    case What::Confirmed: return examinations(false).confirmed;
    case What::CampExamined: return examinations(true).examined;
    case What::CampDirect: return examinations(true).direct;
    case What::CampConfirmed: return examinations(true).confirmed;
    case What::DiagnosisEntries: return categories(false, true).value(f.code).first;
    case What::ConfirmedChildren: return categories(false, false).value(f.code).first;
    case What::CampConfirmedChildren: return categories(true, false).value(f.code).first;
    case What::TreatmentEntries: return treatments(false, true).value(f.code).first;
    case What::TreatedChildren: return treatments(false, false).value(f.code).first;
    case What::TreatedAndAttended: return treatments(false, false).value(f.code).second;
    case What::CampTreatedChildren: return treatments(true, false).value(f.code).first;
    }
    // Reached only for a What value that none of the cases above names.
    return 0;
}

} // namespace tamberlo::consolidated
