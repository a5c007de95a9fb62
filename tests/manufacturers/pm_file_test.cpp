/*
 * Builds one small sales week in a test database and checks the PM file and its inventory listing
 * written from it. The path is the same in the tests that write a file: PmWeek fills the tables,
 * request() sets date and folder, and write() runs the extraction, whose item count the writer
 * needs, before calling writePM. The result is compared byte for byte with stored files and then
 * by columns, so that a failure names the rule that broke. Two further tests call the field
 * formatters of Record directly, without a database.
 */
#include "manufacturers/pm_file.h"
#include "manufacturers/manufacturer_fields.h"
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
using test::columns;
using test::TobWorld;

// A PM week: items with UPCs of every length, a deal, a return, a store with its ZIP+4, one with its
// state in its city and one with a short city and no state.
struct PmWeek : TobWorld {
    PmWeek()
    {
        // The four items cover UPC lengths of 12, 11, 8 and 0 characters, each with its own rule
        // in the field table of the first test. Changing one here also changes the stored file.
        item(101, "Marlboro Red King Box", "PM",
             {{QStringLiteral("Cig_Sticks"), 200},
              {QStringLiteral("Upc_Number"), QStringLiteral("028200003577")},
              {QStringLiteral("Inventory_Onhand"), 12.5}});
        item(102, "Camel Blue", "PM",
             {{QStringLiteral("Cig_Sticks"), 200}, {QStringLiteral("Upc_Number"), QStringLiteral("12345678901")}});
        item(103, "Newport Menthol", "PM",
             {{QStringLiteral("Upc_Number"), QStringLiteral("87654321")}, {QStringLiteral("Inventory_Onhand"), -3}});
        item(104, "Pall Mall Red", "PM", {{QStringLiteral("Upc_Number"), QStringLiteral("")}});
        item(300, "Spring Deal", "PM", {{QStringLiteral("Cig_Promo_Code"), 3}});
        component(300, 102, 2);
        promotion(300, "Spring Deal 2 Free");
        customer(1, "Corner Store",
                 {{QStringLiteral("C_Address"), QStringLiteral("5 Main St")},
                  {QStringLiteral("C_CoName"), QStringLiteral("Corner Store LLC")},
                  {QStringLiteral("C_City"), QStringLiteral("Albany")},
                  {QStringLiteral("C_State"), QStringLiteral("NY")},
                  {QStringLiteral("C_Zip"), QStringLiteral("12345-6789")}});
        customer(2, "Highway Gas",
                 {{QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD, IL")},
                  {QStringLiteral("C_State"), QStringLiteral("")}});
        customer(3, "Bo's", {{QStringLiteral("C_City"), QStringLiteral("Troy")}, {QStringLiteral("C_State"), QStringLiteral("")}});
        sale(1, 101, 10, 60.00);
        // The same customer, item and price as the sale above: the two become one PCH record of
        // 12.5. The sale and return of item 104 below are not netted that way and give two
        // records, +1 and -1.
        sale(1, 101, 2.5, 60.00);
        sale(1, 103, -12, 58.00);
        sale(2, 300, 1, 100.00);
        sale(3, 104, 1, 55.00);
        sale(3, 104, -1, 55.00);
    }
    PmRequest request(bool overwrite = false)
    {
        PmRequest r;
        r.endDate = kWeekEnd;
        r.overwrite = overwrite;
        r.dataFolder = w.dataFolder();
        // A fixed clock, since output that is compared byte for byte must not depend on when the
        // test runs.
        r.now = QDateTime(QDate(2026, 2, 2), QTime(9, 30, 5));
        return r;
    }
    // Takes the request by value, so the item count set here never reaches the caller's copy. A
    // test that calls writePM itself has to set itemRecords.
    PmResult write(PmRequest r)
    {
        r.itemRecords = extractFor("PM").itemRecords;
        return writePM(db(), r, {});
    }
};

TEST(PmFile, AWeekAsTheManufacturerGetsIt)
{
    PmWeek week;
    const PmResult r = week.write(week.request());
    // With KX_DUMP set to a folder, both files are copied there before the checks, so a failing
    // run still leaves them to compare. QFile::copy does not replace an existing file: remove an
    // earlier dump first.
    if (qEnvironmentVariableIsSet("KX_DUMP")) {
        QFile::copy(r.fileName, qEnvironmentVariable("KX_DUMP") + "/20260131.PM");
        QFile::copy(r.listingName, qEnvironmentVariable("KX_DUMP") + "/INV20260131.TXT");
    }
    EXPECT_EQ(r.shortFileName, QStringLiteral("20260131.PM"));
    EXPECT_EQ(r.fileName, week.w.dataFolder() + QStringLiteral("20260131.PM"));
    EXPECT_EQ(r.listingName, week.w.dataFolder() + QStringLiteral("INV20260131.TXT"));
    EXPECT_EQ(kx::test::fileBytes(r.fileName), kx::test::fileBytes(KX_MANUFACTURERS_GOLDEN "20260131.PM"));
    EXPECT_EQ(kx::test::fileBytes(r.listingName), kx::test::fileBytes(KX_MANUFACTURERS_GOLDEN "INV20260131.TXT"));

    // The fields that carry a rule, by line and columns.
    const QStringList file = week.lines(r.fileName);
    // Lines count from 0, columns from 1 with both ends included: 12 to 15 is four characters.
    const struct {
        int line, first, last;
        const char* text;
        const char* what;
    } fields[] = {
        {0, 12, 15, "    ", "no overwrite"},
        {0, 146, 154, "12205-123", "the distributor's ZIP keeps its dash"},
        {0, 195, 204, "5185550142", "the telephone's digits"},
        {1, 4, 13, "2820000357", "a 12-digit UPC: its 2nd to 11th digits"},
        {4, 4, 13, "1234567890", "an 11-digit UPC: its first ten"},
        {2, 4, 13, "0087654321", "an 8-character UPC: two zeros in front"},
        {3, 4, 13, "0000000000", "no UPC: ten zeros"},
        {1, 123, 132, "0000012.50", "12.5 in ten columns"},
        {1, 74, 74, "N", "an empty promotion code"},
        {4, 74, 74, "Y", "a deal's content"},
        {5, 142, 150, "123456789", "a customer's ZIP loses its dash"},
        {7, 46, 54, "-00012.00", "a return of 12"},
        {8, 116, 141, "SPRINGFIELD             IL", "a blank state from the city"},
        {10, 116, 141, "Troy                    NY", "a short city takes the distributor's state"},
        {13, 57, 96, "0000000.000000000.000000000.000000000.00", "the trailer's zeros"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(columns(file.value(f.line), f.first, f.last), QString::fromLatin1(f.text)) << f.what;
    // An unknown record type looks up as width 0, so a line with a strange tag fails here too.
    const QHash<QString, int> widths{{"DID", 214}, {"UIR", 132}, {"ROI", 150}, {"PCH", 54}, {"TTL", 96}};
    for (const QString& l : file)
        EXPECT_EQ(l.size(), widths.value(l.left(3))) << l.toStdString();
    EXPECT_EQ(r.totals.roi, 3);
    EXPECT_EQ(r.totals.pch, 5);
    // 12.5 of item 101, -12 of item 103, 2 of item 102 through the deal's component, and 1 - 1 of
    // item 104 make 2.5. The inventory total below stays 12.5 although item 103 stands at -3.
    EXPECT_DOUBLE_EQ(r.totals.quantity, 2.5);
    EXPECT_DOUBLE_EQ(r.totals.inventory, 12.5);
}

TEST(PmFile, OverwriteOutputFolderAndAWeekWithoutOutlets)
{
    PmWeek week;
    const QString out = week.w.root() + QStringLiteral("/out/");
    QDir().mkpath(out);
    PmRequest request = week.request(true);
    request.outputFolder = out;
    const PmResult r = week.write(request);
    EXPECT_EQ(r.fileName, out + QStringLiteral("20260131.PM"));
    EXPECT_EQ(r.listingName, week.w.dataFolder() + QStringLiteral("INV20260131.TXT"));
    EXPECT_EQ(columns(week.lines(r.fileName).value(0), 12, 15), QStringLiteral("  1 "));

    // Outlets that are no customers: the file ends with its trailer, counting none.
    week.db().execute(QStringLiteral("DELETE FROM PMRoiTable"));
    // This run skips write() and its extraction, so the count is given by hand: items 101 to 104.
    // The six lines expected are the DID line, four UIR lines and the trailer.
    request.itemRecords = 4;
    const PmResult empty = writePM(week.db(), request, {});
    const QStringList file = week.lines(empty.fileName);
    ASSERT_EQ(file.size(), 6);
    EXPECT_TRUE(file.last().startsWith(QStringLiteral("TTLD1234   20260131000000040000000000000000")));
}

TEST(PmFile, DecimalFieldsAndNumbersThatDoNotFit)
{
    // The sign takes the first column and zeros fill up behind it. Halves round away from zero:
    // 0.005 becomes 0.01 and -0.005 becomes -0.01.
    const struct {
        double value;
        int width;
        const char* text;
    } cases[] = {{12.5, 10, "0000012.50"}, {-3, 10, "-000003.00"}, {0, 10, "0000000.00"},
                 {-12, 9, "-00012.00"},   {0.005, 9, "000000.01"}, {-0.005, 9, "-00000.01"}};
    const Record rec(QStringLiteral("test"));
    for (const auto& c : cases)
        EXPECT_EQ(rec.amountField(c.value, c.width, "value"), QString::fromLatin1(c.text)) << c.value;

    // A quantity the PCH record cannot hold fails the run, and no file is written.
    PmWeek week;
    // Added to the week's 12.5 this makes 1000012.50, ten characters for a field of nine, whose
    // largest value is 999999.99.
    week.sale(1, 101, 1000000, 1.00);
    try {
        week.write(week.request());
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("PCH record of customer 1, SKU 000000000101")));
    }
    EXPECT_FALSE(files::fileExists(week.w.dataFolder(), QStringLiteral("20260131.PM")));
}

// A text keeps its columns on one line: each control character (C0, DEL, C1) and line or paragraph
// separator in it is a blank, before the text is trimmed and fitted, in a cut field and in a strict one.
TEST(ManufacturerFields, EachControlCharacterOfATextIsABlankInItsColumns)
{
    // The order of steps shows in the CR/LF row: with blanks put in, the text has seven
    // characters, and just the trimmed five fit its width of 6.
    const struct {
        QString value;
        int width;
        const char* field;
    } cases[] = {
        {QStringLiteral("LINE\nFEED"), 12, "LINE FEED   "},
        {QStringLiteral("CR\rLF\r\n"), 6, "CR LF "},
        {QStringLiteral("\tTAB"), 4, "TAB "},
        {QStringLiteral("NUL") + QChar(0) + QStringLiteral("X"), 5, "NUL X"},
        {QStringLiteral("BELL\aESC\x1b"), 9, "BELL ESC "},
        {QStringLiteral("DEL\x7f!"), 5, "DEL !"},
        {QStringLiteral("C1") + QChar(0x85) + QStringLiteral("X") + QChar(0x9f), 5, "C1 X "},
        {QStringLiteral("LS") + QChar(0x2028) + QStringLiteral("PS") + QChar(0x2029) + QStringLiteral("!"), 7,
         "LS PS !"},
    };
    const Record strict(QStringLiteral("test"), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Record::textField(c.value, c.width), QString::fromLatin1(c.field));
        EXPECT_EQ(strict.fitField(c.value, c.width, "value"), QString::fromLatin1(c.field));
    }
}

} // namespace
} // namespace kx::manufacturers
