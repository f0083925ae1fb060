#pragma once

#include "common/ScreenContext.h"
#include "common/SelectionBlock.h"
#include "records/ChildDetails.h"
#include "records/ScreeningStore.h"

#include <QWidget>

#include <memory>

class QCalendarWidget;
class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tamberlo {

// "Screened Child": records that enrolled children were screened. The operator
// presses Add, picks the programme, type, centre and optionally the school,
// lists the children there not yet screened, and for each child picks its
// number, enters the screening details and presses Screened, which puts the
// child on the pending list. Save marks every pending child screened at once,
// on the date in the picker; nothing is written before.
class frmscreened final : public QWidget
{
    Q_OBJECT

public:
    explicit frmscreened(const ScreenContext &context, QWidget *parent = nullptr);
    ~frmscreened() override;

    QGroupBox *Frame1; // the entry controls
    QDateEdit *DTPicker1;
    QPushButton *Command6; // "...": the month view
    QComboBox *Combo8;     // programme
    QComboBox *Combo4;     // location type
    QComboBox *Combo5;     // centre
    QComboBox *Combo1;     // school (empty: every school of the centre)
    QPushButton *Command7; // List
    QComboBox *Combo2;     // enrolment number
    QComboBox *Combo3;     // screener type
    QLineEdit *Text4;      // screened by name
    QLineEdit *Text3;      // pre. eye ex.
    QLineEdit *Text1;      // f. occupation
    QLineEdit *Text2;      // card
    QGroupBox *Frame2;     // eye condition
    QRadioButton *Option1; // normal
    QRadioButton *Option2; // defected
    QGroupBox *Frame5;     // do you know our VC?
    QRadioButton *Option4; // yes
    QRadioButton *Option3; // no
    QLineEdit *Text5;      // refer to (defected children only)
    QPushButton *Command4; // Screened: onto the pending list

    QGroupBox *Frame4; // child details
    QTableWidget *MSFlexGrid1;
    QGroupBox *Frame3; // the pending list
    QTableWidget *MSFlexGrid2;

    QGroupBox *Frame8;     // the buttons
    QPushButton *Command1; // Add
    QPushButton *Command5; // Cancel
    QPushButton *Command2; // Save
    QPushButton *Command3; // Close

    // Lies over the window, hidden until "..." is pressed.
    QCalendarWidget *MonthView1;

    // The pending list's columns: enrolment number, the panel's first five
    // values, the screening details.
    enum Column {
        EnrollNo, ChildName, FMName, Age, Gender, Class, ScreenedBy, Condition, PreDetails,
        Occupation, Card, VC, ScrByName, VCName, Columns
    };
    static const QStringList &pendingHeadings();
    static const QList<int> &pendingWidths(); // in characters

    SelectionBlock *selection() const { return selection_; }
    records::ChildDetailsPanel &detailsPanel() { return *panel_; }
    // The pending children, in the list's order.
    QList<records::PendingScreening> pending() const;

    // Both grids without rows, the free texts and the number, screener and
    // school boxes emptied, Normal and Yes chosen. The screener's name stays.
    void EmptyBox();
    // Lists the children of the chosen centre (and school) not yet screened.
    // Throws DbError when a lookup finds no row or a statement fails.
    void GetList();
    // Offers again the listed children who are not pending.
    void GetBalenceEnroll();
    void GetScreenedBy();
    // Whether the chosen number is already pending.
    bool CHECKDUPLICACY() const;
    // The number and the screener must be chosen; otherwise says which and
    // gives false.
    bool Validation();
    // Appends the chosen child to the pending list. Throws DbError when the
    // panel does not show that child.
    void Screened();

public Q_SLOTS:
    void Command1_Click(); // Add
    void Command7_Click(); // List
    void Command4_Click(); // Screened
    void Command2_Click(); // Save
    void Command5_Click(); // Cancel
    void Command3_Click(); // Close
    void Command6_Click(); // "..."

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void setRules();
    void Combo2_Click();
    void MSFlexGrid2_Click();
    void MonthView1_DateClick(const QDate &date);
    void MonthView1_Enter(const QDate &date);
    void emptyPicks();
    void backToIdle();
    void clearPanel();
    // The identifier of the chosen centre, by its type's letter.
    QString centreId() const;
    QStringList listed() const;

    ScreenContext context_;
    Db db_;
    SelectionBlock *selection_ = nullptr;
    std::unique_ptr<records::ChildDetailsPanel> panel_;
    // The number whose child the panel shows; empty when it shows none.
    QString detailsOf_;
};

} // namespace tamberlo
