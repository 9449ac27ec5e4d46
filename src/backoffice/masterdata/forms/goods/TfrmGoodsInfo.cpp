/*
 * Sets up a goods list over JBGoods with a type tree, an edit form and a report menu, and puts its
 * own handler on the delete action. The constructor hands the query, table and key names to the
 * base class; IniForm lets that class start up first and then deals with the cost price column. A
 * delete takes GoodsNo from the current row, passes it to DeleteGoods and requeries the list.
 */
#include "backoffice/masterdata/forms/goods/TfrmGoodsInfo.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/goods/TfrmGoodsEdit.h"
#include "backoffice/masterdata/forms/parties/QuickSearchPanel.h"
#include "backoffice/masterdata/forms/parties/ReportMenu.h"
#include "backoffice/masterdata/rules/DeleteChecks.h"
#include "backoffice/masterdata/rules/GoodsDelete.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>

namespace tvx::masterdata {

TfrmGoodsInfo::TfrmGoodsInfo(QWidget *parent) : TfrmRootBaseInfo(parent)
{
    setWindowTitle(QStringLiteral("Goods"));
    setMDataSQL(QStringLiteral("SQLGoods"));
    setMTableName(QStringLiteral("JBGoods"));
    setBTableKey(QStringLiteral("GoodsNo"));
    setTypeTree(QStringLiteral("JBGoodsType"), QStringLiteral("GoodsTypeNo"), QStringLiteral("GoodsTypeName"),
                QStringLiteral("ParentNo"), TypeTreeLoading::ByAutoCode);
    setRootSetForm(new TfrmGoodsEdit(this));
    QAction *remove = tvxAction().bDeleteOrder;
    // Drops the connections from the delete action to this window, so that no handler hooked up
    // earlier runs on the same click. It has to come before the connect below, which it would
    // otherwise undo.
    QObject::disconnect(remove, &QAction::triggered, this, nullptr);
    connect(remove, &QAction::triggered, this, &TfrmGoodsInfo::bDeleteOrderExecute);
    m_quickSearch = new QuickSearchPanel(*this, QStringLiteral("a.GoodsCode"), QStringLiteral("a.GoodsName"));
    AddReportMenu(*this, {"N175", "N176", "-", "N187", "N188", "N221", "-", "N255", "N256", "-", "NReportStopXS",
                          "NReportNewSale"});
}

void TfrmGoodsInfo::IniForm()
{
    TfrmRootBaseInfo::IniForm();
    if (!frame::DMFM().hasConnection())
        return;
    // Works on dtsBaseData, so the base IniForm goes first. A failure is shown, but the window
    // stays usable.
    if (Status masked = frame::SetCostPriceFormat(frame::DMFM().PADOConnetion1(), frame::context(), dtsBaseData(),
                                                  QStringLiteral("CostPrice"));
        !masked)
        frame::ShowErrorBox(masked.error());
}

void TfrmGoodsInfo::bDeleteOrderExecute()
{
    db::DataSet &rows = dtsBaseData();
    if (rows.currentRow() < 0 || !frame::DMFM().hasConnection())
        return;
    const QString goodsNo = rows.text(QStringLiteral("GoodsNo"));
    if (goodsNo.isEmpty())
        return;
    // A row whose SysFlag is 1 is refused before the question is asked; a result without that
    // column skips the check.
    if (rows.hasField(QStringLiteral("SysFlag")) && rows.value(QStringLiteral("SysFlag")).toInt() == 1) {
        frame::ShowErrorBox(QLatin1String(SystemRowText));
        return;
    }
    const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data? "),
                                  frame::MessageIcon::Information, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
    if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
        return;
    const QString name = ModuleCName().isEmpty() ? windowTitle() : ModuleCName();
    WriteUserLog(frame::context().CurrentUserName, frame::DeleteRecordLogText(name, goodsNo));
    if (Status deleted = DeleteGoods(frame::DMFM().PADOConnetion1(), goodsNo); !deleted)
        frame::ShowHintBox(deleted.error());
    // Runs after a failed delete too, so the list is read afresh either way.
    RequeryData();
}

} // namespace tvx::masterdata
