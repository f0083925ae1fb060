#pragma once

#include "common/ScreenContext.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tamberlo {

// "Form3": hospital attendance. The operator types a child's enrolment number,
// checks the child's details, types the medical-record number and saves; the
// child is marked as attended under that number.
class frmattend : public QWidget
{
    Q_OBJECT

public:
    explicit frmattend(const ScreenContext &context, QWidget *parent = nullptr);

    // Shows the details of the child whose enrolment number is in Text1.
    void GetDetails();

    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QTableWidget *MSFlexGrid1;

public Q_SLOTS:
    void Command1_Click(); // Add, or Save when the caption says so
    void Command2_Click(); // Cancel
    void Command3_Click(); // Close

private:
    ScreenContext context_;
    void Add();
    void Save();
    void addDetailsRow(const QString &label, const QString &value);
    void refuse(QLineEdit *box, const QString &text);
};

} // namespace tamberlo
