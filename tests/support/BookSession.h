#pragma once

#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace tvx::test {

// The organisation code the keys of the test books carry.
inline const QString BookOrgDptNo = QStringLiteral("1000");

// Logs `no` in as the program's operator, without rights of his own to a client list.
void logInAs(const QString &no, const QString &code, const QString &name);

// An account book for window tests: a scratch catalog with the book schema and the data
// module's own connection on it; each test gets a message recorder and the administrator
// logged in, and leaves no window behind. Open it in initTestCase for a book per program or
// in init for a book per test.
class BookSession {
public:
    BookSession() = default;
    BookSession(const BookSession &) = delete;
    BookSession &operator=(const BookSession &) = delete;
    ~BookSession() { close(); }

    // `script` (extra tables, operators, dictionary rows) runs on the schema before the data
    // module connects.
    Status open(const QString &prefix, const QString &script = {});
    // `rows` set the book to what the test starts from.
    Status startTest(const QString &rows = {});
    // Deletes the windows the test left open (those with a parent go with it).
    void endTest();
    void close();

    bool isOpen() const { return m_catalog.has_value(); }
    ScratchCatalog &catalog() { return *m_catalog; }
    db::Connection &db() { return m_catalog->connection(); }
    MessageRecorder &messages() { return *m_messages; }
    // The first value `sql` reads from the book, or its failure in angle brackets, so that a
    // comparison that fails shows why.
    QVariant value(const QString &sql);

private:
    std::optional<ScratchCatalog> m_catalog;
    std::unique_ptr<MessageRecorder> m_messages;
};

} // namespace tvx::test
