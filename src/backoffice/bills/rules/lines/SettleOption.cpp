/*
 * Maps the settle boxes to their rights and flags, and works out what a click on one changes.
 * SettleBoxClicked only describes the result; the caller applies it to boxes, editors and fields.
 * The flags it assigns are the ones SettleBoxOf reads back.
 */
#include "backoffice/bills/rules/lines/SettleOption.h"

namespace tvx::bills {

QString SettleRightName(SettleBox box)
{
    switch (box) {
    case SettleBox::Store:
        return QStringLiteral("bGoods");
    case SettleBox::Pay:
        return QStringLiteral("bMoney");
    case SettleBox::PayNStore:
        return QStringLiteral("bGoodsNMoney");
    }
    return {};
}

std::optional<SettleBox> SettleBoxOf(int settleTypeFlag)
{
    switch (settleTypeFlag) {
    case 1:
        return SettleBox::Store;
    case 2:
        return SettleBox::Pay;
    case 3:
        return SettleBox::PayNStore;
    default:
        return std::nullopt;
    }
}

SettleChange SettleBoxClicked(SettleBox box, bool checked)
{
    SettleChange c;
    if (checked) {
        // The enum value indexes uncheck, so the boxes must keep the values 0 to 2.
        for (SettleBox other : {SettleBox::Store, SettleBox::Pay, SettleBox::PayNStore})
            c.uncheck[int(other)] = other != box;
        c.settleTypeFlag = box == SettleBox::Store ? 1 : box == SettleBox::Pay ? 2 : 3;
        c.preAmountEnabled = box == SettleBox::Pay;
        c.clearPreAmount = true;
        c.rePayEnabled = box != SettleBox::Store;
        c.clearRePay = box == SettleBox::Store;
        return c;
    }
    // Unchecking leaves settleTypeFlag at its default 0, no settlement. An optional not set in a
    // branch means that editor stays as it is.
    switch (box) {
    case SettleBox::PayNStore:
        c.uncheck[int(SettleBox::Store)] = true;
        c.rePayEnabled = false;
        c.clearRePay = true;
        break;
    case SettleBox::Pay:
        c.uncheck[int(SettleBox::PayNStore)] = true;
        c.preAmountEnabled = false;
        c.clearPreAmount = true;
        c.rePayEnabled = false;
        c.clearRePay = true;
        break;
    case SettleBox::Store:
        c.uncheck[int(SettleBox::PayNStore)] = true;
        break;
    }
    return c;
}

} // namespace tvx::bills
