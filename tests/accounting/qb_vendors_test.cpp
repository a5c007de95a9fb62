/*
 * Checks how vendors are sent to QuickBooks, one request per vendor, and how the outcome is kept
 * in Vendor.QB_Name. The fixture gives each test its own database and a channel whose answers come
 * from a script, used up in the order queued. A test inserts vendors, queues answers, calls
 * addVendorsQB and compares the returned count with the requests, messages and names left behind.
 * A stored QB_Name is also what moves a vendor from the unassigned view to the assigned one.
 */
#include "accounting/qb_vendors.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

#include <QFile>

namespace kx::accounting
{
namespace
{

class QbVendorsTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    std::shared_ptr<test::ProcessorScript> script = std::make_shared<test::ProcessorScript>();
    // Declared after w and script because its initializer uses both, and members are built in the
    // order of declaration.
    QbChannel channel{w.ui, test::scriptedProcessors(script), addVendorsVariant()};

    void vendor(int number, const QVariant& name, const db::Row& more = {})
    {
        db::Row r{{QStringLiteral("Primary_Vendor"), number}, {QStringLiteral("V_Description"), name}};
        for (int i = 0; i < more.size(); ++i)
            r.set(more.names()[i], more.values()[i]);
        w.main().insert(QStringLiteral("Vendor"), r);
    }
    QVariant qbName(int number)
    {
        return w.main().scalar(QStringLiteral("SELECT QB_Name FROM Vendor WHERE Primary_Vendor = :n"),
                               {{QStringLiteral(":n"), number}});
    }
    QList<int> numbers(VendorView view)
    {
        QList<int> out;
        for (const db::Row& r : vendorsOfView(w.main(), view))
            out << r.value(QStringLiteral("Primary_Vendor")).toInt();
        return out;
    }
    static QString accepted() { return test::qbResponse(QStringLiteral("VendorAddRs"), "0", "Info"); }
};

TEST_F(QbVendorsTest, RequestOfOneVendorMatchesTheGoldenFile)
{
    // Covers the awkward values: padding spaces, a null V_Addr2 and an empty V_City. The name
    // stored after acceptance is the trimmed one.
    vendor(42, QStringLiteral(" Acme Foods "),
           {{QStringLiteral("V_Addr1"), QStringLiteral(" 12 Main St ")},
            {QStringLiteral("V_Addr2"), QVariant()},
            {QStringLiteral("V_City"), QStringLiteral("")},
            {QStringLiteral("V_State"), QStringLiteral("NY")},
            {QStringLiteral("V_Zip"), QStringLiteral("10001")}});
    script->answers.push_back(accepted());
    EXPECT_EQ(addVendorsQB(w.main(), w.ui, channel, {42}), 1);
    QFile golden(QStringLiteral(KX_ACCOUNTING_GOLDEN "vendor_add_42.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    ASSERT_EQ(script->requests.size(), 1);
    EXPECT_EQ(script->requests[0].toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
    EXPECT_EQ(qbName(42), QStringLiteral("Acme Foods"));
}

TEST_F(QbVendorsTest, OnlyAcceptedVendorsGetTheirQuickBooksName)
{
    vendor(1, QStringLiteral("Zeta"));
    vendor(2, QStringLiteral("Beta"));
    vendor(3, QStringLiteral("Alpha"));
    vendor(4, QVariant());
    // Three answers serve four vendors, since vendor 4 has no name and sends no request. In the
    // order 1, 2, 4, 3, Zeta is accepted, Beta is refused with 3100 and Alpha gets warning 530,
    // which still counts as added, so the result is 2.
    script->answers.push_back(accepted());
    script->answers.push_back(test::qbResponse(QStringLiteral("VendorAddRs"), "3100", "Error", "Exists"));
    script->answers.push_back(test::qbResponse(QStringLiteral("VendorAddRs"), "530", "Warning", "Changed"));

    // Taken in the order chosen, not the list's.
    EXPECT_EQ(addVendorsQB(w.main(), w.ui, channel, {1, 2, 4, 3}), 2);
    ASSERT_EQ(script->requests.size(), 3);
    EXPECT_TRUE(script->requests[0].contains(QStringLiteral("<Name>Zeta</Name>")));
    EXPECT_TRUE(script->requests[2].contains(QStringLiteral("<Name>Alpha</Name>")));
    EXPECT_EQ(qbName(1), QStringLiteral("Zeta"));
    EXPECT_TRUE(qbName(2).toString().isEmpty());
    EXPECT_EQ(qbName(3), QStringLiteral("Alpha"));
    QStringList titles;
    for (const auto& m : w.ui.messages())
        titles << m.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Error from QuickBooks"), QStringLiteral("Error"),
                                   QStringLiteral("Warning from QuickBooks")}));
    // The views sort by name with the null name first: vendor 4, then Alpha 3, Beta 2 and Zeta 1.
    // The refused and the nameless vendor stay unassigned.
    EXPECT_EQ(numbers(VendorView::Unassigned), (QList<int>{4, 2}));
    EXPECT_EQ(numbers(VendorView::Assigned), (QList<int>{3, 1}));
    EXPECT_EQ(numbers(VendorView::All), (QList<int>{4, 3, 2, 1}));
}

TEST_F(QbVendorsTest, UnreachableQuickBooksRefusesEveryVendor)
{
    vendor(1, QStringLiteral("Zeta"));
    vendor(2, QStringLiteral("Beta"));
    // One failure is queued per vendor, because a failed connection on the first does not end the
    // run.
    script->answers.push_back(Error(qbxml::err::NoConnection, QStringLiteral("QuickBooks is closed")));
    script->answers.push_back(Error(qbxml::err::NoConnection, QStringLiteral("QuickBooks is closed")));
    EXPECT_EQ(addVendorsQB(w.main(), w.ui, channel, {1, 2}), 0);
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[1].text, QStringLiteral("QuickBooks is closed"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(numbers(VendorView::Assigned), QList<int>{});
}

TEST_F(QbVendorsTest, AVendorQuickBooksTookWithoutAWordIsNamedWithoutGoingAgain)
{
    vendor(7, QStringLiteral("Acme Foods"));
    // With NoAnswer the outcome is unknown, so the vendor is neither counted nor named, and the
    // message gives the ticket under which the request went.
    script->answers.push_back(Error(qbxml::err::NoAnswer, QStringLiteral("No answer in time.")));
    EXPECT_EQ(addVendorsQB(w.main(), w.ui, channel, {7}), 0);
    EXPECT_TRUE(qbName(7).toString().isEmpty());
    ASSERT_EQ(script->tickets.size(), 1);
    EXPECT_TRUE(w.ui.messages().back().text.startsWith(
        QStringLiteral("Vendor 7 went to QuickBooks under ticket ") + script->tickets[0]));

    // Renamed since: QuickBooks holds the name that went.
    w.main().execute(QStringLiteral("UPDATE Vendor SET V_Description = 'Acme Foods Inc' WHERE Primary_Vendor = 7"));
    // The second call learns from the ticket's status that the vendor was accepted. The answer
    // queued below would serve a new request, and the request count staying at 1 shows that none
    // went out.
    script->statuses.push_back({qbxml::TicketState::Answered, accepted(), 0, QString()});
    script->answers.push_back(accepted());
    EXPECT_EQ(addVendorsQB(w.main(), w.ui, channel, {7}), 1);
    EXPECT_EQ(script->requests.size(), 1);
    EXPECT_EQ(qbName(7), QStringLiteral("Acme Foods"));
}

} // namespace
} // namespace kx::accounting
