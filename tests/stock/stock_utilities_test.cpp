/*
 * Exercises the purge of item tracking lines and the renumbering of inventory items, both by
 * direct function calls and by clicks in their windows. A test fills its own world with rows,
 * acts, then reads back the tables, the recorded messages and, for a windowed purge, the log
 * files. Answers to a window's questions are queued before the click that asks them. Clearing the
 * recorded messages before a click ensures that what is read afterwards came from that click.
 */
#include "platform/error.h"
#include "session/session.h"
#include "stock/stock_utilities.h"
#include "stock/ui/stock_utility_windows.h"
#include "stock_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

struct PurgeWorld : test::TestWorld {
    // Writes straight to the table, so two calls with the same arguments give two rows that agree
    // in all these fields. The purge test relies on such twins.
    void line(int item, int customer, int invoice, const char* date)
    {
        main().insert(QStringLiteral("Item_Tracking"),
                      {{QStringLiteral("Item_Number"), item},
                       {QStringLiteral("C_Number"), customer},
                       {QStringLiteral("Invoice_Number"), invoice},
                       {QStringLiteral("Invoice_Date"), QString::fromLatin1(date)},
                       {QStringLiteral("Quantity_Shipped"), 2}});
    }
    int lines() { return main().scalar(QStringLiteral("SELECT COUNT(*) FROM Item_Tracking")).toInt(); }
    QStringList logLines()
    {
        QStringList out;
        // Gathers the log lines of all matching files in file name order, so the caller can index
        // them as one list.
        for (const QString& name :
             QDir(dataFolder()).entryList({QStringLiteral("ItemPurge*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(dataFolder() + name);
            f.open(QIODevice::ReadOnly);
            // Splits on CR LF, and the empty piece after the last line end is dropped; otherwise
            // the count of logged statements would be too high.
            out += QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        }
        return out;
    }
};

TEST(ItemHistoryPurge, OneOfTwoEqualLinesGoesAloneAndEveryStatementIsLogged)
{
    PurgeWorld w;
    test::addCustomer(w.main(), 5, QStringLiteral("SHOP"));
    w.line(100, 5, 7, "2024-01-02");
    w.line(100, 5, 7, "2024-01-02");
    // Entered after the twins but dated a day earlier, so it tells sorting by date from sorting by
    // insertion.
    w.line(100, 6, 8, "2024-01-01");
    w.line(200, 5, 7, "2024-01-02");
    itemHistoryPurge window(*w.session);
    window.Text1->setText(QStringLiteral("12x"));
    window.cmdGo->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Item Number"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Entry"));
    window.Text1->setText(QStringLiteral("100"));
    window.Text2->clear();
    window.cmdGo->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Customer Number")) << "an empty one too";
    window.Text2->setText(QStringLiteral("*"));
    window.cmdGo->click();
    EXPECT_EQ(window.lblCustomer->text(), QStringLiteral("Customer:  ALL CUSTOMERS"));
    // Item 100 has no Inventory row here. Its tracking lines are still listed, so history of an
    // item no longer on file can be purged.
    EXPECT_EQ(window.lblItem->text(), QStringLiteral("Item:  NOT FOUND"));
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    EXPECT_EQ(window.DBGrid1->item(0, 3)->text(), QStringLiteral("6")) << "by invoice date";
    EXPECT_TRUE(window.cmdPurgeAll->isEnabled());

    // Row 0 is customer 6, so row 1 is one of the twins of customer 5.
    window.DBGrid1->selectRow(1);
    ASSERT_TRUE(window.cmdPurgeSelected->isEnabled());
    // Emptied so that front() below is the confirming question rather than the earlier entry
    // errors.
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    window.cmdPurgeSelected->click();
    EXPECT_EQ(w.ui.messages().front().defaultAnswer, Answer::No);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Selected records were deleted"));
    EXPECT_EQ(w.lines(), 3) << "the selected line alone, not its twin";
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);

    window.Text2->setText(QStringLiteral("5"));
    window.cmdGo->click();
    EXPECT_EQ(window.lblCustomer->text(), QStringLiteral("Customer: SHOP"));
    // The first pass removes the remaining twin, taking the table from 3 lines to 2. The second
    // finds nothing to delete but must still ask, report and log.
    for (int run = 0; run < 2; ++run) {
        w.ui.answer(Answer::Ok); // the question
        w.ui.answer(Answer::Ok); // "Records were deleted"
        window.cmdPurgeAll->click();
    }
    EXPECT_EQ(w.lines(), 2) << "item 100 of customer 6 and item 200 stay";
    const QStringList log = w.logLines();
    // One line from Purge Selected and one from each of the two Purge All runs.
    ASSERT_EQ(log.size(), 3) << log.join(QStringLiteral(" / ")).toStdString();
    // Both twins match on item, customer and invoice, so the tracking_id condition is what limits
    // the delete to one row.
    EXPECT_TRUE(
        log[0].contains(QStringLiteral(" DELETE FROM item_tracking WHERE item_number=100 AND c_number=5 "
                                       "AND invoice_number=7 AND tracking_id=")));
    EXPECT_TRUE(
        log[1].endsWith(QStringLiteral(" Delete from item_tracking where Item_number=100 And C_Number=5")));
    // The first 14 characters, up to the first space, are a prefix that may differ between runs,
    // so only the text after it is compared.
    EXPECT_EQ(log[2].mid(14), log[1].mid(14)) << "a second Purge All logs again";
    EXPECT_EQ(log[0].indexOf(QLatin1Char(' ')), 14);
}

// More chosen lines than one statement takes go, and only they; a line the database refuses to
// delete midway leaves every line in place.
TEST(ItemHistoryPurge, ManyChosenLinesGoTogetherOrNotAtAll)
{
    PurgeWorld w;
    std::vector<QVariantList> rows;
    // Multiples of 3 go to item 200, giving it 500 lines and item 100 the other 1000. Invoice
    // numbers are unique, so a failure tied to one invoice hits exactly one line.
    for (int n = 0; n < 1500; ++n)
        rows.push_back({n % 3 ? 100 : 200, 1 + n % 40, 5000 + n, QStringLiteral("2024-02-01"), 2});
    w.main().insertMany(QStringLiteral("Item_Tracking"),
                        {QStringLiteral("Item_Number"), QStringLiteral("C_Number"),
                         QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                         QStringLiteral("Quantity_Shipped")},
                        rows);
    // No customer is given, so the lines of all customers of item 100 come back.
    const std::vector<TrackingLine> all = trackingLines(w.main(), {100, std::nullopt});
    ASSERT_EQ(all.size(), 1000u);
    std::vector<TrackingLine> chosen;
    // Taking every second line leaves a kept neighbour beside each chosen one, so a delete that
    // reaches too far shows up.
    for (std::size_t i = 0; i < all.size(); i += 2)
        chosen.push_back(all[i]);
    // The refused line is the 401st of 500, late enough that earlier deletes would have to be
    // undone for the count to stay at 1500.
    test::failWrites(w.main(), QStringLiteral("Item_Tracking"), QStringLiteral("DELETE"),
                     QStringLiteral("OLD.Invoice_Number = %1").arg(chosen[400].invoice));
    EXPECT_THROW(purgeLines(w.main(), chosen, {}), Error);
    EXPECT_EQ(w.lines(), 1500);
    test::allowWrites(w.main());
    int logged = 0;
    purgeLines(w.main(), chosen, [&](const QString&) { ++logged; });
    // The callback runs once per line, however many lines one statement deletes.
    EXPECT_EQ(logged, 500);
    const std::vector<TrackingLine> left = trackingLines(w.main(), {100, std::nullopt});
    ASSERT_EQ(left.size(), 500u);
    // The kept lines are the odd places of the first list in unchanged order: left[0] is all[1],
    // left[1] is all[3]. All dates are equal here, so the order among ties must be repeatable too.
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i].key, all[2 * i + 1].key);
    EXPECT_EQ(w.lines(), 1000) << "the other item's lines stay";
}

TEST(SortNumbers, ItemsAreNumberedByHundredsOrByTheirNumberUnderSoleUse)
{
    test::TestWorld w;
    test::addItem(w.main(), 30, QStringLiteral("C"),
                  {{QStringLiteral("Sequence"), 5}, {QStringLiteral("Price_Class"), 77}});
    test::addItem(w.main(), 10, QStringLiteral("B"), {{QStringLiteral("Sequence"), 5}});
    test::addItem(w.main(), 20, QStringLiteral("A"), {{QStringLiteral("Sequence"), 12}});
    // Lists the Sequence values by item number, so index 0 is item 10, index 1 item 20 and index 2
    // item 30, whatever order was used for numbering.
    const auto sequences = [&] {
        QList<int> out;
        for (const db::Row& r :
             w.main().rows(QStringLiteral("SELECT Sequence FROM Inventory ORDER BY Item_Number")))
            out << r.value(QStringLiteral("Sequence")).toInt();
        return out;
    };
    EXPECT_EQ(renumberItems(w.main(), SortKey::Present), 3);
    // Items 10 and 30 share 5 and keep their item numbers' order; item 20 at 12 comes last.
    EXPECT_EQ(sequences(), (QList<int>{100, 300, 200}));
    renumberItems(w.main(), SortKey::ItemNumber);
    EXPECT_EQ(sequences(), (QList<int>{10, 20, 30}));
    // Item 30 has price class 77, for which no class row was added. Its Sequence was 30 after the
    // previous call, so any other value shows that it was renumbered and not skipped.
    renumberItems(w.main(), SortKey::CategoryClassNameDescription);
    EXPECT_EQ(sequences().size(), 3) << "an item of a class without a row is numbered too";
    EXPECT_NE(sequences()[2], 30);

    frmResort window(*w.session);
    EXPECT_TRUE(window.Option1[1]->isChecked()) << "option 205 off";
    w.ui.answer(Answer::No);
    window.cmdContinue->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Processing Cancelled"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Cancel"));

    // Another workstation in the database: nothing changes.
    const QList<int> before = sequences();
    {
        // Held open only for its connection. It closes at the end of this block, which lets the
        // next attempt have the database to itself.
        auto other = db::Database::open(w.session->settings.mainDbPath);
        frmReseq reseq(*w.session);
        w.ui.clear();
        reseq.cmdYes->click();
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_TRUE(w.ui.messages().back().title.startsWith(QStringLiteral("Error: ")));
        EXPECT_EQ(sequences(), before);
    }
    frmReseq reseq(*w.session);
    w.ui.clear();
    reseq.cmdYes->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Processing Complete"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Resequence Complete"));
}

// More items than one statement numbers: each still gets the number of its own place, as an update of
// each item on its own gave it.
TEST(SortNumbers, ManyItemsAreEachNumberedByTheirOwnPlace)
{
    test::TestWorld w;
    constexpr int kItems = 1300;
    std::vector<QVariantList> items;
    // 7919 and 1300 share no factor, so the remainders are 0 to 1299, each once, in scattered
    // order. Padding to five digits makes text order equal number order. Item 1 becomes "ITEM
    // 00119", which is place 120 and so Sequence 12000.
    for (int i = 1; i <= kItems; ++i)
        items.push_back({i, QStringLiteral("ITEM %1").arg((i * 7919) % kItems, 5, 10, QLatin1Char('0'))});
    w.main().insertMany(QStringLiteral("Inventory"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Description")}, items);
    // Pairs each item number with its Sequence in the order of the given column, which goes into
    // the SQL as it stands.
    const auto numbers = [&](const char* order) {
        std::vector<std::pair<int, int>> out;
        for (const db::Row& r :
             w.main().rows(QStringLiteral("SELECT Item_Number, Sequence FROM Inventory ORDER BY ") +
                           QLatin1String(order)))
            out.emplace_back(r.value(QStringLiteral("Item_Number")).toInt(),
                             r.value(QStringLiteral("Sequence")).toInt());
        return out;
    };
    ASSERT_EQ(renumberItems(w.main(), SortKey::Description), kItems);
    const auto byDescription = numbers("Description");
    ASSERT_EQ(byDescription.size(), std::size_t(kItems));
    for (std::size_t place = 0; place < byDescription.size(); ++place)
        ASSERT_EQ(byDescription[place].second, int(place + 1) * 100) << "item " << byDescription[place].first;
    renumberItems(w.main(), SortKey::ItemNumber);
    // By item number the Sequence is the number itself, not a multiple of a hundred.
    for (const auto& [item, sequence] : numbers("Item_Number"))
        ASSERT_EQ(sequence, item);
}

} // namespace
} // namespace kx::stock
