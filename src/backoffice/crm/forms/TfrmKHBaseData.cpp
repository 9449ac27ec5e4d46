/*
 * Shows each code table in its own read-only grid and adds, modifies, views or deletes its
 * entries. One kind number indexes the combo box, the stacked pages, m_pages and codeTables()
 * alike, so their orders must agree. A page is queried when it is chosen and has no rows yet;
 * after that it is reread when an editor signals RefreshData or a delete succeeds. The commands
 * work on the visible page, and the editing ones differ only in the flag and key they give
 * runEditor.
 */
#include "backoffice/crm/forms/TfrmKHBaseData.h"

#include "backoffice/crm/forms/CodeEditors.h"
#include "backoffice/crm/rules/CodeTables.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tvx::crm {

// m_pages gets its full size here and must not be resized later: each grid is given the address of
// its page's rows, and moving the pages would leave those pointers dangling.
TfrmKHBaseData::TfrmKHBaseData(QWidget *parent)
    : TfrmRootMDI(parent), m_choice(new QComboBox(this)), m_stack(new QStackedWidget(this)), m_menu(new QMenu(this)),
      m_pages(codeTables().size())
{
    setWindowTitle(QStringLiteral("Cient Bisic Data"));
    m_choice->setObjectName(QStringLiteral("suicmbDataType"));
    for (const CodeTable &t : codeTables())
        m_choice->addItem(t.entry);
    for (std::size_t kind = 0; kind < m_pages.size(); ++kind) {
        auto *grid = new grid::DataGrid(m_stack);
        grid->setObjectName(QStringLiteral("dbgCode%1").arg(kind));
        grid->setReadOnly(true);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The requested position is relative to the grid, while popup expects screen coordinates.
        // All grids share one menu, whose actions apply to the visible page.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &at) { m_menu->popup(grid->mapToGlobal(at)); });
        connect(grid, &grid::DataGrid::rowDoubleClicked, this, [this] { NOpenClick(); });
        m_pages[kind].grid = grid;
        m_stack->addWidget(grid);
    }
    m_menu->addAction(QStringLiteral("新增"), this, &TfrmKHBaseData::NAddClick);
    m_menu->addAction(QStringLiteral("修改"), this, &TfrmKHBaseData::NEditClick);
    m_menu->addAction(QStringLiteral("删除"), this, &TfrmKHBaseData::NDeleteClick);
    m_menu->addAction(QStringLiteral("打开"), this, &TfrmKHBaseData::NOpenClick);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Basic data type"), this));
    top->addWidget(m_choice, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto &[name, caption, handler] :
         {std::tuple{"suiButton1", "Add", &TfrmKHBaseData::NAddClick}, {"suiButton2", "Modify", &TfrmKHBaseData::NEditClick},
          {"suiButton3", "Delete", &TfrmKHBaseData::NDeleteClick}}) {
        auto *button = new QPushButton(QLatin1String(caption), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    auto *exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("suiButton4"));
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &TfrmKHBaseData::close);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttons);
    // Connected after the combo box is filled, so adding the first entry does not query a table
    // during construction; IniForm does the first load.
    connect(m_choice, &QComboBox::currentIndexChanged, this, &TfrmKHBaseData::suicmbDataTypeChange);
}

TfrmKHBaseData::~TfrmKHBaseData()
{
    // The grids are child widgets and are deleted by the base class destructor, after m_pages is
    // gone. Detaching them here keeps them from pointing at destroyed rows.
    for (Page &page : m_pages)
        page.grid->setDataSet(nullptr);
}

void TfrmKHBaseData::IniForm()
{
    TfrmRootMDI::IniForm();
    m_choice->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when entry 0 is already selected.
    suicmbDataTypeChange(0);
}

void TfrmKHBaseData::suicmbDataTypeChange(int index)
{
    if (index < 0 || m_choice->currentText().isEmpty())
        return;
    m_stack->setCurrentIndex(index);
    OpenCodeTab(index);
}

void TfrmKHBaseData::OpenCodeTab(int kind, bool reread)
{
    Page &page = m_pages.at(kind);
    // A page without rows is queried again on each visit, since empty rows also mean "not loaded
    // yet".
    if ((!reread && !page.rows.isEmpty()) || !frame::DMFM().hasConnection())
        return;
    const CodeTable &t = codeTables().at(kind);
    // The condition 1=1 is true for every row, so it filters nothing out.
    const auto sql = frame::FillSqlCondition(t.sql(), QStringLiteral("1=1"));
    auto rows = sql ? frame::DMFM().PADOConnetion1().query(*sql) : Result<db::DataSet>::failure(sql.error());
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    // The grid lets go of the rows while they are replaced. This comes after the query has
    // succeeded, so a failed one leaves the old rows on display.
    page.grid->setDataSet(nullptr);
    page.rows = std::move(*rows);
    QList<grid::GridColumn> columns;
    for (const CodeColumn &c : t.columns) {
        grid::GridColumn column;
        column.field = c.field;
        column.caption = c.caption;
        column.width = c.field == QLatin1String("Memo") ? 200 : 120;
        columns << column;
    }
    page.grid->setDataSet(&page.rows);
    page.grid->setColumns(columns);
}

int TfrmKHBaseData::current() const { return m_stack->currentIndex(); }

QString TfrmKHBaseData::currentKey() const
{
    const Page &page = m_pages.at(current());
    // An empty key means that no row is selected, and the commands then do nothing.
    if (page.rows.currentRow() < 0)
        return {};
    return page.rows.text(codeTables().at(current()).keyField);
}

void TfrmKHBaseData::runEditor(int editFlag, const QString &key)
{
    const int kind = current();
    const CodeTable &t = codeTables().at(kind);
    const std::unique_ptr<frame::TfrmRootSet> editor = CreateCodeEditor(kind, this);
    editor->setTableName(t.table);
    editor->setTableKey(t.keyField);
    editor->setBaseSQL(t.sql());
    editor->setKeyValue(key);
    editor->setEditFlag(editFlag);
    // Remembers the page the editor was opened for, so that the refresh below rereads that one.
    m_lastCommandPage = kind;
    connect(editor.get(), &frame::TfrmRootSet::RefreshData, this, [this] {
        if (m_lastCommandPage >= 0)
            OpenCodeTab(m_lastCommandPage, true);
    });
    editor->exec();
    // A reread replaces the rows and their position, so the edited entry is looked up again by
    // key. Adding passes no key and skips this.
    if (!key.isEmpty())
        m_pages.at(kind).rows.locate(t.keyField, key);
}

void TfrmKHBaseData::NAddClick()
{
    if (frame::context().OrgDptNo.isEmpty()) {
        frame::ShowHintBox(QStringLiteral("请在本单位信息中设置机构标志"));
        return;
    }
    runEditor(frame::EditFlagAdd, {});
}

void TfrmKHBaseData::NEditClick()
{
    const QString key = currentKey();
    if (!key.isEmpty())
        runEditor(frame::EditFlagModify, key);
}

void TfrmKHBaseData::NOpenClick()
{
    const QString key = currentKey();
    if (!key.isEmpty())
        runEditor(frame::EditFlagView, key);
}

void TfrmKHBaseData::NDeleteClick()
{
    const QString key = currentKey();
    if (key.isEmpty() || !frame::DMFM().hasConnection())
        return;
    const int kind = current();
    const CodeTable &t = codeTables().at(kind);
    // Rows with SysFlag 1 are refused before the question is asked.
    if (m_pages.at(kind).rows.value(QStringLiteral("SysFlag")).toInt() == 1) {
        frame::ShowErrorBox(QLatin1String(CodeSystemRowText));
        return;
    }
    const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data?"),
                                  frame::MessageIcon::Question, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
    if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
        return;
    WriteUserLog(frame::context().CurrentUserName,
                 QStringLiteral("Delete ") + (ModuleCName().isEmpty() ? windowTitle() : ModuleCName()) + QStringLiteral("删除") + key);
    // Kept because the reread after the delete replaces the rows along with their current
    // position.
    const int row = m_pages.at(kind).rows.currentRow();
    if (Status st = DeleteCode(frame::DMFM().PADOConnetion1(), t, key); !st) {
        frame::ShowHintBox(st.error());
        return;
    }
    OpenCodeTab(kind, true);
    db::DataSet &rows = m_pages.at(kind).rows;
    // Selects the row that moved into the gap, or the new last one. Deleting row 4 of five leaves
    // four rows, so min(4, 3) = 3; deleting the only row gives min(0, -1) = -1, no selection.
    rows.setCurrentRow(qMin(row, rows.rowCount() - 1));
}

} // namespace tvx::crm
