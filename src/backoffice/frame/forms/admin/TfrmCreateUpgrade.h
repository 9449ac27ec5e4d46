#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

#include <QList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

class RecordBinding;

// "制作升级文件": the schema versions of the reference book, edited in memory until saved,
// and the building of the upgrade package from the book. Only the system administrator
// opens it.
class TfrmCreateUpgrade : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmCreateUpgrade(QWidget *parent = nullptr);
    ~TfrmCreateUpgrade() override;

    void IniForm() override;

    // The window's commands, as its buttons run them.
    void NewVersion();
    void ModifyVersions();
    void DeleteVersion();
    void SaveVersions();
    void BuildPackage();

    const db::DataSet &versions() const { return m_versions; }

private:
    void setEditable(bool editable);

    db::DataSet m_versions;
    RecordBinding *m_binding;
    grid::DataGrid *m_grid;
    QList<QPlainTextEdit *> m_memos;
    QLabel *m_status;
    QProgressBar *m_progress;
};

} // namespace tvx::frame
