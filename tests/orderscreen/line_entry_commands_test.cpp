/*
 * Checks the path a typed order entry takes: splitting off a plus quantity, choosing a search
 * window and match, and listing the items found. It also pins the item figures and price prompt
 * shown with an order, and the running total of its lines. Tests that touch stored data fill a new
 * TestWorld with their own rows, so none depends on another. The others call plain functions on
 * values. Refusals are checked through the messages that the world's ui collects, where the count
 * matters as much as the text.
 */
#include "app/workstation_init.h"
#include "counter/running_total.h"
#include "orders/item_selection.h"
#include "orders/line/price_prompt.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Gives an item the two fields the description search filters on, both 0 so that the search keeps
// it. A field in more has to replace the default of the same name, since items 4 and 5 of the
// description search test depend on that.
void addItem(test::TestWorld& w, int number, const QString& description, const db::Row& more = {})
{
    test::addItem(w.main(), number, description,
                  test::withFields(
                      {{QStringLiteral("I_Inactive"), 0}, {QStringLiteral("Vendor_ItemNumber"), 0}}, more));
}

// Keeps the order of the items, so comparing with a vector checks the sort order as well as the
// set.
std::vector<std::int32_t> numbers(const std::vector<SelectionItem>& items)
{
    std::vector<std::int32_t> out;
    for (const SelectionItem& i : items)
        out.push_back(i.itemNumber);
    return out;
}

TEST(InputAreaEntry, PlusQuantitySplitsAfterTheFirstCharacterOnly)
{
    // The entry is what remains for the lookup. For "12+3+4" the split leaves "12" and "3+4", and
    // as "3+4" is no number the quantity becomes 0. In "+6" the plus is the first character, so
    // nothing is split.
    struct Case {
        const char* text;
        const char* entry;
        double quantity;
    } cases[] = {
        {"1234+6", "1234", 6}, {"1234+x", "1234", 0}, // a quantity that is no number is dropped
        {"+6", "+6", 0},       {"1234", "1234", 0},
        {"12+2.5", "12", 2.5}, {"12+3+4", "12", 0}, // only the first "+" splits
    };
    for (const Case& c : cases) {
        const PlusQuantity p = splitPlusQuantity(QString::fromLatin1(c.text));
        EXPECT_EQ(p.entry, QString::fromLatin1(c.entry)) << c.text;
        EXPECT_DOUBLE_EQ(p.itemQuantity, c.quantity) << c.text;
    }
    // A leading plus is taken off only when a number follows it. "+6" is looked up as 6, while "+"
    // and "+6A" stay whole.
    EXPECT_EQ(lookupEntry(QStringLiteral("+6")), QStringLiteral("6"));
    EXPECT_EQ(lookupEntry(QStringLiteral("+")), QStringLiteral("+"));
    EXPECT_EQ(lookupEntry(QStringLiteral("+6A")), QStringLiteral("+6A"));
}

TEST(InputAreaEntry, SearchTextRefusesTheApostropheAndChoosesTheWindow)
{
    test::TestWorld w;
    Settings& s = w.session->settings;
    // The refusal shows in two ways: no search comes back, and exactly one message is added.
    EXPECT_FALSE(itemSearchFor(QStringLiteral("O'Brien"), s, false, w.ui));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Single quotes (') not allowed in lookup text."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Character"));
    // An empty text ends quietly unless blank entries list every item.
    EXPECT_FALSE(itemSearchFor(QStringLiteral("  "), s, false, w.ui));
    // Still one message, the one from the apostrophe, so the blank entry was refused without a
    // word.
    EXPECT_EQ(w.ui.messages().size(), 1u);
    s.allowBlankItemEntry = true;
    EXPECT_TRUE(itemSearchFor(QStringLiteral("  "), s, false, w.ui));

    // The mode goes into numericEntryIsItem. In mode 1 the text decides: "12" searches by number,
    // "COLA" by description, and force sends even "12" to the description window. Mode 2 takes
    // "COLA" to the alternate description in the QB window, and mode 0 takes it to the plain
    // description.
    struct Case {
        int mode;
        bool force;
        const char* text;
        SelectionWindow window;
        SelectionMatch match;
    } cases[] = {
        {1, false, "12", SelectionWindow::OrderLookupItemQB, SelectionMatch::NumberBegins},
        {1, true, "12", SelectionWindow::OrderLookupItem, SelectionMatch::DescriptionBegins},
        {1, false, "COLA", SelectionWindow::OrderLookupItem, SelectionMatch::DescriptionBegins},
        {2, false, "COLA", SelectionWindow::OrderLookupItemQB, SelectionMatch::AltDescBegins},
        {3, false, "12", SelectionWindow::OrderLookupItemQB, SelectionMatch::NumberBegins},
        {0, false, "COLA", SelectionWindow::OrderLookupItem, SelectionMatch::DescriptionBegins},
    };
    for (const Case& c : cases) {
        s.numericEntryIsItem = static_cast<std::int16_t>(c.mode);
        const auto search = itemSearchFor(QString::fromLatin1(c.text), s, c.force, w.ui);
        // Ends the test on an empty result, because the next two lines dereference it.
        ASSERT_TRUE(search);
        EXPECT_EQ(search->window, c.window) << c.mode << c.text;
        EXPECT_EQ(search->match, c.match) << c.mode << c.text;
    }
    // Only numbers go to the lookup without the search, and only while nothing forces the search.
    s.numericEntryIsItem = 0;
    // The same "123" gives both answers here and in the next line; only the force argument
    // differs.
    EXPECT_FALSE(goesToDescriptionSearch(QStringLiteral("123"), s, false));
    EXPECT_TRUE(goesToDescriptionSearch(QStringLiteral("123"), s, true));
    EXPECT_TRUE(goesToDescriptionSearch(QStringLiteral("COLA"), s, false));
    // The older lookup outranks force: "COLA" with force set no longer goes to the description
    // search.
    s.alphaLookupOld = true;
    EXPECT_FALSE(goesToDescriptionSearch(QStringLiteral("COLA"), s, true));
}

// Items 1 and 2 differ only in "#" against a digit, so a "#" treated as a digit wildcard would
// wrongly bring in item 2. Item 3 is in lower case and must still match. Items 4 and 5 begin with
// the searched text too, but each has one field that keeps it out.
TEST(InputAreaEntry, DescriptionSearchMatchesHashLiterallyAndSkipsUnsaleableItems)
{
    test::TestWorld w;
    addItem(w, 1, QStringLiteral("A#1 BOLT"));
    addItem(w, 2, QStringLiteral("A11 BOLT"));
    addItem(w, 3, QStringLiteral("a#1 nut"));
    addItem(w, 4, QStringLiteral("A#1 OLD"), {{QStringLiteral("I_Inactive"), -1}});
    addItem(w, 5, QStringLiteral("A#1 FEE"), {{QStringLiteral("Vendor_ItemNumber"), 99}});
    addItem(w, 6, QStringLiteral("BIG A#1"));
    addItem(w, 7, QStringLiteral("A%1 RATE"));
    ItemSearch begins{SelectionWindow::OrderLookupItem, SelectionMatch::DescriptionBegins,
                      QStringLiteral("A#1")};
    EXPECT_EQ(numbers(findSelectionItems(w.main(), begins)), (std::vector<std::int32_t>{1, 3}));
    ItemSearch contains = begins;
    contains.match = SelectionMatch::DescriptionContains;
    // Item 6, "BIG A#1", joins only now because its match is not at the start. Items 4 and 5 stay
    // out in this mode too.
    EXPECT_EQ(numbers(findSelectionItems(w.main(), contains)), (std::vector<std::int32_t>{1, 3, 6}));
    // "*" stays a wildcard; "%" is only itself.
    begins.text = QStringLiteral("A*BOLT");
    // Item 2 matches now because the pattern no longer holds "#": "A", then anything, then "BOLT".
    // Item 3 ends in "nut" and drops out.
    EXPECT_EQ(numbers(findSelectionItems(w.main(), begins)), (std::vector<std::int32_t>{1, 2}));
    begins.text = QStringLiteral("A%");
    // Were "%" a wildcard, every saleable item beginning with "A" would be listed instead of item
    // 7 alone.
    EXPECT_EQ(numbers(findSelectionItems(w.main(), begins)), (std::vector<std::int32_t>{7}));
    // The older lookup lists inactive items too.
    EXPECT_EQ(allSelectionItems(w.main()).size(), 7u);
}

TEST(InputAreaEntry, NumberSearchListsTheNumbersThatBeginWithTheText)
{
    test::TestWorld w;
    // 212 contains 12 without beginning with it, and 13 and 1 share only the first digit, so these
    // three must stay out of the result.
    for (int n : {12, 120, 129, 1200, 13, 212, 1})
        addItem(w, n, QStringLiteral("ITEM %1").arg(n),
                {{QStringLiteral("MSA_Description"), QStringLiteral("MSA %1").arg(n)}});
    // The last value is msaInSelection, which takes the list text from MSA_Description instead of
    // the item's own description.
    ItemSearch search{SelectionWindow::OrderLookupItemQB, SelectionMatch::NumberBegins, QStringLiteral("12"),
                      true};
    const auto items = findSelectionItems(w.main(), search);
    // The numbers are matched as text but listed by size; text order would put 1200 before 129.
    EXPECT_EQ(numbers(items), (std::vector<std::int32_t>{12, 120, 129, 1200}));
    EXPECT_EQ(items[0].listText, QStringLiteral("12 - MSA 12"));
    search.msaInSelection = false;
    EXPECT_EQ(findSelectionItems(w.main(), search)[0].listText, QStringLiteral("12 - ITEM 12"));
    // The text is compared as typed. Turning "012" into a number first would find item 12, yet it
    // must find nothing.
    for (const char* none : {"012", "1.2", "-1"}) {
        search.text = QString::fromLatin1(none);
        EXPECT_TRUE(findSelectionItems(w.main(), search).empty()) << none;
    }
}

TEST(ItemSelection, PendingAndAvailableCountOpenLinesByTheirCode)
{
    test::TestWorld w;
    addItem(w, 55, QStringLiteral("COLA"),
            {{QStringLiteral("Inventory_Onhand"), 10},
             {QStringLiteral("Inventory_UnitsOnhand"), 4},
             {QStringLiteral("Pack"), 12},
             {QStringLiteral("CaseCount"), 24},
             {QStringLiteral("Retail1"), 1.5}});
    // One line for each kind of delivery code, spread over three orders. Null and empty both count
    // as full, 3 + 3 = 6, and "U" counts as broken, 5. The 7 under "M" and the 9 under "D" count
    // in neither.
    struct Line {
        int order, line;
        double quantity;
        const char* code;
    } lines[] = {{1, 1, 3, nullptr}, {2, 1, 3, ""}, {2, 2, 5, "U"}, {3, 1, 7, "M"}, {3, 2, 9, "D"}};
    // A null pointer is stored as a database null and "" as an empty string, so both forms of a
    // missing code are covered.
    for (const Line& l : lines)
        w.main().insert(
            QStringLiteral("Order_Detail"),
            {{QStringLiteral("Order_Number"), l.order},
             {QStringLiteral("Line_Number"), l.line},
             {QStringLiteral("Item_Number"), 55},
             {QStringLiteral("Quantity_Ordered"), l.quantity},
             {QStringLiteral("Delivery_Code"), l.code ? QVariant(QString::fromLatin1(l.code)) : QVariant()}});
    const SelectionPending pending = selectionPending(w.main(), 55);
    const auto item = allSelectionItems(w.main()).at(0);
    const SelectionDetail d = selectionDetail(item.detail, pending, QString());
    EXPECT_EQ(d.pendingFull, QStringLiteral("6.0"));
    EXPECT_EQ(d.pendingBroken, QStringLiteral("5"));
    // Available is on hand less pending: 10 - 6 = 4 full and 4 - 5 = -1 broken. The broken figure
    // may go below zero; no full case is opened to cover it, although Pack is 12.
    EXPECT_EQ(d.availableFull, QStringLiteral("4.0"));
    EXPECT_EQ(d.availableBroken, QStringLiteral("-1"));
    EXPECT_EQ(d.onHand, QStringLiteral("10.0"));
    EXPECT_EQ(d.packLine, QStringLiteral("Pack: 12              Case Count: 24"));
    // With nothing to report the message is a single blank, not an empty string.
    EXPECT_EQ(d.message, QStringLiteral(" "));
    EXPECT_FALSE(d.promotionShown);
}

TEST(ItemSelection, ReferencePriceFollowsTheLpLevel)
{
    const db::Row item{{QStringLiteral("Price1"), 10.0},
                       {QStringLiteral("Price2"), 9.0},
                       {QStringLiteral("Price3"), 8.0},
                       {QStringLiteral("Price4"), 0.0}};
    // The digit after LP picks the price field, in upper or lower case. Price1 is the fallback for
    // a level without a price field (LP9), a level that is no number (LPX), an empty option and
    // another prefix (PP3).
    struct Case {
        const char* option;
        double expected;
    } cases[] = {{"LP3", 8.0},  {"lp2", 9.0},  {"LP4", 10.0}, // a level priced 0 shows Price1
                 {"LP9", 10.0}, {"LPX", 10.0}, {"", 10.0},    {"PP3", 10.0}};
    for (const Case& c : cases)
        EXPECT_EQ(referencePrice(item, QString::fromLatin1(c.option)), Currency::fromDouble(c.expected))
            << c.option;
}

TEST(PricePrompt, LastPriceIsTheCustomersLatestInvoiceOfTheItem)
{
    test::TestWorld w;
    // The newest invoice of customer 5 for item 77 stands between two older ones, so neither the
    // first nor the last row inserted would pass. The two April rows are newer still but belong to
    // another customer or another item.
    struct Row {
        int customer, item, invoice;
        const char* date;
        double price;
    } rows[] = {{5, 77, 100, "2026-01-10", 1.10},
                {5, 77, 140, "2026-03-02", 1.25},
                {5, 77, 120, "2026-02-01", 1.20},
                {6, 77, 150, "2026-04-01", 9.99},
                {5, 78, 151, "2026-04-01", 8.88}};
    for (const Row& r : rows)
        w.main().insert(QStringLiteral("Item_Tracking"),
                        {{QStringLiteral("C_Number"), r.customer},
                         {QStringLiteral("Item_Number"), r.item},
                         {QStringLiteral("Invoice_Number"), r.invoice},
                         {QStringLiteral("Invoice_Date"), QString::fromLatin1(r.date)},
                         {QStringLiteral("Price"), r.price}});
    const auto last = lastPrice(w.main(), 5, 77);
    ASSERT_TRUE(last);
    // Takes the current price and the optional last sale. Amounts below one are shown without a
    // leading zero, and the stored date 2026-03-02 is shown month first.
    const PricePromptTexts t = pricePromptTexts({Currency::fromDouble(0.5), last});
    EXPECT_EQ(t.price, QStringLiteral(".50"));
    EXPECT_EQ(t.lastPrice, QStringLiteral("1.25"));
    EXPECT_EQ(t.invoice, QStringLiteral("Invoice:  140   03-02-2026"));
    EXPECT_TRUE(t.useLastEnabled);

    // Customer 6 bought item 77 and customer 5 bought item 78, but this pair has no row, so both
    // keys must match. Without a last price the button to use it is disabled.
    const PricePromptTexts never = pricePromptTexts({Currency::fromDouble(2), lastPrice(w.main(), 6, 78)});
    EXPECT_EQ(never.lastPrice, QStringLiteral("N/A"));
    EXPECT_TRUE(never.invoice.isEmpty());
    EXPECT_FALSE(never.useLastEnabled);

    // The lookup runs on the (customer, item, date) index.
    const db::TableDef* def = app::catalogue().find(data::DbKind::Main, QStringLiteral("Item_Tracking"));
    // Stops here if the table is not in the catalogue, since the loop dereferences def.
    ASSERT_NE(def, nullptr);
    // The lists are compared whole, so an index with the same fields in another order does not
    // count.
    bool indexed = false;
    for (const db::IndexDef& ix : def->indexes)
        indexed =
            indexed || ix.fields == QStringList{QStringLiteral("C_Number"), QStringLiteral("Item_Number"),
                                                QStringLiteral("Invoice_Date")};
    EXPECT_TRUE(indexed);
}

TEST(PricePrompt, AnswerIsRoundedToCentsAndLettersAreRefused)
{
    test::TestWorld w;
    // A typed "0" is a real answer of 0.0, while letters give no answer at all; callers must tell
    // the two apart.
    struct Case {
        const char* typed;
        std::optional<double> answer;
    } cases[] = {{"1.2345", 1.23}, {"1.235", 1.24}, {".50", 0.5}, {"0", 0.0}, {"abc", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(pricePromptAnswer(QString::fromLatin1(c.typed), w.ui), c.answer) << c.typed;
    // One message for five entries: only "abc" may raise it.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Price"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Non-Numeric Entry"));
}

TEST(RunningTotal, DollarsAddNetExtensionsDepositsAndOtherCharges)
{
    const auto line = [](double price, double off, double shipped, double deposit, double other) {
        return db::Row{{QStringLiteral("Price"), price},
                       {QStringLiteral("OffInvoice_Amount"), off},
                       {QStringLiteral("Quantity_Shipped"), shipped},
                       {QStringLiteral("DepositAmount"), deposit},
                       {QStringLiteral("Other_Charge"), other}};
    };
    // Other charges count per unit shipped. The lines give (5 - 0) * 2 = 10 and (10.5 - 0.5) * 2 =
    // 20, together 30. The charges add 0.5 * 2 + 1 * 2 = 3, which makes 33.
    const RunningDollars d = getRunningTotal({line(5, 0, 2, 0, 0.5), line(10.5, 0.5, 2, 0, 1)});
    EXPECT_EQ(d.runningTotalDollars, Currency::fromDouble(33));
    EXPECT_EQ(d.runningTotalDollars_BeforeOtherCharges, Currency::fromDouble(30));
    // Each part is rounded to cents before it is added.
    EXPECT_EQ(getRunningTotal({line(0.333, 0, 1, 0.005, 0)}).runningTotalDollars, Currency::fromDouble(0.34));
    // The count drops trailing zeros, while dollars keep two decimals and leave out a leading
    // zero.
    EXPECT_EQ(countText(Currency::fromDouble(2.5)), QStringLiteral("Count: 2.5"));
    EXPECT_EQ(dollarText(Currency::fromDouble(12.5)), QStringLiteral("$ 12.50"));
    EXPECT_EQ(dollarText(Currency()), QStringLiteral("$ .00"));
}

} // namespace
} // namespace kx::orderscreen
