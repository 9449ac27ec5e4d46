#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/metadata/TypeTreeTables.h"

#include <QString>

class QFileDialog;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::frame {

class TfrmTypeEdit;

// One type table shown as a tree, below a root node standing for all types. Opened from the
// main window it maintains the table: add a node under the selected one, rename, delete and
// export, through the node editor TypeEdit. Opened by any other window it is also a picker:
// a double-click on a node other than the root answers the node (ReturnTypeNo,
// ReturnAutoCode, ReturnTypeName and the login context's PickedTypeNo and PickedTypeName)
// and closes the window.
//
// A subclass sets the type table and creates its node editor in its constructor; the tree is
// loaded when the window is shown.
class TfrmTypeBase : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmTypeBase(QWidget *parent = nullptr);
    ~TfrmTypeBase() override;

    const TypeTreeTable &treeTable() const { return m_table; }
    const QString &TreeTableName() const { return m_table.table; }
    const QString &ParentId() const { return m_table.parentField; }
    const QString &SelfID() const { return m_table.keyField; }
    const QString &SelfName() const { return m_table.nameField; }
    TfrmTypeEdit *TypeEdit() const { return m_typeEdit; }

    // The answer of a pick; ReturnTypeNo is empty when nothing was picked.
    const QString &ReturnTypeNo() const { return m_returnTypeNo; }
    const QString &ReturnAutoCode() const { return m_returnAutoCode; }
    const QString &ReturnTypeName() const { return m_returnTypeName; }

    // True unless the window's owner is the main window.
    bool isPicker() const;

    QTreeWidget *suitreeBase() const { return m_tree; }
    QFileDialog *SaveDialog1() const { return m_saveDialog; }

    void IniForm() override;

    void Add();
    void Modify();
    void Delete();
    void Export();

protected:
    void setTreeTable(const TypeTreeTable &table);
    // The editor is a child of this window.
    void setTypeEdit(TfrmTypeEdit *editor);

private:
    QToolButton *button(QAction *action, const QString &caption, const char *objectName);
    void loadTree(const QString &selectKey);
    void pick(QTreeWidgetItem *item);

    QTreeWidget *m_tree;
    QFileDialog *m_saveDialog;
    TfrmTypeEdit *m_typeEdit = nullptr;
    TypeTreeTable m_table;
    QString m_returnTypeNo;
    QString m_returnAutoCode;
    QString m_returnTypeName;
};

} // namespace tvx::frame
