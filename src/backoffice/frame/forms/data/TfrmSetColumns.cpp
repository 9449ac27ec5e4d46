/*
 * Lets the system administrator edit the column settings of one key at a time, picked from a
 * module tree. IniForm checks for the administrator, fills the tree and, if strIniDataNo is set,
 * opens that key through Search. Clicks and searches both end in OpenNode, which offers to save
 * pending edits and then replaces m_columns, the data set the grid shows and Save writes.
 * strIniDataNo also decides whether a save closes the dialog, so it must be set before IniForm
 * runs.
 */
#include "backoffice/frame/forms/data/TfrmSetColumns.h"

#include "backoffice/frame/routines/metadata/GridColumns.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// loadTree stores the key under DataNoRole, and Search, OpenNode and RestoreDefault read it back
// from there. The root item has no value for it.
constexpr int DataNoRole = Qt::UserRole;
constexpr int DataTypeRole = Qt::UserRole + 1;

// Hands back the pointer in its own type, so a widget can be created, named and assigned in one
// expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfrmSetColumns::TfrmSetColumns(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("Set Columns"));
    m_tree = named(new QTreeWidget(this), "suiTreeModule");
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The click handler below already expands the node; the default double-click toggle would
    // collapse it again.
    m_tree->setExpandsOnDoubleClick(false);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        item->setExpanded(true);
        OpenNode(item);
    });

    m_moduleName = named(new QLineEdit(this), "suiEdtModlueName");
    m_dataNo = named(new QLineEdit(this), "suiEdtDataNo");
    auto *search = named(new QPushButton(QStringLiteral("Search"), this), "suiButton1");
    connect(search, &QPushButton::clicked, this, &TfrmSetColumns::Search);

    m_grid = named(new grid::DataGrid(this), "dbgColumns");
    m_grid->setTitleSorting(false);
    m_grid->setColumns({{QStringLiteral("SqCFieldName"), QStringLiteral("Default column name"), 140, true, true},
                        {QStringLiteral("FieldWidth"), QStringLiteral("Width"), 60, true, true},
                        {QStringLiteral("VisibleFlag"), QStringLiteral("Default visibility"), 100, true, true},
                        {QStringLiteral("CClientName"), QStringLiteral("User-defined column name"), 160},
                        {QStringLiteral("ClientWidth"), QStringLiteral("User-defined width"), 110},
                        {QStringLiteral("ClientVisibleFlag"), QStringLiteral("User-defined visibility"), 130}});
    // The grid is bound to the member itself; OpenNode assigns new rows to it without binding
    // again.
    m_grid->setDataSet(&m_columns);

    const auto button = [this](const char *name, const QString &caption, void (TfrmSetColumns::*slot)()) {
        auto *b = named(new QPushButton(caption, this), name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Module Name："), this));
    searchRow->addWidget(m_moduleName, 1);
    searchRow->addWidget(new QLabel(QStringLiteral("DataNo"), this));
    searchRow->addWidget(m_dataNo, 1);
    searchRow->addWidget(search);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button("spbtSave", QStringLiteral("Save"), &TfrmSetColumns::Save));
    buttons->addWidget(button("spbtCancel", QStringLiteral("Cancel"), &TfrmSetColumns::reject));
    buttons->addWidget(button("spbtDefault", QStringLiteral("Restore Default"), &TfrmSetColumns::RestoreDefault));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(860, 520);
}

void TfrmSetColumns::IniForm()
{
    TfrmRootDialog::IniForm();
    blnSave = false;
    if (OpNoViewRight() || !DMFM().hasConnection())
        return;
    // The columns are the same for every operator of the book.
    const Result<bool> admin = IsSystemAdmin(DMFM().PADOConnetion1(), context().CurrentUserCode);
    // A failed check and a plain "no" take the same way out and differ only in the text shown.
    if (!admin || !*admin) {
        const QString text = admin ? QString::fromLatin1(OnlyAdminText) : admin.error();
        // Queued, so the hint and the reject run from the event loop after IniForm has returned.
        // The text is captured by value because the local is gone by then.
        QMetaObject::invokeMethod(
            this, [this, text] { ShowHintBox(text); reject(); }, Qt::QueuedConnection);
        return;
    }
    loadTree();
    m_tree->setFocus();
    // Search reads the boxes, so the key has to be in place first; it looks by key only while the
    // module name box is empty.
    m_dataNo->setText(strIniDataNo);
    if (!strIniDataNo.isEmpty())
        Search();
}

void TfrmSetColumns::loadTree()
{
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("Module")});
    const Result<QList<ColumnModule>> modules = LoadColumnModules(DMFM().PADOConnetion1());
    if (!modules) {
        ShowErrorBox(modules.error());
        return;
    }
    // Holds the path to the latest item: the root at index 0 and an item of depth d at index d +
    // 1. For depths 0, 1, 0 the first item goes under the root, the second under the first, and
    // the third cuts the list back to the root. A row may be at most one level deeper than the row
    // before it, or the resize would leave a null parent.
    QList<QTreeWidgetItem *> parents{root};
    for (const ColumnModule &m : *modules) {
        parents.resize(m.depth + 1);
        auto *item = new QTreeWidgetItem(parents.at(m.depth), {m.name});
        item->setData(0, DataNoRole, m.dataNo);
        item->setData(0, DataTypeRole, m.dataType);
        parents << item;
    }
    root->setExpanded(true);
}

// A filled module name wins and the key box is then ignored. Each search starts again from the
// top, so repeating it finds the same node.
void TfrmSetColumns::Search()
{
    const QString name = m_moduleName->text();
    const QString dataNo = m_dataNo->text();
    if (name.isEmpty() && dataNo.isEmpty())
        return;
    QTreeWidgetItemIterator it(m_tree);
    if (*it)
        ++it;  // the root stands for no key
    for (; *it; ++it) {
        QTreeWidgetItem *item = *it;
        const bool match = !name.isEmpty() ? item->text(0).contains(name, Qt::CaseSensitive)
                                           : item->data(0, DataNoRole).toString().contains(dataNo, Qt::CaseSensitive);
        if (!match)
            continue;
        m_tree->scrollToItem(item);
        // RestoreDefault works on the tree's current item, so a found node has to become current
        // as well as open. If it has children, OpenNode leaves it unopened.
        m_tree->setCurrentItem(item);
        m_tree->setFocus();
        OpenNode(item);
        return;
    }
}

void TfrmSetColumns::OpenNode(QTreeWidgetItem *item)
{
    // The root and the nodes with children stand for groups, so no columns are opened for them and
    // the current ones stay.
    if (!item || item->childCount() > 0 || !item->parent())
        return;
    // Asked before m_columns is replaced; answering no drops the edits.
    if (blnChange()
        && AskYesNo(QStringLiteral("Hint"),
                    QStringLiteral("The Columns setting has changed! Do you want to save the setting? "), true))
        Save();
    // Emptied before the steps that can fail, so an error leaves an empty grid and an empty
    // openDataNo() rather than the previous key's columns beside the newly chosen node.
    m_columns = db::DataSet();
    m_openDataNo.clear();
    const QString dataNo = item->data(0, DataNoRole).toString();
    db::Connection &connection = DMFM().PADOConnetion1();
    // Has to run before the read below, so that the rows read include what it fills in.
    if (Status s = FillEmptyUserColumns(connection, dataNo); !s) {
        ShowErrorBox(s.error());
        return;
    }
    Result<db::DataSet> rows = OpenUserColumns(connection, dataNo);
    if (!rows) {
        ShowErrorBox(rows.error());
        return;
    }
    m_columns = std::move(*rows);
    m_openDataNo = dataNo;
}

void TfrmSetColumns::Save()
{
    if (Status s = SaveUserColumns(DMFM().PADOConnetion1(), m_columns); !s) {
        ShowErrorBox(s.error());
        return;
    }
    // Opened for one key, the dialog closes after the first successful save and blnSave tells the
    // caller about it. When browsing, it stays open and blnSave remains false. A failed save has
    // already returned, with the edits still in the grid.
    if (!strIniDataNo.isEmpty()) {
        strIniDataNo.clear();
        blnSave = true;
        accept();
    }
}

void TfrmSetColumns::RestoreDefault()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // The same test as in OpenNode: only a node without children below the root is taken as a key.
    if (!item || item->childCount() > 0 || !item->parent())
        return;
    if (!AskYesNo(QStringLiteral("Hint"), QStringLiteral(" Are you sure to Restore default columns setting ?")))
        return;
    if (Status s = RestoreDefaultColumns(DMFM().PADOConnetion1(), item->data(0, DataNoRole).toString()); !s)
        ShowErrorBox(s.error());
}

// Returning true marks Enter in either search box as handled, so the base class does not see it.
bool TfrmSetColumns::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (focus == m_moduleName || focus == m_dataNo)) {
        Search();
        return true;
    }
    return TfrmRootDialog::FormKeyDown(event, focus);
}

} // namespace tvx::frame
