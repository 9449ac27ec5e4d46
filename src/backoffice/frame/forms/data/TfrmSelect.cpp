/*
 * Runs a pick list over a module's dictionary SQL: IniForm builds the statement, searches and tree
 * clicks reopen it under a different filter, and a choice copies the row's key, code and name out
 * before the dialog closes. m_sqlText keeps the text with its placeholder, m_fixed the condition
 * that holds for the whole showing, and m_filter the last filter that opened successfully. Rows
 * reach m_rows through open(), which refuses to run until IniForm has built m_selectSQl. Add and
 * Modify check a right, run m_editor, and reopen with m_filter once a record was saved.
 */
#include "backoffice/frame/forms/data/TfrmSelect.h"

#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/ListConditions.h"
#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/RowWriting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// These two values are the positions at which the constructor adds the entries to m_selectType, so
// the order there and the numbers here must change together.
constexpr int CodeFilter = 0;
constexpr int NameFilter = 1;

// The result column of a field named with its table alias.
QString columnOf(const QString &field) { return field.section(u'.', -1); }

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // one of these while the focus is in another field.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmSelect::TfrmSelect(QWidget *parent)
    : TfrmRootDialog(parent), m_grid(new grid::DataGrid(this)), m_tree(new QTreeWidget(this)),
      m_codeWhere(new QLineEdit(this)), m_selectType(new QComboBox(this))
{
    m_grid->setObjectName(QStringLiteral("dbgSelect"));
    m_tree->setObjectName(QStringLiteral("suiTreeSelect"));
    m_codeWhere->setObjectName(QStringLiteral("suiCodeWhere"));
    m_selectType->setObjectName(QStringLiteral("suicmbSelectType"));
    m_selectType->addItems({QStringLiteral("Code Filter"), QStringLiteral("Name Filter")});

    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    // The grid is given the address of m_rows once; open() moves new rows into that same object,
    // so the grid needs no second call.
    m_grid->setDataSet(&m_rows);
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, &TfrmSelect::Choose);
    // The key is passed as a callable, so it can be read after construction, when MDataSQL() has
    // been set.
    AddGridColumnMenu(*m_grid, this, [this] { return MDataSQL(); }, QStringLiteral("Set Columns"));
    m_tree->setHeaderHidden(true);
    // Stays hidden unless loadTypeTree finds a type table to load.
    m_tree->hide();
    // The lambda drops the signal's column argument, and the virtual call reaches an override in a
    // subclass.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TypeNodeClicked(item); });

    QPushButton *select = button(this, "suibtSelect", QStringLiteral("Select"));
    QPushButton *edit = button(this, "suibtEdit", QStringLiteral("Modify"));
    QPushButton *add = button(this, "suibtAdd", QStringLiteral("Add"));
    QPushButton *quit = button(this, "suibtQuit", QStringLiteral("Exit"));
    QPushButton *query = button(this, "siobtQuery", QStringLiteral("Search"));
    connect(select, &QPushButton::clicked, this, &TfrmSelect::Choose);
    connect(edit, &QPushButton::clicked, this, &TfrmSelect::Modify);
    connect(add, &QPushButton::clicked, this, &TfrmSelect::Add);
    connect(quit, &QPushButton::clicked, this, &TfrmSelect::reject);
    connect(query, &QPushButton::clicked, this, &TfrmSelect::Query);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Key words"), this));
    searchRow->addWidget(m_codeWhere, 1);
    searchRow->addWidget(m_selectType);
    searchRow->addWidget(query);
    searchRow->addWidget(new QLabel(QStringLiteral("(Hint：You can input inexact code or name to search)"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {select, edit, add, quit})
        buttons->addWidget(b);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(760, 480);
}

// m_rows is a member and dies before the QWidget base deletes the child grid, so the grid must let
// go of it first.
TfrmSelect::~TfrmSelect() { m_grid->setDataSet(nullptr); }

// Only stores the source; IniForm loads the tree, so this has to be called before it.
void TfrmSelect::setTypeTree(const QString &table, const QString &keyField, const QString &nameField,
                             const QString &parentField, bool byParent)
{
    m_typeTree = {table, keyField, nameField, parentField};
    m_typeTreeLoading = byParent ? TypeTreeLoading::ByParent : TypeTreeLoading::ByAutoCode;
}

void TfrmSelect::LoadUserRights() {}

// The answer is cleared before the steps that can fail, so a dialog that closes without a choice
// reports SelectFlag() false and empty values.
void TfrmSelect::IniForm()
{
    TfrmRootDialog::IniForm();
    m_selectFlag = false;
    m_rKeyValue.clear();
    m_codeValue.clear();
    m_nameValue.clear();
    if (!DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    const Result<QString> sql = GetModuleSQL(connection, MDataSQL());
    if (!sql) {
        ShowFailureBox(sql.error());
        return;
    }
    if (sql->isEmpty())
        return;
    m_sqlText = *sql;
    // A key field set by the subclass wins over the dictionary's. A failed lookup is reported but
    // does not stop the list; m_tableKey then stays empty and Choose answers with an empty key.
    if (m_tableKey.isEmpty()) {
        const Result<QString> key = GetModuleKeyField(connection, MDataSQL());
        if (!key)
            ShowFailureBox(key.error());
        m_tableKey = key.valueOr(QString());
    }
    // Column names cannot be bound as parameters, so they are checked before a condition is built
    // on them. A rejected name is cleared, which makes fragmentFilter skip that field and Choose
    // return an empty text for it.
    for (QString *field : {&m_codeFieldName, &m_nameFieldName}) {
        if (!field->isEmpty() && !IsConditionFieldName(*field)) {
            ShowErrorBox(QStringLiteral("%1 is not a valid field name.").arg(*field));
            field->clear();
        }
    }

    // An empty caller condition becomes one that is true for every row, so the placeholder in the
    // dictionary text still receives a condition.
    const QString where = m_whereSelect.trimmed().isEmpty() ? QStringLiteral(" 1=1") : m_whereSelect;
    // The client module gets the visibility condition even when setClientRightWhereApplies was not
    // called.
    const bool clientRights = m_clientRights || ModuleNo() == QLatin1String("frmSelectClient");
    const Result<SqlCondition> fixed =
        JoinConditions({{where, {}}, clientRights ? ClientVisibilityCondition() : SqlCondition{}});
    // Only the condition's text goes into this string; its parameters stay in m_fixed. That is why
    // open() does not run m_selectSQl but fills m_sqlText again and passes the parameters along.
    const Result<QString> selectSql = fixed ? FillSqlCondition(m_sqlText, fixed->text) : Result<QString>::failure(fixed.error());
    if (!selectSql) {
        ShowErrorBox(selectSql.error());
        return;
    }
    m_fixed = *fixed;
    m_selectSQl = *selectSql;

    const bool code = !m_codeFieldValue.isEmpty();
    const bool name = !m_nameFieldValue.isEmpty();
    // With code "A1" and name "Bolt" the box shows "A1" under Code Filter, while the first list
    // below matches either of them; pressing Search afterwards filters by the code alone. With
    // only the name given, the box shows "Bolt" under Name Filter.
    m_codeWhere->setText(code ? m_codeFieldValue : m_nameFieldValue);
    m_selectType->setCurrentIndex(!code && name ? NameFilter : CodeFilter);
    if (!open(fragmentFilter(code, name, m_codeFieldValue, m_nameFieldValue)))
        return;
    initDbGrid(*m_grid, MDataSQL());
    loadTypeTree();
    m_grid->view()->setFocus();
}

void TfrmSelect::loadTypeTree()
{
    if (m_typeTree.table.isEmpty())
        return;
    LoadTypeTreeWithRoot(*m_tree, m_typeTree, m_typeTreeLoading);
    m_tree->show();
}

// Drops a requested filter whose field name is empty; when none is left, the empty result means no
// narrowing beyond m_fixed.
SqlCondition TfrmSelect::fragmentFilter(bool code, bool name, const QString &codeText, const QString &nameText) const
{
    code = code && !m_codeFieldName.isEmpty();
    name = name && !m_nameFieldName.isEmpty();
    if (!code && !name)
        return {};
    const db::Dialect &dialect = DMFM().PADOConnetion1().dialect();
    // The two conditions use different parameter names because they may be merged below, where a
    // shared name would let one value overwrite the other.
    const SqlCondition byCode = code ? ContainsCondition(dialect, m_codeFieldName, codeText, QStringLiteral("CodeFragment"))
                                     : SqlCondition{};
    const SqlCondition byName = name ? ContainsCondition(dialect, m_nameFieldName, nameText, QStringLiteral("NameFragment"))
                                     : SqlCondition{};
    if (!code)
        return byName;
    if (!name)
        return byCode;
    SqlCondition either{QStringLiteral("(%1) Or (%2)").arg(byCode.text, byName.text), byCode.params};
    for (const auto &[param, value] : byName.params.entries())
        either.params.set(param, value);
    return either;
}

// Fills the original text with m_fixed and the given filter, so a new filter replaces the previous
// one instead of adding to it. On failure it returns false and keeps the rows shown so far.
bool TfrmSelect::open(const SqlCondition &filter)
{
    if (m_selectSQl.isEmpty())
        return false;
    const Result<SqlCondition> where = JoinConditions({m_fixed, filter});
    const Result<QString> sql = where ? FillSqlCondition(m_sqlText, where->text) : Result<QString>::failure(where.error());
    Result<db::DataSet> rows = sql ? DMFM().PADOConnetion1().query(*sql, where->params)
                                   : Result<db::DataSet>::failure(sql.error());
    if (!rows) {
        ShowErrorBox(rows.error());
        return false;
    }
    // Rows and filter change together and only after a successful query, so m_filter describes the
    // list on screen when Add or Modify reopens it.
    m_rows = std::move(*rows);
    m_filter = filter;
    return true;
}

void TfrmSelect::Query()
{
    const QString t = m_codeWhere->text().trimmed();
    switch (m_selectType->currentIndex()) {
    case CodeFilter:
        open(fragmentFilter(true, false, t, t));
        break;
    case NameFilter:
        open(fragmentFilter(false, true, t, t));
        break;
    // An index other than the two entries, such as -1 for no selection, searches code and name
    // together; an empty text then gives no filter at all.
    default:
        open(fragmentFilter(!t.isEmpty(), !t.isEmpty(), t, t));
        break;
    }
}

// The "All types" root carries no node data, so clicking it opens the list without a type filter.
// A click replaces the fragment filter; the two are not combined.
void TfrmSelect::TypeNodeClicked(QTreeWidgetItem *item)
{
    const std::optional<TNodeData> node = NodeData(item);
    open(node ? TypePathCondition(DMFM().PADOConnetion1().dialect(), node->AutoValue) : SqlCondition{});
}

QString TfrmSelect::currentKey() const
{
    // A key field written as "a.ID" is looked up as the result column "ID".
    const QString key = columnOf(m_tableKey);
    return m_rows.currentRow() >= 0 && m_rows.hasField(key) ? m_rows.text(key) : QString();
}

// Copies the answer out of the current row before accept(), so it is ready when the caller's
// exec() returns. Without a current row it does nothing and the dialog stays open.
void TfrmSelect::Choose()
{
    if (m_rows.isEmpty() || m_rows.currentRow() < 0)
        return;
    const auto text = [this](const QString &field) {
        return field.isEmpty() ? QString() : m_rows.value(columnOf(field)).toString();
    };
    m_rKeyValue = text(m_tableKey);
    m_codeValue = text(m_codeFieldName);
    m_nameValue = text(m_nameFieldName);
    m_selectFlag = true;
    accept();
}

// A check that fails counts as a right not held. Both refusals show their own message, so callers
// just return.
bool TfrmSelect::holdsRight(const QString &rightName) const
{
    const LoginContext &login = context();
    const Result<bool> held = CheckRight(DMFM().PADOConnetion1(), login, login.CurrentUserNo, m_rightModuleNo, rightName);
    if (!held) {
        ShowErrorBox(held.error());
        return false;
    }
    if (!*held)
        ShowHintBox(QStringLiteral("You are not authorized to use this function!"));
    return *held;
}

// Returns whether a record was saved, not how the editor was closed. The callers make sure that
// m_editor is set. The same editor serves every call, so each property is set anew, including the
// type values that are emptied.
bool TfrmSelect::runEditor(int editFlag, const QString &key)
{
    QString baseSql = m_sqlText;
    if (!m_addEditSQL.isEmpty()) {
        const Result<QString> sql = GetModuleSQL(DMFM().PADOConnetion1(), m_addEditSQL);
        if (!sql)
            ShowFailureBox(sql.error());
        if (!sql || sql->isEmpty())
            return false;
        baseSql = *sql;
    }
    // The table name comes from the dialog's own statement even when m_addEditSQL supplies the
    // editor's SQL, so both must concern the same table.
    m_editor->setTableName(GetSQLTableName(m_selectSQl));
    m_editor->setTableKey(columnOf(m_tableKey));
    m_editor->setKeyValue(key);
    m_editor->setBaseSQL(baseSql);
    m_editor->setTypeNoValue(QString());
    m_editor->setTypeNameValue(QString());
    m_editor->setEditFlag(editFlag);
    m_editor->exec();
    return m_editor->RecordSaved();
}

void TfrmSelect::Add()
{
    if (!DMFM().hasConnection() || !holdsRight(QStringLiteral("bAdd")))
        return;
    // Needed for new records only; Modify makes no such check.
    if (context().OrgDptNo.isEmpty()) {
        ShowHintBox(QStringLiteral("请在本单位信息中设置机构标志号！"));
        return;
    }
    // A cancelled editor leaves the list and its current row as they were.
    if (m_editor && runEditor(EditFlagAdd, QString()) && open(m_filter))
        m_rows.locate(columnOf(m_tableKey), m_editor->KeyValue());
}

void TfrmSelect::Modify()
{
    if (!DMFM().hasConnection() || !holdsRight(QStringLiteral("bEdit")))
        return;
    const QString key = currentKey();
    if (!m_editor || key.isEmpty())
        return;
    // Lists without a SysFlag column skip this test; where it exists, a value of 1 stops the
    // change before the editor opens.
    if (m_rows.hasField(QStringLiteral("SysFlag")) && m_rows.value(QStringLiteral("SysFlag")).toInt() == 1) {
        ShowErrorBox(QStringLiteral("System administrator's data can not be modified!"));
        return;
    }
    // Reopening replaces the rows, so the record is located again by its key. After a change it
    // may no longer match m_filter and then is missing from the list.
    if (runEditor(EditFlagModify, key) && open(m_filter))
        m_rows.locate(columnOf(m_tableKey), key);
}

bool TfrmSelect::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The focus sits on a widget inside the grid, such as its view, so the test asks for an
    // ancestor rather than comparing with m_grid.
    if (enter && focus && m_grid->isAncestorOf(focus)) {
        Choose();
        return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

} // namespace tvx::frame
