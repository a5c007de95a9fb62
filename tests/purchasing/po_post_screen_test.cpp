/*
 * Drives the purchase order entry screen through its posting and pending-report commands, with
 * scripted answers standing in for the user. The fixture recalls a released PO through the real
 * recall dialog, so the posting tests start from a screen that already holds an order. A test then
 * sets the session settings, queues answers and dialog handlers, and triggers the command. The
 * handlers have to be queued first, because the command runs its questions and dialogs before it
 * returns. The checks read the recorded messages, the database and the screen's current order,
 * which goes to 0 once a posting is accepted.
 */
#include "common/ui/frmOptionPrompt.h"
#include "po_fixture.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/backOrder.h"
#include "purchasing/ui/frmPOEntry.h"
#include "support/report_lines.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kx
{
namespace
{

using namespace purchasing;

// PO 1240 of vendor 12 on screen, released, with item 100 ordered 10 and received `recd`.
struct PostScreen {
    explicit PostScreen(double recd)
    {
        test::addItem(w.main(), 100, QStringLiteral("COLA"), {{QStringLiteral("Inventory_Onhand"), 4}});
        w.addPO(1240, poReleased);
        w.main().execute(QStringLiteral("UPDATE PO_Header SET Terms = 'NET 30' WHERE PO_Number = 1240"));
        w.addReceived(1240, 1, 100, recd, 1, 2.5, {{QStringLiteral("Quantity_Ordered"), 10}});
        // The handler has to be in place before mnuRecall_Click opens the dialog. It picks the
        // first row, which is PO 1240 because the world holds no other PO.
        w.ui.onDialog([](QObject& d) {
            auto& r = static_cast<PORecall&>(d);
            r.DBList1->setCurrentRow(0);
            r.Command1->click();
            return 1;
        });
        screen.mnuRecall_Click();
        // Drops what the recall recorded, so the message counts in the tests cover the posting
        // alone.
        w.ui.clear();
    }
    double onHand()
    {
        return w.main()
            .scalar(QStringLiteral("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 100"))
            .toDouble();
    }
    // The world is declared ahead of the screen because the screen is built from its session.
    // Members are destroyed in reverse order, so the session also outlives the screen.
    test::POWorld w;
    frmPOEntry screen{*w.session, nullptr};
};

TEST(POPostScreen, NothingReceivedIsAnInvalidPost)
{
    PostScreen p(0);
    ASSERT_EQ(p.screen.state().currentOrder, 1240);
    // The menu entry stays enabled with nothing received; the refusal comes from the command
    // itself and leaves the PO on screen.
    ASSERT_TRUE(p.screen.entry(QStringLiteral("mnuPost"))->isEnabled());
    p.screen.entry(QStringLiteral("mnuPost"))->trigger();
    const auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Post"));
    EXPECT_EQ(shown[0].text,
              QStringLiteral("No product has been received. Please enter 'Received Quantities'\r\n"
                             "and then 'Print / Post'"));
    EXPECT_EQ(p.screen.state().currentOrder, 1240);
}

TEST(POPostScreen, PostingAtOnceTakesTheBackOrderChoiceAndClearsTheScreen)
{
    // 6 of 10 received leaves 4 outstanding, which is what brings up the back-order dialog.
    PostScreen p(6);
    p.w.session->settings.poPostPrompt = true;
    p.w.ui.answer(Answer::Yes); // "OK to post inventory ?"
    std::vector<QString> dialogTexts;
    p.w.ui.onDialog([&](QObject& d) {
        auto& b = static_cast<backOrder&>(d);
        dialogTexts = {b.windowTitle(), b.Label1->text(), b.Label2->text()};
        EXPECT_TRUE(b.Option3->isChecked()); // the vendor never backorders
        // Overrides the preselected Option3, so a back-order is created in spite of the vendor's
        // policy.
        b.Option2->setChecked(true);
        b.Command1->click();
        return 1;
    });
    p.screen.mnuPost_Click();
    EXPECT_EQ(dialogTexts, (std::vector<QString>{QStringLiteral("Backorder Choices"),
                                                 QStringLiteral("Policy: Never Backorders"),
                                                 QStringLiteral("ACME SUPPLY : 12")}));
    const auto shown = p.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("OK to post inventory ?\r\n\r\n"
                                            "Make sure to print 'Receiving Report' before posting"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Inventory for PO: 1240 has been posted"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Post PO"));
    // The 4 on hand plus the 6 received make 10.
    EXPECT_EQ(p.onHand(), 10);
    EXPECT_EQ(p.screen.state().currentOrder, 0);
    // The back-order gets number 1235, points back to 1240 and orders the missing 10 - 6 = 4.
    const auto bo = p.w.header(1235);
    ASSERT_TRUE(bo);
    EXPECT_EQ(bo->value(QStringLiteral("Orig_PO_Number")).toInt(), 1240);
    EXPECT_EQ(p.w.main()
                  .scalar(QStringLiteral("SELECT Quantity_Ordered FROM PO_Detail WHERE PO_Number = 1235"))
                  .toDouble(),
              4);
}

TEST(POPostScreen, TheBackOrderDialogsCloseBoxStopsThePosting)
{
    PostScreen p(6);
    p.w.session->settings.poPostPrompt = true;
    p.w.ui.answer(Answer::Yes);
    // Closing the box without a choice cancels the whole posting, even though the first question
    // was answered Yes: stock stays at 4, the PO stays on screen and no second header appears.
    p.w.ui.onDialog([](QObject& d) {
        static_cast<backOrder&>(d).close();
        return 0;
    });
    p.screen.mnuPost_Click();
    EXPECT_EQ(p.onHand(), 4);
    EXPECT_EQ(p.screen.state().currentOrder, 1240);
    EXPECT_EQ(p.w.count("PO_Header"), 1);
}

TEST(POPostScreen, PostingLaterKeepsTheMarkAndLocationOnThePO)
{
    // All 10 ordered are received, so no back-order dialog comes up and the only handler needed is
    // the one for the location prompt.
    PostScreen p(10);
    p.w.session->settings.allowManualPost = true;
    p.w.session->settings.checkAvailableQuantity = true;
    p.screen.entry(QStringLiteral("mnuManualPost"))->setChecked(true);
    p.w.ui.answer(Answer::Yes); // the manual adjustment question
    p.w.ui.onDialog([](QObject& d) {
        auto& o = static_cast<common::frmOptionPrompt&>(d);
        EXPECT_EQ(o.Option1->text(), QStringLiteral("Backstock Location"));
        EXPECT_TRUE(o.Option2->isChecked());
        o.Command1->click();
        return 1;
    });
    p.screen.mnuPost_Click();
    // The manual adjustment question is the sole message; posting later shows no "has been posted"
    // notice.
    ASSERT_EQ(p.w.ui.messages().size(), 1u);
    EXPECT_EQ(p.w.ui.messages()[0].title, QStringLiteral("Post to Inventory as Manual Adjustments"));
    const auto h = p.w.header(1240);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value(QStringLiteral("PO_Status")).toInt(), poPosted);
    EXPECT_NE(h->value(QStringLiteral("Post_Manual")).toInt(), 0);
    // Accepting the preselected Option2 stores location 2 on the PO for the later update to use.
    EXPECT_EQ(h->value(QStringLiteral("Post_Location")).toInt(), 2);
    // Stock does not move yet. The PO is only marked as posted, yet the screen is cleared just as
    // after an immediate posting.
    EXPECT_EQ(p.onHand(), 4);
    EXPECT_EQ(p.screen.state().currentOrder, 0);
}

TEST(POPostScreen, ASalesmanTransferWithoutASalespersonIsRefusedBeforeAnythingIsAskedOnBothRoads)
{
    for (const bool atOnce : {true, false}) {
        PostScreen p(6); // short: a back-order would be asked for
        p.w.main().execute(
            QStringLiteral("UPDATE PO_Header SET Terms = 'SALESMAN TRANSFER' WHERE PO_Number = 1240"));
        // Salesman 45 is not accepted, as opposed to a broker text such as SALESMAN=7.
        p.w.main().update(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12}},
                          {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=45")}});
        p.w.session->settings.poPostPrompt = atOnce;
        p.w.session->settings.checkAvailableQuantity = true;
        p.screen.mnuPost_Click();
        // The transcript has to hold a single message and nothing else, so neither the posting
        // question nor the back-order or location dialog came before the refusal.
        const auto& shown = p.w.ui.transcript();
        ASSERT_EQ(shown.size(), 1u) << atOnce;
        EXPECT_EQ(shown[0].kind, QStringLiteral("message")) << atOnce;
        EXPECT_EQ(shown[0].title, QStringLiteral("Posting Error")) << atOnce;
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\"SALESMAN=45\""))) << atOnce;
        EXPECT_EQ(p.w.ui.unscripted(), 0) << atOnce;
        EXPECT_EQ(p.w.count("PO_Header"), 1) << atOnce; // no back-order PO
        EXPECT_EQ(p.w.header(1240)->value(QStringLiteral("PO_Status")).toInt(), poReleased) << atOnce;
        EXPECT_EQ(p.onHand(), 4) << atOnce;
        EXPECT_EQ(p.screen.state().currentOrder, 1240) << atOnce;
    }
}

TEST(POPostScreen, ThePendingReportNamesItsFilePrintsTheOpenOrdersAndTellsWhenItIsMissing)
{
    test::POWorld w;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    test::addPurchaseLine(w.main(), 1235, 0, 100, 6, "C");
    // No WHERE is needed, as the table holds just this one line. 6 ordered at 2.50 give the $15.00
    // looked for in the printed text.
    w.main().execute(QStringLiteral("UPDATE PO_Detail SET Description = 'COLA 12 OZ', Cost = 2.5, Pack = 1, "
                                    "Line_Number = 1"));
    w.session->settings.reportNameDisplay = true;
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    frmPOEntry screen(*w.session, nullptr);
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuPending"))->isEnabled());
    // The order matters: the second pass deletes the report file, so the successful print has to
    // come first.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        w.ui.clear();
        if (!present) QFile::remove(w.dataFolder() + QStringLiteral("po_pending.rpt"));
        screen.entry(QStringLiteral("mnuPending"))->trigger();
        const auto shown = w.ui.messages();
        // The report name is shown before printing starts, so it appears in both passes; a missing
        // file adds the error as a second message.
        ASSERT_EQ(shown.size(), present ? 1u : 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Report Name: ") + w.session->settings.dataFolder +
                                     QStringLiteral("po_pending.rpt"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Print"));
        if (present) {
            ASSERT_EQ(w.printers.jobs().size(), 1u);
            const QString text = test::pdfText(w.printers.jobs()[0].spoolFile);
            for (const char* s : {"Pending Purchase Orders", "PO 1235", "COLA 12 OZ", "$15.00"})
                EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s << "\n" << text.toStdString();
        } else {
            EXPECT_EQ(shown[1].text, QStringLiteral("An error occurred during printing."));
            EXPECT_EQ(shown[1].title, QStringLiteral("Print Error: 20507"));
        }
    }
}

} // namespace
} // namespace kx
