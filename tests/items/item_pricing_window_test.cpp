/*
 * Drives the pricing page of the item screen against a seeded test database and checks what a user
 * would see and what ends up stored. A test sets the session settings, the flag file or a window
 * registry, opens the screen on item 12, writes into its boxes and triggers its menu entries. It
 * then reads back labels, boxes, recorded messages and, in some tests, the saved row. Options that
 * decide which entries are enabled have to be in place before the screen is built. Calculators and
 * the future pricing window are replaced by lambdas that record their input and return a prepared
 * result.
 */
#include "common/ui/window_registry.h"
#include "items/ui/InvMaint.h"
#include "items_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kx
{
namespace
{

// One item on its pricing figures, in price class 7.
struct PricingWorld : test::TestWorld {
    // The figures are chosen for easy percentages: price 1.25 over cost 1.00 is 20 % profit, and
    // over net cost 0.80 it is 36 %. Price 2 is left out, so tests can rely on a price of zero.
    // The stored date is old, so a new stamp is told apart from it.
    PricingWorld()
    {
        test::addItem(*this, 12,
                      {{QStringLiteral("Description"), QStringLiteral("Cola 12oz")},
                       {QStringLiteral("Price_Class"), 7},
                       {QStringLiteral("BaseCost"), 1.0},
                       {QStringLiteral("NetCost"), 0.8},
                       {QStringLiteral("Price1"), 1.25},
                       {QStringLiteral("Price3"), 2.40},
                       {QStringLiteral("Pack"), 12},
                       {QStringLiteral("CaseCount"), 1},
                       {QStringLiteral("Date_LastChange"), QStringLiteral("2020-01-31")}});
    }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }
};

// Delivers the event directly and synchronously, so the screen's focus handling has run by the
// time this returns, without a real window needing the keyboard focus.
void enter(QWidget* w)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w, &in);
}

// Runs the work a box does on being left, such as rounding a price or filling in a 0 for a blank
// cost.
void leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

// Goes through the whole cycle of an edit. Calling setText alone recalculates percentages but
// leaves the text raw: "10" stays "10", while a price entered through here ends up rounded to
// cents and may stamp the change date.
void type(QLineEdit* box, const QString& text)
{
    enter(box);
    box->setText(text);
    leave(box);
}

// Looks a label up by its object name. The result is null if no child has that name, and callers
// use it at once, so the name must match one on the screen.
QLabel* label(items::InvMaint& s, const char* name)
{
    return s.findChild<QLabel*>(QString::fromLatin1(name));
}

TEST(ItemPricingPage, ProfitLabelsFollowTheBoxesAndTheBasis)
{
    PricingWorld w;
    items::InvMaint screen(*w.session, nullptr);
    // (1.25 - 1.00) / 1.25 = 20 %: profit is taken on the price, not on the cost.
    EXPECT_EQ(label(screen, "Label20")->text(), QStringLiteral("20 %"));
    EXPECT_EQ(label(screen, "Label28")->text(), QStringLiteral("n/a")); // price 2 is 0
    // A cost of 0 is a valid figure, unlike a price of 0: (2.00 - 0) / 2.00 gives 100 %. The label
    // follows the text change itself, before the box is left.
    screen.box(QStringLiteral("BaseCost"))->setText(QStringLiteral("0"));
    screen.box(QStringLiteral("Price2"))->setText(QStringLiteral("2.00"));
    EXPECT_EQ(label(screen, "Label28")->text(), QStringLiteral("100 %"));
    screen.box(QStringLiteral("BaseCost"))->clear();
    EXPECT_EQ(label(screen, "Label37")->text(), QStringLiteral("n/a"));
    // Leaving turns the blank cost into 0. The steps below build on this: they start from cost 0,
    // not from the stored 1.00.
    leave(screen.box(QStringLiteral("BaseCost")));
    EXPECT_EQ(screen.box(QStringLiteral("BaseCost"))->text(), QStringLiteral("0"));

    // The net basis gives (1.25 - 0.80) / 1.25 = 36 % and adds "Pft" to the text. Triggering again
    // returns to the base cost, which is now 0, hence 100 %.
    screen.mnuPctNet->trigger(); // net cost 0.80 under price 1.25
    EXPECT_EQ(label(screen, "Label20")->text(), QStringLiteral("36 % Pft"));
    screen.mnuPctNet->trigger();
    EXPECT_EQ(label(screen, "Label20")->text(), QStringLiteral("100 %"));

    // Under this setting the same gap is measured on the cost: 0.25 / 1.00 = 25 % instead of 20 %.
    // Changing the cost text afterwards makes the labels recalculate with it.
    w.session->settings.markupPercentPricing = true;
    screen.box(QStringLiteral("BaseCost"))->setText(QStringLiteral("1.00"));
    EXPECT_EQ(label(screen, "Label20")->text(), QStringLiteral("25 %"));
}

TEST(ItemPricingPage, ShowPctProfitAndHidePctInf)
{
    PricingWorld w;
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement. It has to exist before the screen is built, and no content is needed.
    QFile(w.dataFolder() + QStringLiteral("hide_pct.inf")).open(QIODevice::WriteOnly);
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_FALSE(screen.mnuShowPct->isChecked());
    // isHidden gives the label's own state, also when its window is not on display, where
    // isVisible would be false in any case. The file does not hide the whole row: label 4 stays.
    EXPECT_TRUE(screen.profitLabels[3]->isHidden());
    EXPECT_FALSE(screen.profitLabels[4]->isHidden());
    EXPECT_EQ(screen.profitLabels[0]->text(), QStringLiteral("20 %")); // filled while hidden
    screen.mnuShowPct->trigger();
    EXPECT_FALSE(screen.profitLabels[0]->isHidden());
    screen.mnuShowPct->trigger();
    EXPECT_TRUE(screen.profitLabels[0]->isHidden());
}

TEST(ItemPricingPage, UnderMarkupPricingThePercentagesNeverShow)
{
    PricingWorld w;
    // Set before the screen is built. With this option the percent marks stand where the profit
    // labels would, although the menu entry for the percentages is still checked.
    w.session->settings.settingsPricingOption = QStringLiteral("MUN");
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_TRUE(screen.mnuShowPct->isChecked());
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(screen.profitLabels[i]->isHidden());
        EXPECT_FALSE(screen.percentMarks[i]->isHidden());
    }
    // Two triggers pass through both states of the entry and end where they began. The label must
    // stay hidden even when the entry is switched back on.
    screen.mnuShowPct->trigger();
    screen.mnuShowPct->trigger();
    EXPECT_TRUE(screen.profitLabels[0]->isHidden());
    EXPECT_TRUE(screen.mnuMarkupPrices->isEnabled());
}

TEST(ItemPricingPage, LeavingAPriceRoundsAndStampsAChange)
{
    PricingWorld w;
    {
        // The inner block ends the screen's life before the row is read, so the checks after it
        // see what was written to the table and not what the boxes held.
        items::InvMaint screen(*w.session, nullptr);
        const QString before = screen.lblLastPriceChange->text();
        EXPECT_EQ(before, QStringLiteral("Last Price Chg: 01/31/2020"));
        // Passing through a box is not a change: 2.40 equals the stored price, so the date must
        // stay as it was.
        type(screen.box(QStringLiteral("Price3")), QStringLiteral("2.40"));
        EXPECT_EQ(screen.lblLastPriceChange->text(), before); // the stored value again
        type(screen.box(QStringLiteral("Retail2")), QStringLiteral("3.999"));
        EXPECT_EQ(screen.box(QStringLiteral("Retail2"))->text(), QStringLiteral("4.00"));
        EXPECT_EQ(screen.lblLastPriceChange->text(), before); // retails never stamp
        // 2.499 rounds to 2.50, which differs from the stored 2.40, so this price counts as
        // changed.
        type(screen.box(QStringLiteral("Price3")), QStringLiteral("2.499"));
        EXPECT_EQ(screen.box(QStringLiteral("Price3"))->text(), QStringLiteral("2.50"));
        // A price typed shows as one loaded does: one money format for every price box.
        type(screen.box(QStringLiteral("Price1")), QStringLiteral("65"));
        EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("65.00"));
        EXPECT_EQ(screen.box(QStringLiteral("Price4"))->text(), QStringLiteral("0.00"));
        EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: ") + w.today());
        // As a binary double 1.005 lies slightly below its decimal value, so plain rounding of the
        // double would give 1.00. Expecting 1.01 pins down rounding by the decimal digits typed.
        type(screen.box(QStringLiteral("Price6")), QStringLiteral("1.005"));
        EXPECT_EQ(screen.box(QStringLiteral("Price6"))->text(), QStringLiteral("1.01"));
        // Entering a price box brings the tab with index 1 to the front.
        enter(screen.box(QStringLiteral("Price1")));
        EXPECT_EQ(screen.SSTab1->currentIndex(), 1);
        screen.cmdMainMenu->click();
    }
    // Only the first ten characters, the date part, are compared, so a time of day stored behind
    // it does not matter.
    EXPECT_EQ(test::itemField(w, 12, "Date_LastChange").toString().left(10),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price3").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price1").toDouble(), 65);
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Retail2").toDouble(), 4);
    EXPECT_DOUBLE_EQ(test::itemField(w, 12, "Price6").toDouble(), 1.01);
}

// A pending stamp belongs to the row on which the price was changed. Moving to item 30 must save
// it with item 12 and then drop it; otherwise the next save would date item 30 as well.
TEST(ItemPricingPage, AStampIsSavedWithItsOwnRowOnly)
{
    PricingWorld w;
    test::addItem(w, 30, {{QStringLiteral("Price1"), 3.0}});
    items::InvMaint screen(*w.session, nullptr);
    type(screen.box(QStringLiteral("Price1")), QStringLiteral("1.30"));
    ASSERT_TRUE(screen.showItem(30));
    EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: "));
    // "3" equals the stored 3.0, so item 30 is entered and left without a change and its date must
    // stay null.
    type(screen.box(QStringLiteral("Price1")), QStringLiteral("3"));
    ASSERT_TRUE(screen.showItem(12));
    EXPECT_TRUE(test::itemField(w, 30, "Date_LastChange").isNull());
    EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: ") + w.today());
}

TEST(ItemPricingPage, UnitPricesAndMarkupPricesAreShown)
{
    PricingWorld w;
    w.session->settings.settingsPricingOption = QStringLiteral("MU");
    items::InvMaint screen(*w.session, nullptr);
    // Unit price: 2.40 / 12 per pack = 0.20, plus the 10 % upcharge = 0.22. Price 2 is 0 and is
    // listed as $.00.
    screen.box(QStringLiteral("Price1"))->setText(QStringLiteral("2.40"));
    screen.box(QStringLiteral("Unit_Upcharge"))->setText(QStringLiteral("10"));
    screen.mnuUnitPrices->trigger();
    // For the markup calculation price 1 is read as a percentage: 2.00 plus 10 % = 2.20. The
    // broken unit price comes from the cost: 2.00 / 12 plus 20 % = 0.20.
    screen.box(QStringLiteral("BaseCost"))->setText(QStringLiteral("2.00"));
    screen.box(QStringLiteral("Price1"))->setText(QStringLiteral("10"));
    screen.box(QStringLiteral("Unit_Upcharge"))->setText(QStringLiteral("20"));
    screen.mnuMarkupPrices->trigger();
    // The messages are recorded by the test's user interface, in the order they were raised, so
    // both calculations can be checked together here.
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Unit Price 1: $.22\r\n\r\nUnit Price 2: $.00")));
    EXPECT_EQ(shown[0].title, QStringLiteral("Unit Price Calculation"));
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Price 1:  $2.20\r\n\r\n")));
    EXPECT_TRUE(shown[1].text.endsWith(QStringLiteral("Broken Unit Price:  $.20\r\n\r\n\r\n")));
    EXPECT_EQ(shown[1].title, QStringLiteral("Markup Price Calculation"));
    EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("10")); // nothing changes
}

TEST(ItemPricingPage, MarkupSetPricesSkipsRefusesAndGoesOn)
{
    PricingWorld w;
    w.session->settings.markupFlags = QStringLiteral("0000");
    items::InvMaint screen(*w.session, nullptr);
    screen.box(QStringLiteral("BaseCost"))->setText(QStringLiteral("3.00"));
    // One case for each price level: a percentage, a zero, an impossible percentage, an amount,
    // text that is no number, and a blank.
    const struct {
        const char* markup;
        bool percent;
    } levels[] = {{"25", true}, {"0", true}, {"100", true}, {"25", false}, {"x", true}, {"", false}};
    for (int i = 0; i < 6; ++i) {
        // Pads the level to two digits, so level 1 addresses the box P01MU and the check P01PCT.
        const QString n = QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        screen.box(n + QStringLiteral("MU"))->setText(QString::fromLatin1(levels[i].markup));
        screen.check(n + QStringLiteral("PCT"))->setChecked(levels[i].percent);
    }
    screen.mnuViewFormulas->trigger(); // the markup frame, as option 223 is set
    EXPECT_FALSE(screen.fraMarkup->isHidden());
    EXPECT_TRUE(screen.Frame4->isHidden());

    // Declining the question must leave the prices untouched.
    w.ui.answer(Answer::No);
    screen.cmdSetMarkupPrices->click();
    EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("1.25"));

    // Drops the message of the declined run, so the count below covers the second run alone: its
    // question and one refusal.
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    screen.cmdSetMarkupPrices->click();
    // From cost 3.00: 25 % of the price gives 3.00 / (1 - 0.25) = 4, and an amount of 25 gives
    // 3.00 + 25 = 28. Level 2 is skipped because its markup is 0. Level 3 keeps 2.40, since 100 %
    // would divide by zero, and the run still goes on to level 4. Levels 5 and 6 end at 0.
    const char* const expected[] = {"4", "0.00", "2.40", "28", "0", "0"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(screen.box(QStringLiteral("Price%1").arg(i + 1))->text(), QString::fromLatin1(expected[i]))
            << "price " << i + 1;
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("OK to calculate new prices ?\r\n\r\n'0' markups will be ignored"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Set Prices"));
    EXPECT_EQ(shown[1].text, items::markupRefusalText(3));
    // Prices set through markups do not stamp the change date, unlike a price typed into its box.
    EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: 01/31/2020"));
    // The label follows the new price: (4 - 3.00) / 4 = 25 %.
    EXPECT_EQ(screen.profitLabels[0]->text(), QStringLiteral("25 %"));
}

// Class 7 prices from formulas: the base cost from the net cost, price 1 from the new base cost.
void priceClass(PricingWorld& w, const char* price2)
{
    // Removing the row first leaves exactly one row for class 7. Formulas not named below stay
    // unset, which the tests use to show that such a price is left alone.
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 7"));
    w.main().insert(QStringLiteral("Price_Classes"),
                    {{QStringLiteral("Price_Class"), 7},
                     {QStringLiteral("Class_Desc"), QStringLiteral("Soda")},
                     {QStringLiteral("formula_base"), QStringLiteral("NET*1.5")},
                     {QStringLiteral("formula_price"), QStringLiteral("COST*1.25")},
                     {QStringLiteral("formula_price2"), QString::fromLatin1(price2)},
                     {QStringLiteral("formula_retail"), QStringLiteral("PRICE*2")}});
}

TEST(ItemPricingPage, FormulaPricesFollowTheClassFormulas)
{
    PricingWorld w;
    priceClass(w, "PRICE+PACK/100");
    // The menu entry is enabled from this setting, so it is set before the screen is built.
    w.session->settings.formulaPricingEnabled = true;
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_TRUE(screen.cmdSetPrices->isHidden());
    ASSERT_TRUE(screen.mnuFormula->isEnabled());
    // Switches formula pricing on, which brings out the button that sets the prices. The same
    // entry switches it off again at the end of the test.
    screen.mnuFormula->trigger();
    EXPECT_FALSE(screen.cmdSetPrices->isHidden());
    // The chain runs in order: base cost 2 x 1.5 = 3.00, price 1 = 3.00 x 1.25 = 3.75, price 2 =
    // 3.75 + 12 / 100 = 3.87, retail 1 = 3.75 x 2 = 7.50. With the old cost of 1.00, price 1 would
    // come out as 1.25.
    screen.box(QStringLiteral("NetCost"))->setText(QStringLiteral("2"));
    screen.cmdSetPrices->click();
    EXPECT_EQ(screen.box(QStringLiteral("BaseCost"))->text(), QStringLiteral("3.00"));
    EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(),
              QStringLiteral("3.75")); // COST is the new base cost
    EXPECT_EQ(screen.box(QStringLiteral("Price2"))->text(), QStringLiteral("3.87"));
    EXPECT_EQ(screen.box(QStringLiteral("Retail1"))->text(), QStringLiteral("7.50"));
    EXPECT_EQ(screen.box(QStringLiteral("Price3"))->text(), QStringLiteral("2.40")); // no formula
    EXPECT_EQ(screen.formulaLabels[1]->text(), QStringLiteral("Price 1:  COST*1.25"));
    EXPECT_EQ(screen.formulaLabels[5]->text(), QStringLiteral("Unit Price:  "));
    EXPECT_EQ(screen.formulaLabels[7]->text(), QStringLiteral("Price 5:"));
    // Recalculated from the new figures: (3.75 - 3.00) / 3.75 = 20 %.
    EXPECT_EQ(screen.profitLabels[0]->text(), QStringLiteral("20 %"));
    EXPECT_TRUE(w.ui.messages().empty());

    screen.mnuViewFormulas->trigger(); // no option 223: the formula view
    EXPECT_FALSE(screen.Frame4->isHidden());
    EXPECT_TRUE(screen.fraMarkup->isHidden());

    screen.mnuFormula->trigger();
    EXPECT_TRUE(screen.cmdSetPrices->isHidden());
    EXPECT_FALSE(screen.formulas.formulaSheet);
}

// Formulas are applied one after the other and written as they go. A failure stops the run: what
// was set before it stays, and what comes later is not touched.
TEST(ItemPricingPage, AnInvalidFormulaKeepsWhatCameBefore)
{
    PricingWorld w;
    priceClass(w, "PRICE*(");
    w.session->settings.formulaPricingEnabled = true;
    items::InvMaint screen(*w.session, nullptr);
    screen.mnuFormula->trigger();
    screen.box(QStringLiteral("NetCost"))->setText(QStringLiteral("2"));
    screen.cmdSetPrices->click();
    EXPECT_EQ(screen.box(QStringLiteral("BaseCost"))->text(), QStringLiteral("3.00"));
    EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("3.75"));
    EXPECT_EQ(screen.box(QStringLiteral("Price2"))->text(), QStringLiteral("0.00"));
    // PRICE*2 is a good formula and would give 7.50. The old 0.00 shows that the run did not get
    // this far.
    EXPECT_EQ(screen.box(QStringLiteral("Retail1"))->text(), QStringLiteral("0.00")); // after the failure
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    // The message shows the formula with its names already replaced by their values: PRICE*( has
    // become 3.75*(.
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid pricing formula: 3.75*("));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Formula"));
}

TEST(ItemPricingPage, TheFormulaEntryNeedsItsFlagFile)
{
    PricingWorld w;
    // Here formulaPricingEnabled keeps its default, and the entry is disabled.
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_FALSE(screen.mnuFormula->isEnabled());
}

// The calculators are other windows: scripted here through the registry.
TEST(ItemPricingPage, TheExpandedCalculatorHandsItsValuesBack)
{
    PricingWorld w;
    w.session->settings.expandedPriceCalc = true;
    {
        // Without a registry there is no calculator to open, so the entry is disabled even with
        // the setting on.
        items::InvMaint screen(*w.session, nullptr);
        EXPECT_FALSE(screen.mnuPriceCalc->isEnabled());
    }
    // Registry, recorded input and answer are declared before the screen, so they outlive it. The
    // lambda holds references to the last two, which lets the test change the answer between
    // triggers.
    common::WindowRegistry registry;
    items::ItemPriceCalcInput seen;
    std::optional<items::ItemPriceCalcResult> answer;
    registry.addDialog<items::ItemPriceCalcInput, items::ItemPriceCalcResult>(
        QStringLiteral("itemPriceCalc"), [&](QWidget*, Session&, const items::ItemPriceCalcInput& in) {
            seen = in;
            return answer;
        });
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.mnuPriceCalc->isEnabled());
    screen.box(QStringLiteral("Price2"))->setText(QStringLiteral("1.5"));

    // A result that is present but not marked as applied changes nothing: price 2 even keeps its
    // raw text "1.5".
    answer = items::ItemPriceCalcResult{}; // closed without applying
    screen.mnuPriceCalc->trigger();
    EXPECT_EQ(screen.SSTab1->currentIndex(), 1);
    EXPECT_EQ(seen.cvalSuffixes[4], QStringLiteral(" 1.50"));
    EXPECT_EQ(seen.FORMULA_SELECT_DESC, QStringLiteral("Cola 12oz"));
    EXPECT_EQ(seen.FORMULA_SELECT_PCAT, 7);
    EXPECT_DOUBLE_EQ(seen.priceCalcValues[12].toDouble(), 12);
    EXPECT_EQ(seen.priceCalcDate, w.session->settings.priceCalcDate);
    EXPECT_EQ(screen.box(QStringLiteral("Price2"))->text(), QStringLiteral("1.5"));
    EXPECT_EQ(screen.padString, QString());

    // Handing back the values just received, with one altered, shows that the stamp depends on
    // prices that differ and not on boxes being rewritten. Price 3 now reads "2.4" instead of
    // "2.40", yet its value is the same.
    answer->priceCalcApplied = true; // only the net cost applied: no stamp
    answer->priceCalcValues = seen.priceCalcValues;
    // Raw currency values count ten-thousandths, so 9000 is 0.90. Index 1 is the net cost.
    answer->priceCalcValues[1] = Currency::fromRaw(9000);
    screen.mnuPriceCalc->trigger();
    EXPECT_EQ(screen.box(QStringLiteral("NetCost"))->text(), QStringLiteral("0.9"));
    EXPECT_EQ(screen.box(QStringLiteral("Price3"))->text(), QStringLiteral("2.4"));
    EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: 01/31/2020"));

    // Price 2 goes from 1.5 to 1.75, so the change is stamped with today's date. The calculator's
    // own date goes into the session settings instead, for the next opening.
    answer->priceCalcValues[4] = Currency::fromRaw(17500); // price 2
    answer->priceCalcDated = true;
    answer->priceCalcDate = QDate(2031, 5, 6); // a future price was stored
    screen.mnuPriceCalc->trigger();
    EXPECT_EQ(screen.box(QStringLiteral("Price2"))->text(), QStringLiteral("1.75"));
    EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: ") + w.today());
    EXPECT_EQ(w.session->settings.priceCalcDate, QDate(2031, 5, 6));
}

TEST(ItemPricingPage, ThePadIsPrefilledAndWritesWhatItApplied)
{
    PricingWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 7"));
    // One formula for each prefill case: PAD=12.5 and %8 both yield their number, PAD= yields no
    // percentage, and an ordinary formula such as COST*1.1 yields 0.
    w.main().insert(QStringLiteral("Price_Classes"),
                    {{QStringLiteral("Price_Class"), 7},
                     {QStringLiteral("formula_base"), QStringLiteral("PAD=12.5")},
                     {QStringLiteral("formula_price"), QStringLiteral("%8")},
                     {QStringLiteral("formula_price2"), QStringLiteral("PAD=")},
                     {QStringLiteral("formula_price3"), QStringLiteral("COST*1.1")}});
    common::WindowRegistry registry;
    items::PadPricingInput seen;
    registry.addDialog<items::PadPricingInput, items::PadPricingResult>(
        QStringLiteral("padPricing"), [&](QWidget*, Session&, const items::PadPricingInput& in) {
            seen = in;
            items::PadPricingResult r;
            // The two filled slots end up in the net cost and price 1 boxes. The changed price 1,
            // 1.25 to 1.35, brings the stamp.
            r.applied[0] = 0.85; // net cost
            r.applied[2] = 1.35; // price 1
            r.padString = QStringLiteral("101000");
            return r;
        });
    items::InvMaint screen(*w.session, &registry);
    // Set without saving, so the text handed to the pad must come from the box and not from the
    // stored row.
    screen.box(QStringLiteral("CaseWeight"))->setText(QStringLiteral("30"));
    ASSERT_TRUE(screen.mnuPriceCalc->isEnabled());
    screen.mnuPriceCalc->trigger();
    EXPECT_EQ(seen.captionSuffix, QStringLiteral("  -  GROSS PROFIT %"));
    EXPECT_EQ(seen.checks, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(seen.percents[0], QStringLiteral("12.5"));
    EXPECT_EQ(seen.percents[1], QStringLiteral("8"));
    EXPECT_FALSE(seen.percents[2]);
    EXPECT_EQ(seen.percents[3], QStringLiteral("0"));
    EXPECT_EQ(seen.Text1, QStringLiteral("0.800"));
    EXPECT_EQ(seen.Label4, QStringLiteral("Case Weight: 30"));
    EXPECT_EQ(seen.caseWeight, QStringLiteral("30"));
    EXPECT_EQ(seen.itemNumber, 12);
    EXPECT_EQ(screen.box(QStringLiteral("NetCost"))->text(), QStringLiteral("0.85"));
    EXPECT_EQ(screen.box(QStringLiteral("Price1"))->text(), QStringLiteral("1.35"));
    EXPECT_EQ(screen.lblLastPriceChange->text(), QStringLiteral("Last Price Chg: ") + w.today());
    EXPECT_EQ(screen.padString, QStringLiteral("101000"));

    // A class without a row prefills from the texts read last.
    w.main().execute(QStringLiteral("DELETE FROM Price_Classes WHERE Price_Class = 9"));
    screen.box(QStringLiteral("Price_Class"))->setText(QStringLiteral("9"));
    // Showing the same item again saves class 9 and reloads it. With no row for that class, the
    // checks come from the remembered "101000", where a 1 means checked, and the first percentage
    // is still 12.5 from class 7.
    ASSERT_TRUE(screen.showItem(12));
    screen.mnuPriceCalc->trigger();
    EXPECT_EQ(seen.checks, (std::array<bool, 6>{true, false, true, false, false, false}));
    EXPECT_EQ(seen.percents[0], QStringLiteral("12.5"));
}

TEST(ItemPricingPage, TheFuturePricingWindowGetsAndGivesBackTheRememberedDate)
{
    PricingWorld w;
    {
        items::InvMaint screen(*w.session, nullptr);
        EXPECT_FALSE(screen.mnuFuture->isEnabled());
    }
    common::WindowRegistry registry;
    // Keeps the input of each opening, so the first and the second can be compared.
    std::vector<items::InvFutureInput> seen;
    registry.addDialog<items::InvFutureInput, items::InvFutureResult>(
        QStringLiteral("invFuture"), [&](QWidget*, Session&, const items::InvFutureInput& in) {
            seen.push_back(in);
            // The first opening has nothing remembered. What is returned here must come back as
            // the input of the second: the flag set and the same date.
            return items::InvFutureResult{true, QDate(2030, 2, 3)};
        });
    items::InvMaint screen(*w.session, &registry);
    ASSERT_TRUE(screen.mnuFuture->isEnabled());
    screen.mnuFuture->trigger();
    screen.mnuFuture->trigger();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].itemNumber, 12);
    EXPECT_EQ(seen[0].description, QStringLiteral("Cola 12oz"));
    EXPECT_FALSE(seen[0].futurePricingFlag);
    EXPECT_TRUE(seen[1].futurePricingFlag);
    EXPECT_EQ(seen[1].futurePricingDate, QDate(2030, 2, 3));
}

TEST(ItemPricingPage, APictureThatIsMissingIsReported)
{
    PricingWorld w;
    // A set Image field is enough to enable the button. Whether a picture can be loaded only shows
    // on the click, which must end in one message.
    test::addItem(w, 30, {{QStringLiteral("Image"), -1}});
    items::InvMaint screen(*w.session, nullptr);
    EXPECT_FALSE(screen.cmdViewImage->isEnabled());
    ASSERT_TRUE(screen.showItem(30));
    ASSERT_TRUE(screen.cmdViewImage->isEnabled());
    screen.cmdViewImage->click();
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("53 "))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].title, QStringLiteral("Load Image"));
}

TEST(ItemPricingPage, ReleasingTheLookupKeysMarksTheirEntries)
{
    PricingWorld w;
    items::InvMaint screen(*w.session, nullptr);
    // One release goes to a box inside the screen and the other to the screen itself; both must
    // reach the code that marks the menu entries.
    QKeyEvent f11(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(screen.box(QStringLiteral("Description")), &f11);
    EXPECT_TRUE(screen.mnuNumeric->isChecked());
    EXPECT_FALSE(screen.mnuAlpha->isChecked());
    QKeyEvent f12(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(&screen, &f12);
    EXPECT_TRUE(screen.mnuAlpha->isChecked());
}

TEST(ItemPricingPage, AFailedMoveGivesTheDataErrorBox)
{
    PricingWorld w;
    test::addItem(w, 30);
    // Makes updates fail for item 12 alone. Item 30 is added beforehand and remains readable, so
    // the failed move can only come from saving the row being left.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Item_Number = 12"));
    items::InvMaint screen(*w.session, nullptr);
    // The edit gives the screen something to save. The failed save must then hold it on item 12,
    // so the changed text is not lost by moving on.
    screen.box(QStringLiteral("Description"))->setText(QStringLiteral("Cola 16oz"));
    EXPECT_FALSE(screen.showItem(30));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Data error ")));
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral(" Response 1")));
    EXPECT_EQ(shown[0].title, programTitle());
    EXPECT_EQ(screen.currentItem(), 12);
}

} // namespace
} // namespace kx
