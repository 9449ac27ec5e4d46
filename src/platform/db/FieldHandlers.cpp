#include "platform/db/FieldHandlers.h"

#include "platform/db/DataSet.h"

namespace tvx::db {

FieldHandlers::FieldHandlers(DataSet &dataSet) : m_dataSet(dataSet)
{
    m_dataSet.onFieldChange = [this](DataSet &rows, const QString &field) { dispatch(rows, field); };
}

FieldHandlers::~FieldHandlers() { m_dataSet.onFieldChange = nullptr; }

void FieldHandlers::attach(const QString &field, Handler handler)
{
    if (handler)
        m_handlers.insert(field.toLower(), std::move(handler));
    else
        m_handlers.remove(field.toLower());
}

bool FieldHandlers::isAttached(const QString &field) const
{
    const QString key = field.toLower();
    return m_handlers.contains(key) && m_detached.value(key) == 0;
}

void FieldHandlers::dispatch(DataSet &dataSet, const QString &field)
{
    if (!isAttached(field))
        return;
    // A copy: the handler may rebind its own field while it runs.
    const Handler handler = m_handlers.value(field.toLower());
    handler(dataSet, field);
}

FieldHandlers::Detached::Detached(FieldHandlers &owner, QStringList fields)
    : m_owner(owner), m_fields(std::move(fields))
{
    for (const QString &f : m_fields)
        ++m_owner.m_detached[f.toLower()];
}

FieldHandlers::Detached::~Detached()
{
    for (const QString &f : m_fields) {
        const QString key = f.toLower();
        if (--m_owner.m_detached[key] <= 0)
            m_owner.m_detached.remove(key);
    }
}

} // namespace tvx::db
