#include "data/catalogue.h"
#include "db/schema_ops.h"
#include "items/item_import.h"
#include "items/items_data.h"
#include "items/ui/Item_Import.h"
#include "items_fixture.h"
#include "platform/error.h"
#include "support/test_server.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Another company's database of the main layout, put into the data folder (where itemImport.inf may
// name it), with a few items.
class ItemImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sourcePath = w.dataFolder() + QStringLiteral("Other.mdb");
        data::Catalogue c;
        items::registerItemData(c);
        data::createDatabase(c, sourcePath, data::DbKind::Main);
        source = db::Database::open(sourcePath);
        struct Item {
            int number;
            const char* description;
            int category;
            int sequence;
        };
        for (const Item& i : {Item{123, "ZEBRA CAKES", 2, 1}, Item{124, "O'HARA STOUT", 3, 2},
                              Item{125, "OHIO CHIPS", 3, 3}, Item{126, "APPLE PIE", 2, 4}})
            source->insert(QStringLiteral("Inventory"),
                           {{QStringLiteral("Item_Number"), i.number},
                            {QStringLiteral("Description"), QString::fromLatin1(i.description)},
                            {QStringLiteral("Sales_Category"), i.category},
                            {QStringLiteral("Price_Class"), 7},
                            {QStringLiteral("Sequence"), i.sequence},
                            {QStringLiteral("Size"), QStringLiteral("12OZ")},
                            {QStringLiteral("Pack"), 24},
                            {QStringLiteral("BaseCost"), 3.25}});
        w.session->settings.itemImportDbPath = sourcePath;
        w.session->settings.itemImportTable = QStringLiteral("Inventory");
    }
    std::vector<std::int32_t> numbers(const items::ImportFilter& f,
                                      const QString& table = QStringLiteral("Inventory"))
    {
        std::vector<std::int32_t> out;
        for (const items::ImportListRow& r : items::importList(*source, table, f))
            out.push_back(r.item);
        return out;
    }
    // Items 1000 to 2299 in the source, more than the import writes together.
    void addManySourceItems()
    {
        std::vector<QVariantList> rows;
        for (int n = 1000; n < 2300; ++n)
            rows.push_back({n, QStringLiteral("ITEM %1").arg(n), 3, 7, 24, 1.25});
        db::Transaction tx(*source);
        source->insertMany(QStringLiteral("Inventory"),
                           {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                            QStringLiteral("Sales_Category"), QStringLiteral("Price_Class"),
                            QStringLiteral("Pack"), QStringLiteral("BaseCost")},
                           rows);
        tx.commit();
    }
    int historyRows(int item)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History WHERE Item_Number = :n"),
                    {{QStringLiteral(":n"), item}})
            .toInt();
    }

    test::TestWorld w;
    QString sourcePath;
    std::unique_ptr<db::Database> source;
};

// itemImport.inf, which any account of the group may write, names the import database: only a file of
// the data folder itself is opened, named by its name or its full path there; a way out of the folder
// is refused in words that say what to write instead.
TEST(ItemImportSource, OnlyAFileOfTheDataFolderIsTheImportDatabase)
{
    test::TestWorld w;
    const QString data = w.dataFolder();
    QFile(data + QStringLiteral("Items.mdb")).open(QIODevice::WriteOnly);
    const QString outside = w.root() + QStringLiteral("outside/");
    QDir().mkpath(outside);
    QFile(outside + QStringLiteral("private.mdb")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("private.mdb"), data + QStringLiteral("linked.mdb")));
    const struct {
        const char* named;
        const char* path; // null: refused
    } cases[] = {
        {"items.mdb", "Items.mdb"},
        {" Items.mdb ", "Items.mdb"},
        {"@/Items.mdb", "Items.mdb"},
        {"new.mdb", "new.mdb"},
        {"../outside/private.mdb", nullptr},
        {"@/../outside/private.mdb", nullptr},
        {"outside/private.mdb", nullptr},
        {"/srv/old/items.mdb", nullptr},
        {"linked.mdb", nullptr},
        {"..", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString named = QString::fromLatin1(c.named).replace(QStringLiteral("@/"), data);
        try {
            const QString path = items::importSourcePath(data, named);
            ASSERT_TRUE(c.path) << c.named << ": " << path.toStdString();
            EXPECT_EQ(path, data + QString::fromLatin1(c.path)) << c.named;
        } catch (const Error& e) {
            EXPECT_FALSE(c.path) << c.named << ": " << e.description().toStdString();
            EXPECT_EQ(e.number(), err::BadFileName) << c.named;
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("itemImport.inf names "))) << c.named;
            EXPECT_TRUE(e.description().contains(QStringLiteral("(DB=items.mdb)"))) << c.named;
        }
    }
}

TEST_F(ItemImport, TheListFiltersByTheCodeShownSearchAndSort)
{
    using V = std::vector<std::int32_t>;
    struct Case {
        items::ImportFilter filter;
        V items;
    };
    const auto all = std::nullopt;
    const Case cases[] = {
        {{}, V{123, 124, 125, 126}},       {{all, all, {}, false}, V{126, 124, 125, 123}},
        {{3, all, {}, true}, V{124, 125}}, {{3, 7, QStringLiteral("O'H"), true}, V{124}},
        {{all, 8, {}, true}, V{}},         {{all, all, QStringLiteral("O?I"), true}, V{125}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.filter), c.items) << c.filter.search.toStdString();
    // With a gap in the numbering a line still filters on the number it shows.
    source->execute(QStringLiteral("DELETE FROM Sales_Categories WHERE Sales_Category = 1"));
    const auto categories = items::importCategoryChoices(*source);
    EXPECT_EQ(categories.at(2).text.left(5), QStringLiteral("03 : "));
    EXPECT_EQ(categories.at(2).code, 3);
    EXPECT_FALSE(categories.front().code);
    EXPECT_EQ(items::importClassChoices(*source).front().text, QStringLiteral("All Price Classes"));
}

TEST_F(ItemImport, ABrowseTableThatIsNoTableOfTheSourceRunsNothing)
{
    try {
        numbers({}, QStringLiteral("Inventory; DROP TABLE Price_Classes"));
        FAIL() << "listed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TableMissing);
    }
    EXPECT_TRUE(source->hasTable(QStringLiteral("Price_Classes")));
    EXPECT_EQ(numbers({}, QStringLiteral("inventory")).size(), 4u);
}

TEST_F(ItemImport, TakenNumbersAreRefusedAndTheOthersCopiedWithTheirHistoryRow)
{
    test::addItem(w, 123, {{QStringLiteral("Description"), QStringLiteral("OURS")}});
    EXPECT_EQ(items::importItems(*source, w.main(), w.ui, {123, 124, 125}), 2);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Existing Item Number 123 was found. Import not allowed."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Duplicate Item"));
    EXPECT_EQ(test::itemField(w, 123, "Description").toString(), QStringLiteral("OURS"));
    EXPECT_EQ(test::itemField(w, 124, "Description").toString(), QStringLiteral("O'HARA STOUT"));
    EXPECT_DOUBLE_EQ(test::itemField(w, 125, "BaseCost").toDouble(), 3.25);
    EXPECT_EQ(historyRows(123) + historyRows(124) + historyRows(125), 2);
}

// A field of the source's items that this database lacks fails the copy of each item: it is told
// item by item, nothing of the item goes in, and the run goes on with the next one.
TEST_F(ItemImport, SourceFieldsThisDatabaseLacksRefuseEachItem)
{
    for (const char* name : {"Shelf_Note", "Bin_Colour"})
        db::addFieldChecked(*source, QStringLiteral("Inventory"), data::textField(name, 20));
    source->execute(QStringLiteral("UPDATE Inventory SET Shelf_Note = 'TOP'"));
    test::addItem(w, 123, {{QStringLiteral("Description"), QStringLiteral("OURS")}});
    EXPECT_EQ(items::importItems(*source, w.main(), w.ui, {124, 123, 125}), 0);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    const QString lacking = QStringLiteral(" is not imported: the items of this database have no field "
                                           "Shelf_Note, Bin_Colour.");
    EXPECT_EQ(shown[0].text, QStringLiteral("Item 124") + lacking);
    EXPECT_EQ(shown[0].title, QStringLiteral("Error 3127"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Duplicate Item"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Item 125") + lacking);
    EXPECT_EQ(shown[2].title, QStringLiteral("Error 3127"));
    for (int item : {124, 125}) {
        EXPECT_TRUE(test::itemField(w, item, "Description").isNull()) << item;
        EXPECT_EQ(historyRows(item), 0) << item;
    }
    // Nothing chosen, nothing said.
    w.ui.clear();
    EXPECT_EQ(items::importItems(*source, w.main(), w.ui, {}), 0);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(ItemImport, AFailedCopyLeavesNeitherItemNorHistoryAndIsNotCounted)
{
    test::refuseWrites(w.main(), QStringLiteral("Inventory_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 124"));
    EXPECT_EQ(items::importItems(*source, w.main(), w.ui, {124, 125}), 1);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].title.startsWith(QStringLiteral("History Error "))) << shown[0].title.toStdString();
    EXPECT_TRUE(test::itemField(w, 124, "Description").isNull());
    EXPECT_EQ(historyRows(124), 0);
    EXPECT_EQ(historyRows(125), 1);
}

// More items than the run writes together, among them one taken here, one the item table refuses, one
// whose history row is refused, one chosen twice and one gone from the source: every message in the
// order of the items, each refused item without a trace and the others in with one history row each.
TEST_F(ItemImport, AnItemRefusedAmongManyIsToldInItsPlaceAndTheOthersGoIn)
{
    addManySourceItems();
    test::addItem(w, 1100, {{QStringLiteral("Description"), QStringLiteral("OURS")}});
    test::refuseWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 1700"));
    test::refuseWrites(w.main(), QStringLiteral("Inventory_History"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 2100"));
    std::vector<std::int32_t> chosen;
    for (int n = 1000; n < 2300; ++n)
        chosen.push_back(n);
    chosen.push_back(1500);
    chosen.push_back(9999);
    EXPECT_EQ(items::importItems(*source, w.main(), w.ui, chosen), 1297);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Existing Item Number 1100 was found. Import not allowed."));
    EXPECT_TRUE(shown[1].title.startsWith(QStringLiteral("Error "))) << shown[1].title.toStdString();
    EXPECT_TRUE(shown[2].title.startsWith(QStringLiteral("History Error "))) << shown[2].title.toStdString();
    EXPECT_EQ(shown[3].text, QStringLiteral("Existing Item Number 1500 was found. Import not allowed."));
    EXPECT_EQ(shown[3].title, QStringLiteral("Duplicate Item"));
    EXPECT_EQ(test::itemField(w, 1100, "Description").toString(), QStringLiteral("OURS"));
    EXPECT_EQ(test::itemField(w, 1999, "Description").toString(), QStringLiteral("ITEM 1999"));
    for (int refused : {1700, 2100}) {
        EXPECT_TRUE(test::itemField(w, refused, "Description").isNull()) << refused;
        EXPECT_EQ(historyRows(refused), 0) << refused;
    }
    EXPECT_EQ(historyRows(1500), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 1298);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History")).toInt(), 1297);
}

// A failure that is no item's own (on a server a statement the server cancels, on SQLite a full disk),
// met in the first group of items or in a later one, in the item table or the history: the run ends whole,
// none of its items in, nothing told of any item, and the failure is the one thrown (told once by the
// window). An item refused for its own values among the same items is still told by its place.
TEST_F(ItemImport, AFailureNoItemsOwnEndsTheRunWithNoneOfItsItems)
{
    addManySourceItems();
    std::vector<std::int32_t> chosen;
    for (int n = 1000; n < 2300; ++n)
        chosen.push_back(n);
    const struct {
        const char* table;
        const char* condition;
    } cases[] = {
        {"Inventory", "NEW.Item_Number = 1200"},
        {"Inventory", "NEW.Item_Number = 2150"},
        {"Inventory_History", "NEW.Item_Number = 2299"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        w.ui.clear();
        test::refuseWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("INSERT"),
                           QStringLiteral("NEW.Item_Number = 1100"));
        test::stopWrites(w.main(), QString::fromLatin1(c.table), QStringLiteral("INSERT"),
                         QString::fromLatin1(c.condition));
        int number = 0;
        QString text;
        try {
            items::importItems(*source, w.main(), w.ui, chosen);
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            number = e.number();
            text = e.description();
        }
        test::allowWrites(w.main());
        if (test::onServer()) {
            EXPECT_EQ(number, err::DatabaseGeneric);
            EXPECT_EQ(text, QStringLiteral("The server stopped the statement: it was cancelled, or ran longer "
                                           "than the server allows. Nothing of it was stored; it may be done "
                                           "again."));
        } else {
            EXPECT_EQ(number, err::DiskFull) << text.toStdString();
        }
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages().front().text.toStdString();
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(), 0);
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History")).toInt(), 0);
    }

    // The same items again: only the one refused is told, by its number's place, and the others go in.
    test::refuseWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("INSERT"),
                       QStringLiteral("NEW.Item_Number = 1100"));
    w.ui.clear();
    EXPECT_EQ(items::importItems(*source, w.main(), w.ui, chosen), 1299);
    test::allowWrites(w.main());
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("The row is refused here."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Error 3317"));
}

// A number chosen twice is copied once and then told as taken, as item by item; when its copy is
// refused, it is tried and told again.
TEST_F(ItemImport, ANumberChosenTwiceGoesInOnceOrIsToldTwiceWhenRefused)
{
    const struct {
        const char* proves;
        bool refused;
        int imported;
        std::vector<QString> titles;
    } cases[] = {
        {"copied once", false, 2, {QStringLiteral("Duplicate Item")}},
        {"refused twice", true, 1, {QStringLiteral("Error "), QStringLiteral("Error ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        w.main().execute(QStringLiteral("DELETE FROM Inventory"));
        w.main().execute(QStringLiteral("DELETE FROM Inventory_History"));
        test::allowWrites(w.main());
        if (c.refused)
            test::refuseWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("INSERT"),
                             QStringLiteral("NEW.Item_Number = 124"));
        w.ui.clear();
        EXPECT_EQ(items::importItems(*source, w.main(), w.ui, {124, 125, 124}), c.imported);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), c.titles.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].title.startsWith(c.titles[i])) << shown[i].title.toStdString();
        EXPECT_EQ(historyRows(124), c.refused ? 0 : 1);
        EXPECT_EQ(historyRows(125), 1);
    }
    test::allowWrites(w.main());
}

TEST_F(ItemImport, TheWindowImportsTheSelectedRowsAndSaysWhenNoneAre)
{
    items::Item_Import window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import Items From: ") + sourcePath);
    window.Command4->click();
    window.Combo1->setCurrentIndex(2); // "02 : ..."
    window.Command2->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(1, 0)->text(), QStringLiteral("126"));
    window.Combo1->setCurrentIndex(0);
    window.Text1->setText(QStringLiteral("O"));
    window.Command2->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    window.Text1->setText(QStringLiteral("Z"));
    window.optAlpha->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2); // the search of the last GO
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("124"));
    window.DBGrid1->selectAll();
    window.Command4->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("No items"));
    EXPECT_TRUE(shown[0].title.isEmpty());
    EXPECT_EQ(shown[1].text, QStringLiteral("Items Imported: 2"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Item Import"));
}

} // namespace
} // namespace kx
