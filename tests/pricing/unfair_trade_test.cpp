/*
 * Checks the minimum price worked out for unfair-trade states, first through recalcMin and then
 * through the screen that calls for it. addState writes a state's parameters to TaxRates, a run
 * stores its result in Calculated_Minimum, and minimumOf reads that back. A refused run returns a
 * message and leaves the stored minimums alone. The screen test goes from editing a parameter to
 * calculating with a test cost and then to printing, so its later expectations depend on the
 * earlier edit.
 */
#include "app/ui/MainMenu.h"
#include "pricing/ui/unfairTrade.h"
#include "pricing/unfair_trade_states.h"
#include "support/test_world.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx::pricing
{
namespace
{

// The worked example's state: cost less 2 %, 1.36 a pack, 0.5 % cartage, 4 % CODB, no alternate CODB.
void addState(test::TestWorld& w, int code, const QString& name, bool unfair, double markup = 0)
{
    // Clears a row that may already exist under this code, so that the insert leaves exactly these
    // parameters in place.
    w.main().execute(QStringLiteral("DELETE FROM TaxRates WHERE TaxCode = :c"),
                     {{QStringLiteral(":c"), code}});
    w.main().insert(QStringLiteral("TaxRates"), {{QStringLiteral("TaxCode"), code},
                                                 {QStringLiteral("TaxDescription"), name},
                                                 {QStringLiteral("Unfair_Trade"), unfair ? -1 : 0},
                                                 {QStringLiteral("Cash_Trade_Disc"), 2},
                                                 {QStringLiteral("CigTaxRate"), 1.36},
                                                 {QStringLiteral("ExciseTax_Multiplier"), 1},
                                                 {QStringLiteral("OtherExciseTax"), 0},
                                                 {QStringLiteral("Cartage_WS"), 0.5},
                                                 {QStringLiteral("CostOfBusiness_WS"), 4},
                                                 {QStringLiteral("CostOfBusiness_RET"), 0},
                                                 {QStringLiteral("Distributor_Markup"), markup},
                                                 {QStringLiteral("Cartage_RET"), 0}});
}

// A state without a calculated minimum reads as 0, which the screen test relies on for a state
// left out of the run.
double minimumOf(test::TestWorld& w, int code)
{
    return w.main()
        .scalar(QStringLiteral("SELECT Calculated_Minimum FROM TaxRates WHERE TaxCode = :c"),
                {{QStringLiteral(":c"), code}})
        .toDouble();
}

TEST(UnfairTrade, MinimumsFollowTheStatesParametersAndTheRunsEntries)
{
    struct Case {
        const char* what;
        double markup;
        const char* cost;
        const char* otherTaxes;
        bool alt;
        double minimum;
    };
    // Worked through for a cost of 40: less 2 % is 39.20, plus 1.36 is 40.56. Cartage and CODB are
    // both taken on that figure, 4.5 % together, giving 42.3852, which is rounded up to 42.39. The
    // CODB $ amount is added after the percentages: 42.6352 becomes 42.64. Rounding is upward, not
    // to the nearest cent, as 42.3802 also gives 42.39. With the alternate CODB of 0, cartage
    // alone gives 40.7628, so 40.77.
    const Case cases[] = {
        {"worked example", 0, "40", "", false, 42.39},
        {"CODB $ 0.25", 0.25, "40", "", false, 42.64},
        {"a total of 42.3802", -0.005, "40", "", false, 42.39},
        {"other taxes 0.50 replace the state's", 0, "40", "0.50", false, 42.91},
        {"other taxes 0 are no entry", 0, "40", "0", false, 42.39},
        {"an alternate CODB of 0 adds none", 0, "40", "", true, 40.77},
        {"blanks around the cost", 0, " 40 ", " ", false, 42.39},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        addState(w, 7, QStringLiteral("NEW YORK"), true, c.markup);
        // An empty result means the run was carried out; a refusal would hold the message to show.
        EXPECT_FALSE(
            recalcMin(w.main(), QString::fromLatin1(c.cost), QString::fromLatin1(c.otherTaxes), c.alt))
            << c.what;
        EXPECT_DOUBLE_EQ(minimumOf(w, 7), c.minimum) << c.what;
        // Other taxes entered for a run count for that run alone: even after the 0.50 case the
        // state's own value is still 0.
        EXPECT_EQ(w.main()
                      .scalar(QStringLiteral("SELECT OtherExciseTax FROM TaxRates WHERE TaxCode = 7"))
                      .toDouble(),
                  0)
            << c.what;
    }
    // Two decimals, and no zero before the point for amounts below 1.
    EXPECT_EQ(costRefFormula(QStringLiteral("40")), QStringLiteral("costRef='40.00'"));
    EXPECT_EQ(costRefFormula(QStringLiteral("0.5")), QStringLiteral("costRef='.50'"));
}

TEST(UnfairTrade, RefusedEntriesAndEmptyParametersWriteNothing)
{
    test::TestWorld w;
    addState(w, 7, QStringLiteral("NEW YORK"), true);
    addState(w, 9, QStringLiteral("OHIO"), true);
    // A marker that no run here would produce: a cost of 40 gives 42.39 with these parameters, so
    // a minimum still at 1 shows that nothing was written.
    w.main().execute(QStringLiteral("UPDATE TaxRates SET Calculated_Minimum = 1"));
    struct Case {
        const char* cost;
        const char* otherTaxes;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"", "", "Please Enter a Numeric Cost", "Non-numeric Entry"},
        {"4O", "", "Please Enter a Numeric Cost", "Non-numeric Entry"},
        {"40", "x", "Please Enter a Numeric 'Other Taxes' or leave blank", "Non-numeric Entry"},
    };
    for (const Case& c : cases) {
        const auto refused =
            recalcMin(w.main(), QString::fromLatin1(c.cost), QString::fromLatin1(c.otherTaxes), false);
        // Must be an ASSERT, because the message is dereferenced right after it.
        ASSERT_TRUE(refused) << c.cost;
        EXPECT_EQ(refused->text, QString::fromLatin1(c.text));
        EXPECT_EQ(refused->title, QString::fromLatin1(c.title));
    }
    // A state with an empty parameter stops the run, named, before any state is written.
    w.main().execute(QStringLiteral("UPDATE TaxRates SET Cartage_WS = NULL WHERE TaxCode = 9"));
    const auto refused = recalcMin(w.main(), QStringLiteral("40"), {}, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(
        refused->text,
        QStringLiteral("The minimum of OHIO (tax code 9) cannot be worked out: its \"Cartage %\" is empty."));
    EXPECT_EQ(refused->title, QStringLiteral("Unfair Trade Minimum"));
    // New York's parameters are complete and it comes before Ohio by code and by name. Had the run
    // stored each state as it went, this would be 42.39.
    EXPECT_DOUBLE_EQ(minimumOf(w, 7), 1);
    EXPECT_DOUBLE_EQ(minimumOf(w, 9), 1);
}

// Counts preview jobs since the last clearJobs; each comparison adds 1 or 0.
int previews(test::TestWorld& w)
{
    int n = 0;
    for (const auto& job : w.printers.jobs())
        n += job.kind == QStringLiteral("preview");
    return n;
}

TEST(UnfairTrade, TheScreenListsEditsShowsAndPrintsTheUnfairTradeStates)
{
    test::TestWorld w;
    // Ohio is added first but New York is expected in the first row, so the list does not follow
    // the order of insertion. New Jersey is not an unfair-trade state and must stay out of it.
    addState(w, 9, QStringLiteral("OHIO"), true, 0.25);
    addState(w, 7, QStringLiteral("NEW YORK"), true);
    addState(w, 8, QStringLiteral("NEW JERSEY"), false);
    app::MainMenu menu(*w.session, w.root());
    EXPECT_TRUE(menu.entry(QStringLiteral("mnuUnfair"))->isEnabled());

    unfairTrade screen(*w.session);
    ASSERT_EQ(screen.DBGrid1->rowCount(), 2);
    EXPECT_EQ(screen.DBGrid1->item(0, 1)->text(), QStringLiteral("NEW YORK"));
    EXPECT_TRUE(screen.DBGrid1->isColumnHidden(2));
    for (int c : {0, 1, 2})
        EXPECT_FALSE(screen.DBGrid1->item(0, c)->flags() & Qt::ItemIsEditable) << c;
    // Gives New York the same 0.25 as Ohio, which is why both rows show 42.64 after the
    // calculation. The edit reaches the table without a separate save.
    screen.DBGrid1->item(0, 10)->setText(QStringLiteral("0.25")); // "CODB $" of New York
    EXPECT_DOUBLE_EQ(w.main()
                         .scalar(QStringLiteral("SELECT Distributor_Markup FROM TaxRates WHERE TaxCode = 7"))
                         .toDouble(),
                     0.25);

    screen.Command2->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please enter a test value (COST)"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Unfair Trade Minimum"));
    screen.Text1->setText(QStringLiteral("forty"));
    screen.Command2->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please enter a numeric test value (COST)"));
    // The column of minimums stays hidden after a refused run and appears once a calculation
    // succeeds.
    EXPECT_TRUE(screen.DBGrid1->isColumnHidden(2));

    screen.Text1->setText(QStringLiteral("40"));
    screen.Command2->click();
    EXPECT_FALSE(screen.DBGrid1->isColumnHidden(2));
    EXPECT_EQ(screen.DBGrid1->item(0, 2)->text(), QStringLiteral("42.64"));
    EXPECT_EQ(screen.DBGrid1->item(1, 2)->text(), QStringLiteral("42.64"));
    // The run skipped New Jersey, although its other parameters are complete.
    EXPECT_DOUBLE_EQ(minimumOf(w, 8), 0);

    // Printing: the test cost as formula, the unfair-trade states selected.
    for (const auto& [cost, formula] :
         {std::pair{"40", "costRef='40.00'"}, std::pair{"0.5", "costRef='.50'"}}) {
        // Both lists accumulate, so they are emptied for each cost; otherwise the second pass
        // would count two previews.
        w.ui.clear();
        w.printers.clearJobs();
        screen.Text1->setText(QString::fromLatin1(cost));
        screen.Command3->click();
        // The streamed title is evaluated just when the check fails, so the index is not applied
        // to an empty list.
        EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages()[0].title.toStdString();
        EXPECT_EQ(previews(w), 1) << cost;
        EXPECT_EQ(screen.CrystalReport1().formula(0), QString::fromLatin1(formula));
        EXPECT_EQ(screen.CrystalReport1().selectionFormula(),
                  QStringLiteral("{taxrates.unfair_trade} = True"));
    }
    // An empty cost refuses the run and prints nothing.
    w.ui.clear();
    w.printers.clearJobs();
    screen.Text1->clear();
    screen.Command3->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // This is the text recalcMin returns for an empty cost, not the wording Command2 uses for the
    // same entry.
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please Enter a Numeric Cost"));
    EXPECT_EQ(previews(w), 0);
}

} // namespace
} // namespace kx::pricing
