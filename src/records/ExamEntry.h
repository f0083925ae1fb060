#pragma once

#include "common/ScreenContext.h"
#include "common/db/Db.h"
#include "common/db/ExamTables.h"
#include "records/ChildDetails.h"
#include "records/ExamStore.h"

#include <QWidget>

#include <memory>

class QCalendarWidget;
class QComboBox;
class QDate;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tamberlo {

// The examination entry: one child's examination after screening (date, eye
// condition, refraction of both eyes, diagnoses, treatments, and whether a
// prescribed spectacle is paid or free). The hospital screen and the
// outreach-camp screen are this one component, each choosing the child in its
// own way and writing its own set of tables.
//
// What the two share lives here: the details panel, the date with its month
// view, the refraction boxes, the two-list pickers with the payment panel, and
// Add, Cancel, Save, Close and "&List". A configuration fills the place boxes,
// lists the children and finishes the record.
class ExamEntry : public QWidget
{
    Q_OBJECT

public:
    ~ExamEntry() override;

    // The child.
    QGroupBox *Frame2;        // "Child Details"
    QTableWidget *MSFlexGrid1;
    QComboBox *Combo1;        // the centre (hospital) or the sankul (camp)
    QComboBox *Combo12;       // location type
    QComboBox *Combo13;       // school: shows what is picked, takes no typing
    QPushButton *Command12;   // "&List"
    QComboBox *Combo2;        // enrolment number

    // Date of the examination.
    QDateEdit *DTPicker1;
    QPushButton *Command1;    // "...": the month view
    QCalendarWidget *MonthView1;

    // Eye condition and refraction.
    QGroupBox *Frame8;
    QRadioButton *Option3;    // Normal
    QRadioButton *Option4;    // Defected
    QGroupBox *Frame3;        // left eye
    QComboBox *Combo3, *Combo4, *Combo5, *Combo6;  // Sph., Cyl., Axis, VA
    QGroupBox *Frame4;        // right eye
    QComboBox *Combo7, *Combo8, *Combo9, *Combo10;

    // Diagnoses.
    QComboBox *Combo11;       // category
    QListWidget *List3;       // available diagnoses
    QGroupBox *Frame5;
    QPushButton *Command3;    // ">"
    QPushButton *Command2;    // "<"
    QListWidget *List1;       // selected diagnoses

    // Treatments and the payment of a prescribed spectacle.
    QListWidget *List4;       // available treatments
    QGroupBox *Frame6;
    QPushButton *Command4;    // ">"
    QPushButton *Command5;    // "<"
    QListWidget *List2;       // selected treatments
    QLabel *Label19;          // "Spectacle", with the payment chosen
    QGroupBox *Frame7;        // "Select Paid/Free"
    QRadioButton *Option1;    // Paid
    QRadioButton *Option2;    // Free
    QPushButton *Command10;   // "&Ok"
    QPushButton *Command11;   // "Cancel"

    // Main buttons.
    QGroupBox *Frame1;
    QPushButton *Command6;    // "&Add"
    QPushButton *Command7;    // "Ca&ncel"
    QPushButton *Command8;    // "&Save"
    QPushButton *Command9;    // "&Close"

    // The spectacle label's base text.
    inline static const QString SpectacleCaption = QStringLiteral("Spectacle");

    const ExamTables &tables() const { return tables_; }
    records::ChildDetailsPanel &details() { return *details_; }
    // The number the last save gave its record; empty before the first save.
    const QString &recordNo() const { return recordNo_; }

    // Empties the details panel, the enrolment numbers, the refraction and
    // category boxes and the four lists, selects Defected and hides the
    // spectacle label. The date and the payment choice stay.
    virtual void EmptyBox();
    // The checks before a save; on failure shows why, puts the focus on the box
    // and gives false.
    bool Validation();
    // The record the boxes hold (without the operator or the camp's place).
    records::ExamRecord enteredRecord() const;

public Q_SLOTS:
    void Command6_Click();  // Add
    void Command7_Click();  // Cancel
    void Command8_Click();  // Save
    void Command9_Click();  // Close
    void Command12_Click(); // List
    void Command1_Click();  // "..."
    void Command3_Click();  // diagnosis ">"
    void Command2_Click();  // diagnosis "<"
    void Command4_Click();  // treatment ">"
    void Command5_Click();  // treatment "<"
    void Command10_Click(); // payment "&Ok"
    void Command11_Click(); // payment "Cancel"
    void Combo11_Click();   // category picked
    void Combo2_Click();    // enrolment number picked

protected:
    ExamEntry(const ScreenContext &context, const ExamTables &tables, QWidget *parent);

    // The place boxes of the configuration, to the right of the details panel.
    QGridLayout *placeGrid() const { return placeGrid_; }
    // The date picker with its "..." button, for the configuration to place.
    QHBoxLayout *dateRow() const { return dateRow_; }
    // Below the main buttons, for the edit of the hospital screen.
    QHBoxLayout *extraRow() const { return extraRow_; }

    // Opening: today's date, the screen emptied, only Add, Close (and the
    // configuration's own) enabled.
    void Form_Load();
    // Add's fill of the place boxes.
    virtual void fillPlaces() = 0;
    // Where the focus goes after Add.
    virtual QWidget *firstPlaceBox() const = 0;
    // Fills the enrolment numbers with the children to examine.
    virtual void GetList() = 0;
    // Completes a record about to be saved (the operator, or the camp's place);
    // a failure ends the save before anything is written.
    virtual void completeRecord(records::ExamRecord &r) = 0;
    // The screen after "This Record Saved".
    virtual void afterSave() = 0;
    // Whether "..." opens the month view on the date picker's date; otherwise
    // it shows the date it last held.
    virtual bool monthViewFollowsPicker() const = 0;

    // The refraction, category and available-treatment lists, refilled.
    void fillPickLists();
    // Called whenever the entry is emptied or its pick lists are refilled: the
    // choices the boxes held are gone, so whatever was loaded into them is too.
    virtual void entryReset() {}
    // Lists the children in the enrolment-number box (sorted); when there are
    // none, shows the notice and leaves the box empty. False when none.
    bool listChildren(const QStringList &enrollNos, const QString &noneNotice);
    // The tab order: the configuration's boxes, the shared controls, then tail.
    void orderTabs(const QList<QWidget *> &head, const QList<QWidget *> &tail);
    // Pick helpers for a load: chooses the entry of a box whose identifier is
    // id, running its pick action; false when the box offers none.
    static bool pickById(QComboBox *box, const QString &id);
    // Shows a refraction value: its entry chosen, or added and chosen when the
    // pick list lacks it, so that it is kept when the record is written again.
    static void showValue(QComboBox *box, const QString &value);
    // Moves the entry of a list with the given code to the other list; false
    // when the list has none.
    static bool moveByCode(QListWidget *from, QListWidget *to, qint64 code);
    // Adds an entry to a list.
    static void addEntry(QListWidget *list, const QString &text, qint64 code);

    ScreenContext context_;
    Db db_;

private:
    void buildWindow();
    void connectHandlers();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool listKey(QListWidget *list, int key);
    void moveEntry(QListWidget *from, QListWidget *to);
    void showPaymentPanel();
    bool spectacleHighlighted(const QListWidget *list) const;
    void MonthView1_DateClick(const QDate &date);

    const ExamTables &tables_;
    std::unique_ptr<records::ChildDetailsPanel> details_;
    QGridLayout *placeGrid_ = nullptr;
    QHBoxLayout *dateRow_ = nullptr;
    QHBoxLayout *extraRow_ = nullptr;
    QString recordNo_;
};

} // namespace tamberlo
