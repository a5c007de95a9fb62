/*
 * Runs the UPC maintenance over uploaded lines of a code and an item number, and compares both the
 * report text and the stored codes. The same call previews or updates, depending on its last
 * argument: false counts and reports, true also writes. The confirmation run goes the other way,
 * from a code to the item it belongs to. Each test builds its own database, so nothing carries
 * over between them.
 */
#include "items/upc_maintenance.h"
#include "platform/error.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::items
{
namespace
{

// Keeps the order of the strings, which matters: the report follows it, and of two lines for one
// item the later one wins.
std::vector<common::UploadLine> upload(const QStringList& lines)
{
    std::vector<common::UploadLine> out;
    for (const QString& l : lines)
        out.push_back(common::processLineItem(l, false));
    return out;
}

// Reads the code as text, so that leading zeros count in a comparison.
QString upcOf(test::TestWorld& w, int item)
{
    return w.main()
        .scalar(QStringLiteral("SELECT Upc_Number FROM Inventory WHERE Item_Number = :n"),
                {{QStringLiteral(":n"), item}})
        .toString();
}

TEST(UpcMaintenance, PreviewAndUpdateCountWhatTheyCanProcess)
{
    test::TestWorld w;
    for (int i = 1; i <= 4; ++i)
        test::addItem(w.main(), i, QStringLiteral("ITEM %1").arg(i),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("11111")}});
    UpcRunInput in;
    // The lines for items 1 and 2 can be processed, the spaces around the 2 being ignored. The
    // other four fail: 98 and 99 do not exist, ABC is no code although item 3 exists, and xy is no
    // item number.
    in.lines = upload({"0001234,1", "555,98", "666,99", "777, 2 ", "ABC,3", "888,xy"});
    const UpcRunResult preview = processUPC(w.main(), in, false);
    EXPECT_EQ(preview.text,
              QStringLiteral("Item Not Found: 98  UPC: 555\r\n"
                             "Item Not Found: 99  UPC: 666\r\n"
                             "Invalid UPC Number - Not Updated: 3  UPC: ABC\r\n"
                             "Invalid (non-numeric) Item Data: xy  UPC: 888\r\n"
                             "\r\nProcess Complete.  Items Processed: 2  WARNING: Items not processed: 4"));
    // The preview has counted item 1 as processed but has not written its code.
    EXPECT_EQ(upcOf(w, 1), QStringLiteral("11111"));

    // Items 1, 2 and 4 exist, which makes 3 processed; 98 and 99 make the 2 that are not. The
    // preview and the update must agree on these counts.
    in.lines = upload({"0001234,1", "555,98", "666,99", "777,2", "999,4"});
    EXPECT_TRUE(processUPC(w.main(), in, false)
                    .text.endsWith(QLatin1String(
                        "Process Complete.  Items Processed: 3  WARNING: Items not processed: 2")));
    const UpcRunResult updated = processUPC(w.main(), in, true);
    EXPECT_TRUE(updated.text.endsWith(
        QLatin1String("Process Complete.  Items Updated: 3  WARNING: Items not processed: 2")));
    // The code is stored as it was uploaded, zeros included. The import of a UPC file differs
    // here: it stores 000123 as 123.
    EXPECT_EQ(upcOf(w, 1), QStringLiteral("0001234"));
    EXPECT_EQ(upcOf(w, 2), QStringLiteral("777"));
    EXPECT_EQ(upcOf(w, 3), QStringLiteral("11111"));

    // The kind chooses the column: the same lines now go to CaseUPC, where item 4 gets 999.
    in.kind = UpcKind::Case;
    processUPC(w.main(), in, true);
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT CaseUPC FROM Inventory WHERE Item_Number = 4")).toString(),
        QStringLiteral("999"));
    EXPECT_EQ(upcUpdateQuestion(UpcKind::Pack),
              QStringLiteral("Update Item UPC Numbers (for items found)\r\n\r\nUPC to Update: "
                             "PACK/RETAIL\r\n\r\nOK to process ?"));
}

// More lines than one statement takes: each line's item is found as its own look-up found it, the
// report keeps the lines' order, and of two lines of an item the later one's code counts.
TEST(UpcMaintenance, ManyLinesAreFoundAndSetAsEachLineAloneWould)
{
    test::TestWorld w;
    std::vector<QVariantList> items;
    // Item 350 is left out, so that one look-up fails in the middle of the lines.
    for (int n = 1; n <= 700; ++n)
        if (n != 350) items.push_back({n, QStringLiteral("ITEM %1").arg(n), QStringLiteral("11111")});
    w.main().insertMany(
        QStringLiteral("Inventory"),
        {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Upc_Number")}, items);
    QStringList lines;
    for (int n = 1; n <= 700; ++n)
        lines << QStringLiteral("%1,%2").arg(900000 + n).arg(n);
    // Item 7 is named three times in all, the last time as " 0007 ", which must be read as the
    // number 7 to replace 123 with 456.
    lines << QStringLiteral("123,7") << QStringLiteral("456, 0007 ");
    UpcRunInput in;
    in.lines = upload(lines);
    const UpcRunResult r = processUPC(w.main(), in, true);
    // Lines are counted, so item 7 adds three: 702 lines less the one for the missing item 350
    // make 701.
    EXPECT_EQ(r.processed, 701);
    EXPECT_EQ(r.notProcessed, 1);
    EXPECT_TRUE(r.text.startsWith(QLatin1String("Item Not Found: 350  UPC: 900350\r\n\r\n")))
        << r.text.toStdString();
    for (const auto& [item, code] :
         {std::pair{1, "900001"}, {349, "900349"}, {351, "900351"}, {700, "900700"}, {7, "456"}})
        EXPECT_EQ(upcOf(w, item), QLatin1String(code)) << item;
}

TEST(UpcMaintenance, AFailureHalfwayChangesNoItem)
{
    test::TestWorld w;
    for (int i = 1; i <= 5; ++i)
        test::addItem(w.main(), i, QStringLiteral("ITEM %1").arg(i),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("5")}});
    // Items 1 to 3 come before the failing one, so they would keep their new codes if each line
    // were saved by itself.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Item_Number = 4"));
    UpcRunInput in;
    in.lines = upload({"101,1", "102,2", "103,3", "104,4", "105,5"});
    // The failure reaches the caller as an exception, not as a line in the report.
    EXPECT_THROW(processUPC(w.main(), in, true), Error);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(upcOf(w, i), QStringLiteral("5")) << i;
}

TEST(UpcMaintenance, ConfirmListsTheItemEachUpcFinds)
{
    test::TestWorld w;
    // The stored 0500 must be found by 500, so leading zeros do not count in this search. Item 11
    // has 500 as its case code, and the primary code of item 10 goes first.
    test::addItem(w.main(), 10, QStringLiteral("COLA"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("0500")}});
    test::addItem(w.main(), 11, QStringLiteral("CHIPS"),
                  {{QStringLiteral("CaseUPC"), QStringLiteral("500")},
                   {QStringLiteral("RetailUPC"), QStringLiteral("600")}});
    test::addItem(w.main(), 12, QStringLiteral("GUM"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("700")}});
    // Adds another code for an item. In the report such a match ends in ALT, and a status of 1
    // shows as *Case while 0 shows no mark.
    auto alias = [&](qlonglong upc, int item, int status) {
        w.main().insert(QStringLiteral("Inventory_UPC_Alias"), {{QStringLiteral("Item_Number"), item},
                                                                {QStringLiteral("UPC_Number"), upc},
                                                                {QStringLiteral("Status"), status},
                                                                {QStringLiteral("Priority"), 0}});
    };
    alias(700, 11, 1); // also item 12's primary UPC: the alias wins
    alias(800, 99, 0); // its item is gone
    const UpcRunResult r = confirmUPC(
        w.main(), upload({"500,a", "600,b", "700,c", "800,d", "900,e", "xyz,f"}), common::kUpcTrimNone);
    // Code 800 counts as found although item 99 has no Inventory row; it is listed with N/A for
    // the description. The 2 not found are 900, which no item has, and xyz, which is no number.
    EXPECT_EQ(r.text, QStringLiteral(
                          "UPC: 500 Item: 10 COLA a\r\n"
                          "UPC: 600 Item: 11 CHIPS b *Pack\r\n"
                          "UPC: 700 Item: 11 CHIPS c *Case ALT\r\n"
                          "UPC: 800 Item: 99 N/A d ALT\r\n"
                          "Item Not Found.  UPC: 900 e\r\n"
                          "Item Not Found.  UPC: xyz f\r\n"
                          "\r\nConfirmation Complete.  Items Not Found: 2  WARNING: Items not processed: 2"));
}

} // namespace
} // namespace kx::items
