/*
 * Tests the two steps of entering an item on a purchase order. The first press turns typed or
 * scanned text into an item, trying item numbers, bar codes, vendor item numbers and a picker
 * list, and returns either the found item or a stop. The second press reads the quantity. Both
 * work on the screen state, whose input area is cleared before a first press, and the order of
 * lookups depends on session settings that the tests change.
 */
#include "po_fixture.h"
#include "purchasing/new_po.h"
#include "purchasing/po_item_entry.h"
#include "purchasing/po_lines.h"

namespace kx
{
namespace
{

using namespace purchasing;

// A PO of vendor 12 on screen.
struct EntryWorld : test::POWorld {
    POScreenState state;
    EntryWorld() { EXPECT_EQ(startNewPO(*session, state, 12, regularPO), NewPOOutcome::Created); }
    void xref(long item, const char* vendorItem, double cost, long pack, long vendor = 12)
    {
        main().insert(QStringLiteral("Inventory_Xref"),
                      {{QStringLiteral("Item_Number"), qlonglong(item)},
                       {QStringLiteral("Vendor"), qlonglong(vendor)},
                       {QStringLiteral("Vendor_Item"), QString::fromLatin1(vendorItem)},
                       {QStringLiteral("BaseCost"), cost},
                       {QStringLiteral("Pack"), qlonglong(pack)}});
    }
    // The item the first press finds for the entry; 0 when it stops.
    long found(const QString& entry, bool autoScan = false, const ItemPicker& pick = {})
    {
        // Each lookup starts from a cleared input area, so a type or flag left by an earlier entry
        // can't pass for the new result.
        state.clearInputArea();
        const FirstPress r = firstPress(*session, state, entry, autoScan, pick);
        const auto* f = std::get_if<EntryFound>(&r);
        return f ? f->item.item : 0;
    }
};

TEST(POItemLookup, AShortNumberIsAnItemNumberBeforeACode)
{
    EntryWorld w;
    test::addItem(w.main(), 123456, QStringLiteral("BY NUMBER"));
    test::addItem(w.main(), 2, QStringLiteral("BY UPC"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("123456")}});
    test::addItem(w.main(), 3, QStringLiteral("BY CASE"),
                  {{QStringLiteral("CaseUPC"), QStringLiteral("0000777")}});
    EXPECT_EQ(w.found(QStringLiteral("123456")), 123456);
    EXPECT_EQ(w.state.PO_UPC_TYPE, upcItemNumber);
    // No item is numbered 777, so the search goes on to the codes and matches the stored case code
    // 0000777 although its leading zeros weren't typed.
    EXPECT_EQ(w.found(QStringLiteral("777")), 3);
    EXPECT_EQ(w.state.PO_UPC_TYPE, upcCase);
}

TEST(POItemLookup, ALongScanIsSoughtByTheTrimMode)
{
    const struct {
        int mode;
        long item;
    } cases[] = {{0, 10}, {1, 11}, {2, 12}};
    // The same three items are in the database for every mode, so the mode alone picks the winner.
    // From 012345678905, mode 0 keeps the last ten digits, 2345678905; mode 1 drops the final
    // digit and keeps the ten before it, 1234567890; mode 2 drops just the leading zero, giving
    // 12345678905.
    for (const auto& c : cases) {
        EntryWorld w;
        w.session->settings.upcTrimMode = c.mode;
        test::addItem(w.main(), 10, QStringLiteral("LAST TEN"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("2345678905")}});
        test::addItem(w.main(), 11, QStringLiteral("BEFORE CHECK"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("1234567890")}});
        test::addItem(w.main(), 12, QStringLiteral("WHOLE"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("12345678905")}});
        EXPECT_EQ(w.found(QStringLiteral("012345678905")), c.item) << c.mode;
        EXPECT_EQ(w.state.PO_UPC_TYPE, upcBox);
    }
}

TEST(POItemLookup, VendorItemNumbersAreTriedFirstLastOrNever)
{
    const struct {
        int mode;
        const char* entry;
        long item;
    } cases[] = {{0, "500", 600}, {1, "500", 500}, {2, "500", 500},
                 {0, "777", 600}, {1, "777", 600}, {2, "777", 0}};
    // Entry 500 is both an item number and item 600's vendor number, so it shows the order: mode 0
    // tries the vendor number first, modes 1 and 2 give item 500. Entry 777 exists as a vendor
    // number alone: mode 1 still reaches it after the item number fails, while mode 2 finds
    // nothing.
    for (const auto& c : cases) {
        EntryWorld w;
        w.session->settings.skipVendorItemLookup = c.mode;
        test::addItem(w.main(), 500, QStringLiteral("FIVE HUNDRED"));
        test::addItem(w.main(), 600, QStringLiteral("SIX HUNDRED"));
        w.xref(600, "500", 1, 1);
        w.xref(600, "777", 1, 1);
        EXPECT_EQ(w.found(QString::fromLatin1(c.entry)), c.item) << c.mode << " " << c.entry;
    }
}

TEST(POItemLookup, TwoCrossReferenceRowsBothRefusedGiveTheSecond)
{
    EntryWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"),
                  {{QStringLiteral("CaseCount"), 6}, {QStringLiteral("BaseCost"), 9}});
    w.xref(100, "A-1", 3.25, 12);
    w.xref(100, "A-2", 4.5, 24);
    // One refusal for each cross reference row. Refusing both doesn't stop the entry: the last row
    // offered, A-2, is used.
    w.ui.answer(Answer::No);
    w.ui.answer(Answer::No);
    w.state.clearInputArea();
    const FirstPress r = firstPress(*w.session, w.state, QStringLiteral("100"), false, {});
    const ResolvedItem& item = std::get<EntryFound>(r).item;
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(
        w.ui.messages()[0].text,
        QStringLiteral(
            "Alternate Vendor Item Select\r\n\r\nVendor Item: A-1\r\nVendor Cost: 3.25\r\nVendor Pack: 12"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Select This Entry"));
    EXPECT_EQ(item.caseCount, QStringLiteral("24"));
    PoLineInputs in;
    // The chosen row is carried by hand from the lookup result to the line inputs; the line then
    // takes its cost 4.5, not the item's BaseCost 9, and its pack and vendor number.
    in.chosenXref = item.xref;
    ASSERT_EQ(addNewItem(*w.session, w.state, 100, 2, in), LineOutcome::Added);
    const auto line = w.main().first(QStringLiteral("SELECT * FROM PO_Detail"));
    EXPECT_DOUBLE_EQ(line->value(QStringLiteral("Cost")).toDouble(), 4.5);
    EXPECT_EQ(line->value(QStringLiteral("Pack")).toInt(), 24);
    EXPECT_EQ(line->value(QStringLiteral("Vendor_ItemNumberAlpha")).toString(), QStringLiteral("A-2"));
}

TEST(POItemLookup, TheVendorWarningAsksForAnotherVendorsItemUnlessItHasARow)
{
    EntryWorld w;
    w.session->settings.poVendorWarning = true;
    test::addItem(w.main(), 100, QStringLiteral("OTHER"), {{QStringLiteral("Primary_Vendor"), 40}});
    test::addItem(w.main(), 200, QStringLiteral("OTHER WITH ROW"), {{QStringLiteral("Primary_Vendor"), 40}});
    test::addItem(w.main(), 300, QStringLiteral("OURS"), {{QStringLiteral("Primary_Vendor"), 12}});
    w.xref(200, "X", 1, 1);
    // Item 100 has primary vendor 40 and no row for vendor 12, so the question comes up, and No
    // stops the entry and asks for the text to be cleared.
    w.ui.answer(Answer::No);
    w.state.clearInputArea();
    const FirstPress r = firstPress(*w.session, w.state, QStringLiteral("100"), false, {});
    ASSERT_TRUE(std::holds_alternative<EntryStopped>(r));
    EXPECT_TRUE(std::get<EntryStopped>(r).clearEntry);
    EXPECT_EQ(
        w.ui.messages().back().text,
        QStringLiteral("This item is not assigned to the current vendor. Do you wish to add it anyway ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Vendor"));
    // Two items pass without a question: 200 by its cross reference row for vendor 12 in spite of
    // primary vendor 40, and 300 by its primary vendor. The message count must stay where it was.
    const auto asked = w.ui.messages().size();
    EXPECT_EQ(w.found(QStringLiteral("200")), 200);
    EXPECT_EQ(w.found(QStringLiteral("300")), 300);
    EXPECT_EQ(w.ui.messages().size(), asked);
}

TEST(POItemEntry, TheFirstPressRefusesApostrophesAndTakesAPlusQuantity)
{
    EntryWorld w;
    test::addItem(w.main(), 123456, QStringLiteral("COLA"));
    w.session->settings.plusQuantityEntry = true;
    w.state.clearInputArea();
    FirstPress r = firstPress(*w.session, w.state, QStringLiteral("123456+6"), false, {});
    ASSERT_TRUE(std::holds_alternative<EntryFound>(r));
    EXPECT_EQ(std::get<EntryFound>(r).addNow, 6.0);
    w.state.clearInputArea();
    r = firstPress(*w.session, w.state, QStringLiteral("123456+X"), false, {});
    // A quantity that isn't a number doesn't spoil the lookup: std::get would throw here if the
    // item hadn't been found, so this proves both the find and the missing quantity.
    EXPECT_EQ(std::get<EntryFound>(r).addNow, std::nullopt);
    w.state.clearInputArea();
    r = firstPress(*w.session, w.state, QStringLiteral("O'K"), false, {});
    ASSERT_TRUE(std::holds_alternative<EntryStopped>(r));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Single quotes (') not allowed in lookup text."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Character"));
}

TEST(POItemEntry, TheSecondPressReadsTheQuantityAndItsUnitsMarker)
{
    const struct {
        const char* typed;
        std::optional<double> quantity;
        const char* dChar;
    } cases[] = {
        {"", 1.0, ""}, {"3u", 3.0, "U"}, {" 5U ", 5.0, "U"}, {"3", 3.0, ""}, {"U", std::nullopt, "U"}};
    // Blank text means a quantity of 1, and a trailing u in either case is split off as the units
    // marker, with blanks around the text ignored: " 5U " gives 5 and U.
    for (const auto& c : cases) {
        test::POWorld w;
        POScreenState state;
        const auto r = secondPress(w.ui, state, QString::fromLatin1(c.typed), {}, {});
        if (c.quantity) {
            ASSERT_TRUE(std::holds_alternative<QuantityTaken>(r)) << c.typed;
            EXPECT_EQ(std::get<QuantityTaken>(r).quantity, *c.quantity) << c.typed;
        } else {
            ASSERT_TRUE(std::holds_alternative<QuantityRefused>(r)) << c.typed;
            EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Quantity"));
            EXPECT_EQ(w.ui.messages().back().text,
                      QStringLiteral("The data entered is not valid.  Please correct and retry."));
        }
        // The marker is stored even when the quantity is refused, as with a lone U.
        EXPECT_EQ(state.dChar, QString::fromLatin1(c.dChar)) << c.typed;
    }
}

TEST(POItemEntry, ThePickerListsActiveNumbersOrDescriptionsWithTheEntryTakenAsItStands)
{
    EntryWorld w;
    test::addItem(w.main(), 1201, QStringLiteral("COLA"));
    test::addItem(w.main(), 1202, QStringLiteral("GONE"), {{QStringLiteral("I_Inactive"), -1}});
    test::addItem(w.main(), 1203, QStringLiteral("OWN"), {{QStringLiteral("Vendor_ItemNumber"), 99}});
    test::addItem(w.main(), 1301, QStringLiteral("12% OFF"));
    test::addItem(w.main(), 1302, QStringLiteral("125 PACK"));
    // Type 1 matches the start of item numbers. 1202 is left out as inactive and 1203 for its
    // Vendor_ItemNumber of 99, leaving 1201.
    const auto numbers = pickerRows(w.main(), QStringLiteral("12"), 1);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].text, QStringLiteral("1201 - COLA"));
    // Type 2 matches descriptions. The percent sign is compared literally; as an SQL wildcard it
    // would bring in 125 PACK as well.
    const auto described = pickerRows(w.main(), QStringLiteral("12%"), 2);
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(described[0].item, 1301);
    // A picked item waits for its quantity, auto scan or not.
    w.session->settings.numericEntryIsItem = 2;
    w.state.clearInputArea();
    const FirstPress r =
        firstPress(*w.session, w.state, QStringLiteral("12%"), true,
                   [](const std::vector<PickerRow>& rows) { return std::optional<long>(rows[0].item); });
    ASSERT_TRUE(std::holds_alternative<EntryFound>(r));
    EXPECT_EQ(std::get<EntryFound>(r).item.item, 1301);
    EXPECT_EQ(std::get<EntryFound>(r).addNow, std::nullopt);
    EXPECT_TRUE(w.state.alphaItem);
    w.state.clearInputArea();
    EXPECT_TRUE(std::holds_alternative<EntryStopped>(
        firstPress(*w.session, w.state, QStringLiteral("ZZZ"), false, {})));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No items were found matching your criteria."));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("No Items Found"));
}

} // namespace
} // namespace kx
