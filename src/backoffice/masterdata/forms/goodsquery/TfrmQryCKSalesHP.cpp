/*
 * Shows sales in a matrix with a column per warehouse. IniForm and Search both go through
 * OpenMatrix, which reads the warehouses first, builds the matrix from them under the given
 * condition and hands the rows to the base class. Only the condition differs between the two.
 */
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKSalesHP.h"

#include "backoffice/masterdata/rules/ColorSizeMatrix.h"
#include "shared/routines/MessageBoxes.h"

#include <QLabel>

namespace tvx::masterdata {

TfrmQryCKSalesHP::TfrmQryCKSalesHP(QWidget *parent) : TfrmGoodsQuery(parent)
{
    setWindowTitle(QStringLiteral("Warehouse sales summary 2"));
    setMDataSQL(QStringLiteral("SQLQryCKSalesHP"));
    addFilterBox("edtGoodsCode", QStringLiteral("Goods Code"),
                 {QStringLiteral("GoodsCode"), QStringLiteral("商品编号"), FilterTest::Contains, {}, {}});
    addFilterBox("edtGoodsName", QStringLiteral("Goods Name"),
                 {QStringLiteral("GoodsName"), QStringLiteral("商品名称"), FilterTest::Equals, {}, {}});
    // Both date boxes test this one column, one as the lower and the other as the upper bound of
    // the period.
    const QString date = QStringLiteral("OrderDate");
    addDateBox("dtpBeginDate", QStringLiteral("Beginning Date"), {date, QStringLiteral("Beginning Date"), FilterTest::FromDate, {}, {}});
    addDateBox("dtpEndDate", QStringLiteral("Ending Date"), {date, QStringLiteral("Ending Date"), FilterTest::ToDate, {}, {}});
}

void TfrmQryCKSalesHP::IniForm()
{
    TfrmGoodsQuery::IniForm();
    lblExplain()->clear();
    // The condition is false for each row, so the window opens without sales rows until the first
    // search.
    OpenMatrix({QStringLiteral("1<>1"), {}});
}

bool TfrmQryCKSalesHP::OpenMatrix(const frame::SqlCondition &condition)
{
    db::Connection *db = connection();
    if (!db)
        return false;
    auto stores = MatrixStores(*db);
    // A failure to read the warehouses is passed on as a failed matrix, so one branch below
    // reports either error.
    auto matrix = stores ? OpenStoreMatrix(*db, *stores, condition) : Result<db::DataSet>::failure(stores.error());
    if (!matrix) {
        frame::ShowErrorBox(matrix.error());
        return false;
    }
    ShowRows(std::move(*matrix), {}, 5, QStringLiteral("Goods Code"));
    return true;
}

void TfrmQryCKSalesHP::Search()
{
    // Without a condition from SearchCondition nothing is reopened and the drill-down stays as it
    // is.
    if (const std::optional<frame::SqlCondition> condition = SearchCondition()) {
        OpenMatrix(*condition);
        ClearDrillDown();
    }
}

} // namespace tvx::masterdata
