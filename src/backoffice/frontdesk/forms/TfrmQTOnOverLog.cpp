/*
 * Shows the cashiers' shift records in a read-only grid, narrowed by two date ranges, shop and
 * cashier. IniForm opens the list without a filter and Search builds a condition from the boxes;
 * both end in open(), which puts the condition into the shift log statement and runs it. The grid
 * is tied once to m_records, and later queries only replace the content of that object.
 */
#include "backoffice/frontdesk/forms/TfrmQTOnOverLog.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frontdesk/forms/OptionalDateBox.h"
#include "backoffice/frontdesk/rules/ShiftLog.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frontdesk {

TfrmQTOnOverLog::TfrmQTOnOverLog(QWidget *parent)
    : TfrmRootSui(parent), m_onFrom(optionalDateBox("dteOnFrom", this)), m_onTo(optionalDateBox("dteOnTo", this)),
      m_overFrom(optionalDateBox("dteOverFrom", this)), m_overTo(optionalDateBox("dteOverTo", this)),
      m_shop(new QLineEdit(this)), m_cashier(new QLineEdit(this)), m_grid(new grid::DataGrid(this))
{
    setWindowTitle(QStringLiteral("Cashier Log"));
    m_shop->setObjectName(QStringLiteral("edtShopName"));
    m_cashier->setObjectName(QStringLiteral("edtCashierName"));
    m_grid->setObjectName(QStringLiteral("dbgLog"));
    m_grid->setReadOnly(true);
    auto *search = new QPushButton(QStringLiteral("Search"), this);
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &TfrmQTOnOverLog::Search);

    auto *panel = new QGridLayout;
    const auto label = [this](const char *text) { return new QLabel(QLatin1String(text), this); };
    panel->addWidget(label("Take over Date from"), 0, 0);
    panel->addWidget(m_onFrom, 0, 1);
    panel->addWidget(label("To"), 0, 2);
    panel->addWidget(m_onTo, 0, 3);
    panel->addWidget(label("Shop Name"), 0, 4);
    panel->addWidget(m_shop, 0, 5);
    panel->addWidget(label("Hand over date from"), 1, 0);
    panel->addWidget(m_overFrom, 1, 1);
    panel->addWidget(label("To"), 1, 2);
    panel->addWidget(m_overTo, 1, 3);
    panel->addWidget(label("Cashier Name"), 1, 4);
    panel->addWidget(m_cashier, 1, 5);
    // The button spans both filter rows, as it applies to all six boxes at once.
    panel->addWidget(search, 0, 6, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(m_grid, 1);

    // The first name of each pair has to match a column of the shift log query, the second is the
    // heading; the grid shows them in this order.
    const QList<std::pair<const char *, const char *>> columns{
        {"OrderNo", "No."},
        {"ShopName", "Shop Name"},
        {"CashierCode", "Cashier Code"},
        {"CashierName", "Cashier Name"},
        {"OnTime", "Take over Time"},
        {"OnBoxAmount", "Cashbox amount while taking over"},
        {"SaleAmount", "Sales amount"},
        {"GetAmount", "Taken amount from box"},
        {"OverTime", "Time for handing over the shift"},
        {"OverAmount", "cashbox amount while handing over"},
        {"CashAmount", "Cash Amount"},
        {"CardAmount", "Card Amount"},
        {"BankCardAmount", "Bank Amount"},
        {"Card1Amount", "Voucher"}};
    QList<grid::GridColumn> gridColumns;
    for (const auto &[field, caption] : columns) {
        grid::GridColumn column;
        column.field = QLatin1String(field);
        column.caption = QLatin1String(caption);
        gridColumns << column;
    }
    m_grid->setColumns(gridColumns);
    m_grid->setDataSet(&m_records);
    resize(1000, 600);
}

// The grid is a child widget, deleted by the base class destructor after the member m_records is
// already gone. Detaching it first keeps it from reaching a destroyed data set.
TfrmQTOnOverLog::~TfrmQTOnOverLog() { m_grid->setDataSet(nullptr); }

void TfrmQTOnOverLog::IniForm()
{
    TfrmRootSui::IniForm();
    // A condition true for every row, with no parameters, so the window starts with the unfiltered
    // log.
    open({QStringLiteral("1=1"), {}});
}

void TfrmQTOnOverLog::Search()
{
    if (!frame::DMFM().hasConnection())
        return;
    // The shop and cashier texts are passed on as typed, untrimmed; how they and unset dates are
    // treated is up to ShiftLogCondition, which also gets the dialect of the connection.
    const ShiftLogSearch search{optionalDate(m_onFrom), optionalDate(m_onTo), optionalDate(m_overFrom),
                                optionalDate(m_overTo), m_shop->text(), m_cashier->text()};
    open(ShiftLogCondition(search, frame::DMFM().PADOConnetion1().dialect()));
}

void TfrmQTOnOverLog::open(const frame::SqlCondition &where)
{
    // Checked here as well as in Search, because IniForm calls this without a check of its own.
    if (!frame::DMFM().hasConnection())
        return;
    // Only the condition's text is put in place of the marker; the values travel separately as
    // parameters. The two must come from the same SqlCondition to fit together.
    Result<db::DataSet> rows =
        frame::DMFM().PADOConnetion1().query(ShiftLogSql().replace(QStringLiteral("%s"), where.text), where.params);
    // The records are replaced only after a successful query, so after an error the rows of the
    // last one stay on show.
    if (!rows) {
        frame::ShowErrorBox(rows.error());
        return;
    }
    m_records = std::move(*rows);
}

} // namespace tvx::frontdesk
