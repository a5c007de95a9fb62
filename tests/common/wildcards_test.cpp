/*
 * Checks the translation of search patterns, in which * stands for any run of characters, ? for
 * one character and # for one digit. A pattern yields a LIKE text for the database and a matches
 * function that applies the exact rule to a text.
 */
#include "common/wildcards.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(Wildcards, PatternsForLikeAndTheDigitCheck)
{
    const struct {
        const char* text;
        const char* like;
        bool needsCheck;
    } cases[] = {
        {"12*", "12%", false},
        {"1#", "1_", true},
        {"A?C", "A_C", false},
        {"O'N*", "O'N%", false},
        {"50%_\\", "50\\%\\_\\\\", false},
        {"123", "123", false},
    };
    for (const auto& c : cases) {
        const WildcardPattern p = wildcardPattern(QString::fromLatin1(c.text));
        EXPECT_EQ(p.like, QString::fromLatin1(c.like)) << c.text;
        EXPECT_EQ(p.needsCheck, c.needsCheck) << c.text;
    }
}

TEST(Wildcards, MatchesAsTheSearchWindowsSayAndIgnoresCase)
{
    // A pattern must cover the whole text, so "1#" does not match "100". Percent signs and
    // parentheses are ordinary characters here.
    const struct {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"12*", "12", true},    {"12*", "12345", true},  {"12*", "312", false},    {"1#", "10", true},
        {"1#", "19", true},     {"1#", "1A", false},     {"1#", "100", false},     {"123", "123", true},
        {"123", "1234", false}, {"a?c", "ABC", true},    {"O'N*", "o'neil", true}, {"50%", "500", false},
        {"50%", "50%", true},   {"(x)*", "(x) y", true}, {"*", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardPattern(QString::fromLatin1(c.pattern)).matches(QString::fromLatin1(c.text)),
                  c.match)
            << c.pattern << " " << c.text;
    EXPECT_TRUE(hasWildcards(QStringLiteral("1#")));
    EXPECT_FALSE(hasWildcards(QStringLiteral("123")));
}

} // namespace
} // namespace kx::common
