/*
 * Supplies the wording that differs between the supplier payment and the customer receipt bill.
 * Each side has one builder that fills a PayBillTexts field by field, and payBillTexts hands out
 * the finished set for a side. The rules for import, allotment, validation and posting take their
 * refusals from it, so they can run the same code for both sides.
 */
#include "backoffice/trade/rules/payments/PayBillTexts.h"

namespace tvx::trade {

namespace {

// A field added to PayBillTexts must be set here and in salesTexts; one left out still compiles
// and yields an empty text, even as the reason of a refusal.
PayBillTexts purchaseTexts()
{
    PayBillTexts t;
    t.caption = QStringLiteral("Payment Bill");
    // PayBillKind copies the caption and this value into the bill kind, so they serve more than
    // the screen texts.
    t.moduleNo = QStringLiteral("frmJHPay");
    t.partyCaption = QStringLiteral("Supplier");
    t.typeCaption = QStringLiteral("Payment type");
    t.amountCaption = QStringLiteral("Payment amount");
    t.accountCaption = QStringLiteral("Payment account");
    // The position carries the meaning: the entries follow the types 1 to 5 as postPayBill treats
    // them, so reordering them would make the list name one type while another is posted.
    t.payTypes = {QStringLiteral("Account payable"), QStringLiteral("Advance payment"),
                  QStringLiteral("Advance payment offset account payable"),
                  QStringLiteral("Account payable turn advance payment"), QStringLiteral("Direct payment")};
    t.notEditing = QStringLiteral("The bill is not in editor state! You can't choose Purchase bill!");
    t.noParty = QStringLiteral("The supplier can not be empty!");
    // Keep the %1, which is the place for the bill's number.
    t.alreadyImported = QStringLiteral("The bill《%1》has impoted!");
    t.partyEmpty = QStringLiteral("The supplier can not be empty! ");
    // Used twice: by ValidatePayBill for an unknown type, and by postPayBill when no case matches.
    t.typeEmpty = QStringLiteral("Payment type can not be empty ");
    t.accountEmpty = QStringLiteral("Payment account can not be empty! ");
    t.amountEmpty = QStringLiteral("The payment amount is not input! ");
    t.sumDiffers = QStringLiteral("The payment amount must equal to the total amount of the payment list! ");
    // AutoAllot returns this when the amount rounds to 0 at the amount scale, so 0.00001 is
    // refused as well at four decimals.
    t.noAmount = QStringLiteral("Please input payment amount!");
    t.generatedRefusal = QStringLiteral("The bill is generated from the Purchase Bill,unable to anti-audit!");
    t.pickerCaption = QStringLiteral("UnPaid Bill");
    t.pickerKey = QStringLiteral("SQLSelectPayDetail");
    t.beginLabel = QStringLiteral("Date");
    t.endLabel = QStringLiteral("To");
    t.advancedCaption = QStringLiteral("Advanced search");
    t.datesMissing = QStringLiteral("Please choose the  date to query!");
    return t;
}

// Same fields as purchaseTexts, in the same order, which makes the two easy to compare side by
// side.
PayBillTexts salesTexts()
{
    PayBillTexts t;
    t.caption = QStringLiteral("Gathering Bill");
    t.moduleNo = QStringLiteral("frmXSPay");
    t.partyCaption = QStringLiteral("Client");
    t.typeCaption = QStringLiteral("Gathering type");
    t.amountCaption = QStringLiteral("Receive amount");
    t.accountCaption = QStringLiteral("Gathering account");
    // Must keep the order of the purchase list, since both sides share the same PayType numbers.
    t.payTypes = {QStringLiteral("Account receivable"), QStringLiteral("Advance gathering"),
                  QStringLiteral("Advance gathering offset account receivable"),
                  QStringLiteral("Acccount receivable turn advance gathering"), QStringLiteral("Direct gathering")};
    t.notEditing = QStringLiteral("The bill is not in editor state! You can't choose Sales bill!");
    t.noParty = QStringLiteral("The client can not be empty!");
    t.alreadyImported = QStringLiteral("The bill《%1》has impoted! ");
    t.partyEmpty = QStringLiteral("The client can not be empty!  ");
    t.typeEmpty = QStringLiteral("The Gathering type can not be empty! ");
    t.accountEmpty = QStringLiteral("The Gathering account can not be empty! ");
    t.amountEmpty = QStringLiteral("The Receive amount is not input!  ");
    t.sumDiffers = QStringLiteral("The Receive  amount must equal to the total amount of the receive  list! ");
    t.noAmount = QStringLiteral("Please input receive amount!");
    // Shown when the un-audit finds an audited stock bill linked to this receipt.
    t.generatedRefusal = QStringLiteral("The bill is generated from the Sales Bill,unable to anti-audit!");
    t.pickerCaption = QStringLiteral("Un-Gathering Bill");
    t.pickerKey = QStringLiteral("SQLSelectReciveDetail");
    t.beginLabel = QStringLiteral("Beginning Date");
    t.endLabel = QStringLiteral("Ending Date");
    t.advancedCaption = QStringLiteral("Advanced Search");
    // OpenBillSearchCondition refuses with this text when either date is invalid, not just when
    // both are.
    t.datesMissing = QStringLiteral("Please choose the beginning date and ending date!");
    return t;
}

} // namespace

const PayBillTexts &payBillTexts(TradeSide side)
{
    // Both sets are built on the first call and live until the program ends, so callers may keep
    // the reference. They are not rebuilt later, which means a change of language at run time
    // would not reach them.
    static const PayBillTexts purchase = purchaseTexts();
    static const PayBillTexts sales = salesTexts();
    // Any side other than Purchase gets the sales texts.
    return side == TradeSide::Purchase ? purchase : sales;
}

} // namespace tvx::trade
