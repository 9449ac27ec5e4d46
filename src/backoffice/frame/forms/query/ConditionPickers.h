#pragma once

#include <QString>

#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace tvx::frame {

// A value chosen in a picker of the query-condition dialog: the key or AutoCode that the
// condition compares, and the text the operator sees.
struct PickedConditionValue {
    QString key;
    QString text;
};

// The pickers of the query-condition dialog by TypeValue (10 to 26: goods, clients,
// suppliers, warehouses, salesmen, employees, expense items, payment accounts, shops,
// cashiers and the type trees). The subsystems that own those pick dialogs register them at
// start-up; a kind without a registered picker is entered as plain text.
class ConditionPickers {
public:
    // Runs the pick dialog over `parent`; no value when the operator chose nothing.
    using Picker = std::function<std::optional<PickedConditionValue>(QWidget *parent)>;

    static ConditionPickers &instance();

    // An empty picker removes the kind's picker.
    void set(int typeValue, Picker picker);
    // The kind's picker, or an empty function.
    Picker find(int typeValue) const;

private:
    std::map<int, Picker> m_pickers;
};

} // namespace tvx::frame
