#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "platform/db/DataSet.h"

#include <vector>

class QComboBox;
class QMenu;
class QStackedWidget;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::crm {

// "Cient Bisic Data": the ten code tables of customer relations, one kind at a time, each on
// its own page with its own editor. A page keeps its rows until a save in its editor.
class TfrmKHBaseData : public frame::TfrmRootMDI {
    Q_OBJECT

public:
    explicit TfrmKHBaseData(QWidget *parent = nullptr);
    ~TfrmKHBaseData() override;

    void IniForm() override;
    QComboBox *suicmbDataType() const { return m_choice; }
    grid::DataGrid *pageGrid(int kind) const { return m_pages.at(kind).grid; }
    db::DataSet &pageRows(int kind) { return m_pages.at(kind).rows; }

    void NAddClick();
    void NEditClick();
    void NOpenClick();
    void NDeleteClick();

private:
    struct Page {
        db::DataSet rows;
        grid::DataGrid *grid = nullptr;
    };
    void suicmbDataTypeChange(int index);
    void OpenCodeTab(int kind, bool reread = false);
    int current() const;
    QString currentKey() const;
    void runEditor(int editFlag, const QString &key);

    QComboBox *m_choice;
    QStackedWidget *m_stack;
    QMenu *m_menu;
    std::vector<Page> m_pages;
    int m_lastCommandPage = -1;
};

} // namespace tvx::crm
