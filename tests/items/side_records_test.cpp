/*
 * Checks the small tables that hang on an item and the lists its pickers offer. The first group
 * adds, reads and removes messages, substitutes and UPC aliases, keyed by item number. The second
 * turns data files and tables into display entries and then takes the code back out of a chosen
 * entry, so the two directions must agree on the format. Each test starts with its own test world.
 */
#include "items/code_pickers.h"
#include "items/item_pickers.h"
#include "items/item_side_records.h"
#include "items_fixture.h"
#include "platform/error.h"
#include "platform/files.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

TEST(ItemSideRecords, MessageIsOneRowPerItem)
{
    test::TestWorld w;
    // An item without a message row gives an empty optional, whereas a row without text gives an
    // empty string. The difference tells whether the row exists.
    EXPECT_FALSE(items::itemMessage(w.main(), 5));
    items::addItemMessage(w.main(), 5);
    // A repeated add must be harmless, leaving one row.
    items::addItemMessage(w.main(), 5);
    EXPECT_EQ(items::itemMessage(w.main(), 5), QString());
    // Text beyond 100 characters is cut off, so 120 are stored as 100 without an error.
    items::saveItemMessage(w.main(), 5, QString(120, QLatin1Char('x')));
    EXPECT_EQ(items::itemMessage(w.main(), 5)->size(), 100);
    items::deleteItemMessage(w.main(), 5);
    EXPECT_FALSE(items::itemMessage(w.main(), 5));
}

TEST(ItemSideRecords, SubstitutesAreAddedOnceAndListedWhileTheyExist)
{
    test::TestWorld w;
    test::addItem(w, 1, {{QStringLiteral("Description"), QStringLiteral("COLA")}});
    test::addItem(w, 2, {{QStringLiteral("Description"), QStringLiteral("DIET COLA")}});
    EXPECT_TRUE(items::addSubstitute(w.main(), 1, 2));
    EXPECT_FALSE(items::addSubstitute(w.main(), 1, 2));
    EXPECT_TRUE(items::addSubstitute(w.main(), 1, 1)) << "an item may be its own substitute";
    EXPECT_TRUE(items::addSubstitute(w.main(), 1, 77)) << "nothing refuses an item that is gone";
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Substututes WHERE "
                                         "Item_Number_Substitute = 2"))
                  .toInt(),
              1);
    // Three links exist, to 1, 2 and 77, but 77 has no item row and drops out of the list. Item 1
    // comes first, so index 1 is item 2.
    const auto list = items::substitutes(w.main(), 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].substitute, 2);
    EXPECT_EQ(list[1].description, QStringLiteral("DIET COLA"));
    items::removeSubstitute(w.main(), 1, 2);
    EXPECT_EQ(items::substitutes(w.main(), 1).size(), 1u);
    EXPECT_TRUE(items::itemEntry(w.main(), 2)) << "the substitute item itself stays";
}

TEST(ItemSideRecords, UpcAliasesKeepLongCodesWholeAndBelongToOneItem)
{
    test::TestWorld w;
    // Codes are kept as numbers, so the leading zeros vanish and this one reads back as
    // 123456789012.
    items::addUpcAlias(w.main(), 1, QStringLiteral("000123456789012"), items::UpcStatus::Pack);
    items::addUpcAlias(w.main(), 1, QStringLiteral("12345678901234"), items::UpcStatus::Case);
    items::addUpcAlias(w.main(), 1, QStringLiteral("999"), items::UpcStatus::Primary);
    items::addUpcAlias(w.main(), 1, QStringLiteral("5"), items::UpcStatus::Pack);
    // Caught by hand because the error number matters too, not just that something was thrown.
    try {
        items::addUpcAlias(w.main(), 2, QStringLiteral("999"), items::UpcStatus::Primary);
        ADD_FAILURE() << "a code another item carries was added";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DuplicateKey);
    }
    // The field is a Double: a code it cannot hold whole is refused, not rounded.
    for (const char* code : {"9007199254740993", "1234567890123456789", "99999999999999999999"})
        EXPECT_THROW(items::addUpcAlias(w.main(), 1, QString::fromLatin1(code), items::UpcStatus::Case), Error) << code;
    const auto codes = items::upcAliases(w.main(), 1);
    std::vector<std::pair<int, std::int64_t>> got;
    for (const auto& c : codes)
        got.push_back({c.status, c.upc});
    // Sorted by status and then by numeric code, so in status 2 the code 5 comes before
    // 123456789012 although it was added later.
    const std::vector<std::pair<int, std::int64_t>> expected = {
        {0, 999}, {1, 12345678901234LL}, {2, 5}, {2, 123456789012LL}};
    EXPECT_EQ(got, expected) << "primary, case, pack, each by code; no digit rounded";
    // The refused duplicate must not leave a row behind for item 2.
    EXPECT_TRUE(items::upcAliases(w.main(), 2).empty());
    EXPECT_EQ(items::upcTypeText(2), QStringLiteral("RETAIL (Pack)"));
}

TEST(ItemSideRecords, UpcEntryRefusals)
{
    EXPECT_EQ(items::upcEntryRefusal(QStringLiteral("  ")), QStringLiteral("Please enter a UPC number"));
    EXPECT_EQ(items::upcEntryRefusal(QStringLiteral("12a")),
              QStringLiteral("Please enter a Numeric UPC number"));
    // A number parser would accept 1e5, but a UPC may hold digits only.
    EXPECT_EQ(items::upcEntryRefusal(QStringLiteral("1e5")),
              QStringLiteral("Please enter a Numeric UPC number"));
    // Blanks around the code are tolerated, and an empty result means there is no objection.
    EXPECT_EQ(items::upcEntryRefusal(QStringLiteral(" 012345678905 ")), QString());
}

TEST(CodePickers, ListFilesAreReadAsFreeFormatFields)
{
    test::TestWorld w;
    w.touch(QStringLiteral("AC_Categories.txt"), QStringLiteral("003231 Candy Bars\r\n004000 Gum\r\n"));
    w.touch(QStringLiteral("nacs.txt"),
            QStringLiteral("010101 Cigarettes, Premium\r\n\"020202 Gum, Mint\"\r\n"));
    w.touch(QStringLiteral("vendor_list.txt"), QStringLiteral("  Acme Foods  \r\n"));
    const QString data = w.dataFolder();
    const QStringList msa = items::codeListEntries(data, items::msaListFile(QString()));
    ASSERT_EQ(msa.size(), 2);
    EXPECT_EQ(items::codeOfEntry(msa[0], false), QStringLiteral("003231"));
    // An unquoted comma splits a line into two entries, while quotes keep the comma inside one
    // entry and are themselves removed.
    EXPECT_EQ(items::codeListEntries(data, QStringLiteral("nacs.txt")),
              (QStringList{QStringLiteral("010101 Cigarettes"), QStringLiteral("Premium"),
                           QStringLiteral("020202 Gum, Mint")}));
    const QStringList vendors = items::codeListEntries(data, items::msaListFile(QStringLiteral("vendor")));
    // With true the whole trimmed entry is the code, so a name with blanks survives. With false,
    // as above, only the part before the first blank is taken.
    EXPECT_EQ(items::codeOfEntry(vendors.value(0), true), QStringLiteral("Acme Foods"));
    // A missing file gives an empty list, not an error.
    EXPECT_TRUE(items::codeListEntries(data, QStringLiteral("missing.txt")).isEmpty());
}

TEST(CodePickers, TheVendorListIsOneNameALine)
{
    test::TestWorld w;
    EXPECT_TRUE(items::vendorListEntries(w.dataFolder()).isEmpty());
    w.touch(QStringLiteral("Vendor_List.txt"),
            QStringLiteral("Smith, Jones & Co\r\n\r\n\"Quoted\" Inc\r\n  Acme Foods  \r\n"));
    const QStringList vendors = items::vendorListEntries(w.dataFolder());
    // Unlike the free-format reader, this one keeps commas, quotes and outer blanks as they stand
    // and skips only the blank line. The blanks go when the code is taken from the entry.
    EXPECT_EQ(vendors, (QStringList{QStringLiteral("Smith, Jones & Co"), QStringLiteral("\"Quoted\" Inc"),
                                    QStringLiteral("  Acme Foods  ")}));
    EXPECT_EQ(items::codeOfEntry(vendors[2], true), QStringLiteral("Acme Foods"));
}

TEST(CodePickers, TablesListedAsTheirPickersShowThem)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
    w.main().execute(QStringLiteral("DELETE FROM Inventory_Subclass"));
    // Inserted first and with a trailing blank, to show that the list is sorted by description and
    // trimmed.
    w.main().insert(QStringLiteral("Promotion_Definitions"),
                    {{QStringLiteral("Promo_Number"), 45},
                     {QStringLiteral("Promo_Description"), QStringLiteral("SPRING DEAL ")}});
    w.main().insert(
        QStringLiteral("Promotion_Definitions"),
        {{QStringLiteral("Promo_Number"), 7}, {QStringLiteral("Promo_Description"), QStringLiteral("FALL")}});
    w.main().insert(
        QStringLiteral("Sales_Categories"),
        {{QStringLiteral("Sales_Category"), 3}, {QStringLiteral("Category_Desc"), QStringLiteral("Candy")}});
    w.main().insert(QStringLiteral("Inventory_Subclass"),
                    {{QStringLiteral("Price_Subclass"), QStringLiteral("A")},
                     {QStringLiteral("Subclass_Description"), QStringLiteral("Premium")}});
    // A subclass without its code, as a data folder from before the keys refused Nulls may hold.
    if (!w.main().onServer()) {
        w.main().execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        w.main().execute(QStringLiteral("INSERT INTO Inventory_Subclass (Subclass_Description) VALUES ('none')"));
        w.main().execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    }
    const QStringList promos = items::promotionEntries(w.main());
    EXPECT_EQ(promos, (QStringList{QStringLiteral("FALL: 000007"), QStringLiteral("SPRING DEAL: 000045")}));
    // Reverses the entry text: "SPRING DEAL: 000045" gives the number 45 and the description
    // without the separator.
    const auto chosen = items::promotionOfEntry(promos[1]);
    EXPECT_EQ(chosen.number, 45);
    EXPECT_EQ(chosen.description, QStringLiteral("SPRING DEAL"));
    const auto categories = items::salesCategoryChoices(w.main());
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].text, QStringLiteral("3: Candy"));
    // "All" heads the list, and the subclass without a code is left out because no choice could
    // name it.
    EXPECT_EQ(items::subclassChoices(w.main()),
              (QStringList{QStringLiteral("All"), QStringLiteral("A : Premium")}));
    EXPECT_EQ(items::subclassOfChoice(QStringLiteral("A : Premium")), QStringLiteral("A"));
}

} // namespace
} // namespace kx
