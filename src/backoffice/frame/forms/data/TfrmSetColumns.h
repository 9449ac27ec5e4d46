#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// "Set Columns": the system administrator sets the user-defined caption, width and
// visibility of the grid columns of any key whose columns operators may set. Opened from a
// window for that window's key, a save closes the dialog; opened from the menu it stays
// open for the next key.
class TfrmSetColumns : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSetColumns(QWidget *parent = nullptr);

    QString strIniDataNo;  // the key to open at once; empty for browsing
    bool blnSave = false;  // a save happened while opened for one key

    void IniForm() override;

    QTreeWidget *suiTreeModule() const { return m_tree; }
    db::DataSet &dtsColumns() { return m_columns; }
    // The key whose columns are open; empty while none is.
    const QString &openDataNo() const { return m_openDataNo; }

    // Goes to the first node after the root whose name (or else whose key) holds the text
    // of its search box, letter case counting, and opens it.
    void Search();
    // Opens the columns of a node without children, offering first to save unsaved edits.
    void OpenNode(QTreeWidgetItem *item);
    void Save();
    void RestoreDefault();

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void loadTree();
    bool blnChange() const { return m_columns.hasChanges(); }

    QTreeWidget *m_tree = nullptr;
    QLineEdit *m_moduleName = nullptr;
    QLineEdit *m_dataNo = nullptr;
    grid::DataGrid *m_grid = nullptr;
    db::DataSet m_columns;
    QString m_openDataNo;
};

} // namespace tvx::frame
