/*
 * Tests the item grid from its column layout to saved edits. The column tests call the layout
 * functions directly; the two fixtures put a QuickGridModel over a test database, one to check
 * which items are read and in what order, the other to check what an edit writes. An edit enters
 * through setData, passes the entry rules, may run the pricing formulas, and is then written at
 * once, so these tests read the result back from the database and not only from the model. Column
 * numbers in the tests are positions in quickGridColumns().
 */
#include "items/quick_grid.h"
#include "items_fixture.h"
#include "platform/sheet/sheet.h"
#include "support/builders.h"

#include <gtest/gtest.h>

namespace kx
{
namespace
{
using items::QuickGridModel;

QString gridText(const char* s)
{
    return QString::fromLatin1(s);
}

// Pins positions as well as captions, because columns are addressed by number elsewhere, as with
// 15 for Base Cost in the edit tests. The trailing blanks belong to the captions.
TEST(QuickGridColumns, FiftySixInTheirOrderWithTheirCaptions)
{
    const auto& columns = items::quickGridColumns();
    ASSERT_EQ(columns.size(), 56u);
    EXPECT_EQ(columns[0].caption, QStringLiteral("Item #"));
    EXPECT_EQ(columns[10].caption, QStringLiteral("Price 2  "));
    EXPECT_EQ(columns[15].caption, QStringLiteral("Base Cost "));
    EXPECT_EQ(columns[29].caption, QStringLiteral("Other Tax Level"));
    EXPECT_EQ(columns[55].caption, QStringLiteral("Points End"));
    for (int locked : {0, 3, 18, 43, 52})
        EXPECT_TRUE(columns[locked].locked) << locked;
    EXPECT_TRUE(columns[1].hidden);
}

// Works out hidden columns from the user's flags, one character per column with '0' hiding it, and
// from the settings, which can overrule a flag.
TEST(QuickGridColumns, FlagsAndOptionsDecideWhatStartsHidden)
{
    // Lists the hidden positions in ascending order, so a case can be compared as a whole and a
    // column hidden by mistake shows up.
    auto hiddenOf = [](const items::QuickGridLayout& l) {
        QList<int> out;
        for (int i = 0; i < items::quickGridColumnCount; ++i)
            if (l.hidden[i]) out << i;
        return out;
    };
    Settings s;
    // Twenty characters are too few for the flags to be applied: all are '0', yet only the columns
    // hidden by default are hidden. The next case has 21, and its leading '0' does hide column 0.
    EXPECT_EQ(hiddenOf(items::quickGridLayout(s, QString(20, QLatin1Char('0')))), (QList<int>{1, 18, 38}));
    EXPECT_EQ(hiddenOf(items::quickGridLayout(s, QStringLiteral("0") + QString(20, QLatin1Char('1')))),
              (QList<int>{0, 1, 18, 38}));
    // These settings show columns 1, 18 and 38, which were hidden before, and hide 39 instead.
    s.useAvgCost = true;
    s.altItemNumbers = true;
    s.miPrepaidTaxSelect = true;
    // A flag on "AVG Cost" gives way to average costing.
    QString flags(21, QLatin1Char('1'));
    flags[18] = QLatin1Char('0');
    EXPECT_EQ(hiddenOf(items::quickGridLayout(s, flags)), (QList<int>{39}));

    // Under this option the six price columns from position 9 to 14 turn into "Markup 1" to
    // "Markup 6" with a number format. Position 15 is checked to show that the renaming stops
    // there.
    s.settingsPricingOption = QStringLiteral("MUB");
    const auto markup = items::quickGridLayout(s, {});
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(markup.captions[9 + i], QStringLiteral("Markup %1").arg(i + 1));
        EXPECT_EQ(markup.formats[9 + i], QStringLiteral("Standard"));
    }
    EXPECT_EQ(markup.captions[15], QStringLiteral("Base Cost "));
}

// A missing file gives no list at all, which differs from a list of zeros. Commas and line ends
// both separate entries, and "x" is skipped without leaving a gap, so 10 lands in the second place
// and unused places are 0.
TEST(QuickGridColumns, PricingColumnsFile)
{
    test::TestWorld w;
    EXPECT_FALSE(items::readPricingColumns(w.dataFolder()));
    w.touch(QStringLiteral("PRICINGCOLUMNS.TXT"), QStringLiteral("9,x,10\r\n15"));
    const auto list = items::readPricingColumns(w.dataFolder());
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[0], 9);
    EXPECT_EQ((*list)[1], 10);
    EXPECT_EQ((*list)[2], 15);
    EXPECT_EQ((*list)[3], 0);
    // Offers 32 numbers; the last one kept is 31, so the surplus is dropped and not treated as an
    // error.
    QStringList many;
    for (int i = 1; i <= 32; ++i)
        many << QString::number(i);
    w.touch(QStringLiteral("PRICINGCOLUMNS.TXT"), many.join(QLatin1Char(',')));
    EXPECT_EQ(items::readPricingColumns(w.dataFolder())->back(), 31);
}

// Items in several categories and classes; the model reads them with the grid's statement.
class QuickGridData : public ::testing::Test
{
protected:
    // Items 1, 2, 3 and 7 are the ones a selection can return. Items 4, 5 and 6 are each left out
    // for one reason: category 13, class 0 and null class.
    void SetUp() override
    {
        // Takes the additional fields by value, so adding category and class changes only this
        // call's copy.
        auto item = [&](int n, const char* description, int cat, const QVariant& cls, db::Row more = {}) {
            more.set(QStringLiteral("Sales_Category"), cat);
            more.set(QStringLiteral("Price_Class"), cls);
            test::addItem(w.main(), n, gridText(description), more);
        };
        item(1, "ZIPPO", 2, 5, {{QStringLiteral("Price2"), 3.0}, {QStringLiteral("Sequence"), 3}});
        item(2, "O'HENRY BAR", 2, 1, {{QStringLiteral("Price2"), 1.0}, {QStringLiteral("Sequence"), 1}});
        item(3, "o'henry king", 3, 2, {{QStringLiteral("Price2"), 2.0}, {QStringLiteral("Sequence"), 2}});
        item(4, "SUPPLIES", 13, 5);
        item(5, "NO CLASS", 2, 0);
        item(6, "NULL CLASS", 2, QVariant());
        item(7, "APPLE", 2, 5,
             {{QStringLiteral("Price2"), 3.0},
              {QStringLiteral("Primary_Vendor"), 42},
              {QStringLiteral("Sequence"), 0}});
        // Gives ZIPPO a promotion text, which the batch test later looks for in column 3 of the
        // last row.
        w.main().insert(
            QStringLiteral("Inventory_Promotion"),
            {{QStringLiteral("Item_Number"), 1}, {QStringLiteral("Promotion"), QStringLiteral("2 FOR 1")}});
    }

    // Loads a selection and returns the item numbers in row order. fetchAll is needed because load
    // brings in only the first batch, and rowCount covers just the rows fetched so far.
    QStringList numbers(const items::QuickGridSelection& s, const QString& order)
    {
        model.load(s, order);
        model.fetchAll();
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << QString::number(model.itemNumberAt(r));
        return out;
    }

    // Declared before the model, which is built from its database; members are destroyed in
    // reverse order, so the database outlives the model.
    test::TestWorld w;
    QuickGridModel model{w.main(), w.ui};
};

TEST_F(QuickGridData, SelectionAndSortComeFromBoundValues)
{
    using items::QuickGridSort;
    // Alphabetic order ignores case: APPLE, O'HENRY BAR, o'henry king, ZIPPO.
    const QString alpha = items::quickGridOrder(QuickGridSort::Alphabetic, std::nullopt);
    items::QuickGridSelection all;
    EXPECT_EQ(numbers(all, alpha).join(','), QStringLiteral("7,2,3,1"))
        << "no category 13, no class 0 or null";
    EXPECT_EQ(numbers(all, items::quickGridOrder(QuickGridSort::SortNumber, std::nullopt)).join(','),
              QStringLiteral("7,2,3,1"));
    // "by Column Select" on "Price 2  " sorts by Price2, then description.
    EXPECT_EQ(numbers(all, items::quickGridOrder(QuickGridSort::Column, 10)).join(','),
              QStringLiteral("2,3,7,1"));
    // Sorting by column with no column chosen falls back to the alphabetic result.
    EXPECT_EQ(numbers(all, items::quickGridOrder(QuickGridSort::Column, std::nullopt)).join(','),
              QStringLiteral("7,2,3,1"));

    items::QuickGridSelection s;
    // The apostrophe would end a string literal if the text were pasted into the SQL; as a bound
    // value it is ordinary text.
    s.descriptionStart = QStringLiteral("o'h");
    EXPECT_EQ(numbers(s, alpha).join(','), QStringLiteral("2,3")) << "apostrophe, any case";
    // A lone asterisk places no limit on the description, so all four items come back.
    s.descriptionStart = QStringLiteral("*");
    EXPECT_EQ(numbers(s, alpha).size(), 4);
    s = {};
    // Both ends of the class range are set to 5. Item 4 has class 5 as well but stays out because
    // of its category.
    s.class1 = s.class2 = 5;
    EXPECT_EQ(numbers(s, alpha).join(','), QStringLiteral("7,1"));
    s = {};
    s.vendor = 42;
    EXPECT_EQ(numbers(s, alpha).join(','), QStringLiteral("7"));
    s = {};
    s.cat1 = s.cat2 = 3;
    EXPECT_EQ(numbers(s, alpha).join(','), QStringLiteral("3"));
}

// 600 added items and the four eligible ones from SetUp make 604. The count right after load must
// be lower, which proves that rows arrive in portions, and canFetchMore must turn false once all
// are in.
TEST_F(QuickGridData, RowsComeInBatchesAsTheViewAsks)
{
    for (int n = 100; n < 700; ++n)
        test::addItem(w.main(), n, QStringLiteral("ITEM %1").arg(n),
                      {{QStringLiteral("Sales_Category"), 1}, {QStringLiteral("Price_Class"), 1}});
    model.load({}, items::quickGridOrder(items::QuickGridSort::Alphabetic, std::nullopt));
    EXPECT_LT(model.rowCount(), 604);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchAll();
    EXPECT_EQ(model.rowCount(), 604);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.data(model.index(603, 3)).toString(), QStringLiteral("2 FOR 1")) << "ZIPPO is last";
}

// The model over one item, with formula pricing as a test sets it.
class QuickGridEdit : public ::testing::Test
{
protected:
    // Fills the fields the formulas start from with distinct costs, so an unwanted recalculation
    // shows as a changed value.
    void SetUp() override
    {
        test::addItem(w.main(), 7, QStringLiteral("WIDGET"),
                      {{QStringLiteral("Sales_Category"), 2},
                       {QStringLiteral("Price_Class"), 1},
                       {QStringLiteral("BaseCost"), 4.0},
                       {QStringLiteral("NetCost"), 5.0},
                       {QStringLiteral("Price1"), 2.0},
                       {QStringLiteral("Price3"), 2.0},
                       {QStringLiteral("I_Field02"), 3}});
        model.setOtherTaxLevels({QStringLiteral("0"), QStringLiteral("3")});
        // A fixed day makes the stamped date predictable.
        model.setToday([] { return QDate(2026, 12, 19); });
        // The model asks for the pricing through this function instead of holding a copy from
        // SetUp, so a test can change formulas after the model is loaded and still have them used.
        model.setPricingSource([this] { return pricing; });
        // Pricing only points to the sheet, which therefore has to live as long as the fixture.
        pricing.sheet = &sheet;
        model.load({}, items::quickGridOrder(items::QuickGridSort::Alphabetic, std::nullopt));
        // The tests edit row 0 without checking, so SetUp insists that it exists.
        ASSERT_EQ(model.rowCount(), 1);
    }

    // Edits the way a view does, through setData, and returns its result. That result is true for
    // an entry refused by a rule and false when the write itself fails.
    bool type(int column, const char* text) { return model.setData(model.index(0, column), gridText(text)); }
    // Reads from the database, so a value that changed only in the model does not pass.
    QVariant field(const char* name) { return test::itemField(w, 7, name); }

    test::TestWorld w;
    QuickGridModel model{w.main(), w.ui};
    sheet::Sheet sheet;
    items::QuickGridPricing pricing;
};

// Cat 1 is refused because of the item's tax level. The entry counts as handled, so setData
// returns true, but both the stored category and the saved cell value stay 2.
TEST_F(QuickGridEdit, ARefusedEntryIsToldAndTheFieldKeepsItsValue)
{
    EXPECT_TRUE(type(4, "1"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Other Tax Level must first be set to 'Zero' for Cigarette Items."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(field("Sales_Category").toInt(), 2);
    EXPECT_EQ(model.savedCellValue().toInt(), 2);
}

TEST_F(QuickGridEdit, AcceptedEntriesAreSavedAtOnceAndAPriceChangeStampsTheDate)
{
    // Column 11 is Price 3, going from 2 to 0: zero is a valid price and differs from the old
    // amount, so the date is stamped.
    EXPECT_TRUE(type(11, "$0"));
    EXPECT_DOUBLE_EQ(field("Price3").toDouble(), 0);
    EXPECT_EQ(field("Date_LastChange").toString().left(10), QStringLiteral("2026-12-19"));
    // The date column is locked for typing, yet the model must show the new stamp without a
    // reload.
    EXPECT_EQ(model.data(model.index(0, 43)).toString(), QStringLiteral("12/19/2026"));
    EXPECT_TRUE(type(2, "WIDGET LARGE"));
    EXPECT_EQ(field("Description").toString(), QStringLiteral("WIDGET LARGE"));
    EXPECT_TRUE(w.ui.messages().empty());
}

// Here the rules let the entry through and the database write fails, so the message is a different
// one and setData returns false.
TEST_F(QuickGridEdit, AFailedWriteIsToldAndTheCellShowsItsOldValue)
{
    EXPECT_FALSE(type(7, "abc")); // "Pack" has no rule; the field takes no text
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(model.data(model.index(0, 7), Qt::EditRole).toString(), model.savedCellValue().toString());
}

// Follows a new base cost through the formulas: 8 * 1.25 gives net cost 10, 10 * 1.2 gives price
// 12, and 12 * 1.3 gives retail 15.6. Each step needs the result of the one before. The names in a
// formula may be in either case, as "cost" shows.
TEST_F(QuickGridEdit, ACostChangeSavesTheCascadeTheDateAndTheCell)
{
    pricing.formulaOn = true;
    pricing.formulas.netCost = QStringLiteral("cost*1.25");
    pricing.formulas.price1 = QStringLiteral("NET*1.2");
    pricing.formulas.retail1 = QStringLiteral("PRICE*1.3");
    EXPECT_TRUE(type(15, "8"));
    EXPECT_DOUBLE_EQ(field("BaseCost").toDouble(), 8);
    EXPECT_DOUBLE_EQ(field("NetCost").toDouble(), 10);
    EXPECT_DOUBLE_EQ(field("Price1").toDouble(), 12);
    EXPECT_DOUBLE_EQ(field("Retail1").toDouble(), 15.6);
    EXPECT_TRUE(field("Date_LastChange").isNull()) << "a cost does not stamp the date itself";
    // Recalculated cells must be refreshed in the model too, not just in the database.
    EXPECT_EQ(model.data(model.index(0, 16)).toString(), QStringLiteral("$10.000"));

    // Price 1 re-prices retail 1 only, then stamps the date.
    EXPECT_TRUE(type(9, "2"));
    // 2 * 1.3 gives 2.6. Net cost stays at 10, so the recalculation runs only downwards from the
    // edited column.
    EXPECT_DOUBLE_EQ(field("Retail1").toDouble(), 2.6);
    EXPECT_DOUBLE_EQ(field("NetCost").toDouble(), 10);
    EXPECT_FALSE(field("Date_LastChange").isNull());
    EXPECT_TRUE(w.ui.messages().empty());
}

// The retail formula refers to COST, which is not available at that step; PRICE is the name that
// works there. The message quotes the formula, retail 1 gets no value, and the typed price is
// saved all the same.
TEST_F(QuickGridEdit, AnInvalidFormulaEndsTheCascadeAndTheCellIsStillSaved)
{
    pricing.formulaOn = true;
    pricing.formulas.retail1 = QStringLiteral("COST*1.5");
    EXPECT_TRUE(type(9, "3"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid pricing formula: COST*1.5"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Formula"));
    EXPECT_DOUBLE_EQ(field("Price1").toDouble(), 3);
    EXPECT_TRUE(field("Retail1").isNull() || field("Retail1").toDouble() == 0);
}

// The provoked failure hits only an update that leaves BaseCost at 8. The net cost is written
// while BaseCost is still 4 and goes through, then the write of the cell fails. So the
// recalculated values are saved before the cell and are not undone with it.
TEST_F(QuickGridEdit, TheCascadeStaysSavedWhenTheEditedCellCannotBe)
{
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.BaseCost = 8"));
    pricing.formulaOn = true;
    pricing.formulas.netCost = QStringLiteral("COST*1.25");
    EXPECT_FALSE(type(15, "8"));
    EXPECT_DOUBLE_EQ(field("NetCost").toDouble(), 10);
    EXPECT_DOUBLE_EQ(field("BaseCost").toDouble(), 4);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
}

// 1.5 and 2.5 both end up as 2. Rounding halves upwards would store 3 for the second, and cutting
// the fraction off would store 1 for the first.
TEST_F(QuickGridEdit, AFractionInAWholeNumberFieldIsRoundedHalfToEven)
{
    EXPECT_TRUE(type(5, "1.5")); // passes the class range
    EXPECT_EQ(field("Price_Class").toDouble(), 2);
    EXPECT_TRUE(type(5, "2.5"));
    EXPECT_EQ(field("Price_Class").toDouble(), 2);
}

// A formula is present but formulaOn is left off, so the net cost keeps its 5 instead of becoming
// 10.
TEST_F(QuickGridEdit, FormulaPricingOffSavesOnlyTheCell)
{
    pricing.formulas.netCost = QStringLiteral("COST*1.25");
    EXPECT_TRUE(type(15, "8"));
    EXPECT_DOUBLE_EQ(field("NetCost").toDouble(), 5);
}

} // namespace
} // namespace kx
