#pragma once

#include "common/ScreenContext.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tamberlo {

// "Form4": the class-wise strength of a school named under a vision centre. Each
// Submit adds a class row and its counts to the grand totals; Save writes the
// header and its class rows.
class frmNew : public QWidget
{
    Q_OBJECT

public:
    explicit frmNew(const ScreenContext &context, QWidget *parent = nullptr);

    // Empties the school name, the counts and the grand totals, and cuts the grid
    // back to its heading.
    void EmptyTextBox();

    QTabWidget *SSTab1;
    QComboBox *Combo1;
    QLineEdit *Text1;
    QComboBox *Combo2;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QPushButton *Command1;
    QTableWidget *MSFlexGrid1;
    QLineEdit *Text6;
    QLineEdit *Text5;
    QLineEdit *Text4;
    QPushButton *Command2;
    QLineEdit *Text7;

public Q_SLOTS:
    void Command1_Click(); // Submit
    void Command2_Click(); // Save

private:
    ScreenContext context_;
    void FillClasses();
    void GetVisionCenterName();
    QString GetVcode() const;
    bool CheckPairacy() const;
};

} // namespace tamberlo
