/*
 * Opens the promotion windows from the item screen and checks what they write at once and what the
 * item screen then shows and saves. PromotionWorld supplies shipper 900 with two components and,
 * if wanted, a promotion row. The tests queue a handler for each expected dialog before they
 * trigger it, and the handler works the window while it is open. The first two tests go through
 * PromoDesc and the last one through CigInfo. The window registry has to be filled before the item
 * screen can open further windows by name.
 */
#include "items/ui/InvMaint.h"
#include "pricing/cigarette_promotion.h"
#include "pricing/shipper_components.h"
#include "pricing/ui/CigInfo.h"
#include "pricing/ui/PromoDesc.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx::pricing
{
namespace
{

// A shipper (900) of the given stored type, with a promotion row and two components.
struct PromotionWorld {
    test::TestWorld w;
    // The stored type goes into Cig_Promo_Code unchanged. Without the promotion row the item still
    // gets its components, so a test can see a row being added.
    explicit PromotionWorld(int storedType, bool withRow = true)
    {
        // Sales category 1 is CIGARETTES in a new database.
        test::addItem(
            w.main(), 900, QStringLiteral("SHIPPER 10CT"),
            {{QStringLiteral("Cig_Promo_Code"), storedType}, {QStringLiteral("Sales_Category"), 1}});
        // The two packs are created as items of their own before they are attached to the shipper
        // as components.
        for (int item : {101, 102})
            test::addItem(w.main(), item, QStringLiteral("PACK %1").arg(item));
        if (withRow)
            w.main().insert(QStringLiteral("Inventory_Promotion"),
                            {{QStringLiteral("Item_Number"), 900},
                             {QStringLiteral("Promotion"), QStringLiteral("OLD PROMO")},
                             {QStringLiteral("MSA_Promotion_Code"), QStringLiteral("1234567890")},
                             {QStringLiteral("MSA_Component"), -1}});
        addComponents(w.main(), 900, {101, 102});
    }
    // The table name is spliced into the SQL because an identifier cannot be bound as a value, so
    // pass only literals naming a table with an Item_Number column. In Inventory_Components that
    // column holds the shipper's number: both packs together count as 2 for item 900.
    int count(const char* table)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Item_Number = 900")
                        .arg(QString::fromLatin1(table)))
            .toInt();
    }
};

// The dialog's answer as the item screen takes it; `inDialog` works the dialog and clicks. Returns
// the names of the windows the item screen opened afterwards.
QStringList editPromotion(PromotionWorld& x, items::InvMaint& screen,
                          const std::function<void(PromoDesc&)>& inDialog)
{
    QStringList after;
    // Handlers are used in the order they are queued, so this one gets the promotion dialog. The
    // cast to a reference throws if a different window opens first.
    x.w.ui.onDialog([&](QObject& d) {
        inDialog(dynamic_cast<PromoDesc&>(d));
        return 0;
    });
    // Takes the dialog that follows, if one opens, and notes its name.
    x.w.ui.onDialog([&](QObject& d) {
        after << d.objectName();
        return 0;
    });
    // Both handlers have to be queued by now, because the dialogs run inside this click.
    screen.cmdEditPromotion->click();
    return after;
}

// Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
// sent by hand to let the dialog react as it would to a real choice.
void choose(PromoDesc& d, int index)
{
    d.cboPromoCode->setCurrentIndex(index);
    emit d.cboPromoCode->activated(index);
}

TEST(CigarettePromotion, OkWritesAtOnceAndHandsTheItemScreenWhatItSavesWithTheItem)
{
    const struct {
        // Names the case in the failure trace.
        const char* what;
        int stored;
        bool withRow;
        int chosen; // -1: the entry it opened with
        QString description, msaCode;
        // List positions are not codes: indexes 0, 1 and 2 stand for types 0, 2 and 3. A stored 3
        // therefore shows at index 2, and choosing index 1 stores type 2.
        int shownIndex, code, promotionRows, components;
        // Title of the expected message, or empty when no message may appear. Only the case that
        // ends as type 3 expects one.
        QString reminder;
        QStringList opensAfter;
        // The description as it ends up on the item screen and in the table. It can differ from
        // what was typed: " NEW " is kept as "NEW", and type 0 leaves it empty.
        QString savedPromotion;
    } cases[] = {
        {"3 to 2 deletes every component without a question",
         3,
         true,
         1,
         QStringLiteral("NEW DESC"),
         QStringLiteral("0000000000"),
         2,
         2,
         1,
         0,
         {},
         {},
         QStringLiteral("NEW DESC")},
        {"0 deletes the promotion row and the components", 2, true, 0, {}, {}, 1, 0, 0, 0, {}, {}, {}},
        {"1 opens as 3 and OK stores 3",
         1,
         true,
         -1,
         QStringLiteral("OLD PROMO"),
         QStringLiteral("1234567890"),
         2,
         3,
         1,
         2,
         QStringLiteral("Reminder"),
         {QStringLiteral("CompPricing")},
         QStringLiteral("OLD PROMO")},
        {"a row is added for a new promotion",
         0,
         false,
         1,
         QStringLiteral(" NEW "),
         QStringLiteral("0000000000"),
         0,
         2,
         1,
         0,
         {},
         {},
         QStringLiteral("NEW")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // OK writes to the database, so each case needs a world of its own.
        PromotionWorld x(c.stored, c.withRow);
        // Declared before the screen, which holds a pointer to it, so that it is destroyed after
        // the screen.
        common::WindowRegistry registry;
        registerPricingWindows(registry);
        items::InvMaint screen(*x.w.session, &registry);
        ASSERT_TRUE(screen.showItem(900));
        // Clicking a disabled button does nothing in Qt, and the checks inside the dialog handler
        // would then never run.
        ASSERT_TRUE(screen.cmdEditPromotion->isEnabled());
        const QStringList after = editPromotion(x, screen, [&](PromoDesc& d) {
            EXPECT_EQ(d.cboPromoCode->currentIndex(), c.shownIndex);
            // Type 0 has no description, so its box is locked when the dialog opens on that type.
            EXPECT_EQ(d.Text1->isEnabled(), c.shownIndex != 0);
            // A chosen value of -1 skips both the choice and the texts, so OK is pressed on what
            // the dialog loaded.
            if (c.chosen >= 0) choose(d, c.chosen);
            if (c.chosen == 0) { EXPECT_FALSE(d.Check1->isEnabled()); }
            if (c.chosen >= 0) {
                // The texts follow the choice because picking a type can change the boxes: type 0
                // empties the description.
                d.Text1->setText(c.description);
                d.Text2->setText(c.msaCode);
            }
            d.cmdOK->click();
            // OK leaves a result for type 0 as well; only a cancelled dialog has none.
            EXPECT_EQ(d.result().has_value(), true);
        });
        EXPECT_EQ(after, c.opensAfter);
        const auto messages = x.w.ui.messages();
        if (c.reminder.isEmpty()) {
            // An empty list also proves that the components were deleted without a question.
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].title, c.reminder);
            EXPECT_EQ(messages[0].text, componentReminder());
        }
        // Both counts are taken before the item is saved, so they show rows that were written or
        // deleted by the dialog's OK and not by saveRecord.
        EXPECT_EQ(x.count("Inventory_Promotion"), c.promotionRows);
        EXPECT_EQ(x.count("Inventory_Components"), c.components);
        EXPECT_EQ(screen.box(QStringLiteral("Cig_Promo_Code"))->text(), QString::number(c.code));
        EXPECT_EQ(screen.lblPromotion->text(), c.savedPromotion);
        // The item screen saves the type, and the data of an existing row, with the item.
        ASSERT_TRUE(screen.saveRecord());
        // In the case that starts with type 1 this reads 3, although nobody picked an entry.
        EXPECT_EQ(x.w.main()
                      .scalar(QStringLiteral("SELECT Cig_Promo_Code FROM Inventory WHERE Item_Number = 900"))
                      .toInt(),
                  c.code);
        // With type 0 there is no row left to read. Otherwise no item number is needed, since the
        // fixture gives a promotion row to item 900 alone.
        if (c.promotionRows) {
            EXPECT_EQ(
                x.w.main().scalar(QStringLiteral("SELECT Promotion FROM Inventory_Promotion")).toString(),
                c.savedPromotion);
        }
    }
}

TEST(CigarettePromotion, RefusalsAndCancelChangeNothing)
{
    PromotionWorld x(3);
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    items::InvMaint screen(*x.w.session, &registry);
    ASSERT_TRUE(screen.showItem(900));
    screen.activate();
    // One dialog carries the whole sequence: a refused OK leaves it open, so each step goes on
    // from the state left by the one before.
    const QStringList after = editPromotion(x, screen, [&](PromoDesc& d) {
        EXPECT_TRUE(d.Check1->isChecked());
        test::saveShot(d, QStringLiteral("PromoDesc"));
        choose(d, 1);
        EXPECT_FALSE(d.Check1->isChecked()); // 2 clears the flag
        // The description still reads "OLD PROMO" here, so this first OK is refused for the
        // missing MSA code.
        d.Text2->clear();
        d.cmdOK->click();
        d.Text1->clear();
        d.cmdOK->click();
        // The double-click copies the item's description after a question.
        x.w.ui.answer(Answer::Yes);
        QTest::mouseDClick(d.Text1, Qt::LeftButton);
        EXPECT_EQ(d.Text1->text(), QStringLiteral("SHIPPER 10CT"));
        // Text2 was emptied above, yet after the copy it holds the ten zeros that the refusal
        // message gives as a valid entry.
        EXPECT_EQ(d.Text2->text(), QStringLiteral("0000000000"));
        // Picking type 0 empties the box in the dialog only. OK would now delete the promotion row
        // and the components; Cancel must leave both alone.
        choose(d, 0);
        EXPECT_TRUE(d.Text1->text().isEmpty());
        d.cmdCancel->click();
        EXPECT_FALSE(d.result());
    });
    const auto messages = x.w.ui.messages();
    // Two refusals and the copy question; cancelling adds no message.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Invalid Manufacturer Promotion Code"));
    EXPECT_EQ(messages[0].text,
              QStringLiteral(
                  "You must enter the proper MSA Promotion Code for this promotion or set the Promotion "
                  "Type to '0'.\r\n\r\nIf not using the RAZEZEZU format, set this fields to '0000000000'"));
    EXPECT_EQ(messages[1].text, QStringLiteral("You must enter a description for this promotion or set the "
                                               "Promotion Type to '0'."));
    EXPECT_EQ(messages[1].title, QStringLiteral("Invalid Promotion Description"));
    EXPECT_EQ(messages[2].text, QStringLiteral("Copy from Description ?"));
    EXPECT_EQ(messages[2].title, QStringLiteral("Set MSA Promo Description"));
    EXPECT_EQ(x.count("Inventory_Promotion"), 1);
    EXPECT_EQ(x.count("Inventory_Components"), 2);
    // Types 2 and 0 were both picked in the dialog, but the item screen still shows the stored 3.
    EXPECT_EQ(screen.box(QStringLiteral("Cig_Promo_Code"))->text(), QStringLiteral("3"));
    // Still a shipper: the components open after the cancelled window too.
    EXPECT_EQ(after, QStringList{QStringLiteral("CompPricing")});
}

} // namespace
} // namespace kx::pricing

namespace kx::pricing
{
namespace
{

TEST(CigaretteInformation, TheItemScreenOpensItAndShowsWhatItWrote)
{
    PromotionWorld x(2);
    // Gives the three cigarette fields recognisable values, so the window's lists can be checked
    // against them.
    x.w.main().update(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 900}},
                      {{QStringLiteral("Cig_Pack"), 20},
                       {QStringLiteral("cig_total"), 3},
                       {QStringLiteral("Cig_PremDisc_Code"), QStringLiteral("D")}});
    common::WindowRegistry registry;
    registerPricingWindows(registry);
    items::InvMaint screen(*x.w.session, &registry);
    ASSERT_TRUE(screen.showItem(900));
    // Queues the body for the next CigInfo and opens it through the menu entry. The body's return
    // value becomes the handler's answer, which is why both bodies return the result the window
    // itself has set. A failed assertion leaves only this lambda, not the test.
    const auto open = [&](const std::function<int(CigInfo&)>& body) {
        x.w.ui.onDialog([&](QObject& d) { return body(dynamic_cast<CigInfo&>(d)); });
        QAction* entry = screen.findChild<QAction*>(QStringLiteral("mnuCigInfo"));
        ASSERT_TRUE(entry && entry->isEnabled());
        entry->trigger();
    };
    open([&](CigInfo& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Cigarette Information for SHIPPER 10CT"));
        EXPECT_EQ(window.cboCigTotal->currentIndex(), 3);
        EXPECT_EQ(window.cboPack->currentText(), QStringLiteral("20"));
        EXPECT_EQ(window.cboPremDisc->currentText(), QStringLiteral("D"));
        EXPECT_EQ(window.cboPromoCode->currentText(), QStringLiteral("2"));
        EXPECT_EQ(window.Text1->text(), QStringLiteral("OLD PROMO"));
        // The item still has type 2, which needs a description, so this OK is refused and the
        // window stays open for the next attempt.
        window.Text1->clear();
        window.cmdOK->click();
        EXPECT_EQ(x.w.ui.messages().at(0).text,
                  QStringLiteral(
                      "You must enter a description for this promotion or set the promotion code to '0'."));
        // Type 0 needs no description, so the box can stay empty. Entry 2 of the pack list is 25,
        // as the stored value shows below.
        window.cboPromoCode->setCurrentIndex(0);
        window.cboPack->setCurrentIndex(2);
        window.cmdOK->click();
        return window.result();
    });
    EXPECT_EQ(x.count("Inventory_Promotion"), 0);
    EXPECT_EQ(x.count("Inventory_Components"), 0) << "only a shipper keeps its components";
    // Read without calling saveRecord: the pack size is in the table as soon as the window has
    // closed.
    EXPECT_EQ(
        x.w.main().scalar(QStringLiteral("SELECT Cig_Pack FROM Inventory WHERE Item_Number = 900")).toInt(),
        25);
    // The item screen saves the type with the item, so it has to take over the new one; a stale 2
    // would be written back by the next save.
    EXPECT_EQ(screen.box(QStringLiteral("Cig_Promo_Code"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(screen.lblPromotion->text().isEmpty());

    // The promotion row was deleted by the first opening, so this OK has to add a new one. Index 2
    // is type 3.
    open([&](CigInfo& window) {
        window.cboPromoCode->setCurrentIndex(2);
        window.Text1->setText(QStringLiteral("HOLIDAY SHIPPER"));
        window.cmdOK->click();
        return window.result();
    });
    EXPECT_EQ(x.w.main().scalar(QStringLiteral("SELECT Promotion FROM Inventory_Promotion")).toString(),
              QStringLiteral("HOLIDAY SHIPPER"));
    EXPECT_EQ(screen.box(QStringLiteral("Cig_Promo_Code"))->text(), QStringLiteral("3"));
    EXPECT_EQ(screen.lblPromotion->text(), QStringLiteral("HOLIDAY SHIPPER"));
    // The refusal from the first opening is still in the list, so the reminder is looked up as the
    // last message.
    EXPECT_EQ(x.w.ui.messages().back().title, QStringLiteral("Reminder"));
}

} // namespace
} // namespace kx::pricing
