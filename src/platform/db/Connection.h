#pragma once

#include "platform/db/ConnectionParams.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialect.h"
#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/StatementCache.h"
#include "platform/db/TransactionState.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>

namespace tvx::db {

// One connection to one catalog of a server. Statements use named ":Name" placeholders
// (texts inside quotes and "::" casts are left alone). Transactions nest: only the
// outermost begin/commit reach the server, and a rollback at any depth rolls the whole
// transaction back. On SQLite the outermost begin is BEGIN IMMEDIATE, so writers queue
// on the busy timeout instead of failing halfway.
//
// A statement that fails inside a transaction fails the whole transaction on both servers:
// later statements and nested begins are refused with the first error, and commit() rolls
// back and returns it. The one way back is "ROLLBACK TO SAVEPOINT" to a savepoint taken
// before the failure (statements "SAVEPOINT x", "ROLLBACK TO SAVEPOINT x" and
// "RELEASE SAVEPOINT x" run through execute()).
//
// Statements with placeholders are prepared once per connection and kept, keyed by their
// text, in a small cache (on SQLite every statement without a schema change is); a schema
// change through the connection empties it.
class PreparedStatement;
struct PositionalStatement;

class Connection {
public:
    explicit Connection(ConnectionParams params);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Status open();
    void close();
    bool isOpen() const;
    // Closes and opens on another catalog (the "Use" of a database server).
    Status reopen(const ConnectionParams &params);

    const ConnectionParams &params() const { return m_params; }
    ServerKind kind() const { return m_params.kind; }
    const Dialect &dialect() const { return m_dialect; }

    Result<DataSet> query(const QString &sql, const Params &params = {}) const;
    Result<QVariant> scalar(const QString &sql, const Params &params = {}) const; // null when no row
    // The first column of every row, as texts.
    Result<QStringList> queryTexts(const QString &sql, const Params &params = {}) const;
    Result<int> execute(const QString &sql, const Params &params = {}); // rows affected
    // A statement prepared once and run many times (row-by-row writers).
    Result<PreparedStatement> prepare(const QString &sql);
    // One or more statements separated by ";", without placeholders (scripts, DDL).
    Status executeScript(const QString &sql);

    Status begin();
    Status commit();
    Status rollback();
    bool inTransaction() const { return m_tx.depth() > 0; }

    // Runs a procedure of the account-book database (see ProcedureRegistry) on this
    // connection, inside the caller's transaction when one is open. The result holds the
    // procedure's output values.
    Result<Params> callProcedure(const QString &name, const Params &params = {});

    // Tables and views of the catalog, in the case the server keeps them.
    Result<QStringList> tableNames() const;
    Result<QStringList> viewNames() const;
    // Column names of a table, in the table's column order; empty when there is no table.
    Result<QStringList> columnNames(const QString &table) const;

    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }

private:
    friend class PreparedStatement;
    Result<std::shared_ptr<QSqlQuery>> run(const QString &sql, const Params &params) const;
    Result<std::shared_ptr<QSqlQuery>> runUnprepared(const QString &sql) const;
    Result<StatementCache::Statement *> prepareCached(const QString &sql, PositionalStatement positional) const;
    Status runPrepared(QSqlQuery &query, const QList<QVariant> &values) const;
    Status admit() const;
    QString failed(const QString &error) const;
    void endTransaction(bool rolledBack);

    ConnectionParams m_params;
    Dialect m_dialect;
    QString m_name;
    QSqlDatabase m_db;
    // Queries are const members, and a failed one fails the transaction all the same.
    mutable TransactionState m_tx;
    mutable StatementCache m_statements;
};

// A prepared statement of a connection (it shares the connection's cached one); values bind
// to its placeholders in order. It must not outlive its connection.
class PreparedStatement {
public:
    const QStringList &parameterNames() const { return m_names; }
    // One value per placeholder, in the order of parameterNames().
    Result<int> execute(const QList<QVariant> &values);
    Result<int> execute(const Params &params);

private:
    friend class Connection;
    PreparedStatement(const Connection *connection, std::shared_ptr<QSqlQuery> query, QStringList names)
        : m_connection(connection), m_query(std::move(query)), m_names(std::move(names)) {}
    const Connection *m_connection;
    std::shared_ptr<QSqlQuery> m_query;
    QStringList m_names;
};

// Rolls the transaction back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool started() const { return m_started.ok(); }
    const Status &beginStatus() const { return m_started; }
    Status commit();

private:
    Connection &m_connection;
    Status m_started;
    bool m_done = false;
};

} // namespace tvx::db
