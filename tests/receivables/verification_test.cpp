/*
 * Checks the window that lists receivable items lacking a matching invoice, and the deletion of
 * such items from it. Seven entries and three invoices are seeded so that each of the three views
 * gives a different list. The findings pass through a work table in a separate verify database,
 * where rows carry a workstation number, so the tests also watch that another workstation's row
 * survives. Most deletion steps pick grid rows by position and depend on the order that the third
 * view lists.
 */
#include "receivables/ui/AR_Verify.h"
#include "receivables/verification.h"
#include "receivables_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace kx::receivables
{
namespace
{

class VerificationTest : public ReceivablesTest
{
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        // Must differ from the 8 of the foreign row below, or the test could not tell the two
        // workstations' findings apart.
        w.session->settings.workstationId = 3;
        entry(1, "I", 100, 0, 12, "2024-03-01", 501); // its invoice still open
        entry(2, "I", 50, 0, 12, "2024-03-01", 502);  // its invoice posted
        entry(3, "I", 70, 0, 30, "2024-03-02", 503);  // an invoice of that number, of another day
        entry(4, "I", 20, 10, 12, "2024-03-02", 504); // no invoice, a payment applied
        entry(7, "I", 30, 0, 12, "2024-03-02", 504);  // no invoice, same customer, number and date
        entry(5, "I", 5, 0, 12, "2024-02-01", 505);   // before the range
        entry(6, "C", -5, 0, 12, "2024-03-01", 0);    // not an invoice item
        invoice("Invoices", 501, "2024-03-01");
        invoice("Invoices_Updated", 502, "2024-03-01");
        invoice("Invoices", 503, "2024-03-03");
        // Another workstation's findings.
        verifyDb()->insert(QStringLiteral("cust_receivables_verify"),
                           {{QStringLiteral("p_number"), 99},
                            {QStringLiteral("workstation"), 8},
                            {QStringLiteral("invoice_number"), 1},
                            {QStringLiteral("invoice_number_current"), 0},
                            {QStringLiteral("invoice_number_updated"), 0}});
    }
    // The table decides the invoice's state: Invoices holds open ones, Invoices_Updated posted
    // ones. An entry matches by number and date together, which is why 503, dated a day later than
    // entry 3, does not count as its invoice.
    void invoice(const char* table, int number, const char* date)
    {
        w.main().insert(QString::fromLatin1(table),
                        {{QStringLiteral("Invoice_Number"), number},
                         {QStringLiteral("Invoice_Date"), QString::fromLatin1(date)}});
    }
    std::unique_ptr<db::Database> verifyDb() const
    {
        return db::Database::open(w.dataFolder() + arVerifyFileName());
    }
    // The entry numbers in the order shown; the deletion test relies on the grid rows following
    // the same order.
    static QList<int> entries(const AR_Verify& window)
    {
        QList<int> out;
        for (const VerifiedItem& i : window.shown())
            out << i.pNumber;
        return out;
    }
    // Types the range in two notations, with and without leading zeros, and lets the click on the
    // view run the query. Both end days belong to the range: entries 1 and 3 lie on them.
    void show(AR_Verify& window, QRadioButton* view)
    {
        window.Text1->setText(QStringLiteral("03/01/2024"));
        window.Text2->setText(QStringLiteral("3/2/2024"));
        view->click();
    }
    int receivables()
    {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_Receivables")).toInt();
    }
};

TEST_F(VerificationTest, EachViewListsTheItemsWithoutThatInvoice)
{
    AR_Verify window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("AR Verify"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 0);
    show(window, window.Option1);
    // Neither open nor posted: 1 drops out for its open invoice and 2 for its posted one. The
    // second view asks about open invoices alone, so 2 returns; the third about posted ones, so 1
    // returns instead.
    EXPECT_EQ(entries(window), (QList<int>{3, 4, 7}));
    show(window, window.Option2);
    EXPECT_EQ(entries(window), (QList<int>{2, 3, 4, 7}));
    show(window, window.Option3);
    EXPECT_EQ(entries(window), (QList<int>{1, 3, 4, 7}));
    EXPECT_EQ(window.DBGrid1->rowCount(), 4);
    EXPECT_EQ(window.shown()[0].invoiceNumberCurrent, 501);
    // Six rows of this workstation's and the other's one.
    EXPECT_EQ(verifyDb()->scalar(QStringLiteral("SELECT COUNT(*) FROM cust_receivables_verify")).toInt(), 6);
    // The total of 6 is entries 1, 2, 3, 4 and 7 plus the foreign row. Three views have run by
    // now, so a new run replaces this workstation's rows instead of adding to them.
    EXPECT_EQ(
        verifyDb()
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM cust_receivables_verify WHERE workstation = 8"))
            .toInt(),
        1);
    EXPECT_TRUE(w.ui.messages().empty());

    // A text that is no date never reaches the query.
    window.Text2->setText(QStringLiteral("3/32/2024"));
    // A refused date leaves the previous result standing, so the four items of the third view are
    // still shown.
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Invalid Date"));
    EXPECT_EQ(window.shown().size(), 4u);
}

TEST_F(VerificationTest, DeletingRemovesOnlyTheExaminedEntryAndRefusesWhatDependsOnIt)
{
    AR_Verify window(*w.session);
    // Triggered before anything is listed, which gives the first message, the request to select.
    window.mnuDelete->trigger();
    show(window, window.Option3);
    // The third view lists 1, 3, 4, 7, so rows 0, 2 and 3 are entries 1, 4 and 7.
    window.DBGrid1->selectRow(0); // entry 1: its invoice is open
    window.mnuDelete->trigger();
    window.DBGrid1->selectRow(2); // entry 4: a payment applied
    window.mnuDelete->trigger();
    window.DBGrid1->selectRow(3); // entry 7
    w.ui.answer(Answer::Cancel);
    window.mnuDelete->trigger();
    // Two refusals and one cancelled question leave all seven seeded entries in place.
    EXPECT_EQ(receivables(), 7);
    window.DBGrid1->selectRow(3);
    // One answer is for the question, the other for the notice that the record was deleted.
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Ok);
    window.mnuDelete->trigger();
    const auto shown = w.ui.messages();
    // In order: no selection, linked invoice, payment applied, the cancelled question, the same
    // question confirmed, and the notice. That is why index 4 is not compared; it repeats index 3.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please make a selection"));
    EXPECT_TRUE(shown[0].title.isEmpty());
    EXPECT_EQ(shown[1].text, QStringLiteral("Delete not allowed - Receivable is linked to an Invoice"));
    EXPECT_EQ(shown[1].title, QStringLiteral("No Delete"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Delete not allowed - Payment Applied"));
    EXPECT_EQ(shown[2].title, QStringLiteral("No Delete"));
    EXPECT_EQ(shown[3].text,
              QStringLiteral("Invoice Number: 504\r\nInvoice Date: 03/02/2024\r\nCustomer Number: 12"
                             "\r\n\r\nOK to Delete Receivable ?"));
    EXPECT_EQ(shown[3].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(shown[5].text, QStringLiteral("Record was deleted"));
    EXPECT_EQ(shown[5].title, QStringLiteral("Receivables Delete"));
    EXPECT_EQ(receivables(), 6);
    // Entries 4 and 7 share customer, invoice number and date, so a delete by those fields would
    // take both; the entry number has to decide.
    EXPECT_FALSE(receivableEntry(w.main(), 7).has_value());
    EXPECT_TRUE(
        receivableEntry(w.main(), 4).has_value());     // same customer, invoice and date, yet examined apart
    EXPECT_EQ(entries(window), (QList<int>{1, 3, 4})); // refreshed
}

} // namespace
} // namespace kx::receivables
