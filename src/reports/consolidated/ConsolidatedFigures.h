#pragma once

#include "common/db/Db.h"
#include "reports/consolidated/ConsolidatedSheets.h"
#include "reports/consolidated/ConsolidatedTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace tamberlo::consolidated {

// What a figure of a consolidated sheet counts. Figures that take a code (a
// diagnosis category, a treatment) carry it beside.
enum class What {
    // Breakdowns by block, and their totals: the places covered and their trained persons.
    PlacesCovered,
    TrainedPersons,
    // Enrolments of the period and the letter (narrowed as the sheet says).
    Enrolled,
    ScreenedBy,        // screened by the sheet's screener
    NotScreened,       // not screened, by whoever
    DefectedBy,        // found with a defect by the sheet's screener
    MissedExamination, // found with a defect, and no hospital examination record at all
    Attended,          // turned up at the hospital
    // The school screening summaries of the period: children on the roll, screened,
    // and the difference.
    RollTotal,
    RollScreened,
    RollMissed,
    // Examination records (one per record) of those enrolments, at the hospital
    // and at the camps.
    Examined,  // of children found with a defect at screening
    Confirmed, // the record confirms a defect
    CampExamined,
    CampDirect, // camp records of children without any hospital record
    CampConfirmed,
    // Per diagnosis category: diagnosis rows of the hospital records; children
    // confirmed with a defect and a diagnosis of the category.
    DiagnosisEntries,
    ConfirmedChildren,
    CampConfirmedChildren,
    // Per treatment code: treatment rows of the hospital records; children with
    // the treatment, and those of them who turned up at the hospital.
    TreatmentEntries,
    TreatedChildren,
    TreatedAndAttended,
    CampTreatedChildren,
};

struct Figure
{
    What what;
    int code = 0;
};

// How a sheet narrows its figures beyond the period and the letter.
enum class Narrowing {
    None,
    Programme, // enrolments of the chosen programme
    Sankul,    // enrolments paired with their school's screening summaries of the sankul
    Block,     // enrolments of the block; summaries of the block's schools
};

// Which places the first two breakdowns count.
enum class Places {
    AnganwadiCentres,   // centres named by the enrolments
    ProgrammeSchools,   // schools named by the enrolments
    ScreeningSummaries, // schools with a screening summary of the letter, at any date
};

// The figures of one sheet run. Each figure comes from a statement that answers a
// group of figures at once (the enrolment counts, the examination counts, the
// categories, the treatments, the places, the summaries of the period); a group's
// statement runs when the first of its figures is asked for, and once.
class Figures
{
public:
    Figures(const Db &db, const ConsolidatedFilter &filter, Narrowing narrowing, Places places,
            const QString &screener);

    qint64 value(const Figure &f);
    QList<BlockFigure> blocks(What what);

private:
    // The enrolments counted, as the FROM and WHERE parts of a statement over
    // Enroll_Master e, with their parameters.
    struct Scope
    {
        QString join;
        QString where;
        QVariantList params;
    };
    Scope scope() const;
    QVariant blockParam() const;

    // The places of the breakdowns: block name, identifier, trained-person count text.
    struct Place
    {
        QString block, id;
        QVariant trained;
    };
    const QList<Place> &places();

    struct Roll
    {
        QString school;
        QVariant boys, girls, screenedBoys, screenedGirls;
    };
    const QList<Roll> &roll();
    qint64 rollSum(bool screened);

    struct EnrolmentCounts
    {
        qint64 enrolled = 0, screenedBy = 0, notScreened = 0, defectedBy = 0, missedExamination = 0,
               attended = 0;
    };
    const EnrolmentCounts &enrolments();

    struct ExaminationCounts
    {
        qint64 examined = 0, confirmed = 0, direct = 0;
    };
    ExaminationCounts examinations(bool camp);

    // Per code: the one or two figures of a grouped statement.
    using ByCode = QHash<int, std::pair<qint64, qint64>>;
    ByCode byCode(const QString &key, const QString &sql, const QVariantList &params);
    ByCode categories(bool camp, bool entries);
    ByCode treatments(bool camp, bool entries);

    Db db_;
    ConsolidatedFilter filter_;
    Narrowing narrowing_;
    Places placesKind_;
    QString screener_;

    std::optional<QList<Place>> places_;
    std::optional<QList<Roll>> roll_;
    std::optional<qint64> rollTotal_, rollScreened_;
    std::optional<EnrolmentCounts> enrolments_;
    std::optional<ExaminationCounts> hospitalExams_, campExams_;
    QHash<QString, ByCode> grouped_;
};

// A count held as text (the registers' and the masters' counts): blanks around it
// do not count, an empty text or none adds nothing, a decimal fraction is rounded
// to the nearest whole number (a half away from zero). Any other text stops the
// sheet with an error that says which count of which place it is.
qint64 countText(const QVariant &text, const QString &what);

// A sum of such counts: one that would leave the range of a count stops the sheet
// with an error that says which count took it there, never a wrapped total.
qint64 addCountText(qint64 sum, const QVariant &text, const QString &what);

} // namespace tamberlo::consolidated
