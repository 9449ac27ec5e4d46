/*
 * Posts two bills over the same goods to stock from several threads at once and checks that the
 * final quantities add up. Even threads bring the bill IN into W1 and odd ones take OUT from it,
 * each on its own connection and with one transaction per posting. The threads share only the
 * catalogue that hands out connections and the list of errors, both guarded by one mutex; the
 * result is compared after all have been joined.
 */
#include "backoffice/posting/StockBillPosting.h"

#include "backoffice/posting/support/PostingTestBase.h"
#include "backoffice/posting/support/StockInvariant.h"

#include <mutex>
#include <thread>
#include <vector>

using namespace tvx;

namespace {

class StockConcurrencyTest : public test::PostingTestBase {};

// Operators on their own connections audit bills over the same goods, in and out, with lines
// in opposite goods order: every posting arrives, none deadlocks.
TEST_F(StockConcurrencyTest, concurrentAuditsOverSharedGoodsLoseNothing)
{
    test::seedBill(db(), QStringLiteral("CKOtherInOut"), QStringLiteral("IN"), QStringLiteral("W1"),
                   {{QStringLiteral("G1"), 4, 0, {{QStringLiteral("R"), QStringLiteral("S"), 2}, {QStringLiteral("R"), QStringLiteral("M"), 2}}},
                    {QStringLiteral("G2"), 2, 0, {}}});
    test::seedBill(db(), QStringLiteral("CKOtherInOut"), QStringLiteral("OUT"), QStringLiteral("W1"),
                   {{QStringLiteral("G2"), 1, 0, {}},
                    {QStringLiteral("G1"), 2, 0, {{QStringLiteral("R"), QStringLiteral("M"), 1}, {QStringLiteral("R"), QStringLiteral("S"), 1}}}});
    test::StockLedger ledger(db());
    constexpr int Operators = 4;
    // Should every OUT run first, R/S falls from 10 by 2 * 5 = 10 to 0, so no order of the threads
    // makes it negative.
    constexpr int AuditsEach = 5;
    std::mutex guard;
    QStringList errors;
    std::vector<std::thread> operators;
    for (int op = 0; op < Operators; ++op)
        operators.emplace_back([&, op] {
            std::unique_ptr<db::Connection> connection;
            {
                std::lock_guard lock(guard);
                connection = m_catalog.newConnection();
            }
            const bool in = op % 2 == 0;
            for (int i = 0; i < AuditsEach; ++i) {
                db::Transaction tx(*connection);
                // The last flag, 4, leaves the bill's stamp alone, so the same bill can be posted
                // over and over with only the stock changing.
                Status s = posting::updateCKStock(*connection, {in ? QStringLiteral("IN") : QStringLiteral("OUT"),
                                                                QStringLiteral("CKOtherInOut"), in ? 0 : 1, 0, 4, 4, {}},
                                                  false);
                // After a failed posting there is no commit, and the transaction is rolled back as
                // it leaves scope.
                if (s)
                    s = tx.commit();
                if (!s) {
                    std::lock_guard lock(guard);
                    errors << s.error();
                }
            }
        });
    for (std::thread &t : operators)
        t.join();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
    // Two threads per direction with 5 audits each make 10 audits in and 10 out. Each pair nets 2
    // - 1 = 1, so every quantity ends 10 higher.
    const double audits = Operators / 2 * AuditsEach;
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("S"), audits * (2 - 1));
    ledger.post(QStringLiteral("W1"), QStringLiteral("G1"), QStringLiteral("R"), QStringLiteral("M"), audits * (2 - 1));
    ledger.post(QStringLiteral("W1"), QStringLiteral("G2"), audits * (2 - 1));
    EXPECT_TRUE(ledger.matches());
}

} // namespace
