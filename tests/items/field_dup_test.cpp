/*
 * Tests the price side of field duplication and the roll-back machinery shared by the price,
 * miscellaneous and customer data. Typed entries pass through leaveText and selectionOf to become
 * an ItemSelection, runPriceSet writes the ticked fields of the selected items and keeps their old
 * values as a set under a time stamp, and restoreRollbackSet writes such a set back and logs it.
 * Several tests break a run or restore half way, to show that prices, kept sets and log stay in
 * step. Roll-back tests must call installRollback first, since the database is not there by
 * default.
 */
#include "data/catalogue.h"
#include "field_dup_fixture.h"
#include "items/field_dup.h"
#include "items/field_dup_rollback.h"
#include "items/field_dup_run.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kx
{
namespace
{

using items::DupBox;
using items::DupScreen;
using items::PriceRow;

// One entry and what must be left in its box. `adjust` is the last argument of leaveText and
// decides whether codes such as "NC+1" or "BC" may stay.
struct LeaveCase {
    DupScreen screen;
    DupBox box;
    const char* typed;
    bool adjust;
    const char* left;
};

// What happens to an entry depends on the box, the screen and the adjust flag together. Text that
// is no number becomes 0 in a value box and in the sort number, but "All" in the price, pack and
// location conditions. A comma does not make a decimal, so "1,5" also ends as 0.
TEST(FieldDupEntries, BoxesKeepToTheirRulesWhenLeft)
{
    // Prices round to two places on the decimal digits: 1.005 must give 1.01, although as a double
    // it lies just below that half. Costs keep four places. A price condition is rounded on the
    // Price and Markup screens but stays 1.254 on ExpandedPrice. A description that reads as a
    // number is rounded on Price and left alone on Misc. Sort numbers round halves to even, so
    // 12.5 gives 12 and 13.5 gives 14.
    const LeaveCase cases[] = {
        {DupScreen::Price, DupBox::PriceValue, "1.239", false, "1.24"},
        {DupScreen::Price, DupBox::PriceValue, "1.005", false, "1.01"},
        {DupScreen::Price, DupBox::CostValue, "1.2345", false, "1.2345"},
        {DupScreen::Price, DupBox::UnitValue, "abc", false, "0"},
        {DupScreen::Price, DupBox::UnitValue, "abc", true, "0"},
        {DupScreen::Price, DupBox::PriceValue, "NC+1", true, "NC+1"},
        {DupScreen::Price, DupBox::PriceValue, "NC+1", false, "0"},
        {DupScreen::Price, DupBox::CostValue, "BC", true, "BC"},
        {DupScreen::Price, DupBox::Price01, "1.254", false, "1.25"},
        {DupScreen::Markup, DupBox::Price01, "1.254", false, "1.25"},
        {DupScreen::ExpandedPrice, DupBox::Price01, "1.254", false, "1.254"},
        {DupScreen::Misc, DupBox::Price01, "2.499", false, "2.5"},
        {DupScreen::Price, DupBox::Price01, "cheap", false, "All"},
        {DupScreen::Price, DupBox::SortNumber, "ZZZ", false, "0"},
        {DupScreen::Price, DupBox::SortNumber, "12.5", false, "12"},
        {DupScreen::Price, DupBox::SortNumber, "13.5", false, "14"},
        {DupScreen::Price, DupBox::Pack, "twelve", false, "All"},
        {DupScreen::Price, DupBox::Pack, "24", false, "24"},
        {DupScreen::Price, DupBox::Description, "7.254", false, "7.25"},
        {DupScreen::Price, DupBox::Description, "COKE", false, "COKE"},
        {DupScreen::Misc, DupBox::Description, "7.254", false, "7.254"},
        {DupScreen::Misc, DupBox::Location, "B4", false, "All"},
        {DupScreen::Price, DupBox::PriceValue, "1,5", false, "0"},
    };
    // The box and screen are printed as numbers because several rows share the same typed text and
    // could not be told apart otherwise.
    for (const LeaveCase& c : cases)
        EXPECT_EQ(items::leaveText(c.screen, c.box, QString::fromLatin1(c.typed), c.adjust),
                  QString::fromLatin1(c.left))
            << c.typed << " in box " << static_cast<int>(c.box) << " of screen "
            << static_cast<int>(c.screen);
}

TEST(FieldDupEntries, ListEntriesGiveCodes)
{
    items::ConditionEntries e;
    e.salesCategoryEntry = 3; // None, All, 01, 02: the second category
    e.priceClassEntry = 1;    // All Price Classes
    // Only the last five digits of the number after the colon count, so 1234567 is looked up as
    // 34567.
    e.vendorEntry = QStringLiteral("BIG SUPPLY : 1234567");
    e.pack = QStringLiteral("12");
    e.price1 = QStringLiteral("1.25");
    const items::ItemSelection s = items::selectionOf(e);
    EXPECT_EQ(s.salesCategory, 2);
    // Entry 1 is All, which leaves the condition unset instead of giving it a code. The same goes
    // for the untouched retail price and for "All Vendors".
    EXPECT_FALSE(s.priceClass);
    EXPECT_EQ(s.vendor, 34567);
    EXPECT_EQ(s.pack, 12);
    EXPECT_EQ(s.price1, 1.25);
    EXPECT_FALSE(s.retail1);
    EXPECT_FALSE(items::vendorOfEntry(QStringLiteral("All Vendors")));
}

// The calls leave several things unset at once, so they pin the order: missing ticks come first,
// then the sales category, then the price class. The second argument says whether ticks are needed
// at all: with (false, false, 1, 0) nothing is ticked, yet the complaint is about the price class.
TEST(FieldDupEntries, RefusalsComeInOrder)
{
    EXPECT_EQ(items::dupRefusal(false, true, 0, 0), QStringLiteral("No field selections have been checked."));
    EXPECT_EQ(items::dupRefusal(true, true, 0, 0),
              QStringLiteral("Please select a Sales Category (or All)."));
    EXPECT_EQ(items::dupRefusal(false, false, 1, 0), QStringLiteral("Please select a Price Class (or All)."));
    EXPECT_EQ(items::dupRefusal(true, true, 1, 1), QString());
}

using FieldDup = test::FieldDupWorld;

// A plain entry matches the start of the description in either case. A leading star matches
// anywhere, so "*COLA" finds both DIET COLA and COLA NUT. A star alone or only blanks sets no
// condition and gives all six items. The apostrophe in O'HARA must not upset the query.
TEST_F(FieldDup, DescriptionsMatchByPrefixWithoutRegardToCase)
{
    item(1, "COKE CLASSIC 12OZ");
    item(2, "coke zero");
    item(3, "PEPSI");
    item(4, "O'HARA ALE");
    item(5, "DIET COLA");
    item(6, "COLA NUT");
    const struct {
        const char* description;
        std::vector<std::int32_t> items;
    } cases[] = {
        {"COKE", {1, 2}},  {"Coke", {1, 2}},          {"O'HARA", {4}},
        {"*COLA", {5, 6}}, {"*", {1, 2, 3, 4, 5, 6}}, {"   ", {1, 2, 3, 4, 5, 6}},
        {"100%", {}},
    };
    for (const auto& c : cases) {
        items::ItemSelection s;
        s.description = QString::fromLatin1(c.description);
        EXPECT_EQ(selected(s), c.items) << c.description;
    }
}

// Conditions are joined by "and", and those left unset do not narrow anything.
TEST_F(FieldDup, ConditionsNarrowTheSelection)
{
    item(1, "A", {{"Sequence", 10}, {"Sales_Category", 2}, {"Primary_Vendor", 34567}, {"Pack", 12}});
    item(2, "B", {{"Sequence", 20}, {"Sales_Category", 2}, {"Primary_Vendor", 1234567}, {"Pack", 24}});
    item(3, "C", {{"Sequence", 30}, {"Sales_Category", 3}, {"Price1", 1.25}, {"Retail1", 2.99}});
    items::ItemSelection vendor;
    vendor.vendor = items::vendorOfEntry(QStringLiteral("BIG : 1234567"));
    // Item 2 stores the full 1234567 and is not found, because the entry has been cut to 34567
    // before the comparison.
    EXPECT_EQ(selected(vendor), std::vector<std::int32_t>{1});
    items::ItemSelection range;
    range.sortFrom = 15;
    // Both ends of the range belong to it: item 3 at exactly 30 is included, and item 1 at 10
    // falls below 15.
    range.sortTo = 30;
    EXPECT_EQ(selected(range), (std::vector<std::int32_t>{2, 3}));
    items::ItemSelection category;
    category.salesCategory = 2;
    // Items 1 and 2 share category 2, and the pack decides between them.
    category.pack = 24;
    EXPECT_EQ(selected(category), std::vector<std::int32_t>{2});
    items::ItemSelection prices;
    prices.price1 = 1.25;
    prices.retail1 = 2.99;
    EXPECT_EQ(selected(prices), std::vector<std::int32_t>{3});
    items::ItemSelection nothing;
    nothing.sortTo = 0; // an ending sort number left as letters
    EXPECT_TRUE(selected(nothing).empty());
}

// Names are trimmed and vendor numbers padded to five digits. Categories have two digits and price
// classes three. The first two category entries carry no code, which is why the places in the list
// run one ahead of the codes.
TEST_F(FieldDup, ListsShowCodesAndVendorNumbers)
{
    w.main().insert(QStringLiteral("Vendor"), {{"Primary_Vendor", 42}, {"V_Description", "  ACME "}});
    const QStringList categories = items::salesCategoryEntries(w.main());
    EXPECT_EQ(categories.mid(0, 3), (QStringList{"None", "All Sales Categories", "01 : CIGARETTES"}));
    EXPECT_EQ(items::priceClassEntries(w.main()).at(2), QStringLiteral("001 : UNASSIGNED"));
    EXPECT_EQ(items::vendorEntries(w.main()), (QStringList{"All Vendors", "ACME : 00042"}));
}

// Each case runs on its own item, then every field in `before` is compared, not just the ticked
// ones, so a write to a neighbouring field is noticed as well. Values are rounded by the run
// itself: 1.239 is stored as 1.24 without ever passing through leaveText here.
TEST_F(FieldDup, SetWritesOnlyTheTickedFields)
{
    const db::Row before{{"Price1", 1.0},   {"Price3", 1.5},     {"Retail1", 2.0},
                         {"BaseCost", 0.5}, {"Unit_Price", 0.1}, {"Unit_Upcharge", 0.2}};
    struct Case {
        std::map<PriceRow, QString> ticked;
        // Sends the Unit row to Unit_Upcharge when true and to Unit_Price when false.
        bool upcharge;
        db::Row after; // every field of `before` not named keeps its value
        // Whether Date_LastChange must be set. In these cases a change to Price1 or Price3 sets
        // it, while retail, base cost and unit values on their own do not. The last case writes 0
        // for "NC+1" and still counts as a price change.
        bool dated;
    };
    const Case cases[] = {
        {{{PriceRow::Price3, "2.5"}, {PriceRow::Retail1, "3.99"}},
         false,
         {{"Price3", 2.5}, {"Retail1", 3.99}},
         true},
        {{{PriceRow::BaseCost, "1.2345"}}, false, {{"BaseCost", 1.2345}}, false},
        {{{PriceRow::Retail1, "3"}}, false, {{"Retail1", 3.0}}, false},
        {{{PriceRow::Price1, "1.239"}}, false, {{"Price1", 1.24}}, true},
        {{{PriceRow::Unit, "0.35"}}, true, {{"Unit_Upcharge", 0.35}}, false},
        {{{PriceRow::Unit, "0.35"}}, false, {{"Unit_Price", 0.35}}, false},
        {{{PriceRow::Price1, "NC+1"}}, false, {{"Price1", 0.0}}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // A copy, so that the sort number added for this case does not get into `before`, whose
        // names drive the comparison below.
        db::Row fields = before;
        fields.set(QStringLiteral("Sequence"), 100 + n);
        item(n, "ITEM", fields);
        items::PriceSetRun run;
        // A range of a single number picks this case's item and none of those left by earlier
        // cases.
        run.selection.sortFrom = run.selection.sortTo = 100 + n;
        run.ticked = c.ticked;
        run.unitUpcharge = c.upcharge;
        const auto out = items::runPriceSet(w.main(), run, context(false));
        EXPECT_EQ(out.batch.changed, 1);
        EXPECT_EQ(out.pricesChanged, c.dated);
        for (const QString& f : before.names()) {
            const QVariant want = c.after.contains(f) ? c.after.value(f) : before.value(f);
            EXPECT_DOUBLE_EQ(test::itemField(w, n, f.toLatin1().constData()).toDouble(), want.toDouble())
                << "case " << n << " " << f.toStdString();
        }
        // When no date is due the field must still be empty, which reads back as a null QDate.
        EXPECT_EQ(test::itemField(w, n, "Date_LastChange").toDate(), c.dated ? QDate(2004, 3, 5) : QDate())
            << "case " << n;
    }
}

// The set must hold the values from before the run, 1.1 and 2.2 and not the new 9, for the two
// selected items alone. WATER does not begin with "cola", so it is neither changed nor kept.
TEST_F(FieldDup, SetKeepsARollBackSetOfTheSelectedItems)
{
    installRollback();
    item(1, "COLA", {{"Price1", 1.1}, {"Invoice_Cost", QVariant()}});
    item(2, "COLA DIET", {{"Price1", 2.2}});
    item(3, "WATER", {{"Price1", 3.3}});
    items::PriceSetRun run;
    run.selection.description = QStringLiteral("cola");
    run.ticked = {{PriceRow::Price1, "9"}};
    const auto out = items::runPriceSet(w.main(), run, context());
    EXPECT_EQ(out.batch.changed, 2);
    EXPECT_EQ(out.batch.kept, 2);
    // Year, month, day, hour, minute and second run together, taken from the clock in the run
    // context. Stamps in this form sort by time even as text.
    EXPECT_EQ(out.batch.stamp, QStringLiteral("20040305135502"));
    auto rb = db::Database::open(rollbackPath());
    const auto set = items::rollbackSet(*rb, items::RollbackKind::Price, QStringLiteral("20040305135502"));
    ASSERT_EQ(set.size(), 2u);
    for (const db::Row& r : set) {
        EXPECT_EQ(r.value(QStringLiteral("Control_User")).toInt(), 7);
        EXPECT_EQ(r.value(QStringLiteral("Control_Origin")).toString(), QStringLiteral("P"));
        const int number = r.value(QStringLiteral("Item_Number")).toInt();
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Price1")).toDouble(), number == 1 ? 1.1 : 2.2);
    }
    EXPECT_EQ(items::rollbackStamps(*rb, items::RollbackKind::Price), QStringList{"03/05/2004 13:55:02"});

    items::DupRunContext later = context();
    // Forty days after March 5 is April 14. Both sets must be listed, the newest first, so a later
    // run does not clear away an older one.
    later.now = later.now.addDays(40);
    items::runPriceSet(w.main(), run, later);
    EXPECT_EQ(items::rollbackStamps(*rb, items::RollbackKind::Price),
              (QStringList{"04/14/2004 13:55:02", "03/05/2004 13:55:02"}));
}

// The run has no conditions and so covers both items. The write to item 2 is made to fail, and
// item 1 must then be back at 1.1: the changes stand or fall together, and so does the set that
// goes with them.
TEST_F(FieldDup, AFailedRunLeavesNoItemChangedAndNoSet)
{
    installRollback();
    item(1, "COLA", {{"Price1", 1.1}});
    item(2, "COLA DIET", {{"Price1", 2.2}});
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 2"));
    items::PriceSetRun run;
    run.ticked = {{PriceRow::Price1, "9"}};
    EXPECT_THROW(items::runPriceSet(w.main(), run, context()), Error);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.1);
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 0);
    // Writes for the roll-back file can wait in an outbox in the main database. Applying it now
    // and still finding no rows shows that the failed run left nothing waiting that would turn up
    // later.
    w.main().applyOutbox();
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 0);
}

// Covers the gap between the two files: the prices are already committed when the write to the
// roll-back file fails. The run must report the error, and the set must not be lost but wait until
// the main database is next opened.
TEST_F(FieldDup, ASetThatCouldNotReachItsFileYetIsToldAndGoesInAtTheNextOpen)
{
    if (w.main().onServer()) GTEST_SKIP() << "on a server the set is written with the change itself";
    installRollback();
    item(1, "COLA", {{"Price1", 1.1}});
    const QString side = rollbackPath();
    // Throws only for the roll-back file and lets any other target pass. The path is captured by
    // value, so the hook does not depend on a local variable staying alive.
    db::setOutboxSeam([side](const QString& target) {
        if (target == side)
            throw Error(err::PathFileAccess, QStringLiteral("stopped before the roll-back file"));
    });
    items::PriceSetRun run;
    run.ticked = {{PriceRow::Price1, "9"}};
    // The prices are changed, but the run is not done while its roll-back set waits: it says so.
    try {
        items::runPriceSet(w.main(), run, context());
        ADD_FAILURE() << "the run said it was done";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::PathFileAccess);
        EXPECT_TRUE(e.description().contains(QStringLiteral("stopped before the roll-back file")));
    }
    // Has to come off before the restart, or the waiting write would be stopped again at the next
    // open.
    db::setOutboxSeam({});
    // The state in between: the new price is stored while the roll-back table is still empty.
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 9.0);
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 0);
    w.restart();
    // Opening is the step under test: it brings the waiting set into its file. The returned handle
    // is not needed and is dropped at once.
    db::Database::open(w.mainDbPath());
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 1);
}

// A roll-back file of an older version lacks fields the run writes: the run is refused with every price
// as it was, until the file is brought up to this version (as every start of the program does).
TEST_F(FieldDup, ARollBackFileWithoutAFieldTheRunWritesRefusesTheRunUntilItIsBroughtUp)
{
    installRollback();
    // Control_Origin is one of the fields a price run writes, so without it the set cannot be
    // stored.
    db::Database::open(rollbackPath())
        ->execute(QStringLiteral("ALTER TABLE Inventory_PriceFields DROP COLUMN Control_Origin"));
    item(1, "COLA", {{"Price1", 1.1}});
    items::PriceSetRun run;
    run.ticked = {{PriceRow::Price1, "9"}};
    EXPECT_THROW(items::runPriceSet(w.main(), run, context()), Error);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.1);
    // The refused run must not leave a write in the queue either, because it would belong to a
    // change that never happened.
    EXPECT_FALSE(w.main().sideWritesWaiting(QString()));
    // Gives the table its missing field back, after which the same run goes through and keeps its
    // one item.
    data::bringSideUpToDate(items::fieldDupRollbackDatabase(), rollbackPath());
    EXPECT_EQ(items::runPriceSet(w.main(), run, context()).batch.kept, 1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 9.0);
    EXPECT_EQ(rollbackRows("Inventory_PriceFields"), 1);
}

// A stamp has two forms, bare digits in the database and a date with slashes for the user, and
// each must convert to the other without loss. The log line uses yet another form, with dashes and
// a bar. It begins with the time of the restore and ends with the stamp of the set restored.
TEST(FieldDupStamps, ShownFormAndBack)
{
    const QString stamp = items::rollbackStamp(QDateTime(QDate(2004, 3, 5), QTime(13, 55, 2)));
    EXPECT_EQ(stamp, QStringLiteral("20040305135502"));
    EXPECT_EQ(items::shownStamp(stamp), QStringLiteral("03/05/2004 13:55:02"));
    EXPECT_EQ(items::stampOfShown(QStringLiteral("03/05/2004 13:55:02")), stamp);
    EXPECT_EQ(items::restoreLogLine(items::RollbackKind::Price, QStringLiteral("03/05/2004 13:55:02"),
                                    QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("03-05-2004|14:07:09 | Price Data restored from: 03/05/2004 13:55:02"));
    EXPECT_EQ(items::rollbackKindOf(QStringLiteral("C")), items::RollbackKind::Customer);
    EXPECT_EQ(items::rollbackKindOf(QStringLiteral("M")), items::RollbackKind::Misc);
    // Without a letter the kind falls back to Price.
    EXPECT_EQ(items::rollbackKindOf(QString()), items::RollbackKind::Price);
}

// Sets are looked up by their stamp, so each of the three tables carries one index, on
// Control_DateTime. The onRequest flag marks the database as one that is not made along with the
// others.
TEST(FieldDupData, TheRollBackDatabaseIsMadeOnlyOnRequestWithItsStampsIndexed)
{
    data::Catalogue c;
    items::registerFieldDupRollbackData(c);
    ASSERT_EQ(c.sides.size(), 1u);
    EXPECT_EQ(c.sides[0].fileName, QStringLiteral("fieldDupRollback.mdb"));
    EXPECT_TRUE(c.sides[0].onRequest);
    QStringList tables;
    for (const db::TableDef& t : c.sides[0].tables) {
        tables << t.name;
        ASSERT_EQ(t.indexes.size(), 1u);
        EXPECT_EQ(t.indexes[0].fields, QStringList{"Control_DateTime"});
    }
    EXPECT_EQ(tables, (QStringList{"Inventory_PriceFields", "Inventory_MiscFields", "Customer_AllFields"}));
}

// Being installed is judged by the folder given: false before the database is made, true after,
// and false again for a folder that does not exist.
TEST_F(FieldDup, RollBackIsOnWhereTheDatabaseIsInstalled)
{
    EXPECT_FALSE(items::rollbackInstalled(w.dataFolder()));
    installRollback();
    EXPECT_TRUE(items::rollbackInstalled(w.dataFolder()));
    EXPECT_FALSE(items::rollbackInstalled(w.root() + QStringLiteral("nowhere/")));
}

// Values travel from the source table to the roll-back table and back. A narrower type or a
// shorter size on the way would alter them, so both must match for every copied field of every
// kind.
TEST_F(FieldDup, RollBackFieldsTakeTheirSourceFieldsTypes)
{
    // The comma operator makes sure the database is installed before it is opened within the same
    // declaration.
    auto rb = (installRollback(), db::Database::open(rollbackPath()));
    for (const auto kind :
         {items::RollbackKind::Price, items::RollbackKind::Misc, items::RollbackKind::Customer}) {
        const items::RollbackTable& t = items::rollbackTable(kind);
        const auto source = w.main().fields(t.target);
        const auto copied = rb->fields(t.table);
        for (const QString& name : t.copied) {
            // Compares names without regard to case, so a difference in spelling between the two
            // tables does not count as a missing field.
            const auto find = [&name](const std::vector<db::FieldDef>& fs) {
                return std::find_if(fs.begin(), fs.end(), [&name](const db::FieldDef& f) {
                    return f.name.compare(name, Qt::CaseInsensitive) == 0;
                });
            };
            const auto s = find(source);
            const auto c = find(copied);
            // These have to be ASSERTs: the lines below dereference both iterators, and an end
            // iterator must not be dereferenced.
            ASSERT_NE(s, source.end()) << name.toStdString();
            ASSERT_NE(c, copied.end()) << name.toStdString();
            EXPECT_EQ(c->type, s->type) << name.toStdString();
            EXPECT_EQ(c->size, s->size) << name.toStdString();
        }
    }
}

// Adds hand-made roll-back rows to the fixture. keep() and restore() use the same moment, one as
// bare digits and the other in the shown form, so all rows kept within a test make up one set.
class FieldDupRestore : public FieldDup
{
protected:
    const QDateTime restoredAt{QDate(2004, 3, 5), QTime(14, 7, 9)};
    // Writes one row of a price set straight into the roll-back table, without a run. A null
    // origin leaves Control_Origin out altogether. The values are taken by copy, so the control
    // fields added here do not reach the caller.
    void keep(const char* origin, std::int32_t number, const char* description, db::Row values)
    {
        values.set(QStringLiteral("Control_DateTime"), QStringLiteral("20040305135502"));
        values.set(QStringLiteral("Control_User"), 1);
        if (origin) values.set(QStringLiteral("Control_Origin"), QString::fromLatin1(origin));
        values.set(QStringLiteral("Item_Number"), number);
        values.set(QStringLiteral("Description"), QString::fromLatin1(description));
        db::Database::open(rollbackPath())->insert(QStringLiteral("Inventory_PriceFields"), values);
    }
    // Restores the set written by keep(). A set made by runPriceSet with the default context has
    // the same stamp and is found as well.
    items::RestoreOutcome restore()
    {
        return items::restoreRollbackSet(w.main(), rollbackPath(), w.dataFolder(), items::RollbackKind::Price,
                                         QStringLiteral("03/05/2004 13:55:02"), restoredAt);
    }
};

// Kept nulls are written back as nulls, so Price2 goes from 9 to empty. An item that no longer
// exists is reported by number and description and does not stop the rest: two are restored and
// item 123 is listed. A row without an origin gets its Invoice_Cost back just like one marked "P".
TEST_F(FieldDupRestore, WritesTheSetBackAndLogsIt)
{
    installRollback();
    item(1, "COLA", {{"Price1", 9.0}, {"Price2", 9.0}, {"Invoice_Cost", 9.0}});
    item(2, "COLA DIET", {{"Price1", 9.0}, {"Invoice_Cost", 9.0}});
    keep("P", 1, "COLA", {{"Price1", 1.1}, {"Price2", QVariant()}, {"Invoice_Cost", 0.75}});
    keep(nullptr, 2, "COLA DIET", {{"Price1", 2.2}, {"Invoice_Cost", 0.5}});
    keep("P", 123, "COLA", {{"Price1", 3.3}});
    const auto out = restore();
    EXPECT_EQ(out.restored, 2);
    EXPECT_EQ(out.notFound, QStringList{"Item not found: 123 COLA"});
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.1);
    EXPECT_TRUE(test::itemField(w, 1, "Price2").isNull());
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Invoice_Cost").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(test::itemField(w, 2, "Invoice_Cost").toDouble(), 0.5);
    EXPECT_EQ(files::readTextAsNamed(w.dataFolder() + QStringLiteral("dupLog.txt")),
              QStringLiteral("03-05-2004|14:07:09 | Price Data restored from: 03/05/2004 13:55:02\r\n"));
    // The second restore must add its line to the log and not replace the first.
    restore();
    EXPECT_EQ(
        files::readTextAsNamed(w.dataFolder() + QStringLiteral("dupLog.txt")).count(QStringLiteral("\r\n")),
        2);
}

// The kind decides which roll-back table is read, which table is written, and the wording of both
// the log line and the not-found report. The three rows share one stamp on purpose, so only the
// kind keeps them apart.
TEST_F(FieldDupRestore, EachKindGoesBackIntoItsOwnTable)
{
    installRollback();
    item(1, "COLA", {{"Section", "A1"}, {"Pack", 24}});
    w.main().insert(QStringLiteral("Customer"),
                    {{"C_Number", 5}, {"C_Name", "CORNER STORE"}, {"C_Status", "X"}});
    auto rb = db::Database::open(rollbackPath());
    rb->insert(QStringLiteral("Inventory_MiscFields"),
               {{"Control_DateTime", "20040305135502"}, {"Item_Number", 1}, {"Section", "B2"}, {"Pack", 12}});
    rb->insert(QStringLiteral("Customer_AllFields"),
               {{"Control_DateTime", "20040305135502"}, {"C_Number", 5}, {"C_Status", "A"}});
    // There is no customer 6 in the main table, so this row must be reported and must not be
    // counted as restored.
    rb->insert(QStringLiteral("Customer_AllFields"),
               {{"Control_DateTime", "20040305135502"}, {"C_Number", 6}, {"C_Name", "GONE"}});
    const struct {
        items::RollbackKind kind;
        const char* query;
        const char* restored;
        const char* logged;
        QStringList notFound;
    } cases[] = {
        {items::RollbackKind::Misc,
         "SELECT Section FROM Inventory WHERE Item_Number = 1",
         "B2",
         "Misc Data restored from: ",
         {}},
        {items::RollbackKind::Customer,
         "SELECT C_Status FROM Customer WHERE C_Number = 5",
         "A",
         "Customer Data restored from: ",
         {"Customer not found: 6 GONE"}},
    };
    for (const auto& c : cases) {
        const auto out = items::restoreRollbackSet(w.main(), rollbackPath(), w.dataFolder(), c.kind,
                                                   QStringLiteral("03/05/2004 13:55:02"), restoredAt);
        EXPECT_EQ(out.restored, 1);
        EXPECT_EQ(out.notFound, c.notFound);
        EXPECT_EQ(w.main().scalar(QString::fromLatin1(c.query)).toString(), QString::fromLatin1(c.restored));
        // Both cases write to the same log, so only its end is compared.
        EXPECT_TRUE(files::readTextAsNamed(w.dataFolder() + QStringLiteral("dupLog.txt"))
                        .endsWith(QString::fromLatin1(c.logged) + QStringLiteral("03/05/2004 13:55:02\r\n")));
    }
    EXPECT_EQ(test::itemField(w, 1, "Pack").toInt(), 12);
}

// The kept row has no Invoice_Cost. With origin "MU" that empty value must not be written back, so
// 0.8 stays, whereas a set marked "P" does write its nulls.
TEST_F(FieldDupRestore, AMarkupSetLeavesTheMfgCost)
{
    installRollback();
    item(1, "COLA", {{"Price1", 9.0}, {"Unit_Price", 9.0}, {"Invoice_Cost", 0.8}});
    keep("MU", 1, "COLA", {{"Price1", 1.1}, {"Unit_Price", 0.2}});
    EXPECT_EQ(restore().restored, 1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Unit_Price").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Invoice_Cost").toDouble(), 0.8);
}

// Item 2 is made to fail, and item 1 must still hold 9.0, so the restore is undone as a whole. The
// log file must not even exist, as a line in it would claim a restore that did not take place.
TEST_F(FieldDupRestore, AFailedRestoreChangesNothingAndLogsNothing)
{
    installRollback();
    item(1, "COLA", {{"Price1", 9.0}});
    item(2, "COLA DIET", {{"Price1", 9.0}});
    keep("P", 1, "COLA", {{"Price1", 1.1}});
    keep("P", 2, "COLA DIET", {{"Price1", 2.2}});
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 2"));
    EXPECT_THROW(restore(), Error);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 9.0);
    EXPECT_FALSE(files::fileExists(w.dataFolder(), QStringLiteral("dupLog.txt")));
}

// The full circle through the real run instead of keep(): the set written by runPriceSet must be
// one that the restore can find and read. NetCost was null before the run and must be null again
// afterwards, not 0.
TEST_F(FieldDupRestore, ASetRunAndItsRestoreGiveTheItemsBack)
{
    installRollback();
    item(1, "COLA", {{"Price1", 1.1}, {"Retail1", 1.99}, {"NetCost", QVariant()}});
    items::PriceSetRun run;
    run.ticked = {{PriceRow::Price1, "5"}, {PriceRow::NetCost, "4"}};
    items::runPriceSet(w.main(), run, context());
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 5.0);
    EXPECT_EQ(restore().restored, 1);
    EXPECT_DOUBLE_EQ(test::itemField(w, 1, "Price1").toDouble(), 1.1);
    EXPECT_TRUE(test::itemField(w, 1, "NetCost").isNull());
}

} // namespace
} // namespace kx
