#pragma once

#include "records/ExamEntry.h"

namespace tamberlo {

class SelectionBlock;

// "OS Camp": the examination of an enrolled child at an outreach camp. The
// child is chosen by sankul and a school screened in it, among every child of
// the school without a camp record, screened or not; the record goes to the
// camp's own tables under the camp's own numbers, with the sankul and school
// in place of the operator. Saved camp records are not edited here.
class Form2 final : public ExamEntry
{
    Q_OBJECT

public:
    explicit Form2(const ScreenContext &context, QWidget *parent = nullptr);

    SelectionBlock *selection() const { return selection_; }

    // Also empties the sankul, type and school boxes.
    void EmptyBox() override;

public Q_SLOTS:
    void Combo1_Click(); // sankul picked: the screened schools of the sankul

protected:
    void fillPlaces() override;
    QWidget *firstPlaceBox() const override;
    void GetList() override;
    void completeRecord(records::ExamRecord &r) override;
    void afterSave() override;
    bool monthViewFollowsPicker() const override { return false; }

private:
    SelectionBlock *selection_ = nullptr;
};

} // namespace tamberlo
