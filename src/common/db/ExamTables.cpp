#include "common/db/ExamTables.h"

#include "common/db/RunningNumbers.h"

namespace tamberlo {

QStringList ExamTables::recordColumns() const
{
    QStringList c{QStringLiteral("Child_RecordNo"), QStringLiteral("Enroll_No")};
    if (hasCampPlace)
        c << QStringLiteral("Sankul_ID") << QStringLiteral("School_ID");
    c << QStringLiteral("LE_Sph") << QStringLiteral("LE_Cyl") << QStringLiteral("LE_Axis")
      << QStringLiteral("LE_VA") << QStringLiteral("RE_Sph") << QStringLiteral("RE_Cyl")
      << QStringLiteral("RE_Axis") << QStringLiteral("RE_VA") << QStringLiteral("Record_Date")
      << QStringLiteral("Eye_Condition");
    if (hasCodedBy)
        c << QStringLiteral("CodedBy");
    return c;
}

const ExamTables &ExamTables::hospital()
{
    static const ExamTables t{QStringLiteral("Child_Record"), QStringLiteral("Child_Diagnosis"),
                              QStringLiteral("Child_Treatment"), running::ChildRecordNo,
                              /*hasCodedBy=*/true, /*hasCampPlace=*/false};
    return t;
}

const ExamTables &ExamTables::camp()
{
    static const ExamTables t{QStringLiteral("Child_RecordOS"), QStringLiteral("child_diagnosisOS"),
                              QStringLiteral("Child_TreatmentOS"), running::ChildRecordNoOS,
                              /*hasCodedBy=*/false, /*hasCampPlace=*/true};
    return t;
}

} // namespace tamberlo
