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

namespace tvx::db {

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tvx-%1").arg(counter.fetchAndAddRelaxed(1));
}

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
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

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
    : m_params(std::move(params)), m_dialect(m_params.kind), m_name(nextConnectionName())
{
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

bool Connection::isOpen() const { return QSqlDatabase::contains(m_name) && database().isOpen(); }

Status Connection::open()
{
    close();
    QSqlDatabase db;
    if (m_params.kind == ServerKind::Sqlite) {
        if (m_params.sqliteFile.isEmpty())
            return Status::failure(QStringLiteral("No database file was given."));
        if (!m_params.createIfMissing && !QFileInfo::exists(m_params.sqliteFile))
            return Status::failure(QStringLiteral("The database file %1 does not exist.").arg(m_params.sqliteFile));
        db = QSqlDatabase::contains(m_name) ? database() : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_params.sqliteFile);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_params.busyTimeoutMs);
        if (m_params.readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
    } else {
        db = QSqlDatabase::contains(m_name) ? database() : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(m_params.host);
        db.setPort(m_params.port);
        db.setUserName(m_params.user);
        db.setPassword(m_params.password);
        db.setDatabaseName(m_params.database.toLower());
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(m_params.connectTimeoutSeconds));
    }
    if (!db.open())
        return Status::failure(errorText(db.lastError()));
    m_depth = 0;
    m_rollbackOnly = false;
    if (m_params.kind == ServerKind::Sqlite) {
        if (auto st = installLockWait(db, m_params.busyTimeoutMs); !st) {
            db.close();
            return st;
        }
        // A foreign or damaged file opens without complaint; the first read tells.
        QSqlQuery probe(db);
        const bool read = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        endLockWait();
        if (!read) {
            const QString e = errorText(probe.lastError());
            probe.finish();
            db.close();
            return Status::failure(e);
        }
        probe.finish();
        probe.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        if (!m_params.readOnly) {
            if (auto st = useWriteAheadLog(db); !st) {
                db.close();
                return st;
            }
        }
    } else {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return {};
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = database();
        if (db.isOpen())
            db.close();
    }
    m_depth = 0;
    m_rollbackOnly = false;
}

Status Connection::reopen(const ConnectionParams &params)
{
    close();
    m_params = params;
    m_dialect = Dialect(params.kind);
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    return open();
}

namespace {

Result<QSqlQuery> run(const QSqlDatabase &db, ServerKind kind, const QString &sql, const Params &params, bool forwardOnly)
{
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const PositionalStatement st = toPositional(sql);
    if (st.names.isEmpty()) {
        const bool done = q.exec(st.sql);
        endLockWait();
        if (!done)
            return Result<QSqlQuery>::failure(errorText(q.lastError()));
        return q;
    }
    if (!q.prepare(st.sql))
        return Result<QSqlQuery>::failure(errorText(q.lastError()));
    for (const QString &name : st.names) {
        if (!params.contains(name))
            return Result<QSqlQuery>::failure(QStringLiteral("The parameter :%1 has no value.").arg(name));
        q.addBindValue(bindable(params.value(name), kind));
    }
    const bool done = q.exec();
    endLockWait();
    if (!done)
        return Result<QSqlQuery>::failure(errorText(q.lastError()));
    return q;
}

} // namespace

Result<DataSet> Connection::query(const QString &sql, const Params &params) const
{
    if (!isOpen())
        return Result<DataSet>::failure(QStringLiteral("The database connection is not open."));
    auto q = run(database(), kind(), sql, params, true);
    if (!q)
        return Result<DataSet>::failure(q.error());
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
    if (q->lastError().isValid())
        return Result<DataSet>::failure(errorText(q->lastError()));
    ds.first();
    return ds;
}

Result<QVariant> Connection::scalar(const QString &sql, const Params &params) const
{
    if (!isOpen())
        return Result<QVariant>::failure(QStringLiteral("The database connection is not open."));
    auto q = run(database(), kind(), sql, params, true);
    if (!q)
        return Result<QVariant>::failure(q.error());
    if (!q->next()) {
        if (q->lastError().isValid())
            return Result<QVariant>::failure(errorText(q->lastError()));
        return QVariant();
    }
    return q->value(0);
}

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
    if (!isOpen())
        return Result<int>::failure(QStringLiteral("The database connection is not open."));
    auto q = run(database(), kind(), sql, params, true);
    if (!q)
        return Result<int>::failure(q.error());
    return q->numRowsAffected();
}

Result<PreparedStatement> Connection::prepare(const QString &sql)
{
    if (!isOpen())
        return Result<PreparedStatement>::failure(QStringLiteral("The database connection is not open."));
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    PositionalStatement st = toPositional(sql);
    if (!q.prepare(st.sql))
        return Result<PreparedStatement>::failure(errorText(q.lastError()));
    return PreparedStatement(std::move(q), std::move(st.names), kind());
}

Result<int> PreparedStatement::execute(const QList<QVariant> &values)
{
    if (values.size() != m_names.size())
        return Result<int>::failure(QStringLiteral("The statement needs %1 values, %2 were given.")
                                        .arg(m_names.size()).arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, bindable(values[i], m_kind));
    const bool done = m_query.exec();
    endLockWait();
    if (!done)
        return Result<int>::failure(errorText(m_query.lastError()));
    return m_query.numRowsAffected();
}

Result<int> PreparedStatement::execute(const Params &params)
{
    QList<QVariant> values;
    values.reserve(m_names.size());
    for (const QString &name : m_names) {
        if (!params.contains(name))
            return Result<int>::failure(QStringLiteral("The parameter :%1 has no value.").arg(name));
        values << params.value(name);
    }
    return execute(values);
}

Status Connection::executeScript(const QString &sql)
{
    if (!isOpen())
        return Status::failure(QStringLiteral("The database connection is not open."));
    const QSqlDatabase db = database();
    for (const QString &statement : splitStatements(sql)) {
        QSqlQuery q(db);
        const bool done = q.exec(statement);
        endLockWait();
        if (!done)
            return Status::failure(errorText(q.lastError()));
    }
    return {};
}

Status Connection::begin()
{
    if (m_depth > 0) {
        ++m_depth;
        return {};
    }
    QSqlQuery q(database());
    const QString sql = kind() == ServerKind::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    const bool begun = q.exec(sql);
    endLockWait();
    if (!begun)
        return Status::failure(errorText(q.lastError()));
    m_depth = 1;
    m_rollbackOnly = false;
    return {};
}

Status Connection::commit()
{
    if (m_depth == 0)
        return Status::failure(QStringLiteral("No transaction is open."));
    if (m_depth > 1) {
        --m_depth;
        return {};
    }
    if (m_rollbackOnly) {
        ignoreResult(rollback(), "the commit reports the failure that made it roll back");
        return Status::failure(QStringLiteral("The transaction was rolled back by an inner operation."));
    }
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString e = errorText(q.lastError());
        QSqlQuery r(database());
        r.exec(QStringLiteral("ROLLBACK"));
        m_depth = 0;
        return Status::failure(e);
    }
    m_depth = 0;
    return {};
}

Status Connection::rollback()
{
    if (m_depth == 0)
        return {};
    if (m_depth > 1) {
        --m_depth;
        m_rollbackOnly = true;
        return {};
    }
    m_depth = 0;
    m_rollbackOnly = false;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("ROLLBACK")))
        return Status::failure(errorText(q.lastError()));
    return {};
}

Result<Params> Connection::callProcedure(const QString &name, const Params &params)
{
    const Procedure *proc = ProcedureRegistry::instance().find(name);
    if (!proc)
        return Result<Params>::failure(QStringLiteral("The procedure %1 does not exist.").arg(name));
    Transaction tx(*this);
    if (!tx.started())
        return Result<Params>::failure(tx.beginStatus().error());
    auto out = (*proc)(*this, params);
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

Transaction::Transaction(Connection &connection) : m_connection(connection), m_started(connection.begin()) {}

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
    m_done = true;
    return m_connection.commit();
}

} // namespace tvx::db
