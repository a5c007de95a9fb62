#include "receivables/receivable_balance.h"
#include "receivables_fixture.h"

namespace kx::receivables
{
namespace
{

const QDate kToday(2024, 3, 31);

TEST_F(ReceivablesTest, TheBalanceSumsTheOpenItemsOfTheCustomerButTheOrdersOwnInvoice)
{
    entry(1, "I", 100.00, 0, 12, "2024-03-01", 501);
    entry(2, "C", -40.00, 0, 12, "2024-03-02");
    entry(3, "I", 75.50, 50.00, 12, "2024-03-03", 502);
    entry(4, "I", 60.00, 60.00, 12, "2024-03-04", 503); // settled
    entry(5, "I", 900.00, 0, 30, "2024-03-04", 504);    // another customer's
    entry(6, "I", 1250000.00, 0, 12, "2024-03-05", 505);
    ReceivableBalance b = receivableBalance(w.main(), 12, QVariant(), 505, kToday);
    EXPECT_EQ(b.myTotalBalance, Currency::fromNumber(85.50));
    ASSERT_EQ(b.items.size(), 3u);
    EXPECT_EQ(b.items[2].invoiceNumber, 502);
    EXPECT_EQ(b.items[2].openAmount, Currency::fromNumber(25.50));
    EXPECT_EQ(b.myTotalBalancePastDue, Currency()); // no terms: nothing is past due

    // An order without an invoice counts every open item, a million and more summed whole.
    b = receivableBalance(w.main(), 12, QVariant(), 0, kToday);
    EXPECT_EQ(b.myTotalBalance, Currency::fromNumber(1250085.50));

    // An item with nothing applied on file is not open.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = NULL WHERE P_Number = 1"));
    EXPECT_EQ(receivableBalance(w.main(), 12, QVariant(), 505, kToday).myTotalBalance,
              Currency::fromNumber(-14.50));
}

TEST_F(ReceivablesTest, EntriesWithoutAnInvoiceNumberCountBesideTheOrdersOwnInvoice)
{
    // Payments, adjustments and returned checks are saved with no invoice number at all.
    entry(1, "I", 100.00, 0, 12, "2024-03-01", 501);
    entry(2, "I", 45.00, 0, 12, "2024-03-05", 505);
    const struct {
        int pNumber;
        const char* type;
        double amount;
    } noInvoice[] = {{3, "C", -40.00}, {4, "A", -2.50}, {5, "R", 15.25}};
    for (const auto& e : noInvoice) {
        entry(e.pNumber, e.type, e.amount, 0, 12, "2024-03-02");
        w.main().execute(
            QStringLiteral("UPDATE Cust_Receivables SET Invoice_Number = NULL WHERE P_Number = :p"),
            {{QStringLiteral(":p"), e.pNumber}});
    }
    for (const int own : {505, 0}) {
        const ReceivableBalance b = receivableBalance(w.main(), 12, QVariant(), own, kToday);
        EXPECT_EQ(b.myTotalBalance, Currency::fromNumber(own ? 72.75 : 117.75)) << own;
        EXPECT_EQ(b.items.size(), own ? 4u : 5u) << own;
    }
}

TEST_F(ReceivablesTest, AnItemIsPastDueADayAfterItsTerms)
{
    const struct {
        const char* date;
        bool pastDue;
    } cases[] = {{"2024-03-01", false}, {"2024-02-29", true}, {"2024-03-30", false}};
    int p = 0;
    for (const auto& c : cases) {
        w.main().execute(QStringLiteral("DELETE FROM Cust_Receivables"));
        ++p; // the entry and its invoice share the number
        entry(p, "I", 10.00, 0, 12, c.date, p);
        const ReceivableBalance b = receivableBalance(w.main(), 12, 30, 0, kToday);
        EXPECT_EQ(b.myTotalBalance, Currency::fromNumber(10)) << c.date;
        EXPECT_EQ(b.myTotalBalancePastDue, c.pastDue ? Currency::fromNumber(10) : Currency()) << c.date;
    }
}

} // namespace
} // namespace kx::receivables
