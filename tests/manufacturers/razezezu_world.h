/*
 * RazWeek seeds one small sales week and offers a direct route from a program name to its file
 * without any window: fillWorkTables loads the work tables from the seeded rows, then
 * writeRazezezu turns them into the file. Window tests read the same rows through the session, so
 * changing a quantity, price or stock figure here also changes totals expected there.
 */
#pragma once

#include "manufacturers/razezezu_file.h"
#include "manufacturers/razezezu_run.h"
#include "tob_world.h"

namespace kx::manufacturers::test
{

// The RAZEZEZU fixture week: cigarettes (an ordinary item, a promotional one, a multi-flavour deal of
// two, a shipper, one sold without stock), a snuff, an A.D.A.M.S. and a PEPSICO item; a chain store and
// a store whose state is in its city; sales and a return.
struct RazWeek : TobWorld {
    // Rows are added so that whatever is referred to by number already exists: vendors before
    // items, items before components and sales, customer 9 before customer 1, whose statement
    // account it is.
    RazWeek()
    {
        kx::test::addVendor(db(), 12, QStringLiteral("Harbor Supply"));
        kx::test::addVendor(db(), 5, QStringLiteral("Atlas Tobacco"));
        // Supplies the fields the "PM" items share. Items 101 and 400 repeat some of these keys in
        // more, so the fixture relies on withFields letting more win, as with vendor 12 over the
        // default 5.
        const auto pm = [&](int n, const char* d, const char* upc, double stock, const db::Row& more = {}) {
            item(n, d, "PM",
                 kx::test::withFields({{QStringLiteral("Upc_Number"), QString::fromLatin1(upc)},
                                       {QStringLiteral("Cig_Sticks"), 200},
                                       {QStringLiteral("Inventory_Onhand"), stock},
                                       {QStringLiteral("Primary_Vendor"), 5}},
                                      more));
        };
        pm(101, "Marlboro Red King", "028200003577", 12, {{QStringLiteral("Primary_Vendor"), 12}});
        pm(102, "Red Promo Pack", "028200009999", 2, {{QStringLiteral("Cig_Promo_Code"), 2}});
        pm(103, "Marlboro Gold", "028200004444", 0);
        pm(104, "Camel Blue", "012300001040", 0);
        // Items 300 and 400 share promo code 3. What sets them apart is that 300 has no UPC but
        // gets component rows, while 400 has a UPC, the SHIPPER* size, no sticks and no
        // components.
        pm(300, "Spring Deal", "", 1, {{QStringLiteral("Cig_Promo_Code"), 3}});
        pm(400, "Display Shipper", "028200008888", 3,
           {{QStringLiteral("Cig_Promo_Code"), 3},
            {QStringLiteral("Size"), QStringLiteral("SHIPPER*")},
            {QStringLiteral("Cig_Sticks"), 0},
            {QStringLiteral("Primary_Vendor"), 12}});
        // Item 103 has no stock and no sale of its own, so it can only take part in the week
        // through deal 300.
        component(300, 101, 2);
        component(300, 103, 3);
        promotion(102, "Buy 2 Save", {{QStringLiteral("MSA_Promotion_Code"), QStringLiteral("PR102")}});
        promotion(300, "Spring Mix",
                  {{QStringLiteral("MSA_Promotion_Code"), QStringLiteral("SPR26")},
                   {QStringLiteral("MSA_Component"), -1}});
        promotion(400, "Shipper Deal", {{QStringLiteral("MSA_Promotion_Code"), QStringLiteral("SHP01")}});
        // The three items outside "PM" each have their own type code and exactly one sale, so the
        // totals for such a code can be read straight from one item. Item 202, for example, has
        // stock 4 and one sale of 4 at 4.00.
        item(202, "Wintergreen Snuff", "US",
             {{QStringLiteral("Upc_Number"), QStringLiteral("073100001234")},
              {QStringLiteral("Pack"), 5},
              {QStringLiteral("MSA_Category_Code"), QStringLiteral("003211")},
              {QStringLiteral("Inventory_Onhand"), 4}});
        item(501, "Adams Snuff", "AC",
             {{QStringLiteral("Upc_Number"), QStringLiteral("070000005010")},
              {QStringLiteral("Cig_Sticks"), 20},
              {QStringLiteral("MSA_Category_Code"), QStringLiteral("004100")},
              {QStringLiteral("Inventory_Onhand"), 6}});
        item(601, "Pepsi Snack", "PI",
             {{QStringLiteral("Upc_Number"), QStringLiteral("012000006010")},
              {QStringLiteral("Pack"), 24},
              {QStringLiteral("MSA_Category_Code"), QStringLiteral("005500")},
              {QStringLiteral("Inventory_Onhand"), 7}});
        customer(9, "Chain Office");
        customer(1, "Corner Store",
                 {{QStringLiteral("C_Address"), QStringLiteral("5 Main St")},
                  {QStringLiteral("C_CoName"), QStringLiteral("Suite 2")},
                  {QStringLiteral("C_City"), QStringLiteral("Albany")},
                  {QStringLiteral("C_State"), QStringLiteral("NY")},
                  {QStringLiteral("C_Zip"), QStringLiteral("12345-6789")},
                  {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")},
                  {QStringLiteral("C_StatementAccount"), 9},
                  {QStringLiteral("taxCodeCounty"), 1}});
        // The state field is empty and the city holds "SPRINGFIELD, IL", so IL can only be found
        // by taking the city apart. The five-digit zip contrasts with the nine-digit one of
        // customer 1.
        customer(2, "Highway Gas",
                 {{QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD, IL")},
                  {QStringLiteral("C_State"), QStringLiteral("")},
                  {QStringLiteral("C_Zip"), QStringLiteral("62701")},
                  {QStringLiteral("taxCodeCounty"), 0}});
        sale(1, 101, 10, 60.00);
        // A return is a sale with a negative quantity at the same price; customer 1 ends the week
        // with a net 8 of item 101.
        sale(1, 101, -2, 60.00);
        sale(1, 102, 1, 55.00);
        sale(1, 300, 2, 30.00);
        sale(1, 400, 1, 100.00);
        sale(2, 101, 3, 60.00);
        sale(2, 104, 1, 58.00);
        sale(2, 202, 4, 4.00);
        sale(2, 501, 5, 2.50);
        sale(2, 601, 6, 1.25);
    }

    // The program's extraction and file, at a fixed time.
    RazezezuResult run(const char* program, bool inventoryOnly = false, long vendor = 0,
                       const QString& vendorText = QStringLiteral("All Vendors"))
    {
        // One lookup provides the code and header, and the same code goes to both the extraction
        // and the file, so the two cannot disagree about the program.
        const RazezezuProgram p = razezezuProgram(QString::fromLatin1(program));
        ExtractionRequest e;
        e.endDate = kWeekEnd;
        // The start is derived from the end date, so the pair always spans the week that weekStart
        // defines.
        e.startDate = weekStart(kWeekEnd);
        e.combined = isCombinedFile(QString::fromLatin1(program));
        e.program = p.code;
        e.vendor = vendor;
        // This has to come before the file is written: the writer works on the database just
        // filled and is given the item record count from this result.
        const ExtractionResult filled =
            fillWorkTables(db(), ExtractionChoices::razezezu(inventoryOnly), e, {});
        RazezezuRequest r;
        r.family = RazezezuRequest::Family::Razezezu;
        r.code = p.code;
        r.combined = e.combined;
        r.header = p.header;
        r.inventoryOnly = inventoryOnly;
        // The text is passed separately from the vendor number and is not checked against it, so a
        // caller choosing a vendor must supply both.
        r.vendorText = vendorText;
        r.endDate = kWeekEnd;
        r.dataFolder = w.dataFolder();
        // A constant clock keeps anything derived from the current time the same on every run.
        r.now = QDateTime(QDate(2026, 2, 2), QTime(9, 30, 5));
        r.itemRecords = filled.itemRecords;
        UsstbCreditSkus none;
        return writeRazezezu(db(), r, none, {});
    }
};

} // namespace kx::manufacturers::test
