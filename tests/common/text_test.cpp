/*
 * Runs the text helpers over tables of inputs and expected results, covering fixed-width padding,
 * implied decimals, replacements for empty values, the item check digit and character filters. The
 * helpers that take a QVariant are given null, numbers and text, because the three are handled
 * differently. Padding and the implied decimal point belong together: zeroPadLeft builds the field
 * and impliedDecimal then puts the point into it without changing its length. Where a value cannot
 * fit, the call goes through errorOf, which yields the error number and the description to
 * compare.
 */
#include "common/text.h"

#include "common_test.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// A default QVariant holds no value at all. It differs from a QVariant holding an empty QString,
// which the tables pass separately as QString().
const QVariant Null;

TEST(Text, PaddingWithBlanksNeverShortens)
{
    // Blanks around text are removed before padding, so "  AB  " at width 3 becomes "AB" plus one
    // blank. The width is a minimum: six characters at width 4 come back whole, and null at width
    // 0 still gives one blank.
    const struct {
        QVariant value;
        int width;
        const char* right;
        const char* left;
    } cases[] = {
        {Null, 0, " ", " "},
        {Null, 3, "   ", "   "},
        {QStringLiteral("  AB  "), 3, "AB ", " AB"},
        {7, 4, "7   ", "   7"},
        {12.5, 6, "12.5  ", "  12.5"},
        {QStringLiteral("ABCDEF"), 4, "ABCDEF", "ABCDEF"},
        {QStringLiteral("\tA"), 3, "\tA ", " \tA"}, // only spaces are blanks
    };
    for (const auto& c : cases) {
        const std::string value = c.value.toString().toStdString();
        EXPECT_EQ(padRight(c.value, c.width), QString::fromLatin1(c.right)) << value;
        EXPECT_EQ(padLeft(c.value, c.width), QString::fromLatin1(c.left)) << value;
    }
}

TEST(Text, ZeroPadLeft)
{
    // The sign stays in front and takes one position of the width: -42 at width 6 is the sign
    // followed by 42 padded to five digits. Text holding a negative number is treated the same
    // way. A decimal point also counts, so 0.5 at width 4 gets one zero. Null and empty text give
    // zeros alone.
    const struct {
        QVariant value;
        int width;
        const char* padded;
    } cases[] = {
        {42, 6, "000042"},
        {-42, 6, "-00042"},
        {12.5, 6, "0012.5"},
        {QStringLiteral("AB"), 4, "00AB"},
        {Null, 3, "000"},
        {QString(), 2, "00"},
        {1234567, 5, "1234567"},
        {-5, 2, "-5"},
        {0.5, 4, "00.5"},
        {QStringLiteral("-12"), 5, "-0012"},
        {QStringLiteral(" 7 "), 3, "007"},
        {QStringLiteral("007"), 2, "007"}, // text keeps its own form
        {-350.0, 6, "-00350"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zeroPadLeft(c.value, c.width), QString::fromLatin1(c.padded))
            << c.value.toString().toStdString();
}

TEST(Text, ZeroPadLeftRefusesToDropTheSign)
{
    // A positive number may run over the width, as 1234567 does at width 5 above, but a negative
    // one is refused. The limit is exact: -5 fits width 2 and fails at width 1.
    const struct {
        QVariant value;
        int width;
        const char* description;
    } cases[] = {
        {-12345, 5, "-12345 does not fit in a field of 5 characters."},
        {-5, 1, "-5 does not fit in a field of 1 character."},
        {QStringLiteral("-123"), 3, "-123 does not fit in a field of 3 characters."},
    };
    for (const auto& c : cases) {
        QString description;
        EXPECT_EQ(errorOf([&] { zeroPadLeft(c.value, c.width); }, &description), err::Overflow);
        EXPECT_EQ(description, QString::fromLatin1(c.description));
    }
}

TEST(Text, ImpliedDecimalKeepsWidthAndEveryDigit)
{
    // The last two digits become the cents. The point needs a character of its own, so one leading
    // zero is given up for it: "000001234" and "000012.34" are both nine long. With a sign, the
    // zero after the sign goes.
    const struct {
        const char* in;
        const char* out;
    } fits[] = {{"000001234", "000012.34"},
                {"-00001234", "-00012.34"},
                {"023", ".23"},
                {"-0234", "-2.34"},
                {"099999999", "999999.99"}};
    for (const auto& c : fits)
        EXPECT_EQ(impliedDecimal(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;

    // These inputs have no leading zero to give up. The length of the input, sign included, is the
    // field width, so "-1234" is a field of 5 and "-12.34" would need 6.
    const struct {
        const char* in;
        const char* description;
    } overflows[] = {
        {"123", "1.23 does not fit in a field of 3 characters."},
        {"-1234", "-12.34 does not fit in a field of 5 characters."},
        {"123456789", "1234567.89 does not fit in a field of 9 characters."},
        {"-12345678", "-123456.78 does not fit in a field of 9 characters."},
        {"12", ".12 does not fit in a field of 2 characters."},
    };
    for (const auto& c : overflows) {
        QString description;
        EXPECT_EQ(errorOf([&] { impliedDecimal(QString::fromLatin1(c.in)); }, &description), err::Overflow)
            << c.in;
        EXPECT_EQ(description, QString::fromLatin1(c.description));
    }
}

// The manufacturer files write amounts in hundredths, zero-padded to the field and given a point.
TEST(Text, AmountsThatDoNotFitAFixedFieldAreRefusedNotCut)
{
    // For 12.34 at width 9, the hundredths 1234 are padded to "000001234" and become "000012.34".
    auto field = [](double amount, int width) { return impliedDecimal(zeroPadLeft(amount * 100, width)); };
    EXPECT_EQ(field(12.34, 9), QStringLiteral("000012.34"));
    EXPECT_EQ(field(-12.34, 9), QStringLiteral("-00012.34"));
    EXPECT_EQ(field(999999.99, 9), QStringLiteral("999999.99"));
    EXPECT_EQ(field(-99999.99, 9), QStringLiteral("-99999.99"));
    // 100000000 fills all nine positions, which leaves no zero to exchange for the point.
    EXPECT_EQ(errorOf([&] { field(1000000, 9); }), err::Overflow);
    EXPECT_EQ(errorOf([&] { field(-100000, 9); }), err::Overflow);
    // -999999999 has ten characters, so zeroPadLeft already refuses it. Both steps raise the same
    // error.
    EXPECT_EQ(errorOf([&] { field(-9999999.99, 9); }), err::Overflow);
}

TEST(Text, NullAndBlankReplacements)
{
    // Null and empty text turn into one blank, while text made of blanks and the number 0 are kept
    // as they are.
    EXPECT_EQ(blankIfEmpty(Null), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(blankIfEmpty(QString()), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(blankIfEmpty(QStringLiteral("  ")), QVariant(QStringLiteral("  ")));
    EXPECT_EQ(blankIfEmpty(0), QVariant(0));
    EXPECT_EQ(starIfBlank(QStringLiteral("  ")), QVariant(QStringLiteral("*")));
    EXPECT_EQ(starIfBlank(Null), QVariant(QStringLiteral("*")));
    EXPECT_EQ(starIfBlank(QStringLiteral(" a ")), QVariant(QStringLiteral(" a ")));

    // Text that is not a number counts as null here. Numeric text is returned in its own form,
    // with its blanks, and is not converted to a number.
    EXPECT_EQ(zeroIfNull(QStringLiteral("abc")), QVariant(0));
    EXPECT_EQ(zeroIfNull(Null), QVariant(0));
    EXPECT_EQ(zeroIfNull(QStringLiteral("7")), QVariant(QStringLiteral("7")));
    EXPECT_EQ(zeroIfNull(QStringLiteral(" 5 ")), QVariant(QStringLiteral(" 5 ")));
    EXPECT_EQ(zeroIfNull(2.5), QVariant(2.5));
}

TEST(Text, RemoveFirstDash)
{
    EXPECT_EQ(removeFirstDash(QStringLiteral(" -5 ")), QVariant(QStringLiteral("5")));
    EXPECT_EQ(removeFirstDash(-5), QVariant(QStringLiteral("5")));
    // One call removes one dash, so a number with two dashes needs two calls.
    const QVariant once = removeFirstDash(QStringLiteral("555-123-4567"));
    EXPECT_EQ(once, QVariant(QStringLiteral("555123-4567")));
    EXPECT_EQ(removeFirstDash(once), QVariant(QStringLiteral("5551234567")));
    EXPECT_EQ(removeFirstDash(QStringLiteral(" 12345 ")), QVariant(QStringLiteral("12345")));
    EXPECT_TRUE(removeFirstDash(Null).isNull());
}

TEST(Text, ItemCheckDigit)
{
    // The rows agree with the Luhn scheme over six positions, doubling the first, third and fifth.
    // For 12345 this gives 2 + 2 + 6 + 4 + 1 = 15, so the sixth digit must be 5. A letter adds
    // nothing, which is why 1A0008 passes like 100008.
    const struct {
        QVariant item;
        bool valid;
    } cases[] = {
        {100008, true},
        {123455, true},
        {401000, true},
        {123456, false},
        {250007, false},
        {10000, false},  // the missing sixth position counts 0
        {1000089, true}, // characters after the sixth are ignored
        {QStringLiteral("100008"), true},
        {QStringLiteral("1A0008"), true},
        {Null, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMod10Valid(c.item), c.valid) << c.item.toString().toStdString();
}

TEST(Text, CharacterFilters)
{
    EXPECT_EQ(cutAtCarriageReturn(QStringLiteral("AB\r\nCD")), QStringLiteral("AB"));
    EXPECT_EQ(cutAtCarriageReturn(QString()), QString());
    EXPECT_EQ(cutAtCarriageReturn(Null), QString());
    EXPECT_EQ(cutAtCarriageReturn(QStringLiteral("AB\nCD")), QStringLiteral("AB\nCD"));

    // Apostrophes inside the text are doubled, but no enclosing quotes are added; the caller has
    // to supply those.
    EXPECT_EQ(sqlQuote(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(sqlQuote(QStringLiteral("O'Hara")), QStringLiteral("O''Hara"));
    EXPECT_EQ(sqlQuote(Null), QString());

    EXPECT_EQ(ampersandToAnd(QStringLiteral("A&B")), QStringLiteral("AAndB"));
    EXPECT_EQ(ampersandToAnd(Null), QString());
    EXPECT_EQ(stripApostrophes(QStringLiteral("O'Ha'ra")), QStringLiteral("OHara"));
    EXPECT_EQ(digitsOnly(QStringLiteral("(555) 123-4567")), QStringLiteral("5551234567"));
    EXPECT_EQ(commaToDot(QStringLiteral("1,5,0")), QStringLiteral("1.5.0"));
    EXPECT_EQ(trimBlanks(QStringLiteral(" \tA\t ")), QStringLiteral("\tA\t"));

    // Empty text passes, so a caller that needs a number must check for emptiness separately.
    EXPECT_TRUE(isAllDigits(QString()));
    EXPECT_TRUE(isAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("12 3")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("-1")));
}

TEST(Text, NumericKeyFilter)
{
    // The result is the key itself when it is accepted and 0 when it is dropped. Key 8 is
    // backspace and must pass, or typing could not be corrected.
    const struct {
        int key;
        int result;
    } cases[] = {{'0', '0'}, {'9', '9'}, {8, 8}, {'.', '.'}, {'-', 0}, {'a', 0}, {' ', 0}, {',', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(numericKeyFilter(c.key), c.result) << c.key;
}

} // namespace
} // namespace kx::common
