/*
 * Holds the table that tells, for a lookup kind number, which picker to open and what to take from
 * it. Two small helpers fill the entries so that each source sets just the fields it uses, and the
 * search returns a pointer into the table.
 */
#include "backoffice/reports/rules/PanelLookups.h"

#include <QList>

namespace tvx::reports {

namespace {

using masterdata::LookupKind;
using Source = PanelLookup::Source;

PanelLookup member(int kind, LookupKind lookup, const char *column, const char *where = "")
{
    return {kind, Source::Member, lookup, QString::fromLatin1(column), QString::fromLatin1(where), {}};
}

// The Supplier lookup is a mere filler here; the source TypeTree marks the entry, and treeClass
// carries its real content.
PanelLookup tree(int kind, const char *treeClass)
{
    return {kind, Source::TypeTree, LookupKind::Supplier, QString(), QString(), QString::fromLatin1(treeClass)};
}

const QList<PanelLookup> &lookups()
{
    // Kind numbers must stay unique, as the search stops at the first match and would hide a
    // second entry.
    static const QList<PanelLookup> all = {
        member(1, LookupKind::Supplier, "SupplierName"),
        member(2, LookupKind::Client, "ClientName"),
        member(3, LookupKind::Store, "StoreName"),
        member(4, LookupKind::RePay, "AccSubjectName"),
        {5, Source::Department, LookupKind::Supplier, QStringLiteral("DepartMentName"), QString(), QString()},
        member(6, LookupKind::Counterman, "EmployeeName"),
        member(7, LookupKind::Goods, "GoodsName"),
        tree(8, "TfrmSupplierType"),
        tree(9, "TfrmClientTpye"),
        tree(10, "TfrmGoodsType"),
        member(11, LookupKind::Expense, "ExpenseName", "1=1"),
        member(12, LookupKind::Shop, "ShopName"),
        member(13, LookupKind::Cashier, "CashierName"),
        // Two warehouses of one panel (out and in) are picked apart.
        member(31, LookupKind::Store, "StoreName"),
        member(32, LookupKind::Store, "StoreName"),
        member(60, LookupKind::Employee, "EmployeeName"),
    };
    return all;
}

} // namespace

// The pointer stays valid until the program ends, because the static list is never changed after
// it is built.
const PanelLookup *FindPanelLookup(int kind)
{
    for (const PanelLookup &lookup : lookups())
        if (lookup.kind == kind)
            return &lookup;
    return nullptr;
}

} // namespace tvx::reports
