/*
 * Builds the windows for sales gross profit by client, by goods, by bill and by line, plus one for
 * goods that sell badly. The four profit windows search by the OrderDate period; the goods summary
 * opens the line list, and line and bill rows open the sales bill. The unsalable goods window
 * hands its panel to the query as named parameters, one for each editor.
 */
#include "backoffice/reports/rules/members/CatalogB.h"
#include "backoffice/reports/rules/members/MemberRows.h"

namespace tvx::reports {

using namespace rows;

namespace {

// `label` leads the three amount columns, so "GoodsCode" gives GoodsCode, Amount, CKAmount,
// ProfitAmount.
QStringList profitSums(const char *label)
{
    return {QLatin1String(label), QStringLiteral("Amount"), QStringLiteral("CKAmount"), QStringLiteral("ProfitAmount")};
}

// The operator code is TextContains although the captions say less than and greater than; the
// figures reach the query as Number parameters that read the same object names.
PanelField thresholdEdit(const char *objectName, const char *column, const char *caption)
{
    return {QLatin1String(objectName), QLatin1String(column), QLatin1String(caption), TextContains, NoLookup};
}

// Goods that sold less than a quantity in a period while more than another stays in stock.
QueryMember unsalableGoods()
{
    QueryMember m;
    m.className = QStringLiteral("TfrmQryXSZSTotal");
    m.caption = QStringLiteral("Unsalable goods summary");
    m.sqlKey = QStringLiteral("SQLQryXSZSTotal");
    m.sumFields = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("Amount"),
                   QStringLiteral("OutQuantity"), QStringLiteral("OutCKAmount")};
    m.hiddenButtons = {QStringLiteral("suitbAdd")};
    // Held in a variable because both the panel and textOf() below need it, which keeps the
    // parameter tied to the editor's object name.
    const PanelField goodsType = {QStringLiteral("suiGoodsType"), QStringLiteral("GoodsTypeName"),
                                  QStringLiteral("Goods Type"), TextContains, GoodsTypeLookup};
    m.panel = {beginDate(),
               endDate(),
               storeEdit(),
               departmentEdit(),
               sellerEdit(),
               goodsCodeEdit(TextContains),
               {QStringLiteral("suiGoodsName"), QStringLiteral("GoodsName"), QStringLiteral("Goods Name"), TextContains,
                NoLookup},
               goodsType,
               clientEdit(),
               {QStringLiteral("suiEdtClientCode"), QStringLiteral("ClientCode"), QStringLiteral("Client Code"),
                TextContains, NoLookup},
               thresholdEdit("suiEdtOutQuantity", "OutQuantity", "Sales qty less than"),
               thresholdEdit("suiEdtQuantity", "Quantity", "Stock qty greater than")};
    using Kind = NamedParameter::Kind;
    m.parameters = periodParameters();
    // Every editor in the panel has its parameter: the two dates and these ten match the twelve
    // fields above. Most object names are repeated by hand, so a renamed editor must be changed in
    // both places. The two Number entries also repeat the captions of their threshold editors.
    m.parameters += {textOf(QStringLiteral("GoodsTypeName"), goodsType),
                    {QStringLiteral("GoodsCode"), QStringLiteral("suiEdtGoodsCode"), Kind::Text, {}},
                    {QStringLiteral("GoodsName"), QStringLiteral("suiGoodsName"), Kind::Text, {}},
                    {QStringLiteral("ClientCode"), QStringLiteral("suiEdtClientCode"), Kind::Text, {}},
                    {QStringLiteral("ClientName"), QStringLiteral("suiEdtClient"), Kind::Text, {}},
                    {QStringLiteral("DepartmentName"), QStringLiteral("suiEdtDepartment"), Kind::Text, {}},
                    {QStringLiteral("EmployeeName"), QStringLiteral("suiEdtEmployee"), Kind::Text, {}},
                    {QStringLiteral("OutQuantity"), QStringLiteral("suiEdtOutQuantity"), Kind::Number,
                     QStringLiteral("Sales qty less than")},
                    {QStringLiteral("Quantity"), QStringLiteral("suiEdtQuantity"), Kind::Number,
                     QStringLiteral("Stock qty greater than")},
                    {QStringLiteral("StoreName"), QStringLiteral("suiStore"), Kind::Text, {}}};
    return m;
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

    // Built before the goods summary, which takes its drill target from this row's class name.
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
    // The six copies are exactly the editors of the line list: two dates here and four from the
    // loop. They carry what was entered in the summary's panel, not the row's values; the clicked
    // row enters only through the GoodsCode key.
    QList<EditorCopy> copies = dateCopies();
    for (const char *editor : {"suiStore", "suiEdtGoodsCode", "suiGoodsName", "suiEdtClient"})
        copies << sameEditor(QLatin1String(editor));
    byGoods.drill = detailOf(lines.className, QStringLiteral("GoodsCode"), QStringLiteral("GoodsCode"), copies);

    QueryMember byBill =
        periodMember(QStringLiteral("TfrmQryXSMLOrderDetail"), QStringLiteral("Per business sales gross profit bill "),
                     QStringLiteral("SQLQryXSMLOrderDetail"), ViewDetail, profitSums("Type"));
    byBill.panel = {beginDate(), endDate(), storeEdit(), clientEdit()};
    // Opens the same bill class as the line list, by the row's OrderNo, which is not among the sum
    // fields and must still come from the query.
    byBill.drill = billOf(QStringLiteral("TfrmCKXSOrder"));

    return {byClient, byGoods, byBill, lines, unsalableGoods()};
}

} // namespace tvx::reports
