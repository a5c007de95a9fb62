/*
 * Checks the exact bytes that shelfLabelStream produces for a shelf label. Layout 1 has its own
 * form and the other tested numbers share a second one; quotes and backslashes are escaped in
 * both. Literal expectations cover each layout, and golden files pin down whole streams.
 */
#include "items/shelf_label.h"

#include "support/file_bytes.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Both layouts start with this block, including its leading line break.
const QByteArray kSetUp = "\r\nN\r\nQ203,24\r\nq457\r\nS2\r\nD8\r\nZT\r\n";

// Text fields get two leading blanks, and 123 becomes "000123" in both the text and the bar code.
TEST(ShelfLabel, FirstLayoutPadsTheItemNumber)
{
    EXPECT_EQ(items::shelfLabelStream(1, 123, QStringLiteral("COLA"), QStringLiteral("24"),
                                      QStringLiteral("Acme Foods")),
              kSetUp + "A10,10,0,2,1,1,N,\"  COLA\"\r\n"
                       "A10,35,0,2,1,1,N,\"  Pack:24\"\r\n"
                       "A45,64,0,5,1,1,N,\"  000123\"\r\n"
                       "B100,130,0,1E,2,2,45,N,\"000123\"\r\n"
                       "A10,195,0,2,1,1,N,\"  Acme Foods\"\r\n"
                       "P1\r\n");
}

// 0 and 7 fall back to the same form as 2. Here the number is not padded, and an empty pack still
// prints "Pack:".
TEST(ShelfLabel, SecondLayoutForAnyOtherFormat)
{
    for (int layout : {0, 2, 7})
        EXPECT_EQ(
            items::shelfLabelStream(layout, 123, QStringLiteral("COLA"), QString(), QStringLiteral("Acme")),
            kSetUp + "A10,10,0,2,1,1,N,\"COLA\"\r\n"
                     "A10,35,0,2,1,1,N,\"Pack:\"\r\n"
                     "A10,64,0,4,1,1,N,\"# 123\"\r\n"
                     "B205,45,0,1E,2,2,45,N,\"123\"\r\n"
                     "A10,110,0,2,1,1,N,\"Acme\"\r\n"
                     "P1\r\n")
            << layout;
}

TEST(ShelfLabel, EveryQuoteAndBackslashOfEachFieldIsEscaped)
{
    // Several quotes in one field catch code that escapes only the first: 1"2" must become 1\"2\".
    const QByteArray s = items::shelfLabelStream(2, 5, QStringLiteral("1\"2\"3\"4\" A\\B"),
                                                 QStringLiteral("6"), QStringLiteral("Joe's \"Best\""));
    EXPECT_TRUE(s.contains("A10,10,0,2,1,1,N,\"1\\\"2\\\"3\\\"4\\\" A\\\\B\"\r\n")) << s.toStdString();
    EXPECT_TRUE(s.contains("A10,110,0,2,1,1,N,\"Joe's \\\"Best\\\"\"\r\n")) << s.toStdString();
}

// The label printer's streams as they must leave the workstation, byte for byte.
TEST(ShelfLabel, StreamsMatchTheirGoldenFiles)
{
    struct Case {
        int layout;
        const char* description;
        const char* company;
        const char* golden;
    };
    for (const Case& c : {Case{1, "COLA", "Acme Foods", "shelf_label_layout1.epl"},
                          Case{2, "COLA", "Acme Foods", "shelf_label_layout2.epl"},
                          Case{1, "1\"2\"3\"4\" A\\B", "Joe's \"Best\"", "shelf_label_escaped.epl"}})
        EXPECT_EQ(items::shelfLabelStream(c.layout, 123, QString::fromLatin1(c.description),
                                          QStringLiteral("24"), QString::fromLatin1(c.company)),
                  test::fileBytes(QStringLiteral(KX_ITEMS_GOLDEN) + QString::fromLatin1(c.golden)))
            << c.golden;
}

} // namespace
} // namespace kx
