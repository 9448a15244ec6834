#include "RowOrder.h"

#include "db/DataSet.h"
#include "db/Format.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <numeric>
#include <optional>

namespace ui {

namespace {

enum class ValueKind { Empty, Number, Moment, Text };

// One row's value in the form it is compared in.
struct SortValue {
    ValueKind Kind = ValueKind::Empty;
    double Number = 0;
    qint64 Moment = 0;
    std::optional<QCollatorSortKey> Text;
};

SortValue sortValueOf(const QVariant& value, const QCollator& collator)
{
    SortValue sortValue;
    if (db::VarIsNull(value))
        return sortValue;
    if (db::VarIsNumber(value)) {
        sortValue.Kind = ValueKind::Number;
        sortValue.Number = value.toDouble();
        return sortValue;
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        sortValue.Kind = ValueKind::Moment;
        sortValue.Moment = value.toDateTime().toMSecsSinceEpoch();
        break;
    default:
        sortValue.Kind = ValueKind::Text;
        // Folded first: where the machine's locale collates byte by byte
        // (the C locale), capitals would otherwise all come first.
        sortValue.Text = collator.sortKey(value.toString().toCaseFolded());
        break;
    }
    return sortValue;
}

// <0, 0, >0 as a is before, level with or after b in ascending order.
int compare(const SortValue& a, const SortValue& b)
{
    if (a.Kind != b.Kind)
        return static_cast<int>(a.Kind) < static_cast<int>(b.Kind) ? -1 : 1;
    switch (a.Kind) {
    case ValueKind::Empty: return 0;
    case ValueKind::Number: return a.Number < b.Number ? -1 : (b.Number < a.Number ? 1 : 0);
    case ValueKind::Moment: return a.Moment < b.Moment ? -1 : (b.Moment < a.Moment ? 1 : 0);
    case ValueKind::Text: return a.Text->compare(*b.Text);
    }
    return 0;
}

} // namespace

void RowOrder::Clear()
{
    active_ = false;
    toDataSet_.clear();
    toView_.clear();
}

void RowOrder::Build(const db::TDataSet& dataSet, int fieldIndex, Qt::SortOrder order)
{
    const int count = dataSet.FetchedCount();
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<SortValue> values;
    values.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        values.push_back(sortValueOf(dataSet.ValueAt(row, fieldIndex), collator));

    toDataSet_.resize(static_cast<size_t>(count));
    std::iota(toDataSet_.begin(), toDataSet_.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    std::stable_sort(toDataSet_.begin(), toDataSet_.end(), [&values, descending](int a, int b) {
        const int c = compare(values[static_cast<size_t>(a)], values[static_cast<size_t>(b)]);
        return descending ? c > 0 : c < 0;
    });
    toView_.assign(static_cast<size_t>(count), 0);
    for (int view = 0; view < count; ++view)
        toView_[static_cast<size_t>(toDataSet_[static_cast<size_t>(view)])] = view;
    active_ = true;
}

int RowOrder::ToDataSet(int viewRow) const
{
    if (!active_ || viewRow < 0 || viewRow >= static_cast<int>(toDataSet_.size()))
        return viewRow;
    return toDataSet_[static_cast<size_t>(viewRow)];
}

int RowOrder::ToView(int dataSetRow) const
{
    if (!active_ || dataSetRow < 0 || dataSetRow >= static_cast<int>(toView_.size()))
        return dataSetRow;
    return toView_[static_cast<size_t>(dataSetRow)];
}

} // namespace ui
