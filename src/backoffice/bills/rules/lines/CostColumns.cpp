/*
 * Hides cost figures in bill lines: one list of names drives both the display format of data sets
 * and the text of single values, for which the caller brings the answer of MayViewCost.
 */
#include "backoffice/bills/rules/lines/CostColumns.h"

#include "backoffice/frame/routines/rights/Rights.h"
#include "platform/db/DataSet.h"

namespace tvx::bills {

const QStringList &CostColumns()
{
    static const QStringList columns{QStringLiteral("CKPrice"), QStringLiteral("CKAmount")};
    return columns;
}

bool IsCostColumn(const QString &field) { return CostColumns().contains(field, Qt::CaseInsensitive); }

Status MaskCostColumns(db::Connection &connection, const frame::LoginContext &login, db::DataSet &dataSet)
{
    QStringList present;
    for (const QString &f : CostColumns())
        if (dataSet.hasField(f))
            present << f;
    if (present.isEmpty())
        return {};
    // With one cost column present, value(1) lies past the end of the list and gives an empty name
    // instead of failing.
    return frame::SetCostPriceFormat(connection, login, dataSet, present.value(0), present.value(1));
}

Result<bool> MayViewCost(db::Connection &connection, const frame::LoginContext &login)
{
    return frame::CheckModuleRight(connection, login, QStringLiteral("CostPriceView"));
}

QString CostValueText(const QString &field, const QVariant &value, bool mayViewCost)
{
    // The value is not looked at here, so an empty cost is masked too.
    if (IsCostColumn(field) && !mayViewCost)
        return QString::fromLatin1(MaskedCostText);
    return value.toString();
}

} // namespace tvx::bills
