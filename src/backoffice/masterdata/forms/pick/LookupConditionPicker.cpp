/*
 * Adapts LookupOrPick to the query-condition dialog, reducing the row it yields to a key and a
 * display text.
 */
#include "backoffice/masterdata/forms/pick/LookupConditionPicker.h"

#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "shared/routines/MessageBoxes.h"

namespace tvx::masterdata {

frame::ConditionPickers::Picker LookupConditionPicker(LookupKind kind, const QString &codeField,
                                                      const QString &keyField, const QString &textField)
{
    // Captured by value, since the picker is called after this function has returned.
    return [=](QWidget *parent) -> std::optional<frame::PickedConditionValue> {
        db::DataSet row;
        const Result<bool> chosen = LookupOrPick(kind, codeField, QString(), QStringLiteral("1=1"), row, parent);
        if (!chosen) {
            frame::ShowErrorBox(chosen.error());
            return std::nullopt;
        }
        // No choice gives the same empty result as an error, but without a message.
        if (!*chosen)
            return std::nullopt;
        return frame::PickedConditionValue{row.text(keyField), row.text(textField)};
    };
}

} // namespace tvx::masterdata
