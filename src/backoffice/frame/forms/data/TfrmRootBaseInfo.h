#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

class TfrmRootSet;

// The window inside the main window that lists the rows of one master-data table: rows from
// the module's dictionary SQL, columns from its dictionary columns, a toolbar to add,
// change, view, delete, search and export, and in subclasses with a type table a tree on the
// left that narrows the list. Adding, changing and viewing go through the record editor the
// window owns (RootSetForm); a save in it requeries the list.
//
// The list's condition is (BWhere) And (the operator's condition) And (the client-visibility
// condition for client lists), each part in parentheses; the operator's part is the last
// search, tree node or quick search, and stays until another replaces it.
class TfrmRootBaseInfo : public TfrmRootMDI {
    Q_OBJECT

public:
    using TypeTreeLoading = frame::TypeTreeLoading;

    explicit TfrmRootBaseInfo(QWidget *parent = nullptr);
    ~TfrmRootBaseInfo() override;

    // Set by subclasses at creation.
    const QString &BWhere() const { return m_bWhere; }
    void setBWhere(const QString &where) { m_bWhere = where; }
    // The key column; replaced at opening by the dictionary's key field of MDataSQL.
    const QString &BTableKey() const { return m_bTableKey; }
    void setBTableKey(const QString &field) { m_bTableKey = field; }
    // The dictionary SQL text read at opening, with its "%s".
    const QString &BSQL() const { return m_bSQL; }
    // The type tree: its table and key, name and parent columns.
    void setTypeTree(const QString &table, const QString &keyField, const QString &nameField,
                     const QString &parentField, TypeTreeLoading loading);
    const QString &TypeTableName() const { return m_typeTree.table; }
    // The type node chosen in the tree, handed to the editor for a new record.
    const QString &BTypeNoValue() const { return m_bTypeNoValue; }
    const QString &BTypeNameValue() const { return m_bTypeNameValue; }
    // The record editor, owned by this window.
    TfrmRootSet *RootSetForm() const { return m_editor; }
    void setRootSetForm(TfrmRootSet *editor);
    // Client lists show only the clients the operator may see; set for the client windows.
    void setClientRightWhereApplies(bool applies) { m_clientRights = applies; }

    db::DataSet &dtsBaseData() { return m_data; }
    grid::DataGrid *dbgBaseInfo() const { return m_grid; }
    QToolBar *suitbHead() const { return m_toolbar; }
    QWidget *Panel1() const { return m_panel1; }
    QTreeWidget *suiTreeType() const { return m_tree; }
    // The operator's part of the list's condition.
    const SqlCondition &ListCondition() const { return m_condition; }

    void IniForm() override;
    // The list prints while it holds rows.
    bool CanPrint() override;
    // Builds the grid's columns; the first two stay in place when scrolling.
    virtual void initDbGrid(grid::DataGrid &grid, const QString &dataNo);

    // Reopens the list with `condition` as the operator's part; false when it could not be
    // opened (the message is shown).
    bool OpenList(const SqlCondition &condition);
    // Reopens the list with its current condition and goes to the row with `key`, or back
    // to the row that was current.
    void RequeryData(const QString &key = {});

    // The toolbar's actions; a list with rows of its own beyond the base table (a cascade
    // delete, an editor of its own) overrides them.
    virtual void View();
    virtual void Add();
    virtual void Modify();
    virtual void Delete();
    void Search();
    void Export();

protected:
    // Root: every row; another node: its rows and those of the nodes below it.
    virtual void TypeNodeClicked(QTreeWidgetItem *item);

private:
    void buildToolbar();
    void loadTypeTree();
    // Loads the tree again, on the node that was current.
    void reloadTypeTree();
    QString currentKey() const;
    QString logName() const;
    void goToRow(const QString &key, int fallbackRow);
    bool runEditor(int editFlag, const QString &key);

    QString m_bWhere = QStringLiteral("1=1");
    QString m_bTableKey;
    QString m_bSQL;
    TypeTreeSource m_typeTree;
    TypeTreeLoading m_typeTreeLoading = TypeTreeLoading::ByAutoCode;
    QString m_bTypeNoValue;
    QString m_bTypeNameValue;
    bool m_clientRights = false;
    SqlCondition m_rights;
    SqlCondition m_condition;

    TfrmRootSet *m_editor = nullptr;
    db::DataSet m_data;
    QToolBar *m_toolbar;
    QWidget *m_panel1;
    QTreeWidget *m_tree;
    grid::DataGrid *m_grid;
};

} // namespace tvx::frame
