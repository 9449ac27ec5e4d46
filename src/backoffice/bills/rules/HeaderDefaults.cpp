/*
 * Fills a new bill's header from the workstation's configured warehouse, client and supplier. One
 * table, targetOf, pairs header columns with the columns of the record found. HeaderDefaultsFor
 * uses its key column to choose the defaults that apply, and ApplyHeaderDefault uses its column
 * pairs to copy or to clear. Finding the record lies between the two calls and is left to the
 * caller.
 */
#include "backoffice/bills/rules/HeaderDefaults.h"

#include "backoffice/frame/routines/session/LoginContext.h"

namespace tvx::bills {

namespace {

struct Column {
    const char *header;
    const char *source;
};

struct Target {
    const char *keyColumn;
    QList<Column> columns;  // the key column first
    int clearedWhenMissing;  // how many of the leading columns a missing record empties
};

Target targetOf(HeaderDefault which)
{
    switch (which) {
    case HeaderDefault::Store:
        return {"StoreNo", {{"StoreNo", "StoreNo"}, {"StoreCode", "StoreCode"}, {"StoreName", "StoreName"}}, 0};
    case HeaderDefault::OutStore:
        // The out-warehouse reads the same source columns as the warehouse but writes them under
        // its own header names. A missing record clears all three.
        return {"OutStoreNo", {{"OutStoreNo", "StoreNo"}, {"OutStoreCode", "StoreCode"}, {"OutStoreName", "StoreName"}}, 3};
    case HeaderDefault::Client:
        // A missing client clears only its number and name; the address and contact columns keep
        // what they hold. Client and supplier share those columns, so in a header that has both,
        // the one applied later wins.
        return {"ClientNo",
                {{"ClientNo", "ClientNo"}, {"ClientName", "ClientName"}, {"Address", "Address"}, {"SendAddress", "SendAddress"},
                 {"TelePhone", "TelePhone"}, {"LinkMan", "LinkMan"}, {"NeedRecive", "NeedRecive"}},
                2};
    case HeaderDefault::Supplier:
        return {"SupplierNo",
                {{"SupplierNo", "SupplierNo"}, {"SupplierName", "SupplierName"}, {"Address", "Address"},
                 {"SendAddress", "SendAddress"}, {"TelePhone", "TelePhone"}, {"LinkMan", "LinkMan"},
                 {"NeedRecive", "NeedRecive"}},
                2};
    }
    return {};
}

} // namespace

QList<HeaderDefaultValue> HeaderDefaultsFor(const db::DataSet &header, const frame::LoginContext &login)
{
    QList<HeaderDefaultValue> defaults;
    // Store and OutStore both take DefaultStoreNo, so a header with both key columns is offered
    // the same warehouse twice.
    for (const HeaderDefaultValue &d : {HeaderDefaultValue{HeaderDefault::Store, login.DefaultStoreNo},
                                        HeaderDefaultValue{HeaderDefault::OutStore, login.DefaultStoreNo},
                                        HeaderDefaultValue{HeaderDefault::Client, login.DefaultClientNo},
                                        HeaderDefaultValue{HeaderDefault::Supplier, login.DefaultSupplierNo}}) {
        if (!d.value.isEmpty() && header.hasField(QLatin1String(targetOf(d.which).keyColumn)))
            defaults.append(d);
    }
    return defaults;
}

masterdata::LookupKind DefaultLookupKind(HeaderDefault which)
{
    switch (which) {
    case HeaderDefault::Store:
    case HeaderDefault::OutStore:
        return masterdata::LookupKind::Store;
    case HeaderDefault::Client:
        return masterdata::LookupKind::Client;
    case HeaderDefault::Supplier:
        return masterdata::LookupKind::Supplier;
    }
    return masterdata::LookupKind::Store;
}

void ApplyHeaderDefault(db::DataSet &header, HeaderDefault which, const db::DataSet &found)
{
    const Target target = targetOf(which);
    if (found.isEmpty()) {
        // The number goes null, the texts empty: nothing names a record that is gone.
        for (int i = 0; i < target.clearedWhenMissing; ++i) {
            const QString column = QLatin1String(target.columns[i].header);
            if (header.hasField(column))
                header.setValue(column, i == 0 ? QVariant() : QVariant(QString()));
        }
        return;
    }
    for (const Column &c : target.columns) {
        const QString column = QLatin1String(c.header);
        const QString source = QLatin1String(c.source);
        // A column absent on either side is skipped, so one table entry serves headers and records
        // with different sets of columns.
        if (header.hasField(column) && found.hasField(source))
            header.setValue(column, found.value(0, source));
    }
}

} // namespace tvx::bills
