/*
 * Drives startNewOrder and the rules around it against a test database, and checks the result, the
 * messages shown and the number of rows in Order_Header. The fixture inserts customers and
 * receivables, builds the environment and answers the authorisation prompt from a queue. A test
 * sets its settings and inserts its rows first, then calls start, or created when an order is the
 * one outcome it cares about. The lookup cache is loaded by the first of these calls and kept, so
 * tax codes must be in the database before it. Other tests call single rules, such as
 * checkLicences or routeByWeekday, directly.
 */
#include "admin/installation_secrets.h"
#include "admin/user_table.h"
#include "orders/customer_selection.h"
#include "orders/lookup_cache.h"
#include "orders/new_order.h"
#include "orders/new_order_screen.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "orders/order_screen_config.h"
#include "support/builders.h"
#include "support/test_world.h"

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Message texts are compared whole, so the breaks must match exactly. The licence messages differ:
// there two bare carriage returns stand before the memo.
const QString kCrLf = QStringLiteral("\r\n");

// A world with three salespeople (numbers 1, 2 and 5), no tax codes but the ones a test adds, and an
// invoice date that is a Wednesday.
class NewOrderTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    OrderScreenConfig config;
    // Empty until the first start() of a test. Rows the cache holds that are inserted after that
    // call are not seen by later ones.
    std::optional<LookupCache> cache;
    // One day before today, so that a rule reading the wrong one of the two dates can give a
    // different result. Licence expiry is measured against this date, past due amounts against
    // today.
    QDate invoiceDate{2026, 12, 16};
    QDate today{2026, 12, 17};
    // Taken from the front. A nullopt entry stands for a closed prompt, and an empty list answers
    // the same way.
    std::vector<std::optional<QString>> typed; // answers of the authorisation prompt, in turn
    std::vector<QString> prompts;              // labels the prompt was shown with

    void SetUp() override
    {
        w.main().execute(QStringLiteral("DELETE FROM TaxRates"));
        // A new database already has numbered salespeople without names; this gives three of them
        // a name.
        for (auto [number, name] : {std::pair{1, "ANNE"}, std::pair{2, "BOB"}, std::pair{5, "EVE"}})
            test::nameSalesperson(w.main(), number, QString::fromLatin1(name));
    }

    // A reference into the session, so a change made between two calls of start() applies to the
    // second one.
    Settings& s() { return w.session->settings; }

    // Inserts a customer and returns the stored row. Fields passed in win over the default name
    // and salesperson, while C_Number is set from the argument whatever the fields hold.
    db::Row customer(int number, db::Row fields = {})
    {
        fields.set(QStringLiteral("C_Number"), number);
        if (!fields.contains(QStringLiteral("C_Name")))
            fields.set(QStringLiteral("C_Name"), QStringLiteral("Corner Market"));
        if (!fields.contains(QStringLiteral("C_Salesman"))) fields.set(QStringLiteral("C_Salesman"), 1);
        w.main().insert(QStringLiteral("Customer"), fields);
        // Read back with every column, because the rules look at columns the test did not set.
        return *w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                               {{QStringLiteral(":n"), number}});
    }

    // The open part of an entry is the amount less what was applied: 700 with 250 applied leaves
    // 450. A negative amount is a credit.
    void receivable(int cNumber, const QDate& date, double amount, double applied = 0)
    {
        test::addReceivable(w.main(),
                        {{QStringLiteral("C_Number"), cNumber},
                         {QStringLiteral("AR_Date"), date.toString(Qt::ISODate)},
                         {QStringLiteral("Amount"), amount},
                         {QStringLiteral("Applied"), applied}});
    }

    // Call this before the first start(), which loads the cache.
    void stateTaxCode(int code, db::Row fields)
    {
        fields.set(QStringLiteral("TaxCode"), code);
        w.main().insert(QStringLiteral("TaxRates"), fields);
    }

    std::optional<NewOrderResult> start(const db::Row& c, NewOrderChoices choices = {})
    {
        // Loaded here and not in SetUp, which gives the test time to insert its own tax codes.
        if (!cache) cache = LookupCache::load(w.main());
        NewOrderEnvironment env{*w.session, w.main(), config, *cache, invoiceDate, today, {}, {}};
        // Records the label, then plays the next queued answer. The second argument is ignored, so
        // these tests make no check of it.
        env.askAuthorization = [this](const QString& label, const QString&) -> std::optional<QString> {
            prompts.push_back(label);
            if (typed.empty()) return std::nullopt;
            auto answer = typed.front();
            typed.erase(typed.begin());
            return answer;
        };
        return startNewOrder(env, c, choices);
    }

    // Folds a refusal and a recalled order into the same nullopt. A test that has to tell them
    // apart calls start() itself.
    std::optional<Created> created(const db::Row& c, NewOrderChoices choices = {})
    {
        auto result = start(c, choices);
        if (!result || !std::holds_alternative<Created>(*result)) return std::nullopt;
        return std::get<Created>(*result);
    }

    // Counts the orders of the whole database. Tests that loop over cases therefore compare with
    // the count taken just before.
    int headers() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header")).toInt(); }
};

TEST_F(NewOrderTest, CreditLimitReachedRefusesOrWarnsByTheCheckLevel)
{
    // The balance is 700 - 250 + 50 = 500. In both message cases it equals the limit, so the two
    // lines show the same amount.
    const QString balanceLines = kCrLf + kCrLf + QStringLiteral("Current A/R Balance: $500.00") + kCrLf +
                                 kCrLf + QStringLiteral("CREDIT LIMIT: $500.00");
    // Reaching the limit is enough: 500 against 500 triggers the rule, 500 against 500.01 does
    // not. Check 2 refuses the order, check 1 warns and goes on, and a limit of 0 means that there
    // is none.
    const struct {
        const char* what;
        double limit;
        int check;
        bool orderMade;
        QString message; // empty: no message
    } cases[] = {
        {"limit reached, check 2", 500, 2, false,
         QStringLiteral("WARNING: Credit Limit Has Been Exceeded - ORDER CANNOT BE CREATED.") + balanceLines},
        {"limit reached, check 1", 500, 1, true,
         QStringLiteral("WARNING: Credit Limit Has Been Exceeded.") + balanceLines},
        {"no limit", 0, 2, true, {}},
        {"a cent under the limit", 500.01, 2, true, {}},
    };
    int number = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One ui serves all the cases, so without this the message count would include those of
        // earlier cases.
        w.ui.clear();
        // Each case has its own customer, starting at 101, so receivables do not add up from case
        // to case.
        const db::Row row = customer(++number, {{QStringLiteral("Credit_Limit"), c.limit}});
        receivable(number, today, 700, 250);
        receivable(number, today, 50);
        s().creditLimitCheck = static_cast<std::int16_t>(c.check);
        const int before = headers();
        EXPECT_EQ(created(row).has_value(), c.orderMade);
        EXPECT_EQ(headers(), before + (c.orderMade ? 1 : 0));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui.messages().empty());
        } else {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, c.message);
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("CREDIT LIMIT EXCEEDED"));
            EXPECT_EQ(w.ui.messages()[0].icon, Icon::Exclamation);
        }
    }
}

TEST_F(NewOrderTest, LicenceChecksWarnRefuseOrBarACategory)
{
    // The day before the invoice date, which makes it the latest date that counts as expired.
    const QString expired = QStringLiteral("2026-12-15");
    // The customer's C_Memo, appended to each licence message.
    const QString memo = QStringLiteral("\r\rCall the office");
    const struct {
        const char* what;
        // In the order sales tax, cigarette, other, with an optional bypass last. For an expired
        // licence 0 warns and 2 refuses. A level above 100 warns and bars goods but lets the order
        // go on: 107 for the other licence bars category 7, 150 for cigarettes sets the cigarette
        // mark to 1.
        LicenceLevels levels;
        QString salesTax, cigarette, other; // expiry dates
        QStringList texts;                  // messages in order
        QString firstTitle;
        // Refused, cigarette mark, barred category. In the first case both licences have expired
        // at level 2, yet one message is expected, because the refusal ends the checks.
        LicenceOutcome outcome;
    } cases[] = {
        {"sales tax refuses before the cigarette licence is looked at",
         {2, 2, 0},
         expired,
         expired,
         {},
         {QStringLiteral("Sales Tax License is past expiration date - ORDER CANNOT BE CREATED.") + memo},
         QStringLiteral("Sales Tax License Expired"),
         {true, 0, 0}},
        {"an expiry on the invoice date has not expired",
         {2, 2, 2},
         QStringLiteral("2026-12-16"),
         QStringLiteral("2026-12-16"),
         QStringLiteral("2026-12-16"),
         {},
         {},
         {false, 0, 0}},
        {"other level 107 bars category 7",
         {0, 0, 107},
         {},
         {},
         expired,
         {QStringLiteral("'Other' License is past expiration date - Sales of Category 7 items not allowed.") +
          memo},
         QStringLiteral("Liquor/Other Tax License Expired"),
         {false, 0, 7}},
        {"cigarette level 150 bars cigarettes",
         {0, 150, 0},
         {},
         expired,
         {},
         {QStringLiteral("CIGT License is past expiration date. Sales of Cigarettes Not Allowed.") + memo},
         QStringLiteral("CIGT Tax License Expired"),
         {false, 1, 0}},
        {"all levels 0: each expired licence warns",
         {0, 0, 0},
         expired,
         expired,
         expired,
         {QStringLiteral("Sales Tax License is past expiration date.") + memo,
          QStringLiteral("CIGT License is past expiration date.") + memo,
          QStringLiteral("'Other' License is past expiration date.") + memo},
         QStringLiteral("Sales Tax License Expired"),
         {false, 0, 0}},
        {"all levels 0 with the bypass", {0, 0, 0, true}, expired, expired, expired, {}, {}, {false, 0, 0}},
        {"empty dates never expire", {2, 2, 2}, {}, {}, {}, {}, {}, {false, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.ui.clear();
        // This row is never inserted; checkLicences works from the row it is handed. An empty date
        // is passed as a null value, as for a customer without that licence date.
        const db::Row row{
            {QStringLiteral("C_Memo"), QStringLiteral("Call the office")},
            {QStringLiteral("ExpDate_SalesTax"), c.salesTax.isEmpty() ? QVariant() : c.salesTax},
            {QStringLiteral("ExpDate_CigtTax"), c.cigarette.isEmpty() ? QVariant() : c.cigarette},
            {QStringLiteral("ExpDate_OtherTax"), c.other.isEmpty() ? QVariant() : c.other}};
        // Called directly, so the switches that decide whether a new order examines licences play
        // no part here.
        const LicenceOutcome out = checkLicences(w.ui, row, invoiceDate, c.levels);
        EXPECT_EQ(out.refused, c.outcome.refused);
        EXPECT_EQ(out.cigLicenseCat, c.outcome.cigLicenseCat);
        EXPECT_EQ(out.otherLicenseCat, c.outcome.otherLicenseCat);
        QStringList texts;
        for (const auto& m : w.ui.messages())
            texts << m.text;
        EXPECT_EQ(texts, c.texts);
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(w.ui.messages()[0].title, c.firstTitle);
        }
    }
}

TEST_F(NewOrderTest, BarredCategoryComesWithTheNewOrderAndARefusalWritesNothing)
{
    // Without this switch, or the POS option used further down, startNewOrder would not examine
    // the licences.
    config.licenseExpiryCheck = true;
    s().otherLicenseCheck = 107;
    const auto barred =
        created(customer(7, {{QStringLiteral("ExpDate_OtherTax"), QStringLiteral("2026-01-31")}}));
    ASSERT_TRUE(barred);
    EXPECT_EQ(barred->otherLicenseCat, 7);

    // Back to 0, so that the refusal below can come from the sales tax level alone.
    s().otherLicenseCheck = 0;
    s().salesTaxLicenseCheck = 2;
    EXPECT_EQ(start(customer(8, {{QStringLiteral("ExpDate_SalesTax"), QStringLiteral("2026-01-31")}})),
              std::nullopt);
    // The one order is customer 7's; the refused customer 8 has added none.
    EXPECT_EQ(headers(), 1);

    // Counter pricing examines the licences even without the check set.
    config.licenseExpiryCheck = false;
    // The sales tax level is still 2 from above, so customer 9 is refused although the switch is
    // off.
    config.pricingOption = QStringLiteral("POS");
    EXPECT_EQ(start(customer(9, {{QStringLiteral("ExpDate_SalesTax"), QStringLiteral("2026-01-31")}})),
              std::nullopt);
}

TEST_F(NewOrderTest, PastDueAmountAddsOpenPartsOlderThanTheTerms)
{
    const db::Row row = customer(20, {{QStringLiteral("C_DaysTilDue"), 30}});
    receivable(20, today.addDays(-31), 100, 40); // 60 past due
    receivable(20, today.addDays(-30), 500);     // due today: not past due
    receivable(20, today.addDays(-45), -25);     // an old credit lowers it
    receivable(20, today.addDays(-90), 80, 80);  // paid
    // 60 - 25 + 0 = 35. The 500 falls due exactly today and is left out, since an entry must be
    // older than the 30 days.
    EXPECT_EQ(getReceivableBalanceToOrder(w.main(), row, today), Currency::fromDouble(35));
    // The open balance takes no notice of terms: 60 + 500 - 25 + 0 = 535.
    EXPECT_EQ(openBalance(w.main(), 20), Currency::fromDouble(535));

    // Without days until due nothing becomes past due, not even an entry 400 days old.
    const db::Row noTerms = customer(21);
    receivable(21, today.addDays(-400), 100);
    EXPECT_EQ(getReceivableBalanceToOrder(w.main(), noTerms, today), Currency());
}

TEST_F(NewOrderTest, PastDueAuthorisationIsVerifiedAndOnlyWhoAuthorisedIsKept)
{
    s().pastDueOrderPassword = true;
    // Both passwords exist in every case. The second case can thus show that the manager's
    // password does not stand in for the user's own while security is on.
    admin::setInstallationSecret(s(), w.main(), admin::Secret::ManagerPassword, QStringLiteral("Boss42"));
    w.main().insert(QStringLiteral("Users"),
                    {{QStringLiteral("UserNumber"), 7},
                     {QStringLiteral("UserID"), QStringLiteral("CLERK")},
                     {QStringLiteral("UserPassword"), admin::hashUserPassword(QStringLiteral("Secret"))},
                     {QStringLiteral("UserSecurity"), QStringLiteral("10")}});
    // The amount is 120 because the entry is 40 days old under terms of 10 days. The text serves
    // both as message title and as last line of the prompt.
    const QString title = QStringLiteral("Past Due Amount: $120.00");
    // With security on, the signed-on user's own password counts and letter case does not matter;
    // acceptance is confirmed by a message. With security off, the manager password counts, letter
    // case included, and acceptance shows no message.
    const struct {
        const char* what;
        bool securityOn;
        std::optional<QString> entry;
        QString message;               // empty: none
        std::optional<QString> ocName; // nullopt: no order
    } cases[] = {
        {"own password in other letter case", true, QStringLiteral("sECRET"),
         QStringLiteral("OK - Override Accepted"), QStringLiteral("CLERK")},
        {"someone else's password", true, QStringLiteral("Boss42"), QStringLiteral("Invalid Authorization"),
         std::nullopt},
        {"manager password with security off",
         false,
         QStringLiteral("Boss42"),
         {},
         managerAuthorizationMark()},
        {"wrong manager password", false, QStringLiteral("boss42"), QStringLiteral("Invalid Authorization"),
         std::nullopt},
        {"blanks only", false, QString(), QStringLiteral("Invalid Authorization"), std::nullopt},
        {"prompt closed", false, std::nullopt, QStringLiteral("Invalid Authorization"), std::nullopt},
    };
    int number = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.ui.clear();
        s().securityOn = c.securityOn;
        s().signedOnUserId = c.securityOn ? QStringLiteral("CLERK") : QString();
        const db::Row row = customer(++number, {{QStringLiteral("C_Name"), QStringLiteral("Late Payer")},
                                                {QStringLiteral("C_DaysTilDue"), 10}});
        receivable(number, today.addDays(-40), 120);
        // One answer is queued and one prompt is expected: a wrong entry ends the attempt without
        // asking again.
        typed = {c.entry};
        prompts.clear();
        const int before = headers();
        const auto made = created(row);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0], QString::number(number) + QStringLiteral(" : Late Payer") + kCrLf + kCrLf +
                                  QStringLiteral("Authorization required for past due account.") + kCrLf +
                                  kCrLf + title);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.ui.messages().empty());
        } else {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, c.message);
            EXPECT_EQ(w.ui.messages()[0].title, title);
        }
        EXPECT_EQ(made.has_value(), c.ocName.has_value());
        EXPECT_EQ(headers(), before + (made ? 1 : 0));
        if (made) {
            // Loaded from the database, since the rule is about what is stored: the user's ID or
            // the fixed manager mark, never the text typed.
            EXPECT_EQ(OrderRepository(w.main()).load(made->header.Order_Number)->OC_Name, *c.ocName);
        }
    }

    // Old credits outweighing old invoices ask for nothing.
    const db::Row credit = customer(399, {{QStringLiteral("C_DaysTilDue"), 10}});
    // The past due sum is -75. Were the prompt shown, the empty queue would answer as a closed
    // prompt and no order would be made.
    receivable(399, today.addDays(-40), -75);
    prompts.clear();
    EXPECT_TRUE(created(credit));
    EXPECT_TRUE(prompts.empty());
}

TEST_F(NewOrderTest, YesToAnOpenOrderRecallsItAndWritesNothing)
{
    s().recallOpenOrderOnNew = true;
    s().creditLimitCheck = 2; // would refuse, were the rule reached
    const db::Row row = customer(30, {{QStringLiteral("Credit_Limit"), 1}});
    receivable(30, today, 10);
    OrderRepository repo(w.main());
    // Order 501 has no invoice yet and 502 has one. Both are offered, in the order of their
    // numbers.
    for (auto [number, invoice] : {std::pair{501, 0}, std::pair{502, 9001}}) {
        OrderHeader h;
        h.Order_Number = number;
        h.C_Number = 30;
        h.Order_Date = QDate(2026, 12, 1);
        h.Invoice_Number = invoice;
        repo.create(h);
    }
    // The answers are used in turn: No passes over 501, Yes takes 502.
    w.ui.answer(Answer::No);
    w.ui.answer(Answer::Yes);
    // start() and not created(), which would turn the recall into nullopt.
    const auto result = start(row);
    ASSERT_TRUE(result && std::holds_alternative<RecallExisting>(*result));
    EXPECT_EQ(std::get<RecallExisting>(*result), (RecallExisting{502, 30}));
    // These are the two orders entered above. The credit rule, which would have refused, was never
    // reached, so the offer to recall comes before it.
    EXPECT_EQ(headers(), 2);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    // An invoice number of 0 is shown as N/A.
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Add to the following order ?") + kCrLf + kCrLf +
                                           QStringLiteral("Order Date: 12/01/2026") + kCrLf +
                                           QStringLiteral("Order Number: 501") + kCrLf +
                                           QStringLiteral("Invoice Number: N/A"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Recall Existing Order"));
    EXPECT_TRUE(w.ui.messages()[1].text.endsWith(QStringLiteral("Invoice Number: 9001")));
}

TEST_F(NewOrderTest, RouteSlotByWeekday)
{
    // Five pairs of truck and stop; the columns of the first pair have no number. Truck and stop
    // are taken from the same pair, so 5B goes with stop 9 and 2A with stop 4.
    const db::Row weekdaySlots{
        {QStringLiteral("C_Truck"), QStringLiteral("2A")},   {QStringLiteral("C_Stop"), 4},
        {QStringLiteral("C_Truck02"), QStringLiteral("5B")}, {QStringLiteral("C_Stop02"), 9},
        {QStringLiteral("C_Truck03"), QVariant()},           {QStringLiteral("C_Stop03"), QVariant()},
        {QStringLiteral("C_Truck04"), QVariant()},           {QStringLiteral("C_Stop04"), QVariant()},
        {QStringLiteral("C_Truck05"), QVariant()},           {QStringLiteral("C_Stop05"), QVariant()}};
    db::Row sundayOnly = weekdaySlots;
    // With the second pair emptied, 1X is the one truck left, and a Sunday takes it with stop 4.
    sundayOnly.set(QStringLiteral("C_Truck"), QStringLiteral("1X"));
    sundayOnly.set(QStringLiteral("C_Truck02"), QVariant());
    // A truck takes part through a leading digit that can stand for a weekday. NORTH has no digit
    // and 8 is more than the seven days, so no route is found.
    db::Row noDigit = weekdaySlots;
    noDigit.set(QStringLiteral("C_Truck"), QStringLiteral("NORTH"));
    noDigit.set(QStringLiteral("C_Truck02"), QStringLiteral("8Z"));
    EXPECT_EQ(routeByWeekday(weekdaySlots, QDate(2026, 12, 16)),
              (RouteStop{QStringLiteral("5B"), 9})); // Wednesday
    EXPECT_EQ(routeByWeekday(weekdaySlots, QDate(2026, 12, 15)),
              (RouteStop{QStringLiteral("2A"), 4})); // Tuesday
    EXPECT_EQ(routeByWeekday(sundayOnly, QDate(2026, 12, 20)), (RouteStop{QStringLiteral("1X"), 4}));
    EXPECT_EQ(routeByWeekday(noDigit, QDate(2026, 12, 16)), std::nullopt);
}

TEST_F(NewOrderTest, HeaderTakesRouteSalespersonTaxesChargesAndMinimumBasis)
{
    s().routeByWeekday = true;
    // The customer's own salesperson is 1, yet the order must get 5: a salesperson chosen for the
    // order goes before this setting.
    s().salesmanFromCustomer = true;
    s().defaultDeliveryAmount = Currency::fromDouble(3.5);
    s().signedOnUserNumber = 12;
    s().workstationId = 3;
    // The state has a cigarette rate, so Stamps_State is set, but STMP_State must stay empty for
    // this description, whereas the county's FRANKLIN is copied to STMP_County.
    stateTaxCode(4, {{QStringLiteral("TaxDescription"), QStringLiteral("OHIO*ns")},
                     {QStringLiteral("TaxRate"), 0.0575},
                     {QStringLiteral("CigTaxRate"), 1.6}});
    // Reached through the customer's C_Field01, which holds the county code 12. The customer names
    // no city code, and Stamps_City stays false.
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{QStringLiteral("TaxCode"), 12},
                     {QStringLiteral("TaxDescription"), QStringLiteral("FRANKLIN")},
                     {QStringLiteral("CigTaxRate"), 0.5}});
    // The delivery charge is on with an amount of 0, so the default of 3.50 from the settings is
    // used.
    const db::Row row = customer(40, {{QStringLiteral("C_Truck"), QStringLiteral("2A")},
                                      {QStringLiteral("C_Stop"), 4},
                                      {QStringLiteral("C_Truck02"), QStringLiteral("5B")},
                                      {QStringLiteral("C_Stop02"), 9},
                                      {QStringLiteral("C_SalesTaxCode"), 4},
                                      {QStringLiteral("C_Field01"), 12},
                                      {QStringLiteral("Delivery_Charge"), -1},
                                      {QStringLiteral("Delivery_Amount"), 0},
                                      {QStringLiteral("Service_Charge"), -1}});
    NewOrderChoices choices;
    choices.orderType = DirectShip;
    // The number comes from the entry and not from the position in the list: index 4 holds number
    // 5.
    choices.salesmanNumber = salesmanEntries(w.main()).at(4).number; // the fifth entry
    // Followed through to the end of the test: it is stored as UNFAIR=1, carried into the context
    // as 1 and shown on the screen as MIN=ALT.
    choices.unfairOptions = 1;
    const auto made = created(row, choices);
    ASSERT_TRUE(made);
    const OrderHeader h = *OrderRepository(w.main()).load(made->header.Order_Number);
    // The header handed back must equal the stored one, so a caller can go on with it without
    // loading the order again.
    EXPECT_EQ(h, made->header);
    EXPECT_EQ(h.Order_Type, DirectShip);
    EXPECT_EQ(h.S_Number, 5);
    EXPECT_EQ(h.S_Name, QStringLiteral("EVE"));
    EXPECT_EQ(h.C_Truck, QStringLiteral("5B"));
    EXPECT_EQ(h.C_Stop, 9);
    // Today, not the invoice date one day earlier.
    EXPECT_EQ(h.Order_Date, today);
    EXPECT_EQ(h.OrderTakenBy_ID, 12);
    EXPECT_EQ(h.Workstation_ID, 3);
    EXPECT_DOUBLE_EQ(h.TaxRate, 0.0575);
    EXPECT_TRUE(h.Stamps_State);
    EXPECT_EQ(h.STMP_State, QString());
    EXPECT_TRUE(h.Stamps_County);
    EXPECT_EQ(h.STMP_County, QStringLiteral("FRANKLIN"));
    EXPECT_FALSE(h.Stamps_City);
    EXPECT_TRUE(h.Delivery_Charge);
    EXPECT_EQ(h.Delivery_Amount, Currency::fromDouble(3.5));
    // The customer's Service_Charge ends up in this field of the header.
    EXPECT_TRUE(h.Other_Charge);
    EXPECT_EQ(h.UPS_Reference, QStringLiteral("UNFAIR=1"));
    // Nothing was past due, so nobody had to authorise the order.
    EXPECT_EQ(h.OC_Name, QString());

    OrderContext context;
    // Must run before newOrderScreen, which takes the order and the customer from the context.
    applyCreated(context, *made);
    EXPECT_EQ(context.order.currentOrder, h.Order_Number);
    EXPECT_EQ(context.order.currentCustomer, 40);
    EXPECT_EQ(context.order.currentOrderType, DirectShip);
    EXPECT_TRUE(context.order.newOrder);
    EXPECT_EQ(context.customerContext.unfairOptions, 1);
    const NewOrderScreen screen = newOrderScreen(context, config.pricingOption, s());
    EXPECT_EQ(screen.minimumPrice, QStringLiteral("MIN=ALT"));
    EXPECT_EQ(screen.orderTypeText, QStringLiteral("DIRECT SHIP"));
    EXPECT_EQ(screen.salesmanLine, QStringLiteral("Salesman: 5  EVE      Retail"));
    EXPECT_EQ(screen.CLabel[0], QStringLiteral("Corner Market : 40"));
    EXPECT_EQ(screen.pricingBasis, std::nullopt);
}

TEST_F(NewOrderTest, PricingBasisByOptionAndButton)
{
    // The same button means different things under the two options. List4 sets level 4 under BAR,
    // but level 0 with the text C Pricing under SEL.
    const struct {
        const char* option;
        PricingButton button;
        bool cash;
        int level;
        const char* text;
    } cases[] = {
        {"BAR", PricingButton::CashPickup, true, 0, "Cash Price"},
        {"BAR", PricingButton::List3, false, 3, "LIST PRICE 3"},
        {"BAR", PricingButton::List4, false, 4, "LIST PRICE 4"},
        {"BAR", PricingButton::Delivered, false, 0, "Del'd Price"},
        {"SEL", PricingButton::CashPickup, false, 2, "Cash / Pickup"},
        {"SEL", PricingButton::List4, false, 0, "C Pricing"},
        {"SEL", PricingButton::Delivered, false, 1, "Del'd Price"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        OrderHeader h;
        // The button is turned into the cash flag and the level, and the text is then made from
        // those two fields. A stored order can therefore show its basis without knowing the
        // button.
        setPricingBasis(h, QString::fromLatin1(c.option), c.button);
        EXPECT_EQ(h.CashFlag, c.cash);
        EXPECT_EQ(h.OtherPricingLevel, c.level);
        EXPECT_EQ(pricingBasisText(QString::fromLatin1(c.option), h), QString::fromLatin1(c.text));
    }
}

TEST_F(NewOrderTest, CustomerPricingNoticeUnderSel)
{
    config.pricingOption = QStringLiteral("SEL");
    const db::Row row = customer(50);
    // A row with nothing but the customer number is enough for the notice.
    w.main().insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 50}});
    NewOrderChoices choices;
    const auto made = created(row, choices);
    ASSERT_TRUE(made);
    // Under SEL without a button the level stays 0, the level that reads C Pricing.
    EXPECT_EQ(made->header.OtherPricingLevel, 0);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("CUSTOMER PRICING WILL BE USED FOR THIS ORDER."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Customer Pricing Profile Found"));

    w.ui.clear();
    // Once a button has been chosen the order is made without the notice, although the customer
    // still has the pricing row.
    choices.pricingButton = PricingButton::List4;
    EXPECT_TRUE(created(row, choices));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(NewOrderTest, CountersCancelledRetryLeavesNoOrder)
{
    // Leaves the order counter in a state from which no order number can be drawn.
    test::writeCounter(w, common::Counter::Order, "9999999");
    // Answers the one message that the failed draw brings up.
    w.ui.answer(Answer::Ok);
    // The failure comes back as nullopt, the same as a refusal, and no header may be left behind.
    EXPECT_EQ(start(customer(60)), std::nullopt);
    EXPECT_EQ(headers(), 0);
}

TEST_F(NewOrderTest, EntryModeFindsListedCustomersOnly)
{
    customer(12, {{QStringLiteral("C_Phone"), QStringLiteral("555-0100")}});
    customer(13, {{QStringLiteral("C_Inactive"), -1}});
    // The lookup code equals the phone number of customer 12, so the last case below can show
    // which of the two is tried first.
    customer(14,
             {{QStringLiteral("C_Password"), QStringLiteral("555-0100")}, {QStringLiteral("C_Salesman"), 2}});
    customer(15, {{QStringLiteral("C_Salesman"), 44}}); // no such salesperson, listed all the same
    const auto list = loadCustList(w.main(), {});
    // Customers 12, 14 and 15; the inactive 13 is not listed.
    ASSERT_EQ(list.size(), 3u);
    const struct {
        const char* entry;
        bool passwordLookup;
        std::optional<int> number;
        // A null text means that the customer is found and no message appears.
        const char* text;
        const char* title;
    } cases[] = {
        {"12A", false, std::nullopt, "Invalid Customer Number", "Non-Numeric Entry"},
        {"", true, std::nullopt, "Please Enter A Valid Customer Number", "Entry Field Blank"},
        {"13", false, std::nullopt, "Customer number not found (or customer is inactive).",
         "Invalid Customer Number"},
        {"15", false, 15, nullptr, nullptr},
        {"12", false, 12, nullptr, nullptr},
        {"555-0100", true, 14, nullptr, nullptr}, // the lookup code goes before the phone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        w.ui.clear();
        const auto found = findEnteredCustomer(w.ui, list, QString::fromLatin1(c.entry), c.passwordLookup);
        EXPECT_EQ(found.has_value(), c.number.has_value());
        if (found) {
            // The result is an index into the list, not a customer number, so the number has to be
            // read from the row it points to.
            EXPECT_EQ(list[*found].value(QStringLiteral("C_Number")).toInt(), *c.number);
        }
        if (c.text) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
            EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
        } else {
            EXPECT_TRUE(w.ui.messages().empty());
        }
    }
}

TEST_F(NewOrderTest, SalespersonEntriesCarryTheirNumbersAndMinimumBasisIsOffered)
{
    const auto entries = salesmanEntries(w.main());
    // Unnamed salespeople are listed too, so the list has more entries than the three named in
    // SetUp.
    ASSERT_EQ(entries.size(), 30u);
    // An entry without a name still shows its number, padded to two digits.
    EXPECT_EQ(entries[2].text, QStringLiteral(" : 03"));
    EXPECT_EQ(entries[2].number, 3);
    EXPECT_EQ(entries[4].text, QStringLiteral("EVE : 05"));
    EXPECT_EQ(entries[4].number, 5);

    stateTaxCode(6, {{QStringLiteral("Unfair_Trade"), -1},
                     {QStringLiteral("CostOfBusiness_WS"), 2.5},
                     {QStringLiteral("CostOfBusiness_RET"), 8}});
    // The trade mark is set but the pick-up cost is 0 and no delivery cost is given, so there is
    // no minimum to offer.
    stateTaxCode(7, {{QStringLiteral("Unfair_Trade"), -1}, {QStringLiteral("CostOfBusiness_RET"), 0}});
    // Loaded after both codes are in. The fixture's own cache is not involved, since start() is
    // not called here.
    const LookupCache c = LookupCache::load(w.main());
    const MinimumPricing offered = checkMinimumPricing(c, db::Row{{QStringLiteral("C_SalesTaxCode"), 6}});
    // The first entry is made from CostOfBusiness_WS, the second from CostOfBusiness_RET.
    EXPECT_EQ(offered.entries, (QStringList{QStringLiteral("DELIVER 2.5%"), QStringLiteral("PICK UP 8%")}));
    // Offering the choice does not make it: the option stays 0.
    EXPECT_EQ(offered.unfairOptions, 0);
    const MinimumPricing none = checkMinimumPricing(c, db::Row{{QStringLiteral("C_SalesTaxCode"), 7}});
    // The list is not left empty but holds one N/A entry, so a caller must look at offered to know
    // whether there is a choice.
    EXPECT_EQ(none.entries, QStringList{QStringLiteral("N/A")});
    EXPECT_FALSE(none.offered);
}

} // namespace
} // namespace kx::orders
