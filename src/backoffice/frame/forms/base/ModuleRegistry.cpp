/*
 * Keeps one program-wide map from class name to window factory, filled by add and read by contains
 * and create.
 */
#include "backoffice/frame/forms/base/ModuleRegistry.h"

namespace tvx::frame {

ModuleRegistry &ModuleRegistry::instance()
{
    static ModuleRegistry registry;
    return registry;
}

// A second registration under the same name replaces the first factory.
void ModuleRegistry::add(const QString &className, Factory factory) { m_factories[className] = std::move(factory); }

bool ModuleRegistry::contains(const QString &className) const { return m_factories.count(className) > 0; }

TfrmRoot *ModuleRegistry::create(const QString &className, QWidget *owner) const
{
    const auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second(owner);
}

} // namespace tvx::frame
