#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <list>
#include <memory>
#include <vector>

namespace tvx::db {

// The prepared statements of one connection, keyed by their text, so that a statement run
// again is one execution: on PostgreSQL the driver spends three round trips on a statement
// prepared for a single run (PREPARE, EXECUTE, DEALLOCATE). The cache is bounded and retires
// its least recently used statement when full. A retired statement is released (on
// PostgreSQL a DEALLOCATE) only when the owner says so, because PostgreSQL refuses every
// statement inside a failed transaction.
class StatementCache {
public:
    struct Statement {
        // Shared with the PreparedStatement objects made of it, which may outlive the entry.
        std::shared_ptr<QSqlQuery> query;
        QStringList names; // of the placeholders, in their order
    };

    explicit StatementCache(qsizetype capacity) : m_capacity(capacity) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The statement of `sql`, now the most recently used; null when it is not cached. Valid
    // until the next call.
    Statement *find(const QString &sql);
    Statement *insert(const QString &sql, Statement statement);
    // After a failure: the next use prepares the statement afresh, which heals a plan that
    // another connection's schema change made stale.
    void retire(const QString &sql);
    // After a schema change.
    void retireAll();
    void releaseRetired() { m_retired.clear(); }
    // Before the connection closes.
    void clear();
    qsizetype size() const { return qsizetype(m_entries.size()); }

private:
    using Entries = std::list<std::pair<QString, Statement>>;
    qsizetype m_capacity;
    Entries m_entries; // the most recently used first
    QHash<QString, Entries::iterator> m_index;
    std::vector<Statement> m_retired;
};

} // namespace tvx::db
