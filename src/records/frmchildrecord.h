#pragma once

#include "records/ExamEntry.h"

class QLineEdit;

namespace tamberlo {

class SelectionBlock;

// "Child examination record": the examination at the hospital of a child whose
// screening found a defect. The child is chosen by programme, location type,
// centre and, optionally, school; a saved record can be loaded by the child's
// enrolment number, corrected and written back.
class frmchildrecord final : public ExamEntry
{
    Q_OBJECT

public:
    explicit frmchildrecord(const ScreenContext &context, QWidget *parent = nullptr);

    QComboBox *Combo14;     // programme
    QPushButton *Command13; // "&Edit"
    QLineEdit *Text1;       // enrolment number of the record to edit
    QPushButton *Command14; // "&Update"

    SelectionBlock *selection() const { return selection_; }
    // The number of the record loaded for editing; empty when none is loaded.
    const QString &EditRecordNo() const { return editRecordNo_; }

public Q_SLOTS:
    void Command13_Click(); // Edit
    void Text1_Enter();     // Enter in the edit box: loads the record
    void Command14_Click(); // Update

protected:
    void fillPlaces() override;
    QWidget *firstPlaceBox() const override;
    void GetList() override;
    void completeRecord(records::ExamRecord &r) override;
    void afterSave() override;
    bool monthViewFollowsPicker() const override { return true; }
    // Forgets the record loaded for editing and disables "&Update": an emptied
    // or refilled entry ("&List" clears the refraction) can never be written
    // over that record.
    void entryReset() override;

private:
    // Fills the screen from the record of the edit box's number; false when
    // there is none ("Record not exist!").
    bool GetDetailsForUpdate();
    void showPlace(const records::LoadedExam &x);

    SelectionBlock *selection_ = nullptr;
    QString editRecordNo_;
};

} // namespace tamberlo
