#pragma once

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

// What the benchmark's cases share: driving a screen's boxes as the operator
// does, and fetching a statement's rows the way a list reads them.
namespace tamberlo::bench {

// Picks an entry as the operator does, so the box's cascade runs.
inline void pickEntry(QComboBox *box, const QString &name)
{
    box->setCurrentIndex(box->findText(name));
    Q_EMIT box->activated(box->currentIndex());
}

// Fetches every row of a result and reads every value as text; the rows.
inline qint64 fetchAll(QSqlQuery &q)
{
    const int fields = q.record().count();
    qint64 rows = 0;
    qsizetype chars = 0;
    while (q.next()) {
        for (int f = 0; f < fields; ++f)
            chars += q.value(f).toString().size();
        ++rows;
    }
    Q_UNUSED(chars);
    return rows;
}

} // namespace tamberlo::bench
