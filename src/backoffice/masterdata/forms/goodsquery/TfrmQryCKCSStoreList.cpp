/*
 * Runs a stock movement report for a period that starts out as today. The constructor builds the
 * filter boxes, and Search turns them into named parameters for the stored query, loads the rows
 * into the report dataset and puts totals under the grid. PickStore and Search share m_storeNo:
 * the box shows the warehouse's name, but the query gets its number. A search that fails at any
 * step returns before the dataset is replaced, so the earlier rows stay.
 */
#include "backoffice/masterdata/forms/goodsquery/TfrmQryCKCSStoreList.h"

#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/routines/common/InputChecks.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateTime>
#include <QLineEdit>
#include <QToolButton>

namespace tvx::masterdata {

TfrmQryCKCSStoreList::TfrmQryCKCSStoreList(QWidget *parent) : TfrmGoodsQuery(parent)
{
    setWindowTitle(QStringLiteral("Warehouse in-and-out summary(Color&Size)"));
    setMDataSQL(QStringLiteral("SQLQryCKCSStoreList"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    m_begin = addFilterBox("edtBeginDate", QStringLiteral("Beginning Date"));
    m_begin->setText(today);
    m_end = addFilterBox("edtEndDate", QStringLiteral("Ending Date"));
    m_end->setText(today);
    m_store = addFilterBox("edtStoreName", QStringLiteral("Warehouse"));
    // Read-only because Search never reads this text. A typed name would not change m_storeNo, so
    // the box and the filter could disagree.
    m_store->setReadOnly(true);
    auto *storeButton = new QToolButton;
    storeButton->setObjectName(QStringLiteral("btnStore"));
    storeButton->setText(QStringLiteral("......."));
    connect(storeButton, &QToolButton::clicked, this, &TfrmQryCKCSStoreList::PickStore);
    addFilterWidget(storeButton);
    m_goodsCode = addFilterBox("edtGoodsCode", QStringLiteral("Goods Code"));
    m_goodsName = addFilterBox("edtGoodsName", QStringLiteral("Goods Name"));
    addGoodsTypeBox("edtGoodsType", QStringLiteral("Goods Type"));
    m_colorName = addFilterBox("edtColorName", QStringLiteral("Color Name"));
    m_sizeName = addFilterBox("edtSizeName", QStringLiteral("Size Name"));
}

void TfrmQryCKCSStoreList::IniForm()
{
    TfrmGoodsQuery::IniForm();
    // Uses the query name that the constructor stored with setMDataSQL, so that call has to come
    // before this one.
    frame::initDbGrid(*dbgReport(), MDataSQL());
}

void TfrmQryCKCSStoreList::PickStore()
{
    db::DataSet picked;
    auto found = SelectStore(QStringLiteral("StoreName"), QString(), QString(), picked, this);
    if (!found)
        frame::ShowErrorBox(found.error());
    // The order of the tests matters: found holds a value only if the dialog did not fail, so it
    // is tested before it is dereferenced. Anything but a confirmed pick with a row clears both
    // the number and the name, which is also how the operator removes the warehouse filter.
    const bool chosen = found && *found && picked.rowCount() > 0;
    m_storeNo = chosen ? picked.text(QStringLiteral("StoreNo")) : QString();
    m_store->setText(chosen ? picked.text(QStringLiteral("StoreName")) : QString());
}

void TfrmQryCKCSStoreList::Search()
{
    // Both dates are typed text, so they are parsed and checked before any database work.
    const QDate begin = frame::TextToDate(m_begin->text().trimmed());
    const QDate end = frame::TextToDate(m_end->text().trimmed());
    if (!begin.isValid() || !end.isValid()) {
        frame::ShowHintBox(QStringLiteral("Please choose the beginning date and ending date!"));
        return;
    }
    db::Connection *db = connection();
    if (!db)
        return;
    auto stored = frame::GetModuleSQL(*db, MDataSQL());
    if (!stored)
        frame::ShowFailureBox(stored.error());
    // A read error has been shown just above, while an empty text ends the search without a
    // message.
    if (!stored || stored->isEmpty())
        return;
    // The condition is true for each row because this window filters through the named parameters
    // below, not through condition text.
    auto sql = frame::FillSqlCondition(*stored, QStringLiteral("1=1"));
    if (!sql) {
        frame::ShowErrorBox(sql.error());
        return;
    }
    // The period includes both days in full. With 2024-05-01 in both boxes it runs from 00:00:00
    // to 23:59:59 of that day. The parameter names have to match those in the stored query text.
    const db::Params params{{QStringLiteral("BeginDate"), QDateTime(begin, QTime(0, 0))},
                            {QStringLiteral("EndDate"), QDateTime(end, QTime(23, 59, 59))},
                            {QStringLiteral("GoodsCode"), m_goodsCode->text()},
                            {QStringLiteral("GoodsName"), m_goodsName->text().trimmed()},
                            {QStringLiteral("ColorName"), m_colorName->text().trimmed()},
                            {QStringLiteral("SizeName"), m_sizeName->text().trimmed()},
                            {QStringLiteral("GoodsTypeCode"), goodsTypeAutoCode()},
                            {QStringLiteral("StoreNo"), m_storeNo}};
    auto rows = db->query(*sql, params);
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    dtsReport() = std::move(*rows);
    grid::DataGrid &grid = *dbgReport();
    // Footers are set again after each successful search, so the previous ones are removed first.
    grid.clearFooters();
    grid.setFooter(QStringLiteral("GoodsCode"), grid::FooterKind::Text, QStringLiteral("Total"));
    for (const char *field : {"StockQty_S", "InQty", "OutQty", "StockQty_E"})
        grid.setFooter(QLatin1String(field), grid::FooterKind::Sum);
    dtsReport().first();
    ClearDrillDown();
}

} // namespace tvx::masterdata
