/*
 * Looks up an enrolled child's nine descriptive facts with one joined query and shows them in a
 * two-column grid. findDetails runs the query and returns nothing when no row comes back.
 * GetDetails turns that empty result into the no-current-record error, and ChildDetailsPanel::fill
 * does the same after emptying its grid. The panel pairs caption r from childDetailCaptions with
 * value r from ChildDetails::values, so the two lists must keep the same order and length.
 */
#include "records/ChildDetails.h"

#include "common/db/StoredText.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>

#include <optional>

namespace tamberlo::records {

const QStringList &childDetailCaptions()
{
    // Built once, on the first call; every caller shares this one list by reference.
    static const QStringList captions{QStringLiteral("Child Name"), QStringLiteral("F/M Name"),
                                      QStringLiteral("Age"),        QStringLiteral("Gender"),
                                      QStringLiteral("Class"),      QStringLiteral("Block"),
                                      QStringLiteral("District"),   QStringLiteral("State"),
                                      QStringLiteral("Country")};
    return captions;
}

namespace {

std::optional<ChildDetails> findDetails(const Db &db, const QString &enrollNo)
{
    // Every join is an inner join. An enrolment whose block, district, state or country code has
    // no master row therefore returns no row at all, exactly as an unknown number does.
    QSqlQuery q = db.cursor(
        QStringLiteral("SELECT e.Child_Name, e.Fname, e.Age, e.Gender, e.Class, b.Block_Name, "
                       "d.District_Name, s.State_Name, c.Country_Name FROM Enroll_Master e "
                       "INNER JOIN Block_Master b ON b.Block_Code = e.Block_Code "
                       "INNER JOIN District_Master d ON d.District_Code = e.District_Code "
                       "INNER JOIN State_Master s ON s.State_Code = e.State_Code "
                       "INNER JOIN Country_Master c ON c.Country_Code = e.Country_Code "
                       "WHERE ")
            + enrollNoMatchSql(QStringLiteral("e.Enroll_No")),
        enrollNoForms(enrollNo));
    if (!q.next())
        return std::nullopt;
    // Field indexes follow the SELECT list, 0 for Child_Name through 8 for Country_Name. A NULL
    // becomes empty text and any other value is trimmed.
    auto text = [&q](int field) {
        const QVariant v = q.value(field);
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    // Positional initialisation, so the order of the nine fields must match the order of the
    // struct's members.
    return ChildDetails{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8)};
}

} // namespace

ChildDetails GetDetails(const Db &db, const QString &enrollNo)
{
    if (std::optional<ChildDetails> d = findDetails(db, enrollNo))
        return *d;
    throw DbError::noCurrentRecord();
}

ChildDetailsPanel::ChildDetailsPanel(QTableWidget *grid, int captionChars, int valueChars) : grid_(grid)
{
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({QString(), QString()});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    // The width of an 'n' serves as the character unit. With a 7-pixel 'n', the examination
    // screen's 29 and 63 give columns of 203 and 441 pixels.
    const int charWidth = QFontMetrics(grid_->font()).horizontalAdvance(QLatin1Char('n'));
    grid_->setColumnWidth(0, captionChars * charWidth);
    grid_->setColumnWidth(1, valueChars * charWidth);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The panel starts with no rows.
    clear();
}

void ChildDetailsPanel::clear()
{
    grid_->setRowCount(0);
}

void ChildDetailsPanel::fill(const Db &db, const QString &enrollNo)
{
    // A failed statement leaves the panel as it was; no row empties it before
    // the failure is reported.
    const std::optional<ChildDetails> details = findDetails(db, enrollNo);
    if (!details) {
        // The grid is emptied before throwing, so the previous child's details are not left beside
        // the newly picked number.
        clear();
        throw DbError::noCurrentRecord();
    }
    const QStringList captions = childDetailCaptions();
    const QStringList values = details->values();
    // Setting the row count to zero drops the old items before the nine new rows are created.
    clear();
    grid_->setRowCount(int(captions.size()));
    // The caption column takes the palette's button brush, which sets it apart from the values.
    const QBrush fixed = grid_->palette().button();
    for (int r = 0; r < captions.size(); ++r) {
        auto *caption = new QTableWidgetItem(captions[r]);
        caption->setBackground(fixed);
        grid_->setItem(r, 0, caption);
        grid_->setItem(r, 1, new QTableWidgetItem(values[r]));
    }
}

QString ChildDetailsPanel::value(int row) const
{
    // Rows are 1-based. value(1) reads grid item (0, 1). Row 0, or any row past rowCount, yields
    // empty text.
    const QTableWidgetItem *item = row >= 1 && row <= grid_->rowCount() ? grid_->item(row - 1, 1) : nullptr;
    return item ? item->text() : QString();
}

int ChildDetailsPanel::rows() const
{
    return grid_->rowCount();
}

} // namespace tamberlo::records
