/*
 * Edits one operator's rights per module through three linked panes: a click in the group tree
 * loads that group's modules and its list of rights, and a cursor move in the module grid marks
 * the rights the operator holds on that module. setOperator must come before IniForm, which shows
 * the name and loads the tree. In authorise mode a change of a right sets m_blnChange, and leaving
 * the module, the group or the window while it is set asks whether to save. Save gives the rights
 * shown to the ticked modules, reading both from the two data sets.
 */
#include "backoffice/frame/forms/rights/TfrmUserRightEdit.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/rights/SystemAdminOnly.h"
#include "backoffice/frame/routines/rights/OperatorRights.h"
#include "backoffice/frame/routines/rights/Operators.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/MessageBoxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// Each group item keeps its AutoCode under this role in column 0, where OpenGroup reads it back.
constexpr int AutoCodeRole = Qt::UserRole;
const QString SelectFlag = QStringLiteral("SelectFlag");

const QString ChangedQuestion = QStringLiteral("The authority setting has changed! Do you want to save the setting?");

// Recurses depth first and ends at groups without children. Each new item belongs to the parent
// passed in, so clearing the tree frees them all.
void addGroups(QTreeWidgetItem *parent, const QList<ModuleGroupNode> &groups)
{
    for (const ModuleGroupNode &group : groups) {
        auto *item = new QTreeWidgetItem(parent, {group.GropName});
        item->setData(0, AutoCodeRole, group.AutoCode);
        addGroups(item, group.children);
    }
}

} // namespace

TfrmUserRightEdit::TfrmUserRightEdit(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Authorization"));
    m_currentUser = new QLabel(this);
    m_currentUser->setObjectName(QStringLiteral("lblCurrentUser"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvModuleGroup"));
    m_tree->setHeaderHidden(true);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { OpenGroup(item); });

    m_moduleGrid = new grid::DataGrid(this);
    m_moduleGrid->setObjectName(QStringLiteral("dbgModule"));
    m_moduleGrid->setTitleSorting(false);
    m_moduleGrid->setColumns({{QStringLiteral("ModuleName"), QStringLiteral("Module Name"), 200, true, true},
                              {SelectFlag, QStringLiteral("Choose"), 60}});
    m_moduleGrid->setDataSet(&m_modules);
    // The signal also arrives when code moves the cursor, so bulk changes to m_modules set
    // m_moduleMoveSuspended to keep moduleRowChanged quiet.
    connect(m_moduleGrid->model(), &grid::DataSetModel::cursorMoved, this, [this] { moduleRowChanged(); });

    m_rightGrid = new grid::DataGrid(this);
    m_rightGrid->setObjectName(QStringLiteral("dbgRight"));
    m_rightGrid->setTitleSorting(false);
    m_rightGrid->setReadOnly(true);
    m_rightGrid->setColumns({{QStringLiteral("RightTypeName"), QStringLiteral("Authority"), 120, true, true},
                             {SelectFlag, QStringLiteral("Choose"), 60, true, true}});
    m_rightGrid->setDataSet(&m_rights);
    // The rights are chosen by their rules, never by editing the cell.
    connect(m_rightGrid->view(), &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The column clicked is mapped to a field of m_rights first. A negative index means the
        // column has no field, and a click on the name column toggles nothing.
        const int field = m_rightGrid->model()->fieldIndex(index.column());
        if (field >= 0 && m_rights.field(field).name.compare(SelectFlag, Qt::CaseInsensitive) == 0)
            ChooseRight(index.row());
    });

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtModuleName"));
    QPushButton *search = DialogButton(QStringLiteral("Search"), "btnSearch", this);
    connect(search, &QPushButton::clicked, this, &TfrmUserRightEdit::Search);

    m_authorize = DialogButton(QStringLiteral("Authorize "), "btnAuthorize", this);
    m_chooseAll = DialogButton(QStringLiteral("Choose All"), "btnChooseAll", this);
    m_clearAll = DialogButton(QStringLiteral("Clear All"), "btnClearAll", this);
    m_save = DialogButton(QStringLiteral("Save"), "btnSave", this);
    QPushButton *cancel = DialogButton(QStringLiteral("Cancel"), "btnCancel", this);
    connect(m_authorize, &QPushButton::clicked, this, &TfrmUserRightEdit::Authorize);
    connect(m_chooseAll, &QPushButton::clicked, this, &TfrmUserRightEdit::ChooseAll);
    connect(m_clearAll, &QPushButton::clicked, this, &TfrmUserRightEdit::ClearAll);
    connect(m_save, &QPushButton::clicked, this, &TfrmUserRightEdit::Save);
    connect(cancel, &QPushButton::clicked, this, &TfrmUserRightEdit::Cancel);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Current User："), this));
    top->addWidget(m_currentUser);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Module Name"), this));
    top->addWidget(m_search);
    top->addWidget(search);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_moduleGrid);
    splitter->addWidget(m_rightGrid);
    splitter->setStretchFactor(1, 1);

    QHBoxLayout *buttons = ButtonRow({m_authorize, m_chooseAll, m_clearAll, m_save, cancel});
    buttons->insertWidget(0, m_status);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(820, 520);
}

// The grids are child widgets and are deleted by the base class after the members m_modules and
// m_rights are gone, so they must let go of the data sets here.
TfrmUserRightEdit::~TfrmUserRightEdit()
{
    m_moduleGrid->setDataSet(nullptr);
    m_rightGrid->setDataSet(nullptr);
}

void TfrmUserRightEdit::setOperator(const QString &userNo, const QString &userCode, const QString &userName)
{
    m_strOPN0 = userNo;
    m_strOPCode = userCode;
    m_strOPName = userName;
}

// If either check stops the window, the tree stays unfilled and no group can be opened.
void TfrmUserRightEdit::IniForm()
{
    TfrmRootDialog::IniForm();
    if (OpNoViewRight())
        return;
    if (!AdmitSystemAdminOnly(*this))
        return;
    setMode(Browse);
    m_authorize->setText(QStringLiteral("Authorize "));
    m_blnChange = false;
    m_currentUser->setText(m_strOPName);
    loadTree();
}

void TfrmUserRightEdit::loadTree()
{
    m_tree->clear();
    // This top item carries no AutoCode. It stays as the sole entry when the groups cannot be
    // read.
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("Module Group")});
    const auto groups = LoadModuleGroupTree(DMFM().PADOConnetion1());
    if (!groups) {
        ShowErrorBox(groups.error());
        return;
    }
    addGroups(root, *groups);
    root->setExpanded(true);
}

// Keeps the flag, captions, button visibility and module grid in step, so m_intViewFlag should be
// changed through here. Modules can be ticked in authorise mode alone.
void TfrmUserRightEdit::setMode(ViewFlag mode)
{
    m_intViewFlag = mode;
    const bool authorise = mode == Authorise;
    m_authorize->setText(authorise ? QStringLiteral("Browse") : QStringLiteral("Authorize"));
    m_status->setText(authorise ? QStringLiteral("Cuurent status :Authorize") : QStringLiteral("Cuurent status :Browse"));
    m_moduleGrid->setReadOnly(!authorise);
    for (QPushButton *button : {m_chooseAll, m_clearAll, m_save})
        button->setVisible(authorise);
}

void TfrmUserRightEdit::OpenGroup(QTreeWidgetItem *node)
{
    // An item without a parent is the "Module Group" heading, which stands for no group.
    if (!node || !node->parent() || !DMFM().hasConnection())
        return;
    // The question comes before the loads because Save reads the ticks and rights of the group
    // being left.
    if (m_blnChange && askToSave())
        Save();
    m_blnChange = false;
    const QString code = node->data(0, AutoCodeRole).toString();
    db::Connection &book = DMFM().PADOConnetion1();
    // The rights are looked up by the first four characters of the code and the modules by the
    // whole code: "00010003" reads rights for "0001" and modules for "00010003". A code of four
    // characters or fewer is passed whole to both.
    auto rights = P_GroupRight(book, code.left(4));
    auto modules = P_IniModuleName(book, code);
    // Both results are checked before either data set is replaced, so a failed read leaves the two
    // grids as they were.
    if (!rights || !modules) {
        ShowErrorBox(rights ? modules.error() : rights.error());
        return;
    }
    {
        // Replacing the modules can move the cursor while the data is half exchanged. The block
        // ends before the explicit call below, which would otherwise return at once.
        const QScopedValueRollback suspended(m_moduleMoveSuspended, true);
        m_rights = *rights;
        m_modules = *modules;
    }
    moduleRowChanged();
}

bool TfrmUserRightEdit::askToSave() { return AskYesNo(QStringLiteral("Hint"), ChangedQuestion); }

void TfrmUserRightEdit::resetModules()
{
    const QScopedValueRollback suspended(m_moduleMoveSuspended, true);
    SetModulesChosen(m_modules, false);
}

// Runs after the cursor has moved. That does no harm to a late Save, which goes by the ticked
// modules and not by the current row, while m_rights still holds the edited rights until they are
// reloaded below.
void TfrmUserRightEdit::moduleRowChanged()
{
    if (m_moduleMoveSuspended || !DMFM().hasConnection())
        return;
    if (m_blnChange) {
        if (askToSave())
            Save();
        m_blnChange = false;
        // The ticks belonged to the change just settled. Without a changed right they survive a
        // move, which is what lets the operator tick several modules in turn.
        resetModules();
    }
    const QString moduleId = m_modules.isEmpty() ? QString() : m_modules.text(QStringLiteral("ModuleId"));
    if (moduleId.isEmpty())
        return;
    if (Status shown = ShowOperatorRights(DMFM().PADOConnetion1(), m_strOPN0, moduleId, m_rights); !shown)
        ShowErrorBox(shown.error());
}

// Acts as a toggle: a press in authorise mode goes back to browsing.
void TfrmUserRightEdit::Authorize()
{
    if (m_intViewFlag == Authorise) {
        setMode(Browse);
        return;
    }
    if (!DMFM().hasConnection())
        return;
    // The check is on the operator being edited, not the one logged in. An administrator gets a
    // hint and the window stays in browse mode.
    const Result<bool> admin = IsSystemAdminUserNo(DMFM().PADOConnetion1(), m_strOPN0);
    if (!admin) {
        ShowErrorBox(admin.error());
        return;
    }
    if (*admin) {
        ShowHintBox(QString::fromLatin1(AdministratorHasAllRightsText));
        return;
    }
    setMode(Authorise);
}

void TfrmUserRightEdit::ChooseRight(int row)
{
    if (m_intViewFlag != Authorise)
        return;
    // The current module must be ticked before its rights can change, since Save writes to ticked
    // modules.
    if (m_modules.isEmpty() || !m_modules.value(SelectFlag).toBool()) {
        ShowNoticeBox(QStringLiteral("Please choose the Module Name!"));
        return;
    }
    ToggleRight(m_rights, row);
    // This is the one place that sets the flag; ticking modules alone does not count as a change.
    m_blnChange = true;
}

// Ticks the modules of the open group, which are the ones m_modules holds. Moves are suspended so
// that no rights are reloaded meanwhile.
void TfrmUserRightEdit::ChooseAll()
{
    if (m_intViewFlag != Authorise)
        return;
    const QScopedValueRollback suspended(m_moduleMoveSuspended, true);
    SetModulesChosen(m_modules, true);
}

void TfrmUserRightEdit::ClearAll()
{
    if (m_intViewFlag == Authorise)
        resetModules();
}

// Gives one set of rights, the one on show, to every ticked module of the group.
void TfrmUserRightEdit::Save()
{
    if (m_modules.isEmpty() || !DMFM().hasConnection())
        return;
    const QScopedValueRollback suspended(m_moduleMoveSuspended, true);
    // A tick may still be a pending edit in its row, so it is posted before ChosenModules reads
    // the ticks.
    if (Status posted = m_modules.post(); !posted) {
        ShowErrorBox(posted.error());
        return;
    }
    const Status saved = SaveOperatorRights(DMFM().PADOConnetion1(), context(), m_strOPN0, ChosenModules(m_modules),
                                            ChosenRights(m_rights));
    if (!saved)
        ShowErrorBox(QStringLiteral("Saving has failed "));
    m_blnChange = false;
}

// With a pending change, yes saves and keeps the window open; no drops the change and closes it.
void TfrmUserRightEdit::Cancel()
{
    if (m_blnChange && askToSave()) {
        Save();
        return;
    }
    m_blnChange = false;
    reject();
}

// Looks through the modules of the open group from the top each time, so it stops at the first
// match whatever the current row. An empty text matches the first row.
void TfrmUserRightEdit::Search()
{
    if (m_modules.isEmpty()) {
        ShowHintBox(QStringLiteral("Please choose the Module Group!"));
        return;
    }
    const QString text = m_search->text();
    for (int row = 0; row < m_modules.rowCount(); ++row) {
        if (m_modules.value(row, QStringLiteral("ModuleName")).toString().contains(text, Qt::CaseInsensitive)) {
            m_modules.setCurrentRow(row);
            return;
        }
    }
}

bool TfrmUserRightEdit::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    // Returning true marks Enter as handled, so the base dialog does not act on it as well.
    if (focus == m_search && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Search();
        return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

} // namespace tvx::frame
