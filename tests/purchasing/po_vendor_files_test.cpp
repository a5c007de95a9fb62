/*
 * Checks how a purchase order becomes a text file laid out for its vendor. The order's lines and
 * the vendor's settings go into vendorPoFile or genericPoFile, which give back the text lines, the
 * file name, the fields that were cut and the reasons for refusal; writePoFile then puts that
 * result on disk. Many tests stop at the text and compare exact columns, since a shift of one
 * character moves the fields after it. The others cover file names, the output folder, what may
 * already stand at the file's name, and the database reads and stamps around the file.
 */
#include "platform/error.h"
#include "platform/files.h"
#include "po_fixture.h"
#include "purchasing/po_vendor_files.h"
#include "support/planted_files.h"

#include <QDir>
#include <QFile>

namespace kx::purchasing
{
namespace
{

using test::POWorld;

// The two dates differ so that a swap would show: layout 1 prints the requested date as
// 03-05-2024, while the headers of layouts 4 and 6 and the generic heading carry today's,
// 03-01-2024.
const QDate kToday(2024, 3, 1);
const QDate kRequested(2024, 3, 5);
const QString kDistributor = QStringLiteral("NORTHSIDE WHOLESALE");

// Item 12 "COLA 12PK" of 24 to the case, unit UPC 7012345; item 99 is not in the inventory.
struct PoFilesTest : ::testing::Test {
    POWorld w;
    PoFilesTest()
    {
        // The size has a blank on each side because the file must show it trimmed. The UPC has
        // seven digits to show the zero fill to ten: 7012345 is written as 0007012345.
        test::addItem(w.main(), 12, QStringLiteral("COLA 12PK"),
                      {{QStringLiteral("Size"), QStringLiteral(" 12 OZ ")},
                       {QStringLiteral("CaseCount"), 24},
                       {QStringLiteral("UPC_Number"), QStringLiteral("7012345")}});
    }
    // Builds the text for vendor 12 with a chosen layout number, so that a test varies the layout,
    // lines and order number and nothing else. The default order 42 appears as 000042 where six
    // digits are used.
    PoFileText file(int format, const std::vector<PoFileLine>& lines, std::int32_t order = 42)
    {
        return vendorPoFile(w.main(), {12, QStringLiteral("ACCT998877"), format, {}}, order, lines,
                            kDistributor, kRequested, kToday);
    }
    static PoFileLine line(const QString& vendorItem, double quantity = 5, std::int32_t item = 12)
    {
        // The line's own pack is 12 while the inventory's CaseCount is 24. The difference shows
        // where a column was filled from: layout 1 gives 24, the generic file gives 12.
        return {item, QStringLiteral("COLA 12PK"), vendorItem, quantity, 12};
    }
};

TEST_F(PoFilesTest, Layout1PutsEveryFieldInItsColumns)
{
    // The second line asks for item 99, which has no inventory record, so one call shows both the
    // looked-up values and what stands in for them.
    const PoFileText f = file(1, {line(QStringLiteral("V-77"), 5), line(QStringLiteral("V-78"), 120, 99)});
    ASSERT_EQ(f.lines.size(), 2);
    ASSERT_TRUE(f.refused.isEmpty());
    const QString& known = f.lines[0];
    // The last field starts at column 148 and is 15 wide, ten digits and five blanks, which gives
    // 148 + 15 = 163.
    EXPECT_EQ(known.size(), 163);
    EXPECT_EQ(known.left(34), kDistributor.leftJustified(34));
    // Numbers such as the order are zero-filled to six, and two blanks part this field from the
    // date: 34 + 6 + 2 = 42.
    EXPECT_EQ(known.mid(34, 6), QStringLiteral("000042"));
    EXPECT_EQ(known.mid(42, 10), QStringLiteral("03-05-2024"));
    EXPECT_EQ(known.mid(54, 20), QStringLiteral("V-77").leftJustified(20));
    EXPECT_EQ(known.mid(76, 30), QStringLiteral("COLA 12PK").leftJustified(30));
    EXPECT_EQ(known.mid(108, 6), QStringLiteral("000012"));
    // The quantity is filled with blanks on the left, not zeros, and follows the six digits at 108
    // with no gap between them.
    EXPECT_EQ(known.mid(114, 8), QStringLiteral("       5"));
    EXPECT_EQ(known.mid(124, 10), QStringLiteral("12 OZ     "));
    EXPECT_EQ(known.mid(136, 8), QStringLiteral("      24"));
    EXPECT_EQ(known.mid(148), QStringLiteral("0007012345     "));
    const QString& unknown = f.lines[1];
    EXPECT_EQ(unknown.size(), 163);
    EXPECT_EQ(unknown.mid(114, 8), QStringLiteral("     120"));
    // Without an inventory record the line is still written at full width: the size becomes EA,
    // the case count 1 and the UPC ten zeros. The file is not refused for it.
    EXPECT_EQ(unknown.mid(124, 10), QStringLiteral("EA        "));
    EXPECT_EQ(unknown.mid(136, 8), QStringLiteral("       1"));
    EXPECT_EQ(unknown.mid(148), QStringLiteral("0000000000     "));
}

TEST_F(PoFilesTest, OtherLayoutsShareOneLayoutWithCasesInPlaceOfTheSize)
{
    // These four numbers must all give the same layout, including 0, the format that poFileVendor
    // reads for vendor 12 in a later test.
    for (int format : {0, 2, 7, 12}) {
        const PoFileText f = file(format, {line(QStringLiteral("V-77"))});
        ASSERT_EQ(f.lines.size(), 1) << format;
        EXPECT_EQ(f.lines[0].size(), 161) << format;
        // The first 122 characters, up to the end of the quantity, are the same as in layout 1, so
        // a change to that shared part moves both layouts.
        EXPECT_EQ(f.lines[0].left(122), file(1, {line(QStringLiteral("V-77"))}).lines[0].left(122));
        // From column 122 the widths are 10 for the CA block, 14 for the case count and 15 for the
        // UPC: 122 + 10 + 14 + 15 = 161, two less than layout 1.
        EXPECT_EQ(f.lines[0].mid(122), QStringLiteral("      CA  ") + QStringLiteral("        24    ") +
                                           QStringLiteral("0007012345     "));
        EXPECT_EQ(f.name, QStringLiteral("000012_000042.po"));
    }
}

TEST_F(PoFilesTest, TextTooLongIsCutAndTold)
{
    // A description of 45 characters goes into a field of 30. The first 30 are kept, the columns
    // after it stay in place, and the loss is reported in cuts instead of refused.
    const PoFileText f = file(1, {{12, QString(45, QLatin1Char('D')), QStringLiteral("V-77"), 5, 12}});
    ASSERT_TRUE(f.refused.isEmpty());
    EXPECT_EQ(f.lines[0].size(), 163);
    EXPECT_EQ(f.lines[0].mid(76, 30), QString(30, QLatin1Char('D')));
    EXPECT_EQ(f.lines[0].mid(114, 8), QStringLiteral("       5"));
    ASSERT_EQ(f.cuts.size(), 1);
    // The message must name the field, so that the user can tell what was shortened.
    EXPECT_TRUE(f.cuts[0].contains(QStringLiteral("description"))) << f.cuts[0].toStdString();
}

// The vendor item number each layout writes, or that it refuses the file.
TEST_F(PoFilesTest, VendorItemNumbersByLayout)
{
    // One row of the table: the layout, the vendor's item number and the quantity, with the detail
    // line expected from them.
    struct Case {
        int format;
        QString vendorItem;
        double quantity;
        QString written; // "" when the file is refused
    };
    // Layouts 3 to 6 fill a numeric vendor item to six digits but differ in the rest. Layout 3
    // cuts AB-1234X to AB-123, layout 4 writes our item number 12 as 000012 in place of a
    // non-numeric or empty one, and layouts 5 and 6 refuse it. Seven digits are refused by layouts
    // 4 and 5. The quantity's three digits in layout 3 are a minimum, so 1000 is written in full;
    // layout 6 has two digits, so 99 fits and 120 is refused.
    const Case cases[] = {
        {3, QStringLiteral("12345"), 5, QStringLiteral("012345005")},
        {4, QStringLiteral("12345"), 5, QStringLiteral("20123450000500000000000")},
        {5, QStringLiteral("12345"), 5, QStringLiteral("I,012345,005")},
        {6, QStringLiteral("12345"), 5, QStringLiteral("01234505+")},
        {3, QStringLiteral("AB-1234X"), 5, QStringLiteral("AB-123005")},
        {4, QStringLiteral("AB-1234X"), 5, QStringLiteral("20000120000500000000000")},
        {4, QString(), 5, QStringLiteral("20000120000500000000000")},
        {3, QStringLiteral("12345"), 1000, QStringLiteral("0123451000")},
        {4, QStringLiteral("1234567"), 5, QString()},
        {5, QStringLiteral("AB-1234X"), 5, QString()},
        {6, QStringLiteral("AB-1234X"), 5, QString()},
        {5, QStringLiteral("1234567"), 5, QString()},
        {6, QStringLiteral("12345"), 120, QString()},
        {6, QStringLiteral("12345"), 99, QStringLiteral("01234599+")},
    };
    for (const Case& c : cases) {
        const PoFileText f = file(c.format, {line(c.vendorItem, c.quantity)});
        const QString what =
            QStringLiteral("layout %1, %2, %3").arg(c.format).arg(c.vendorItem).arg(c.quantity);
        // An empty expected text stands for a refusal, and the loop then goes on without looking
        // at the file's lines.
        if (c.written.isEmpty()) {
            EXPECT_EQ(f.refused.size(), 1) << what.toStdString();
            continue;
        }
        EXPECT_TRUE(f.refused.isEmpty()) << what.toStdString();
        // One header, the detail line and one trailer make three lines at least. This has to stop
        // the test before the index below is used.
        ASSERT_GE(f.lines.size(), 3) << what.toStdString();
        // Layout 3 opens with two header lines, the account and the order number, so its detail is
        // at index 2. Layouts 4, 5 and 6 have one header line.
        const int at = c.format == 3 ? 2 : 1;
        EXPECT_EQ(f.lines[at], c.written) << what.toStdString();
    }
}

TEST_F(PoFilesTest, RefusedLinesAreListedInOneMessageAndNoFileIsWritten)
{
    // Two of the three lines cannot be written in layout 6: a vendor item that is not numeric and
    // a quantity of 120. The good third line does not save the file, and checking goes on past the
    // first refusal so that both are listed.
    const PoFileText f = file(6, {line(QStringLiteral("AB-1234X")), line(QStringLiteral("12345"), 120),
                                  line(QStringLiteral("12346"))});
    ASSERT_EQ(f.refused.size(), 2);
    const QString text = refusedPoFileText(f);
    EXPECT_TRUE(text.contains(QStringLiteral("AB-1234X")));
    EXPECT_TRUE(text.contains(QStringLiteral("120")));
    // A result with refusals must not reach the disk: writePoFile throws instead of writing the
    // lines that did fit.
    EXPECT_THROW(writePoFile(w.dataFolder(), f, w.dataFolder()), Error);
    EXPECT_FALSE(QFile::exists(w.dataFolder() + f.name));
}

TEST_F(PoFilesTest, ANumberTooWideRefusesTheFile)
{
    // A number that outgrows its field is refused where text would be cut, since a number short of
    // digits is a different number. Seven digits do not fit the order's six, nine do not fit the
    // quantity's eight, and six do not fit the five that layout 4 has for it.
    EXPECT_EQ(file(1, {line(QStringLiteral("V-77"))}, 1234567).refused.size(), 1);
    EXPECT_EQ(file(1, {line(QStringLiteral("V-77"), 123456789)}).refused.size(), 1);
    EXPECT_EQ(file(4, {line(QStringLiteral("12"), 123456)}).refused.size(), 1);
}

TEST_F(PoFilesTest, EmptyOrdersGiveTheirHeadersAndTrailers)
{
    // Layout 3 ends with the account line it began with, so an order without lines still gives
    // three lines.
    EXPECT_EQ(file(3, {}).lines, QStringList({QStringLiteral("ACCT998877"), QStringLiteral("000042"),
                                              QStringLiteral("ACCT998877")}));
    // The header is a 1, the date as year, month and day, the account, the order number filled to
    // ten and 47 blanks: 1 + 8 + 10 + 10 + 47 = 76 characters.
    EXPECT_EQ(file(4, {}).lines,
              QStringList({QStringLiteral("120240301ACCT998877") + QStringLiteral("42").leftJustified(10) +
                               QString(47, QLatin1Char(' ')),
                           QStringLiteral("3") + QString(15, QLatin1Char('0'))}));
    EXPECT_EQ(file(5, {}).lines, QStringList({QStringLiteral("C,ACCT998877,0"), QStringLiteral("END,0,0")}));
    EXPECT_EQ(file(6, {}).lines, QStringList({QStringLiteral("HACCT998877F+F03012024F+"),
                                              QStringLiteral("HACCT998877F++000000==000000==")}));
    // Layout 1 has neither header nor trailer, so an order without lines gives no text at all.
    EXPECT_TRUE(file(1, {}).lines.isEmpty());
}

TEST_F(PoFilesTest, TrailersCountLinesAndTheStoredQuantity)
{
    // Two lines with quantities 7 and 3 give a count of 2 and a sum of 10, two values that cannot
    // be mistaken for each other.
    const std::vector<PoFileLine> lines = {line(QStringLiteral("12345"), 7),
                                           line(QStringLiteral("12346"), 3)};
    // Layout 4 puts the line count before the quantity sum, while layout 6 puts the sum first.
    EXPECT_EQ(file(4, lines).lines.last(), QStringLiteral("3000002000000010"));
    EXPECT_EQ(file(6, lines).lines.last(), QStringLiteral("HACCT998877F++000010==000002=="));
}

TEST(PoFileNames, ByLayout)
{
    struct Case {
        int format;
        QString account;
        std::int32_t order;
        QString name;
    };
    // Layout 6 keeps the last five digits of the order, so 1234567 gives 34567 and two orders
    // alike in those digits share a name. Layouts 4 and 5 use 998877 of the account ACCT998877,
    // layout 3 the whole account and no order number, and layout 1 the vendor and the order.
    const Case cases[] = {
        {6, QStringLiteral("A1"), 1234567, QStringLiteral("Order.34567.dat")},
        {6, QStringLiteral("A1"), 42, QStringLiteral("Order.00042.dat")},
        {4, QStringLiteral("ACCT998877"), 42, QStringLiteral("998877_PO000042.txt")},
        {5, QStringLiteral("ACCT998877"), 42, QStringLiteral("998877_PO000042.txt")},
        {3, QStringLiteral("ACCT998877"), 42, QStringLiteral("adACCT99887701.txt")},
        {1, QStringLiteral("ACCT998877"), 42, QStringLiteral("000012_000042.po")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vendorPoFileName({12, c.account, c.format, {}}, c.order), c.name) << c.format;
}

TEST(PoOutputFolder, IsTheDataFolderOrItsSubfolder)
{
    const QString data = QStringLiteral("/srv/kx/data/");
    // An empty or blank sub-folder means the data folder itself, given back with its one closing
    // slash.
    EXPECT_EQ(poOutputFolder(data, QString()), data);
    EXPECT_EQ(poOutputFolder(data, QStringLiteral("  ")), data);
    // Blanks around the name are trimmed and a closing slash of either kind is accepted, so these
    // spellings all give one folder with a single slash at its end.
    for (const char* sub : {"PO", "PO/", " PO\\ "})
        EXPECT_EQ(poOutputFolder(data, QString::fromLatin1(sub)), data + QStringLiteral("PO/")) << sub;
    // Where it is used: a folder that leads out of the data folder gets no PO file.
    for (const char* sub : {"../escaped", "PO/../../escaped"})
        EXPECT_THROW(poOutputFolder(data, QString::fromLatin1(sub)), Error) << sub;
}

TEST_F(PoFilesTest, GenericFileHasItsHeadingAndTheImportsColumns)
{
    const PoFileVendor vendor{12, QStringLiteral("ACCT998877"), 1, {}};
    const PoFileText f = genericPoFile(w.main(), vendor, 42,
                                       {{12, QString(45, QLatin1Char('D')), QStringLiteral("V-77"), 5, 12},
                                        line(QStringLiteral("V-78"), 3, 99)},
                                       kDistributor, kToday);
    // Six heading lines come before the two order lines, so the first detail is at index 6.
    ASSERT_EQ(f.lines.size(), 8);
    EXPECT_EQ(
        f.lines.mid(0, 6),
        QStringList({QStringLiteral("Date:        03-01-2024"), QStringLiteral("PO Ref:      000042"),
                     QStringLiteral("Acct:        ") + QStringLiteral("ACCT998877").leftJustified(20),
                     QStringLiteral("Distributor: ") + kDistributor.leftJustified(32), QStringLiteral(" "),
                     QStringLiteral("SKU #   DESCRIPTION                     VENDOR ITEM #          "
                                    "QUANTITY   PACK    UNIT UPC")}));
    const QString& cut = f.lines[6];
    // The last field starts at 82 and is 15 wide, which gives 97.
    EXPECT_EQ(cut.size(), 97);
    EXPECT_EQ(cut.left(8), QStringLiteral("000012  "));
    EXPECT_EQ(cut.mid(8, 30), QString(30, QLatin1Char('D')));
    EXPECT_EQ(cut.mid(40, 20), QStringLiteral("V-77").leftJustified(20));
    EXPECT_EQ(cut.mid(60, 8), QStringLiteral("       5"));
    // The pack comes from the order line, 12, and not from the inventory's CaseCount of 24.
    EXPECT_EQ(cut.mid(70, 8), QStringLiteral("      12"));
    EXPECT_EQ(cut.mid(82), QStringLiteral("0007012345     "));
    EXPECT_EQ(f.lines[7].mid(82), QStringLiteral("0000000000     "));
    EXPECT_EQ(f.cuts.size(), 1);
    EXPECT_EQ(f.name, QStringLiteral("000012_000042.po"));
}

// A vendor's sub-folder of the shared data folder is walked from it: a sub-folder linked out, a link or
// a pipe at the file's name writes nothing outside and waits on nothing.
TEST_F(PoFilesTest, NothingPlantedInTheSubfolderIsWrittenThroughOrWaitedOn)
{
    using test::Planted;
    const PoFileVendor vendor{12, QStringLiteral("ACCT998877"), 1, QStringLiteral("PO")};
    const std::vector<PoFileLine> lines = {line(QStringLiteral("V-77"))};
    for (const Planted what : {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
        SCOPED_TRACE(test::plantedName(what));
        test::PlantedFolders f;
        // The text is built before anything is planted, because the planted entry needs the file's
        // name.
        const PoFileText file = genericPoFile(w.main(), vendor, 42, lines, kDistributor, kToday);
        f.plant(what, QStringLiteral("PO"), file.name);
        test::runBounded([&] {
            try {
                // The folder as a check that came before the link was put in found it.
                writePoFile(f.data + QStringLiteral("PO/"), file, f.data);
                // Reached only when the write did not throw. With the sub-folder itself linked
                // out, that is a failure; in the other cases a write that finishes is accepted, as
                // long as the outside stays untouched.
                EXPECT_NE(what, Planted::FolderLinkOut) << "written through a sub-folder linked out";
            } catch (const Error& e) {
                // If the write is refused, it must be with this error number, so that another
                // failure does not pass for the refusal.
                EXPECT_EQ(e.number(), err::BadFileName) << e.description().toStdString();
            }
        }, f.data + QStringLiteral("PO/") + file.name);
        f.expectOutsideUntouched();
    }
}

TEST_F(PoFilesTest, TheGenericFileReplacesTheSharedLayoutsFileInTheSubfolder)
{
    const QString folder = poOutputFolder(w.dataFolder(), QStringLiteral("PO\\"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const PoFileVendor vendor{12, QStringLiteral("ACCT998877"), 1, QStringLiteral("PO")};
    const std::vector<PoFileLine> lines = {line(QStringLiteral("V-77"))};
    // Both writers name the file 000012_000042.po, so the later one replaces the earlier and the
    // folder holds one file.
    const QString first = writePoFile(
        folder, vendorPoFile(w.main(), vendor, 42, lines, kDistributor, kRequested, kToday), w.dataFolder());
    const QString second =
        writePoFile(folder, genericPoFile(w.main(), vendor, 42, lines, kDistributor, kToday), w.dataFolder());
    EXPECT_EQ(first, second);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({QStringLiteral("000012_000042.po")}));
    const QByteArray bytes = [&] {
        QFile f(second);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_TRUE(bytes.startsWith("Date:        03-01-2024\r\nPO Ref:"));
    // Six heading lines and one detail line, each ended by a line break, the last one included.
    EXPECT_EQ(bytes.count("\r\n"), 7);
}

TEST_F(PoFilesTest, LinesAreReadInLineOrderAndStampsSetTheHeader)
{
    w.addPO(42, 0);
    w.addLine(42, 2, 13, {{QStringLiteral("Quantity_Ordered"), 3}});
    w.addLine(42, 1, 12,
              {{QStringLiteral("Quantity_Ordered"), 5},
               {QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("12345")},
               {QStringLiteral("Description"), QStringLiteral("COLA 12PK")},
               {QStringLiteral("Pack"), 12}});
    const auto lines = poFileLines(w.main(), 42);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].item, 12);
    EXPECT_EQ(lines[0].vendorItem, QStringLiteral("12345"));
    EXPECT_EQ(lines[0].quantity, 5);
    EXPECT_EQ(lines[1].item, 13);
    const auto vendor = poFileVendor(w.main(), 12);
    ASSERT_TRUE(vendor);
    EXPECT_EQ(vendor->format, 0);
    // A vendor number that does not exist gives an empty result, not a vendor with default values.
    EXPECT_FALSE(poFileVendor(w.main(), 404));
    // The stamp sets the sent flag and keeps two dates apart: the day of sending and the day
    // requested.
    markPoSent(w.main(), 42, kToday, kRequested);
    const db::Row header = *w.header(42);
    EXPECT_TRUE(header.value(QStringLiteral("FTP_Sent")).toBool());
    EXPECT_EQ(header.value(QStringLiteral("FTP_Date")).toDate(), kToday);
    EXPECT_EQ(header.value(QStringLiteral("FTP_REQ_Date")).toDate(), kRequested);
}

} // namespace
} // namespace kx::purchasing
