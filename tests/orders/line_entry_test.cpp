/*
 * Checks how a typed entry becomes an order line, using a seeded in-memory world and no line entry
 * window. An entry is first looked up by item number, UPC, case, pack or alias code and tested
 * against the customer's sale restrictions; the quantity text is then split into number, unit
 * codes and markup level; last, the line is accepted and handed to a callback, or kept for
 * correction. Settings, configuration and order context are shared through the world, and the line
 * draft in the context carries results from one step to the next. Tests that look up several
 * entries therefore reset the draft and clear the recorded messages between them.
 */
#include "orders/item_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_pricing.h"
#include "orders/order_screen_config.h"
#include "orders/line/quantity_entry.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// A world with a few items, one customer on screen and a default screen configuration.
struct LineEntryWorld {
    test::TestWorld w;
    OrderScreenConfig config;
    OrderContext context;

    // Fills the database first and reads the customer row last, because the row is a copy taken
    // from what was just inserted.
    LineEntryWorld()
    {
        auto& m = w.main();
        // The rows are built to collide on purpose. The UPC of item 200 is the number of item 123,
        // and items 301, 302 and 303 carry the three codes that one long scan yields under the
        // trimming modes. Item 400 is inactive, with -1 as true. Changing a number here can alter
        // which search step a test reaches.
        m.execute(QStringLiteral(
            "INSERT INTO Inventory (Item_Number, Description, Upc_Number, CaseUPC, RetailUPC, CaseCount, "
            "Sales_Category, Primary_Vendor, Price_Class, Pack, Size, Breakable, Inventory_Onhand, "
            "Inventory_UnitsOnhand, Retail1, Item_Message, I_Inactive, Vendor_ItemNumber) VALUES "
            "(123, 'COLA', '0000000777', '0099887766', '55', 24, 4, 40, 7, 12, '12OZ', 0, 10, 0, 1.5, 'HOT', 0, 0),"
            "(200, 'CHIPS', '123', NULL, NULL, 6, 2, 41, 8, 1, 'BAG', -1, 5, 2, 0.99, '', 0, 0),"
            "(300, 'SMOKES', '1234567890', NULL, NULL, 10, 1, 42, 9, 10, 'KS', 0, 50, 0, 9, '', 0, 0),"
            "(301, 'MODE1', '2345678901', NULL, NULL, 1, 2, 43, 9, 1, '', 0, 0, 0, 0, '', 0, 0),"
            "(302, 'MODE0', '3456789012', NULL, NULL, 1, 2, 43, 9, 1, '', 0, 0, 0, 0, '', 0, 0),"
            "(303, 'WHOLE', '123456789012', NULL, NULL, 1, 2, 43, 9, 1, '', 0, 0, 0, 0, '', 0, 0),"
            "(400, 'GONE', '4444', NULL, NULL, 1, 2, 43, 9, 1, '', -1, 0, 0, 0, '', -1, 0),"
            "(500, 'ALIASED', NULL, NULL, NULL, 8, 2, 43, 9, 1, '', 0, 0, 0, 0, '', 0, 0),"
            "(600, 'CANDY', NULL, NULL, NULL, 1, 3, 43, 9, 1, '', 0, 0, 0, 0, '', 0, 0)"));
        m.execute(QStringLiteral("INSERT INTO Inventory_UPC_Alias (UPC_Number, Item_Number, Status) VALUES "
                                 "(9876543210, 500, 1)"));
        // Category_Exclusion holds one digit for each category by position. In "1101" the third is
        // 0, which bars category 3 and allows 1, 2 and 4. The zip has its four-digit extension so
        // that matching on the first five can be checked.
        m.execute(QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_State, C_Zip, Category_Exclusion, "
                                 "C_Memo) VALUES (77, 'CORNER MARKET', 'NY', '12345-6789', '1101', 'CALL FIRST')"));
        context.order.currentCustomer = 77;
        context.order.currentOrder = 900;
        context.order.invoiceDate = QDate(2026, 12, 17);
        // A test that needs a different customer changes this row, as the one that blanks C_State
        // does; an update of the Customer table alone wouldn't reach it.
        context.customerContext.row = m.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 77"));
    }
    Settings& settings() { return w.session->settings; }
    // Each lookup works on the shared context, so a successful one leaves its item, case quantity
    // and pack mark in lineDraft for the caller to inspect.
    GetItemOutcome get(const QString& entry)
    {
        return GetItem(w.main(), w.ui, settings(), config, context, entry);
    }
    // Gives 0 for every outcome other than a selected item, be it not found, refused or not
    // numeric. Tests that care which one it was use get and look at the variant.
    std::int32_t found(const QString& entry)
    {
        const auto outcome = get(entry);
        const auto* s = std::get_if<EntrySelected>(&outcome);
        return s ? s->found.item.value(QStringLiteral("Item_Number")).toInt() : 0;
    }
};

TEST(LineEntry, UpcTrimmingForLineEntryByMode)
{
    // On 123456789012, mode 0 keeps the last ten digits, 3456789012. Mode 1 first drops the final
    // 2, leaving 12345678901, and then keeps the last ten, 2345678901. Mode 2 leaves the code
    // alone. A ten-digit code isn't shortened under mode 1, or it would lose a digit that belongs
    // to it.
    struct Case {
        QString code;
        int mode;
        QString expected;
    } cases[] = {
        {QStringLiteral("123456789012"), 0, QStringLiteral("3456789012")},
        {QStringLiteral("123456789012"), 1, QStringLiteral("2345678901")},
        {QStringLiteral("123456789012"), 2, QStringLiteral("123456789012")},
        {QStringLiteral("1234567890"), 1, QStringLiteral("1234567890")}, // ten digits are never cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimUpcForLineEntry(c.code, c.mode), c.expected) << c.code.toStdString() << " mode " << c.mode;
}

TEST(LineEntry, EntriesFindTheirItemsInTheSearchOrder)
{
    LineEntryWorld x;
    // Entry "123" is both the number of item 123 and the UPC of item 200, so it proves the item
    // number comes first. "777" matches no item number and reaches '0000000777' only because the
    // codes are compared as numbers.
    struct Case {
        const char* entry;
        int mode;
        int item; // 0: not found
        const char* why;
    } cases[] = {
        {"123", 0, 123, "a short entry is an item number first"},
        {"777", 0, 123, "then a UPC, compared as a number"},
        {"001234567890", 0, 300, "leading zeros do not count, ten digits are not cut"},
        {"0123456789012", 1, 301, "mode 1 drops the check digit and keeps ten"},
        {"0123456789012", 0, 302, "mode 0 keeps the last ten"},
        {"0123456789012", 2, 303, "mode 2 searches the whole code"},
        {"400", 0, 0, "an inactive item is never sold"},
        {"4444", 0, 0, "nor found by its UPC"},
    };
    for (const Case& c : cases) {
        // The mode is set for each case, and the draft and messages are emptied, so that no
        // earlier find can influence the next or leave its message behind.
        x.settings().upcTrimMode = c.mode;
        x.context.lineDraft.reset();
        x.w.ui.clear();
        EXPECT_EQ(x.found(QString::fromLatin1(c.entry)), c.item) << c.why;
    }
    // The messages were cleared at the start of each pass, so this is the one from the last case,
    // the inactive item sought by its UPC 4444.
    EXPECT_EQ(x.w.ui.messages().back().text,
              QStringLiteral("This item number was not found (or item is 'Inactive')."));
    EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Invalid Item Number"));

    x.w.ui.clear();
    EXPECT_TRUE(std::holds_alternative<EntryNotNumeric>(x.get(QStringLiteral("12A"))));
    // Some of these are valid numbers to a general parser, but an entry has to consist of digits
    // alone: a sign, a decimal point, a comma or an exponent makes it non-numeric.
    for (const char* loose : {"4,2", "1e5", "-5", "1.5"})
        EXPECT_TRUE(std::holds_alternative<EntryNotNumeric>(x.get(QString::fromLatin1(loose)))) << loose;
    EXPECT_EQ(x.w.ui.messages().front().title, QStringLiteral("ENTER ITEM: Non-Numeric Entry"));
}

TEST(LineEntry, CasePackAndAliasCodes)
{
    LineEntryWorld x;
    // The code is the CaseUPC of item 123, whose CaseCount is 24, so scanning it stands for 24
    // pieces. The quantity appears both in the result and in the draft.
    x.settings().caseUpcScan = true;
    auto outcome = x.get(QStringLiteral("0099887766"));
    ASSERT_TRUE(std::holds_alternative<EntrySelected>(outcome));
    EXPECT_EQ(std::get<EntrySelected>(outcome).found.case_qty, 24);
    EXPECT_TRUE(std::get<EntrySelected>(outcome).found.caseQuantityShown);
    EXPECT_EQ(x.context.lineDraft.case_qty, 24);

    // With case lookup the item is found but the quantity stays in units.
    x.context.lineDraft.reset();
    // caseUpcScan stays on from above, which shows that case lookup overrides it.
    x.settings().caseUpcLookup = true;
    outcome = x.get(QStringLiteral("0099887766"));
    ASSERT_TRUE(std::holds_alternative<EntrySelected>(outcome));
    EXPECT_EQ(x.context.lineDraft.case_qty, 0);

    // A pack code marks a unit sale under pack scanning, not under pack lookup.
    x.context.lineDraft.reset();
    x.settings().packUpcScan = true;
    // The entry matches RetailUPC '55' because leading zeros don't count, and no item has the
    // number 55 to be found first.
    EXPECT_EQ(x.found(QStringLiteral("0000055")), 123);
    EXPECT_TRUE(x.context.lineDraft.isPack);
    x.context.lineDraft.reset();
    // packUpcScan is still on here as well: with both set, lookup wins and the sale isn't marked
    // as a unit.
    x.settings().packUpcLookup = true;
    EXPECT_EQ(x.found(QStringLiteral("0000055")), 123);
    EXPECT_FALSE(x.context.lineDraft.isPack);

    // An alias of status 1 sets the case quantity even under case lookup.
    x.context.lineDraft.reset();
    x.settings().upcAliasLookup = true;
    EXPECT_EQ(x.found(QStringLiteral("9876543210")), 500);
    EXPECT_EQ(x.context.lineDraft.case_qty, 8);
    // lastAlias takes no argument, so the alias it reports is kept outside the context and
    // resetting the draft doesn't clear it.
    EXPECT_EQ(lastAlias().aliasItemNumber, 500);

    // GetItemOnly gets neither the interaction nor the context, so all it finds comes back in the
    // PlainFind. The same alias gives item 500 with its case count of 8.
    const PlainFind plain = GetItemOnly(x.w.main(), x.settings(), QStringLiteral("9876543210"));
    EXPECT_TRUE(plain.okWandItem());
    EXPECT_TRUE(plain.isCase);
    EXPECT_EQ(plain.case_qty, 8);
}

TEST(LineEntry, SaleRestrictionsBarTheItemWithTheirMessages)
{
    LineEntryWorld x;
    auto& m = x.w.main();
    // Each call uses a new draft and reads taxableCategories at that time, so a changed setting
    // counts from the next call. An empty string means the sale is allowed. The item must exist,
    // because the row is dereferenced unchecked.
    auto refusal = [&](int item) {
        LineDraft draft;
        const auto row = SaleItems(m).byNumber(item);
        return saleRefusal(m, *row, x.context, x.settings().taxableCategories, draft).value_or(QString());
    };
    // Category 3 carries "0" for this customer.
    EXPECT_EQ(refusal(600),
              QStringLiteral("Sales of items in category 3 not authorized for this customer.\r\rCALL FIRST"));
    // With this setting on, the exclusion digit no longer bars a sale but tells whether the
    // category is taxable. Category 3 with digit 0 is sold untaxed, and category 2 with digit 1
    // sets Cust_Cat_Taxable.
    x.settings().taxableCategories = true;
    EXPECT_EQ(refusal(600), QString()); // sold, but not taxable
    // The lambda throws its draft away, so the taxable mark has to be read from a draft kept here.
    LineDraft draft;
    saleRefusal(m, *SaleItems(m).byNumber(200), x.context, true, draft);
    EXPECT_TRUE(draft.Cust_Cat_Taxable);

    // An expired cigarette licence bars category 1 whatever taxableCategories says.
    x.context.customerContext.cigLicenseCat = 1;
    for (bool taxable : {true, false}) {
        x.settings().taxableCategories = taxable;
        EXPECT_EQ(refusal(300).left(37), QStringLiteral("Sales of items in category 1 not auth")) << taxable;
    }
    // Both values go back so that the next refusals come from their own rule. For the same reason
    // each exclusion row below is removed before the next kind is tried; one left behind could
    // answer in place of the rule being checked.
    x.context.customerContext.cigLicenseCat = 0;
    x.settings().taxableCategories = false;

    m.execute(QStringLiteral("INSERT INTO Cust_vendorExclusions (C_Number, Primary_Vendor) VALUES (77, 41)"));
    EXPECT_EQ(refusal(200), QStringLiteral("Sales of items from vendor 41 not authorized for this customer."));
    m.execute(QStringLiteral("DELETE FROM Cust_vendorExclusions"));

    // With ThisStateOnly at -1 the listed state is the only one allowed, so a customer in NY is
    // refused for NJ. At 0 the meaning turns round and the listed state is the one barred.
    m.execute(QStringLiteral("INSERT INTO Inventory_ExcludeState (Item_Number, C_State, ThisStateOnly) VALUES "
                             "(200, 'NJ', -1)"));
    EXPECT_EQ(refusal(200), QStringLiteral("Sales of this item are only allowed in state: NJ"));
    m.execute(QStringLiteral("UPDATE Inventory_ExcludeState SET C_State = 'NY', ThisStateOnly = 0"));
    EXPECT_EQ(refusal(200), QStringLiteral("Sales of this item are not allowed in state: NY"));
    m.execute(QStringLiteral("DELETE FROM Inventory_ExcludeState"));

    // The stored '12345' has to match the customer's '12345-6789', and the message names just the
    // five digits.
    m.execute(QStringLiteral("INSERT INTO Inventory_ExcludeZip (Item_Number, C_Zip) VALUES (200, '12345')"));
    EXPECT_EQ(refusal(200), QStringLiteral("Sales of this item are not allowed in zip code: 12345"));
    m.execute(QStringLiteral("DELETE FROM Inventory_ExcludeZip"));

    // A price-class exclusion bars from its start date on, not before.
    m.execute(QStringLiteral("INSERT INTO Price_Classes_ExcludeState (Price_Class, C_State, StartDate) VALUES "
                             "(8, 'NY', '2026-12-18')"));
    EXPECT_EQ(refusal(200), QString());
    m.execute(QStringLiteral("UPDATE Price_Classes_ExcludeState SET StartDate = '2026-12-17'"));
    EXPECT_EQ(refusal(200),
              QStringLiteral("Sales of items in this price class are not allowed in state: NY"));

    // A customer without a state skips the state tests.
    x.context.customerContext.row->set(QStringLiteral("C_State"), QString());
    EXPECT_EQ(refusal(200), QString());

    // The lookup shows the refusal titled "Unavailable Item" and selects nothing.
    x.w.ui.clear();
    EXPECT_TRUE(std::holds_alternative<EntryRefused>(x.get(QStringLiteral("600"))));
    EXPECT_EQ(x.w.ui.messages().front().title, QStringLiteral("Unavailable Item"));
    EXPECT_FALSE(x.context.lineDraft.itemSelect);
}

TEST(LineEntry, TheInputAreaShowsSizeDescriptionAndStock)
{
    LineEntryWorld x;
    x.settings().showPendingQuantity = true;
    x.w.main().execute(QStringLiteral("INSERT INTO Order_Header (Order_Number, Order_Type) VALUES (1, 0), (2, 3)"));
    // Of item 200, only two lines of order 1 count as pending: 2 full, and 1.5 broken because of
    // code U. The lines coded 'D' and 'm' are left out, as is the 9 on order 2, whose type is 3.
    x.w.main().execute(QStringLiteral(
        "INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Quantity_Ordered, Delivery_Code) VALUES "
        "(1, 1, 200, 2, NULL), (1, 2, 200, 1.5, 'U'), (1, 3, 200, 7, 'D'), (1, 4, 200, 8, 'm'), (2, 1, 200, 9, '')"));
    const auto outcome = x.get(QStringLiteral("200"));
    ASSERT_TRUE(std::holds_alternative<EntrySelected>(outcome));
    const ItemDisplay& d = std::get<EntrySelected>(outcome).display;
    EXPECT_EQ(d.sizeText, QStringLiteral("1 / BAG"));
    EXPECT_EQ(d.description, QStringLiteral("CHIPS"));
    // Available is the full stock of 5 less the 2 pending, 3.00. The broken 1.5 and the 2 loose
    // units don't enter this line; the broken amount goes to the draft instead.
    EXPECT_EQ(d.infoLine, QStringLiteral("Case Count: 6   Retail: $.99   Pending: 2.00  Available: 3.00 "));
    EXPECT_TRUE(x.context.lineDraft.itemSelect);
    EXPECT_DOUBLE_EQ(x.context.lineDraft.pendingBroken, 1.5);

    const Pending p = getPending(x.w.main(), 200);
    EXPECT_DOUBLE_EQ(p.pendingFull, 2);
    EXPECT_DOUBLE_EQ(p.pendingBroken, 1.5);
    EXPECT_DOUBLE_EQ(getPending(x.w.main(), 999).pendingFull, 0);
}

TEST(LineEntry, QuantityCodes)
{
    test::ScriptedInteraction ui;
    // A point at the end counts as code U, so "5." and "5.T" are unit sales. An unknown letter
    // stays in the quantity text, where the later number check refuses it. Nothing before "*"
    // means a quantity of 1, and a bad level keeps the quantity but leaves the markup at 0.
    struct Case {
        const char* typed;
        const char* option;
        const char* quantity;
        const char* dChar;
        double markup;
        const char* title; // of the markup message, if any
    } cases[] = {
        {"5.T", "", "5", "U", 0, nullptr},
        {"5UT", "", "5", "U", 0, nullptr},
        {"5.", "", "5", "U", 0, nullptr},
        {"12u", "", "12", "U", 0, nullptr},
        {"5X", "", "5X", "", 0, nullptr},
        {"12*3", "MUB", "12", "", 3, nullptr},
        {"*3", "MUB", "1", "", 3, nullptr},
        {"12*9", "MUB", "12", "", 0, "Invalid Number= 9"},
        {"12*-1", "MUB", "12", "", 0, "Invalid Number= -1"},
        {"12*x", "MUB", "12", "", 0, "Invalid Character= x"},
    };
    for (const Case& c : cases) {
        ui.clear();
        LineCodeRules rules;
        rules.settingsPricingOption = QString::fromLatin1(c.option);
        const LineCodes codes = delCodeTest(QString::fromLatin1(c.typed), rules, ui);
        EXPECT_EQ(codes.quantityText, QString::fromLatin1(c.quantity)) << c.typed;
        EXPECT_EQ(codes.dChar, QString::fromLatin1(c.dChar)) << c.typed;
        EXPECT_DOUBLE_EQ(codes.markup_override, c.markup) << c.typed;
        if (c.title) {
            ASSERT_EQ(ui.messages().size(), 1u) << c.typed;
            EXPECT_EQ(ui.messages()[0].text,
                      QStringLiteral("Invalid Markup Entry\r\n\r\nThe markup levels are 1 to 7."));
            EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.title));
        } else {
            EXPECT_TRUE(ui.messages().empty()) << c.typed;
        }
    }
    LineCodeRules rules;
    EXPECT_EQ(delCodeTest(QStringLiteral("5UT"), rules, ui).dChar2, QStringLiteral("T"));
    // While available quantity is checked, a typed U gives no unit code at all.
    rules.checkAvailableQuantity = true;
    EXPECT_EQ(delCodeTest(QStringLiteral("12U"), rules, ui).dChar, QString());
    rules = {};
    // A scanned pack is a unit sale by itself: dChar becomes U although only N was typed, and N
    // moves to dChar2.
    rules.packUpcScan = rules.isPack = true;
    const LineCodes packed = delCodeTest(QStringLiteral("3N"), rules, ui);
    EXPECT_EQ(packed.dChar, QStringLiteral("U"));
    EXPECT_EQ(packed.dChar2, QStringLiteral("N"));
}

// Under the markup options a level typed after "*" prices the line at that markup of the item, over
// base cost under MUB and net cost under MUN: 1 to 6 the item page's "Markup 1:" to "Markup 6:", 7 its
// seventh markup. *0 names no level, so the line keeps the customer's level (1 here); a level above 7
// is refused, naming the levels there are, and the line goes on at the customer's level. A seventh
// markup of 0 prices at the first, as any level without a markup does above the cascade's levels.
TEST(LineEntry, AMarkupLevelTypedWithTheQuantityPricesTheLineAtThatMarkup)
{
    LineEntryWorld x;
    // Markups 10 % to 70 % at levels 1 to 7 of item 610, base cost 10.00, net cost 8.00; item 611 the
    // same with no seventh markup.
    x.w.main().execute(QStringLiteral(
        "INSERT INTO Inventory (Item_Number, Description, CaseCount, Sales_Category, Primary_Vendor, "
        "Price_Class, Pack, BaseCost, NetCost, Price1, Price2, Price3, Price4, Price5, Price6, Price7, "
        "I_Inactive, Vendor_ItemNumber) VALUES "
        "(610, 'GUM', 1, 2, 43, 9, 1, 10, 8, 10, 20, 30, 40, 50, 60, 70, 0, 0), "
        "(611, 'MINTS', 1, 2, 43, 9, 1, 10, 8, 10, 20, 30, 40, 50, 60, 0, 0, 0)"));
    // The cache is loaded after the two items are inserted and then serves every case under both
    // options.
    const LookupCache lookups = LookupCache::load(x.w.main());
    // Level 3 of item 610 is 30 %, so "2*3" gives 10.00 x 1.30 = 13.00 over base cost and 8.00 x
    // 1.30 = 10.40 over net cost. Item 611 has no seventh markup, so "2*7" falls to the first, 10
    // %, giving 11.00 and 8.80.
    const struct {
        const char* typed;
        int item;
        double mub; // the line's price under MUB
        double mun; // and under MUN
        const char* refusal; // the title of the refusal, if any
    } cases[] = {
        {"2*0", 610, 11.00, 8.80, nullptr},  {"2*1", 610, 11.00, 8.80, nullptr},
        {"2*2", 610, 12.00, 9.60, nullptr},  {"2*3", 610, 13.00, 10.40, nullptr},
        {"2*4", 610, 14.00, 11.20, nullptr}, {"2*5", 610, 15.00, 12.00, nullptr},
        {"2*6", 610, 16.00, 12.80, nullptr}, {"*7", 610, 17.00, 13.60, nullptr},
        {"2*8", 610, 11.00, 8.80, "Invalid Number= 8"},
        {"2*7", 611, 11.00, 8.80, nullptr},
    };
    for (const char* option : {"MUB", "MUN"}) {
        // The option is kept in both the settings and the screen configuration, and both go to the
        // code rules and the price engine, so the two are switched together.
        x.settings().settingsPricingOption = QString::fromLatin1(option);
        x.config.pricingOption = QString::fromLatin1(option);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(option) + " " + c.typed + " of item " + std::to_string(c.item));
            x.w.ui.clear();
            const auto outcome = x.get(QString::number(c.item));
            const auto* selected = std::get_if<EntrySelected>(&outcome);
            ASSERT_TRUE(selected);
            const LineCodeRules rules{x.settings().settingsPricingOption, x.config.pricingOption, false, false,
                                      false};
            const LineCodes codes = delCodeTest(QString::fromLatin1(c.typed), rules, x.w.ui);
            EXPECT_EQ(codes.quantityText, QString::fromLatin1(c.typed[0] == '*' ? "1" : "2"));
            // The typed level reaches the price only through the draft in the context. Assigning
            // it on each pass also replaces the level of the case before; a 0 leaves the
            // customer's own level in force.
            x.context.lineDraft.markup_override = codes.markup_override;
            const PriceItem item = PriceItem::fromRow(selected->found.item);
            const PriceResult r = priceEngineFor(x.settings(), x.config)
                                      .getPrice(priceInputFor(x.context, lookups, item, {}, 2));
            EXPECT_EQ(r.wsPrice, Currency::fromDouble(std::string(option) == "MUB" ? c.mub : c.mun));
            if (c.refusal) {
                ASSERT_EQ(x.w.ui.messages().size(), 1u);
                EXPECT_EQ(x.w.ui.messages()[0].text,
                          QStringLiteral("Invalid Markup Entry\r\n\r\nThe markup levels are 1 to 7."));
                EXPECT_EQ(x.w.ui.messages()[0].title, QString::fromLatin1(c.refusal));
            } else {
                EXPECT_TRUE(x.w.ui.messages().empty());
            }
        }
    }
}

TEST(LineEntry, QuantityAcceptance)
{
    LineEntryWorld x;
    x.settings().breakableUnitsOnly = true;
    std::vector<LineRequest> added;
    auto addLine = [&](const LineRequest& r) { added.push_back(r); };
    std::vector<QString> warnings;
    bool acceptWarnings = false;
    // Stands in for the warning prompt: the text is recorded, and the answer is whatever
    // acceptWarnings holds when it is called, so the test can change its mind between entries.
    auto warn = [&](const QString& text, bool) {
        warnings.push_back(text);
        return acceptWarnings;
    };
    // Item rows are read anew for each entry, which is why the stock change near the end takes
    // effect. The context carries over from one entry to the next.
    auto enter = [&](int item, const QString& quantity) {
        x.w.ui.clear();
        InputBoxes boxes{quantity, {}};
        const auto row = SaleItems(x.w.main()).byNumber(item);
        return processThisItem(x.w.main(), x.w.ui, warn, x.settings(), x.config, x.context, *row, boxes,
                               addLine);
    };
    // Returns an empty title when nothing was shown, since front on an empty list is undefined.
    auto title = [&] { return x.w.ui.messages().empty() ? QString() : x.w.ui.messages().front().title; };

    // Item 123 isn't breakable, so selling 12 units is refused while returning them is taken. The
    // accepted line has -12 as its quantity and U split off into the draft's code.
    EXPECT_TRUE(std::holds_alternative<EntryKept>(enter(123, QStringLiteral("12U"))));
    EXPECT_EQ(x.w.ui.messages().front().text, QStringLiteral("This item cannot be broken."));
    EXPECT_TRUE(std::holds_alternative<LineAdded>(enter(123, QStringLiteral("-12U"))));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_DOUBLE_EQ(added[0].quantity, -12);
    EXPECT_EQ(added[0].draft.dChar, QStringLiteral("U"));
    EXPECT_TRUE(x.context.order.invoiceChanges);

    // With the breakable rule off, the refusal of 2U for item 300 comes from its category 1 alone.
    // "2.5" passes because a point inside the number isn't a unit code, unlike one at the end.
    x.settings().breakableUnitsOnly = false;
    EXPECT_TRUE(std::holds_alternative<EntryKept>(enter(300, QStringLiteral("2U"))));
    EXPECT_EQ(x.w.ui.messages().front().text.left(45), QStringLiteral("Category 1 (Cigarette) Items cannot be broken"));
    EXPECT_TRUE(std::holds_alternative<LineAdded>(enter(300, QStringLiteral("2.5"))));

    EXPECT_TRUE(std::holds_alternative<EntryKept>(enter(300, QStringLiteral("5X"))));
    EXPECT_EQ(title(), QStringLiteral("Invalid Quantity"));

    // An empty quantity is one piece.
    enter(300, QString());
    EXPECT_DOUBLE_EQ(added.back().quantity, 1);

    // The maximum asks; F5 accepts.
    x.settings().maxLineQuantity = 999999;
    const auto before = added.size();
    // 1000000 is one more than the maximum. Since acceptWarnings is still false, the entry is
    // kept; the same entry goes in once the warning is accepted, adding exactly one line.
    EXPECT_TRUE(std::holds_alternative<EntryKept>(enter(300, QStringLiteral("1000000"))));
    acceptWarnings = true;
    EXPECT_TRUE(std::holds_alternative<LineAdded>(enter(300, QStringLiteral("1000000"))));
    EXPECT_EQ(added.size(), before + 1);

    // Negative stock never lets the item in, not even as a return.
    x.settings().onHandWarning = true;
    x.w.main().execute(QStringLiteral("UPDATE Inventory SET Inventory_Onhand = -1 WHERE Item_Number = 300"));
    // acceptWarnings is still true from above, so agreeing to this warning doesn't help: the entry
    // is kept and the number of added lines stays the same.
    EXPECT_TRUE(std::holds_alternative<EntryKept>(enter(300, QStringLiteral("-1"))));
    EXPECT_EQ(warnings.back().left(29), QStringLiteral("WARNING: On Hand Quantity < 0"));
    EXPECT_EQ(added.size(), before + 1);
}

// A line's amounts are money with four places: a quantity or a price beyond what a line carries is
// refused where it is typed, and the line is not added.
TEST(LineEntry, AQuantityOrPriceBeyondWhatALineCarriesIsRefused)
{
    // Both sides of each limit are tried: 99,999,999 pieces pass and 100,000,000 don't, 999,999.99
    // passes and 1,000,000 doesn't. The limits apply to the size whatever the sign, and a number
    // with an exponent such as -1E14 is read and refused as too large.
    const struct {
        const char* quantity;
        const char* price; // typed for a temporary item; none: a stock item
        const char* title; // of the refusal; none: the line is added
        InputBox focus;
    } cases[] = {
        {"99999999", nullptr, nullptr, InputBox::Quantity},
        {"-99999999", nullptr, nullptr, InputBox::Quantity},
        {"100000000", nullptr, "Invalid Quantity", InputBox::Quantity},
        {"99999999999", nullptr, "Invalid Quantity", InputBox::Quantity},
        {"-1E14", nullptr, "Invalid Quantity", InputBox::Quantity},
        {"2", "999999.99", nullptr, InputBox::Price},
        {"2", "1000000", "Invalid Price", InputBox::Price},
        {"2", "-1E15", "Invalid Price", InputBox::Price},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " at " + (c.price ? c.price : "-"));
        // Each case has its own world, so the message count and the invoiceChanges flag start
        // fresh and can be checked outright.
        LineEntryWorld x;
        int added = 0;
        x.context.lineDraft.tempItemFlag = c.price != nullptr;
        InputBoxes boxes{QString::fromLatin1(c.quantity), QString::fromLatin1(c.price ? c.price : "")};
        const auto row = SaleItems(x.w.main()).byNumber(300);
        // The warning callback agrees to everything, so a line that isn't added was refused by the
        // limit and not by an unanswered warning.
        const Acceptance a = processThisItem(x.w.main(), x.w.ui, [](const QString&, bool) { return true; },
                                             x.settings(), x.config, x.context, *row, boxes,
                                             [&](const LineRequest&) { ++added; });
        if (!c.title) {
            EXPECT_EQ(added, 1);
            EXPECT_TRUE(x.w.ui.messages().empty());
            continue;
        }
        EXPECT_EQ(added, 0);
        // std::get throws if the variant holds another outcome, so the test stops here before
        // reading the focus, which names the box the user has to correct.
        ASSERT_TRUE(std::holds_alternative<EntryKept>(a));
        EXPECT_EQ(std::get<EntryKept>(a).focus, c.focus);
        ASSERT_EQ(x.w.ui.messages().size(), 1u);
        EXPECT_EQ(x.w.ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(x.w.ui.messages()[0].text,
                  c.focus == InputBox::Price
                      ? QStringLiteral("The price is too large: a line takes a price of at most 999,999.99.")
                      : QStringLiteral("The quantity is too large: a line takes at most 99,999,999."));
        // A refused entry must leave the order marked as unchanged.
        EXPECT_FALSE(x.context.order.invoiceChanges);
    }
}

} // namespace
} // namespace kx::orders
