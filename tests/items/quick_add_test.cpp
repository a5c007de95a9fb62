/*
 * Checks the ways of creating or editing an item outside the full item screen: the counter entry,
 * a scanned catalogue product, a run over many catalogue rows, and the short item information
 * form. Entries hold the text as typed; a check function returns a refusal or nothing, and a
 * separate function then numbers, converts and writes the item with its history row. The tests run
 * against a TestWorld database, with a second database standing for the product catalogue, and
 * read the stored rows back. Several tables of cases share one world, so there the order of the
 * cases matters.
 */
#include "catalogue_fixture.h"
#include "items/item_add.h"
#include "items/quick_add.h"
#include "items_fixture.h"
#include "platform/convert.h"

namespace kx
{
namespace
{

using items::EntryRefusal;

// The table name is put into the SQL text because a name cannot be bound as a parameter. It counts
// the whole table, so the expected numbers include rows a test added itself.
int count(test::TestWorld& w, const char* table)
{
    return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
}

// An entry that passes the checks, so a test can spoil one field and know what caused the refusal.
// The values go in by position: swapping two text members of CounterEntry would still compile and
// mix up their values here.
items::CounterEntry counterEntry()
{
    return {QStringLiteral("Gum"),
            QStringLiteral("1"),
            QStringLiteral("1.00"),
            QStringLiteral("0.50"),
            QStringLiteral("012345"),
            10,
            100,
            0};
}

// Both tables are emptied first, so the sizes 3 and 2 depend on the rows inserted here alone.
TEST(QuickAddLists, EntriesCarryTheirCodesAndMissingCodesFallToTheFirst)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
    w.main().execute(QStringLiteral("DELETE FROM OtherTaxes"));
    // Codes that differ from their list positions: code 5 sits at index 1. A mix-up of code and
    // index therefore shows.
    for (int c : {1, 5, 12})
        w.main().insert(QStringLiteral("Sales_Categories"),
                        {{QStringLiteral("Sales_Category"), c},
                         {QStringLiteral("Category_Desc"), QStringLiteral(" Cat ")}});
    w.main().insert(
        QStringLiteral("OtherTaxes"),
        {{QStringLiteral("OT_Number"), 3}, {QStringLiteral("OT_Description"), QStringLiteral("Cigars ")}});
    const items::QuickAddLists lists = items::loadQuickAddLists(w.main());
    ASSERT_EQ(lists.categories.size(), 3U);
    EXPECT_EQ(lists.categories[1].text, QStringLiteral("05 : Cat"));
    EXPECT_EQ(lists.categories[1].code, 5);
    // One row was inserted but two entries come back: "0 : N/A" is put in front by the loader, so
    // an item without such a tax has an entry to select.
    ASSERT_EQ(lists.otpLevels.size(), 2U);
    EXPECT_EQ(lists.otpLevels[0].text, QStringLiteral("0 : N/A"));
    EXPECT_EQ(lists.otpLevels[0].code, 0);
    EXPECT_EQ(lists.otpLevels[1].text, QStringLiteral("3 : Cigars"));
    EXPECT_EQ(lists.otpLevels[1].code, 3);
    EXPECT_EQ(items::entryIndex(lists.categories, 12), 2);
    EXPECT_EQ(items::entryIndex(lists.categories, 10), 0); // not defined: the first entry
}

// checkCounterEntry takes the entry by reference and may rewrite its pack, so each case states
// both the refusal and the pack left behind.
TEST(CounterQuickAdd, ChecksInTheirOrder)
{
    const struct {
        const char* proves;
        // A lambda without captures converts to this plain function pointer, so the cases can
        // carry code but no state from the test.
        void (*change)(items::CounterEntry&);
        std::optional<EntryRefusal> refusal;
        QString packAfter;
    } cases[] = {
        {"valid", [](auto&) {}, std::nullopt, QStringLiteral("1")},
        {"blank description", [](auto& e) { e.description = QStringLiteral("  "); },
         EntryRefusal{QStringLiteral("Please enter a description"), QStringLiteral("Invalid description"),
                      QStringLiteral("Text2")},
         QStringLiteral("1")},
        {"pack letters", [](auto& e) { e.pack = QStringLiteral("x"); },
         EntryRefusal{QStringLiteral("Please enter a valid pack (or '1')"), QStringLiteral("Invalid Pack"),
                      QStringLiteral("Text3")},
         QStringLiteral("x")},
        {"pack 0 becomes 1", [](auto& e) { e.pack = QStringLiteral("0"); }, std::nullopt,
         QStringLiteral("1")},
        {"pack 0 then a bad price",
         [](auto& e) {
             // 0.4 becomes 0 as a whole number and is replaced by 1 like a typed 0. The later
             // refusal of the price does not undo this: the caller gets the entry back with pack
             // 1.
             e.pack = QStringLiteral("0.4");
             e.price = QStringLiteral("abc");
         },
         EntryRefusal{QStringLiteral("Please enter a valid price (or '0')"), QStringLiteral("Invalid Price"),
                      QStringLiteral("Text4")},
         QStringLiteral("1")},
        {"bad cost", [](auto& e) { e.cost = QString(); },
         EntryRefusal{QStringLiteral("Please enter a valid cost (or '0')"), QStringLiteral("Invalid Cost"),
                      QStringLiteral("Text5")},
         QStringLiteral("1")},
        {"emptied UPC", [](auto& e) { e.upc = QString(); },
         EntryRefusal{QStringLiteral("Please enter a valid UPC (or '0')"), QStringLiteral("Invalid UPC"),
                      QStringLiteral("Text1")},
         QStringLiteral("1")},
        {"UPC 0 passes", [](auto& e) { e.upc = QStringLiteral("0"); }, std::nullopt, QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        // A fresh copy for each case, because the check itself can change the entry.
        items::CounterEntry e = counterEntry();
        c.change(e);
        EXPECT_EQ(items::checkCounterEntry(e), c.refusal);
        EXPECT_EQ(e.pack, c.packAfter);
    }
}

// Counter items fill gaps: the search begins at start + 1 and takes the first unused number. With
// 200001 and 200003 present and a start of 200000 the answer is 200002. The catalogue run further
// down follows the highest number instead.
TEST(CounterQuickAdd, TakesTheLowestFreeNumberAboveTheStart)
{
    const struct {
        const char* proves;
        std::vector<std::int32_t> items;
        std::int32_t expected;
    } cases[] = {
        {"after a run", {200001, 200002, 200003}, 200004},
        {"in a gap", {200001, 200003}, 200002},
        {"the start itself is never taken", {}, 200001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        // A new world for each case, otherwise the items of one case would occupy numbers in the
        // next.
        test::TestWorld w;
        for (std::int32_t n : c.items)
            test::addItem(w, n);
        EXPECT_EQ(items::addCounterItem(w.main(), counterEntry(), 200000, QDate(2026, 1, 2)), c.expected);
    }
}

// Price and costs keep their decimals, while the pack is stored as a whole number. The single cost
// entered fills both NetCost and BaseCost.
TEST(CounterQuickAdd, WritesTheEnteredValuesUnrounded)
{
    test::TestWorld w;
    items::CounterEntry e = counterEntry();
    e.price = QStringLiteral("2.999");
    e.cost = QStringLiteral("1.25");
    e.pack = QStringLiteral("2.5");
    e.category = 4;
    e.priceClass = 7;
    e.otpLevel = 0;
    // Blanks and leading zeros go before storing: " 0071234500012 " is stored as 71234500012.
    e.upc = QStringLiteral(" 0071234500012 ");
    const std::int32_t n = items::addCounterItem(w.main(), e, 10, QDate(2026, 1, 2));
    const auto row = items::loadItem(w.main(), n);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Price1")).toDouble(), 2.999);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("NetCost")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(row->value(QStringLiteral("BaseCost")).toDouble(), 1.25);
    // The half goes to the even neighbour, so 2.5 gives 2. The catalogue test below shows the
    // other side with 3.5 giving 4.
    EXPECT_EQ(row->value(QStringLiteral("Pack")).toInt(), 2);
    EXPECT_EQ(row->value(QStringLiteral("Sales_Category")).toInt(), 4);
    EXPECT_EQ(row->value(QStringLiteral("Price_Class")).toInt(), 7);
    EXPECT_EQ(row->value(QStringLiteral("I_Field02")).toInt(), 0);
    EXPECT_EQ(row->value(QStringLiteral("Upc_Number")).toString(), QStringLiteral("71234500012"));
    EXPECT_EQ(count(w, "Inventory_History"), 1);
}

// The three ways of adding write the item and its history row as one unit. If the history insert
// fails, the error reaches the caller and the item insert is taken back as well; otherwise an item
// without history would remain.
TEST(QuickAdditions, AFailedHistoryRowLeavesNoItem)
{
    test::TestWorld w;
    auto catalogue = test::makeCatalogue(w);
    test::addProduct(*catalogue, QStringLiteral("1"), QStringLiteral("A"));
    // The condition holds for any positive number, so the history insert fails for whatever number
    // each of the three calls picks.
    test::failWrites(w.main(), QStringLiteral("Inventory_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number > 0"));
    items::CatalogueEntry one{
        QStringLiteral("5"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), 1, 1};
    EXPECT_THROW(items::addCounterItem(w.main(), counterEntry(), 10, QDate(2026, 1, 2)), Error);
    EXPECT_THROW(items::addCatalogueItem(w.main(), one, 10, QDate(2026, 1, 2)), Error);
    // An empty search text returns the one described product. With no rows the run would have
    // nothing to write and would not throw.
    const auto rows = items::searchCatalogue(*catalogue, QString());
    items::GridRunChoices choices;
    choices.itemStart = 10; // so that the number is one the history refuses
    EXPECT_THROW(items::addCatalogueRows(w.main(), rows, choices, {}, QDate(2026, 1, 2)), Error);
    EXPECT_EQ(count(w, "Inventory"), 0);
}

// Each case replaces one box of a valid entry through a pointer to member; a null message means
// the entry is accepted. The case count is judged after rounding: 0.4 becomes 0 and is refused,
// 0.6 becomes 1 and passes.
TEST(ItemInfo, ChecksInTheirOrder)
{
    const items::ItemInfoEntry valid{QStringLiteral("Gum"), QStringLiteral("24"),  QStringLiteral("1.00"),
                                     QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("0.5")};
    const struct {
        const char* proves;
        QString items::ItemInfoEntry::*box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"case count 0", &items::ItemInfoEntry::caseCount, "0", "Invalid Case Count"},
        {"case count -1", &items::ItemInfoEntry::caseCount, "-1", "Invalid Case Count"},
        {"case count letters", &items::ItemInfoEntry::caseCount, "ab", "Invalid Case Count"},
        {"case count 0.4 rounds to 0", &items::ItemInfoEntry::caseCount, "0.4", "Invalid Case Count"},
        {"case count 0.6 passes", &items::ItemInfoEntry::caseCount, "0.6", nullptr},
        {"price", &items::ItemInfoEntry::price, "x", "Invalid Price"},
        {"base cost", &items::ItemInfoEntry::baseCost, "", "Invalid Base Cost"},
        {"net cost", &items::ItemInfoEntry::netCost, "-", "Invalid Net Cost"},
        {"MFG cost", &items::ItemInfoEntry::mfgCost, "1,5", "Invalid MFG Cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        items::ItemInfoEntry e = valid;
        e.*c.box = QString::fromLatin1(c.typed);
        const auto refusal = items::checkItemInfo(e);
        if (c.message)
            EXPECT_EQ(refusal, QString::fromLatin1(c.message));
        else
            EXPECT_FALSE(refusal);
    }
}

// Loading and saving are not mirror images. The boxes show the price with two decimals and the net
// and MFG costs with three, while saving rounds the price to two decimals and keeps a base cost
// such as 1.2345 whole. The MFG cost box belongs to the column Invoice_Cost.
TEST(ItemInfo, FillsTheBoxesAndStoresTheSixFields)
{
    test::TestWorld w;
    test::addItem(w, 7,
                  {{QStringLiteral("Description"), QStringLiteral("Old")},
                   {QStringLiteral("CaseCount"), 12},
                   {QStringLiteral("Price1"), 1.5},
                   {QStringLiteral("BaseCost"), 1},
                   {QStringLiteral("NetCost"), 0.9},
                   {QStringLiteral("Invoice_Cost"), 0.25},
                   {QStringLiteral("Price2"), 3}});
    const items::ItemInfoEntry shown = items::itemInfoEntry(*items::loadItem(w.main(), 7));
    EXPECT_EQ(shown.caseCount, QStringLiteral("12"));
    EXPECT_EQ(shown.price, QStringLiteral("1.50"));
    EXPECT_EQ(shown.netCost, QStringLiteral("0.900"));
    EXPECT_EQ(shown.mfgCost, QStringLiteral("0.250"));

    // Saving drops the sign: -2.50 is stored as 2.5, and the MFG cost of -3 as 3. The price 1.236
    // becomes 1.24. Both cases write to the same item 7, the second over the first.
    const struct {
        const char* price;
        const char* baseCost;
        double storedPrice;
        double storedBase;
    } cases[] = {{"1.236", "1.2345", 1.24, 1.2345}, {"-2.50", "-0.5", 2.5, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        items::saveItemInfo(w.main(), 7,
                            {QStringLiteral(" New "), QStringLiteral("0.6"), QString::fromLatin1(c.price),
                             QString::fromLatin1(c.baseCost), QStringLiteral("2"), QStringLiteral("-3")});
        const auto row = items::loadItem(w.main(), 7);
        EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), QStringLiteral("New"));
        EXPECT_EQ(row->value(QStringLiteral("CaseCount")).toInt(), 1);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Price1")).toDouble(), c.storedPrice);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("BaseCost")).toDouble(), c.storedBase);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("NetCost")).toDouble(), 2);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Invoice_Cost")).toDouble(), 3);
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Price2")).toDouble(), 3); // untouched
    }
}

// The item being edited is left out of the search, so saving its own unchanged UPC is no
// duplicate. A leading zero in the other item's code does not hide the match: 012345 and 12345 are
// the same UPC. An empty code counts as held by nobody.
TEST(GridItemAdd, AUpcIsDuplicateOnlyWhenAnotherItemHoldsIt)
{
    test::TestWorld w;
    test::addItem(w, 1, {{QStringLiteral("UPC_Number"), QStringLiteral("012345")}});
    test::addItem(w, 2, {{QStringLiteral("UPC_Number"), QStringLiteral("555")}});
    EXPECT_TRUE(items::upcHeldByAnother(w.main(), 2, QStringLiteral("12345")));
    EXPECT_FALSE(items::upcHeldByAnother(w.main(), 1, QStringLiteral("12345")));
    EXPECT_FALSE(items::upcHeldByAnother(w.main(), 2, QStringLiteral("555")));
    EXPECT_FALSE(items::upcHeldByAnother(w.main(), 2, QStringLiteral("999")));
    EXPECT_FALSE(items::upcHeldByAnother(w.main(), 2, QString()));
}

// The catalogue stores a product under a ten-digit key, while a scanner delivers twelve digits.
// The scan looks in the inventory with the code itself first and turns to the catalogue with the
// short key only if no item is found.
TEST(CatalogueQuickAdd, TheShortKeyAndTheScan)
{
    EXPECT_EQ(items::catalogueKey(12345678905ULL), 1234567890ULL);  // "012345678905": digits 2 to 11
    EXPECT_EQ(items::catalogueKey(712345678905ULL), 1234567890ULL); // first digit not 0: still 2 to 11
    // Numbers of up to ten digits come back unchanged. They are already keys, and cutting their
    // last digit would turn 1234567890 into 123456789 and miss the product.
    EXPECT_EQ(items::catalogueKey(123456ULL), 123456ULL);
    EXPECT_EQ(items::catalogueKey(1234567890ULL), 1234567890ULL);

    test::TestWorld w;
    auto catalogue = test::makeCatalogue(w);
    test::addProduct(*catalogue, QStringLiteral("1234567890"), QStringLiteral("Catalogue Gum"),
                     {{QStringLiteral("Pack"), 12}});
    test::addItem(w, 5,
                  {{QStringLiteral("UPC_Number"), QStringLiteral("22222222222")},
                   {QStringLiteral("Description"), QStringLiteral("Known Gum")}});
    // A known item gives its description but no pack or price. A catalogue hit fills all three,
    // here with price "0" since the product was added without one. A code found nowhere gives an
    // empty entry with pack 1, ready for typing.
    const struct {
        const char* typed;
        items::ScanOutcome::Kind kind;
        const char* description;
        const char* pack;
        const char* price;
    } cases[] = {
        {"   ", items::ScanOutcome::Blank, "", "", ""},
        {"12AB", items::ScanOutcome::NotNumber, "", "", ""},
        {"022222222222", items::ScanOutcome::Known, "Known Gum", "", ""},
        {"012345678905", items::ScanOutcome::Entry, "Catalogue Gum", "12", "0"},
        {"0", items::ScanOutcome::Entry, "", "1", ""},
        {"999", items::ScanOutcome::Entry, "", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const items::ScanOutcome out = items::scanUpc(w.main(), *catalogue, QString::fromLatin1(c.typed));
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.description, QString::fromLatin1(c.description));
        EXPECT_EQ(out.pack, QString::fromLatin1(c.pack));
        EXPECT_EQ(out.price, QString::fromLatin1(c.price));
    }
}

// Takes the first free number above the start, as the counter does: 999 lies below 1000 and is
// ignored, 1001 and 1002 are taken, so 1003 is first. The cases share one world, so each number
// depends on the items added before it: 1004 follows, then 1005 is taken and 1006 is next.
TEST(CatalogueQuickAdd, NumbersFromTheStartAndRoundsThePack)
{
    test::TestWorld w;
    for (std::int32_t n : {999, 1001, 1002, 1005})
        test::addItem(w, n);
    const struct {
        const char* pack;
        std::int32_t number;
        int storedPack;
    } cases[] = {{"2.5", 1003, 2}, {"3.5", 1004, 4}, {"1", 1006, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        // The same UPC goes in with each case, so a repeated code does not stop an add on this
        // path.
        const items::CatalogueEntry e{QStringLiteral("012345678905"),
                                      QStringLiteral(" Gum "),
                                      QString::fromLatin1(c.pack),
                                      QStringLiteral("1.999"),
                                      3,
                                      30};
        EXPECT_FALSE(items::checkCatalogueEntry(e));
        ASSERT_EQ(items::addCatalogueItem(w.main(), e, 1000, QDate(2026, 1, 2)), c.number);
        const auto row = items::loadItem(w.main(), c.number);
        EXPECT_EQ(row->value(QStringLiteral("Pack")).toInt(), c.storedPack);
        EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), QStringLiteral("Gum"));
        EXPECT_EQ(row->value(QStringLiteral("Upc_Number")).toString(), QStringLiteral("12345678905"));
        EXPECT_DOUBLE_EQ(row->value(QStringLiteral("Price1")).toDouble(), 1.999);
        EXPECT_EQ(row->value(QStringLiteral("Price_Class")).toInt(), 30);
    }
    EXPECT_EQ(items::checkCatalogueEntry(
                  {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"), 1, 1})
                  ->message,
              QStringLiteral("Please enter a valid pack (or '1')"));
}

// A world with its own catalogue. The catalogue is initialised from *this, which works because the
// base TestWorld is fully built before the members.
struct GridWorld : test::TestWorld {
    std::unique_ptr<db::Database> catalogue = test::makeCatalogue(*this);
    // Adds n products and returns whatever the catalogue has under "prod", including those of
    // earlier calls; products(0) therefore gives the existing ones again. The first product has
    // pack 0 and the rest 6, and the vendor number is null, so the conversion of both can be
    // tested.
    std::vector<db::Row> products(int n)
    {
        for (int i = 0; i < n; ++i)
            test::addProduct(*catalogue, QString::number(1000 + i), QStringLiteral("Prod %1").arg(i),
                             {{QStringLiteral("Pack"), i == 0 ? 0 : 6},
                              {QStringLiteral("Size"), QStringLiteral("1 oz")},
                              {QStringLiteral("BaseCost"), 0.5},
                              {QStringLiteral("Price1"), 0.75},
                              {QStringLiteral("Sales_Category"), 4},
                              {QStringLiteral("Price_Class"), 44},
                              {QStringLiteral("MSA_Category_Code"), QStringLiteral("CAT1")},
                              {QStringLiteral("Vendor_ItemNumberAlpha"), QVariant()}});
        return items::searchCatalogue(*catalogue, QStringLiteral("prod"));
    }
    // Sorted ascending by the selected column, so a test can compare the result with a plain list
    // of numbers.
    std::vector<std::int32_t> numbers()
    {
        std::vector<std::int32_t> out;
        for (const db::Row& r : main().rows(QStringLiteral("SELECT Item_Number FROM Inventory ORDER BY 1")))
            out.push_back(r.value(QStringLiteral("Item_Number")).toInt());
        return out;
    }
};

// The text is a prefix in which ? stands for one character and * for any run of them, so "*bar"
// finds a word at the end. The apostrophe in "O'H" is matched as a character and must not end the
// SQL string.
TEST(CatalogueGrid, PrefixSearchIgnoresCaseAndKeepsApostrophes)
{
    GridWorld w;
    for (const char* d : {"O'Henry Bar", "o'hara mints", "Oat Bar", "Zinc"})
        test::addProduct(*w.catalogue, QStringLiteral("1"), QString::fromLatin1(d));
    test::addProduct(*w.catalogue, QStringLiteral("2"), QString());
    const auto found = items::searchCatalogue(*w.catalogue, QStringLiteral("O'H"));
    ASSERT_EQ(found.size(), 2U);
    // The match ignores case but the order of the rows does not: a caseless alphabetical order
    // would put "o'hara mints" first.
    EXPECT_EQ(found[0].value(QStringLiteral("Description")).toString(), QStringLiteral("O'Henry Bar"));
    EXPECT_EQ(items::searchCatalogue(*w.catalogue, QString()).size(), 4U); // described rows only
    EXPECT_EQ(items::searchCatalogue(*w.catalogue, QStringLiteral("oAT")).size(), 1U);
    EXPECT_EQ(items::searchCatalogue(*w.catalogue, QStringLiteral("z")).size(), 1U);
    EXPECT_EQ(items::searchCatalogue(*w.catalogue, QStringLiteral("o?h")).size(), 2U);
    EXPECT_EQ(items::searchCatalogue(*w.catalogue, QStringLiteral("*bar")).size(), 2U);
}

// The run takes the highest existing number plus one, or the start itself if nothing that high
// exists; unlike the counter it never fills gaps. With a highest number of 5230, a start of 5000
// gives 5231 and a start of 6000 gives 6000.
TEST(CatalogueGrid, AutomaticNumbersFollowTheHighestOrStartAtTheStart)
{
    const struct {
        const char* proves;
        std::vector<std::int32_t> items;
        std::int32_t start;
        std::vector<std::int32_t> added;
        bool refused;
    } cases[] = {
        {"after the highest", {10, 5230}, 5000, {5231, 5232, 5233}, false},
        {"none above the start", {10, 5230}, 6000, {6000, 6001, 6002}, false},
        {"above 999999 is refused", {999999}, 5000, {}, true},
        {"the run ends at the limit", {999998}, 5000, {999999}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        GridWorld w;
        for (std::int32_t n : c.items)
            test::addItem(w, n);
        items::GridRunChoices choices;
        choices.itemStart = c.start;
        const auto result = items::addCatalogueRows(w.main(), w.products(3), choices, {}, QDate(2026, 1, 2));
        EXPECT_EQ(result.added, static_cast<int>(c.added.size()));
        EXPECT_EQ(result.refusal.has_value(), c.refused);
        if (c.refused) {
            EXPECT_EQ(result.refusal->message, QStringLiteral("An item number must be 6 digits or less."));
        }
        // The existing items followed by the added ones are already in ascending order, because
        // added numbers lie above those present.
        std::vector<std::int32_t> expected = c.items;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(w.numbers(), expected);
    }
}

// The two flags switch category and price class from the chosen values, 7 and 70, to the product's
// own, 4 and 44. The MSA code has no flag: a chosen text wins after trimming, and an empty one
// falls back to the product's CAT1.
TEST(CatalogueGrid, TheItemRowTakesTheChoicesOrTheCatalogue)
{
    GridWorld w;
    items::GridRunChoices choices{7, 70, false, false, QStringLiteral(" MSA9 "), 100};
    items::addCatalogueRows(w.main(), w.products(1), choices, {}, QDate(2026, 1, 2));
    choices = {7, 70, true, true, QString(), 100};
    // The start of 100 is now in use, so the second item gets 101. A product that is already an
    // item is added again rather than skipped.
    items::addCatalogueRows(w.main(), w.products(0), choices, {}, QDate(2026, 1, 2)); // the same row again
    const auto first = items::loadItem(w.main(), 100);
    const auto second = items::loadItem(w.main(), 101);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->value(QStringLiteral("Sales_Category")).toInt(), 7);
    EXPECT_EQ(first->value(QStringLiteral("Price_Class")).toInt(), 70);
    EXPECT_EQ(first->value(QStringLiteral("MSA_Category_Code")).toString(), QStringLiteral("MSA9"));
    EXPECT_EQ(second->value(QStringLiteral("Sales_Category")).toInt(), 4);
    EXPECT_EQ(second->value(QStringLiteral("Price_Class")).toInt(), 44);
    EXPECT_EQ(second->value(QStringLiteral("MSA_Category_Code")).toString(), QStringLiteral("CAT1"));
    EXPECT_EQ(first->value(QStringLiteral("Upc_Number")).toString(), QStringLiteral("1000"));
    EXPECT_EQ(first->value(QStringLiteral("Pack")).toInt(), 1); // pack 0 becomes 1
    EXPECT_DOUBLE_EQ(first->value(QStringLiteral("NetCost")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(first->value(QStringLiteral("BaseCost")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(first->value(QStringLiteral("Price1")).toDouble(), 0.75);
    // The null in the catalogue reads back as empty text.
    EXPECT_EQ(first->value(QStringLiteral("Vendor_ItemNumberAlpha")).toString(), QString());
    // Neither the product nor the choices supply this value, so it is a default set when the item
    // row is built.
    EXPECT_EQ(first->value(QStringLiteral("NACS_Unit")).toString(), QStringLiteral("E"));
    EXPECT_EQ(count(w, "Inventory_History"), 2);
}

// A run of more rows than the writes send together: the products of the catalogue, each of them twice
// over in the run (two items of the same UPC), described "Run 0000" on.
std::vector<db::Row> manyProducts(GridWorld& w, int n)
{
    std::vector<QVariantList> rows;
    // The values follow the order of the column names given to insertMany below and have to change
    // with them. Four padded digits keep description order equal to insertion order; unpadded,
    // "Run 10" would sort before "Run 2", and tests that expect product i in row i would break.
    for (int i = 0; i < n; ++i)
        rows.push_back({QString::number(5000000 + i),
                        QStringLiteral("Run %1").arg(i, 4, 10, QLatin1Char('0')), 6, QStringLiteral("1 oz"),
                        0.5, 0.75});
    db::Transaction tx(*w.catalogue);
    w.catalogue->insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("UPC_Number"), QStringLiteral("Description"),
                             QStringLiteral("Pack"), QStringLiteral("Size"), QStringLiteral("BaseCost"),
                             QStringLiteral("Price1")},
                            rows);
    tx.commit();
    return items::searchCatalogue(*w.catalogue, QStringLiteral("run"));
}

// The run's rows go to the database together: the items still take their numbers in turn, a row chosen
// twice gives two items, and a leftover history row of a number the run takes is replaced.
TEST(CatalogueGrid, ARunOfManyRowsNumbersThemInTurnWithOneHistoryRowEach)
{
    GridWorld w;
    std::vector<db::Row> rows = manyProducts(w, 700);
    // A separate copy is needed: inserting a range of a vector into that same vector is undefined,
    // since growth can move the elements being read.
    const std::vector<db::Row> again(rows.begin(), rows.begin() + 300);
    rows.insert(rows.end(), again.begin(), again.end()); // 1,000 rows
    // The highest number, 4999, lies above the start of 4000, so the run begins at 5000 and ends
    // at 5999. The two leftover history rows sit at 5003, early in the run, and at 5999, its last
    // number.
    test::addItem(w, 4999);
    for (int n : {5003, 5999})
        w.main().insert(QStringLiteral("Inventory_History"),
                        {{QStringLiteral("Item_Number"), n}, {QStringLiteral("Month_Sales"), 12.5}});
    items::GridRunChoices choices;
    choices.itemStart = 4000;
    const auto result = items::addCatalogueRows(w.main(), rows, choices, {}, QDate(2026, 1, 2));
    EXPECT_EQ(result.added, 1000);
    EXPECT_FALSE(result.refusal);
    const std::vector<std::int32_t> numbers = w.numbers();
    // The 1,000 items of the run and item 4999. The loop then proves there is no gap, with index 1
    // holding 5000.
    ASSERT_EQ(numbers.size(), 1001u);
    for (std::size_t i = 1; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], std::int32_t(4999 + i)) << i;
    // Row 700 is the first of the repeated rows, so it carries the UPC of product 0. In the same
    // way 5999 is row 999, the repeat of product 299.
    EXPECT_EQ(items::loadItem(w.main(), 5700)->value(QStringLiteral("Upc_Number")).toString(),
              QStringLiteral("5000000"));
    EXPECT_EQ(items::loadItem(w.main(), 5999)->value(QStringLiteral("Description")).toString(),
              QStringLiteral("Run 0299"));
    // One row for each item of the run: the two leftover rows were replaced, not joined by a
    // second one.
    EXPECT_EQ(count(w, "Inventory_History"), 1000);
    // The leftover rows, with their sales, are gone: each number has the one empty row of its item.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE Month_Sales = 12.5"))
                  .toInt(),
              0);
}

// A row the database refuses midway leaves none of the run, and the failure is the one that row's
// own write gives, whichever of its two rows is refused; so does a write the engine stops there (a
// statement the server cancels, a full disk), which ends the run as it is, without a row gone over again.
TEST(CatalogueGrid, ARowRefusedMidwayLeavesNoneOfTheRunAndIsToldAsItsOwnWriteWouldBe)
{
    const struct {
        bool stopped;
        const char* table;
    } cases[] = {
        {false, "Inventory"}, {false, "Inventory_History"}, {true, "Inventory"}, {true, "Inventory_History"}};
    for (const auto& [stopped, table] : cases) {
        SCOPED_TRACE(table);
        SCOPED_TRACE(stopped ? "stopped" : "refused");
        GridWorld w;
        // The inventory is empty and the start is 5000, so row i gets number 5000 + i and the
        // blocked number 5700 belongs to row 700, well inside the run.
        const std::vector<db::Row> rows = manyProducts(w, 1200);
        (stopped ? test::stopWrites : test::refuseWrites)(w.main(), QString::fromLatin1(table),
                                                          QStringLiteral("INSERT"),
                                                          QStringLiteral("NEW.Item_Number = 5700"));
        items::GridRunChoices choices;
        choices.itemStart = 5000;
        // The write of that row alone, as the run makes it.
        const db::Row& refused = rows[700];
        items::PromptEntry entry = items::promptEntry(refused);
        // promptEntry formats amounts for display, such as ".75". The run without a prompt writes
        // the catalogue's own values, so they are put back here to make the two writes equal.
        entry.price = value::toText(refused.value(QStringLiteral("Price1")));
        entry.cost = value::toText(refused.value(QStringLiteral("BaseCost")));
        // Keeps the error beyond its catch block for the comparison with the run's error, and
        // stays empty if the single write unexpectedly succeeds. That write leaves no item behind,
        // so it does not shift the numbers of the run.
        std::optional<Error> alone;
        try {
            items::insertItemWithHistory(
                w.main(), items::catalogueItemRow(refused, entry, 5700, choices, QDate(2026, 1, 2)));
        } catch (const Error& e) {
            alone = e;
        }
        ASSERT_TRUE(alone);
        try {
            items::addCatalogueRows(w.main(), rows, choices, {}, QDate(2026, 1, 2));
            // Without this line a run that did not throw would skip the comparison and go
            // unnoticed here.
            ADD_FAILURE() << "the run went through";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), alone->number());
            EXPECT_EQ(e.description().toStdString(), alone->description().toStdString());
        }
        // The 700 rows ahead of the refused one are taken back too, as are their history rows.
        EXPECT_EQ(count(w, "Inventory"), 0);
        EXPECT_EQ(count(w, "Inventory_History"), 0);
        // The same run goes through once the database takes the row.
        test::allowWrites(w.main());
        // Numbering starts at 5000 again, since nothing of the failed run remained; all 1,200 rows
        // are then written.
        EXPECT_EQ(items::addCatalogueRows(w.main(), rows, choices, {}, QDate(2026, 1, 2)).added, 1200);
    }
}

// Each case spoils one box of a valid entry. An empty pack and a non-numeric pack have different
// messages and titles, so the empty check must come first. The check needs the database to see
// that 42 is already assigned.
TEST(CatalogueGrid, ThePromptChecksInTheirOrder)
{
    test::TestWorld w;
    test::addItem(w, 42);
    // The price ".00" has no digit before the point and still has to count as numeric, because the
    // prompt is preset in that form.
    const items::PromptEntry valid{QStringLiteral("43"), QStringLiteral("Gum"), QStringLiteral("1 oz"),
                                   QStringLiteral("0"),  QStringLiteral(".00"), QStringLiteral("1")};
    const struct {
        QString items::PromptEntry::*box;
        const char* typed;
        const char* message;
        const char* title;
    } cases[] = {
        {&items::PromptEntry::description, " ", "Please enter a description", "Invalid Entry"},
        {&items::PromptEntry::size, "", "Please enter a size", "Invalid Entry"},
        {&items::PromptEntry::pack, " ", "Please enter 'Pack'", "Invalid Entry"},
        {&items::PromptEntry::pack, "x", "Please enter a numeric 'Pack'", "Non-Numeric Data"},
        {&items::PromptEntry::price, "x", "Please enter a numeric 'Price'", "Non-Numeric Data"},
        {&items::PromptEntry::cost, "x", "Please enter a numeric 'Cost'", "Non-Numeric Data"},
        {&items::PromptEntry::itemNumber, " ", "Please enter an item number", "Enter Item"},
        {&items::PromptEntry::itemNumber, "4a", "Please enter a numeric item number", "Non-Numeric Data"},
        {&items::PromptEntry::itemNumber, "42", "This item number has been assigned", "Duplicate Entry"},
        {&items::PromptEntry::itemNumber, "1E6", nullptr, nullptr}, // the run refuses it
        {&items::PromptEntry::itemNumber, "43", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        items::PromptEntry e = valid;
        e.*c.box = QString::fromLatin1(c.typed);
        const auto refusal = items::checkPrompt(w.main(), e);
        ASSERT_EQ(refusal.has_value(), c.message != nullptr);
        if (refusal) {
            EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
            EXPECT_EQ(refusal->title, QString::fromLatin1(c.title));
        }
    }
}

// 1E6 is 1000000, seven digits. The run ends there with a refusal, the third row is never offered,
// and item 500 from the first row stays.
TEST(CatalogueGrid, ATypedNumberBeyondSixDigitsEndsTheRun)
{
    GridWorld w;
    int asked = 0;
    const auto result = items::addCatalogueRows(
        w.main(), w.products(3), {},
        [&](const items::PromptEntry& preset) -> std::optional<items::PromptEntry> {
            items::PromptEntry e = preset;
            // The first question is answered with 500 and later ones with 1E6.
            e.itemNumber = ++asked == 1 ? QStringLiteral("500") : QStringLiteral("1E6");
            return e;
        },
        QDate(2026, 1, 2));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(result.added, 1);
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->title, QStringLiteral("Item Number Exceeds Max Length"));
    EXPECT_EQ(w.numbers(), std::vector<std::int32_t>{500});
}

// With a prompt the run is not one unit: a confirmed item stays even if the user then stops. An
// empty answer ends the run, so the remaining rows of the five are not offered and no refusal or
// error is needed to leave.
TEST(CatalogueGrid, WithThePromptEachConfirmedItemIsWrittenAtOnce)
{
    GridWorld w;
    const auto rows = w.products(5);
    int asked = 0;
    items::PromptEntry firstPreset;
    const auto result = items::addCatalogueRows(
        w.main(), rows, {},
        [&](const items::PromptEntry& preset) -> std::optional<items::PromptEntry> {
            if (++asked == 1) {
                firstPreset = preset;
                items::PromptEntry e = preset;
                e.itemNumber = QStringLiteral("777");
                e.price = QStringLiteral("1.10");
                return e;
            }
            // The second question already sees item 777 in the database, which proves the write
            // happened between the two questions and not at the end.
            EXPECT_EQ(w.numbers(), std::vector<std::int32_t>{777}); // already written
            return std::nullopt;
        },
        QDate(2026, 1, 2));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(result.added, 1);
    // The preset shows amounts with two decimals and no leading zero, and leaves the item number
    // empty for the user to type.
    EXPECT_EQ(firstPreset.price, QStringLiteral(".75"));
    EXPECT_EQ(firstPreset.cost, QStringLiteral(".50"));
    EXPECT_EQ(firstPreset.itemNumber, QString());
    // The stored price is the typed 1.10, not the catalogue's 0.75: the returned entry decides
    // what is written.
    EXPECT_DOUBLE_EQ(items::loadItem(w.main(), 777)->value(QStringLiteral("Price1")).toDouble(), 1.1);
}

} // namespace
} // namespace kx
