#pragma once

#include "platform/db/Result.h"

#include <QList>
#include <QString>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The warehouse, client and supplier that new bills propose on this workstation: keys
// StoreNo, ClientNo and SupplierNo of section [Select] of ConfigServer.ini, empty for none.
enum class DefaultPartyKind { Store, Client, Supplier };

QString DefaultPartyKey(DefaultPartyKind kind);
QString ReadDefaultParty(const QString &iniFile, DefaultPartyKind kind);

// One party that can be chosen as a default.
struct PartyChoice {
    QString key;
    QString name;
};

// The parties of a kind that are not stopped, by name. `available` is false when the book
// has no table of that kind yet.
struct PartyChoices {
    bool available = false;
    QList<PartyChoice> entries;
};
Result<PartyChoices> ReadPartyChoices(db::Connection &book, DefaultPartyKind kind);

// Stores the three defaults (an empty key removes one) in the ini file and the login
// context, in one write of the file.
struct DefaultParties {
    QString storeNo;
    QString clientNo;
    QString supplierNo;
};
Status SaveDefaultParties(const QString &iniFile, const DefaultParties &parties, LoginContext &login);

} // namespace tvx::frame
