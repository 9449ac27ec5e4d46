#include "backoffice/frame/forms/base/ModuleRegistry.h"

namespace tvx::frame {

ModuleRegistry &ModuleRegistry::instance()
{
    static ModuleRegistry registry;
    return registry;
}

void ModuleRegistry::add(const QString &className, Factory factory) { m_factories[className] = std::move(factory); }

bool ModuleRegistry::contains(const QString &className) const { return m_factories.count(className) > 0; }

TfrmRoot *ModuleRegistry::create(const QString &className, QWidget *owner) const
{
    const auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : it->second(owner);
}

QString ModuleRegistry::classNameOf(const char *qualifiedName)
{
    const QString name = QString::fromLatin1(qualifiedName);
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

} // namespace tvx::frame
