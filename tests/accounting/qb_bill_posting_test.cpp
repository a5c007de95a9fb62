#include "accounting/qb_bill_posting.h"
#include "accounting/qb_bills.h"
#include "accounting/qb_tickets.h"
#include "data/catalogue.h"
#include "support/qb_bills_fixture.h"
#include "support/qb_bridge.h"
#include "support/scripted_processor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace kx::accounting
{
namespace
{

class BillPostingTest : public test::QbBillsFixture
{
protected:
    std::shared_ptr<test::ProcessorScript> script = std::make_shared<test::ProcessorScript>();
    QbChannel channel{w.ui, test::scriptedProcessors(script), billPostingVariant()};

    void SetUp() override
    {
        account("GL_Group1 = 1 AND GL_Group2 = 5", QStringLiteral(" Purchases:Grocery "));
        account("GL_Group1 = 3 AND GL_Group2 = 5", QStringLiteral("Purchases:Tobacco"));
        account("GL_Code = 9000094", QStringLiteral("Freight In"));
        account("GL_Code = 9000150", QStringLiteral("Discounts Taken"));
    }
    void account(const char* where, const QString& name)
    {
        w.main().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = :a WHERE ") +
                             QLatin1String(where),
                         {{QStringLiteral(":a"), name}});
    }
    BillPostingRun post(const QList<std::int32_t>& selection)
    {
        return postBillsQB(w.main(), bills, w.ui, channel, billAccounts(w.main()), selection, today);
    }
    QString request(const db::Row& more)
    {
        db::Row bill = billRow(1, more);
        return QbChannel::buildRequest(
            {{}, [&](common::XMLBuilder& xml) { CreateBillAddRq(xml, bill, billAccounts(w.main())); }, {}});
    }
    static QString accepted(const char* element = "BillAddRs")
    {
        return test::qbResponse(QString::fromLatin1(element), "0", "Info");
    }
    // The states of the tickets recorded for the bill, in alphabetical order.
    QStringList ticketStates(std::int32_t reference)
    {
        QStringList states;
        for (const db::Row& r : w.main().rows(QStringLiteral("SELECT Ticket_State FROM QB_Tickets WHERE "
                                                             "Work_Kind = 'Bill' AND Work_Key = :k "
                                                             "ORDER BY Ticket_State"),
                                              {{QStringLiteral(":k"), QString::number(reference)}}))
            states << r.value(QStringLiteral("Ticket_State")).toString();
        return states;
    }
    QString exchangeFolder()
    {
        const QString folder = w.dataFolder() + QStringLiteral("QuickBooks/");
        QDir().mkpath(folder);
        return folder;
    }
    const QDate today{2024, 3, 20};
};

TEST_F(BillPostingTest, RequestOfABillMatchesTheGoldenFile)
{
    addBill(58, {{QStringLiteral("Purchases01"), 100.0},
                 {QStringLiteral("FreightCharge"), 5.0},
                 {QStringLiteral("Discounts"), -2.5},
                 {QStringLiteral("Invoice_Total"), 102.5}});
    order(58);
    script->answers.push_back(accepted());
    EXPECT_EQ(post({58}).posted, 1);
    QFile golden(QStringLiteral(KX_ACCOUNTING_GOLDEN "bill_add_58.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    ASSERT_EQ(script->requests.size(), 1);
    EXPECT_EQ(script->requests[0].toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
    EXPECT_NE(billValue(58, "QB_Posted").toInt(), 0);
    EXPECT_EQ(value::toDate(billValue(58, "Posting_Date")), today);
    EXPECT_EQ(orderReference("PO_Header", 1058), 58);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1058), 58);
}

TEST_F(BillPostingTest, SignAndAmountsOfTheLines)
{
    const struct {
        const char* what;
        db::Row bill;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"credit",
         {{QStringLiteral("Purchases03"), -120.0},
          {QStringLiteral("FreightCharge"), -5.0},
          {QStringLiteral("Invoice_Total"), -125.0}},
         {QStringLiteral("<VendorCreditAddRq requestID=\"1\" >"), QStringLiteral("<VendorCreditAdd>"),
          QStringLiteral("<FullName>Purchases:Tobacco</FullName>\r\n"
                         "                    </AccountRef>\r\n"
                         "                    <Amount>120.00</Amount>"),
          QStringLiteral("<FullName>Freight In</FullName>\r\n"
                         "                    </AccountRef>\r\n"
                         "                    <Amount>5.00</Amount>")},
         {QStringLiteral("DueDate"), QStringLiteral("BillAdd")}},
        {"total 0 is a bill",
         {{QStringLiteral("Invoice_Total"), 0.0}},
         {QStringLiteral("<BillAddRq requestID=\"1\" >"), QStringLiteral("<DueDate>2024-04-04</DueDate>")},
         {QStringLiteral("ExpenseLineAdd")}},
        {"total empty is a bill",
         {{QStringLiteral("Invoice_Total"), QVariant()}},
         {QStringLiteral("<BillAddRq requestID=\"1\" >"), QStringLiteral("<DueDate>2024-04-04</DueDate>")},
         {}},
        {"cents",
         {{QStringLiteral("Purchases01"), 0.07}, {QStringLiteral("Invoice_Total"), 0.07}},
         {QStringLiteral("<Amount>.07</Amount>")},
         {}},
        {"credit turns every sign",
         {{QStringLiteral("Purchases01"), -1234.56},
          {QStringLiteral("OtherCharge"), 3.0},
          {QStringLiteral("Invoice_Total"), -1231.56}},
         {QStringLiteral("<Amount>1234.56</Amount>"), QStringLiteral("<Amount>-3.00</Amount>")},
         {}},
        {"special account trimmed",
         {{QStringLiteral("Special_GL_Amount"), 12.5},
          {QStringLiteral("Special_GL_Account"), QStringLiteral(" Stamps ")},
          {QStringLiteral("Invoice_Total"), 12.5}},
         {QStringLiteral("<FullName>Stamps</FullName>"), QStringLiteral("<Amount>12.50</Amount>")},
         {}},
        {"escaped text",
         {{QStringLiteral("QB_VendorName"), QStringLiteral("Bob's & Sons")}},
         {QStringLiteral("<FullName>Bob&apos;s &amp; Sons</FullName>")},
         {}},
    };
    for (const auto& c : cases) {
        const QString text = request(c.bill);
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << c.what << " lacks " << p.toStdString() << "\n"
                                          << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.what << " has " << a.toStdString();
    }
}

TEST_F(BillPostingTest, BillsThatCannotBeBuiltAreToldAndStayPending)
{
    const char* const missing[] = {"QB_VendorName", "QB_InvoiceNumber", "QB_InvoiceDate", "QB_DueDate",
                                   "Purchases05"};
    std::int32_t reference = 10;
    QList<std::int32_t> selection;
    for (const char* field : missing) {
        addBill(++reference, {{QString::fromLatin1(field), QVariant()}});
        selection << reference;
    }
    addBill(++reference,
            {{QStringLiteral("Special_GL_Amount"), 1.0}, {QStringLiteral("Special_GL_Account"), QVariant()}});
    selection << reference;
    // A credit carries no due date, so it needs none.
    addBill(++reference,
            {{QStringLiteral("QB_DueDate"), QVariant()}, {QStringLiteral("Invoice_Total"), -1.0}});
    selection << reference;
    script->answers.push_back(accepted("VendorCreditAddRs"));
    EXPECT_EQ(post(selection).posted, 1);
    EXPECT_EQ(script->requests.size(), 1);
    ASSERT_EQ(w.ui.messages().size(), 6u);
    for (const auto& m : w.ui.messages())
        EXPECT_EQ(m.title, QStringLiteral("Error"));
    EXPECT_EQ(billValue(11, "QB_Posted").toInt(), 0);
}

TEST_F(BillPostingTest, OnlyBillsQuickBooksTookAreMarked)
{
    for (std::int32_t r = 1; r <= 6; ++r)
        addBill(r);
    order(1);
    order(2);
    order(3, /*onlyPosted=*/true);
    setBill(4, {{QStringLiteral("QB_Posted"), -1}});
    setBill(5, {{QStringLiteral("QB_Posted"), QVariant()}});
    script->answers.push_back(accepted());
    script->answers.push_back(test::qbResponse(QStringLiteral("BillAddRs"), "3180", "Error", "Refused"));
    script->answers.push_back(accepted());
    // Said to be taken, but with no word of the bill: not taken.
    script->answers.push_back(test::qbResponse(QStringLiteral("VendorAddRs"), "0", "Info"));

    const BillPostingRun run = post({1, 4, 2, 5, 3, 6});
    EXPECT_EQ(run.posted, 2);
    EXPECT_FALSE(run.stoppedAt);
    ASSERT_EQ(script->requests.size(), 4); // the posted bill and the one without a flag are passed over
    EXPECT_TRUE(script->requests[1].contains(QStringLiteral("<RefNumber>INV-2</RefNumber>")));
    const int pending[] = {2, 5, 6};
    for (const int r : pending)
        EXPECT_TRUE(billValue(r, "QB_Posted").isNull() || billValue(r, "QB_Posted").toInt() == 0) << r;
    EXPECT_EQ(orderReference("PO_Header", 1001), 1);
    EXPECT_EQ(orderReference("PO_Header", 1002), 0);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1002), 0);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1003), 3);
    EXPECT_EQ(value::toDate(billValue(3, "Posting_Date")), today);
    EXPECT_TRUE(billValue(2, "Posting_Date").isNull());
}

TEST_F(BillPostingTest, TheViewsCancelSkipsTheBill)
{
    addBill(1);
    addBill(2);
    int shown = 0;
    channel.setView([&shown](const QString&) { return ++shown != 1; });
    script->answers.push_back(accepted());
    EXPECT_EQ(post({1, 2}).posted, 1);
    ASSERT_EQ(script->requests.size(), 1);
    EXPECT_TRUE(script->requests[0].contains(QStringLiteral("INV-2")));
    EXPECT_EQ(billValue(1, "QB_Posted").toInt(), 0);
}

TEST_F(BillPostingTest, MarksThatCannotBeWrittenStopTheRunNamingTheBill)
{
    addBill(7);
    addBill(8);
    order(7);
    w.main().execute(QStringLiteral("DROP TABLE PO_Header_Updated"));
    script->answers.push_back(accepted());
    const BillPostingRun run = post({7, 8});
    EXPECT_EQ(run.posted, 0);
    EXPECT_EQ(run.stoppedAt, 7);
    EXPECT_EQ(script->requests.size(), 1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].text.startsWith(QStringLiteral("QB Bill 7 went to QuickBooks")));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("QB INVOICE POST"));
    // Neither the order's reference nor the bill's mark alone.
    EXPECT_EQ(orderReference("PO_Header", 1007), 0);
    EXPECT_EQ(billValue(7, "QB_Posted").toInt(), 0);
}

TEST_F(BillPostingTest, MarksWaitingForTheBillsFileAreTakenBeforeTheNextRunSends)
{
    if (w.main().onServer()) GTEST_SKIP() << "a server writes the marks inside the run's transaction";
    addBill(9);
    order(9);
    // The bills file refuses the marks after the orders' half has committed (another workstation
    // holding it, or a stop there): the bill still reads as pending in the bills file.
    db::setOutboxSeam([](const QString& target) {
        if (target.endsWith(qbBillsFileName(), Qt::CaseInsensitive))
            throw Error(err::DatabaseGeneric, QStringLiteral("file busy"));
    });
    script->answers.push_back(accepted());
    EXPECT_EQ(post({9}).stoppedAt, 9);
    db::setOutboxSeam({});
    EXPECT_EQ(billValue(9, "QB_Posted").toInt(), 0);

    // Chosen again from the list: it went to QuickBooks once and must not go a second time.
    script->answers.push_back(accepted());
    EXPECT_EQ(post({9}).posted, 0);
    EXPECT_EQ(script->requests.size(), 1);
    EXPECT_NE(billValue(9, "QB_Posted").toInt(), 0);
    EXPECT_EQ(orderReference("PO_Header", 1009), 9);
}

TEST_F(BillPostingTest, MarksAnotherWorkstationLeftDuringTheRunAreTakenBeforeTheirBill)
{
    if (w.main().onServer()) GTEST_SKIP() << "a server writes the marks inside the run's transaction";
    addBill(8);
    addBill(9);
    // While bill 8 is on its way, another workstation's run has committed bill 9's marks on the main
    // database, and their way into the bills file is still ahead.
    bool written = false;
    channel.setView([&](const QString&) {
        if (!written) {
            written = true;
            db::Transaction tx(w.main());
            w.main().sideUpdate(bills, qbInvoicesTable(), {{QStringLiteral("QB_Reference"), 9}},
                                {{QStringLiteral("QB_Posted"), -1}});
            tx.commit();
        }
        return true;
    });
    script->answers.push_back(test::qbResponse(QStringLiteral("BillAddRs"), "3180", "Error", "Refused"));
    script->answers.push_back(accepted());
    EXPECT_EQ(post({8, 9}).posted, 0);
    EXPECT_EQ(script->requests.size(), 1);
    EXPECT_NE(billValue(9, "QB_Posted").toInt(), 0);
}

TEST_F(BillPostingTest, KilledBetweenTheOrdersAndTheBillsFileTheMarksAreWholeAtTheNextOpen)
{
    addBill(21, {{QStringLiteral("Posting_Date"), QDate(2024, 3, 1)}});
    order(21);
    const auto killedAt = [&](const char* step) {
        w.session->closeMainDb();
        QProcess child;
        child.start(test::helperProgram(), {QStringLiteral("bill-marks"), w.dataFolder(),
                                            QStringLiteral("21"), QString::fromLatin1(step)});
        ASSERT_TRUE(child.waitForReadyRead(30000));
        const QByteArray said = child.readLine().trimmed();
        // On a server the marks go in the run's own transaction: nothing waits in between.
        EXPECT_EQ(said, test::onServer() ? QByteArray("done") : QByteArray("side"));
        child.kill();
        child.waitForFinished();
        // The next start of the program opens the main database first.
        w.restart().mainDb();
    };
    killedAt("post");
    EXPECT_NE(billValue(21, "QB_Posted").toInt(), 0);
    EXPECT_EQ(value::toDate(billValue(21, "Posting_Date")), QDate::currentDate());
    EXPECT_EQ(orderReference("PO_Header", 1021), 21);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1021), 21);
    EXPECT_EQ(post({21}).posted, 0);
    EXPECT_TRUE(script->requests.isEmpty());

    killedAt("reset");
    EXPECT_EQ(billValue(21, "QB_Posted").toInt(), 0);
    EXPECT_EQ(value::toDate(billValue(21, "Posting_Date")), QDate::currentDate());
    EXPECT_EQ(orderReference("PO_Header", 1021), 0);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1021), 0);
}

TEST_F(BillPostingTest, ABillAnotherWorkstationIsPostingIsLeftToIt)
{
    addBill(31);
    addBill(32);
    QProcess other;
    other.start(test::helperProgram(),
                {QStringLiteral("hold-record"), w.mainDbPath(), qbInvoicesTable(), QStringLiteral("31")});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("ready"));
    script->answers.push_back(accepted());
    EXPECT_EQ(post({31, 32}).posted, 1);
    ASSERT_EQ(script->requests.size(), 1);
    EXPECT_TRUE(script->requests[0].contains(QStringLiteral("INV-32")));
    EXPECT_EQ(billValue(31, "QB_Posted").toInt(), 0);
    ASSERT_TRUE(test::killHolderOf(other, w.main(), qbInvoicesTable(), QStringLiteral("31")));
    script->answers.push_back(accepted());
    EXPECT_EQ(post({31}).posted, 1);
}

TEST_F(BillPostingTest, ABillWhoseAnswerWasLostIsSettledByItsTicketBeforeItGoesAgain)
{
    using qbxml::TicketState;
    const struct {
        const char* what;
        qbxml::TicketStatus status;
        bool sentAgain;   // a second request goes to QuickBooks
        bool sameTicket;  // ... under the first one's ticket
        QStringList states;
    } cases[] = {
        {"taken", {TicketState::Answered, accepted(), 0, {}}, false, false, {"answered"}},
        {"never taken", {TicketState::NotTaken, {}, 0, {}}, true, true, {"answered"}},
        {"refused", {TicketState::Answered, test::qbResponse("BillAddRs", "3180", "Error", "No"), 0, {}},
         true, false, {"answered", "failed"}},
        {"failed", {TicketState::Failed, {}, -2147220458, QStringLiteral("QuickBooks is not running")},
         true, false, {"answered", "failed"}},
        {"untold", {TicketState::Untold, {}, 0, QStringLiteral("The bridge is away.")}, false, false,
         {"sent"}},
    };
    std::int32_t reference = 40;
    for (const auto& c : cases) {
        addBill(++reference);
        order(reference);
        script->requests.clear();
        script->tickets.clear();
        script->asked.clear();
        w.ui.clear();
        // The first try times out: whether QuickBooks took the bill is not known.
        script->answers.push_back(Error(qbxml::err::NoAnswer, QStringLiteral("No answer in time.")));
        EXPECT_EQ(post({reference}).posted, 0) << c.what;
        ASSERT_EQ(w.ui.messages().size(), 2u) << c.what;
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No answer in time."));
        const QString first = script->tickets.value(0);
        EXPECT_TRUE(w.ui.messages()[1].text.startsWith(
            QStringLiteral("QB Bill %1 went to QuickBooks under ticket %2 of ").arg(reference).arg(first)))
            << w.ui.messages()[1].text.toStdString();
        EXPECT_EQ(ticketStates(reference), QStringList{QStringLiteral("sent")}) << c.what;

        w.ui.clear();
        script->statuses.push_back(c.status);
        if (c.sentAgain) script->answers.push_back(accepted());
        const bool posts = c.status.state != TicketState::Untold;
        EXPECT_EQ(post({reference}).posted, posts ? 1 : 0) << c.what;
        EXPECT_EQ(script->asked, QStringList{first}) << c.what;
        ASSERT_EQ(script->requests.size(), c.sentAgain ? 2 : 1) << c.what;
        if (c.sentAgain) {
            EXPECT_EQ(script->tickets[1] == first, c.sameTicket) << c.what;
        }
        EXPECT_EQ(billValue(reference, "QB_Posted").toInt() != 0, posts) << c.what;
        EXPECT_EQ(orderReference("PO_Header", 1000 + reference), posts ? reference : 0) << c.what;
        EXPECT_EQ(ticketStates(reference), c.states) << c.what;
        if (!posts) {
            EXPECT_TRUE(w.ui.messages().back().text.contains(first + QStringLiteral(" of "))) << c.what;
        }
    }
}

TEST_F(BillPostingTest, AnAnswerAfterTheTimeOutPostsTheBillWithoutSendingItAgain)
{
    addBill(51);
    order(51);
    const QString folder = exchangeFolder();
    test::FolderBridge bridge(folder, [](const QString&) { return accepted(); }, 1500);
    QbChannel slow(w.ui, folderProcessors({folder, 1}), billPostingVariant());
    EXPECT_EQ(postBillsQB(w.main(), bills, w.ui, slow, billAccounts(w.main()), {51}, today).posted, 0);
    EXPECT_EQ(w.ui.messages().front().text, QStringLiteral("QuickBooks did not answer within 1 seconds."));
    EXPECT_TRUE(w.ui.messages().back().text.startsWith(QStringLiteral("QB Bill 51 went to QuickBooks under")));
    EXPECT_EQ(billValue(51, "QB_Posted").toInt(), 0);
    // QuickBooks took it; the bridge's answer lands after this side stopped waiting.
    for (int i = 0; i < 300 && QDir(folder).entryList({QStringLiteral("*.rsp.xml")}).isEmpty(); ++i)
        QThread::msleep(10);

    EXPECT_EQ(postBillsQB(w.main(), bills, w.ui, slow, billAccounts(w.main()), {51}, today).posted, 1);
    EXPECT_EQ(bridge.passed(), 1);
    EXPECT_NE(billValue(51, "QB_Posted").toInt(), 0);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1051), 51);
    EXPECT_EQ(ticketStates(51), QStringList{QStringLiteral("answered")});
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(BillPostingTest, KilledAfterQuickBooksTookTheBillTheRerunSendsNothing)
{
    addBill(61);
    order(61);
    const QString folder = exchangeFolder();
    test::FolderBridge bridge(folder, [](const QString&) { return accepted(); });
    w.session->closeMainDb();
    QProcess child;
    child.start(test::helperProgram(),
                {QStringLiteral("qb-bill-answered"), w.dataFolder(), QStringLiteral("61")});
    ASSERT_TRUE(child.waitForReadyRead(30000));
    EXPECT_EQ(child.readLine().trimmed(), QByteArray("answered"));
    child.kill();
    child.waitForFinished();
    w.restart().mainDb();
    EXPECT_EQ(billValue(61, "QB_Posted").toInt(), 0);
    EXPECT_EQ(ticketStates(61), QStringList{QStringLiteral("sent")});

    QbChannel rerun(w.ui, folderProcessors({folder, 10}), billPostingVariant());
    EXPECT_EQ(postBillsQB(w.main(), bills, w.ui, rerun, billAccounts(w.main()), {61}, today).posted, 1);
    EXPECT_EQ(bridge.passed(), 1);
    EXPECT_NE(billValue(61, "QB_Posted").toInt(), 0);
    EXPECT_EQ(orderReference("PO_Header", 1061), 61);
    EXPECT_EQ(ticketStates(61), QStringList{QStringLiteral("answered")});
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(BillPostingTest, ResetReturnsBillsAndOrdersTogether)
{
    for (std::int32_t r = 1; r <= 2; ++r) {
        addBill(r, {{QStringLiteral("QB_Posted"), -1}, {QStringLiteral("Posting_Date"), QDate(2024, 3, 1)}});
        order(r);
        w.main().execute(QStringLiteral("UPDATE PO_Header SET QB_Reference = :r WHERE PO_Number = :p"),
                         {{QStringLiteral(":r"), r}, {QStringLiteral(":p"), 1000 + r}});
        w.main().execute(
            QStringLiteral("UPDATE PO_Header_Updated SET QB_Reference = :r WHERE PO_Number = :p"),
            {{QStringLiteral(":r"), r}, {QStringLiteral(":p"), 1000 + r}});
    }
    EXPECT_EQ(resetBills(w.main(), bills, {2}), 1);
    EXPECT_EQ(billValue(2, "QB_Posted").toInt(), 0);
    EXPECT_EQ(value::toDate(billValue(2, "Posting_Date")), QDate(2024, 3, 1));
    EXPECT_EQ(billValue(2, "QB_Reference").toInt(), 2);
    EXPECT_EQ(orderReference("PO_Header", 1002), 0);
    EXPECT_EQ(orderReference("PO_Header_Updated", 1002), 0);
    EXPECT_NE(billValue(1, "QB_Posted").toInt(), 0);
    EXPECT_EQ(orderReference("PO_Header", 1001), 1);

    // One transaction: a failure on the way changes nothing.
    w.main().execute(QStringLiteral("DROP TABLE PO_Header_Updated"));
    EXPECT_THROW(resetBills(w.main(), bills, {1}), Error);
    EXPECT_NE(billValue(1, "QB_Posted").toInt(), 0);
    EXPECT_EQ(orderReference("PO_Header", 1001), 1);
}

TEST_F(BillPostingTest, ViewsAndSortsOfTheList)
{
    addBill(1, {{QStringLiteral("QB_VendorName"), QStringLiteral("Zeta")},
                {QStringLiteral("QB_InvoiceDate"), QDate(2024, 1, 3)},
                {QStringLiteral("Entry_Date"), QDate(2024, 2, 1)}});
    addBill(2, {{QStringLiteral("QB_VendorName"), QStringLiteral("Alpha")},
                {QStringLiteral("QB_InvoiceDate"), QDate(2024, 1, 2)},
                {QStringLiteral("Entry_Date"), QDate(2024, 2, 3)}});
    addBill(3, {{QStringLiteral("QB_VendorName"), QStringLiteral("Mid")},
                {QStringLiteral("QB_InvoiceDate"), QDate(2024, 1, 1)},
                {QStringLiteral("Entry_Date"), QDate(2024, 2, 2)},
                {QStringLiteral("QB_Posted"), -1}});
    addBill(4, {{QStringLiteral("QB_Posted"), QVariant()}});
    const struct {
        BillView view;
        BillSort sort;
        QList<int> references;
    } cases[] = {
        {BillView::Pending, BillSort::EntryDate, {1, 2}},
        {BillView::Pending, BillSort::Vendor, {2, 1}},
        {BillView::Posted, BillSort::EntryDate, {3}},
        {BillView::All, BillSort::InvoiceDate, {3, 2, 1, 4}},
        {BillView::All, BillSort::EntryDate, {1, 3, 2, 4}},
    };
    auto b = db::Database::open(bills);
    for (const auto& c : cases) {
        QList<int> got;
        for (const db::Row& r : billsOfView(*b, c.view, c.sort))
            got << r.value(QStringLiteral("QB_Reference")).toInt();
        EXPECT_EQ(got, c.references) << int(c.view) << int(c.sort);
    }
}

TEST_F(BillPostingTest, AccountSlotsComeFromTheSummaryTable)
{
    account("GL_Code = 9000095", QStringLiteral("Other"));
    account("GL_Code = 9000149", QStringLiteral("Other 2"));
    account("GL_Code = 9000151", QStringLiteral("Prepaid"));
    account("GL_Code = 9000093", QStringLiteral("Receivable")); // not a purchase-order charge
    const BillAccounts a = billAccounts(w.main());
    EXPECT_EQ(a.slot[1], QStringLiteral("Purchases:Grocery"));
    EXPECT_EQ(a.slot[3], QStringLiteral("Purchases:Tobacco"));
    EXPECT_TRUE(a.slot[2].isEmpty());
    const QStringList charges{a.slot[13], a.slot[14], a.slot[15], a.slot[16], a.slot[17]};
    EXPECT_EQ(charges,
              (QStringList{QStringLiteral("Freight In"), QStringLiteral("Other"), QStringLiteral("Other 2"),
                           QStringLiteral("Discounts Taken"), QStringLiteral("Prepaid")}));
    EXPECT_TRUE(a.slot[0].isEmpty());
    EXPECT_TRUE(a.slot[18].isEmpty());
}

} // namespace
} // namespace kx::accounting
