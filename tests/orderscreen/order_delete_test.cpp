/*
 * Checks deleteOrder, which removes an order but keeps a log row and, for an invoiced order, a
 * zeroed invoice. DeleteWorld holds the database, the screen's context and a master copy of the
 * header; its helpers change these, and run queues the answer to the question before it calls the
 * deletion. The tests look at what must go, what must stay and what must be untouched after a
 * refusal or a failure. The last ones cover the e-invoice file, which lies outside the database.
 */
#include "orders/order_context.h"
#include "orders/order_line.h"
#include "orders/order_repository.h"
#include "orderscreen/order_delete.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
namespace
{

// Order 500 of customer 56 with two lines on screen; invoiced as invoice 1234 of 3 March 2024 when a
// test says so.
struct DeleteWorld {
    test::TestWorld w;
    OrderContext ctx;
    // The copy that show puts on screen. A change made here reaches the context at the next show
    // and the table at the next save.
    OrderHeader header;

    DeleteWorld()
    {
        customer(56, 0);
        header.Order_Number = 500;
        header.C_Number = 56;
        header.Order_Date = QDate(2024, 3, 1);
        header.Picklist_Printed = true;
        OrderRepository(w.main()).create(header);
        // Line 1 used 3 units of the first of the item's two specials.
        for (int limit : {7, 20})
            w.main().insert(QStringLiteral("Inventory_Specials"),
                            {{QStringLiteral("Item_Number"), 10}, {QStringLiteral("Units_Limit"), limit}});
        for (int n = 1; n <= 2; ++n) {
            OrderLine l;
            l.Order_Number = 500;
            l.Line_Number = n;
            l.Item_Number = 10;
            l.Quantity_Ordered = 3;
            l.Special_Units = n == 1 ? 3 : 0;
            db::Row row = orderLineRow(l);
            // The special is looked up by its present limit, so this has to run while that is
            // still 7.
            row.set(QStringLiteral("Special_ID"), n == 1 ? specialId(7) : 0);
            w.main().insert(QStringLiteral("Order_Detail"), row);
        }
        // The 0 is what a deletion overwrites: it becomes -1 when the order goes and must still be
        // 0 after a refusal or failure.
        w.main().insert(QStringLiteral("Invoices_Changed"), {{QStringLiteral("Order_Number"), 500},
                                                             {QStringLiteral("Invoice_Number"), 1200},
                                                             {QStringLiteral("Final_Invoice_Number"), 0}});
        settings().signedOnUserNumber = 12;
        show();
    }
    Settings& settings() { return w.session->settings; }
    int specialId(int limit)
    {
        return count(
            QStringLiteral("SELECT Special_ID FROM Inventory_Specials WHERE Units_Limit = %1").arg(limit));
    }
    // The units left of the two specials, in the order they were entered.
    std::vector<int> specialsLeft()
    {
        std::vector<int> out;
        for (const db::Row& r :
             w.main().rows(QStringLiteral("SELECT Units_Limit FROM Inventory_Specials ORDER BY Special_ID")))
            out.push_back(r.value(QStringLiteral("Units_Limit")).toInt());
        return out;
    }
    // C_StatementAccount names the account the receivable lies under, with 0 for the customer's
    // own, and C_Field03 is the e-invoice format.
    void customer(int number, int statementAccount, int eInvoice = 0)
    {
        test::addCustomer(w.main(), number, QStringLiteral("SHOP"),
                          {{QStringLiteral("C_StatementAccount"), statementAccount},
                           {QStringLiteral("C_Field03"), eInvoice}});
    }
    // Empties the context before filling it, so nothing from an earlier step is left over. Has to
    // be called after each change to header that the deletion should see.
    void show()
    {
        ctx.clear();
        ctx.order.header = header;
        ctx.order.currentOrder = 500;
        ctx.order.currentCustomer = header.C_Number;
    }
    // The order invoiced as 1234, a charge (type 0) or cash invoice, with its receivable entry.
    void invoice(int type, double applied = 0, int entryAccount = 56)
    {
        header.Invoice_Number = 1234;
        OrderRepository(w.main()).save(header);
        w.main().insert(QStringLiteral("Invoices"), {{QStringLiteral("Invoice_Number"), 1234},
                                                     {QStringLiteral("Invoice_Date"), QDate(2024, 3, 3)},
                                                     {QStringLiteral("C_Number"), 56},
                                                     {QStringLiteral("Invoice_Type"), type},
                                                     {QStringLiteral("Invoice_Total"), 80.0},
                                                     {QStringLiteral("Sales05"), 70.0},
                                                     {QStringLiteral("Retail12"), 9.0},
                                                     {QStringLiteral("Invoice_Deleted"), 0}});
        // A cash invoice gets no entry, and entryAccount is then unused.
        if (type == 0)
            test::addReceivable(w.main(), {{QStringLiteral("Invoice_Number"), 1234},
                                                                 {QStringLiteral("C_Number"), entryAccount},
                                                                 {QStringLiteral("Amount"), 80.0},
                                                                 {QStringLiteral("Applied"), applied}});
        show();
    }
    // The customer on e-invoice format 2 with the file its invoice 1234 produced; returns the file.
    QString eInvoiceFormat2()
    {
        // The slash at the end matters, as file names are joined straight onto the folder.
        const QString folder = w.root() + QStringLiteral("einv/");
        QDir().mkpath(folder);
        settings().eInvoicePath = folder;
        w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 56}},
                        {{QStringLiteral("C_Field03"), 2}});
        // Customer and invoice are padded to six digits around the date, here 20240303. That date
        // is the Invoice_Date which invoice() stores; if they differ, the deletion looks for
        // another name.
        const QString file = folder + QStringLiteral("000056_20240303_001234.txt");
        QFile(file).open(QIODevice::WriteOnly);
        return file;
    }
    int count(const QString& sql) { return w.main().scalar(sql).toInt(); }
    int lines()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = 500"));
    }
    int headers()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE Order_Number = 500"));
    }
    int entries()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables WHERE Invoice_Number = 1234"));
    }
    // The answer is queued first because deleteOrder asks while it runs. When the deletion is
    // refused before the question, the answer stays unused.
    OrderDeletion run(Answer confirm = Answer::Yes)
    {
        w.ui.answer(confirm);
        return deleteOrder(w.main(), w.ui, settings(), ctx);
    }
    // The order, its lines, its invoice's amounts and its entry as they were.
    void expectWhole(int entryCount)
    {
        // The caller gives the number of receivable entries, since that depends on the test: 0 for
        // an order not invoiced, 1 for a charge invoice. Specials at 7 and 20 show that no units
        // were given back.
        EXPECT_EQ(headers(), 1);
        EXPECT_EQ(lines(), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Order_Deletes")), 0);
        EXPECT_EQ(entries(), entryCount);
        EXPECT_EQ(specialsLeft(), (std::vector<int>{7, 20}));
        EXPECT_EQ(count(QStringLiteral("SELECT Final_Invoice_Number FROM Invoices_Changed")), 0);
    }
};

TEST(OrderDelete, ANeverInvoicedOrderLeavesItsLogRowAndNothingElse)
{
    DeleteWorld x;
    EXPECT_EQ(x.run(), OrderDeletion::Deleted);
    ASSERT_EQ(x.w.ui.messages().size(), 1u);
    EXPECT_EQ(x.w.ui.messages()[0].text,
              QStringLiteral("Are you sure that you want to delete the current order ?"));
    EXPECT_EQ(x.w.ui.messages()[0].title, QStringLiteral("Confirm Order Delete"));
    EXPECT_EQ(x.w.ui.messages()[0].defaultAnswer, Answer::No); // Enter keeps the order
    EXPECT_EQ(x.headers(), 0);
    EXPECT_EQ(x.lines(), 0);
    const auto log = x.w.main().rows(QStringLiteral("SELECT * FROM Order_Deletes"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].value(QStringLiteral("order_number")).toInt(), 500);
    EXPECT_EQ(log[0].value(QStringLiteral("c_number")).toInt(), 56);
    EXPECT_EQ(log[0].value(QStringLiteral("invoice_number")).toInt(), 0);
    EXPECT_NE(log[0].value(QStringLiteral("picklist_printed")).toInt(), 0);
    EXPECT_EQ(log[0].value(QStringLiteral("user_number")).toInt(), 12);
    // The row is kept and marked: Final_Invoice_Number goes from 0 to -1.
    EXPECT_EQ(x.count(QStringLiteral("SELECT Final_Invoice_Number FROM Invoices_Changed")), -1);
    // The line's special units are given back.
    EXPECT_EQ(x.specialsLeft(), (std::vector<int>{10, 20}));

    DeleteWorld no;
    EXPECT_EQ(no.run(Answer::No), OrderDeletion::NotConfirmed);
    no.expectWhole(0);
}

TEST(OrderDelete, AnInvoicedOrderZeroesItsInvoiceAndRemovesItsEntryOrCashRows)
{
    // entryAccount is the account the receivable lies under; 90 also makes the case set up a chain
    // customer. The cash case opens no receivable, so its 0 is unused.
    const struct {
        const char* proves;
        int type;
        int entryAccount;
        bool cashBundles;
        const char* message; // after the deletion, or empty
    } cases[] = {
        {"charge invoice: the customer's entry goes", 0, 56, false, ""},
        {"chain customer: the entry under the chain account goes", 0, 90, false, ""},
        {"cash invoice with cash bundles: its $ rows go", 1, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proves);
        DeleteWorld x;
        // The receivable lies under 90 while the order and the invoice stay with customer 56. The
        // deletion must follow the statement account to find the entry.
        if (c.entryAccount == 90) {
            x.w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 56}},
                              {{QStringLiteral("C_StatementAccount"), 90}});
        }
        x.settings().cashBundles = c.cashBundles;
        x.invoice(c.type, 0, c.entryAccount);
        // Two log rows for the same invoice, told apart by Batch. With cash bundles the "$" row
        // goes and "A" stays, leaving 1; without them both stay, leaving 2.
        x.w.main().insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), 0},
                                                     {QStringLiteral("Batch"), QStringLiteral("$")},
                                                     {QStringLiteral("Invoice_Number"), 1234}});
        x.w.main().insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), 0},
                                                     {QStringLiteral("Batch"), QStringLiteral("A")},
                                                     {QStringLiteral("Invoice_Number"), 1234}});
        EXPECT_EQ(x.run(), OrderDeletion::Deleted);
        EXPECT_EQ(x.headers(), 0);
        EXPECT_EQ(x.entries(), 0);
        const auto inv =
            *x.w.main().first(QStringLiteral("SELECT * FROM Invoices WHERE Invoice_Number = 1234"));
        for (const char* f : {"Invoice_Total", "Sales05", "Retail12", "Invoice_SalesTax"})
            EXPECT_DOUBLE_EQ(inv.value(QString::fromLatin1(f)).toDouble(), 0) << f;
        EXPECT_NE(inv.value(QStringLiteral("Invoice_Deleted")).toInt(), 0);
        EXPECT_EQ(inv.value(QStringLiteral("Invoice_Type")).toInt(), c.type);
        EXPECT_EQ(inv.value(QStringLiteral("C_Number")).toInt(), 56);
        EXPECT_EQ(x.count(QStringLiteral("SELECT invoice_number FROM Order_Deletes")), 1234);
        EXPECT_EQ(x.count(QStringLiteral("SELECT COUNT(*) FROM AR_Log")), c.cashBundles ? 1 : 2);
        EXPECT_EQ(x.w.ui.messages().size(), 1u); // the question only
        // The guard's receivable lock goes with the screen's reset.
        x.ctx.clear();
        EXPECT_EQ(x.count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock")), 0);
    }
}

TEST(OrderDelete, AnEntryThatVanishedIsToldAndTheOrderStillGoes)
{
    DeleteWorld x;
    x.invoice(0);
    OrderDeletionHooks hooks = standardDeletionHooks();
    // Stands in for an entry that is gone by the time it is to be removed. The other steps stay
    // standard. The real row is still in the table, so the test checks the message and the order,
    // not the entries.
    hooks.removeReceivableEntry = [](db::Database&, std::int32_t, std::int32_t) { return false; };
    x.w.ui.answer(Answer::Yes);
    EXPECT_EQ(deleteOrder(x.w.main(), x.w.ui, x.settings(), x.ctx, hooks), OrderDeletion::Deleted);
    ASSERT_EQ(x.w.ui.messages().size(), 2u);
    EXPECT_EQ(x.w.ui.messages()[1].text, QStringLiteral("Receivable record not found."));
    EXPECT_EQ(x.w.ui.messages()[1].title, QStringLiteral("ERROR DELETING RECEIVABLE"));
    EXPECT_EQ(x.headers(), 0);
}

TEST(OrderDelete, APaidInvoiceOrReceivablesHeldElsewhereRefuseAndNothingChanges)
{
    DeleteWorld paid;
    // A part payment is enough to refuse: 12.5 of 80. Both boxes come in place of the question,
    // first the general refusal and then its reason.
    paid.invoice(0, 12.5);
    EXPECT_EQ(paid.run(), OrderDeletion::Refused);
    const auto shown = paid.w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("CHANGES NOT ALLOWED"));
    EXPECT_EQ(shown[1].text, QStringLiteral("A payment has been applied to this invoice."));
    EXPECT_EQ(shown[1].title, QStringLiteral("DELETE NOT ALLOWED"));
    paid.expectWhole(1);

    DeleteWorld held;
    held.invoice(0);
    // The lock has to belong to another process, so a helper program takes it.
    QProcess holder;
    holder.start(test::helperProgram(),
                 {QStringLiteral("hold-receivables"), held.w.mainDbPath(), QStringLiteral("56")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    // Waiting for this word keeps the deletion from running before the lock is held.
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));
    EXPECT_EQ(held.run(), OrderDeletion::Refused);
    // The guard's own reason, and no word of a payment.
    ASSERT_EQ(held.w.ui.messages().size(), 1u);
    EXPECT_EQ(held.w.ui.messages()[0].title, QStringLiteral("RECORD LOCKED - CHANGES NOT ALLOWED"));
    held.expectWhole(1);
    // The one lock row is the holder's: a refused deletion neither adds its own nor removes it.
    EXPECT_EQ(held.count(QStringLiteral("SELECT COUNT(*) FROM AR_Lock WHERE C_Number = 56")), 1);
    // Ended and waited for here, so the helper no longer has the database open when the test's
    // world is taken down.
    holder.kill();
    holder.waitForFinished(5000);
}

TEST(OrderDelete, AFailureMidwayLeavesTheOrderWholeAndItsEInvoiceFile)
{
    DeleteWorld x;
    const QString file = x.eInvoiceFormat2();
    x.invoice(0);
    // Makes the database itself reject the change to invoice 1234, so the deletion breaks off in
    // the middle of its work and not at a check beforehand.
    test::failWrites(x.w.main(), QStringLiteral("Invoices"), QStringLiteral("UPDATE"),
                     QStringLiteral("NEW.Invoice_Number = 1234"));
    x.w.ui.answer(Answer::Yes);
    EXPECT_THROW(deleteOrder(x.w.main(), x.w.ui, x.settings(), x.ctx), Error);
    // One entry, the charge invoice's: whatever the deletion wrote before the failure was rolled
    // back.
    x.expectWhole(1);
    // A removed file cannot be rolled back, so it must go after the database work has succeeded.
    EXPECT_TRUE(QFile::exists(file));
}

TEST(OrderDelete, TheEInvoiceFileOfTheCustomersFormatIsRemoved)
{
    DeleteWorld x;
    const QString file = x.eInvoiceFormat2();
    const QString folder = x.settings().eInvoicePath;
    x.invoice(1);
    EXPECT_EQ(x.run(), OrderDeletion::Deleted);
    EXPECT_FALSE(QFile::exists(file));

    Settings& s = x.settings();
    const QDate date(2024, 3, 3);
    // The formats differ in folder, date and ending: 1 lies under the data folder whatever
    // eInvoicePath says, 3 carries the date, 6 starts with the distributor's id. A format without
    // a file, here 7, gives an empty name.
    const struct {
        double format;
        QString name;
    } names[] = {
        {1, s.dataFolder + QStringLiteral("einvoices/000056_001234.ord")},
        {3, folder + QStringLiteral("000056_20240303_001234.ord")},
        {4, folder + QStringLiteral("000056_001234.ord")},
        {5, folder + QStringLiteral("000056_001234.csv")},
        {6, folder + QStringLiteral("DIST9_000056_001234.txt")},
        {7, QString()},
    };
    for (const auto& n : names)
        EXPECT_EQ(eInvoiceFileName(s, n.format, 56, 1234, date, QStringLiteral("DIST9")), n.name) << n.format;
    s.eInvoicePath.clear();
    EXPECT_EQ(eInvoiceFileName(s, 2, 56, 1234, date, {}), QString());
    x.w.main().insert(QStringLiteral("Distributor_Other"),
                      {{QStringLiteral("ID"), 6},
                       {QStringLiteral("Description"), QStringLiteral("EDI Format=6 ID")},
                       {QStringLiteral("Value"), QStringLiteral("DIST9")}});
    EXPECT_EQ(ediDistributorId(x.w.main()), QStringLiteral("DIST9"));
}

// What another account put at the e-invoice file's name, or in place of format 1's folder, is not
// removed through or waited on: only the folder's own regular file is the invoice's file.
TEST(OrderDelete, NothingPlantedAtTheEInvoiceFileIsRemovedThroughOrWaitedOn)
{
    using test::Planted;
    for (const Planted what : {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
        SCOPED_TRACE(test::plantedName(what));
        DeleteWorld x;
        test::PlantedFolders f(x.w.dataFolder());
        // Format 1's files lie in the data folder's "einvoices"; format 2's in its configured folder.
        const bool inData = what == Planted::FolderLinkOut;
        const QString sub = inData ? QStringLiteral("einvoices") : QStringLiteral("einv");
        const QString name =
            inData ? QStringLiteral("000056_001234.ord") : QStringLiteral("000056_20240303_001234.txt");
        x.settings().eInvoicePath = f.data + QStringLiteral("einv/");
        x.w.main().update(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), 56}},
                          {{QStringLiteral("C_Field03"), inData ? 1 : 2}});
        // Planted before the deletion under exactly the name it will compute, from customer 56,
        // invoice 1234 and, for format 2, the date that invoice() stores.
        f.plant(what, sub, name);
        x.invoice(1);
        // Opening a fifo can block for good, so the deletion runs under a bound. It still ends as
        // Deleted: what lies at the file's name does not hold up the order.
        test::runBounded([&] { EXPECT_EQ(x.run(), OrderDeletion::Deleted); }, f.data + sub + u'/' + name);
        f.expectOutsideUntouched();
        // With the folder itself a link, the last part of the path is an ordinary file, so a check
        // of that part alone would miss it.
        if (inData) {
            EXPECT_TRUE(QFile::exists(f.outside + name)) << "an outside file was removed";
        }
    }
}

} // namespace
} // namespace kx::orderscreen
