#pragma once

#include "common/db/Db.h"
#include "common/db/ExamTables.h"
#include "common/sheet/ReportBody.h"
#include "common/sheet/ScratchTable.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

namespace tamberlo::followup {

// What the defected-children window selects by.
struct DefectFilter
{
    QString letter;      // location letter: the enrolment numbers begin with it
    QDate from, to;      // both ends included
    bool camp = false;   // the outreach-camp examination tables instead of the hospital's

    const ExamTables &tables() const { return camp ? ExamTables::camp() : ExamTables::hospital(); }
};

// The window's title, with the chosen dates.
QString defectTitle(const QDate &from, const QDate &to);

// "MALE" for M, "FEMALE" for F, NULL otherwise, of a gender column.
QString genderWordSql(const QString &column);
// "FREE" for F, "PAID" for P, NULL otherwise, of a treatment's remark column.
QString remarkWordSql(const QString &column);

// A field's value trimmed; NULL gives empty text.
QString valueText(const QVariant &value);

// The defected examination records dated in the range, of the children whose
// enrolment numbers begin with the letter, by name: Enroll_No, Child_Name, Fname,
// Age, the gender word, Class.
QSqlQuery defectedRecords(const Db &db, const DefectFilter &f);
// Every diagnosis (Enroll_No, Diagnosis_Name) and every treatment (Enroll_No,
// Description, the FREE/PAID word) of the examination records r of a set of
// tables that meet a condition, record by record; joins add tables to r, the
// values of the condition are bound in order.
QSqlQuery recordDiagnoses(const Db &db, const ExamTables &t, const QString &joins, const QString &condition,
                          const QVariantList &values);
QSqlQuery recordTreatments(const Db &db, const ExamTables &t, const QString &joins, const QString &condition,
                           const QVariantList &values);
// Those of the list's children: of their records in the range, whatever the eye
// condition.
QSqlQuery defectDiagnoses(const Db &db, const DefectFilter &f);
QSqlQuery defectTreatments(const Db &db, const DefectFilter &f);

// Joins treatments (enrolment number, description, FREE/PAID word) into a scratch
// column: the first treatment of a row is its description, with "/" and the word
// after it when it is the spectacle treatment; every later one is appended after
// "," without the word.
void joinTreatments(sheet::ScratchTable &grid, int keyColumn, int detailColumn, QSqlQuery &treatments);

// The formats of a follow-up list of `columns` columns whose rows 5 to last are
// written: data and heading fonts, widths of columns 1 to 6 fitted, the columns
// from firstWrapped on left-aligned and wrapped, the wide columns 6000 wide and
// the other wrapped ones as wide as their longest word (at least the default),
// row heights fitted to the wrapped columns, and the thin blue borders.
void formatFollowupList(sheet::Sheet &s, int last, int columns, int firstWrapped, const QList<int> &wide);

// The defect list from row 5 of a sheet whose title rows are written: one row per
// defected record, each with all diagnoses and treatments of its child in the
// range. An empty result leaves the bordered headings alone, with no notice.
sheet::ReportResult DefectList(const Db &db, const DefectFilter &f, sheet::Sheet &s);

} // namespace tamberlo::followup
