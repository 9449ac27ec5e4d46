#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tvx::db {

// What a connection knows of its open transaction: how deep the begin() calls nest, the first
// failure inside it and the savepoints taken. A failed statement fails the whole transaction,
// as PostgreSQL treats it (its COMMIT then rolls back without an error); the one way back is a
// rollback to a savepoint taken before the failure.
class TransactionState {
public:
    int depth() const { return m_depth; }
    const std::optional<QString> &failure() const { return m_failure; }
    bool changedSchema() const { return m_changedSchema; }

    void enter() { ++m_depth; }
    void leave() { --m_depth; }
    void reset();
    // Keeps the first failure; later ones are its consequences.
    void fail(const QString &error);
    void noteSchemaChange() { m_changedSchema = true; }

    void takeSavepoint(const QString &name);
    // The newest savepoint of that name stays; those taken after it end, and so do the
    // failures since it was taken.
    void rollBackTo(const QString &name);
    void release(const QString &name);

private:
    struct Savepoint {
        QString name;
        std::optional<QString> failureBefore;
    };
    qsizetype newest(const QString &name) const;

    int m_depth = 0;
    std::optional<QString> m_failure;
    QList<Savepoint> m_savepoints;
    bool m_changedSchema = false;
};

} // namespace tvx::db
