/*
 * Builds the desktop page and fills it from the database behind DMFM(). IniForm writes one
 * starting period into both pairs of date inputs, then uses the same loaders that the two Search
 * buttons use later: fillMessages for the lists and openChart for the graph. A loader whose query
 * fails shows the error and ends that run. A click on a row of the notice, memo or pending list
 * takes the key from that row to drillDown, which passes a condition to the new window through the
 * shared login context. Windows opened this way are tracked in m_owned until the destructor closes
 * them.
 */
#include "backoffice/frame/forms/desk/TfrmMainDock.h"

#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/desk/DeskChart.h"
#include "backoffice/frame/forms/desk/DeskGroup.h"
#include "backoffice/frame/routines/common/InputChecks.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/desk/MainMenuModel.h"
#include "backoffice/frame/routines/desk/MenuVisibility.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "shared/routines/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// Marks the key of a birthday row in the notice list, where cards and notices share one key
// column. This relies on no notice number starting with the same characters.
const QString BirthdayPrefix = QStringLiteral("BH:");

QLineEdit *dateInput(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    edit->setMaximumWidth(110);
    return edit;
}

QPushButton *searchButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("Search"), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps Enter in a date input from pressing the button when the page sits inside a dialog.
    button->setAutoDefault(false);
    return button;
}

// "Start time", "End Time" and "Search" in one row.
QHBoxLayout *periodRow(QLineEdit *from, QLineEdit *to, QPushButton *search)
{
    // The row and its labels have no parent yet; they get one when the caller adds the row to a
    // layout already installed on a widget.
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Start time")));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("End Time")));
    row->addWidget(to);
    row->addWidget(search);
    row->addStretch();
    return row;
}

// A report-style list; the third column, when there is one, holds the entry's key unseen.
QTreeWidget *deskList(const char *name, int columns, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (columns > 2)
        list->setColumnHidden(2, true);
    return list;
}

// The list with its caption centred below it.
QWidget *captioned(QTreeWidget *list, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The list was created as a child of the desktop; from here on the box owns it.
    list->setParent(box);
    column->addWidget(list, 1);
    auto *label = new QLabel(caption, box);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return box;
}

// The list owns the new item, so clearing the list frees it. The texts fill the columns in order,
// so a key must come third to land in the hidden column.
void addRow(QTreeWidget *list, const QStringList &texts) { list->addTopLevelItem(new QTreeWidgetItem(texts)); }

// Empties the list and says in its tool tip why it stays empty, when it does.
void reset(QTreeWidget *list, const QString &unavailable = {})
{
    list->clear();
    // An empty text also removes the tool tip left by the previous load.
    list->setToolTip(unavailable);
}

// A null item gives an empty string, and so does a column without text, so the click handlers need
// only one test for "nothing to open".
QString key(const QTreeWidgetItem *item, int column)
{
    return item ? item->text(column) : QString();
}

} // namespace

// Creates the inputs and lists with the desktop as parent, then moves them into the two groups
// while the layouts are built. No data is read here; the lists stay empty until IniForm runs.
TfrmMainDock::TfrmMainDock(QWidget *parent)
    : TfrmRootMDI(parent), m_chartGroup(new DeskGroup(QStringLiteral("Daily turnover graph"), this)),
      m_messageGroup(new DeskGroup(QStringLiteral("System Messages"), this)),
      m_chartFrom(dateInput("dtSBeginDate", this)), m_chartTo(dateInput("dtSEndDate", this)),
      m_from(dateInput("dtBeginDate", this)), m_to(dateInput("dtEndDate", this)), m_chartPanel(new QWidget(this)),
      m_notices(deskList("cxListView2", 3, this)), m_memos(deskList("cxListView3", 3, this)),
      m_pending(deskList("cxListView9", 3, this)), m_totals(deskList("cxListView5", 2, this))
{
    setObjectName(QStringLiteral("frmMainDock"));
    setWindowTitle(QStringLiteral("Easy Desktop"));
    m_chartGroup->setObjectName(QStringLiteral("dxLayoutGroup2"));
    m_messageGroup->setObjectName(QStringLiteral("dxLayoutGroup3"));

    m_chartPanel->setObjectName(QStringLiteral("dbChartLine"));
    m_chartPanel->setMinimumHeight(240);
    auto *panelLayout = new QVBoxLayout(m_chartPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    QPushButton *chartSearch = searchButton("cxButton4", this);
    auto *chartBody = new QVBoxLayout(m_chartGroup->body());
    chartBody->addLayout(periodRow(m_chartFrom, m_chartTo, chartSearch));
    chartBody->addWidget(m_chartPanel, 1);

    m_totals->setColumnWidth(1, 60);
    // A tree's last column stretches by default, which would override the 60 pixels set for the
    // values; the label column takes the spare width instead.
    m_totals->header()->setStretchLastSection(false);
    m_totals->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    QPushButton *messageSearch = searchButton("cxButton5", this);
    auto *lists = new QHBoxLayout;
    lists->addWidget(captioned(m_notices, QStringLiteral("Notice Information"), m_messageGroup->body()), 3);
    lists->addWidget(captioned(m_memos, QStringLiteral("Personal memo"), m_messageGroup->body()), 3);
    lists->addWidget(captioned(m_pending, QStringLiteral("Pending receipt"), m_messageGroup->body()), 2);
    lists->addWidget(captioned(m_totals, QStringLiteral("Operation"), m_messageGroup->body()), 2);
    auto *messageBody = new QVBoxLayout(m_messageGroup->body());
    messageBody->addLayout(periodRow(m_from, m_to, messageSearch));
    messageBody->addLayout(lists, 1);
    m_messageGroup->body()->setMinimumHeight(220);

    // Needs no parent, because setWidget() below hands the page to the scroll area.
    auto *page = new QWidget;
    auto *groups = new QVBoxLayout(page);
    groups->addWidget(m_chartGroup, 1);
    groups->addWidget(m_messageGroup, 1);
    auto *scroll = new QScrollArea(this);
    // Lets the page follow the width of the scroll area. This matters because the horizontal
    // scroll bar is off, so nothing cut off at the right could be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    resize(960, 640);

    connect(chartSearch, &QPushButton::clicked, this, &TfrmMainDock::cxButton4Click);
    connect(messageSearch, &QPushButton::clicked, this, &TfrmMainDock::cxButton5Click);
    connect(m_notices, &QTreeWidget::itemClicked, this, &TfrmMainDock::cxListView2Click);
    connect(m_memos, &QTreeWidget::itemClicked, this, &TfrmMainDock::cxListView3Click);
    connect(m_pending, &QTreeWidget::itemClicked, this, &TfrmMainDock::cxListView9Click);
}

// Closes the windows opened from the lists. One that sits in an MDI sub-window is closed through
// that sub-window, so that no empty frame stays behind; any other is deleted directly.
TfrmMainDock::~TfrmMainDock()
{
    for (const QPointer<TfrmRoot> &window : std::as_const(m_owned)) {
        // The pointer has turned null if the window was destroyed earlier.
        if (!window)
            continue;
        auto *child = qobject_cast<TfrmRootMDI *>(window.data());
        if (child && child->subWindow())
            child->subWindow()->close();
        else
            delete window.data();
    }
}

// Entries of destroyed windows stay in m_owned as null pointers, so they are filtered out here.
QList<TfrmRoot *> TfrmMainDock::ownedWindows() const
{
    QList<TfrmRoot *> open;
    for (const QPointer<TfrmRoot> &window : m_owned)
        if (window)
            open.append(window.data());
    return open;
}

void TfrmMainDock::LoadUserRights() {}

void TfrmMainDock::IniForm()
{
    TfrmRootMDI::IniForm();
    if (!DMFM().hasConnection())
        return;
    // The period starts from the server's clock, so a wrong clock on the workstation does not
    // shift it.
    const Result<QDateTime> now = GetServerTime(DMFM().PADOConnetion1());
    if (!now) {
        ShowErrorBox(now.error());
        return;
    }
    const QDate today = now->date();
    // If today is the 20th, the period starts on the 5th.
    const QDate from = today.addDays(-15);
    for (QLineEdit *start : {m_chartFrom, m_from})
        start->setText(from.toString(DateFormat));
    for (QLineEdit *end : {m_chartTo, m_to})
        end->setText(today.toString(DateFormat));
    // A failed list has already shown its error, so the graph is not tried as well.
    if (!fillMessages(from, today))
        return;
    // Hiding the whole group also takes its Search button out of reach, so no sales are read
    // without the right. A failed rights check ends here too, since mayRight then returns false.
    if (!mayRight(QStringLiteral("SeeMonthMoney"))) {
        m_chartGroup->hide();
        return;
    }
    openChart(from, today);
}

// Tries to build the graph once. Afterwards either m_chart or the stored reason answers at the
// first test, so a module that failed to load is not tried again at each Search.
bool TfrmMainDock::ensureChart()
{
    if (m_chart || !m_chartUnavailable.isEmpty())
        return m_chart != nullptr;
    Result<DeskChart *> chart = CreateDeskChart(DeskChartModulePath(), m_chartPanel, DeskGroup::colour());
    if (!chart) {
        m_chartUnavailable = chart.error();
        m_chartPanel->setToolTip(m_chartUnavailable);
        return false;
    }
    m_chart = *chart;
    // Adding the graph's widget to the layout makes it a child of the panel.
    m_chartPanel->layout()->addWidget(m_chart->widget());
    return true;
}

// Turns m_sales into two lists of equal length, in which the label and the amount at the same
// index belong to the same day.
void TfrmMainDock::BindLineChart()
{
    if (!ensureChart())
        return;
    QStringList labels;
    QList<double> amounts;
    for (const DeskSalesDay &day : std::as_const(m_sales.rows)) {
        labels.append(day.day.toString(DateFormat));
        amounts.append(day.amount);
    }
    m_chart->plot(labels, amounts);
    // Shows why the sales are missing, or removes an older reason when the text is empty.
    m_chartPanel->setToolTip(m_sales.unavailable);
}

void TfrmMainDock::ClearLineChart()
{
    if (m_chart)
        m_chart->clear();
}

void TfrmMainDock::openChart(QDate from, QDate to)
{
    if (!DMFM().hasConnection())
        return;
    Result<DeskRows<DeskSalesDay>> sales = LoadDailySales(DMFM().PADOConnetion1(), from, to);
    if (!sales) {
        ShowErrorBox(sales.error());
        return;
    }
    // Replaced only after a successful read, so BindLineChart never draws from a failed one.
    m_sales = std::move(*sales);
    BindLineChart();
}

std::optional<std::pair<QDate, QDate>> TfrmMainDock::period(const QLineEdit *from, const QLineEdit *to) const
{
    const QDate begin = TextToDate(from->text());
    const QDate end = TextToDate(to->text());
    if (!begin.isValid() || !end.isValid()) {
        ShowHintBox(QStringLiteral("Please select the start and end dates！"));
        return std::nullopt;
    }
    return std::pair(begin, end);
}

void TfrmMainDock::cxButton4Click()
{
    const auto dates = period(m_chartFrom, m_chartTo);
    if (!dates)
        return;
    // Cleared before the read, so that a failed query does not leave the old graph standing under
    // the new dates.
    ClearLineChart();
    openChart(dates->first, dates->second);
}

void TfrmMainDock::cxButton5Click()
{
    // The result can be ignored, because the loaders show their own errors.
    if (const auto dates = period(m_from, m_to))
        fillMessages(dates->first, dates->second);
}

bool TfrmMainDock::fillMessages(QDate from, QDate to)
{
    if (!DMFM().hasConnection())
        return false;
    // The first failure stops the chain, so the operator gets one error box, and the lists further
    // on keep the rows of the previous search.
    if (!fillMemos(from, to) || !fillNotices(from, to) || !fillPendingBills(from, to))
        return false;
    // Without the right the totals are skipped and the load still counts as complete. A failed
    // rights check has the same effect, so IniForm then still goes on to the graph.
    return !mayRight(QStringLiteral("SeeShopMoney")) || fillTotals(from, to);
}

bool TfrmMainDock::fillMemos(QDate from, QDate to)
{
    // Emptied before the query, so that after a failure no rows of another period remain.
    reset(m_memos);
    const auto memos = LoadDeskMemos(DMFM().PADOConnetion1(), context().CurrentUserNo, from, to);
    if (!memos) {
        ShowErrorBox(memos.error());
        return false;
    }
    for (const DeskMemo &memo : *memos)
        addRow(m_memos, {memo.executeAt.date().toString(DateFormat), memo.content, memo.no});
    return true;
}

// Fills one list from two sources: first the notices of the period, then the birthdays. If the
// birthday part fails, the notices already added stay in the list although the result is false.
bool TfrmMainDock::fillNotices(QDate from, QDate to)
{
    reset(m_notices);
    db::Connection &connection = DMFM().PADOConnetion1();
    const auto notices = LoadDeskNotices(connection, from, to);
    if (!notices) {
        ShowErrorBox(notices.error());
        return false;
    }
    for (const DeskNotice &notice : *notices)
        addRow(m_notices, {notice.publisher, notice.subject, notice.no});
    // Birthdays are counted from the server's current date and not from the chosen period, so
    // searching an older period still shows the birthdays near today.
    const Result<QDateTime> now = GetServerTime(connection);
    if (!now) {
        ShowErrorBox(now.error());
        return false;
    }
    const auto birthdays = LoadDeskBirthdays(connection, now->date(), context().AlarmBeforeDay);
    if (!birthdays) {
        ShowErrorBox(birthdays.error());
        return false;
    }
    m_notices->setToolTip(birthdays->unavailable);
    for (const DeskBirthday &card : birthdays->rows)
        addRow(m_notices, {QStringLiteral("Birthday:") + card.holderName, card.birthDate.toString(QStringLiteral("yy-MM-dd")),
                           BirthdayPrefix + card.cardsCode});
    return true;
}

bool TfrmMainDock::fillPendingBills(QDate from, QDate to)
{
    reset(m_pending);
    const auto pending = LoadPendingBills(DMFM().PADOConnetion1(), from, to);
    if (!pending) {
        ShowErrorBox(pending.error());
        return false;
    }
    m_pending->setToolTip(pending->unavailable);
    // The key column stays empty here; cxListView9Click uses the order type in the first column as
    // its key.
    for (const DeskPendingBills &bills : pending->rows)
        addRow(m_pending, {bills.orderType, QStringLiteral("(%1)").arg(bills.count), QString()});
    return true;
}

bool TfrmMainDock::fillTotals(QDate from, QDate to)
{
    reset(m_totals);
    MainMenuModel menu;
    // The menu model serves only as an argument for VersionPrc; the entry "NQT" of the result
    // decides the frontDesk argument of the query below.
    const bool frontDesk = VersionPrc(menu, context()).value(QStringLiteral("NQT"));
    const auto totals = LoadOperationTotals(DMFM().PADOConnetion1(), from, to, frontDesk);
    if (!totals) {
        ShowErrorBox(totals.error());
        return false;
    }
    m_totals->setToolTip(totals->unavailable);
    // This list has two columns, thus no hidden key, and its rows open nothing when clicked.
    for (const DeskTotal &total : totals->rows)
        addRow(m_totals, {total.label, total.value});
    return true;
}

// Treats a check that could not be made as a refusal, after showing the error, so a money panel is
// never filled on an unknown answer.
bool TfrmMainDock::mayRight(const QString &pseudoModule)
{
    const Result<bool> granted = CheckModuleRight(DMFM().PADOConnetion1(), context(), pseudoModule);
    if (!granted) {
        ShowErrorBox(granted.error());
        return false;
    }
    return *granted;
}

void TfrmMainDock::cxListView2Click(QTreeWidgetItem *item)
{
    const QString no = key(item, 2);
    if (no.isEmpty())
        return;
    // The prefix chooses the window and is cut off before the code is used: "BH:1001" opens the
    // card "1001", while "1001" opens the notice of that number.
    if (no.startsWith(BirthdayPrefix))
        drillDown(QStringLiteral("TfrmCardsInfo"), MemberCardDrillDown(no.mid(BirthdayPrefix.size())));
    else
        drillDown(QStringLiteral("TfrmAfficheInfo"), NoticeDrillDown(no));
}

void TfrmMainDock::cxListView3Click(QTreeWidgetItem *item)
{
    const QString no = key(item, 2);
    if (!no.isEmpty())
        drillDown(QStringLiteral("TfrmFZMemory"), MemoDrillDown(no));
}

void TfrmMainDock::cxListView9Click(QTreeWidgetItem *item)
{
    // The visible text is the key here, so changing how the order type is shown in the list would
    // also change the condition.
    const QString orderType = key(item, 0);
    if (!orderType.isEmpty())
        drillDown(QStringLiteral("TfrmQryAllOrderMsg"), PendingBillDrillDown(orderType));
}

void TfrmMainDock::drillDown(const QString &className, const SqlCondition &condition)
{
    // Closed before the new condition is set, so that the old window does not close with a foreign
    // condition in the shared context.
    if (QWidget *open = FindOpenForm(TfrmRoot::ModuleNoOfClass(className)))
        open->close();
    LoginContext &login = context();
    // The condition travels through the login context and not as an argument, so it must be in
    // place before OpenModuleWindow runs.
    login.DrillDownWhere = condition;
    // Drops any explanation left from an earlier drill-down, which would not fit this condition.
    login.DrillDownExplain.clear();
    // Null when the desktop is not in an MDI sub-window, for instance when it is embedded in a
    // page.
    QMdiArea *area = subWindow() ? subWindow()->mdiArea() : nullptr;
    TfrmRoot *window = OpenModuleWindow(className, OpenMode::NewEachTime, area, this);
    // A window that did not take the condition must not hand it to the next one.
    login.DrillDownWhere = {};
    // Remembered for ownedWindows() and the destructor; a null result means there is nothing to
    // track.
    if (window)
        m_owned.append(window);
}

} // namespace tvx::frame
