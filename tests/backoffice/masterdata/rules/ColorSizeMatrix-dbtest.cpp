/*
 * Checks the summaries that spread quantities over one column per size or per warehouse.
 * MatrixSizes or MatrixStores yields the columns, OpenSizeMatrix or OpenStoreMatrix takes them
 * with an optional condition and its parameters, and the resulting data set is compared as column
 * titles and as rows of text. The figures come from Trade, a small set of stock, purchases and
 * sales laid over the goods book. The last test runs a query stored in the book instead, with its
 * period and filters as parameters.
 */
#include "backoffice/masterdata/rules/ColorSizeMatrix.h"

#include "backoffice/frame/routines/metadata/ModuleMetadata.h"

#include "GoodsBook.h"

#include <QDateTime>

using namespace tvx;
using masterdata::MatrixColumn;
using masterdata::SizeMatrixKind;

namespace {

// Stock, purchases and sales of the goods book. Warehouse W3 shares the name of W1.
const char *const Trade =
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W3', '003', 'Main');"
    "INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName) VALUES ('S1', '0001', 'Acme');"
    "INSERT INTO JBClient (ClientNo, ClientCode, ClientName) VALUES ('K1', '0001', 'Li');"
    "INSERT INTO CKCurrStoreCS (StoreNo, GoodsNo, ColorNo, SizeNo, Quantity) VALUES "
    "('W1', 'G1', '002', '002', 5), ('W1', 'G1', '002', '003', 2), ('W3', 'G1', '002', '002', 4), "
    "('W2', 'G1', '002', '002', 1), ('W1', 'G1', '003', '003', 0), ('W1', 'G4', '001', '004', 3);"
    "INSERT INTO CKJHCheck (OrderNo, OrderDate, SupplierNo, StoreNo) VALUES "
    "('JH1', '2026-03-01 09:00:00', 'S1', 'W1'), ('JH2', '2026-03-10 09:00:00', 'S1', 'W1');"
    "INSERT INTO CKJHCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price) VALUES "
    "('JH1', 1, 'G1', 4, 60), ('JH2', 1, 'G1', 2, 60);"
    "INSERT INTO CKJHCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES "
    "('JH1', 1, '002', '002', 3), ('JH1', 1, '002', '003', 1), ('JH2', 1, '002', '002', 2);"
    "INSERT INTO CKXSCheck (OrderNo, OrderDate, ClientNo, StoreNo) VALUES "
    "('XS1', '2026-03-05 15:30:00', 'K1', 'W1'), ('XS2', '2026-03-06 11:00:00', 'K1', 'W2');"
    "INSERT INTO CKXSCheckDetail (OrderNo, SerialNo, GoodsNo, Quantity, Price, Amount) VALUES "
    "('XS1', 1, 'G1', 1, 128.5, 128.5), ('XS2', 1, 'G4', 2, 50, 100);"
    "INSERT INTO CKXSCheckDetailCS (OrderNo, SerialNo, ColorNo, SizeNo, Quantity) VALUES "
    "('XS1', 1, '002', '002', 1), ('XS2', 1, '001', '004', 2)";

class ColorSizeMatrixTest : public test::GoodsBookTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because Trade builds on the goods, colours, sizes and
        // warehouses W1 and W2 of the goods book.
        test::GoodsBookTest::SetUp();
        run(Trade);
    }
    // Labels in field order. They can repeat, as with two warehouses named Main, so columns are
    // compared by position.
    static QStringList titles(const db::DataSet &matrix)
    {
        QStringList t;
        for (int f = 0; f < matrix.fieldCount(); ++f)
            t << matrix.field(f).label();
        return t;
    }
    // Each row as its cells, "-" for a null cell.
    static QStringList cells(const db::DataSet &matrix, int firstField = 0)
    {
        // A name such as "Kids runner" contains the separator itself, so these texts are fit for
        // comparing whole rows but not for splitting back into cells. A firstField above 0 skips
        // the leading columns.
        QStringList rows;
        for (int r = 0; r < matrix.rowCount(); ++r) {
            QStringList row;
            for (int f = firstField; f < matrix.fieldCount(); ++f) {
                // Null is kept apart from 0, because a size without stock or trade is expected as
                // an empty cell.
                const QVariant v = matrix.valueAt(r, f);
                row << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            rows << row.join(QLatin1Char(' '));
        }
        return rows;
    }
    // Names of the sizes in column order for a goods code and goods name filter; an empty text
    // sets no filter.
    QStringList sizeNames(const QString &code, const QString &name = {})
    {
        auto sizes = masterdata::MatrixSizes(db(), code, name);
        EXPECT_TRUE(sizes) << sizes.error().toStdString();
        QStringList names;
        for (const MatrixColumn &s : *sizes)
            names << s.name;
        return names;
    }
};

TEST_F(ColorSizeMatrixTest, theSizesFollowTheGoodsFilterAndFallBackToEverySize)
{
    // Memo is empty, 1, 2 and 3 for these four. Sorting by SizeNo would put 36 last, since its
    // number is 004.
    const QStringList every{"Non-Size", "36", "38", "40"};
    EXPECT_EQ(sizeNames({}), every) << "by Memo, the system size among them";
    // Part of a code in the other letter case finds A100 alone, whose size group S1 holds 38 and
    // 40.
    EXPECT_EQ(sizeNames(QStringLiteral("a1")), (QStringList{"38", "40"}));
    // The name matches both Runner and Kids runner, so the sizes of S1 and S2 are joined and
    // Non-Size drops out.
    EXPECT_EQ(sizeNames({}, QStringLiteral("runner")), (QStringList{"36", "38", "40"}));
    // A1 finds only G1 and Kids only G4. No goods meets both, and the list falls back to all sizes
    // instead of being empty.
    EXPECT_EQ(sizeNames(QStringLiteral("A1"), QStringLiteral("Kids")), every) << "both texts must match one goods";
    EXPECT_EQ(sizeNames(QStringLiteral("%")), every) << "a typed % is a character";
}

TEST_F(ColorSizeMatrixTest, currentStockHasACellPerSizeEmptyWhereThereIsNoneAndARowPerWarehouseName)
{
    auto sizes = masterdata::MatrixSizes(db(), {}, {});
    ASSERT_TRUE(sizes);
    auto matrix = masterdata::OpenSizeMatrix(db(), SizeMatrixKind::CurrentStock, *sizes, {});
    ASSERT_TRUE(matrix) << matrix.error().toStdString();
    // Seven describing columns stand before the sizes, which is why the limited matrix below is
    // read from field 7. In the first row, size 38 is 5 from W1 plus 4 from W3, and the total is 9
    // + 2 = 11.
    EXPECT_EQ(titles(*matrix), (QStringList{"GoodsNo", "ColorNo", "GoodsCode", "GoodsName", "Unit", "Warehouse", "Color",
                                            "Non-Size", "36", "38", "40", "Total"}));
    // Blue has no stock left (0 does not count); the two warehouses named Main share a row.
    EXPECT_EQ(cells(*matrix), (QStringList{"G1 002 A100 Runner pair Main Red - - 9 2 11",
                                           "G1 002 A100 Runner pair Shop Red - - 1 - 1",
                                           "G4 001 D400 Kids runner pair Main Non-Color - 3 - - 3"}));

    // The sizes are narrowed to those of A100, leaving the columns 38, 40 and Total. The condition
    // is SQL text that uses the query's own alias b, with its values bound by name; "main" matches
    // Main whatever the letter case, so W1 and W3 both count.
    auto limited = masterdata::OpenSizeMatrix(db(), SizeMatrixKind::CurrentStock,
                                              *masterdata::MatrixSizes(db(), QStringLiteral("A100"), {}),
                                              {QStringLiteral("b.GoodsCode = :Code AND StoreName = :Store"),
                                               {{"Code", "A100"}, {"Store", "main"}}});
    ASSERT_TRUE(limited) << limited.error().toStdString();
    EXPECT_EQ(cells(*limited, 7), QStringList{"9 2 11"});

    // The condition becomes part of the statement, so an unknown column has to come back as a
    // failed result.
    EXPECT_FALSE(masterdata::OpenSizeMatrix(db(), SizeMatrixKind::CurrentStock, *sizes, {QStringLiteral("NoSuchColumn = 1"), {}}));
}

TEST_F(ColorSizeMatrixTest, purchasesAndSalesShowQuantityAndAmountUnderEachSize)
{
    // Columns can also be given by hand as key and name. Their order here is the order of the
    // column pairs in the matrix.
    const QList<MatrixColumn> sizes{{"004", "36"}, {"002", "38"}, {"003", "40"}};
    auto bought = masterdata::OpenSizeMatrix(db(), SizeMatrixKind::Purchases, sizes, {});
    ASSERT_TRUE(bought) << bought.error().toStdString();
    EXPECT_EQ(titles(*bought), (QStringList{"GoodsCode", "GoodsName", "Unit", "Color", "36|Qty", "36|Amount", "38|Qty",
                                            "38|Amount", "40|Qty", "40|Amount"}));
    // Size 38 adds up both purchases: 3 + 2 = 5 pieces at 60 make 300. Size 40 has 1 piece for 60,
    // and 36 was never bought, so both of its cells are null.
    EXPECT_EQ(cells(*bought), QStringList{"A100 Runner pair Red - - 5 300 1 60"});

    // Midnight of 6 March leaves out sale XS1 of the afternoon before and keeps XS2.
    const QDateTime from(QDate(2026, 3, 6), QTime(0, 0));
    auto sold = masterdata::OpenSizeMatrix(db(), SizeMatrixKind::Sales, sizes,
                                           {QStringLiteral("OrderDate >= :From AND ClientName = :Client"),
                                            {{"From", from}, {"Client", "LI"}}});
    ASSERT_TRUE(sold) << sold.error().toStdString();
    // The two pieces of size 36 at 50 make 100. The colour appears here as the first eight
    // characters of Non-Color, while the stock matrix shows it in full.
    EXPECT_EQ(cells(*sold), QStringList{"D400 Kids runner pair Non-Colo 2 100 - - - -"});
}

TEST_F(ColorSizeMatrixTest, warehouseSalesHaveAColumnPerWarehouseWithOrWithoutSales)
{
    auto stores = masterdata::MatrixStores(db());
    ASSERT_TRUE(stores);
    auto matrix = masterdata::OpenStoreMatrix(db(), *stores, {});
    ASSERT_TRUE(matrix) << matrix.error().toStdString();
    // The two warehouses named Main keep separate columns here, unlike in the stock matrix, where
    // they share a row. W3 has a column though nothing was sold from it.
    EXPECT_EQ(titles(*matrix), (QStringList{"Goods Code", "Goods Name", "Main", "Shop", "Main", "Total"}));
    EXPECT_EQ(cells(*matrix), (QStringList{"A100 Runner 1 - - 1", "D400 Kids runner - 2 - 2"}));
}

TEST_F(ColorSizeMatrixTest, theInAndOutListTakesItsPeriodAndFiltersAsParameters)
{
    // The statement is stored in the book with a place for a condition. Filling in 1=1 restricts
    // nothing, so only the parameters narrow the list.
    auto stored = frame::GetModuleSQL(db(), QStringLiteral("SQLQryCKCSStoreList"));
    ASSERT_TRUE(stored) << stored.error().toStdString();
    auto sql = frame::FillSqlCondition(*stored, QStringLiteral("1=1"));
    ASSERT_TRUE(sql) << sql.error().toStdString();
    // Purchase JH1 of 1 March falls before the period; JH2 of 10 March and sale XS1 of 5 March
    // fall inside it. GoodsTypeCode is given the AutoCode of type T1, not its code 001.
    db::Params params{{"BeginDate", QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                      {"EndDate", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))},
                      {"GoodsCode", "a1"},
                      {"GoodsName", ""},
                      {"ColorName", ""},
                      {"SizeName", "38"},
                      {"GoodsTypeCode", "T1000001"},
                      {"StoreNo", "W1"}};
    auto list = db().query(*sql, params);
    ASSERT_TRUE(list) << list.error().toStdString();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->value(0, QStringLiteral("StoreName")).toString(), QStringLiteral("Main"));
    // The opening stock of size 38 is the 3 pieces of JH1. JH2 brings 2 and XS1 takes 1, so the
    // closing stock is 3 + 2 - 1 = 4.
    EXPECT_DOUBLE_EQ(list->value(0, QStringLiteral("StockQty_S")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(list->value(0, QStringLiteral("InQty")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(list->value(0, QStringLiteral("OutQty")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(list->value(0, QStringLiteral("StockQty_E")).toDouble(), 4);

    // An empty parameter switches its filter off, while the goods code still limits the list to
    // A100. Size 40 has no movement in the period and appears because of the one piece bought
    // before it.
    params.set(QStringLiteral("SizeName"), QString()).set(QStringLiteral("StoreNo"), QString()).set(QStringLiteral("GoodsTypeCode"), QString());
    auto all = db().query(*sql, params);
    ASSERT_TRUE(all) << all.error().toStdString();
    EXPECT_EQ(all->rowCount(), 2) << "A100 Red 38 and 40 in Main";
}

} // namespace
