/*
 * Fills a database with a reproducible synthetic district for the benchmark: geography, vision and
 * screening centres, schools, anganwadi centres and their trained persons, screening summaries,
 * diagnoses and then the enrolments. Records draws each enrolment's screening, examination,
 * diagnosis and treatment rows, and also writes the hospital's medical-record and ICD rows when a
 * hospital connection is open. Bulk rows pass through BatchInsert, which writes them a hundred at
 * a time and needs flush() for the rest. Three fixed-seed Random streams feed enrolments, extras
 * and records separately, so more draws from one leave the others unchanged.
 */
#include "Generator.h"

#include "common/Settings.h"
#include "common/db/ExamTables.h"
#include "common/db/RunningNumbers.h"

#include <QDate>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdlib>
#include <vector>

namespace tamberlo::bench {

namespace {

// A small linear congruential generator: the same sequence on every machine.
class Random
{
public:
    explicit Random(quint64 seed) : x_(seed) {}
    quint32 next()
    {
        // The state advances on every call; the result is the top 31 bits of the 64-bit state.
        x_ = x_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(x_ >> 33);
    }
    // n must be positive; below(10), for example, yields 0 to 9.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint64 x_;
};

constexpr std::array FirstNames = {
    "AARAV", "ADITI", "AKASH", "ANANYA", "ANIL", "ARJUN", "ASHA", "BHAVNA", "CHETAN", "DEEPA",
    "DEV", "DIVYA", "GANESH", "GEETA", "HARI", "ISHA", "JAYA", "KAVYA", "KIRAN", "LATA",
    "MADHU", "MEERA", "MOHAN", "NEHA", "NIKHIL", "OM", "POOJA", "PRIYA", "RAHUL", "RAVI",
    "RITA", "SACHIN", "SANJAY", "SEEMA", "SHIVA", "SUNITA", "TARA", "UMA", "VIJAY", "ZOYA"};
constexpr std::array Surnames = {
    "PATIL", "JADHAV", "KULKARNI", "DESHMUKH", "PAWAR", "SHINDE", "MORE", "GAIKWAD", "KALE",
    "JOSHI", "CHAVAN", "MANE", "SALUNKHE", "BHOSALE", "KADAM", "NAIK", "SAWANT", "THORAT",
    "WAGH", "YADAV", "GHORPADE", "LONDHE", "MALI", "RANE", "SHETTY", "HEGDE", "RAO", "REDDY",
    "NAIR", "IYER"};

constexpr std::array Occupations = {
    "FARMER", "LABOURER", "DRIVER", "SHOPKEEPER", "TAILOR", "MASON", "TEACHER", "CLERK",
    "FISHERMAN", "WEAVER", "CARPENTER", "HOUSEWIFE"};

// The diagnoses of the district over the six categories, each with the code the
// hospital records it under; `weight` is how often it is made per thousand.
struct DiagnosisSeed
{
    const char *name;
    int category;
    const char *icd;
    const char *icdDescription;
    int weight;
};
constexpr std::array Diagnoses = {
    DiagnosisSeed{"MYOPIA", 1, "H52.1", "MYOPIA", 400},
    DiagnosisSeed{"HYPERMETROPIA", 1, "H52.0", "HYPERMETROPIA", 130},
    DiagnosisSeed{"ASTIGMATISM", 1, "H52.2", "ASTIGMATISM", 140},
    DiagnosisSeed{"ANISOMETROPIA", 1, "H52.3", "ANISOMETROPIA AND ANISEIKONIA", 30},
    DiagnosisSeed{"CONGENITAL CATARACT", 2, "Q12.0", "CONGENITAL CATARACT", 15},
    DiagnosisSeed{"DEVELOPMENTAL CATARACT", 2, "H26.0", "INFANTILE AND JUVENILE CATARACT", 20},
    DiagnosisSeed{"TRAUMATIC CATARACT", 2, "H26.1", "TRAUMATIC CATARACT", 10},
    DiagnosisSeed{"ESOTROPIA", 3, "H50.0", "CONVERGENT CONCOMITANT STRABISMUS", 45},
    DiagnosisSeed{"EXOTROPIA", 3, "H50.1", "DIVERGENT CONCOMITANT STRABISMUS", 35},
    DiagnosisSeed{"BITOT'S SPOT", 4, "E50.1", "VITAMIN A DEFICIENCY WITH BITOT SPOT", 20},
    DiagnosisSeed{"NIGHT BLINDNESS", 4, "E50.5", "VITAMIN A DEFICIENCY WITH NIGHT BLINDNESS", 10},
    DiagnosisSeed{"CONJUNCTIVAL XEROSIS", 4, "E50.0", "VITAMIN A DEFICIENCY WITH CONJUNCTIVAL XEROSIS", 10},
    DiagnosisSeed{"ALLERGIC CONJUNCTIVITIS", 5, "H10.1", "ACUTE ATOPIC CONJUNCTIVITIS", 50},
    DiagnosisSeed{"CHALAZION", 5, "H00.1", "CHALAZION", 25},
    DiagnosisSeed{"AMBLYOPIA", 5, "H53.0", "AMBLYOPIA EX ANOPSIA", 35},
    DiagnosisSeed{"CORNEAL OPACITY", 5, "H17.9", "CORNEAL SCAR AND OPACITY, UNSPECIFIED", 10},
    DiagnosisSeed{"CONGENITAL PTOSIS", 6, "Q10.0", "CONGENITAL PTOSIS", 15},
};
// What the hospital records for its other, mostly adult, patients.
constexpr std::array OtherIcd = {
    std::pair{"H25.9", "SENILE CATARACT, UNSPECIFIED"},
    std::pair{"H40.1", "PRIMARY OPEN-ANGLE GLAUCOMA"},
    std::pair{"H52.4", "PRESBYOPIA"},
    std::pair{"H11.0", "PTERYGIUM"},
    std::pair{"H36.0", "DIABETIC RETINOPATHY"},
};

// A power of a quarter-dioptre count, as the pick lists write it.
QString power(int quarters)
{
    // A count of quarters becomes dioptres with two decimals: -6 gives "-1.50", 5 gives "+1.25",
    // and 0 gives "0.00" without a sign.
    const QString magnitude = QString::number(std::abs(quarters) / 4.0, 'f', 2);
    if (quarters == 0)
        return magnitude;
    return (quarters < 0 ? QStringLiteral("-") : QStringLiteral("+")) + magnitude;
}

constexpr std::array Acuities = {"6/6", "6/9", "6/12", "6/18", "6/24", "6/36", "6/60"};

// Inserts many rows, a hundred to a statement; the statement for a full batch is
// prepared once. The rows of a last, partial batch wait for flush().
class BatchInsert
{
public:
    static constexpr int Rows = 100;

    // Prepares the full-batch statement up front and throws DbError if the database refuses it.
    BatchInsert(const Db &db, QString head, int columns)
        : db_(db), head_(std::move(head)), columns_(columns), full_(db.database())
    {
        if (!full_.prepare(statement(Rows)))
            throw DbError::fromSql(full_.lastError());
    }

    // Each row must hold exactly `columns` values. Values are kept in one flat list, so a short or
    // long row shifts the columns of every later row. At Rows rows the buffer is bound by position
    // to the prepared statement, executed and emptied.
    void add(const QVariantList &row)
    {
        values_ << row;
        if (values_.size() == qsizetype(columns_) * Rows) {
            // As Db binds them: a null text is empty text, only QVariant() is NULL.
            for (int i = 0; i < values_.size(); ++i) {
                const QVariant &v = values_.at(i);
                if (v.typeId() == QMetaType::QString && v.toString().isNull())
                    full_.bindValue(i, QStringLiteral(""));
                else
                    full_.bindValue(i, v);
            }
            if (!full_.exec())
                throw DbError::fromSql(full_.lastError());
            values_.clear();
        }
    }

    void flush()
    {
        if (values_.isEmpty())
            return;
        // The remainder goes through a statement built for its own row count rather than the
        // prepared one; 250 two-column rows, for example, end with a 50-row statement.
        db_.exec(statement(int(values_.size()) / columns_), values_);
        values_.clear();
    }

private:
    // With 2 columns and 3 rows this gives head + " VALUES (?,?),(?,?),(?,?)".
    QString statement(int rows) const
    {
        const QString one = QLatin1Char('(') + QStringList(columns_, QStringLiteral("?")).join(QLatin1Char(','))
            + QLatin1Char(')');
        return head_ + QStringLiteral(" VALUES ") + QStringList(rows, one).join(QLatin1Char(','));
    }

    const Db &db_;
    QString head_;
    int columns_;
    QSqlQuery full_;
    QVariantList values_;
};

} // namespace

// True if either enrolments or vision centres exist.
bool hasData(const Db &db)
{
    return db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM Enroll_Master")).toLongLong() > 0
        || db.requiredScalar(QStringLiteral("SELECT COUNT(*) FROM Vision_Center")).toLongLong() > 0;
}

// Empties the examination tables before the masters, all in one transaction on db. The hospital
// tables are cleared in a transaction of their own, and only when that connection is open.
void clear(const Db &db, const Db &hospital)
{
    Db::Transaction t(db);
    const ExamTables &oa = ExamTables::hospital();
    const ExamTables &os = ExamTables::camp();
    for (const QString &table : {oa.treatment, oa.diagnosis, oa.record, os.treatment, os.diagnosis, os.record})
        db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    for (const char *table : {"Enroll_Master", "Screened_School", "TPerson_Master", "Diagnosis_Master",
                              "School_Master", "Anganwadi_Center", "Center_Master1", "Vision_Center",
                              "Sankul_Master", "Block_Master", "District_Master", "State_Master",
                              "Country_Master"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    t.commit();
    if (hospital.isOpen()) {
        Db::Transaction h(hospital);
        hospital.exec(QStringLiteral("DELETE FROM medical_record_dtl"));
        hospital.exec(QStringLiteral("DELETE FROM icd_code_master"));
        h.commit();
    }
}

// Without a [hospital] group in the settings file there is no hospital; otherwise its connection
// settings come from the full application settings.
std::optional<ConnectionSettings> namedHospital(const QString &settingsPath)
{
    if (!QSettings(settingsPath, QSettings::IniFormat).childGroups().contains(QStringLiteral("hospital")))
        return std::nullopt;
    return AppSettings::load(settingsPath).hospital;
}

namespace {

// The examination and screening side of the district, drawn from a stream of
// its own so that the enrolments stay what they were.
class Records
{
public:
    // The column counts must match the rows examine() builds. There are twelve common values, two
    // more (sankul and school) for the camp table, and one more where the table has a coded-by
    // column.
    Records(const Db &db, const Db &hospital, const std::vector<qint64> &diagnosisCodes)
        : db_(db), hospital_(hospital), codes_(diagnosisCodes),
          oaRecord_(db, recordHead(ExamTables::hospital()), 13),
          oaDiagnosis_(db, diagnosisHead(ExamTables::hospital()), 2),
          oaTreatment_(db, treatmentHead(ExamTables::hospital()), 3),
          osRecord_(db, recordHead(ExamTables::camp()), 14),
          osDiagnosis_(db, diagnosisHead(ExamTables::camp()), 2),
          osTreatment_(db, treatmentHead(ExamTables::camp()), 3)
    {
        // The weights sum to 1000, the range diagnosisIndex() draws over.
        for (const DiagnosisSeed &d : Diagnoses)
            totalWeight_ += d.weight;
        // Hospital rows are written only when the hospital connection is open; otherwise mrd_
        // stays empty and the hospital methods return early.
        if (hospital_.isOpen())
            mrd_.emplace(hospital_, QStringLiteral("INSERT INTO medical_record_dtl (mr_no, icd_code)"), 2);
    }

    // Screens, examines and follows one child; returns the enrolment's
    // screening and attendance columns.
    QVariantList child(const QString &enrollNo, QChar letter, const QDate &enrolled, const QString &school,
                       qint64 sankul)
    {
        // About 15 in 100 children are not screened. They get "N" and twelve nulls, the same
        // thirteen columns as the screened return.
        if (random_.below(100) >= 85)
            return {QStringLiteral("N"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                    QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        const bool defected = random_.below(10) == 0;
        // Screening falls 0 to 45 days after enrolment.
        const QDate screened = enrolled.addDays(random_.below(46));
        const QString by = screener(letter);
        const QString preExam = pick({"NO", "NO", "NO", "YES", ""});
        const QString occupation = QLatin1String(Occupations[size_t(random_.below(int(Occupations.size())))]);
        const QString card = pick({"BPL", "APL", "", "BPL"});
        const QString vc = random_.below(3) ? QStringLiteral("Y") : QStringLiteral("N");
        const QString screenerName = personName();
        // Only defective children are referred anywhere. Children at the hospital ('H') always go
        // to the eye hospital; others go there one time in three, or else to one of vision centres
        // 1 to 20. The extra draw is skipped for 'H', so the stream's position depends on the
        // letter.
        const QString referTo = defected ? (letter == QLatin1Char('H') || random_.below(3) == 0
                                                ? QStringLiteral("EYE HOSPITAL")
                                                : QStringLiteral("VISION CENTRE %1").arg(1 + random_.below(20)))
                                         : QString();

        bool referred = false;
        // Eight in ten defective children get a hospital examination. School children get a camp
        // examination one time in four if defective, and one in a hundred otherwise. Both may
        // happen, and either can refer.
        if (defected && random_.below(10) < 8)
            referred |= examine(ExamTables::hospital(), enrollNo, screened, true, school, sankul);
        if (!school.isEmpty() && random_.below(100) < (defected ? 25 : 1))
            referred |= examine(ExamTables::camp(), enrollNo, screened, defected, school, sankul);

        QVariant attend, mrNo;
        // Six in ten referred children attend; medical-record numbers run from 200001 in the order
        // of attendance.
        if (referred && random_.below(10) < 6) {
            attend = QStringLiteral("Y");
            mrNo = QString::number(200000 + ++attended_);
            hospitalRecords(mrNo.toString());
        }
        return {QStringLiteral("Y"), by, defected ? QStringLiteral("D") : QStringLiteral("N"), screened, preExam,
                occupation, card, vc, screenerName, referTo, QStringLiteral("1"), attend, mrNo};
    }

    // Writes what is still batched, sets the record counters past the numbers
    // used, and adds the hospital's other patients and its diagnosis codes.
    void finish()
    {
        oaRecord_.flush();
        oaDiagnosis_.flush();
        oaTreatment_.flush();
        osRecord_.flush();
        osDiagnosis_.flush();
        osTreatment_.flush();
        // oaNo_ and osNo_ already hold the next unused record numbers, since examine()
        // post-increments them from 1.
        db_.exec(QStringLiteral("UPDATE Running_Number SET Control_Value = ? WHERE RNControl_Code = ?"),
                 {oaNo_, ExamTables::hospital().counter});
        db_.exec(QStringLiteral("UPDATE Running_Number SET Control_Value = ? WHERE RNControl_Code = ?"),
                 {osNo_, ExamTables::camp().counter});
        if (!mrd_)
            return;
        // Adds two unrelated patients per attended child, numbered from 500000, each with one of
        // the other ICD codes.
        for (int p = 0; p < 2 * attended_; ++p)
            mrd_->add({QString::number(500000 + p),
                       QLatin1String(OtherIcd[size_t(random_.below(int(OtherIcd.size())))].first)});
        mrd_->flush();
        // The ICD master lists both the children's codes and the other patients' codes, 22 rows.
        BatchInsert icd(hospital_, QStringLiteral("INSERT INTO icd_code_master (icd_code, icd_description)"), 2);
        for (const DiagnosisSeed &d : Diagnoses)
            icd.add({QLatin1String(d.icd), QLatin1String(d.icdDescription)});
        for (const auto &[code, description] : OtherIcd)
            icd.add({QLatin1String(code), QLatin1String(description)});
        icd.flush();
    }

private:
    static QString recordHead(const ExamTables &t)
    {
        return QStringLiteral("INSERT INTO %1 (%2)").arg(t.record, t.recordColumns().join(QStringLiteral(", ")));
    }
    static QString diagnosisHead(const ExamTables &t)
    {
        return QStringLiteral("INSERT INTO %1 (Child_RecordNo, Diagnosis_Code)").arg(t.diagnosis);
    }
    static QString treatmentHead(const ExamTables &t)
    {
        return QStringLiteral("INSERT INTO %1 (Child_RecordNo, Treatment_Code, Remark)").arg(t.treatment);
    }

    // An entry may repeat to weight it; {"NO","NO","NO","YES",""} gives NO three times in five.
    QString pick(std::initializer_list<const char *> texts)
    {
        return QLatin1String(texts.begin()[random_.below(int(texts.size()))]);
    }

    QString personName()
    {
        const char *first = FirstNames[size_t(random_.below(int(FirstNames.size())))];
        const char *last = Surnames[size_t(random_.below(int(Surnames.size())))];
        return QStringLiteral("%1 %2").arg(QLatin1String(first), QLatin1String(last));
    }

    // Teachers screen at schools, anganwadi workers at their centres; the
    // ophthalmic assistant screens everywhere, most at the hospital and the
    // vision centres.
    QString screener(QChar letter)
    {
        // r runs from 0 to 9. At a school ('S'), r of 0 to 7 gives a teacher and 8 or 9 the
        // ophthalmic assistant. Letters other than S, A and V take the default split.
        const int r = random_.below(10);
        switch (letter.unicode()) {
        case 'S': return r < 8 ? QStringLiteral("T") : QStringLiteral("OA");
        case 'A': return r < 8 ? QStringLiteral("AWW") : QStringLiteral("OA");
        case 'V': return r < 6 ? QStringLiteral("OA") : QStringLiteral("T");
        default: return r < 7 ? QStringLiteral("OA") : (r < 9 ? QStringLiteral("T") : QStringLiteral("AWW"));
        }
    }

    // Walks the cumulative weights. An r of 450 passes MYOPIA (400) and leaves 50, which falls
    // under HYPERMETROPIA's 130, giving index 1. The fallback 0 is reached only if the weights and
    // totalWeight_ disagree.
    int diagnosisIndex()
    {
        int r = random_.below(totalWeight_);
        for (size_t i = 0; i < Diagnoses.size(); ++i) {
            if (r < Diagnoses[i].weight)
                return int(i);
            r -= Diagnoses[i].weight;
        }
        return 0;
    }

    // One examination record with its diagnoses and treatments; whether it refers
    // the child to the eye hospital.
    bool examine(const ExamTables &t, const QString &enrollNo, const QDate &screened, bool defected,
                 const QString &school, qint64 sankul)
    {
        const bool camp = t.hasCampPlace;
        // Camp and hospital records are numbered separately.
        const qint64 no = camp ? osNo_++ : oaNo_++;
        // The examination falls 3 to 60 days after screening.
        const QDate date = screened.addDays(3 + random_.below(58));
        // A diagnosis is confirmed for 88 in 100 defective children and 20 in 100 others.
        const bool confirmed = random_.below(100) < (defected ? 88 : 20);

        std::vector<int> found;
        if (confirmed) {
            found.push_back(diagnosisIndex());
            // A second diagnosis is drawn one time in four and dropped when it repeats the first,
            // so found holds distinct indices.
            if (random_.below(4) == 0) {
                const int second = diagnosisIndex();
                if (second != found.front())
                    found.push_back(second);
            }
        }
        // The first diagnosis alone decides whether the examination is refractive.
        const bool refractive = !found.empty() && Diagnoses[size_t(found.front())].category == 1;

        // Refraction: powers for a refractive error, else the acuity alone.
        QStringList eyes;
        for (int eye = 0; eye < 2; ++eye) {
            if (refractive) {
                // Each eye gets four values, in the order sphere, cylinder, axis, acuity.
                // Hypermetropia gets a plus sphere of 1 to 16 quarters (+0.25 to +4.00); any other
                // refractive error gets a minus sphere of 1 to 24 (-0.25 to -6.00).
                const int sph = Diagnoses[size_t(found.front())].icd == QLatin1String("H52.0")
                    ? 1 + random_.below(16)
                    : -(1 + random_.below(24));
                // A cylinder is drawn one time in three.
                const int cyl = random_.below(3) == 0 ? -(1 + random_.below(12)) : 0;
                // The axis goes in steps of five from 0 to 180, and is empty when there is no
                // cylinder. The acuity index starts at 1, so a refractive eye never reads 6/6.
                eyes << power(sph) << power(cyl) << (cyl ? QString::number(5 * random_.below(37)) : QString())
                     << QLatin1String(Acuities[size_t(1 + random_.below(6))]);
            } else {
                // Without refraction only acuity is set: any of the seven for a confirmed finding,
                // and 6/6 or 6/9 otherwise.
                eyes << QString() << QString() << QString()
                     << QLatin1String(Acuities[size_t(confirmed ? random_.below(7) : random_.below(2))]);
            }
        }

        QVariantList row{no, enrollNo};
        // Camp tables carry the sankul and school right after the enrolment number.
        if (camp)
            row << sankul << school;
        row << eyes.at(0) << eyes.at(1) << eyes.at(2) << eyes.at(3) << eyes.at(4) << eyes.at(5) << eyes.at(6)
            << eyes.at(7) << date << (confirmed ? QStringLiteral("D") : QStringLiteral("N"));
        if (t.hasCodedBy)
            row << QString::number(1 + random_.below(2));
        (camp ? osRecord_ : oaRecord_).add(row);
        for (const int d : found)
            (camp ? osDiagnosis_ : oaDiagnosis_).add({no, codes_[size_t(d)]});

        // Treatments: spectacles (paid or free) for refractive errors, referral
        // for what the camp or the vision centre cannot treat, advice otherwise.
        std::vector<std::pair<int, QVariant>> given;
        if (refractive) {
            const int r = random_.below(10);
            // The spectacles' remark is P for r of 0 to 3, F for 4 to 8, and null for 9.
            given.emplace_back(2, r < 4 ? QVariant(QStringLiteral("P"))
                                  : r < 9 ? QVariant(QStringLiteral("F")) : QVariant());
            if (random_.below(5) == 0)
                given.emplace_back(random_.below(2) ? 6 : 7, QVariant());
        } else if (confirmed) {
            const int category = Diagnoses[size_t(found.front())].category;
            // Categories 2, 3 and 6 get code 4 eight times in ten, which counts as a referral
            // below, and code 5 otherwise.
            if (category == 2 || category == 3 || category == 6)
                given.emplace_back(random_.below(10) < 8 ? 4 : 5, QVariant());
            else
                given.emplace_back(std::array{1, 1, 3, 7}[size_t(random_.below(4))], QVariant());
            if (random_.below(4) == 0)
                given.emplace_back(camp ? 3 : 6, QVariant());
        } else {
            given.emplace_back(random_.below(2) ? 6 : 7, QVariant());
        }
        bool referred = false;
        for (const auto &[code, remark] : given) {
            (camp ? osTreatment_ : oaTreatment_).add({no, code, remark});
            // Only code 4 refers, so refractive and unconfirmed examinations never refer.
            referred = referred || code == 4;
        }
        // The referring examination's diagnoses wait for hospitalRecords(); a later referring
        // examination of the same child replaces them.
        if (referred)
            referredDiagnoses_ = found;
        return referred;
    }

    // The hospital's diagnoses under a child's new medical-record number; one in
    // four is kept padded with blanks, as older records are.
    void hospitalRecords(const QString &mrNo)
    {
        if (!mrd_)
            return;
        // attended_ has already been incremented for this child, so every fourth attendance is
        // padded, starting with 200004, which is stored with four trailing spaces.
        const QString stored = attended_ % 4 == 0 ? mrNo + QStringLiteral("    ") : mrNo;
        // When no diagnoses are waiting, one is drawn from the weights, so each attended child
        // gets at least one hospital row.
        if (referredDiagnoses_.empty())
            referredDiagnoses_.push_back(diagnosisIndex());
        for (const int d : referredDiagnoses_)
            mrd_->add({stored, QLatin1String(Diagnoses[size_t(d)].icd)});
        // Cleared so the next referral starts from an empty list.
        referredDiagnoses_.clear();
    }

    const Db &db_;
    const Db &hospital_;
    const std::vector<qint64> &codes_;
    // A stream of its own, so record draws do not shift the enrolment stream in generate().
    Random random_{20250202};
    int totalWeight_ = 0;
    qint64 oaNo_ = 1, osNo_ = 1;
    int attended_ = 0;
    std::vector<int> referredDiagnoses_;
    BatchInsert oaRecord_, oaDiagnosis_, oaTreatment_, osRecord_, osDiagnosis_, osTreatment_;
    std::optional<BatchInsert> mrd_;
};

} // namespace

void generate(const Db &db, int children, const Db &hospital)
{
    // Enrolments draw from random; persons, summaries and other extras draw from extra, so more
    // draws from one leave the other's sequence unchanged.
    Random random(20250101);
    Random extra(20250303);
    // Everything is written in one transaction per database, and nothing is committed until the
    // end.
    Db::Transaction t(db);
    std::optional<Db::Transaction> h;
    if (hospital.isOpen())
        h.emplace(hospital);

    const qint64 country = db.insertReturningKey(
        QStringLiteral("INSERT INTO Country_Master (Country_Name) VALUES (?)"), {QStringLiteral("INDIA")},
        QStringLiteral("Country_Code"));
    const qint64 state = db.insertReturningKey(
        QStringLiteral("INSERT INTO State_Master (State_Name, Country_Code) VALUES (?, ?)"),
        {QStringLiteral("STATE ONE"), country}, QStringLiteral("State_Code"));
    std::vector<std::pair<qint64, qint64>> blocks; // block, district
    std::vector<qint64> sankuls;
    // Two districts of five blocks of four sankuls give 10 blocks and 40 sankuls, in insertion
    // order.
    for (int d = 1; d <= 2; ++d) {
        const qint64 district = db.insertReturningKey(
            QStringLiteral("INSERT INTO District_Master (District_Name, State_Code) VALUES (?, ?)"),
            {QStringLiteral("DISTRICT %1").arg(d), state}, QStringLiteral("District_Code"));
        for (int b = 1; b <= 5; ++b) {
            const qint64 block = db.insertReturningKey(
                QStringLiteral("INSERT INTO Block_Master (Block_Name, District_Code) VALUES (?, ?)"),
                {QStringLiteral("BLOCK %1-%2").arg(d).arg(b), district}, QStringLiteral("Block_Code"));
            blocks.emplace_back(block, district);
            for (int s = 1; s <= 4; ++s)
                sankuls.push_back(db.insertReturningKey(
                    QStringLiteral("INSERT INTO Sankul_Master (Sankul_Name, Block_Code) VALUES (?, ?)"),
                    {QStringLiteral("SANKUL %1-%2-%3").arg(d).arg(b).arg(s), block}, QStringLiteral("Sankul_ID")));
        }
    }

    // Creates vision centres VC1 to VC20; v % 10 spreads them over the blocks, putting VC10 and
    // VC20 in the first.
    for (int v = 1; v <= 20; ++v)
        db.exec(QStringLiteral("INSERT INTO Vision_Center (VC_ID, VC_Name, Block_Code) VALUES (?, ?, ?)"),
                {QStringLiteral("VC%1").arg(v), QStringLiteral("VISION CENTRE %1").arg(v, 3, 10, QLatin1Char('0')),
                 blocks[size_t(v % blocks.size())].first});
    std::vector<qint64> centres; // centre c + 1 lies in sankul c + 1
    // Screening centre c takes sankul c, so centres[i] and sankuls[i] correspond.
    for (int c = 1; c <= 40; ++c)
        centres.push_back(db.insertReturningKey(
            QStringLiteral("INSERT INTO Center_Master1 (Center_Name, Sankul_ID, Programme_Code) VALUES (?, ?, ?)"),
            {QStringLiteral("SCREENING CENTRE %1").arg(c, 3, 10, QLatin1Char('0')), sankuls[size_t(c - 1)],
             QStringLiteral("Pembrel2016")},
            QStringLiteral("Center_ID")));
    {
        BatchInsert schools(db, QStringLiteral("INSERT INTO School_Master (SC_ID, SC_Name, Block_Code, "
                                               "No_of_TTeacher, Programme_Code, Center_ID)"), 6);
        // School s lies in block s % 10 and under centre s % 40; school 41, for example, is under
        // centres[1].
        for (int s = 1; s <= 400; ++s)
            schools.add({QStringLiteral("SC%1").arg(s), QStringLiteral("SCHOOL %1").arg(s, 3, 10, QLatin1Char('0')),
                         blocks[size_t(s % blocks.size())].first, QStringLiteral("5"), QStringLiteral("Pembrel2016"),
                         centres[size_t(s % centres.size())]});
        schools.flush();
    }
    // Uses the school's centre index, s % 40, so a school's sankul is its centre's sankul; school
    // 41 gets sankuls[1].
    const auto schoolSankul = [&](int s) { return sankuls[size_t(s % centres.size())]; };

    // Anganwadi centres, and the persons trained at schools and centres.
    {
        BatchInsert aw(db, QStringLiteral("INSERT INTO Anganwadi_Center (AW_ID, AW_Name, Block_Code, No_of_TAww)"), 4);
        BatchInsert persons(db, QStringLiteral("INSERT INTO TPerson_Master (Person_Name, Center_ID, Person_Type, "
                                               "Gender, Block, Mobile, Programme_Code)"), 7);
        const auto person = [&](const QString &centre, const char *type, bool mostlyWomen, qint64 block) {
            const QString name = QStringLiteral("%1 %2").arg(
                QLatin1String(FirstNames[size_t(extra.below(int(FirstNames.size())))]),
                QLatin1String(Surnames[size_t(extra.below(int(Surnames.size())))]));
            // Anganwadi workers are always women; teachers are women half the time.
            const bool woman = mostlyWomen || extra.below(2);
            persons.add({name, centre, QLatin1String(type), woman ? QStringLiteral("F") : QStringLiteral("M"), block,
                         QStringLiteral("98%1").arg(extra.below(100000000), 8, 10, QLatin1Char('0')),
                         QStringLiteral("Pembrel2016")});
        };
        for (int a = 1; a <= 40; ++a) {
            const qint64 block = blocks[size_t(a % blocks.size())].first;
            // One or two workers per centre, with the count also stored as No_of_TAww.
            const int workers = 1 + extra.below(2);
            aw.add({QStringLiteral("AW%1").arg(a), QStringLiteral("ANGANWADI %1").arg(a, 3, 10, QLatin1Char('0')),
                    block, QString::number(workers)});
            for (int w = 0; w < workers; ++w)
                person(QStringLiteral("AW%1").arg(a), "AWW", true, block);
        }
        for (int s = 1; s <= 400; ++s) {
            const int teachers = 1 + extra.below(2);
            for (int w = 0; w < teachers; ++w)
                person(QStringLiteral("SC%1").arg(s), "TEACHER", false, blocks[size_t(s % blocks.size())].first);
        }
        aw.flush();
        persons.flush();
    }

    // One screening summary per school, in its centre's sankul; every fiftieth
    // school was registered a second time under the next sankul, as older
    // databases hold.
    {
        BatchInsert summaries(db, QStringLiteral("INSERT INTO Screened_School (School_ID, Sankul_ID, Center_ID, "
                                                 "Screening_Date, TNo_of_Boys, TNo_of_Girls, No_ofT_teacher, "
                                                 "Screened_Boys, Screened_Girls, Location_ID)"), 10);
        constexpr std::array Letters = {"V", "A", "H", "S"};
        const auto summary = [&](int s, qint64 sankul) {
            const int boys = 40 + extra.below(160), girls = 40 + extra.below(160);
            summaries.add({QStringLiteral("SC%1").arg(s), sankul, centres[size_t(s % centres.size())],
                           QDate(Year, 1, 1).addDays(extra.below(365)), QString::number(boys),
                           QString::number(girls), QString::number(1 + extra.below(4)),
                           QString::number(boys * (80 + extra.below(21)) / 100),
                           QString::number(girls * (80 + extra.below(21)) / 100),
                           QLatin1String(Letters[size_t(s % Letters.size())])});
        };
        for (int s = 1; s <= 400; ++s) {
            summary(s, schoolSankul(s));
            // School 50, for example, is also registered under sankuls[11], one past its own
            // sankuls[10].
            if (s % 50 == 0)
                summary(s, sankuls[size_t((s + 1) % centres.size())]);
        }
        summaries.flush();
    }

    std::vector<qint64> diagnosisCodes;
    for (const DiagnosisSeed &d : Diagnoses)
        diagnosisCodes.push_back(db.insertReturningKey(
            QStringLiteral("INSERT INTO Diagnosis_Master (Diagnosis_Name, Category_Code) VALUES (?, ?)"),
            {QLatin1String(d.name), d.category}, QStringLiteral("Diagnosis_Code")));

    Records records(db, hospital, diagnosisCodes);
    const QDate first(Year, 1, 1);
    // The first 30% of children all enrol at BigCentre; 1000 children give 300.
    const int big = children * 3 / 10;
    BatchInsert enrol(db, QStringLiteral("INSERT INTO Enroll_Master (Enroll_No, Child_Name, Fname, Age, "
                                         "Gender, Class, Center_ID, Block_Code, District_Code, State_Code, "
                                         "Country_Code, Enroll_Date, School_ID, School_Going, Location_ID, "
                                         "Programme_Code, Screened, Screened_By, Condition, Screened_Date, "
                                         "PreExam, FOccupation, Card, VC, ScreenedBy_Name, ReferTo, "
                                         "ScreenEntry, Attend, Mr_No)"), 29);
    for (int i = 0; i < children; ++i) {
        QString letter, centre;
        if (i < big) {
            letter = QStringLiteral("V");
            centre = BigCentre;
        } else {
            // The rest split evenly four ways: vision centres VC2 to VC20, an anganwadi or a
            // school through a random screening centre, or the hospital as centre 1.
            switch (random.below(4)) {
            case 0:
                letter = QStringLiteral("V");
                centre = QStringLiteral("VC%1").arg(2 + random.below(19));
                break;
            case 1:
                letter = QStringLiteral("A");
                centre = QString::number(centres[size_t(random.below(int(centres.size())))]);
                break;
            case 2:
                letter = QStringLiteral("H");
                centre = QStringLiteral("1");
                break;
            default:
                letter = QStringLiteral("S");
                centre = QString::number(centres[size_t(random.below(int(centres.size())))]);
                break;
            }
        }
        const auto &[block, district] = blocks[size_t(random.below(int(blocks.size())))];
        const bool schoolGoing = random.below(10) > 0;
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(FirstNames[size_t(random.below(int(FirstNames.size())))]),
                                                         QLatin1String(Surnames[size_t(random.below(int(Surnames.size())))]));
        const QString parent = QStringLiteral("%1 %2").arg(QLatin1String(FirstNames[size_t(random.below(int(FirstNames.size())))]),
                                                           QLatin1String(Surnames[size_t(random.below(int(Surnames.size())))]));
        // Drawn in the order the enrolments have always been drawn in.
        const int age = 3 + random.below(12);
        const bool girl = random.below(2);
        const int cls = 1 + random.below(10);
        const QDate enrolled = first.addDays(random.below(365));
        // School 0 marks a child not at school; such a child gets a null School_ID and sankul 0.
        const int school = schoolGoing ? 1 + random.below(400) : 0;

        // The letter prefixes a running number; the first child, when in the big centre, is V1.
        const QString enrollNo = letter + QString::number(i + 1);
        const QString schoolId = school ? QStringLiteral("SC%1").arg(school) : QString();
        QVariantList row{enrollNo, name, parent, age, girl ? QStringLiteral("F") : QStringLiteral("M"),
                         QString::number(cls), centre, block, district, state, country, enrolled,
                         school ? QVariant(schoolId) : QVariant(),
                         schoolGoing ? QStringLiteral("Y") : QStringLiteral("N"), letter, QStringLiteral("Pembrel2016")};
        // Appends the thirteen screening columns, completing the 29 the statement names.
        row << records.child(enrollNo, letter.at(0), enrolled, schoolId, school ? schoolSankul(school) : 0);
        enrol.add(row);
    }
    enrol.flush();
    records.finish();
    // Counters are set one past the numbers generated: enrolments to children + 1, vision centres
    // to 21, schools to 401 and anganwadi centres to 41.
    db.exec(QStringLiteral("UPDATE Running_Number SET Control_Value = ? WHERE RNControl_Code = 'ENROLL_NO'"),
            {children + 1});
    for (const auto &[counter, next] : {std::pair{running::VisionCentreId, 21}, std::pair{running::SchoolId, 401},
                                        std::pair{running::AnganwadiId, 41}})
        db.exec(QStringLiteral("UPDATE Running_Number SET Control_Value = ? WHERE RNControl_Code = ?"),
                {next, counter});
    // db commits before the hospital.
    t.commit();
    if (h)
        h->commit();
}

} // namespace tamberlo::bench
