#pragma once

#include "platform/db/Result.h"

#include <QString>

namespace tvx::db {

// How programs share an SQLite account book: each program working on a book holds
// "<book file>.lock" shared for as long as it works on it; restoring or dropping the book
// takes that lock exclusively, so both are refused while another program works on the
// book. The holds of one process share one descriptor per book, so a program's own hold
// never stands in the way of its own restore.
class CatalogLock {
public:
    CatalogLock() = default; // holds nothing
    ~CatalogLock();
    CatalogLock(CatalogLock &&other) noexcept;
    CatalogLock &operator=(CatalogLock &&other) noexcept;
    CatalogLock(const CatalogLock &) = delete;
    CatalogLock &operator=(const CatalogLock &) = delete;

    // Holds the book shared; waits up to waitMs while another program restores or drops it.
    static Result<CatalogLock> holdShared(const QString &catalogFile, int waitMs = 30000);
    // Takes the book exclusively without waiting; fails while another program holds it.
    static Result<CatalogLock> takeExclusive(const QString &catalogFile);
    static QString lockFileOf(const QString &catalogFile);

    bool isHeld() const { return !m_lockFile.isEmpty(); }
    bool isExclusive() const { return m_exclusive; }
    void release();

private:
    CatalogLock(QString lockFile, bool exclusive) : m_lockFile(std::move(lockFile)), m_exclusive(exclusive) {}

    QString m_lockFile;
    bool m_exclusive = false;
};

} // namespace tvx::db
