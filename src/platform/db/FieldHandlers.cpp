#include "platform/db/FieldHandlers.h"

#include "platform/db/DataSet.h"

namespace tvx::db {

FieldHandlers::FieldHandlers(DataSet &dataSet) : m_dataSet(dataSet)
{
    m_dataSet.onFieldChange = [this](DataSet &rows, const QString &field) { dispatch(rows, field); };
}

FieldHandlers::~FieldHandlers() { m_dataSet.onFieldChange = nullptr; }

int FieldHandlers::findSlot(const QString &field) const
{
    if (const auto it = m_bySpelling.constFind(field); it != m_bySpelling.constEnd())
        return it.value();
    const int slot = m_byName.value(field.toLower(), -1);
    if (slot >= 0)
        m_bySpelling.insert(field, slot);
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
    m_bySpelling.insert(field, slot);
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
    for (int s : m_slots)
        ++m_owner.m_slots[size_t(s)].detached;
}

FieldHandlers::Detached::~Detached()
{
    for (int s : m_slots)
        --m_owner.m_slots[size_t(s)].detached;
}

} // namespace tvx::db
