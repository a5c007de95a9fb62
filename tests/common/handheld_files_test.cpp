/*
 * Checks how handheld order files are split into lines, read into orders, written and named, and
 * how scanned codes are trimmed. Splitting and reading run as tables of raw bytes against expected
 * results, with the orders flattened to one string for comparison. The writer's output goes back
 * through the reader, which ties the two to one format.
 */
#include "common/handheld/handheld_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// Orders as "number:code x quantity,..." joined by "|"; a cash order's number ends in "$".
QString shown(const std::vector<HandheldOrder>& orders)
{
    // An order without pairs still shows its number and colon, as "5$:", and a code without a
    // quantity keeps its "x", as "3x", so neither is lost in a comparison.
    QStringList out;
    for (const HandheldOrder& o : orders) {
        QStringList pairs;
        for (const HandheldPair& p : o.pairs)
            pairs << p.code + QLatin1Char('x') + p.quantity;
        out << o.number + (o.cash ? QStringLiteral("$") : QString()) + QLatin1Char(':') +
                   pairs.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char('|'));
}

// The lines read in place are the lines as text: CR LF, a lone CR and a lone LF each end one line, a
// line end closing the file opens none, and a byte above 127 reads as Windows-1252.
TEST(HandheldOrderFile, LinesReadInPlaceAreTheLinesOfTheText)
{
    const struct {
        const char* bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\r\nb\n\rc", {"a", "", "b", "", "c"}},
        {"x\r", {"x"}},
        {"\x80 10\r\n", {QStringLiteral("\u20AC 10")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const ExchangeLines lines{QByteArray(c.bytes)};
        // Must stop on a mismatch, as the loop below indexes the expected list by the size of the
        // actual one.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << i;
        // With no line or one line the expected mid(1) is empty, so the start may lie at or past
        // the end.
        EXPECT_EQ(lines.mid(1), c.lines.mid(1));
        EXPECT_EQ(exchangeLines(QByteArray(c.bytes)), c.lines);
    }
}

TEST(HandheldOrderFile, ReaderFollowsThePlacesOfTheLines)
{
    // "Top of order" starts an order in either letter case shown, but "end of data" in lower case,
    // or "End of Data" with \x03 joined to it, is read as a code: hence "end of datax7" and "End
    // of Data\x03x". A \x1d or \x81 before a code is dropped.
    const struct {
        const char* file;
        const char* orders;
    } cases[] = {
        {"Begin Data\r\nTop of order\r\n5\r\n100\r\n2\r\n200\r\n3\r\nEnd of Data\r\n", "5:100x2,200x3"},
        // Without the header the order start is taken for it.
        {"Top of order\r\n5\r\n100\r\n2\r\nEnd of Data\r\n", ""},
        {"Begin Data\r\ntop of order\r\n5\r\n100\r\n2\r\nend of data\r\n7\r\n", "5:100x2,end of datax7"},
        {"\r\n  Begin Data \r\n\r\n   Top of order\r\n\r\n  5  \r\n 100\r\n\r\n 2 \r\nEnd of Data",
         "5:100x2"},
        {"Begin Data\r\nTop of order\r\n5\r\n100\r\n2\r\nEnd of Data\x03", "5:100x2,End of Data\x03x"},
        {"Begin Data\r\nTop of order\r\n5\r\n100\r\n2\r\nEnd of Data\r\n\x03", "5:100x2"},
        {"Begin Data\r\nTop of orderC\r\n5\r\nTop of order\r\n6\r\n1\r\n1.\r\nEnd of Data\r\n", "5$:|6:1x1."},
        {"Begin Data\rstray\rTop of order\r5\r\x1d"
         "100\r2\r \x81"
         "200\r3\rEnd of Data\rTop of order\r9",
         "5:100x2,200x3"},
        {"Begin Data\r\nEnd of Data\r\n", ""},
        // Two quantities in a row: the second is an item line.
        {"Begin Data\nTop of order\n5\n100\n2\n3\n", "5:100x2,3x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(readHandheldOrders(QByteArray(c.file))), QString::fromLatin1(c.orders)) << c.file;
}

TEST(HandheldOrderFile, WriterWritesOneOrderThatTheReaderReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MWINPUT.TXT"));
    writeHandheldOrderFile(path, dir.path(), QStringLiteral("42"),
                           {{QStringLiteral("100"), QStringLiteral("2")}});
    QFile f(path);
    // Opened without the Text flag, which would turn CR LF into LF and hide the line ends written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, QByteArray("Begin Data\r\nTop of order\r\n42\r\n100\r\n2\r\nEnd of Data\r\n"));
    EXPECT_EQ(shown(readHandheldOrders(bytes)), QStringLiteral("42:100x2"));
}

TEST(HandheldOrderFile, NamesMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    EXPECT_EQ(handheldOrderFileName(QStringLiteral("PO")), QStringLiteral("MWINPUTPO.TXT"));
    EXPECT_EQ(handheldOrderFileName(QString()), QStringLiteral("MWINPUT.TXT"));
    // Asked before any such file exists, so the name comes back as given; once mwinput.txt is
    // there, the same question must lead to it.
    EXPECT_EQ(handheldFilePath(dir.path(), QStringLiteral("MWINPUT.TXT")),
              dir.path() + QStringLiteral("/MWINPUT.TXT"));
    QFile f(dir.filePath(QStringLiteral("mwinput.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(handheldFilePath(dir.path(), QStringLiteral("MWINPUT.TXT")),
              dir.filePath(QStringLiteral("mwinput.txt")));
}

TEST(HandheldOrderFile, CodeRules)
{
    EXPECT_EQ(orderFileCode(QStringLiteral("\x1d"
                                           "12345")),
              QStringLiteral("12345"));
    // Only the marks listed are dropped, so character 129 stays here.
    EXPECT_EQ(dropLeadingMark(QString(QChar(129)) + QStringLiteral("77"), {kGroupSeparator}),
              QString(QChar(129)) + QStringLiteral("77"));
    // At length 10, twelve characters lose the first and the last, eleven lose just the last, and
    // ten stay whole. A length of 0 cuts nothing.
    EXPECT_EQ(scannerCut(QStringLiteral("012345678905"), 10), QStringLiteral("1234567890"));
    EXPECT_EQ(scannerCut(QStringLiteral("01234567890"), 10), QStringLiteral("0123456789"));
    EXPECT_EQ(scannerCut(QStringLiteral("0123456789"), 10), QStringLiteral("0123456789"));
    EXPECT_EQ(scannerCut(QStringLiteral("012345678905"), 0), QStringLiteral("012345678905"));
}

} // namespace
} // namespace kx::common
