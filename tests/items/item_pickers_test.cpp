/*
 * Checks the ways a user can name an item: a description pattern, a typed number or code, a
 * numbered row of a paged list, and a plain item number prompt. The text goes in as typed, and the
 * answer holds either an item or a notice with the exact text and title to show. Refused input,
 * input that was searched in vain and input that was left empty are told apart throughout, since
 * callers react differently to each. Most tests fill a test world with a few items, while the
 * paged list works on entries in memory.
 */
#include "items/item_pickers.h"
#include "items_fixture.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::LookupBy;
using items::Notice;

// The row is taken by value, so the description can be added to it without touching what the
// caller passed.
void item(test::TestWorld& w, std::int32_t n, const char* description, db::Row more = {})
{
    more.set(QStringLiteral("Description"), QString::fromUtf8(description));
    test::addItem(w, n, more);
}

// Keeps the order of the list, so comparing with an expected vector checks the sorting as well as
// the matches.
std::vector<std::int32_t> numbers(const std::vector<items::ItemEntry>& list)
{
    std::vector<std::int32_t> out;
    for (const auto& e : list)
        out.push_back(e.number);
    return out;
}

TEST(ItemPickers, DescriptionPatternsAreBoundAndTakenLiterallyButForTheWildcards)
{
    test::TestWorld w;
    item(w, 1, "CANDY BAR");
    item(w, 2, "Can Opener");
    item(w, 3, "SCAN GUN");
    item(w, 4, "O'Neil's Chips");
    item(w, 5, "50% OFF");
    item(w, 6, "500 X");
    item(w, 7, "C_N TEST");
    item(w, 8, "CAN");
    struct Case {
        const char* pattern;
        std::vector<std::int32_t> expected;
        const char* proves;
    };
    // The order 8, 2, 1 is CAN, Can Opener, CANDY BAR, as a space sorts before a letter. SCAN GUN
    // stays out because a pattern without a leading star has to match from the beginning. The near
    // misses are there on purpose: 500 X would be found if the percent sign in "50%" were a
    // wildcard, and CAN if the underscore in "C_N" were one.
    const std::vector<Case> cases = {
        {"CAN", {8, 2, 1}, "beginning, case-blind, in description order"},
        {"can", {8, 2, 1}, "the entry's case does not matter"},
        {"O''Neil''s", {4}, "apostrophes (doubled by the prompt) are found literally"},
        {"50%", {5}, "a percent sign is no wildcard"},
        {"C_N", {7}, "an underscore is no wildcard"},
        {"*GUN", {3}, "a star stays a wildcard"},
        {"C?N T", {7}, "a question mark stands for one character"},
        {"ZZZ", {}, "no match"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(items::itemsByDescription(w.main(), QString::fromUtf8(c.pattern))), c.expected)
            << c.proves;
    EXPECT_EQ(items::itemsByDescription(w.main(), QStringLiteral("*")).size(), 8u) << "star lists everything";
    // The doubled apostrophe is folded back to one because the pattern is bound as a value, where
    // doubling would be searched for as two characters. The percent sign at the end makes it a
    // search for the beginning.
    EXPECT_EQ(items::descriptionLikePattern(QStringLiteral("O''Neil")), QStringLiteral("O'Neil%"));
}

TEST(ItemPickers, PickerTrimOfAUpc)
{
    // Mode 1 drops the last digit and then keeps at most the ten rightmost: 0123456789012 becomes
    // 012345678901 and then 2345678901. A short code only loses its last digit, and mode 0 leaves
    // the entry alone.
    EXPECT_EQ(items::trimUpcForPicker(QStringLiteral("0123456789012"), 1), QStringLiteral("2345678901"));
    EXPECT_EQ(items::trimUpcForPicker(QStringLiteral("12345"), 1), QStringLiteral("1234"));
    EXPECT_EQ(items::trimUpcForPicker(QStringLiteral("0123456789012"), 0), QStringLiteral("0123456789012"));
}

// The codes sit in different columns, so the item number that comes back tells which column was
// matched.
struct LookupWorld : test::TestWorld {
    LookupWorld()
    {
        item(*this, 10, "TRIMMED", {{QStringLiteral("Upc_Number"), QStringLiteral("2345678901")}});
        item(*this, 20, "ALT AND VENDOR",
             {{QStringLiteral("AltDesc"), QStringLiteral("A'1")},
              {QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("V-9")}});
        item(*this, 30, "PACK ONLY", {{QStringLiteral("RetailUPC"), QStringLiteral("0777")}});
        item(*this, 40, "CASE ONLY", {{QStringLiteral("CaseUPC"), QStringLiteral("888")}});
    }
};

TEST(ItemPickers, NumericLookupRefusesWhatIsNoPlainNumber)
{
    LookupWorld w;
    const Notice notNumber{QStringLiteral("Please enter a number"), QStringLiteral("Non-Numeric Data")};
    struct Case {
        LookupBy by;
        const char* entry;
    };
    // A sign, a decimal point, an exponent or a comma is enough to refuse an entry, even where a
    // number parser might accept it. The refusal comes before any search, hence the check on the
    // searched flag.
    for (const Case& c : std::vector<Case>{{LookupBy::ItemNumber, "12a"},
                                           {LookupBy::ItemNumber, "4,2"},
                                           {LookupBy::Upc, "4,2"},
                                           {LookupBy::Upc, "1e5"},
                                           {LookupBy::Upc, "-5"},
                                           {LookupBy::Upc, "12.0"}}) {
        const auto r =
            items::numericLookup(w.main(), w.session->settings, c.by, QString::fromLatin1(c.entry));
        EXPECT_EQ(r.refusal, notNumber) << c.entry;
        EXPECT_FALSE(r.searched) << c.entry;
    }
}

TEST(ItemPickers, NumericLookupFindsByEachKindOrSaysWhichWasMissing)
{
    LookupWorld w;
    struct Case {
        LookupBy by;
        const char* entry;
        std::optional<std::int32_t> item;
        const char* notFoundTitle;
        const char* information;
    };
    // An item number too large for 32 bits counts as not found rather than as non-numeric. Leading
    // zeros do not matter for a UPC: 02345678901 finds 2345678901, and 777 finds the stored 0777.
    // A hit on the pack or case code still returns the item, with a notice saying which code it
    // was.
    const std::vector<Case> cases = {
        {LookupBy::ItemNumber, "20", 20, nullptr, nullptr},
        {LookupBy::ItemNumber, "99", std::nullopt, "Invalid Item #", nullptr},
        {LookupBy::ItemNumber, "99999999999", std::nullopt, "Invalid Item #", nullptr},
        {LookupBy::Upc, "02345678901", 10, nullptr, nullptr},
        {LookupBy::Upc, "777", 30, nullptr, "Pack UPC = 777"},
        {LookupBy::Upc, "888", 40, nullptr, "Case UPC = 888"},
        {LookupBy::Upc, "555", std::nullopt, "Invalid UPC #", nullptr},
        {LookupBy::Alt, "A'1", 20, nullptr, nullptr},
        {LookupBy::Alt, "A1", std::nullopt, "Invalid ALT Item #", nullptr},
        {LookupBy::VendorItem, "V-9", 20, nullptr, nullptr},
        {LookupBy::VendorItem, "V-8", std::nullopt, "Invalid Vendor Item #", nullptr},
    };
    for (const Case& c : cases) {
        const auto r =
            items::numericLookup(w.main(), w.session->settings, c.by, QString::fromLatin1(c.entry));
        EXPECT_EQ(r.item, c.item) << c.entry;
        if (c.notFoundTitle)
            EXPECT_EQ(r.notFound,
                      (Notice{QStringLiteral("Item not found!"), QString::fromLatin1(c.notFoundTitle)}))
                << c.entry;
        else
            EXPECT_FALSE(r.notFound) << c.entry;
        if (c.information) {
            EXPECT_EQ(r.information,
                      (Notice{QString::fromLatin1(c.information), QStringLiteral("UPC Number Lookup")}));
        }
    }
    // An empty entry is not searched at all.
    EXPECT_FALSE(items::numericLookup(w.main(), w.session->settings, LookupBy::ItemNumber, {}).searched);
}

TEST(ItemPickers, TrimmedUpcSearchRetriesUntrimmedAndLessItsLastDigit)
{
    // The entry 0123456789012 is searched as 2345678901, then as 0123456789012, then as 012345678901.
    struct Case {
        const char* stored;
        bool retries;
        std::optional<std::int32_t> found;
    };
    // With leading zeros disregarded, 2345678901 is met by the first search, 123456789012 by the
    // second and 0012345678901 by the third. The last two need the retries, so the same stored
    // code 123456789012 is missed when they are off.
    const std::vector<Case> cases = {
        {"2345678901", false, 1},   {"123456789012", false, std::nullopt}, {"123456789012", true, 1},
        {"0012345678901", true, 1}, {"12345678901", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps one stored code from answering for another.
        test::TestWorld w;
        item(w, 1, "CODE", {{QStringLiteral("Upc_Number"), QString::fromLatin1(c.stored)}});
        w.session->settings.upcTrimMode = 1;
        w.session->settings.upcNumberLookup = c.retries;
        const auto r = items::numericLookup(w.main(), w.session->settings, LookupBy::Upc,
                                            QStringLiteral("0123456789012"));
        EXPECT_EQ(r.item, c.found) << c.stored << " retries " << c.retries;
    }
}

TEST(ItemPickers, FKeyListWalksTwelveRowsAndChecksTheChoice)
{
    std::vector<items::ItemEntry> all;
    // The numbers are padded to two digits so that the order of the descriptions is the order of
    // the items.
    for (int i = 1; i <= 14; ++i)
        all.push_back({i, QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0'))});
    items::FKeyList list(all);
    EXPECT_EQ(list.position(QStringLiteral("zz")),
              (Notice{QStringLiteral("No match was found."), QStringLiteral("No Match")}));
    EXPECT_EQ(list.fill().size(), 12u);
    EXPECT_EQ(list.rows().front().number, 1) << "a text beyond every description starts at the first";
    EXPECT_EQ(list.fill().size(), 2u) << "the next filling goes on where the last stopped";
    // A choice counts from 1 within the rows of the latest filling. That one holds items 13 and
    // 14, so 2 means item 14 and 3 is refused.
    EXPECT_EQ(list.choose(3).refusal,
              (Notice{QStringLiteral("Invalid choice."), QStringLiteral("Invalid Selection")}));
    EXPECT_EQ(list.choose(2).item, 14);
    // Positioning ignores case and only sets where the next filling starts. The list has to be
    // filled again before row 1 is item 5.
    EXPECT_FALSE(list.position(QStringLiteral("item 05")));
    list.fill();
    EXPECT_EQ(list.choose(1).item, 5);

    const Notice invalid{QStringLiteral("Invalid entry"), QStringLiteral("Invalid entry")};
    struct Case {
        const char* text;
        std::optional<int> row;
        bool refused;
    };
    // A fraction is cut off, not rounded, so 3.7 is row 3. Empty text is neither a row nor a
    // refusal. The range here is the fixed 1 to 12, while choose checks against the rows really
    // filled.
    for (const Case& c : std::vector<Case>{{"3.7", 3, false},
                                           {"12", 12, false},
                                           {"", std::nullopt, false},
                                           {"13", std::nullopt, true},
                                           {"0", std::nullopt, true},
                                           {"zz", std::nullopt, true}}) {
        const auto s = items::FKeyList::parseSelection(QString::fromLatin1(c.text));
        EXPECT_EQ(s.row, c.row) << c.text;
        EXPECT_EQ(s.refusal.has_value(), c.refused) << c.text;
        if (c.refused) { EXPECT_EQ(*s.refusal, invalid); }
    }
}

TEST(ItemPickers, ItemNumberPrompt)
{
    test::TestWorld w;
    item(w, 42, "FORTY TWO");
    struct Case {
        const char* entry;
        std::optional<std::int32_t> item;
        const char* text;
        const char* title;
    };
    // Blanks around the number are ignored, but an entry of blanks alone is refused under its own
    // title, unlike the empty entry in numericLookup.
    for (const Case& c : std::vector<Case>{{" 42 ", 42, nullptr, nullptr},
                                           {"  ", std::nullopt, "Invalid Item Number", "Invalid Entry"},
                                           {"12a", std::nullopt, "Invalid Item Number", "Non-Numeric Entry"},
                                           {"4,2", std::nullopt, "Invalid Item Number", "Non-Numeric Entry"},
                                           {"43", std::nullopt, "Item Not Found", "Invalid Item"}}) {
        const auto a = items::itemPromptAnswer(w.main(), QString::fromLatin1(c.entry));
        EXPECT_EQ(a.item, c.item) << c.entry;
        if (c.text) {
            EXPECT_EQ(a.refusal, (Notice{QString::fromLatin1(c.text), QString::fromLatin1(c.title)}));
        }
    }
}

TEST(ItemPickers, ItemLabelAndPromotionText)
{
    test::TestWorld w;
    item(w, 1234, "COLA 12OZ", {{QStringLiteral("Cig_Promo_Code"), 2}});
    w.main().insert(
        QStringLiteral("Inventory_Promotion"),
        {{QStringLiteral("Item_Number"), 1234}, {QStringLiteral("Promotion"), QStringLiteral("2 FOR 1")}});
    const auto e = items::itemEntry(w.main(), 1234);
    ASSERT_TRUE(e);
    EXPECT_EQ(items::itemLabel(*e), QStringLiteral("1234 | COLA 12OZ"));
    // The promotion text comes from the Inventory_Promotion row with the same item number, not
    // from the item's own row.
    EXPECT_EQ(e->promotion, QStringLiteral("2 FOR 1"));
}

} // namespace
} // namespace kx
