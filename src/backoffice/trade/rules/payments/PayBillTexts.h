#pragma once

#include "backoffice/posting/TradeSide.h"

#include <QString>
#include <QStringList>

namespace tvx::trade {

using posting::TradeSide;

// What tells the supplier payment bill from the customer receipt bill on screen: captions,
// the drop-down's list and every message, each written as the operators have always read it.
struct PayBillTexts {
    QString caption;
    QString moduleNo;
    QString partyCaption;
    QString typeCaption;
    QString amountCaption;
    QString accountCaption;
    QStringList payTypes; // in PayType order
    // Import of open bills.
    QString notEditing;
    QString noParty;
    QString alreadyImported; // %1: the bill's number
    // Validation, in the order it runs.
    QString partyEmpty;
    QString typeEmpty;
    QString accountEmpty;
    QString amountEmpty;
    QString sumDiffers;
    // Auto allot.
    QString noAmount;
    // Un-audit of a bill generated together with a stock bill settled at once.
    QString generatedRefusal;
    // The open-bill picker.
    QString pickerCaption;
    QString pickerKey;
    QString beginLabel;
    QString endLabel;
    QString advancedCaption;
    QString datesMissing;
};

const PayBillTexts &payBillTexts(TradeSide side);

inline const char *const BillDateEmptyText = "Billing date can not be empty!";
inline const char *const NoLinesText = "Bill list can not be empty! ";

} // namespace tvx::trade
