/*
 * Drives the windows that make a QuickBooks bill from a purchase order, and the tool that fills in
 * a bill's order amounts, by clicking their buttons and then reading the bill rows in a test
 * database. A window opened by the code under test runs inside a handler set with inBillWindow,
 * which has to be set before the call that opens it. Questions are answered ahead in the same way
 * with w.ui.answer. The object w.ui keeps a transcript of messages and windows, which tests clear
 * between steps so that counts and indexes start afresh.
 */
#include "accounting/bills_fixture.h"
#include "accounting/qb_bill_entry.h"
#include "accounting/qb_bills.h"
#include "accounting/ui/QB_CreateInvoice.h"
#include "accounting/ui/QB_SelectPO.h"
#include "accounting/ui/accounting_windows.h"
#include "accounting/ui/qbBillSetFromPO.h"
#include "common/counters.h"
#include "common/ui/window_registry.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx::accounting
{
namespace
{

class BillWindowTest : public test::BillsWorld
{
protected:
    // A pending bill of the order, as an earlier visit left it.
    void pendingBill(int po, int reference)
    {
        // Bills lie in a database apart from the orders, so this opens it by its own path, while
        // order() writes through w.main().
        auto b = db::Database::open(bills);
        b->insert(qbInvoicesTable(), {{QStringLiteral("QB_Reference"), reference},
                                      {QStringLiteral("PO_Number"), po},
                                      {QStringLiteral("QB_VendorName"), QStringLiteral("Old")}});
    }
    void order(int po, int status, int qbReference = 0)
    {
        // A QB_Reference other than 0 makes the order count as posted, as order 11 with reference
        // 7 shows below. The delivery charge and the invoice number turn up again as the freight
        // and invoice number of the bill window.
        w.main().insert(QStringLiteral("PO_Header"),
                        {{QStringLiteral("PO_Number"), po},
                         {QStringLiteral("Primary_Vendor"), 12},
                         {QStringLiteral("PO_Status"), status},
                         {QStringLiteral("QB_Reference"), qbReference},
                         {QStringLiteral("PO_DeliveryCharge"), 4.5},
                         {QStringLiteral("Invoice_Number"), QStringLiteral("A-1")}});
    }
    // The bill-entry window as the user works it once it is shown.
    void inBillWindow(std::function<void(QB_CreateInvoice&)> work)
    {
        // The cast to a reference throws if some other window opens, so a wrong window cannot pass
        // unnoticed. The value returned is the result that work left in the window, accepted after
        // a successful create.
        w.ui.onDialog([work = std::move(work)](QObject& d) {
            auto& window = dynamic_cast<QB_CreateInvoice&>(d);
            work(window);
            return window.result();
        });
    }
    int dialogsShown()
    {
        int n = 0;
        // The comparison adds 1 when true and 0 when false, so messages and questions in the
        // transcript are not counted.
        for (const auto& s : w.ui.transcript())
            n += s.kind == QLatin1String("dialog");
        return n;
    }
};

TEST_F(BillWindowTest, ModifyCostsUnlocksTheCategoriesAndCreateWritesTheBillKeepingTheOrdersAmounts)
{
    QB_CreateInvoice window(*w.session, form());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Create QB Invoice from PO"));
    EXPECT_EQ(window.txtCatCost[0]->text(), QStringLiteral("100.00"));
    EXPECT_TRUE(window.txtCatCost[0]->isReadOnly());
    // isHidden tells whether the widget itself was hidden. isVisible would be false for the whole
    // window as long as it is not shown, and so would prove nothing here.
    EXPECT_TRUE(window.txtPOCost[0]->isHidden());
    EXPECT_TRUE(window.Text4->isHidden());
    EXPECT_TRUE(window.Frame5->isHidden());
    EXPECT_TRUE(window.Text5->font().bold());
    EXPECT_EQ(window.Text1->maxLength(), 20);
    // Typed keys are needed for this check: setText changes a read-only box as well and would not
    // notice the lock.
    QTest::keyClicks(window.txtCatCost[0], QStringLiteral("5"));
    EXPECT_EQ(window.txtCatCost[0]->text(), QStringLiteral("100.00")) << "locked until Modify Costs";
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // Selecting the text first makes the typed keys replace 100.00 instead of being added to it.
    window.txtCatCost[0]->selectAll();
    QTest::keyClicks(window.txtCatCost[0], QStringLiteral("90"));
    // The discount is typed as a positive 10.00, lowers the total (90.00 - 10.00 = 80.00) and is
    // stored as -10.
    window.Text10->selectAll();
    QTest::keyClicks(window.Text10, QStringLiteral("10.00"));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_EQ(window.Text5->text(), QStringLiteral("80.00"));
    test::saveShot(window, QStringLiteral("QB_CreateInvoice"));

    QTest::mouseClick(window.Command1, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("QB Bill Was Created for QB Vendor: Acme Foods\n\nTOTAL AMOUNT: $80.00"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("QB INVOICE ADD"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto all = rows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].value(QStringLiteral("QB_Reference")).toInt(), 1);
    EXPECT_DOUBLE_EQ(all[0].value(QStringLiteral("Purchases01")).toDouble(), 90.0);
    // The order's amount keeps a column of its own: it stays at 100 although the bill's cost
    // became 90, so bill and order can still be compared afterwards.
    EXPECT_DOUBLE_EQ(all[0].value(QStringLiteral("PurchasesPO_01")).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(all[0].value(QStringLiteral("Discounts")).toDouble(), -10.0);
    EXPECT_DOUBLE_EQ(all[0].value(QStringLiteral("Invoice_Total")).toDouble(), 80.0);
}

TEST_F(BillWindowTest, RefreshRoundsTheTotalAndClearsABoxWithoutANumber)
{
    // The form starts with 100.00 in the first category. A second cost of 0.006 makes 100.006,
    // rounded up to 100.01, and 0.004 is rounded away to 100.00. The freight abc counts as nothing
    // and its box becomes 0, while 2.5 gives 102.50 and stays as typed instead of turning into
    // 2.50.
    const struct {
        const char* second;
        const char* freight;
        const char* total;
        const char* freightAfter;
    } cases[] = {{"0.006", "0", "100.01", "0"},
                 {"0.004", "0", "100.00", "0"},
                 {"0", "abc", "100.00", "0"},
                 {"0", "2.5", "102.50", "2.5"}};
    for (const auto& c : cases) {
        // A new window for each row keeps the entries of one row out of the total of the next.
        QB_CreateInvoice window(*w.session, form());
        window.Command3->click();
        window.txtCatCost[1]->setText(QString::fromLatin1(c.second));
        window.Text6->setText(QString::fromLatin1(c.freight));
        window.Command4->click();
        EXPECT_EQ(window.Text5->text(), QString::fromLatin1(c.total)) << c.second << c.freight;
        EXPECT_EQ(window.Text6->text(), QString::fromLatin1(c.freightAfter)) << c.freight;
    }
}

TEST_F(BillWindowTest, ARefusedOrCancelledCreateWritesNothingAndTheWindowStaysOpen)
{
    QB_CreateInvoice window(*w.session, form());
    window.Command3->click();
    // An empty category cost and an empty freight are treated differently: the cost is filled in
    // as .00, while the freight stops the create with a message and gets the focus.
    window.txtCatCost[4]->clear();
    window.Text6->clear();
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Freight Entry"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Non Numeric Data"));
    // The window's focusWidget names the child that was last given the focus, even while the
    // window is not the active one, so the check needs no real keyboard focus.
    EXPECT_EQ(window.focusWidget(), window.Text6);
    EXPECT_EQ(window.txtCatCost[4]->text(), QStringLiteral(".00"));
    EXPECT_NE(window.result(), QDialog::Accepted);

    // The counter file cannot be used and the user gives up: no number, no bill.
    window.Text6->setText(QStringLiteral("0"));
    const QString counter = common::counterPath(w.dataFolder(), common::Counter::QB);
    QFile::rename(counter, counter + QStringLiteral(".away"));
    // Drops the freight message, so that the checks below speak of the second click alone.
    w.ui.clear();
    window.Command1->click();
    ASSERT_FALSE(w.ui.messages().empty());
    EXPECT_EQ(w.ui.messages().back().buttons, Buttons::RetryCancel);
    EXPECT_TRUE(rows().empty());
    EXPECT_NE(window.result(), QDialog::Accepted);

    // With the counter file back in place the same window makes the bill, so the failed attempt
    // must leave its entries and buttons usable.
    QFile::rename(counter + QStringLiteral(".away"), counter);
    window.Command1->click();
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(BillWindowTest, CurrentPORefusesInItsOrderAndOpensNothing)
{
    // The test adds item 1 but no item 77, which is what the last row below trips over.
    item(1, 3);
    order(10, 0);
    order(11, 1, 7);
    order(12, 1);
    // Order 10 fails on status 0, and the name of a single blank counts as no name. Order 11
    // carries reference 7 and is taken as posted. The last row passes those checks and its first
    // line is known, so the refusal shows that the lines after the first are checked too.
    const struct {
        int po;
        const char* qbName;
        std::vector<BillLine> lines;
        QString refusal;
    } cases[] = {
        {10, "Acme", {}, QStringLiteral("PO must be 'released' and 'received' to create QB Invoice.")},
        {12, " ", {}, QStringLiteral("'QB Name' Has Not Been Assigned For The Current Vendor.")},
        {11, "Acme", {}, QStringLiteral("QB Invoice for this PO has already been posted.")},
        {12, "Acme", {{1, 1, 1, 1}, {77, 1, 1, 1}}, QStringLiteral("Item 77 ")}};
    for (const auto& c : cases) {
        w.ui.clear();
        QB_CreateInvoice::fromCurrentOrder(nullptr, *w.session,
                                           {c.po, QString::fromLatin1(c.qbName), c.lines});
        // A single entry in the transcript shows that the refusal was told and that no window
        // opened after it.
        ASSERT_EQ(w.ui.transcript().size(), 1u) << c.po;
        EXPECT_TRUE(w.ui.transcript()[0].text.startsWith(c.refusal))
            << w.ui.transcript()[0].text.toStdString();
        EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("QB Invoice Not Allowed"));
    }
}

TEST_F(BillWindowTest, CurrentPOFillsTheWindowFromTheListedLinesWithTheTaxStampsApart)
{
    // Items 2 and 3 share the values 5 and 99, but item 2 is given an account: its 2 x 10 x 1 =
    // 20.00 goes to the special amount, while the 1 x 3 x 1 = 3.00 of item 3 stays in the fifth
    // category. Item 1 puts 5 x 2.10 x 12 = 126.00 in the third, which is index 2.
    item(1, 3);
    item(2, 5, 99, QStringLiteral("Purchases:Stamps"));
    item(3, 5, 99);
    order(12, 3);
    // The window is within reach inside the handler, so the handler copies what the checks need
    // into these variables.
    BillForm shown;
    QString account;
    bool frame = false;
    inBillWindow([&](QB_CreateInvoice& window) {
        shown = window.form();
        account = window.Label9->text();
        frame = !window.Frame5->isHidden();
        test::saveShot(window, QStringLiteral("QB_CreateInvoice_stamps"));
    });
    QB_CreateInvoice::fromCurrentOrder(
        nullptr, *w.session, {12, QStringLiteral("Acme"), {{1, 5, 2.10, 12}, {2, 2, 10, 1}, {3, 1, 3, 1}}});
    // Asserted first, because without a window the handler would not have run and the variables
    // above would still hold their starting values.
    ASSERT_EQ(dialogsShown(), 1);
    EXPECT_EQ(shown.catCost[2], QStringLiteral("126.00"));
    EXPECT_EQ(shown.catCost[4], QStringLiteral("3.00"));
    EXPECT_EQ(shown.special, QStringLiteral("20.00"));
    EXPECT_TRUE(frame);
    EXPECT_EQ(account, QStringLiteral("Purchases:Stamps"));
    EXPECT_EQ(shown.freight, QStringLiteral("4.50"));
    EXPECT_EQ(shown.invoiceNumber, QStringLiteral("A-1"));
}

TEST_F(BillWindowTest, APendingBillIsReplacedOnlyWhenTheNewOneIsCreated)
{
    order(12, 1);
    pendingBill(12, 57);
    const CurrentOrderBill current{12, QStringLiteral("Acme"), {}};

    // The question comes before the window. No ends the call with no window shown, and No is also
    // the default, so a hasty key press keeps the old bill.
    w.ui.answer(Answer::No);
    QB_CreateInvoice::fromCurrentOrder(nullptr, *w.session, current);
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text,
              QStringLiteral("This PO has an existing (pending) invoice.\n\nDelete Existing Bill ?"));
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("QB Invoice ADD"));
    EXPECT_EQ(w.ui.transcript()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogsShown(), 0);

    w.ui.answer(Answer::Yes);
    // Command2 leaves the window without creating a bill. Bill 57 must still be there although the
    // question was answered with Yes, so its deletion has to wait for the create; deleting at the
    // answer would lose it here.
    inBillWindow([](QB_CreateInvoice& window) { window.Command2->click(); });
    QB_CreateInvoice::fromCurrentOrder(nullptr, *w.session, current);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].value(QStringLiteral("QB_Reference")).toInt(), 57);

    w.ui.answer(Answer::Yes);
    inBillWindow([](QB_CreateInvoice& window) { window.Command1->click(); });
    QB_CreateInvoice::fromCurrentOrder(nullptr, *w.session, current);
    const auto after = rows();
    // One row with another number, and Acme in place of Old, shows that the new bill took the
    // place of the old one and was not merely added beside it.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].value(QStringLiteral("QB_Reference")).toInt(), 57);
    EXPECT_EQ(after[0].value(QStringLiteral("QB_VendorName")).toString(), QStringLiteral("Acme"));
}

TEST_F(BillWindowTest, UpdatedPOListsTheChosenVendorsOrdersAndBillsTheOneSelected)
{
    // The two vendor numbers, 100123 and 123, end in the same five digits, and the list shows
    // Beta's as 00123. The test therefore picks the vendor by the full number kept as the item's
    // data.
    test::addVendor(w.main(), 100123, QStringLiteral("Acme"),
                    {{QStringLiteral("QB_Name"), QStringLiteral("Acme")}});
    test::addVendor(w.main(), 123, QStringLiteral("Beta"),
                    {{QStringLiteral("QB_Name"), QStringLiteral("Beta")}});
    // The argument more carries what is particular to one order, such as the special purchase of
    // order 4; the other fields are the same for the three orders.
    const auto posted = [&](int po, int vendor, const db::Row& more = {}) {
        w.main().insert(QStringLiteral("PO_Header_Updated"),
                        test::withFields({{QStringLiteral("PO_Number"), po},
                                          {QStringLiteral("Primary_Vendor"), vendor},
                                          {QStringLiteral("Order_Date"), QDate(2026, 12, 3)},
                                          {QStringLiteral("Purchases03"), 80.0}},
                                         more));
    };
    posted(1, 100123);
    posted(2, 123);
    // No item 555 is added in this test, so the bill window cannot find an account for the 45.00
    // and is expected to show INVALID ITEM MAPPING in bold.
    posted(4, 100123,
           {{QStringLiteral("GL_Special_Purchases"), 45.0}, {QStringLiteral("GL_Special_ItemNumber"), 555}});
    QB_SelectPO window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QB Select Updated PO"));
    EXPECT_EQ(window.Combo1->itemText(0), QStringLiteral("Select A Vendor"));
    EXPECT_EQ(window.Combo1->itemText(2), QStringLiteral("Beta : 00123"));
    // Neither a vendor nor an order number has been given yet, so the search asks for one instead
    // of listing the orders of both vendors.
    window.Command3->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please select a vendor or enter a PO Number"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("PO Select"));

    window.Combo1->setCurrentIndex(window.Combo1->findData(100123));
    window.Command3->click();
    // Orders 1 and 4 belong to Acme. Order 2 is Beta's and must not appear.
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(window.DBGrid1->item(0, 2)->text(), QStringLiteral("12/03/2026"));
    EXPECT_EQ(window.DBGrid1->item(1, 0)->text(), QStringLiteral("4"));
    w.ui.clear();
    window.Command2->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please Select PO"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("No Selections"));
    // The second selection has to replace the first, since a bill is made from one order. Row 1,
    // which is order 4, stays selected and is the one billed below.
    window.DBGrid1->selectRow(0);
    window.DBGrid1->selectRow(1);
    EXPECT_EQ(window.DBGrid1->selectionModel()->selectedRows().size(), 1);
    test::saveShot(window, QStringLiteral("QB_SelectPO"));

    bool bold = false;
    QString stamps, account;
    // The values are read before the click on Command1, as the window showed them when it opened;
    // the click then writes the bill.
    inBillWindow([&](QB_CreateInvoice& bill) {
        bold = bill.Label9->font().bold();
        stamps = bill.Text8->text();
        account = bill.Label9->text();
        bill.Command1->click();
    });
    window.Command2->click();
    EXPECT_EQ(stamps, QStringLiteral("45.00"));
    EXPECT_EQ(account, QStringLiteral("INVALID ITEM MAPPING"));
    EXPECT_TRUE(bold);
    ASSERT_EQ(rows().size(), 1u);
    // The missing account does not stop the bill: the warning text itself is stored as its
    // account.
    EXPECT_EQ(rows()[0].value(QStringLiteral("Special_GL_Account")).toString(),
              QStringLiteral("INVALID ITEM MAPPING"));
    EXPECT_DOUBLE_EQ(rows()[0].value(QStringLiteral("PurchasesPO_03")).toDouble(), 80.0);

    // The same row again: the bill just made is pending, and No keeps it.
    w.ui.clear();
    w.ui.answer(Answer::No);
    window.Command2->click();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].text, existingBillQuestion());
    EXPECT_EQ(rows().size(), 1u);

    // Another vendor's number lists nothing.
    window.Text1->setText(QStringLiteral("2"));
    window.Command3->click();
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
}

TEST_F(BillWindowTest, CompareToolSetsTheFieldsFromTheCurrentRowOnAndListsTheDifferences)
{
    const auto bill = [&](int reference, int po, double first, double second) {
        auto b = db::Database::open(bills);
        b->insert(qbInvoicesTable(), {{QStringLiteral("QB_Reference"), reference},
                                      {QStringLiteral("PO_Number"), po},
                                      {QStringLiteral("QB_InvoiceDate"), QDate(2026, 12, 10)},
                                      {QStringLiteral("Purchases01"), first},
                                      {QStringLiteral("Purchases02"), second}});
    };
    // Bill 1 comes to 1250.00 against 1000.00 + 200.50 = 1200.50 on its updated order, a
    // difference of 49.50. Order 1235 is put into PO_Header alone, so the tool tells it as not
    // found among the updated orders but known as a current one.
    bill(1, 1234, 1000, 250);
    bill(2, 1235, 10, 0);
    w.main().insert(QStringLiteral("PO_Header_Updated"), {{QStringLiteral("PO_Number"), 1234},
                                                          {QStringLiteral("Purchases01"), 1000.0},
                                                          {QStringLiteral("Purchases02"), 200.5}});
    w.main().insert(QStringLiteral("PO_Header"), {{QStringLiteral("PO_Number"), 1235}});
    qbBillSetFromPO window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SET QB_BILL FIELDS  FROM UPDATED PO (For Compare)"));
    EXPECT_EQ(window.Text1->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // The box opens with today's date. The bills are dated 12/10/2026, so an earlier day is
    // entered to have both of them listed.
    window.Text1->setText(QStringLiteral("12/01/2026"));
    window.Command1->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    // No row has been picked, so the run starts at the first one and moves through to the end of
    // the list.
    window.Command2->click();
    EXPECT_EQ(window.Text2->toPlainText(),
              QStringLiteral("PO # / QB $ / PO $ / DIFF $\nPO 1234 1250.00 / 1200.50 / 49.50\n"
                             "UPDATED PO NOT FOUND / Current PO = 1235\n"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("done"));
    EXPECT_DOUBLE_EQ(rows()[0].value(QStringLiteral("PurchasesPO_02")).toDouble(), 200.5);
    test::saveShot(window, QStringLiteral("qbBillSetFromPO"));

    // The list is at its end: a second run has only its heading.
    window.Command2->click();
    EXPECT_EQ(window.Text2->toPlainText(), QStringLiteral("PO # / QB $ / PO $ / DIFF $\n"));

    // From the row chosen on: the bill above it is left alone.
    {
        auto b = db::Database::open(bills);
        // Clearing the column makes another write visible: if the next run touched bill 1, its
        // 200.5 would come back.
        b->execute(QStringLiteral("UPDATE QB_Invoices SET PurchasesPO_02 = 0"));
    }
    // Listing again leaves the end of the list behind; the current cell then decides where the run
    // starts, here at the second bill.
    window.Command1->click();
    window.DBGrid1->setCurrentCell(1, 0);
    window.Command2->click();
    EXPECT_EQ(window.Text2->toPlainText(),
              QStringLiteral("PO # / QB $ / PO $ / DIFF $\nUPDATED PO NOT FOUND / Current PO = 1235\n"));
    EXPECT_DOUBLE_EQ(rows()[0].value(QStringLiteral("PurchasesPO_02")).toDouble(), 0.0);
}

TEST_F(BillWindowTest, ThePOScreensUpdatedPOAndTheSupportToolOpenTheirWindows)
{
    common::WindowRegistry registry;
    registerAccountingWindows(registry);
    // The first name of each pair is the entry that is looked up, the second the window it has to
    // open. The two differ where the entry is a menu item of another screen.
    const std::pair<const char*, const char*> entries[] = {{"frmPOEntry/mnuQBu", "QB_SelectPO"},
                                                           {"qbBillSetFromPO", "qbBillSetFromPO"}};
    for (const auto& [entry, window] : entries) {
        const auto handler = registry.handler(QString::fromLatin1(entry));
        ASSERT_TRUE(handler) << entry;
        w.ui.clear();
        handler(nullptr, *w.session);
        // One transcript entry with the window's name shows that the handler opened that window
        // and told nothing else.
        ASSERT_EQ(w.ui.transcript().size(), 1u);
        EXPECT_EQ(w.ui.transcript()[0].text, QString::fromLatin1(window));
    }
}

} // namespace
} // namespace kx::accounting
