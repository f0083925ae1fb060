#pragma once

#include "common/db/Db.h"

#include <QDate>
#include <QString>

namespace tamberlo::followup {

// The compilation's own table, kept in the screening database for other tools.
inline const QString CompilationTable = QStringLiteral("Temp61");

// What the compilation covers: the hospital's enrolments of one block screened
// and found defected in one period.
struct CompilationScope
{
    QString letter = QStringLiteral("H");
    qint64 block = 19;
    QDate from = QDate(2007, 8, 1);
    QDate to = QDate(2008, 6, 11);
};

// Whether the table is in the database.
bool compilationTableExists(const Db &db);

// Builds Temp61: one row per child of the scope who was screened, found defected
// and goes to a school on record, by enrolment number, with the child's details,
// school, hospital attendance, the refraction of the child's latest examination,
// all diagnoses of the child's examinations joined by ",", and one treatment of
// the period (the first of the latest record that has one) with its FREE/PAID word.
// All or nothing, in one transaction whose reads all see the records as they
// were when it began. When the table exists already, nothing is changed and
// DbError 2714 says so; a compilation started while another one runs waits for
// it and then gives that answer. Returns the number of rows written.
int CompileRpt(const Db &db, const CompilationScope &scope = {});

} // namespace tamberlo::followup
