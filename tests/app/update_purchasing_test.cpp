#include "app/update_purchasing.h"
#include "purchasing/po_repository.h"
#include "support/builders.h"
#include "support/test_world.h"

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
    w.main().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), qlonglong(po)},
                                                  {QStringLiteral("Line_Number"), 1},
                                                  {QStringLiteral("Item_Number"), item},
                                                  {QStringLiteral("Recd"), 5},
                                                  {QStringLiteral("Pack"), 1},
                                                  {QStringLiteral("Cost"), 2.0}});
}

TEST(DailyUpdatePurchaseOrders, TheRunPostsTheWaitingPOsAndTellsOfOneItCouldNot)
{
    test::TestWorld w;
    w.session->settings.lastOfficeCopyInvoice = 999999;
    w.session->settings.validationBypass = true;
    test::addItem(w.main(), 100, QStringLiteral("COLA"));
    test::addVendor(w.main(), 12, QStringLiteral("ACME"));
    test::addVendor(w.main(), 13, QStringLiteral("TRUCK"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=45")}});
    waitingPO(w, 1234, 12, QStringLiteral("NET 30"));
    waitingPO(w, 1235, 13, QStringLiteral("SALESMAN TRANSFER"));
    // Its item's category stops it halfway: its own part of the run is undone, the rest goes on.
    test::addItem(w.main(), 113, QStringLiteral("ODD"), {{QStringLiteral("Sales_Category"), 13}});
    waitingPO(w, 1236, 12, QStringLiteral("NET 30"), 113);
    w.ui.answer(Answer::Yes);
    {
        auto update = posting::DailyUpdate::load(*w.session, posting::PostingStages::standard(),
                                                 app::dailyUpdatePhases());
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->run({QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))}),
                  posting::RunEnd::Done);
    }
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 100"))
                  .toDouble(),
              5);
    const auto posted =
        w.main().rows(QStringLiteral("SELECT PO_Number, Posting_Date FROM PO_Header_Updated"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].value(QStringLiteral("Posting_Date")).toString(),
              QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT PO_Status FROM PO_Header WHERE PO_Number = 1235")).toInt(),
        purchasing::poPosted);
    bool told = false;
    for (const auto& m : w.ui.messages())
        told = told || (m.text.startsWith(QStringLiteral("PO 1235 was not posted")) &&
                        m.text.contains(QStringLiteral("SALESMAN=45")));
    EXPECT_TRUE(told);
}

} // namespace
} // namespace kx
