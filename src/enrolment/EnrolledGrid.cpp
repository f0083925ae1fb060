#include "enrolment/EnrolledGrid.h"

#include "common/db/StoredText.h"

#include <QRegularExpression>
#include <QSqlError>

#include <algorithm>
#include <optional>

namespace tamberlo::enrolment {

namespace {

// A plain decimal number ("12", "-3", "1.5"); words such as "INF" stay texts.
std::optional<double> number(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

const std::array<QString, EnrolledChildrenModel::Columns> &EnrolledChildrenModel::headings()
{
    static const std::array<QString, Columns> h{QStringLiteral("Enroll No."),
                                                QStringLiteral("Child Name"),
                                                QStringLiteral("F/M Name"), QStringLiteral("Age"),
                                                QStringLiteral("Gender")};
    return h;
}

const std::array<int, EnrolledChildrenModel::Columns> &EnrolledChildrenModel::widths()
{
    static const std::array<int, Columns> w{15, 72, 50, 5, 6};
    return w;
}

EnrolledChildrenModel::EnrolledChildrenModel(QObject *parent) : QAbstractTableModel(parent) {}

void EnrolledChildrenModel::showEmptyRow()
{
    beginResetModel();
    rows_ = {Row{}};
    endResetModel();
}

void EnrolledChildrenModel::load(const Db &db, const QVariant &schoolId)
{
    beginResetModel();
    rows_.clear();
    endResetModel();
    if (!schoolId.isValid() || schoolId.toString().trimmed().isEmpty())
        return;

    QList<Row> rows;
    QSqlQuery q = db.cursor(QStringLiteral("SELECT Enroll_No, Child_Name, Fname, Age, Gender "
                                           "FROM Enroll_Master WHERE ")
                                + idEqualsSql(db.dialect(), QStringLiteral("School_ID")),
                            {schoolId.toString().trimmed()});
    while (q.next()) {
        Row r;
        for (int c = 0; c < Columns; ++c)
            r[c] = q.value(c).isNull() ? QString() : q.value(c).toString().trimmed();
        rows.append(std::move(r));
    }
    if (q.lastError().isValid())
        throw DbError::fromQuery(q);
    // In the text order of the enrolment number ("A10" before "A9"), sorted here:
    // a database's order of text depends on its collation.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a[0] < b[0]; });

    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void EnrolledChildrenModel::sortRows(int column, bool descending)
{
    if (column < 0 || column >= Columns)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(rows_.begin(), rows_.end(), [column, descending](const Row &a, const Row &b) {
        return descending ? genericLess(b[column], a[column]) : genericLess(a[column], b[column]);
    });
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString EnrolledChildrenModel::enrollNo(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_.at(row)[0] : QString();
}

int EnrolledChildrenModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int EnrolledChildrenModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant EnrolledChildrenModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
        return {};
    return rows_.at(index.row())[index.column()];
}

QVariant EnrolledChildrenModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columns)
        return headings()[section];
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool genericLess(const QString &a, const QString &b)
{
    const std::optional<double> x = number(a), y = number(b);
    if (x && y)
        return *x < *y;
    if (x || y)
        return bool(x);
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

int deleteEnrolment(const Db &db, const QString &enrollNo)
{
    return db.exec(QStringLiteral("DELETE FROM Enroll_Master WHERE Enroll_No = ?"), {enrollNo.trimmed()});
}

} // namespace tamberlo::enrolment
