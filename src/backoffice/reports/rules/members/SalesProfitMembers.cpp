#include "backoffice/reports/rules/members/CatalogB.h"
#include "backoffice/reports/rules/members/MemberRows.h"

namespace tvx::reports {

using namespace rows;

namespace {

QStringList profitSums(const char *label)
{
    return {QLatin1String(label), QStringLiteral("Amount"), QStringLiteral("CKAmount"), QStringLiteral("ProfitAmount")};
}

} // namespace

QList<QueryMember> SalesProfitMembers()
{
    QueryMember byClient =
        periodMember(QStringLiteral("TfrmQryXSMLClientTotal"), QStringLiteral("Client sales gross profit summary"),
                     QStringLiteral("SQLQryXSMLClientTotal"), ViewPlain, profitSums("ClientCode"));
    byClient.panel = {beginDate(),
                      endDate(),
                      storeEdit(),
                      clientEdit(),
                      {QStringLiteral("suiEdtClientCode"), QStringLiteral("ClientCode"), QStringLiteral("Client Code"),
                       TextEquals, NoLookup}};

    QueryMember lines = periodMember(QStringLiteral("TfrmQryXSMLDetail"), QStringLiteral("Sales gross profit list"),
                                     QStringLiteral("SQLQryXSMLDetail"), ViewDetail,
                                     {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                                      QStringLiteral("CKAmount"), QStringLiteral("ProfitAmount")});
    lines.panel = {storeEdit(), goodsCodeEdit(TextContains), goodsNameEdit(TextContains), beginDate(), endDate(),
                   clientEdit()};
    lines.drill = billOf(QStringLiteral("TfrmCKXSOrder"));

    // No "List" button: the lines of a goods open by a double click only.
    QueryMember byGoods =
        periodMember(QStringLiteral("TfrmQryXSMLGoosTotal"), QStringLiteral("Goods sales gross profit summary"),
                     QStringLiteral("SQLQryXSGoodsTotal"), ViewPlain, profitSums("GoodsCode"));
    byGoods.panel = {beginDate(), endDate(), storeEdit(), goodsCodeEdit(TextContains), goodsNameEdit(TextContains),
                     clientEdit()};
    QList<EditorCopy> copies = dateCopies();
    for (const char *editor : {"suiStore", "suiEdtGoodsCode", "suiGoodsName", "suiEdtClient"})
        copies << sameEditor(QLatin1String(editor));
    byGoods.drill = detailOf(lines.className, QStringLiteral("GoodsCode"), QStringLiteral("GoodsCode"), copies);

    QueryMember byBill =
        periodMember(QStringLiteral("TfrmQryXSMLOrderDetail"), QStringLiteral("Per business sales gross profit bill "),
                     QStringLiteral("SQLQryXSMLOrderDetail"), ViewDetail, profitSums("Type"));
    byBill.panel = {beginDate(), endDate(), storeEdit(), clientEdit()};
    byBill.drill = billOf(QStringLiteral("TfrmCKXSOrder"));

    return {byClient, byGoods, byBill, lines};
}

} // namespace tvx::reports
