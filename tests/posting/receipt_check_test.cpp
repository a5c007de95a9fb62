/*
 * Tests the check that compares an item's stock on hand with its unconfirmed receipts: the count
 * before the earliest of them plus everything received since should equal the count now.
 * ReceiptWorld seeds one item with two unconfirmed receipts and one confirmed before, and the
 * on-hand figure passed to it decides whether they agree. The tests run the check and read the
 * outcome from the returned result, the boxes shown, the tables and the exception log. Settings
 * must be changed before the check runs, as it takes them as an argument.
 */
#include "platform/files.h"
#include "posting/receipt_check.h"
#include "posting/ui/UpdateChoose.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <tuple>

namespace kx::posting
{
namespace
{

// Item 100 ("COLA") was 10 before its first unconfirmed receipt and received 5 and then 3.
struct ReceiptWorld : test::TestWorld {
    // The receipts account for 10 + 5 + 3 = 18 in stock and no units, so 18 gives a world in
    // agreement and 17 one that is short by one.
    explicit ReceiptWorld(double onHand, double unitsOnHand = 0)
    {
        test::addItem(main(), 100, QStringLiteral("COLA"),
                      {{QStringLiteral("Inventory_Onhand"), onHand},
                       {QStringLiteral("Inventory_UnitsOnhand"), unitsOnHand}});
        receipt(100, 1240, 1, 10, 5, "08:00:00");
        // Starts at 15, where the receipt before it ended (10 + 5). The check must begin from the
        // earliest receipt's 10; from this one it would expect 15 + 8 = 23.
        receipt(100, 1241, 1, 15, 3, "09:00:00");
        // Confirmed by an earlier check.
        receipt(100, 1200, 1, 2, 8, "07:00:00", -1);
    }
    void receipt(long item, long po, long line, double before, double received, const char* time,
                 int confirmed = 0)
    {
        main().insert(QStringLiteral("PO_Receipts_Confirm"),
                      {{QStringLiteral("Item_Number"), qlonglong(item)},
                       {QStringLiteral("PO_Number"), qlonglong(po)},
                       {QStringLiteral("Line_Number"), qlonglong(line)},
                       {QStringLiteral("Onhand_Before_Post"), before},
                       {QStringLiteral("PO_Received"), received},
                       {QStringLiteral("Control_Date"), QStringLiteral("2024-03-03")},
                       {QStringLiteral("Control_Time"), QStringLiteral("2024-03-03 ") + QLatin1String(time)},
                       {QStringLiteral("PO_Confirmed"), confirmed}});
    }
    ReceiptCheckResult check(bool validateOnly = false)
    {
        return validateInventoryReceipts(ui, main(), session->settings, validateOnly);
    }
    double onHand(long item = 100)
    {
        return main()
            .scalar(QStringLiteral("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = :i"),
                    {{QStringLiteral(":i"), qlonglong(item)}})
            .toDouble();
    }
    // The condition is pasted into the SQL as it stands, so pass literals only. Callers test
    // PO_Confirmed <> 0 because a confirmed row may hold -1.
    int rows(const char* where)
    {
        return main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Receipts_Confirm WHERE ") + QLatin1String(where))
            .toInt();
    }
    // Empty when there is no log file, and QString() compares equal to any empty string, so a test
    // can state that nothing was logged without looking for the file.
    QString log()
    {
        const auto path = files::findFile(dataFolder(), QStringLiteral("PO_EXCEPTION_LOG.TXT"));
        return path ? files::readTextAsNamed(*path) : QString();
    }
};

TEST(ReceiptCheck, StockInLineWithItsReceiptsIsConfirmed)
{
    ReceiptWorld w(18);
    const ReceiptCheckResult r = w.check();
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(r.problems, 0);
    // These are 1240 and 1241. Receipt 1200, confirmed earlier, is removed by a check that goes
    // through, so it must not be counted here.
    EXPECT_EQ(w.rows("PO_Confirmed <> 0"), 2);
    EXPECT_EQ(w.rows("PO_Number = 1200"), 0);
}

TEST(ReceiptCheck, AMismatchIsShownAndWithAutoCorrectionSetRightAndLogged)
{
    // The confirmed counts tell the outcomes apart. With correction, 1200 is removed and the two
    // new receipts are marked: 2. Without it, 1200 is removed too, but the new ones stay open: 0.
    // With validateOnly nothing is written, so the 1 is receipt 1200 itself; the title still says
    // AUTO CORRECT because it follows the setting alone.
    const struct {
        bool autoCorrect, validateOnly;
        const char* title;
        double after;
        int confirmed;
        bool logged;
    } cases[] = {
        {true, false, "Inventory Descrepancy - AUTO CORRECT", 18, 2, true},
        {false, false, "Inventory Descrepancy", 17, 0, false},
        {true, true, "Inventory Descrepancy - AUTO CORRECT", 17, 1, false},
    };
    for (const auto& c : cases) {
        ReceiptWorld w(17);
        w.session->settings.receiptsAutoCorrect = c.autoCorrect;
        w.check(c.validateOnly);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u) << c.title;
        EXPECT_EQ(shown[0].title, QLatin1String(c.title));
        // Each pair is stock | units. 10 before plus 8 received makes 18, yet the ending figure is
        // the stored 17, even when the stock is then corrected.
        EXPECT_EQ(shown[0].text, QStringLiteral("Item 100 COLA\r\n\r\nBeginning Inventory: 10 | 0\r\n"
                                                "Daily Receipts: 8 | 0\r\nEnding Inventory: 17 | 0"));
        EXPECT_EQ(w.onHand(), c.after) << c.title;
        EXPECT_EQ(w.rows("PO_Confirmed <> 0"), c.confirmed) << c.title;
        if (c.logged)
            EXPECT_EQ(w.log(),
                      QStringLiteral("Item 100 COLA Beginning Inventory: 10 | 0 Daily Receipts: 8 | 0 "
                                     "Ending Inventory: 17 | 0\r\n"));
        else
            EXPECT_EQ(w.log(), QString()) << c.title;
    }
}

TEST(ReceiptCheck, AUnitsMismatchAloneIsReported)
{
    // Stock agrees at 18, but the receipts brought no units and 4 are on hand, so the units
    // comparison alone has to raise the problem.
    ReceiptWorld w(18, 4);
    EXPECT_EQ(w.check(true).problems, 1);
    EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QStringLiteral("Ending Inventory: 18 | 4")));
}

TEST(ReceiptCheck, AnItemNotFoundStaysAProblemAfterALaterCorrection)
{
    ReceiptWorld w(17);
    w.session->settings.receiptsAutoCorrect = true;
    w.receipt(50, 1240, 2, 1, 1, "08:00:00"); // item 50 is not on file
    const ReceiptCheckResult r = w.check();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Item 50 not found"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Inventory Validate"));
    // Item 100 goes from 17 to 18 and stays there, but one unresolved item is enough to withhold
    // confirmation from all the receipts, item 100's included.
    EXPECT_EQ(r.corrected, 1);
    EXPECT_EQ(w.onHand(), 18);
    EXPECT_FALSE(r.confirmed);
    EXPECT_EQ(w.rows("PO_Confirmed <> 0"), 0);
}

// A receipt posted by another workstation while the first box is up.
struct ReceiptArrives : test::ScriptedInteraction {
    ReceiptWorld* world = nullptr;
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon,
                   std::optional<Answer> defaultAnswer) override
    {
        // The first box comes up after the receipts were read and before they are confirmed, which
        // is the gap this test needs.
        if (world) world->receipt(100, 1250, 1, 18, 6, "10:00:00");
        // Cleared so that a later box does not insert the same receipt again.
        world = nullptr;
        return ScriptedInteraction::message(text, title, buttons, icon, defaultAnswer);
    }
};

TEST(ReceiptCheck, OnlyTheReceiptsReadAreConfirmed)
{
    ReceiptWorld w(17);
    w.session->settings.receiptsAutoCorrect = true;
    ReceiptArrives ui;
    ui.world = &w;
    const ReceiptCheckResult r = validateInventoryReceipts(ui, w.main(), w.session->settings, false);
    EXPECT_TRUE(r.confirmed);
    EXPECT_EQ(w.rows("PO_Confirmed <> 0"), 2);
    // Confirming has to go by the receipts read. Going by item, or by PO_Confirmed = 0, would mark
    // 1250 as well, although its 6 were not part of the comparison.
    EXPECT_EQ(w.rows("PO_Number = 1250 AND PO_Confirmed = 0"), 1);
}

TEST(ReceiptCheck, AFailureChangesNothing)
{
    ReceiptWorld w(17);
    w.session->settings.receiptsAutoCorrect = true;
    // Only the row of 1241 refuses its update, so other writes of the same check can succeed and
    // have to be undone with it: the correction to 18 and the removal of 1200.
    test::failWrites(w.main(), QStringLiteral("PO_Receipts_Confirm"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.PO_Number = 1241"));
    w.check();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].title, QStringLiteral("PO Receipt Validation"));
    EXPECT_EQ(w.onHand(), 17);
    EXPECT_EQ(w.rows("PO_Number = 1200"), 1);
    // The log is a file that no rollback reaches, so a correction may be written there only once
    // it holds in the database.
    EXPECT_EQ(w.log(), QString());
}

TEST(ReceiptCheck, ManyItemsAreCheckedSetRightAndConfirmedTogetherOrNotAtAll)
{
    // More items and receipts than one read or write takes: items 1001 to 1900 (besides 100), each
    // 10 before two receipts of 5 and 3, every seventh at 17 instead of 18.
    constexpr int kFirst = 1001, kLast = 1900;
    const struct {
        const char* proves;
        bool refused; // the last item's second receipt cannot be confirmed
    } cases[] = {{"every item checked, set right and confirmed", false},
                 {"a refusal at the last receipt changes nothing", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        ReceiptWorld w(18);
        w.session->settings.receiptsAutoCorrect = true;
        std::vector<QVariantList> items, receipts;
        int wrong = 0;
        for (int i = kFirst; i <= kLast; ++i) {
            // 1001 is 7 x 143 and 1897 is 7 x 271, so 129 items are off. The last item, 1900, is
            // in order.
            const bool off = i % 7 == 0;
            wrong += off;
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), off ? 17.0 : 18.0, 0.0});
            for (const auto& [po, before, received, time] :
                 {std::tuple{2000, 10.0, 5.0, "08:00:00"}, std::tuple{3000, 15.0, 3.0, "09:00:00"}})
                receipts.push_back({i, po + i % 40, 1 + i % 9, before, received, QStringLiteral("2024-03-03"),
                                    QStringLiteral("2024-03-03 ") + QLatin1String(time), 0});
        }
        w.main().insertMany(QStringLiteral("Inventory"),
                            {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                             QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand")},
                            items);
        w.main().insertMany(QStringLiteral("PO_Receipts_Confirm"),
                            {QStringLiteral("Item_Number"), QStringLiteral("PO_Number"),
                             QStringLiteral("Line_Number"), QStringLiteral("Onhand_Before_Post"),
                             QStringLiteral("PO_Received"), QStringLiteral("Control_Date"),
                             QStringLiteral("Control_Time"), QStringLiteral("PO_Confirmed")},
                            receipts);
        // 1900 % 40 is 20, so this is PO 3020. The item is part of the condition because others,
        // such as 1860, have a receipt on the same PO.
        if (c.refused)
            test::failWrites(w.main(), QStringLiteral("PO_Receipts_Confirm"), QStringLiteral("UPDATE"),
                             QStringLiteral("OLD.Item_Number = %1 AND OLD.PO_Number = %2")
                                 .arg(kLast)
                                 .arg(3000 + kLast % 40));
        const ReceiptCheckResult r = w.check();
        const auto shown = w.ui.messages();
        // 129 boxes, or 130 with the failure box at the end. Item 100 adds none, since its 18
        // agrees.
        ASSERT_EQ(shown.size(), size_t(wrong) + (c.refused ? 1 : 0));
        // In item order, each with its own item's figures.
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Item 1001 ITEM 1001\r\n")));
        EXPECT_TRUE(shown[wrong - 1].text.startsWith(QStringLiteral("Item 1897 ITEM 1897\r\n")));
        EXPECT_TRUE(shown[wrong - 1].text.endsWith(QStringLiteral("Ending Inventory: 17 | 0")));
        const auto count = [&](const QString& sql) { return w.main().scalar(sql).toInt(); };
        const int at17 = count(QStringLiteral("SELECT COUNT(*) FROM Inventory "
                                              "WHERE Inventory_Onhand = 17 AND Item_Number > 1000"));
        if (c.refused) {
            EXPECT_EQ(shown.back().title, QStringLiteral("PO Receipt Validation"));
            EXPECT_EQ(at17, wrong);
            EXPECT_EQ(w.rows("PO_Confirmed <> 0"), 1); // the earlier check's, still there
            EXPECT_EQ(w.log(), QString());
            continue;
        }
        EXPECT_EQ(r.itemsChecked, kLast - kFirst + 2);
        EXPECT_EQ(r.problems, wrong);
        EXPECT_EQ(r.corrected, wrong);
        EXPECT_TRUE(r.confirmed);
        EXPECT_EQ(at17, 0);
        EXPECT_EQ(w.rows("PO_Confirmed = 0"), 0);
        // 1800 receipts from the range and the two of item 100 make 1802; 1200 is gone.
        EXPECT_EQ(w.rows("PO_Confirmed <> 0"), 2 + int(receipts.size()));
        EXPECT_EQ(w.log().count(QStringLiteral("\r\n")), wrong);
    }
}

TEST(ReceiptCheck, TheDailyUpdateWindowOffersIt)
{
    ReceiptWorld w(17);
    w.session->settings.receiptsAutoCorrect = true;
    {
        UpdateChoose window(*w.session);
        ASSERT_TRUE(window.holdsDatabase());
        EXPECT_EQ(window.mnuValidateReceipts->text(), QStringLiteral("Validate Inventory Receipts"));
        window.mnuValidateReceipts->trigger();
        EXPECT_EQ(window.Text1->text(), QStringLiteral("Validating Inventory Receipts ..."));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Inventory Descrepancy - AUTO CORRECT"));
        // A mismatch that was put right does not count against the window, although the check's
        // own result still includes corrected items in problems.
        EXPECT_TRUE(window.noProblems());
    }
    EXPECT_EQ(w.onHand(), 18);
}

} // namespace
} // namespace kx::posting
