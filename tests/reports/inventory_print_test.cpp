/*
 * Exercises two things: how the list of custom reports is gathered, and how the choices on an
 * inventory print screen become a record selection formula and its accompanying texts. The list
 * tests build a fresh TestWorld, put report rows or a text file into it and read the result back
 * through customReportList. The formula tests need no world: they fill a ReportSelection and
 * InventoryScreenValues, pass both to inventoryPrintJob and compare strings. Most expected
 * formulas are kDefaults with one condition edited, so a change to the default wording must be
 * made there and then carries through to them. Comparison is exact, including doubled blanks and
 * the case of "and".
 */
#include "db/db.h"
#include "reports/custom_report_list.h"
#include "reports/inventory_print.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

// Puts one row into the report table of the main database. The group number decides which list the
// row belongs to; title and file come back as the entry's title and file.
void addReportRow(test::TestWorld& w, int group, const QString& title, const QString& file)
{
    w.main().insert(QStringLiteral("report"), {{QStringLiteral("Group_ID"), group},
                                               {QStringLiteral("Report_Title"), title},
                                               {QStringLiteral("Report_Name"), file}});
}

// Group number, fallback file name and the most entries to take from the file, in that order.
const CustomReportSource kInventoryList{5, QStringLiteral("InvRept.txt"), 25};

TEST(CustomReportList, AFileWithoutGroupRowsListsItsEntriesInFileOrder)
{
    test::TestWorld w;
    // The name on disk differs in case from the one in kInventoryList, so the lookup must not
    // depend on case. The three lines cover quoted fields, bare fields with blanks to trim, and a
    // comma inside quotes that must not split the title.
    w.touch(QStringLiteral("invrept.TXT"), QStringLiteral("\"Zeta\",\"z.rpt\"\r\n  Alpha , a.rpt\r\n"
                                                          "\"Stock, by bin\",\"bin.rpt\"\r\n"));
    const auto list = customReportList(w.main(), w.dataFolder(), kInventoryList);
    ASSERT_TRUE(list);
    // Zeta stays ahead of Alpha, which shows that nothing is sorted. The kind is empty because
    // these lines have only two fields.
    const std::vector<CustomReportEntry> expected{
        {QStringLiteral("Zeta"), QStringLiteral("z.rpt"), {}},
        {QStringLiteral("Alpha"), QStringLiteral("a.rpt"), {}},
        {QStringLiteral("Stock, by bin"), QStringLiteral("bin.rpt"), {}}};
    EXPECT_EQ(*list, expected);
}

TEST(CustomReportList, OneGroupRowHidesTheFile)
{
    test::TestWorld w;
    w.touch(QStringLiteral("InvRept.txt"), QStringLiteral("\"Zeta\",\"z.rpt\"\r\n"));
    // Only this row carries the group of kInventoryList. The row for group 4 must not appear, and
    // it is the group 5 row that keeps Zeta out, hence a list of exactly one.
    addReportRow(w, 5, QStringLiteral("Shelf count"), QStringLiteral("count.rpt"));
    addReportRow(w, 4, QStringLiteral("Customer one"), QStringLiteral("c1.rpt"));
    const auto list = customReportList(w.main(), w.dataFolder(), kInventoryList);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().title, QStringLiteral("Shelf count"));
    EXPECT_EQ(list->front().file, QStringLiteral("count.rpt"));
}

TEST(CustomReportList, MissingFileIsNoListAndAnEmptyFileAnEmptyOne)
{
    test::TestWorld w;
    // Must run before the file is created. With neither rows nor file the result is no list at
    // all, which callers can tell apart from a list with no entries.
    EXPECT_FALSE(customReportList(w.main(), w.dataFolder(), kInventoryList));
    w.touch(QStringLiteral("InvRept.txt"), QString());
    const auto list = customReportList(w.main(), w.dataFolder(), kInventoryList);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

TEST(CustomReportList, KindCodesShortLinesAndTheMostEntries)
{
    // The second argument is the number of fields a line needs. "Broken" has two where three are
    // required, so it is dropped and only "Sales" remains, with its third field as the kind.
    const auto special =
        customReportEntries(QStringLiteral("\"Sales\",\"s.rpt\",\"SD\"\r\n\"Broken\",\"b.rpt\"\r\n"), 3);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special.front().kind, QStringLiteral("SD"));
    test::TestWorld w;
    QString many;
    // Writes thirty lines, f0 to f29. With a limit of 24 the first ones are kept, so the last
    // entry is f23.
    for (int i = 0; i < 30; ++i)
        many += QStringLiteral("T%1,f%1.rpt\r\n").arg(i);
    w.touch(QStringLiteral("OrderForms.txt"), many);
    const auto list = customReportList(w.main(), w.dataFolder(), {6, QStringLiteral("OrderForms.txt"), 24});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 24u);
    EXPECT_EQ(list->back().file, QStringLiteral("f23.rpt"));
}

// ---- the base formula

const QString kDefaults = QStringLiteral(
    "{inventory.sequence}>=0 and {inventory.sequence}<=9999999 and {inventory.primary_vendor}>=0 and "
    "{inventory.primary_vendor}<=999999 and  Not {inventory.i_inactive} and {inventory.sales_category}>=1 "
    "and "
    "{inventory.sales_category}<=12 and {inventory.price_class}>=1 and {inventory.price_class}<=999 and "
    "{inventory.i_field02}>=0 and {inventory.i_field02}<=255");

// The selection that yields kDefaults for the house price book. Tests change one field of it at a
// time, so a difference in the formula can be traced to that field.
ReportSelection newerDefaults()
{
    ReportSelection s;
    s.newerScreen = true;
    s.toDate = QDate(2024, 3, 31);
    return s;
}

// Leaves every other screen value at its default.
InventoryScreenValues option(InventoryOption o)
{
    InventoryScreenValues v;
    v.option = o;
    return v;
}

TEST(InventoryBaseFormula, DefaultsOfTheNewerScreen)
{
    EXPECT_EQ(inventoryPrintJob(option(InventoryOption::HousePricebook), newerDefaults()).recordSelection,
              kDefaults);
    const QString vendor = QStringLiteral("{inventory.primary_vendor}<=999999 and ");
    QString priceBook = kDefaults;
    // The price book condition belongs directly after the vendor range, so the insert position is
    // where that text starts plus its length.
    priceBook.insert(priceBook.indexOf(vendor) + vendor.size(),
                     QStringLiteral("{inventory.pricebook_include}=True and "));
    for (const InventoryOption o :
         {InventoryOption::SalesmanPricebook, InventoryOption::OrderForm, InventoryOption::OrderFormUpc,
          InventoryOption::OrderForm4Week, InventoryOption::OtherPricebooks, InventoryOption::OtherReports})
        EXPECT_EQ(inventoryPrintJob(option(o), newerDefaults()).recordSelection, priceBook) << int(o);
    // Asking for all items takes the price book condition away again, even for an option that
    // otherwise adds it.
    InventoryScreenValues allItems = option(InventoryOption::OtherPricebooks);
    allItems.productListAllItems = true;
    EXPECT_EQ(inventoryPrintJob(allItems, newerDefaults()).recordSelection, kDefaults);
}

TEST(InventoryBaseFormula, ListChoicesOfTheNewerScreen)
{
    // Each case swaps one piece of kDefaults for another. The from text must occur there letter
    // for letter, because a replace that finds nothing leaves the defaults as the expectation.
    // Level 6, for instance, narrows the range 0 to 255 to 0 to 0, while -1 only raises the lower
    // bound to 1.
    struct Case {
        const char* name;
        std::function<void(ReportSelection&)> choose;
        const char* from;
        const char* to;
    } cases[] = {
        {"no category flagged", [](ReportSelection& s) { s.multipleCategories = true; },
         "{inventory.sales_category}>=1 and {inventory.sales_category}<=12 and ",
         "{inventory.sales_category}=-1 and "},
        {"categories 1 and 3",
         [](ReportSelection& s) {
             // The flags are indexed by the category number itself, without an offset: entries 1
             // and 3 give categories 1 and 3, joined by OR in parentheses.
             s.multipleCategories = true;
             s.flags.selectedMonths[1] = s.flags.selectedMonths[3] = 1;
         },
         "{inventory.sales_category}>=1 and {inventory.sales_category}<=12",
         "({inventory.sales_category}=1 OR {inventory.sales_category}=3)"},
        {"no class flagged", [](ReportSelection& s) { s.multipleClasses = true; },
         "{inventory.price_class}>=1 and {inventory.price_class}<=999", "{inventory.price_class}=-1"},
        {"level 6 is level 0", [](ReportSelection& s) { s.settings.reportSelectionMode = 6; },
         "{inventory.i_field02}>=0 and {inventory.i_field02}<=255",
         "{inventory.i_field02}>=0 and {inventory.i_field02}<=0"},
        {"any level", [](ReportSelection& s) { s.settings.reportSelectionMode = -1; },
         "{inventory.i_field02}>=0 and", "{inventory.i_field02}>=1 and"},
        {"no level flagged", [](ReportSelection& s) { s.settings.reportSelectionMode = multipleCode; },
         "{inventory.i_field02}>=0 and {inventory.i_field02}<=255", "{inventory.i_field02}=-1"},
        {"loaded tax levels",
         [](ReportSelection& s) { s.loadOTP = QStringLiteral("({inventory.i_field02}=4)"); },
         "{inventory.i_field02}>=0 and {inventory.i_field02}<=255", "({inventory.i_field02}=4)"},
        {"inactive included", [](ReportSelection& s) { s.includeInactiveItems = true; },
         " Not {inventory.i_inactive} and ", ""},
        {"vendor 12",
         [](ReportSelection& s) {
             // First and last vendor of a range. Equal ends are still written as two comparisons.
             s.vendors = {12, 12};
         },
         "{inventory.primary_vendor}>=0 and {inventory.primary_vendor}<=999999",
         "{inventory.primary_vendor}>=12 and {inventory.primary_vendor}<=12"},
    };
    for (const Case& c : cases) {
        // Starts from fresh defaults so that no choice leaks into the next case.
        ReportSelection s = newerDefaults();
        c.choose(s);
        QString expected = kDefaults;
        expected.replace(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(inventoryPrintJob(option(InventoryOption::HousePricebook), s).recordSelection, expected)
            << c.name;
    }
}

TEST(InventoryBaseFormula, OldScreenWebItemsAndTheInactiveList)
{
    // Without newerScreen the formula has neither the inactive condition nor the i_field02 range.
    // The web item condition is appended at the end with its own spelling, "And" and blanks around
    // the equals sign.
    ReportSelection old;
    old.webItemsOnly = true;
    EXPECT_EQ(inventoryPrintJob(option(InventoryOption::HousePricebook), old).recordSelection,
              QStringLiteral("{inventory.sequence}>=0 and {inventory.sequence}<=9999999 and "
                             "{inventory.primary_vendor}>=0 and {inventory.primary_vendor}<=999999 and "
                             "{inventory.sales_category}>=1 and {inventory.sales_category}<=12 and "
                             "{inventory.price_class}>=1 and {inventory.price_class}<=999 And "
                             "{inventory.shortorderform} = True"));
    // The inactive-item list turns the selection to inactive items only for its own option.
    InventoryScreenValues house = option(InventoryOption::HousePricebook);
    // The report title alone changes nothing while the option is still the house price book; the
    // same values with OtherBuyersReports drop the "Not".
    house.buyersReport = {7, QStringLiteral("Inactive Item List")};
    EXPECT_EQ(inventoryPrintJob(house, newerDefaults()).recordSelection, kDefaults);
    InventoryScreenValues inactive = house;
    inactive.option = InventoryOption::OtherBuyersReports;
    QString expected = kDefaults;
    expected.replace(QStringLiteral(" Not {inventory.i_inactive} and "),
                     QStringLiteral(" {inventory.i_inactive} and "));
    EXPECT_EQ(inventoryPrintJob(inactive, newerDefaults()).recordSelection, expected);
}

TEST(InventoryBaseFormula, UpdatedPoReceivingTakesTheVendorGroupAndMovement)
{
    InventoryScreenValues receiving = option(InventoryOption::ReceivingHistory);
    receiving.receivingLayout = {9, QStringLiteral("Updated PO: Detail")};
    ReportSelection s = newerDefaults();
    // For the updated PO layout the group condition takes the place of the whole vendor range, so
    // no primary_vendor comparison stands between sequence and category.
    s.settings.reportVendorGroup = 7;
    s.entryType = 3;
    const InventoryPrintJob job = inventoryPrintJob(receiving, s);
    // Checks only the front of the formula, up to where the category range begins.
    EXPECT_TRUE(job.recordSelection.startsWith(QStringLiteral(
        "{inventory.sequence}>=0 and {inventory.sequence}<=9999999 and {vendor.vendor_group}=7 and "
        "{inventory.sales_category}>=1")));
    EXPECT_EQ(job.vendorGroupText, QStringLiteral("VENDOR GROUP= 7"));
    EXPECT_EQ(job.movementCodeCondition, QStringLiteral("{Receiving_Updated.Receiving_Code}= 'T'"));
    // The vendor group is still 7 here, yet the log layout gives no group text. The layout also
    // decides the table in the movement condition, and the entry type its letter: 3 gives T, 1
    // gives M.
    receiving.receivingLayout = {4, QStringLiteral("Detail Log w/Extended")};
    s.entryType = 1;
    const InventoryPrintJob log = inventoryPrintJob(receiving, s);
    EXPECT_EQ(log.movementCodeCondition, QStringLiteral("{Receiving_Log.Receiving_Code}= 'M'"));
    EXPECT_TRUE(log.vendorGroupText.isEmpty());
}

TEST(InventoryBaseFormula, SelectionTexts)
{
    ReportSelection s = newerDefaults();
    s.fromDate = QDate(2024, 3, 1);
    // Several classes show as SEL, and the lower class becomes 1000, just above the default upper
    // bound of 999.
    s.multipleClasses = true;
    // Equal ends shorten to the single number, whereas the untouched vendor range reads All.
    s.categories = {4, 4};
    const InventorySelectionTexts t = inventorySelectionTexts(s);
    EXPECT_EQ(t.fromFormulaDate, QStringLiteral("2024,03,01"));
    EXPECT_EQ(t.toDisplayDate, QStringLiteral("03/31/2024"));
    EXPECT_EQ(t.categoryText, QStringLiteral("Cat=4"));
    EXPECT_EQ(t.classText, QStringLiteral("Class=SEL"));
    EXPECT_EQ(t.fromClass, QStringLiteral("1000"));
    EXPECT_EQ(t.vendorText, QStringLiteral("Vendor=All"));
    EXPECT_TRUE(inventorySelectionTexts(ReportSelection{}).categoryText.isEmpty());
}

} // namespace
} // namespace kx::reports
