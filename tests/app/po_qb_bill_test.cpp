/*
 * Checks how a purchase order becomes a bill: when the two menu entries are enabled, what the bill
 * dialog is filled with and stores, and which order lines it takes. The fixture writes one partly
 * received order, and a test that needs the bills database creates it before it builds the entry
 * screen. Two tests go through the screen and its scripted dialogs; the last calls
 * currentOrderBill directly with a hand-made screen state, so the line selection is checked
 * without a window.
 */
#include "accounting/qb_bills.h"
#include "accounting/ui/QB_CreateInvoice.h"
#include "accounting/ui/accounting_windows.h"
#include "app/po_screen_fixture.h"
#include "app/ui/po_qb_bill.h"
#include "purchasing/po_repository.h"
#include "purchasing/ui/frmPOEntry.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace kx
{
namespace
{

// Holds the test world and the registry shared by the steps of one test. The registry is declared
// after the world and the screens are locals of the tests, so the screens are destroyed first,
// then the registry, then the world.
class POBillTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    common::WindowRegistry registry;

    void SetUp() override
    {
        accounting::registerAccountingWindows(registry);
        app::registerPOBill(registry);
        // The path is set here but SetUp creates no file at it, so a test starts without the bills
        // database until it calls installBills().
        w.session->settings.qbBillsDbPath = w.dataFolder() + accounting::qbBillsFileName();
        test::addVendor(w.main(), 12, QStringLiteral("ACME SUPPLY"),
                        {{QStringLiteral("QB_Name"), QStringLiteral("Acme Supply")}});
        test::addItem(w.main(), 100, QStringLiteral("SMOKES"), {{QStringLiteral("Sales_Category"), 1}});
        test::addItem(w.main(), 101, QStringLiteral("COLA"), {{QStringLiteral("Sales_Category"), 4}});
        purchasing::POHeader h;
        h.PO_Number = 1240;
        h.Primary_Vendor = 12;
        purchasing::addPOHeader(w.main(), h);
        // No WHERE is needed because PO 1240 is the one header this fixture adds.
        w.main().execute(QStringLiteral("UPDATE PO_Header SET PO_Status = 1"));
        // The first line received in full (confirmed), the second short.
        const struct {
            int item;
            double ordered, recd;
        } lines[] = {{100, 5, 5}, {101, 2, 1}};
        int line = 0;
        for (const auto& l : lines)
            w.main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), 1240},
                                                          {QStringLiteral("Line_Number"), ++line},
                                                          {QStringLiteral("Item_Number"), l.item},
                                                          {QStringLiteral("Quantity_Ordered"), l.ordered},
                                                          {QStringLiteral("Recd"), l.recd},
                                                          {QStringLiteral("Pack"), 12},
                                                          {QStringLiteral("Cost"), 2.10}});
    }
    void installBills()
    {
        // Creates the database at the path the session settings already hold, so SetUp has to have
        // run first. Call it before building the screen, since the tests check the menu state
        // right after construction.
        data::createSideDatabase(
            data::SideDatabase{accounting::qbBillsFileName(), {accounting::qbInvoicesTableDef()}, true},
            w.session->settings.qbBillsDbPath);
    }
};

TEST_F(POBillTest, WithoutTheBillsDatabaseBothEntriesStayDisabled)
{
    purchasing::frmPOEntry screen(*w.session, &registry);
    EXPECT_FALSE(screen.findChild<QMenu*>(QStringLiteral("mnuQB"))->menuAction()->isEnabled());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuQBu"))->isEnabled());
    test::recallFirstPO(w.ui, screen);
    // Proves the recall worked, so the entries checked next are disabled for want of the database
    // and not for want of an order.
    ASSERT_EQ(screen.state().currentOrder, 1240);
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuQBc"))->isEnabled());
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuQBu"))->isEnabled());
}

TEST_F(POBillTest, WithItCurrentPOBillsTheLinesOnScreenAndUpdatedPOOpensTheSelection)
{
    installBills();
    purchasing::frmPOEntry screen(*w.session, &registry);
    EXPECT_FALSE(screen.entry(QStringLiteral("mnuQBc"))->isEnabled()) << "no PO on screen";
    EXPECT_TRUE(screen.findChild<QMenu*>(QStringLiteral("mnuQB"))->menuAction()->isEnabled());
    EXPECT_TRUE(screen.entry(QStringLiteral("mnuQBu"))->isEnabled());
    test::recallFirstPO(w.ui, screen);
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuQBc"))->isEnabled());

    QString vendor, first, fourth;
    // The values are copied out while the dialog is open, and Command1 is clicked from inside the
    // handler so that the bill is stored before trigger() returns.
    w.ui.onDialog([&](QObject& d) {
        auto& bill = dynamic_cast<accounting::QB_CreateInvoice&>(d);
        vendor = bill.form().vendorName;
        first = bill.txtCatCost[0]->text();
        fourth = bill.txtCatCost[3]->text();
        bill.Command1->click();
        return bill.result();
    });
    screen.entry(QStringLiteral("mnuQBc"))->trigger();
    EXPECT_EQ(vendor, QStringLiteral("Acme Supply"));
    // Amounts follow the quantity received, not ordered: 5 x Pack 12 x Cost 2.10 = 126.00 for item
    // 100, and 1 x 12 x 2.10 = 25.20 for item 101, where the 2 ordered would give 50.40.
    EXPECT_EQ(first, QStringLiteral("126.00"));
    EXPECT_EQ(fourth, QStringLiteral("25.20"));
    // Reads the stored bill back from the database file itself. Its total is 126.00 + 25.20 =
    // 151.20.
    auto bills = db::Database::open(w.session->settings.qbBillsDbPath);
    EXPECT_DOUBLE_EQ(
        bills->scalar(QStringLiteral("SELECT Invoice_Total FROM QB_Invoices WHERE PO_Number = 1240"))
            .toDouble(),
        151.2);

    // Drops what the first entry left in the transcript, so the last record looked at below comes
    // from mnuQBu.
    w.ui.clear();
    screen.entry(QStringLiteral("mnuQBu"))->trigger();
    ASSERT_FALSE(w.ui.transcript().empty());
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("QB_SelectPO"));
}

TEST_F(POBillTest, OnlyTheLinesOfTheConfirmationViewAreBilled)
{
    purchasing::POScreenState state;
    state.currentOrder = 1240;
    state.currentVendorQB = QStringLiteral("Acme Supply");
    // Without confirmation mode the view choice is ignored: view 2 still bills both lines. In that
    // mode view 1 takes both, view 2 the line received in full (item 100) and view 3 the short one
    // (item 101). The vectors are compared in order, so the line order counts too.
    const struct {
        bool confirmation;
        int view;
        std::vector<std::int32_t> items;
    } cases[] = {{false, 2, {100, 101}}, {true, 1, {100, 101}}, {true, 2, {100}}, {true, 3, {101}}};
    for (const auto& c : cases) {
        state.PO_CONFIRMATION_MODE = c.confirmation;
        state.viewChoice = c.view;
        const auto order = app::currentOrderBill(w.main(), state);
        std::vector<std::int32_t> items;
        for (const auto& line : order.lines)
            items.push_back(line.item);
        EXPECT_EQ(items, c.items) << c.confirmation << c.view;
        EXPECT_EQ(order.po, 1240);
    }
}

} // namespace
} // namespace kx
