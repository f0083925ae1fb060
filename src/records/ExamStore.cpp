/*
 * Stores and reads examination records for the hospital and camp table sets, and builds the pick
 * lists the examination screens fill. saveExamination takes a number from the set's counter,
 * rejects a child who already has a record, inserts the record row with the columns the set
 * defines, then the diagnosis and treatment rows through writeRows, all in one transaction that
 * commits only at its end. updateExamination rewrites a hospital record and replaces its rows the
 * same way. loadExamination reads a hospital record back with its rows, and the list functions
 * select enrolment numbers or name and id choices with plain queries.
 */
#include "records/ExamStore.h"

#include "common/db/RunningNumbers.h"
#include "common/db/StoreChecks.h"
#include "common/db/StoredText.h"
#include "records/ScreeningStore.h"

#include <QSqlQuery>

namespace tamberlo::records {

namespace {

// The Eye_Condition letter; loadExamination reads back only "D" as defected.
QString conditionLetter(bool defected)
{
    return defected ? QStringLiteral("D") : QStringLiteral("N");
}

// The trimmed text of the first column of every row.
QStringList texts(const Db &db, const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    QSqlQuery q = db.cursor(sql, params);
    // A NULL first column gives an empty text, so every row still yields one entry, in the
    // statement's order.
    while (q.next())
        out << (q.value(0).isNull() ? QString() : q.value(0).toString().trimmed());
    return out;
}

// A picked diagnosis or treatment must still be in its master when it is
// written, as the lookup of its name was: otherwise the save fails.
void requireDiagnosis(const Db &db, qint64 code)
{
    // The value found is not used: only whether the code is still in the master matters.
    db.requiredScalar(QStringLiteral("SELECT Diagnosis_Code FROM Diagnosis_Master WHERE Diagnosis_Code = ?"),
                      {code});
}

void requireTreatment(const Db &db, qint64 code)
{
    db.requiredScalar(QStringLiteral("SELECT Treatment_Code FROM Treatment_Master WHERE Treatment_Code = ?"),
                      {code});
}

// The diagnosis rows (a defected record only) and the treatment rows of a record.
void writeRows(const Db &db, const ExamTables &t, qint64 recordNo, const ExamRecord &r)
{
    // The diagnoses of a normal record are dropped even when the list holds some; treatments are
    // written for either condition.
    if (r.defected) {
        const QString insert =
            QStringLiteral("INSERT INTO %1 (Child_RecordNo, Diagnosis_Code) VALUES (?, ?)").arg(t.diagnosis);
        // Each code is checked just before its own insert, so a code gone from the master stops
        // the save partway through the transaction, which then never commits.
        for (const qint64 code : r.diagnoses) {
            requireDiagnosis(db, code);
            db.exec(insert, {recordNo, code});
        }
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (Child_RecordNo, Treatment_Code, Remark) VALUES (?, ?, ?)").arg(t.treatment);
    for (const qint64 code : r.treatments) {
        requireTreatment(db, code);
        // For example code 2 with Paid stores "P", while any other code with Paid stores NULL.
        db.exec(insert, {recordNo, code, treatmentRemark(code, r.payment)});
    }
}

} // namespace

QVariant treatmentRemark(qint64 treatmentCode, Payment payment)
{
    // Payment::None gives NULL even on the spectacle row, so no remark is stored when no payment
    // was chosen.
    if (treatmentCode != SpectacleCode || payment == Payment::None)
        return QVariant();
    return payment == Payment::Paid ? QStringLiteral("P") : QStringLiteral("F");
}

AlreadyExamined::AlreadyExamined(const QString &child, bool camp)
    : DbError(GenericFailure,
              QStringLiteral("The child %1 already has %2: it was saved after the list was made. "
                             "Nothing was saved.")
                  .arg(child, camp ? QStringLiteral("an OS camp record") : QStringLiteral("an examination record")))
{
}

qint64 saveExamination(const Db &db, const ExamTables &t, const ExamRecord &r)
{
    // The trimmed number is used both for the duplicate test and for the stored row, so the two
    // agree.
    const QString enrollNo = r.enrollNo.trimmed();
    // Every statement from here to the commit runs in this transaction; any throw skips
    // tx.commit().
    Db::Transaction tx(db);
    // Taking the number holds the counter's row until this transaction ends,
    // so a second save of the same set waits here; its test below then runs
    // after the first save's record is committed and sees it (on PostgreSQL
    // each statement reads what was committed before it began). A test made
    // before the number is taken could pass for both saves.
    const qint64 no = running::takeValue(db, t.counter);
    // A record stored by another tool may keep the number padded.
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2")
                      .arg(t.record, idEqualsSql(db.dialect(), QStringLiteral("Enroll_No"))),
                  {enrollNo})) {
        // The name serves only the message: with no Enroll_Master row or a blank name the message
        // shows the number alone, otherwise "number (name)".
        const std::optional<QVariant> name =
            db.scalar(QStringLiteral("SELECT Child_Name FROM Enroll_Master WHERE Enroll_No = ?"), {enrollNo});
        const QString shownName = name ? name->toString().trimmed() : QString();
        throw AlreadyExamined(shownName.isEmpty() ? enrollNo : QStringLiteral("%1 (%2)").arg(enrollNo, shownName),
                              t.hasCampPlace);
    }
    // The values must follow the order of t.recordColumns(): number and enrolment, the sankul and
    // school only when the set has a camp place, the eight refraction texts, the date, the
    // condition letter, and CodedBy only when the set has it.
    QVariantList values{no, enrollNo};
    if (t.hasCampPlace)
        values << r.sankulId << r.schoolId.trimmed();
    values << r.leSph.trimmed() << r.leCyl.trimmed() << r.leAxis.trimmed() << r.leVa.trimmed()
           << r.reSph.trimmed() << r.reCyl.trimmed() << r.reAxis.trimmed() << r.reVa.trimmed() << r.date
           << conditionLetter(r.defected);
    if (t.hasCodedBy)
        values << r.codedBy.trimmed();
    const QStringList columns = t.recordColumns();
    store::checkRow(t.record, columns, values);
    // One "?" per column, so a row of thirteen columns gets thirteen placeholders bound in the
    // order of values.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(t.record, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
    // The diagnosis and treatment rows take the same number as the record row.
    writeRows(db, t, no, r);
    tx.commit();
    return no;
}

bool updateExamination(const Db &db, qint64 recordNo, const ExamRecord &r)
{
    // Always the hospital tables: camp records are never rewritten by this function.
    const ExamTables &t = ExamTables::hospital();
    const QStringList columns{QStringLiteral("Record_Date"), QStringLiteral("LE_Sph"), QStringLiteral("LE_Cyl"),
                              QStringLiteral("LE_Axis"),     QStringLiteral("LE_VA"),  QStringLiteral("RE_Sph"),
                              QStringLiteral("RE_Cyl"),      QStringLiteral("RE_Axis"), QStringLiteral("RE_VA"),
                              QStringLiteral("Eye_Condition"), QStringLiteral("CodedBy")};
    // Same order as columns; CodedBy is always written, since the hospital set carries the
    // operator.
    QVariantList values{r.date,           r.leSph.trimmed(), r.leCyl.trimmed(),       r.leAxis.trimmed(),
                        r.leVa.trimmed(), r.reSph.trimmed(), r.reCyl.trimmed(),       r.reAxis.trimmed(),
                        r.reVa.trimmed(), conditionLetter(r.defected), r.codedBy.trimmed()};
    // The row is checked before the transaction opens.
    store::checkRow(t.record, columns, values);
    Db::Transaction tx(db);
    // Joining with " = ?, " plus the template's last " = ?" gives "Record_Date = ?, LE_Sph = ?, …,
    // CodedBy = ?"; recordNo, appended last, binds the WHERE.
    const int changed = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Child_RecordNo = ?")
                                    .arg(t.record, columns.join(QStringLiteral(" = ?, "))),
                                values << recordNo);
    // No row matched: the function returns before any other statement and before the commit.
    if (changed == 0)
        return false;
    // The old rows are deleted first, so the lists are replaced, not merged; a code that has left
    // its master then fails the whole update.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Child_RecordNo = ?").arg(t.diagnosis), {recordNo});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Child_RecordNo = ?").arg(t.treatment), {recordNo});
    writeRows(db, t, recordNo, r);
    tx.commit();
    return true;
}

std::optional<LoadedExam> loadExamination(const Db &db, const QString &enrollNo)
{
    const ExamTables &t = ExamTables::hospital();
    // The inner joins to the place masters are those of the details panel: a
    // record whose child cannot be shown is not offered for editing.
    QSqlQuery q = db.cursor(
        QStringLiteral("SELECT r.Child_RecordNo, r.Record_Date, r.LE_Sph, r.LE_Cyl, r.LE_Axis, r.LE_VA, "
                       "r.RE_Sph, r.RE_Cyl, r.RE_Axis, r.RE_VA, r.Eye_Condition, e.Enroll_No, "
                       "e.Programme_Code, e.Center_ID, e.School_ID, sm.SC_Name FROM %1 r "
                       "INNER JOIN Enroll_Master e ON e.Enroll_No = r.Enroll_No "
                       "INNER JOIN Block_Master b ON b.Block_Code = e.Block_Code "
                       "INNER JOIN District_Master d ON d.District_Code = e.District_Code "
                       "INNER JOIN State_Master s ON s.State_Code = e.State_Code "
                       "INNER JOIN Country_Master c ON c.Country_Code = e.Country_Code "
                       "LEFT JOIN School_Master sm ON %2 WHERE %3 ORDER BY r.Child_RecordNo")
            .arg(t.record, sameIdSql(db.dialect(), QStringLiteral("sm.SC_ID"), QStringLiteral("e.School_ID")),
                 enrollNoMatchSql(QStringLiteral("e.Enroll_No"))),
        enrollNoForms(enrollNo));
    // Only the first row is read: when several stored forms of the number match, the lowest record
    // number is shown.
    if (!q.next())
        return std::nullopt;
    // NULL columns become empty texts; every text is trimmed.
    auto text = [&q](int field) {
        const QVariant v = q.value(field);
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    LoadedExam x;
    x.recordNo = q.value(0).toLongLong();
    x.date = q.value(1).toDate();
    x.leSph = text(2);
    x.leCyl = text(3);
    x.leAxis = text(4);
    x.leVa = text(5);
    x.reSph = text(6);
    x.reCyl = text(7);
    x.reAxis = text(8);
    x.reVa = text(9);
    // Any letter other than "D", an empty one included, reads as normal.
    x.defected = text(10) == QLatin1String("D");
    // The first character of the enrolment number as stored, not as typed.
    x.letter = text(11).left(1);
    x.programmeCode = text(12);
    x.centreId = text(13);
    x.schoolId = text(14);
    x.schoolName = text(15);
    // The first cursor is finished before the two row queries open theirs.
    q.finish();

    // The LEFT JOIN keeps a row whose master is gone: its name becomes an empty text and its
    // category a null value.
    QSqlQuery d = db.cursor(QStringLiteral("SELECT a.Diagnosis_Code, m.Diagnosis_Name, m.Category_Code FROM %1 a "
                                           "LEFT JOIN Diagnosis_Master m ON m.Diagnosis_Code = a.Diagnosis_Code "
                                           "WHERE a.Child_RecordNo = ?")
                                .arg(t.diagnosis),
                            {x.recordNo});
    while (d.next())
        x.diagnoses.append({d.value(0).toLongLong(), d.value(1).toString().trimmed(), d.value(2)});

    QSqlQuery tr = db.cursor(QStringLiteral("SELECT a.Treatment_Code, m.Description, a.Remark FROM %1 a "
                                            "LEFT JOIN Treatment_Master m ON m.Treatment_Code = a.Treatment_Code "
                                            "WHERE a.Child_RecordNo = ?")
                                 .arg(t.treatment),
                             {x.recordNo});
    while (tr.next())
        x.treatments.append(
            {tr.value(0).toLongLong(), tr.value(1).toString().trimmed(), tr.value(2).toString().trimmed()});
    return x;
}

QStringList childrenToExamine(const Db &db, const QString &letter, const QString &centreId,
                              const QString &schoolId)
{
    const Dialect d = db.dialect();
    // The values must follow the placeholders' order in the text: the centre id first, then any
    // that the centre-kind part needs, then the school id when one is given.
    QVariantList params{centreId.trimmed()};
    QString sql = QStringLiteral("SELECT e.Enroll_No FROM Enroll_Master e WHERE %1 "
                                 "AND e.Screened = 'Y' AND e.Condition = 'D' AND ")
                      .arg(idEqualsSql(d, QStringLiteral("e.Center_ID")))
        + centreKindSql(d, QStringLiteral("e.Enroll_No"), letter, params) + QLatin1Char(' ');
    // A blank school id adds no school test, so every matching child of the centre is listed.
    if (!schoolId.trimmed().isEmpty()) {
        sql += QStringLiteral("AND %1 ").arg(idEqualsSql(d, QStringLiteral("e.School_ID")));
        params << schoolId.trimmed();
    }
    // Children with a hospital record are left out, matched through sameIdSql as the record may
    // hold the number in another form.
    sql += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM %1 r WHERE %2)")
               .arg(ExamTables::hospital().record, sameIdSql(d, QStringLiteral("r.Enroll_No"), QStringLiteral("e.Enroll_No")));
    return texts(db, sql, params);
}

QStringList childrenForCamp(const Db &db, const QString &schoolId)
{
    const Dialect d = db.dialect();
    // No screening or condition test here, unlike childrenToExamine: every child of the school
    // without a camp record is listed.
    return texts(db,
                 QStringLiteral("SELECT e.Enroll_No FROM Enroll_Master e WHERE %1 "
                                "AND NOT EXISTS (SELECT 1 FROM %2 r WHERE %3)")
                     .arg(idEqualsSql(d, QStringLiteral("e.School_ID")), ExamTables::camp().record,
                          sameIdSql(d, QStringLiteral("r.Enroll_No"), QStringLiteral("e.Enroll_No"))),
                 {schoolId.trimmed()});
}

QStringList GetSph(const Db &db)
{
    // No ORDER BY in these four lists; the boxes sort them.
    return texts(db, QStringLiteral("SELECT Spherical FROM Spherical"));
}

QStringList GetCylendrical(const Db &db)
{
    return texts(db, QStringLiteral("SELECT Cylendrical FROM Cylendrical"));
}

QStringList GetAxis(const Db &db)
{
    return texts(db, QStringLiteral("SELECT Axis FROM Axis"));
}

QStringList GetVA(const Db &db)
{
    return texts(db, QStringLiteral("SELECT VA_Text FROM VA"));
}

selection::Choices GetCategory(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Category, Category_Code FROM Category_Master ORDER BY Category"));
}

selection::Choices GetDiagnosis(const Db &db, const QVariant &category)
{
    // The category is bound as a number: a null or non-numeric category becomes 0.
    return selection::choicesOf(db,
                                QStringLiteral("SELECT Diagnosis_Name, Diagnosis_Code FROM Diagnosis_Master "
                                               "WHERE Category_Code = ?"),
                                {category.toLongLong()});
}

selection::Choices GetTreatment(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Description, Treatment_Code FROM Treatment_Master ORDER BY Description"));
}

selection::Choices GetCenterName(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Center_Name, Center_ID FROM Center_Master ORDER BY Center_Name"));
}

selection::Choices GetSankulName(const Db &db)
{
    return selection::choicesOf(
        db, QStringLiteral("SELECT Sankul_Name, Sankul_ID FROM Sankul_Master ORDER BY Sankul_Name"));
}

selection::Choices GetScName(const Db &db, const QVariant &sankulId)
{
    // One entry per Screened_School row of the sankul, joined to its school master row through
    // sameIdSql.
    return selection::choicesOf(db,
                                QStringLiteral("SELECT m.SC_Name, m.SC_ID FROM Screened_School s "
                                               "INNER JOIN School_Master m ON %1 "
                                               "WHERE s.Sankul_ID = ? ORDER BY m.SC_Name")
                                    .arg(sameIdSql(db.dialect(), QStringLiteral("m.SC_ID"),
                                                   QStringLiteral("s.School_ID"))),
                                {sankulId.toLongLong()});
}

} // namespace tamberlo::records
