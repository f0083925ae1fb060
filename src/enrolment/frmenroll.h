#pragma once

#include "common/ScreenContext.h"
#include "common/SelectionBlock.h"
#include "common/db/Db.h"
#include "enrolment/EnrolledGrid.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tamberlo {

// "Enroll Child": enrols children one at a time. The operator presses Add, picks
// where the child was reached, types the child's details and saves; each save
// writes one enrolment under a new enrolment number and lists the chosen school's
// enrolled children in the grid below, where a wrong enrolment can be deleted.
// Programme, type, centre, school and date stay for the next child.
class frmenroll final : public QWidget
{
    Q_OBJECT

public:
    explicit frmenroll(const ScreenContext &context, QWidget *parent = nullptr);

    // Entry area, disabled until Add.
    QGroupBox *Frame1;
    QComboBox *Combo8; // programme
    QComboBox *Combo6; // location type
    QComboBox *Combo7; // centre
    QComboBox *Combo1; // school
    QLineEdit *Text1;  // child name
    QLineEdit *Text2;  // father's or mother's name
    QLineEdit *Text3;  // age in years
    QLineEdit *Text5;  // months
    QLineEdit *Text6;  // days
    QLineEdit *Text4;  // class
    QLineEdit *Text7;  // mobile
    QRadioButton *Option1; // male
    QRadioButton *Option2; // female
    QRadioButton *Option3; // goes to school
    QRadioButton *Option4; // does not
    QDateEdit *DTPicker1;
    QPushButton *Command4; // "...": the calendar
    QComboBox *Combo2;     // block
    QComboBox *Combo3;     // district (shown)
    QComboBox *Combo4;     // state (shown)
    QComboBox *Combo5;     // country (shown)

    // Buttons.
    QGroupBox *Frame2;
    QPushButton *Command1; // Add
    QPushButton *Command2; // Save
    QPushButton *Command5; // Cancel
    QPushButton *Command3; // Close

    // The enrolled children of the chosen school.
    QGroupBox *Frame4;
    QTableView *MSFlexGrid1;

    // Lies over the window, hidden until "..." is pressed.
    QCalendarWidget *MonthView1;

    SelectionBlock *selection() const { return selection_; }
    enrolment::EnrolledChildrenModel *gridModel() const { return grid_; }
    // The column last sorted by a heading double-click, and its order (1 ascending,
    // 2 descending, 0 before the first sort).
    qint16 sortColumn() const { return sortColumn_; }
    qint16 sortOrder() const { return sortOrder_; }

    // Empties the typed boxes and the block with its places; chooses Male and YES.
    // Programme, type, centre, school and the date stay.
    void EmptyBox();
    // True when every required field is filled and within its limits; otherwise
    // shows why, puts the focus on the field and gives false.
    bool Validation();
    // Writes the enrolment of the boxes. Throws DbError; then nothing is written.
    void LoadEntry();
    // Lists the enrolled children of the chosen school. Throws DbError.
    void View();
    void DoColumnSort();

public Q_SLOTS:
    void Command1_Click(); // Add
    void Command2_Click(); // Save
    void Command5_Click(); // Cancel
    void Command3_Click(); // Close
    void Command4_Click(); // "..."

private:
    ScreenContext context_;
    void buildWindow();
    void setRules();
    void setGridCaption();
    void viewReported();
    void MonthView1_DateClick(const QDate &date);
    void MonthView1_Enter(const QDate &date);
    void MSFlexGrid1_Click(const QModelIndex &index);
    void MSFlexGrid1_HeadingDblClick(int column);

    Db db_;
    SelectionBlock *selection_ = nullptr;
    enrolment::EnrolledChildrenModel *grid_ = nullptr;
    qint16 sortColumn_ = 0;
    qint16 sortOrder_ = 0;
};

} // namespace tamberlo
