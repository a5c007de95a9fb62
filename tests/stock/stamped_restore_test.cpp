#include "stock/stamped_restore.h"
#include "stock/ui/stock_utility_windows.h"
#include "stock_fixture.h"
#include "support/report_lines.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <map>

namespace kx::stock
{
namespace
{

TEST(StampedInventory, RowsPerItemAndStateWithTheChecksOfTheQuantity)
{
    test::TestWorld w;
    auto& m = w.main();
    m.execute(QStringLiteral("DELETE FROM TaxRates WHERE TaxCode NOT IN (1, 2, 5)"));
    test::addItem(m, 100, QStringLiteral("MARLBORO"));
    const auto entries = stampedStateEntries(m);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].text, QStringLiteral("05 : CALIFORNIA"));
    EXPECT_EQ(entries[3].taxCode, 5) << "the entry's own code, not its place";
    EXPECT_FALSE(addStamped(m, 100, 5, 0));
    EXPECT_FALSE(addStamped(m, 100, 1, 3));
    const auto again = addStamped(m, 100, 5, 4);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text,
              QStringLiteral("Existing item was found in this state. Please adjust existing item quantity"));
    EXPECT_EQ(again->title, QStringLiteral("Existing Item"));
    adjustStamped(m, 100, 1, -2.5);
    const auto rows = stampedRows(m, std::nullopt);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].onHand, 0.5);
    EXPECT_EQ(stampedRows(m, 5).size(), 1u);
    struct Case {
        const char* typed;
        const char* text;
        const char* title;
    };
    for (const Case& c : {Case{"", "Please enter a quantity (or zero)", "Invalid Quantity"},
                          Case{"x", "Invalid Quantity ", "Non-Nummeric Quantity"}}) {
        const auto q = stampedQuantity(QString::fromLatin1(c.typed));
        ASSERT_TRUE(std::holds_alternative<StampedRefusal>(q)) << c.typed;
        EXPECT_EQ(std::get<StampedRefusal>(q).text, QString::fromLatin1(c.text));
        EXPECT_EQ(std::get<StampedRefusal>(q).title, QString::fromLatin1(c.title));
    }
    EXPECT_EQ(std::get<double>(stampedQuantity(QStringLiteral("-2.5"))), -2.5);

    stampedInventory window(*w.session);
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    window.cmdAdd->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select a state"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Add Item"));
    window.Combo1->setCurrentIndex(2); // "02 : ALASKA"
    window.cmdRefresh->click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
}

TEST(StampedInventory, ListItemsPrintsTheChosenStatesWithTheDefaultDefinition)
{
    test::TestWorld w;
    auto& m = w.main();
    test::addItem(m, 100, QStringLiteral("MARLBORO"));
    test::addItem(m, 101, QStringLiteral("CAMEL"));
    ASSERT_FALSE(addStamped(m, 100, 5, 12));
    ASSERT_FALSE(addStamped(m, 101, 1, 3));
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    stampedInventory window(*w.session);
    struct Case {
        int entry; // place in the state list
        const char* heading;
        QStringList shown, left;
    } cases[] = {
        {0, "ALL STATES", {"MARLBORO", "CAMEL", "CALIFORNIA"}, {}},
        {5, "Selection: 05 : CALIFORNIA", {"MARLBORO", "12.00"}, {"CAMEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        w.printers.clearJobs();
        window.Combo1->setCurrentIndex(c.entry);
        window.cmdList->click();
        EXPECT_TRUE(w.ui.messages().empty());
        ASSERT_EQ(w.printers.jobs().size(), 1u);
        const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
        EXPECT_TRUE(text.contains(QStringLiteral("Stamped Inventory")));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.heading))) << text.toStdString();
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString& s : c.left)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
}

// A listing as the manufacturer run writes it: item field at 17-30 (promotion 19-24, item 25-30),
// description at 33-62, quantity at 87-97.
QByteArray listingLine(const char* promotion, int item, const char* description, const char* quantity)
{
    QString line = QString(97, QLatin1Char(' '));
    line.replace(0, 12, QStringLiteral("012345678905"));
    line.replace(16, 14,
                 QStringLiteral("00") + QString::fromLatin1(promotion) +
                     QStringLiteral("%1").arg(item, 6, 10, QLatin1Char('0')));
    line.replace(32, 30, QString::fromLatin1(description).leftJustified(30));
    line.replace(86, 11, QString::fromLatin1(quantity));
    return line.toLatin1() + "\r\n";
}

// A "BID" record of the full file: item field at 18-31, description at 32-81, quantity at 251-261.
QByteArray bidLine(int item, const char* quantity, const char* description = "ITEM")
{
    QString line = QString(261, QLatin1Char(' '));
    line.replace(0, 3, QStringLiteral("BID"));
    line.replace(3, 14, QStringLiteral("00012345678905"));
    line.replace(17, 14, QStringLiteral("%1").arg(item, 14, 10, QLatin1Char('0')));
    line.replace(31, 50, QString::fromLatin1(description).leftJustified(50));
    line.replace(250, 11, QString::fromLatin1(quantity));
    return line.toLatin1() + "\r\n";
}

// The lines the full file's writer puts around its BID records: its HID record first, an outlet's SID
// and PUR records after them, and the TOT record, counting `bid` BID records, last.
QByteArray fullHeader()
{
    return "HID" + QByteArray("PM000001") + "ID01TW20240105" + QByteArray("CANDY WHOLESALE").leftJustified(32) +
           "\r\n";
}
QByteArray outletRecords()
{
    return "SID0000012300000123        " + QByteArray("CORNER STORE").leftJustified(32) + QByteArray(400, ' ') +
           "\r\nPUR0000012300000123        00000000000500" + QByteArray(61, ' ') +
           "00100000002.0000200000010.00\r\n";
}
// Its totals: of the PUR records' quantities (the one of outletRecords() by default) and of the BID
// records' on-hand stock.
QByteArray totalRecord(int bid, const char* onHand = "15.50", const char* quantity = "2.00")
{
    return "TOTPM00000120240105" + QByteArray::number(bid).rightJustified(9, '0') + "000000001000000001" +
           QByteArray(40, ' ') + "001" + QByteArray(quantity).rightJustified(15, '0') + QByteArray(18, ' ') +
           "003" + QByteArray(onHand).rightJustified(15, '0') + "\r\n";
}
// The listing's closing total line of its items' on-hand stock, as its writer puts it.
QByteArray listingTotal(const char* onHand)
{
    return " \r\nTOTAL INVENTORY: " + QByteArray(65, ' ') + QByteArray(onHand).rightJustified(15, '0') +
           "\r\n";
}
const QByteArray kListingTotal = listingTotal("15.50");

// Items 500, 600 and 700 at 7 on hand, and the file restored into on-hand stock through the window,
// answering Yes to "Are you sure ?". The file is INV20240105.TOB, or for the RAZEZEZU kinds (1 and 2)
// INV20240105.PMC and .PMM, unless named. The boxes shown.
std::vector<test::ScriptedInteraction::Shown> restoreOnHand(test::TestWorld& w, const QByteArray& file,
                                                            int kind = 0, QString name = {})
{
    for (int item : {500, 600, 700})
        test::addItem(w.main(), item, QStringLiteral("ITEM"), {{QStringLiteral("Inventory_Onhand"), 7}});
    if (name.isEmpty())
        name = kind == 1   ? QStringLiteral("INV20240105.PMC")
               : kind == 2 ? QStringLiteral("INV20240105.PMM")
                           : QStringLiteral("INV20240105.TOB");
    files::replaceFileAsNamed(w.dataFolder() + name, file);
    quarterRestore window(*w.session);
    window.optKind[kind]->setChecked(true);
    const auto listed = window.File1->findItems(name, Qt::MatchExactly);
    EXPECT_EQ(listed.size(), 1);
    if (listed.empty()) return {};
    window.File1->setCurrentItem(listed[0]);
    window.optTarget[2]->setChecked(true); // "Current On Hand"
    w.ui.answer(Answer::Yes);              // Are you sure ?
    window.cmdProcess->click();
    return w.ui.messages();
}

TEST(QuarterRestore, TheFileIsReadWholeThenEveryItemTakesItsQuantityInOneTransaction)
{
    test::TestWorld w;
    auto& m = w.main();
    for (int item : {456, 500, 600, 700})
        test::addItem(m, item, QStringLiteral("ITEM"),
                      {{QStringLiteral("Inventory_Onhand"), 7}, {QStringLiteral("Inventory_Counted"), 9}});
    const QByteArray listing = QByteArray("Date 01/05/2024\r\n\r\n    UPC           ITEM\r\n") +
                               listingLine("000000", 500, "FIVE HUNDRED", "00000012.50") +
                               listingLine("000123", 456, "PROMO PACK", "00000001.00") +
                               listingLine("000000", 600, "SIX HUNDRED", "-0000003.00") +
                               listingLine("000000", 999, "UNKNOWN", "00000001.00") + listingTotal("11.50");
    const RestoreFile file = readRestoreFile(listing, RestoreLayout::Listing);
    ASSERT_EQ(file.lines.size(), 4u);
    EXPECT_TRUE(file.refusals.isEmpty()) << file.refusals.join(QLatin1Char('\n')).toStdString();
    const auto notices = restoreNotices(m, file, RestoreLayout::Listing);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, RestoreNotice::Kind::PromotionNotRestored);
    EXPECT_EQ(notices[1].kind, RestoreNotice::Kind::ItemNotFound);

    restoreInventory(m, file, RestoreLayout::Listing, RestoreTarget::Counted, 1);
    const auto counted = [&](int item, const char* field = "Inventory_Counted") {
        return test::itemNumber(w, item, field);
    };
    EXPECT_DOUBLE_EQ(counted(500), 12.5);
    EXPECT_DOUBLE_EQ(counted(600), -3);
    EXPECT_DOUBLE_EQ(counted(456), 0) << "the promotion line is not restored";
    EXPECT_DOUBLE_EQ(counted(700), 0) << "an unnamed item ends at 0";
    EXPECT_TRUE(test::movements(w).empty());

    // On hand: each changed item gets an "M" row of the difference; a failure changes nothing.
    {
        test::TestWorld broken;
        for (int item : {500, 600})
            test::addItem(broken.main(), item, QStringLiteral("ITEM"),
                          {{QStringLiteral("Inventory_Onhand"), 7}});
        test::failWrites(broken.main(), QStringLiteral("Receiving_Updated"), QStringLiteral("INSERT"),
                         QStringLiteral("NEW.Item_Number = 600"));
        EXPECT_THROW(restoreInventory(broken.main(), file, RestoreLayout::Listing, RestoreTarget::OnHand, 1),
                     Error);
        EXPECT_DOUBLE_EQ(test::itemNumber(broken, 500, "Inventory_Onhand"), 7);
    }
    restoreInventory(m, file, RestoreLayout::Listing, RestoreTarget::OnHand, 1);
    EXPECT_DOUBLE_EQ(counted(500, "Inventory_Onhand"), 12.5);
    double m500 = 0;
    for (const db::Row& r : test::movements(w))
        if (r.value(QStringLiteral("Item_Number")).toInt() == 500) {
            m500 = r.value(QStringLiteral("Units_Received")).toDouble();
            EXPECT_EQ(r.value(QStringLiteral("Reference")).toString(),
                      QStringLiteral("MSA Inventory Restore"));
            EXPECT_EQ(r.value(QStringLiteral("Receiving_Code")).toString(), QStringLiteral("M"));
        }
    EXPECT_DOUBLE_EQ(m500, 5.5);

    // The full file: only its "BID" lines count.
    QByteArray full = fullHeader();
    QString bid = QString(261, QLatin1Char(' '));
    bid.replace(0, 3, QStringLiteral("BID"));
    bid.replace(17, 14, QStringLiteral("00000000000700"));
    bid.replace(250, 11, QStringLiteral("00000004.00"));
    full += bid.toLatin1() + "\r\n" + totalRecord(1, "4.00", "0.00");
    const RestoreFile whole = readRestoreFile(full, RestoreLayout::FullFile);
    EXPECT_TRUE(whole.refusals.isEmpty()) << whole.refusals.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(whole.lines.size(), 1u);
    EXPECT_EQ(whole.lines[0].item, 700);
    EXPECT_DOUBLE_EQ(whole.lines[0].quantity, 4);
}

// A restore of many items, set a few hundred to a statement, leaves each item as a statement an item
// did: the file's quantity, 0 for an item the file does not name, and a movement row for each item
// whose stock changed, none for one that stays (0 before and after, or the same quantity). A movement
// row refused near the end takes every item's new stock back.
TEST(QuarterRestore, ARestoreOfManyItemsSetsEachAsItsOwnStatementDidAndAFailureLeavesAll)
{
    constexpr int kItems = 1300;
    const auto before = [](int item) { return item % 5 == 0 ? 0.0 : double(item % 7); };
    const auto restored = [](int item) {
        return item % 3 == 0 ? 0.0 : item % 11 == 0 ? -double(item % 13) : 12.5;
    };
    QByteArray listing = "Date 01/05/2024\r\n";
    double total = 0;
    for (int item = 1; item <= kItems; ++item) {
        if (item % 17 == 0) continue; // not in the file
        const double q = restored(item);
        total += q;
        listing +=
            listingLine("000000", item, "ITEM",
                        QStringLiteral("%1").arg(q, 11, 'f', 2, QLatin1Char('0')).toLatin1().constData());
    }
    listing += listingTotal(QString::number(total, 'f', 2).toLatin1().constData());
    const auto fill = [&](test::TestWorld& w) {
        std::vector<QVariantList> rows;
        for (int item = 1; item <= kItems; ++item)
            rows.push_back({item, QStringLiteral("ITEM"), before(item), 4.0});
        w.main().insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                             QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_Counted")},
                            rows);
    };
    const RestoreFile file = readRestoreFile(listing, RestoreLayout::Listing);
    ASSERT_TRUE(file.refusals.isEmpty()) << file.refusals.join(QLatin1Char('\n')).toStdString();
    {
        test::TestWorld broken;
        fill(broken);
        test::failWrites(broken.main(), QStringLiteral("Receiving_Updated"), QStringLiteral("INSERT"),
                         QStringLiteral("NEW.Item_Number = 1298"));
        EXPECT_THROW(restoreInventory(broken.main(), file, RestoreLayout::Listing, RestoreTarget::OnHand, 1),
                     Error);
        for (const int item : {1, 2, 4, 700, 1297})
            EXPECT_DOUBLE_EQ(test::itemNumber(broken, item, "Inventory_Onhand"), before(item)) << item;
        EXPECT_TRUE(test::movements(broken).empty());
    }
    test::TestWorld w;
    fill(w);
    restoreInventory(w.main(), file, RestoreLayout::Listing, RestoreTarget::OnHand, 1);
    std::map<int, double> moved;
    for (const db::Row& r : test::movements(w))
        moved[r.value(QStringLiteral("Item_Number")).toInt()] +=
            r.value(QStringLiteral("Units_Received")).toDouble();
    int changed = 0;
    for (int item = 1; item <= kItems; ++item) {
        const double now = item % 17 == 0 ? 0.0 : restored(item);
        ASSERT_DOUBLE_EQ(test::itemNumber(w, item, "Inventory_Onhand"), now) << item;
        ASSERT_DOUBLE_EQ(test::itemNumber(w, item, "Inventory_Counted"), 4) << item;
        if (now == before(item)) {
            ASSERT_EQ(moved.count(item), 0u) << item;
            continue;
        }
        ++changed;
        ASSERT_DOUBLE_EQ(moved[item], now - before(item)) << item;
    }
    EXPECT_EQ(int(moved.size()), changed);
}

// A backup file that is a link to a place out of the data folder is refused unread and nothing is
// restored; a link within the data folder is read as the file.
TEST(QuarterRestore, ALinkLeadingOutOfTheDataFolderRestoresNothing)
{
    const QByteArray listing =
        QByteArray("Date 01/05/2024\r\n\r\n") + listingLine("000000", 500, "FIVE", "00000012.50") +
        listingTotal("12.50");
    const struct {
        const char* name;
        bool outside;
    } cases[] = {{"out of the data folder", true}, {"within the data folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        test::addItem(w.main(), 500, QStringLiteral("ITEM"), {{QStringLiteral("Inventory_Counted"), 9}});
        const QString target = c.outside ? QFileInfo(w.root()).canonicalFilePath() + QStringLiteral("/elsewhere.TOB")
                                         : w.dataFolder() + QStringLiteral("kept.txt");
        files::replaceFileAsNamed(target, listing);
        const QString name = w.dataFolder() + QStringLiteral("INV20240105.TOB");
        // Listed while it was the data folder's own file, a link by the time it is restored.
        files::replaceFileAsNamed(name, listing);
        quarterRestore window(*w.session);
        ASSERT_EQ(window.File1->count(), 1);
        ASSERT_TRUE(QFile::remove(name));
        ASSERT_TRUE(QFile::link(target, name));
        // Only the folder's own regular files are offered: a window opened now offers no link.
        EXPECT_EQ(quarterRestore(*w.session).File1->count(), 0);
        window.File1->setCurrentRow(0);
        w.ui.answer(Answer::Yes); // Are you sure ?
        window.cmdProcess->click();
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].title, QStringLiteral("MSA Inventory Restore"));
        if (c.outside) {
            EXPECT_EQ(shown[1].text, QStringLiteral("File 'INV20240105.TOB' is a link to '%1', outside the data "
                                                    "folder. Nothing was imported.")
                                         .arg(target));
            EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Counted"), 9);
        } else {
            EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Inventory Restored"))) << shown[1].text.toStdString();
            EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Counted"), 12.5);
        }
        EXPECT_EQ(files::readTextAsNamed(target), QString::fromLatin1(listing));
    }
}

TEST(QuarterRestore, AnItemLineWhoseOnHandColumnsHoldMoreThanANumberRefusesTheFile)
{
    const QByteArray head = "Date 01/05/2024\r\n\r\n";
    for (const char* quantity : {"      1E+20", "         2O", "00000 12.50", "           "}) {
        SCOPED_TRACE(quantity);
        const RestoreFile file =
            readRestoreFile(head + listingLine("000000", 500, "FIVE", "00000012.50") +
                                listingLine("000000", 600, "SIX", quantity) + kListingTotal,
                            RestoreLayout::Listing, QStringLiteral("INV20240105.TOB"));
        ASSERT_EQ(file.refusals.size(), 1);
        EXPECT_TRUE(file.refusals[0].startsWith(QStringLiteral("INV20240105.TOB, line 4, On hand")))
            << file.refusals[0].toStdString();
    }
    // A figure read as cents: more than two decimals is no figure the runs write; fewer are.
    const RestoreFile mills = readRestoreFile(head + listingLine("000000", 500, "FIVE", "0000012.505"),
                                              RestoreLayout::Listing, QStringLiteral("INV20240105.TOB"));
    ASSERT_EQ(mills.refusals.size(), 1);
    EXPECT_EQ(mills.refusals[0],
              QStringLiteral("INV20240105.TOB, line 3: On hand \"0000012.505\": the field's "
                             "columns 87 to 97 hold more than two decimals, and the runs write "
                             "the stock in cents. The file is damaged. Nothing was imported."));
    const RestoreFile plain =
        readRestoreFile(head + listingLine("000000", 500, "FIVE", "       12.5") + listingTotal("12.50"),
                        RestoreLayout::Listing);
    EXPECT_TRUE(plain.refusals.isEmpty()) << plain.refusals.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(plain.lines[0].quantity, 12.5);
    // The total line after the items is passed over, not refused.
    const RestoreFile good =
        readRestoreFile(head + listingLine("000000", 500, "FIVE", "00000012.50") + listingTotal("12.50"),
                        RestoreLayout::Listing);
    EXPECT_TRUE(good.refusals.isEmpty());
    EXPECT_EQ(good.lines.size(), 1u);
}

// The restore zeroes the stock of every item before it writes the file's quantities: it does so only for
// a file that reads whole. A file read line by line at any line end is restored; one shifted by a
// column, with a line of no form among its items, or with no item line at all is refused by name, and
// every item's stock stays as it was, with no movement row.
TEST(QuarterRestore, OnlyAFileThatReadsWholeZeroesAndRestores)
{
    const QByteArray head = "Date 01/05/2024\r\n \r\n    UPC Number  Item Number     Description\r\n \r\n";
    const QByteArray items = listingLine("000000", 500, "FIVE", "00000012.50") +
                             listingLine("000000", 600, "SIX", "00000003.00");
    const auto ends = [](QByteArray bytes, const char* end) { return bytes.replace("\r\n", end); };
    // Each item line one column further right: the leading blank of the file as another program wrote it.
    const auto shifted = [&](const char* by) {
        QByteArray out;
        for (const QByteArray& l : items.split('\n'))
            if (!l.isEmpty()) out += by + l + "\n";
        return head + out;
    };
    const struct {
        const char* what;
        QByteArray file;
        const char* refusal; // the message's start; nothing for a file restored
    } cases[] = {
        {"CR LF", head + items + kListingTotal, nullptr},
        {"CR alone", ends(head + items + kListingTotal, "\r"), nullptr},
        {"LF alone", ends(head + items, "\n"), nullptr},
        {"shifted right", shifted(" "), "INV20240105.TOB, line 5: The line \"012345678905"},
        {"shifted left", QByteArray(head + items).replace("\r\n012", "\r\n12"), "INV20240105.TOB, line 5: The line \"12345"},
        {"a line of no form among the items",
         head + listingLine("000000", 500, "FIVE", "00000012.50") + "SUBTOTAL 1\r\n" +
             listingLine("000000", 600, "SIX", "00000003.00"),
         "INV20240105.TOB, line 6: The line \"SUBTOTAL 1\" is no item line"},
        {"empty", QByteArray(), "INV20240105.TOB holds nothing to import."},
        {"headings only", head, "INV20240105.TOB holds nothing to import."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        const auto shown = restoreOnHand(w, c.file);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].title, QStringLiteral("MSA Inventory Restore"));
        const auto onHand = [&](int item) { return test::itemNumber(w, item, "Inventory_Onhand"); };
        if (c.refusal) {
            EXPECT_TRUE(shown[1].text.startsWith(QString::fromLatin1(c.refusal))) << shown[1].text.toStdString();
            for (int item : {500, 600, 700})
                EXPECT_DOUBLE_EQ(onHand(item), 7) << item;
            EXPECT_TRUE(test::movements(w).empty());
        } else {
            EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Inventory Restored"))) << shown[1].text.toStdString();
            EXPECT_DOUBLE_EQ(onHand(500), 12.5);
            EXPECT_DOUBLE_EQ(onHand(600), 3);
            EXPECT_DOUBLE_EQ(onHand(700), 0);
            EXPECT_EQ(test::movements(w).size(), 3u);
        }
    }
}

// A line shaped as an item line that its layout would pass over is a damaged item line: the file is
// refused by that line before anything is zeroed, and every item keeps its stock. Lines that can be no
// item line (a vendor line above the items, a total below, the full file's other records) are passed over.
TEST(QuarterRestore, ALineShapedAsAnItemLineRefusesTheFileWhileOtherLinesArePassedOver)
{
    const QByteArray head = "Date 01/05/2024\r\n \r\n    UPC Number  Item Number     Description\r\n \r\n";
    const QByteArray five = listingLine("000000", 500, "FIVE", "00000012.50");
    const QByteArray six = listingLine("000000", 600, "SIX", "00000003.00");
    QByteArray damagedItem = six;
    damagedItem[29] = 'X'; // the item number no longer 14 digits, its on-hand figure in place
    QByteArray longerDescription = bidLine(600, "00000003.00");
    longerDescription.insert(40, ' '); // every column after the description one further right
    const QByteArray fullHead = fullHeader();
    const int listing = 0, full = 4; // the window's file kinds
    const struct {
        const char* what;
        int kind;
        QByteArray file;
        const char* refusal; // after the file's name; nothing for a file restored
    } cases[] = {
        {"the last item line shifted by a blank", listing, head + five + " " + six + kListingTotal,
         "line 6: The line \"012345678905    00000000000600  SIX     \" is an item line that cannot be read: "
         "its item number stands at columns 18 to 31, not 17 to 30."},
        {"an item line two columns to the left", listing, head + six.mid(2) + five,
         "line 5: The line \"2345678905    00000000000600  SIX       \" is an item line that cannot be read: "
         "its item number stands at columns 15 to 28, not 17 to 30."},
        {"an item line whose item number is damaged", listing, head + five + damagedItem,
         "line 6: The line \"012345678905    0000000000060X  SIX     \" is an item line that cannot be read: "
         "it has an on-hand figure at columns 87 to 97, yet no item number of 14 digits at columns 17 to "
         "30."},
        {"a record shifted by a blank", full,
         fullHead + bidLine(500, "00000012.50") + " " + bidLine(600, "00000003.00"),
         "line 3: The line \"BID0001234567890500000000000600ITEM     \" is an item line that cannot be read: "
         "its columns 1 to 3 hold \" BI\" in place of \"BID\"."},
        {"a record in lower case", full,
         fullHead + bidLine(500, "00000012.50") + "bid" + bidLine(600, "00000003.00").mid(3),
         "line 3: The line \"bid0001234567890500000000000600ITEM     \" is an item line that cannot be read: "
         "its columns 1 to 3 hold \"bid\" in place of \"BID\"."},
        {"a record whose fields moved inside it", full, bidLine(500, "00000012.50") + longerDescription,
         "line 2: The line \"BID0001234567890500000000000600ITEM     \" is an item line that cannot be read: "
         "its on-hand figure stands at columns 252 to 262, not 251 to 261."},
        {"a vendor line above the items and a total below", listing,
         "Date 01/05/2024\r\n \r\nSPECIAL: INVENTORY ONLY     Vendor:ACME TOBACCO\r\n" + head.mid(17) + five +
             six + " \r\nTOTAL INVENTORY: " + QByteArray(65, ' ') + "000000000015.50\r\n",
         nullptr},
        {"the full file's other records", full,
         fullHead + bidLine(500, "00000012.50") + bidLine(600, "00000003.00") + outletRecords() + totalRecord(2),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        const auto shown = restoreOnHand(w, c.file, c.kind);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].title, QStringLiteral("MSA Inventory Restore"));
        const auto onHand = [&](int item) { return test::itemNumber(w, item, "Inventory_Onhand"); };
        if (c.refusal) {
            EXPECT_EQ(shown[1].text, QStringLiteral("INV20240105.TOB, ") + QString::fromLatin1(c.refusal) +
                                         QStringLiteral(" The file is damaged. Nothing was imported."));
            for (int item : {500, 600, 700})
                EXPECT_DOUBLE_EQ(onHand(item), 7) << item;
            EXPECT_TRUE(test::movements(w).empty());
        } else {
            EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Inventory Restored")))
                << shown[1].text.toStdString();
            EXPECT_DOUBLE_EQ(onHand(500), 12.5);
            EXPECT_DOUBLE_EQ(onHand(600), 3);
            EXPECT_DOUBLE_EQ(onHand(700), 0);
        }
    }
}

// The restore takes a file only when it knows every line of it and its writer's totals agree with
// them. Each damaged file here (an item line moved, written with tabs, cut short, its on-hand figure
// moved past its columns, one gone, retyped or after the total; a RAZEZEZU listing cut at a line end;
// a full file cut inside or after a record, whose TOT record counts other than its BID records, whose
// total on hand is not its BID records', or that names an item twice with two figures; an item line
// restoring into an item another line restores into with another figure, in whatever form; a listing
// item field not beginning with 00; a credit line carrying stock) is refused by the line it names
// before anything is zeroed: every item keeps its stock, with no movement row.
TEST(QuarterRestore, AFileWithALineTheRestoreDoesNotKnowChangesNoItem)
{
    const QByteArray head = "Date 01/05/2024\r\n \r\n    UPC Number  Item Number     Description\r\n \r\n";
    const QByteArray five = listingLine("000000", 500, "FIVE", "00000012.50");
    const QByteArray six = listingLine("000000", 600, "SIX", "00000002.50");
    const QByteArray seven = listingLine("000000", 700, "SEVEN", "00000001.00");
    const QByteArray bid5 = bidLine(500, "00000012.50"), bid6 = bidLine(600, "00000002.50");
    // A RAZEZEZU listing of 31 lines (25 items at 1 each), cut at the line end after its 20th.
    QByteArray cutListing = "Date: 01-06-2024  Time: 09:30:05   Cigarette Inventory Status      Week Ending: "
                            "01-05-2024\r\n" +
                            head.mid(17);
    for (int i = 0; i < 16; ++i)
        cutListing += listingLine("000000", i == 0 ? 500 : i == 1 ? 600 : 800 + i, "ITEM", "00000001.00");
    QByteArray tabs = five;
    tabs.replace("    ", "\t");
    // Item 600's stock on a line whose item field is written another way: item 500 in the pair form of a
    // promotional item, item 500 behind "12" in the columns the restore reads for nothing, or a credit
    // line; each file's total agrees with its lines.
    const QByteArray pair = listingLine("000500", 500, "FIVE", "00000002.50");
    QByteArray twelve = six;
    twelve.replace(16, 14, "12000000000500");
    QByteArray listCredit = six;
    listCredit.replace(16, 14, "C7777777777777");
    QByteArray setCredit = bid6;
    setCredit.replace(17, 14, "T6666666666666");
    // The on-hand figure `by` columns further right, the line as long again.
    const auto onHandRight = [](QByteArray line, int by, int at) { return line.insert(at, QByteArray(by, ' ')); };
    const int listing = 0, razezezu = 2, full = 4; // the window's file kinds
    const struct {
        const char* what;
        int kind;
        QByteArray file;
        const char* refusal; // after the file's name
    } cases[] = {
        {"the first item line three blanks right", listing, head + "   " + five + six + kListingTotal,
         "line 5, columns 15 to 16 \"5\": the layout leaves these columns blank"},
        {"the first item line three columns left", listing, head + five.mid(3) + six,
         "line 5, On hand: the line ends at column 94, before the end of the field's columns 87 to 97."},
        {"tabs for blanks", listing, head + tabs + six,
         "line 5: The line \"012345678905\t00000000000500  FIVE"},
        {"cut inside the last line's UPC", listing, head + five + six.left(7),
         "line 6, UPC: the line ends at column 7"},
        {"cut inside the last line's item field", listing, head + five + six.left(22),
         "line 6, Item number: the line ends at column 22"},
        {"the on-hand figure three columns right", listing, head + five + onHandRight(six, 3, 86),
         "line 6, On hand \"00000002.50\": the value runs on past the field's columns 87 to 97."},
        {"the on-hand figure five columns right", listing, head + five + onHandRight(six, 5, 86),
         "line 6, On hand \"00000002.50\": the value runs on past the field's columns 87 to 97."},
        {"cut inside \"BID\"", full, fullHeader() + bid5 + "BI",
         "line 3: The line \"BI\" is no record of the file"},
        {"cut just after a whole record", full, fullHeader() + bid5 + bid6 + outletRecords(),
         "INV20240105.TOB ends without its end mark \"TOT\""},
        {"a TOT record counting more BID records", full,
         fullHeader() + bid5 + outletRecords() + totalRecord(2),
         "line 5: The TOT record counts 2 BID records, yet the file holds 1"},
        {"a record after the TOT record", full, fullHeader() + bid5 + totalRecord(1) + bid6,
         "line 4: The line \"BID0001234567890500000000000600ITEM     \" follows the TOT record"},
        {"the record's on-hand figure three columns right", full,
         fullHeader() + bid5 + onHandRight(bid6, 3, 250) + totalRecord(2),
         "line 3, On hand \"00000002.50\": the value runs on past the field's columns 251 to 261."},
        {"the record's on-hand figure five columns right", full,
         fullHeader() + bid5 + onHandRight(bid6, 5, 250) + totalRecord(2),
         "line 3, On hand \"00000002.50\": the value runs on past the field's columns 251 to 261."},
        {"a RAZEZEZU listing cut at a line end after 20 of its 31 lines", razezezu, cutListing,
         "INV20240105.PMM ends without its end mark \"TOTAL INVENTORY:\": the file is cut short."},
        {"a listing with one item line gone from its middle", razezezu,
         head + five + seven + listingTotal("16.00"),
         "INV20240105.PMM, line 8: The TOTAL INVENTORY line's amount is 16.00, yet the on-hand figures of "
         "the item lines add up to 13.50 (2.50 less): an item line is missing, doubled or changed."},
        {"an item line after the total line", listing, head + five + listingTotal("12.50") + six,
         "line 8: The line \"012345678905    00000000000600  SIX     \" follows the TOTAL INVENTORY line"},
        // An item on two lines with two figures, which no run writes: refused, also when the totals
        // agree.
        {"an item line retyped with another figure, another's stock halved", razezezu,
         head + five + listingLine("000000", 500, "FIVE", "00000001.25") +
             listingLine("000000", 600, "SIX", "00000001.25") + listingTotal("15.00"),
         "INV20240105.PMM, line 6: Item \"00000000000500\" is on line 5 as well, on hand 12.50 there and "
         "1.25 here: one of the two lines is changed, or holds another item's stock."},
        {"a BID record retyped with another figure, another's stock halved", full,
         fullHeader() + bid5 + bidLine(600, "00000001.25") + bidLine(500, "00000001.25") +
             totalRecord(3, "15.00", "0.00"),
         "line 4: Item \"00000000000500\" is on line 2 as well, on hand 12.50 there and 1.25 here"},
        {"a second line of an item in the pair form, another item's line gone", razezezu,
         head + five + pair + listingTotal("15.00"),
         "INV20240105.PMM, line 6: Item \"00000500000500\" restores into item 500, as \"00000000000500\" on "
         "line 5 does, on hand 12.50 there and 2.50 here: one of the two lines is changed, or holds another "
         "item's stock."},
        {"the pair form first, the plain form second", listing, head + pair + five,
         "line 6: Item \"00000000000500\" restores into item 500, as \"00000500000500\" on line 5 does"},
        {"a deal's line twice with two figures, another item's line gone", razezezu,
         head + five + listingLine("000300", 600, "SIX", "00000002.50") +
             listingLine("000300", 600, "SIX", "00000001.25") + listingTotal("16.25"),
         "INV20240105.PMM, line 7: Item \"00000300000600\" is on line 6 as well"},
        {"an item field beginning with 12, another item's line gone", razezezu,
         head + five + twelve + listingTotal("15.00"),
         "INV20240105.PMM, line 6: Item number \"12000000000500\": the field's columns 17 and 18 hold "
         "\"12\", and the runs write \"00\" there."},
        {"a listing's credit line carrying another item's stock", razezezu,
         head + five + listCredit + listingTotal("15.00"),
         "INV20240105.PMM, line 6: On hand \"00000002.50\": the credit line \"C7777777777777\" carries no "
         "item's stock, and the runs write it at 00000000.00."},
        {"a full file's credit record carrying another item's stock", full,
         fullHeader() + bid5 + setCredit + outletRecords() + totalRecord(2, "15.00"),
         "line 3: On hand \"00000002.50\": the credit line \"T6666666666666\" carries no item's stock, and "
         "the runs write it at 00000000.00."},
        {"a full file whose BID record's on-hand figure changed", full,
         fullHeader() + bid5 + bidLine(600, "00000004.00") + outletRecords() + totalRecord(2, "15.00"),
         "line 6: The TOT record's total on hand is 15.00, yet the on-hand figures of its BID records add up "
         "to 16.50 (1.50 more): a BID record is missing, doubled or changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        const auto shown = restoreOnHand(w, c.file, c.kind);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].title, QStringLiteral("MSA Inventory Restore"));
        const QString told = shown[1].text;
        const QString named = QString::fromLatin1(c.refusal);
        EXPECT_TRUE(told.startsWith(named.startsWith(QLatin1String("INV")) ? named
                                                                           : QStringLiteral("INV20240105.TOB, ") + named))
            << told.toStdString();
        for (int item : {500, 600, 700})
            EXPECT_DOUBLE_EQ(test::itemNumber(w, item, "Inventory_Onhand"), 7) << item;
        EXPECT_TRUE(test::movements(w).empty());
    }
}

// An earlier version's runs write an item once for each of its promotions, each time with its stock:
// a second line of an item with the same figure, in either field form, or of a deal, is taken once and
// told in one box before the restore; the totals count every line written.
TEST(QuarterRestore, AnItemNamedTwiceWithTheSameFigureIsTakenOnce)
{
    const QByteArray head = "Date 01/05/2024\r\n \r\n    UPC Number  Item Number     Description\r\n \r\n";
    const QByteArray five = listingLine("000000", 500, "FIVE", "00000012.50");
    const QByteArray six = listingLine("000000", 600, "SIX", "00000002.50");
    const QByteArray bid6 = bidLine(600, "00000002.50");
    const QByteArray deal = listingLine("000300", 600, "SIX DEAL", "00000002.50");
    const int razezezu = 2, full = 4;
    const struct {
        const char* what;
        int kind;
        QByteArray file;
        double five, six;
        QStringList told; // the boxes between "Are you sure ?" and "Inventory Restored"
    } cases[] = {
        {"an item's listing line twice", razezezu, head + five + six + six + listingTotal("17.50"), 12.5, 2.5,
         {QStringLiteral("Doubled Lines Taken Once\r\n\r\nLine 7 (as line 6): 00000000000600 SIX\r\n\r\n"
                         "Each repeats an earlier line of its item with the same quantity.")}},
        {"an item's BID record three times", full,
         fullHeader() + bid6 + bidLine(500, "00000012.50") + bid6 + bid6 + outletRecords() +
             totalRecord(4, "20.00"),
         12.5, 2.5,
         {QStringLiteral("Doubled Lines Taken Once\r\n\r\nLine 4 (as line 2): 00000000000600 ITEM\r\n"
                         "Line 5 (as line 2): 00000000000600 ITEM\r\n\r\n"
                         "Each repeats an earlier line of its item with the same quantity.")}},
        {"the plain and the pair form of one figure", razezezu,
         head + five + listingLine("000500", 500, "FIVE", "00000012.50") + listingTotal("25.00"), 12.5, 0,
         {QStringLiteral("Doubled Lines Taken Once\r\n\r\nLine 6 (as line 5): 00000500000500 FIVE\r\n\r\n"
                         "Each repeats an earlier line of its item with the same quantity.")}},
        {"a deal's line twice", razezezu, head + five + deal + deal + listingTotal("17.50"), 12.5, 0,
         {QStringLiteral("Promo 3 Item Not Restored\r\n\r\n00000300000600 SIX DEAL"),
          QStringLiteral("Doubled Lines Taken Once\r\n\r\nLine 7 (as line 6): 00000300000600 SIX DEAL\r\n\r\n"
                         "Each repeats an earlier line of its item with the same quantity.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        const auto shown = restoreOnHand(w, c.file, c.kind);
        ASSERT_EQ(shown.size(), std::size_t(c.told.size()) + 2);
        for (qsizetype i = 0; i < c.told.size(); ++i) {
            EXPECT_EQ(shown[i + 1].text, c.told[i]);
            EXPECT_EQ(shown[i + 1].title, QStringLiteral("Item Error"));
        }
        EXPECT_EQ(shown.back().text, QStringLiteral("Inventory Restored"));
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Onhand"), c.five);
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 600, "Inventory_Onhand"), c.six);
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 700, "Inventory_Onhand"), 0);
    }
    // A listing of a thousand doubled lines: its box names twenty of them.
    QByteArray many = head + five;
    for (int i = 0; i < 1000; ++i)
        many += five;
    const RestoreFile read = readRestoreFile(many, RestoreLayout::Listing, QStringLiteral("INV.TOB"));
    EXPECT_TRUE(read.refusals.isEmpty());
    EXPECT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.doubled.size(), 1000u);
    test::TestWorld w;
    const auto shown = restoreOnHand(w, many, 0);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text.count(QStringLiteral("(as line 5)")), 20);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("\r\nand 980 more\r\n")))
        << shown[1].text.toStdString();
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Onhand"), 12.5);
}

// A full file is held to what the restore takes of it, its BID records, and not to its PUR records,
// which restore nothing: the TOT record's total quantity is the week's sales as sold, unrounded, which
// the PUR records' rounded quantities need not add up to. A full file written by an earlier version
// whose week sold quantities of three decimals (TOT record 201.50, PUR records 201.01), one without
// its PUR record and one that lost one of its 1,000 PUR records each restore their BID records' stock.
TEST(QuarterRestore, AFullFileRestoresWhateverItsPurchaseRecordsAddUpTo)
{
    const QByteArray bids = fullHeader() + bidLine(500, "00000012.50") + bidLine(600, "00000002.50");
    const QByteArray sid = outletRecords().left(outletRecords().indexOf("PUR"));
    const auto purchase = [](const char* quantity) {
        return "PUR0000012300000123        00000000000500" + QByteArray(61, ' ') + "001" +
               QByteArray(quantity).rightJustified(11, '0') + "\r\n";
    };
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"an earlier version's week of three-decimal quantities",
         bids + sid + purchase("100.00") + purchase("101.01") + totalRecord(2, "15.00", "201.50")},
        {"without its PUR record", bids + sid + totalRecord(2, "15.00")},
        {"one of its 1,000 PUR records lost", bids + sid +
                                                  QByteArray(outletRecords().mid(sid.size())).repeated(999) +
                                                  totalRecord(2, "15.00", "2000.00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        const auto shown = restoreOnHand(w, c.file, 4);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text, QStringLiteral("Inventory Restored"));
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Onhand"), 12.5);
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 600, "Inventory_Onhand"), 2.5);
        EXPECT_DOUBLE_EQ(test::itemNumber(w, 700, "Inventory_Onhand"), 0);
    }
}

// The files the manufacturer runs write, listing and full file of every kind with their headings and
// totals, restore whole at any line end, and with a UTF-8 mark before them.
TEST(QuarterRestore, TheRunsOwnFilesRestoreAtAnyLineEnd)
{
    const struct {
        const char* name;
        RestoreLayout layout;
        std::size_t items;
    } files[] = {
        {"INV20260131.TOB", RestoreLayout::Listing, 4},      {"INV20260131.PMM", RestoreLayout::Listing, 6},
        {"INV_ONLY20260131.PMM", RestoreLayout::Listing, 2}, {"INV20260131.AC", RestoreLayout::Listing, 1},
        {"INV20260131.PI", RestoreLayout::Listing, 1},       {"INV20260131.PMC", RestoreLayout::Listing, 7},
        {"20260131.TOB", RestoreLayout::FullFile, 4},        {"20260131.PMC", RestoreLayout::FullFile, 7},
        {"20260131.AC", RestoreLayout::FullFile, 1},         {"20260131.PI", RestoreLayout::FullFile, 1},
        {"INVONLY.PMM", RestoreLayout::FullFile, 2},
    };
    for (const auto& f : files) {
        QFile golden(QStringLiteral(KX_MANUFACTURERS_GOLDEN) + QLatin1String(f.name));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << f.name;
        const QByteArray written = golden.readAll();
        ASSERT_TRUE(written.contains("\r\n")) << f.name;
        for (const char* end : {"\r\n", "\n", "\r", "mark"}) {
            SCOPED_TRACE(std::string(f.name) + " " + (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : end[0] == '\n' ? "LF" : end));
            QByteArray bytes = written;
            if (end[0] == 'm')
                bytes.prepend("\xEF\xBB\xBF");
            else
                bytes.replace("\r\n", end);
            const RestoreFile file = readRestoreFile(bytes, f.layout, QLatin1String(f.name));
            EXPECT_TRUE(file.refusals.isEmpty()) << file.refusals.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(file.lines.size(), f.items);
        }
    }
    // The run's credit lines carry no item's stock: known, and passed over.
    QByteArray credit = listingLine("000000", 0, "USSTB LIST PRICE CREDIT", "00000000.00");
    credit.replace(16, 14, "C7777777777777");
    const RestoreFile credited = readRestoreFile(
        "Date: 02-02-2026\r\n" + listingLine("000000", 500, "FIVE", "00000012.50") + credit, RestoreLayout::Listing);
    EXPECT_TRUE(credited.refusals.isEmpty()) << credited.refusals.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(credited.lines.size(), 1u);
    // Through the window, a marked listing restores its quantities.
    test::TestWorld w;
    test::addItem(w.main(), 101, QStringLiteral("MARLBORO"), {{QStringLiteral("Inventory_Onhand"), 7}});
    QFile golden(QStringLiteral(KX_MANUFACTURERS_GOLDEN "INV20260131.TOB"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const auto shown = restoreOnHand(w, "\xEF\xBB\xBF" + golden.readAll());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("Inventory Restored"));
    EXPECT_DOUBLE_EQ(test::itemNumber(w, 101, "Inventory_Onhand"), 12.5);
}

// Every listing of the RAZEZEZU window's runs (cigarette, combined, A.D.A.M.S. and PEPSICO) ends with its
// total line: one of 31 lines cut at the line end after its 20th is refused before anything is zeroed.
// The TOB window's listing has no total, so the same cut reads as a whole listing and restores the items
// it holds; every listing restores whole.
TEST(QuarterRestore, AListingCutAtALineEndIsRefusedWhenItsWriterAlwaysTotalsIt)
{
    // Title, blank, heading, blank, 25 items at 1 each, blank and the total: 31 lines.
    QByteArray listing = "Date: 01-06-2024  Time: 09:30:05   Cigarette Inventory Status      Week Ending: "
                         "01-05-2024\r\n \r\n    UPC Number  Item Number     Description\r\n \r\n";
    for (int i = 0; i < 25; ++i)
        listing += listingLine("000000", i == 0 ? 500 : i == 1 ? 600 : 800 + i, "ITEM", "00000001.00");
    listing += listingTotal("25.00");
    ASSERT_EQ(listing.count("\r\n"), 31);
    qsizetype cutAt = 0;
    for (int line = 0; line < 20; ++line)
        cutAt = listing.indexOf("\r\n", cutAt) + 2;
    const QByteArray cut = listing.left(cutAt);
    const int all = 3; // the window's "ALL" kind
    const struct {
        const char* name;
        int kind;
        bool totalled;
    } cases[] = {
        {"INV20240105.PMM", 2, true},  {"INV20240105.PMC", 1, true},       {"INV20240105.AC", all, true},
        {"INV20240105.PI", all, true}, {"INV_ONLY20240105.PI", all, true}, {"INV20240105_2.ac", all, true},
        {"INV20240105.TOB", 0, false},
    };
    for (const auto& c : cases) {
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (whole ? " whole" : " cut"));
            test::TestWorld w;
            // Items 802 to 824 are not found: each told, the warning not silenced.
            const auto shown = restoreOnHand(w, whole ? listing : cut, c.kind, QString::fromLatin1(c.name));
            ASSERT_GE(shown.size(), 2u);
            EXPECT_EQ(shown.back().title, QStringLiteral("MSA Inventory Restore"));
            const auto onHand = [&](int item) { return test::itemNumber(w, item, "Inventory_Onhand"); };
            if (!whole && c.totalled) {
                EXPECT_EQ(shown.size(), 2u);
                EXPECT_EQ(shown.back().text,
                          QString::fromLatin1(c.name) +
                              QStringLiteral(" ends without its end mark \"TOTAL INVENTORY:\": "
                                             "the file is cut short. Nothing was imported."));
                for (int item : {500, 600, 700})
                    EXPECT_DOUBLE_EQ(onHand(item), 7) << item;
                EXPECT_TRUE(test::movements(w).empty());
            } else {
                EXPECT_EQ(shown.back().text, QStringLiteral("Inventory Restored"));
                EXPECT_DOUBLE_EQ(onHand(500), 1);
                EXPECT_DOUBLE_EQ(onHand(600), 1);
                EXPECT_DOUBLE_EQ(onHand(700), 0);
            }
        }
    }
}

// One restore at a time on every workstation: while another holds the restore, the window says so and
// changes nothing; once it has finished, the restore runs.
TEST(QuarterRestore, ARestoreRunningOnAnotherWorkstationKeepsASecondOneOut)
{
    const QByteArray file = "Date 01/05/2024\r\n" + listingLine("000000", 500, "FIVE", "00000012.50");
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held elsewhere" : "free");
        test::TestWorld w;
        auto other = db::Database::open(w.mainDbPath());
        db::RecordLock elsewhere;
        if (held) elsewhere = holdStockRestore(*other);
        const auto shown = restoreOnHand(w, file);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].title, QStringLiteral("MSA Inventory Restore"));
        if (held) {
            EXPECT_EQ(shown[1].text,
                      QStringLiteral("Stock is being restored on another workstation. Try again "
                                     "when it has finished."));
            EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Onhand"), 7);
            EXPECT_TRUE(test::movements(w).empty());
        } else {
            EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Inventory Restored")));
            EXPECT_DOUBLE_EQ(test::itemNumber(w, 500, "Inventory_Onhand"), 12.5);
            EXPECT_EQ(test::movements(w).size(), 3u);
            EXPECT_NO_THROW(holdStockRestore(*other)) << "the window lets go of it when it is done";
        }
    }
}

} // namespace
} // namespace kx::stock
