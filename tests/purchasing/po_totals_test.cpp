/*
 * Checks purchase-order totals at two levels. The first tests pass hand-built lines straight to
 * the calculating and formatting functions, with no screen or database. The later ones store a PO,
 * recall it into the entry screen and read the subtotal dialog that the menu opens, which shows
 * that stored lines, item data and vendor minimums reach the same figures.
 */
#include "po_fixture.h"
#include "purchasing/po_totals.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/poSubtotal.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kx
{
namespace
{

using namespace purchasing;

// The case weight is fixed at 1.5, so an expected weight is 1.5 times the cases counted: 2 + 3
// cases give 7.50.
POTotalsLine line(double ordered, double pack, double cost, double recd = 0)
{
    POTotalsLine l;
    l.quantityOrdered = ordered;
    l.pack = pack;
    l.cost = Currency::fromDouble(cost);
    l.recd = recd;
    l.caseWeight = 1.5;
    return l;
}

// Category 1 is what makes a line count as cigarettes. Its pack is the number of cartons in a
// case, so 2 cases of 50 are 100 cartons, and each case costs 10 times the pack.
POTotalsLine cigarettes(double cases, double pack, int cigPack)
{
    POTotalsLine l = line(cases, pack, 10);
    l.category = 1;
    l.cigPack = cigPack;
    return l;
}

// Money is quantity x pack x cost: 2 x 24 x 1.00 + 3 x 12 x 2.50 = 138.00. A negative quantity
// lowers the money but adds nothing to pieces, cases or weight, so the returned line shows zeros
// beside -$20.00.
TEST(POTotals, CountedQuantitiesMoneyAndTheirFormats)
{
    // Delivery adds and the discount subtracts, so each total is its subtotal plus 5 less 12.50,
    // or 7.50 lower: 138.00 becomes 130.50. With nothing received the total is therefore -$7.50.
    POHeader charges;
    charges.PO_DeliveryCharge = 5;
    charges.PO_Discounts = 12.5;
    const struct {
        const char* what;
        std::vector<POTotalsLine> lines;
        int status;
        const char *caption, *pieces, *cases, *weight, *subtotal, *total;
    } cases[] = {
        {"ordered",
         {line(2, 24, 1.00), line(3, 12, 2.50)},
         poEntered,
         "Purchase Order Totals - ORDERED",
         "84",
         "5",
         "7.50",
         "$138.00",
         "$130.50"},
        {"released, nothing received",
         {line(2, 24, 1.00), line(3, 12, 2.50)},
         poReleased,
         "Purchase Order Totals - RECEIVED",
         "0",
         "0",
         "0.00",
         "$0.00",
         "-$7.50"},
        {"received",
         {line(2, 24, 1.00, 1), line(3, 12, 2.50)},
         poReleased,
         "Purchase Order Totals - RECEIVED",
         "24",
         "1",
         "1.50",
         "$24.00",
         "$16.50"},
        {"returned",
         {line(-2, 10, 1.00)},
         poEntered,
         "Purchase Order Totals - ORDERED",
         "0",
         "0",
         "0.00",
         "-$20.00",
         "-$27.50"},
        {"thousands",
         {line(100, 12, 1.25)},
         poEntered,
         "Purchase Order Totals - ORDERED",
         "1200",
         "100",
         "150.00",
         "$1,500.00",
         "$1,492.50"},
        // 160 lines of 0.000075: summed as they come to 0.012; rounded line by line to four places
        // they would give 0.016.
        {"fractions below four places",
         std::vector<POTotalsLine>(160, line(0.25, 1, 0.0003)),
         poEntered,
         "Purchase Order Totals - ORDERED",
         "40",
         "40",
         "60.00",
         "$0.01",
         "-$7.49"},
    };
    for (const auto& c : cases) {
        // The last argument selects received quantities instead of ordered ones. In the "received"
        // case only 1 x 24 pieces count, although 5 cases were ordered.
        const POTotals t = poTotals(c.lines, charges, c.status == poReleased);
        const POSubtotalTexts s = poSubtotalTexts(t, charges, {}, c.status);
        EXPECT_EQ(s.caption, QLatin1String(c.caption)) << c.what;
        EXPECT_EQ(s.pieces, QLatin1String(c.pieces)) << c.what;
        EXPECT_EQ(s.cases, QLatin1String(c.cases)) << c.what;
        EXPECT_EQ(s.weight, QLatin1String(c.weight)) << c.what;
        EXPECT_EQ(s.subtotal, QLatin1String(c.subtotal)) << c.what;
        EXPECT_EQ(s.total, QLatin1String(c.total)) << c.what;
        // The discount is held as a positive amount and shown negative. It comes from the header,
        // so it is the same in each case, whatever the lines are.
        EXPECT_EQ(s.discounts, QStringLiteral("-12.50")) << c.what;
        EXPECT_EQ(s.deliveryCharge, QStringLiteral("5.00")) << c.what;
    }
}

// Packs are cartons x 200 cigarettes / pack size: 100 x 200 / 25 = 800. A size of 7 is listed
// under 20s but still divided by 7, giving 28.57... for one carton. Sizes without packs are left
// out of the text, and a negative quantity adds no cartons.
TEST(POTotals, CigaretteCartonsAndPacksBySize)
{
    const struct {
        std::vector<POTotalsLine> lines;
        const char* text;
    } cases[] = {
        {{cigarettes(2, 50, 25)}, "Cigarettes: Cartons= 100  (25s= 800)"},
        {{cigarettes(3, 10, 20)}, "Cigarettes: Cartons= 30  (20s= 300)"},
        {{cigarettes(1, 2, 10), cigarettes(1, 1, 25), cigarettes(1, 1, 7)},
         "Cigarettes: Cartons= 4  (10s= 40)  (20s= 28.5714285714286)  (25s= 8)"},
        // A pack size of 0 cannot give packs: the cartons count, the packs do not.
        {{cigarettes(1, 5, 0)}, "Cigarettes: Cartons= 5"},
        {{cigarettes(-1, 5, 20), line(4, 1, 1)}, "Cigarettes: Cartons= 0"},
        {{}, "Cigarettes: Cartons= 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cigaretteText(poTotals(c.lines, {}, false)), QLatin1String(c.text)) << c.text;
}

// Here pieces and cartons count quantities without multiplying by pack: 2 + 3 = 5, of which 3 are
// cigarettes, and the returned line is skipped. Merchandise does multiply and keeps the sign,
// hence the -5. Counting received quantities gives 0 because no line has any.
TEST(POTotals, TheOrderTotalsDialogGetsPiecesCartonsAndTheSubtotal)
{
    const std::vector<POTotalsLine> lines = {line(2, 24, 1.00), cigarettes(3, 10, 20), line(-1, 5, 1.00)};
    const POOrderFigures f = poOrderFigures(lines, false);
    EXPECT_EQ(f.pieces, 5);
    EXPECT_EQ(f.cartons, 3);
    EXPECT_EQ(f.merchandise, Currency::fromDouble(48 + 300 - 5));
    EXPECT_EQ(poOrderFigures(lines, true).pieces, 0);
}

// PO 1240 of vendor 12 recalled at `status` with a cigarette line and a line whose item is gone.
struct TotalsScreen {
    explicit TotalsScreen(int status)
    {
        test::addItem(w.main(), 100, QStringLiteral("SMOKES"),
                      {{QStringLiteral("Sales_Category"), 1},
                       {QStringLiteral("Cig_Pack"), 25},
                       {QStringLiteral("Cig_Sticks"), 200}});
        w.main().execute(QStringLiteral("UPDATE Vendor SET V_MinOrder_Cases = 10, V_MinOrder_Weight = 250, "
                                        "V_MinOrder_Dollars = 1500 WHERE Primary_Vendor = 12"));
        w.addPO(1240, status);
        w.main().execute(QStringLiteral("UPDATE PO_Header SET PO_Discounts = 12.5 WHERE PO_Number = 1240"));
        w.addLine(1240, 1, 100,
                  {{QStringLiteral("Quantity_Ordered"), 2},
                   {QStringLiteral("Pack"), 50},
                   {QStringLiteral("Cost"), 1.0},
                   {QStringLiteral("CaseWeight"), 10}});
        // Item 555 is not added here, yet the line's own quantity, pack, cost and weight still
        // enter the totals.
        w.addLine(1240, 2, 555,
                  {{QStringLiteral("Quantity_Ordered"), 3},
                   {QStringLiteral("Pack"), 12},
                   {QStringLiteral("Cost"), 2.5},
                   {QStringLiteral("CaseWeight"), 1}});
        // The handler is set before the recall because it stands in for the user: it picks the
        // first PO listed and confirms.
        w.ui.onDialog([](QObject& d) {
            auto& r = static_cast<PORecall&>(d);
            r.DBList1->setCurrentRow(0);
            r.Command1->click();
            return 1;
        });
        screen.mnuRecall_Click();
        // Done after the recall, so that the tests look at their own dialogs and messages and not
        // at those of the setup.
        w.ui.clear();
    }
    // The world must be declared before the screen: members are built in this order, and the
    // screen takes its session from w. They are destroyed in reverse, so the screen goes first.
    test::POWorld w;
    frmPOEntry screen{*w.session, nullptr};
};

TEST(POTotalsScreen, DisplaySubtotalShowsTheFiguresBesideTheMinimums)
{
    TotalsScreen p(poEntered);
    // Triggering a disabled action does nothing, so this is checked before the menu entry is used.
    ASSERT_TRUE(p.screen.entry(QStringLiteral("mnuSubT"))->isEnabled());
    std::vector<QString> shown;
    p.w.ui.onDialog([&](QObject& d) {
        auto& s = static_cast<poSubtotal&>(d);
        // The texts are copied while the dialog is open, and the comparison is made after it has
        // closed.
        shown = {s.windowTitle(),   s.Label4->text(),  s.Label5->text(),   s.Label6->text(),
                 s.Label9->text(),  s.Label10->text(), s.Label3->text(),   s.Label11->text(),
                 s.Label13->text(), s.Label12->text(), s.Label1[8]->text()};
        s.Command1->click();
        return 1;
    });
    p.screen.entry(QStringLiteral("mnuSubT"))->trigger();
    // Worked from the two lines: pieces 2 x 50 + 3 x 12 = 136, weight 2 x 10 + 3 x 1 = 23, money
    // 100 + 90 = 190, less 12.50 = 177.50. The vendor minimums follow; the dollar one has no
    // thousands separator. If the dialog never opened, the list would be empty and fail.
    EXPECT_EQ(shown, (std::vector<QString>{
                         QStringLiteral("Purchase Order Totals - ORDERED"), QStringLiteral("136"),
                         QStringLiteral("5"), QStringLiteral("23.00"), QStringLiteral("$190.00"),
                         QStringLiteral("-12.50"), QStringLiteral("$177.50"), QStringLiteral("10.00"),
                         QStringLiteral("250.00"), QStringLiteral("$1500.00"),
                         QStringLiteral("Cigarettes: Cartons= 100  (25s= 800)")}));
}

TEST(POTotalsScreen, InConfirmationModeTheTotalsAskForAllLines)
{
    TotalsScreen p(poReleased);
    p.screen.state().PO_CONFIRMATION_MODE = true;
    p.screen.setView(2);
    // The answer is queued before the click because the question is asked during the call.
    p.w.ui.answer(Answer::No);
    p.screen.mnuSubT_Click();
    auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("PO CONFIRMATION: Display Subtotal"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("To display PO totals, 'View: All Line Items' must be selected.\r\n"
                             "\r\nOK to 'View All' now ?"));
    // Answering No leaves the chosen view as it was.
    EXPECT_EQ(p.screen.state().viewChoice, 2);
    p.w.ui.answer(Answer::Yes);
    QString caption;
    // This time the totals do open, so a dialog handler is needed; it reads the title and closes.
    p.w.ui.onDialog([&](QObject& d) {
        caption = static_cast<poSubtotal&>(d).windowTitle();
        return 1;
    });
    p.screen.mnuSubT_Click();
    // Yes switches the view to all lines, choice 1, before the totals are shown.
    EXPECT_EQ(p.screen.state().viewChoice, 1);
    EXPECT_EQ(caption, QStringLiteral("Purchase Order Totals - RECEIVED"));
}

} // namespace
} // namespace kx
