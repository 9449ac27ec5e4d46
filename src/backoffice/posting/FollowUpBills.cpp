/*
 * Turns a source bill into audited follow-up rows: a stock bill with its lines and colour/size
 * rows, or a payment bill with its one line. Both header creators first go through storedSource,
 * which checks the source and yields its row and the audit date, and then hand a column list to
 * insertRow. The stock bill's header has to be written before its lines, because the line step
 * ends by rewriting the header's totals. Names that differ between purchase and sales come from
 * tradeTables, so one path serves both sides. Errors return at once and leave earlier rows to the
 * caller's rollback.
 */
#include "backoffice/posting/FollowUpBills.h"

#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/posting/StockLocks.h"
#include "backoffice/posting/LineValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Scale.h"

#include <QDateTime>
#include <QStringList>

#include <utility>
#include <vector>

namespace tvx::posting {

namespace {

using Columns = std::vector<std::pair<QString, QVariant>>;

// A column of the source row as it is stored: its value with type and null, or null when the
// source has no such column.
QVariant sourceValue(const db::DataSet &rows, int row, const QString &field)
{
    // The field check lets one column list serve source tables with different columns; a column
    // the source lacks is written as null.
    return rows.hasField(field) ? rows.value(row, field) : QVariant();
}

// Each name in the list serves as both column and placeholder, so OrderNo and Memo become
// (OrderNo, Memo) VALUES (:OrderNo, :Memo). Values are bound, but the table and column names enter
// the SQL as text and must therefore come from code, not from data.
Status insertRow(db::Connection &connection, const QString &table, const Columns &columns)
{
    QStringList names;
    db::Params params;
    for (const auto &[name, value] : columns) {
        names << name;
        params.set(name, value);
    }
    // The colon in front of %3 belongs to the first name and the separator brings one for each
    // further name, so the list must not be empty.
    const auto inserted = connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                                                 .arg(table, names.join(QStringLiteral(", ")),
                                                      names.join(QStringLiteral(", :"))),
                                             params);
    return Status::of(inserted);
}

// Selecting the constant 1 instead of a column means that a null result can only stand for no
// matching row, never for a stored row with a null in it. A failed query returns the database's
// error, and only a missing row returns missingText.
Status requireStored(const db::Connection &connection, const QString &table, const QString &keyColumn,
                     const QString &key, const QString &missingText)
{
    const auto found = connection.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :Key").arg(table, keyColumn),
                                         {{QStringLiteral("Key"), key}});
    if (!found)
        return Status::failure(found.error());
    if (found->isNull())
        return Status::failure(missingText);
    return {};
}

// The source row, checked to be stored with the party it names, and the audit date of the
// follow-up: the server's date without time of day.
struct StoredSource {
    // Fixed once in storedSource, so the checks and the values written afterwards are read from
    // the same header row.
    int row;
    QDateTime checkDate;
};

// The steps build on each other: the transaction is required before any query, the table name is
// checked before it enters a query, and the row is checked before values are read from it. The
// first step that fails ends the operation before the creator has written anything.
Result<StoredSource> storedSource(db::Connection &connection, const SourceBill &source, const QString &routine)
{
    using R = Result<StoredSource>;
    if (Status st = requireTransaction(connection, routine); !st)
        return R::failure(st.error());
    // The name is supplied by the caller and requireStored puts it into its SQL as text, so it has
    // to pass as an identifier first.
    if (!db::isValidIdentifier(source.table))
        return R::failure(QStringLiteral("%1 is not a valid table name.").arg(source.table));
    const int row = source.header.currentRow();
    if (row < 0)
        return R::failure(QStringLiteral("The source bill has no header."));
    const QString orderNo = source.header.value(row, QStringLiteral("OrderNo")).toString();
    if (Status st =
            requireStored(connection, source.table, QStringLiteral("OrderNo"), orderNo,
                          QStringLiteral("The bill %1 no longer exists; it was deleted meanwhile.").arg(orderNo));
        !st)
        return R::failure(st.error());
    const TradeTables &t = tradeTables(source.side);
    const QString partyNo = sourceValue(source.header, row, t.partyKey).toString();
    // A source with no party column, or with an empty party number, skips this lookup and is
    // accepted without a supplier or client.
    if (!partyNo.isEmpty())
        if (Status st = requireStored(connection, t.party, t.partyKey, partyNo,
                                      QStringLiteral("The %1 \"%2\" of bill %3 no longer exists.")
                                          .arg(source.side == TradeSide::Purchase ? QStringLiteral("supplier")
                                                                                  : QStringLiteral("client"),
                                               partyNo, orderNo));
            !st)
            return R::failure(st.error());
    const auto now = frame::GetServerTime(connection);
    if (!now)
        return R::failure(now.error());
    // Only the date part of the server's time is kept, so a bill audited at 17:45 is stored with
    // midnight of that day.
    return StoredSource{row, QDateTime(now->date(), QTime(0, 0))};
}

double sign(bool positive) { return positive ? 1.0 : -1.0; }

} // namespace

// Writes the header only. The Amount and CKAmount copied from the source are provisional, since
// InsertStockBillLines later replaces both with the sums of the stored lines.
Status InsertStockBill(db::Connection &connection, const SourceBill &source, const QString &billNo,
                       const QString &memo, const QString &checkMan)
{
    const auto stored = storedSource(connection, source, QStringLiteral("The creation of a stock bill"));
    if (!stored)
        return Status::failure(stored.error());
    const int row = stored->row;
    const db::DataSet &h = source.header;
    const TradeTables &t = tradeTables(source.side);
    // Decides InOutTypeNo below. The name is compared without regard to case, so a different
    // spelling of the return order table by the caller still gives 2.
    const bool fromReturn = source.table.compare(t.returnOrder, Qt::CaseInsensitive) == 0;
    // If the source has no party column, the party is written as an empty string here, not as the
    // null that sourceValue would give.
    Columns columns{{QStringLiteral("OrderNo"), billNo},
                    {QStringLiteral("OrderDate"), sourceValue(h, row, QStringLiteral("OrderDate"))},
                    {t.partyKey, h.hasField(t.partyKey) ? h.value(row, t.partyKey) : QVariant(QString())}};
    // StoreNo joins the INSERT only when the source has that column; otherwise the database's own
    // default applies. Unlike an empty party number, an empty warehouse number is still looked up
    // and fails unless such a warehouse is stored.
    if (h.hasField(QStringLiteral("StoreNo"))) {
        const QString storeNo = h.value(row, QStringLiteral("StoreNo")).toString();
        if (Status st = requireStored(connection, QStringLiteral("JBStore"), QStringLiteral("StoreNo"), storeNo,
                                      QStringLiteral("The warehouse \"%1\" of bill %2 no longer exists.")
                                          .arg(storeNo, h.value(row, QStringLiteral("OrderNo")).toString()));
            !st)
            return st;
        columns.emplace_back(QStringLiteral("StoreNo"), storeNo);
    }
    // The red stamps come from the source, while CheckMan and CheckDate belong to this operation.
    // PatchAmount starts at 0 because the final total is not known yet; a SettleTypeFlag of 3 sets
    // CollateType to 1 here, and the line step reads that to fill PatchAmount with the whole
    // amount.
    const Columns rest{
        {QStringLiteral("InOutTypeNo"), fromReturn ? 2 : 1},
        {QStringLiteral("BillOrderNo"), sourceValue(h, row, QStringLiteral("OrderNo"))},
        {QStringLiteral("DepartmentNo"), sourceValue(h, row, QStringLiteral("DepartmentNo"))},
        {QStringLiteral("EmployeeNo"), sourceValue(h, row, QStringLiteral("EmployeeNo"))},
        {QStringLiteral("Operator"), sourceValue(h, row, QStringLiteral("Operator"))},
        {QStringLiteral("PayAmount"), 0},
        {QStringLiteral("Amount"), sourceValue(h, row, QStringLiteral("Amount"))},
        {QStringLiteral("CKAmount"), sourceValue(h, row, t.headerCost)},
        {QStringLiteral("PatchAmount"), 0},
        {QStringLiteral("CheckFlag"), 1},
        {QStringLiteral("CheckDate"), stored->checkDate},
        {QStringLiteral("CheckMan"), checkMan},
        {QStringLiteral("RePayType"), sourceValue(h, row, QStringLiteral("RePayType"))},
        {QStringLiteral("RecordCount"), sourceValue(h, row, QStringLiteral("RecordCount"))},
        {QStringLiteral("Memo"), memo},
        {QStringLiteral("RedFlag"), sourceValue(h, row, QStringLiteral("RedFlag"))},
        {QStringLiteral("RedDate"), sourceValue(h, row, QStringLiteral("RedDate"))},
        {QStringLiteral("RedMan"), sourceValue(h, row, QStringLiteral("RedMan"))},
        {QStringLiteral("CollateType"), h.value(row, QStringLiteral("SettleTypeFlag")).toInt() == 3 ? 1 : 0}};
    columns.insert(columns.end(), rest.begin(), rest.end());
    return insertRow(connection, t.stockBill, columns);
}

// Narrows colorSizes to one source line with a filter, so that the loop's row count and values
// cover just that line's rows. A line with no colour/size rows writes nothing and succeeds.
Status InsertStockBillCS(db::Connection &connection, TradeSide side, const QString &sourceOrderNo,
                         const QString &billNo, int sourceSerialNo, int newSerialNo, db::DataSet &colorSizes)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The creation of colour/size rows")); !st)
        return st;
    const QString table = tradeTables(side).stockBill + QStringLiteral("DetailCS");
    // The positions are looked up once because the filter reads raw rows by column index. A set
    // lacking either column fails even when it holds no rows, as its rows could not be matched to
    // a line.
    const int orderColumn = colorSizes.fieldIndex(QStringLiteral("OrderNo"));
    const int serialColumn = colorSizes.fieldIndex(QStringLiteral("SerialNo"));
    if (orderColumn < 0 || serialColumn < 0)
        return Status::failure(QStringLiteral("The colour/size rows name no bill line."));
    // The destructor clears the filter on every return path; otherwise the caller's data set would
    // stay narrowed to one line, and the filter would keep references to variables of this call.
    // It removes filtering altogether, so a filter the caller had set before is not put back.
    struct FilterOff {
        db::DataSet &rows;
        ~FilterOff() { rows.setFilter(nullptr); }
    } filterOff{colorSizes};
    colorSizes.setFilter([&](const db::DataSet &rows, int raw) {
        return rows.rawValue(raw, orderColumn).toString() == sourceOrderNo &&
               rows.rawValue(raw, serialColumn).toInt() == sourceSerialNo;
    });
    for (int row = 0; row < colorSizes.rowCount(); ++row) {
        const auto quantity = lineNumber(colorSizes, row, QStringLiteral("Quantity"));
        if (!quantity)
            return Status::failure(quantity.error());
        if (Status st = insertRow(connection, table,
                                  {{QStringLiteral("OrderNo"), billNo},
                                   {QStringLiteral("SerialNo"), newSerialNo},
                                   {QStringLiteral("ColorNo"), colorSizes.value(row, QStringLiteral("ColorNo"))},
                                   {QStringLiteral("SizeNo"), colorSizes.value(row, QStringLiteral("SizeNo"))},
                                   {QStringLiteral("Quantity"), db::roundToScale(*quantity, db::QuantityScale)}});
            !st)
            return st;
    }
    return {};
}

// For each goods line this reads the quantity and the goods' cost price, writes the colour/size
// rows and then the line itself. Run it after InsertStockBill with the same billNo, since the
// closing UPDATE works on that header row and depends on its CollateType.
Status InsertStockBillLines(db::Connection &connection, const SourceBill &source, const db::DataSet &lines,
                            db::DataSet &colorSizes, const QString &billNo)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The creation of stock bill lines")); !st)
        return st;
    const TradeTables &t = tradeTables(source.side);
    const bool atCost = source.side == TradeSide::Sales ||
                        source.table.compare(t.returnOrder, Qt::CaseInsensitive) == 0;
    const QString table = t.stockBill + QStringLiteral("Detail");
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString goodsNo = lines.value(row, QStringLiteral("GoodsNo")).toString();
        if (goodsNo.isEmpty())
            continue;
        const QString sourceOrderNo = lines.value(row, QStringLiteral("OrderNo")).toString();
        const int serialNo = lines.value(row, QStringLiteral("SerialNo")).toInt();
        const auto quantity = lineNumber(lines, row, QStringLiteral("Quantity"));
        if (!quantity)
            return Status::failure(quantity.error());
        // COALESCE turns a null cost price into 0, so a null result can only mean that the goods
        // row is missing. The query runs even when the line is valued at its own price, because it
        // also serves as the check that the goods still exist.
        const auto cost =
            connection.scalar(QStringLiteral("SELECT COALESCE(CostPrice, 0) FROM JBGoods WHERE GoodsNo = :g"),
                              {{QStringLiteral("g"), goodsNo}});
        if (!cost)
            return Status::failure(cost.error());
        if (cost->isNull())
            return Status::failure(
                QStringLiteral("The goods \"%1\" of line %2 no longer exists.").arg(goodsNo).arg(serialNo));
        // The serial number is passed as both source and new number, so the colour/size rows carry
        // the same SerialNo as the line inserted below.
        if (Status st =
                InsertStockBillCS(connection, source.side, sourceOrderNo, billNo, serialNo, serialNo, colorSizes);
            !st)
            return st;
        // With a quantity of 5, a Price of 10 and a current cost price of 8, a purchase return
        // order gets CKPrice 8 and CKAmount 40, while a purchase order gets CKPrice 10.
        const double costPrice = atCost ? cost->toDouble() : lines.value(row, QStringLiteral("Price")).toDouble();
        // A line valued at its price takes over the source's line amount as it stands instead of
        // multiplying again, so the stock value agrees with the source to the last decimal.
        const QVariant costAmount = atCost ? QVariant(db::roundToScale(costPrice * *quantity, db::AmountScale))
                                           : sourceValue(lines, row, t.lineAmount);
        // A null number becomes 0 through this helper, whereas the columns read through
        // sourceValue below keep their null.
        auto number = [&](const char *field) { return lines.value(row, QLatin1String(field)).toDouble(); };
        if (Status st = insertRow(connection, table,
                                  {{QStringLiteral("OrderNo"), billNo},
                                   {QStringLiteral("SerialNo"), serialNo},
                                   {QStringLiteral("GoodsNo"), goodsNo},
                                   {QStringLiteral("Quantity"), db::roundToScale(*quantity, db::QuantityScale)},
                                   {QStringLiteral("OrigPrice"), number("OrigPrice")},
                                   {QStringLiteral("Price"), number("Price")},
                                   {QStringLiteral("DisCount"), number("DisCount")},
                                   {t.lineAmount, sourceValue(lines, row, t.lineAmount)},
                                   {QStringLiteral("TaxRate"), sourceValue(lines, row, QStringLiteral("TaxRate"))},
                                   {QStringLiteral("TaxAmount"), sourceValue(lines, row, QStringLiteral("TaxAmount"))},
                                   {QStringLiteral("Amount"), sourceValue(lines, row, QStringLiteral("Amount"))},
                                   {QStringLiteral("CKPrice"), costPrice},
                                   {QStringLiteral("CKAmount"), costAmount},
                                   {QStringLiteral("PatchPrice"), 0.0},
                                   {QStringLiteral("PatchAmount"), 0},
                                   {QStringLiteral("Unit"), sourceValue(lines, row, QStringLiteral("Unit"))},
                                   {QStringLiteral("UnitRate"), sourceValue(lines, row, QStringLiteral("UnitRate"))},
                                   {QStringLiteral("RelatedOrderNo"), sourceOrderNo},
                                   {QStringLiteral("OrderSerialNo"), serialNo},
                                   {QStringLiteral("Memo"), sourceValue(lines, row, QStringLiteral("Memo"))}});
            !st)
            return st;
    }
    // COALESCE makes the sum 0 when no line was stored, so a bill whose rows were all skipped ends
    // with zero totals, not null ones.
    const QString sum = QStringLiteral("(SELECT COALESCE(SUM(d.%1), 0) FROM %2 d WHERE d.OrderNo = :OrderNo)");
    const QString amount = sum.arg(QStringLiteral("Amount"), table);
    // PatchAmount repeats the subquery instead of naming the Amount column, because in standard
    // SQL the right-hand side of an UPDATE sees the values from before the update, here the
    // provisional amount. Lines of 60 and 40 give Amount 100, and PatchAmount 100 with CollateType
    // 1 or 0 otherwise.
    const auto totals = connection.execute(
        QStringLiteral(
            "UPDATE %1 SET CKAmount = %2, Amount = %3, "
            "PatchAmount = CASE WHEN COALESCE(CollateType, 0) = 1 THEN %3 ELSE 0 END WHERE OrderNo = :OrderNo")
            .arg(t.stockBill, sum.arg(QStringLiteral("CKAmount"), table), amount),
        {{QStringLiteral("OrderNo"), billNo}});
    return Status::of(totals);
}

// Writes the header only; which bill the money settles is recorded by InsertPayBillLine under the
// same billNo. The balances of party and account are not touched here.
Status InsertPayBill(db::Connection &connection, const SourceBill &source, const QString &billNo,
                     const QString &memo, int payType, bool positive, const QString &checkMan)
{
    const auto stored = storedSource(connection, source, QStringLiteral("The creation of a payment bill"));
    if (!stored)
        return Status::failure(stored.error());
    const int row = stored->row;
    const db::DataSet &h = source.header;
    const TradeTables &t = tradeTables(source.side);
    const double amount =
        h.value(row, payType == 2 ? QStringLiteral("PreAmount") : QStringLiteral("Amount")).toDouble();
    // The sign multiplies whatever the source holds: 250 with positive false is stored as -250,
    // and a red source's -250 with positive true stays -250. Passing false for a source that is
    // already negated would turn the amount positive again. RecordCount is 1 because the bill gets
    // a single line.
    return insertRow(connection, t.payBill,
                     {{QStringLiteral("OrderNo"), billNo},
                      {QStringLiteral("OrderDate"), sourceValue(h, row, QStringLiteral("OrderDate"))},
                      {t.partyKey, sourceValue(h, row, t.partyKey)},
                      {QStringLiteral("DepartmentNo"), sourceValue(h, row, QStringLiteral("DepartmentNo"))},
                      {QStringLiteral("EmployeeNo"), sourceValue(h, row, QStringLiteral("EmployeeNo"))},
                      {QStringLiteral("Operator"), sourceValue(h, row, QStringLiteral("Operator"))},
                      {QStringLiteral("PayType"), payType},
                      {QStringLiteral("RePayType"), sourceValue(h, row, QStringLiteral("RePayType"))},
                      {QStringLiteral("CheckFlag"), 1},
                      {QStringLiteral("CheckMan"), checkMan},
                      {QStringLiteral("CheckDate"), stored->checkDate},
                      {QStringLiteral("LastAmount"), 0},
                      {QStringLiteral("Amount"), db::roundToScale(sign(positive) * amount, db::AmountScale)},
                      {QStringLiteral("RecordCount"), 1},
                      {QStringLiteral("Memo"), memo},
                      {QStringLiteral("RedFlag"), sourceValue(h, row, QStringLiteral("RedFlag"))},
                      {QStringLiteral("RedDate"), sourceValue(h, row, QStringLiteral("RedDate"))},
                      {QStringLiteral("RedMan"), sourceValue(h, row, QStringLiteral("RedMan"))},
                      {QStringLiteral("BillOrderNo"), sourceValue(h, row, QStringLiteral("OrderNo"))}});
}

// Checks only the transaction and the header row, not whether the source and its party are still
// stored; InsertPayBill makes those checks for the same source.
Status InsertPayBillLine(db::Connection &connection, const SourceBill &source, const QString &billNo,
                         const QString &payOrderNo, const QString &memo, bool positive)
{
    if (Status st = requireTransaction(connection, QStringLiteral("The creation of a payment line")); !st)
        return st;
    // The row is taken afresh from the header set, so the caller must not move its current row
    // between writing the payment's header and this line, or the two would describe different
    // bills.
    const int row = source.header.currentRow();
    if (row < 0)
        return Status::failure(QStringLiteral("The source bill has no header."));
    const double amount = db::roundToScale(
        sign(positive) * source.header.value(row, QStringLiteral("Amount")).toDouble(), db::AmountScale);
    // The line names the kind of bill it settles (1 a stock bill, 2 an expense bill), so the
    // open-bill lists and a later posting of the payment's lines find the bill it pays.
    const TradeTables &t = tradeTables(source.side);
    // Any source other than the side's expense bill counts as paying a stock bill. When the
    // payment is made from an order, payOrderNo must therefore be the number of the stock bill and
    // not that of the order.
    const bool paysExpense = source.table.compare(t.expenseBill, Qt::CaseInsensitive) == 0;
    // With Adjust at 0, the settled amount and the line's Amount are the same figure. SerialNo is
    // fixed at 1, so a second call for the same payment bill would repeat the line's number.
    return insertRow(connection, t.payBill + QStringLiteral("Detail"),
                     {{QStringLiteral("OrderNo"), billNo},
                      {QStringLiteral("SerialNo"), 1},
                      {QStringLiteral("PayOrderNo"), payOrderNo},
                      {QStringLiteral("TableType"), paysExpense ? QStringLiteral("2") : QStringLiteral("1")},
                      {QStringLiteral("NowCollated"), amount},
                      {QStringLiteral("Adjust"), 0},
                      {QStringLiteral("Amount"), amount},
                      {QStringLiteral("Memo"), memo}});
}

} // namespace tvx::posting
