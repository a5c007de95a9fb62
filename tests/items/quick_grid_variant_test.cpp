#include "common/ui/window_registry.h"
#include "items/quick_grid.h"
#include "items/ui/Q_InvQtyMaint.h"
#include "items/ui/variant_grid.h"
#include "items/ui/item_windows.h"
#include "items_fixture.h"
#include "support/builders.h"
#include "support/screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace kx
{
namespace
{
using items::QuickGridModel;

// Column positions of the expanded-prices grid.
constexpr int kDescription = 1, kPromo = 2, kClass = 4, kPrice12 = 14, kPrice15 = 17, kLastChange = 24;

TEST(ExpandedGridColumns, TwentyFiveInTheirOrder)
{
    const auto& columns = items::expandedGridVariant().columns;
    ASSERT_EQ(columns.size(), 25u);
    const std::pair<int, const char*> captions[] = {{0, "Item #"},        {2, "Promo"},
                                                    {8, "Price 1  "},     {12, "Price 10"},
                                                    {21, "Price 19"},     {22, "Base Cost "},
                                                    {23, "Net Cost "},    {kLastChange, "Last Price Change"}};
    for (const auto& [i, caption] : captions)
        EXPECT_EQ(columns[i].caption, QString::fromLatin1(caption)) << i;
    for (int locked : {0, 2, 24})
        EXPECT_TRUE(columns[locked].locked) << locked;
    EXPECT_EQ(columns[22].format, QStringLiteral("Currency")) << "two decimals here";
}

TEST(GridColumnFlags, EachGridCountsItsOwnPositions)
{
    const QString thirdOff = QStringLiteral("110111111111111111111");
    const auto expanded = items::flaggedHidden(thirdOff, 25);
    EXPECT_TRUE(expanded[kPromo]);
    EXPECT_EQ(std::count(expanded.begin(), expanded.end(), true), 1);
    EXPECT_TRUE(items::flaggedHidden(QStringLiteral("00000000000000000000000"), 25)[20]);
    EXPECT_FALSE(items::flaggedHidden(QStringLiteral("00000000000000000000000"), 25)[21]);
    EXPECT_FALSE(items::flaggedHidden(QStringLiteral("0000000000"), 25)[0]) << "20 characters or fewer";
}

// Three items, two with an expanded-price row.
class ExpandedGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int n : {7, 8, 9})
            test::addItem(w.main(), n, QStringLiteral("ITEM %1").arg(n),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Sequence"), 10 - n}});
        for (int n : {7, 9})
            w.main().insert(QStringLiteral("Inventory_ExpandPrice"),
                            {{QStringLiteral("Item_Number"), n}, {QStringLiteral("Price12"), 1.5}});
        model.setToday([] { return QDate(2026, 12, 19); });
    }
    void load(items::QuickGridSort sort = items::QuickGridSort::SortNumber)
    {
        model.load({}, items::quickGridOrder(sort, std::nullopt));
    }
    bool type(int column, const char* text)
    {
        return model.setData(model.index(0, column), QString::fromLatin1(text));
    }
    QVariant expanded(std::int32_t item, const char* field)
    {
        return w.main().scalar(QStringLiteral("SELECT %1 FROM Inventory_ExpandPrice WHERE Item_Number = :n")
                                   .arg(QString::fromLatin1(field)),
                               {{QStringLiteral(":n"), item}});
    }

    test::TestWorld w;
    QuickGridModel model{w.main(), w.ui, items::expandedGridVariant()};
};

TEST_F(ExpandedGrid, OnlyItemsWithAnExpandedRowShow)
{
    load();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.itemNumberAt(0), 9) << "by sort number";
    EXPECT_EQ(model.itemNumberAt(1), 7);
    EXPECT_TRUE(model.data(model.index(0, kPromo)).toString().isEmpty());
    EXPECT_EQ(model.data(model.index(0, kPrice12)).toString(), QStringLiteral("$1.50"));
    load(items::QuickGridSort::Alphabetic);
    EXPECT_EQ(model.itemNumberAt(0), 7);
    w.main().execute(QStringLiteral("DELETE FROM Inventory_ExpandPrice"));
    load();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ExpandedGrid, AnExpandedPriceIsStoredInItsRowAndStampsTheItemsDate)
{
    load(items::QuickGridSort::Alphabetic); // item 7 first
    EXPECT_TRUE(type(kPrice15, "3.25"));
    EXPECT_DOUBLE_EQ(expanded(7, "Price15").toDouble(), 3.25);
    EXPECT_EQ(test::itemField(w, 7, "Date_LastChange").toString().left(10), QStringLiteral("2026-12-19"));
    EXPECT_EQ(model.data(model.index(0, kLastChange)).toString(), QStringLiteral("12/19/2026"));
    EXPECT_TRUE(type(kDescription, "ITEM SEVEN"));
    EXPECT_EQ(test::itemField(w, 7, "Description").toString(), QStringLiteral("ITEM SEVEN"));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(ExpandedGrid, OnlyTheClassRuleAppliesAndTheWriteRefusesWhatAFieldCannotHold)
{
    load(items::QuickGridSort::Alphabetic);
    EXPECT_FALSE(type(kPrice12, "abc"));
    EXPECT_TRUE(type(kClass, "0"));
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Acceptable values: 1 to 999."));
    EXPECT_DOUBLE_EQ(expanded(7, "Price12").toDouble(), 1.5);
    EXPECT_EQ(model.data(model.index(0, kPrice12)).toString(), QStringLiteral("$1.50"));
    EXPECT_EQ(test::itemField(w, 7, "Price_Class").toInt(), 1);
    EXPECT_TRUE(test::itemField(w, 7, "Date_LastChange").isNull());
}

class ExpandedGridWindow : public ExpandedGrid
{
};

TEST_F(ExpandedGridWindow, OpensByTheMenuEntryWithItsFlagsAndReReadsAfterTheSelection)
{
    w.main().execute(QStringLiteral("DELETE FROM Settings"));
    w.main().insert(QStringLiteral("Settings"), {{QStringLiteral("Text06"), QStringLiteral("110111111111111111111")}});
    common::WindowRegistry registry;
    items::registerItemWindows(registry);
    ASSERT_TRUE(registry.handler(QStringLiteral("mnuQuickExpanded")));
    std::vector<QString> modes;
    std::optional<items::QuickGridSelection> answer;
    registry.addDialog<items::GridSelectInput, items::QuickGridSelection>(
        items::gridSelectWindow, [&](QWidget*, Session&, const items::GridSelectInput& in) {
            modes.push_back(in.fromWhere);
            return answer;
        });

    items::Q_InvMaintExpanded window(*w.session);
    window.setRegistry(&registry);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory Maintenance - EXPANDED PRICES"));
    EXPECT_TRUE(window.optNumber->isChecked());
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(kPromo));
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(kDescription));
    EXPECT_EQ(window.data1->rowCount(), 2);
    test::saveShot(window, QStringLiteral("Q_InvMaintExpanded"));

    w.main().execute(QStringLiteral("DELETE FROM Inventory_ExpandPrice WHERE Item_Number = 9"));
    window.Command1->click(); // closed without OK: same selection, read again
    EXPECT_EQ(window.data1->rowCount(), 1);
    answer = items::QuickGridSelection{};
    answer->class1 = answer->class2 = 5;
    window.Command1->click();
    EXPECT_EQ(window.data1->rowCount(), 0);
    EXPECT_EQ(modes, (std::vector<QString>{QStringLiteral("QEXPANDED"), QStringLiteral("QEXPANDED")}));
}

// The reporting-fields grid's cells: items per unit and NACS unit have their rules.
TEST(ReportingGrid, CellsPassTheReportingFieldRulesAndAreSaved)
{
    test::TestWorld w;
    test::addItem(w.main(), 7, QStringLiteral("SMOKES"),
                  {{QStringLiteral("Sales_Category"), 1},
                   {QStringLiteral("Price_Class"), 1},
                   {QStringLiteral("Cig_Sticks"), 20},
                   {QStringLiteral("NACS_Unit"), QStringLiteral("E")}});
    QuickGridModel model{w.main(), w.ui, items::reportingGridVariant()};
    ASSERT_EQ(model.columnCount(), 16);
    model.load({}, items::quickGridOrder(items::QuickGridSort::SortNumber, std::nullopt));
    ASSERT_EQ(model.rowCount(), 1);
    constexpr int kItemsPerUnit = 4, kNacsUnit = 14;
    const struct {
        int column;
        const char *typed, *message; // empty message: accepted
    } cases[] = {
        {kItemsPerUnit, " 0 ", "Invalid 'Items / Unit'. Zero entry not allowed."},
        {kItemsPerUnit, "00", ""},
        {kNacsUnit, "b", "Invalid NACS Unit (C, B or E)"},
        {kNacsUnit, " B ", ""},
    };
    for (const auto& c : cases) {
        w.ui.clear();
        model.setData(model.index(0, c.column), QString::fromLatin1(c.typed));
        const QString expected = QString::fromLatin1(c.message);
        if (expected.isEmpty())
            EXPECT_TRUE(w.ui.messages().empty()) << c.typed;
        else
            ASSERT_EQ(w.ui.messages().size(), 1u) << c.typed;
        if (!expected.isEmpty()) EXPECT_EQ(w.ui.messages()[0].text, expected);
    }
    EXPECT_EQ(test::itemField(w, 7, "NACS_Unit").toString().trimmed(), QStringLiteral("B"));
    model.setData(model.index(0, kItemsPerUnit), QStringLiteral("1234567"));
    EXPECT_FALSE(w.ui.messages().empty()) << "seven characters are refused";
}

// Column positions of the markup grid.
constexpr int kP1Value = 6, kP1Pct = 7, kP3Value = 10, kP3Pct = 11;

TEST(MarkupGridColumns, EighteenWithTheirFlagsByPosition)
{
    const auto& columns = items::markupGridVariant().columns;
    ASSERT_EQ(columns.size(), 18u);
    EXPECT_EQ(columns[kP1Value].caption, QStringLiteral("P1 Value"));
    EXPECT_EQ(columns[kP3Pct].caption, QStringLiteral("P3 %"));
    EXPECT_EQ(columns[17].field, QStringLiteral("P06PCT"));
    EXPECT_EQ(columns[kP3Pct].format, QStringLiteral("Yes/No"));
    // Character 1 is column 0: the seventh stands for "P1 Value", the eighth for "P1 %".
    const auto seventh = items::flaggedHidden(QStringLiteral("111111011111111111111"), 18);
    EXPECT_TRUE(seventh[kP1Value]);
    EXPECT_FALSE(seventh[kP1Pct]);
    EXPECT_TRUE(items::flaggedHidden(QStringLiteral("111111101111111111111"), 18)[kP1Pct]);
}

class MarkupGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::addItem(w.main(), 7, QStringLiteral("WIDGET"),
                      {{QStringLiteral("Sales_Category"), 2},
                       {QStringLiteral("Price_Class"), 1},
                       {QStringLiteral("P03PCT"), 0},
                       {QStringLiteral("P03MU"), 12.5}});
        model.load({}, items::quickGridOrder(items::QuickGridSort::SortNumber, std::nullopt));
        ASSERT_EQ(model.rowCount(), 1);
    }
    bool type(int column, const char* text)
    {
        return model.setData(model.index(0, column), QString::fromLatin1(text));
    }

    test::TestWorld w;
    QuickGridModel model{w.main(), w.ui, items::markupGridVariant()};
};

TEST_F(MarkupGrid, PercentFlagsAreTypedAsZeroOrOneAndAMarkupTakesOnlyNumbers)
{
    EXPECT_EQ(model.data(model.index(0, kP3Pct), Qt::EditRole).toString(), QStringLiteral("0"));
    EXPECT_TRUE(type(kP3Pct, "1"));
    EXPECT_NE(test::itemField(w, 7, "P03PCT").toInt(), 0);
    EXPECT_EQ(model.data(model.index(0, kP3Pct), Qt::EditRole).toString(), QStringLiteral("1"));
    EXPECT_TRUE(type(kP3Pct, "0"));
    EXPECT_EQ(test::itemField(w, 7, "P03PCT").toInt(), 0);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_FALSE(type(kP3Value, "abc"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Error updating record - Invalid data was entered"));
    EXPECT_DOUBLE_EQ(test::itemField(w, 7, "P03MU").toDouble(), 12.5);
    EXPECT_EQ(model.data(model.index(0, kP3Value), Qt::EditRole).toString(), QStringLiteral("12.5"));
}

TEST_F(MarkupGrid, TheWindowKeepsTheChosenDescriptionAcrossSortsAndEmptiesItBeforeTheSelection)
{
    test::addItem(w.main(), 8, QStringLiteral("GADGET"),
                  {{QStringLiteral("Sales_Category"), 2}, {QStringLiteral("Price_Class"), 1}});
    common::WindowRegistry registry;
    std::vector<QString> startedWith;
    std::optional<items::QuickGridSelection> answer = items::QuickGridSelection{};
    answer->descriptionStart = QStringLiteral("WID");
    registry.addDialog<items::GridSelectInput, items::QuickGridSelection>(
        items::gridSelectWindow, [&](QWidget*, Session&, const items::GridSelectInput& in) {
            startedWith.push_back(in.current.descriptionStart);
            return answer;
        });
    items::Q_InvMaintMU window(*w.session);
    window.setRegistry(&registry);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory Maintenance - ITEM MARKUP FIELDS"));
    EXPECT_EQ(window.data1->rowCount(), 2);
    test::saveShot(window, QStringLiteral("Q_InvMaintMU"));
    window.Command1->click();
    EXPECT_EQ(window.data1->rowCount(), 1);
    window.optAlpha->click();
    EXPECT_EQ(window.data1->rowCount(), 1) << "the description condition stays";
    answer.reset(); // closed without OK
    window.Command1->click();
    EXPECT_EQ(window.data1->rowCount(), 2);
    EXPECT_EQ(startedWith, (std::vector<QString>{QString(), QString()}));
}

// Items with and without order lines, one inactive.
class OnHandView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto item = [&](int n, const char* d, QVariant onHand, bool inactive = false) {
            test::addItem(w.main(), n, QString::fromLatin1(d),
                          {{QStringLiteral("Sales_Category"), 2},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Inventory_Onhand"), onHand},
                           {QStringLiteral("I_Inactive"), inactive ? -1 : 0}});
        };
        item(1, "CANDY", 20.0);
        item(2, "BEANS", 4.0);
        item(3, "ZIPPO", QVariant());
        item(4, "OLD STOCK", 9.0, true);
        int line = 0;
        for (const auto& [n, qty] : {std::pair{1, 5.0}, {1, 3.0}, {3, 2.0}, {2, 1.0}})
            w.main().insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 100 + line++},
                                                             {QStringLiteral("Item_Number"), n},
                                                             {QStringLiteral("Quantity_Ordered"), qty}});
    }
    void load(items::QuickGridSelection s, items::QuickGridSort sort = items::QuickGridSort::Alphabetic,
              std::optional<int> column = std::nullopt)
    {
        model.load(s, items::quickGridOrder(items::onHandGridVariant(), sort, column));
    }
    std::vector<int> items() const
    {
        std::vector<int> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out.push_back(model.itemNumberAt(r));
        return out;
    }
    QString cell(int item, int column) const
    {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.itemNumberAt(r) == item) return model.data(model.index(r, column)).toString();
        return QStringLiteral("?");
    }

    test::TestWorld w;
    QuickGridModel model{w.main(), w.ui, items::onHandGridVariant()};
};

TEST_F(OnHandView, PendingSumsEveryOrderLineAndAvailableIsOnHandLessPending)
{
    load({});
    const struct {
        int item;
        const char *pending, *available;
    } cases[] = {{1, "8", "12"}, {2, "1", "3"}, {3, "2", ""}, {4, "0", "9"}};
    for (const auto& c : cases) {
        EXPECT_EQ(cell(c.item, items::onhandcol::Pending), QString::fromLatin1(c.pending)) << c.item;
        EXPECT_EQ(cell(c.item, items::onhandcol::Available), QString::fromLatin1(c.available)) << c.item;
    }
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(OnHandView, StatusListAndAvailableColumnSort)
{
    items::QuickGridSelection s;
    s.status = items::QuickGridSelection::ActiveOnly;
    load(s);
    EXPECT_EQ(items(), (std::vector<int>{2, 1, 3}));
    s.status = items::QuickGridSelection::InactiveOnly;
    load(s);
    EXPECT_EQ(items(), (std::vector<int>{4}));
    s.status = items::QuickGridSelection::AllItems;
    load(s, items::QuickGridSort::Column, items::onhandcol::Available);
    // An item without on hand has no available figure; where it sorts is the engine's.
    std::vector<int> known;
    for (int n : items())
        if (n != 3) known.push_back(n);
    EXPECT_EQ(known, (std::vector<int>{2, 4, 1}));
    s.class1 = s.class2 = 7;
    load(s);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(OnHandView, TheWindowOpensOnActiveItemsByColumnSelectAndCountsItsRows)
{
    items::Q_InvQtyMaint window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Inventory (On Hand) View"));
    EXPECT_TRUE(window.Option1->isChecked());
    EXPECT_EQ(window.Combo4->currentText(), QStringLiteral("Active Items Only"));
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(items::onhandcol::AltItemNumber));
    EXPECT_EQ(window.data1->rowCount(), 3);
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 3"));
    test::saveShot(window, QStringLiteral("Q_InvQtyMaint"));

    // Selecting "Available" re-sorts at once: on hand less pending, then description.
    window.DBGrid1->selectColumn(items::onhandcol::Available);
    std::vector<int> known; // an item without on hand sorts where its engine puts unknowns
    for (int r = 0; r < window.data1->rowCount(); ++r)
        if (window.data1->itemNumberAt(r) != 3) known.push_back(window.data1->itemNumberAt(r));
    EXPECT_EQ(known, (std::vector<int>{2, 1}));
    window.Combo4->setCurrentIndex(2);
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 1"));
    window.Text10->setText(QStringLiteral("NOTHING LIKE IT"));
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 0"));
    window.unhideAllColumns();
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(items::onhandcol::AltItemNumber));
}

TEST_F(OnHandView, ExtendedDescriptionsHideTheDescriptionAndAreMatched)
{
    w.main().execute(QStringLiteral("UPDATE Inventory SET MSA_Description = 'EXT ' || Description"));
    w.session->settings.msaDescriptionOnLines = true;
    items::Q_InvQtyMaint window(*w.session);
    EXPECT_TRUE(window.DBGrid1->isColumnHidden(items::onhandcol::Description));
    EXPECT_FALSE(window.DBGrid1->isColumnHidden(items::onhandcol::DescriptionExt));
    window.Text10->setText(QStringLiteral("EXT B"));
    window.Command1->click();
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Item Total = 1"));
}

} // namespace
} // namespace kx
