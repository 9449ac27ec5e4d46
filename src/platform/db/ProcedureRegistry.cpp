/*
 * Keeps one process-wide table of procedures under lower-cased names, so that adding and finding
 * both ignore letter case.
 */
#include "platform/db/ProcedureRegistry.h"

namespace tvx::db {

ProcedureRegistry &ProcedureRegistry::instance()
{
    // Built on first use, so static initialisers of other source files can register in whatever
    // order they run.
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const QString &name, Procedure procedure, ProcedureScope scope)
{
    // A second add of the same name replaces the earlier entry.
    m_procedures[name.toLower()] = Entry{std::move(procedure), scope};
}

const ProcedureRegistry::Entry *ProcedureRegistry::find(const QString &name) const
{
    auto it = m_procedures.find(name.toLower());
    return it == m_procedures.end() ? nullptr : &it->second;
}

bool registerProcedure(const QString &name, Procedure procedure)
{
    ProcedureRegistry::instance().add(name, std::move(procedure));
    return true;
}

} // namespace tvx::db
