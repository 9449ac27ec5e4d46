/*
 * Handles the default store, client and supplier of a workstation: lists what can be chosen from
 * the book, and reads and saves the choice in the ini file. One small table maps each kind to its
 * database table and columns, and the key column's name also serves as the ini key, so both sides
 * stay in step. Saving changes the file first and the login context only once the file is written.
 */
#include "backoffice/frame/routines/desk/OrganisationDefaults.h"

#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/RowWriting.h"

namespace tvx::frame {

namespace {

const QString Section = QStringLiteral("Select");

struct PartyTable {
    const char *table;
    const char *key;
    const char *name;
};

// The names returned go into SQL text unescaped, so they must remain fixed identifiers. Renaming a
// key column here would also change the ini key, and defaults already saved would no longer be
// found.
PartyTable tableOf(DefaultPartyKind kind)
{
    switch (kind) {
    case DefaultPartyKind::Store:
        return {"JBStore", "StoreNo", "StoreName"};
    case DefaultPartyKind::Client:
        return {"JBClient", "ClientNo", "ClientName"};
    case DefaultPartyKind::Supplier:
        break;
    }
    return {"JBSupplier", "SupplierNo", "SupplierName"};
}

} // namespace

QString DefaultPartyKey(DefaultPartyKind kind) { return QString::fromLatin1(tableOf(kind).key); }

QString ReadDefaultParty(const QString &iniFile, DefaultPartyKind kind)
{
    return ReadIniValue(iniFile, Section, DefaultPartyKey(kind));
}

Result<PartyChoices> ReadPartyChoices(db::Connection &book, DefaultPartyKind kind)
{
    const PartyTable t = tableOf(kind);
    PartyChoices choices;
    const auto exists = TableExists(book, QString::fromLatin1(t.table));
    if (!exists)
        return Result<PartyChoices>::failure(exists.error());
    // A missing table is a success with available left false. An existing table without usable
    // rows gives available true and an empty list.
    if (!*exists)
        return choices;
    choices.available = true;
    // COALESCE makes a null StopFlag count as not stopped. Parties of the same name are ordered by
    // key, which keeps the list stable.
    const auto rows = book.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE COALESCE(StopFlag, 0) = 0 ORDER BY %2, %1")
                                     .arg(QLatin1String(t.key), QLatin1String(t.name), QLatin1String(t.table)));
    if (!rows)
        return Result<PartyChoices>::failure(rows.error());
    for (int row = 0; row < rows->rowCount(); ++row)
        choices.entries.append({rows->valueAt(row, 0).toString(), rows->valueAt(row, 1).toString()});
    return choices;
}

Status SaveDefaultParties(const QString &iniFile, const DefaultParties &parties, LoginContext &login)
{
    // The whole file is loaded and changed in memory, so its other entries are carried over when
    // it is saved.
    auto document = LoadIniFile(iniFile);
    if (!document)
        return Status::failure(document.error());
    const std::pair<DefaultPartyKind, QString> values[] = {{DefaultPartyKind::Store, parties.storeNo},
                                                           {DefaultPartyKind::Client, parties.clientNo},
                                                           {DefaultPartyKind::Supplier, parties.supplierNo}};
    for (const auto &[kind, key] : values) {
        // Checked before each value is set. If the supplier key is refused, the store and client
        // are already changed in the document, but the function returns before saving and the file
        // keeps all its old values.
        if (!IniDocument::isValidEntry(Section, DefaultPartyKey(kind), key))
            return Status::failure(QStringLiteral("\"%1\" cannot be stored as a default.").arg(key));
        document->setValue(Section, DefaultPartyKey(kind), key);
    }
    if (auto st = SaveIniFile(iniFile, *document); !st)
        return st;
    // Reached only after a successful save, so session and file do not drift apart.
    login.DefaultStoreNo = parties.storeNo;
    login.DefaultClientNo = parties.clientNo;
    login.DefaultSupplierNo = parties.supplierNo;
    return {};
}

} // namespace tvx::frame
