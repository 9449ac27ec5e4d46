/*
 * Holds the statements in a list ordered by last use, with a hash from text to list position; the
 * two change together.
 */
#include "platform/db/StatementCache.h"

namespace tvx::db {

StatementCache::Statement *StatementCache::find(const QString &sql)
{
    const auto found = m_index.constFind(sql);
    if (found == m_index.cend())
        return nullptr;
    // Splicing moves the node and keeps its iterator valid, so the index needs no update.
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return &m_entries.front().second;
}

StatementCache::Statement *StatementCache::insert(const QString &sql, Statement statement)
{
    retire(sql);
    if (size() >= m_capacity)
        retire(m_entries.back().first);
    m_entries.emplace_front(sql, std::move(statement));
    m_index.insert(sql, m_entries.begin());
    return &m_entries.front().second;
}

void StatementCache::retire(const QString &sql)
{
    const auto found = m_index.constFind(sql);
    if (found == m_index.cend())
        return;
    const Entries::iterator entry = *found;
    m_index.erase(found);
    m_retired.push_back(std::move(entry->second));
    // The text passed in may be the key inside this very entry, as insert() does it, so it must
    // not be read after this line.
    m_entries.erase(entry);
}

void StatementCache::retireAll()
{
    for (auto &entry : m_entries)
        m_retired.push_back(std::move(entry.second));
    m_entries.clear();
    m_index.clear();
}

void StatementCache::clear()
{
    retireAll();
    releaseRetired();
}

} // namespace tvx::db
