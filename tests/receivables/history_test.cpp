/*
 * Checks how past transactions are shown and printed: rows are put into the ledger and the
 * archive, menu entries of the AcctRec screen are triggered, and the resulting windows and reports
 * are read back. A window runs inside trigger(), so its handler has to be scripted beforehand; the
 * handler checks the contents, presses a button and returns the result. The Status of an archive
 * row decides where it appears: -1 is an entry added, 0 an application, 1 a deletion. Printed
 * reports are checked by their selection formula and by the text of the spooled page.
 */
#include "common/ui/dateRangeSelect.h"
#include "platform/report_fixture.h"
#include "receivables/history.h"
#include "receivables/ui/AcctRec.h"
#include "receivables/ui/history_windows.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx::receivables
{
namespace
{

class HistoryTest : public ReceivablesTest
{
protected:
    std::unique_ptr<db::Database> archive()
    {
        return db::Database::open(w.dataFolder() + arArchiveFileName());
    }
    // One AR_Details row; `applied` is the entry it was applied to (0: the entry's own row).
    void detail(int pNumber, int status, int applied = 0, const char* posted = "2024-03-01",
                const char* control = "2024-03-01", int customer = 12, double amount = 0)
    {
        // P_Ref is built from the number, R40 for entry 40, so a row can be recognised in a grid
        // or on a printed page. The posting date is passed as text and may carry a time of day,
        // which the date range test needs.
        archive()->insert(QStringLiteral("AR_Details"),
                          {{QStringLiteral("P_Number"), pNumber},
                           {QStringLiteral("C_Number"), customer},
                           {QStringLiteral("Status"), status},
                           {QStringLiteral("Applied_To_PNumber"), applied},
                           {QStringLiteral("Applied_Amount"), amount},
                           {QStringLiteral("P_Ref"), QStringLiteral("R%1").arg(pNumber)},
                           {QStringLiteral("Posting_Date"), QString::fromLatin1(posted)},
                           {QStringLiteral("Control_Date"), QString::fromLatin1(control)}});
    }
    // Adds the whole row to the selection and clears nothing, so calls can build up several
    // highlighted rows or one in each grid. A test that wants a single row has to clear the
    // selection first.
    static void select(QTableWidget* g, int row)
    {
        g->selectionModel()->select(g->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The next window: its heading and the first column of its rows.
    void expectWindow(const char* name, const char* heading, std::vector<QString> firstColumn, int column = 0)
    {
        // The handler runs later, inside the trigger, so it works on copies of the arguments. The
        // pointers it copies have to stay valid until then, which string literals do.
        w.ui.onDialog([=](QObject& o) {
            auto* d = qobject_cast<HistoryWindow*>(&o);
            EXPECT_NE(d, nullptr);
            // A window of another class fails the check above and is closed with 0, instead of
            // being read through a null pointer.
            if (!d) return 0;
            EXPECT_EQ(d->objectName(), QString::fromLatin1(name));
            EXPECT_EQ(d->Label3->text(), QString::fromLatin1(heading));
            std::vector<QString> cells;
            for (int r = 0; r < d->DBGrid1->rowCount(); ++r)
                cells.push_back(d->DBGrid1->item(r, column)->text());
            // Compares the whole column at once, so a missing row, an extra row and a wrong order
            // all fail.
            EXPECT_EQ(cells, firstColumn) << name;
            d->Command1->click();
            return d->result();
        });
    }
};

TEST_F(HistoryTest, TransactionHistoryOfOneItemOrOnePayment)
{
    entry(1, "I", 100, 100, 12, "2024-03-01", 1234);
    entry(2, "C", -250, -100, 12, "2024-03-02");
    // The blanks around the reference show that the heading trims it; the amount of -250 likewise
    // appears there as 250.00.
    w.main().execute(QStringLiteral("UPDATE Cust_Receivables SET AR_Ref = ' CHK 5 ' WHERE P_Number = 2"));
    // The application goes in before the rows that precede it in time, so the order expected in
    // the invoice window cannot come from the order of insertion.
    detail(2, 0, 1, "2024-03-03", "2024-03-03", 12, 100); // the application
    detail(2, -1, 0, "2024-03-02", "2024-03-02");         // the payment added
    detail(1, -1, 0, "2024-03-01", "2024-03-01");         // the invoice's own row
    detail(9, 1, 0, "2024-03-04", "2024-03-04");          // another entry
    AcctRec screen(*w.session);

    // Nothing, or an item and a payment together: refused.
    select(screen.DBGrid1, 0);
    select(screen.DBGrid2, 0);
    // The first pass has a row highlighted in both grids and the second has none, because the
    // highlights are cleared at the end of the first. Both get the same refusal.
    for (int pass = 0; pass < 2; ++pass) {
        w.ui.clear();
        screen.findChild<QAction*>(QStringLiteral("mnuViewHistory"))->trigger();
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text,
                  QStringLiteral("Please highlight one (and only one) payment or invoice to view history"));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("View History"));
        screen.DBGrid1->clearSelection();
        screen.DBGrid2->clearSelection();
    }

    // Payment 2 has two rows, its own and its application to entry 1. The row of entry 9 belongs
    // in neither window.
    select(screen.DBGrid2, 0);
    expectWindow("AR_PaymentHistory",
                 "Payment Date: 03/02/2024   Original Amount: $250.00   Reference: CHK 5",
                 {QStringLiteral("12"), QStringLiteral("12")});
    screen.findChild<QAction*>(QStringLiteral("mnuViewHistory"))->trigger();
    screen.DBGrid2->clearSelection();

    // The item's own row (-1) before the application to it; the column is "Check Ref".
    select(screen.DBGrid1, 0);
    expectWindow("AR_InvoiceHistory", "Number: 1234   Date: 03/01/2024   Amount: 100.00",
                 {QStringLiteral("R1"), QStringLiteral("R2")});
    screen.findChild<QAction*>(QStringLiteral("mnuViewHistory"))->trigger();
    int windows = 0;
    // A handler that is not called checks nothing, so the windows that really opened are counted
    // as well.
    for (const auto& shown : w.ui.transcript())
        windows += shown.kind == QLatin1String("dialog");
    EXPECT_EQ(windows, 2);
}

// Grid row 0 is the adjustment of 03-01 and row 1 the invoice of 03-02; the cases below pick them
// by these positions.
TEST_F(HistoryTest, InvoiceLinesOfAPostedInvoiceOnly)
{
    entry(1, "A", 5, 0, 12, "2024-03-01", 0);
    entry(2, "I", 80.5, 0, 12, "2024-03-02", 4321);
    // Sequence runs against the item numbers: 600 has 1 and 500 has 2. The expected order 700,
    // 600, 500 therefore shows sorting by Sequence, with 700, which has no inventory row, ahead of
    // both.
    w.main().insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 500},
                                                  {QStringLiteral("Description"), QStringLiteral("COLA")},
                                                  {QStringLiteral("Sequence"), 2}});
    w.main().insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 600},
                                                  {QStringLiteral("Description"), QStringLiteral("ALMONDS")},
                                                  {QStringLiteral("Sequence"), 1}});
    for (int item : {500, 600, 700}) // 700 is no longer on file
        w.main().insert(QStringLiteral("Item_Tracking"),
                        {{QStringLiteral("Item_Number"), item},
                         {QStringLiteral("Invoice_Number"), 4321},
                         {QStringLiteral("Invoice_Date"), QStringLiteral("2024-03-02")},
                         {QStringLiteral("Credit_ReturnToStock"), item == 600 ? -1 : 0}});
    // The same invoice number a year earlier. Number and date together pick the lines; by number
    // alone, item 500 would appear twice.
    w.main().insert(QStringLiteral("Item_Tracking"),
                    {{QStringLiteral("Item_Number"), 500},
                     {QStringLiteral("Invoice_Number"), 4321},
                     {QStringLiteral("Invoice_Date"), QStringLiteral("2023-03-02")}});
    AcctRec screen(*w.session);
    // No row and two rows fail on the count, a single adjustment fails on its type, and the last
    // case alone opens the window.
    const struct {
        std::vector<int> rows;
        const char* said; // nullptr: the window opens
    } cases[] = {
        {{}, "Please highlight one (and only one) invoice to view details"},
        {{0, 1}, "Please highlight one (and only one) invoice to view details"},
        {{0}, "Not A Valid Invoice Selection ('I')"},
        {{1}, nullptr},
    };
    for (const auto& c : cases) {
        // Empties the messages for each case, so the count of one below refers to this case alone.
        w.ui.clear();
        screen.DBGrid1->clearSelection();
        for (int r : c.rows)
            select(screen.DBGrid1, r);
        if (!c.said)
            expectWindow("AR_LineItemHistory", "Number: 4321   Date: 03/02/2024   Amount: $80.50",
                         {QStringLiteral("700"), QStringLiteral("600"), QStringLiteral("500")});
        screen.findChild<QAction*>(QStringLiteral("mnuVDetail"))->trigger();
        if (c.said) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.said));
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("View Invoice Detail"));
        }
    }
    // Reads the same lines without a window. The return flag -1 on item 600 comes out as Y and 0
    // as N, and item 700 keeps its line with an empty description.
    const HistoryTable lines = invoiceLines(w.main(), 4321, QDate(2024, 3, 2));
    ASSERT_EQ(lines.rows.size(), 3u);
    EXPECT_EQ(lines.rows[1][1], QStringLiteral("ALMONDS"));
    EXPECT_EQ(lines.rows[1][7], QStringLiteral("Y"));
    EXPECT_EQ(lines.rows[0][1], QString());
    EXPECT_EQ(lines.rows[0][7], QStringLiteral("N"));
}

// DBGrid2 lists the deletions of the screen's customer, and DBGrid1 the history of the entry in
// its current row. Entry 6 was deleted on 03-07 and entry 5 on 03-05, so 6 comes first; 7 belongs
// to customer 30 and is left out.
TEST_F(HistoryTest, DeletedEntriesNewestFirstWithTheDetailsOfEachRowMovedTo)
{
    detail(5, -1, 0, "2024-03-01", "2024-03-01");
    detail(5, 1, 0, "2024-03-05", "2024-03-05");
    detail(6, 1, 0, "2024-03-07", "2024-03-07");
    detail(7, 1, 0, "2024-03-08", "2024-03-08", 30); // another customer's
    AcctRec screen(*w.session);
    w.ui.onDialog([](QObject& o) {
        auto* d = qobject_cast<AR_PaymentHistoryDeleted*>(&o);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Deleted Payment / Adjustment History"));
        EXPECT_EQ(d->DBGrid2->rowCount(), 2);
        EXPECT_EQ(d->DBGrid2->item(0, 0)->text(), QStringLiteral("6"));
        // The details stay empty on opening and fill when the current row changes.
        EXPECT_EQ(d->DBGrid1->rowCount(), 0);
        EXPECT_EQ(d->DBGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Check #"));
        d->DBGrid2->setCurrentCell(1, 0);
        EXPECT_EQ(d->DBGrid1->rowCount(), 2); // payment 5: added, then deleted
        // Column 15 shows the Status, so -1 here means that the details run oldest first, the
        // reverse of the list of deletions.
        EXPECT_EQ(d->DBGrid1->item(0, 15)->text(), QStringLiteral("-1"));
        d->DBGrid2->setCurrentCell(0, 0);
        EXPECT_EQ(d->DBGrid2->selectionModel()->selectedRows().size(), 2); // earlier highlights stay
        // The details follow the current row and not the highlights: two rows are highlighted, yet
        // only the single row of entry 6 is shown.
        EXPECT_EQ(d->DBGrid1->rowCount(), 1);
        d->Command1->click();
        return d->result();
    });
    screen.findChild<QAction*>(QStringLiteral("mnuDPayments"))->trigger();
    EXPECT_EQ(w.ui.unscripted(), 0);
}

// The postings lie around the range 01/05 to 01/31: 40 a minute before it, 41 on its first day, 42
// in the evening of its last day and 43 on the day after. Only 41 and 42 may print for the range.
TEST_F(HistoryTest, PrintedTransactionHistoryOverPostingDates)
{
    test::addCustomerRow(w, 1234, {{QStringLiteral("C_Name"), QStringLiteral("O'BRIEN'S")}});
    detail(40, -1, 0, "2024-01-04 23:59:00", "2024-01-04", 1234, 1);
    detail(41, 0, 0, "2024-01-05", "2024-01-05", 1234, 2);
    detail(42, 0, 0, "2024-01-31 18:30:00", "2024-01-31", 1234, 3);
    detail(43, 0, 0, "2024-02-01", "2024-02-01", 1234, 4);
    // The printed text is read back from the spooled files, so the folder has to be set before the
    // first print.
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    AcctRec screen(*w.session);
    w.session->settings.reportNameDisplay = true;
    // The screen opened on another customer. The number is changed first and then shown, and the
    // reports below select by 1234.
    screen.context().currentCustomer = 1234;
    screen.showCurrentCustomer();

    // Scripts the date window for the next trigger. The dates are typed in even when all dates are
    // wanted, so that run also shows that the check box overrides them.
    const auto range = [&](bool ok, bool allDates) {
        w.ui.onDialog([=](QObject& o) {
            auto* d = qobject_cast<common::dateRangeSelect*>(&o);
            EXPECT_NE(d, nullptr);
            if (!d) return 0;
            EXPECT_EQ(d->windowTitle(),
                      QStringLiteral("Transaction Date Range (Posting Date) - Transaction History"));
            EXPECT_TRUE(d->Check1->isChecked());
            d->Text1->setText(QStringLiteral("01/05/2024"));
            d->Text2->setText(QStringLiteral("01/31/2024"));
            d->Check1->setChecked(allDates);
            (ok ? d->Command1 : d->Command2)->click();
            return d->result();
        });
    };
    // Cancel prints nothing.
    range(false, false);
    screen.findChild<QAction*>(QStringLiteral("mnuHistInvoice"))->trigger();
    EXPECT_TRUE(w.printers.jobs().empty());

    range(true, false);
    // Clears the messages but not the window scripted just above: the dates in the formula below
    // show that its handler still ran.
    w.ui.clear();
    screen.findChild<QAction*>(QStringLiteral("mnuHistInvoice"))->trigger();
    // The upper bound is no real time of day, but as text it sorts after any time on 01/31. Entry
    // 42, posted at 18:30, is therefore included, while a bare date would shut it out.
    EXPECT_EQ(screen.CrystalReport1().selectionFormula(),
              QStringLiteral("{AR_Details.C_Number} = 1234 And {AR_Details.Posting_Date} >= '2024/01/05' And "
                             "{AR_Details.Posting_Date} <= '2024/01/31 99:99:99:99'"));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Report Name: ") + w.dataFolder() +
                                           QStringLiteral("Invoice_paymentLog_ARCHIVE.rpt"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print"));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    QString text = test::pdfText(w.printers.jobs().back().spoolFile);
    for (const char* shown : {"R41", "R42"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    for (const char* left : {"R40", "R43"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left;

    // All dates by payment: the whole history of the customer.
    w.session->settings.reportNameDisplay = false;
    range(true, true);
    screen.findChild<QAction*>(QStringLiteral("mnuHistPay"))->trigger();
    // No dates appear in the formula, although both were typed in, so entries 40 and 43 print as
    // well.
    EXPECT_EQ(screen.CrystalReport1().selectionFormula(), QStringLiteral("{AR_Details.C_Number} = 1234"));
    ASSERT_EQ(w.printers.jobs().size(), 2u);
    text = test::pdfText(w.printers.jobs().back().spoolFile);
    for (const char* shown : {"R40", "R41", "R42", "R43"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;

    // The archive detail: the name without its apostrophes, the account's cleared entries (their table
    // made here unless the data folder has it).
    if (!archive()->tables().contains(QStringLiteral("cust_receivables"), Qt::CaseInsensitive))
        archive()->createTable(
            db::TableDef{QStringLiteral("cust_receivables"),
                         {data::typedField("P_Number", db::FieldType::Long),
                          data::typedField("C_Number", db::FieldType::Long),
                          data::typedField("Invoice_Number", db::FieldType::Long),
                          data::typedField("AR_Date", db::FieldType::Date), data::textField("AR_Type", 1),
                          data::textField("AR_Ref", 50), data::typedField("Amount", db::FieldType::Currency),
                          data::typedField("Applied", db::FieldType::Currency)},
                         {}});
    // The date lies outside the range typed earlier and the entry still prints, since this report
    // selects by customer alone.
    archive()->insert(QStringLiteral("cust_receivables"),
                      {{QStringLiteral("P_Number"), 50},
                       {QStringLiteral("C_Number"), 1234},
                       {QStringLiteral("Invoice_Number"), 8765},
                       {QStringLiteral("AR_Date"), QStringLiteral("2023-12-01")}});
    screen.findChild<QAction*>(QStringLiteral("mnuARD"))->trigger();
    // The name stands between apostrophes in the formula, so one left inside it would end the text
    // early, after the O.
    EXPECT_EQ(screen.CrystalReport1().formula(0), QStringLiteral("cName='OBRIENS'"));
    EXPECT_EQ(screen.CrystalReport1().selectionFormula(),
              QStringLiteral("{cust_receivables.C_Number} = 1234"));
    // The third job in all: two histories and this one, with nothing from the cancelled window.
    ASSERT_EQ(w.printers.jobs().size(), 3u);
    text = test::pdfText(w.printers.jobs().back().spoolFile);
    for (const char* shown : {"OBRIENS", "8765"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
}

} // namespace
} // namespace kx::receivables
