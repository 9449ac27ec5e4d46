/*
 * Supplies the purchase stock bill that tests work on: its description, the master data it refers
 * to, a script that clears it, and lines for a document in memory. GoodsBillBook puts the schema
 * and the master data into a scratch catalog, in that order, since the seed rows need the tables.
 * The scripts and the kind take their names and keys from the same constants in the header, so the
 * two stay in step.
 */
#include "support/GoodsBillFixture.h"

#include "accountdb/Schema.h"
#include "backoffice/bills/rules/BillDocument.h"
#include "platform/db/Connection.h"

namespace tvx::test::goodsbill {

bills::BillKind Kind()
{
    bills::BillKind kind;
    kind.caption = QStringLiteral("Purchase stock bill");
    kind.moduleNo = QStringLiteral("frmTestGoodsBill");
    kind.headerKey = QStringLiteral("SQLCKJHCheck");
    kind.linesKey = QStringLiteral("SQLCKJHCheckeDetail");
    kind.csKey = QStringLiteral("SQLCKJHCheckeDetailCS");
    kind.headerTable = HeaderTable;
    kind.linesTable = LinesTable;
    kind.csTable = CsTable;
    kind.billName = HeaderTable;
    kind.sumColumns = {QStringLiteral("Amount"), QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("BuyAmount"),
                          QStringLiteral("TaxAmount"), QStringLiteral("Amount")};
    // Price is not listed: with Quantity and Amount both negative, amount = quantity * price still
    // holds, as 2 * 5 = 10 becomes -2 * 5 = -10.
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("UnitQuantity"), QStringLiteral("Amount"),
                           QStringLiteral("CKAmount"), QStringLiteral("TaxAmount")};
    return kind;
}

QString SeedScript()
{
    // Two literals, each with its own arg() call, so the place numbers start again at %1 in the
    // second. The semicolon at the end of the first keeps the joined statements apart.
    return QStringLiteral(
               "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('%1', 'GB01', 'Red'), ('%2', 'GB02', 'Blue');"
               "INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo) VALUES "
               " ('%3', 'GBS', 'S', '1'), ('%4', 'GBM', 'M', '2'), ('%5', 'GBL', 'L', '3');"
               "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('GBCG', 'Bill colours');"
               "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('GBCG', '%1'), ('GBCG', '%2');"
               "INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('GBSG', 'Bill sizes');"
               "INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('GBSG', '%3'), ('GBSG', '%4'), ('GBSG', '%5');")
               .arg(Colors[0], Colors[1], Sizes[0], Sizes[1], Sizes[2])
        + QStringLiteral(
              "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, CSOptions, CGroupNo, SGroupNo, BaseUnit, BRefPrice, "
              " SRefPrice, StopFlag) VALUES "
              " ('%1', 'GB100', 'Plain cup', 0, '001', '001', 'pc', 4, 9, 0),"
              " ('%2', 'GB200', 'Shirt', 3, 'GBCG', 'GBSG', 'pc', 20, 45, 0);"
              "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('%3', 'GBW', 'Bill warehouse');"
              "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('%4', 'GBP', 'Bill supplier');"
              "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('%5', 'GBK', 'Bill client')")
              .arg(PlainGoods, ColorSizeGoods, Warehouse, Supplier, Client);
}

QString ResetScript()
{
    // Rows go from the innermost table outwards, cells before lines before header. %3 serves
    // twice, because the series in JBBill is found by the header table's name, the same as
    // kind.billName. The text ends without a semicolon, so whoever appends statements must add
    // one.
    return QStringLiteral("DELETE FROM %1; DELETE FROM %2; DELETE FROM %3;"
                          "UPDATE JBBill SET BillLine = NULL, BillDate = NULL, OrderNo = NULL WHERE BillName = '%3'")
        .arg(CsTable, LinesTable, HeaderTable);
}

Status AddLine(bills::BillDocument &bill, int serialNo, const QString &goodsNo, double price, const QList<Cell> &cells,
               double quantity)
{
    // The cells decide the line's quantity when there are any: cells of 2 and 3 at price 4 give
    // quantity 5 and amount 20, and `quantity` is ignored. They are posted before the line and
    // tied to it by serialNo alone. A post that fails returns at once, leaving the cells already
    // posted in the bill.
    double cellTotal = 0;
    for (const Cell &cell : cells) {
        db::DataSet &cs = bill.colorSizes;
        cs.append();
        cs.setValue(QStringLiteral("SerialNo"), serialNo);
        cs.setValue(QStringLiteral("ColorNo"), cell.colorNo);
        cs.setValue(QStringLiteral("SizeNo"), cell.sizeNo);
        cs.setValue(QStringLiteral("Quantity"), cell.quantity);
        if (Status st = cs.post(); !st)
            return st;
        cellTotal += cell.quantity;
    }
    const double lineQuantity = cells.isEmpty() ? quantity : cellTotal;
    db::DataSet &lines = bill.lines;
    lines.append();
    lines.setValue(QStringLiteral("SerialNo"), serialNo);
    lines.setValue(QStringLiteral("GoodsNo"), goodsNo);
    lines.setValue(QStringLiteral("Quantity"), lineQuantity);
    lines.setValue(QStringLiteral("Price"), price);
    lines.setValue(QStringLiteral("Amount"), lineQuantity * price);
    return lines.post();
}

} // namespace tvx::test::goodsbill

namespace tvx::test {

GoodsBillBook::GoodsBillBook(const QString &prefix) : m_catalog(prefix)
{
    // This login belongs to the book alone; unlike logInAs(), it leaves frame::context()
    // untouched.
    login.CurrentUserName = QStringLiteral("Ann");
    login.OrgDptNo = QStringLiteral("1000");
    login.DefaultStoreNo = goodsbill::Warehouse;
    m_made = accountdb::createBookSchema(db());
    if (m_made)
        m_made = db().executeScript(goodsbill::SeedScript());
}

} // namespace tvx::test
