/*
 * Checks the remote order format from both sides: text lines are parsed into headers and details,
 * file names are split into a number and a price source, and a writer produces a file whose bytes
 * are compared. The parsing tests work on plain strings, so no file is needed for them. The writer
 * test uses a temporary folder and depends on the order in which its writers are built, because
 * each name taken earlier pushes the next one on.
 */
#include "orderimport/remote_order_file.h"
#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kx::orderimport
{

TEST(RemoteOrderFile, DetailLinesGiveTheirFields)
{
    // The rows fix the edge cases. Prices round to cents, so 3.999 gives 4.00 and 1.005 gives
    // 1.01. Text before the first "D" is dropped, blanks around size and description are trimmed,
    // and a tenth field is ignored. An override code that is not a number reads as 0. With code 12
    // a pack of 0 becomes 1, while the row with code 1000 expects pack 0 and no size or
    // description although its line carries them.
    const struct {
        const char* line;
        std::int64_t item;
        const char* quantity;
        const char* dChar;
        double price;
        const char* tax;
        std::int32_t code, pack;
        const char* size;
        const char* desc;
    } cases[] = {
        {"D012345~2~ ~4.5~T~0", 12345, "2", "", 4.50, "T", 0, 0, "", ""},
        {"D7~1~U~3.999~~1200~24~ 12 OZ ~ COLA ~tenth", 7, "1", "U", 4.00, "", 1200, 24, "12 OZ", "COLA"},
        {"D7~-1~D~1.005~~1000~24~X~Y", 7, "-1", "D", 1.01, "", 1000, 0, "", ""},
        {"D7~1~~2~~12~0", 7, "1", "", 2, "", 12, 1, "", ""},
        {"D7~1~~2~~abc", 7, "1", "", 2, "", 0, 0, "", ""},
        {"xxD9~3~~1", 9, "3", "", 1, "", 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RemoteDetailRead read = remoteDetail(QString::fromLatin1(c.line));
        // Stops this test before the dereference below if the line was refused, and prints the
        // parser's own reason.
        ASSERT_TRUE(read.detail) << read.problem.toStdString();
        const RemoteDetail& d = *read.detail;
        EXPECT_EQ(d.item, c.item);
        EXPECT_EQ(d.quantity, QString::fromLatin1(c.quantity));
        EXPECT_EQ(d.dChar, QString::fromLatin1(c.dChar));
        EXPECT_EQ(d.remote_wsPrice, Currency::fromDouble(c.price));
        EXPECT_EQ(d.dChar2, QString::fromLatin1(c.tax));
        EXPECT_EQ(d.remoteOverrideCode, c.code);
        EXPECT_EQ(d.remotePack, c.pack);
        EXPECT_EQ(d.remoteSize, QString::fromLatin1(c.size));
        EXPECT_EQ(d.remoteDesc, QString::fromLatin1(c.desc));
    }
    // A later "D" is data: the delivery code of a line that begins with "D".
    EXPECT_EQ(remoteDetailFields(QStringLiteral("D5~1~D~0")),
              (QStringList{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("D"), QStringLiteral("0")}));
    // Refused in turn for a blank price, too few fields, no item number, an item that is not a
    // number, and an empty quantity.
    for (const char* bad : {"D12~1~ ~", "D12~1", "D~1~ ~1", "DX~1~ ~1", "D12~~ ~1"})
        EXPECT_FALSE(remoteDetail(QString::fromLatin1(bad)).detail) << bad;
}

TEST(RemoteOrderFile, HeaderLinesAndLineKinds)
{
    // A comma in the message becomes a period and an apostrophe is dropped. Only the first two
    // tildes separate fields, so the third stays in the message.
    const auto web = remoteHeader(QStringLiteral("H1234~web77~Call, Bob's~desk"));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->customerNumber(), 1234);
    EXPECT_EQ(web->reference(), QStringLiteral("web77"));
    EXPECT_EQ(web->orderMessage(), QStringLiteral("Call. Bobs~desk"));
    // "TXN" in the second field counts as no reference at all.
    const auto txn = remoteHeader(QStringLiteral("H1234~TXN~"));
    ASSERT_TRUE(txn);
    EXPECT_EQ(txn->reference(), QString());
    EXPECT_EQ(txn->orderMessage(), QString());
    // The second tilde is required even when no message follows it.
    EXPECT_FALSE(remoteHeader(QStringLiteral("H1234~TXN")));
    // Seven digits still give a header, but one without a customer number.
    EXPECT_FALSE(remoteHeader(QStringLiteral("H1234567~TXN~"))->customerNumber());

    EXPECT_EQ(remoteLineKind(QStringLiteral("H1~~")), RemoteLineKind::Header);
    EXPECT_EQ(remoteLineKind(QStringLiteral("EOF")), RemoteLineKind::End);
    EXPECT_EQ(remoteLineKind(QStringLiteral("   ")), RemoteLineKind::Blank);
    // Kinds are case-sensitive, and a line that matches no other kind falls to Detail.
    EXPECT_EQ(remoteLineKind(QStringLiteral("h1~~")), RemoteLineKind::Detail);
}

TEST(RemoteOrderFile, NamesReadTheirFirstEightCharacters)
{
    // The digit after the first period decides the price source: 0 means host prices, 1 does not.
    const auto host = remoteFileName(QStringLiteral("012345.0.20261219.080000.rmt"));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->number, 12345);
    EXPECT_TRUE(host->hostPrices());
    const auto customer = remoteFileName(QStringLiteral("004711.1.x.rmt"));
    ASSERT_TRUE(customer);
    EXPECT_FALSE(customer->hostPrices());
    // These break the pattern of six digits, a period and a digit: too few digits, too many, a
    // letter in either place, and a name that ends early.
    for (const char* bad : {"01234.0.x.rmt", "0123456.0.rmt", "01234a.0.rmt", "012345.x.rmt", "012345"})
        EXPECT_FALSE(remoteFileName(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(remoteFileStem(42, 1), QStringLiteral("000042.1"));
}

TEST(RemoteOrderFile, TheWriterNeverOverwritesAndEndsWithEof)
{
    QTemporaryDir dir;
    const QDateTime at(QDate(2026, 12, 19), QTime(23, 59, 59));
    QString first;
    {
        RemoteOrderWriter w(dir.path(), dir.path(), remoteFileStem(123, 0), at);
        w.header(QStringLiteral("123"), QStringLiteral("WEB4567"));
        // The empty last field still gets its tilde, which gives "D5~2~ ~0~" in the bytes below.
        w.detail({QStringLiteral("5"), QStringLiteral("2"), QStringLiteral(" "), QStringLiteral("0"), {}});
        w.finish();
        first = w.path();
    }
    EXPECT_TRUE(first.endsWith(QStringLiteral("/000123.0.20261219.235959.rmt")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("H123~WEB4567~\r\nD5~2~ ~0~\r\nEOF\r\n"));
    // Taken names count the time on, keeping the first eight characters.
    RemoteOrderWriter again(dir.path(), dir.path(), remoteFileStem(123, 0), at);
    // One second past 23:59:59 is midnight, so the date in the name has to roll over as well.
    EXPECT_TRUE(again.path().endsWith(QStringLiteral("/000123.0.20261220.000000.rmt")));
    // The last argument, 7, replaces the seconds: 23:59:59 becomes 23:59:07.
    RemoteOrderWriter token(dir.path(), dir.path(), remoteFileStem(30, 1), at, 7);
    EXPECT_TRUE(token.path().endsWith(QStringLiteral("/000030.1.20261219.235907.rmt")));
    // A taken name with fixed seconds moves on by a whole minute, so 23:59:07 becomes 00:00:07 on
    // the next day. The writer above has not finished, so a name counts as taken from construction
    // on.
    RemoteOrderWriter tokenAgain(dir.path(), dir.path(), remoteFileStem(30, 1), at, 7);
    EXPECT_TRUE(tokenAgain.path().endsWith(QStringLiteral("/000030.1.20261220.000007.rmt")));
    EXPECT_THROW(
        RemoteOrderWriter(dir.path() + QStringLiteral("/missing"), dir.path(), remoteFileStem(1, 0), at),
        Error);
}

} // namespace kx::orderimport
