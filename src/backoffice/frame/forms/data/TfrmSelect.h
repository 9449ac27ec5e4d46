#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/forms/data/TypeTreeLoaders.h"
#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

class TfrmRootSet;

// The modal dialog in which the operator picks one record of a module: the caller hands it
// a condition and the code or name typed so far; the dialog lists the matching rows of the
// module's dictionary SQL, narrows them by a code or name fragment or by a type tree, adds
// or changes a record through its editor under the rights of RightModuleNo, and answers
// with the chosen row's key, code and name.
//
// The list's condition is (WhereSelect) And (the fragment or type filter) And (the
// client-visibility condition for client pickers); fragments are parameters.
class TfrmSelect : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSelect(QWidget *parent = nullptr);
    ~TfrmSelect() override;

    // Set by the subclass at creation.
    const QString &TableKey() const { return m_tableKey; }
    void setTableKey(const QString &field) { m_tableKey = field; }
    const QString &CodeFieldName() const { return m_codeFieldName; }
    void setCodeFieldName(const QString &field) { m_codeFieldName = field; }
    const QString &NameFieldName() const { return m_nameFieldName; }
    void setNameFieldName(const QString &field) { m_nameFieldName = field; }
    const QString &RightModuleNo() const { return m_rightModuleNo; }
    void setRightModuleNo(const QString &moduleNo) { m_rightModuleNo = moduleNo; }
    // A dictionary key whose SQL the editor opens instead of the dialog's own.
    const QString &AddEditSQL() const { return m_addEditSQL; }
    void setAddEditSQL(const QString &dataNo) { m_addEditSQL = dataNo; }
    // The type tree: its table and key, name and parent columns; flat in AutoCode order
    // unless loaded by parent.
    void setTypeTree(const QString &table, const QString &keyField, const QString &nameField,
                     const QString &parentField, bool byParent);
    TfrmRootSet *RootSetForm() const { return m_editor; }
    void setRootSetForm(TfrmRootSet *editor) { m_editor = editor; }
    void setClientRightWhereApplies(bool applies) { m_clientRights = applies; }

    // Set by the caller before the show.
    const QString &WhereSelect() const { return m_whereSelect; }
    void setWhereSelect(const QString &where) { m_whereSelect = where; }
    void setCodeFieldValue(const QString &code) { m_codeFieldValue = code; }
    void setNameFieldValue(const QString &name) { m_nameFieldValue = name; }

    // The answer.
    bool SelectFlag() const { return m_selectFlag; }
    const QString &RKeyValue() const { return m_rKeyValue; }
    const QString &CodeValue() const { return m_codeValue; }
    const QString &NameValue() const { return m_nameValue; }

    // The module's SQL text with WhereSelect (and the visibility condition) in its place.
    const QString &SelectSQl() const { return m_selectSQl; }

    db::DataSet &dtsSelect() { return m_rows; }
    grid::DataGrid *dbgSelect() const { return m_grid; }
    QTreeWidget *suiTreeSelect() const { return m_tree; }
    QLineEdit *suiCodeWhere() const { return m_codeWhere; }
    QComboBox *suicmbSelectType() const { return m_selectType; }

    // A pick dialog applies no rights of its own: its Add and Modify ask for those of
    // RightModuleNo.
    void LoadUserRights() override;
    void IniForm() override;

    void Query();   // "Search"
    void Choose();  // double-click, "Select" or Enter on a row
    void Add();
    void Modify();

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;
    virtual void TypeNodeClicked(QTreeWidgetItem *item);

private:
    bool open(const SqlCondition &filter);
    SqlCondition fragmentFilter(bool code, bool name, const QString &codeText, const QString &nameText) const;
    bool holdsRight(const QString &rightName) const;
    bool runEditor(int editFlag, const QString &key);
    QString currentKey() const;
    void loadTypeTree();

    QString m_tableKey;
    QString m_codeFieldName;
    QString m_nameFieldName;
    QString m_rightModuleNo;
    QString m_addEditSQL;
    TypeTreeSource m_typeTree;
    TypeTreeLoading m_typeTreeLoading = TypeTreeLoading::ByAutoCode;
    bool m_clientRights = false;
    QString m_whereSelect;
    QString m_codeFieldValue;
    QString m_nameFieldValue;
    bool m_selectFlag = false;
    QString m_rKeyValue;
    QString m_codeValue;
    QString m_nameValue;
    QString m_sqlText;    // the dictionary text with its "%s"
    QString m_selectSQl;
    SqlCondition m_fixed; // (WhereSelect) And (visibility)
    SqlCondition m_filter;

    TfrmRootSet *m_editor = nullptr;
    db::DataSet m_rows;
    grid::DataGrid *m_grid;
    QTreeWidget *m_tree;
    QLineEdit *m_codeWhere;
    QComboBox *m_selectType;
};

} // namespace tvx::frame
