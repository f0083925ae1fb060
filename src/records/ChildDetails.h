#pragma once

#include "common/db/Db.h"

#include <QString>
#include <QStringList>

class QTableWidget;

namespace tamberlo::records {

// Who an enrolled child is: the nine facts the screening and examination
// screens show beside the enrolment number, in their fixed order (the screening
// entry copies the first five into its pending list).
struct ChildDetails
{
    QString childName, fname, age, gender, cls, block, district, state, country;

    QStringList values() const
    {
        return {childName, fname, age, gender, cls, block, district, state, country};
    }
};

// The captions of the nine rows: "Child Name", "F/M Name", "Age", "Gender",
// "Class", "Block", "District", "State", "Country".
const QStringList &childDetailCaptions();

// The details of one enrolment, values trimmed and a NULL as empty text. The
// child's block, district, state and country must each have their master row:
// a number without an enrolment, or a code without its row, throws the
// no-current-record error, as reading an empty result does.
ChildDetails GetDetails(const Db &db, const QString &enrollNo);

// The "Child Details" panel: a two-column grid, captions in a fixed column and
// values beside them; at rest it holds no row. Each of the three screens that
// pick a child by number owns one and calls fill() when a number is picked.
class ChildDetailsPanel
{
public:
    // Sets up the grid; captionChars and valueChars give the columns' widths in
    // characters of the grid's font.
    ChildDetailsPanel(QTableWidget *grid, int captionChars, int valueChars);

    QTableWidget *grid() const { return grid_; }

    // Back to no row.
    void clear();
    // Shows the child's nine rows. When the statement fails the panel keeps what
    // it showed; when it finds no row the panel is left empty. Either way the
    // error goes to the caller, whose pick reports it.
    void fill(const Db &db, const QString &enrollNo);
    // The value of a row, 1 ("Child Name") to 9 ("Country"); empty text when the
    // panel holds no such row.
    QString value(int row) const;
    // The number of rows shown: 0 or 9.
    int rows() const;

private:
    QTableWidget *grid_;
};

} // namespace tamberlo::records
