/*
 * Holds the checks for the records of the front desk: shops, counters, cashiers, cards, discounts,
 * top-ups and vouchers. A check tests its fields in a fixed order and returns the first refusal, a
 * field name with a message, or nullopt when the record passes. Two helpers read the values, so
 * null, empty and blank-only fields count alike as missing, and dates compare by day. The records
 * are only read, never changed.
 */
#include "backoffice/frontdesk/rules/FrontDeskChecks.h"

#include "backoffice/frontdesk/rules/MemberCards.h"

#include <QDate>
#include <QDateTime>

namespace tvx::frontdesk {

namespace {

bool blank(const db::DataSet &record, const QString &field)
{
    // A number 0 is not blank, since its text is "0"; checks that must refuse zero need a test of
    // their own.
    const QVariant v = record.value(field);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

std::optional<RecordRefusal> refuse(const QString &field, const QString &message)
{
    return RecordRefusal{field, message};
}

// Takes date and date-time columns alike. The time is dropped, so 18:30 on a day equals that day,
// and a null gives an invalid QDate that callers have to test with isValid().
QDate dateOf(const db::DataSet &record, const QString &field)
{
    const QVariant v = record.value(field);
    if (v.isNull())
        return {};
    return v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

} // namespace

// The order decides what the user sees: a shop lacking both code and name is refused for its code,
// and for its name only once the code is filled in.
std::optional<RecordRefusal> CheckShop(const db::DataSet &record)
{
    if (blank(record, QStringLiteral("ShopCode")))
        return refuse(QStringLiteral("ShopCode"), QStringLiteral("The code can not be empty!"));
    if (blank(record, QStringLiteral("ShopName")))
        return refuse(QStringLiteral("ShopName"), QStringLiteral("The name can not be empty!"));
    if (blank(record, QStringLiteral("StoreNo")))
        return refuse(QStringLiteral("StoreNo"), QStringLiteral("The Shop warehouse can not be empty!"));
    // The desk puts the shop code into its bill numbers, which have room for seven characters.
    if (record.text(QStringLiteral("ShopCode")).length() >= 8)
        return refuse(QStringLiteral("ShopCode"), QStringLiteral("The length of code can not be more than 7!"));
    return std::nullopt;
}

std::optional<RecordRefusal> CheckShopTem(const db::DataSet &record)
{
    if (blank(record, QStringLiteral("ShopTemCode")))
        return refuse(QStringLiteral("ShopTemCode"), QStringLiteral("The code can not be empty!"));
    if (blank(record, QStringLiteral("ShopTemName")))
        return refuse(QStringLiteral("ShopTemName"), QStringLiteral("The name can not be empty!"));
    if (blank(record, QStringLiteral("ShopNo")))
        return refuse(QStringLiteral("ShopNo"), QStringLiteral("The shop can not be empty!"));
    return std::nullopt;
}

// The caller decides whether a password counts as given; the record's own Password field is not
// read here.
std::optional<RecordRefusal> CheckCashier(const db::DataSet &record, bool passwordGiven)
{
    if (blank(record, QStringLiteral("CashierCode")))
        return refuse(QStringLiteral("CashierCode"), QStringLiteral("The code can not be empty!!"));
    if (blank(record, QStringLiteral("CashierName")))
        return refuse(QStringLiteral("CashierName"), QStringLiteral("The name can not empty!"));
    // Tested between name and shop, so a cashier lacking both password and shop is refused for the
    // password first.
    if (!passwordGiven)
        return refuse(QStringLiteral("Password"), QStringLiteral("The password can not be empty!"));
    if (blank(record, QStringLiteral("ShopNo")))
        return refuse(QStringLiteral("ShopNo"), QStringLiteral("The shop can not be empty!!"));
    return std::nullopt;
}

std::optional<RecordRefusal> CheckCard(const db::DataSet &record)
{
    if (blank(record, QStringLiteral("CardsCode")))
        return refuse(QStringLiteral("CardsCode"), QStringLiteral("The Member card ID can not be empty!"));
    if (blank(record, QStringLiteral("CardType")))
        return refuse(QStringLiteral("CardType"), QStringLiteral("The Card type can not be empty!"));
    if (blank(record, QStringLiteral("SalesType")))
        return refuse(QStringLiteral("SalesType"), QStringLiteral("The Concession method can not be empty!"));
    const QDate begin = dateOf(record, QStringLiteral("BeginDate"));
    const QDate sent = dateOf(record, QStringLiteral("SendDate"));
    // Compared only when both dates are present. A card valid from the very day it is sent passes,
    // because only an earlier day is refused.
    if (begin.isValid() && sent.isValid() && begin < sent)
        return refuse(QStringLiteral("BeginDate"),
                      QStringLiteral("The Valid date can not be less than the date of delivering card"));
    // Only this concession method makes the discount compulsory; with the others it may stay
    // blank. The comparison is exact, including case.
    const bool ownDiscount = record.text(QStringLiteral("SalesType")) == QLatin1String(UserDefineDiscount);
    if (ownDiscount && blank(record, QStringLiteral("Discount")))
        return refuse(QStringLiteral("Discount"), QStringLiteral("The Discount(%) can not be empty!"));
    // A discount that is filled in has to be positive under any concession method: 0 and -5 are
    // refused, 0.5 passes. The blank test comes first because a blank value would convert to 0 and
    // be refused as well.
    if (!blank(record, QStringLiteral("Discount")) && record.value(QStringLiteral("Discount")).toDouble() <= 0)
        return refuse(QStringLiteral("SalesType"), QStringLiteral("The Discount(%) must be grater than 0!"));
    return std::nullopt;
}

std::optional<RecordRefusal> CheckCardDiscount(const db::DataSet &record)
{
    // A lower limit of 0 is accepted, as 0 is not blank, so a range from 0 to 100 can be entered.
    if (blank(record, QStringLiteral("DownAmount")))
        return refuse(QStringLiteral("DownAmount"), QStringLiteral("The down-limit of consumption can not be empty!"));
    if (blank(record, QStringLiteral("UpAmount")))
        return refuse(QStringLiteral("UpAmount"), QStringLiteral("The upper - limit of consumption can not be empty!"));
    if (blank(record, QStringLiteral("Discount")))
        return refuse(QStringLiteral("Discount"), QStringLiteral("The discount rate can not be empty!"));
    // Text that is not a number converts to 0 and is refused here along with zero and negative
    // rates.
    if (record.value(QStringLiteral("Discount")).toDouble() <= 0)
        return refuse(QStringLiteral("Discount"), QStringLiteral("The discount rate must larger than zero!"));
    return std::nullopt;
}

std::optional<RecordRefusal> CheckCardTopUp(const db::DataSet &record)
{
    if (blank(record, QStringLiteral("CardsCode")))
        return refuse(QStringLiteral("CardsCode"), QStringLiteral("The number of the member card can not be empty!"));
    if (blank(record, QStringLiteral("Amount")))
        return refuse(QStringLiteral("Amount"), QStringLiteral("Added value can not be 0!"));
    return std::nullopt;
}

std::optional<RecordRefusal> CheckVoucher(const db::DataSet &record)
{
    if (blank(record, QStringLiteral("VoucherCode")))
        return refuse(QStringLiteral("VoucherCode"), QStringLiteral("the code  can not be empty!"));
    if (blank(record, QStringLiteral("Amount")))
        return refuse(QStringLiteral("Amount"), QStringLiteral("the amount can not be empty!"));
    // One test covers both dates, so a missing EndDate gives the same refusal as a missing
    // BeginDate. A value that cannot be read as a date counts as missing too.
    if (!dateOf(record, QStringLiteral("BeginDate")).isValid() || !dateOf(record, QStringLiteral("EndDate")).isValid())
        return refuse(QStringLiteral("BeginDate"), QStringLiteral("The beginning date and ending date can not be empty"));
    return std::nullopt;
}

} // namespace tvx::frontdesk
