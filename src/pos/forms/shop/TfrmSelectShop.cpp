/*
 * Lists the shops that are still free in the central book and binds the terminal to the one
 * picked. Each showing loads the list again; choose() then reads the pick afresh, asks for
 * confirmation and calls BindShop. Only a successful binding sets the flag and accepts the dialog,
 * while a shop found taken at either step reloads the list and keeps the dialog open.
 */
#include "pos/forms/shop/TfrmSelectShop.h"

#include "pos/forms/base/DialogButtons.h"
#include "pos/rules/shop/ShopBinding.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace tvx::pos {

TfrmSelectShop::TfrmSelectShop(db::Connection &central, QString iniFile, QWidget *parent)
    : QDialog(parent), m_central(central), m_iniFile(std::move(iniFile))
{
    setWindowTitle(QStringLiteral("Choose Shop"));
    auto *form = new QFormLayout(this);
    m_shops = new QComboBox(this);
    m_shops->setObjectName(QStringLiteral("cbbShop"));
    m_shops->setMinimumWidth(260);
    form->addRow(QStringLiteral("Shop Name"), m_shops);
    auto *buttons = new QHBoxLayout;
    auto *ok = AddDialogButton(*buttons, this, QStringLiteral("Ok"), QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancel = AddDialogButton(*buttons, this, QStringLiteral("Cancel"), QStringLiteral("btnCancel"));
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmSelectShop::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectShop::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog shown a second time must not report the binding of its earlier showing.
    m_selected = false;
    loadFreeShops();
    m_shops->setFocus();
}

bool TfrmSelectShop::loadFreeShops()
{
    m_shops->clear();
    const auto shops = FreeShops(m_central);
    if (!shops) {
        frame::ShowFailureBox(shops.error());
        return false;
    }
    for (int row = 0; row < shops->rowCount(); ++row)
        m_shops->addItem(shops->value(row, QStringLiteral("ShopName")).toString(),
                         shops->value(row, QStringLiteral("ShopNo")));
    // With no free shop the index is -1, so currentData() is empty and choose() stops at its hint.
    m_shops->setCurrentIndex(m_shops->count() > 0 ? 0 : -1);
    return true;
}

void TfrmSelectShop::choose()
{
    const QString shopNo = m_shops->currentData().toString();
    if (shopNo.isEmpty()) {
        frame::ShowHintBox(QString::fromLatin1(ChooseShopText));
        m_shops->setFocus();
        return;
    }
    // The list may be out of date by now, so the shop is read again before the cashier is asked
    // about it.
    const auto shop = ReadShopChoice(m_central, shopNo);
    if (!shop) {
        frame::ShowFailureBox(shop.error());
        return;
    }
    if (!*shop) {
        frame::ShowHintBox(QString::fromLatin1(ShopTakenText));
        loadFreeShops();
        return;
    }
    if (!frame::AskYesNo(QStringLiteral("Hint"), ConfirmShopText(**shop)))
        return;
    // The question can stay open for a while, so the binding itself can still find the shop taken
    // and is checked for that again.
    const auto bound = BindShop(m_central, m_iniFile, **shop);
    if (!bound) {
        frame::ShowFailureBox(bound.error());
        return;
    }
    if (!*bound) {
        frame::ShowHintBox(QString::fromLatin1(ShopTakenText));
        loadFreeShops();
        return;
    }
    m_selected = true;
    accept();
}

} // namespace tvx::pos
