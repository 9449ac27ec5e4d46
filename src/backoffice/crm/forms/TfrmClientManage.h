#pragma once

#include "backoffice/crm/rules/ClientRecords.h"
#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "platform/db/DataSet.h"

#include <memory>
#include <vector>

class QMenu;
class QTabWidget;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::crm {

class TfrmClientRecordEdit;

// "Client Management": the clients the operator may see by client type, with the CRM records
// of the current client in eight tabs below the list. Records are added, changed, opened and
// deleted from the tabs' menu through their editors; clients are shared and transferred from
// the list's menu.
class TfrmClientManage : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmClientManage(QWidget *parent = nullptr);
    ~TfrmClientManage() override;

    void IniForm() override;
    void Add() override;

    QTabWidget *suiPageControl1() const { return m_tabs; }
    db::DataSet &tabRows(int page) { return m_pages.at(page).rows; }
    QMenu *pageMenu() const { return m_pageMenu; }

    void OpenClientTab();
    void NAddClick();
    void NEditClick();
    void NOpenClick();
    void NDeleteClick();
    void NShareClientClick();
    void NMoveClientClick();

private:
    class ClientCursor;
    struct Page {
        db::DataSet rows;
        grid::DataGrid *grid = nullptr;
        QString sql;
    };
    void LoadClientTabSQL();
    const ClientRecordTab &currentTab() const;
    Page &currentPage();
    QString currentClient();
    QString currentRecordKey();
    void runEditor(int editFlag, const QString &key);
    void openTransferWindow(const QString &className);

    QTabWidget *m_tabs;
    QMenu *m_pageMenu;
    std::vector<Page> m_pages;
    std::unique_ptr<ClientCursor> m_cursor;
    int m_lastCommandPage = -1;
};

} // namespace tvx::crm
