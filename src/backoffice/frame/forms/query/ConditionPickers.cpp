/*
 * Keeps one map for the whole program from type value to picker; set adds, replaces or removes an
 * entry, and find returns a copy, or an empty function that the caller must test before calling.
 */
#include "backoffice/frame/forms/query/ConditionPickers.h"

namespace tvx::frame {

ConditionPickers &ConditionPickers::instance()
{
    static ConditionPickers pickers;
    return pickers;
}

void ConditionPickers::set(int typeValue, Picker picker)
{
    if (picker)
        m_pickers[typeValue] = std::move(picker);
    else
        m_pickers.erase(typeValue);
}

ConditionPickers::Picker ConditionPickers::find(int typeValue) const
{
    const auto it = m_pickers.find(typeValue);
    return it == m_pickers.end() ? Picker() : it->second;
}

} // namespace tvx::frame
