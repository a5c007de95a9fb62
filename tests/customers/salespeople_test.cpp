/*
 * Checks salespeople's sales figures and commission rates, the company totals, the promotion
 * report texts, the sales history check with its repair, and the transfer of one customer's sales
 * to another. Tests that touch the database start from a fresh world, change rows, make the call
 * and then count or read what is stored; messages to the user are read back from the same world.
 * The history tests rest on one invariant, twelve category rows for each salesperson or customer,
 * which historyKeys condenses for salespeople and historyWorld sets up for customers.
 */
#include "customer_fixture.h"
#include "customers/sales_consolidation.h"
#include "customers/sales_history_check.h"
#include "customers/salespeople.h"
#include "platform/format.h"

#include "support/builders.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using namespace customers;

// Year-to-date figures are ten times the weekly ones, so a result read from the wrong period
// shows. Monthly figures are not passed.
void addHistory(test::TestWorld& w, int salesperson, int category, double sales, double cost, double rate = 0)
{
    test::putSalesHistory(w.main(), salesperson, category,
                          {{QStringLiteral("Sales_WTD"), sales},
                           {QStringLiteral("Cost_WTD"), cost},
                           {QStringLiteral("Sales_YTD"), sales * 10},
                           {QStringLiteral("Cost_YTD"), cost * 10},
                           {QStringLiteral("commision_rate"), rate}});
}

qlonglong count(test::TestWorld& w, const char* sql)
{
    return w.main().scalar(QString::fromLatin1(sql)).toLongLong();
}

TEST(Salespeople, ProfitShareOfEachCategory)
{
    test::TestWorld w;
    addHistory(w, 3, 1, 0, 0);     // nothing sold
    addHistory(w, 3, 2, 100, 75);  // 25 %
    addHistory(w, 3, 3, 100, 120); // below cost
    addHistory(w, 3, 4, 0, 10);    // cost without sales
    const auto lines = salespersonSales(w.main(), 3, SalesPeriod::WeekToDate);
    ASSERT_EQ(lines.size(), 12u); // every category, the ones without sales at 0
    // The share is profit over sales: (100 - 75) / 100 = 0.25 and (100 - 120) / 100 = -0.2.
    // Category 4 has no sales to divide by and expects 0 in spite of its cost.
    const double expected[] = {0, 0.25, -0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].category, int(i) + 1);
        EXPECT_DOUBLE_EQ(lines[i].profitShare, expected[i]) << i;
    }
    EXPECT_EQ(lines[2].profit, Currency::fromNumber(-20));
    EXPECT_EQ(value::formatNumber(lines[2].profitShare, QStringLiteral("0.00%")), QStringLiteral("-20.00%"));
    // Index 1 is category 2, whose yearly sales are 10 * 100.
    EXPECT_EQ(salespersonSales(w.main(), 3, SalesPeriod::YearToDate)[1].sales, Currency::fromNumber(1000));

    // The customer window shows a loss as 0.00 %.
    w.main().insert(QStringLiteral("Cust_Sales_History"), {{QStringLiteral("C_Number"), 5},
                                                           {QStringLiteral("Sales_Category"), 3},
                                                           {QStringLiteral("Sales_MTD"), 100},
                                                           {QStringLiteral("Cost_MTD"), 120}});
    const auto customer = customerSales(w.main(), 5, SalesPeriod::MonthToDate);
    // Customers, unlike salespeople, get lines just for the categories they have rows for, so
    // customer 6 below gets none.
    ASSERT_EQ(customer.size(), 1u);
    // The customer's share stops at 0 where a salesperson's would be -0.2, while the profit itself
    // still shows the loss of 20.
    EXPECT_EQ(customer[0].profitShare, 0.0);
    EXPECT_EQ(customer[0].profit, Currency::fromNumber(-20));
    EXPECT_TRUE(customerSales(w.main(), 6, SalesPeriod::MonthToDate).empty());
}

TEST(Salespeople, RatesAreFractionsShownAsPercentages)
{
    test::TestWorld w;
    addHistory(w, 3, 2, 0, 0);
    const auto rate = typedRate(QStringLiteral(".025"));
    ASSERT_TRUE(rate);
    saveCommissionRate(w.main(), 3, 2, *rate);
    EXPECT_DOUBLE_EQ(w.main()
                         .scalar(QStringLiteral("SELECT commision_rate FROM Salesman_Sales_History WHERE "
                                                "S_Number = 3 AND Sales_Category = 2"))
                         .toDouble(),
                     0.025);
    // One nonzero rate in the whole table shows that the save reached salesperson 3's category 2
    // and no other row.
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Salesman_Sales_History WHERE commision_rate <> 0"), 1);
    const auto rates = commissionRates(w.main(), 3);
    ASSERT_EQ(rates.size(), 12u);
    EXPECT_EQ(rates.at(1).category, 2);
    EXPECT_EQ(rateText(rates.at(1).rate), QStringLiteral("2.50%"));
    EXPECT_EQ(rateText(rates.at(0).rate), QStringLiteral("0.00%"));
    EXPECT_FALSE(typedRate(QStringLiteral("abc")));
    // A percent sign divides by 100, so 2.5% and .025 give the same fraction.
    EXPECT_DOUBLE_EQ(*typedRate(QStringLiteral("2.5%")), 0.025);
}

TEST(Salespeople, CompanyTotalsKeepOneRowPerCategoryForEachWorkstation)
{
    test::TestWorld w;
    // Two salespeople sell 10, 20 and 30 in categories 1 to 3, so category 3 totals 2 * 30 = 60
    // and the other nine categories stay at 0.
    for (int s : {1, 2})
        for (int c : {1, 2, 3})
            addHistory(w, s, c, 10 * c, c);
    fillCompanyTotals(w.main(), 4);
    EXPECT_EQ(fillCompanyTotals(w.main(), 7), 12); // the twelve sales categories every salesperson has
    // A second fill for workstation 7 replaces its rows instead of adding to them, and it leaves
    // those of workstation 4 alone.
    EXPECT_EQ(fillCompanyTotals(w.main(), 7), 12);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Salesman_Temp_Totals WHERE Workstation_ID = 7"), 12);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Salesman_Temp_Totals WHERE Workstation_ID = 4"), 12);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Salesman_Temp_Totals WHERE S_Number <> 99"), 0);
    EXPECT_DOUBLE_EQ(
        w.main()
            .scalar(QStringLiteral("SELECT Sales_WTD FROM Salesman_Temp_Totals WHERE Sales_Category = 3 "
                                   "AND Workstation_ID = 7"))
            .toDouble(),
        60.0);
    EXPECT_EQ(
        count(w, "SELECT COUNT(*) FROM Salesman_Temp_Totals WHERE Workstation_ID = 7 AND Sales_WTD <> 0"), 3);
}

TEST(Salespeople, CommissionFlagsAndPromotionSelection)
{
    const struct {
        const char* option;
        bool ignore, sales;
    } cases[] = {{"10", true, false}, {"01", false, true}, {"11", true, true}, {"00", false, false}};
    for (const auto& c : cases) {
        // The first character sets ignorePaid and the second onSales; the cases "10" and "01"
        // would catch a swap.
        const CommissionFlags f = commissionFlags(QString::fromLatin1(c.option));
        EXPECT_EQ(f.ignorePaid, c.ignore) << c.option;
        EXPECT_EQ(f.onSales, c.sales) << c.option;
    }
    const QDate a(2026, 12, 1), b(2026, 12, 18);
    // Salesperson 0 stands for everyone, so no salesperson condition is added. The report list
    // below offers the same 0 as its first entry, ahead of the people.
    EXPECT_FALSE(promotionSelection(a, b, 0).contains(QStringLiteral("c_salesman")));
    EXPECT_TRUE(promotionSelection(a, b, 7).endsWith(QStringLiteral(" and {customer.c_salesman} = 7")));
    EXPECT_EQ(promotionRangeFormula(a, b, QStringLiteral("All Salesman")),
              QStringLiteral("selectionText='Date Range: 12/01/2026 to 12/18/2026  Salesman: All Salesman'"));
    const auto entries = promotionReportEntries({{7, QStringLiteral("JONES")}});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number, 0);
    EXPECT_EQ(entries[1].text, QStringLiteral("07 : JONES"));
    EXPECT_EQ(entries[1].number, 7);
}

// The sales-history rows of each salesperson as "number:lowest-highest category distinct/rows":
// "3:1-12 12/12" for salesperson 3's twelve categories, each once.
QStringList historyKeys(test::TestWorld& w)
{
    // Rows and distinct categories are counted apart, as either alone can hide an error: a
    // category stored twice gives 12/13, a missing one 11/11. A salesperson without any rows
    // yields no line, so the list comes out shorter.
    QStringList out;
    for (const db::Row& r : w.main().rows(QStringLiteral(
             "SELECT S_Number, COUNT(*) AS n, COUNT(DISTINCT Sales_Category) AS d, "
             "MIN(Sales_Category) AS lo, MAX(Sales_Category) AS hi FROM Salesman_Sales_History "
             "GROUP BY S_Number ORDER BY S_Number")))
        out << QStringLiteral("%1:%2-%3 %4/%5")
                   .arg(r.value(QStringLiteral("S_Number")).toInt())
                   .arg(r.value(QStringLiteral("lo")).toInt())
                   .arg(r.value(QStringLiteral("hi")).toInt())
                   .arg(r.value(QStringLiteral("d")).toInt())
                   .arg(r.value(QStringLiteral("n")).toInt());
    return out;
}

QStringList everySalespersonsHistory()
{
    QStringList out;
    for (int n = 1; n <= 30; ++n)
        out << QStringLiteral("%1:1-12 12/12").arg(n);
    return out;
}

TEST(Salespeople, ANewDataFolderHasSalespeopleOneToThirtyUnnamedWithTwelveZeroHistoryRowsEach)
{
    test::TestWorld w;
    const std::vector<Salesperson> people = allSalespeople(w.main());
    ASSERT_EQ(people.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(people[n - 1].number, n);
        // A null QString equals an empty one, so this holds for either.
        EXPECT_EQ(people[n - 1].name, QString()) << n;
    }
    EXPECT_EQ(historyKeys(w), everySalespersonsHistory());
    EXPECT_EQ(
        count(w, "SELECT COUNT(*) FROM Salesman_Sales_History WHERE Sales_WTD <> 0 OR Sales_MTD <> 0 OR "
                 "Sales_YTD <> 0 OR Cost_WTD <> 0 OR Cost_MTD <> 0 OR Cost_YTD <> 0 OR commision_rate <> 0"),
        0);
    EXPECT_EQ(addMissingSalespeople(w.main()), 0);
}

TEST(Salespeople, AnOlderDatabaseGetsTheSalespeopleItLacksAndKeepsTheOthers)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::nameSalesperson(db, 3, QStringLiteral("JONES"));
    // Salesperson 3 lacks nothing but has a name and figures, which the repair must not overwrite.
    test::putSalesHistory(db, 3, 2,
                          {{QStringLiteral("Sales_WTD"), 50}, {QStringLiteral("commision_rate"), 0.02}});
    // Salesperson 5 is gone with its history; salesperson 7 is gone but categories 7 to 12 of its
    // history stayed, one of them with figures.
    db.execute(QStringLiteral("DELETE FROM Salesman WHERE S_Number IN (5, 7)"));
    db.execute(QStringLiteral("DELETE FROM Salesman_Sales_History WHERE S_Number = 5 OR "
                              "(S_Number = 7 AND Sales_Category <= 6)"));
    test::putSalesHistory(db, 7, 9, {{QStringLiteral("Sales_YTD"), 80}});

    // The count is of salespeople, 5 and 7, not of the 12 + 6 = 18 history rows they were short
    // of.
    EXPECT_EQ(addMissingSalespeople(db), 2);
    const std::vector<Salesperson> people = allSalespeople(db);
    ASSERT_EQ(people.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        EXPECT_EQ(people[n - 1].number, n);
        EXPECT_EQ(people[n - 1].name, n == 3 ? QStringLiteral("JONES") : QString()) << n;
    }
    EXPECT_EQ(historyKeys(w), everySalespersonsHistory()); // twelve each: none twice, none missing
    // The column name goes into the SQL text because it cannot be bound; the two numbers are
    // bound.
    const auto figure = [&](int salesperson, int category, const char* field) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM Salesman_Sales_History WHERE S_Number = :s AND "
                                   "Sales_Category = :c")
                        .arg(QLatin1String(field)),
                    {{QStringLiteral(":s"), salesperson}, {QStringLiteral(":c"), category}})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(figure(3, 2, "Sales_WTD"), 50);
    EXPECT_DOUBLE_EQ(figure(3, 2, "commision_rate"), 0.02);
    EXPECT_DOUBLE_EQ(figure(7, 9, "Sales_YTD"), 80);
    // Category 1 of salesperson 7 was deleted and has been added again, so it starts at 0.
    EXPECT_DOUBLE_EQ(figure(7, 1, "Sales_YTD"), 0);

    EXPECT_EQ(addMissingSalespeople(db), 0);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Salesman"), 30);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Salesman_Sales_History"), 30 * 12);
}

// Customers 1..customers, each with twelve history rows, then `extra` rows of a customer that is gone.
void historyWorld(test::TestWorld& w, int customers, int extra)
{
    std::vector<QVariantList> people, rows;
    for (int c = 1; c <= customers; ++c) {
        people.push_back({c, QStringLiteral("CUSTOMER %1").arg(c)});
        for (int k = 1; k <= 12; ++k)
            rows.push_back({c, k});
    }
    // Customer 9000 must not exist for these rows to be orphans, so the customers argument has to
    // stay below 9000.
    for (int k = 1; k <= extra; ++k)
        rows.push_back({9000, k});
    w.main().insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Name")},
                        people);
    w.main().insertMany(QStringLiteral("Cust_Sales_History"),
                        {QStringLiteral("C_Number"), QStringLiteral("Sales_Category")}, rows);
}

TEST(SalesHistoryCheck, CountsPerTwelve)
{
    for (const auto& [extra, text] :
         {std::pair{0, "Customers = 250  Sales History = 3000 / 12 = 250 - OK"},
          std::pair{1, "Customers = 250  Sales History = 3001 / 12 = 250.083333333333 - OK"}}) {
        test::TestWorld w;
        historyWorld(w, 250, extra);
        const HistoryRows found =
            confirmHistory(*w.session, HistoryCheck::CustomersWithoutHistory, HistoryOption::Customer);
        // The verdict depends on customers without rows, not on the division: one orphan row makes
        // 3001 / 12 uneven, yet the text still ends in OK.
        EXPECT_TRUE(found.rows.empty());
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(text));
    }
}

TEST(SalesHistoryCheck, RepairAddsMissingCategoriesThenNothing)
{
    test::TestWorld w;
    historyWorld(w, 3, 0);
    test::addCustomerRow(w, 4); // no rows at all
    w.main().execute(
        QStringLiteral("DELETE FROM Cust_Sales_History WHERE C_Number = 2 AND Sales_Category > 9"));
    const HistoryRows found =
        confirmHistory(*w.session, HistoryCheck::CustomersWithoutHistory, HistoryOption::Customer);
    ASSERT_EQ(found.rows.size(), 1u); // customer 2 has some rows, so it is not listed
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("ERRORS ENCOUNTERED - Records= 1"));
    fixHistory(*w.session, HistoryCheck::CustomersWithoutHistory);
    // Customer 4 lacks all twelve rows and customer 2 its categories 10 to 12, which makes 12 + 3
    // = 15. The repair thus also fills gaps that the check above does not list.
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Added Records= 15"));
    fixHistory(*w.session, HistoryCheck::CustomersWithoutHistory);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Added Records= 0"));
    // Four customers with twelve rows each; a repeated repair adds no duplicates.
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Cust_Sales_History"), 48);
}

TEST(SalesHistoryCheck, OrphansGoOnlyAfterTheOrphanCheck)
{
    test::TestWorld w;
    historyWorld(w, 2, 3);
    // After any other check "Fix" deletes nothing.
    for (HistoryCheck other : {HistoryCheck::Salespeople, HistoryCheck::Items})
        fixHistory(*w.session, other);
    // Two customers with twelve rows each and three orphan rows make 27, all still there.
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Cust_Sales_History"), 27);
    // This check lists each orphan row, not each missing customer: all three rows belong to
    // customer 9000.
    EXPECT_EQ(missingHistoryRows(w.main(), HistoryCheck::CustomerOrphans).rows.size(), 3u);
    fixHistory(*w.session, HistoryCheck::CustomerOrphans);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Delete Orphans: Done"));
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Cust_Sales_History"), 24);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Customer"), 2);
}

TEST(SalesHistoryCheck, AFailedRepairAddsNothing)
{
    test::TestWorld w;
    historyWorld(w, 3, 0);
    w.main().execute(QStringLiteral("DELETE FROM Cust_Sales_History WHERE C_Number > 1"));
    // Inserts for customer 3 fail, while those for customer 2 do not meet the condition. Counting
    // 12 afterwards, customer 1's rows alone, shows that nothing was kept for customer 2 either:
    // the repair is all or nothing.
    test::failWrites(w.main(), QStringLiteral("Cust_Sales_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.C_Number = 3"));
    EXPECT_THROW(addMissingCustomerHistory(w.main()), Error);
    EXPECT_EQ(count(w, "SELECT COUNT(*) FROM Cust_Sales_History"), 12);
}

// Customer 12 owns two Invoices_Updated rows and one Item_Tracking row, so of() gives 3 before a
// transfer and 0 after a complete one. Moving one table alone would leave 1 or 2.
struct ConsolidationWorld : test::TestWorld {
    ConsolidationWorld()
    {
        test::addCustomerRow(*this, 12, {{QStringLiteral("C_Name"), QStringLiteral("DUPLICATE")}});
        test::addCustomerRow(*this, 13, {{QStringLiteral("C_Name"), QStringLiteral("KEPT")}});
        for (int invoice : {1, 2})
            main().insert(QStringLiteral("Invoices_Updated"),
                          {{QStringLiteral("Invoice_Number"), invoice}, {QStringLiteral("c_number"), 12}});
        main().insert(QStringLiteral("Item_Tracking"),
                      {{QStringLiteral("Invoice_Number"), 1}, {QStringLiteral("C_Number"), 12}});
    }
    qlonglong of(long customer)
    {
        return test::countOf(*this, QStringLiteral("Invoices_Updated"), customer) +
               test::countOf(*this, QStringLiteral("Item_Tracking"), customer);
    }
};

TEST(SalesConsolidation, RefusesWhatIsNoCustomer)
{
    const struct {
        const char *from, *to, *text, *title;
        // The returned number tells which entry is at fault: 1 for the source, 2 for the target,
        // and 0 when the text is a number but no such customer exists.
        int focus;
    } cases[] = {{"12a", "13", "Invalid Customer Number", "Transfer Sales From", 1},
                 {"  ", "13", "Invalid Customer Number", "Transfer Sales From", 1},
                 {"12", "", "Invalid Customer Number", "Transfer Sales To", 2},
                 {"77", "13", "Customer number: 77 was not found.", "Customer Not Found", 0},
                 {"12", "78", "Customer number: 78 was not found.", "Customer Not Found", 0}};
    for (const auto& c : cases) {
        ConsolidationWorld w;
        EXPECT_EQ(
            consolidateCustomerSales(*w.session, QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
            c.focus);
        // A single message means that the run stopped before asking for confirmation.
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.from;
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(w.of(12), 3);
    }
}

TEST(SalesConsolidation, MovesBothTablesOrNeither)
{
    ConsolidationWorld w;
    // The answer has to be set before the call, because the confirmation is asked inside it. The
    // question itself defaults to Cancel.
    w.ui.answer(Answer::Ok);
    consolidateCustomerSales(*w.session, QStringLiteral("12"), QStringLiteral("13"));
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Transfer sales\r\n\r\nFrom: 12 DUPLICATE\r\n\r\nTo: 13 KEPT"));
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::Cancel);
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Process Complete."));
    EXPECT_EQ(w.of(12), 0);
    EXPECT_EQ(w.of(13), 3);
    // Only the sales rows move; customer 12 itself stays on file.
    EXPECT_EQ(test::countOf(w, QStringLiteral("Customer"), 12), 1);

    ConsolidationWorld failing;
    // The condition holds for every row, so any update of Invoices_Updated fails. Had
    // Item_Tracking been moved on its own, of(12) would be 2 instead of 3.
    test::failWrites(failing.main(), QStringLiteral("Invoices_Updated"), QStringLiteral("UPDATE"),
                     QStringLiteral("1 = 1"));
    failing.ui.answer(Answer::Ok);
    EXPECT_THROW(consolidateCustomerSales(*failing.session, QStringLiteral("12"), QStringLiteral("13")),
                 Error);
    EXPECT_EQ(failing.of(12), 3);
}

} // namespace
} // namespace kx
