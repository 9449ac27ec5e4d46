/*
 * Provides the common path of the size matrix windows. IniForm and Search both end in OpenMatrix,
 * which reads the sizes, builds the matrix with a condition and shows the rows. Derived windows
 * choose the matrix kind, add filter boxes and may override the opening condition and the two
 * hooks around the load.
 */
#include "backoffice/masterdata/forms/goodsquery/TfrmSizeMatrixQuery.h"

#include "shared/routines/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>

namespace tvx::masterdata {

TfrmSizeMatrixQuery::TfrmSizeMatrixQuery(SizeMatrixKind kind, QWidget *parent) : TfrmGoodsQuery(parent), m_kind(kind) {}

void TfrmSizeMatrixQuery::setGoodsBoxes(QLineEdit *code, QLineEdit *name)
{
    m_goodsCode = code;
    m_goodsName = name;
}

void TfrmSizeMatrixQuery::addTradeFilters(const QString &partyLabel, const QString &partyField)
{
    const QString date = QStringLiteral("OrderDate");
    addDateBox("dtpBeginDate", QStringLiteral("Beginning Date"), {date, QStringLiteral("Beginning Date"), FilterTest::FromDate, {}, {}});
    addDateBox("dtpEndDate", QStringLiteral("Ending Date"), {date, QStringLiteral("Ending Date"), FilterTest::ToDate, {}, {}});
    addFilterBox("edtParty", partyLabel, {partyField, partyLabel, FilterTest::Equals, {}, {}});
    addFilterBox("edtStoreName", QStringLiteral("Warehouse"),
                 {QStringLiteral("StoreName"), QStringLiteral("Warehouse"), FilterTest::Equals, {}, {}});
    auto *name = addFilterBox("edtGoodsName", QStringLiteral("Goods Name"),
                              {QStringLiteral("GoodsName"), QStringLiteral("商品名称"), FilterTest::Equals, {}, {}});
    auto *code = addFilterBox("edtGoodsCode", QStringLiteral("Goods Code"),
                              {QStringLiteral("GoodsCode"), QStringLiteral("商品编号"), FilterTest::Contains, {}, {}});
    // Registering the boxes lets OpenMatrix narrow the size columns as well as the rows.
    setGoodsBoxes(code, name);
}

void TfrmSizeMatrixQuery::IniForm()
{
    TfrmGoodsQuery::IniForm();
    lblExplain()->clear();
    // The opening condition is virtual and is asked for here, not in the constructor, where a
    // derived override would not yet be reached. The default 1=2 matches no row, while the stock
    // window's 1=1 matches each one.
    OpenMatrix({openingCondition(), {}});
}

bool TfrmSizeMatrixQuery::OpenMatrix(const frame::SqlCondition &condition)
{
    db::Connection *db = connection();
    if (!db)
        return false;
    // The boxes are read again at each opening. A window that never called setGoodsBoxes has null
    // pointers here and passes empty texts.
    auto sizes = MatrixSizes(*db, m_goodsCode ? m_goodsCode->text().trimmed() : QString(),
                             m_goodsName ? m_goodsName->text().trimmed() : QString());
    // Called only once a connection is known to exist, because each path from here on also calls
    // afterOpen. A return added in between without that call would leave the stock window's
    // m_opening set and its photo frozen.
    beforeOpen();
    auto matrix = sizes ? OpenSizeMatrix(*db, m_kind, *sizes, condition) : Result<db::DataSet>::failure(sizes.error());
    if (!matrix) {
        // The hook runs before the message, so the window is out of its loading state while the
        // box is open.
        afterOpen();
        frame::ShowErrorBox(matrix.error());
        return false;
    }
    // Only the stock matrix passes GoodsNo and ColorNo, the two columns its window reads to find a
    // photo.
    const bool stock = m_kind == SizeMatrixKind::CurrentStock;
    ShowRows(std::move(*matrix), stock ? QStringList{QStringLiteral("GoodsNo"), QStringLiteral("ColorNo")} : QStringList{},
             stock ? 5 : 4, QStringLiteral("GoodsCode"));
    afterOpen();
    return true;
}

void TfrmSizeMatrixQuery::Search()
{
    if (const std::optional<frame::SqlCondition> condition = SearchCondition()) {
        OpenMatrix(*condition);
        ClearDrillDown();
    }
}

} // namespace tvx::masterdata
