/*
 * Holds what the assembly and split bills share and where they differ, with the AssemblyBill value
 * picking between them. The kind names the tables, keys and columns, the captions supply the
 * wording, and the validation stops at the first missing entry. Validation also reads the goods'
 * components through ReadComponents, then writes the default colour and size into the header and
 * posts it.
 */
#include "backoffice/stock/rules/assembly/AssemblyBills.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"
#include "backoffice/stock/rules/assembly/ComponentLines.h"

namespace tvx::stock {

namespace {

bool combine(AssemblyBill which) { return which == AssemblyBill::Combine; }

bool empty(const db::DataSet &header, const char *field)
{
    return header.value(0, QString::fromLatin1(field)).toString().trimmed().isEmpty();
}

} // namespace

bills::BillKind AssemblyBillKind(AssemblyBill which)
{
    bills::BillKind kind;
    const QString table = combine(which) ? QStringLiteral("CKCombine") : QStringLiteral("CKDepart");
    kind.caption = combine(which) ? QStringLiteral("Assembling   Bill") : QStringLiteral("Teardown Bill");
    // The names below grow from the table name: for Combine the module is frmCKCombine and the
    // colour/size key is SQLCKCombineDetailCS.
    kind.moduleNo = QStringLiteral("frm") + table;
    kind.headerKey = QStringLiteral("SQL") + table;
    kind.linesKey = kind.headerKey + QStringLiteral("Detail");
    kind.csKey = kind.linesKey + QStringLiteral("CS");
    kind.headerTable = table;
    kind.linesTable = table + QStringLiteral("Detail");
    kind.csTable = table + QStringLiteral("DetailCS");
    kind.billName = table;
    kind.sumColumns = {QStringLiteral("CKAmount")};
    kind.footerColumns = {QStringLiteral("GoodsCode"), QStringLiteral("Quantity"), QStringLiteral("CKAmount")};
    // Quantities and amounts change sign together in a red copy, while the price is not listed: 3
    // at 5 is 15, and its reversal is -3 at 5, which is -15.
    kind.negatedColumns = {QStringLiteral("Quantity"), QStringLiteral("CKAmount"), QStringLiteral("Amount")};
    kind.auditStamp = bills::StampKind::DateOnly;
    kind.reloadBeforeAudit = true;
    return kind;
}

QString AssembledGoodsCaption(AssemblyBill which)
{
    return combine(which) ? QStringLiteral("Assembling goods") : QStringLiteral("Teardown Goods");
}

QString AssembledQuantityCaption(AssemblyBill which)
{
    return combine(which) ? QStringLiteral("Quantity of assembled") : QStringLiteral("Quantity of teardowned");
}

QString ZeroQuantityText(AssemblyBill which)
{
    return combine(which) ? QStringLiteral("Quantity of finished product can not be 0!")
                          : QStringLiteral("Quantity of  teardowned can not be 0!");
}

Status ValidateAssemblyBill(AssemblyBill which, bills::BillDocument &bill)
{
    db::DataSet &header = bill.header;
    if (header.value(0, QStringLiteral("OrderDate")).isNull())
        return Status::failure(QStringLiteral("Billing date can not be empty!"));
    if (empty(header, "StoreNo"))
        return Status::failure(combine(which) ? QStringLiteral("The Warehouse  can not be empty!  ")
                                              : QStringLiteral("The Warehouse  can not be empty! "));
    if (empty(header, "GoodsNo"))
        return Status::failure(combine(which) ? QStringLiteral("The Assembling goods  can not be empty! ")
                                              : QStringLiteral("The Teardown Goods  can not be empty! "));
    if (header.isNull(QStringLiteral("Quantity")))
        return Status::failure(combine(which) ? QStringLiteral("The Quantity of assembled  can not be empty! ")
                                              : QStringLiteral("The Quantity of teardowned  can not be empty!  "));
    if (bill.lines.isEmpty())
        return Status::failure(QStringLiteral("Bill list can not be empty! "));
    // Only the refusal matters here; the components read are not compared with the bill's lines.
    // The lookup runs after the checks that need no query.
    const auto components = ReadComponents(bill.connection(), header.value(0, QStringLiteral("GoodsNo")).toString());
    if (!components)
        return Status::failure(components.error());
    // Defaults are written only after the checks have passed, so a refused bill keeps its empty
    // colour and size. The edits go to the current row, hence the move to the first row before
    // them.
    header.first();
    for (const QString &field : {QStringLiteral("ColorNo"), QStringLiteral("SizeNo")})
        if (header.text(field).trimmed().isEmpty())
            header.setValue(field, QLatin1String(masterdata::SystemColorSizeNo));
    return header.post();
}

} // namespace tvx::stock
