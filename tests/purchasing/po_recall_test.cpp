#include "po_fixture.h"
#include "purchasing/po_recall.h"
#include "purchasing/po_receive.h"

#include <QProcess>

namespace kx
{
namespace
{

using namespace purchasing;

double field(test::POWorld& w, long po, long line, const char* name)
{
    return w.main()
        .scalar(QStringLiteral("SELECT %1 FROM PO_Detail WHERE PO_Number = :p AND Line_Number = :l")
                    .arg(QLatin1String(name)),
                {{QStringLiteral(":p"), qlonglong(po)}, {QStringLiteral(":l"), qlonglong(line)}})
        .toDouble();
}

std::vector<long> listed(const std::vector<RecallRow>& rows)
{
    std::vector<long> pos;
    for (const auto& r : rows)
        pos.push_back(r.PO_Number);
    return pos;
}

TEST(PORecall, TheListsHoldWhatEachModeRecallsAndPostedPOsInNeither)
{
    test::POWorld w;
    EXPECT_TRUE(recallList(w.main(), false, false).empty());
    test::addVendor(w.main(), 5, QStringLiteral("ZETA FOODS"));
    w.addPO(1001, poEntered, 5);
    w.addPO(1002, poReleased, 12);
    w.addPO(1003, poPosted, 12);
    w.addPO(1004, poReleased, 999); // its vendor is gone
    EXPECT_EQ(listed(recallList(w.main(), false, false)), (std::vector<long>{1001, 1002}));
    EXPECT_EQ(listed(recallList(w.main(), false, true)), (std::vector<long>{1002, 1001}));
    EXPECT_EQ(listed(recallList(w.main(), true, false)), (std::vector<long>{1002}));
    EXPECT_EQ(recallList(w.main(), false, false).front().Expr1, QStringLiteral("1001 : ZETA FOODS"));
}

TEST(PORecall, StatusAndBackOrderTexts)
{
    EXPECT_EQ(recallStatusText(poReleased), QStringLiteral("PO: Released"));
    EXPECT_EQ(recallStatusText(poPosted), QStringLiteral("PO: Posted"));
    EXPECT_EQ(recallStatusText(poEntered), QStringLiteral("PO: Entered"));
    EXPECT_EQ(backorderedText(1234), QStringLiteral("Backordered from: 1234"));
    EXPECT_TRUE(backorderedText(0).isEmpty());
}

TEST(PORecall, SetupPutsThePOOnScreen)
{
    test::POWorld w;
    w.addPO(1240, poReleased, 12, 1234);
    w.addLine(1240, 1, 100);
    w.addLine(1240, 7, 101);
    POScreenState state;
    EXPECT_EQ(recallOrderSetup(*w.session, state, 1240, 12), RecallOutcome::Loaded);
    EXPECT_TRUE(state.okFlag);
    EXPECT_TRUE(state.recallMode);
    EXPECT_EQ(state.currentOrder, 1240);
    EXPECT_EQ(state.POstatus, poReleased);
    EXPECT_EQ(state.strTransferPO, QStringLiteral("TRANSFER"));
    EXPECT_EQ(state.currentVendorBroker, QStringLiteral("ACME"));
    EXPECT_EQ(state.currentVendorQB, QStringLiteral(" "));
    EXPECT_EQ(state.lastLine, 7);
    ASSERT_TRUE(state.lock);
}

TEST(PORecall, APOAnotherWorkstationHoldsIsRefusedUntilItLetsGo)
{
    test::POWorld w;
    w.addPO(1240, poReleased);
    QProcess other;
    other.start(test::helperProgram(), {QStringLiteral("hold-record"), w.mainDbPath(),
                                        QStringLiteral("PO_Header"), QStringLiteral("1240")});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("ready"));
    POScreenState state;
    state.currentOrder = 99;
    EXPECT_EQ(recallOrderSetup(*w.session, state, 1240, 12), RecallOutcome::Failed);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Order Record Locked"));
    EXPECT_FALSE(w.ui.messages().back().text.isEmpty());
    EXPECT_EQ(state.currentOrder, 0);
    EXPECT_TRUE(state.noEdit);
    EXPECT_FALSE(state.okFlag);
    ASSERT_TRUE(test::killHolderOf(other, w.main(), QStringLiteral("PO_Header"), QStringLiteral("1240")));
    EXPECT_EQ(recallOrderSetup(*w.session, state, 1240, 12), RecallOutcome::Loaded);
    EXPECT_EQ(state.currentOrder, 1240);
    // Now this workstation holds it.
    EXPECT_EQ(test::otherWorkstationHolds(w, 1240), QByteArray("error 3260"));
}

TEST(PORecall, ConfirmationBoxesComeFromTheOptions)
{
    test::POWorld w;
    Settings& s = w.session->settings;
    s.poConfirmZeroReceived = true;
    s.poConfirmNoBoxUpc = true;
    const ConfirmBoxes b = confirmBoxesFromOptions(s);
    EXPECT_TRUE(b.zero);
    EXPECT_FALSE(b.box);
    EXPECT_TRUE(b.kase);
    EXPECT_TRUE(b.pack);
}

TEST(POReceive, ZeroingLeavesNegativeReceiptsAndReceiveAllCopiesOrdered)
{
    test::POWorld w;
    w.addPO(1240, poReleased);
    const double ordered[] = {5, 0, 2};
    const double recd[] = {5, 0, -2};
    for (long l = 1; l <= 3; ++l) {
        w.addLine(1240, l, 100 + l);
        w.setLine(1240, l, ordered[l - 1], recd[l - 1]);
    }
    zeroReceived(w.main(), 1240);
    EXPECT_EQ(field(w, 1240, 1, "Recd"), 0);
    EXPECT_EQ(field(w, 1240, 3, "Recd"), -2);
    receiveAll(w.main(), 1240, false);
    for (long l = 1; l <= 3; ++l)
        EXPECT_EQ(field(w, 1240, l, "Recd"), ordered[l - 1]);
    receiveAll(w.main(), 1240, true);
    for (long l = 1; l <= 3; ++l)
        EXPECT_EQ(field(w, 1240, l, "Recd"), 0);
}

TEST(POReceive, AFailureHalfwayChangesNoLine)
{
    test::POWorld w;
    w.addPO(1240, poReleased);
    for (long l = 1; l <= 3; ++l) {
        w.addLine(1240, l, 100 + l);
        w.setLine(1240, l, 4, 1);
    }
    test::failWrites(w.main(), QStringLiteral("PO_Detail"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Line_Number = 3"));
    EXPECT_THROW(receiveAll(w.main(), 1240, false), Error);
    for (long l = 1; l <= 3; ++l)
        EXPECT_EQ(field(w, 1240, l, "Recd"), 1);
}

TEST(POReceive, TheBoxesRoundToCentsAndAreCheckedInOrder)
{
    EXPECT_EQ(roundedBoxText(QStringLiteral("-3.456")), QStringLiteral("-3.46"));
    EXPECT_EQ(roundedBoxText(QStringLiteral("2.456")), QStringLiteral("2.46"));
    EXPECT_EQ(roundedBoxText(QStringLiteral("abc")), QStringLiteral("0"));
    const struct {
        LineChangeBoxes boxes;
        int box;
        const char* text;
    } cases[] = {
        {{"x", "x", "1", "1", "1", ""}, 5, "Invalid Data:  Quantity Ordered"},
        {{"x", "1", "x", "1", "1", ""}, 6, "Invalid Data:  Quantity Received"},
        {{"1", "1", "1", "x", "1", ""}, 7, "Invalid Data:  Received Damaged"},
        {{"x", "1", "1", "1", "abc", ""}, 8, "Invalid Data:  Received Short"},
        {{"x", "1", "1", "1", "1", ""}, 4, "Invalid Data:  Cost"},
    };
    for (const auto& c : cases) {
        const auto refused = checkLineChange(c.boxes);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->box, c.box);
        EXPECT_EQ(refused->text, QString::fromLatin1(c.text));
    }
    EXPECT_FALSE(checkLineChange({"1", "1", "1", "1", "1", ""}));
}

TEST(POReceive, ReceivingShortAsksForTheBackOrder)
{
    const struct {
        const char *recd, *damaged, *shortQty;
        bool asked;
        Answer answer;
        bool backorder;
    } cases[] = {{"8", "1", "0", true, Answer::Yes, true},
                 {"8", "1", "0", true, Answer::No, false},
                 {"12", "0", "0", false, Answer::No, false},
                 {"7", "0", "3", false, Answer::No, false}};
    for (const auto& c : cases) {
        test::POWorld w;
        w.addPO(1240, poReleased);
        w.addLine(1240, 1, 100);
        w.setLine(1240, 1, 10, 0);
        if (c.asked) w.ui.answer(c.answer);
        const auto before = w.ui.messages().size();
        ASSERT_TRUE(saveLineChange(w.ui, w.main(), 1240, 1, poReleased,
                                   {"-3.46", "10", c.recd, c.damaged, c.shortQty, "NOTE"}));
        EXPECT_EQ(w.ui.messages().size(), before + (c.asked ? 1 : 0)) << c.recd;
        if (c.asked) {
            EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Backorder this item ?"));
            EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Backorder"));
        }
        EXPECT_EQ(field(w, 1240, 1, "Backorder") != 0, c.backorder) << c.recd;
        EXPECT_EQ(field(w, 1240, 1, "Recd"), QString::fromLatin1(c.recd).toDouble());
        EXPECT_DOUBLE_EQ(field(w, 1240, 1, "Cost"), 3.46);
    }
}

TEST(POReceive, ChangeModeSetsTheOrderedQuantityOnly)
{
    test::POWorld w;
    w.addPO(1240, poEntered);
    w.addLine(1240, 1, 100);
    w.setLine(1240, 1, 10, 4);
    ASSERT_TRUE(saveLineChange(w.ui, w.main(), 1240, 1, poEntered, {"2", "0", "9", "9", "9", ""}));
    EXPECT_EQ(field(w, 1240, 1, "Quantity_Ordered"), 0);
    EXPECT_EQ(field(w, 1240, 1, "Recd"), 4);
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(POReceive, DeletingALineKeepsTheGap)
{
    test::POWorld w;
    w.addPO(1240, poEntered);
    for (long l = 1; l <= 3; ++l)
        w.addLine(1240, l, 100 + l);
    deletePOLine(w.main(), 1240, 2);
    EXPECT_EQ(w.count("PO_Detail"), 2);
    POScreenState state;
    ASSERT_EQ(recallOrderSetup(*w.session, state, 1240, 12), RecallOutcome::Loaded);
    EXPECT_EQ(state.lastLine + 1, 4);
}

} // namespace
} // namespace kx
