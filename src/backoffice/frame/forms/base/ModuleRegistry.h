#pragma once

#include "backoffice/frame/forms/base/TfrmRoot.h"

#include <QString>

#include <functional>
#include <map>
#include <type_traits>

namespace tvx::frame {

// The module windows the program can open, by class name ("TfrmBuyOrder"), as the main menu
// and the navigation pages name them. Each subsystem registers its windows at start-up.
class ModuleRegistry {
public:
    using Factory = std::function<TfrmRoot *(QWidget *owner)>;

    static ModuleRegistry &instance();

    void add(const QString &className, Factory factory);
    // Registers T under its own class name (without namespace).
    template <typename T>
    void add()
    {
        static_assert(std::is_base_of_v<TfrmRoot, T>, "module windows derive from TfrmRoot");
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "the module key comes from the class: declare Q_OBJECT");
        add(TfrmRoot::ClassNameOf(T::staticMetaObject), [](QWidget *owner) { return new T(owner); });
    }
    bool contains(const QString &className) const;
    // A new window of the class owned by `owner`; null for a class that is not registered.
    TfrmRoot *create(const QString &className, QWidget *owner) const;

private:
    std::map<QString, Factory> m_factories;
};

} // namespace tvx::frame
