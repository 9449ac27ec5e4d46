#pragma once

#include "platform/db/DataSet.h"
#include "shared/routines/SqlCondition.h"

#include <QDialog>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;

namespace tvx::report {
class ReportData;
struct ReportTemplate;
}

namespace tvx::frame {

// The standard actions of every window, named as the windows bind them. The base binds
// none; a window shows the ones it uses on its buttons with captions of its own.
struct TvxActions {
    QAction *bAdd = nullptr;
    QAction *bEdit = nullptr;
    QAction *bDeleteLine = nullptr;
    QAction *bDeleteOrder = nullptr;
    QAction *bSave = nullptr;
    QAction *bCancel = nullptr;
    QAction *bPrint = nullptr;
    QAction *bExport = nullptr;
    QAction *bExcel = nullptr;
    QAction *bRed = nullptr;
    QAction *bCheck = nullptr;
    QAction *bQuit = nullptr;
    QAction *bQuery = nullptr;
    QAction *bCopy = nullptr;
    QAction *bOtherA = nullptr;
    QAction *bOtherB = nullptr;
    QAction *bOtherC = nullptr;
    QAction *bOtherD = nullptr;
    QAction *bFirOrder = nullptr;
    QAction *bLastOrder = nullptr;
    QAction *bPreOrder = nullptr;
    QAction *bNextOrder = nullptr;
    QAction *bUnCheck = nullptr;
};

// The window every window of the back office derives from: its module identity, the
// standard actions with the operator's rights on them, the operation-log entries of opening
// and closing, and Enter/Esc/arrow-key navigation. A QDialog, so that the same class can be
// shown modally or inside the main window.
//
// Every class of the family declares Q_OBJECT: the module key is taken from the class name.
class TfrmRoot : public QDialog {
    Q_OBJECT

public:
    explicit TfrmRoot(QWidget *parent = nullptr);
    ~TfrmRoot() override;

    // The key of the module (rights, templates, filter fields, log): the class name without
    // its leading "T", so every window of a class, however it was opened, shares it.
    QString ModuleNo() const;
    // Windows built from a description rather than a class of their own (the query members)
    // take the module key of that description; set before the window is first shown.
    void setModuleNo(const QString &moduleNo) { m_moduleNo = moduleNo; }
    // "TfrmBuyOrder" gives "frmBuyOrder".
    static QString ModuleNoOfClass(const QString &className);
    // The class name without its namespace.
    static QString ClassNameOf(const QMetaObject &metaObject);

    // Display name of the module in log texts; when still empty at close it takes the caption.
    const QString &ModuleCName() const { return m_moduleCName; }
    void setModuleCName(const QString &name) { m_moduleCName = name; }
    // Data-dictionary key of the main data set; ModuleNo until a window sets its own.
    QString MDataSQL() const { return m_mDataSQL.isEmpty() ? ModuleNo() : m_mDataSQL; }
    void setMDataSQL(const QString &dataNo) { m_mDataSQL = dataNo; }
    const QString &DDataSQL() const { return m_dDataSQL; }
    void setDDataSQL(const QString &dataNo) { m_dDataSQL = dataNo; }
    const QString &DCSDataSQL() const { return m_dcsDataSQL; }
    void setDCSDataSQL(const QString &dataNo) { m_dcsDataSQL = dataNo; }
    const QString &MTableName() const { return m_mTableName; }
    void setMTableName(const QString &table) { m_mTableName = table; }
    const QString &DTableName() const { return m_dTableName; }
    void setDTableName(const QString &table) { m_dTableName = table; }
    const QString &DCSTableName() const { return m_dcsTableName; }
    void setDCSTableName(const QString &table) { m_dcsTableName = table; }
    // True while the operator lacks the right to open this module; set by LoadUserRights.
    bool OpNoViewRight() const { return m_opNoViewRight; }

    const TvxActions &tvxAction() const { return m_actions; }
    // The rights flag of an action: 1 when the operator holds its right, else 0. A window that
    // enables rights-bearing actions in its own state changes enables one only with flag 1.
    static int RightTag(const QAction *action);
    // Enter moves the focus on from every control but memos and grids; a control that acts on
    // Enter itself (a scanner's box) keeps it.
    static void KeepEnter(QWidget *control);

    // Applies the operator's rights to the eight rights-bearing actions. Without the right to
    // open the module the operator is told so and the window closes.
    virtual void LoadUserRights();
    // Applies the rights again, for the operator logged in now, to a window that is open:
    // without the right to open the module the window closes at once and without a message.
    void ReapplyUserRights();
    // The window's own initialisation, run on every show after the rights; windows that
    // override it call the base first.
    virtual void IniForm();
    // One operation-log row for `userName`; a failure is shown and the caller goes on.
    void WriteUserLog(const QString &userName, const QString &content);
    // Empties the window's input controls (query windows reset their quick filters with it).
    void ClearEditors();
    // The query-condition dialog over this module's filter fields; the window keeps its
    // condition rows in dtsQuery so they are offered again next time.
    bool ShowFilterDialog(SqlCondition &where, QString &explain);
    db::DataSet dtsQuery;

    // The print chain. The print menu holds the module's templates, a separator and
    // "Design Report..."; every item runs PrintFromMenu, which does nothing while CanPrint
    // answers false (always in the base: windows that print override it).
    QMenu *suiPrintMenu() const { return m_printMenu; }
    // The data set the module's templates print as "frDBDataSet1"; not owned.
    const db::DataSet *frDBDataSet1() const { return m_reportDataSet; }
    void setFrDBDataSet1(const db::DataSet *dataSet) { m_reportDataSet = dataSet; }
    virtual void IniPrintMenu();
    // What a template is given besides frDBDataSet1: the base sets "操作员" to the operator's
    // name. Windows with further data sets or variables add them, calling the base first.
    virtual void SetReportVariables(report::ReportData &report);
    virtual bool CanPrint();
    virtual void PrintFromMenu(QAction *item);
    // Around the printing of one template: the window may arrange its data sets for what the
    // template declares, and puts them back when the report is done with them.
    virtual void ReportDataOpened(const report::ReportTemplate &report);
    virtual void ReportDataClosed();

    // Runs the close steps (exit log) once per show, however the window was closed.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // Enter that a control left unused never presses a default button.
    void keyPressEvent(QKeyEvent *event) override;
    // Keys reach the window before its controls. Returns true when the key was consumed;
    // windows that handle further keys call the base first.
    virtual bool FormKeyDown(QKeyEvent *event, QWidget *focus);
    // The two steps of PrintFromMenu, for windows that handle their print menu themselves:
    // one template previewed (account option "Previewing before print") or printed on the
    // default printer, and the template manager of the module, after which the menu is
    // built again.
    void PrintReport(int reportNo);
    void DesignReports();

private:
    class KeyPreview;
    friend class KeyPreview;

    void FormShow();
    void FormClose();
    void setRight(const QString &actionName, bool held);
    void refuseView(const QString &reason, bool isError);

    QString m_moduleNo;
    QString m_moduleCName;
    QString m_mDataSQL;
    QString m_dDataSQL;
    QString m_dcsDataSQL;
    QString m_mTableName;
    QString m_dTableName;
    QString m_dcsTableName;
    bool m_opNoViewRight = false;
    bool m_shown = false;
    bool m_reapplyingRights = false;
    TvxActions m_actions;
    QMenu *m_printMenu;
    const db::DataSet *m_reportDataSet = nullptr;
};

} // namespace tvx::frame
