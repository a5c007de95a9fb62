/*
 * Drives the price calculator, the price pad and the future pricing window from the item screen's
 * menu and checks what they leave in the Inventory_Futures row, on the item screen and in the
 * session. FutureWorld prepares the item and the screen; its open() installs a dialog handler and
 * then triggers the menu entry, so checks inside the handler see the open window and checks after
 * it see what was stored. Messages pile up in ui until clear(), answers have to be queued before
 * the question comes up, and an unanswered question counts as No. Several tests open a window
 * twice, because a date, a tick or a row has to carry over.
 */
#include "items/ui/InvMaint.h"
#include "pricing/ui/invFuture.h"
#include "pricing/ui/itemPriceCalc.h"
#include "pricing/ui/padPricing.h"
#include "pricing/ui/pricing_windows.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::pricing
{
namespace
{

// Writes a date as the windows' text boxes show it, with leading zeros: 9 August 2032 gives
// "08/09/2032". It serves the checks against today's date, which can't be written as a literal.
QString mmddyyyy(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// Item 12 (net cost 10, base cost 7.37, freight rate 0.10, case weight 20, pack 12) on the item screen
// with the pricing windows registered.
struct FutureWorld : test::TestWorld {
    FutureWorld()
    {
        // The calculator and the pad propose this date as the effective date, 06/01/2031. The
        // future pricing window doesn't use it: its first new row starts from today.
        session->settings.priceCalcDate = QDate(2031, 6, 1);
        // Price_Class 7 ties the item to the class row that a pad test below rewrites. Price1 5.25
        // is the current price, which must still be on the screen after a future price has been
        // stored.
        test::addItem(main(), 12, QStringLiteral("COLA 12OZ"),
                      {{QStringLiteral("NetCost"), 10.0},
                       {QStringLiteral("BaseCost"), 7.37},
                       {QStringLiteral("Price1"), 5.25},
                       {QStringLiteral("I_field03"), 0.10},
                       {QStringLiteral("CaseWeight"), 20},
                       {QStringLiteral("Pack"), 12},
                       {QStringLiteral("Price_Class"), 7},
                       {QStringLiteral("Date_LastChange"), QStringLiteral("2020-01-31")}});
        registerPricingWindows(registry);
        screen = std::make_unique<items::InvMaint>(*session, &registry);
        screen->showItem(12);
    }
    // Opens the window behind a menu entry and runs `work` in it. The template argument is the
    // window class the entry is expected to open under the current settings.
    template <typename Window> void open(QAction* entry, const std::function<void(Window&)>& work)
    {
        // The cast is to a reference, so a window of another class throws std::bad_cast instead of
        // passing unnoticed.
        ui.onDialog([work](QObject& d) {
            work(dynamic_cast<Window&>(d));
            return 0;
        });
        // The handler has to be in place first, because the window opens and closes within this
        // call. Code after open() can therefore rely on the window's work being done.
        entry->trigger();
    }
    // Queries the database again on each call, so a check sees the row as it is now. The result is
    // empty when item 12 has no row.
    std::optional<db::Row> future()
    {
        return main().first(QStringLiteral("SELECT * FROM Inventory_Futures WHERE Item_Number = 12"));
    }
    // Needs an existing row, since the optional is dereferenced without a test. Where a row may be
    // absent, the tests look at future() itself.
    double field(const char* name) { return future()->value(QString::fromLatin1(name)).toDouble(); }
    // Declared before screen, which is given its address: members are destroyed in reverse order,
    // so the registry outlives the screen.
    common::WindowRegistry registry;
    std::unique_ptr<items::InvMaint> screen;
};

TEST(AddFuturePricing, TheCalculatorStoresItsLastCalculationAfterItsQuestion)
{
    FutureWorld w;
    // With this setting on, mnuPriceCalc opens itemPriceCalc. The pad tests leave it alone and get
    // padPricing from the same entry.
    w.session->settings.expandedPriceCalc = true;
    w.open<itemPriceCalc>(w.screen->mnuPriceCalc, [&](itemPriceCalc& c) {
        c.mnuEnableFuture->trigger();
        EXPECT_FALSE(c.mnuFuture->isEnabled()); // nothing calculated yet
        // Row 3 is Price 1. By gross profit, 7.37 / (1 - 0.22) = 9.4487, which is rounded up to
        // the 9.45 checked after the window closes.
        c.txtCalc[3]->setText(QStringLiteral("BC+22"));
        c.Command1->click();
        EXPECT_TRUE(c.mnuFuture->isEnabled());
        EXPECT_TRUE(c.fraFuture->isVisibleTo(&c));
        EXPECT_EQ(c.Text8->text(), QStringLiteral("06/01/2031"));

        // There is no month 13, so the date is refused before the question is asked: one message,
        // no row, and the window stays open for another try.
        c.Text8->setText(QStringLiteral("13/45/2024"));
        c.mnuFuture->trigger();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Date"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Future Pricing"));
        EXPECT_FALSE(w.future());

        // Empties the message list so that the indexes below start from 0 again.
        w.ui.clear();
        c.Text8->setText(QStringLiteral("07/04/2031"));
        c.val[3]->setText(QStringLiteral("99")); // typed since: not what is stored
        w.ui.answer(Answer::Yes);
        c.mnuFuture->trigger();
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(
            w.ui.messages()[0].text,
            QStringLiteral("Add Future Pricing\r\n\r\nEffective Date: 07/04/2031\r\n\r\nAre you sure ?"));
        EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Future Price Record Was Created"));
    });
    // Price 1 is the calculated 9.45, neither the 99 typed later nor the item's 5.25. The costs
    // had no formula and are stored as they stand.
    EXPECT_DOUBLE_EQ(w.field("Price1"), 9.45);
    EXPECT_DOUBLE_EQ(w.field("BaseCost"), 7.37);
    EXPECT_DOUBLE_EQ(w.field("NetCost"), 10);
    EXPECT_EQ(w.future()->value(QStringLiteral("Date_Effective")).toDate(), QDate(2031, 7, 4));
    // A new row carries today's date here although it hasn't been implemented, so this column
    // alone doesn't tell whether a row is implemented; the Implemented column does.
    EXPECT_EQ(w.future()->value(QStringLiteral("Date_Implemented")).toDate(), QDate::currentDate());
    // The accepted effective date becomes the session's date, which is why the next opening
    // proposes 07/04/2031 and not 06/01/2031.
    EXPECT_EQ(w.session->settings.priceCalcDate, QDate(2031, 7, 4));
    EXPECT_EQ(w.screen->box(QStringLiteral("Price1"))->text(), QStringLiteral("5.25")); // nothing applied

    // An implemented row is overwritten only after its own question; declined, nothing changes.
    w.main().execute(QStringLiteral("UPDATE Inventory_Futures SET Implemented = -1, Date_Implemented = :d"),
                     {{QStringLiteral(":d"), QDate(2030, 1, 2)}});
    w.ui.clear();
    w.ui.answer(Answer::No);
    w.open<itemPriceCalc>(w.screen->mnuPriceCalc, [&](itemPriceCalc& c) {
        // A calculation with no formula typed in this opening is enough to reach the question, and
        // it may come before mnuEnableFuture as well as after it.
        c.Command1->click();
        c.mnuEnableFuture->trigger();
        EXPECT_EQ(c.Text8->text(), QStringLiteral("07/04/2031"));
        c.mnuFuture->trigger();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Overwrite Future Pricing Record Implemented: 01/02/2030  Y or N ?"));
        EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
        // A declined question leaves the result without a date, so the caller has none to take
        // over.
        EXPECT_FALSE(c.result().priceCalcDate);
    });
    EXPECT_NE(w.future()->value(QStringLiteral("Implemented")).toInt(), 0);
}

TEST(PricePadWindow, RefreshAppliesTheTickedValuesAndKeepsTheTicks)
{
    FutureWorld w;
    // Any class 7 row goes first, so that the item's class has exactly the formulas below. The pad
    // fills its percent boxes from them: "pad=5" puts 5 into Text3.
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 7"));
    w.main().insert(QStringLiteral("Price_Classes"),
                    {{QStringLiteral("Price_Class"), 7},
                     {QStringLiteral("formula_base"), QStringLiteral("pad=5")},
                     {QStringLiteral("formula_price"), QStringLiteral("%20")},
                     {QStringLiteral("formula_price2"), QStringLiteral("%25")},
                     {QStringLiteral("formula_price3"), QStringLiteral("%100")},
                     {QStringLiteral("formula_price4"), QStringLiteral("%0")}});
    w.open<padPricing>(w.screen->mnuPriceCalc, [&](padPricing& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Item Pricing  -  GROSS PROFIT %"));
        EXPECT_EQ(p.Text3->text(), QStringLiteral("5"));
        EXPECT_EQ(p.Label4->text(), QStringLiteral("Case Weight: 20"));
        EXPECT_FALSE(p.mnuApplyPricing->isEnabled());
        EXPECT_FALSE(p.Frame2->isVisibleTo(&p));
        // Freight is 20 x 0.10 = 2.00 and the adjusted cost (10 + 2) x 1.05 = 12.60. By gross
        // profit, 20 % gives 12.60 / 0.80 = 15.75 and 25 % gives 12.60 / 0.75 = 16.80.
        p.Command1->click();
        EXPECT_EQ(p.Label6->text(), QStringLiteral("Total Freight: $2.00"));
        EXPECT_EQ(p.Label3[0]->text(), QStringLiteral("$12.60"));
        EXPECT_EQ(p.Label3[1]->text(), QStringLiteral("$15.75"));
        EXPECT_EQ(p.Label3[2]->text(), QStringLiteral("$16.80"));
        EXPECT_EQ(p.Label3[3]->text(), QStringLiteral("$.00")); // refused, no earlier value
        // Price 4 has 0 %, which also gives no price but isn't refused; hence the single message,
        // for Price 3.
        EXPECT_EQ(p.Label3[4]->text(), QStringLiteral("$.00"));
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Price 3"));
        EXPECT_EQ(p.Text8->text(), QStringLiteral("06/01/2031"));
        // Applies what the last Refresh gave, not the box changed since.
        p.Text1->setText(QStringLiteral("50"));
        // Check3 is left ticked, so the base cost is the value that reaches the item screen.
        p.Check1->setChecked(false);
        p.Check4->setChecked(false);
        p.Check5->setChecked(false);
        p.Check6->setChecked(false);
        p.Check7->setChecked(false);
        p.mnuApplyPricing->trigger();
    });
    EXPECT_EQ(w.screen->box(QStringLiteral("BaseCost"))->text(), QStringLiteral("12.6"));
    EXPECT_EQ(w.screen->box(QStringLiteral("NetCost"))->text(), QStringLiteral("10.000"));
    // Applying fills the boxes of the screen; the label still shows the stored Date_LastChange,
    // 2020-01-31.
    EXPECT_EQ(w.screen->lblLastPriceChange->text(), QStringLiteral("Last Price Chg: 01/31/2020"));
    // The string holds one character per tick box. The second stands for Check3 and the sixth for
    // Check7, so ticking Check7 below turns 010000 into 010001.
    EXPECT_EQ(w.screen->padString, QStringLiteral("010000"));

    // Cancel keeps the ticks; the pad opens with them.
    w.open<padPricing>(w.screen->mnuPriceCalc, [&](padPricing& p) {
        EXPECT_FALSE(p.Check1->isChecked());
        EXPECT_TRUE(p.Check3->isChecked());
        p.Check7->setChecked(true);
        p.Command2->click();
    });
    EXPECT_EQ(w.screen->padString, QStringLiteral("010001"));
}

TEST(PricePadWindow, AddFuturePricingStoresTheSixValuesOfTheLastRefresh)
{
    FutureWorld w;
    // The row has values in Price5 and Retail1, which are not among the pad's six (net cost, base
    // cost and four prices). They must survive the overwrite.
    w.main().insert(QStringLiteral("Inventory_Futures"),
                    {{QStringLiteral("Item_Number"), 12},
                     {QStringLiteral("Date_Effective"), QDate(2030, 1, 1)},
                     {QStringLiteral("Retail1"), 3.5},
                     {QStringLiteral("Price5"), 4.0}});
    w.ui.answer(Answer::Yes);
    w.open<padPricing>(w.screen->mnuPriceCalc, [&](padPricing& p) {
        // These percentages give 12 x 1.05 = 12.60 for the base cost and 12.60 / 0.80 = 15.75 for
        // Price 1.
        p.Text3->setText(QStringLiteral("5"));
        p.Text4->setText(QStringLiteral("20"));
        p.Command1->click();
        p.mnuFuture->trigger();
        ASSERT_EQ(w.ui.messages().size(), 2u);
        // The row isn't marked as implemented, so this question names no date, unlike the one the
        // calculator asks about an implemented row.
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Overwrite Existing Future Pricing Record  Y or N ?"));
        EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("Future Price Record Was Updated"));
    });
    EXPECT_DOUBLE_EQ(w.field("NetCost"), 10);
    EXPECT_DOUBLE_EQ(w.field("BaseCost"), 12.6);
    EXPECT_DOUBLE_EQ(w.field("Price1"), 15.75);
    EXPECT_DOUBLE_EQ(w.field("Price5"), 4); // not the pad's
    EXPECT_DOUBLE_EQ(w.field("Retail1"), 3.5);
    // No date was typed, so the proposed session date replaces the row's 2030-01-01.
    EXPECT_EQ(w.future()->value(QStringLiteral("Date_Effective")).toDate(), QDate(2031, 6, 1));
    EXPECT_EQ(w.session->settings.priceCalcDate, QDate(2031, 6, 1));
}

TEST(InvFutureWindow, AddPricingThenExitChecksTheFieldsInOrderAndStoresThem)
{
    FutureWorld w;
    const QDate today = QDate::currentDate();
    w.open<invFuture>(w.screen->mnuFuture, [&](invFuture& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Inventory Future Pricing"));
        // Without a row the fields are locked, and adding one is the way to unlock them.
        EXPECT_FALSE(f.Frame1->isEnabled());
        EXPECT_TRUE(f.cmdAddNew->isEnabled());
        EXPECT_FALSE(f.cmdDelete->isEnabled());
        EXPECT_FALSE(f.cmdReset->isEnabled());
        f.cmdAddNew->click();
        EXPECT_TRUE(f.pricingRecordExists);
        EXPECT_TRUE(f.Frame1->isEnabled());
        EXPECT_FALSE(f.cmdAddNew->isEnabled());
        EXPECT_EQ(f.txtDate->text(), mmddyyyy(today));
        EXPECT_EQ(f.money[0]->text(), QStringLiteral("$0.00"));
        // Text in Price 1, an empty Price 3 and text in Base Cost are the bad entries. "$1,234.50"
        // is valid with its sign and comma and is stored as 1234.5.
        f.money[0]->setText(QStringLiteral("abc"));
        f.money[1]->setText(QStringLiteral("$1,234.50"));
        f.money[2]->clear();
        f.money[6]->setText(QStringLiteral("x"));
        f.money[9]->setText(QStringLiteral("1.99"));
        f.txtDate->setText(QStringLiteral("08/09/2032"));
        f.Command1->click();
        // The messages come in field order, not all in one. A bad field is set to 0 and doesn't
        // keep the window open.
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("An invalid entry was made for Price 1 ... this field will be set to '0'"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Future Pricing"));
        EXPECT_EQ(shown[1].text,
                  QStringLiteral("An invalid entry was made for Price 3 ... this field will be set to '0'"));
        EXPECT_EQ(
            shown[2].text,
            QStringLiteral("An invalid entry was made for Base Cost ... this field will be set to '0'"));
    });
    EXPECT_DOUBLE_EQ(w.field("Price2"), 1234.5);
    EXPECT_DOUBLE_EQ(w.field("Retail1"), 1.99);
    EXPECT_DOUBLE_EQ(w.field("Price1"), 0);
    EXPECT_EQ(w.future()->value(QStringLiteral("Date_Effective")).toDate(), QDate(2032, 8, 9));

    // The next "&Add Pricing" takes the date remembered at "Exit"; a bad date there is not remembered.
    w.main().execute(QStringLiteral("DELETE FROM Inventory_Futures"));
    w.ui.clear();
    w.open<invFuture>(w.screen->mnuFuture, [&](invFuture& f) {
        f.cmdAddNew->click();
        EXPECT_EQ(f.txtDate->text(), QStringLiteral("08/09/2032"));
        f.txtDate->setText(QStringLiteral("13/45/2024"));
        f.reject(); // the close box and Esc check as "Exit" does
        // The untouched money fields pass with their $0.00, so the date is the one complaint.
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("An invalid entry was made for 'Effective Date' ... "
                                 "this field will be set to today's date"));
    });
    // The row falls back to today, while the screen still remembers 2032-08-09 from the earlier
    // exit and would offer it for the next new row.
    EXPECT_EQ(w.future()->value(QStringLiteral("Date_Effective")).toDate(), today);
    EXPECT_TRUE(w.screen->futurePricingFlag);
    EXPECT_EQ(w.screen->futurePricingDate, QDate(2032, 8, 9));
}

TEST(InvFutureWindow, AnImplementedRowIsReadOnlyUntilResetAndDeleteAnsweredNoKeepsIt)
{
    FutureWorld w;
    w.main().insert(QStringLiteral("Inventory_Futures"),
                    {{QStringLiteral("Item_Number"), 12},
                     {QStringLiteral("Date_Effective"), QDate(2030, 1, 1)},
                     {QStringLiteral("Implemented"), -1},
                     {QStringLiteral("Date_Implemented"), QDate(2030, 1, 2)},
                     {QStringLiteral("Price1"), 2.5}});
    // The reset uses up this one Yes, so the delete question further down finds no answer and
    // counts as No.
    w.ui.answer(Answer::Yes);
    w.open<invFuture>(w.screen->mnuFuture, [&](invFuture& f) {
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Date Implemented:  01/02/2030"));
        EXPECT_FALSE(f.Frame1->isEnabled());
        EXPECT_TRUE(f.cmdReset->isEnabled());
        EXPECT_TRUE(f.cmdDelete->isEnabled());
        f.cmdReset->click();
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Are you sure that you want to reset this future pricing record ?"));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Date Implemented:  N/A"));
        EXPECT_TRUE(f.Frame1->isEnabled());
        EXPECT_TRUE(f.cmdReset->isEnabled());
        f.cmdDelete->click(); // answered No
        // Index 1, because the reset question is still in the list at index 0.
        EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Confirm Delete"));
        EXPECT_EQ(w.ui.messages()[1].defaultAnswer, Answer::No);
    });
    ASSERT_TRUE(w.future());
    // Reset clears the mark but leaves the old implementation date and the prices in the row. The
    // window's "N/A" therefore follows the mark, not the date.
    EXPECT_EQ(w.future()->value(QStringLiteral("Implemented")).toInt(), 0);
    EXPECT_EQ(w.future()->value(QStringLiteral("Date_Implemented")).toDate(), QDate(2030, 1, 2));
    EXPECT_DOUBLE_EQ(w.field("Price1"), 2.5);

    w.ui.answer(Answer::Yes);
    w.open<invFuture>(w.screen->mnuFuture, [&](invFuture& f) { f.cmdDelete->click(); });
    EXPECT_FALSE(w.future());
}

} // namespace
} // namespace kx::pricing
