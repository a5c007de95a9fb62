/*
 * Writes order headers through the repository into a test database and reads them back, then
 * checks how order numbers reach those headers. The first tests cover the full round trip, the
 * refusal of a duplicate or missing row, and the reading of user stamps. The later ones follow a
 * number from the counter file into the caller's counter and on into the saved header, including
 * what remains when the file is locked or the insert fails. Every test that touches data builds
 * its own TestWorld, so numbers and rows do not carry over between tests.
 */
#include "orders/order_number.h"
#include "orders/order_repository.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>

namespace kx::orders
{
namespace
{

// A header with every field away from its zero value, so a field lost on the way shows.
OrderHeader fullHeader(std::int32_t number)
{
    OrderHeader h;
    h.Order_Number = number;
    h.C_Number = 1502;
    h.Order_Date = QDate(2026, 12, 17);
    h.Order_Type = DirectShip;
    h.Invoice_Number = 88;
    h.Original_Invoice_Number = 87;
    h.S_Number = 4;
    h.S_Name = QStringLiteral("NORTH ROUTE SALES");
    h.C_Truck = QStringLiteral("T2");
    h.C_Stop = 17;
    h.Wand_Order = true;
    h.OrderTakenBy_ID = 805;
    h.OrderPickedBy_ID = 906;
    h.OrderCheckedBy_ID = 7;
    h.Workstation_ID = 3;
    h.Picklist_Printed = h.Labels_Printed = h.ePickCreated = h.Confirmed = true;
    h.TaxCode = 1;
    h.countyCode = 12;
    h.cityCode = 31;
    // This and the other doubles below are sums of halves, quarters and sixteenths, which binary
    // holds exactly, so the whole header can be compared with plain equality and no tolerance.
    h.TaxRate = 0.0625;
    h.Stamps_State = h.Stamps_County = h.Stamps_City = true;
    h.STMP_State = QStringLiteral("OHIO");
    h.STMP_County = QStringLiteral("FRANKLIN");
    h.STMP_City = QStringLiteral("COLUMBUS");
    h.OC_Name = QStringLiteral("Corner Market");
    h.OC_Address = QStringLiteral("12 Elm St");
    h.OC_City = QStringLiteral("Dayton");
    h.OC_State = QStringLiteral("OH");
    h.OC_Zip = QStringLiteral("45402");
    h.OC_Phone = QStringLiteral("937-555-0100");
    h.OC_Email = QStringLiteral("orders@corner.example");
    // The memo comes to 334 characters, so a column or binding that cuts long text would break the
    // comparison.
    h.OC_Memo = QStringLiteral("Back door after 3 pm, ring twice. ") + QString(300, QLatin1Char('x'));
    h.Reference = QStringLiteral("BO:000123");
    h.UPS_Reference = QStringLiteral("UNFAIR=1");
    h.Picker_ID = 9;
    h.Message = QStringLiteral("PO 4471");
    h.Bundles = 2;
    h.Total_Pieces = 41.5;
    h.CashFlag = true;
    h.OtherPricingLevel = 3;
    h.Delivery_Charge = true;
    h.Delivery_Amount = Currency::fromDouble(12.5);
    h.Other_Charge = true;
    h.Other_Amount = Currency::fromDouble(3.25);
    h.POS_Cash = 10.5;
    h.POS_Check = 20.25;
    h.POS_Credit = 30.75;
    h.POS_Other = 1.5;
    h.POS_House = 2.5;
    h.POS_ChangeDue = 0.75;
    h.eInvoice = 2;
    h.Delivery_ID = 1;
    h.ePick = true;
    return h;
}

TEST(OrderHeader, EveryFieldGoesInAndComesBackAndSaveRewritesTheRow)
{
    test::TestWorld w;
    OrderRepository repo(w.main());
    const OrderHeader h = fullHeader(5001);
    repo.create(h);
    // An empty optional is unequal to every header, so this one line checks both that the row
    // exists and that its fields match.
    EXPECT_EQ(repo.load(5001), h);
    EXPECT_EQ(repo.load(5002), std::nullopt);

    // Only two fields are set. The save must therefore also write the empty values over the old
    // ones; one that skipped defaults would leave the long memo behind.
    OrderHeader changed = OrderHeader{};
    changed.Order_Number = 5001;
    changed.C_Number = 9;
    repo.save(changed);
    EXPECT_EQ(repo.load(5001), changed);
    // Booleans are stored as the engine's Yes/No values.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Wand_Order FROM Order_Header")).toInt(), 0);
}

TEST(OrderHeader, DuplicateNumberAndMissingRowAreRefused)
{
    test::TestWorld w;
    OrderRepository repo(w.main());
    repo.create(fullHeader(7));
    const struct {
        const char* what;
        std::function<void()> step;
        int number;
    } cases[] = {{"second order 7", [&] { repo.create(fullHeader(7)); }, err::DuplicateKey},
                 {"save of order 8", [&] { repo.save(fullHeader(8)); }, err::NoCurrentRecord}};
    // A step that returns normally reaches ADD_FAILURE, which records the failure without
    // throwing. A step that throws skips it, and the error number tells the right refusal from
    // some other database error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.step();
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
    // One row is left: the second order 7 added nothing, and the save of order 8 did not turn into
    // an insert.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header")).toInt(), 1);
}

TEST(OrderHeader, UserStampsReadBackWithTheirTags)
{
    // A stamp packs a user number with its origin: 805 is 800 + 5 and 905 is 900 + 5. The field
    // picks the tag, so 905 reads as a remote order under TakenBy but as a batch pick list under
    // PickedBy. A stamp with no tag for its field comes back whole, as 1005 does.
    const struct {
        std::int32_t stamp;
        StampField field;
        UserStamp read;
    } cases[] = {
        {5, StampField::TakenBy, {5, {}}},
        {805, StampField::TakenBy, {5, QStringLiteral("WAND ORDER")}},
        {905, StampField::TakenBy, {5, QStringLiteral("REMOTE ORDER")}},
        {905, StampField::PickedBy, {5, QStringLiteral("BATCH PICKLIST")}},
        {805, StampField::PickedBy, {805, {}}}, // no handheld pick lists
        {812, StampField::CheckedBy, {12, QStringLiteral("BATCH WAND INVOICE")}},
        {912, StampField::CheckedBy, {12, QStringLiteral("BATCH INVOICE")}},
        {1005, StampField::TakenBy, {1005, {}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeUserStamp(c.stamp, c.field), c.read) << c.stamp;
    }
    // Encoding takes no field, only the origin, which adds 0, 800 or 900 to the user number.
    EXPECT_EQ(encodeUserStamp(5, StampOrigin::Screen), 5);
    EXPECT_EQ(encodeUserStamp(5, StampOrigin::Handheld), 805);
    EXPECT_EQ(encodeUserStamp(5, StampOrigin::RemoteOrBatch), 905);
}

TEST(OrderNumber, TakesTheNextNumberFromTheCounterFile)
{
    test::TestWorld w;
    writeCounter(w, common::Counter::Order, "1234   ");
    std::int32_t myOrderCounter = 0;
    // The file holds the last number used, so 1234 yields 1235. The new value goes back to the
    // file padded with blanks to the same seven characters.
    EXPECT_EQ(getOrderNumber(*w.session, myOrderCounter), 1235);
    EXPECT_EQ(myOrderCounter, 1235);
    EXPECT_EQ(counterBytes(w, common::Counter::Order), QByteArray("1235   "));
    EXPECT_TRUE(w.ui.messages().empty());

    OrderRepository repo(w.main());
    OrderHeader h;
    h.C_Number = 40;
    const auto made = createWithNextNumber(*w.session, repo, h, myOrderCounter);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Order_Number, 1236);
    EXPECT_EQ(repo.load(1236)->C_Number, 40);
}

TEST(OrderNumber, CancelInTheRetryBoxLeavesNoNumberAndNoHeader)
{
    test::TestWorld w;
    writeCounter(w, common::Counter::Order, "41     ");
    // While this lock is held, the counter file cannot be taken by the code under test, which ends
    // in the retry box answered below.
    auto held =
        files::ExclusiveLock::tryLockAsNamed(common::counterPath(w.dataFolder(), common::Counter::Order));
    ASSERT_TRUE(held);
    w.ui.answer(Answer::Cancel);

    // Starting at 17 instead of 0 shows that a cancelled attempt leaves the caller's counter
    // alone.
    std::int32_t myOrderCounter = 17;
    OrderRepository repo(w.main());
    EXPECT_EQ(createWithNextNumber(*w.session, repo, OrderHeader{}, myOrderCounter), std::nullopt);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error Assigning Order Number Retries=4"));
    EXPECT_EQ(myOrderCounter, 17);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Header")).toInt(), 0);

    // With the lock released the next number is 42, directly after the 41 in the file: the
    // cancelled attempt used none.
    held.reset();
    EXPECT_EQ(getOrderNumber(*w.session, myOrderCounter), 42);
}

TEST(OrderNumber, AHeaderThatCannotBeWrittenStillUsesUpItsNumber)
{
    test::TestWorld w;
    // Inserts into Order_Header fail only while the customer number is 666, so the same repository
    // can fail first and succeed afterwards.
    test::failWrites(w.main(), QStringLiteral("Order_Header"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.C_Number = 666"));
    std::int32_t myOrderCounter = 0;
    OrderRepository repo(w.main());
    OrderHeader h;
    h.C_Number = 666;
    EXPECT_THROW(createWithNextNumber(*w.session, repo, h, myOrderCounter), Error);
    // The number is taken before the insert and not given back when that throws. The next header
    // therefore gets 2, and number 1 stays a gap.
    EXPECT_EQ(myOrderCounter, 1);
    h.C_Number = 5;
    EXPECT_EQ(createWithNextNumber(*w.session, repo, h, myOrderCounter)->Order_Number, 2);
}

} // namespace
} // namespace kx::orders
