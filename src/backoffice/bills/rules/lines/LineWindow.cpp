/*
 * Sorts module names into the kinds of window the line rules distinguish, ignoring case; a name
 * that is not listed, the empty one included, is Other.
 */
#include "backoffice/bills/rules/lines/LineWindow.h"

#include <QStringList>

namespace tvx::bills {

LineWindow LineWindowOf(const QString &moduleNo)
{
    static const QStringList purchase{QStringLiteral("frmBuyOrder"), QStringLiteral("frmBuyReturnOrder"),
                                      QStringLiteral("frmCKJHOrder")};
    static const QStringList sales{QStringLiteral("frmSaleOrder"), QStringLiteral("frmSaleReturnOrder"),
                                   QStringLiteral("frmCKXSOrder")};
    if (purchase.contains(moduleNo, Qt::CaseInsensitive))
        return LineWindow::Purchase;
    if (sales.contains(moduleNo, Qt::CaseInsensitive))
        return LineWindow::Sales;
    if (moduleNo.compare(QStringLiteral("frmCKMove"), Qt::CaseInsensitive) == 0)
        return LineWindow::Transfer;
    return LineWindow::Other;
}

bool WarnsAboveMaxBuyPrice(const QString &moduleNo)
{
    // Narrower than LineWindow::Purchase, which also covers purchase returns and frmCKJHOrder.
    return moduleNo.compare(QStringLiteral("frmBuyOrder"), Qt::CaseInsensitive) == 0;
}

bool CountsRealQuantity(const QString &moduleNo)
{
    // The stocktaking module is LineWindow::Other, so code that needs to recognise it has to ask
    // here.
    return moduleNo.compare(QStringLiteral("frmCKCheck"), Qt::CaseInsensitive) == 0;
}

} // namespace tvx::bills
