#pragma once

#include "backoffice/frame/forms/base/TfrmRootSui.h"
#include "backoffice/frame/routines/desk/UserLogQuery.h"
#include "platform/db/DataSet.h"

#include <optional>

class QDateEdit;
class QLineEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// "Operator log": the operation log, searched by days, computer, content and operator, sorted
// by the grid's titles (several at once), and cleared of the entries the list shows, which
// only the system administrator may do.
class TfrmSystemLog : public TfrmRootSui {
    Q_OBJECT

public:
    explicit TfrmSystemLog(QWidget *parent = nullptr);
    ~TfrmSystemLog() override;

    // "Search"
    void search();
    // "Clear log"
    void clearLog();

    const db::DataSet &entries() const { return m_log; }

protected:
    // The list is read once the base show sequence has run, so it holds this opening's own
    // entry in the log.
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void present(Result<db::DataSet> entries);

    db::DataSet m_log;
    std::optional<UserLogFilter> m_filter;  // the last search; none: every entry
    bool m_opened = false;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QLineEdit *m_computer;
    QLineEdit *m_explain;
    QLineEdit *m_userName;
    grid::DataGrid *m_grid;
};

} // namespace tvx::frame
