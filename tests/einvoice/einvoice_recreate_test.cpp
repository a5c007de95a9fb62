/*
 * Recreates the e-invoice file of a posted invoice and checks it field by field and against a
 * stored golden file. The fixture puts the invoice, its items, its reprint lines and the sender id
 * into a test database; recreateEInvoice reads them for one request and reports through w.ui,
 * whether it wrote the file or not. The failure tests start from the same valid setup and change
 * one thing, so the message and the absence of a file can be traced to that change.
 */
#include "einvoice/einvoice_recreate.h"
#include "einvoice/einvoice_records.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>

namespace kx::einvoice
{
namespace
{

// Invoice 789 of 5 March 2024, posted for customer 42 and, under the same number and date, for 7.
struct RecreateFixture : ::testing::Test {
    // Must stay the first member: db and request are initialised from w, and members are built in
    // the order in which they are declared.
    test::TestWorld w;
    db::Database& db = w.main();
    RecreateRequest request{w.root(), 789, QDate(2024, 3, 5), 42, 6, 0};

    void SetUp() override
    {
        // Clears any row with this ID first, so that the insert cannot clash and W77 is the one
        // value for format 6. That value becomes the start of the file name.
        db.execute(QStringLiteral("DELETE FROM Distributor_Other WHERE ID = 6"));
        db.insert(QStringLiteral("Distributor_Other"),
                  {{QStringLiteral("ID"), 6},
                   {QStringLiteral("Title"), QStringLiteral("EDI")},
                   {QStringLiteral("Description"), QStringLiteral("EDI Format=6 id")},
                   {QStringLiteral("Value"), QStringLiteral("W77")}});
        // Customer 7 goes in first, so a lookup by number and date alone would be likely to pick
        // up 55.55 instead of the 1234.56 of customer 42.
        posted(7, 55.55, 9.99);
        posted(42, 1234.56, 1.5);
        // The description starts with spaces and is longer than the 25 characters its field has,
        // and the two UPC numbers differ in length, so the golden file also covers trimming,
        // cutting and padding.
        test::addItem(db, 100, QStringLiteral("  Cola 12oz Cans Twelve Pack Extra"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("12345678901")}});
        test::addItem(db, 101, QStringLiteral("Chips"), {{QStringLiteral("Upc_Number"), QStringLiteral("4321")}});
        line(100, 3, 1.25);
        line(101, -2, 1.25);
        line(999, 1, 2);
    }
    void posted(int customer, double total, double tax)
    {
        db.insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), 789},
                                                       {QStringLiteral("Invoice_Date"), request.date},
                                                       {QStringLiteral("C_Number"), customer},
                                                       {QStringLiteral("Invoice_Total"), total},
                                                       {QStringLiteral("Invoice_SalesTax"), tax},
                                                       {QStringLiteral("Delivery_Charge"), 0},
                                                       {QStringLiteral("Invoice_Deposit"), -0.6},
                                                       {QStringLiteral("Other_Charge"), 2}});
    }
    void line(int item, double shipped, double price)
    {
        db.insert(QStringLiteral("invoice_reprint"), {{QStringLiteral("workstation"), 0},
                                                      {QStringLiteral("item_number"), item},
                                                      {QStringLiteral("quantity_shipped"), shipped},
                                                      {QStringLiteral("price"), price}});
    }
    // The name is made of the sender id, then customer and invoice padded to six digits, then R:
    // 42 becomes 000042 and 789 becomes 000789.
    QString file() const { return w.root() + QStringLiteral("W77_000042_000789R.txt"); }
};

TEST_F(RecreateFixture, WritesTheSelectedCustomersInvoiceAsTheGoldenFile)
{
    recreateEInvoice(db, w.ui, request);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("File created: ") + file());
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("eInvoice Recreate"));
    const QString text = files::readTextAsNamed(file());
    EXPECT_EQ(text, files::readTextAsNamed(QStringLiteral(KX_EINVOICE_GOLDEN "recreated_789.txt")));
    const QStringList records = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header, three lines and three charge records. The checks on single fields below say
    // which one is wrong when the comparison with the golden file fails.
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(records[0].size(), 73);
    // Amounts are whole cents padded with zeros: 1234.56 gives 000123456.
    EXPECT_EQ(records[0].mid(24, 9), QStringLiteral("000123456"));
    // Extension, quantity and price in turn: 3 at 1.25 gives 000375, 00003 and 00125. For the
    // return of 2 the sign takes up one place of the width: -00250 and -0002.
    EXPECT_EQ(records[1].mid(46, 6) + records[1].mid(60, 5) + records[1].mid(65, 5),
              QStringLiteral("0003750000300125"));
    EXPECT_EQ(records[2].mid(46, 6) + records[2].mid(60, 5) + records[2].mid(65, 5),
              QStringLiteral("-00250-000200125"));
    EXPECT_EQ(records[3].mid(1, 14).trimmed() + records[3].mid(15, 25).trimmed(), QStringLiteral("0REPRINT N/A"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(records[i].size(), 73);
    EXPECT_EQ(records[4].left(15), QStringLiteral("CSALES TAX     "));
    EXPECT_EQ(records[5].mid(29, 9), QStringLiteral("-00000060"));
    EXPECT_TRUE(records[6].startsWith(QStringLiteral("CSERVICE CHG")));
    EXPECT_EQ(records[6].size(), 80);
}

// A part quantity (by weight) rounds its quantity and its extension a half to the even whole number.
TEST(RecreatedLineRecord, APartQuantityRoundsAHalfToEven)
{
    // At 1.25 each, 2.5 comes to 312.5 cents, which goes to 312, and 3.5 to 437.5 cents, which
    // goes to 438. The quantities become 2 and 4. The extension is worked out from the unrounded
    // quantity: 2 times 1.25 would give 250.
    const struct {
        double quantity;
        const char* extensionAndQuantity;
    } cases[] = {{2.5, "00031200002"}, {0.5, "00006200000"}, {-2.5, "-00312-0002"}, {3.5, "00043800004"}};
    for (const auto& c : cases) {
        const QString r = recreatedLineRecord({100, c.quantity, 1.25, QStringLiteral("4321"), QStringLiteral("X")});
        EXPECT_EQ(r.mid(46, 6) + r.mid(60, 5), QString::fromLatin1(c.extensionAndQuantity)) << c.quantity;
        EXPECT_EQ(r.mid(65, 5), QStringLiteral("00125"));
    }
}

TEST_F(RecreateFixture, AValueThatFillsItsFieldIsReportedAndLeavesNoFile)
{
    // -2 at 1234.56 is -246912 cents, seven characters with the sign. Cutting it to six would
    // write a wrong amount, so the whole file is given up, although the lines before it fit.
    line(102, -2, 1234.56);
    recreateEInvoice(db, w.ui, request);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text.toStdString(),
              std::string("The e-invoice file of invoice 789 was not written: -246912 in field extension, "
                             "line 3 is wider than its 6 characters."));
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(RecreateFixture, OtherFormatsAndMissingInvoicesWriteNothing)
{
    // The first case asks for another format of an invoice that exists, the second for format 6
    // with a customer who has no such invoice. The date in the message is written month first.
    const struct {
        int format;
        int customer;
        const char* message;
    } cases[] = {{2, 42, "eInvoice re-creation is available for format 6 only."},
                 {6, 8, "Updated Invoice History Record Not Found: 789 03/05/2024"}};
    for (const auto& c : cases) {
        w.ui.clear();
        request.format = c.format;
        request.customer = c.customer;
        recreateEInvoice(db, w.ui, request);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("eInvoice Recreate"));
    }
    // Looks for any recreated file by its ending, since the name would differ with the customer.
    EXPECT_TRUE(QDir(w.root()).entryList({QStringLiteral("*R.txt")}).isEmpty());
}

} // namespace
} // namespace kx::einvoice
