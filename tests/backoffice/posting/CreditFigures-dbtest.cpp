/*
 * Tests the credit figures read for a client by kind: rounding to two decimals, and zero instead
 * of an error for a null column or an unknown client.
 */
#include "backoffice/posting/support/PaymentTestBase.h"

#include "backoffice/posting/CreditFigures.h"

using namespace tvx;

namespace {

using ClientCreditTest = test::PaymentTestBase;

TEST_F(ClientCreditTest, figuresAreRoundedToTwoDecimalsAndMissingOnesAreNothing)
{
    run("UPDATE JBClient SET NeedRecive = 1250.5049, AdvanceAmount = 100.2, SAmountMax = 999.996 "
        "WHERE ClientNo = 'C1'");
    run("INSERT INTO JBClient (ClientNo, ClientCode, ClientName, NeedRecive) VALUES ('C2', 'C2', 'No limits', 3)");
    struct Case {
        const char *client;
        int kind;
        double figure;
    };
    // Kind 0 is NeedRecive less AdvanceAmount: 1250.5049 - 100.2 = 1150.3049, rounded to 1150.30.
    // Kind 2 rounds SAmountMax 999.996 up to 1000.00. C9 is not stored.
    for (const Case &c : {Case{"C1", 0, 1150.30}, Case{"C1", 1, 30}, Case{"C1", 2, 1000.00}, Case{"C1", 3, 0},
                          Case{"C2", 0, 3}, Case{"C2", 1, 0}, Case{"C2", 2, 0}, Case{"C9", 0, 0}}) {
        SCOPED_TRACE(std::string(c.client) + " kind " + std::to_string(c.kind));
        const auto figure = posting::GetClientCredit(db(), QLatin1String(c.client), c.kind);
        ASSERT_TRUE(figure) << test::str(figure.error());
        EXPECT_DOUBLE_EQ(*figure, c.figure);
    }
}

} // namespace
