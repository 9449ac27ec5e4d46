#pragma once

#include "platform/db/Connection.h"

namespace tvx::test {

// Takes the book's operation log (XTUserLog) away while it lives, so that every row written
// to it fails; the table comes back, with its rows, when it goes.
class OperationLogGone {
public:
    explicit OperationLogGone(db::Connection &book)
        : m_book(book), m_gone(book.execute(QStringLiteral("ALTER TABLE XTUserLog RENAME TO XTUserLogGone")).ok())
    {
    }
    ~OperationLogGone()
    {
        if (m_gone)
            ignoreResult(m_book.execute(QStringLiteral("ALTER TABLE XTUserLogGone RENAME TO XTUserLog")),
                         "a log that stays away fails the next test that writes to it");
    }
    OperationLogGone(const OperationLogGone &) = delete;
    OperationLogGone &operator=(const OperationLogGone &) = delete;

    bool ok() const { return m_gone; }

private:
    db::Connection &m_book;
    bool m_gone;
};

} // namespace tvx::test
