/*
 * Reads and writes the current line of a bill's data set, by column name or by LineColumn. A
 * LineRow calls follow when it is constructed; its named overloads then get position and scale
 * from find, the enum ones from known. Both kinds of write end in write(), which keeps the first
 * refusal in the status, so a caller may run several writes and check status() once afterwards.
 */
#include "backoffice/bills/rules/lines/LineRow.h"

#include "platform/db/DataSet.h"
#include "platform/db/Scale.h"

#include <QStringList>

namespace tvx::bills {

const QString &LineColumnName(LineColumn column)
{
    // The order must match LineColumn entry for entry, because the enum value is the index:
    // UnitRate is 3 and names[3] is "UnitRate".
    static const QStringList names{
        "Quantity", "RealQuantity", "Unit", "UnitRate", "UnitQuantity", "MixUnit", "BaseUnit", "SmallUnit",
        "SmallUnitQty", "BigUnit", "BigUnitQty", "OrigPrice", "Price", "UnitPrice", "Discount", "TaxRate",
        "TaxAmount", "BuyAmount", "SaleAmount", "Amount", "CKPrice", "CKAmount", "NowCollated", "Adjust", "GoodsNo"};
    return names[int(column)];
}

void LineColumns::follow(const db::DataSet &lines)
{
    if (lines.fieldCount() == m_fields.size() && (m_fields.isEmpty() || lines.field(0).name == m_fields.first()))
        return;
    // Positions cached by name belong to the former layout, so they are dropped before the known
    // columns are looked up again.
    m_index.clear();
    m_fields = lines.fieldNames();
    for (int c = 0; c < int(LineColumn::Count); ++c) {
        const QString &name = LineColumnName(LineColumn(c));
        m_known[size_t(c)] = Column{lines.fieldIndex(name), LineRow::scaleOf(name)};
    }
}

LineColumns::Column LineColumns::find(const db::DataSet &lines, const QString &field)
{
    if (const auto it = m_index.constFind(field); it != m_index.constEnd())
        return it.value();
    const Column column{lines.fieldIndex(field), LineRow::scaleOf(field)};
    // A miss is cached too, as index -1, so asking again for a column the lines lack costs no
    // second search.
    m_index.insert(field, column);
    return column;
}

bool LineRow::has(const QString &field) const { return column(field) >= 0; }

double LineRow::number(const QString &field) const
{
    const int c = column(field);
    return c >= 0 ? m_lines.numberAt(m_lines.currentRow(), c) : 0.0;
}

QString LineRow::text(const QString &field) const
{
    const int c = column(field);
    return c >= 0 ? m_lines.valueAt(m_lines.currentRow(), c).toString() : QString();
}

void LineRow::put(const QString &field, double value)
{
    const int scale = m_columns.find(m_lines, field).scale;
    putValue(field, scale < 0 ? value : db::roundToScale(value, scale));
}

void LineRow::putValue(const QString &field, const QVariant &value) { write(column(field), value, field); }

void LineRow::write(int index, const QVariant &value, const QString &field)
{
    // An absent column is skipped without touching the status, whereas after a refusal nothing
    // more is written and the first message stays.
    if (!m_status || index < 0)
        return;
    if (!m_lines.setValue(index, value))
        m_status = Status::failure(QStringLiteral("The line does not take the value %1 in %2.")
                                       .arg(value.toString(), field));
}

double LineRow::number(LineColumn c) const
{
    const int index = m_columns.known(c).index;
    return index >= 0 ? m_lines.numberAt(m_lines.currentRow(), index) : 0.0;
}

QString LineRow::text(LineColumn c) const
{
    const int index = m_columns.known(c).index;
    return index >= 0 ? m_lines.valueAt(m_lines.currentRow(), index).toString() : QString();
}

bool LineRow::isNull(LineColumn c) const
{
    const int index = m_columns.known(c).index;
    // An absent column counts as null, in line with number() giving 0 and text() an empty string
    // for it.
    return index < 0 || m_lines.valueAt(m_lines.currentRow(), index).isNull();
}

void LineRow::put(LineColumn c, double value)
{
    const LineColumns::Column &column = m_columns.known(c);
    write(column.index, column.scale < 0 ? value : db::roundToScale(value, column.scale), LineColumnName(c));
}

void LineRow::putValue(LineColumn c, const QVariant &value)
{
    write(m_columns.known(c).index, value, LineColumnName(c));
}

int LineRow::scaleOf(const QString &field)
{
    static const QStringList quantities{QStringLiteral("Quantity"), QStringLiteral("UnitQuantity"),
                                        QStringLiteral("RealQuantity"), QStringLiteral("AccountQuantity"),
                                        QStringLiteral("SmallUnitQty"), QStringLiteral("BigUnitQty")};
    // Tested first, since the fallback below would give the rate the scale of an amount.
    if (field.compare(QStringLiteral("UnitRate"), Qt::CaseInsensitive) == 0)
        return -1;
    return quantities.contains(field, Qt::CaseInsensitive) ? db::QuantityScale : db::AmountScale;
}

// Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3", where 17 digits would show
// 0.30000000000000004.
QString NumberText(double value) { return QString::number(value, 'g', 15); }

} // namespace tvx::bills
