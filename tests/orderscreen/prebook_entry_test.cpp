/*
 * Drives the order screen's menu entries in a test world and checks what the user is told and what
 * the pre-book window receives. A test fills the database first, then builds frmOrderEntry over
 * the world's session and registry, triggers an entry and reads the recorded messages. The
 * registered dialog stands in for the real window and copies its input into offered, so an empty
 * list means that the window was not opened with rows.
 */
#include "common/ui/handheld_windows.h"
#include "orderimport/prebook_entry.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QAction>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{
// Sets the two fields that decide whether a pre-book is waiting: an order number of 0 and the
// new-order flag. The flag is written as -1 for true and the quantity is fixed at 2.
void addPrebook(db::Database& main, int customer, int item, int order, bool addAsNewOrder)
{
    test::addPrebook(main, customer, item, 2,
                     {{QStringLiteral("Order_Number"), order},
                      {QStringLiteral("PB_AddAsNewOrder"), addAsNewOrder ? -1 : 0}});
}

struct PrebookWorld {
    test::TestWorld w;
    common::WindowRegistry registry;
    std::vector<std::vector<int>> offered; // customer and item of each pre-book the window was given

    // The dialog callback captures this, so an instance has to stay where it was built for as long
    // as its registry is used.
    PrebookWorld()
    {
        registry.addDialog<PrebookProcessInput, std::int32_t>(
            QStringLiteral("frmPrebookProcess"), [this](QWidget*, Session&, const PrebookProcessInput& in) {
                EXPECT_NE(in.target, nullptr);
                for (const db::Row& r : in.prebooks)
                    offered.push_back({r.value(QStringLiteral("C_Number")).toInt(),
                                       r.value(QStringLiteral("Item_Number")).toInt()});
                // Answers at once with a value, so trigger() comes back without a user.
                return std::optional<std::int32_t>(0);
            });
    }
};
} // namespace

// The two rows fail on one condition each: the first has the flag but holds order 900, the second
// has no order but lacks the flag. Either condition alone must keep a row out.
TEST(PrebookEntry, NoneWaitingOnlyTellsSo)
{
    PrebookWorld pw;
    test::addCustomer(pw.w.main(), 5, QStringLiteral("CUSTOMER 5"));
    test::addItem(pw.w.main(), 11, QStringLiteral("ITEM 11"));
    addPrebook(pw.w.main(), 5, 11, 900, true); // already ordered
    addPrebook(pw.w.main(), 5, 11, 0, false);  // not to be added as a new order
    frmOrderEntry window(*pw.w.session, &pw.registry);
    window.entry(QStringLiteral("mnuPreBook"))->trigger();
    ASSERT_EQ(pw.w.ui.messages().size(), 1u);
    EXPECT_EQ(pw.w.ui.messages()[0].text, QStringLiteral("There are no Prebooks to process into orders."));
    EXPECT_EQ(pw.w.ui.messages()[0].title, QStringLiteral("Prebook Processing"));
    EXPECT_TRUE(pw.offered.empty());
}

// Only waiting pre-books marked for new orders are offered, a customer's together; one whose item or
// customer is gone still is.
TEST(PrebookEntry, TheWindowIsOfferedTheWaitingPrebooksByCustomer)
{
    PrebookWorld pw;
    test::addCustomer(pw.w.main(), 5, QStringLiteral("CUSTOMER 5"));
    test::addCustomer(pw.w.main(), 7, QStringLiteral("CUSTOMER 7"));
    test::addItem(pw.w.main(), 11, QStringLiteral("B ITEM"));
    test::addItem(pw.w.main(), 12, QStringLiteral("A ITEM"));
    addPrebook(pw.w.main(), 7, 11, 0, true);
    addPrebook(pw.w.main(), 5, 11, 0, true);
    addPrebook(pw.w.main(), 5, 12, 0, true);
    addPrebook(pw.w.main(), 5, 12, 901, true);
    addPrebook(pw.w.main(), 5, 11, 0, false);
    addPrebook(pw.w.main(), 9, 99, 0, true); // neither customer nor item on file
    frmOrderEntry window(*pw.w.session, &pw.registry);
    window.entry(QStringLiteral("mnuPreBook"))->trigger();
    EXPECT_TRUE(pw.w.ui.messages().empty());
    // Customer 5 comes before 7 and 9 although 7 was added first. Within customer 5 item 12 leads
    // item 11, since "A ITEM" sorts before "B ITEM": the description decides there, not the
    // number.
    EXPECT_EQ(pw.offered, (std::vector<std::vector<int>>{{5, 12}, {5, 11}, {7, 11}, {9, 99}}));
    const auto rows = prebooksToProcess(pw.w.main());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value(QStringLiteral("C_Name")).toString(), QStringLiteral("CUSTOMER 5"));
    EXPECT_EQ(rows[0].value(QStringLiteral("Description")).toString(), QStringLiteral("A ITEM"));
    // Customer 9 and item 99 have no records, so the row comes back with null names instead of
    // being dropped.
    EXPECT_TRUE(rows[3].value(QStringLiteral("C_Name")).isNull());
    EXPECT_TRUE(rows[3].value(QStringLiteral("Description")).isNull());
}

// Every import of the order screen first refuses to leave a changed invoice that is not reprinted.
TEST(ImportCommands, AChangedInvoiceOnScreenOnlyTellsToReprint)
{
    for (const char* entry : {"mnuWand", "mnuPO", "mnuPreBook"}) {
        SCOPED_TRACE(entry);
        PrebookWorld pw;
        pw.w.session->settings.workstationHandheldType = QStringLiteral("METROLOGIC");
        int received = 0;
        pw.registry.addDialog<QString, bool>(
            QStringLiteral("receiveMetro"), [&](QWidget*, Session&, const QString&) {
                ++received;
                return std::optional(false);
            });
        test::addCustomer(pw.w.main(), 5, QStringLiteral("CUSTOMER 5"));
        // Would be offered if the refusal failed, even with item 11 not on file, so the empty
        // offered list below proves that mnuPreBook stopped early.
        addPrebook(pw.w.main(), 5, 11, 0, true);
        frmOrderEntry window(*pw.w.session, &pw.registry);
        // A reference into the window's own context: the values set here are what the entry sees,
        // and the later check of 77 shows that the refusal left the order on screen.
        OrderState& o = window.context().order;
        o.currentOrder = 77;
        o.header.Invoice_Number = 5001;
        o.recallMode = o.invoiceChanges = true;
        window.entry(QString::fromLatin1(entry))->trigger();
        ASSERT_EQ(pw.w.ui.transcript().size(), 1u);
        EXPECT_EQ(pw.w.ui.messages()[0].title, QStringLiteral("Invoice: Changes Made"));
        EXPECT_EQ(o.currentOrder, 77);
        EXPECT_EQ(received, 0);
        EXPECT_TRUE(pw.offered.empty());
    }
}

} // namespace kx::orderscreen
