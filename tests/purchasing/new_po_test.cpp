/*
 * Tests opening a new purchase order for a vendor. The vendor is read first, its broker text
 * decides terms, status and an optional note, then a number is taken from the counter and the
 * header row is written. When the vendor is missing or the number is cancelled, no header may be
 * added and the screen state must show no order. The fixture supplies vendor 12 and a counter at
 * 1234.
 */
#include "po_fixture.h"
#include "purchasing/new_po.h"
#include "purchasing/purchasing_data.h"

#include <QDate>

namespace kx
{
namespace
{

using namespace purchasing;

TEST(NewPO, TakesTheNextNumberAndAddsTheHeaderWithTheVendorsTermsAndBillTo)
{
    test::POWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, directShipPO), NewPOOutcome::Created);
    EXPECT_EQ(state.currentOrder, 1235);
    EXPECT_EQ(state.currentVendor, 12);
    EXPECT_EQ(state.currentPOType, directShipPO);
    EXPECT_TRUE(state.newOrder);
    EXPECT_EQ(state.currentVendorBroker, QStringLiteral("ACME"));
    EXPECT_EQ(state.currentVendorQB, QStringLiteral(" "));
    // The counter holds the last number used: 1234 becomes 1235, which is both the order's number
    // and the value written back, padded to seven characters.
    EXPECT_EQ(test::counterBytes(w, common::Counter::PO), QByteArray("1235   "));
    const auto h = w.header(1235);
    ASSERT_TRUE(h);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The dates are compared by their beginning so that a stored time part doesn't matter.
    for (const char* f : {"Order_Date", "Ship_Date", "Invoice_Date", "Posting_Date"})
        EXPECT_TRUE(h->value(QString::fromLatin1(f)).toString().startsWith(today)) << f;
    for (const char* f : {"filler1", "filler2", "filler3", "filler4", "filler5"})
        EXPECT_EQ(h->value(QString::fromLatin1(f)).toString(), poFillPattern()) << f;
    EXPECT_EQ(h->value(QStringLiteral("Terms")).toString(), QStringLiteral("NET 30"));
    EXPECT_EQ(h->value(QStringLiteral("BillTo_Vendor")).toInt(), 77);
    EXPECT_EQ(h->value(QStringLiteral("Primary_Vendor")).toInt(), 12);
    EXPECT_EQ(h->value(QStringLiteral("PO_Type")).toInt(), 1);
    EXPECT_EQ(h->value(QStringLiteral("PO_Status")).toInt(), 0);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(NewPO, CancelAtTheCountersBoxAddsNoHeaderAndLeavesTheScreenCleared)
{
    test::POWorld w;
    // Text that isn't a number can't be counted up, which brings up the Retry/Cancel box; the
    // queued Cancel ends it.
    test::writeCounter(w, common::Counter::PO, "ABC    ");
    w.ui.answer(Answer::Cancel);
    POScreenState state;
    EXPECT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::NoNumber);
    EXPECT_EQ(w.count("PO_Header"), 0);
    EXPECT_EQ(state.currentOrder, 0);
    EXPECT_FALSE(state.newOrder);
    EXPECT_FALSE(state.lock);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("Error Assigning Order Number Retries=")));
    EXPECT_EQ(w.ui.messages()[0].buttons, Buttons::RetryCancel);
}

TEST(NewPO, ASalesmanTransferCancelledAtTheCountersBoxLeavesTheScreensStatus)
{
    test::POWorld w;
    test::addVendor(w.main(), 30, QStringLiteral("SALES VAN"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=12")}});
    // Answers are used in the order queued, and the transfer note comes before the counter box. By
    // then the vendor is known to be a transfer vendor, so the test makes sure that its status and
    // transfer text don't reach the screen state when no number is taken.
    test::writeCounter(w, common::Counter::PO, "ABC    ");
    w.ui.answer(Answer::Ok); // the transfer note
    w.ui.answer(Answer::Cancel);
    POScreenState state;
    EXPECT_EQ(startNewPO(*w.session, state, 30, regularPO), NewPOOutcome::NoNumber);
    EXPECT_EQ(state.POstatus, poEntered);
    EXPECT_EQ(state.strTransferPO, QString());
    EXPECT_EQ(w.count("PO_Header"), 0);
}

TEST(NewPO, AVendorGoneSinceTheListWasReadMakesNothing)
{
    test::POWorld w;
    POScreenState state;
    EXPECT_EQ(startNewPO(*w.session, state, 99, regularPO), NewPOOutcome::VendorMissing);
    EXPECT_EQ(w.count("PO_Header"), 0);
    EXPECT_EQ(state.currentOrder, 0);
    // The counter is untouched, so a missing vendor is noticed before a number is used up.
    EXPECT_EQ(test::counterBytes(w, common::Counter::PO), QByteArray("1234   "));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(NewPO, TheVendorsBrokerDecidesTheKind)
{
    const QString transferLine =
        QStringLiteral("Note: This is a 'Transfer' vendor.  Posted inventory will be "
                       "transferred\r\n");
    const struct {
        const char* broker;
        bool twoLocations;
        const char* terms;
        int status;
        const char* noteTitle;
        QString note;
    } cases[] = {
        {" transfer ", false, "TRANSFER", 1, "TRANSFER VENDOR",
         transferLine + QStringLiteral("from alternate on hand inventory to regular on hand inventory.")},
        {"SALESMAN=12", false, "SALESMAN TRANSFER", 1, "TRANSFER VENDOR",
         transferLine + QStringLiteral("from on hand inventory to Salesman 12 Inventory.")},
        {"SALESMAN", false, "NET 30", 0, "", QString()},
        {"bonded", false, "BONDED", 0, "BONDED VENDOR",
         QStringLiteral(
             "Note: This is a 'Bonded' vendor.  Posted inventory will be added\r\nto the alternate on "
             "hand inventory.")},
        {" bonded ", true, "BONDED", 0, "", QString()},
        {"", false, "NET 30", 0, "", QString()},
    };
    // Letter case and surrounding blanks are ignored, as " transfer " and "bonded" show.
    // SALESMAN=12 counts as a transfer to salesman 12, while SALESMAN alone leaves the vendor's
    // own terms, NET 30, and status 0. With two locations a bonded vendor keeps the BONDED terms
    // but gets no note.
    for (const auto& c : cases) {
        const VendorKind k =
            vendorKind(QString::fromLatin1(c.broker), QStringLiteral("NET 30"), c.twoLocations);
        EXPECT_EQ(k.terms, QString::fromLatin1(c.terms)) << c.broker;
        EXPECT_EQ(k.status, c.status) << c.broker;
        EXPECT_EQ(k.noteTitle, QString::fromLatin1(c.noteTitle)) << c.broker;
        EXPECT_EQ(k.noteText, c.note) << c.broker;
    }
}

TEST(NewPO, ATransferVendorsPOIsReleasedAndItsNoteShownBeforeTheNumberIsTaken)
{
    test::POWorld w;
    test::addVendor(w.main(), 30, QStringLiteral("SALES VAN"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("SALESMAN=12")}});
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 30, regularPO), NewPOOutcome::Created);
    const auto h = w.header(1235);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value(QStringLiteral("Terms")).toString(), QStringLiteral("SALESMAN TRANSFER"));
    // A transfer order starts at status 1, not 0, and the screen state must agree with the stored
    // header.
    EXPECT_EQ(h->value(QStringLiteral("PO_Status")).toInt(), 1);
    EXPECT_EQ(state.POstatus, 1);
    EXPECT_EQ(state.strTransferPO, QStringLiteral("SALESMAN TRANSFER"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].text.endsWith(QStringLiteral("Salesman 12 Inventory.")));
}

TEST(NewPO, TheNumberBoxTakesAVendorNumberOrABrokerCode)
{
    test::POWorld w;
    // Blanks and case are ignored for a broker code, so " acme " finds vendor 12. Numbers are
    // checked against the vendor table too: 99 gives no vendor, not 99.
    EXPECT_EQ(vendorForEntry(w.main(), QStringLiteral("12")), 12);
    EXPECT_EQ(vendorForEntry(w.main(), QStringLiteral(" acme ")), 12);
    EXPECT_EQ(vendorForEntry(w.main(), QStringLiteral("99")), std::nullopt);
    EXPECT_EQ(vendorForEntry(w.main(), QStringLiteral("NOBODY")), std::nullopt);
}

TEST(NewPO, ThePOOnScreenIsHeldAgainstOtherWorkstationsUntilTheClearStep)
{
    test::POWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    EXPECT_EQ(test::otherWorkstationHolds(w, 1235), QByteArray("error 3260"));
    // Clearing must release the hold itself: the state object is still alive here, so its
    // destruction can't be what frees the order for the second process.
    state.clear();
    EXPECT_EQ(test::otherWorkstationHolds(w, 1235), QByteArray("ready"));
}

} // namespace
} // namespace kx
