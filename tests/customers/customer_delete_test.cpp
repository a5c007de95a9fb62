/*
 * Exercises deletion of a customer: the conditions that refuse it, the confirmation question and
 * the clean-up of dependent rows. The first two tests call deleteCustomer directly with a prepared
 * answer and check the message and the surviving rows. The last one goes through the menu action
 * of CustMain and also checks which customer the screen shows afterwards. Answers are queued on
 * w.ui before the action runs, since the question is asked and answered inside the call.
 */
#include "customer_fixture.h"
#include "customers/customer_delete.h"
#include "customers/ui/CustMain.h"
#include "support/builders.h"

#include <QAction>
#include <QLineEdit>

namespace kx
{
namespace
{

// The same six tables that dependants() fills. A table added to one must be added to the other, or
// the check after a delete would miss it or find no row for the customer that stays.
const QStringList kCascade{QStringLiteral("Cust_Pricing"),       QStringLiteral("Cust_Receivables"),
                           QStringLiteral("Cust_Sales_History"), QStringLiteral("Cust_Authorized"),
                           QStringLiteral("Cust_ShipTo"),        QStringLiteral("Cust_vendorExclusions")};

// Customer 10 with one row in each dependent table, and a receivable that is paid in full.
void dependants(test::TestWorld& w, long n)
{
    db::Database& db = w.main();
    // QVariant has no constructor for long, so a plain n would be ambiguous as a row value.
    const qlonglong c = n;
    db.insert(QStringLiteral("Cust_Pricing"),
              {{QStringLiteral("C_Number"), c}, {QStringLiteral("Price_Class"), 1}});
    // P_Number is derived from the customer, which gives 100 for customer 10 and 200 for customer
    // 20, so both can be seeded in one world. Amount equals Applied, leaving 0 open, so this row
    // does not trip the balance check.
    db.insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), c * 10},
                                                   {QStringLiteral("C_Number"), c},
                                                   {QStringLiteral("Amount"), 125.40},
                                                   {QStringLiteral("Applied"), 125.40}});
    db.insert(QStringLiteral("Cust_Sales_History"),
              {{QStringLiteral("C_Number"), c}, {QStringLiteral("Sales_Category"), 1}});
    db.insert(QStringLiteral("Cust_Authorized"), {{QStringLiteral("C_Number"), c}});
    db.insert(QStringLiteral("Cust_ShipTo"), {{QStringLiteral("C_Number"), c}});
    db.insert(QStringLiteral("Cust_vendorExclusions"), {{QStringLiteral("C_Number"), c}});
}

TEST(CustomerDelete, GuardsRefuseWithTheirMessageAndKeepEverything)
{
    // Each setUp adds one obstacle on top of the rows from dependants(), which by themselves do
    // not block a delete.
    const struct {
        const char* why;
        std::function<void(test::TestWorld&)> setUp;
        QString text;
        QString title;
    } cases[] = {
        {"open order", [](test::TestWorld& w) { test::addOrder(w.main(), 900, 10); },
         QStringLiteral("There are orders pending for this customer.\r\nCustomer can not be deleted!"),
         QStringLiteral("Customer Delete Not Allowed")},
        {"balance due",
         [](test::TestWorld& w) {
             // 50.00 less 20.00 applied leaves 30.00 open.
             w.main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), 1},
                                                                  {QStringLiteral("C_Number"), 10},
                                                                  {QStringLiteral("Amount"), 50.0},
                                                                  {QStringLiteral("Applied"), 20.0}});
         },
         QStringLiteral("Customer delete not allowed.  This customer still\r\nhas an outstanding balance or "
                        "credit due."),
         QStringLiteral("Invalid Customer Delete")},
        {"credit",
         [](test::TestWorld& w) {
             // A negative open amount blocks as well, so a balance check for amounts above zero
             // would not be enough.
             w.main().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), 1},
                                                                  {QStringLiteral("C_Number"), 10},
                                                                  {QStringLiteral("Amount"), -5.0},
                                                                  {QStringLiteral("Applied"), 0.0}});
         },
         QStringLiteral("Customer delete not allowed.  This customer still\r\nhas an outstanding balance or "
                        "credit due."),
         QStringLiteral("Invalid Customer Delete")},
        {"chain and pricing account of others",
         [](test::TestWorld& w) {
             // Customer 11 refers to 10 through C_StatementAccount and customer 12 through
             // C_PricingAccount. Both links must be found and reported in a single message, one
             // line per customer, with the apostrophe in the name left as it is.
             test::addCustomerRow(w, 11,
                                  {{QStringLiteral("C_Name"), QStringLiteral("Corner Store")},
                                   {QStringLiteral("C_StatementAccount"), 10}});
             test::addCustomerRow(w, 12,
                                  {{QStringLiteral("C_Name"), QStringLiteral("O'Neil Market")},
                                   {QStringLiteral("C_PricingAccount"), 10}});
         },
         QStringLiteral(
             "These customers use this customer as their chain or pricing account:\r\n11: Corner Store\r\n"
             "12: O'Neil Market\r\nCustomer can not be deleted!"),
         QStringLiteral("Customer Delete Not Allowed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Obstacles must not add up from case to case, or an earlier one could cause the refusal
        // and hide a guard that does not work.
        test::TestWorld w;
        test::addCustomerRow(w, 10);
        dependants(w, 10);
        c.setUp(w);
        // No question should come up, so this answer should go unused. If a guard let the delete
        // through, Yes would confirm it and the row counts below would expose it.
        w.ui.answer(Answer::Yes);
        EXPECT_FALSE(customers::deleteCustomer(w.ui, w.main(), 10));
        const auto shown = w.ui.messages();
        // Questions are recorded among the messages too, so a count of one shows that the refusal
        // came without a confirmation prompt.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(test::countOf(w, QStringLiteral("Customer"), 10), 1);
        EXPECT_EQ(test::countOf(w, QStringLiteral("Cust_Pricing"), 10), 1);
    }
}

TEST(CustomerDelete, AsksWithTheYearToDateLineOnlyWhenThereWereSales)
{
    // The history row exists in both rounds; what brings up the extra line is a nonzero Sales_YTD,
    // not the row itself.
    for (const double ytd : {0.0, 310.0}) {
        test::TestWorld w;
        test::addCustomerRow(w, 10);
        w.main().insert(QStringLiteral("Cust_Sales_History"), {{QStringLiteral("C_Number"), 10},
                                                               {QStringLiteral("Sales_Category"), 1},
                                                               {QStringLiteral("Sales_YTD"), ytd}});
        // Answering No must leave the customer in place, which the count at the end of the round
        // confirms.
        w.ui.answer(Answer::No);
        EXPECT_FALSE(customers::deleteCustomer(w.ui, w.main(), 10));
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, QStringLiteral("Confirm Customer Delete"));
        EXPECT_EQ(shown[0].text,
                  (ytd != 0 ? QStringLiteral("This customer has YTD sales activity.\r\n") : QString()) +
                      QStringLiteral("Are you sure that you want to delete this customer ?"));
        EXPECT_EQ(test::countOf(w, QStringLiteral("Customer"), 10), 1);
    }
}

TEST(CustomerDeleteWindow, YesRemovesTheCustomerItsRowsAndTheWorkTableThenShowsTheFirst)
{
    test::TestWorld w;
    // Customer 3 has the lowest number and is the one the screen should fall back to. Customer 20
    // gets the same dependent rows as 10 and shows that the delete does not reach other customers.
    test::addCustomerRow(w, 3, {{QStringLiteral("C_Name"), QStringLiteral("First")}});
    test::addCustomerRow(w, 10, {{QStringLiteral("C_Name"), QStringLiteral("Doomed")}});
    test::addCustomerRow(w, 20);
    dependants(w, 10);
    dependants(w, 20);
    // This row belongs to customer 20, not to the one deleted, so finding the table empty
    // afterwards proves that it is cleared whole and not by number.
    w.main().insert(QStringLiteral("PMExtractTable"), {{QStringLiteral("C_Number"), 20}});
    customers::CustMain screen(*w.session);
    // The menu action works on the customer on screen, so the test must stop here if 10 could not
    // be shown.
    ASSERT_TRUE(screen.moveTo(10));
    // trigger() runs the connected handler before it returns, so the answer has to be queued
    // first.
    w.ui.answer(Answer::Yes);
    screen.mnuDelete->trigger();
    EXPECT_EQ(test::countOf(w, QStringLiteral("Customer"), 10), 0);
    for (const QString& t : kCascade) {
        EXPECT_EQ(test::countOf(w, t, 10), 0) << t.toStdString();
        EXPECT_EQ(test::countOf(w, t, 20), 1) << t.toStdString();
    }
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM PMExtractTable")).toInt(), 0);
    // The screen must leave the deleted record and load customer 3, with both the number and the
    // name refreshed.
    EXPECT_EQ(screen.C_Number->text(), QStringLiteral("3"));
    EXPECT_EQ(screen.C_NAME->text(), QStringLiteral("First"));
}

} // namespace
} // namespace kx
