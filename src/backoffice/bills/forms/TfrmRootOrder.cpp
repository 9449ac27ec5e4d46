/*
 * Drives a bill's window around one BillDocument, whose header, lines and colour/size rows are
 * shared by the editors, the grid and the reports. Opening, adding, copying, saving and changing
 * the audit state take the same path: the document or a bills routine does the work, BillOpened
 * lets the concrete bill prepare its rows, and SetsuiToolar sets the state, the actions and,
 * through showHeader, the editors and stamps. setBillKind creates the document, so it has to run
 * before IniForm or any operation that reads m_bill. Results are written to the user log under the
 * number shown in the bill number editor.
 */
#include "backoffice/bills/forms/TfrmRootOrder.h"

#include "backoffice/bills/rules/BillCopy.h"
#include "backoffice/bills/rules/lines/CostColumns.h"
#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/forms/data/GridExport.h"
#include "backoffice/frame/routines/printing/MoneyWords.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportData.h"
#include "shared/routines/DataSetRoutines.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

const QString OrderNoField = QStringLiteral("OrderNo");

// An empty header, a missing column and a null value all count as "not set", so callers need no
// test of their own; only the value 1 sets a flag.
bool headerFlag(const db::DataSet &header, const QString &field)
{
    return !header.isEmpty() && header.hasField(field) && header.value(0, field).toInt() == 1;
}

} // namespace

// Builds the controls only. The drill-down's bill number is taken from the context here but kept
// in m_openBillNo until IniForm, because there is no document before setBillKind.
TfrmRootOrder::TfrmRootOrder(QWidget *parent)
    : TfrmRootMDI(parent), m_toolbar(new QToolBar(this)), m_headerLayout(new QFormLayout),
      m_orderNo(nullptr), m_imgCheck(new QLabel(QStringLiteral("Audited"), this)),
      m_imgRed(new QLabel(QStringLiteral("Red copy"), this)), m_imgHasRed(new QLabel(QStringLiteral("Reversed"), this)),
      m_grid(new grid::DataGrid(this)), m_openBillNo(context().takeOpenBillNo())
{
    m_toolbar->setObjectName(QStringLiteral("suitbHead"));
    m_grid->setObjectName(QStringLiteral("dbgDetail"));
    auto *stamps = new QHBoxLayout;
    for (auto [stamp, name] : {std::pair{m_imgCheck, "imgCheck"}, std::pair{m_imgRed, "imgRed"}, std::pair{m_imgHasRed, "imgHasRed"}}) {
        stamp->setObjectName(QLatin1String(name));
        stamp->hide();
        stamps->addWidget(stamp);
    }
    stamps->addStretch();
    auto *pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setLayout(m_headerLayout);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(pnlMain);
    layout->addWidget(m_grid, 1);
    layout->addLayout(stamps);
    m_orderNo = addHeaderEditor(QStringLiteral("Bill No."), OrderNoField, true);
    m_orderNo->setObjectName(QStringLiteral("dbOrderNo"));
    addHeaderEditor(QStringLiteral("Bill Date"), QStringLiteral("OrderDate"), true);
    addHeaderEditor(QStringLiteral("Operator"), QStringLiteral("Operator"), true);
    buildToolbar();
    // The header's pop-up menu holds the bill operations, the reversal among them.
    pnlMain->setContextMenuPolicy(Qt::ActionsContextMenu);
    const TvxActions &a = tvxAction();
    pnlMain->addActions({a.bAdd, a.bEdit, a.bDeleteLine, a.bDeleteOrder, a.bCancel, a.bSave, a.bCheck, a.bUnCheck,
                         a.bRed, a.bQuery, a.bFirOrder, a.bPreOrder, a.bNextOrder, a.bLastOrder});
    // The key is read when the menu asks for it: DDataSQL gets its value in setBillKind, which
    // runs after this constructor.
    AddGridColumnMenu(*m_grid, this, [this] { return DDataSQL(); }, QStringLiteral("Set Columns"));
}

// The grid is a child widget and is freed by the QWidget base, after m_bill and its lines are
// gone, so it has to let go of them first.
TfrmRootOrder::~TfrmRootOrder() { m_grid->setDataSet(nullptr); }

// Copies the kind's keys and tables into the base, then replaces the document. The order matters
// twice: the fields of kind are read before it is moved into the document, and the grid drops the
// old lines before the assignment frees them.
void TfrmRootOrder::setBillKind(bills::BillKind kind)
{
    setModuleCName(kind.caption);
    setWindowTitle(kind.caption);
    setMDataSQL(kind.headerKey);
    setDDataSQL(kind.linesKey);
    setDCSDataSQL(kind.csKey);
    setMTableName(kind.headerTable);
    setDTableName(kind.linesTable);
    setDCSTableName(kind.csTable);
    m_grid->setDataSet(nullptr);
    m_bill = std::make_unique<bills::BillDocument>(DMFM().PADOConnetion1(), context(), std::move(kind));
    // Goes through the virtual method, so a concrete bill's override is the one that runs at the
    // time of the check.
    m_bill->validate = [this](bills::BillDocument &bill) { return ValidateBill(bill); };
    // A configured default that is gone lets the operator pick another one.
    m_bill->findDefault = [this](masterdata::LookupKind lookup, const QString &value, db::DataSet &found) {
        return masterdata::LookupOrPick(lookup, masterdata::LookupKeyField(lookup), value, QString(), found, this);
    };
    m_grid->setDataSet(&m_bill->lines);
    setFrDBDataSet1(&m_bill->lines);
}

Status TfrmRootOrder::ValidateBill(bills::BillDocument &) { return {}; }

bills::PostingHooks TfrmRootOrder::Postings() const { return {}; }

void TfrmRootOrder::BillOpened() {}

// Creates the editor, names it "db" plus the field, which is the name FocusOnFailure looks for,
// and lists it in m_editors so that showHeader fills it and switches its read-only state. It
// starts read-only until a state is set.
QLineEdit *TfrmRootOrder::addHeaderEditor(const QString &caption, const QString &field, bool alwaysReadOnly,
                                          QWidget *beside)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("db") + field);
    edit->setReadOnly(true);
    if (beside) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(beside);
        m_headerLayout->addRow(caption, row);
    } else {
        m_headerLayout->addRow(caption, edit);
    }
    m_editors.append({edit, field, alwaysReadOnly});
    // textEdited comes from typing only, not from setText, so showHeader can refill the editors
    // without writing the values back into the header or emitting headerFieldEdited.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString &text) {
        if (m_bill && !m_bill->header.isEmpty()) {
            // setValue takes no row number and writes to the current row, so the header's row is
            // made current first.
            m_bill->header.first();
            m_bill->header.setValue(field, text);
            emit headerFieldEdited(field, text);
        }
    });
    return edit;
}

void TfrmRootOrder::addHeaderRow(const QString &caption, QWidget *control) { m_headerLayout->addRow(caption, control); }

void TfrmRootOrder::buildToolbar()
{
    const TvxActions &a = tvxAction();
    // Gives a shared action its caption, shortcut and slot. An empty key leaves the shortcut as it
    // is, and button = false keeps the action off the toolbar.
    const auto put = [this](QAction *action, const QString &caption, const QString &key, auto run, bool button = true) {
        action->setText(caption);
        if (!key.isEmpty())
            action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, run);
        if (button)
            m_toolbar->addAction(action);
    };
    put(a.bAdd, QStringLiteral("Add"), QStringLiteral("Ctrl+A"), [this] { Add(); });
    put(a.bEdit, QStringLiteral("Modify"), QStringLiteral("Ctrl+E"), [this] { Modify(); });
    put(a.bDeleteLine, QStringLiteral("Del row"), QStringLiteral("Ctrl+D"), [this] { DeleteLine(); });
    put(a.bDeleteOrder, QStringLiteral("Del Bill"), QStringLiteral("Ctrl+Del"), [this] { DeleteOrder(); });
    put(a.bCancel, QStringLiteral("Cancel"), QStringLiteral("Ctrl+B"), [this] { Cancel(); });
    put(a.bSave, QStringLiteral("Save"), QStringLiteral("Ctrl+S"), [this] { Save(); });
    put(a.bCheck, QStringLiteral("Audit"), QStringLiteral("Ctrl+Alt+C"), [this] { Check(); });
    put(a.bUnCheck, QStringLiteral("Anti-audit"), QStringLiteral("Ctrl+Alt+U"), [this] { UnCheck(); });
    // Kept off the toolbar; the operator reaches it by the shortcut or the header's pop-up menu.
    put(a.bRed, QStringLiteral("Invalid"), QStringLiteral("Ctrl+Alt+R"), [this] { Red(); }, false);
    put(a.bCopy, QStringLiteral("拷贝单"), QString(), [this] { Copy(); });
    a.bCopy->setVisible(false);
    put(a.bQuery, QStringLiteral("Search"), QStringLiteral("Ctrl+Q"), [this] { QueryBills(); });
    put(a.bFirOrder, QStringLiteral("First bill"), QStringLiteral("Ctrl+Home"), [this] { Browse(bills::BrowseStep::First); });
    put(a.bPreOrder, QStringLiteral("Front"), QStringLiteral("Ctrl+PgUp"), [this] { Browse(bills::BrowseStep::Prior); });
    put(a.bNextOrder, QStringLiteral("Next"), QStringLiteral("Ctrl+PgDown"), [this] { Browse(bills::BrowseStep::Next); });
    put(a.bLastOrder, QStringLiteral("Last bill"), QStringLiteral("Ctrl+End"), [this] { Browse(bills::BrowseStep::Last); });
    a.bPrint->setText(QStringLiteral("Print"));
    a.bPrint->setMenu(suiPrintMenu());
    m_toolbar->addAction(a.bPrint);
    // A click on the button drops the print menu down at once instead of triggering the action.
    if (auto *print = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(a.bPrint)))
        print->setPopupMode(QToolButton::InstantPopup);
    put(a.bExport, QStringLiteral("Export"), QString(), [this] { Export(); });
    put(a.bQuit, QStringLiteral("Exit"), QString(), [this] { close(); });
}

// May run more than once: the grid, the footers and the first bill are set up on the first call
// only, so a later call does not replace the bill on screen.
void TfrmRootOrder::IniForm()
{
    TfrmRootMDI::IniForm();
    IniPrintMenu();
    if (!m_gridBuilt) {
        m_gridBuilt = true;
        initDbGrid(*m_grid, DDataSQL());
        updateFooters();
        // The exchange empties m_openBillNo, so the drill-down's number is used once. Without a
        // drill-down the number is empty and the window starts with no bill.
        OpenBill(std::exchange(m_openBillNo, QString()));
    }
}

// Returns false in every case, so that OpenBill can pass the result straight on; the callers that
// return nothing discard it.
bool TfrmRootOrder::openFailed(const Status &st)
{
    ShowErrorBox(QStringLiteral("The SQL sentence of the DD has solecism") + QStringLiteral("\n") + st.error());
    SetsuiToolar(Browsing);
    return false;
}

// BillOpened comes before SetsuiToolar, so that an override has prepared the rows by the time the
// actions and editors are set from them. After a failure BillOpened is not called.
bool TfrmRootOrder::OpenBill(const QString &orderNo)
{
    if (Status st = m_bill->open(orderNo); !st)
        return openFailed(st);
    BillOpened();
    SetsuiToolar(Browsing);
    return true;
}

void TfrmRootOrder::showHeader()
{
    const db::DataSet &header = m_bill->header;
    for (const HeaderEditor &e : m_editors) {
        const QVariant v = header.isEmpty() ? QVariant() : header.value(0, e.field);
        // A date with a time is cut to its day: 2024-03-05 14:30 shows as 2024-03-05. Other types
        // show their plain text, and a null or a missing header gives an empty editor.
        e.edit->setText(v.typeId() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate) : v.toString());
        e.edit->setReadOnly(e.alwaysReadOnly || m_state == Browsing);
    }
    // The stamps tell the stored bill's status; a bill being written has none yet.
    const bool browsing = m_state == Browsing;
    m_imgCheck->setVisible(browsing && headerFlag(header, QStringLiteral("CheckFlag")));
    m_imgRed->setVisible(browsing && headerFlag(header, QStringLiteral("RedFlag")));
    m_imgHasRed->setVisible(browsing && headerFlag(header, QStringLiteral("HasRed")));
}

// The one place that changes the window's state while it is open. Each step may overrule the one
// before: first the state, then the operator's rights, then, when browsing, the audit flags of the
// bill. A number outside the three states is ignored and changes nothing.
void TfrmRootOrder::SetsuiToolar(int state)
{
    if (state != Adding && state != Editing && state != Browsing)
        return;
    m_state = state;
    const bool writing = state != Browsing;
    const TvxActions &a = tvxAction();
    for (QAction *action : {a.bCancel, a.bSave, a.bDeleteLine})
        action->setEnabled(writing);
    for (QAction *action : {a.bAdd, a.bEdit, a.bDeleteOrder, a.bPrint, a.bQuery, a.bFirOrder, a.bPreOrder, a.bNextOrder,
                            a.bLastOrder, a.bCheck})
        action->setEnabled(!writing);
    // Off in each state at first; only applyAuditState turns them on, once it has seen that the
    // bill is audited.
    a.bRed->setEnabled(false);
    a.bUnCheck->setEnabled(false);
    m_grid->setReadOnly(!writing);
    // Sorting by the titles would reorder the rows being written.
    m_grid->setTitleSorting(!writing);
    // Rights come last: a state never enables what the operator may not do.
    for (QAction *action : {a.bAdd, a.bEdit, a.bDeleteOrder, a.bPrint, a.bCheck, a.bRed, a.bUnCheck}) {
        if (RightTag(action) == 0)
            action->setEnabled(false);
    }
    a.bExcel->setEnabled(RightTag(a.bExport) == 1);
    // A bill being written keeps the settings above; its flags are looked at again when the window
    // returns to browsing.
    if (!writing)
        applyAuditState();
    showHeader();
}

// Narrows the actions by the bill's flags and asks for the right again, since it sets them anew
// after the rights loop. With CheckFlag 1, RedFlag 0 and HasRed 0, modify, delete and audit go off
// while anti-audit and reversal go on. With RedFlag or HasRed at 1 as well, those two stay off.
// With no bill all five are off.
void TfrmRootOrder::applyAuditState()
{
    const TvxActions &a = tvxAction();
    const db::DataSet &header = m_bill->header;
    const bool stored = !header.isEmpty();
    const bool audited = headerFlag(header, QStringLiteral("CheckFlag"));
    const bool red = headerFlag(header, QStringLiteral("RedFlag")) || headerFlag(header, QStringLiteral("HasRed"));
    for (QAction *action : {a.bEdit, a.bDeleteOrder, a.bCheck})
        action->setEnabled(stored && !audited && RightTag(action) == 1);
    for (QAction *action : {a.bRed, a.bUnCheck})
        action->setEnabled(audited && !red && RightTag(action) == 1);
    // Comes after the loop above, which would otherwise enable the reversal for a kind of bill
    // that has none.
    if (!m_bill->kind().reversible)
        a.bRed->setEnabled(false);
}

// The first footer column carries the caption and the others are summed: for columns A, B and C, A
// shows "Total" while B and C show their sums. The old footers are cleared first, so a second call
// does not add to them.
void TfrmRootOrder::updateFooters()
{
    m_grid->clearFooters();
    const QStringList &columns = m_bill->kind().footerColumns;
    for (int i = 0; i < columns.size(); ++i) {
        if (i == 0)
            m_grid->setFooter(columns[i], grid::FooterKind::Text, QStringLiteral("Total"));
        else
            m_grid->setFooter(columns[i], grid::FooterKind::Sum);
    }
}

bool TfrmRootOrder::CanPrint()
{
    if (!m_bill->header.isEmpty())
        return true;
    ShowHintBox(QStringLiteral("No data can be printed!"));
    return false;
}

// The row count is taken before the blank rows go, because it is the size to pad back to: with 20
// rows shown and 3 filled, 3 are printed and the grid then has 20 again. A failure to delete or to
// pad is shown but does not stop the printing.
void TfrmRootOrder::PrintFromMenu(QAction *item)
{
    db::DataSet &lines = m_bill->lines;
    const int shownRows = lines.rowCount();
    if (Status st = DeleteBlankRows(lines, m_bill->kind().blankColumn); !st)
        ShowErrorBox(st.error());
    TfrmRootMDI::PrintFromMenu(item);
    // Back to what the window showed, the padding rows numbered on as before.
    if (Status st = PadDataSetRows(lines, shownRows); !st)
        ShowErrorBox(st.error());
}

void TfrmRootOrder::SetReportVariables(report::ReportData &report)
{
    TfrmRootMDI::SetReportVariables(report);
    report.addDataSet(QStringLiteral("frDBDataSet2"), &m_bill->colorSizes);
    report.addFunction(QStringLiteral("ChangeToCh"), ChangeToCh);
    // Costs print masked unless the operator may see them; an unreadable right masks them too.
    const auto mayViewCost = bills::MayViewCost(m_bill->connection(), m_bill->login());
    if (!mayViewCost)
        ShowErrorBox(mayViewCost.error());
    // The right may be read out only if the query succeeded, so the failure is tested first and
    // the || skips the second test.
    if (!mayViewCost || !*mayViewCost)
        report.maskFields(bills::CostColumns(), QString::fromLatin1(bills::MaskedCostText));
}

void TfrmRootOrder::QueryBills() {}

// Takes the number from the editor, not from the document, so the editor must still show the bill
// concerned. For that reason DeleteOrder logs before it opens another bill, and Save logs after
// SetsuiToolar has refreshed the header.
void TfrmRootOrder::logDone(bills::BillEvent event)
{
    WriteUserLog(context().CurrentUserName, bills::BillDoneLogText(event, ModuleCName(), m_orderNo->text()));
}

void TfrmRootOrder::logFailed(bills::BillEvent event, const QString &reason)
{
    WriteUserLog(context().CurrentUserName, bills::BillFailedLogText(event, ModuleCName(), m_orderNo->text(), reason));
}

// Starts an empty bill in the document and puts the window into the adding state. On failure the
// box is shown and the window goes back to browsing.
void TfrmRootOrder::Add()
{
    if (Status st = m_bill->startNew(); !st)
        return void(openFailed(st));
    BillOpened();
    SetsuiToolar(Adding);
}

// Edits the rows already loaded, without reading the bill again. With no bill open it does
// nothing.
void TfrmRootOrder::Modify()
{
    if (m_bill->header.isEmpty())
        return;
    // The lines are written in their own order, whatever the operator sorted them by.
    if (m_bill->lines.hasField(QStringLiteral("SerialNo")))
        m_bill->lines.sort({{QStringLiteral("SerialNo")}});
    SetsuiToolar(Editing);
}

// Goes back by opening the bill again rather than by undoing single changes. A bill that was never
// stored has nothing to reopen, so the window is left with no bill.
void TfrmRootOrder::Cancel() { OpenBill(m_bill->isStored() ? m_bill->orderNo() : QString()); }

void TfrmRootOrder::DeleteLine() { m_bill->removeCurrentLine(); }

// Leaves the adding or editing state only when the document was saved, so after a failure the
// operator can correct the bill and save again.
void TfrmRootOrder::Save()
{
    // Adding and editing are logged as different events, so the event is chosen while m_state
    // still tells them apart.
    const bills::BillEvent event = m_state == Adding ? bills::BillEvent::Add : bills::BillEvent::Modify;
    const Status saved = m_bill->save();
    if (!saved) {
        ShowErrorBox(saved.error());
        // Run after a failure as well, so that an override can prepare the lines again for further
        // writing; showHeader then refreshes the editors without changing the state.
        BillOpened();
        showHeader();
        logFailed(event, saved.error());
        return;
    }
    BillOpened();
    SetsuiToolar(Browsing);
    logDone(event);
}

void TfrmRootOrder::DeleteOrder()
{
    if (m_bill->header.isEmpty())
        return;
    // The last argument makes No the default answer, so a stray Enter does not delete the bill.
    if (ShowMessage({QStringLiteral("Hint"),
                     QStringLiteral("The bill deleted cannot be restored, Are you sure to delete the bill of document?"),
                     MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No})
        != MessageAnswer::Yes)
        return;
    // Kept from before the removal, so that the same bill can be opened again if it fails.
    const QString number = m_orderNo->text();
    const Status removed = m_bill->remove();
    if (!removed) {
        ShowErrorBox(removed.error());
        logFailed(bills::BillEvent::Delete, removed.error());
    } else {
        logDone(bills::BillEvent::Delete);
    }
    // A deleted bill leaves an empty window, a failed deletion shows the bill as it is stored.
    // This comes after the logging, since opening changes the number in the editor.
    OpenBill(removed ? QString() : number);
}

// The common end of audit, anti-audit and reversal. A failure gives a box and a log entry, a
// call-off gives neither, and in each case the rows are prepared again and the actions follow the
// new flags. Success is logged last, after the header was refreshed.
bool TfrmRootOrder::reportStateChange(bills::BillEvent event, const Status &done)
{
    // A change the operator called off is no failure to tell and no success to log.
    if (!done && !bills::WasCancelled(done)) {
        ShowErrorBox(done.error());
        logFailed(event, done.error());
    }
    BillOpened();
    SetsuiToolar(Browsing);
    if (done)
        logDone(event);
    return done.ok();
}

// Postings() is asked for at each call, so a concrete bill may build its hooks from its present
// state.
void TfrmRootOrder::Check() { reportStateChange(bills::BillEvent::Audit, bills::AuditBill(*m_bill, Postings())); }

void TfrmRootOrder::UnCheck() { reportStateChange(bills::BillEvent::UnAudit, bills::UnAuditBill(*m_bill, Postings())); }

// Asks before anything is touched; a No leaves the bill and the log alone.
void TfrmRootOrder::Red()
{
    if (!AskYesNo(QStringLiteral("Hint"),
                  QStringLiteral("Invailding the bill and create a new bill,are you sure to invaild it?")))
        return;
    reportStateChange(bills::BillEvent::Reverse, bills::InvalidateBill(*m_bill, Postings()));
}

// Puts the copy into the document as a new bill in the adding state, so it is logged as an added
// bill once it is saved.
void TfrmRootOrder::Copy()
{
    if (Status st = bills::CopyIntoNewBill(*m_bill); !st)
        return void(openFailed(st));
    BillOpened();
    SetsuiToolar(Adding);
}

// Searches from the number in the editor. An empty result means there is no bill that way: the
// bill on screen stays, and only the button of that direction goes off.
void TfrmRootOrder::Browse(bills::BrowseStep step)
{
    auto found = bills::BrowseBillNo(m_bill->connection(), MTableName(), m_orderNo->text(), step);
    if (!found)
        return void(openFailed(Status::failure(found.error())));
    const TvxActions &a = tvxAction();
    if (found->isEmpty()) {
        if (step == bills::BrowseStep::Next)
            a.bNextOrder->setEnabled(false);
        else if (step == bills::BrowseStep::Prior)
            a.bPreOrder->setEnabled(false);
        return;
    }
    if (!OpenBill(*found))
        return;
    // Past an end there is nothing to go on to; a step away from one opens that way again.
    a.bPreOrder->setEnabled(step != bills::BrowseStep::First);
    // Has to follow OpenBill, whose SetsuiToolar enables both directions. After "Last bill" Next
    // is off and Front is on; one step to the front then enables both.
    a.bNextOrder->setEnabled(step != bills::BrowseStep::Last);
}

void TfrmRootOrder::Export() { ExportGridAskingForFile(*m_grid, this); }

// Save is enabled only while a bill is being added or edited, so its state stands for "unsaved",
// whether or not something was typed. Ignoring the event keeps the window open.
void TfrmRootOrder::closeEvent(QCloseEvent *event)
{
    if (!OpNoViewRight() && tvxAction().bSave->isEnabled()) {
        if (!AskYesNo(QStringLiteral("hint"), QStringLiteral("The data haven't been saved .,are you sure to exit?"))) {
            event->ignore();
            return;
        }
        // Nothing of the unsaved bill stays behind.
        m_bill->header.cancel();
        m_bill->lines.cancel();
        m_bill->colorSizes.cancel();
    }
    // Set before the base handles the event, so that the window no longer counts as writing while
    // it closes.
    m_state = Browsing;
    TfrmRootMDI::closeEvent(event);
}

} // namespace tvx::frame
