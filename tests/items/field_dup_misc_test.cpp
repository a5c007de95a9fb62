/*
 * Tests miscellaneous field duplication in layers: the checks that refuse a run, the tidying of
 * typed values, the lists with their codes, and then whole runs against a test database. A run
 * test puts items in with item(), fills a MiscSetRun with a selection and a map of ticked rows to
 * values, hands it to runMiscSet and reads the fields back with itemField. The last test also
 * installs the roll-back database, so that the same run leaves a set behind, which is then
 * restored over the changed item.
 */
#include "field_dup_fixture.h"
#include "items/field_dup_misc.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using items::MiscRow;

// A stored value against the wanted one: flags as flags, anything else by its text.
::testing::AssertionResult sameValue(const QVariant& stored, const QVariant& want)
{
    // A wanted flag is compared through toBool, because a database may hand a flag back as 1 or 0,
    // and the text "1" is not the text "true". Everything else goes by text, so a stored 24 agrees
    // with a wanted "24". A null and an empty text count as equal here.
    const bool same = want.typeId() == QMetaType::Bool ? stored.toBool() == want.toBool()
                                                       : stored.toString() == want.toString();
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << stored.toString().toStdString() << " is not " << want.toString().toStdString();
}

// The category is passed as its place in the list, not as its code: 0 is nothing chosen, 1 is All,
// and from 2 on the code is the place less one, so 4 stands for category 3. The other tax is
// refused for All as well as for category 1, since All takes in category 1.
TEST(FieldDupMisc, RefusalsComeInOrder)
{
    const QString cigarettes =
        QStringLiteral("Other Tax Level must be set to zero for Cigarettes (Category 1 Items).");
    const struct {
        bool otherTax, anyTicked;
        int category, priceClass;
        // Empty where the run must be let through.
        QString text;
    } cases[] = {
        {true, true, 1, 1, cigarettes}, // "All Sales Categories"
        {true, true, 2, 1, cigarettes}, // category 1
        {true, true, 4, 1, {}},         // category 3
        {true, true, 0, 1, QStringLiteral("Please select a Sales Category (or All).")},
        {false, true, 1, 1, {}},
        {false, false, 1, 1, QStringLiteral("No field selections have been checked.")},
        {false, true, 1, 0, QStringLiteral("Please select a Price Class (or All).")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(items::miscRefusal(c.otherTax, c.anyTicked, c.category, c.priceClass), c.text)
            << c.category;
}

// An entry that is no number falls back to a default that depends on the row, 1 for pack and case
// count but 0 for location, and the user is told. A number with a fraction is rounded without a
// message, halves going to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Text rows differ
// too: Size is trimmed, BrandFamily keeps its spaces.
TEST(FieldDupMisc, WholeNumberBoxesResetWhatIsNoNumber)
{
    const struct {
        MiscRow row;
        const char* typed;
        const char* left;
        const char* message;
    } cases[] = {
        {MiscRow::Pack, "ab", "1", "Non-numeric pack entry reset to '1'"},
        {MiscRow::Pack, "", "1", "Non-numeric pack entry reset to '1'"},
        {MiscRow::CaseCount, "x", "1", "Non-numeric case count entry reset to '1'"},
        {MiscRow::Location, "?", "0", "Non-numeric location entry reset to '0'"},
        {MiscRow::Location, "12.5", "12", ""},
        {MiscRow::Location, "13.5", "14", ""},
        {MiscRow::Pack, " 24 ", "24", ""},
        {MiscRow::Size, "  EACH ", "EACH", ""},
        {MiscRow::BrandFamily, " MARL ", " MARL ", ""},
    };
    for (const auto& c : cases) {
        const items::ValueLeave out = items::miscValueLeave(c.row, QString::fromLatin1(c.typed));
        EXPECT_EQ(out.text, QString::fromLatin1(c.left)) << c.typed;
        // An empty message is checked as strictly as a filled one, so a silent correction has to
        // stay silent.
        EXPECT_EQ(out.message, QString::fromLatin1(c.message)) << c.typed;
    }
}

using FieldDupMiscRun = test::FieldDupWorld;

TEST_F(FieldDupMiscRun, ListsCarryTheCodesTheyStore)
{
    w.main().insert(QStringLiteral("OtherTaxes"), {{"OT_Number", 12}, {"OT_Description", " SNUFF "}});
    // Rows already in the table would upset the count and the positions checked below.
    w.main().execute(QStringLiteral("DELETE FROM CigTotals"));
    for (int n : {0, 1, 5})
        w.main().insert(QStringLiteral("CigTotals"), {{"Cig_Number", n}, {"Cig_Description", "G"}});
    w.main().insert(QStringLiteral("Vendor"), {{"Primary_Vendor", 42}, {"V_Description", "ACME"}});
    const auto other = items::otherTaxEntries(w.main());
    EXPECT_EQ(other.front().text, QStringLiteral("0 : No Other Tax"));
    EXPECT_EQ(other.back().text, QStringLiteral("12 : SNUFF"));
    EXPECT_EQ(other.back().code, 12);
    const auto groups = items::cigTotalEntries(w.main());
    ASSERT_EQ(groups.size(), 3U);
    // The third entry sits at position 2 but carries code 5, so code that stored the position
    // would write the wrong group.
    EXPECT_EQ(groups[2].code, 5); // a gap: the entry's own number, not its position
    const auto vendors = items::miscVendorEntries(w.main());
    EXPECT_EQ(vendors.front().text, QStringLiteral("00000"));
    EXPECT_EQ(vendors.back().text, QStringLiteral("00042"));
}

// Every case gets an item of its own, found by a sort number no other case uses: case 3 has
// Sequence 103 and runs with sortFrom and sortTo both 103. That is why each run must report one
// changed item although the earlier items are still in the table. The values with apostrophes must
// come back exactly as typed.
TEST_F(FieldDupMiscRun, EachRowWritesItsFieldAsTyped)
{
    const struct {
        MiscRow row;
        QVariant value;
        // Decides where the Taxable row is written: to I_SalesTaxSelect when true, to the yes/no
        // field Taxable when false.
        bool prepaid;
        const char* field;
        QVariant stored;
    } cases[] = {
        {MiscRow::Taxable, QStringLiteral("A"), true, "I_SalesTaxSelect", QStringLiteral("A")},
        {MiscRow::Taxable, false, false, "Taxable", false},
        {MiscRow::OtherTax, 12, false, "I_Field02", 12},
        {MiscRow::CigTotal, 2, false, "cig_total", 2},
        {MiscRow::Vendor, 0, false, "Primary_Vendor", 0},
        {MiscRow::Size, QStringLiteral("O'DAY"), false, "Size", QStringLiteral("O'DAY")},
        {MiscRow::ItemMessage, QStringLiteral("Joe's 'best'"), false, "Item_Message",
         QStringLiteral("Joe's 'best'")},
        {MiscRow::BrandFamily, QString(), false, "Brand_Family", QString()},
        {MiscRow::Pack, QStringLiteral("24"), false, "Pack", 24},
        {MiscRow::Location, QStringLiteral("14"), false, "Location", 14},
        {MiscRow::Breakable, true, false, "Breakable", true},
        {MiscRow::PricebookInclude, false, false, "Pricebook_Include", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        // Where a starting value is given for the field under test, it differs from the one the
        // run must store, so a run that wrote nothing would not pass.
        item(n, "ITEM",
             {{"Sequence", 100 + n},
              {"Taxable", true},
              {"I_SalesTaxSelect", "S"},
              {"Primary_Vendor", 9},
              {"Brand_Family", "X"},
              {"Breakable", false},
              {"Pricebook_Include", true}});
        items::MiscSetRun run;
        run.selection.sortFrom = run.selection.sortTo = 100 + n;
        run.ticked[c.row] = c.value;
        run.prepaidTax = c.prepaid;
        EXPECT_EQ(items::runMiscSet(w.main(), run, context(false)).changed, 1) << n;
        EXPECT_TRUE(sameValue(test::itemField(w, n, c.field), c.stored)) << "case " << n << " " << c.field;
    }
    // Under the prepaid-tax option the yes/no field stays.
    EXPECT_EQ(test::itemField(w, 1, "Taxable").toBool(), true);
    // The reverse of the check above: item 2 ran with the option off, so its tax letter keeps the
    // starting value.
    EXPECT_EQ(test::itemField(w, 2, "I_SalesTaxSelect").toString(), QStringLiteral("S"));
}

TEST_F(FieldDupMiscRun, SectionAndLocationNarrowTheSelection)
{
    item(1, "A", {{"Section", "all"}, {"Location", 3}, {"Price1", 2.5}});
    item(2, "B", {{"Section", "B"}, {"Location", 3}, {"Price1", 2.0}});
    // Takes the entries through selectionOf, as typed conditions would go, and returns the number
    // of items changed. The count is of items selected, not of values that differ: the second call
    // reports 2 although item 1 already holds "Z" from the first.
    const auto run = [&](items::ConditionEntries e) {
        items::MiscSetRun r;
        r.selection = items::selectionOf(e);
        r.ticked[MiscRow::BrandFamily] = QStringLiteral("Z");
        return items::runMiscSet(w.main(), r, context(false)).changed;
    };
    items::ConditionEntries e;
    e.section = QStringLiteral("all"); // only "All" itself stands for every section
    EXPECT_EQ(run(e), 1);
    e = {};
    e.location = QStringLiteral("3");
    EXPECT_EQ(run(e), 2);
    // The location condition is still set, so both must hold. The typed 2.499 becomes "2.5" on
    // this screen and therefore meets item 1 at 2.5, while item 2 at 2.0 drops out.
    e.price1 = items::leaveText(items::DupScreen::Misc, items::DupBox::Price01, QStringLiteral("2.499"));
    EXPECT_EQ(run(e), 1);
}

TEST_F(FieldDupMiscRun, TheRollBackSetKeepsNineteenFieldsAndARestoreBringsBackSeventeen)
{
    installRollback();
    const db::Row before{{"Sales_Category", 3},
                         {"Price_Class", 4},
                         {"Section", "A1"},
                         {"Location", 5},
                         {"Pack", 6},
                         {"Size", "EACH"},
                         {"CaseCount", 7},
                         {"Taxable", true},
                         {"ShortOrderForm", false},
                         {"I_Field02", 8},
                         {"I_Field04", true},
                         {"I_SalesTaxSelect", "S"},
                         {"Brand_Family", "BF"},
                         {"Breakable", false},
                         {"cig_total", 1},
                         {"Section2", "V"},
                         {"Primary_Vendor", 9},
                         {"Item_Message", "OLD"},
                         {"Pricebook_Include", true}};
    item(1, "COLA", before);
    items::MiscSetRun run;
    // The values are chosen to differ from those in `before`, so a field that the restore missed
    // would show up in the last loop.
    run.ticked = {{MiscRow::Pack, QStringLiteral("12")},
                  {MiscRow::Size, QStringLiteral("CASE")},
                  {MiscRow::CaseCount, QStringLiteral("2")},
                  {MiscRow::SalesCategory, 5},
                  {MiscRow::PriceClass, 6},
                  {MiscRow::TaxableAtRegister, false},
                  {MiscRow::WebItem, true},
                  {MiscRow::Section, QStringLiteral("Z9")},
                  {MiscRow::Location, QStringLiteral("1")},
                  {MiscRow::Taxable, false},
                  {MiscRow::OtherTax, 0},
                  {MiscRow::CigTotal, 2},
                  {MiscRow::AltSection, QStringLiteral("I")},
                  {MiscRow::Breakable, true},
                  {MiscRow::BrandFamily, QStringLiteral("NEW")},
                  {MiscRow::Vendor, 0},
                  {MiscRow::ItemMessage, QStringLiteral("NEW")},
                  {MiscRow::PricebookInclude, false}};
    const auto out = items::runMiscSet(w.main(), run, context());
    EXPECT_EQ(out.kept, 1);
    auto rb = db::Database::open(rollbackPath());
    const auto set = items::rollbackSet(*rb, items::RollbackKind::Misc, out.stamp);
    ASSERT_EQ(set.size(), 1U);
    EXPECT_EQ(set[0].size(), 2 + 19); // stamp and user, then the copied fields
    EXPECT_EQ(set[0].value(QStringLiteral("Section")).toString(), QStringLiteral("A1"));
    // Lets go of the test's own handle on the roll-back file before the restore is given its path.
    rb.reset();
    // The run returns its stamp as bare digits, while the restore expects the form shown to the
    // user, hence shownStamp.
    items::restoreRollbackSet(w.main(), rollbackPath(), w.dataFolder(), items::RollbackKind::Misc,
                              items::shownStamp(out.stamp), context().now);
    for (const QString& f : before.names()) {
        // These two fields are written by the run but not brought back by the restore, so they are
        // expected to hold the new values. The other 17 names in `before` must have their old ones
        // again.
        const bool keptByRun = f == QLatin1String("Item_Message") || f == QLatin1String("Pricebook_Include");
        const QVariant want =
            keptByRun ? run.ticked.at(f == QLatin1String("Item_Message") ? MiscRow::ItemMessage
                                                                         : MiscRow::PricebookInclude)
                      : before.value(f);
        EXPECT_TRUE(sameValue(test::itemField(w, 1, f.toLatin1().constData()), want)) << f.toStdString();
    }
}

} // namespace
} // namespace kx
