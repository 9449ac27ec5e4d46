/*
 * Turns an assembly or split bill into stock movements: one for the header goods and an opposite
 * one for the component lines. The three hooks run the same routine and differ only in whether
 * they post as an audit. The routine locks the goods first, posts the header goods next and the
 * components last, stopping at the first failure.
 */
#include "backoffice/stock/rules/assembly/AssemblyPostings.h"

#include "backoffice/bills/rules/BillDocument.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/posting/StockLinePosting.h"
#include "backoffice/posting/StockLocks.h"
#include "shared/routines/DataSetRoutines.h"

namespace tvx::stock {

namespace {

// Posts the bill as its audit does (`asAudit`) or as its un-audit does.
Status postAssembly(AssemblyBill which, bills::BillDocument &bill, bool asAudit)
{
    const db::DataSet &header = bill.header;
    if (header.isEmpty())
        return Status::failure(QStringLiteral("There is no bill to post."));
    // The window's padding rows are no components.
    db::DataSet components = bill.lines;
    if (Status st = frame::DeleteBlankRows(components, QStringLiteral("GoodsNo")); !st)
        return st;
    const bool assembling = which == AssemblyBill::Combine;
    // Combine brings the goods in on audit and takes them out on un-audit, and Depart does the
    // reverse. The components move the other way, through !goodsOut below.
    const bool goodsOut = assembling != asAudit;
    const bool minusStorage = bill.login().MinusStorage;

    posting::StockLine goods;
    goods.goodsNo = header.value(0, QStringLiteral("GoodsNo")).toString();
    goods.goodsName = header.value(0, QStringLiteral("GoodsName")).toString();
    goods.storeNo = header.value(0, QStringLiteral("StoreNo")).toString();
    goods.quantity = header.value(0, QStringLiteral("Quantity")).toDouble();
    goods.costPrice = header.value(0, QStringLiteral("CKPrice")).toDouble();
    goods.colorSizes = {{header.value(0, QStringLiteral("ColorNo")).toString(), header.value(0, QStringLiteral("SizeNo")).toString(),
                         goods.quantity}};

    // The header goods and the components are locked together in one call before the first stock
    // change, so neither movement starts on goods still unlocked.
    QStringList locked{goods.goodsNo};
    for (int row = 0; row < components.rowCount(); ++row)
        locked << components.value(row, QStringLiteral("GoodsNo")).toString();
    if (Status st = posting::lockGoods(bill.connection(), locked); !st)
        return st;
    // Only making the goods moves its cost: taking it apart leaves what the rest is worth.
    const posting::StockDirection direction{goodsOut, !minusStorage, assembling};
    if (auto posted = posting::postStockLine(bill.connection(), goods, direction, posting::RefusalTexts::Lines); !posted)
        return Status::failure(posted.error());
    posting::LinesToStock lines;
    lines.storeNo = goods.storeNo;
    lines.out = !goodsOut;
    lines.minusStorage = minusStorage;
    return posting::postLinesToStock(bill.connection(), components, bill.colorSizes, lines);
}

} // namespace

bills::PostingHooks AssemblyPostings(AssemblyBill which)
{
    // The red copy posts as an audit because its quantities are already negated: a Combine copy of
    // -2 goods is posted inward as -2, which takes 2 out.
    return {
        [which](bills::BillDocument &bill) { return postAssembly(which, bill, true); },
        [which](bills::BillDocument &bill) { return postAssembly(which, bill, false); },
        [which](bills::BillDocument &copy) { return postAssembly(which, copy, true); },
    };
}

} // namespace tvx::stock
