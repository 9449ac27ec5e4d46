#pragma once

#include "backoffice/masterdata/rules/Lookups.h"

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace tvx::frame {
class TfrmSelect;
}

namespace tvx::masterdata {

// The pick dialog of each member of the lookup-or-pick routines. The areas that own the
// dialogs register them at start-up; a member without a dialog only looks up.
class PickDialogs {
public:
    using Factory = std::function<frame::TfrmSelect *(QWidget *owner)>;

    static PickDialogs &instance();

    void set(LookupKind kind, Factory factory);
    // A new dialog of the member owned by `owner`; null without a registered dialog.
    std::unique_ptr<frame::TfrmSelect> create(LookupKind kind, QWidget *owner) const;

private:
    std::map<LookupKind, Factory> m_factories;
};

} // namespace tvx::masterdata
