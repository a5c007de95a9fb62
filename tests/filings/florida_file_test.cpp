/*
 * Checks the Florida file at three levels: whole runs against golden files, single record lines
 * built by FloridaRecords, and the creation of the Florida database itself. The record tests cut
 * fixed-width lines at known offsets, since a field's position is its only mark in the file.
 * FloridaRecords also collects notes as it builds lines: shortened texts go to cuts and amounts
 * that do not fit go to tooWide, so the tests read those lists after the call that fills them.
 */
#include "data/init.h"
#include "filings/florida/florida_file.h"
#include "florida_world.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

// File names are appended straight to this text, so the macro has to be a string literal that ends
// with a path separator.
const QString golden = QStringLiteral(KX_FILINGS_FLA_GOLDEN);

TEST(FloridaFile, RunWritesTheFileAndItsCopiesByteForByte)
{
    FloridaWorld f;
    FloridaRequest r = f.request();
    r.write81 = r.write82 = true;
    const FloridaOutcome out = f.run(r);
    ASSERT_TRUE(out.written) << f.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(out.file, f.outFolder() + QStringLiteral("ACME_20240331.txt"));
    EXPECT_EQ(FloridaWorld::bytes(out.file), FloridaWorld::bytes(golden + QStringLiteral("florida.txt")));
    EXPECT_EQ(FloridaWorld::bytes(f.outFolder() + QStringLiteral("ACME_2024033181.txt")),
              FloridaWorld::bytes(golden + QStringLiteral("florida81.txt")));
    EXPECT_EQ(FloridaWorld::bytes(f.outFolder() + QStringLiteral("ACME_2024033182.txt")),
              FloridaWorld::bytes(golden + QStringLiteral("florida82.txt")));
    // count81 counts customers and count82 customer-months: three customers have reportable sales,
    // and one of them has them in two months, which makes four.
    EXPECT_EQ(out.count81, 3);
    EXPECT_EQ(out.count82, 4);
}

TEST(FloridaFile, WithoutPrefixOrCopiesOnlyTheDateStampNamesTheFile)
{
    FloridaWorld f;
    // A prefix of blanks counts as none, so the underscore goes with it. The content does not
    // depend on the prefix, hence the same golden file.
    const FloridaOutcome out = f.run(f.request(QStringLiteral("  ")));
    EXPECT_EQ(out.file, f.outFolder() + QStringLiteral("20240331.txt"));
    EXPECT_EQ(FloridaWorld::bytes(out.file), FloridaWorld::bytes(golden + QStringLiteral("florida.txt")));
    EXPECT_FALSE(QFile::exists(f.outFolder() + QStringLiteral("2024033181.txt")));
    EXPECT_FALSE(QFile::exists(f.outFolder() + QStringLiteral("2024033182.txt")));
}

// Each amount segment is 18 characters: two digits of product code, four zeros, eleven digits of
// cents and a sign. A negative amount is written as zero, and half a cent rounds up to one.
TEST(FloridaFile, AmountSegments)
{
    struct Case {
        double dollars;
        const char* amount;
    } cases[] = {{3.75, "00000000375"},
                 {-10, "00000000000"},
                 {0.005, "00000000001"},
                 {0, "00000000000"},
                 {123456.78, "00012345678"}};
    for (const Case& c : cases) {
        FloridaRecords records({QStringLiteral("1"), QStringLiteral("L")});
        FloridaAmounts a{};
        a[4] = Currency::fromDouble(c.dollars);
        const QString line =
            records.customerMonth(FloridaCustomer{}, QStringLiteral("03"), QStringLiteral("24"), a);
        // Fourteen characters precede the first segment, so index 4, product code 05, starts at 14
        // + 72 = 86.
        EXPECT_EQ(line.mid(14 + 4 * 18, 18),
                  QStringLiteral("050000") + QLatin1String(c.amount) + QLatin1Char('+'))
            << c.dollars;
    }
}

TEST(FloridaFile, CustomerFieldsAreCutToTheirWidthsAndNoted)
{
    FloridaRecords records({QStringLiteral("123456789"), QStringLiteral("ABC123")});
    db::Row row{{QStringLiteral("C_Name"), QStringLiteral("Sunshine State Tobacco and Convenience Outlet")},
                {QStringLiteral("C_Address"), QStringLiteral("1 Ocean Dr.")},
                {QStringLiteral("C_City"), QStringLiteral("Fort Lauderdale")},
                {QStringLiteral("C_State"), QStringLiteral(" Florida")},
                {QStringLiteral("C_Zip"), QStringLiteral("33301")},
                {QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("LIC-000123456")},
                {QStringLiteral("C_SalesTaxCode"), 3}};
    // floridaCustomer trims the state and keeps two letters, and strips the hyphen from the
    // licence, but leaves the name at its full 45 characters. The cut to 40 happens only when the
    // record is built, so the note can still quote the whole name.
    const FloridaCustomer c = floridaCustomer(77, row);
    EXPECT_EQ(c.name.size(), 45);
    EXPECT_EQ(c.state, QStringLiteral("Fl"));
    EXPECT_EQ(c.license, QStringLiteral("LIC000123456"));
    const QString line = records.customer(c);
    EXPECT_EQ(line.size(), 182);
    EXPECT_EQ(line.mid(6, 40), c.name.left(40));
    EXPECT_EQ(line.mid(46, 4), QStringLiteral("0000"));
    // Without its hyphen the licence has 12 characters, one more than its field holds.
    EXPECT_EQ(line.mid(127, 11), QStringLiteral("LIC00012345"));
    EXPECT_EQ(records.cuts.size(), 2);
    EXPECT_TRUE(records.cuts[0].startsWith(QStringLiteral("Customer 77: name")))
        << records.cuts[0].toStdString();
    EXPECT_TRUE(records.tooWide.isEmpty());
}

TEST(FloridaFile, AnAmountOfTwelveDigitsIsTooWide)
{
    FloridaRecords records({QStringLiteral("1"), QStringLiteral("L")});
    FloridaAmounts a{};
    // In cents this is 123456789012, twelve digits against a width of eleven; the largest amount
    // that fits is 999999999.99.
    a[0] = Currency::fromDouble(1234567890.12);
    records.filerTotals({2024, 1, 1}, {2024, 1, 31}, a);
    ASSERT_EQ(records.tooWide.size(), 1);
    EXPECT_TRUE(records.tooWide[0].contains(QStringLiteral("product code 01")));
}

TEST(FloridaFile, SpecialCharactersGoAndLettersAndBlanksStay)
{
    // Only the marks go, not the blanks around them, so "Deli & Grill" keeps two blanks in a row.
    EXPECT_EQ(removeSpecialCharacters(QStringLiteral("Joe's \"Best\" Deli & Grill, Inc. #2 (West)")),
              QStringLiteral("Joes Best Deli  Grill Inc 2 West"));
    EXPECT_EQ(removeSpecialCharacters(QStringLiteral("`~!@#$%^&*()_+-={}[]:;'<>,.?/\\|")), QString());
}

} // namespace
} // namespace kx::filings::test

namespace kx::filings::test
{
namespace
{

// kestrix-init makes the Florida database only when asked, with its product codes and a filer row.
TEST(FloridaDatabase, MadeOnRequestWithItsProductCodes)
{
    for (const bool asked : {false, true}) {
        // A new folder for each pass keeps the two cases apart. The database handle is declared
        // later than the folder, so it is destroyed before the folder is deleted.
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/data/");
        data::initFolders(app::catalogue(), dir.path() + QStringLiteral("/program/"), data, std::nullopt, {},
                          asked ? QStringList{floridaFileName()} : QStringList{});
        ASSERT_EQ(QFile::exists(data + floridaFileName()), asked);
        if (!asked) continue;
        auto fl = db::Database::open(data + floridaFileName());
        const auto codes = floridaProductCodes(*fl);
        ASSERT_EQ(codes.size(), 8u);
        EXPECT_EQ(codes.front().text, QStringLiteral("01: Cigars"));
        EXPECT_EQ(codes.back().number, 8);
        EXPECT_EQ(fl->scalar(QStringLiteral("SELECT COUNT(*) FROM filer_header")).toInt(), 1);
        EXPECT_EQ(fl->scalar(QStringLiteral("SELECT COUNT(*) FROM customers_with_sales")).toInt(), 0);
    }
}

} // namespace
} // namespace kx::filings::test
