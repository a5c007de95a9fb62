/*
 * Follows a QuickBooks bill for a purchase order from the first refusal to its saved row and the
 * later comparison with the order. Order lines are summed by category, the form is checked and
 * totalled, and billRow and saveBill then write it to a bills database kept apart from the main
 * one. The comparison reads both databases and writes the order's amounts back into the bills.
 * Further tests cover how that database is made, how its counter is restored and whether two
 * processes can draw the same reference. Categories count from 1 in the totals but from 0 in the
 * form and the captions.
 */
#include "accounting/qb_bill_compare.h"
#include "accounting/qb_bill_entry.h"
#include "accounting/bills_fixture.h"
#include "accounting/qb_bills.h"
#include "admin/installation_secrets.h"
#include "app/counter_check.h"
#include "app/menu_state.h"
#include "app/workstation_init.h"
#include "common/counters.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QProcess>
#include <QTemporaryDir>
#include <set>

namespace kx::accounting
{
namespace
{

using BillEntryTest = test::BillsWorld;

TEST_F(BillEntryTest, RefusalsComeInTheirOrder)
{
    // Several rows break more than one rule to show which comes first. Status 0 with a blank name
    // and reference 7 gets the status text; status 3 with no name and reference 7 gets the name
    // text. Status 1 and 3 both pass, and a null refusal means the bill is allowed.
    const struct {
        int status;
        const char* qbName;
        int reference;
        const char* refusal;
    } cases[] = {{0, "Acme", 0, "PO must be 'released' and 'received' to create QB Invoice."},
                 {0, " ", 7, "PO must be 'released' and 'received' to create QB Invoice."},
                 {1, " ", 0, "'QB Name' Has Not Been Assigned For The Current Vendor."},
                 {3, "", 7, "'QB Name' Has Not Been Assigned For The Current Vendor."},
                 {1, "Acme", 7, "QB Invoice for this PO has already been posted."},
                 {1, "Acme", 0, nullptr},
                 {3, "Acme", 0, nullptr}};
    for (const auto& c : cases) {
        const auto refusal = billRefusal(c.status, QString::fromLatin1(c.qbName), c.reference);
        if (c.refusal)
            EXPECT_EQ(refusal, QString::fromLatin1(c.refusal)) << c.status << c.qbName << c.reference;
        else
            EXPECT_FALSE(refusal) << c.status;
    }
}

TEST_F(BillEntryTest, LinesCountByCategoryAndTaxStampsApart)
{
    // Of these items just the second is counted apart: it has 99 together with an account name.
    // The third has 99 but a blank account, and the fourth has an account but 12, so both stay in
    // category 5.
    item(1, 3);
    item(2, 5, 99, QStringLiteral(" Purchases:Stamps "));
    item(3, 5, 99, QStringLiteral(" "));
    item(4, 5, 12, QStringLiteral("Purchases:Other"));
    // The last three numbers of a line are multiplied: 5 x 2.10 x 12 gives 126.00 for category 3.
    // Category 5 gets 7 + 2 = 9.00 and the stamps 45.00.
    const auto r = categoryTotals(w.main(), {{1, 5, 2.10, 12}, {2, 1, 45, 1}, {3, 1, 7, 1}, {4, 2, 1, 1}});
    ASSERT_FALSE(r.refusal);
    EXPECT_NEAR(r.totals.purchases[3], 126.00, 1e-9);
    EXPECT_NEAR(r.totals.purchases[5], 9.00, 1e-9);
    EXPECT_NEAR(r.totals.special, 45.00, 1e-9);
    // The account was entered with spaces around it and comes back trimmed.
    EXPECT_EQ(r.totals.specialAccount, QStringLiteral("Purchases:Stamps"));
    // Only the lines listed count (the screen showing only confirmed lines hands only those).
    EXPECT_NEAR(categoryTotals(w.main(), {{1, 1, 1, 1}}).totals.purchases[3], 1.0, 1e-9);
}

TEST_F(BillEntryTest, ALineThatCannotBePlacedRefusesTheBillNamingItsItem)
{
    // Categories run from 1 to 12, so 0 and 13 lie just outside at either end, and item 77 does
    // not exist at all. One such line refuses the whole bill, even next to a good one.
    item(1, 3);
    item(2, 0);
    item(3, 13);
    for (int missing : {2, 3, 77}) {
        const auto r = categoryTotals(w.main(), {{1, 1, 1, 1}, {missing, 1, 1, 1}});
        ASSERT_TRUE(r.refusal) << missing;
        // The space after the number belongs to the check: without it, item 2 would also match a
        // text about item 20.
        EXPECT_TRUE(r.refusal->startsWith(QStringLiteral("Item %1 ").arg(missing)))
            << r.refusal->toStdString();
    }
}

TEST_F(BillEntryTest, CaptionsGoByCategoryNumber)
{
    w.main().execute(QStringLiteral("DELETE FROM Sales_Categories"));
    // Inserted out of order so that captions have to be placed by category number and not by row.
    // Category 3 has no row and keeps its bare number.
    for (int c : {12, 2, 1})
        w.main().insert(QStringLiteral("Sales_Categories"),
                        {{QStringLiteral("Sales_Category"), c},
                         {QStringLiteral("Category_Desc"), QStringLiteral("CAT%1").arg(c)}});
    const auto captions = categoryCaptions(w.main());
    EXPECT_EQ(captions[0], QStringLiteral("01: CAT1"));
    EXPECT_EQ(captions[1], QStringLiteral("02: CAT2"));
    EXPECT_EQ(captions[2], QStringLiteral("03: "));
    EXPECT_EQ(captions[11], QStringLiteral("12: CAT12"));
}

TEST_F(BillEntryTest, TotalRoundsToCentsAndTakesTheDiscountOff)
{
    // Each case starts from the 100.00 that form() puts in the first box. A sum of 100.006 rounds
    // up to 100.01 and 100.004 down to 100.00, and a discount typed as 10.00 is taken off.
    const struct {
        const char* second;
        const char* discount;
        const char* freight;
        double total;
    } cases[] = {{"0.006", "0", "0", 100.01},
                 {"0.004", "0", "0", 100.00},
                 {"0", "10.00", "0", 90.00},
                 {"0", "0", "abc", 100.00}};
    for (const auto& c : cases) {
        BillForm f = form();
        f.catCost[1] = QString::fromLatin1(c.second);
        f.discount = QString::fromLatin1(c.discount);
        f.freight = QString::fromLatin1(c.freight);
        EXPECT_DOUBLE_EQ(billTotal(f), c.total) << c.second << c.discount << c.freight;
        // billTotal changes the form it is given: a freight that is no number counts as zero and
        // is replaced by 0 in the box.
        if (QString::fromLatin1(c.freight) == QLatin1String("abc")) {
            EXPECT_EQ(f.freight, QStringLiteral("0"));
        }
    }
}

TEST_F(BillEntryTest, ChecksStopAtTheFirstBadBox)
{
    BillForm f = form();
    // These defaults come from form() and the other tests build on them.
    EXPECT_EQ(f.catCost[0], QStringLiteral("100.00"));
    EXPECT_EQ(f.invoiceNumber, QStringLiteral("INV-9"));
    EXPECT_EQ(f.invoiceDate, QStringLiteral("12/01/2026"));
    // A blank category box is filled with .00 and passes, but an empty freight is refused. The
    // check therefore also writes to the form.
    f.catCost[4] = QStringLiteral(" ");
    f.freight.clear();
    auto failure = checkBillForm(f);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QStringLiteral("Invalid Freight Entry"));
    EXPECT_EQ(failure->title, QStringLiteral("Non Numeric Data"));
    EXPECT_EQ(f.catCost[4], QStringLiteral(".00"));
    // With the freight put right, the check gets as far as the dates and stops at the next bad
    // box. It reports one failure at a time.
    f.freight = QStringLiteral("5");
    f.dueDate = QStringLiteral("13/45/2026");
    failure = checkBillForm(f);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QStringLiteral("Invalid Due Date"));
    EXPECT_EQ(failure->title, QStringLiteral("Invalid Date"));
    f.dueDate = QStringLiteral("12/31/2026");
    EXPECT_FALSE(checkBillForm(f));
}

TEST_F(BillEntryTest, SavedBillKeepsTheOrdersAmountsAndReplacesTheOldRow)
{
    BillForm f = form();
    f.discount = QStringLiteral("10.00");
    saveBill(bills, billRow(f, 57, billTotal(f), QDate(2026, 12, 19)));
    EXPECT_TRUE(hasBill(bills, 1234));
    // Changes the billed cost but not the order's own amount, which stays at 100 in
    // PurchasesPO_01.
    f.catCost[0] = QStringLiteral("150"); // after "Modify Costs"
    // The order number is the same as before, so this bill replaces the first one although its
    // reference is new.
    saveBill(bills, billRow(f, 58, billTotal(f), QDate(2026, 12, 19)));
    const auto all = rows();
    ASSERT_EQ(all.size(), 1u);
    const db::Row& r = all[0];
    EXPECT_EQ(r.value(QStringLiteral("QB_Reference")).toInt(), 58);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Purchases01")).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("PurchasesPO_01")).toDouble(), 100.0);
    // The discount is typed as a positive number and stored as a negative one: 150 - 10 gives the
    // total of 140.
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Discounts")).toDouble(), -10.0);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Invoice_Total")).toDouble(), 140.0);
    EXPECT_EQ(r.value(QStringLiteral("QB_InvoiceNumber")).toString(), QStringLiteral("INV-9"));
    EXPECT_FALSE(r.value(QStringLiteral("QB_Posted")).toBool());
    EXPECT_FALSE(hasBill(bills, 999));
}

TEST_F(BillEntryTest, CreatedTextShowsTheTotalWithADollar)
{
    EXPECT_EQ(billCreatedText(QStringLiteral("Acme"), 1234.5),
              QStringLiteral("QB Bill Was Created for QB Vendor: Acme\n\nTOTAL AMOUNT: $1234.50"));
}

TEST_F(BillEntryTest, CompareSetsTheOrdersAmountsAndListsTheDifferences)
{
    // Saves a bill with its own reference, order, two amounts and day. form(first) also sets the
    // order's first amount, which is why bill 2 still has 10 there after the comparison.
    const auto bill = [&](int reference, int po, double first, double second, const QDate& day) {
        BillForm f = form(first);
        f.po = po;
        f.catCost[1] = QString::number(second);
        f.invoiceDate = QStringLiteral("%1").arg(day.toString(QStringLiteral("MM/dd/yyyy")));
        saveBill(bills, billRow(f, reference, billTotal(f), day));
    };
    bill(1, 1234, 1000, 250, QDate(2026, 12, 10));
    bill(2, 1235, 10, 0, QDate(2026, 12, 11)); // its order still open
    bill(3, 1236, 5, 5, QDate(2026, 12, 12));  // equal totals, other split
    bill(4, 1237, 1, 0, QDate(2026, 12, 13));  // no order at all
    bill(5, 1233, 7, 0, QDate(2026, 11, 30));  // before the start date
    // Added as doubles, 0.10 and 0.20 do not give exactly 0.30, so a plain comparison would list
    // this bill. Compared in cents, it is equal.
    bill(6, 1238, 0.10, 0.20, QDate(2026, 12, 14)); // equal in cents: .30 either way
    const auto posted = [&](int po, double first, double second) {
        w.main().insert(QStringLiteral("PO_Header_Updated"), {{QStringLiteral("PO_Number"), po},
                                                              {QStringLiteral("Purchases01"), first},
                                                              {QStringLiteral("Purchases02"), second}});
    };
    // Gives three of the bills an updated order. The first differs: 1250.00 billed against 1200.50
    // leaves 49.50.
    posted(1234, 1000, 200.50);
    posted(1236, 10, 0);
    posted(1238, 0.30, 0);
    // Order 1235 exists just among the open orders, which leads to the text "Current PO". Order
    // 1237 is in neither table.
    w.main().insert(QStringLiteral("PO_Header"), {{QStringLiteral("PO_Number"), 1235}});
    std::vector<std::int32_t> list;
    for (const db::Row& r : billsToCompare(bills, QDate(2026, 12, 1)))
        list.push_back(r.value(QStringLiteral("QB_Reference")).toInt());
    // Bill 5 is dated 30 November, before the start date, and drops out.
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2, 3, 4, 6}));
    // Orders 1236 and 1238 are missing from the text because their totals agree. The split between
    // categories does not matter for the list.
    EXPECT_EQ(setCompareFields(w.main(), bills, list),
              QStringLiteral("PO # / QB $ / PO $ / DIFF $\r\nPO 1234 1250.00 / 1200.50 / 49.50\r\n"
                             "UPDATED PO NOT FOUND / Current PO = 1235\r\nPO NOT FOUND = 1237\r\n"));
    const auto all = rows();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_DOUBLE_EQ(all[0].value(QStringLiteral("PurchasesPO_02")).toDouble(), 200.50);
    EXPECT_DOUBLE_EQ(all[1].value(QStringLiteral("PurchasesPO_01")).toDouble(), 10.0); // kept
    // Bill 3 was entered as 5 and 5 and now holds the order's 10 and 0. The amounts are written
    // even when the totals agree and nothing is listed.
    EXPECT_DOUBLE_EQ(all[2].value(QStringLiteral("PurchasesPO_01")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(all[2].value(QStringLiteral("PurchasesPO_02")).toDouble(), 0.0);
    // From a later row on, the bills above it are left alone.
    EXPECT_EQ(setCompareFields(w.main(), bills, {}), compareHeading());
}

// Uses no fixture, because it sets up its own workstations and must see what initialisation alone
// creates.
TEST(QbBillsDatabase, KestrixInitMakesItOnlyOnRequest)
{
    // Declared first and so destroyed last: the database opened below is closed before the folder
    // is removed.
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/plain/");
    const QString bills = dir.path() + QStringLiteral("/bills/");
    app::initWorkstation(dir.path() + QStringLiteral("/p1"), plain, std::nullopt, admin::drawStartingCodes,
                         false);
    // The bills database is made just when its file name is in the list of extras. The call before
    // this one leaves the list out.
    app::initWorkstation(dir.path() + QStringLiteral("/p2"), bills, std::nullopt, admin::drawStartingCodes,
                         false, {qbBillsFileName()});
    EXPECT_FALSE(db::Database::exists(plain + qbBillsFileName()));
    auto b = db::Database::open(bills + qbBillsFileName());
    ASSERT_TRUE(b->hasTable(qbInvoicesTable()));
    b->insert(qbInvoicesTable(), {{QStringLiteral("QB_Reference"), 1}, {QStringLiteral("PO_Number"), 5}});
    // The reference is the key of the table, so a second row with the same number has to fail
    // instead of becoming a duplicate bill.
    EXPECT_THROW(b->insert(qbInvoicesTable(), {{QStringLiteral("QB_Reference"), 1}}), Error);
    const auto row = b->first(QStringLiteral("SELECT * FROM QB_Invoices"));
    // These fields were not named in the insert and must read as zero, so that sums over a partly
    // filled bill still work.
    for (const char* f :
         {"PurchasesPO_12", "OtherCharge2", "Discounts", "PrepaidTax", "PrePaidTax07", "Special_GL_Amount"})
        EXPECT_EQ(row->value(QString::fromLatin1(f)).toDouble(), 0.0) << f;
    EXPECT_FALSE(row->value(QStringLiteral("QB_Posted")).toBool());
}

TEST_F(BillEntryTest, MissingCounterIsSeededFromTheHighestBillAndTheNextBillFollows)
{
    BillForm f = form();
    saveBill(bills, billRow(f, 57, billTotal(f), QDate(2026, 12, 19)));
    // Removes the counter after a bill with reference 57 has been saved, leaving the bills table
    // as the source for the number.
    QFile::remove(common::counterPath(w.dataFolder(), common::Counter::QB));
    app::MenuState menu;
    app::counterCheck900(*w.session, menu);
    // The counter holds the last number used, so restoring it from 57 makes the next one 58.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::qbReference), 58);
}

TEST_F(BillEntryTest, TwoProcessesCreatingFiftyBillsEachGetDistinctReferences)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    // The starting numbers are further apart than the fifty bills each process creates, so the two
    // ranges do not meet.
    for (int first : {1000, 2000}) {
        procs.push_back(std::make_unique<QProcess>());
        // start() does not wait for the process to finish, so both run side by side. Waiting
        // inside this loop would run them one after the other, and they would no longer compete
        // for the counter.
        procs.back()->start(test::helperProgram(), {QStringLiteral("create-bills"), w.dataFolder(),
                                                    QStringLiteral("50"), QString::number(first)});
    }
    for (auto& p : procs) {
        // The limit is in milliseconds, five minutes for each process.
        ASSERT_TRUE(p->waitForFinished(300000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // A set drops duplicates, so 100 entries prove that two times fifty bills were saved and that
    // no reference was given out twice.
    std::set<int> references;
    for (const db::Row& r : rows())
        references.insert(r.value(QStringLiteral("QB_Reference")).toInt());
    EXPECT_EQ(references.size(), 100u);
}

TEST_F(BillEntryTest, UpdatedOrdersListByTheVendorsOwnNumber)
{
    // The blanks around the name must be gone when the bill form is filled. The second vendor gets
    // no such name and serves for the refusal.
    test::addVendor(w.main(), 100123, QStringLiteral("Acme"),
                    {{QStringLiteral("QB_Name"), QStringLiteral(" Acme ")}});
    test::addVendor(w.main(), 100000, QStringLiteral("Other"));
    // Adds an updated order with 80.00 in category 3. Fields passed in more are added to the usual
    // ones.
    const auto posted = [&](int po, int vendor, const db::Row& more = {}) {
        w.main().insert(QStringLiteral("PO_Header_Updated"),
                        test::withFields({{QStringLiteral("PO_Number"), po},
                                          {QStringLiteral("Primary_Vendor"), vendor},
                                          {QStringLiteral("Purchases03"), 80.0}},
                                         more));
    };
    posted(1, 100123);
    posted(2, 100000);
    posted(3, 100123, {{QStringLiteral("QB_Reference"), 9}});
    posted(4, 100123,
           {{QStringLiteral("GL_Special_Purchases"), 45.0}, {QStringLiteral("GL_Special_ItemNumber"), 555}});
    // Vendor 0 and a blank order number both count as not given, and a search needs one of them.
    EXPECT_EQ(updatedOrderSearchRefusal(0, QStringLiteral(" ")),
              QStringLiteral("Please select a vendor or enter a PO Number"));
    EXPECT_FALSE(updatedOrderSearchRefusal(100123, {}));
    const auto numbers = [&](int vendor, const char* po) {
        std::vector<int> out;
        for (const db::Row& r : updatedOrders(w.main(), vendor, QString::fromLatin1(po)))
            out.push_back(r.value(QStringLiteral("PO_Number")).toInt());
        return out;
    };
    EXPECT_EQ(numbers(100123, ""), (std::vector<int>{1, 3, 4}));
    // An order number that cannot be read is ignored and the vendor alone decides. A readable one
    // is applied together with the vendor, so order 2 is not found under 100123 but is found under
    // vendor 0.
    EXPECT_EQ(numbers(100123, "abc"), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(numbers(100123, "2"), std::vector<int>{});
    EXPECT_EQ(numbers(0, "2"), std::vector<int>{2});

    const auto refusal = [&](int po) {
        // std::get throws if the result holds a form, so an order that is wrongly allowed fails
        // here.
        return std::get<BillRefusal>(updatedOrderBill(w.main(), po, QDate(2026, 12, 19)));
    };
    EXPECT_EQ(refusal(2).text, QStringLiteral("'QB Name' Has Not Been Assigned For This Vendor."));
    EXPECT_EQ(refusal(3).text, QStringLiteral("QB Invoice for this PO has already been posted."));
    EXPECT_EQ(refusal(3).title, QStringLiteral("QB Invoice Not Allowed"));
    const BillForm f = std::get<BillForm>(updatedOrderBill(w.main(), 4, QDate(2026, 12, 19)));
    EXPECT_EQ(f.vendorName, QStringLiteral("Acme"));
    EXPECT_EQ(f.catCost[2], QStringLiteral("80.00"));
    EXPECT_EQ(f.poCost[2], QStringLiteral("80.00"));
    EXPECT_EQ(f.special, QStringLiteral("45.00"));
    // No item 555 was created in this test. The bill is still made and keeps its 45.00, with this
    // text in place of an account.
    EXPECT_EQ(f.specialAccount, QStringLiteral("INVALID ITEM MAPPING"));
}

} // namespace
} // namespace kx::accounting
