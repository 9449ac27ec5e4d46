#pragma once

#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "backoffice/frame/routines/desk/DeskQueries.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include <optional>
#include <utility>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tvx::frame {

class DeskChart;
class DeskGroup;

// "Easy Desktop": a summary of the recent days, a window of its own that the main window
// opens at start (and a navigation page may embed). The turnover graph of the sales bills
// per day (for operators with the right SeeMonthMoney), and the system messages of a period:
// notices and the member birthdays coming up, the operator's open memos, the bills waiting
// for their audit by type, and the trade totals (right SeeShopMoney). A click on an entry
// opens the window that shows it in full, owned by the desktop. Panels whose data the
// account book does not have yet stay empty and say why in their tool tip.
class TfrmMainDock : public TfrmRootMDI {
    Q_OBJECT

public:
    explicit TfrmMainDock(QWidget *parent = nullptr);
    ~TfrmMainDock() override;

    // The windows opened from the lists that are still open.
    QList<TfrmRoot *> ownedWindows() const;

    // Every operator has the desktop; its money panels ask for their own rights.
    void LoadUserRights() override;
    void IniForm() override;

    // Draws the chart from the sales read last, one point per day labelled with the day;
    // ClearLineChart empties it.
    virtual void BindLineChart();
    virtual void ClearLineChart();

    // "Search" of the chart and of the system messages.
    void cxButton4Click();
    void cxButton5Click();
    void cxListView2Click(QTreeWidgetItem *item);
    void cxListView3Click(QTreeWidgetItem *item);
    void cxListView9Click(QTreeWidgetItem *item);

    QLineEdit *dtSBeginDate() const { return m_chartFrom; }
    QLineEdit *dtSEndDate() const { return m_chartTo; }
    QLineEdit *dtBeginDate() const { return m_from; }
    QLineEdit *dtEndDate() const { return m_to; }
    // The graph's panel; the graph, once built, is its child.
    QWidget *dbChartLine() const { return m_chartPanel; }
    QTreeWidget *cxListView2() const { return m_notices; }
    QTreeWidget *cxListView3() const { return m_memos; }
    QTreeWidget *cxListView9() const { return m_pending; }
    QTreeWidget *cxListView5() const { return m_totals; }
    DeskGroup *dxLayoutGroup2() const { return m_chartGroup; }
    DeskGroup *dxLayoutGroup3() const { return m_messageGroup; }

private:
    // The period of two date inputs; nothing after the hint when either is no date.
    std::optional<std::pair<QDate, QDate>> period(const QLineEdit *from, const QLineEdit *to) const;
    // The memo, notice and pending-bill lists, then the totals; false once one failed.
    bool fillMessages(QDate from, QDate to);
    bool fillMemos(QDate from, QDate to);
    bool fillNotices(QDate from, QDate to);
    bool fillPendingBills(QDate from, QDate to);
    bool fillTotals(QDate from, QDate to);
    bool mayRight(const QString &pseudoModule);
    // Reads the sales of the chart period and draws them.
    void openChart(QDate from, QDate to);
    // Builds the graph in its panel on first use; false when its module cannot be loaded,
    // which the panel's tool tip then says.
    bool ensureChart();
    // Closes an open window of `className`, hands `condition` over and opens a new one
    // owned by the desktop.
    void drillDown(const QString &className, const SqlCondition &condition);

    DeskGroup *m_chartGroup;
    DeskGroup *m_messageGroup;
    QLineEdit *m_chartFrom;
    QLineEdit *m_chartTo;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QWidget *m_chartPanel;
    DeskChart *m_chart = nullptr;
    QString m_chartUnavailable;
    QTreeWidget *m_notices;
    QTreeWidget *m_memos;
    QTreeWidget *m_pending;
    QTreeWidget *m_totals;
    DeskRows<DeskSalesDay> m_sales;
    QList<QPointer<TfrmRoot>> m_owned;
};

} // namespace tvx::frame
