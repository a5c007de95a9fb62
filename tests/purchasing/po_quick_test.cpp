#include "po_fixture.h"
#include "purchasing/new_po.h"
#include "purchasing/po_quick.h"

namespace kx
{
namespace
{

using namespace purchasing;

// Vendor 12's group: vendors 40 and 41; vendor 50 stands apart. Items of each, one cross-referenced to
// 12, one "disc" and one without a section.
struct QuickWorld : test::POWorld {
    QuickWorld()
    {
        for (int v : {40, 41, 50})
            test::addVendor(main(), v, QStringLiteral("V%1").arg(v),
                            {{QStringLiteral("Vendor_Group"), v == 50 ? 0 : 12}});
        const struct {
            int item, vendor;
            const char* section;
            int inactive;
        } items[] = {{1, 12, "A", 0},    {2, 40, "A", 0},     {3, 41, "A", 0}, {4, 50, "A", 0},
                     {5, 12, "disc", 0}, {6, 12, nullptr, 0}, {7, 12, "A", -1}};
        for (const auto& i : items)
            test::addItem(main(), i.item, QStringLiteral("ITEM %1").arg(i.item),
                          {{QStringLiteral("Primary_Vendor"), i.vendor},
                           {QStringLiteral("Section"), i.section ? QVariant(QString::fromLatin1(i.section))
                                                                 : QVariant(QMetaType(QMetaType::QString))},
                           {QStringLiteral("Price_Class"), 5},
                           {QStringLiteral("Sales_Category"), 3},
                           {QStringLiteral("I_Inactive"), i.inactive}});
        main().insert(QStringLiteral("Inventory_Xref"), {{QStringLiteral("Item_Number"), 4},
                                                         {QStringLiteral("Vendor"), 12},
                                                         {QStringLiteral("Pack"), 6}});
    }
    std::vector<int> listed(const reports::PoSelection& s)
    {
        const QuickItemCondition c = quickItemCondition(main(), 12, s);
        const QString from = s.vendorItemOption == 1
                                 ? QStringLiteral(" FROM Inventory LEFT JOIN Inventory_Xref "
                                                  "ON Inventory.Item_Number = Inventory_Xref.Item_Number")
                                 : QStringLiteral(" FROM Inventory");
        std::vector<int> items;
        for (const db::Row& r : main().rows(QStringLiteral("SELECT Inventory.Item_Number") + from + c.sql +
                                                QStringLiteral(" ORDER BY Inventory.Item_Number"),
                                            c.params))
            items.push_back(r.value(QStringLiteral("Item_Number")).toInt());
        return items;
    }
};

TEST(QuickItemEntry, TheConditionListsTheVendorsItemsAsChosen)
{
    QuickWorld w;
    const struct {
        const char* what;
        bool group, inactive;
        int itemSelect;
        reports::ItemRanges ranges;
        std::vector<int> want;
    } cases[] = {
        {"primary items", false, false, 0, {}, {1, 6}},
        {"with the group", true, false, 0, {}, {1, 2, 3, 6}},
        {"inactive too", false, true, 0, {}, {1, 6, 7}},
        {"alternate items, group ignored", true, false, 1, {}, {4}},
        {"the chosen class", false, false, 0, {1, 12, 5, 5}, {1, 6}},
        {"another class", false, false, 0, {1, 12, 6, 6}, {}},
        {"the chosen category", false, false, 0, {3, 3, 1, 999}, {1, 6}},
    };
    for (const auto& c : cases) {
        reports::PoSelection s;
        s.includeGroupVendors = c.group;
        s.includeInactiveItems = c.inactive;
        s.vendorItemOption = c.itemSelect;
        s.ranges = c.ranges;
        EXPECT_EQ(w.listed(s), c.want) << c.what;
    }
}

TEST(QuickItemEntry, LeadTimeAndIntervalInWeeks)
{
    EXPECT_EQ(weeksText(1, 10), QStringLiteral("2.43"));
    EXPECT_EQ(weeksText(2, 0), QStringLiteral("2"));
    EXPECT_EQ(weeksText(2, QVariant()), QStringLiteral("2"));
    EXPECT_EQ(weeksText(QVariant(), 7), QStringLiteral("1"));
    EXPECT_EQ(coverWeeks(QStringLiteral("2.5"), QStringLiteral("1.5")), 4);
    EXPECT_EQ(coverWeeks(QStringLiteral("2.43"), QStringLiteral("3.5")), 6);
}

TEST(SuggestedOrder, NeedInCasesOfTheCaseCount)
{
    auto weeks = [](double each) { return std::vector<std::optional<double>>(12, each); };
    const struct {
        const char* what;
        std::optional<double> onHand, onOrder, reorder, caseCount;
        double average;
        int cover;
        std::optional<double> want;
    } cases[] = {
        {"need 23 in cases of 12", 12, 0, 5, 12, 10, 3, 2},
        {"need 23 of 1", 12, 0, 5, 1, 10, 3, 23},
        {"case count 0 is 1", 12, 0, 5, 0, 10, 3, 23},
        {"12 units of 12", 0, 0, 0, 12, 4, 3, 1},
        {"13 units of 12", 1, 0, 0, 12, 7, 2, 2},
        {"24 units of 12", 0, 0, 0, 12, 8, 3, 2},
        {"25 units of 12", 0, 0, 1, 12, 8, 3, 3},
        {"201 units of 200", 0, 0, 1, 200, 50, 4, 1},
        {"on order counts", 12, 20, 5, 1, 10, 3, 3},
        {"need 0.7", 0, 0, 0, 1, 0.35, 2, 0},
        {"negative need", 50, 0, 0, 1, 1, 2, 0},
        {"negative reorder level", 0, 0, -1, 1, 10, 3, 0},
        {"empty reorder level", 0, 0, std::nullopt, 1, 10, 3, 0},
        {"empty on hand", std::nullopt, 0, 5, 1, 10, 3, 0},
        {"empty case count", 0, 0, 5, std::nullopt, 10, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SuggestionInput in{c.onHand, c.onOrder, c.reorder, c.caseCount, weeks(c.average), c.cover};
        EXPECT_EQ(suggestedQuantity(in), c.want) << c.what;
    }
    SuggestionInput noHistory{0, 0, 5, 1, weeks(10), 3};
    noHistory.weeks[4] = std::nullopt;
    EXPECT_EQ(suggestedQuantity(noHistory), 5.0); // average 0: only the reorder level is wanted
}

TEST(SuggestedOrder, ProcessingAddsALinePerQuantityAndListsVanishedItems)
{
    test::POWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("CaseCount"), 6}});
    test::addItem(w.main(), 200, QStringLiteral("CHIPS"), {{QStringLiteral("CaseCount"), 12}});
    const std::vector<GridQuantity> rows{{100, 2}, {4711, 3}, {200, 0}, {200, std::nullopt}, {200, 5}};
    EXPECT_EQ(processGridQuantities(*w.session, state, rows), 2);
    const auto lines = w.main().rows(QStringLiteral(
        "SELECT Item_Number, Quantity_Ordered FROM PO_Detail WHERE PO_Number = 1235 ORDER BY Line_Number"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 100);
    EXPECT_EQ(lines[1].value(QStringLiteral("Item_Number")).toInt(), 200);
    EXPECT_DOUBLE_EQ(lines[1].value(QStringLiteral("Quantity_Ordered")).toDouble(), 5);
    EXPECT_TRUE(state.invoiceChanges);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("These items were not found and were not added to the PO:\r\n4711"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Create Purchase Order"));
}

} // namespace
// A suggested or typed quantity beyond what one PO line carries makes no line; the others go on.
TEST(SuggestedOrder, AQuantityBeyondALinesIsNotAdded)
{
    test::POWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("CaseCount"), 6}});
    test::addItem(w.main(), 200, QStringLiteral("CHIPS"), {{QStringLiteral("CaseCount"), 12}});
    const std::vector<GridQuantity> rows{{100, 100000000}, {200, 99999999}, {100, -1e14}};
    EXPECT_EQ(processGridQuantities(*w.session, state, rows), 1);
    const auto lines = w.main().rows(QStringLiteral("SELECT Item_Number FROM PO_Detail WHERE PO_Number = 1235"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 200);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown) {
        EXPECT_EQ(m.text, QStringLiteral("The quantity is too large: a line takes at most 99,999,999."));
        EXPECT_EQ(m.title, QStringLiteral("Invalid Quantity"));
    }
}

} // namespace kx
