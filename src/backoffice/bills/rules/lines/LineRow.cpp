#include "backoffice/bills/rules/lines/LineRow.h"

#include "platform/db/DataSet.h"
#include "platform/db/Scale.h"

#include <QStringList>

namespace tvx::bills {

bool LineRow::has(const QString &field) const { return m_lines.hasField(field); }

double LineRow::number(const QString &field) const
{
    return has(field) ? m_lines.value(field).toDouble() : 0.0;
}

QString LineRow::text(const QString &field) const { return has(field) ? m_lines.text(field) : QString(); }

void LineRow::put(const QString &field, double value)
{
    const int scale = scaleOf(field);
    putValue(field, scale < 0 ? value : db::roundToScale(value, scale));
}

void LineRow::putValue(const QString &field, const QVariant &value)
{
    if (!m_status || !has(field))
        return;
    if (!m_lines.setValue(field, value))
        m_status = Status::failure(QStringLiteral("The line does not take the value %1 in %2.")
                                       .arg(value.toString(), field));
}

int LineRow::scaleOf(const QString &field)
{
    static const QStringList quantities{QStringLiteral("Quantity"), QStringLiteral("UnitQuantity"),
                                        QStringLiteral("RealQuantity"), QStringLiteral("AccountQuantity"),
                                        QStringLiteral("SmallUnitQty"), QStringLiteral("BigUnitQty")};
    if (field.compare(QStringLiteral("UnitRate"), Qt::CaseInsensitive) == 0)
        return -1;
    return quantities.contains(field, Qt::CaseInsensitive) ? db::QuantityScale : db::AmountScale;
}

QString NumberText(double value) { return QString::number(value, 'g', 15); }

} // namespace tvx::bills
