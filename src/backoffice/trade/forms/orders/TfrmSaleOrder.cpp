/*
 * Adds a header row with three credit figures of the client to the shared order window.
 * ShowClientCredit reads the client from the header and fills the labels; it runs when a bill is
 * opened, after a client is picked and when editing of the client field ends.
 */
#include "backoffice/trade/forms/orders/TfrmSaleOrder.h"

#include "backoffice/posting/CreditFigures.h"
#include "shared/routines/MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tvx::trade {

TfrmSaleOrder::TfrmSaleOrder(QWidget *parent)
    : TfrmTradeOrder(TradeOrder::SaleOrder, parent), m_needRecive(new QLabel(QStringLiteral("00.00"), this)),
      m_maxDay(new QLabel(QStringLiteral("0"), this)), m_maxAmount(new QLabel(QStringLiteral("00.00"), this))
{
    m_needRecive->setObjectName(QStringLiteral("lblNeedRecive"));
    m_maxDay->setObjectName(QStringLiteral("lblMaxDay"));
    m_maxAmount->setObjectName(QStringLiteral("lblMaxAmount"));
    auto *credit = new QWidget(this);
    auto *row = new QHBoxLayout(credit);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &[caption, label] : {std::pair{"Client Debt:", m_needRecive}, std::pair{"Credit Days:", m_maxDay},
                                         std::pair{"Credit Amount:", m_maxAmount}}) {
        row->addWidget(new QLabel(QString::fromLatin1(caption), credit));
        row->addWidget(label);
    }
    // The base constructor has already built the common header, so this row comes after it.
    addHeaderRow(QString(), credit);
    // After a typed code was looked up the labels follow the new client.
    connect(suidbParty(), &QLineEdit::editingFinished, this, &TfrmSaleOrder::ShowClientCredit);
}

void TfrmSaleOrder::ShowClientCredit()
{
    const db::DataSet &header = bill().header;
    // A bill without a header row asks with an empty client number, so the figures of the client
    // before do not stay on show.
    const QString clientNo = header.isEmpty() ? QString() : header.value(0, QStringLiteral("ClientNo")).toString();
    for (const auto &[kind, label] : {std::pair{posting::ClientCreditKind::OpenBalance, m_needRecive},
                                      std::pair{posting::ClientCreditKind::CreditDays, m_maxDay},
                                      std::pair{posting::ClientCreditKind::CreditAmount, m_maxAmount}}) {
        // One lookup per label; the first failure ends the loop and the labels after it keep their
        // former text.
        const auto figure = posting::GetClientCredit(bill().connection(), clientNo, int(kind));
        if (!figure)
            return frame::ShowFailureBox(figure.error());
        // Up to 15 significant digits without trailing zeros: 1500.50 shows as 1500.5.
        label->setText(QString::number(*figure, 'g', 15));
    }
}

void TfrmSaleOrder::PickClient()
{
    // The base goes first, since the figures are read from the header it leaves behind.
    TfrmTradeOrder::PickClient();
    ShowClientCredit();
}

void TfrmSaleOrder::BillOpened()
{
    TfrmTradeOrder::BillOpened();
    ShowClientCredit();
}

} // namespace tvx::trade
