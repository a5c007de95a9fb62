/*
 * Checks the formula evaluator through three entries: the free evaluate(), a parsed Formula
 * evaluated with values, and a Sheet that hands out parsed formulas. Two kinds of failure are kept
 * apart throughout: a formula that cannot be parsed throws Error, while one that parses but has no
 * result yields a value such as #DIV/0!. The tables mostly compare the displayed text; the tests
 * of large multiples and of variables compare the number itself, because text stops at 15 digits.
 */
#include "platform/sheet/sheet.h"

#include "platform/error.h"

#include <gtest/gtest.h>

namespace kx::sheet
{
namespace
{

// The text is matched literally, so a logical has to be written TRUE or FALSE, and a number as at
// most 15 significant digits: 1/3 is 0.333333333333333.
struct Case {
    const char* formula;
    const char* shown; // the cell's value as text
};

// The try block sits inside the loop, so a formula that is rejected is reported by name and the
// rows after it still run.
void expectAll(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(evaluate(QString::fromLatin1(c.formula)).text().toStdString(), c.shown) << c.formula;
        } catch (const Error& e) {
            ADD_FAILURE() << c.formula << " rejected: " << e.description().toStdString();
        }
    }
}

TEST(Sheet, OperatorsAndPrecedence)
{
    // A sign binds tighter than the power, so -2^2 is (-2)^2 = 4, but a binary minus does not:
    // 2-2^2 = -2. In 2--2^2 the second minus is a sign, giving 2-4 = -2. Powers group from the
    // left: 2^3^2 is 8^2 = 64.
    expectAll({{"1+2*3", "7"},
               {"(1+2)*3", "9"},
               {"10--1", "11"},
               {"10---1", "9"},
               {"-2^2", "4"},
               {"2^-1", "0.5"},
               {"2-2^2", "-2"},
               {"2--2^2", "-2"},
               {"2^3^2", "64"},
               {"+5", "5"},
               {"50%", "0.5"},
               {"-50%*2", "-1"},
               {"10/4", "2.5"},
               {" 1 +\t2 ", "3"},
               {".5+1.", "1.5"},
               {"1E3+1.5E-2", "1000.015"},
               {"12.5*1.1", "13.75"},
               {"0.1+0.2", "0.3"},
               {"1/3", "0.333333333333333"}});
}

TEST(Sheet, ComparisonsAndLogic)
{
    // A logical ranks above every number in a comparison, hence TRUE>99, and 1<2<3 becomes TRUE<3,
    // which is FALSE. In arithmetic TRUE counts as 1. IF passes on no error from the branch it
    // does not choose, an argument left empty counts as 0, and a missing third argument gives
    // FALSE.
    expectAll({{"1<2", "TRUE"},
               {"2<=1", "FALSE"},
               {"1<>1", "FALSE"},
               {"0.1+0.2=0.3", "TRUE"},
               {"1+2>=3", "TRUE"},
               {"TRUE>99", "TRUE"},
               {"FALSE<TRUE", "TRUE"},
               {"TRUE+1", "2"},
               {"-TRUE", "-1"},
               {"1<2<3", "FALSE"},
               {"true()", "TRUE"},
               {"IF(5>3,1,2)", "1"},
               {"IF(0,1,2)", "2"},
               {"IF(FALSE,1)", "FALSE"},
               {"IF(TRUE,)", "0"},
               {"IF(1,2,1/0)", "2"},
               {"AND(1,TRUE,2>1)", "TRUE"},
               {"AND(1,0)", "FALSE"},
               {"OR(0,FALSE,3)", "TRUE"},
               {"NOT(0)", "TRUE"}});
}

TEST(Sheet, FunctionsRoundOnFifteenDigits)
{
    // Rounding has to work on the 15-digit decimal, not on the raw double: 1.005 is stored
    // slightly below itself and would round to 1, and 4.35*100 comes out just under 435, which INT
    // would cut to 434. ROUNDUP goes away from zero. CEILING(-2.5,2) goes up to -2, whereas a
    // negative step turns it away from zero, to -4. MOD takes the sign of its divisor.
    expectAll({{"ROUND(1.005,2)", "1.01"},
               {"ROUND(2.675,2)", "2.68"},
               {"ROUND(-1.005,2)", "-1.01"},
               {"ROUND(0.285,2)", "0.29"},
               {"ROUND(1234.5,-2)", "1200"},
               {"ROUND(1250,-2)", "1300"},
               {"ROUND(1.2345,2.9)", "1.23"},
               {"ROUND(0.004,2)", "0"},
               {"ROUND(0.005,2)", "0.01"},
               {"ROUND(12.5,0)", "13"},
               {"ROUND(4.35*100,0)", "435"},
               {"ROUND(1.5,20)", "1.5"},
               {"ROUND(5,-400)", "0"},
               {"ROUNDUP(1.001,2)", "1.01"},
               {"ROUNDUP(-1.001,2)", "-1.01"},
               {"ROUNDUP(1.10,2)", "1.1"},
               {"ROUNDDOWN(1.999,2)", "1.99"},
               {"ROUNDDOWN(-1.999,2)", "-1.99"},
               {"TRUNC(-4.7)", "-4"},
               {"TRUNC(4.35*100)", "435"},
               {"INT(4.7)", "4"},
               {"INT(-4.2)", "-5"},
               {"INT(4.35*100)", "435"},
               {"ABS(-3)", "3"},
               {"MIN(3,1,2)", "1"},
               {"MAX(3,TRUE,-2)", "3"},
               {"MAX(-3,)", "0"},
               {"SUM(1,2,3)", "6"},
               {"CEILING(2.5,1)", "3"},
               {"CEILING(4.31,0.05)", "4.35"},
               {"CEILING(4.35,0.05)", "4.35"},
               {"CEILING(-2.5,2)", "-2"},
               {"CEILING(-2.5,-2)", "-4"},
               {"CEILING(5,0)", "0"},
               {"FLOOR(2.5,1)", "2"},
               {"FLOOR(4.39,0.05)", "4.35"},
               {"FLOOR(-2.5,-2)", "-2"},
               {"FLOOR(-2.5,2)", "-4"},
               {"MROUND(10,3)", "9"},
               {"MROUND(1.3,0.2)", "1.4"},
               {"MROUND(-10,-3)", "-9"},
               {"MROUND(6.05,0.1)", "6.1"},
               {"MOD(3,2)", "1"},
               {"MOD(-3,2)", "1"},
               {"MOD(3,-2)", "-1"},
               {"MOD(5.3,1)", "0.3"},
               {"MOD(0.3,0.1)", "0"},
               {"SIGN(-2)", "-1"},
               {"SQRT(16)", "4"},
               {"POWER(2,10)", "1024"},
               {"round(max(10,12.345)*1.1,2)", "13.58"}});
}

TEST(Sheet, Average)
{
    // An empty argument adds 0 and is still counted, so AVERAGE(1,) is 1/2. Two values of 1E308
    // have an average that fits a double, but their sum does not, hence #NUM!.
    expectAll({{"AVERAGE(1,2,4)", "2.33333333333333"},
               {"AVERAGE(-3)", "-3"},
               {"AVERAGE(1,)", "0.5"},
               {"AVERAGE(TRUE,3)", "2"},
               {"average(2,1/0)", "#DIV/0!"},
               {"AVERAGE(1E308,1E308)", "#NUM!"},
               {"ROUND(AVERAGE(10.005,10.005),2)", "10.01"}});
    // With no arguments the formula is refused outright instead of giving #DIV/0!.
    EXPECT_THROW(evaluate(u"AVERAGE()"), Error);
}

// Once the count of steps passes 15 digits the results are exact or #NUM!, never a rounded count.
TEST(Sheet, MultiplesAreExactOrNum)
{
    // Works as a mark only while no row expects a real result of -1.
    const double num = -1; // #NUM!
    // Above 2^53, about 9.007E15, doubles lie 2 or more apart. 1E16 leaves 4 when divided by 7, so
    // FLOOR gives 1E16-4, which is a double, while CEILING would need the odd 1E16+3. In the last
    // rows 99999999999999.9/0.7 is 142857142857142.71, which 15 digits round up to ...143; that
    // many steps would overshoot the number, so the count must drop back to ...142.
    const struct {
        const char* formula;
        double value;
    } cases[] = {
        {"MOD(1E16,7)", 4},
        {"MOD(-1E16,7)", 3},
        {"MOD(1E16,-7)", -3},
        {"MOD(123456789012345678,10)", num}, // its 15 digits do not hold it
        {"MOD(2^60,7)", num},
        {"MOD(1E300,1E-300)", num},
        {"MOD(1E16,0.3)", num},
        {"CEILING(2^60,7)", num},
        {"CEILING(1E16,7)", num}, // 1E16+3 is no double
        {"FLOOR(1E16,7)", 9999999999999996},
        {"FLOOR(1E16,8)", 1e16},
        {"FLOOR(-1E16,7)", num},
        {"CEILING(-1E16,-8)", -1e16},
        {"MROUND(9E15,7)", 9000000000000002},
        {"MROUND(-9E15,-7)", -9000000000000002},
        {"MROUND(1E16,3)", num}, // 1E16-1 is no double
        {"CEILING(9E15,7)", 9000000000000002},
        {"MOD(9E15,7)", 5},
        {"CEILING(1E15,3)", 1000000000000002},
        {"MOD(1E15,3)", 1},
        // A fraction of a step that the quotient's 15 digits lose is put right.
        {"FLOOR(99999999999999.9,0.7)", 99999999999999.4},
        {"CEILING(-99999999999999.9,0.7)", -99999999999999.4},
    };
    for (const auto& c : cases) {
        const Value v = evaluate(QString::fromLatin1(c.formula));
        if (c.value == num) {
            EXPECT_EQ(v.text(), QStringLiteral("#NUM!")) << c.formula;
        } else {
            ASSERT_TRUE(v.isNumber()) << c.formula << ": " << v.text().toStdString();
            // Compared as doubles, since 9999999999999996 has 16 digits and its text could not
            // show the last one.
            EXPECT_EQ(v.number, c.value) << c.formula;
        }
    }
}

TEST(Sheet, ErrorValuesArePassedOn)
{
    // The leftmost error wins: 1/0+PACK gives #DIV/0! and PACK+1/0 gives #NAME?. AND looks at its
    // later arguments even after a FALSE, and comparing two errors gives the error, not TRUE.
    // Unknown names and functions, A1 included, still parse and fail only as values.
    expectAll({{"1/0", "#DIV/0!"},
               {"0^-1", "#DIV/0!"},
               {"MOD(1,0)", "#DIV/0!"},
               {"FLOOR(1,0)", "#DIV/0!"},
               {"0^0", "#NUM!"},
               {"(-8)^(1/3)", "#NUM!"},
               {"1E308*10", "#NUM!"},
               {"SQRT(-1)", "#NUM!"},
               {"CEILING(2.5,-1)", "#NUM!"},
               {"FLOOR(2.5,-1)", "#NUM!"},
               {"MROUND(5,-2)", "#NUM!"},
               {"ROUNDUP(5,-400)", "#NUM!"},
               {"PACK*2", "#NAME?"},
               {"A1+1", "#NAME?"},
               {"NOSUCH(1)", "#NAME?"},
               {"ROUNDDO12.5N(11,2)", "#NAME?"},
               {"PO12.5ER(2,3)", "#NAME?"},
               {"1/0+PACK", "#DIV/0!"},
               {"PACK+1/0", "#NAME?"},
               {"ROUND(1/0,2)", "#DIV/0!"},
               {"MAX(1,2,PACK)", "#NAME?"},
               {"IF(1/0,1,2)", "#DIV/0!"},
               {"AND(FALSE,1/0)", "#DIV/0!"},
               {"-(1/0)", "#DIV/0!"},
               {"1/0=1/0", "#DIV/0!"}});
}

TEST(Sheet, RejectsWhatTheSpreadsheetWouldNotTake)
{
    for (const char* formula : {"",
                                "1+",
                                "(1",
                                "1)",
                                "1 2",
                                "*2",
                                "ROUND(1.5)",
                                "ROUND(1,2,3)",
                                "IF(1)",
                                "MIN()",
                                "TRUE(1)",
                                "10(2)",
                                "ROUNDDO-1N(11,2)",
                                "1E999",
                                ".",
                                "1..2",
                                "=5",
                                "1,5",
                                "\"a\"",
                                "1&2",
                                "A1:B2",
                                "ROUND (1,2)",
                                "2.5E",
                                "MAX(1;2)"}) {
        // Stays 0 when nothing is thrown, so a formula wrongly accepted shows up as a mismatch
        // below.
        int number = 0;
        try {
            evaluate(QString::fromLatin1(formula));
        } catch (const Error& e) {
            number = e.number();
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(number, FormulaRejected) << formula;
    }
    // Deep nesting is refused rather than allowed to exhaust the stack.
    EXPECT_THROW(evaluate(QString(500, QLatin1Char('(')) + QLatin1Char('1') + QString(500, QLatin1Char(')'))),
                 Error);
    // Signs nest just as parentheses do, so a long run of them needs the same limit.
    EXPECT_THROW(evaluate(QString(500, QLatin1Char('-')) + QLatin1Char('1')), Error);
    // Length is limited as well, even without nesting: 5000 additions are refused, while 2000 must
    // still work and give 2001.
    EXPECT_THROW(evaluate(QStringLiteral("1+").repeated(5000) + QLatin1Char('1')), Error);
    EXPECT_EQ(evaluate(QStringLiteral("1+").repeated(2000) + QLatin1Char('1')).text(),
              QStringLiteral("2001"));
}

TEST(Sheet, VariablesAreReadAtEachEvaluation)
{
    // Values are matched to names by position in this list, not by their order in the formula, and
    // names match in either letter case. The first set means NET=1, COST=10, W=0.25, so
    // ROUND(11+0.25,2)-1 = 10.25; the second gives 22+1 = 23.
    const Formula f = Formula::parse(u"ROUND(cost*1.1+W,2)-net",
                                     {QStringLiteral("NET"), QStringLiteral("COST"), QStringLiteral("W")});
    const double first[] = {1, 10, 0.25};
    const double second[] = {-1, 20, 0};
    EXPECT_EQ(f.evaluate(first).number, 10.25);
    EXPECT_EQ(f.evaluate(second).number, 23);
    // Without values the variables are undefined names, not zeros.
    EXPECT_EQ(f.evaluate().text(), QStringLiteral("#NAME?"));
    // A name that is not one of the variables is an undefined name.
    EXPECT_EQ(Formula::parse(u"PRICE+1", {QStringLiteral("NET")}).evaluate(first).text(),
              QStringLiteral("#NAME?"));
}

TEST(Sheet, KeepsParsedFormulasAndRejectionsByText)
{
    Sheet sheet;
    const QStringList vars{QStringLiteral("X")};
    const auto a = sheet.formula(QStringLiteral("X*2"), vars);
    const double x[] = {4};
    // The same text under another variable list must not get the formula kept for X, nor push it
    // out, as the next check shows.
    EXPECT_EQ(sheet.formula(QStringLiteral("X*2"), {})->evaluate(x).text(), QStringLiteral("#NAME?"));
    // Compares the handles themselves: asking again has to return the same parsed formula, not an
    // equal copy.
    EXPECT_EQ(a, sheet.formula(QStringLiteral("X*2"), vars));
    EXPECT_EQ(a->evaluate(x).number, 8);
    // The second pass asks for a text already rejected once; it must throw the same error again
    // and not return an empty result.
    for (int i = 0; i < 2; ++i) {
        try {
            sheet.formula(QStringLiteral("X*"), vars);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), FormulaRejected);
        }
    }
}

} // namespace
} // namespace kx::sheet
