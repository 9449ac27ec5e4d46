/*
 * Runs SQL on SQLite or PostgreSQL through Qt and hands back results or error texts. query(),
 * scalar() and execute() go through run(), which picks a cached prepared statement or
 * runUnprepared(). The statement cache and the transaction state are shared by them all: an error
 * inside a transaction is recorded there, and later statements are refused until a rollback.
 * begin() and commit() count nesting, so only the outermost pair reaches the server. Transaction
 * wraps them and rolls back what was not committed.
 */
#include "platform/db/Connection.h"

#include "platform/db/LockWait.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/SqlText.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace tvx::db {

namespace {

// Enough for the statements of a bill save and its posting; on PostgreSQL each costs the
// server a little memory per connection.
constexpr qsizetype CachedStatements = 64;

const QString NotOpenText = QStringLiteral("The database connection is not open.");
const QString InnerRollbackText = QStringLiteral("The transaction was rolled back by an inner operation.");

// Qt keeps connections by name, and adding one under a name in use replaces the old one. The
// atomic counter gives each object its own name, also across threads.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tvx-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The database's own words are preferred; Qt's general text stands in when the driver gave none.
QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// SQLite keeps dates as text; the same spelling everywhere keeps them comparable.
QVariant bindable(const QVariant &v, ServerKind kind)
{
    if (kind != ServerKind::Sqlite || v.isNull())
        return v;
    switch (v.metaType().id()) {
    // In this form the order of the texts is the order in time: "2024-03-09 08:05:00" sorts before
    // "2024-03-10 07:00:00". Fractions of a second are dropped.
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // SQLite has no boolean type, so truth values are kept as 1 and 0.
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

// Types outside the list, an unknown one included, are treated as text.
QMetaType::Type fieldType(const QSqlField &f)
{
    const int id = f.metaType().id();
    switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Double:
    case QMetaType::QByteArray: case QMetaType::QDate: case QMetaType::QDateTime:
    case QMetaType::QTime: case QMetaType::Bool:
        return static_cast<QMetaType::Type>(id);
    default:
        return QMetaType::QString;
    }
}

// Readers then never wait for a writer. The programs share the log's index through memory
// mapped from the -shm file, which needs the data folder on a local disk; where SQLite cannot
// enter the mode the file keeps its old one, and the open fails rather than run without it.
Status useWriteAheadLog(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    const bool done = q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next();
    endLockWait();
    if (!done)
        return Status::failure(errorText(q.lastError()));
    if (q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return Status::failure(QStringLiteral("The database file %1 cannot be shared: its folder must be on a local disk.")
                                   .arg(db.databaseName()));
    return {};
}

} // namespace

Connection::Connection(ConnectionParams params)
    : m_params(std::move(params)), m_dialect(m_params.kind), m_name(nextConnectionName()),
      m_statements(CachedStatements)
{
}

Connection::~Connection()
{
    close();
    // Qt wants no copy of the connection left when it is removed, so the member is emptied first.
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return m_db; }

bool Connection::isOpen() const { return m_db.isOpen(); }

Status Connection::open()
{
    close();
    if (m_params.kind == ServerKind::Sqlite) {
        if (m_params.sqliteFile.isEmpty())
            return Status::failure(QStringLiteral("No database file was given."));
        // SQLite would create a missing file, and a mistyped path would look like an empty
        // database.
        if (!m_params.createIfMissing && !QFileInfo::exists(m_params.sqliteFile))
            return Status::failure(QStringLiteral("The database file %1 does not exist.").arg(m_params.sqliteFile));
        // A second open() reuses the registered connection and just sets its values anew.
        if (!m_db.isValid())
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(m_params.sqliteFile);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_params.busyTimeoutMs);
        if (m_params.readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        m_db.setConnectOptions(options);
    } else {
        if (!m_db.isValid())
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(m_params.host);
        m_db.setPort(m_params.port);
        m_db.setUserName(m_params.user);
        m_db.setPassword(m_params.password);
        // PostgreSQL stores a name created without quotes in lower case, but takes the name in a
        // connection request literally.
        m_db.setDatabaseName(m_params.database.toLower());
        m_db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(m_params.connectTimeoutSeconds));
    }
    if (!m_db.open())
        return Status::failure(errorText(m_db.lastError()));
    m_tx.reset();
    if (m_params.kind == ServerKind::Sqlite) {
        // Comes before the first statement, which may already meet another program's lock.
        if (auto st = installLockWait(m_db, m_params.busyTimeoutMs); !st) {
            m_db.close();
            return st;
        }
        // A foreign or damaged file opens without complaint; the first read tells.
        QSqlQuery probe(m_db);
        const bool read = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        endLockWait();
        if (!read) {
            const QString e = errorText(probe.lastError());
            probe.finish();
            m_db.close();
            return Status::failure(e);
        }
        probe.finish();
        // SQLite does not enforce foreign keys by default and keeps the setting per connection, so
        // it is made at each open.
        probe.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Changing the journal mode writes to the file, which a read-only connection cannot do.
        if (!m_params.readOnly) {
            if (auto st = useWriteAheadLog(m_db); !st) {
                m_db.close();
                return st;
            }
        }
    } else {
        QSqlQuery q(m_db);
        // Keeps notices, such as the one for a table that already exists, from being sent.
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return {};
}

void Connection::close()
{
    // The statements belong to the session and go before it.
    m_statements.clear();
    if (m_db.isOpen())
        m_db.close();
    // A transaction still open ends uncommitted with its session, so its depth and failure go too.
    m_tx.reset();
}

// The registered connection is removed, not reused, because the new parameters may need the other
// driver: open() would keep a valid m_db, and with it QSQLITE for a PostgreSQL server.
Status Connection::reopen(const ConnectionParams &params)
{
    close();
    m_params = params;
    m_dialect = Dialect(params.kind);
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    return open();
}

// Before a statement is sent. Retired statements are released here, while no statement's
// rows are being read (a DEALLOCATE would discard them) and only while the server takes
// statements (inside a failed PostgreSQL transaction it refuses the DEALLOCATE).
Status Connection::admit() const
{
    if (!isOpen())
        return Status::failure(NotOpenText);
    // After an error in a transaction each further statement gets that first error back, on SQLite
    // as on PostgreSQL, so half the work cannot be committed.
    if (m_tx.failure())
        return Status::failure(*m_tx.failure());
    m_statements.releaseRetired();
    return {};
}

// Records an error against the open transaction and returns it, so callers can pass it on in the
// same expression. Outside a transaction there is nothing to spoil and the next statement may run.
QString Connection::failed(const QString &error) const
{
    if (m_tx.depth() > 0)
        m_tx.fail(error);
    return error;
}

// Sends a statement as it stands. It makes the checks of admit() itself, because one statement
// must pass in a failed transaction: the rollback to a savepoint, which is the way out of the
// failure.
Result<std::shared_ptr<QSqlQuery>> Connection::runUnprepared(const QString &sql) const
{
    using R = Result<std::shared_ptr<QSqlQuery>>;
    const SavepointStatement savepoint = savepointStatement(sql);
    if (!isOpen())
        return R::failure(NotOpenText);
    if (m_tx.failure() && savepoint.action != SavepointAction::RollBackTo)
        return R::failure(*m_tx.failure());
    if (savepoint.action != SavepointAction::None && m_tx.depth() == 0)
        return R::failure(QStringLiteral("A savepoint needs an open transaction."));
    if (!m_tx.failure())
        m_statements.releaseRetired();
    auto q = std::make_shared<QSqlQuery>(m_db);
    // Rows are read once from front to back, so Qt need not keep those already passed.
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const bool done = q->exec(sql);
    endLockWait();
    if (!done)
        return R::failure(failed(errorText(q->lastError())));
    // The savepoint is noted after the server has carried out the statement; a refused one leaves
    // the state as it was.
    switch (savepoint.action) {
    case SavepointAction::Take: m_tx.takeSavepoint(savepoint.name); break;
    case SavepointAction::RollBackTo: m_tx.rollBackTo(savepoint.name); break;
    case SavepointAction::Release: m_tx.release(savepoint.name); break;
    case SavepointAction::None: break;
    }
    if (changesSchema(sql)) {
        // A schema change reads no rows, so the old statements can go at once.
        m_statements.retireAll();
        m_statements.releaseRetired();
        // Remembered so that a rollback, which undoes the change, also drops the statements
        // prepared since.
        if (m_tx.depth() > 0)
            m_tx.noteSchemaChange();
    }
    return q;
}

Result<StatementCache::Statement *> Connection::prepareCached(const QString &sql, PositionalStatement positional) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!query.prepare(positional.sql))
        return Result<StatementCache::Statement *>::failure(failed(errorText(query.lastError())));
    // Stored under the caller's text with its named placeholders, though the server got the
    // positional form; the names keep the order in which values are bound.
    return m_statements.insert(sql, {std::make_shared<QSqlQuery>(std::move(query)), std::move(positional.names)});
}

// Binds by place and does not compare counts: callers must pass one value per placeholder, in the
// order of the statement's names.
Status Connection::runPrepared(QSqlQuery &query, const QList<QVariant> &values) const
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, bindable(values[i], kind()));
    const bool done = query.exec();
    endLockWait();
    if (!done)
        return Status::failure(failed(errorText(query.lastError())));
    return {};
}

// Statements with placeholders, and on SQLite all but schema changes and savepoints, run
// prepared from the cache. PostgreSQL runs a statement without placeholders unprepared in one
// round trip, where preparing it would cost a second one.
Result<std::shared_ptr<QSqlQuery>> Connection::run(const QString &sql, const Params &params) const
{
    using R = Result<std::shared_ptr<QSqlQuery>>;
    // Looked up first, so a repeated statement is not parsed again.
    StatementCache::Statement *statement = m_statements.find(sql);
    std::optional<PositionalStatement> positional;
    if (!statement) {
        positional = toPositional(sql);
        if (positional->names.isEmpty()
            && (kind() == ServerKind::Postgres || changesSchema(sql)
                || savepointStatement(sql).action != SavepointAction::None))
            return runUnprepared(sql);
    }
    if (auto refused = admit(); !refused)
        return R::failure(refused.error());
    if (!statement) {
        // `positional` is filled whenever the lookup found nothing, so it has a value here.
        auto prepared = prepareCached(sql, std::move(*positional));
        if (!prepared)
            return R::failure(prepared.error());
        statement = *prepared;
    }
    QList<QVariant> values;
    values.reserve(statement->names.size());
    for (const QString &name : std::as_const(statement->names)) {
        // A forgotten parameter is an error, not a NULL, and it fails the open transaction like an
        // error of the server. Parameters the statement does not name are ignored.
        if (!params.contains(name))
            return R::failure(failed(QStringLiteral("The parameter :%1 has no value.").arg(name)));
        values << params.value(name);
    }
    // A reference of our own keeps the query alive even if the cache lets go of it.
    std::shared_ptr<QSqlQuery> query = statement->query;
    if (auto ran = runPrepared(*query, values); !ran) {
        // A statement prepared before another connection changed the schema may fail for
        // that alone; the next run prepares it afresh.
        m_statements.retire(sql);
        return R::failure(ran.error());
    }
    return query;
}

// Reads the whole result into memory before returning, so no statement stays open behind the
// DataSet.
Result<DataSet> Connection::query(const QString &sql, const Params &params) const
{
    auto ran = run(sql, params);
    if (!ran)
        return Result<DataSet>::failure(ran.error());
    QSqlQuery *q = ran->get();
    // Taken before the rows are read: a result without rows still has its columns.
    const QSqlRecord rec = q->record();
    QList<FieldInfo> fields;
    fields.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) {
        FieldInfo f;
        f.name = rec.fieldName(i);
        f.type = fieldType(rec.field(i));
        fields << f;
    }
    DataSet ds(fields);
    const int n = rec.count();
    while (q->next()) {
        QList<QVariant> values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values << q->value(i);
        ds.appendLoadedRow(std::move(values));
    }
    // next() returns false at the end and on an error alike; the error tells which it was, and is
    // read before the reset.
    const QSqlError error = q->lastError();
    // Reset, so that SQLite ends the statement's read and the statement can run again.
    q->finish();
    if (error.isValid())
        return Result<DataSet>::failure(failed(errorText(error)));
    ds.first();
    return ds;
}

// Gives the first column of the first row. No row gives a null value, just as a stored NULL does,
// so callers cannot tell the two apart.
Result<QVariant> Connection::scalar(const QString &sql, const Params &params) const
{
    auto ran = run(sql, params);
    if (!ran)
        return Result<QVariant>::failure(ran.error());
    QSqlQuery *q = ran->get();
    const bool found = q->next();
    const QVariant value = found ? q->value(0) : QVariant();
    const QSqlError error = q->lastError();
    // Further rows are given up here; the cached statement must be reset before its next run.
    q->finish();
    if (!found && error.isValid())
        return Result<QVariant>::failure(failed(errorText(error)));
    return value;
}

// Takes the first column of each row; a NULL becomes an empty text.
Result<QStringList> Connection::queryTexts(const QString &sql, const Params &params) const
{
    auto ds = query(sql, params);
    if (!ds)
        return Result<QStringList>::failure(ds.error());
    QStringList texts;
    texts.reserve(ds->rowCount());
    for (int i = 0; i < ds->rowCount(); ++i)
        texts << ds->valueAt(i, 0).toString();
    return texts;
}

Result<int> Connection::execute(const QString &sql, const Params &params)
{
    auto ran = run(sql, params);
    if (!ran)
        return Result<int>::failure(ran.error());
    QSqlQuery *q = ran->get();
    // Read before finish(), while the query is still active. It is -1 when the driver cannot tell.
    const int affected = q->numRowsAffected();
    q->finish();
    return affected;
}

// Prepares through the same cache as run(), also for a statement without placeholders. The result
// keeps a pointer to this connection and shares the cached query, so it may be used only while the
// connection lives and stays open.
Result<PreparedStatement> Connection::prepare(const QString &sql)
{
    if (auto refused = admit(); !refused)
        return Result<PreparedStatement>::failure(refused.error());
    StatementCache::Statement *statement = m_statements.find(sql);
    if (!statement) {
        auto prepared = prepareCached(sql, toPositional(sql));
        if (!prepared)
            return Result<PreparedStatement>::failure(prepared.error());
        statement = *prepared;
    }
    return PreparedStatement(this, statement->query, statement->names);
}

Result<int> PreparedStatement::execute(const QList<QVariant> &values)
{
    // Checked here because runPrepared() relies on matching counts. A wrong count fails an open
    // transaction too.
    if (values.size() != m_names.size())
        return Result<int>::failure(m_connection->failed(QStringLiteral("The statement needs %1 values, %2 were given.")
                                                             .arg(m_names.size()).arg(values.size())));
    if (auto refused = m_connection->admit(); !refused)
        return Result<int>::failure(refused.error());
    if (auto ran = m_connection->runPrepared(*m_query, values); !ran)
        return Result<int>::failure(ran.error());
    const int affected = m_query->numRowsAffected();
    m_query->finish();
    return affected;
}

// Puts the named values into the statement's order and leaves the rest to the positional form.
Result<int> PreparedStatement::execute(const Params &params)
{
    QList<QVariant> values;
    values.reserve(m_names.size());
    for (const QString &name : m_names) {
        if (!params.contains(name))
            return Result<int>::failure(m_connection->failed(QStringLiteral("The parameter :%1 has no value.").arg(name)));
        values << params.value(name);
    }
    return execute(values);
}

// Stops at the first statement that fails. Those before it stay done unless the caller has a
// transaction open to take them back.
Status Connection::executeScript(const QString &sql)
{
    if (!isOpen())
        return Status::failure(NotOpenText);
    for (const QString &statement : splitStatements(sql))
        if (auto ran = runUnprepared(statement); !ran)
            return Status::failure(ran.error());
    return {};
}

// Inside a transaction a further begin() sends nothing and just adds a level. After two begins the
// first commit() goes from depth 2 to 1 and the second one sends COMMIT.
Status Connection::begin()
{
    if (m_tx.depth() > 0) {
        if (m_tx.failure())
            return Status::failure(*m_tx.failure());
        m_tx.enter();
        return {};
    }
    QSqlQuery q(m_db);
    // IMMEDIATE takes SQLite's write lock at the start. A plain BEGIN would take it at the first
    // write, where it could be refused after work had been done on what was read.
    const QString sql = kind() == ServerKind::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    const bool begun = q.exec(sql);
    endLockWait();
    if (!begun)
        return Status::failure(errorText(q.lastError()));
    m_tx.reset();
    m_tx.enter();
    return {};
}

// The order matters: reset() forgets the schema change, so that is looked at first, and retired
// statements are released last, when no failed transaction is left to refuse it.
void Connection::endTransaction(bool rolledBack)
{
    // A rollback takes back the schema changes too, and with them the statements prepared after them.
    if (rolledBack && m_tx.changedSchema())
        m_statements.retireAll();
    m_tx.reset();
    m_statements.releaseRetired();
}

Status Connection::commit()
{
    if (m_tx.depth() == 0)
        return Status::failure(QStringLiteral("No transaction is open."));
    // An inner commit makes nothing permanent. It reports a failure recorded so far, so the inner
    // operation learns that its work will be lost.
    if (m_tx.depth() > 1) {
        m_tx.leave();
        return m_tx.failure() ? Status::failure(*m_tx.failure()) : Status();
    }
    // A copy, because endTransaction() clears the state it comes from. The failed transaction is
    // rolled back and the commit answers with the first error.
    if (const std::optional<QString> failure = m_tx.failure()) {
        QSqlQuery r(m_db);
        r.exec(QStringLiteral("ROLLBACK"));
        endTransaction(true);
        return Status::failure(*failure);
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString e = errorText(q.lastError());
        // A refused COMMIT can leave the transaction open, for instance when SQLite is busy, so it
        // is ended explicitly.
        QSqlQuery r(m_db);
        r.exec(QStringLiteral("ROLLBACK"));
        endTransaction(true);
        return Status::failure(e);
    }
    endTransaction(false);
    return {};
}

// With no transaction open it does nothing and succeeds. An inner rollback cannot undo just its
// own part, so it marks the whole transaction as failed, and the outer commit() then rolls
// everything back.
Status Connection::rollback()
{
    if (m_tx.depth() == 0)
        return {};
    if (m_tx.depth() > 1) {
        m_tx.leave();
        m_tx.fail(InnerRollbackText);
        return {};
    }
    QSqlQuery q(m_db);
    const bool ok = q.exec(QStringLiteral("ROLLBACK"));
    const QString e = ok ? QString() : errorText(q.lastError());
    endTransaction(true);
    return ok ? Status() : Status::failure(e);
}

// Runs a registered procedure in a transaction: its own, or one level inside the caller's. When
// the procedure fails, `tx` rolls back on leaving, which in the second case makes the caller's
// commit fail too.
Result<Params> Connection::callProcedure(const QString &name, const Params &params)
{
    const ProcedureRegistry::Entry *proc = ProcedureRegistry::instance().find(name);
    if (!proc)
        return Result<Params>::failure(QStringLiteral("The procedure %1 does not exist.").arg(name));
    // Tested before `tx` is made, since after that a transaction would be open in any case.
    if (proc->scope == ProcedureScope::CallerTransaction && !inTransaction())
        return Result<Params>::failure(
            QStringLiteral("The procedure %1 runs only inside the caller's transaction; nothing was posted.").arg(name));
    Transaction tx(*this);
    if (!tx.started())
        return Result<Params>::failure(tx.beginStatus().error());
    auto out = proc->procedure(*this, params);
    if (!out)
        return out;
    if (auto c = tx.commit(); !c)
        return Result<Params>::failure(c.error());
    return out;
}

Result<QStringList> Connection::tableNames() const
{
    const QString sql = kind() == ServerKind::Sqlite
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
        : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                         "AND table_type = 'BASE TABLE' ORDER BY table_name");
    return queryTexts(sql);
}

Result<QStringList> Connection::viewNames() const
{
    const QString sql = kind() == ServerKind::Sqlite
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name")
        : QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = current_schema() ORDER BY table_name");
    return queryTexts(sql);
}

// Lists the columns in the order of the table. A table that does not exist gives an empty list,
// not an error.
Result<QStringList> Connection::columnNames(const QString &table) const
{
    if (!isValidIdentifier(table))
        return Result<QStringList>::failure(QStringLiteral("%1 is not a valid table name.").arg(table));
    return kind() == ServerKind::Sqlite
        ? queryTexts(QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"), {{QStringLiteral("t"), table}})
        : queryTexts(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                    "AND lower(table_name) = lower(:t) ORDER BY ordinal_position"),
                     {{QStringLiteral("t"), table}});
}

// Keeps the outcome of begin(): callers have to ask started() before they work, because a
// constructor cannot return it.
Transaction::Transaction(Connection &connection) : m_connection(connection), m_started(connection.begin()) {}

// Rolls back on each way out that did not reach commit(), an early return included. When begin()
// failed there is nothing to end.
Transaction::~Transaction()
{
    if (m_started.ok() && !m_done)
        ignoreResult(m_connection.rollback(), "a rollback fails only with the connection, which ends the "
                                              "transaction too");
}

Status Transaction::commit()
{
    if (!m_started.ok())
        return m_started;
    if (m_done)
        return Status::failure(QStringLiteral("The transaction has already ended."));
    // Set before the outcome is known, because Connection::commit() has given up its level even
    // when it fails. A rollback from the destructor would then hit the caller's outer transaction.
    m_done = true;
    return m_connection.commit();
}

} // namespace tvx::db
