/*
 * Keeps a tree of types in one table whose name and columns come from a TypeTreeTable. The names
 * are checked once in the constructor, and the outcome in m_valid is tested before they are built
 * into SQL. AutoCode holds the path of a node, its parent's AutoCode followed by its own key, and
 * gives rows() and the export their order. addChild, modify and remove each run their checks and
 * their write in one transaction, so an early return leaves the table unchanged.
 */
#include "backoffice/frame/routines/metadata/TypeTree.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/frame/routines/printing/ExcelExport.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace tvx::frame {

namespace {

// The parent number stored for a node at the top level. An empty parent is read as the same thing
// by isTop and node.
const QString TopParentNo = QStringLiteral("0");

Status checkNames(const TypeTreeTable &t)
{
    QStringList names = {t.table, t.keyField, t.codeField, t.nameField, t.parentField};
    if (!t.sysFlagField.isEmpty())
        names << t.sysFlagField;
    // A reference is written as table and field: "Goods.TypeNo" is checked as "Goods" and
    // "TypeNo", split the same way as in isUsed.
    for (const QString &reference : t.references)
        names << reference.section(u'.', 0, 0) << reference.section(u'.', 1);
    for (const QString &name : names)
        if (!db::isValidIdentifier(name))
            return Status::failure(QStringLiteral("%1 is not a valid table or field name of a type tree.").arg(name));
    return {};
}

bool isTop(const QString &parentKey) { return parentKey.isEmpty() || parentKey == TopParentNo; }

} // namespace

// The check reads m_table and not the parameter, which has been moved from by then. Members are
// initialised in the order of their declaration, so m_table has to be declared before m_valid. A
// bad name does not stop construction; the methods return the stored failure.
TypeTree::TypeTree(db::Connection &connection, TypeTreeTable table)
    : m_connection(connection), m_table(std::move(table)), m_valid(checkNames(m_table))
{
}

// An unknown key gives an empty data set and no failure; node turns that into an error.
Result<db::DataSet> TypeTree::nodeRow(const QString &key) const
{
    if (!m_valid)
        return Result<db::DataSet>::failure(m_valid.error());
    return m_connection.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = :Key").arg(m_table.table, m_table.keyField),
                              {{QStringLiteral("Key"), key}});
}

Result<TypeNode> TypeTree::node(const QString &key) const
{
    const Result<db::DataSet> row = nodeRow(key);
    if (!row)
        return Result<TypeNode>::failure(row.error());
    if (row->isEmpty())
        return Result<TypeNode>::failure(QStringLiteral("The type %1 does not exist (any more).").arg(key));
    const auto text = [&row](const QString &field) { return row->value(0, field).toString(); };
    const QString parent = text(m_table.parentField);
    // Callers see "0" as the parent of a top node, whether the table holds "0", an empty text or
    // null.
    return TypeNode{text(m_table.keyField), text(m_table.codeField), text(m_table.nameField),
                    parent.isEmpty() ? TopParentNo : parent, text(QStringLiteral("AutoCode"))};
}

Result<db::DataSet> TypeTree::rows() const
{
    if (!m_valid)
        return Result<db::DataSet>::failure(m_valid.error());
    // A path sorts directly before the longer paths that begin with it, so with keys of equal
    // length "01" comes before "0102" and that before "02": each parent is followed by its
    // subtree. The key settles the order of equal AutoCodes.
    return m_connection.query(QStringLiteral("SELECT * FROM %1 ORDER BY AutoCode, %2").arg(m_table.table, m_table.keyField));
}

Result<QString> TypeTree::proposeCode() const
{
    if (!m_valid)
        return Result<QString>::failure(m_valid.error());
    return GetNewCode(m_connection, m_table.table, m_table.codeField, TypeCodeLength);
}

// Works on a copy and leaves the caller's input as it was. The names of the other fields are
// checked here because addChild and modify put them into the SQL text; their values are bound. An
// empty code passes, since completeCode fills it in later.
Result<TypeNodeInput> TypeTree::checkedInput(const TypeNodeInput &input) const
{
    for (const auto &[field, value] : input.otherFields.entries())
        if (!db::isValidIdentifier(field))
            return Result<TypeNodeInput>::failure(QStringLiteral("%1 is not a valid field name.").arg(field));
    TypeNodeInput checked = input;
    checked.code = input.code.trimmed();
    checked.name = input.name.trimmed();
    if (checked.name.isEmpty())
        return Result<TypeNodeInput>::failure(QLatin1String(TypeNameEmptyText));
    return checked;
}

// Changes the code in place, so the caller stores exactly what was checked. A proposed code goes
// through the same test as a typed one. With exceptKey the node being modified is left out, or
// keeping its own code would count as a clash; a new node passes an empty key.
Status TypeTree::completeCode(QString &code, const QString &exceptKey) const
{
    if (code.isEmpty()) {
        const Result<QString> proposed = proposeCode();
        if (!proposed)
            return Status::failure(proposed.error());
        code = *proposed;
    }
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :Code").arg(m_table.table, m_table.codeField);
    db::Params params{{QStringLiteral("Code"), code}};
    if (!exceptKey.isEmpty()) {
        sql += QStringLiteral(" AND %1 <> :Key").arg(m_table.keyField);
        params.set(QStringLiteral("Key"), exceptKey);
    }
    const Result<QVariant> taken = m_connection.scalar(sql + QStringLiteral(" LIMIT 1"), params);
    if (!taken)
        return Status::failure(taken.error());
    // The query selects the constant 1, so a value that is not null means that a row was found.
    if (!taken->isNull())
        return Status::failure(QLatin1String(TypeSameCodeText));
    return {};
}

// Reads the parent, draws the key, settles the code and inserts, all in one transaction. The order
// matters: the path needs the key, and the code is tested only after the key has been drawn.
Result<TypeNode> TypeTree::addChild(const LoginContext &login, const QString &parentKey, const TypeNodeInput &input)
{
    if (!m_valid)
        return Result<TypeNode>::failure(m_valid.error());
    db::Transaction tx(m_connection);
    if (!tx.started())
        return Result<TypeNode>::failure(tx.beginStatus().error());
    const Result<TypeNodeInput> values = checkedInput(input);
    if (!values)
        return Result<TypeNode>::failure(values.error());
    TypeNode node{{}, values->code, values->name, TopParentNo, {}};
    // A top node keeps the parent "0" and an empty path to start from. For others the parent is
    // read inside the transaction, and a missing one ends the call with the error from node.
    if (!isTop(parentKey)) {
        const Result<TypeNode> parent = this->node(parentKey);
        if (!parent)
            return parent;
        node.parentNo = parent->key;
        node.autoCode = parent->autoCode;
    }
    // The key serialises the writers of the table, so the code is proposed and checked
    // against the nodes another writer has just added.
    const Result<QString> key = GetNewKeyNo(m_connection, login, m_table.table, m_table.keyField, TypeKeyCounterLength);
    if (!key)
        return Result<TypeNode>::failure(key.error());
    node.key = *key;
    // Under a parent with AutoCode "0102" the key "03" gives "010203"; a top node's AutoCode is
    // its key alone.
    node.autoCode += node.key;
    if (auto st = completeCode(node.code, QString()); !st)
        return Result<TypeNode>::failure(st.error());

    // Columns and placeholders are matched by position in the INSERT, so each addition to one list
    // needs its partner in the other at the same place.
    QStringList columns = {m_table.keyField, m_table.codeField, m_table.nameField, m_table.parentField,
                           QStringLiteral("AutoCode")};
    db::Params params{{QStringLiteral("NodeKey"), node.key},
                      {QStringLiteral("NodeCode"), node.code},
                      {QStringLiteral("NodeName"), node.name},
                      {QStringLiteral("NodeParent"), node.parentNo},
                      {QStringLiteral("NodeAutoCode"), node.autoCode}};
    QStringList placeholders = {QStringLiteral(":NodeKey"), QStringLiteral(":NodeCode"), QStringLiteral(":NodeName"),
                                QStringLiteral(":NodeParent"), QStringLiteral(":NodeAutoCode")};
    int other = 0;
    for (const auto &[field, value] : values->otherFields.entries()) {
        // Numbered names keep the parameters of the other fields apart from the Node ones,
        // whatever the fields are called: two fields become :Other1 and :Other2.
        const QString param = QStringLiteral("Other%1").arg(++other);
        columns << field;
        placeholders << u':' + param;
        params.set(param, value);
    }
    const Result<int> inserted = m_connection.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table.table, columns.join(u','), placeholders.join(u',')),
        params);
    if (!inserted)
        return Result<TypeNode>::failure(inserted.error());
    if (auto st = tx.commit(); !st)
        return Result<TypeNode>::failure(st.error());
    return node;
}

// Changes code, name and other fields. Neither parentField nor AutoCode is among the fixed
// assignments, so a node keeps its place in the tree and the paths of its children stay right. An
// emptied code is replaced by a proposed one.
Result<TypeNode> TypeTree::modify(const QString &key, const TypeNodeInput &input)
{
    if (!m_valid)
        return Result<TypeNode>::failure(m_valid.error());
    db::Transaction tx(m_connection);
    if (!tx.started())
        return Result<TypeNode>::failure(tx.beginStatus().error());
    // Reading the node first turns a key that is gone into an error; an UPDATE would simply match
    // no row. It also supplies the parent and path for the returned node.
    Result<TypeNode> node = this->node(key);
    if (!node)
        return node;
    Result<TypeNodeInput> values = checkedInput(input);
    if (!values)
        return Result<TypeNode>::failure(values.error());
    // The table keeps codes unique; a clash gets the editor's message instead of the
    // database's.
    if (auto st = completeCode(values->code, key); !st)
        return Result<TypeNode>::failure(st.error());
    QStringList assignments = {QStringLiteral("%1 = :NodeCode").arg(m_table.codeField),
                               QStringLiteral("%1 = :NodeName").arg(m_table.nameField)};
    db::Params params{{QStringLiteral("NodeKey"), key},
                      {QStringLiteral("NodeCode"), values->code},
                      {QStringLiteral("NodeName"), values->name}};
    int other = 0;
    for (const auto &[field, value] : values->otherFields.entries()) {
        const QString param = QStringLiteral("Other%1").arg(++other);
        assignments << QStringLiteral("%1 = :%2").arg(field, param);
        params.set(param, value);
    }
    const Result<int> updated = m_connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :NodeKey")
                                                         .arg(m_table.table, assignments.join(u','), m_table.keyField),
                                                     params);
    if (!updated)
        return Result<TypeNode>::failure(updated.error());
    if (auto st = tx.commit(); !st)
        return Result<TypeNode>::failure(st.error());
    // The node in memory follows only after the commit, so the caller gets the stored values,
    // including a trimmed or proposed code.
    node->code = values->code;
    node->name = values->name;
    return node;
}

// Asks one table after the other and stops at the first row that names the key. Without references
// the answer is false.
Result<bool> TypeTree::isUsed(const QString &key) const
{
    for (const QString &reference : m_table.references) {
        const Result<QVariant> hit = m_connection.scalar(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :Key LIMIT 1")
                .arg(reference.section(u'.', 0, 0), reference.section(u'.', 1)),
            {{QStringLiteral("Key"), key}});
        if (!hit)
            return Result<bool>::failure(hit.error());
        if (!hit->isNull())
            return true;
    }
    return false;
}

// The first reason found decides the message: system type, then children, then use elsewhere. The
// fixed system keys come first because they need no query. remove has tested m_valid before it
// calls this.
Status TypeTree::checkRemovable(const QString &key) const
{
    if (m_table.systemKeys.contains(key))
        return Status::failure(QLatin1String(SystemTypeText));
    if (!m_table.sysFlagField.isEmpty()) {
        const Result<QVariant> flag = m_connection.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Key").arg(m_table.sysFlagField, m_table.table, m_table.keyField),
            {{QStringLiteral("Key"), key}});
        if (!flag)
            return Status::failure(flag.error());
        // A null flag converts to 0 and counts as an ordinary type; only the value 1 protects the
        // node.
        if (flag->toInt() == 1)
            return Status::failure(QLatin1String(SystemTypeText));
    }
    const Result<QVariant> child = m_connection.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :Key LIMIT 1").arg(m_table.table, m_table.parentField),
        {{QStringLiteral("Key"), key}});
    if (!child)
        return Status::failure(child.error());
    if (!child->isNull())
        return Status::failure(QLatin1String(TypeHasChildrenText));
    const Result<bool> used = isUsed(key);
    if (!used)
        return Status::failure(used.error());
    if (*used)
        return Status::failure(QLatin1String(TypeInUseText));
    return {};
}

Status TypeTree::remove(const QString &key)
{
    if (!m_valid)
        return m_valid;
    db::Transaction tx(m_connection);
    if (!tx.started())
        return tx.beginStatus();
    // Runs inside the transaction, just before the DELETE, and a refusal returns without a commit.
    if (auto st = checkRemovable(key); !st)
        return st;
    const Result<int> deleted = m_connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :Key").arg(m_table.table, m_table.keyField), {{QStringLiteral("Key"), key}});
    // What the checks do not know the database may still refuse (a row naming the node
    // that the table's references leave out).
    if (!deleted || !tx.commit())
        return Status::failure(QLatin1String(TypeInUseText));
    return {};
}

// Writes the whole table in the order of rows(), parents before their children. A bad table name
// or a failed query ends the call before the file is touched.
Status TypeTree::exportTo(const QString &fileName) const
{
    const Result<db::DataSet> all = rows();
    if (!all)
        return Status::failure(all.error());
    return SaveDataSetAsXls(fileName, true, *all);
}

} // namespace tvx::frame
