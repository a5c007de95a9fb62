/*
 * Checks the price adjustment run on three levels: parsing an entry such as "P1 10", rounding a
 * single field, and whole runs against the database. A run ticks price rows with an entry each,
 * picks items through its selection, and works by markup, gross profit or dollars. adjustRefusal
 * tells beforehand why a run cannot be done; runPriceAdjust then writes the prices, rounds the
 * fields it adjusted and may keep a roll-back set. The failure tests show that these writes stand
 * or fall together.
 */
#include "field_dup_fixture.h"
#include "items/field_dup_adjust.h"
#include "items/field_dup_markup.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::AdjustBy;
using items::PriceRow;

// The match ignores case and takes exactly two characters, so "P110" is Price1 followed by "10",
// not a price 11. The remainder is handed on untouched, with its blank or minus. P7 is no base,
// and a single "N" is too short.
TEST(FieldDupAdjust, ReservedWordsNameTheirBaseByTheFirstTwoLetters)
{
    struct Case {
        const char* entry;
        const char* field; // nullptr: no reserved word
        const char* remainder;
    };
    const Case cases[] = {
        {"p1 10", "Price1", " 10"}, {"P110", "Price1", "10"}, {"NC-5", "NetCost", "-5"},
        {"bc", "BaseCost", ""},     {"P6 1", "Price6", " 1"}, {"P7 1", nullptr, ""},
        {"10", nullptr, ""},        {"N", nullptr, ""},       {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto word = items::checkSpecial(QString::fromLatin1(c.entry));
        ASSERT_EQ(word.has_value(), c.field != nullptr) << c.entry;
        if (!word) continue;
        EXPECT_EQ(word->field, QLatin1String(c.field)) << c.entry;
        EXPECT_EQ(word->remainder, QLatin1String(c.remainder)) << c.entry;
    }
}

// Rounding up goes to the next cent, away from zero, but anything below a mill is cut off first:
// 1.2309 counts as 1.230 and stays 1.23, while 1.2344 counts as 1.234 and becomes 1.24. Otherwise
// prices and retails go to the nearest cent and the cost fields to the nearest mill, with halves
// away from zero. So 1.2344 gives 1.23 as Price1 but 1.234 as NetCost.
TEST(FieldDupAdjust, RoundingKeepsToItsRulesAndLeavesNullAlone)
{
    struct Case {
        const char* field;
        QVariant value;
        bool roundUp;
        double want;
    };
    const Case cases[] = {
        {"NetCost", 1.231, true, 1.24},    {"Price1", 1.2309, true, 1.23},
        {"Price1", 1.2344, true, 1.24},    {"Price1", 0.001, true, 0.01},
        {"Price1", 0.0009, true, 0},       {"Price1", -1.231, true, -1.24},
        {"Price1", 1.23, true, 1.23},      {"Price1", 2.345, false, 2.35},
        {"Price1", -2.345, false, -2.35},  {"Retail3", 1.005, false, 1.01},
        {"Price1", 1.2344, false, 1.23},   {"NetCost", 1.2344, false, 1.234},
        {"NetCost", 1.2345, false, 1.235}, {"Invoice_Cost", 0.0015, false, 0.002},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(items::roundedField(QString::fromLatin1(c.field), c.value, c.roundUp).toDouble(),
                         c.want)
            << c.field << " " << c.value.toDouble() << (c.roundUp ? " up" : "");
    // A null must come back as null. Comparing numbers would not show the difference, since a null
    // variant converts to 0.
    EXPECT_TRUE(items::roundedField(QStringLiteral("Invoice_Cost"), QVariant(), true).isNull());
    EXPECT_TRUE(items::roundedField(QStringLiteral("Price1"), QVariant(), false).isNull());
}

// Gives each run an item of its own, so that many cases can share one database without touching
// each other's rows.
class FieldDupAdjustRun : public test::FieldDupWorld
{
protected:
    // Number of the latest item made by runOn, and also the offset of its sort number. It stays 0
    // in tests that add their items directly.
    int m_next = 0;
    // One item of its own sort number, and a run that picks only it.
    items::PriceAdjustRun runOn(db::Row fields)
    {
        ++m_next;
        fields.set(QStringLiteral("Sequence"), 500 + m_next);
        // A pack of 1 keeps a division by pack from changing the result or being refused when a
        // case does not care about it.
        if (!fields.contains(QStringLiteral("Pack"))) fields.set(QStringLiteral("Pack"), 1);
        item(m_next, "ITEM", std::move(fields));
        items::PriceAdjustRun run;
        // From and to are equal, so the items of earlier cases stay in the table but outside this
        // run.
        run.selection.sortFrom = run.selection.sortTo = 500 + m_next;
        run.roundUp = false;
        return run;
    }
    // Reads from the item of the last runOn call, so a check on an earlier item must come before
    // the next call.
    double field(const char* name) { return test::itemField(w, m_next, name).toDouble(); }
};

// Traces one adjustment per case from base to stored value. Price rows by percent take the
// "before" amount first and the "after" amount last: markup gives (20 + 1) x 1.10 + 0.25 = 23.35,
// gross profit 21 / 0.75 + 0.25 = 28.25.
TEST_F(FieldDupAdjustRun, FieldsMoveFromTheirBase)
{
    struct Case {
        const char* what;
        db::Row item;
        PriceRow row;
        const char* entry;
        AdjustBy by;
        const char *before, *after;
        bool roundUp;
        const char* column;
        double want;
    };
    const db::Row price20{{"Price1", 20.0}};
    // The four values differ, so taking the wrong field as base gives a wrong result.
    const db::Row costs{{"NetCost", 10.0}, {"BaseCost", 8.0}, {"Price1", 3.0}, {"Price2", 4.0}};
    // Entries are rounded to cents before use, as percent too: 8 x 1.0156 = 8.1248, stored as
    // 8.125. Retail 1 by percent works on the price per unit, 24 / 12 = 2, and takes no "before"
    // amount, hence 2.2 and 2.5; by dollars it is not divided. Retail 2 treats a gross profit run
    // as markup. With a reserved word the sign stays in the entry, so NC-5 by gross profit is 10 /
    // 1.05.
    const Case cases[] = {
        {"markup, before, after", price20, PriceRow::Price1, "10", AdjustBy::Markup, "1", "0.25", false,
         "Price1", 23.35},
        {"gp, before, after", price20, PriceRow::Price1, "25", AdjustBy::GrossProfit, "1", "0.25", false,
         "Price1", 28.25},
        {"dollars ignore the amounts", price20, PriceRow::Price1, "1.5", AdjustBy::Dollars, "1", "1", false,
         "Price1", 21.5},
        {"price 1 plus 10", costs, PriceRow::Price2, "p1 10", AdjustBy::Dollars, "", "", false, "Price2", 13},
        {"copy price 1", costs, PriceRow::Price2, "P1 0", AdjustBy::Dollars, "", "", false, "Price2", 3},
        {"net cost less 5 %", costs, PriceRow::Price1, "NC-5", AdjustBy::Markup, "", "", false, "Price1",
         9.5},
        {"net cost over 1.05", costs, PriceRow::Price1, "NC-5", AdjustBy::GrossProfit, "", "", false,
         "Price1", 9.52},
        {"and rounded up", costs, PriceRow::Price1, "NC-5", AdjustBy::GrossProfit, "", "", true, "Price1",
         9.53},
        {"1.555 counts as 1.56", costs, PriceRow::Price2, "P1 1.555", AdjustBy::Dollars, "", "", false,
         "Price2", 4.56},
        {"1.555 as percent", costs, PriceRow::BaseCost, "1.555", AdjustBy::Markup, "", "", false, "BaseCost",
         8.125},
        {"base cost from price 1", costs, PriceRow::BaseCost, "P1-1", AdjustBy::Dollars, "", "", false,
         "BaseCost", 2},
        {"retail 1 by pack",
         {{"Retail1", 24.0}, {"Pack", 12}},
         PriceRow::Retail1,
         "10",
         AdjustBy::Markup,
         "5",
         "",
         false,
         "Retail1",
         2.2},
        {"retail 1 gp by pack",
         {{"Retail1", 24.0}, {"Pack", 12}},
         PriceRow::Retail1,
         "20",
         AdjustBy::GrossProfit,
         "",
         "",
         false,
         "Retail1",
         2.5},
        {"retail 1 dollars",
         {{"Retail1", 24.0}, {"Pack", 12}},
         PriceRow::Retail1,
         "1",
         AdjustBy::Dollars,
         "",
         "",
         false,
         "Retail1",
         25},
        {"retail 2 always markup",
         {{"Retail2", 10.0}},
         PriceRow::Retail2,
         "10",
         AdjustBy::GrossProfit,
         "1",
         "",
         false,
         "Retail2",
         11},
        {"unit price lowered",
         {{"Unit_Price", 0.5}},
         PriceRow::Unit,
         "-0.1",
         AdjustBy::Dollars,
         "",
         "",
         false,
         "Unit_Price",
         0.4},
        {"unit price not rounded",
         {{"Unit_Price", 0.5}},
         PriceRow::Unit,
         "1.5",
         AdjustBy::Markup,
         "",
         "",
         true,
         "Unit_Price",
         0.5075},
    };
    for (const Case& c : cases) {
        items::PriceAdjustRun run = runOn(c.item);
        run.ticked[c.row] = QString::fromLatin1(c.entry);
        run.by = c.by;
        run.before = QString::fromLatin1(c.before);
        run.after = QString::fromLatin1(c.after);
        run.roundUp = c.roundUp;
        ASSERT_FALSE(items::adjustRefusal(w.main(), run)) << c.what;
        const auto out = items::runPriceAdjust(w.main(), run, context(false));
        // Exactly one change, although the items of all the earlier cases are still in the table.
        EXPECT_EQ(out.batch.changed, 1) << c.what;
        EXPECT_NEAR(field(c.column), c.want, 1e-9) << c.what;
    }
}

// Run one ticks only retail fields and leaves Date_LastChange empty; run two ticks Net Cost and
// Price 6 and stamps it. Price 4 holds 1.2391 throughout to show that a field that was not ticked
// is not rounded either.
TEST_F(FieldDupAdjustRun, OnlyPricesStampTheDateAndOnlyAdjustedFieldsAreRounded)
{
    const db::Row fields{{"Price1", 1.0},        {"Price4", 1.2391}, {"Invoice_Cost", QVariant()},
                         {"Retail1", 2.0},       {"NetCost", 1.0},   {"Unit_Upcharge", 0.123},
                         {"Retail2", QVariant()}};
    items::PriceAdjustRun run = runOn(fields);
    run.ticked = {{PriceRow::Retail1, "0.333"}, {PriceRow::Retail2, "1"}};
    run.by = AdjustBy::Markup;
    run.roundUp = true;
    items::runPriceAdjust(w.main(), run, context(false));
    EXPECT_EQ(test::itemField(w, m_next, "Date_LastChange").toDate(), QDate());
    EXPECT_DOUBLE_EQ(field("Retail1"), 2.01) << "2 + 2 x 0.0033, up to the cent";
    EXPECT_TRUE(test::itemField(w, m_next, "Retail2").isNull()) << "no base, no value";
    EXPECT_DOUBLE_EQ(field("Price4"), 1.2391);
    EXPECT_TRUE(test::itemField(w, m_next, "Invoice_Cost").isNull());
    EXPECT_DOUBLE_EQ(field("Unit_Upcharge"), 0.123);

    // A second item with the same start values. This run keeps the default way of adjusting, which
    // adds dollars: 1.00 + 0.23 = 1.23.
    run = runOn(fields);
    run.ticked = {{PriceRow::NetCost, "0.2344"}, {PriceRow::Price6, "P1 0.001"}};
    items::runPriceAdjust(w.main(), run, context(false));
    EXPECT_EQ(test::itemField(w, m_next, "Date_LastChange").toDate(), QDate(2004, 3, 5));
    EXPECT_DOUBLE_EQ(field("NetCost"), 1.23) << "the entry counts to cents: 0.23";
    // Price 6 had no value of its own; it takes Price 1, and 0.001 adds nothing at cents.
    EXPECT_DOUBLE_EQ(field("Price6"), 1.0);
    EXPECT_DOUBLE_EQ(field("Price4"), 1.2391);
}

TEST_F(FieldDupAdjustRun, TheRollBackSetAndTheRoundedChangeAreOne)
{
    installRollback();
    item(1, "COLA", {{"Price1", 1.0}, {"Sequence", 1}});
    item(2, "COLA DIET", {{"Price1", 2.0}, {"Sequence", 2}});
    items::PriceAdjustRun run;
    run.ticked = {{PriceRow::Price1, "0.3333"}};
    run.selection.price1 = 1.0; // the run moves it out of this condition; it is rounded all the same
    run.roundUp = false;
    const auto out = items::runPriceAdjust(w.main(), run, context());
    // One item kept and the same one rounded. Selecting again by Price1 = 1.0 after the change
    // would find nothing, so the set has to be fixed before prices move.
    EXPECT_EQ(out.batch.kept, 1);
    EXPECT_EQ(out.rounded, 1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.33);
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Price1").toDouble(), 2.0);

    // A price of mills, so that the rounding pass has a row to write (it writes no row that holds its
    // rounded prices already).
    w.main().execute(QStringLiteral("UPDATE Inventory SET Price1 = 1.335 WHERE Item_Number = 1"));
    // The condition looks at the price before each write. The adjustment starts from 1.335 and
    // passes; the rounding pass then finds 1.335 + 0.33 = 1.665 and fails.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Price1 > 1.5"));
    run.selection.price1 = 1.335;
    EXPECT_THROW(items::runPriceAdjust(w.main(), run, context()), Error) << "the rounding pass fails";
    // The adjustment that had already succeeded is undone as well, and the one roll-back row left
    // is that of the first run.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.335);
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 1);
}

// A reserved word needs a number after it; "P1 0" is the way to copy a price. A gross profit of
// 100 % would divide by zero, and 99.995 is refused too because it counts as 100.00 at cents.
TEST_F(FieldDupAdjustRun, EntriesThatGiveNoPriceAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        PriceRow row;
        const char* entry;
        AdjustBy by;
        const char* text;
    };
    const Case cases[] = {
        {PriceRow::Price2, "P1", AdjustBy::Dollars, "Invalid 'Price 2' Entry"},
        {PriceRow::BaseCost, "BC", AdjustBy::Markup, "Invalid 'Base Cost' Entry"},
        {PriceRow::NetCost, "", AdjustBy::Dollars, "Invalid 'Net Cost' Entry"},
        {PriceRow::MfgCost, "abc", AdjustBy::Dollars, "Invalid 'MFG Cost' Entry"},
        {PriceRow::Price1, "100", AdjustBy::GrossProfit, "Invalid 'Price 1' Entry"},
        {PriceRow::Price6, "NC 120", AdjustBy::GrossProfit, "Invalid 'Price 6' Entry"},
        {PriceRow::Retail1, "99.995", AdjustBy::GrossProfit, "Invalid 'Retail 1' Entry"},
    };
    for (const Case& c : cases) {
        items::PriceAdjustRun run = runOn({{"Price1", 1.0}, {"Price3", 7.0}});
        // Price 3 has a valid entry, so its unchanged 7.0 shows that one bad entry stops the whole
        // run and not just its own row.
        run.ticked = {{PriceRow::Price3, "1"}, {c.row, QString::fromLatin1(c.entry)}};
        run.by = c.by;
        const auto refused = items::adjustRefusal(w.main(), run);
        ASSERT_TRUE(refused) << c.text;
        EXPECT_EQ(refused->text, QLatin1String(c.text));
        EXPECT_EQ(refused->row, c.row);
        // The run refuses by itself as well, so a caller that skips adjustRefusal still writes
        // nothing.
        EXPECT_THROW(items::runPriceAdjust(w.main(), run, context(false)), Error);
        EXPECT_DOUBLE_EQ(field("Price3"), 7.0) << c.text;
    }
    items::PriceAdjustRun run = runOn({{"Price1", 1.0}});
    run.ticked = {{PriceRow::Price1, "99"}};
    run.by = AdjustBy::GrossProfit;
    EXPECT_FALSE(items::adjustRefusal(w.main(), run)) << "a margin below 100 % is a price";
}

// A pack of 0 and a missing pack count alike. WATER has a pack of 6 and is not named, but the run
// is refused as a whole.
TEST_F(FieldDupAdjustRun, RetailByAPackOfNoneIsRefusedNamingTheItems)
{
    item(1, "COLA", {{"Pack", 0}, {"Retail1", 1.0}});
    item(2, "WATER", {{"Pack", 6}, {"Retail1", 1.0}});
    item(3, "JUICE", {{"Pack", QVariant()}, {"Retail1", 1.0}});
    items::PriceAdjustRun run;
    run.ticked = {{PriceRow::Retail1, "10"}};
    run.by = AdjustBy::Markup;
    const auto refused = items::adjustRefusal(w.main(), run);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, QStringLiteral("Retail 1 cannot be divided by a pack of 0. These selected items "
                                            "have no pack:\r\n1 COLA\r\n3 JUICE"));
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Retail1").toDouble(), 1.0);
    // Without the division the pack no longer matters, so the same items pass.
    run.retailByPack = false;
    EXPECT_FALSE(items::adjustRefusal(w.main(), run));
    run.retailByPack = true;
    run.by = AdjustBy::Dollars;
    EXPECT_FALSE(items::adjustRefusal(w.main(), run)) << "dollars are never divided";
}

TEST_F(FieldDupAdjustRun, LettersInRetailTwoEndTheRunWithNothingWritten)
{
    installRollback();
    items::PriceAdjustRun run = runOn({{"Price1", 1.0}, {"Retail2", 1.0}});
    run.ticked = {{PriceRow::Price1, "1"}, {PriceRow::Retail2, "abc"}};
    // Letters are refused beforehand in MFG Cost, but in Retail 2 they surface only during the
    // run, as a type mismatch.
    EXPECT_FALSE(items::adjustRefusal(w.main(), run));
    // Caught by hand because the error's number is checked, not only its type.
    try {
        items::runPriceAdjust(w.main(), run, context());
        ADD_FAILURE() << "the run went on";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    // Price 1 had a valid entry, yet it is unchanged and no roll-back set remains.
    EXPECT_DOUBLE_EQ(field("Price1"), 1.0);
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 0);
}

} // namespace
} // namespace kx
