/*
 * Stores a small week of items, stores and sales, has it extracted and written as the TOB file and
 * its stock listing, and checks the result by bytes, columns and totals. Week fills the database
 * in its constructor; a test may then change rows or the request, and write() extracts from the
 * rows as they stand before it calls the writer. record() finds a written line by its opening
 * characters, and columns() cuts a field out of it, counting from 1 with both ends included.
 */
#include "manufacturers/razezezu_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/file_bytes.h"
#include "tob_world.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kx::manufacturers
{
namespace
{

using test::kWeekEnd;
using test::columns;
using test::TobWorld;

// A small week: cigarettes, smokeless and a deal of both in stock and sold, a return, a chain store with
// its state in its city, and a store that is not reported.
struct Week : TobWorld {
    // The writer leaves the SKUs of the credit items here, so a test can read them after write().
    UsstbCreditSkus credits;

    // Deal 300 holds two of item 101 and one of 202, so the two deals sold to customer 2 are
    // reported as 4 and 2 units, and their 60.00 is divided by units into 40.00 and 20.00. With
    // 12.5 sold and 3 returned at customer 1 the week comes to 15.5 units. The tests below count
    // on these figures.
    Week()
    {
        item(101, "Marlboro Red King", "PM",
             {{QStringLiteral("Cig_Sticks"), 200},
              {QStringLiteral("Upc_Number"), QStringLiteral("028200003577")},
              {QStringLiteral("Inventory_Onhand"), 12.5}});
        item(202, "Wintergreen Snuff", "US",
             {{QStringLiteral("Pack"), 5},
              {QStringLiteral("MSA_Category_Code"), QStringLiteral("3211")},
              {QStringLiteral("Upc_Number"), QStringLiteral("073100001234")},
              {QStringLiteral("Inventory_Onhand"), 3},
              {QStringLiteral("Size"), QStringLiteral("1.2OZ")}});
        item(300, "Spring Deal", "PM",
             {{QStringLiteral("Cig_Promo_Code"), 3}, {QStringLiteral("Inventory_Onhand"), 1}});
        component(300, 101, 2);
        component(300, 202, 1);
        promotion(300, "Spring Deal 2+1");
        promotion(101, "Red",
                  {{QStringLiteral("MSA_Promotion_Code"), QStringLiteral("SPR26")},
                   {QStringLiteral("MSA_Component"), -1}});
        customer(1, "Corner Store",
                 {{QStringLiteral("C_Address"), QStringLiteral("5 Main St")},
                  {QStringLiteral("C_City"), QStringLiteral("Albany")},
                  {QStringLiteral("C_State"), QStringLiteral("NY")},
                  {QStringLiteral("C_Zip"), QStringLiteral("12345-6789")},
                  {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")},
                  {QStringLiteral("taxCodeCounty"), 1}});
        customer(2, "Highway Gas",
                 {{QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD, IL")},
                  {QStringLiteral("C_State"), QStringLiteral("")}});
        // The status must be recognised in spite of its leading blank and small letters; otherwise
        // the 5 units sold to this store would enter the totals.
        customer(3, "Closed Shop", {{QStringLiteral("C_Status"), QStringLiteral(" nr")}});
        sale(1, 101, 12.5, 60.00);
        sale(1, 202, -3, 4.00);
        sale(2, 300, 2, 30.00);
        sale(3, 101, 5, 60.00);
    }

    // The clock is fixed along with the week's end, so the output can be compared byte by byte
    // with stored files.
    RazezezuRequest request()
    {
        RazezezuRequest r;
        r.endDate = kWeekEnd;
        r.dataFolder = w.dataFolder();
        r.now = QDateTime(QDate(2026, 2, 2), QTime(9, 30, 5));
        return r;
    }
    // Takes the request by value, because the count of item records is known after the extraction
    // and is filled into the copy. A second call extracts and writes again in the same folder, as
    // a further run of the week.
    RazezezuResult write(RazezezuRequest r)
    {
        const ExtractionResult e = extract();
        r.itemRecords = e.itemRecords;
        return writeRazezezu(db(), r, credits, {});
    }
    // Gives the first line with this opening, or an empty string if there is none. An outlet can
    // have several PUR lines, so their openings must run on to the SKU: the outlet number twice,
    // eight blanks, then the SKU in 14 digits.
    QString record(const QString& path, const QString& start) const
    {
        for (const QString& l : lines(path))
            if (l.startsWith(start)) return l;
        return {};
    }
};


TEST(RazezezuFile, ASmallWeekAsTheManufacturerGetsIt)
{
    Week week;
    const RazezezuResult r = week.write(week.request());
    EXPECT_EQ(r.shortFileName, QStringLiteral("20260131.TOB"));
    EXPECT_EQ(r.fileName, week.w.dataFolder() + QStringLiteral("20260131.TOB"));
    EXPECT_EQ(r.listingName, week.w.dataFolder() + QStringLiteral("INV20260131.TOB"));
    const QByteArray written = kx::test::fileBytes(r.fileName);
    EXPECT_EQ(written, kx::test::fileBytes(QStringLiteral(KX_MANUFACTURERS_GOLDEN "20260131.TOB")));
    EXPECT_EQ(kx::test::fileBytes(r.listingName),
              kx::test::fileBytes(QStringLiteral(KX_MANUFACTURERS_GOLDEN "INV20260131.TOB")));
    // A record kind not listed here looks up as length 0, so a nonempty line of an unexpected kind
    // fails too.
    const QHash<QString, int> lengths{{"HID", 337}, {"BID", 261}, {"SID", 551}, {"PUR", 130}, {"TOT", 140}};
    for (const QString& line : week.lines(r.fileName))
        EXPECT_EQ(line.size(), lengths.value(line.left(3))) << line.left(3).toStdString();

    // The store that is not reported has no record and is in no total.
    EXPECT_TRUE(week.record(r.fileName, QStringLiteral("SID00000003")).isEmpty());
    EXPECT_TRUE(week.record(r.fileName, QStringLiteral("PUR00000003")).isEmpty());
    EXPECT_EQ(r.totals.sid, 2);
    EXPECT_DOUBLE_EQ(r.totals.quantity, 12.5 - 3 + 4 + 2);
    // Amounts: 12.5 and a return of 3.
    const QString sale = week.record(r.fileName, QStringLiteral("PUR0000000100000001        00000000000101"));
    EXPECT_EQ(columns(sale, 106, 116), QStringLiteral("00000012.50"));
    const QString back = week.record(r.fileName, QStringLiteral("PUR0000000100000001        00000000000202"));
    EXPECT_EQ(columns(back, 106, 116), QStringLiteral("-0000003.00"));
    // The outlets: a ZIP without its dash, a state taken from the city.
    const QString corner = week.record(r.fileName, QStringLiteral("SID00000001"));
    EXPECT_EQ(columns(corner, 185, 193), QStringLiteral("123456789"));
    EXPECT_EQ(columns(corner, 197, 198), QStringLiteral("NY"));
    EXPECT_EQ(columns(corner, 212, 231), QStringLiteral("Distributor         "));
    EXPECT_EQ(columns(corner, 498, 498), QStringLiteral("Y"));
    const QString highway = week.record(r.fileName, QStringLiteral("SID00000002"));
    EXPECT_EQ(columns(highway, 158, 184), QStringLiteral("SPRINGFIELD              IL"));
    EXPECT_EQ(columns(highway, 498, 498), QStringLiteral("N"));
}

TEST(RazezezuFile, OutletStateAndTaxJurisdiction)
{
    // An empty state is taken from the end of the city and, failing that, from the distributor.
    // The tax exclusion blanks columns 197 and 198 but leaves the state beside the city.
    const struct {
        const char* city;
        const char* state;
        bool excludeTax;
        const char* cityStateColumns; // 158-184
        const char* jurisdiction;     // 197-198
    } cases[] = {
        {"Troy", "NJ", false, "Troy                     NJ", "NJ"},
        {"Troy", "", false, "Troy                     NY", "NY"}, // the distributor's state
        {"TROY, NJ", "", true, "TROY                     NJ", "  "},
    };
    for (const auto& c : cases) {
        Week week;
        week.db().execute(QStringLiteral("UPDATE Customer SET C_City = :c, C_State = :s WHERE C_Number = 1"),
                          {{QStringLiteral(":c"), QString::fromLatin1(c.city)},
                           {QStringLiteral(":s"), QString::fromLatin1(c.state)}});
        RazezezuRequest request = week.request();
        request.excludeTax = c.excludeTax;
        const QString sid = week.record(week.write(request).fileName, QStringLiteral("SID00000001"));
        EXPECT_EQ(columns(sid, 158, 184), QString::fromLatin1(c.cityStateColumns)) << c.city;
        EXPECT_EQ(columns(sid, 197, 198), QString::fromLatin1(c.jurisdiction)) << c.city;
    }
}

// Option 7 decides the dollars of the cigarette purchases; the others always carry theirs.
TEST(RazezezuFile, TheFileModeDecidesTheCigaretteDollars)
{
    // At customer 1 item 101 comes to 12.5 * 60.00 = 750.00 and item 202 to -3 * 4.00 = -12.00;
    // the deal adds 40.00 and 20.00. Mode 0 drops the cigarette part and leaves 8.00, mode 1
    // counts everything for 798.00, and mode 2 writes zero for both kinds.
    const struct {
        int mode;
        const char* cigarettes;
        const char* smokeless;
        double total;
    } cases[] = {{0, "00000000.00", "-0000012.00", -12.00 + 20.00},
                 {1, "00000750.00", "-0000012.00", 750.00 - 12.00 + 40.00 + 20.00},
                 {2, "00000000.00", "00000000.00", 0}};
    for (const auto& c : cases) {
        Week week;
        RazezezuRequest request = week.request();
        request.fileMode = c.mode;
        const RazezezuResult r = week.write(request);
        EXPECT_EQ(
            columns(week.record(r.fileName, QStringLiteral("PUR0000000100000001        00000000000101")), 120,
                    130),
            QString::fromLatin1(c.cigarettes))
            << c.mode;
        EXPECT_EQ(
            columns(week.record(r.fileName, QStringLiteral("PUR0000000100000001        00000000000202")), 120,
                    130),
            QString::fromLatin1(c.smokeless))
            << c.mode;
        EXPECT_DOUBLE_EQ(r.totals.dollars, c.total) << c.mode;
    }
}

TEST(RazezezuFile, TheCreditItemsCarryTheirCodes)
{
    Week week;
    // The credit goes out under a code instead of its SKU, in columns 4 to 17 and again in 18 to
    // 31. Its stock of 7 is reported as zero, and its own SKU is kept in credits.
    week.item(900, "USSTB List Price Credit", "US", {{QStringLiteral("Inventory_Onhand"), 7}});
    week.sale(1, 900, 1, -5.00);
    const RazezezuResult r = week.write(week.request());
    const QString bid = week.record(r.fileName, QStringLiteral("BIDC7777777777777"));
    ASSERT_FALSE(bid.isEmpty());
    EXPECT_EQ(columns(bid, 18, 31), QStringLiteral("C7777777777777"));
    EXPECT_EQ(columns(bid, 251, 261), QStringLiteral("00000000.00"));
    EXPECT_FALSE(
        week.record(r.fileName, QStringLiteral("PUR0000000100000001        C7777777777777")).isEmpty());
    EXPECT_EQ(week.credits.sku[0], QStringLiteral("00000000000900"));
}

TEST(RazezezuFile, EachRunOfTheWeekKeepsItsListing)
{
    Week week;
    QStringList listings;
    for (int run = 0; run < 4; ++run)
        listings << QFileInfo(week.write(week.request()).listingName).fileName();
    EXPECT_EQ(listings, (QStringList{"INV20260131.TOB", "INV20260131_2.TOB", "INV20260131_3.TOB",
                                     "INV20260131_3.TOB"}));
    // The pattern passes over the listings, which start with INV. The file itself is replaced by
    // each run, so one is left after four.
    EXPECT_EQ(QDir(week.w.dataFolder()).entryList({QStringLiteral("2026*")}), QStringList{"20260131.TOB"});
}

// A number too wide for its columns fails the run by the record's name; nothing is written.
TEST(RazezezuFile, ANumberThatDoesNotFitFailsTheRunAndWritesNothing)
{
    Week week;
    // 123456789.00 takes 12 characters and the field has 11. The checks at the end would also find
    // a file left half written by the exception.
    week.db().execute(
        QStringLiteral("UPDATE Inventory SET Inventory_Onhand = 123456789 WHERE Item_Number = 101"));
    try {
        week.write(week.request());
        FAIL() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::Overflow);
        EXPECT_EQ(e.description(),
                  QStringLiteral("BID record of SKU 000000000101: the on hand 123456789.00 does "
                                 "not fit its 11 columns."));
    }
    EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("20260131.TOB")));
    EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("INV20260131.TOB")));
}

TEST(RazezezuFile, TheCategoriesOfOptionThree)
{
    // A category counts when a dot closes it. Text after the last dot is dropped, so a value
    // without any dot gives an empty list.
    EXPECT_EQ(sizeDescCategories(QStringLiteral("003231.003211.")), (QStringList{"003231", "003211"}));
    EXPECT_EQ(sizeDescCategories(QStringLiteral("003231.003211")), QStringList{"003231"});
    EXPECT_EQ(sizeDescCategories(QStringLiteral("003231")), QStringList{});
}

} // namespace
} // namespace kx::manufacturers
