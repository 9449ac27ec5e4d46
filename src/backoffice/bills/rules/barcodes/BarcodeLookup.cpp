/*
 * Reduces a scanned text to the barcode it carries and finds the goods, colour and size behind it.
 */
#include "backoffice/bills/rules/barcodes/BarcodeLookup.h"

#include "platform/db/Connection.h"

namespace tvx::bills {

QString CutBarcode(const QString &code, int firstLen, int lastLen)
{
    const int first = qMax(firstLen, 0);
    // "A12345Z" cut by 1 and 1 keeps 5 characters, "12345"; negative lengths cut nothing.
    const int kept = code.size() - first - qMax(lastLen, 0);
    return kept > 0 ? code.mid(first, kept) : QString();
}

Result<db::DataSet> LookupBarcode(db::Connection &connection, const QString &code)
{
    // The left joins keep a barcode whose colour or size record is missing; that name is then
    // null.
    return connection.query(
        QStringLiteral("SELECT g.*, b.ColorNo, b.SizeNo, c.ColorName, s.SizeName FROM JBClothBarcode b"
                       " JOIN JBGoods g ON g.GoodsNo = b.GoodsNo"
                       " LEFT JOIN JBColor c ON c.ColorNo = b.ColorNo"
                       " LEFT JOIN JBSize s ON s.SizeNo = b.SizeNo"
                       " WHERE b.BarCode = :code AND COALESCE(g.StopFlag, 0) = 0"),
        {{QStringLiteral("code"), code}});
}

} // namespace tvx::bills
