/*
 * Checks the RID file writer without any window, from hand-filled work tables to the bytes on
 * disk. RidWeek fills PMUirTable, PMRoiTable and PMExtractTable with a week whose totals can be
 * worked out by hand, and its write() calls writeRidFile with the week's end, the item count and
 * two folders. The tests compare whole files with golden copies, then look at single fields,
 * folders, totals and failures. Cases that change the tables each build a new world, so their rows
 * cannot reach the next case.
 */
#include "manufacturers/rid_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/file_bytes.h"
#include "tob_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx::manufacturers
{
namespace
{

using test::kWeekEnd;
using test::TobWorld;

// Exactly 40 characters, more than the name columns hold, so the tests can see that a long name is
// cut and not refused.
const QString kName40 = QStringLiteral("Highway Gas And Convenience Store Number");

// The work tables of one week as an extraction leaves them: three items (one without ounces, one of
// 1.5 ounces, a deal), an outlet with a chain account, one without (a 40-character name, its state in
// its city, a class of trade that is no number) and one whose statement account names no customer
// (RENO, no state); a return larger than the sale, two sales of 0.004 and lines without an item or
// outlet record.
struct RidWeek : TobWorld {
    RidWeek()
    {
        w.setOnlyRow(QStringLiteral("Distributor"), {{QStringLiteral("D_Zip"), QStringLiteral("12205-123")}});
        db().insert(QStringLiteral("Diskette_Programs"),
                    {{QStringLiteral("Program_ID"), QStringLiteral("SM")},
                     {QStringLiteral("Program_Desc"), QStringLiteral("SMNA")},
                     {QStringLiteral("ID_Number"), QStringLiteral("54321")}});
        item("000000000101", "028200003577", "Marlboro Red King", "", "0010", "0200", " ", 0, "KING", "CIGS",
             12.5);
        item("000000000202", "073100001234", "Wintergreen Snuff", "", "0005", "0000", "", 1.5, "1.2OZ",
             "SNUFF", 3);
        item("000300000300", "0", "Spring Deal Pack Of Two Cartons", "Spring Deal 2+1 Buy Now", "0001",
             "0400", "Y", {}, "", "", 0.125);
        outlet({{QStringLiteral("C_Number"), 7},
                {QStringLiteral("C_Name"), QStringLiteral("Corner Store")},
                {QStringLiteral("C_Address1"), QStringLiteral("5 Main St")},
                {QStringLiteral("C_City"), QStringLiteral("Albany")},
                {QStringLiteral("C_State"), QStringLiteral("NY")},
                {QStringLiteral("C_Zip"), QStringLiteral("12205")},
                {QStringLiteral("C_ClassOfTrade"), QStringLiteral("12")},
                {QStringLiteral("C_StatementAccount"), 900},
                {QStringLiteral("Ch_Name"), QStringLiteral("Corner Chain HQ")},
                {QStringLiteral("Ch_Address1"), QStringLiteral("1 Chain Plaza")},
                {QStringLiteral("Ch_Address2"), QStringLiteral("Suite 9")},
                {QStringLiteral("Ch_City"), QStringLiteral("Troy")},
                {QStringLiteral("Ch_State"), QStringLiteral("NY")},
                {QStringLiteral("Ch_Zip"), QStringLiteral("12345-6789")}});
        outlet({{QStringLiteral("C_Number"), 8},
                {QStringLiteral("C_Name"), kName40},
                {QStringLiteral("C_Address1"), QStringLiteral("Route 9")},
                {QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD, IL")},
                {QStringLiteral("C_State"), QStringLiteral("")},
                {QStringLiteral("C_Zip"), QStringLiteral("62701-1234")},
                {QStringLiteral("C_ClassOfTrade"), QStringLiteral("ABC")},
                {QStringLiteral("C_StatementAccount"), 0}});
        outlet({{QStringLiteral("C_Number"), 9},
                {QStringLiteral("C_Name"), QStringLiteral("Desert Smoke Shop")},
                {QStringLiteral("C_City"), QStringLiteral("RENO")},
                {QStringLiteral("C_Zip"), QStringLiteral("89501")},
                {QStringLiteral("C_StatementAccount"), 4444}});
        // The sale and the return of the first item to customer 7 form one group of 5 - 7 = -2
        // units, or -120.00. Together with 3 x 4.125, two amounts of 0.004 and 2 x 61.5, the five
        // groups come to 5 units and 15.383 dollars.
        line(7, "000000000101", 5, 60);
        line(7, "000000000101", -7, 60);
        line(7, "000000000202", 3, 4.125);
        line(8, "000000000202", 1, 0.004);
        line(8, "000300000300", 1, 0.004);
        line(9, "000000000101", 2, 61.5);
        // These two lines would add 4 units and 1 unit. The expected total of 5 holds only if both
        // are left out.
        line(9, "000000000999", 4, 10);  // no item record
        line(55, "000000000101", 1, 60); // no outlet record
    }

    // Adds one PMUirTable row and counts it, because request() hands the number of items to the
    // writer; a row inserted by other means would be missing from that number. The ounces come as
    // a QVariant so that an item can have none.
    void item(const char* sku, const char* upc, const char* desc, const char* promo, const char* pack,
              const char* sticks, const char* promoCode, const QVariant& ounces, const char* size,
              const char* classDesc, double inventory)
    {
        db().insert(QStringLiteral("PMUirTable"),
                    {{QStringLiteral("SKU_Number"), QString::fromLatin1(sku)},
                     {QStringLiteral("UPC_Number"), QString::fromLatin1(upc)},
                     {QStringLiteral("Item_Desc"), QString::fromLatin1(desc)},
                     {QStringLiteral("Promo_Description"), QString::fromLatin1(promo)},
                     {QStringLiteral("Pack"), QString::fromLatin1(pack)},
                     {QStringLiteral("Sticks"), QString::fromLatin1(sticks)},
                     {QStringLiteral("Promo_Code"), QString::fromLatin1(promoCode)},
                     {QStringLiteral("UnitOunces"), ounces},
                     {QStringLiteral("Size"), QString::fromLatin1(size)},
                     {QStringLiteral("Price_ClassDesc"), QString::fromLatin1(classDesc)},
                     {QStringLiteral("Inventory"), inventory}});
        ++items;
    }
    void outlet(const db::Row& row) { db().insert(QStringLiteral("PMRoiTable"), row); }
    void line(int customer, const char* sku, double quantity, double price)
    {
        db().insert(QStringLiteral("PMExtractTable"),
                    {{QStringLiteral("C_Number"), customer},
                     {QStringLiteral("SKU_Number"), QString::fromLatin1(sku)},
                     {QStringLiteral("Quantity_Shipped"), quantity},
                     {QStringLiteral("Price"), price}});
    }

    // The third value is the output folder and the fourth the data folder; the window variant
    // decides which of them receives the file. Nothing here creates the output folder, so a test
    // that writes into it makes it first.
    RidRequest request() const
    {
        return {kWeekEnd, items, w.dataFolder() + QStringLiteral("out/"), w.dataFolder()};
    }
    RidResult write(RidWindow window, const char* program)
    {
        return writeRidFile(db(), window, QString::fromLatin1(program), request(), {});
    }
    // Splits at CRLF. A file that ends with a line break yields one empty last element, which is
    // dropped; a further blank line would stay in the list and show up in the line count.
    QStringList lines(const QString& path) const
    {
        QStringList out = files::readTextAsNamed(path).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }

    int items = 0;
};

struct RidGolden {
    RidWindow window;
    const char* program;
    const char* golden;
};

TEST(RidFile, WritesEachWindowsFileByteForByte)
{
    // The US program is run for both windows, because each has its own golden file for the same
    // program and week.
    const RidGolden cases[] = {
        {RidWindow::Tracking, "AC", "Tracking_20260131.AC"},
        {RidWindow::Tracking, "US", "Tracking_20260131.US"},
        {RidWindow::Tracking, "SM", "Tracking_20260131.SM"},
        {RidWindow::Razezezu, "US", "Tracking_Razezezu_20260131.US"},
    };
    for (const RidGolden& c : cases) {
        SCOPED_TRACE(c.golden);
        RidWeek week;
        QDir().mkpath(week.w.dataFolder() + QStringLiteral("out"));
        const RidResult r = week.write(c.window, c.program);
        EXPECT_EQ(r.shortFileName, QStringLiteral("20260131.") + QLatin1String(c.program));
        EXPECT_EQ(kx::test::fileBytes(r.fileName),
                  kx::test::fileBytes(QStringLiteral(KX_MANUFACTURERS_GOLDEN) + QLatin1String(c.golden)));
        // Three outlets give three RID records, and the five pairs of customer and item that have
        // both an outlet and an item record give five ROP records.
        EXPECT_EQ(r.totals.rid, 3);
        EXPECT_EQ(r.totals.rop, 5);
        EXPECT_DOUBLE_EQ(r.totals.quantity, 5);
        // The sum contains amounts such as 0.004 that have no exact binary form, so it is compared
        // within a tolerance.
        EXPECT_NEAR(r.totals.dollars, 15.383, 1e-9);
    }
}

TEST(RidFile, FolderAndInventoryTotalFollowTheVariant)
{
    RidWeek week;
    const QString out = week.w.dataFolder() + QStringLiteral("out/");
    QDir().mkpath(out);
    // A file already there under the same name must be replaced, not extended. The 13 lines
    // expected below are one header, 3 PID, 3 RID, 5 ROP and one trailer record.
    files::writeLinesAsNamed(out + QStringLiteral("20260131.AC"), {QStringLiteral("last run's")});
    const RidResult tracking = week.write(RidWindow::Tracking, "AC");
    EXPECT_EQ(tracking.fileName, out + QStringLiteral("20260131.AC"));
    EXPECT_EQ(week.lines(tracking.fileName).size(), 13); // replaced
    // The stock of the three items: 12.5 + 3 + 0.125 = 15.625.
    EXPECT_DOUBLE_EQ(tracking.totals.inventory, 15.625);

    // The Razezezu variant writes to the data folder although the request also names an output
    // folder, and it leaves the inventory total at 0. The SM program leaves it at 0 in the
    // Tracking variant too.
    const RidResult razezezu = week.write(RidWindow::Razezezu, "US");
    EXPECT_EQ(razezezu.fileName, week.w.dataFolder() + QStringLiteral("20260131.US"));
    EXPECT_DOUBLE_EQ(razezezu.totals.inventory, 0);
    EXPECT_DOUBLE_EQ(week.write(RidWindow::Tracking, "SM").totals.inventory, 0);

    // Without an output folder the Tracking variant falls back to the data folder.
    RidRequest noOutputFolder = week.request();
    noOutputFolder.outputFolder.clear();
    EXPECT_EQ(writeRidFile(week.db(), RidWindow::Tracking, QStringLiteral("US"), noOutputFolder, {}).fileName,
              week.w.dataFolder() + QStringLiteral("20260131.US"));

    // Amounts are shown with two decimals: 15.383 becomes $15.38, and the half in 15.625 goes up
    // to 15.63. The PID count is an argument of its own, apart from the totals.
    const std::array<QString, 9> lines = ridSummaryLines(3, tracking.totals, tracking.totals.inventory);
    EXPECT_EQ(lines[0], QStringLiteral("Total PID Records: 3"));
    EXPECT_EQ(lines[1], QStringLiteral("Total RID Records: 3"));
    EXPECT_EQ(lines[2], QStringLiteral("Total ROP Records: 5"));
    EXPECT_EQ(lines[3], QStringLiteral("Total Units (Sales): 5.00"));
    EXPECT_EQ(lines[4], QStringLiteral("Total Dollars: $15.38"));
    EXPECT_EQ(lines[5], QStringLiteral("Total Inventory: 15.63"));
}

// One outlet and one item with the values of the case; the field read from the record named.
struct RidEncoding {
    const char* what;
    double quantity;
    double price;
    double inventory;
    const char* record; // "ROP" or "PID", "DCR"
    int start;          // 1-based
    const char* expected;
};

TEST(RidFile, EncodesAmountsInHundredthsRoundedOnce)
{
    // Halves go away from zero: 0.125 is 12.5 hundredths and gives 13, and -0.125 gives -13. The
    // sign takes up one of the field's columns, so -0.5 fills nine columns as -00000050.
    const RidEncoding cases[] = {
        {"inventory 12.345 in 10", 1, 1, 12.345, "PID", 123, "0000001235"},
        {"quantity -0.5 in 9", -0.5, 1, 0, "ROP", 46, "-00000050"},
        {"dollars 0.125", 1, 0.125, 0, "ROP", 20, "0000000013"},
        {"dollars -0.125 in 10", -1, 0.125, 0, "ROP", 20, "-000000013"},
        {"dollars 0.004", 1, 0.004, 0, "ROP", 20, "0000000000"},
        {"two groups of 0.004 in the total", 1, 0.004, 0, "DCR", 45, "000000000001"},
    };
    for (const RidEncoding& c : cases) {
        SCOPED_TRACE(c.what);
        TobWorld world;
        world.w.setOnlyRow(QStringLiteral("Distributor"),
                           {{QStringLiteral("D_Zip"), QStringLiteral("12205")}});
        auto& db = world.db();
        // Two items sold to one customer make two groups. Each 0.004 rounds to 0 in its own ROP
        // record, but the trailer adds the amounts before it rounds: 0.008 is 0.8 hundredths and
        // gives 1. Rounding each group first would give 0.
        for (const char* sku : {"000000000001", "000000000002"})
            db.insert(QStringLiteral("PMUirTable"), {{QStringLiteral("SKU_Number"), QString::fromLatin1(sku)},
                                                     {QStringLiteral("Inventory"), c.inventory}});
        db.insert(QStringLiteral("PMRoiTable"), {{QStringLiteral("C_Number"), 1}});
        for (const char* sku : {"000000000001", "000000000002"})
            db.insert(QStringLiteral("PMExtractTable"),
                      {{QStringLiteral("C_Number"), 1},
                       {QStringLiteral("SKU_Number"), QString::fromLatin1(sku)},
                       {QStringLiteral("Quantity_Shipped"), c.quantity},
                       {QStringLiteral("Price"), c.price}});
        // The item count of 2 matches the PMUirTable rows inserted above. The output folder can
        // stay empty because this variant writes to the data folder.
        const RidResult r = writeRidFile(db, RidWindow::Razezezu, QStringLiteral("AC"),
                                         {kWeekEnd, 2, {}, world.w.dataFolder()}, {});
        QString record;
        for (const QString& l : files::readTextAsNamed(r.fileName).split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String(c.record))) {
                // The first matching record is enough, since both items carry the same values.
                record = l;
                break;
            }
        // The start counts columns from 1 and mid() counts from 0, hence the subtraction. The
        // length of the expected text sets how many columns are read.
        EXPECT_EQ(record.mid(c.start - 1, qstrlen(c.expected)), QLatin1String(c.expected));
    }
}

// A value that does not fit its field fails the file, naming the record and the field; no file.
struct RidOverflow {
    const char* table;
    db::Row key; // empty: the table's only row
    const char* field;
    QVariant value;
    // Null means that the value is accepted and the file written. Otherwise the description must
    // begin with the file's name and this text; the rest may be left off, as the Item_Desc case
    // does.
    const char* named; // the failure's text after the file's name
    const char* written = nullptr; // a text the file then holds
};

TEST(RidFile, ReportsAValueLongerThanItsFieldAndWritesNoFile)
{
    // The two street names have 32 and 33 characters, one on each side of the limit of 32 columns.
    // The quantity -1234567.89 is -123456789 in hundredths, ten characters with its sign and so
    // one more than its nine columns.
    const RidOverflow cases[] = {
        {"PMRoiTable",
         {{QStringLiteral("C_Number"), 7}},
         "C_Address1",
         QStringLiteral("A street name of thirty-three ch"),
         nullptr}, // 32: fits
        {"PMRoiTable",
         {{QStringLiteral("C_Number"), 7}},
         "C_Address1",
         QStringLiteral("A street name of thirty-three cha"),
         "RID record of customer 7: C_Address1 \"A street name of thirty-three cha\" does not fit its 32 "
         "columns."},
        {"PMRoiTable", {{QStringLiteral("C_Number"), 7}}, "Ch_Name", kName40, nullptr}, // cut as C_Name
        {"Distributor", {}, "D_Zip", QStringLiteral("12205-1234"), nullptr, "NY122051234"}, // digits alone
        {"PMUirTable",
         {{QStringLiteral("UIR_ID"), 1}},
         "Item_Desc",
         QStringLiteral("An item description longer than forty chars"),
         "PID record of SKU 000000000101: Item_Desc"},
        {"PMExtractTable",
         {{QStringLiteral("C_Number"), 8}, {QStringLiteral("SKU_Number"), QStringLiteral("000300000300")}},
         "Quantity_Shipped",
         -1234567.89,
         "ROP record of customer 8, SKU 000300000300: quantity \"-1234567.89\" does not fit its 9 columns."},
    };
    for (const RidOverflow& c : cases) {
        SCOPED_TRACE(c.field);
        RidWeek week;
        const db::Row values{{QLatin1String(c.field), c.value}};
        // A case without a key goes through setOnlyRow, since there is no key to find the row by;
        // the others change one row of the fixture in place.
        if (c.key.size() == 0)
            week.w.setOnlyRow(QLatin1String(c.table), values);
        else
            week.db().update(QLatin1String(c.table), c.key, values);
        QDir().mkpath(week.request().outputFolder);
        const QString written = week.request().outputFolder + QStringLiteral("20260131.AC");
        try {
            week.write(RidWindow::Tracking, "AC");
            // Reached only when the write did not throw, so a case that names a failure fails
            // here.
            EXPECT_FALSE(c.named) << "written";
            EXPECT_TRUE(QFile::exists(written));
            if (c.written) {
                QFile f(written);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_TRUE(f.readAll().contains(c.written));
            }
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::Overflow);
            EXPECT_TRUE(c.named &&
                        e.description().startsWith(QStringLiteral("20260131.AC, ") + QLatin1String(c.named)))
                << e.description().toStdString();
            // Whichever record the value belongs to, a failed write must leave nothing under the
            // week's name, not even the records before it.
            EXPECT_FALSE(QFile::exists(written));
        }
    }
}

TEST(RidFile, SmnaWithoutItsProgramIsRefusedBeforeTheFile)
{
    RidWeek week;
    week.db().execute(QStringLiteral("DELETE FROM Diskette_Programs"));
    try {
        week.write(RidWindow::Tracking, "SM");
        // A write that returns is the failure here; the test passes only through the catch block.
        FAIL() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::NoCurrentRecord);
    }
    EXPECT_FALSE(QFile::exists(week.w.dataFolder() + QStringLiteral("20260131.SM")));
}

TEST(RidFile, AWeekWithoutOutletsOrGroupsEndsWithZeroCounts)
{
    for (const char* table : {"PMRoiTable", "PMExtractTable"}) {
        SCOPED_TRACE(table);
        RidWeek week;
        week.db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const RidResult r = week.write(RidWindow::Razezezu, "US");
        const QStringList lines = week.lines(r.fileName);
        // Emptying PMExtractTable keeps the outlets: header, 3 PID, 3 RID and trailer are 8 lines.
        // Emptying PMRoiTable leaves header, 3 PID and trailer, 5 lines; the sales lines then find
        // no outlet, so there are no ROP records in that case either.
        const bool outlets = QLatin1String(table) == QLatin1String("PMExtractTable");
        ASSERT_EQ(lines.size(), outlets ? 8 : 5);
        EXPECT_EQ(r.totals.rop, 0);
        // Columns 20 to 44 of the trailer hold the PID count in eight digits, the RID count in
        // eight and the ROP count in nine.
        EXPECT_EQ(lines.last().mid(19, 25),
                  QStringLiteral("00000003") +
                      (outlets ? QStringLiteral("00000003") : QStringLiteral("00000000")) +
                      QStringLiteral("000000000"));
    }
}

} // namespace
} // namespace kx::manufacturers
