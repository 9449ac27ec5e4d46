#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

#include "platform/db/DataSet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// The rights of one operator, module by module: the module groups, the modules of the group
// chosen, and the rights of the current module. In authorise mode the rights shown are given
// to every module ticked. Only the system administrator uses it.
class TfrmUserRightEdit : public TfrmRootDialog {
    Q_OBJECT

public:
    enum ViewFlag { Browse = 1, Authorise = 2 };

    explicit TfrmUserRightEdit(QWidget *parent = nullptr);
    ~TfrmUserRightEdit() override;

    // The operator whose rights are edited; set before the window is shown.
    void setOperator(const QString &userNo, const QString &userCode, const QString &userName);
    const QString &strOPN0() const { return m_strOPN0; }
    int intViewFlag() const { return m_intViewFlag; }
    bool blnChange() const { return m_blnChange; }

    void IniForm() override;

    // The window's commands, as its buttons and grids run them.
    void OpenGroup(QTreeWidgetItem *node);
    void Authorize();
    void ChooseRight(int row);
    void ChooseAll();
    void ClearAll();
    void Save();
    void Cancel();
    void Search();

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void loadTree();
    void setMode(ViewFlag mode);
    void moduleRowChanged();
    bool askToSave();
    void resetModules();

    QString m_strOPN0;
    QString m_strOPCode;
    QString m_strOPName;
    int m_intViewFlag = Browse;
    bool m_blnChange = false;
    bool m_moduleMoveSuspended = false;

    db::DataSet m_modules;
    db::DataSet m_rights;
    QLabel *m_currentUser;
    QLabel *m_status;
    QTreeWidget *m_tree;
    grid::DataGrid *m_moduleGrid;
    grid::DataGrid *m_rightGrid;
    QLineEdit *m_search;
    QPushButton *m_authorize;
    QPushButton *m_chooseAll;
    QPushButton *m_clearAll;
    QPushButton *m_save;
};

} // namespace tvx::frame
