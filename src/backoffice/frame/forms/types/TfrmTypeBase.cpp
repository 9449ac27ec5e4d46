/*
 * Runs a tree window over one type table. The selected tree item supplies a node key, the node
 * editor or TypeTree changes the table, and the tree is then rebuilt from the database instead of
 * being patched in place. The root item has no node data, which is how the handlers tell it from a
 * real node. A subclass has to supply both the table and the editor, since Add and Modify do
 * nothing without an editor.
 */
#include "backoffice/frame/forms/types/TfrmTypeBase.h"

#include "backoffice/frame/forms/base/TableChanges.h"

#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "backoffice/frame/forms/types/TfrmTypeEdit.h"
#include "backoffice/frame/routines/metadata/TypeTree.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

const QString MainWindowName = QStringLiteral("frmMain");
const QString TopParentNo = QStringLiteral("0");

void showHint(const QString &text) { ShowMessage({QStringLiteral("Hint"), text, MessageIcon::Information}); }

} // namespace

TfrmTypeBase::TfrmTypeBase(QWidget *parent)
    : TfrmRootDialog(parent), m_tree(new QTreeWidget(this)), m_saveDialog(new QFileDialog(this))
{
    m_tree->setObjectName(QStringLiteral("suitreeBase"));
    m_tree->setHeaderHidden(true);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { pick(item); });

    m_saveDialog->setObjectName(QStringLiteral("SaveDialog1"));
    m_saveDialog->setWindowTitle(QStringLiteral("导出文件"));
    m_saveDialog->setNameFilter(QStringLiteral("Excel Files(*.xls)"));
    // A file name typed without an extension gets this one: "types" is saved as "types.xls".
    m_saveDialog->setDefaultSuffix(QStringLiteral("xls"));
    m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    m_saveDialog->setOption(QFileDialog::DontUseNativeDialog);

    const TvxActions &a = tvxAction();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(a.bAdd, QStringLiteral("Add"), "suibtAdd"));
    buttons->addWidget(button(a.bEdit, QStringLiteral("Modify"), "suibtEdit"));
    buttons->addWidget(button(a.bDeleteOrder, QStringLiteral("Delete"), "suibtDelete"));
    buttons->addWidget(button(a.bExport, QStringLiteral("Export"), "suiButton1"));
    buttons->addWidget(button(a.bQuit, QStringLiteral("Exit"), "suibtQuit"));
    // The slots hang on the actions and not on the buttons, so triggering an action by other means
    // runs the same code.
    connect(a.bAdd, &QAction::triggered, this, &TfrmTypeBase::Add);
    connect(a.bEdit, &QAction::triggered, this, &TfrmTypeBase::Modify);
    connect(a.bDeleteOrder, &QAction::triggered, this, &TfrmTypeBase::Delete);
    connect(a.bExport, &QAction::triggered, this, &TfrmTypeBase::Export);
    connect(a.bQuit, &QAction::triggered, this, &TfrmTypeBase::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(420, 520);
}

TfrmTypeBase::~TfrmTypeBase() = default;

QToolButton *TfrmTypeBase::button(QAction *action, const QString &caption, const char *objectName)
{
    action->setText(caption);
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button takes its text and enabled state from the action, so the caption is set on the
    // action above and disabling the action disables the button too.
    b->setDefaultAction(action);
    return b;
}

// Both this and setTypeEdit hand the table to the editor, so a subclass may call the two in either
// order.
void TfrmTypeBase::setTreeTable(const TypeTreeTable &table)
{
    m_table = table;
    if (m_typeEdit)
        m_typeEdit->setTreeTable(table);
}

void TfrmTypeBase::setTypeEdit(TfrmTypeEdit *editor)
{
    m_typeEdit = editor;
    if (editor)
        editor->setTreeTable(m_table);
}

// The main window is recognised by its object name, so that name and MainWindowName must stay
// equal. A window without an owner counts as a picker.
bool TfrmTypeBase::isPicker() const { return !parentWidget() || parentWidget()->objectName() != MainWindowName; }

void TfrmTypeBase::IniForm()
{
    TfrmRootDialog::IniForm();
    // The same window can be shown again, so the last answer is cleared first; otherwise closing
    // without a pick would return the earlier node.
    m_returnTypeNo.clear();
    m_returnAutoCode.clear();
    m_returnTypeName.clear();
    context().takePickedType();
    if (!OpNoViewRight())
        loadTree({});
    m_tree->setFocus();
}

// Clearing the tree deletes its items, so an item pointer taken before this call must not be used
// after it; the selection is carried over by key. The root is made current first and stays so when
// no key is given. Without a connection the tree holds just the root.
void TfrmTypeBase::loadTree(const QString &selectKey)
{
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("All types")});
    m_tree->setCurrentItem(root);
    if (!DMFM().hasConnection())
        return;
    const TypeTreeSource source{m_table.table, m_table.keyField, m_table.nameField, m_table.parentField};
    // The parent-linked load starts from key "0" below the root item; the other one works by auto
    // code and needs no starting key.
    if (m_table.loadByParent)
        LoadTypeTree(*m_tree, root, TopParentNo, source);
    else
        LoadTypeTreeByAutoCode(*m_tree, source);
    if (!selectKey.isEmpty())
        SelectTypeNode(*m_tree, selectKey);
}

void TfrmTypeBase::Add()
{
    if (context().OrgDptNo.trimmed().isEmpty()) {
        ShowHintBox(QStringLiteral("请在本单位信息中设置机构标志"));
        return;
    }
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !m_typeEdit)
        return;
    const auto node = NodeData(item);
    // With the root selected there is no node data and the new node gets parent "0"; with node
    // "12" selected it gets parent "12".
    m_typeEdit->prepareAdd(node ? node->SonID : TopParentNo);
    m_typeEdit->exec();
    // The saved name, not the result of exec(), tells whether a node was written. The reload then
    // selects the new node by the key it was saved under.
    if (!m_typeEdit->NameVaule().isEmpty())
        loadTree(m_typeEdit->savedNode().key);
}

void TfrmTypeBase::Modify()
{
    const auto node = NodeData(m_tree->currentItem());
    if (!node || !m_typeEdit)
        return;
    m_typeEdit->prepareModify(node->SonID);
    m_typeEdit->exec();
    if (!m_typeEdit->NameVaule().isEmpty())
        loadTree(node->SonID);
}

void TfrmTypeBase::Delete()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    const auto node = NodeData(item);
    if (!node || !DMFM().hasConnection())
        return;
    // Judged from the loaded tree, before the question is asked. The removal below can still fail,
    // and its text is then shown with the tree left as it was.
    if (item->childCount() > 0) {
        showHint(QLatin1String(TypeHasChildrenText));
        return;
    }
    if (!AskYesNo(QStringLiteral("Hint"), QStringLiteral("Are you sure to delete this category?")))
        return;
    if (auto st = TypeTree(DMFM().PADOConnetion1(), m_table).remove(node->SonID); !st) {
        showHint(st.error());
        return;
    }
    TableChanges::announce(m_table.table, this);
    // The deleted node can no longer be selected, so its parent is asked for instead.
    loadTree(node->ParentID);
}

void TfrmTypeBase::Export()
{
    // The order of the tests matters: the file dialog opens only with a connection, and the file
    // list is read only after the dialog was accepted.
    if (!DMFM().hasConnection() || m_saveDialog->exec() != QDialog::Accepted || m_saveDialog->selectedFiles().isEmpty())
        return;
    const QString file = m_saveDialog->selectedFiles().constFirst();
    if (auto st = TypeTree(DMFM().PADOConnetion1(), m_table).exportTo(file); !st)
        ShowErrorBox(st.error());
}

// The answer is stored in the window and in the login context before accept() ends exec(), so the
// caller can read either one as soon as it continues.
void TfrmTypeBase::pick(QTreeWidgetItem *item)
{
    const auto node = NodeData(item);
    if (!isPicker() || !node)
        return;
    m_returnTypeNo = node->SonID;
    m_returnAutoCode = node->AutoValue;
    m_returnTypeName = item->text(0).trimmed();
    LoginContext &login = context();
    login.PickedTypeNo = m_returnTypeNo;
    login.PickedTypeName = m_returnTypeName;
    accept();
}

} // namespace tvx::frame
