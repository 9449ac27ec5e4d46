/*
 * Keeps the footers by field name and works out their totals on demand. Changes in the model or
 * the footers only mark the totals stale and emit changed(); the next value() call then recomputes
 * them all from the data set. text() puts the result into the display format of the column's
 * field.
 */
#include "platform/grid/FooterTotals.h"

#include "platform/grid/DataSetModel.h"
#include "platform/grid/DisplayFormat.h"

namespace tvx::grid {

FooterTotals::FooterTotals(const DataSetModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &FooterTotals::invalidate);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FooterTotals::invalidate);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FooterTotals::invalidate);
    connect(model, &QAbstractItemModel::modelReset, this, &FooterTotals::invalidate);
}

void FooterTotals::setFooter(const QString &field, FooterKind kind, const QString &text)
{
    // Removing the old entry first keeps one footer per field, whatever the case of the name; kind
    // None therefore just removes it.
    m_footers.removeIf([&field](const Footer &f) { return f.field.compare(field, Qt::CaseInsensitive) == 0; });
    if (kind != FooterKind::None)
        m_footers.append(Footer{field, kind, text});
    invalidate();
}

void FooterTotals::clear()
{
    m_footers.clear();
    invalidate();
}

void FooterTotals::invalidate()
{
    // Nothing is computed here, so a run of changes costs one pass over the rows when a total is
    // next read.
    m_stale = true;
    emit changed();
}

const FooterTotals::Footer *FooterTotals::find(const QString &field) const
{
    for (const Footer &f : m_footers)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

FooterKind FooterTotals::kind(const QString &field) const
{
    const Footer *f = find(field);
    return f ? f->kind : FooterKind::None;
}

FooterKind FooterTotals::columnKind(int column) const
{
    return column >= 0 && column < m_model->columnCount() ? kind(m_model->column(column).field) : FooterKind::None;
}

void FooterTotals::compute() const
{
    m_stale = false;
    const db::DataSet *ds = m_model->dataSet();
    for (Footer &f : m_footers) {
        f.sum = 0;
        f.count = 0;
        // Looked up in the data set rather than among the grid's columns, so a field without a
        // column can still be totalled. Text footers and unknown fields keep zero totals.
        const int column = ds && f.kind != FooterKind::Text ? ds->fieldIndex(f.field) : -1;
        if (column < 0)
            continue;
        for (int row = 0, rows = ds->rowCount(); row < rows; ++row) {
            const QVariant v = ds->valueAt(row, column);
            // Nulls count neither in the sum nor in the divisor: 10, null and 20 give sum 30,
            // count 2 and average 15.
            if (v.isNull())
                continue;
            ++f.count;
            if (f.kind != FooterKind::Count)
                f.sum += v.toDouble();
        }
    }
}

QVariant FooterTotals::value(const QString &field) const
{
    if (m_stale)
        compute();
    const Footer *f = find(field);
    if (!f)
        return {};
    switch (f->kind) {
    case FooterKind::Text:
        return f->text;
    case FooterKind::Sum:
        return f->sum;
    case FooterKind::Count:
        return f->count;
    case FooterKind::Average:
        // Without values the average is a null double, which shows as empty text, while a sum
        // shows zero.
        return f->count > 0 ? QVariant(f->sum / f->count) : QVariant(QMetaType(QMetaType::Double));
    case FooterKind::None:
        break;
    }
    return {};
}

QString FooterTotals::text(int column) const
{
    if (column < 0 || column >= m_model->columnCount())
        return {};
    const QString &field = m_model->column(column).field;
    const Footer *f = find(field);
    if (!f)
        return {};
    if (f->kind == FooterKind::Text)
        return f->text;
    const int fieldIndex = m_model->fieldIndex(column);
    const QString format = fieldIndex >= 0 ? m_model->dataSet()->field(fieldIndex).displayFormat : QString();
    // A count ignores the field's number format, so 12 rows under "0.00" show as 12, but a masked
    // column still shows only its mask.
    if (f->kind == FooterKind::Count)
        return format::isMask(format) ? format : value(field).toString();
    return format::text(value(field), format);
}

} // namespace tvx::grid
