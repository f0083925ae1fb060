#pragma once

#include <QString>
#include <QStringList>

namespace tamberlo {

// The two sets of examination tables: the hospital's, and the outreach camps'
// twins with a record-number series of their own. The examination screen in both
// forms and every report that reads either set names its tables from here, so the
// names are the program's own constants and never typed text.
struct ExamTables
{
    QString record;    // one row per examination, keyed by Child_RecordNo
    QString diagnosis; // Child_RecordNo, Diagnosis_Code
    QString treatment; // Child_RecordNo, Treatment_Code, Remark
    QString counter;   // the Running_Number row the record numbers come from
    // The hospital record stores the operator who saved it (CodedBy); the camp
    // record stores instead where the camp was held (Sankul_ID, School_ID).
    bool hasCodedBy = false;
    bool hasCampPlace = false;

    // The record table's columns in table order: what its insert names.
    QStringList recordColumns() const;

    static const ExamTables &hospital();
    static const ExamTables &camp();
};

} // namespace tamberlo
