/*
 * Keeps one process-wide map from lookup kind to dialog factory, filled by set and read by create.
 */
#include "backoffice/masterdata/forms/pick/PickDialogs.h"

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::masterdata {

PickDialogs &PickDialogs::instance()
{
    static PickDialogs dialogs;
    return dialogs;
}

void PickDialogs::set(LookupKind kind, Factory factory)
{
    // An empty factory removes the kind, so create never calls an empty function.
    if (factory)
        m_factories[kind] = std::move(factory);
    else
        m_factories.erase(kind);
}

std::unique_ptr<frame::TfrmSelect> PickDialogs::create(LookupKind kind, QWidget *owner) const
{
    const auto found = m_factories.find(kind);
    if (found == m_factories.end())
        return nullptr;
    // Deleting the dialog before its owner is fine in Qt, as a child detaches itself from its
    // parent.
    return std::unique_ptr<frame::TfrmSelect>(found->second(owner));
}

} // namespace tvx::masterdata
