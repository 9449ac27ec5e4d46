#pragma once

#include "backoffice/masterdata/rules/Lookups.h"
#include "platform/db/DataSet.h"

#include <QList>
#include <QString>

#include <functional>

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::bills {

// The workstation's defaults a new bill's header takes: the warehouse (also as the
// out-warehouse), the client and the supplier configured for the workstation.
enum class HeaderDefault { Store, OutStore, Client, Supplier };

struct HeaderDefaultValue {
    HeaderDefault which;
    QString value;
};

// The defaults that apply to `header`, in the order they are filled: only those whose key
// column the header has and whose configured value is not empty.
QList<HeaderDefaultValue> HeaderDefaultsFor(const db::DataSet &header, const frame::LoginContext &login);

// Whose record a default names.
masterdata::LookupKind DefaultLookupKind(HeaderDefault which);

// Finds the record a default names: true with the row in `found`, false when there is none.
// The windows' version lets the operator pick one when the configured record is gone.
using DefaultFinder = std::function<Result<bool>(masterdata::LookupKind kind, const QString &value, db::DataSet &found)>;

// Copies the first row of `found` into the current header row, or, when `found` is empty,
// what a missing default leaves: the warehouse as it was, the other defaults emptied.
void ApplyHeaderDefault(db::DataSet &header, HeaderDefault which, const db::DataSet &found);

} // namespace tvx::bills
