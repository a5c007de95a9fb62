/*
 * Checks the e-invoice files of formats 1 to 6, from single fields and records up to whole files
 * on disk. One fixture invoice (fixtureLines, fixtureHeader, fixtureCharges) is written through
 * EInvoiceWriter and compared with the records that golden() spells out for the format. The writer
 * takes its lines one by one, works under a hidden name and puts the file under its final name at
 * the end. The later tests disturb that path with fields that do not fit, missing folders, planted
 * links, killed writers and files already at the final name. The last two cover deleting an
 * earlier invoice's file and the distributor ID that begins format 6's names.
 */
#include "admin/distributor_info.h"
#include "einvoice/einvoice_file.h"
#include "einvoice/einvoice_records.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/kill_points.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kx::einvoice
{

using namespace kx::orders;
namespace
{

// Gives n blanks, so that the padding of fixed columns can be counted in the expected records.
QString b(int n) { return QString(n, QLatin1Char(' ')); }

// Two lines: a sale with every field filled, and a credit whose description holds a comma and quotes
// and whose 11-digit UPC lacks its leading zero.
std::vector<OrderLine> fixtureLines()
{
    OrderLine sale;
    sale.Line_Number = 1;
    sale.Item_Number = 12345;
    sale.UPC_Number = QStringLiteral("1234");
    // RetailUPC and UPC_Number feed different columns. Format 2 puts the first near the start of
    // its F record and the second near the end; the credit sets no RetailUPC, so its first column
    // is zeros while its UPC still shows later.
    sale.RetailUPC = 1234;
    sale.Description = QStringLiteral("SAMPLE CANDY BAR 24CT");
    sale.Size = QStringLiteral("1.5OZ");
    sale.Pack = 24;
    sale.Price = Currency::fromDouble(15.00);
    sale.Quantity_Shipped = 2;
    sale.Retail = 1.29;
    sale.Sales_Category = 3;
    sale.Price_Class = 7;
    OrderLine credit;
    credit.Line_Number = 2;
    credit.Item_Number = 777;
    credit.UPC_Number = QStringLiteral("12345678901");
    credit.Description = QStringLiteral("ACME \"BIG\", MINTS");
    credit.Pack = 12;
    credit.Price = Currency::fromDouble(1.50);
    credit.Quantity_Shipped = -2;
    credit.Retail = 0.99;
    credit.Sales_Category = 1;
    return {sale, credit};
}

EInvoiceHeader fixtureHeader()
{
    EInvoiceHeader h;
    h.customer = 1234;
    // The outer blanks are there to be trimmed: format 3 writes "CORNER MARKET".
    h.customerName = QStringLiteral(" CORNER MARKET ");
    h.storeId = QStringLiteral("0087");
    h.cigLicense = QStringLiteral("CL-55");
    // The order number differs from the invoice number because formats 1 and 2 name their working
    // file by the order (001234_000056) and their final file by the invoice (789012).
    h.order = 56;
    h.invoice = 789012;
    h.invoiceDate = QDate(2024, 3, 15);
    h.distributorId = QStringLiteral("W1234");
    h.message = QStringLiteral("PO 4471");
    return h;
}

EInvoiceCharges fixtureCharges()
{
    EInvoiceCharges c;
    // The total agrees with the lines: 2 x 15.00 - 2 x 1.50 + 7.30 tax = 34.30. The head records
    // of formats 2 and 6 carry it in cents, as 3430 with leading zeros.
    c.total = 34.30;
    c.salesTax = 7.30;
    return c;
}

// The whole file of each format over the fixture invoice.
QStringList golden(int format)
{
    switch (format) {
    case 1:
        // Each value stands in quotes, and a quote inside a text is doubled, so the comma in the
        // credit's description splits nothing. A short UPC is filled with zeros to ten digits,
        // while the 11-digit one stays as it is.
        return {QStringLiteral(R"("12345","0000001234","15.00","2.00","SAMPLE CANDY BAR 24CT","1.5OZ","24","1.29")"),
                QStringLiteral(R"("777","12345678901","1.50","-2.00","ACME ""BIG"", MINTS","","12","0.99")")};
    case 2:
        // Record letters are D and E for the head, F for a line and G for a charge. The E record
        // begins with the vendor code in six columns, here the default "vcode" and a blank. Prices
        // are in cents without a point (15.00 is 001500), and the last column is N for the sale
        // and Y for the credit.
        return {QStringLiteral("D") + b(10) + QStringLiteral("CL-55") + b(12) + QStringLiteral("N/A") +
                    QStringLiteral("000000000") + QStringLiteral("000") + QStringLiteral("0000000"),
                QStringLiteral("Evcode 789012    0315240000003430  123400000") + b(8) + QStringLiteral("PO 4471"),
                QStringLiteral("F00000000001234SAMPLE CANDY BAR 24CT") + b(19) +
                    QStringLiteral("0012345001500  000024000020012900000000000000000001234003007000000N"),
                QStringLiteral("F00000000000000ACME \"BIG\", MINTS") + b(23) +
                    QStringLiteral("0000777000150  000012-00020009900000000000012345678901001000000000Y"),
                QStringLiteral("GTAX") + b(16) + QStringLiteral("SALES TAX000000730")};
    case 3:
        // The twelfth value is quantity times net price: 2 x 15.00 = 30.00 for the sale and -2 x
        // 1.50 = -3.00 for the credit.
        return {QStringLiteral(R"("001234","CORNER MARKET","789012","03/15/2024","12345","SAMPLE CANDY BAR 24CT","24",)"
                               R"("1.5OZ","0000001234","2.00","15.00","30.00","1.29")"),
                QStringLiteral(R"("001234","CORNER MARKET","789012","03/15/2024","777","ACME ""BIG"", MINTS","12","",)"
                               R"("12345678901","-2.00","1.50","-3.00","0.99")")};
    case 4:
        // Columns are UPC 12, description 30, category 4, retail 10, price 10, pack 3, quantity 4
        // and item 15. Unlike formats 2 and 6, amounts keep their decimal point here.
        return {b(8) + QStringLiteral("1234SAMPLE CANDY BAR 24CT") + b(9) +
                    QStringLiteral("00030000001.290000015.000240002") + b(10) + QStringLiteral("12345"),
                QStringLiteral(" 12345678901ACME \"BIG\", MINTS") + b(13) +
                    QStringLiteral("00010000000.990000001.50012-002") + b(12) + QStringLiteral("777")};
    case 5:
        // Price and quantity are per piece: 15.00 / 24 = .625 and 2 x 24 = 48.00; for the credit
        // 1.50 / 12 = .125 and -2 x 12 = -24.00. Values are not quoted, so the comma in the
        // credit's description becomes a blank, which leaves two blanks before MINTS. The 11-digit
        // UPC gets its leading zero, the short one does not.
        return {QStringLiteral("W1234,0087,789012,1234,12345,.625,48.00,SAMPLE CANDY BAR 24CT") + b(9),
                QStringLiteral("W1234,0087,789012,012345678901,777,.125,-24.00,ACME \"BIG\"  MINTS") + b(13)};
    case 6:
        // The UPC has 11 columns here and the description 25. The charge record is filled with
        // blanks to 80 characters, with its amount at columns 29 to 37 counted from 0.
        return {QStringLiteral("AW1234 789012    031524 000003430") + b(40),
                QStringLiteral("B") + b(7) + QStringLiteral("1234SAMPLE CANDY BAR 24CT") + b(4) +
                    QStringLiteral("0012345001500  0000240000200129") + b(3),
                QStringLiteral("B12345678901ACME \"BIG\", MINTS") + b(8) +
                    QStringLiteral("0000777000150  000012-000200099") + b(3),
                QStringLiteral("CTAXSALES TAX") + b(5 + 11) + QStringLiteral("000000730") + b(42)};
    default: return {};
    }
}

struct Folders {
    QTemporaryDir tmp;
    EInvoiceFolders f;
    Folders()
    {
        QDir(tmp.path()).mkpath(QStringLiteral("data/einvoices"));
        QDir(tmp.path()).mkpath(QStringLiteral("edi"));
        // Both paths end in a slash because file names are appended to them directly. Format 1
        // writes below the data folder, in einvoices, and formats 2 to 6 write to edi.
        f.dataFolder = tmp.path() + QStringLiteral("/data/");
        f.eInvoicePath = tmp.path() + QStringLiteral("/edi/");
    }
    QStringList names(const QString& sub) const
    {
        // Without QDir::Hidden, names that begin with a dot are left out, so a writer's work file
        // does not appear here; allNames() lists those too.
        return QDir(tmp.path() + QLatin1Char('/') + sub).entryList(QDir::Files, QDir::Name);
    }
};

QStringList readRecords(const QString& path, QByteArray* raw = nullptr)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    if (raw) *raw = bytes;
    // The text after the last line break is empty and gets dropped. Blank records would be dropped
    // as well, so callers that must rule those out count the breaks in raw.
    return files::fromCp1252(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Every name in the folder, hidden ones too.
QStringList allNames(const QString& folder)
{
    // QDir::System is needed for links whose target is missing and for pipes, which QDir::Files
    // alone passes over.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(EInvoice, EveryFormatWritesItsGoldenFileUnderItsNames)
{
    // Working and final name agree for formats 4 and 5. Format 1 changes the number, format 3 adds
    // the date and changes the extension, format 2 does all three, and format 6 changes the
    // extension alone.
    struct Case {
        int format;
        const char* sub;
        const char* working;
        const char* final;
    } cases[] = {
        {1, "data/einvoices", "001234_000056.ord", "001234_789012.ord"},
        {2, "edi", "001234_000056.tmp", "001234_20240315_789012.txt"},
        {3, "edi", "001234_789012.csv", "001234_20240315_789012.ord"},
        {4, "edi", "001234_789012.ord", "001234_789012.ord"},
        {5, "edi", "001234_789012.csv", "001234_789012.csv"},
        {6, "edi", "W1234_001234_789012.tmp", "W1234_001234_789012.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Folders dir;
        {
            EInvoiceWriter w(c.format, dir.f, fixtureHeader(), EdiSetup{});
            for (const OrderLine& l : fixtureLines()) w.addLine(l);
            // Under a hidden name only: "." + the working name + "." + six characters drawn and the
            // four of the mark that tells it for this program's work file.
            EXPECT_TRUE(dir.names(QString::fromLatin1(c.sub)).isEmpty());
            const QStringList hidden = allNames(dir.tmp.path() + u'/' + QString::fromLatin1(c.sub));
            ASSERT_EQ(hidden.size(), 1);
            EXPECT_TRUE(hidden[0].startsWith(u'.' + QString::fromLatin1(c.working) + u'.'));
            // The 12 are the two dots, the six drawn characters and the four of the mark:
            // 001234_000056.ord has 17 characters, so its work file's name has 29.
            EXPECT_EQ(hidden[0].size(), qsizetype(std::strlen(c.working)) + 12);
            EXPECT_EQ(w.finish(fixtureCharges()), std::nullopt);
        }
        ASSERT_EQ(dir.names(QString::fromLatin1(c.sub)), QStringList{QString::fromLatin1(c.final)});
        QByteArray raw;
        const QStringList records =
            readRecords(dir.tmp.path() + QLatin1Char('/') + QString::fromLatin1(c.sub) + QLatin1Char('/') +
                            QString::fromLatin1(c.final),
                        &raw);
        EXPECT_EQ(records.join(QLatin1Char('\n')).toStdString(), golden(c.format).join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(raw.endsWith("\r\n"));
        // Counting line breaks in the raw bytes catches blank records, which readRecords() would
        // have dropped before the comparison above.
        EXPECT_EQ(raw.count("\r\n"), golden(c.format).size());
    }
}

// A line break typed into a description, a customer name or the order's message becomes a blank: every
// format keeps one record per line and its columns in place.
TEST(EInvoice, LineBreaksInsideTextsBecomeBlanks)
{
    for (int format = 1; format <= 6; ++format) {
        SCOPED_TRACE(format);
        Folders dir;
        EInvoiceHeader h = fixtureHeader();
        h.customerName = QStringLiteral("CORNER\r\nMARKET");
        h.message = QStringLiteral("PO\n4471");
        std::vector<OrderLine> lines = fixtureLines();
        // The two breaks stand exactly where the fixture's description has blanks, so the text
        // keeps its 21 characters and the records can be held against the golden lengths further
        // down.
        lines[0].Description = QStringLiteral("SAMPLE CANDY\rBAR\n24CT");
        // Declared outside the block so that the writer is already destroyed when the folder is
        // listed.
        std::optional<QString> fault;
        {
            EInvoiceWriter w(format, dir.f, h, EdiSetup{});
            for (const OrderLine& l : lines) w.addLine(l);
            fault = w.finish(fixtureCharges());
        }
        EXPECT_EQ(fault, std::nullopt);
        const QString sub = format == 1 ? QStringLiteral("data/einvoices") : QStringLiteral("edi");
        const QStringList names = dir.names(sub);
        ASSERT_EQ(names.size(), 1);
        QByteArray raw;
        const QStringList records = readRecords(dir.tmp.path() + QLatin1Char('/') + sub + QLatin1Char('/') + names[0], &raw);
        // Equal counts of "\r\n", '\r' and '\n' mean that no carriage return or line feed stands
        // alone; being equal to the number of golden records, none was added inside a text either.
        EXPECT_EQ(raw.count("\r\n"), golden(format).size());
        EXPECT_EQ(raw.count('\r'), golden(format).size());
        EXPECT_EQ(raw.count('\n'), golden(format).size());
        if (format == 2 || format == 4 || format == 6) { // fixed columns
            for (qsizetype i = 0; i < records.size() && i < golden(format).size(); ++i)
                EXPECT_EQ(records[i].size(), golden(format)[i].size()) << i;
        }
    }
}

// Format 3's extension is the quantity times the unrounded net price, rounded once.
TEST(EInvoice, FormatThreeExtensionFromTheUnroundedNetPrice)
{
    OrderLine l = fixtureLines()[0];
    l.Price = Currency::fromDouble(10);
    l.OffInvoice_Amount = Currency::fromDouble(0.333);
    l.Quantity_Shipped = 3;
    // Splitting at the quote-comma-quote between values leaves the opening quote on the first
    // field and the closing one on the last, which does not touch fields 10 and 11.
    const QStringList fields = eInvoiceLineRecord(3, l, fixtureHeader()).split(QStringLiteral("\",\""));
    ASSERT_EQ(fields.size(), 13);
    EXPECT_EQ(fields[10], QStringLiteral("9.67"));
    // The net price is 10 - 0.333 = 9.667, shown as 9.67. Three times 9.667 is 29.001, so 29.00;
    // working from the rounded 9.67 would give 29.01.
    EXPECT_EQ(fields[11], QStringLiteral("29.00"));
}

TEST(EInvoice, FormatNumbers)
{
    // A number that selects no format comes back as 0. 8101 is taken for the X12 format, while 81
    // alone is not.
    EXPECT_EQ(eInvoiceFormat(0), 0);
    EXPECT_EQ(eInvoiceFormat(3), 3);
    EXPECT_EQ(eInvoiceFormat(7), 0); // no file at all
    EXPECT_EQ(eInvoiceFormat(8101), kX12Format);
    EXPECT_EQ(eInvoiceFormat(81), 0);
}

TEST(EInvoice, FixedWidthFields)
{
    // Kind N drops the decimal point and fills with zeros on the left, and a minus sign takes the
    // first column: -3.50 in six columns is -00350. A sets text to the right and AL to the left,
    // and both cut a long text at its end. A null value becomes zeros for N and blanks for A.
    struct Case {
        QVariant value;
        int width;
        FieldKind kind;
        const char* expected;
    } cases[] = {
        {QStringLiteral("12.50"), 6, FieldKind::N, "001250"},
        {QStringLiteral("-3.50"), 6, FieldKind::N, "-00350"},
        {QString(), 4, FieldKind::N, "0000"},
        {QVariant(), 4, FieldKind::N, "0000"},
        {QStringLiteral("ABC"), 5, FieldKind::A, "  ABC"},
        {QStringLiteral("ABC"), 5, FieldKind::AL, "ABC  "},
        {QStringLiteral("ABCDEFG"), 5, FieldKind::A, "ABCDE"},
        {QStringLiteral("ABCDEFG"), 5, FieldKind::AL, "ABCDE"},
        {QStringLiteral("12345"), 5, FieldKind::N, "12345"},
        {QVariant(), 3, FieldKind::A, "   "},
    };
    for (const Case& c : cases) {
        // The character already in the record shows that the field is appended and leaves what
        // stands before it alone.
        QString r = QStringLiteral(">");
        addFixedWidthField(r, c.value, c.width, c.kind, QStringLiteral("f"));
        EXPECT_EQ(r, QLatin1Char('>') + QString::fromLatin1(c.expected)) << c.value.toString().toStdString();
    }
    QString r;
    // A number is not cut as a text is, since losing digits would change its value. The exception
    // carries the field, the value and the width for the message to the user, and the record stays
    // as it was before the call.
    try {
        addFixedWidthField(r, QStringLiteral("1234567"), 5, FieldKind::N, QStringLiteral("sug_price"));
        ADD_FAILURE() << "no overflow";
    } catch (const EInvoiceOverflow& e) {
        EXPECT_EQ(e.field, QStringLiteral("sug_price"));
        EXPECT_EQ(e.value, QStringLiteral("1234567"));
        EXPECT_EQ(e.width, 5);
    }
    EXPECT_TRUE(r.isEmpty());
}

TEST(EInvoice, FormatTwoAmountsAndCharges)
{
    EInvoiceCharges c;
    c.total = 12.50;
    // Index 1 is the E record, whose total fills the ten columns from 23. The sign is part of that
    // width, so -42.10 becomes -000004210 with nine digits.
    const QString e = eInvoiceHeadRecords(2, fixtureHeader(), c, EdiSetup{})[1];
    EXPECT_EQ(e.mid(23, 10), QStringLiteral("0000001250"));
    c.total = -42.10;
    EXPECT_EQ(eInvoiceHeadRecords(2, fixtureHeader(), c, EdiSetup{})[1].mid(23, 10), QStringLiteral("-000004210"));
    // A charge of zero gets no record, so an invoice without charges adds nothing after its lines.
    EXPECT_TRUE(eInvoiceChargeRecords(2, EInvoiceCharges{}).isEmpty());
    c = {};
    c.salesTax = 7.30;
    c.deliveryCharge = 5;
    c.deposit = -5;
    // The charge's name is set to the right in 21 columns after the four-letter code, and the
    // amount fills nine: 16 blanks plus the nine letters of SALES TAX make 25, as do 10 + 15 for
    // DELIVERY CHARGE and 18 + 7 for DEPOSIT. A negative deposit keeps its record and shows its
    // sign.
    EXPECT_EQ(eInvoiceChargeRecords(2, c),
              (QStringList{QStringLiteral("GTAX") + b(16) + QStringLiteral("SALES TAX000000730"),
                           QStringLiteral("GSER") + b(10) + QStringLiteral("DELIVERY CHARGE000000500"),
                           QStringLiteral("GDEP") + b(18) + QStringLiteral("DEPOSIT-00000500")}));
    // A customer without a cigarette licence gets fifteen blanks.
    EInvoiceHeader h = fixtureHeader();
    h.cigLicense = QVariant();
    EXPECT_EQ(eInvoiceHeadRecords(2, h, c, EdiSetup{})[0].mid(1, 15), b(15));
}

TEST(EInvoice, FormatTwoLineFieldsAndTheRetailThatDoesNotFit)
{
    OrderLine l = fixtureLines()[0];
    l.Quantity_Shipped = 12;
    const QString f = eInvoiceLineRecord(2, l, fixtureHeader());
    EXPECT_EQ(f.size(), 122);
    // The columns are counted from 0: price at 62, pack at 70, quantity at 76 and retail at 81,
    // the last two five wide.
    EXPECT_EQ(f.mid(62, 6), QStringLiteral("001500"));
    EXPECT_EQ(f.mid(70, 6), QStringLiteral("000024"));
    EXPECT_EQ(f.mid(76, 5), QStringLiteral("00012"));
    EXPECT_EQ(f.mid(81, 5), QStringLiteral("00129"));
    // In cents this is 123456, six digits for a column of five. Dropping a digit would state
    // another price, so the record is refused.
    l.Retail = 1234.56;
    EXPECT_THROW(eInvoiceLineRecord(2, l, fixtureHeader()), EInvoiceOverflow);
}

TEST(EInvoice, FormatsFourAndSixColumns)
{
    OrderLine l = fixtureLines()[0];
    EXPECT_EQ(eInvoiceLineRecord(4, l, fixtureHeader()).mid(42),
              QStringLiteral("0003") + QStringLiteral("0000001.29") + QStringLiteral("0000015.00") +
                  QStringLiteral("024") + QStringLiteral("0002") + b(10) + QStringLiteral("12345"));
    // RetailUPC wins over UPC_Number when it is set, and its 11 digits are filled to 12 with a
    // zero. With RetailUPC at 0 the UPC_Number is used and is set to the right with blanks.
    l.RetailUPC = 12345678901;
    EXPECT_EQ(eInvoiceLineRecord(4, l, fixtureHeader()).left(12), QStringLiteral("012345678901"));
    l.RetailUPC = 0;
    l.UPC_Number = QStringLiteral("1234567");
    EXPECT_EQ(eInvoiceLineRecord(4, l, fixtureHeader()).left(12), b(5) + QStringLiteral("1234567"));

    // Format 6 never loses a UPC digit: the leading zero goes in only when it still fits.
    l.UPC_Number = QStringLiteral("12345678901");
    EXPECT_EQ(eInvoiceLineRecord(6, l, fixtureHeader()).mid(1, 11), QStringLiteral("12345678901"));
    l.UPC_Number = QStringLiteral("123456789");
    // Nine digits become ten with the zero and still leave one blank in the 11 columns. With 11
    // digits there is no room for a zero, and 13 digits do not fit at all, so that UPC is refused
    // and not cut.
    EXPECT_EQ(eInvoiceLineRecord(6, l, fixtureHeader()).mid(1, 11), QStringLiteral(" 0123456789"));
    l.UPC_Number = QStringLiteral("1234567890123");
    EXPECT_THROW(eInvoiceLineRecord(6, l, fixtureHeader()), EInvoiceOverflow);
    l.UPC_Number = QStringLiteral("1");
    l.Quantity_Shipped = -3;
    EXPECT_EQ(eInvoiceLineRecord(6, l, fixtureHeader()).mid(58, 5), QStringLiteral("-0003"));

    EInvoiceCharges c;
    c.total = 12.50;
    EXPECT_EQ(eInvoiceHeadRecords(6, fixtureHeader(), c, EdiSetup{})[0].mid(24, 9), QStringLiteral("000001250"));
    c.total = -42.10;
    EXPECT_EQ(eInvoiceHeadRecords(6, fixtureHeader(), c, EdiSetup{})[0].mid(24, 9), QStringLiteral("-00004210"));
    EInvoiceHeader h = fixtureHeader();
    h.distributorId.clear();
    // An empty distributor ID leaves six blanks, so that the columns behind it keep their places.
    EXPECT_TRUE(eInvoiceHeadRecords(6, h, c, EdiSetup{})[0].startsWith(QStringLiteral("A") + b(6)));
    c = {};
    c.salesTax = 7.30;
    const QStringList charges = eInvoiceChargeRecords(6, c);
    ASSERT_EQ(charges.size(), 1);
    EXPECT_EQ(charges[0].size(), 80);
    EXPECT_EQ(charges[0].mid(29, 9), QStringLiteral("000000730"));
    c.deliveryCharge = -2.5;
    // Delivery follows the sales tax, hence index 1. The minus sign takes one of the nine columns:
    // -2.5 is -00000250.
    EXPECT_EQ(eInvoiceChargeRecords(6, c)[1].mid(29, 9), QStringLiteral("-00000250"));
}

TEST(EInvoice, FormatSixRoundsAPartQuantityAHalfToTheEvenWholeNumber)
{
    const struct {
        double shipped;
        const char* packQuantityRetail;
    } cases[] = {{2.5, "0000240000200129"},  {3.5, "0000240000400129"},  {0.5, "0000240000000129"},
                 {-0.5, "0000240000000129"}, {-2.5, "000024-000200129"}, {1.5, "0000240000200129"}};
    OrderLine l = fixtureLines()[0];
    for (const auto& c : cases) {
        l.Quantity_Shipped = c.shipped;
        EXPECT_EQ(eInvoiceLineRecord(6, l, fixtureHeader()).mid(52, 16),
                  QString::fromLatin1(c.packQuantityRetail))
            << c.shipped;
    }
}

TEST(EInvoice, SetupFileGivesLicencePhoneAndVendorCode)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QLatin1Char('/');
    // The folder holds no edi_setup.txt yet, so this reading shows the defaults for a missing
    // file.
    EdiSetup s = readEdiSetup(data);
    EXPECT_EQ(s.wholesaleLicense, QStringLiteral("N/A"));
    EXPECT_EQ(s.vendorCode, QStringLiteral("vcode"));
    files::writeLinesAsNamed(data + QStringLiteral("edi_setup.txt"),
                             {QStringLiteral("License: WL-778"), QStringLiteral("Area: 555"),
                              QStringLiteral("Phone: 123-4567"), QStringLiteral("Vendor: 12AB")});
    s = readEdiSetup(data);
    const QStringList head = eInvoiceHeadRecords(2, fixtureHeader(), EInvoiceCharges{}, s);
    // The licence is set to the right in 15 columns, after the customer's own. The phone is the
    // area followed by the number without its dash, ten digits in all, and the vendor code is set
    // to the left in six columns.
    EXPECT_EQ(head[0].mid(16, 15), b(9) + QStringLiteral("WL-778"));
    EXPECT_EQ(head[0].mid(40), QStringLiteral("5551234567"));
    EXPECT_EQ(head[1].mid(1, 6), QStringLiteral("12AB  "));
}

TEST(EInvoice, AFieldThatDoesNotFitLeavesNoFileAndNamesInvoiceLineAndField)
{
    Folders dir;
    std::vector<OrderLine> lines = fixtureLines();
    lines[1].Retail = 1234.56;
    std::optional<QString> told;
    {
        EInvoiceWriter w(2, dir.f, fixtureHeader(), EdiSetup{});
        for (const OrderLine& l : lines) w.addLine(l);
        // The second line is the one that does not fit, yet addLine() raises nothing for it. The
        // fault comes back as text from finish(), so a caller has to look at that result to learn
        // that no file was made.
        told = w.finish(fixtureCharges());
    }
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(QStringLiteral("789012")));
    EXPECT_TRUE(told->contains(QStringLiteral("line 2")));
    EXPECT_TRUE(told->contains(QStringLiteral("sug_price")));
    EXPECT_TRUE(dir.names(QStringLiteral("edi")).isEmpty());

    // Values too large for any whole number on their way to the column are told the same way.
    const struct {
        // 21474836.48 is 2147483648 in cents, one more than a signed 32-bit number can hold. The
        // negative UPC is refused in formats 1 and 3, although both accept the credit's longer
        // 12345678901. Here the record function is called directly, so the overflow arrives as an
        // exception and not as the writer's text.
        int format;
        std::function<void(OrderLine&)> set;
        const char* field;
    } cases[] = {
        {6, [](OrderLine& l) { l.Price = Currency::fromDouble(21474836.48); }, "net price"},
        {6, [](OrderLine& l) { l.Retail = 21474836.48; }, "retail"},
        {1, [](OrderLine& l) { l.UPC_Number = QStringLiteral("-9876543210"); }, "UPC"},
        {3, [](OrderLine& l) { l.UPC_Number = QStringLiteral("-9876543210"); }, "UPC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        OrderLine l = fixtureLines()[0];
        c.set(l);
        try {
            eInvoiceLineRecord(c.format, l, fixtureHeader());
            ADD_FAILURE() << "written";
        } catch (const EInvoiceOverflow& e) {
            EXPECT_EQ(e.field, QString::fromLatin1(c.field));
        }
    }
}

TEST(EInvoice, AFailedInvoiceRemovesItsWorkingFile)
{
    Folders dir;
    for (int format : {1, 4}) {
        EInvoiceWriter w(format, dir.f, fixtureHeader(), EdiSetup{});
        w.addLine(fixtureLines()[0]);
        w.abandon();
    }
    EXPECT_TRUE(dir.names(QStringLiteral("edi")).isEmpty());
    EXPECT_TRUE(dir.names(QStringLiteral("data/einvoices")).isEmpty());
    // A missing e-invoice folder (a share not mounted, a folder under a file) fails the invoice before
    // anything is saved, and is not made.
    EInvoiceFolders missing = dir.f;
    // The file takes the place of a folder, so /afile/nowhere/ could not be created even by
    // trying, whereas /nowhere/ could be and must not be.
    files::writeLinesAsNamed(dir.tmp.path() + QStringLiteral("/afile"), {QStringLiteral("no folder")});
    for (const QString& folder : {QStringLiteral("/afile/nowhere/"), QStringLiteral("/nowhere/")}) {
        SCOPED_TRACE(folder.toStdString());
        missing.eInvoicePath = dir.tmp.path() + folder;
        try {
            // The constructor alone is expected to throw, before a line is added, so a caller
            // learns of a missing folder at the start of the invoice.
            EInvoiceWriter(2, missing, fixtureHeader(), EdiSetup{});
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::PathNotFound);
            EXPECT_TRUE(e.description().contains(QStringLiteral(": EDI Path Not Found. ")))
                << e.description().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(missing.eInvoicePath));
    }
}

// The files outside the e-invoice folders that links planted in them lead to: one that is there and
// one that is not.
struct Outside {
    // Declared first because kept and missing are built from it, and members are initialized in
    // the order of their declaration.
    QString folder;
    QString kept;
    QString missing;
    explicit Outside(const QTemporaryDir& tmp)
        : folder(tmp.path() + QStringLiteral("/outside/")), kept(folder + QStringLiteral("kept.txt")),
          missing(folder + QStringLiteral("made.txt"))
    {
        QDir().mkpath(folder);
        files::writeLinesAsNamed(kept, {QStringLiteral("kept")});
    }
    // Nothing made there, nothing changed.
    void expectUntouched() const
    {
        // Hidden and system entries are listed as well, so a stray work file or link in this
        // folder would also be noticed.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("kept.txt")});
        EXPECT_EQ(files::readTextAsNamed(kept), QStringLiteral("kept\r\n"));
    }
};

// A link at the working or the final name of any format, leading out of the folder to a file there or
// to one that is not: the link is replaced by the invoice's own file, and nothing outside is written.
TEST(EInvoice, ALinkAtEitherNameOfAnyFormatIsReplacedAndNothingOutsideIsWritten)
{
    enum At { Working, Final };
    const struct {
        // A link to an existing file would show a write through it as changed contents, and a
        // dangling one as a newly made file; expectUntouched() looks for both.
        At at;
        bool dangling;
    } lays[] = {{Working, false}, {Working, true}, {Final, false}, {Final, true}};
    for (int format = 1; format <= 6; ++format) {
        for (const auto& lay : lays) {
            SCOPED_TRACE(QStringLiteral("format %1, a %2 link at the %3 name")
                             .arg(format)
                             .arg(lay.dangling ? QStringLiteral("dangling") : QStringLiteral("file's"),
                                  lay.at == Working ? QStringLiteral("working") : QStringLiteral("final"))
                             .toStdString());
            Folders dir;
            const Outside outside(dir.tmp);
            const EInvoiceNames names = eInvoiceNames(format, dir.f, fixtureHeader());
            // QFile::link takes the target first and the name of the link second. The target need
            // not exist, which is how the dangling links are made.
            ASSERT_TRUE(QFile::link(lay.dangling ? outside.missing : outside.kept,
                                    lay.at == Working ? names.working : names.final));
            {
                EInvoiceWriter w(format, dir.f, fixtureHeader(), EdiSetup{});
                for (const OrderLine& l : fixtureLines())
                    w.addLine(l);
                EXPECT_EQ(w.finish(fixtureCharges()), std::nullopt);
            }
            outside.expectUntouched();
            const QFileInfo final(names.final);
            EXPECT_FALSE(final.isSymLink());
            EXPECT_EQ(readRecords(names.final), golden(format));
            // A link at a working name that is not the final one is no file of the invoice's: it is
            // neither followed nor taken away.
            QStringList expected{final.fileName()};
            // For formats 4 and 5 both names are the same, so a link at the working name has been
            // replaced by the invoice. For the others it must still be there, and the folder then
            // holds two entries.
            if (lay.at == Working && names.working != names.final) {
                EXPECT_TRUE(QFileInfo(names.working).isSymLink());
                expected << QFileInfo(names.working).fileName();
            }
            expected.sort();
            EXPECT_EQ(QDir(final.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                      expected);
            // This is mode 0660: owner and group may read and write, others have no access. The
            // User flags are the rights of the running account, which Qt reports beside the
            // owner's.
            EXPECT_EQ(final.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser |
                                               QFileDevice::ReadGroup | QFileDevice::WriteGroup);
        }
    }
}

// Links swapped in at both names while invoices are written (another account racing the writer):
// every invoice's file is completed, what is found under its final name is the link or the whole file,
// and nothing outside is made or changed.
TEST(EInvoice, LinksSwappedInWhileWritingLeadNothingOutOfTheFolder)
{
    // Guards against a test that proves nothing: if the swapper's link were there at every look,
    // no file's contents would have been compared.
    int whole = 0; // rounds whose final name held the file when looked at
    for (int format = 1; format <= 6; ++format) {
        SCOPED_TRACE(format);
        Folders dir;
        const Outside outside(dir.tmp);
        const EInvoiceNames names = eInvoiceNames(format, dir.f, fixtureHeader());
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            // The link is made beside the names it will replace, so that rename() stays within one
            // file system.
            const QByteArray aside =
                QFile::encodeName(QFileInfo(names.final).path() + QStringLiteral("/.swap"));
            const QByteArray at[] = {QFile::encodeName(names.working), QFile::encodeName(names.final)};
            const QByteArray to[] = {QFile::encodeName(outside.kept), QFile::encodeName(outside.missing)};
            // Four steps make a round: i = 0 puts a link to the kept file at the working name, 1 a
            // link to the missing one there, and 2 and 3 do the same at the final name. symlink()
            // fails on a name already taken, whereas rename() replaces it in one step, so the link
            // is made aside and then moved over.
            for (unsigned i = 0; !done; ++i) {
                ::unlink(aside.constData());
                if (::symlink(to[i % 2].constData(), aside.constData()) == 0)
                    ::rename(aside.constData(), at[(i / 2) % 2].constData());
                std::this_thread::yield();
            }
        });
        // Stopped however the rounds end.
        const std::unique_ptr<void, std::function<void(void*)>> stop(&done, [&](void*) {
            // The flag has to be set before join(), or the loop in the thread would not end. It
            // runs on an early return too, which matters because destroying a thread that is still
            // joinable ends the program.
            done = true;
            swapper.join();
        });
        for (int round = 0; round < 150; ++round) {
            std::optional<QString> told = QStringLiteral("not finished");
            {
                EInvoiceWriter w(format, dir.f, fixtureHeader(), EdiSetup{});
                for (const OrderLine& l : fixtureLines())
                    w.addLine(l);
                told = w.finish(fixtureCharges());
            }
            EXPECT_EQ(told, std::nullopt);
            // Read through no link: the file of that name, when it is one.
            const int fd = ::open(QFile::encodeName(names.final).constData(), O_RDONLY | O_NOFOLLOW);
            // With O_NOFOLLOW the open fails when the last part of the path is a link, and also
            // when nothing is there. Such a round is passed over and not counted.
            if (fd >= 0) {
                QFile f;
                ASSERT_TRUE(f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
                EXPECT_EQ(files::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                          golden(format));
                ++whole;
            }
            // A file of the final name stops formats 1 and 3, as it should: the next round's invoice
            // is another one.
            QFile::remove(names.final);
        }
        // Checked once per format, after its 150 rounds, since a single write through a link would
        // leave its trace there for good.
        outside.expectUntouched();
    }
    EXPECT_GT(whole, 0);
}

// A writer killed at each of its writes (half done) and at each of its renames, for every format: no
// final name ever holds less than the whole invoice, and the next opening of the folder leaves no work
// file behind.
TEST(EInvoice, AWriterKilledAtAnyStepLeavesNoPartOfTheInvoiceUnderItsName)
{
    enum Step { Write, Rename };
    for (int format = 1; format <= 6; ++format) {
        for (const Step step : {Write, Rename}) {
            // Holds the last step at which the child was still killed, which equals the number of
            // steps. Format 1 is killed at writes 1 and 2 and gets through at 3, so it ends as 2;
            // format 2 has one write more and ends as 3.
            int killedAt = 0;
            // The loop has no upper limit: it ends with the first child that runs through, which
            // happens once the step to be killed at lies beyond the last one the writer takes.
            for (int at = 1;; ++at) {
                SCOPED_TRACE(QStringLiteral("format %1, killed at %2 %3")
                                 .arg(format)
                                 .arg(step == Write ? QStringLiteral("write") : QStringLiteral("rename"))
                                 .arg(at)
                                 .toStdString());
                Folders dir;
                const EInvoiceNames names = eInvoiceNames(format, dir.f, fixtureHeader());
                // The writer runs in a child process, so that the kill ends the child alone and
                // the test can look at the folder it left.
                const int status = test::runInChild([&] {
                    if (step == Write)
                        test::killAtWrite(at);
                    else
                        test::killAtRename(at);
                    EInvoiceWriter w(format, dir.f, fixtureHeader(), EdiSetup{});
                    for (const OrderLine& l : fixtureLines())
                        w.addLine(l);
                    // complete() and publish() are called apart here in place of finish(). Each
                    // returns a text on failure, and the || keeps publish() from running when
                    // complete() has reported one.
                    if (w.complete(fixtureCharges()) || w.publish()) throw Error(1, QStringLiteral("told"));
                });
                ASSERT_NE(status, -1);
                const bool killed = status == test::kKilledStatus;
                const QString folder = QFileInfo(names.final).path();
                // Not there, or whole.
                if (QFileInfo::exists(names.final)) {
                    EXPECT_EQ(readRecords(names.final), golden(format));
                }
                // The final name appears if and only if the child got through, so a kill at the
                // rename must come before the file has its name.
                EXPECT_EQ(QFileInfo::exists(names.final), !killed);
                // Opening the folder is what clears the dead writer's work file; the listing that
                // follows therefore expects no entry after a kill and the invoice alone otherwise.
                openEInvoiceFolder(format, dir.f);
                EXPECT_EQ(allNames(folder),
                          killed ? QStringList{} : QStringList{QFileInfo(names.final).fileName()});
                if (!killed) break;
                killedAt = at;
            }
            // Each record and, for formats 2 and 6, the whole file written; one rename, the last step.
            EXPECT_EQ(killedAt, step == Write ? 2 + (format == 2 || format == 6 ? 1 : 0) : 1) << format;
        }
    }
}

// The work files that writers killed halfway left behind go when an e-invoice folder is opened, all of
// them, whichever file they were for; one whose writer is at work stays.
TEST(EInvoice, OpeningAnEInvoiceFolderClearsTheWorkFilesOfKilledWriters)
{
    Folders dir;
    const QString edi = dir.f.eInvoicePath;
    for (const char* name : {"000001_000001.ord", "000002_000002.csv", "W1_000003_000003.txt"}) {
        // Its writer ends there, its work file open.
        ASSERT_EQ(test::runInChild([&] {
                      const files::OpenFolder folder(edi);
                      // The child leaves through _exit(), which runs no destructors, so neither
                      // object can tidy up and the half-written work file stays behind as after a
                      // kill.
                      files::NewFile file(folder, QString::fromLatin1(name));
                      file.append("half a record");
                      ::_exit(0);
                  }),
                  0);
    }
    files::writeLinesAsNamed(edi + QStringLiteral(".kept.txt"), {QStringLiteral("not a work file")});
    files::writeLinesAsNamed(edi + QStringLiteral("000009_000009.ord"), {QStringLiteral("a made file")});
    // Three left-over work files, the hidden file that is none and the finished one.
    EXPECT_EQ(allNames(edi).size(), 5);
    const files::OpenFolder open(edi);
    // This one belongs to a writer still alive in the test itself and brings the folder to six
    // names, of which three must go.
    files::NewFile atWork(open, QStringLiteral("000004_000004.ord"));
    // Twice in a row: the second listing of the same folder sees its names too.
    for (int round = 0; round < 2; ++round) {
        openEInvoiceFolder(4, dir.f);
        const QStringList left = allNames(edi);
        ASSERT_EQ(left.size(), 3) << left.join(u' ').toStdString();
        // The names come sorted, so the work file in use is first, followed by the hidden text
        // file and the finished invoice.
        EXPECT_TRUE(left[0].startsWith(QStringLiteral(".000004_000004.ord.")));
        EXPECT_EQ(left.mid(1),
                  (QStringList{QStringLiteral(".kept.txt"), QStringLiteral("000009_000009.ord")}));
    }
}

// A pending e-invoice file finds something at its final name. Only this account's regular file of one
// name, 0660 or tighter, holding the same bytes, is taken for the file its own killed run made; anything
// else (another account's file, a file others may write, a second name of another file, a link, a pipe)
// is no invoice of ours and the file is published over it, for format 1 as for the others.
TEST(EInvoice, APendingFileKeepsOnlyItsOwnRunsFileAtItsName)
{
    enum class At {
        OursSame,
        OursWorldReadable,
        AnotherAccountsSame,
        AnotherAccountsOther,
        HardLink,
        Link,
        Fifo
    };
    const struct {
        At at;
        bool kept;
    } cases[] = {
        {At::OursSame, true},
        {At::OursWorldReadable, false},
        {At::AnotherAccountsSame, false},
        {At::AnotherAccountsOther, false},
        {At::HardLink, false},
        {At::Link, false},
        {At::Fifo, false},
    };
    // The same bytes go into the pending invoice, into most of the planted files and into the file
    // outside, so equal contents alone cannot decide whether a file is kept.
    const QByteArray text = "000123,1,CANDY\r\n";
    for (const int format : {1, 4}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("format %1, case %2").arg(format).arg(int(c.at)).toStdString());
            Folders dir;
            const QString folder =
                format == 1 ? dir.f.dataFolder + QStringLiteral("einvoices/") : dir.f.eInvoicePath;
            const QString name = QStringLiteral("000123_000001.ord");
            const QByteArray path = QFile::encodeName(folder + name);
            const QString elsewhere = dir.tmp.path() + QStringLiteral("/private.txt");
            {
                QFile other(elsewhere);
                ASSERT_TRUE(other.open(QIODevice::WriteOnly));
                other.write(text);
            }
            ::chmod(QFile::encodeName(elsewhere).constData(), 0600);
            // The mode is set with chmod after writing because the one given at creation depends
            // on the process's umask. The owner is changed last, which takes root's rights.
            auto plantFile = [&](const QByteArray& bytes, mode_t mode, bool another) {
                QFile f(folder + name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
                f.close();
                ASSERT_EQ(::chmod(path.constData(), mode), 0);
                if (another) {
                    ASSERT_EQ(::lchown(path.constData(), 65534, 65534), 0);
                }
            };
            switch (c.at) {
            case At::OursSame:
                plantFile(text, 0640, false);
                break;
            case At::OursWorldReadable:
                // Differs from the case before by the read right for others (0644 against 0640),
                // and that alone makes the file one to replace.
                plantFile(text, 0644, false);
                break;
            case At::AnotherAccountsSame:
                plantFile(text, 0666, true);
                break;
            case At::AnotherAccountsOther:
                plantFile("PLANTED", 0666, true);
                break;
            case At::HardLink:
                // A second name for the outside file has this account as owner, mode 0600 and the
                // same bytes, so the link count of 2 is what gives it away.
                ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), path.constData()), 0);
                break;
            case At::Link:
                ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), path.constData()), 0);
                break;
            case At::Fifo:
                // Opening a pipe for reading normally waits for a writer, so code that simply
                // opened whatever it found at the name would hang here.
                ASSERT_EQ(::mkfifo(path.constData(), 0660), 0);
                break;
            }
            if (::geteuid() != 0 && (c.at == At::AnotherAccountsSame || c.at == At::AnotherAccountsOther))
                continue; // another account's file can be planted only by root
            struct stat before;
            // lstat describes the entry itself, where stat would follow the planted link to its
            // target.
            ASSERT_EQ(::lstat(path.constData(), &before), 0);
            PendingEInvoice p;
            p.invoice = 1;
            p.customer = 123;
            p.eInvoice = format;
            p.fileName = name;
            p.text = files::fromCp1252(text);
            EXPECT_EQ(makeEInvoiceFile(dir.f, p), std::nullopt);
            struct stat after;
            ASSERT_EQ(::lstat(path.constData(), &after), 0);
            // The inode tells whether the file was kept or replaced: the same number means the
            // planted file is still there, another that a new file took its name.
            EXPECT_EQ(after.st_ino == before.st_ino, c.kept);
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_EQ(after.st_uid, ::geteuid());
            EXPECT_EQ(after.st_nlink, 1u);
            QFile made(folder + name);
            ASSERT_TRUE(made.open(QIODevice::ReadOnly));
            EXPECT_EQ(made.readAll(), text);
            struct stat outside;
            ASSERT_EQ(::stat(QFile::encodeName(elsewhere).constData(), &outside), 0);
            // The outside file must keep its mode, which shows that no right was changed through a
            // link or a shared name.
            EXPECT_EQ(outside.st_mode & 07777, 0600u);
        }
    }
}

} // namespace
} // namespace kx::einvoice

namespace kx::einvoice
{
namespace
{

TEST(EInvoice, ReopeningRemovesTheEarlierInvoicesFile)
{
    test::TestWorld w;
    Folders dir;
    db::Database& db = w.main();
    // Removes a row the test database may already hold under this ID, so that the insert below
    // meets no duplicate.
    db.execute(QStringLiteral("DELETE FROM Distributor_Other WHERE ID = 6"));
    db.insert(QStringLiteral("Distributor_Other"), {{QStringLiteral("ID"), 6},
                                                    {QStringLiteral("Title"), QStringLiteral("EDI")},
                                                    {QStringLiteral("Description"), QStringLiteral("EDI Format=6 id")},
                                                    {QStringLiteral("Value"), QStringLiteral("W77")}});
    // The row's description ends in a small "id" and is found all the same. A format without such
    // a row gives an empty string.
    EXPECT_EQ(eInvoiceDistributorId(db, 6), QStringLiteral("W77"));
    EXPECT_EQ(eInvoiceDistributorId(db, 5), QString());
    struct Case {
        double format;
        // The names are built from customer 56 and invoice 1234. Format 2 needs the date as well,
        // and format 6 the distributor ID just stored, which is why the deletion takes the
        // database and a date.
        const char* file;
    } cases[] = {{2, "000056_20240303_001234.txt"}, {6, "W77_000056_001234.txt"}, {5, "000056_001234.csv"}};
    for (const Case& c : cases) {
        const QString path = dir.f.eInvoicePath + QString::fromLatin1(c.file);
        files::writeLinesAsNamed(path, {QStringLiteral("x")});
        // A neighbour that differs from the format 2 file in the invoice number alone, 1235
        // against 1234. It shows that the deletion goes by the exact name.
        files::writeLinesAsNamed(dir.f.eInvoicePath + QStringLiteral("000056_20240303_001235.txt"),
                                 {QStringLiteral("y")});
        eInvoiceDelete(db, dir.f, c.format, 56, 1234, QDate(2024, 3, 3));
        EXPECT_FALSE(QFile::exists(path)) << c.file;
        EXPECT_TRUE(QFile::exists(dir.f.eInvoicePath + QStringLiteral("000056_20240303_001235.txt")));
    }
    // Format 7 and a missing file remove nothing and are no fault.
    EXPECT_NO_THROW(eInvoiceDelete(db, dir.f, 7, 56, 1235, QDate(2024, 3, 3)));
    EXPECT_NO_THROW(eInvoiceDelete(db, dir.f, 1, 56, 999, QDate(2024, 3, 3)));
    // The format 7 call named invoice 1235 with this very date, and the file is still there.
    EXPECT_TRUE(QFile::exists(dir.f.eInvoicePath + QStringLiteral("000056_20240303_001235.txt")));
}

// Format 6's distributor ID begins each file's name: one that would lead out of the e-invoice folder is
// refused as it is saved, and one stored before that is refused where the file is named, so nothing is
// written or deleted outside the folder.
TEST(EInvoice, AFormatSixIdThatLeavesTheFolderIsRefused)
{
    test::TestWorld w;
    Folders dir;
    db::Database& db = w.main();
    db.execute(QStringLiteral("DELETE FROM Distributor_Other WHERE ID = 6"));
    db.insert(QStringLiteral("Distributor_Other"),
              {{QStringLiteral("ID"), 6},
               {QStringLiteral("Title"), QStringLiteral("EDI")},
               {QStringLiteral("Description"), QStringLiteral("EDI Format=6 ID")},
               {QStringLiteral("Value"), QStringLiteral("W77")}});
    // Both kinds of slash are tried, with and without dots. A dot by itself is no reason to
    // refuse, as "W-78.1" further down is saved.
    for (const char* id : {"../", "..\\W77", "W77/..", "a/b"}) {
        try {
            admin::setOtherValue(db, 6, QStringLiteral("EDI Format=6 ID"), QString::fromLatin1(id));
            ADD_FAILURE() << "saved " << id;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The EDI Format=6 ID \""))) << id;
        }
    }
    // The stored value is still the first one, so a refused ID leaves the row unchanged.
    EXPECT_EQ(eInvoiceDistributorId(db, 6), QStringLiteral("W77"));
    admin::setOtherValue(db, 6, QStringLiteral("EDI Format=6 ID"), QStringLiteral("W-78.1"));
    EXPECT_EQ(eInvoiceDistributorId(db, 6), QStringLiteral("W-78.1"));

    // As an older database may hold it.
    db.execute(QStringLiteral("UPDATE Distributor_Other SET Value = '../' WHERE ID = 6"));
    EInvoiceHeader h = fixtureHeader();
    // The ID is read back without complaint; the refusal comes where the writer builds a file name
    // from it.
    h.distributorId = eInvoiceDistributorId(db, 6);
    try {
        EInvoiceWriter writer(6, dir.f, h, EdiSetup{});
        ADD_FAILURE() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::BadFileName);
    }
    // An empty subfolder means the temporary folder itself, which is where "../" in front of the
    // name would lead from edi.
    EXPECT_TRUE(dir.names(QString()).isEmpty());
    EXPECT_TRUE(dir.names(QStringLiteral("edi")).isEmpty());
    // The path that the deletion would reach: edi/ followed by "../" and _000056_001234.txt is
    // this file one level up. It has to exist beforehand, or its survival would prove nothing.
    const QString outside = dir.tmp.path() + QStringLiteral("/_000056_001234.txt");
    files::writeLinesAsNamed(outside, {QStringLiteral("x")});
    EXPECT_THROW(eInvoiceDelete(db, dir.f, 6, 56, 1234, QDate(2024, 3, 3)), Error);
    EXPECT_TRUE(QFile::exists(outside));
}

} // namespace
} // namespace kx::einvoice
