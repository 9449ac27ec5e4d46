#pragma once

#include "backoffice/frame/forms/data/TfrmSelect.h"

namespace tvx::frontdesk {

// "选择零售店": picks a shop.
class TfrmSelectQTShop : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectQTShop(QWidget *parent = nullptr);
};

// "Choose cashier".
class TfrmSelectCashier : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectCashier(QWidget *parent = nullptr);
};

// "Choose member cards": cards in use only.
class TfrmSelectCards : public frame::TfrmSelect {
    Q_OBJECT

public:
    explicit TfrmSelectCards(QWidget *parent = nullptr);
};

// Makes the pickers above the pick dialogs of the shop, cashier and card lookups.
void registerDeskPickers();

} // namespace tvx::frontdesk
