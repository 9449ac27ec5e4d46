/*
 * Reaches through Qt's driver to the native connection, to count the requests sent to PostgreSQL
 * and the prepared statements still held. The counter lets libpq trace into a memory stream, and
 * requests() parses what was added since the last reset(). It keeps the raw connection, so it must
 * be destroyed before that connection closes.
 */
#include "support/ConnectionProbes.h"

#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>

namespace tvx::test {

namespace {

// The driver's handle of the library's connection: a PGconn on PostgreSQL, a sqlite3 on SQLite.
template <typename Handle>
Handle *nativeHandle(const db::Connection &connection)
{
    const QVariant handle = connection.database().driver()->handle();
    if (!handle.isValid() || !(handle.metaType().flags() & QMetaType::IsPointer))
        return nullptr;
    // constData() points at the stored pointer, not at the connection, hence the extra
    // dereference.
    return *static_cast<Handle *const *>(handle.constData());
}

} // namespace

RoundTripCounter::RoundTripCounter(const db::Connection &connection)
{
    PGconn *pg = connection.kind() == db::ServerKind::Postgres ? nativeHandle<PGconn>(connection) : nullptr;
    if (!pg)
        return;
    // The stream brings m_buffer and m_size up to date only on a flush or close, and may move the
    // buffer, so readers flush first.
    m_trace = open_memstream(&m_buffer, &m_size);
    if (!m_trace)
        return;
    m_pg = pg;
    PQtrace(pg, m_trace);
    // Set after PQtrace, which clears the flags. Without timestamps the direction "F" is the first
    // field, as requests() expects.
    PQsetTraceFlags(pg, PQTRACE_SUPPRESS_TIMESTAMPS);
}

RoundTripCounter::~RoundTripCounter()
{
    // Tracing stops before its stream closes, and the buffer is freed last because the stream
    // writes to it until then.
    if (m_pg)
        PQuntrace(static_cast<PGconn *>(m_pg));
    if (m_trace)
        std::fclose(m_trace);
    std::free(m_buffer);
}

QStringList RoundTripCounter::requests()
{
    QStringList out;
    if (!m_trace)
        return out;
    std::fflush(m_trace);
    // Lines read "F<TAB>length<TAB>Query<TAB> "text"" for what the client sent.
    const QString trace = QString::fromUtf8(m_buffer + m_start, qsizetype(m_size - m_start));
    for (const QString &line : trace.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3 || fields[0] != QLatin1String("F"))
            continue;
        if (fields[2] == QLatin1String("Query"))
            out << fields.mid(3).join(QLatin1Char('\t')).trimmed();
        else if (fields[2] == QLatin1String("Sync"))
            out << fields[2];
    }
    return out;
}

void RoundTripCounter::reset()
{
    if (!m_trace)
        return;
    std::fflush(m_trace);
    m_start = m_size;
}

qsizetype preparedStatementCount(const db::Connection &connection)
{
    if (connection.kind() == db::ServerKind::Postgres) {
        const auto n = connection.scalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements"));
        return n ? n->toLongLong() : -1;
    }
    sqlite3 *db = nativeHandle<sqlite3>(connection);
    if (!db)
        return -1;
    qsizetype n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++n;
    return n;
}

} // namespace tvx::test
