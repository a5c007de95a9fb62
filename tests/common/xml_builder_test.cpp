/*
 * Checks the text that XMLBuilder writes, down to blanks and line ends. The builder appends to one
 * string and keeps a level that opening an aggregate raises and closing one lowers; that level
 * sets the indentation, four blanks for each step. It does not check that opening and closing tags
 * match, so the caller must issue them in the right order. Init clears both the text and the
 * level.
 */
#include "common/xml_builder.h"

#include "common_test.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(XMLBuilder, BuildsAnIndentedRequest)
{
    XMLBuilder b;
    b.Init();
    EXPECT_EQ(b.GetXML(), QString());
    // The argument is put between angle brackets as it stands, which is why it carries its own
    // question marks. These tags leave the level alone, so QBXML still starts at the margin.
    b.AddTagTopLevel(QStringLiteral("?xml version=\"1.0\" ?"));
    b.AddTagTopLevel(QStringLiteral("?qbxml version=\"2.0\"?"));
    b.AddAggregateTagOnly(QStringLiteral("QBXML"));
    // Names and values are parallel lists, and the last argument is the number of attributes to
    // write. A blank follows each attribute, so the tag ends in a blank and a bracket.
    b.AddAggregate(QStringLiteral("QBXMLMsgsRq"), {QStringLiteral("onError")},
                   {QStringLiteral("stopOnError")}, 1);
    b.AddAggregate(QStringLiteral("JournalEntryAddRq"), {QStringLiteral("requestID")}, {QStringLiteral("1")},
                   1);
    b.AddAggregateTagOnly(QStringLiteral("JournalEntryAdd"));
    b.addElement(QStringLiteral("TxnDate"), QStringLiteral("2024-03-05"));
    // Values are passed as plain text and escaped by the builder. A caller that escaped them first
    // would have them escaped twice, as the "&amp;" row in EscapesValues shows.
    b.addElement(QStringLiteral("Memo"), QStringLiteral("A & B <C>"));
    b.AddEndAggregate(QStringLiteral("JournalEntryAdd"));
    b.AddEndAggregate(QStringLiteral("JournalEntryAddRq"));
    b.AddEndAggregate(QStringLiteral("QBXMLMsgsRq"));
    b.AddEndAggregate(QStringLiteral("QBXML"));
    EXPECT_EQ(b.GetXML(), QStringLiteral("<?xml version=\"1.0\" ?>\r\n"
                                         "<?qbxml version=\"2.0\"?>\r\n"
                                         "<QBXML>\r\n"
                                         "    <QBXMLMsgsRq onError=\"stopOnError\" >\r\n"
                                         "        <JournalEntryAddRq requestID=\"1\" >\r\n"
                                         "            <JournalEntryAdd>\r\n"
                                         "                <TxnDate>2024-03-05</TxnDate>\r\n"
                                         "                <Memo>A &amp; B &lt;C&gt;</Memo>\r\n"
                                         "            </JournalEntryAdd>\r\n"
                                         "        </JournalEntryAddRq>\r\n"
                                         "    </QBXMLMsgsRq>\r\n"
                                         "</QBXML>\r\n"));
    // The aggregates above are balanced, so the level is already 0 here; what this call visibly
    // does is empty the text.
    b.Init();
    EXPECT_EQ(b.GetXML(), QString());
    b.addElement(QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_EQ(b.GetXML(), QStringLiteral("<A>x</A>\r\n")); // Init also resets the level
}

TEST(XMLBuilder, EscapesValues)
{
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"Joe's", "Joe&apos;s"},
        {"plain text", "plain text"},
        {"A & B <C>", "A &amp; B &lt;C&gt;"},
        {"&amp;", "&amp;amp;"},
        {"say \"hi\"", "say \"hi\""}, // element content may hold a double quote
        {"", ""},
    };
    for (const auto& c : cases) {
        // A new builder for each row keeps the text of earlier rows out of the comparison.
        XMLBuilder b;
        b.addElement(QStringLiteral("Name"), QString::fromUtf8(c.value));
        EXPECT_EQ(b.GetXML(),
                  QStringLiteral("<Name>") + QString::fromUtf8(c.written) + QStringLiteral("</Name>\r\n"))
            << c.value;
    }
    // Between the double quotes of an attribute a double quote must be an entity.
    XMLBuilder b;
    // The two blanks between the attributes are the one that follows the first and the one that
    // precedes the second.
    b.AddAggregate(QStringLiteral("R"), {QStringLiteral("a"), QStringLiteral("b")},
                   {QStringLiteral("x\"y"), QStringLiteral("O'Neil & Co")}, 2);
    EXPECT_EQ(b.GetXML(), QStringLiteral("<R a=\"x&quot;y\"  b=\"O&apos;Neil &amp; Co\" >\r\n"));
}

TEST(XMLBuilder, LevelsAreTheCallersBusiness)
{
    // The level runs as follows: A is written at 0 and raises it to 1, Top ignores it, and E is
    // indented by four blanks. Closing A brings it to 0 and closing Z to -1, where F is written
    // without indentation. G then raises it to 0, so H stands at the margin too. A negative level
    // is thus kept and counted, not reset to 0.
    XMLBuilder b;
    b.AddAggregate(QStringLiteral("A"), {}, {}, 0); // like AddAggregateTagOnly
    b.AddTagTopLevel(QStringLiteral("Top"));        // ignores the level
    b.addElement(QStringLiteral("E"), QStringLiteral("1"));
    b.AddEndAggregate(QStringLiteral("A"));
    b.AddEndAggregate(QStringLiteral("Z")); // level -1: no indentation
    b.addElement(QStringLiteral("F"), QStringLiteral("2"));
    b.AddAggregateTagOnly(QStringLiteral("G")); // back to 0
    b.addElement(QStringLiteral("H"), QStringLiteral("3"));
    EXPECT_EQ(
        b.GetXML(),
        QStringLiteral("<A>\r\n<Top>\r\n    <E>1</E>\r\n</A>\r\n</Z>\r\n<F>2</F>\r\n<G>\r\n<H>3</H>\r\n"));

    // More attributes than names or values is refused rather than read past the lists.
    EXPECT_EQ(errorOf([&] { b.AddAggregate(QStringLiteral("X"), {QStringLiteral("a")}, {}, 1); }), 9);
}

} // namespace
} // namespace kx::common
