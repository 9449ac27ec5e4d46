/*
 * Extends the sales side of the shared stock bill with three red labels for debt, credit days and
 * credit amount. They start with default texts, and one routine reads them again after a client is
 * picked, a bill is opened or lines are imported.
 */
#include "backoffice/trade/forms/stockbills/TfrmCKXSOrder.h"

#include "backoffice/trade/rules/stockbills/ClientCreditLabels.h"
#include "shared/routines/MessageBoxes.h"

#include <QLabel>

namespace tvx::trade {

TfrmCKXSOrder::TfrmCKXSOrder(QWidget *parent)
    : TfrmStockBill(posting::TradeSide::Sales, parent), m_debt(new QLabel(this)), m_days(new QLabel(this)),
      m_amount(new QLabel(this))
{
    const ClientCreditTexts initial;
    for (auto [label, name, caption, text] :
         {std::tuple{m_debt, "lblNeedRecive", "Client Debt:", initial.debt},
          std::tuple{m_days, "lblMaxDay", "Credit Days:", initial.days},
          std::tuple{m_amount, "lblMaxAmount", "Credit Amount:", initial.amount}}) {
        label->setObjectName(QLatin1String(name));
        label->setStyleSheet(QStringLiteral("color: red"));
        label->setText(text);
        addHeaderRow(QLatin1String(caption), label);
    }
}

void TfrmCKXSOrder::PickClient()
{
    // The base call comes first because the credit is read for the client number in the header.
    TfrmStockBill::PickClient();
    showCredit();
}

void TfrmCKXSOrder::BillOpened()
{
    TfrmStockBill::BillOpened();
    showCredit();
}

void TfrmCKXSOrder::showCredit()
{
    const db::DataSet &header = bill().header;
    // An empty header has no row 0, so an empty client number is passed on instead.
    const QString clientNo = header.isEmpty() ? QString() : header.value(0, QStringLiteral("ClientNo")).toString();
    const auto credit = ReadClientCredit(bill().connection(), clientNo);
    if (!credit) {
        frame::ShowErrorBox(credit.error());
        return;
    }
    m_debt->setText(credit->debt);
    m_days->setText(credit->days);
    m_amount->setText(credit->amount);
}

} // namespace tvx::trade
