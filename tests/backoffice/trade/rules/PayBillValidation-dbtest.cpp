/*
 * Saves purchase payments from a table of cases and checks that each is either stored or refused
 * with one exact message. Every case begins as a complete draft from the shared fixture and then
 * loses the fields it wants missing, so the refusal can be traced to that gap. Row counts in the
 * payment tables show whether anything was written.
 */
#include "backoffice/trade/rules/payments/PayBillTexts.h"

#include "backoffice/trade/rules/PayBillSupport.h"

using namespace tvx;
using test::str;
using posting::TradeSide;
using test::PayLine;

namespace {

struct ValidationCase {
    const char *name;
    int payType;
    double amount;
    QList<PayLine> lines;
    QString party;   // "-" for none
    bool account;
    QString message; // empty: the bill is saved
};

const trade::PayBillTexts &purchase() { return trade::payBillTexts(TradeSide::Purchase); }

std::vector<ValidationCase> validationCases()
{
    // SumDiffers has 6 + 3 = 9 against 10, while AdjustCountsInTheSum reaches 10 with 6 + (3 + 1).
    // In FourDecimalSum the doubles 0.1 + 0.2 do not equal 0.3 exactly, so the save passes only if
    // the sums are compared after rounding.
    return {
        {"NoSupplier", 1, 10, {{"B1", 1, 10, 0}}, "-", true, purchase().partyEmpty},
        {"NoType", 0, 10, {{"B1", 1, 10, 0}}, {}, true, purchase().typeEmpty},
        {"NoAccountOnAccount", 1, 10, {{"B1", 1, 10, 0}}, {}, false, purchase().accountEmpty},
        {"NoAccountForDirect", 5, 10, {}, {}, false, purchase().accountEmpty},
        {"OffsetNeedsNoAccount", 3, 10, {{"B1", 1, 10, 0}}, {}, false, {}},
        {"TurnNeedsNoAccount", 4, 10, {}, {}, false, {}},
        {"NoLines", 1, 10, {}, {}, true, QString::fromUtf8(trade::NoLinesText)},
        {"SumDiffers", 3, 10, {{"B1", 1, 6, 0}, {"B2", 1, 3, 0}}, {}, true, purchase().sumDiffers},
        {"AdjustCountsInTheSum", 1, 10, {{"B1", 1, 6, 0}, {"B2", 1, 3, 1}}, {}, true, {}},
        {"FourDecimalSum", 1, 0.3, {{"B1", 1, 0.1, 0}, {"B2", 1, 0.2, 0}}, {}, true, {}},
        {"AdvanceKeepsNoLines", 2, 10, {{"B1", 1, 3, 0}}, {}, true, {}},
    };
}

class PayBillValidationTest : public test::PayBillTestBase, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(PayBillValidationTest, FirstFailureIsTheMessageAndNothingIsStored)
{
    const ValidationCase &c = GetParam();
    auto bill = draft(TradeSide::Purchase, c.payType, c.amount, c.lines);
    bill->header.first();
    // The case's party is not handed to draft; only "-" has an effect, and any other value keeps
    // the default supplier.
    if (c.party == QStringLiteral("-"))
        bill->header.setValue(QStringLiteral("SupplierNo"), QVariant());
    // draft has already written 0, which is replaced by null here to stand for a type never
    // chosen.
    if (c.payType == 0)
        bill->header.setValue(QStringLiteral("PayType"), QVariant());
    if (!c.account)
        bill->header.setValue(QStringLiteral("RePayType"), QVariant());
    ASSERT_TRUE(bill->header.post());
    const Status saved = bill->save();
    if (c.message.isEmpty()) {
        ASSERT_TRUE(saved) << str(saved.error());
        EXPECT_EQ(number("SELECT COUNT(*) FROM JHPay"), 1);
        // Only types 1 and 3 keep their lines. AdvanceKeepsNoLines drafts one line with type 2 and
        // must store the header with none.
        EXPECT_EQ(number("SELECT COUNT(*) FROM JHPayDetail"), c.payType == 1 || c.payType == 3 ? c.lines.size() : 0);
    } else {
        ASSERT_FALSE(saved);
        EXPECT_EQ(str(saved.error()), str(c.message));
        EXPECT_EQ(number("SELECT COUNT(*) FROM JHPay"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PayBillValidationTest, ::testing::ValuesIn(validationCases()),
                         [](const ::testing::TestParamInfo<ValidationCase> &info) { return std::string(info.param.name); });

} // namespace
