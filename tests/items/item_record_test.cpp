/*
 * Checks the parts of an item that work without its window: the table layout, the reading of typed
 * values, the steps applied before saving, the rules for leaving a field and the lists behind the
 * selection boxes. The value and rule functions are called directly with text, so their edge cases
 * can be listed side by side. The layout and list tests open a test database, and the list test
 * replaces rows before loading from it.
 */
#include "items/item_record.h"
#include "items/item_screen.h"
#include "items_fixture.h"

namespace kx
{
namespace
{

TEST(ItemTable, HoldsEveryFieldOfTheRecordWithItsIndexes)
{
    test::TestWorld w;
    // Names are compared in lower case on both sides, so a difference in letter case between table
    // and list does not fail the test.
    QStringList names;
    for (const db::FieldDef& f : w.main().fields(QStringLiteral("Inventory")))
        names << f.name.toLower();
    // Checks for presence only: further fields in the table are fine, and a missing one is named
    // in the failure.
    for (const char* f : {"Item_Number",
                          "Description",
                          "AltDesc",
                          "MSA_Description",
                          "Brand_Family",
                          "Upc_Number",
                          "CaseUPC",
                          "RetailUPC",
                          "NACS_Unit",
                          "Vendor_ItemNumber",
                          "Vendor_ItemNumberAlpha",
                          "CaseDiscount_Pct",
                          "Points_EndDate",
                          "I_Field02",
                          "I_SalesTaxSelect",
                          "Price6",
                          "Price7",
                          "P06MU",
                          "P06PCT",
                          "BCPCT",
                          "Date_LastRecd",
                          "Unsaleable_UnitsOnhand"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(f).toLower())) << f;
    // Each index is reduced to its fields joined by commas. An entry below therefore matches only
    // an index on that single field; one on "upc_number,caseupc" would not count.
    QStringList indexed;
    for (const db::IndexDef& i : w.main().indexes(QStringLiteral("Inventory")))
        indexed << i.fields.join(',').toLower();
    for (const char* f :
         {"item_number", "upc_number", "caseupc", "retailupc", "altdesc", "vendor_itemnumberalpha"})
        EXPECT_TRUE(indexed.contains(QString::fromLatin1(f))) << f;
    for (const char* t : {"Inventory_History", "Inventory_Promotion", "Sales_Categories", "Price_Classes",
                          "Inventory_SubClass", "OtherTaxes", "CigTotals", "Vendor"})
        EXPECT_TRUE(w.main().tables().contains(QString::fromLatin1(t), Qt::CaseInsensitive)) << t;
    // A UPC keeps its leading zeros.
    test::addItem(w, 7, {{QStringLiteral("Upc_Number"), QStringLiteral("012345678905")}});
    // The column has to hold text: stored as a number, the value would come back as 12345678905.
    EXPECT_EQ(test::itemField(w, 7, "Upc_Number").toString(), QStringLiteral("012345678905"));
}

TEST(ItemValues, LeadingNumbersUpcsAndOnHand)
{
    // Reading stops at the first character that no longer fits a number, so "1.2.3" gives 1.2 and
    // "12abc" gives 12. Leading blanks, a sign and a bare decimal point are accepted, and text
    // without a number gives 0.
    const struct {
        const char* text;
        double number;
    } numbers[] = {{"12abc", 12},  {"", 0},   {"abc", 0}, {" -3.5x", -3.5},
                   {"1.2.3", 1.2}, {"+7", 7}, {".5", 0.5}};
    for (const auto& c : numbers)
        EXPECT_EQ(items::leadingNumber(QString::fromLatin1(c.text)), c.number) << c.text;

    // UPCs are compared without their leading zeros. Two blank ones are not the same, so items
    // without a UPC do not count as duplicates of each other, and text with a letter in it has no
    // key at all.
    EXPECT_TRUE(items::sameUpc(QStringLiteral("012345"), QStringLiteral("12345")));
    EXPECT_FALSE(items::sameUpc(QStringLiteral("12345"), QStringLiteral("12346")));
    EXPECT_FALSE(items::sameUpc(QString(), QString()));
    EXPECT_FALSE(items::upcKey(QStringLiteral("12a")).has_value());

    // The second figure appears only when it is not zero, and null quantities read as 0.
    EXPECT_EQ(items::onHandText(12, 3), QStringLiteral("On Hand: 12 / 3"));
    EXPECT_EQ(items::onHandText(12, 0), QStringLiteral("On Hand: 12"));
    EXPECT_EQ(items::onHandText(QVariant(), QVariant()), QStringLiteral("On Hand: 0"));
}

TEST(ItemValues, SavingStepsNumbersCentsMarkupsAndMsaDescription)
{
    Settings s;
    // With this setting on, a blank MSA description, here two spaces, is filled from the item's
    // description.
    s.useMsaDescription = true;
    // Holds the values as text, the way boxes deliver them, with blank and malformed ones among
    // them.
    QHash<QString, QVariant> e{{QStringLiteral("Sequence"), QString()},
                               {QStringLiteral("Location"), QStringLiteral("12abc")},
                               {QStringLiteral("Price1"), QStringLiteral("2.345")},
                               {QStringLiteral("Price4"), QStringLiteral("-1.005")},
                               {QStringLiteral("Price5"), QStringLiteral("2.345")},
                               {QStringLiteral("Unit_Price"), QStringLiteral("x")},
                               {QStringLiteral("P03MU"), QStringLiteral("abc")},
                               {QStringLiteral("P04MU"), QStringLiteral("4.5")},
                               {QStringLiteral("Description"), QStringLiteral("Cola 12oz")},
                               {QStringLiteral("MSA_Description"), QStringLiteral("  ")}};
    // Changes the map in place. Halves round away from zero: 2.345 becomes 2.35 and -1.005 becomes
    // -1.01. Price5 is not among the fields rounded to cents and keeps 2.345.
    items::applySavingSteps(e, s);
    const std::pair<const char*, const char*> expected[] = {
        {"Sequence", "0"},   {"Location", "12"},  {"Price1", "2.35"},
        {"Price4", "-1.01"}, {"Price5", "2.345"}, {"Unit_Price", "0"},
        {"P03MU", "0"},      {"P04MU", "4.5"},    {"MSA_Description", "Cola 12oz"}};
    // Compares the text, not the number, so "2.350" in place of "2.35" would fail as well.
    for (const auto& [field, text] : expected)
        EXPECT_EQ(e.value(QString::fromLatin1(field)).toString(), QString::fromLatin1(text)) << field;
}

TEST(ItemFieldRules, LeaveRulesAndDerivedCodes)
{
    EXPECT_EQ(items::zeroIfBlankText(QString()), QStringLiteral("0"));
    // Text that is not a number becomes 0, while a valid one is returned as typed, leading zero
    // included.
    EXPECT_EQ(items::zeroIfBlankText(QStringLiteral("x1")), QStringLiteral("0"));
    EXPECT_EQ(items::zeroIfBlankText(QStringLiteral("012")), QStringLiteral("012"));
    EXPECT_EQ(items::atLeastOneText(QString()), QStringLiteral("1"));
    EXPECT_EQ(items::atLeastOneText(QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(items::atLeastOneText(QStringLiteral("24")), QStringLiteral("24"));
    // Drops the sign and rounds to cents: -2.345 becomes 2.35.
    EXPECT_EQ(items::unitUpchargeText(QStringLiteral("-2.345")), QStringLiteral("2.35"));
    EXPECT_EQ(items::classBoxText(QString()), QStringLiteral("1"));
    // A blank takes the date passed in. Text that is no date gives no value, which lets a caller
    // tell a refusal from a replacement.
    EXPECT_EQ(items::pointsDateText(QString(), QDate(2026, 3, 4)), QStringLiteral("03/04/2026"));
    EXPECT_FALSE(items::pointsDateText(QStringLiteral("soon"), QDate(2026, 3, 4)).has_value());
    EXPECT_EQ(items::projectIdentifierText(QStringLiteral("None")), QString());
    // Longer input is cut to the width of the code: two characters here, three for the subclass.
    EXPECT_EQ(items::projectIdentifierText(QStringLiteral("PMX")), QStringLiteral("PM"));
    EXPECT_EQ(items::subclassText(QStringLiteral("ABCD")), QStringLiteral("ABC"));
    // Takes the first word after any leading blanks, cut to 20 characters.
    EXPECT_EQ(items::brandFamilyFrom(QStringLiteral("   Marlboro Red Box")), QStringLiteral("Marlboro"));
    EXPECT_EQ(items::brandFamilyFrom(QStringLiteral("Supercalifragilisticexpialidocious x")),
              QStringLiteral("Supercalifragilistic"));
    EXPECT_EQ(items::brandFamilyFrom(QString()), QString());
    EXPECT_EQ(items::vendorEntry(QStringLiteral("12a")), items::VendorEntry::NotNumeric);
    EXPECT_EQ(items::vendorEntry(QStringLiteral("12")), items::VendorEntry::Number);

    // A code is proposed when three things hold: the class has a default, the selection is "2" and
    // the present code is blank. Each refusal below breaks one of them.
    items::ItemScreenLists lists;
    lists.classMsaDefaults.insert(7, QStringLiteral("003100"));
    EXPECT_EQ(items::proposedMsaCode(lists, 7, QStringLiteral("2"), QStringLiteral(" ")),
              QStringLiteral("003100"));
    EXPECT_FALSE(items::proposedMsaCode(lists, 7, QStringLiteral("1"), QString()).has_value());
    EXPECT_FALSE(items::proposedMsaCode(lists, 7, QStringLiteral("2"), QStringLiteral("001")).has_value());
    EXPECT_FALSE(items::proposedMsaCode(lists, 8, QStringLiteral("2"), QString()).has_value());
}

TEST(ItemScreenLists, EntriesCarryTheirCodesWhateverTheGaps)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.execute(QStringLiteral("DELETE FROM Price_Classes")); // classes with gaps in place of 1 to 999
    // Three classes with wide gaps between their codes, so a code can't be mistaken for a
    // position. Only class 5 gets a default; the others hold null.
    for (int c : {1, 5, 50})
        db.insert(QStringLiteral("Price_Classes"),
                  {{QStringLiteral("Price_Class"), c},
                   {QStringLiteral("Class_Desc"), QStringLiteral("Class %1").arg(c)},
                   {QStringLiteral("MSA_Default"), c == 5 ? QVariant("004000") : QVariant()}});
    db.insert(QStringLiteral("OtherTaxes"), {{QStringLiteral("OT_Number"), 3},
                                             {QStringLiteral("OT_Description"), QStringLiteral("Snuff")}});
    // Loaded after the rows are in place, since the result is read from the tables as they stand
    // now.
    const items::ItemScreenLists lists = items::loadItemScreenLists(db);
    ASSERT_EQ(lists.classes.size(), 3u);
    EXPECT_EQ(lists.classes[2].text, QStringLiteral("050: Class 50"));
    // Code 50 is found at position 2. Code 3 is within the range of codes but has no row, so it
    // gives no position rather than a neighbouring one.
    EXPECT_EQ(items::entryOfCode(lists.classes, 50), 2);
    EXPECT_FALSE(items::entryOfCode(lists.classes, 3).has_value());
    EXPECT_EQ(lists.classMsaDefaults.value(5), QStringLiteral("004000"));
    // One row gives two entries because "None" is put in front, so tax 3 stands at position 1. Its
    // number is not padded, unlike the class codes.
    ASSERT_EQ(lists.otherTaxes.size(), 2u);
    EXPECT_EQ(lists.otherTaxes[0].text, QStringLiteral("None"));
    EXPECT_EQ(lists.otherTaxes[1].text, QStringLiteral("3: Snuff"));
    EXPECT_TRUE(lists.subclasses.isEmpty());
}

} // namespace
} // namespace kx
