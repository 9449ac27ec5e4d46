/*
 * Lists the operation log and lets the operator narrow or clear it. The first permitted show calls
 * reload(), which reads with the filter of the last accepted search, or everything while there is
 * none, and gives the result to present(). search() only replaces m_filter and clearLog() only
 * clears, and both then go through reload(), so the list is always filled the same way. The grid
 * shows m_log throughout; present() exchanges its contents.
 */
#include "backoffice/frame/forms/admin/TfrmSystemLog.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The earliest date of an editor stands for no date.
const QDate NoDate(1900, 1, 1);

QDateEdit *dateEditor(const char *objectName, QWidget *parent)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setMinimumDate(NoDate);
    // Qt shows this text in place of the minimum date, so an editor standing at NoDate looks
    // blank. It is a space because an empty text would switch the feature off.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(QDate::currentDate());
    return e;
}

QLineEdit *textEditor(const char *objectName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    return e;
}

// Turns the blank state into a null date that isValid() rejects: 1900-01-01 gives QDate(), while
// 1900-01-02 is passed on as it is.
QDate dateOf(const QDateEdit *editor) { return editor->date() == NoDate ? QDate() : editor->date(); }

} // namespace

TfrmSystemLog::TfrmSystemLog(QWidget *parent)
    : TfrmRootSui(parent), m_from(dateEditor("dtpDateFrom", this)), m_to(dateEditor("dtpDateTo", this)),
      m_computer(textEditor("edtComputer", this)), m_explain(textEditor("edtExplain", this)),
      m_userName(textEditor("edtUserName", this)), m_grid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Operator log"));
    m_grid->setObjectName(QStringLiteral("dbgLog"));
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    m_grid->setFindDialog(true);
    m_grid->setColumns({{QStringLiteral("ActionDate"), QStringLiteral("Time"), 135},
                        {QStringLiteral("Computer"), QStringLiteral("Computer name"), 115},
                        {QStringLiteral("UserNo"), QStringLiteral("User name"), 110},
                        {QStringLiteral("ActionContent"), QStringLiteral("Explain"), 500}});
    m_grid->setDataSet(&m_log);

    QPushButton *searchButton = DialogButton(QStringLiteral("Search"), "btnSearch", this);
    QPushButton *clearButton = DialogButton(QStringLiteral("Clear log"), "btnClear", this);
    connect(searchButton, &QPushButton::clicked, this, &TfrmSystemLog::search);
    connect(clearButton, &QPushButton::clicked, this, &TfrmSystemLog::clearLog);

    auto *filter = new QHBoxLayout;
    const auto add = [filter, this](const QString &caption, QWidget *editor) {
        filter->addWidget(new QLabel(caption, this));
        filter->addWidget(editor);
    };
    add(QStringLiteral("Date"), m_from);
    add(QStringLiteral("To"), m_to);
    add(QStringLiteral("Computer name"), m_computer);
    add(QStringLiteral("Explain"), m_explain);
    add(QStringLiteral("User Name"), m_userName);
    filter->addWidget(searchButton);
    filter->addStretch();
    filter->addWidget(clearButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    resize(960, 560);
}

// m_log is destroyed before the base class deletes the child grid, so the grid has to let go of it
// here.
TfrmSystemLog::~TfrmSystemLog() { m_grid->setDataSet(nullptr); }

void TfrmSystemLog::showEvent(QShowEvent *event)
{
    TfrmRootSui::showEvent(event);
    // Later shows stop at m_opened and keep the list as it is. When the right is refused the flag
    // stays false, so the next show asks again.
    if (m_opened || OpNoViewRight())
        return;
    m_opened = true;
    reload();
}

void TfrmSystemLog::reload()
{
    if (!DMFM().hasConnection())
        return;
    const db::Connection &connection = DMFM().PADOConnetion1();
    // Typing in the editors has no effect here: only a filter that search() has accepted counts.
    present(m_filter ? SearchUserLog(connection, *m_filter) : OpenUserLog(connection));
}

void TfrmSystemLog::present(Result<db::DataSet> entries)
{
    // On a failed read the previous entries stay in the list.
    if (!entries) {
        ShowErrorBox(entries.error());
        return;
    }
    // The operator's sort marks stay over a new search.
    const QList<db::DataSet::SortKey> sort = m_log.sortKeys();
    m_log = std::move(*entries);
    m_log.sort(sort);
    m_log.first();
}

void TfrmSystemLog::search()
{
    const UserLogFilter filter{dateOf(m_from), dateOf(m_to), m_computer->text(), m_explain->text(),
                               m_userName->text()};
    // Both days are required, though both editors start at today. A refused search returns before
    // m_filter is set, so later reloads still use the previous one.
    if (!filter.from.isValid() || !filter.to.isValid()) {
        ShowHintBox(QStringLiteral("Plear choose the beginning date!"));
        return;
    }
    m_filter = filter;
    reload();
}

void TfrmSystemLog::clearLog()
{
    if (!DMFM().hasConnection())
        return;
    // m_log is passed along because the clearing concerns the entries now listed, not the whole
    // log.
    if (const auto cleared = ClearUserLog(DMFM().PADOConnetion1(), context(), m_log); !cleared) {
        ShowHintBox(cleared.error());
        return;
    }
    // Reads again under the same filter, so the list shows what the log holds after the clearing.
    reload();
}

} // namespace tvx::frame
