/*
 * Runs the daily update with the purchasing phases from app::dailyUpdatePhases() added to the
 * standard posting stages, against a fresh test world, and reads the results back from the main
 * database. One test calls DailyUpdate directly and mixes a PO that posts with two that do not;
 * the other clicks through the UpdateChoose window and records what its text box shows. Both seed
 * the rows and queue a Yes answer before starting, then query only after the update or window has
 * gone out of scope.
 */
#include "app/update_purchasing.h"
#include "posting/ui/UpdateChoose.h"
#include "purchasing/po_repository.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kx
{
namespace
{

// A PO waiting at status 3 with 5 of the item received.
void waitingPO(test::TestWorld& w, long po, long vendor, const QString& terms, int item = 100)
{
    purchasing::POHeader h;
    h.PO_Number = po;
    h.Primary_Vendor = vendor;
    h.PO_Status = purchasing::poPosted;
    h.Order_Date = QDate(2004, 3, 5);
    h.Terms = terms;
    purchasing::addPOHeader(w.main(), h);
    // The PO has a single line, so a test can tell from the on-hand count which POs were received:
    // each one posted adds 5 x 1 = 5.
    w.main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), qlonglong(po)},
                                                  {QStringLiteral("Line_Number"), 1},
                                                  {QStringLiteral("Item_Number"), item},
                                                  {QStringLiteral("Recd"), 5},
                                                  {QStringLiteral("Pack"), 1},
                                                  {QStringLiteral("Cost"), 2.0}});
}

// A posting-only daily update (no validation) with item 100 and vendor 12.
struct UpdateWorld : test::TestWorld {
    UpdateWorld()
    {
        session->settings.lastOfficeCopyInvoice = 999999;
        session->settings.validationBypass = true;
        test::addItem(main(), 100, QStringLiteral("COLA"));
        test::addVendor(main(), 12, QStringLiteral("ACME"));
    }
};

TEST(DailyUpdatePurchaseOrders, TheRunPostsTheWaitingPOsAndTellsOfOneItCouldNot)
{
    UpdateWorld w;
    // The broker text has to stay in step with the message check at the end of this test, which
    // looks for SALESMAN=45 in what the user is told.
    test::addVendor(w.main(), 13, QStringLiteral("TRUCK"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=45")}});
    waitingPO(w, 1234, 12, QStringLiteral("NET 30"));
    waitingPO(w, 1235, 13, QStringLiteral("SALESMAN TRANSFER"));
    // Its item's category stops it halfway: its own part of the run is undone, the rest goes on.
    test::addItem(w.main(), 113, QStringLiteral("ODD"), {{QStringLiteral("Sales_Category"), 13}});
    waitingPO(w, 1236, 12, QStringLiteral("NET 30"), 113);
    // The answer must be queued before run(), which does not return until the update has ended.
    w.ui.answer(Answer::Yes);
    {
        auto update = posting::DailyUpdate::load(*w.session, posting::PostingStages::standard(),
                                                 app::dailyUpdatePhases());
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->run({QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))}),
                  posting::RunEnd::Done);
    }
    // PO 1235 also carries 5 of item 100, so 5 here, not 10, shows that only PO 1234 reached the
    // stock.
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 100"))
                  .toDouble(),
              5);
    const auto posted =
        w.main().rows(QStringLiteral("SELECT PO_Number, Posting_Date FROM PO_Header_Updated"));
    // The size is asserted, not just expected, because the next check reads posted[0].
    ASSERT_EQ(posted.size(), 1u);
    // The run is given its date as MM/dd/yyyy, but the posted row holds it in ISO form.
    EXPECT_EQ(posted[0].value(QStringLiteral("Posting_Date")).toString(),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT PO_Status FROM PO_Header WHERE PO_Number = 1235")).toInt(),
        purchasing::poPosted);
    // Other messages may be shown during the run, so the refusal is searched for among them all.
    bool told = false;
    for (const auto& m : w.ui.messages())
        told = told || (m.text.startsWith(QStringLiteral("PO 1235 was not posted")) &&
                        m.text.contains(QStringLiteral("SALESMAN=45")));
    EXPECT_TRUE(told);
}

// The window's status line names each PO as the run posts it, after the invoices.
TEST(DailyUpdatePurchaseOrders, TheStatusLineNamesEachPOAsItIsPosted)
{
    UpdateWorld w;
    waitingPO(w, 1234, 12, QStringLiteral("NET 30"));
    waitingPO(w, 1240, 12, QStringLiteral("NET 30"));
    w.main().insert(QStringLiteral("Invoices"),
                    {{QStringLiteral("Invoice_Number"), 1001},
                     {QStringLiteral("Invoice_Date"), QDate::currentDate().toString(Qt::ISODate)},
                     {QStringLiteral("Invoice_Order_Number"), 10010},
                     {QStringLiteral("OK_Updated"), 0}});
    // Declared outside the block because the lambda below appends to it by reference for as long
    // as the window lives.
    QStringList shown;
    {
        // The window holds the data folder for itself until it closes.
        posting::UpdateChoose window(*w.session, nullptr, posting::PostingStages::standard(),
                                     app::dailyUpdatePhases());
        window.show();
        // textChanged fires only when the text differs from before, so setting the same text twice
        // records one entry.
        QObject::connect(window.Text1, &QLineEdit::textChanged, [&](const QString& t) { shown << t; });
        w.ui.answer(Answer::Yes);
        QTest::mouseClick(window.Command1, Qt::LeftButton);
        // Checked with no wait after the click, so the whole run has to finish inside the click
        // handler.
        EXPECT_EQ(window.Command2->text(), QStringLiteral("EXIT"));
        test::saveShot(window, QStringLiteral("UpdateChoose"));
    }
    // A lone space names no document, so it is dropped before the order is compared.
    shown.removeAll(QStringLiteral(" "));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Invoice Number: 1001"), QStringLiteral("P.O. Number: 1234"),
                                  QStringLiteral("P.O. Number: 1240")}));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Header_Updated")).toInt(), 2);
}

} // namespace
} // namespace kx
