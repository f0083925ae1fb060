#pragma once

#include "common/db/Db.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>

namespace tamberlo::enrolment {

// The children enrolled at one school: enrolment number, child name, father's or
// mother's name, age and gender, one row each. Filled by one query and held in
// memory, so thousands of rows show and sort at once.
class EnrolledChildrenModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Columns = 5;
    // Heading texts and the width of each column, in characters.
    static const std::array<QString, Columns> &headings();
    static const std::array<int, Columns> &widths();

    explicit EnrolledChildrenModel(QObject *parent = nullptr);

    // The grid as the screen opens: the heading row and one empty row.
    void showEmptyRow();
    // Every enrolment of the school, in the text order of the enrolment number.
    // An invalid school gives the heading row alone. Throws DbError (the grid is
    // then left with the heading row).
    void load(const Db &db, const QVariant &schoolId);
    // Sorts the rows on one column: numbers as numbers, other texts as texts.
    void sortRows(int column, bool descending);

    QString enrollNo(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    using Row = std::array<QString, Columns>;
    QList<Row> rows_;
};

// The order of the grid's sort: both numbers, by value; a number before a text;
// texts without regard to case first, then by case.
bool genericLess(const QString &a, const QString &b);

// Deletes the enrolment of that number (rows of other tables that refer to it
// stay). The number of enrolments deleted: 0 when another operator deleted it first.
int deleteEnrolment(const Db &db, const QString &enrollNo);

} // namespace tamberlo::enrolment
