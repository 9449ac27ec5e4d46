/*
 * Checks the front-desk rules that need no database: shop and card records before saving, the
 * splitting and numbering of voucher codes, and the input of a voucher batch. Records are built in
 * memory by recordOf, and refusalOf turns the optional refusal of a check into plain text, so that
 * an accepted record compares equal to an empty string. The card checks run from a table of cases
 * through one parameterized test.
 */
#include "backoffice/frontdesk/rules/FrontDeskChecks.h"
#include "backoffice/frontdesk/rules/MemberCards.h"
#include "backoffice/frontdesk/rules/VoucherBatch.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace tvx;
using namespace tvx::frontdesk;

namespace {

// Builds a data set of one row whose fields are taken from the given pairs. The type of each field
// comes from its value, so a typed null such as QVariant(QMetaType(QMetaType::Double)) still makes
// a field of type double.
db::DataSet recordOf(const QList<std::pair<QString, QVariant>> &values)
{
    QList<db::FieldInfo> fields;
    for (const auto &[name, value] : values)
    {
        db::FieldInfo field;
        field.name = name;
        // An empty QVariant carries no type, so its field keeps the default one.
        if (value.metaType().id() != QMetaType::UnknownType)
            field.type = QMetaType::Type(value.metaType().id());
        fields << field;
    }
    db::DataSet record(fields);
    // The row has to exist before setValue can fill it.
    record.append();
    for (const auto &[name, value] : values)
        record.setValue(name, value);
    return record;
}

QString refusalOf(const std::optional<RecordRefusal> &refusal) { return refusal ? refusal->message : QString(); }

TEST(FrontDeskChecks, shopCodesHaveAtMostSevenCharacters)
{
    const auto shop = [](const QString &code) {
        return refusalOf(CheckShop(recordOf({{"ShopCode", code}, {"ShopName", "North"}, {"StoreNo", "1"}})));
    };
    EXPECT_EQ(shop(QStringLiteral("1234567")), QString());
    EXPECT_EQ(shop(QStringLiteral("12345678")), QStringLiteral("The length of code can not be more than 7!"));
    // The code is valid here, so the refusal comes from the empty warehouse alone.
    EXPECT_EQ(refusalOf(CheckShop(recordOf({{"ShopCode", "1"}, {"ShopName", "North"}, {"StoreNo", QString()}}))),
              QStringLiteral("The Shop warehouse can not be empty!"));
}

// One card and the answer expected for it. An empty message together with an empty field means
// that the card is accepted.
struct CardCase {
    const char *name;
    const char *salesType;
    QVariant discount;
    QDate sent;
    QDate begins;
    const char *message;
    const char *field;
};

class CardChecks : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardChecks, refuseInTheirOrder)
{
    const CardCase &c = GetParam();
    // An invalid discount or beginning date in a case is turned into a null of the right type, so
    // the record has the same typed fields in all cases.
    const auto refusal = CheckCard(recordOf({{"CardsCode", "C1"},
                                             {"CardType", "Saving card"},
                                             {"SalesType", QString::fromLatin1(c.salesType)},
                                             {"Discount", c.discount.isValid() ? c.discount : QVariant(QMetaType(QMetaType::Double))},
                                             {"SendDate", c.sent},
                                             {"BeginDate", c.begins.isValid() ? QVariant(c.begins) : QVariant(QMetaType(QMetaType::QDate))}}));
    EXPECT_EQ(refusalOf(refusal), QString::fromUtf8(c.message));
    EXPECT_EQ(refusal ? refusal->field : QString(), QString::fromLatin1(c.field));
}

// The date of issue may equal the first valid day, but one day before it is refused. A missing
// discount points to the field Discount, a discount of 0 to SalesType. The last argument names
// each test after its case, so the names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    MemberCards, CardChecks,
    ::testing::Values(
        CardCase{"sameDay", MemberPrice, {}, QDate(2026, 5, 1), QDate(2026, 5, 1), "", ""},
        CardCase{"validBeforeIssue", MemberPrice, {}, QDate(2026, 5, 1), QDate(2026, 4, 30),
                 "The Valid date can not be less than the date of delivering card", "BeginDate"},
        CardCase{"ownDiscountMissing", UserDefineDiscount, {}, QDate(2026, 5, 1), {},
                 "The Discount(%) can not be empty!", "Discount"},
        CardCase{"ownDiscountZero", UserDefineDiscount, 0.0, QDate(2026, 5, 1), {},
                 "The Discount(%) must be grater than 0!", "SalesType"},
        CardCase{"noMethod", "", {}, QDate(2026, 5, 1), {}, "The Concession method can not be empty!", "SalesType"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MemberCardSave, onlyAUserDefinedDiscountKeepsItsDiscount)
{
    db::DataSet card = recordOf({{"SalesType", QString::fromLatin1(MemberPrice)}, {"Discount", 90.0}, {"StopFlag", 1}});
    // The 1 above only gave the field its integer type, which recordOf takes from the value; the
    // flag itself goes into the save as null.
    card.setValue(QStringLiteral("StopFlag"), QVariant());
    PrepareCardForSave(card);
    EXPECT_TRUE(card.isNull(QStringLiteral("Discount")));
    EXPECT_EQ(card.value(QStringLiteral("StopFlag")).toInt(), 0);
    card.setValue(QStringLiteral("SalesType"), QString::fromLatin1(UserDefineDiscount));
    card.setValue(QStringLiteral("Discount"), 85.0);
    PrepareCardForSave(card);
    EXPECT_DOUBLE_EQ(card.value(QStringLiteral("Discount")).toDouble(), 85.0);
}

// The tail of X12345678901 has eleven digits. Both 12345678901 and 2345678901 exceed 2147483647,
// so two digits move to the prefix, which leaves X12 and 345678901. A code without digits gets the
// number 0.
TEST(VoucherCodes, theNumberIsTheLongestTailThatFitsThirtyTwoBits)
{
    const struct {
        const char *code;
        const char *prefix;
        qint64 number;
    } cases[] = {{"A0098", "A", 98}, {"VIP12", "VIP", 12}, {"1230", "", 1230},
                 {"X12345678901", "X12", 345678901}, {"VIP", "VIP", 0}};
    for (const auto &c : cases) {
        const VoucherCodeSplit split = SplitVoucherCode(QString::fromLatin1(c.code));
        EXPECT_EQ(split.prefix, QString::fromLatin1(c.prefix)) << c.code;
        EXPECT_EQ(split.number, c.number) << c.code;
    }
    const VoucherCodeSplit v{QStringLiteral("V"), 999};
    // The last argument is the length of the whole code: length 5 with the prefix A leaves four
    // digits, so 100 becomes A0100. A number that needs more room is not cut, so V1000 has five
    // characters although 4 were asked for.
    EXPECT_EQ(VoucherCodeOf(v, 999, 4), QStringLiteral("V999"));
    EXPECT_EQ(VoucherCodeOf(v, 1000, 4), QStringLiteral("V1000"));
    EXPECT_EQ(VoucherCodeOf({QStringLiteral("A"), 98}, 100, 5), QStringLiteral("A0100"));
    EXPECT_EQ(VoucherCodeOf({QStringLiteral("B"), 7}, 7, 2), QStringLiteral("B7"));
}

// The members of a batch are code, quantity, first day, last day and amount. Each refused batch
// here breaks a single rule.
TEST(VoucherCodes, batchChecksComeInTheirOrder)
{
    const QDate d(2026, 1, 1);
    EXPECT_EQ(CheckVoucherBatch({QString(), 1, d, d, 1}).value_or(QString()), QStringLiteral("Beginning Code can not be empty！"));
    EXPECT_EQ(CheckVoucherBatch({QStringLiteral("0A1"), 1, d, d, 1}).value_or(QString()), QStringLiteral("the first letter can not be 0!"));
    EXPECT_EQ(CheckVoucherBatch({QStringLiteral("A1"), 0, d, d, 1}).value_or(QString()),
              QStringLiteral("the quantity must  be greater than  0！"));
    EXPECT_EQ(CheckVoucherBatch({QStringLiteral("A1"), 1, d, d, 0}).value_or(QString()),
              QStringLiteral("the amount must  be greater than  0！"));
    EXPECT_EQ(CheckVoucherBatch({QStringLiteral("A1"), 1, d, QDate(), 1}).value_or(QString()),
              QStringLiteral("The beginning date and ending date can not be empty"));
    // A batch that is valid for one day only, with equal first and last days, is accepted.
    EXPECT_FALSE(CheckVoucherBatch({QStringLiteral("A1"), 1, d, d, 1}));
}

} // namespace
