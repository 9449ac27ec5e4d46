/*
 * Routes a data set's change hook to per-field handlers through slot numbers. A slot is created on
 * the first attach or slotsOf() for a name and is never removed, so the indexes kept in Slots
 * lists, guards and caches stay valid while m_slots grows. A change finds its slot, then runs the
 * handler unless a guard counts the field as detached.
 */
#include "platform/db/FieldHandlers.h"

#include "platform/db/DataSet.h"

namespace tvx::db {

FieldHandlers::FieldHandlers(DataSet &dataSet) : m_dataSet(dataSet)
{
    m_dataSet.onFieldChange = [this](DataSet &rows, const QString &field) { dispatch(rows, field); };
}

FieldHandlers::~FieldHandlers() { m_dataSet.onFieldChange = nullptr; }

namespace {
constexpr size_t SeenNamesKept = 64;  // more than any data set has fields
}

int FieldHandlers::findSlot(const QString &field) const
{
    for (const auto &[name, slot] : m_seen)
        if (name.constData() == field.constData() && name.size() == field.size())
            return slot;
    const int slot = m_byName.value(field.toLower(), -1);
    if (slot >= 0) {
        // Callers may pass equal names in ever new buffers, each adding an entry; emptying at 64
        // bounds the linear search, and m_byName still finds every slot.
        if (m_seen.size() == SeenNamesKept)
            m_seen.clear();
        m_seen.emplace_back(field, slot);
    }
    return slot;
}

int FieldHandlers::slotOf(const QString &field)
{
    const int found = findSlot(field);
    if (found >= 0)
        return found;
    const int slot = int(m_slots.size());
    m_slots.emplace_back();
    m_byName.insert(field.toLower(), slot);
    return slot;
}

FieldHandlers::Slots FieldHandlers::slotsOf(const QStringList &fields)
{
    Slots ids;
    ids.reserve(fields.size());
    for (const QString &f : fields)
        ids << slotOf(f);
    return ids;
}

void FieldHandlers::attach(const QString &field, Handler handler)
{
    auto &slot = m_slots[size_t(slotOf(field))].handler;
    slot = handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
}

bool FieldHandlers::isAttached(const QString &field) const
{
    const int slot = findSlot(field);
    return slot >= 0 && m_slots[size_t(slot)].handler && m_slots[size_t(slot)].detached == 0;
}

void FieldHandlers::dispatch(DataSet &dataSet, const QString &field)
{
    const int slot = findSlot(field);
    if (slot < 0 || !m_slots[size_t(slot)].handler || m_slots[size_t(slot)].detached > 0)
        return;
    // Held while it runs: the handler may rebind its own field.
    const std::shared_ptr<const Handler> handler = m_slots[size_t(slot)].handler;
    (*handler)(dataSet, field);
}

FieldHandlers::Detached::Detached(FieldHandlers &owner, Slots ids) : m_owner(owner), m_slots(std::move(ids))
{
    // Naming a field twice, say as "Qty" and "QTY", counts its slot up to 2, and the destructor
    // takes it back by 2, so duplicates stay balanced.
    for (int s : m_slots)
        ++m_owner.m_slots[size_t(s)].detached;
}

FieldHandlers::Detached::~Detached()
{
    for (int s : m_slots)
        --m_owner.m_slots[size_t(s)].detached;
}

} // namespace tvx::db
