// The individual children status sheet of the bench district's first block over
// the bench year, with the hospital's diagnoses from the hospital's records.
#include "../Bench.h"
#include "../Generator.h"
#include "BenchScreens.h"

#include "common/Selection.h"
#include "reports/summary/Form3.h"
#include "reports/summary/StatusSheet.h"
#include "reports/summary/TurnupList.h"

#include <QComboBox>
#include <QDateEdit>

#include <memory>

namespace tamberlo::bench {

namespace {

const QString Block = QStringLiteral("BLOCK 1-1");

const bool statusSheet = addReport({
    QStringLiteral("individual children status sheet"),
    [](const ScreenContext &context) {
        const Db &db = context.MainConnection();
        const summary::StatusSheetFilter f{selection::GetBlockCode(db, Block), QDate(Year, 1, 1),
                                           QDate(Year, 12, 31)};
        QSqlQuery children = summary::statusChildren(db, f);
        QStringList numbers;
        qint64 rows = 0;
        for (const int fields = children.record().count(); children.next(); ++rows) {
            for (int i = 0; i < fields; ++i)
                children.value(i).toString();
            numbers << children.value(8).toString();
        }
        QSqlQuery examinations = summary::statusExaminations(db, f);
        fetchAll(examinations);
        QSqlQuery diagnoses = summary::statusDiagnoses(db, f);
        fetchAll(diagnoses);
        QSqlQuery treatments = summary::statusTreatments(db, f);
        fetchAll(treatments);
        summary::HospitalDiagnoses(context.HospitalConnection(), numbers);
        return rows;
    },
    [](const ScreenContext &context) -> std::function<qint64()> {
        auto screen = std::make_shared<Form3>(context);
        screen->DTPicker1->setDate(QDate(Year, 1, 1));
        screen->DTPicker2->setDate(QDate(Year, 12, 31));
        pickEntry(screen->Combo1, Block);
        return [screen] {
            screen->Command1_Click();
            return qint64(screen->sheet().lastRow() - 5);
        };
    },
    1.5,
});

} // namespace

} // namespace tamberlo::bench
