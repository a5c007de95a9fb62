/*
 * Writes Jet files into a test world's data folder, opens the catalogue windows and the item
 * import on them, and checks the grids, the messages and the rows that reach the main database.
 * The session's settings carry the path, so a test writes the file and sets the path before the
 * window that reads it. The windows work on a temporary copy of the file; the tests list the copy
 * folders before and after to see that none is left behind. Damaged files and other layouts must
 * end in one message naming the file, with the main database unchanged.
 */
#include "items/quick_add.h"
#include "items/ui/Item_Import.h"
#include "items/ui/addItemGrid.h"
#include "items/ui/additem.h"
#include "items_fixture.h"
#include "support/jet_fixture.h"
#include "support/screenshots.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

// The catalogue windows and the item import on Jet files of the main layout, as a supplier and
// another company deliver them.
namespace kx
{
namespace
{

// The names come sorted, so two lists can be compared directly: a copy left behind shows up as a
// difference between the list taken before a window and the one taken after it.
QStringList jetTempFolders()
{
    // This process's own: other test processes run at the same time.
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("kestrix-jet-%1-*").arg(QCoreApplication::applicationPid())}, QDir::Dirs);
}

// A world with known categories, price classes and number range, and a catalogue path under which
// no file exists yet. A test writes one there, with writeCatalogue() or its own tables, before it
// opens a window.
struct JetWorld : test::TestWorld {
    JetWorld()
    {
        // Both tables are emptied first so that the numbers inserted below cannot meet rows that
        // are already there.
        main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
        main().execute(QStringLiteral("DELETE FROM Price_Classes"));
        for (int c = 1; c <= 10; ++c)
            main().insert(QStringLiteral("Sales_Categories"),
                          {{QStringLiteral("Sales_Category"), c},
                           {QStringLiteral("Category_Desc"), QStringLiteral("Cat %1").arg(c)}});
        for (int c = 1; c <= 100; ++c)
            main().insert(QStringLiteral("Price_Classes"),
                          {{QStringLiteral("Price_Class"), c},
                           {QStringLiteral("Class_Desc"), QStringLiteral("Cls %1").arg(c)}});
        // New items are numbered above this end. With 4000 as the highest item the next one is
        // 5001; with 5230 already taken it is 5231.
        setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("CustAdd_RangeEnd"), 5000}});
        session->settings.skusDbPath = dataFolder() + QStringLiteral("skus.mdb");
    }
    // Calling back() on an empty list is undefined, so no message gives an empty text.
    QString lastMessage() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }
    int items() { return main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory")).toInt(); }

    // The supplier's catalogue: its Inventory of the main layout, with more rows than a data page
    // holds and a definition longer than one page.
    void writeCatalogue()
    {
        // Takes its columns from the main database's own Inventory, so the catalogue follows the
        // layout the windows expect.
        test::JetTable inventory = test::jetTableLike(main(), QStringLiteral("Inventory"));
        // The list of further fields is taken by value, so the UPC and the description are
        // appended to a copy.
        const auto product = [&](const QString& upc, const QString& description,
                                 std::vector<std::pair<QString, QVariant>> more = {}) {
            more.emplace_back(QStringLiteral("UPC_Number"), upc);
            more.emplace_back(QStringLiteral("Description"), description);
            inventory.rows.push_back(test::jetRow(inventory, more));
        };
        // The UPC is the middle of the scanned 012345678905: without the leading 0 and the check
        // digit 5, 1234567890 remains.
        product(QStringLiteral("1234567890"), QStringLiteral("Catalogue Gum"),
                {{QStringLiteral("Pack"), 12}, {QStringLiteral("Size"), QStringLiteral("5 ct")},
                 {QStringLiteral("Price1"), QStringLiteral("1.2345")}, {QStringLiteral("BaseCost"), QStringLiteral("0.8")},
                 {QStringLiteral("Vendor_ItemNumberAlpha"), QVariant()}, {QStringLiteral("Cig_Sticks"), 0}});
        // The apostrophe would end an SQL text early if a search put it in unescaped. The blanks
        // around V-1 must be gone once the item is added.
        product(QStringLiteral("777"), QStringLiteral("O'Henry Bar"),
                {{QStringLiteral("Pack"), 24}, {QStringLiteral("Size"), QStringLiteral("2 oz")},
                 {QStringLiteral("Price1"), QStringLiteral("0.99")}, {QStringLiteral("BaseCost"), QStringLiteral("0.5")},
                 {QStringLiteral("Sales_Category"), 3}, {QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral(" V-1 ")}});
        // Nulls in the fields an added item needs, to see what is put in their place.
        product(QStringLiteral("778"), QStringLiteral("O'Henry King"),
                {{QStringLiteral("Pack"), QVariant()}, {QStringLiteral("Size"), QVariant()},
                 {QStringLiteral("Price1"), QVariant()}, {QStringLiteral("BaseCost"), QVariant()}});
        // The numbers are padded to three digits, Snack 000 to Snack 149, so a search for "snack
        // 14" finds exactly 140 to 149. Together with the three products above, the catalogue has
        // 153 rows.
        for (int i = 0; i < 150; ++i)
            product(QString::number(9000 + i), QStringLiteral("Snack %1").arg(i, 3, 10, QLatin1Char('0')),
                    {{QStringLiteral("Pack"), 1}, {QStringLiteral("Size"), QStringLiteral("1 oz")}});
        test::writeJetFile(session->settings.skusDbPath, {inventory});
    }
};

TEST(JetCatalogue, TheOneItemWindowLooksUpTheScannedUpcInAJetCatalogue)
{
    JetWorld w;
    w.writeCatalogue();
    // Known in the main database and absent from the catalogue, so the first lookup must be
    // answered from the main database.
    test::addItem(w, 4000, {{QStringLiteral("UPC_Number"), QStringLiteral("555")},
                            {QStringLiteral("Description"), QStringLiteral("Known")}});
    const QStringList folders = jetTempFolders();
    {
        items::additem window(*w.session);
        window.show();
        window.Text1->setText(QStringLiteral("555"));
        window.Command3->click();
        EXPECT_EQ(w.lastMessage(), QStringLiteral("Item found: Known"));

        // A twelve-digit UPC is looked up by its ten digits before the check digit.
        window.Text1->setText(QStringLiteral("012345678905"));
        window.Command3->click();
        EXPECT_FALSE(window.Frame3->isHidden());
        EXPECT_EQ(window.Text2->text(), QStringLiteral("Catalogue Gum"));
        EXPECT_EQ(window.Text3->text(), QStringLiteral("12"));
        // Expected at 0 although the catalogue row has a Price1 of 1.2345 and a BaseCost of 0.8:
        // neither is carried over into this box.
        EXPECT_EQ(window.Text4->text(), QStringLiteral("0"));
        test::saveShot(window, QStringLiteral("additem_jet"));
        window.Text4->setText(QStringLiteral("1.99"));
        window.Command2->click();
        // The first number above the range end of 5000, since the one item present, 4000, lies
        // below it.
        EXPECT_EQ(test::itemField(w, 5001, "Description").toString(), QStringLiteral("Catalogue Gum"));
        EXPECT_EQ(test::itemField(w, 5001, "Pack").toInt(), 12);

        // Not in the catalogue: an empty entry.
        window.Text1->setText(QStringLiteral("424242"));
        window.Command3->click();
        EXPECT_FALSE(window.Frame3->isHidden());
        // Empty here and 1 in the next box, so nothing of Catalogue Gum and its pack of 12 is left
        // from the lookup before.
        EXPECT_EQ(window.Text2->text(), QString());
        EXPECT_EQ(window.Text3->text(), QStringLiteral("1"));
        EXPECT_EQ(jetTempFolders().size(), folders.size() + 1); // the copy, read once
    }
    // The window owns the copy: its folder is gone as soon as the block has destroyed the window.
    EXPECT_EQ(jetTempFolders(), folders);
}

TEST(JetCatalogue, TheGridShowsSearchesAndAddsFromAJetCatalogue)
{
    JetWorld w;
    w.writeCatalogue();
    // Lies above the range end of 5000, so the added items must continue at 5231 and not at 5001.
    test::addItem(w, 5230);
    items::addItemGrid window(*w.session);
    // The constructor already fills the grid: 3 products and 150 snacks.
    EXPECT_EQ(window.DBGrid1->rowCount(), 153);
    EXPECT_GT(w.ui.progressCalls(), 0); // the copy is shown as it goes
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("Catalogue Gum")); // by description

    // Lower case finds O'Henry, and the apostrophe has to reach the query as part of the text.
    window.Text1->setText(QStringLiteral("o'h"));
    window.Command4->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("O'Henry Bar"));
    EXPECT_EQ(window.DBGrid1->item(1, 0)->text(), QStringLiteral("O'Henry King"));
    EXPECT_EQ(window.DBGrid1->item(1, 1)->text(), QString()); // a Null pack
    test::saveShot(window, QStringLiteral("addItemGrid_jet"));
    window.mnuSelectAll->trigger();
    // The answer is set before the click, because the question comes up while the click is still
    // running.
    w.ui.answer(Answer::Yes);
    window.Command2->click();
    EXPECT_EQ(w.lastMessage(), QStringLiteral("Process Complete ... Items Added: 2"));
    EXPECT_EQ(test::itemField(w, 5231, "Description").toString(), QStringLiteral("O'Henry Bar"));
    EXPECT_EQ(test::itemField(w, 5231, "Upc_Number").toString(), QStringLiteral("777"));
    // raw() counts ten-thousandths, so 0.99 is 9900 and the base cost of 0.5 is 5000.
    EXPECT_EQ(Currency::fromVariant(test::itemField(w, 5231, "Price1")).raw(), 9900);
    EXPECT_EQ(Currency::fromVariant(test::itemField(w, 5231, "BaseCost")).raw(), 5000);
    EXPECT_EQ(test::itemField(w, 5231, "Vendor_ItemNumberAlpha").toString(), QStringLiteral("V-1"));
    // The Nulls of the catalogue row: pack 1, no price.
    EXPECT_EQ(test::itemField(w, 5232, "Pack").toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(test::itemField(w, 5232, "Price1")).raw(), 0);

    window.Text1->setText(QStringLiteral("snack 14"));
    window.Command4->click();
    // Snack 140 to Snack 149. The new search replaces the one for o'h.
    EXPECT_EQ(window.DBGrid1->rowCount(), 10);
}

TEST(JetCatalogue, ADamagedCatalogueIsToldByNameAndTheWindowStaysOpen)
{
    JetWorld w;
    w.writeCatalogue();
    const QString path = w.session->settings.skusDbPath;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cuts 3 * 4096 bytes off the end. The beginning stays as written, so the file still looks
    // like a Jet database and the damage lies further in.
    f.resize(f.size() - 4096 * 3);
    f.close();
    // Listed after the file is written and before the window exists, so that only the window's own
    // copy could make a difference.
    const QStringList folders = jetTempFolders();
    items::additem window(*w.session);
    window.show();
    window.Text1->setText(QStringLiteral("012345678905"));
    window.Command3->click();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_TRUE(w.lastMessage().contains(path)) << w.lastMessage().toStdString();
    EXPECT_TRUE(w.ui.messages().back().title.contains(QStringLiteral("3343")))
        << w.ui.messages().back().title.toStdString();
    EXPECT_TRUE(window.isVisible());
    // This world starts without items, so any row here would come from the failed lookup.
    EXPECT_EQ(w.items(), 0);
    // The window is still open at this point. A failed read must remove its folder at once and not
    // wait for the window to close.
    EXPECT_EQ(jetTempFolders(), folders);
}

TEST(JetCatalogue, ACatalogueWithoutItsTableIsToldByName)
{
    JetWorld w;
    // A sound file whose only table is Products, with one text column and no rows, so the reading
    // gets as far as looking for Inventory.
    test::writeJetFile(w.session->settings.skusDbPath,
                       {{QStringLiteral("Products"), {{QStringLiteral("UPC"), QStringLiteral("text"), 15}}, {}}});
    items::addItemGrid window(*w.session);
    // No button was clicked: the grid reads the catalogue in its constructor and reports there.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.lastMessage(), QStringLiteral("The product catalogue '%1' has no table Inventory.")
                                   .arg(w.session->settings.skusDbPath));
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
}

// A description of the catalogue holding a NUL, which no engine keeps as it is, is read without it, and
// the window says which value was changed before it shows the catalogue.
TEST(JetCatalogue, ACatalogueTextNoDatabaseKeepsIsReadChangedAndTold)
{
    JetWorld w;
    test::JetTable inventory = test::jetTableLike(w.main(), QStringLiteral("Inventory"));
    inventory.rows.push_back(
        test::jetRow(inventory, {{QStringLiteral("UPC_Number"), QStringLiteral("777")},
                                 {QStringLiteral("Description"), QStringLiteral("Gum")}}));
    // The NUL stands inside the word, between Mint and s, where trimming the ends would not remove
    // it.
    inventory.rows.push_back(test::jetRow(
        inventory,
        {{QStringLiteral("UPC_Number"), QStringLiteral("778")},
         {QStringLiteral("Description"), QStringLiteral("Mint") + QChar(0) + QStringLiteral("s")}}));
    test::writeJetFile(w.session->settings.skusDbPath, {inventory});
    items::addItemGrid window(*w.session);
    // The two rows give one message, which names just the changed one; rows are counted from 1, so
    // it is row 2.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().back().title.toStdString(), "Product Catalogue");
    EXPECT_EQ(
        w.lastMessage().toStdString(),
        QStringLiteral("One text of '%1' held characters a database cannot keep as they are and was read "
                       "changed: a U+0000 left out, half of a character pair made U+FFFD. Check it after the "
                       "import:\nInventory.Description, row 2")
            .arg(w.session->settings.skusDbPath)
            .toStdString());
    // The changed row is kept, not skipped.
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    // Reads the catalogue directly, without a window, to see the stored text itself: without the
    // NUL the two parts join to Mints.
    auto catalogue = items::openCatalogue(w.session->settings.skusDbPath);
    EXPECT_EQ(catalogue->scalar(QStringLiteral("SELECT Description FROM Inventory WHERE UPC_Number = '778'"))
                  .toString(),
              QStringLiteral("Mints"));
}

// A catalogue whose Inventory is of another layout (the supplier's own field names) is told by name
// in both windows, which stay open with nothing added.
TEST(JetCatalogue, ACatalogueOfAnotherLayoutIsToldByName)
{
    JetWorld w;
    // The table has the right name but none of the expected fields, so the check for the table
    // passes and the one for the fields has to catch it.
    test::writeJetFile(w.session->settings.skusDbPath,
                       {{QStringLiteral("Inventory"),
                         {{QStringLiteral("SKU"), QStringLiteral("text"), 15},
                          {QStringLiteral("Name"), QStringLiteral("text"), 30}},
                         {{QStringLiteral("0123456789"), QStringLiteral("Gum")}}}});
    const QString says =
        QStringLiteral("The table 'Inventory' of the database '%1' has none of the fields Item_Number, "
                       "Sales_Category, Price_Class, UPC_Number, RetailUPC, CaseUPC, Description, Pack, "
                       "Size, CaseCount, Cig_Sticks, MSA_Category_Code, AltDesc, Primary_Vendor, "
                       "Vendor_ItemNumberAlpha, NetCost, BaseCost, Price1.")
            .arg(w.session->settings.skusDbPath);
    const QStringList folders = jetTempFolders();
    {
        items::addItemGrid window(*w.session);
        // The message comes from the constructor; the window below reads the catalogue only when
        // its button is clicked.
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.lastMessage().toStdString(), says.toStdString());
        EXPECT_EQ(w.ui.messages().back().title.toStdString(), "Error: 3265");
        EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    }
    {
        items::additem window(*w.session);
        window.show();
        window.Text1->setText(QStringLiteral("0123456789"));
        window.Command3->click();
        // The count runs on from the first window, so 2 means that this window added exactly one
        // message, with the same text.
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(w.lastMessage().toStdString(), says.toStdString());
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_EQ(w.items(), 0);
    // Both windows are gone by now, and neither may have left a copy.
    EXPECT_EQ(jetTempFolders(), folders);
}

// A catalogue with only some of the fields: the grid names the file and the fields it lacks, the
// one-item window, which reads none of them, looks up as before.
TEST(JetCatalogue, ACatalogueWithoutAFieldTheGridReadsIsToldByNameAndField)
{
    JetWorld w;
    test::JetTable inventory = test::jetTableLike(w.main(), QStringLiteral("Inventory"));
    // These two are read by the grid and not by the one-item window, so the same file fails in one
    // and works in the other.
    for (const char* gone : {"Sales_Category", "Price_Class"}) {
        // Finds the column whatever its case. The -1 for a missing name is stopped by the ASSERT,
        // before erase() would get a position outside the list.
        const int at = [&] {
            for (std::size_t i = 0; i < inventory.columns.size(); ++i)
                if (inventory.columns[i].name.compare(QLatin1String(gone), Qt::CaseInsensitive) == 0) return int(i);
            return -1;
        }();
        ASSERT_GE(at, 0) << gone;
        inventory.columns.erase(inventory.columns.begin() + at);
        // The defaults run parallel to the columns. If just the column were removed, each later
        // default would belong to the wrong field.
        inventory.defaults.removeAt(at);
    }
    // Added after the columns are gone, because jetRow() builds the row from the table as it is at
    // that moment.
    inventory.rows.push_back(test::jetRow(inventory, {{QStringLiteral("UPC_Number"), QStringLiteral("777")},
                                                      {QStringLiteral("Description"), QStringLiteral("Gum")}}));
    test::writeJetFile(w.session->settings.skusDbPath, {inventory});
    {
        items::addItemGrid window(*w.session);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.lastMessage().toStdString(),
                  QStringLiteral("The product catalogue '%1' has no fields Sales_Category, Price_Class in its table "
                                 "Inventory.")
                      .arg(w.session->settings.skusDbPath)
                      .toStdString());
        EXPECT_EQ(w.ui.messages().back().title.toStdString(), "Error: 3265");
        EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    }
    items::additem window(*w.session);
    window.show();
    window.Text1->setText(QStringLiteral("777"));
    window.Command3->click();
    // Still the grid's one message: the lookup adds none.
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("Gum"));
}

// Another company's database as a Jet file: its lists, the browse table's filters and sort, and
// whole rows copied by field name.
TEST(JetImport, TheImportBrowsesAndCopiesFromAJetDatabase)
{
    JetWorld w;
    test::JetTable inventory = test::jetTableLike(w.main(), QStringLiteral("Inventory"));
    struct Item {
        int number;
        const char* description;
        int category;
        int sequence;
    };
    // File order, number order and order by description all differ or can be told apart: 126 APPLE
    // PIE is last in the file and first by name. Only O'HARA matches a search for o'h; OHIO lacks
    // the apostrophe.
    for (const Item& i : {Item{123, "ZEBRA CAKES", 2, 1}, Item{124, "O'HARA STOUT", 3, 2},
                          Item{125, "OHIO CHIPS", 3, 3}, Item{126, "APPLE PIE", 2, 4}})
        inventory.rows.push_back(test::jetRow(
            inventory, {{QStringLiteral("Item_Number"), i.number},
                        {QStringLiteral("Description"), QString::fromLatin1(i.description)},
                        {QStringLiteral("Sales_Category"), i.category},
                        {QStringLiteral("Price_Class"), 7},
                        {QStringLiteral("Sequence"), i.sequence},
                        {QStringLiteral("Size"), QStringLiteral("12OZ")},
                        {QStringLiteral("Pack"), 24},
                        {QStringLiteral("UPC_Number"), QStringLiteral("0012345")},
                        {QStringLiteral("BaseCost"), QStringLiteral("3.2575")},
                        {QStringLiteral("AltDesc"), QVariant()}}));
    test::JetTable categories = test::jetTableLike(w.main(), QStringLiteral("Sales_Categories"));
    // The descriptions carry blanks at both ends, which must not show in the list: " Group 2 " is
    // expected as "02 : Group 2".
    for (int c = 1; c <= 3; ++c)
        categories.rows.push_back(test::jetRow(categories, {{QStringLiteral("Sales_Category"), c},
                                                            {QStringLiteral("Category_Desc"), QStringLiteral(" Group %1 ").arg(c)}}));
    test::JetTable classes = test::jetTableLike(w.main(), QStringLiteral("Price_Classes"));
    classes.rows.push_back(test::jetRow(classes, {{QStringLiteral("Price_Class"), 7},
                                                  {QStringLiteral("Class_Desc"), QStringLiteral("Seven")}}));
    const QString source = w.dataFolder() + QStringLiteral("Other.mdb");
    test::writeJetFile(source, {categories, classes, inventory});
    w.session->settings.itemImportDbPath = source;
    // Lower case on purpose, while the table in the file is called Inventory: the name must be
    // found whatever its case.
    w.session->settings.itemImportTable = QStringLiteral("inventory");
    // Already taken in the main database, so the import has to leave out item 125.
    test::addItem(w, 125);

    items::Item_Import window(*w.session);
    ASSERT_TRUE(w.ui.messages().empty()) << w.lastMessage().toStdString();
    // Three categories and the entry at index 0, which sets no filter. That makes index and
    // category number equal here.
    ASSERT_EQ(window.Combo1->count(), 4);
    EXPECT_EQ(window.Combo1->itemText(2), QStringLiteral("02 : Group 2"));
    EXPECT_EQ(window.Combo2->itemText(1), QStringLiteral("007 : Seven"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 4);
    window.Combo1->setCurrentIndex(3);
    window.Command2->click();
    // Category 3 holds items 124 and 125.
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    // Lifts the category filter, so that the next result comes from the text alone.
    window.Combo1->setCurrentIndex(0);
    window.Text1->setText(QStringLiteral("o'h"));
    window.Command2->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 1);
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("O'HARA STOUT"));
    window.Text1->clear();
    window.Command2->click();
    window.optAlpha->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 4);
    // By description APPLE PIE comes first, which is item 126.
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("126"));
    test::saveShot(window, QStringLiteral("Item_Import_jet"));
    window.DBGrid1->selectAll();
    window.Command4->click();
    const auto shown = w.ui.messages();
    // Four rows are selected. Item 125 gives the duplicate message, and the import goes on with
    // the others to the closing count of 3.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Duplicate Item"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Items Imported: 3"));
    EXPECT_EQ(test::itemField(w, 124, "Description").toString(), QStringLiteral("O'HARA STOUT"));
    EXPECT_EQ(test::itemField(w, 124, "Sequence").toInt(), 2);
    // The leading zeros survive because the UPC is copied as text.
    EXPECT_EQ(test::itemField(w, 124, "UPC_Number").toString(), QStringLiteral("0012345"));
    // In ten-thousandths: 3.2575 keeps all four places.
    EXPECT_EQ(Currency::fromVariant(test::itemField(w, 124, "BaseCost")).raw(), 32575);
    // One history row for each imported item and none for the refused duplicate.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_History")).toInt(), 3);
}

TEST(JetImport, ADamagedSourceIsToldByNameWhenTheWindowOpens)
{
    JetWorld w;
    const QString source = w.dataFolder() + QStringLiteral("Other.mdb");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Eight pages of 4096 bytes of filler, with nothing readable behind the header written next.
    QByteArray bytes(8 * 4096, '\x5a');
    // The length is given because the text starts with a zero byte and would otherwise count as
    // empty. Four bytes, the 15 letters of the name and the closing zero make 20.
    bytes.replace(0, 20, QByteArray("\0\1\0\0Standard Jet DB\0", 20));
    // The byte right behind the 20 just written. With it the file passes for a Jet database, so
    // the failure comes from the contents.
    bytes[0x14] = 1;
    f.write(bytes);
    f.close();
    w.session->settings.itemImportDbPath = source;
    w.session->settings.itemImportTable = QStringLiteral("Inventory");
    const QStringList folders = jetTempFolders();
    items::Item_Import window(*w.session);
    // The constructor catches the failure and tells it once; the window exists afterwards with an
    // empty grid.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.lastMessage().contains(source)) << w.lastMessage().toStdString();
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    // Checked while the window is still open, so the failed opening itself has cleared its copy
    // away.
    EXPECT_EQ(jetTempFolders(), folders);
}

} // namespace
} // namespace kx
