/*
 * Follows a posted invoice from lookup to printed page. A customer or invoice number is turned
 * into a list of posted invoices, the chosen one's lines are copied into invoice_reprint under the
 * workstation's number, and the report prints from there. The fixture gives two customers the same
 * invoice number on the same day, so a step that forgets the customer shows up at once. The first
 * tests call the functions directly; the later ones drive the window, where one click lists and
 * the next one reprints.
 */
#include "invoicing/invoice_reprint.h"
#include "invoicing/ui/ivceReprintChoose.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

namespace kx::invoicing
{
namespace
{

// Customer 42 with two posted invoices (the older one of 5 March 2024), customer 7 sharing invoice 789.
struct ReprintFixture : ::testing::Test {
    test::TestWorld w;
    // Bound to `w`, which therefore has to be declared first.
    db::Database& db = w.main();
    const QDate march5{2024, 3, 5};

    void SetUp() override
    {
        test::addCustomer(db, 42, QStringLiteral("Corner Market"));
        test::addCustomer(db, 7, QStringLiteral("Bay Deli"));
        posted(789, 42, march5, 12.5);
        posted(790, 42, QDate(2024, 3, 9), 30);
        posted(789, 7, march5, 99);
        line(789, 42, march5, 100, 3);
        // A returned quantity: the line must be reprinted like a shipped one.
        line(789, 42, march5, 101, -2);
        line(790, 42, QDate(2024, 3, 9), 100, 1);
        // Same invoice number and date as the lines of customer 42, told apart by the customer
        // number alone.
        line(789, 7, march5, 555, 9);
        test::addItem(db, 100, QStringLiteral("Cola"));
        test::addItem(db, 101, QStringLiteral("Chips"));
        test::addItem(db, 555, QStringLiteral("Pretzels"));
        w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    }
    // The order number is the invoice number plus 1000, as 1789 for 789, so a mix-up of the two
    // columns cannot pass.
    void posted(int invoice, int customer, const QDate& date, double total)
    {
        db.insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), invoice},
                                                       {QStringLiteral("Invoice_Order_Number"), invoice + 1000},
                                                       {QStringLiteral("Invoice_Date"), date},
                                                       {QStringLiteral("Invoice_Total"), total},
                                                       {QStringLiteral("C_Number"), customer}});
    }
    void line(int invoice, int customer, const QDate& date, int item, double shipped)
    {
        test::addTrackedSale(db, item, shipped, date,
                             {{QStringLiteral("Invoice_Number"), invoice},
                              {QStringLiteral("C_Number"), customer},
                              {QStringLiteral("Price"), 1.25}});
    }
    // Runs the external program pdftotext on the newest print job and reads its standard output,
    // waiting up to a minute. Without a job, or when the program cannot be started, the text is
    // empty and the checks for expected words fail.
    QString lastPrint()
    {
        if (w.printers.jobs().empty()) return {};
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), w.printers.jobs().back().spoolFile, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QList<int> items(int workstation)
    {
        QList<int> out;
        for (const db::Row& r : db.rows(QStringLiteral("SELECT item_number FROM invoice_reprint WHERE "
                                                       "workstation = :w ORDER BY item_number"),
                                        {{QStringLiteral(":w"), workstation}}))
            out << r.value(QStringLiteral("item_number")).toInt();
        return out;
    }
};

TEST_F(ReprintFixture, LooksUpByCustomerFirstThenByInvoiceNumber)
{
    // A numeric customer number takes precedence: 42 with invoice 790 still lists both invoices,
    // newest first. Text such as "abc" in the customer field leaves the invoice number to decide,
    // and that has to be unique: 789 exists for two customers and is refused.
    const struct {
        const char* customer;
        const char* invoice;
        QList<int> invoices;
        const char* label;
        const char* message;
        const char* title;
    } cases[] = {
        {"42", "", {790, 789}, "42 : Corner Market", "", ""},
        {"42", "790", {790, 789}, "42 : Corner Market", "", ""},
        {"abc", "790", {790}, "Invoice Number:  790", "", ""},
        {"", "789", {}, "", "Duplicate invoice numbers were found. Invoice reprint not allowed.",
         "Reprint Unavailable"},
        {"", "1", {}, "", "This invoice number was not found.", "No Updated Invoices"},
        {"9", "", {}, "", "No invoices found for this customer number.", "No Updated Invoices"},
        {"abc", "xyz", {}, "", "Invalid selection. Please enter a customer or invoice number.", "Invalid Entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + "/" + c.invoice);
        const ReprintLookup l =
            lookUpReprintInvoices(db, QString::fromLatin1(c.customer), QString::fromLatin1(c.invoice));
        QList<int> found;
        for (const ReprintInvoice& i : l.invoices)
            found << i.invoice;
        // The numbers are compared for a successful lookup; a failed one is judged by its message
        // and title.
        if (l.found()) { EXPECT_EQ(found, c.invoices); }
        EXPECT_EQ(l.label, QString::fromLatin1(c.label));
        EXPECT_EQ(l.message, QString::fromLatin1(c.message));
        EXPECT_EQ(l.title, QString::fromLatin1(c.title));
    }
}

TEST_F(ReprintFixture, TheSelectionNamesThePostedInvoice)
{
    // The list runs from newest to oldest, so the last one is 789 of 5 March. Its selection has to
    // name customer and date as well as number, and pads month and day to two digits.
    const ReprintInvoice invoice = lookUpReprintInvoices(db, QStringLiteral("42"), {}).invoices.back();
    EXPECT_EQ(reprintSelection(invoice),
              QStringLiteral("{Invoices_Updated.Invoice_number} = 789 And {Invoices_Updated.C_Number} = 42 And "
                             "{Invoices_Updated.Invoice_Date} = Date(2024,03,05)"));
    Settings& s = w.session->settings;
    EXPECT_EQ(reprintReportFile(s), s.dataFolder + QStringLiteral("ivce_reprint1.rpt"));
    s.invoiceReprintReport = QStringLiteral("MYREPRINT.rpt");
    EXPECT_EQ(reprintReportFile(s), s.dataFolder + QStringLiteral("MYREPRINT.rpt"));
}

TEST_F(ReprintFixture, EachWorkstationRefillsOnlyItsOwnLines)
{
    // Picks an invoice of one customer by its number; a number that is not in the list gives an
    // empty ReprintInvoice.
    const auto ofCustomer = [&](const char* customer, int invoice) {
        for (const ReprintInvoice& i : lookUpReprintInvoices(db, QString::fromLatin1(customer), {}).invoices)
            if (i.invoice == invoice) return i;
        return ReprintInvoice{};
    };
    refillInvoiceReprint(db, 1, ofCustomer("42", 789));
    refillInvoiceReprint(db, 2, ofCustomer("7", 789));
    EXPECT_EQ(items(1), (QList<int>{100, 101}));
    EXPECT_EQ(items(2), QList<int>{555});
    // The refill replaces the workstation's earlier lines: item 101 of invoice 789 must be gone,
    // while workstation 2 keeps its line.
    refillInvoiceReprint(db, 1, ofCustomer("42", 790));
    EXPECT_EQ(items(1), QList<int>{100});
    EXPECT_EQ(items(2), QList<int>{555});
    const db::Row r = *db.first(QStringLiteral("SELECT * FROM invoice_reprint WHERE workstation = 2"));
    EXPECT_EQ(r.value(QStringLiteral("quantity_shipped")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("price")).toDouble(), 1.25);
    EXPECT_EQ(r.value(QStringLiteral("c_number")).toInt(), 7);
}

TEST_F(ReprintFixture, TheWindowListsThenReprintsTheChosenInvoice)
{
    w.session->settings.workstationId = 3;
    // Leaves lines of another invoice in the shared table, so a report that did not limit itself
    // to workstation 3 would print the pretzels.
    refillInvoiceReprint(db, 2, lookUpReprintInvoices(db, QStringLiteral("7"), {}).invoices.front());
    ivceReprintChoose window(*w.session);
    window.Text1->setText(QStringLiteral("42"));
    // The first click looks up and changes from the entry frame to the list; nothing is printed
    // yet.
    window.Command1->click();
    EXPECT_EQ(window.printMode, -1);
    EXPECT_TRUE(window.Frame1->isHidden());
    EXPECT_FALSE(window.Frame2->isHidden());
    EXPECT_EQ(window.Label4->text(), QStringLiteral("42 : Corner Market"));
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("790"));
    EXPECT_EQ(window.DBGrid1->item(1, 3)->text(), QStringLiteral("$12.50"));
    test::saveShot(window, QStringLiteral("ivceReprintChoose"));

    // Row 1 is the older invoice, 789, whose lines include the chips.
    window.DBGrid1->setCurrentCell(1, 0);
    // Drops messages from the lookup, so the check below covers the reprint alone.
    w.ui.clear();
    window.Command1->click();
    EXPECT_EQ(items(3), (QList<int>{100, 101}));
    EXPECT_TRUE(w.ui.messages().empty());
    const QString printed = lastPrint();
    EXPECT_TRUE(printed.contains(QStringLiteral("Chips"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Corner Market")));
    EXPECT_FALSE(printed.contains(QStringLiteral("Pretzels"))); // workstation 2's reprint
}

TEST_F(ReprintFixture, TheListShowsItsFiveColumnsWholeWithoutScrolling)
{
    ivceReprintChoose window(*w.session);
    // The window has to be shown and its events processed before the column widths and the
    // viewport have their final sizes.
    window.show();
    window.Text1->setText(QStringLiteral("42"));
    window.Command1->click();
    QApplication::processEvents();
    const QHeaderView* header = window.DBGrid1->horizontalHeader();
    // The header's length is the sum of the column widths; if it exceeded the viewport, the grid
    // would have to scroll sideways.
    EXPECT_LE(header->length(), window.DBGrid1->viewport()->width()) << "Amount and Customer in view";
    for (int c = 0; c < 5; ++c) {
        const QString caption = window.DBGrid1->horizontalHeaderItem(c)->text();
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption)) << c;
    }
}

TEST_F(ReprintFixture, CreateEInvoiceFileOnAFormatZeroCustomerNeitherPrintsNorWrites)
{
    w.session->settings.eInvoicePath = w.root();
    ivceReprintChoose window(*w.session);
    window.mnuIF->trigger();
    EXPECT_FALSE(window.Label5->isHidden());
    // 790 belongs to one customer; 789 would be turned down as a duplicate.
    window.Text2->setText(QStringLiteral("790"));
    window.Command1->click();
    w.ui.clear();
    window.Command1->click();
    // The lines are still copied, here for workstation 0, although neither a print nor a file
    // follows.
    EXPECT_EQ(items(0), QList<int>{100});
    EXPECT_TRUE(w.ui.transcript().empty());
    EXPECT_TRUE(QDir(w.root()).entryList({QStringLiteral("*R.txt")}).isEmpty());
}

} // namespace
} // namespace kx::invoicing
