/*
 * Lists one table's rows in a grid and passes the work on single records to an editor. IniForm
 * reads the module's SQL and key field, then OpenList joins the conditions, runs the query and
 * swaps the result into m_data, which the grid shows. Toolbar actions take the current key from
 * m_data to the editor through runEditor, and a save returns through RefreshData to RequeryData.
 * OpenList stores a condition only after its query worked, so a requery repeats the last one that
 * did. The type tree needs setTypeTree to be called before IniForm.
 */
#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

#include "backoffice/frame/forms/base/TableChanges.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/forms/data/ListConditions.h"
#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlErrors.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/RowWriting.h"

#include <QAction>
#include <QMenu>
#include <QCoreApplication>
#include <QEvent>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tvx::frame {

namespace {

// A field the list's SQL does not select counts as not set, so Delete can ask for both flag names
// whatever the table.
bool flagSet(const db::DataSet &rows, const QString &field)
{
    return rows.hasField(field) && rows.value(field).toInt() == 1;
}

// Freeing a long list takes as long as reading a short one. The rows a list showed before
// it was reopened are therefore kept until the event loop has painted the new ones.
class ReleasedRows : public QObject {
public:
    // Takes the rows and fields of `shown`, which keeps its hooks and observers.
    ReleasedRows(db::DataSet &shown, QObject *parent) : QObject(parent)
    {
        m_rows = std::move(shown);
        // Posted events of a higher priority, the repaints among them, go first.
        QCoreApplication::postEvent(this, new QEvent(releaseEvent()), Qt::LowEventPriority - 1);
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != releaseEvent())
            return QObject::event(e);
        // Deleting directly would destroy the object inside its own handler. The rows go with it
        // once control is back in the event loop.
        deleteLater();
        return true;
    }

private:
    static QEvent::Type releaseEvent()
    {
        // registerEventType hands out a new number at each call. The static keeps one, so event()
        // recognizes what the constructor posted.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    db::DataSet m_rows;
};

bool isClientModule(const QString &moduleNo)
{
    return moduleNo == QLatin1String("frmClientInfo") || moduleNo == QLatin1String("frmClientManage");
}

} // namespace

TfrmRootBaseInfo::TfrmRootBaseInfo(QWidget *parent)
    : TfrmRootMDI(parent), m_toolbar(new QToolBar(this)), m_panel1(new QWidget(this)),
      m_tree(new QTreeWidget(m_panel1)), m_grid(new grid::DataGrid(this))
{
    m_toolbar->setObjectName(QStringLiteral("suitbHead"));
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_tree->setObjectName(QStringLiteral("suiTreeType"));
    m_grid->setObjectName(QStringLiteral("dbgBaseInfo"));

    buildToolbar();
    m_tree->setHeaderHidden(true);
    // Qt emits itemClicked for the operator's clicks, not for a selection made in code, so
    // restoring a node does not by itself requery the list.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TypeNodeClicked(item); });
    auto *panelLayout = new QVBoxLayout(m_panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_tree);
    m_panel1->hide();

    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    m_grid->setDataSet(&m_data);
    setFrDBDataSet1(&m_data);
    connect(m_grid, &grid::DataGrid::rowDoubleClicked, this, [this] { View(); });
    AddGridColumnMenu(*m_grid, this, [this] { return MDataSQL(); }, QStringLiteral("Set columns"));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_panel1);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_toolbar);
    layout->addWidget(splitter, 1);
    resize(900, 560);

    // Rows the window's own editor saved are requeried through its refresh, onto the saved row.
    TableChanges::watch(this, [this] { return MTableName(); }, [this] { RequeryData(); }, [this] { return m_editor; });
    // The table name is still empty here, since setTypeTree can only run after construction; the
    // callback reads it when it is needed.
    TableChanges::watch(this, [this] { return m_typeTree.table; }, [this] { reloadTypeTree(); });
}

// The grid is a child widget and is deleted by the base class, after the member m_data is gone, so
// it has to let go of the rows first.
TfrmRootBaseInfo::~TfrmRootBaseInfo() { m_grid->setDataSet(nullptr); }

void TfrmRootBaseInfo::buildToolbar()
{
    const TvxActions &a = tvxAction();
    const auto put = [this](QAction *action, const QString &caption, const QKeySequence &key, void (TfrmRootBaseInfo::*run)()) {
        action->setText(caption);
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setToolTip(key.toString());
        }
        connect(action, &QAction::triggered, this, run);
        m_toolbar->addAction(action);
    };
    put(a.bAdd, QStringLiteral("Add"), QKeySequence(QStringLiteral("Ctrl+A")), &TfrmRootBaseInfo::Add);
    put(a.bEdit, QStringLiteral("Modify"), QKeySequence(QStringLiteral("Ctrl+E")), &TfrmRootBaseInfo::Modify);
    put(a.bDeleteOrder, QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete), &TfrmRootBaseInfo::Delete);
    put(a.bExcel, QStringLiteral("Export"), {}, &TfrmRootBaseInfo::Export);
    put(a.bQuery, QStringLiteral("Search"), QKeySequence(QStringLiteral("Ctrl+Q")), &TfrmRootBaseInfo::Search);
    // Print drops down the module's templates.
    a.bPrint->setText(QStringLiteral("Print"));
    a.bPrint->setMenu(suiPrintMenu());
    m_toolbar->addAction(a.bPrint);
    if (auto *print = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(a.bPrint))) {
        print->setObjectName(QStringLiteral("suitbPrint"));
        print->setPopupMode(QToolButton::InstantPopup);
    }
    a.bQuit->setText(QStringLiteral("Exit"));
    connect(a.bQuit, &QAction::triggered, this, &TfrmRootBaseInfo::close);
    m_toolbar->addAction(a.bQuit);
}

void TfrmRootBaseInfo::setTypeTree(const QString &table, const QString &keyField, const QString &nameField,
                                   const QString &parentField, TypeTreeLoading loading)
{
    m_typeTree = {table, keyField, nameField, parentField};
    m_typeTreeLoading = loading;
}

void TfrmRootBaseInfo::setRootSetForm(TfrmRootSet *editor)
{
    m_editor = editor;
    if (!editor)
        return;
    // The editor's save is the refresh message of the list: it then shows the saved row.
    connect(editor, &TfrmRootSet::RefreshData, this, [this, editor] { RequeryData(editor->KeyValue()); });
}

// Stops at the first thing missing: the view right, the connection, the SQL text, the key field or
// the list itself. Failed metadata reads show a message, empty texts end quietly. m_bSQL and
// m_bTableKey change only after both reads worked, so they always come from the same opening.
void TfrmRootBaseInfo::IniForm()
{
    TfrmRootMDI::IniForm();
    if (OpNoViewRight() || !DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    const Result<QString> sql = GetModuleSQL(connection, MDataSQL());
    if (!sql) {
        ShowFailureBox(sql.error());
        return;
    }
    if (sql->isEmpty())
        return;
    const Result<QString> key = GetModuleKeyField(connection, MDataSQL());
    if (!key) {
        ShowFailureBox(key.error());
        return;
    }
    if (key->isEmpty())
        return;
    m_bSQL = *sql;
    m_bTableKey = *key;
    // Fixed here until the next IniForm and added to each query by OpenList. Either the subclass's
    // flag or one of the two client module names is enough.
    m_rights = m_clientRights || isClientModule(ModuleNo()) ? ClientVisibilityCondition() : SqlCondition{};
    if (!OpenList(m_condition))
        return;
    initDbGrid(*m_grid, MDataSQL());
    IniPrintMenu();
    loadTypeTree();
}

bool TfrmRootBaseInfo::CanPrint()
{
    if (m_data.rowCount() > 0)
        return true;
    ShowHintBox(QStringLiteral("No data can be print!"));
    return false;
}

void TfrmRootBaseInfo::initDbGrid(grid::DataGrid &grid, const QString &dataNo)
{
    grid.setFrozenColumns(0);
    // The qualifier is needed: without it the call would find this method again and recurse
    // without end.
    frame::initDbGrid(grid, dataNo);
    grid.setFrozenColumns(2);
}

void TfrmRootBaseInfo::loadTypeTree()
{
    if (m_typeTree.table.isEmpty())
        return;
    LoadTypeTreeWithRoot(*m_tree, m_typeTree, m_typeTreeLoading);
    m_panel1->show();
}

void TfrmRootBaseInfo::reloadTypeTree()
{
    // isHidden() tells whether the panel itself was hidden, not whether it can be seen now, so a
    // tree in a minimized window is still reloaded.
    if (m_typeTree.table.isEmpty() || m_panel1->isHidden())
        return;
    const auto node = NodeData(m_tree->currentItem());
    LoadTypeTreeWithRoot(*m_tree, m_typeTree, m_typeTreeLoading);
    if (node)
        SelectTypeNode(*m_tree, node->SonID);
}

// What can fail comes before m_data and m_condition are touched, so a false result leaves the
// rows, the sort and the condition as they were. With no SQL text or no connection it returns
// false without a message.
bool TfrmRootBaseInfo::OpenList(const SqlCondition &condition)
{
    if (m_bSQL.isEmpty() || !DMFM().hasConnection())
        return false;
    const auto failed = [](const QString &reason) {
        ShowMessage({QString(), QStringLiteral("Getting th  data Reason has failed!,reason: ") + reason,
                     MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        return false;
    };
    const Result<SqlCondition> where = JoinConditions({{m_bWhere, {}}, condition, m_rights});
    if (!where)
        return failed(where.error());
    const Result<QString> sql = FillSqlCondition(m_bSQL, where->text);
    if (!sql)
        return failed(sql.error());
    Result<db::DataSet> rows = DMFM().PADOConnetion1().query(*sql, where->params);
    if (!rows)
        return failed(rows.error());
    // The operator's sort survives a requery.
    const QList<db::DataSet::SortKey> sort = m_data.sortKeys();
    // No pointer is kept: the object deletes itself, or goes with this window as its parent. It
    // must take the rows after the sort keys are read and before the assignment below, which would
    // otherwise free them at once.
    new ReleasedRows(m_data, this);
    m_data = std::move(*rows);
    if (!sort.isEmpty())
        m_data.sort(sort);
    // During a requery `condition` refers to m_condition itself, and this changes nothing.
    m_condition = condition;
    return true;
}

// The key and row number are read first because OpenList replaces the rows they come from.
void TfrmRootBaseInfo::RequeryData(const QString &key)
{
    const QString current = key.isEmpty() ? currentKey() : key;
    const int row = m_data.currentRow();
    if (OpenList(m_condition))
        goToRow(current, row);
}

// Goes to the key, or to the row number when the key is empty or not found. With 4 rows left, a
// fallback of 4 is clamped to 3, and -1 becomes 0. An empty list returns early, as its upper bound
// of -1 would lie below the lower one.
void TfrmRootBaseInfo::goToRow(const QString &key, int fallbackRow)
{
    if (m_data.isEmpty())
        return;
    if (key.isEmpty() || !m_data.locate(m_bTableKey, key))
        m_data.setCurrentRow(std::clamp(fallbackRow, 0, m_data.rowCount() - 1));
}

// Empty when there is no current row or the SQL does not deliver the key column; Modify and Delete
// then do nothing.
QString TfrmRootBaseInfo::currentKey() const
{
    return m_data.currentRow() >= 0 && m_data.hasField(m_bTableKey) ? m_data.text(m_bTableKey) : QString();
}

QString TfrmRootBaseInfo::logName() const { return ModuleCName().isEmpty() ? windowTitle() : ModuleCName(); }

bool TfrmRootBaseInfo::runEditor(int editFlag, const QString &key)
{
    if (!m_editor)
        return false;
    m_editor->setTableName(MTableName());
    m_editor->setTableKey(m_bTableKey);
    m_editor->setBaseSQL(m_bSQL);
    m_editor->setKeyValue(key);
    m_editor->setEditFlag(editFlag);
    if (editFlag == EditFlagAdd) {
        m_editor->setTypeNoValue(m_bTypeNoValue);
        m_editor->setTypeNameValue(m_bTypeNameValue);
    }
    m_editor->exec();
    // The dialog's own result would not do: after "Go on adding" the operator may save several
    // records and then cancel the last.
    return m_editor->RecordSaved();
}

void TfrmRootBaseInfo::View()
{
    const QString key = currentKey();
    if (m_data.isEmpty() || !m_editor)
        return;
    const int row = m_data.currentRow();
    runEditor(EditFlagView, key);
    goToRow(key, row);
}

void TfrmRootBaseInfo::Add()
{
    // TfrmRootSet::AddData repeats this check for the records that follow through "Go on adding".
    if (context().OrgDptNo.isEmpty()) {
        ShowHintBox(QStringLiteral("请在本单位信息中设置机构标志"));
        return;
    }
    // A save requeries through the editor's refresh; a cancelled editor leaves the list as it was.
    runEditor(EditFlagAdd, QString());
}

void TfrmRootBaseInfo::Modify()
{
    const QString key = currentKey();
    if (!m_editor || key.isEmpty())
        return;
    const int row = m_data.currentRow();
    // After a save the editor's refresh has already moved to the saved key, which may differ from
    // the old one, so only an unsaved edit goes back here.
    if (!runEditor(EditFlagModify, key))
        goToRow(key, row);
}

void TfrmRootBaseInfo::Delete()
{
    const QString key = currentKey();
    if (key.isEmpty() || !DMFM().hasConnection())
        return;
    if (flagSet(m_data, QStringLiteral("SysFlag")) || flagSet(m_data, QStringLiteral("SystemFlag"))) {
        ShowErrorBox(QStringLiteral("System administrator's data can not be deleted!"));
        return;
    }
    const Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data? "),
                           MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::No};
    if (ShowMessage(question) == MessageAnswer::No)
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    // A column name cannot be bound as a parameter and becomes part of the SQL text, so it must be
    // a plain identifier. The value is bound: for key field X and key 12 the condition is X =
    // :RecordKey with RecordKey 12.
    if (!db::isValidIdentifier(m_bTableKey)) {
        ShowErrorBox(QStringLiteral("%1 is not a valid key field.").arg(m_bTableKey));
        return;
    }
    const Result<int> deleted = DeleteTableRows(
        connection, MTableName(), {m_bTableKey + QStringLiteral(" = :RecordKey"), {{QStringLiteral("RecordKey"), key}}});
    if (deleted) {
        WriteUserLog(context().CurrentUserName, DeleteRecordLogText(logName(), key));
        TableChanges::announce(MTableName(), this);
    } else if (db::isReferenceViolation(deleted.error()))
        ShowHintBox(QStringLiteral("The data has set up the business relation, it can not be deleted."));
    else
        ShowErrorBox(deleted.error());
    const int row = m_data.currentRow();
    // The list is reopened after a failed delete too. After a successful one the key is gone, so
    // the row number decides: when row 2 is deleted, the former row 3 now stands there and becomes
    // current. After a failure the key finds its record again.
    if (OpenList(m_condition))
        goToRow(deleted ? QString() : key, row);
}

void TfrmRootBaseInfo::Search()
{
    SqlCondition where;
    QString explain;
    // Cancelling or an empty filter keeps the present list. A search replaces the tree node's
    // condition and is not combined with it.
    if (!ShowFilterDialog(where, explain) || where.isEmpty())
        return;
    if (OpenList(where))
        m_data.first();
}

void TfrmRootBaseInfo::Export() { ExportGridAskingForFile(*m_grid, this); }

void TfrmRootBaseInfo::TypeNodeClicked(QTreeWidgetItem *item)
{
    const std::optional<TNodeData> node = NodeData(item);
    // Set before the list opens, so Add hands over the clicked node even if the query fails.
    // Without node data both are cleared and the operator's condition is empty.
    m_bTypeNoValue = node ? node->SonID : QString();
    m_bTypeNameValue = node ? node->Soncaption : QString();
    const SqlCondition condition =
        node && DMFM().hasConnection() ? TypePathCondition(DMFM().PADOConnetion1().dialect(), node->AutoValue) : SqlCondition{};
    if (OpenList(condition))
        m_data.first();
}

} // namespace tvx::frame
