#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

#include <cstdio>

namespace tvx::test {

// Counts the round trips a PostgreSQL connection makes while the counter lives: each request
// it sends that waits for the server's answer (a simple query, or an exchange that a Sync
// ends), read from libpq's trace of the messages. Counts nothing on SQLite.
class RoundTripCounter {
public:
    explicit RoundTripCounter(const db::Connection &connection);
    ~RoundTripCounter();
    RoundTripCounter(const RoundTripCounter &) = delete;
    RoundTripCounter &operator=(const RoundTripCounter &) = delete;

    // The requests sent since the counter was made or last reset, as the texts sent (a Sync
    // reads "Sync").
    QStringList requests();
    qsizetype count() { return requests().size(); }
    void reset();

private:
    void *m_pg = nullptr;
    std::FILE *m_trace = nullptr;
    char *m_buffer = nullptr;
    size_t m_size = 0;
    size_t m_start = 0;
};

// How many prepared statements the connection holds: on PostgreSQL in the server's session,
// on SQLite in the library's connection.
qsizetype preparedStatementCount(const db::Connection &connection);

} // namespace tvx::test
