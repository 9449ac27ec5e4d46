/*
 * Ties a client list to a row of tabs whose grids show the records of the list's current client.
 * An observer on the list's data set and the tab widget's change signal both lead to
 * OpenClientTab, which runs the active tab's query for that client and fills that one page. The
 * menu commands take tab, page and record key from the active tab, then open an editor or delete,
 * and the tab is reloaded. Tab queries must be loaded first, since a page without one stays empty.
 * Sharing and transferring hand the client's code to a wizard window.
 */
#include "backoffice/crm/forms/TfrmClientManage.h"

#include "backoffice/crm/forms/ClientRecordEditors.h"
#include "backoffice/crm/forms/TfrmClientOperatorWizard.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/parties/TfrmClientEdit.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::crm {

// Follows the client list's cursor: the active tab shows the current client's records.
class TfrmClientManage::ClientCursor : public db::DataSetObserver {
public:
    explicit ClientCursor(TfrmClientManage &window) : m_window(window) {}
    void dataSetReset() override { m_window.OpenClientTab(); }
    // The row number is ignored because OpenClientTab reads the current client from the list
    // itself.
    void currentRowChanged(int) override { m_window.OpenClientTab(); }

private:
    // A plain reference is enough: the window owns this observer through m_cursor and so outlives
    // it.
    TfrmClientManage &m_window;
};

// m_pages gets its final size here. Each grid keeps a pointer to the data set inside its page, so
// growing the vector later would leave those pointers dangling.
TfrmClientManage::TfrmClientManage(QWidget *parent)
    : TfrmRootBaseInfo(parent), m_tabs(new QTabWidget(this)), m_pageMenu(new QMenu(this)),
      m_pages(clientRecordTabs().size()), m_cursor(std::make_unique<ClientCursor>(*this))
{
    setWindowTitle(QStringLiteral("Client Management"));
    setMDataSQL(QStringLiteral("SQLClient"));
    setMTableName(QStringLiteral("JBClient"));
    setBTableKey(QStringLiteral("ClientNo"));
    setTypeTree(QStringLiteral("JBClientType"), QStringLiteral("TypeNo"), QStringLiteral("TypeName"),
                QStringLiteral("ParentNo"), TypeTreeLoading::ByAutoCode);
    setClientRightWhereApplies(true);
    setRootSetForm(new masterdata::TfrmClientEdit(this));

    m_tabs->setObjectName(QStringLiteral("suiPageControl1"));
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        auto *grid = new grid::DataGrid(m_tabs);
        grid->setReadOnly(true);
        grid->setRowSelect(true);
        grid->setDataSet(&m_pages[page].rows);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // One menu serves every grid, and its commands work on the active tab. The grid is
        // captured to turn the click position into screen coordinates.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &at) { m_pageMenu->popup(grid->mapToGlobal(at)); });
        connect(grid, &grid::DataGrid::rowDoubleClicked, this, [this] { NOpenClick(); });
        m_pages[page].grid = grid;
        m_tabs->addTab(grid, clientRecordTabs().at(int(page)).caption);
    }
    // The order of these actions matters: OpenClientTab and NDeleteClick address them by position,
    // 0 for add, 1 for modify and 2 for delete.
    m_pageMenu->addAction(QStringLiteral("Add "), this, &TfrmClientManage::NAddClick)->setObjectName(QStringLiteral("NAdd"));
    m_pageMenu->addAction(QStringLiteral("Modify "), this, &TfrmClientManage::NEditClick)->setObjectName(QStringLiteral("NEdit"));
    m_pageMenu->addAction(QStringLiteral("Delete "), this, &TfrmClientManage::NDeleteClick)->setObjectName(QStringLiteral("NDelete"));
    m_pageMenu->addAction(QStringLiteral("Open "), this, &TfrmClientManage::NOpenClick)->setObjectName(QStringLiteral("NOpen"));
    // Connected after the tabs and menu actions exist. The first addTab makes index 0 current and
    // emits this signal, which would otherwise run OpenClientTab on a half-built window.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { OpenClientTab(); });
    if (auto *layout = qobject_cast<QVBoxLayout *>(this->layout()))
        layout->addWidget(m_tabs, 1);

    // The list's own menu gains the two hand-overs.
    auto *share = new QAction(QStringLiteral("Share client"), this);
    share->setObjectName(QStringLiteral("NShareClient"));
    connect(share, &QAction::triggered, this, &TfrmClientManage::NShareClientClick);
    auto *move = new QAction(QStringLiteral("Transfer client"), this);
    move->setObjectName(QStringLiteral("NMoveClient"));
    connect(move, &QAction::triggered, this, &TfrmClientManage::NMoveClientClick);
    dbgBaseInfo()->addAction(share);
    dbgBaseInfo()->addAction(move);
    dtsBaseData().addObserver(m_cursor.get());
}

TfrmClientManage::~TfrmClientManage()
{
    // The observer goes first: m_cursor is destroyed with this class's members, while the
    // inherited list data set lives on until the base class is destroyed.
    dtsBaseData().removeObserver(m_cursor.get());
    // The grids are child widgets, deleted by the QWidget base after m_pages is gone, so they must
    // let go of the page data sets now.
    for (Page &page : m_pages)
        page.grid->setDataSet(nullptr);
}

void TfrmClientManage::IniForm()
{
    // Loaded before the base class starts up, because any cursor change during that call already
    // opens the active tab and needs its query.
    LoadClientTabSQL();
    TfrmRootBaseInfo::IniForm();
    m_tabs->setCurrentIndex(0);
    // setCurrentIndex emits nothing when tab 0 is already current, so the tab is opened
    // explicitly.
    OpenClientTab();
}

void TfrmClientManage::Add()
{
    // A new client takes its type from the tree.
    if (!suiTreeType()->currentItem())
        return;
    TfrmRootBaseInfo::Add();
}

// Fetches one query per tab by its dataKey. A failure is reported and leaves that tab's query
// empty, which OpenClientTab and NAddClick both check for; the remaining tabs are still loaded.
void TfrmClientManage::LoadClientTabSQL()
{
    if (!frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        const ClientRecordTab &tab = clientRecordTabs().at(int(page));
        const auto sql = frame::GetModuleSQL(connection, tab.dataKey);
        if (!sql)
            frame::ShowFailureBox(sql.error());
        m_pages[page].sql = sql ? *sql : QString();
        frame::initDbGrid(*m_pages[page].grid, tab.dataKey);
    }
}

// Relies on the tab widget, clientRecordTabs() and m_pages sharing one order, so that a single
// index addresses all three.
const ClientRecordTab &TfrmClientManage::currentTab() const { return clientRecordTabs().at(m_tabs->currentIndex()); }

TfrmClientManage::Page &TfrmClientManage::currentPage() { return m_pages.at(m_tabs->currentIndex()); }

// Returns an empty string when the list has no current row; callers take that as no client
// selected.
QString TfrmClientManage::currentClient()
{
    const db::DataSet &clients = dtsBaseData();
    return clients.currentRow() < 0 ? QString() : clients.text(QStringLiteral("ClientNo"));
}

void TfrmClientManage::OpenClientTab()
{
    const int index = m_tabs->currentIndex();
    if (index < 0 || !frame::DMFM().hasConnection())
        return;
    Page &page = m_pages.at(index);
    const ClientRecordTab &tab = clientRecordTabs().at(index);
    // The OperatorChange tab adds no name to the menu texts, which then read just "Add ", "Modify
    // " and "Delete ". Elsewhere the trimmed caption follows, so a caption "Visits " would give
    // "Add Visits".
    const bool log = tab.kind == ClientRecordKind::OperatorChange;
    const QString caption = log ? QString() : tab.caption.trimmed();
    m_pageMenu->actions().at(0)->setText(QStringLiteral("Add ") + caption);
    m_pageMenu->actions().at(1)->setText(QStringLiteral("Modify ") + caption);
    m_pageMenu->actions().at(2)->setText(QStringLiteral("Delete ") + caption);
    const QString client = currentClient();
    if (page.sql.isEmpty() || client.isEmpty()) {
        page.rows.clear();
        return;
    }
    // The tab's query must use the alias a for a table with ClientNo. A condition that can't be
    // built becomes a failed Result, so both kinds of failure end in the one check below.
    const auto sql = frame::FillSqlCondition(page.sql, QStringLiteral("a.ClientNo = :TabClientNo"));
    auto rows = sql ? frame::DMFM().PADOConnetion1().query(*sql, {{QStringLiteral("TabClientNo"), client}})
                    : Result<db::DataSet>::failure(sql.error());
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    // Assigning into the existing data set keeps its address, which the grid holds.
    page.rows = std::move(*rows);
}

// An empty key means no current row. Modify, open and delete stop on it, and runEditor takes it as
// a new record.
QString TfrmClientManage::currentRecordKey()
{
    const Page &page = currentPage();
    if (page.rows.currentRow() < 0)
        return {};
    return page.rows.text(currentTab().keyField);
}

void TfrmClientManage::runEditor(int editFlag, const QString &key)
{
    const ClientRecordTab &tab = currentTab();
    // The unique_ptr deletes the editor on return. Having this window as parent does no harm,
    // since a QObject leaves its parent's child list when destroyed.
    const std::unique_ptr<TfrmClientRecordEdit> editor = CreateClientRecordEditor(tab.kind, this);
    if (!editor)
        return;
    // Remembered up front, so that the search after exec goes to the page the command started
    // from.
    const int page = m_tabs->currentIndex();
    editor->setTableName(tab.table);
    editor->setTableKey(tab.keyField);
    editor->setBaseSQL(m_pages.at(page).sql);
    editor->setKeyValue(key);
    editor->setEditFlag(editFlag);
    editor->setClientNo(currentClient());
    m_lastCommandPage = page;
    // A refresh reloads only while the command's own tab is active, as OpenClientTab works on
    // whichever tab is current.
    connect(editor.get(), &frame::TfrmRootSet::RefreshData, this, [this] {
        if (m_lastCommandPage == m_tabs->currentIndex())
            OpenClientTab();
    });
    editor->exec();
    // A reload replaces the rows and their cursor, so the record is found again by key. A newly
    // added record has no key here and isn't looked for.
    if (!key.isEmpty())
        m_pages.at(page).rows.locate(tab.keyField, key);
}

// Requires an editor for the tab, a filled OrgDptNo, a current client and a loaded query. Of
// these, just the empty OrgDptNo is explained to the user; the others end the command silently.
void TfrmClientManage::NAddClick()
{
    if (!currentTab().hasEditor())
        return;
    if (frame::context().OrgDptNo.isEmpty()) {
        frame::ShowHintBox(QStringLiteral("请在本单位信息中设置机构标志"));
        return;
    }
    if (currentClient().isEmpty() || currentPage().sql.isEmpty())
        return;
    runEditor(frame::EditFlagAdd, {});
}

void TfrmClientManage::NEditClick()
{
    const QString key = currentRecordKey();
    if (currentTab().hasEditor() && !key.isEmpty())
        runEditor(frame::EditFlagModify, key);
}

// Reached from the menu and from a double-click on a tab's grid.
void TfrmClientManage::NOpenClick()
{
    const QString key = currentRecordKey();
    if (currentTab().hasEditor() && !key.isEmpty())
        runEditor(frame::EditFlagView, key);
}

void TfrmClientManage::NDeleteClick()
{
    const ClientRecordTab &tab = currentTab();
    const QString key = currentRecordKey();
    if (!tab.hasEditor() || key.isEmpty() || !frame::DMFM().hasConnection())
        return;
    Page &page = currentPage();
    // Applies to tabs whose rows have a SysFlag column; the value 1 blocks the deletion before the
    // user is asked anything.
    if (page.rows.hasField(QStringLiteral("SysFlag")) && page.rows.value(QStringLiteral("SysFlag")).toInt() == 1) {
        frame::ShowErrorBox(QStringLiteral("System defalut data can not be delete!"));
        return;
    }
    const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data?"),
                                  frame::MessageIcon::Question, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
    if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
        return;
    WriteUserLog(frame::context().CurrentUserName, QStringLiteral("Delete ")
                                                       + (ModuleCName().isEmpty() ? windowTitle() : ModuleCName())
                                                       + m_pageMenu->actions().at(2)->text() + key);
    const int row = page.rows.currentRow();
    if (Status st = DeleteClientRecord(frame::DMFM().PADOConnetion1(), tab, key); !st) {
        frame::ShowHintBox(st.error());
        return;
    }
    OpenClientTab();
    // Puts the cursor on the row that moved up. Deleting row 4 of rows 0 to 4 leaves four, and
    // qMin(4, 3) gives 3; deleting row 1 stays on 1. With no rows left the result is -1.
    page.rows.setCurrentRow(qMin(row, page.rows.rowCount() - 1));
}

// Reuses an open window of the class, found by its module number, or creates one. Any className
// other than TfrmShareClient creates a TfrmMoveClient.
void TfrmClientManage::openTransferWindow(const QString &className)
{
    const QString code = dtsBaseData().currentRow() < 0 ? QString() : dtsBaseData().text(QStringLiteral("ClientCode"));
    auto *open = qobject_cast<TfrmClientOperatorWizard *>(frame::FindOpenForm(frame::TfrmRoot::ModuleNoOfClass(className)));
    TfrmClientOperatorWizard *wizard = open;
    if (!wizard) {
        wizard = className == QLatin1String("TfrmShareClient") ? static_cast<TfrmClientOperatorWizard *>(new TfrmShareClient(this))
                                                               : new TfrmMoveClient(this);
        // Qt::Window makes it a top-level window despite its parent. It deletes itself on closing,
        // so no pointer is kept and each call looks it up again.
        wizard->setWindowFlag(Qt::Window);
        wizard->setAttribute(Qt::WA_DeleteOnClose);
        wizard->show();
    }
    // Set on a reused window too, where an empty code replaces that of an earlier client.
    wizard->edtClientCode()->setText(code);
    wizard->Search();
    wizard->showNormal();
    wizard->raise();
}

void TfrmClientManage::NShareClientClick() { openTransferWindow(QStringLiteral("TfrmShareClient")); }

// A user whom IsSystemAdmin confirms as administrator gets a hint to share instead, and no window
// opens.
void TfrmClientManage::NMoveClientClick()
{
    if (frame::DMFM().hasConnection()) {
        const auto admin = frame::IsSystemAdmin(frame::DMFM().PADOConnetion1(), frame::context().CurrentUserCode);
        if (admin && *admin) {
            frame::ShowHintBox(QStringLiteral("The sytem administrator can not transfer client,Please share the client!"));
            return;
        }
    }
    openTransferWindow(QStringLiteral("TfrmMoveClient"));
}

} // namespace tvx::crm
