#pragma once

#include "common/ScreenContext.h"

#include <QVariant>
#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tamberlo {

class SchoolScreeningTypeAhead;

// "School Screening": records once for each school the outcome of a screening held
// there (date, school, sankul, screening centre, location type, trained teachers,
// children in total and children screened), one Screened_School row per school.
class frmschool_screening : public QWidget
{
    Q_OBJECT

public:
    explicit frmschool_screening(const ScreenContext &context, QWidget *parent = nullptr);

    // Empties the five count boxes and the list of location types.
    void EmptyBox();
    // Whether the school already has its screening row.
    bool CheckPairacy(const QString &schoolCode) const;
    // The type-ahead search of the school, sankul and centre lists.
    void scrollaccount1();
    void scrollaccount2();
    void scrollaccount3();

    QDateEdit *DTPicker1;
    QComboBox *Combo4;
    QLineEdit *Text4;
    QListWidget *List1;
    QLineEdit *Text5;
    QListWidget *List2;
    QLineEdit *Text6;
    QListWidget *List3;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text7;
    QLineEdit *Text8;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;

public Q_SLOTS:
    void Command1_Click(); // Add
    void Command2_Click(); // Cancel
    void Command3_Click(); // Save
    void Command4_Click(); // Close

private:
    ScreenContext context_;
    bool ValidateEntry();
    void toIdle();
    // The identifier behind a name box: the picked item's, else looked up by name.
    std::optional<QVariant> schoolCode() const;
    std::optional<QVariant> sankulCode() const;
    std::optional<QVariant> centerCode() const;
    void refuse(QWidget *focus, const QString &text);

    SchoolScreeningTypeAhead *school_;
    SchoolScreeningTypeAhead *sankul_;
    SchoolScreeningTypeAhead *center_;
};

} // namespace tamberlo
