/*
 * Checks the two web export files, items and customers, by running the export over a fixed set of
 * rows and comparing the bytes with stored reference files. A common world supplies the rows and a
 * request with a fixed date; the tests vary the request, the folder or single rows and look at the
 * result, the messages and the files on disk. The export is driven at three levels: the writer
 * alone, the run that asks first and reports failures, and the window. Rows and reference files
 * belong together, so changing one can require changing the other.
 */
#include "common/dialog_test.h"
#include "maintenance/ui/web_output_window.h"
#include "maintenance/web_update.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kx::maintenance
{
namespace
{

using kx::test::withFields;

// Receivables are dated relative to this day and the request carries it, so the customers file can
// be compared byte for byte whenever the test runs.
const QDate kToday{2024, 6, 30};

// Items of three categories (one with long texts, one with open orders of every kind), items never
// written, and customers with payments, past-due and referenced entries.
struct WebWorld {
    kx::test::TestWorld w;
    // One counter numbers both order lines and receivable entries. Directly after entry() the
    // number just used is nextEntry - 1, which two cases below need to change that row.
    int nextEntry = 1;

    db::Database& db() { return w.main(); }

    // Fields in more replace the defaults of the same name; the cases that set the category or the
    // on-hand quantity to Null rely on it.
    void item(int number, const char* description, int category, double onHand, const db::Row& more = {})
    {
        kx::test::addItem(db(), number, QString::fromLatin1(description),
                          withFields({{QStringLiteral("Sales_Category"), category},
                                      {QStringLiteral("Inventory_Onhand"), onHand},
                                      {QStringLiteral("I_Inactive"), 0},
                                      {QStringLiteral("HeadingFlag"), 0},
                                      {QStringLiteral("ShortOrderForm"), 0}},
                                     more));
    }
    // The order is created with the first line it gets, so type has no effect in later calls for
    // the same order.
    void openLine(int order, int type, int item, double quantity, const QVariant& code)
    {
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = :o"),
                        {{QStringLiteral(":o"), order}})
                .toInt() == 0)
            kx::test::addOrder(db(), order, 5, {{QStringLiteral("Order_Type"), type}});
        kx::test::addOrderLine(
            db(), order, nextEntry++, item, 0,
            {{QStringLiteral("Quantity_Ordered"), quantity}, {QStringLiteral("Delivery_Code"), code}});
    }
    // The limit is a QVariant because a customer may have none: the fixture has both Null and 0.
    void customer(int number, const char* name, const char* address, const char* city, const char* zip,
                  const QVariant& limit, const db::Row& more = {})
    {
        kx::test::addCustomer(db(), number, QString::fromLatin1(name),
                              withFields({{QStringLiteral("C_Address"), address},
                                          {QStringLiteral("C_City"), city},
                                          {QStringLiteral("C_State"), QStringLiteral("IL")},
                                          {QStringLiteral("C_Zip"), zip},
                                          {QStringLiteral("Credit_Limit"), limit},
                                          {QStringLiteral("C_Inactive"), 0}},
                                         more));
    }
    // Amounts are signed: in the fixture charges are positive, payments and credits negative. ref
    // can point to another customer, as "Ref 10" does on entries of customer 11.
    void entry(int customer, const char* type, const QDate& date, double amount, double applied = 0,
               const char* ref = "")
    {
        db().insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), nextEntry++},
                                                         {QStringLiteral("C_Number"), customer},
                                                         {QStringLiteral("AR_Type"), type},
                                                         {QStringLiteral("AR_Date"), date},
                                                         {QStringLiteral("Amount"), amount},
                                                         {QStringLiteral("Applied"), applied},
                                                         {QStringLiteral("AR_Ref"), ref}});
    }

    // Of the six items, 43, 7 and 12 reach the items file. Item 40 is read and then left out for
    // its category; 41 and 42 are not even counted as read. Tests that need more rows add them
    // after this call.
    void fixture()
    {
        // The UPCs of the three written items have 12, 13 and 11 digits, and their MSA_Description
        // is not set, filled and blank in turn.
        item(43, "EXTRA LARGE FAMILY PACK OF VANILLA ICE CREAM", 1, 8,
             {{QStringLiteral("Upc_Number"), QStringLiteral("123456789012")},
              {QStringLiteral("Price_Class"), 2}});
        item(7, "Frozen Pizza", 3, 3,
             {{QStringLiteral("Upc_Number"), QStringLiteral("0012345678905")},
              {QStringLiteral("MSA_Description"), QStringLiteral("PIZZA MSA")},
              {QStringLiteral("ShortOrderForm"), -1}});
        item(12, "Ice Cream Bar", 3, 10,
             {{QStringLiteral("Upc_Number"), QStringLiteral("12345678901")},
              {QStringLiteral("MSA_Description"), QStringLiteral("   ")},
              {QStringLiteral("Price_Class"), 5},
              {QStringLiteral("ShortOrderForm"), -1}});
        item(40, "Sorbet", 5, 1); // a category not chosen
        // These flags hold -1 for yes and 0 for no.
        item(41, "Old Pops", 3, 1, {{QStringLiteral("I_Inactive"), -1}});
        item(42, "FROZEN FOODS", 3, 0, {{QStringLiteral("HeadingFlag"), -1}});
        openLine(1, 0, 12, 4, QVariant());
        openLine(1, 0, 12, 2, QStringLiteral("U"));
        openLine(1, 0, 12, 1, QStringLiteral("M"));
        openLine(1, 0, 12, 1, QStringLiteral("D"));
        openLine(2, 3, 12, 5, QVariant()); // a credit order
        // Five are ordered against three on hand, and the code is an empty string where the first
        // line of item 12 has Null.
        openLine(1, 0, 7, 5, QString());

        customer(5, "Polar Mart", "1 Ice Rd", "Springfield Heights Township", "62701-1234", 500);
        // The entries add up to 100 - 50 - 20 = 30. This one is dated 31 days back, on 2024-05-30;
        // customer 9 has one exactly 30 days back.
        entry(5, "I", kToday.addDays(-31), 100);
        entry(5, "C", QDate(2024, 6, 1), -50);
        entry(5, "C", QDate(2024, 6, 15), -20);
        customer(6, "Chill Corner", "2 Snow St", "Peoria", "61602", QVariant(),
                 {{QStringLiteral("C_CoName"), QStringLiteral("c/o Frost")}});
        entry(6, "I", kToday.addDays(-60), 40, 40); // fully applied
        customer(8, "Credit Shop", "8 Elm", "Normal", "61761", 100);
        entry(8, "A", kToday.addDays(-3), -12.50);
        customer(9, "Even Store", "9 Oak", "Urbana", "61801", 12.99);
        entry(9, "I", kToday.addDays(-30), 12.99);
        // This customer has no entries of its own, but two of customer 11 refer to it, 25 and -5,
        // together 20.
        customer(10, "Branch Ten", "10 Pine", "Joliet", "60431", 1000);
        customer(11, "Chain Head", "11 Main", "Joliet", "60431", 1000);
        entry(11, "I", kToday.addDays(-40), 25, 0, "Ref 10");
        entry(11, "C", QDate(2024, 6, 20), -5, 0, "Ref 10");
        customer(12, "Closed Store", "12 End", "Joliet", "60431", 0, {{QStringLiteral("C_Inactive"), -1}});
        customer(123456, "A VERY LONG CUSTOMER NAME OF THIRTY-FIVE", "12 Long Rd", "Aurora", "60505", 0);
    }

    // Leaving out category 5 is what makes item 40 read but not written. The web-items and
    // customers flags keep their defaults, with which both files are written.
    WebUpdateRequest request(const QString& folder = {})
    {
        WebUpdateRequest r;
        for (int c = 1; c <= 12; ++c)
            if (c != 5) r.categories.insert(c);
        r.folder = folder.isEmpty() ? w.dataFolder() : folder;
        r.today = kToday;
        return r;
    }
};

// The name is joined to the macro's text with no separator, so the macro must end in one. A file
// that cannot be opened gives empty bytes, which then differ from any output that is not empty.
QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(KX_MAINTENANCE_GOLDEN) + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WebUpdate, BothFilesAreWrittenByteForByte)
{
    WebWorld world;
    world.fixture();
    const WebUpdateResult result = writeWebUpdateFiles(world.db(), world.request());
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.itemRowsRead, 4); // 43, 7, 12 and the one of the category not chosen
    EXPECT_EQ(result.itemsWritten, 3);
    EXPECT_EQ(kx::test::fileBytes(world.w.dataFolder() + kWebItemsFile), golden("RSPicpr1.01.ALL.TXT"));
    EXPECT_EQ(kx::test::fileBytes(world.w.dataFolder() + kWebCustomersFile), golden("RSParcu1.02.ALL.TXT"));
    // The folder is just text for the message here and need not exist; the files went to the data
    // folder.
    EXPECT_EQ(webUpdateMessage(result, QStringLiteral("/srv/web/")),
              QStringLiteral("File(s): \r\n\r\nRSPicpr1.01.ALL.TXT\r\nRSParcu1.02.ALL.TXT\r\n\r\n"
                             "Created in folder: /srv/web/\r\n\r\nPROCESS COMPLETE."));
}

TEST(WebUpdate, WebItemsOnlyAndNoCustomerFile)
{
    WebWorld world;
    world.fixture();
    WebUpdateRequest r = world.request();
    // Items 7 and 12 have ShortOrderForm set to -1 and 43 has 0, so with this flag the items
    // written fall from three to two.
    r.webItemsOnly = true;
    r.customers = false;
    const WebUpdateResult result = writeWebUpdateFiles(world.db(), r);
    EXPECT_EQ(result.files, QStringList{kWebItemsFile});
    EXPECT_EQ(result.itemsWritten, 2); // 43 is no web item
    EXPECT_FALSE(QFile::exists(world.w.dataFolder() + kWebCustomersFile));
    EXPECT_FALSE(webUpdateMessage(result, {}).contains(kWebCustomersFile));
}

TEST(WebUpdate, AMissingFolderNamesBothFilesAsFailed)
{
    WebWorld world;
    world.fixture();
    const QString missing = world.w.root() + QStringLiteral("no such folder/");
    world.w.ui.answer(Answer::Yes);
    const auto result = runWebUpdate(world.w.ui, world.db(), world.request(missing));
    // A run whose files both fail still gives a result; the answer No is what gives none, as the
    // second half shows.
    ASSERT_TRUE(result);
    ASSERT_EQ(result->failures.size(), 2u);
    const auto shown = world.w.ui.messages();
    ASSERT_EQ(shown.size(), 4u); // the question, two failures, the closing message
    EXPECT_EQ(shown[1].title, QString::number(result->failures[0].number));
    EXPECT_EQ(shown[3].title, QStringLiteral("Web Update"));
    EXPECT_FALSE(shown[3].text.contains(QStringLiteral("PROCESS COMPLETE.")));
    EXPECT_TRUE(shown[3].text.contains(QStringLiteral("RSPicpr1.01.ALL.TXT NOT CREATED: ")));
    EXPECT_TRUE(shown[3].text.contains(QStringLiteral("RSParcu1.02.ALL.TXT NOT CREATED: ")));
    EXPECT_FALSE(QDir(missing).exists());

    // No to the question writes nothing.
    WebWorld no;
    // This world has no fixture rows: the run has to stop at the question, before any rows matter.
    no.w.ui.answer(Answer::No);
    EXPECT_FALSE(runWebUpdate(no.w.ui, no.db(), no.request()));
    EXPECT_FALSE(QFile::exists(no.w.dataFolder() + kWebItemsFile));
}

// An item of a chosen category without a UPC fails the items file, as a value it cannot use: its box
// names the item, the earlier file stays as it was, and the customers file is still written. One of a
// category not chosen is never looked at.
TEST(WebUpdate, AnItemWithoutAUpcFailsTheItemsFile)
{
    for (const QVariant& upc : {QVariant(), QVariant(QStringLiteral("   "))}) {
        WebWorld world;
        world.fixture();
        // The two items lack a UPC alike and differ in category: 3 is chosen and fails the file, 5
        // is not and must cause no failure.
        world.item(44, "No Code Yet", 3, 2, {{QStringLiteral("Upc_Number"), upc}});
        world.item(45, "Not Chosen", 5, 2, {{QStringLiteral("Upc_Number"), upc}});
        const QString items = world.w.dataFolder() + kWebItemsFile;
        {
            // The block closes the file before the run, so the old text is on disk and no handle
            // is open when the export starts.
            QFile before(items);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("LAST WEEK\r\n");
        }
        world.w.ui.answer(Answer::Yes);
        const auto result = runWebUpdate(world.w.ui, world.db(), world.request());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->failures.size(), 1u);
        EXPECT_EQ(result->failures[0].file, kWebItemsFile);
        EXPECT_EQ(result->failures[0].number, err::InvalidUseOfNull);
        const auto shown = world.w.ui.messages();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].title, QStringLiteral("94"));
        EXPECT_TRUE(shown[1].text.contains(QStringLiteral("item 44 has no UPC")))
            << shown[1].text.toStdString();
        EXPECT_FALSE(shown[2].text.contains(QStringLiteral("PROCESS COMPLETE.")));
        // The old text survives, so the export must not truncate the existing file before it knows
        // that the rows can be used.
        EXPECT_EQ(kx::test::fileBytes(items), QByteArray("LAST WEEK\r\n"));
        EXPECT_EQ(kx::test::fileBytes(world.w.dataFolder() + kWebCustomersFile),
                  golden("RSParcu1.02.ALL.TXT"));
    }
}

// Each value a file cannot use fails that file with its own number, naming the item or entry it met;
// the file is not left half-written (last week's stays) and the other file is written all the same.
TEST(WebUpdate, ValuesAFileCannotUseFailIt)
{
    // For each case, add spoils one value after fixture() has run, file is the one expected to
    // fail, number is its error number, and told is a part of the message.
    struct Case {
        const char* what;
        std::function<void(WebWorld&)> add;
        QString file;
        int number;
        QString told;
    };
    // Some lambdas below capture this by reference, so it must outlive the vector; being declared
    // first, it does.
    const QVariant null;
    const std::vector<Case> cases{
        {"no sales category",
         [&](WebWorld& w) {
             w.item(50, "Loose Cones", 3, 2,
                    {{QStringLiteral("Upc_Number"), QStringLiteral("111")},
                     {QStringLiteral("Sales_Category"), null}});
         },
         kWebItemsFile, 94, QStringLiteral("item 50 has no sales category")},
        {"a category past the list",
         [](WebWorld& w) { w.item(51, "Odd One", 13, 2, {{QStringLiteral("Upc_Number"), QStringLiteral("111")}}); },
         kWebItemsFile, 381, QStringLiteral("item 51 has sales category 13")},
        {"category 0",
         [](WebWorld& w) { w.item(52, "Nought", 0, 2, {{QStringLiteral("Upc_Number"), QStringLiteral("111")}}); },
         kWebItemsFile, 381, QStringLiteral("item 52 has sales category 0")},
        {"no on-hand quantity",
         [&](WebWorld& w) {
             w.item(53, "Unknown Stock", 3, 0,
                    {{QStringLiteral("Upc_Number"), QStringLiteral("111")},
                     {QStringLiteral("Inventory_Onhand"), null}});
         },
         kWebItemsFile, 94, QStringLiteral("item 53 has no on-hand quantity")},
        {"an open line without a quantity",
         [&](WebWorld& w) {
             // openLine takes the quantity as a double and cannot pass Null, so the line is added
             // with 0 and then changed. Order 4 is new and is created by this call; the message
             // must name it.
             w.item(54, "Ordered Somehow", 3, 9, {{QStringLiteral("Upc_Number"), QStringLiteral("111")}});
             w.openLine(4, 0, 54, 0, QVariant());
             w.db().execute(QStringLiteral("UPDATE Order_Detail SET Quantity_Ordered = NULL "
                                           "WHERE Item_Number = 54"));
         },
         kWebItemsFile, 94, QStringLiteral("item 54 has a line without a quantity in open order 4")},
        {"an available quantity past 32 bits",
         [](WebWorld& w) {
             // The largest signed 32-bit value is 2147483647. The item has no order lines, so its
             // available quantity is the full 3000000000 on hand.
             w.item(55, "Mountain", 3, 3e9, {{QStringLiteral("Upc_Number"), QStringLiteral("111")}});
         },
         kWebItemsFile, 6, QStringLiteral("item 55 has an available quantity of 3000000000")},
        {"an entry without an amount",
         [&](WebWorld& w) {
             // entry() cannot pass a Null amount either, so the row is added with 0 and then
             // changed by its number.
             w.entry(6, "I", kToday.addDays(-2), 0);
             w.db().execute(QStringLiteral("UPDATE Cust_Receivables SET Amount = NULL WHERE P_Number = :p"),
                            {{QStringLiteral(":p"), w.nextEntry - 1}});
         },
         kWebCustomersFile, 94, QStringLiteral("customer 6 has no amount or applied amount")},
        {"a referenced entry without an applied amount",
         [&](WebWorld& w) {
             // The entry belongs to customer 11, but the message names customer 10: through its
             // reference it is counted for the customer it points to.
             w.entry(11, "I", kToday.addDays(-2), 5, 0, "Ref 10");
             w.db().execute(QStringLiteral("UPDATE Cust_Receivables SET Applied = NULL WHERE P_Number = :p"),
                            {{QStringLiteral(":p"), w.nextEntry - 1}});
         },
         kWebCustomersFile, 94, QStringLiteral("customer 10 has no amount or applied amount")},
    };
    for (const Case& c : cases) {
        // The cases share the checks below, so a failure needs the case's name to be traced.
        SCOPED_TRACE(c.what);
        WebWorld world;
        world.fixture();
        c.add(world);
        const QString failed = world.w.dataFolder() + c.file;
        {
            QFile before(failed);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("LAST WEEK\r\n");
        }
        world.w.ui.answer(Answer::Yes);
        const auto result = runWebUpdate(world.w.ui, world.db(), world.request());
        ASSERT_TRUE(result);
        ASSERT_EQ(result->failures.size(), 1u);
        EXPECT_EQ(result->failures[0].file, c.file);
        EXPECT_EQ(result->failures[0].number, c.number);
        const auto shown = world.w.ui.messages();
        // The question, one failure and the closing message; a second failed file would add a
        // fourth.
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].title, QString::number(c.number));
        EXPECT_TRUE(shown[1].text.contains(c.told)) << shown[1].text.toStdString();
        EXPECT_FALSE(shown[2].text.contains(QStringLiteral("PROCESS COMPLETE.")));
        EXPECT_EQ(kx::test::fileBytes(failed), QByteArray("LAST WEEK\r\n"));
        // The spoiled row must not show in the other file: added items leave the customers file
        // equal to its reference, and an added entry leaves the items file so.
        const bool itemsFailed = c.file == kWebItemsFile;
        EXPECT_EQ(kx::test::fileBytes(world.w.dataFolder() + (itemsFailed ? kWebCustomersFile : kWebItemsFile)),
                  golden(itemsFailed ? "RSParcu1.02.ALL.TXT" : "RSPicpr1.01.ALL.TXT"));
    }
}

TEST(WebUpdate, TheWindowWritesIntoTheDataFolderWhenNoWebFolderIsSet)
{
    WebWorld world;
    world.fixture();
    // Cleared before the window is built; the run then has to fall back to the data folder.
    world.w.session->settings.webUpdatePath.clear();
    frmSpecialOutput window(*world.w.session);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Create Special Output Files"));
    ASSERT_EQ(window.List1->count(), 12);
    EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("01: CIGARETTES"));
    // The window starts with twelve categories selected, while request() leaves out 5, so one is
    // deselected below to match the reference file.
    EXPECT_EQ(window.List1->selectedItems().size(), 12);
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_TRUE(window.Check1->isChecked());
    common::snapshot(window, QStringLiteral("frmSpecialOutput"));
    // List rows count from 0, so row 4 is category 5.
    window.List1->item(4)->setSelected(false); // category 5
    world.w.ui.answer(Answer::Yes);
    common::click(window.Command1);
    // A value here shows that the click got past the question and a run took place.
    ASSERT_TRUE(window.lastRun());
    // The window is given no date here, unlike request(), and just the items file is compared with
    // its reference.
    EXPECT_EQ(kx::test::fileBytes(world.w.dataFolder() + kWebItemsFile), golden("RSPicpr1.01.ALL.TXT"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Process Complete."));
    EXPECT_TRUE(world.w.ui.messages().back().text.contains(QStringLiteral("Created in folder: ") +
                                                           world.w.dataFolder()));
}

} // namespace
} // namespace kx::maintenance
