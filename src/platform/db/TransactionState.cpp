/*
 * Keeps the savepoints as a stack, each with the failure known when it was taken.
 */
#include "platform/db/TransactionState.h"

namespace tvx::db {

void TransactionState::reset()
{
    m_depth = 0;
    m_failure.reset();
    m_savepoints.clear();
    m_changedSchema = false;
}

void TransactionState::fail(const QString &error)
{
    if (!m_failure)
        m_failure = error;
}

void TransactionState::takeSavepoint(const QString &name) { m_savepoints.append({name, m_failure}); }

qsizetype TransactionState::newest(const QString &name) const
{
    // Searched from the end, since a name may be taken twice.
    for (qsizetype i = m_savepoints.size() - 1; i >= 0; --i)
        if (m_savepoints[i].name == name)
            return i;
    return -1;
}

void TransactionState::rollBackTo(const QString &name)
{
    const qsizetype i = newest(name);
    if (i < 0)
        return;
    // A failure older than the savepoint comes back and is not undone.
    m_failure = m_savepoints[i].failureBefore;
    m_savepoints.resize(i + 1);
}

void TransactionState::release(const QString &name)
{
    const qsizetype i = newest(name);
    // The savepoint itself goes too; the failure stays as it is.
    if (i >= 0)
        m_savepoints.resize(i);
}

} // namespace tvx::db
