#pragma once

#include "platform/db/Params.h"
#include "platform/db/Result.h"

#include <QString>

#include <functional>
#include <map>

namespace tvx::db {

class Connection;

// The stored procedures of the account-book database are C++ functions registered here by
// name; Connection::callProcedure looks them up without regard to letter case.
using Procedure = std::function<Result<Params>(Connection &, const Params &)>;

// Whether a procedure opens a transaction of its own when the caller has none, or is part of
// a larger write (a bill's posting) and refuses to run outside the caller's transaction.
enum class ProcedureScope { OwnTransaction, CallerTransaction };

class ProcedureRegistry {
public:
    struct Entry {
        Procedure procedure;
        ProcedureScope scope = ProcedureScope::OwnTransaction;
    };

    static ProcedureRegistry &instance();
    void add(const QString &name, Procedure procedure, ProcedureScope scope = ProcedureScope::OwnTransaction);
    const Entry *find(const QString &name) const;

private:
    std::map<QString, Entry> m_procedures; // keys lower-cased
};

// Registers a procedure at static-initialisation time:
//   static const bool registered = tvx::db::registerProcedure("P_X", &pX);
bool registerProcedure(const QString &name, Procedure procedure);

} // namespace tvx::db
