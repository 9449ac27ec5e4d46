#pragma once

#include <QString>

#include <optional>

namespace tvx::bills {

// The settle option of purchase and sales bills (SettleTypeFlag): 0 none, 1 stock only,
// 2 payment only, 3 payment and stock, chosen by three mutually exclusive boxes.
enum class SettleBox { Store, Pay, PayNStore };

// The operator's right a box needs ("bGoods", "bMoney", "bGoodsNMoney").
QString SettleRightName(SettleBox box);
// The box shown checked for a flag; none for 0 or an unknown flag.
std::optional<SettleBox> SettleBoxOf(int settleTypeFlag);

// What a click on a box does once the right was granted.
struct SettleChange {
    int settleTypeFlag = 0;
    bool uncheck[3] = {false, false, false};  // by SettleBox, unchecked by the program
    std::optional<bool> preAmountEnabled;     // advance payment editor; none: as it was
    bool clearPreAmount = false;
    std::optional<bool> rePayEnabled;         // settlement account editor and button
    bool clearRePay = false;                  // RePayType and RePayName to null
    bool unchecks(SettleBox box) const { return uncheck[int(box)]; }
};
SettleChange SettleBoxClicked(SettleBox box, bool checked);

} // namespace tvx::bills
