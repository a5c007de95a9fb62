/*
 * Follows an item on its way to a PO_Detail row: firstPress finds it, secondPress takes the
 * quantity, addNewItem adds a line or receives onto an existing one, and the grid and the
 * change-line dialog edit the row later. LineWorld tests call these functions with their own
 * POScreenState, while ScreenWorld tests work the widgets of frmPOEntry, which keeps a separate
 * state. Rows are read back under PO 1235, so that PO has to be created first. Messages are
 * recorded by the world's ui, and answers and dialog handlers must be set before the call that
 * needs them.
 */
#include "po_fixture.h"
#include "purchasing/new_po.h"
#include "purchasing/po_grid.h"
#include "purchasing/po_item_entry.h"
#include "purchasing/po_lines.h"
#include "purchasing/ui/POChangeLine.h"
#include "purchasing/ui/POLookup.h"
#include "purchasing/ui/POLookupItem.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/frmPOQtyConfirm.h"
#include "support/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

using namespace purchasing;

// A PO of vendor 12 on screen and item 100 (pack 24, case count 6, base cost 24).
struct LineWorld : test::POWorld {
    POScreenState state;
    LineWorld()
    {
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(startNewPO(*session, state, 12, regularPO), NewPOOutcome::Created);
        // Pack and case count differ so that a test can tell which of them reached the line. The
        // three UPCs differ for the same reason.
        test::addItem(main(), 100, QStringLiteral("COLA"),
                      {{QStringLiteral("Pack"), 24},
                       {QStringLiteral("CaseCount"), 6},
                       {QStringLiteral("BaseCost"), 24},
                       {QStringLiteral("Price1"), 30},
                       {QStringLiteral("Upc_Number"), QStringLiteral("1111111111")},
                       {QStringLiteral("CaseUPC"), QStringLiteral("2222222222")},
                       {QStringLiteral("RetailUPC"), QStringLiteral("3333333333")}});
    }
    // The line must exist, since the result of first() is dereferenced at once. A test that is
    // unsure of it checks the row count beforehand.
    db::Row line(long number)
    {
        return *main().first(
            QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1235 AND Line_Number = :l"),
            {{QStringLiteral(":l"), qlonglong(number)}});
    }
    // Whole-number columns such as Pack come back as double too; callers convert them where they
    // compare integers.
    double field(long number, const char* f) { return line(number).value(QString::fromLatin1(f)).toDouble(); }
    // Line 1: 3 ordered and 2 received of pack 24 at 1.10 and 0.05 prepaid tax.
    void addExtensionLine()
    {
        // Written straight to the table, so the state's lastLine does not count it. A later
        // addNewItem would try number 1 as well and fail on the insert.
        main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), 1235},
                                                    {QStringLiteral("Line_Number"), 1},
                                                    {QStringLiteral("Item_Number"), 100},
                                                    {QStringLiteral("Quantity_Ordered"), 3},
                                                    {QStringLiteral("Recd"), 2},
                                                    {QStringLiteral("Pack"), 24},
                                                    {QStringLiteral("Cost"), 1.10},
                                                    {QStringLiteral("PrePaid_Taxes"), 0.05}});
    }
};

TEST(POLines, ANewLineTakesTheItemAndAUnitLineCostsOneUnit)
{
    LineWorld w;
    ASSERT_EQ(addNewItem(*w.session, w.state, 100, 2, {}), LineOutcome::Added);
    PoLineInputs units;
    // "U" makes this a unit line and ends up in Delivery_Code. Its cost is the base cost over the
    // item's Pack, 24 / 24 = 1.00, not over the case count, which would give 4.00.
    units.dChar = QStringLiteral("U");
    ASSERT_EQ(addNewItem(*w.session, w.state, 100, 3, units), LineOutcome::Added);
    EXPECT_EQ(w.state.lastLine, 2);
    const db::Row cases = w.line(1);
    // A case line takes its Pack from the item's CaseCount of 6, not from the item's Pack of 24.
    EXPECT_EQ(cases.value(QStringLiteral("Pack")).toInt(), 6);
    EXPECT_DOUBLE_EQ(cases.value(QStringLiteral("Cost")).toDouble(), 24);
    EXPECT_DOUBLE_EQ(cases.value(QStringLiteral("Quantity_Ordered")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(cases.value(QStringLiteral("Recd")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cases.value(QStringLiteral("Price")).toDouble(), 30);
    EXPECT_EQ(cases.value(QStringLiteral("Description50")).toString(), QStringLiteral("COLA"));
    EXPECT_EQ(cases.value(QStringLiteral("Delivery_Code")).toString(), QString());
    const db::Row unitLine = w.line(2);
    EXPECT_DOUBLE_EQ(unitLine.value(QStringLiteral("Cost")).toDouble(), 1.0);
    EXPECT_EQ(unitLine.value(QStringLiteral("Pack")).toInt(), 1);
    EXPECT_EQ(unitLine.value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("U"));
}

TEST(POLines, AFailedInsertLeavesTheLineCountWhereItWas)
{
    LineWorld w;
    // Another workstation's row under the number this one would take.
    w.main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), 1235},
                                                  {QStringLiteral("Line_Number"), 1},
                                                  {QStringLiteral("Item_Number"), 100}});
    EXPECT_THROW(addNewItem(*w.session, w.state, 100, 2, {}), Error);
    EXPECT_EQ(w.state.lastLine, 0);
    // Frees number 1, so the same call can now succeed with it.
    w.main().execute(QStringLiteral("DELETE FROM PO_Detail"));
    ASSERT_EQ(addNewItem(*w.session, w.state, 100, 2, {}), LineOutcome::Added);
    EXPECT_EQ(w.state.lastLine, 1);
    EXPECT_DOUBLE_EQ(w.field(1, "Quantity_Ordered"), 2);
}

TEST(POLines, TheQuantitiesFollowThePOsStatus)
{
    // The typed 4 goes to Quantity_Ordered on an entered PO and to Recd on a released one. A
    // salesman transfer fills both and counts single units, so its Pack is 1 instead of 6.
    const struct {
        int status;
        const char* transfer;
        double ordered, recd;
        int pack;
    } cases[] = {
        {poEntered, "", 4, 0, 6}, {poReleased, "", 0, 4, 6}, {poReleased, "SALESMAN TRANSFER", 4, 4, 1}};
    for (const auto& c : cases) {
        LineWorld w;
        // Only the screen state is changed, not the PO_Header row: addNewItem decides by the
        // state.
        w.state.POstatus = c.status;
        w.state.strTransferPO = QString::fromLatin1(c.transfer);
        ASSERT_EQ(addNewItem(*w.session, w.state, 100, 4, {}), LineOutcome::Added);
        EXPECT_DOUBLE_EQ(w.field(1, "Quantity_Ordered"), c.ordered) << c.status << c.transfer;
        EXPECT_DOUBLE_EQ(w.field(1, "Recd"), c.recd) << c.status << c.transfer;
        EXPECT_EQ(int(w.field(1, "Pack")), c.pack) << c.status << c.transfer;
    }
}

TEST(POLines, ANewTransferPOTakesItsLinesAsTheReleasedPOItIs)
{
    test::POWorld w;
    // The broker text "TRANSFER" is what makes startNewPO release the PO at once and fill
    // strTransferPO.
    test::addVendor(w.main(), 31, QStringLiteral("BACK ROOM"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("TRANSFER")}});
    test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("CaseCount"), 6}});
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 31, regularPO), NewPOOutcome::Created);
    EXPECT_EQ(w.header(1235)->value(QStringLiteral("PO_Status")).toInt(), poReleased);
    EXPECT_EQ(state.POstatus, poReleased);
    EXPECT_EQ(state.strTransferPO, QStringLiteral("TRANSFER"));
    ASSERT_EQ(addNewItem(*w.session, state, 100, 4, {}), LineOutcome::Added);
    const auto line = w.main().first(QStringLiteral("SELECT * FROM PO_Detail WHERE PO_Number = 1235"));
    ASSERT_TRUE(line);
    // A plain transfer is only received: 0 ordered, 4 received. Filling both quantities is kept
    // for "SALESMAN TRANSFER".
    EXPECT_DOUBLE_EQ(line->value(QStringLiteral("Quantity_Ordered")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(line->value(QStringLiteral("Recd")).toDouble(), 4);
}

TEST(POLines, DiscontinuedItemsAreRefusedAndInactiveOnesAsked)
{
    LineWorld w;
    // The section "disc" marks an item as discontinued, in lower case as well. Such an item is
    // refused outright, without a question.
    test::addItem(w.main(), 200, QStringLiteral("OLD"),
                  {{QStringLiteral("Section"), QStringLiteral("disc")}});
    // With no description, the message shows a single blank in its place, hence the two blanks
    // after "300 :" in the expected text.
    test::addItem(w.main(), 300, QString(), {{QStringLiteral("I_Inactive"), -1}});
    EXPECT_EQ(addNewItem(*w.session, w.state, 200, 1, {}), LineOutcome::Refused);
    EXPECT_EQ(
        w.ui.messages().back().text,
        QStringLiteral("WARNING: This item has been 'DISCONTINUED' and cannot be ordered.\r\n\r\n200 : OLD"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Discontinued Item"));
    // Has to be set before the call, because the question is asked inside addNewItem.
    w.ui.answer(Answer::No);
    EXPECT_EQ(addNewItem(*w.session, w.state, 300, 1, {}), LineOutcome::Refused);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("WARNING: This is an 'Inactive Item'\r\n\r\n300 :  \r\n\r\nOK to add item ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Inactive Item"));
    // Neither refusal may leave a row behind or use up a line number.
    EXPECT_EQ(w.count("PO_Detail"), 0);
    EXPECT_EQ(w.state.lastLine, 0);
}

TEST(POLines, GetPriceTakesTheFirstCostThatIsSetOrTheTwoCostRule)
{
    // With poPriceFromInvoiceCost the first nonzero cost wins, in the order invoice, net, base;
    // without it the base cost is used. twoCostOption overrides this: a memo beginning with
    // "cost=2" in either case takes NetCost and Price2, any other memo BaseCost and Price1. The
    // leading blank in " COST=2" is enough to miss, so that row costs 5.10 although the invoice
    // cost is 6.
    const struct {
        bool fromInvoiceCost, twoCost;
        double invoiceCost, netCost;
        const char* memo;
        double cost, price;
    } cases[] = {{true, false, 0, 0, "", 5.10, 7.005},
                 {true, false, 0, 4.80, "", 4.80, 7.005},
                 {false, false, 0, 4.80, "", 5.10, 7.005},
                 {true, false, 6, 4.80, "", 6, 7.005},
                 {true, true, 6, 4.80, "cost=2 please", 4.80, 8.01},
                 {true, true, 6, 4.80, " COST=2", 5.10, 7.01}};
    for (const auto& c : cases) {
        Settings s;
        s.poPriceFromInvoiceCost = c.fromInvoiceCost;
        s.twoCostOption = c.twoCost;
        const db::Row item{{QStringLiteral("Invoice_Cost"), c.invoiceCost},
                           {QStringLiteral("NetCost"), c.netCost},
                           {QStringLiteral("BaseCost"), 5.10},
                           {QStringLiteral("Price1"), 7.005},
                           {QStringLiteral("Price2"), 8.005}};
        const POPrice p = getPrice(s, item, QString::fromLatin1(c.memo));
        EXPECT_DOUBLE_EQ(p.wsCost, c.cost) << c.memo << c.netCost;
        // Cost 4.80 alone does not tell the rows apart, as the second row reaches it through the
        // net cost. Only together with twoCost does it mean Price2, 8.005 rounded to 8.01; the
        // others get 7.005 rounded to 7.01.
        EXPECT_DOUBLE_EQ(p.wsPrice, c.twoCost && c.cost == 4.80 ? 8.01 : 7.01) << c.memo;
    }
}

TEST(POLines, ConfirmationWarnsOfTheWrongCodeAndReceivesOntoTheLine)
{
    LineWorld w;
    ASSERT_EQ(addNewItem(*w.session, w.state, 100, 5, {}), LineOutcome::Added);
    // Makes the line's pack differ from the item's case count of 6, so the 12 seen in the hook and
    // in the warning must come from the line.
    w.main().execute(QStringLiteral("UPDATE PO_Detail SET Pack = 12"));
    w.state.PO_CONFIRMATION_MODE = true;
    w.state.viewChoice = 3;
    int confirmations = 0;
    int beeps = 0;
    // Captured by reference below, so changing it between scans changes what the hook answers.
    bool confirm = false;
    // The beep hook is only of use with sound switched on.
    w.session->settings.soundEnabled = true;
    LineHooks hooks;
    hooks.beep = [&] { ++beeps; };
    // Takes the place of the quantity dialog. Returning false cancels the scan before anything is
    // received.
    hooks.confirmQty = [&](const QtyConfirmInput& in) {
        ++confirmations;
        EXPECT_EQ(in.pack, 12);
        EXPECT_EQ(in.description, QStringLiteral("COLA"));
        return confirm;
    };
    PoLineInputs scan;
    // Says that the scanned code was the box UPC, which is what brings up the warning about a
    // wrong code.
    scan.PO_UPC_TYPE = upcBox;
    // The first scan cancelled at the case count: nothing received.
    EXPECT_EQ(addNewItem(*w.session, w.state, 100, 1, scan, hooks), LineOutcome::Refused);
    EXPECT_DOUBLE_EQ(w.field(1, "Recd"), 0);
    // Back to -1 after the cancel, so no quantity is carried into the next scan.
    EXPECT_EQ(w.state.PO_CONFIRMATION_QTY, -1);
    confirm = true;
    // Answers the code warning, which comes only after the case count is confirmed. The cancelled
    // scan never got that far, which is why a single beep is counted at the end.
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(addNewItem(*w.session, w.state, 100, 1, scan, hooks), LineOutcome::Received);
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral(
                  "WARNING: PO Item Case Count = 12 - UPC Scanned is not CASE UPC\r\n\r\nOK to Continue ?"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Item Quantity Confirmation"));
    EXPECT_DOUBLE_EQ(w.field(1, "Recd"), 1);
    // Received once: no second case-count confirmation; the box check switched off asks nothing.
    scan.ignoreBox = true;
    // The recorded messages add up over the test, so the check is that their number does not grow.
    const auto asked = w.ui.messages().size();
    EXPECT_EQ(addNewItem(*w.session, w.state, 100, 1, scan, hooks), LineOutcome::Received);
    EXPECT_EQ(confirmations, 2);
    EXPECT_EQ(w.ui.messages().size(), asked);
    // "1U" on a case line makes a unit line instead.
    PoLineInputs units;
    units.dChar = QStringLiteral("U");
    EXPECT_EQ(addNewItem(*w.session, w.state, 100, 1, units, hooks), LineOutcome::Added);
    EXPECT_EQ(w.line(2).value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("U"));
    EXPECT_DOUBLE_EQ(w.field(1, "Recd"), 2);
    EXPECT_EQ(beeps, 1); // before the one warning
}

TEST(POGrid, ExtensionsLocksAndTheNumericCheck)
{
    LineWorld w;
    w.addExtensionLine();
    const auto lines = poGridLines(w.main(), w.state);
    ASSERT_EQ(lines.size(), 1u);
    // Ordered extension: 3 x 24 x (1.10 + 0.05) = 82.80. The received one uses 2 instead of 3 and
    // gives 55.20. Prepaid tax counts per unit, like the cost.
    EXPECT_NEAR(lines[0].value(QStringLiteral("Expr1")).toDouble(), 82.80, 1e-9);
    EXPECT_NEAR(lines[0].value(QStringLiteral("Expr2")).toDouble(), 55.20, 1e-9);
    // Columns 7 and 9 swap roles with the status: an entered PO leaves 7, the ordered quantity,
    // open and a released one leaves 9. Columns 1 and 14 are closed in both.
    EXPECT_FALSE(columnFree(GridLock::Entered, 9));
    EXPECT_TRUE(columnFree(GridLock::Entered, 7));
    EXPECT_FALSE(columnFree(GridLock::Released, 7));
    EXPECT_TRUE(columnFree(GridLock::Released, 9));
    for (int c : {1, 14})
        EXPECT_FALSE(columnFree(GridLock::Entered, c) || columnFree(GridLock::Released, c));
    // A refused cell answers false as well as showing the message, so the caller can tell that
    // nothing was stored.
    for (int c : {6, 7, 9, 10, 11, 12, 13, 19}) {
        EXPECT_FALSE(storeGridCell(w.ui, w.main(), 1235, 1, c, QStringLiteral("x"))) << c;
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Non-numeric Entry."));
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Entry"));
    }
    EXPECT_TRUE(storeGridCell(w.ui, w.main(), 1235, 1, 12, QStringLiteral("1.25")));
    EXPECT_DOUBLE_EQ(w.field(1, "Cost"), 1.25);
}

// The screen with PO 1235 of vendor 12 on it.
struct ScreenWorld : LineWorld {
    // Must stay declared before the screen: members are destroyed in reverse order, so the
    // registry outlives the window that holds a pointer to it.
    common::WindowRegistry registry;
    std::unique_ptr<frmPOEntry> screen;
    ScreenWorld()
    {
        // The base constructor has already created PO 1235. Its header is deleted, its lock
        // released and the counter set back to 1234, so that the screen creates 1235 again by
        // itself and holds it in its own state.
        main().execute(QStringLiteral("DELETE FROM PO_Header"));
        state.lock.reset();
        test::writeCounter(*this, common::Counter::PO, "1234   ");
        screen = std::make_unique<frmPOEntry>(*session, &registry);
        // Set before mnuNew_Click, which opens the vendor lookup. The handler accepts the lookup
        // with what it offers.
        ui.onDialog([](QObject& d) {
            auto& lookup = static_cast<POLookup&>(d);
            lookup.Command1->click();
            return lookup.result();
        });
        screen->mnuNew_Click();
    }
    // The screen shown and active, the item typed into its item box and Enter pressed.
    bool typeItem(const QString& item)
    {
        screen->show();
        screen->activateWindow();
        // Keyboard focus needs an active window; without one the hasFocus checks and the typed
        // keys would prove nothing. The caller must assert the result.
        if (!QTest::qWaitForWindowActive(screen.get())) return false;
        screen->OInput->setFocus();
        QTest::keyClicks(screen->OInput, item);
        QTest::keyClick(screen->OInput, Qt::Key_Return);
        return true;
    }
    // A null string skips its half, so press(QString(), "2") does only the quantity step; an empty
    // but non-null string would still press the button. It clicks instead of typing, so the window
    // need not be shown.
    void press(const QString& item, const QString& quantity = {})
    {
        if (!item.isNull()) {
            screen->OInput->setText(item);
            screen->Command5->click();
        }
        if (!quantity.isNull()) {
            screen->OInputQ->setText(quantity);
            screen->Command5->click();
        }
    }
};

// A PO line takes what an order line takes: a quantity typed beyond 99,999,999 either way is refused
// where it is typed, in the quantity box, the change-line dialog and the grid; a return (below zero)
// within it is a line.
TEST(POEntryWindow, AQuantityBeyondAnOrderLinesIsRefusedWhereItIsTyped)
{
    // 100000000 and 99999999 sit on either side of the limit. The -5 row guards against a check
    // that refuses everything below zero.
    const struct {
        const char* quantity;
        bool taken;
    } cases[] = {{"99999999999", false},
                 {"-99999999999", false},
                 {"100000000", false},
                 {"99999999", true},
                 {"-5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        // A fresh world for each row, because the counts of lines and messages below assume that
        // nothing came before.
        ScreenWorld w;
        ASSERT_TRUE(w.typeItem(QStringLiteral("100")));
        QTest::keyClicks(w.screen->OInputQ, QString::fromLatin1(c.quantity));
        QTest::keyClick(w.screen->OInputQ, Qt::Key_Return);
        EXPECT_EQ(w.count("PO_Detail"), c.taken ? 1 : 0);
        if (c.taken) continue;
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("The quantity is too large: a line takes at most 99,999,999."));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Quantity"));
        // The focus stays in the quantity box so that the number can be corrected on the spot.
        EXPECT_TRUE(w.screen->OInputQ->hasFocus());

        // The same quantity, or a cost beyond a line's price, in the change-line dialog and the grid.
        w.addExtensionLine();
        // Box 5 takes the quantity of this row and box 4 a cost of 1000000, just beyond
        // 999,999.99.
        for (int box : {5, 4}) {
            POChangeLine::Input in;
            in.po = 1235;
            in.line = 1;
            in.boxes = {QStringLiteral("1.10"), QStringLiteral("3"), QStringLiteral("2"),
                        QStringLiteral("0"),    QStringLiteral("0"), QStringLiteral(" ")};
            POChangeLine dialog(*w.session, in);
            dialog.show();
            // Without the selection the typed digits would be added to the text already in the
            // box.
            dialog.Text1[std::size_t(box)]->selectAll();
            QTest::keyClicks(dialog.Text1[std::size_t(box)],
                             box == 5 ? QString::fromLatin1(c.quantity) : QStringLiteral("1000000"));
            QTest::keyClick(dialog.Command1, Qt::Key_Space);
            EXPECT_NE(dialog.result(), QDialog::Accepted) << box;
            EXPECT_EQ(w.ui.messages().back().text,
                      box == 5 ? QStringLiteral("The quantity is too large: a line takes at most 99,999,999.")
                               : QStringLiteral(
                                     "The cost is too large: a line takes a cost of at most 999,999.99."));
            EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Entry"));
        }
        for (int column : {7, 9}) {
            EXPECT_FALSE(storeGridCell(w.ui, w.main(), 1235, 1, column, QString::fromLatin1(c.quantity)))
                << column;
            EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Entry"));
        }
        // The values of addExtensionLine must still be there after the refused dialogs and grid
        // cells.
        EXPECT_DOUBLE_EQ(w.field(1, "Quantity_Ordered"), 3);
        EXPECT_DOUBLE_EQ(w.field(1, "Recd"), 2);
        EXPECT_DOUBLE_EQ(w.field(1, "Cost"), 1.10);
    }
}

TEST(POEntryWindow, TwoPressesAddALineAndAutoScanAfterAUnitLineAddsACaseLine)
{
    ScreenWorld w;
    ASSERT_EQ(w.screen->state().currentOrder, 1235);
    // The first press only finds the item and locks its box; no line is written until the quantity
    // press.
    w.press(QStringLiteral("100"));
    EXPECT_FALSE(w.screen->OInput->isEnabled());
    // The item's Pack of 24 with an empty size behind the slash. The case count of 6 appears in
    // OinputPrice.
    EXPECT_EQ(w.screen->lblSize->text(), QStringLiteral("24 /  "));
    EXPECT_EQ(w.screen->OinputPrice->text(), QStringLiteral("6"));
    // The quantity text carries the unit code: "3u" is split into 3 and "U", in lower case too.
    w.press(QString(), QStringLiteral("3u"));
    EXPECT_TRUE(w.screen->OInput->isEnabled());
    EXPECT_EQ(w.screen->OInput->text(), QString());
    auto* autoScanLabel = w.screen->findChild<QLabel*>(QStringLiteral("Label10"));
    ASSERT_EQ(autoScanLabel, w.screen->Label10);
    // isHidden and not isVisible, because the window has not been shown and a child of it would
    // count as invisible either way.
    EXPECT_TRUE(autoScanLabel->isHidden());
    w.screen->entry(QStringLiteral("mnuAutoScan"))->trigger();
    EXPECT_FALSE(autoScanLabel->isHidden());
    EXPECT_EQ(autoScanLabel->text(), QStringLiteral("AUTO SCAN QTY = 1"));
    // With auto scan on, one press is enough: the item is added at once with quantity 1.
    w.press(QStringLiteral("100"));
    ASSERT_EQ(w.count("PO_Detail"), 2);
    EXPECT_EQ(w.line(1).value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("U"));
    EXPECT_DOUBLE_EQ(w.field(1, "Quantity_Ordered"), 3);
    // The "U" of the line before must not stick to the scanned one.
    EXPECT_EQ(w.line(2).value(QStringLiteral("Delivery_Code")).toString(), QString());
    EXPECT_DOUBLE_EQ(w.field(2, "Quantity_Ordered"), 1);
    EXPECT_EQ(w.screen->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(w.screen->state().invoiceChanges);
    test::saveShot(*w.screen, QStringLiteral("frmPOEntry"));
}

TEST(POEntryWindow, ALineThatCannotBeStoredIsReportedAndTheEntryAreaIsClearedAnyway)
{
    ScreenWorld w;
    w.press(QStringLiteral("100"));
    ASSERT_FALSE(w.screen->OInput->isEnabled());
    // The line's table gone under the screen: both the insert and the redraw of the grid fail.
    w.main().execute(QStringLiteral("DROP TABLE PO_Detail"));
    // Drops earlier messages so that the count below covers only this press.
    w.ui.clear();
    w.press(QString(), QStringLiteral("2"));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown)
        EXPECT_TRUE(m.title.startsWith(QStringLiteral("Error: "))) << m.title.toStdString();
    // The entry area is released in spite of both errors, so the user is not stuck with a locked
    // item box.
    EXPECT_TRUE(w.screen->OInput->isEnabled());
    EXPECT_EQ(w.screen->OInput->text(), QString());
    EXPECT_TRUE(w.screen->state().invoiceChanges);
}

TEST(POEntryWindow, TheGridShowsExtensionsLocksByStatusAndRefusesText)
{
    ScreenWorld w;
    w.addExtensionLine();
    // The line was written behind the screen's back, so the grid has to be read again.
    w.screen->refreshDetail();
    QTableWidget* grid = w.screen->DBGrid1;
    EXPECT_EQ(grid->item(0, 15)->text(), QStringLiteral("$82.80"));
    EXPECT_EQ(grid->item(0, 16)->text(), QStringLiteral("$55.20"));
    EXPECT_FALSE(grid->isColumnHidden(15));
    EXPECT_TRUE(grid->isColumnHidden(16));
    // Switches the visible extension: column 15, for the ordered quantity, gives way to column 16,
    // for the received one.
    w.screen->Option1->click();
    EXPECT_TRUE(grid->isColumnHidden(15));
    EXPECT_FALSE(grid->isColumnHidden(16));
    EXPECT_FALSE(grid->item(0, 9)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 7)->flags() & Qt::ItemIsEditable);
    // Changing the item's text runs the same storing code as an edit by the user. The refused text
    // must not reach the table, so Cost stays 1.10.
    grid->item(0, 12)->setText(QStringLiteral("x"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Non-numeric Entry."));
    EXPECT_DOUBLE_EQ(w.field(1, "Cost"), 1.10);
    grid->item(0, 7)->setText(QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(w.field(1, "Quantity_Ordered"), 4);
}

} // namespace
} // namespace kx

namespace kx
{
namespace
{

TEST(POEntryWindow, AReleasedPOLocksOrderedAndAConfirmationDisablesItsCommandsUntilTheClearStep)
{
    ScreenWorld w;
    for (long line : {1, 2})
        w.main().insert(QStringLiteral("PO_Detail"),
                        {{QStringLiteral("PO_Number"), 1235},
                         {QStringLiteral("Line_Number"), qlonglong(line)},
                         {QStringLiteral("Item_Number"), 100},
                         {QStringLiteral("Price_Class"), qlonglong(3 - line)},
                         {QStringLiteral("Vendor_ItemNumberAlpha"),
                          line == 1 ? QStringLiteral("9") : QStringLiteral("10")}});
    w.screen->columnLockReleased();
    QTableWidget* grid = w.screen->DBGrid1;
    EXPECT_FALSE(grid->item(0, 7)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(0, 9)->flags() & Qt::ItemIsEditable);
    w.screen->entry(QStringLiteral("mnuSortVend"))->trigger();
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("2")); // "10" before "9"
    // The sort entries exclude each other: choosing one takes the check mark off the line sort.
    EXPECT_FALSE(w.screen->entry(QStringLiteral("mnuSortLine"))->isChecked());
    // Another workstation's change shows once the grid is left.
    w.main().execute(QStringLiteral("UPDATE PO_Detail SET Cost = 2"));
    // Focus changes reach the widgets only in a shown window, and leaving the grid is what reads
    // it again.
    w.screen->show();
    grid->setFocus();
    QApplication::processEvents();
    w.screen->OInput->setFocus();
    QApplication::processEvents();
    // A second round, so that work queued while the first one ran is handled as well.
    QApplication::processEvents();
    EXPECT_EQ(grid->item(0, 12)->text(), QStringLiteral("2"));

    w.screen->disableConfirmationItemsPO();
    // A menu is greyed out through its menuAction, so that is the state to look at.
    auto* sort = w.screen->findChild<QMenu*>(QStringLiteral("mnuSort"));
    EXPECT_FALSE(sort->menuAction()->isEnabled());
    for (const char* name : {"mnuDelete", "mnuCustInfo", "mnuDeleteLine"})
        EXPECT_FALSE(w.screen->entry(QString::fromLatin1(name))->isEnabled()) << name;
    // Clearing the screen ends the confirmation's restrictions, so the sort menu must be usable
    // again.
    w.screen->clearPOScreen();
    EXPECT_TRUE(sort->menuAction()->isEnabled());
}

} // namespace
} // namespace kx

namespace kx
{
namespace
{

TEST(POLines, ATemporaryItemTakesTheTypedDescriptionCaseCountAndCost)
{
    LineWorld w;
    // An entry in this list is what makes item 100 temporary; the item record itself is unchanged.
    // clearInputArea must leave the list alone, or firstPress would treat 100 as an ordinary item.
    w.state.tempItemNumbers[5] = 100;
    w.state.clearInputArea();
    // The true switches auto scan on. A temporary item still has to wait for its typed values, so
    // addNow stays empty.
    const FirstPress r = firstPress(*w.session, w.state, QStringLiteral("100"), true, {});
    ASSERT_TRUE(std::holds_alternative<EntryFound>(r));
    EXPECT_TRUE(std::get<EntryFound>(r).item.temporary);
    EXPECT_EQ(std::get<EntryFound>(r).addNow, std::nullopt); // auto scan waits for a temporary item
    EXPECT_TRUE(w.state.tempItemFlag);
    // The "x" is the cost. The refusal names the box to return to, and the message tells the user
    // why.
    const auto refused =
        secondPress(w.ui, w.state, QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("4"));
    ASSERT_TRUE(std::holds_alternative<QuantityRefused>(refused));
    EXPECT_EQ(std::get<QuantityRefused>(refused).box, QStringLiteral("OinputCost"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Invalid Cost"));
    PoLineInputs in;
    // The typed values win over the item record: Pack becomes 4 instead of 6 and the cost 2.345,
    // rounded to 2.35, instead of 24. The description loses its outer blanks.
    in.temp = TempItemValues{QStringLiteral("  SPECIAL BUY "), QStringLiteral("4"), QStringLiteral("2.345")};
    ASSERT_EQ(addNewItem(*w.session, w.state, 100, 2, in), LineOutcome::Added);
    const db::Row line = w.line(1);
    EXPECT_EQ(line.value(QStringLiteral("Description")).toString(), QStringLiteral("SPECIAL BUY"));
    EXPECT_EQ(line.value(QStringLiteral("Pack")).toInt(), 4);
    EXPECT_DOUBLE_EQ(line.value(QStringLiteral("Cost")).toDouble(), 2.35);
}

TEST(POEntryWindow, ThePickerAnswersTheChosenItemOrNothing)
{
    test::POWorld w;
    test::addItem(w.main(), 7, QStringLiteral("SEVEN"), {{QStringLiteral("Price1"), 2.5}});
    // The rows carry no price, so the $2.50 shown after a selection has to be read from the item
    // record.
    const std::vector<PickerRow> rows = {{7, QStringLiteral("SEVEN")}};
    w.ui.onDialog([](QObject& d) {
        auto& picker = static_cast<POLookupItem&>(d);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Item Selection"));
        picker.DBList1->setCurrentRow(0);
        EXPECT_EQ(picker.Label3->text(), QStringLiteral("Price: $2.50"));
        picker.Command1->click();
        return picker.result();
    });
    EXPECT_EQ(POLookupItem::pick(*w.session, rows), 7);
    // Cancelling must give std::nullopt and not an item number.
    w.ui.onDialog([](QObject& d) {
        static_cast<POLookupItem&>(d).Command2->click();
        return 0;
    });
    EXPECT_EQ(POLookupItem::pick(*w.session, rows), std::nullopt);
}

} // namespace
} // namespace kx

namespace kx
{
namespace
{

TEST(POEntryWindow, EnterPressesOKCtrlMInTheItemBoxTooAndEscCancels)
{
    ScreenWorld w;
    w.screen->show();
    w.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.screen.get()));
    w.screen->OInput->setFocus();
    QTest::keyClicks(w.screen->OInput, QStringLiteral("100"));
    QTest::keyClick(w.screen->OInput, Qt::Key_Return);
    EXPECT_FALSE(w.screen->OInput->isEnabled());
    // Enter in the item box works as the OK button, so the focus moves on to the quantity box,
    // which is marked in cyan.
    EXPECT_TRUE(w.screen->OInputQ->hasFocus());
    EXPECT_EQ(w.screen->OInputQ->styleSheet(), QStringLiteral("background: cyan"));
    // Escape drops the started entry but must not close the window, which the visibility check
    // below makes sure of.
    QTest::keyClick(w.screen->OInputQ, Qt::Key_Escape);
    EXPECT_TRUE(w.screen->OInput->isEnabled());
    EXPECT_EQ(w.screen->OInput->text(), QString());
    EXPECT_TRUE(w.screen->isVisible());
    QTest::keyClicks(w.screen->OInput, QStringLiteral("100"));
    // Sent to the line edit itself, so the shortcut must work even while that box has the focus.
    QTest::keyClick(w.screen->OInput, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(w.screen->OInput->isEnabled());
    QTest::keyClicks(w.screen->OInputQ, QStringLiteral("2"));
    QTest::keyClick(w.screen->OInputQ, Qt::Key_Return);
    // Exactly one line: the entry cancelled with Escape has left nothing behind.
    EXPECT_EQ(w.count("PO_Detail"), 1);
    EXPECT_DOUBLE_EQ(w.field(1, "Quantity_Ordered"), 2);
}

} // namespace
} // namespace kx
