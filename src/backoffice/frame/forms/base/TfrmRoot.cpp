/*
 * Gives module windows their life cycle: showEvent runs FormShow, which loads the rights,
 * initialises the window and logs the entry, and done runs FormClose, which logs the exit; m_shown
 * pairs the two. Key presses arrive through one application filter that passes them to FormKeyDown
 * of the nearest window. Rights sit on the actions as enabled state plus a tag, and
 * m_opNoViewRight records a refusal, which closes the window and suppresses the exit row. Printing
 * goes from a menu item through PrintFromMenu to PrintReport or DesignReports, which both fill
 * their data through SetReportVariables.
 */
#include "backoffice/frame/forms/base/TfrmRoot.h"

#include "backoffice/frame/forms/base/LogFailureBox.h"
#include "backoffice/frame/forms/print/ReportOutput.h"
#include "backoffice/frame/forms/print/TfrmReportDesign.h"
#include "backoffice/frame/forms/query/ShowFilterDialog.h"

#include "backoffice/frame/routines/desk/OperationLog.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/printing/ReportTemplates.h"
#include "backoffice/frame/routines/rights/ModuleRights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/report/ReportData.h"
#include "shared/routines/MessageBoxes.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>

namespace tvx::frame {

namespace {

const char *const TagProperty = "Tag";
const char *const KeepsEnterProperty = "KeepsEnter";

template <typename T>
bool is(const QWidget *w)
{
    return qobject_cast<const T *>(w) != nullptr;
}

bool isMemo(const QWidget *w) { return is<QPlainTextEdit>(w) || is<QTextEdit>(w); }

// A control of a grid or list that edits one cell: keys belong to the editor.
bool isCellEditor(const QWidget *focus, const QWidget *form)
{
    // The walk starts at the parent, so a grid that has the focus itself does not count as an
    // editor.
    for (const QWidget *w = focus ? focus->parentWidget() : nullptr; w && w != form; w = w->parentWidget())
        if (is<QAbstractItemView>(w))
            return true;
    return false;
}

bool keepsEnter(const QWidget *focus)
{
    return isMemo(focus) || is<QTableView>(focus) || is<QTreeView>(focus)
           || (focus && focus->property(KeepsEnterProperty).toBool());
}

// Up and Down stay with a control while they have a meaning there; at the first or last
// row of a grid or list they leave it.
bool keepsArrow(QWidget *focus, const QKeyEvent *event)
{
    const bool up = event->key() == Qt::Key_Up;
    if (isMemo(focus) || is<QTreeView>(focus))
        return true;
    // Alt with an arrow opens the drop-down list, and an open list needs the arrows to move its
    // choice.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return (event->modifiers() & Qt::AltModifier) || combo->view()->isVisible();
    if (auto *view = qobject_cast<QAbstractItemView *>(focus)) {
        const int row = view->currentIndex().row();
        const int last = view->model() ? view->model()->rowCount(view->rootIndex()) - 1 : -1;
        // QTableWidget is also a QTableView, so it has to be tested before the plain table below.
        // With five rows, Up leaves at row 0 and Down at row 4; with no current row (-1) both
        // leave.
        if (is<QTableWidget>(focus) || is<QListView>(focus))
            return up ? row > 0 : row >= 0 && row < last;
        // Down stays with a plain table view even on its last row; only Up leaves, from the first
        // row.
        if (is<QTableView>(focus))
            return up ? row > 0 : true;
    }
    return false;
}

} // namespace

// Keys reach the window before its controls: one application-wide filter hands each key
// press of a focused control to the nearest window of the family that holds it.
class TfrmRoot::KeyPreview : public QObject {
public:
    explicit KeyPreview(QObject *parent) : QObject(parent) {}

    static void install()
    {
        // The filter is installed once, by the first window built while an application object
        // exists, and belongs to that object.
        static KeyPreview *preview = nullptr;
        if (!preview && qApp) {
            preview = new KeyPreview(qApp);
            qApp->installEventFilter(preview);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *focus = static_cast<QWidget *>(watched);
        // Qt offers a key to the parents of a control that ignored it; only the first
        // delivery, to the focused control, is previewed.
        if (focus != QApplication::focusWidget())
            return false;
        for (QWidget *w = focus; w; w = w->parentWidget()) {
            // The innermost window of the family wins, and its answer decides whether the control
            // still sees the key: true stops the event here.
            if (auto *form = qobject_cast<TfrmRoot *>(w))
                return form->FormKeyDown(static_cast<QKeyEvent *>(event), focus);
            if (w->isWindow())
                return false;  // a pop-up or another window in between
        }
        return false;
    }
};

TfrmRoot::TfrmRoot(QWidget *parent) : QDialog(parent), m_printMenu(new QMenu(this))
{
    m_printMenu->setObjectName(QStringLiteral("suiPrintMenu"));
    KeyPreview::install();
    // Each action is a direct child named like its field, which is how setRight finds it. It
    // starts enabled with tag 0. The shortcut context limits a shortcut to the window that has the
    // focus, so several open windows can use the same keys without clashing.
    const auto make = [this](QAction *&action, const char *name, const QString &caption = {}) {
        action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setProperty(TagProperty, 0);
        addAction(action);
    };
    TvxActions &a = m_actions;
    make(a.bAdd, "bAdd");
    make(a.bEdit, "bEdit");
    make(a.bDeleteLine, "bDeleteLine");
    make(a.bDeleteOrder, "bDeleteOrder");
    make(a.bSave, "bSave");
    make(a.bCancel, "bCancel");
    make(a.bPrint, "bPrint");
    make(a.bExport, "bExport");
    make(a.bExcel, "bExcel");
    make(a.bRed, "bRed");
    make(a.bCheck, "bCheck");
    make(a.bQuit, "bQuit");
    make(a.bQuery, "bQuery");
    make(a.bCopy, "bCopy");
    make(a.bOtherA, "bOtherA");
    make(a.bOtherB, "bOtherB");
    make(a.bOtherC, "bOtherC");
    make(a.bOtherD, "bOtherD");
    make(a.bFirOrder, "bFirOrder", QStringLiteral("第一单"));
    make(a.bLastOrder, "bLastOrder", QStringLiteral("最后单"));
    make(a.bPreOrder, "bPreOrder", QStringLiteral("上一单"));
    make(a.bNextOrder, "bNextOrder", QStringLiteral("下一单"));
    make(a.bUnCheck, "bUnCheck", QStringLiteral("反审核"));
}

TfrmRoot::~TfrmRoot() = default;

QString TfrmRoot::ModuleNo() const
{
    // metaObject() is virtual and gives the most derived class only once construction is over;
    // called in a base constructor, this would yield the key of the base.
    return m_moduleNo.isEmpty() ? ModuleNoOfClass(ClassNameOf(*metaObject())) : m_moduleNo;
}

QString TfrmRoot::ModuleNoOfClass(const QString &className)
{
    return className.startsWith(u'T') ? className.mid(1) : className;
}

QString TfrmRoot::ClassNameOf(const QMetaObject &metaObject)
{
    // Qt reports the name with its namespace: in "tvx::frame::TfrmRoot" the last "::" is at 10, so
    // the result starts at 12.
    const QString name = QString::fromLatin1(metaObject.className());
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

int TfrmRoot::RightTag(const QAction *action) { return action->property(TagProperty).toInt(); }

void TfrmRoot::setRight(const QString &actionName, bool held)
{
    // Only direct children are searched, so an action of the same name in a nested window is left
    // alone. The name must belong to an action parented to this window.
    auto *action = findChild<QAction *>(actionName, Qt::FindDirectChildrenOnly);
    action->setEnabled(held);
    action->setProperty(TagProperty, held ? 1 : 0);
}

void TfrmRoot::LoadUserRights()
{
    m_opNoViewRight = false;
    const LoginContext &login = context();
    const QString moduleNo = ModuleNo();
    if (!RightsApply(login, moduleNo))
        return;
    // All rights are taken away before anything can fail, so each early return below leaves these
    // actions disabled.
    for (const QString &name : RightsBearingActions())
        setRight(name, false);
    if (!DMFM().hasConnection()) {
        refuseView(QStringLiteral("There is no connection to the account book."), true);
        return;
    }
    const Result<ModuleRights> rights = LoadModuleRights(DMFM().PADOConnetion1(), login, moduleNo);
    if (!rights) {
        refuseView(rights.error(), true);
        return;
    }
    if (!rights->viewRight) {
        refuseView(QStringLiteral("You are not authorized to use this function!"), false);
        return;
    }
    for (const QString &name : rights->grantedActions)
        setRight(name, true);
}

// The flag keeps refuseView from queuing a close of its own. A refusal and a failure to load the
// rights both set m_opNoViewRight, so both close the window here.
void TfrmRoot::ReapplyUserRights()
{
    m_reapplyingRights = true;
    LoadUserRights();
    m_reapplyingRights = false;
    if (m_opNoViewRight)
        close();
}

// The window is shown already; the message and the close come from the event loop, after
// the show steps have finished, and the close writes no exit entry. A window whose rights
// are applied again closes in ReapplyUserRights; only a failure is worth a message there.
void TfrmRoot::refuseView(const QString &reason, bool isError)
{
    m_opNoViewRight = true;
    if (m_reapplyingRights) {
        if (isError)
            ShowErrorBox(reason);
        return;
    }
    // The window is the context of the queued call, so the call is dropped if the window is
    // destroyed first. The reason is captured by value because the caller's string is gone by
    // then.
    QMetaObject::invokeMethod(
        this,
        [this, reason, isError] {
            if (isError)
                ShowErrorBox(reason);
            else
                ShowHintBox(reason);
            close();
        },
        Qt::QueuedConnection);
}

void TfrmRoot::IniForm() {}

void TfrmRoot::WriteUserLog(const QString &userName, const QString &content)
{
    // The frame:: qualifier is needed: inside the class the plain name finds this member, not the
    // function that writes the row.
    WriteWindowLog([&](db::Connection &connection) { return frame::WriteUserLog(connection, userName, content); });
}

// The search goes through nested containers too. Spin boxes keep their values, since their text
// fields are skipped and nothing else here touches them.
void TfrmRoot::ClearEditors()
{
    const auto owned = [](const QWidget *w) {
        // the text fields inside combo and spin boxes belong to those controls
        const QWidget *p = w->parentWidget();
        return !(is<QComboBox>(p) || is<QAbstractSpinBox>(p));
    };
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (owned(edit))
            edit->clear();
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>())
        memo->clear();
    for (QTextEdit *memo : findChildren<QTextEdit *>())
        memo->clear();
    // This removes the entries of the combo box, not just the choice, so a window that needs them
    // must fill them again.
    for (QComboBox *combo : findChildren<QComboBox *>())
        combo->clear();
    for (QListView *list : findChildren<QListView *>()) {
        // A QListWidget owns its rows and loses them; another list view shows a model, which stays
        // untouched while the selection goes.
        if (auto *items = qobject_cast<QListWidget *>(list))
            items->clear();
        else
            list->clearSelection();
    }
}

void TfrmRoot::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window shows it again without a new opening.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmRoot::FormShow()
{
    // Rights come first so that IniForm can build on them. IniForm runs even after a refusal,
    // because the close is only queued, so an override must cope with OpNoViewRight() being true.
    LoadUserRights();
    IniForm();
    if (IsUnloggedModule(ModuleNo()))
        return;
    WriteWindowLog([this](db::Connection &connection) {
        return WriteModuleEntryLog(connection, windowTitle(), ModuleNo(), context().CurrentUserName);
    });
}

void TfrmRoot::done(int result)
{
    // close() on a visible dialog also ends up here, through reject(). The flag is cleared before
    // the log is written, so a repeated done() adds no second exit row, and the next show counts
    // as a new opening.
    if (m_shown) {
        m_shown = false;
        FormClose();
    }
    QDialog::done(result);
}

void TfrmRoot::FormClose()
{
    if (IsUnloggedModule(ModuleNo()) || m_opNoViewRight)
        return;
    // The caption is stored, so later closes of the same window log this name even if the caption
    // has changed since.
    if (m_moduleCName.isEmpty())
        m_moduleCName = windowTitle();
    WriteUserLog(context().CurrentUserName, ExitModuleLogText(m_moduleCName));
}

bool TfrmRoot::FormKeyDown(QKeyEvent *event, QWidget *focus)
{
    // Inside a cell editor Enter, Esc and the arrows must reach the grid's own handling; otherwise
    // Esc would close the whole window instead of ending the edit.
    if (isCellEditor(focus, this))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (keepsEnter(focus))
            return false;
        focusNextPrevChild(true);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (keepsArrow(focus, event))
            return false;
        // Down moves the focus forward and Up moves it back, in tab order.
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}

void TfrmRoot::KeepEnter(QWidget *control) { control->setProperty(KeepsEnterProperty, true); }

void TfrmRoot::keyPressEvent(QKeyEvent *event)
{
    // QDialog would click the default button on Enter. Accepting the event here also keeps it from
    // travelling on to the parent widgets.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmRoot::IniPrintMenu()
{
    // Clearing first means that a lost connection or a failed load leaves an empty menu rather
    // than outdated templates. It also deletes the old items, together with their connections.
    m_printMenu->clear();
    if (!DMFM().hasConnection())
        return;
    const auto entries = LoadPrintMenu(DMFM().PADOConnetion1(), ModuleNo());
    if (!entries) {
        ShowErrorBox(entries.error());
        return;
    }
    for (const PrintMenuEntry &entry : *entries) {
        if (entry.isSeparator()) {
            m_printMenu->addSeparator();
            continue;
        }
        QAction *item = m_printMenu->addAction(entry.caption);
        item->setObjectName(entry.name);
        connect(item, &QAction::triggered, this, [this, item] { PrintFromMenu(item); });
    }
}

void TfrmRoot::SetReportVariables(report::ReportData &report)
{
    report.setVariable(QStringLiteral("操作员"), report::ReportData::quotedText(context().CurrentUserName));
}

bool TfrmRoot::CanPrint() { return false; }

void TfrmRoot::PrintFromMenu(QAction *item)
{
    if (!CanPrint())
        return;
    // The item's name is "Pm" followed by the template's number.
    const QString name = item->objectName();
    // An item named "Pm12" prints template 12; a name without a number after its second character
    // gives 0. The item must not be used after DesignReports, which rebuilds the menu and so
    // deletes it.
    if (name == QLatin1String("Designer"))
        DesignReports();
    else
        PrintReport(name.mid(2).toInt());
}

void TfrmRoot::PrintReport(int reportNo)
{
    if (!DMFM().hasConnection())
        return;
    const auto stored = LoadStoredReport(DMFM().PADOConnetion1(), reportNo);
    if (!stored) {
        ShowErrorBox(stored.error());
        return;
    }
    report::ReportData data;
    data.setTitle(stored->row.reportName);
    if (m_reportDataSet)
        data.addDataSet(QStringLiteral("frDBDataSet1"), m_reportDataSet);
    // The variables are set before ReportDataOpened, so that hook runs last before the output. The
    // early returns above come before it, so each ReportDataOpened is matched by one
    // ReportDataClosed.
    SetReportVariables(data);
    ReportDataOpened(stored->report);
    OutputReport(this, stored->report, data, context().PrintPrivew);
    ReportDataClosed();
}

void TfrmRoot::ReportDataOpened(const report::ReportTemplate &) {}

void TfrmRoot::ReportDataClosed() {}

void TfrmRoot::DesignReports()
{
    report::ReportData data;
    if (m_reportDataSet)
        data.addDataSet(QStringLiteral("frDBDataSet1"), m_reportDataSet);
    SetReportVariables(data);
    {
        // The block destroys the manager before the menu is rebuilt, while the report data,
        // declared outside it, outlives the manager that was given it.
        TfrmReportDesign manager(this);
        manager.setPrintModule(ModuleNo());
        manager.setReportData(data);
        manager.exec();
    }
    IniPrintMenu();
}

bool TfrmRoot::ShowFilterDialog(SqlCondition &where, QString &explain)
{
    // Passing dtsQuery itself lets the condition rows outlast the dialog; frame:: is again needed
    // to get past the member of the same name.
    return frame::ShowFilterDialog(*this, dtsQuery, where, explain);
}

} // namespace tvx::frame
