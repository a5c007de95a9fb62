/*
 * Checks how a handheld's order file is read, verified and reported, down to the exact text of the
 * log and status. HandheldWorld sets up one customer and two items and offers two ways in: verify
 * hands lines straight to the parser, while verifyFile starts from raw bytes and passes the file
 * checks first. Both end in verifyHandheldOrders, whose canProcess, log and status are compared.
 * Two tests go lower, to the rules for a single quantity and to links on disk.
 */
#include "orderimport/handheld_import.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kx::orderimport
{

namespace
{

// No line end follows the last line, so the parser also has to take a file whose closing line
// simply stops.
std::vector<common::HandheldOrder> handheldFile(const QStringList& lines)
{
    return common::readHandheldOrders(lines.join(QStringLiteral("\r\n")).toLatin1());
}

// Customer 120 and items 11 and 12 are added here; a test gets an unknown customer by using
// another number, such as 999.
struct HandheldWorld {
    test::TestWorld w;
    HandheldWorld()
    {
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"));
        test::addItem(w.main(), 11, QStringLiteral("ITEM 11"));
        test::addItem(w.main(), 12, QStringLiteral("ITEM 12"));
    }
    HandheldVerification verify(const QStringList& lines)
    {
        return verifyHandheldOrders(w.main(), w.session->settings, handheldFile(lines));
    }
    // Refusals found by readHandheldOrderFile travel inside its result into the verification.
    // Content that passes verify can therefore fail here: Begin Data followed at once by End of
    // Data is accepted there and refused here as holding no orders.
    HandheldVerification verifyFile(const QByteArray& bytes)
    {
        return verifyHandheldOrders(w.main(), w.session->settings,
                                    readHandheldOrderFile(QStringLiteral("MWINPUT.TXT"), bytes, w.dataFolder()));
    }
};

} // namespace

TEST(HandheldImport, AnUnknownCustomerInTheSecondOrderStopsCreation)
{
    HandheldWorld hw;
    // One good order does not save the file: 120 gets its own total, then 999 makes canProcess
    // false for the whole. A customer that is found is logged padded to six digits (000120), one
    // that is not keeps its text (999).
    const HandheldVerification v = hw.verify(
        {"Begin Data", "Top of order", "120", "11", "2", "Top of order", "999", "12", "1", "End of Data"});
    EXPECT_EQ(v.log, QStringLiteral("000120 : CORNER MARKET\r\n"
                                    "No Warnings - Total Items: 1\r\n\r\n"
                                    "999 * ERROR: Customer Number Not Found *\r\n"
                                    "ERRORS DETECTED - Data Cannot Be Processed\r\n\r\n"));
    EXPECT_FALSE(v.canProcess);
    EXPECT_EQ(v.status, QStringLiteral(
                            "Data Cannot Be Processed.  Please correct errors on the wand and re-transmit."));
}

TEST(HandheldImport, ANonNumericItemLogsItsQuantityAndThePreviousItem)
{
    HandheldWorld hw;
    // ABC is logged with its quantity 5 and the item before it, 11, which shows where in the file
    // it stood. Item 12 with quantity 0 draws a warning yet still counts, so three lines give 2
    // warnings and 2 items.
    const HandheldVerification v =
        hw.verify({"Begin Data", "Top of order", "120", "11", "2", "ABC", "5", "12", "0", "End of Data"});
    EXPECT_EQ(v.log, QStringLiteral("000120 : CORNER MARKET\r\n"
                                    "ABC * WARNING: Non-numeric Item Number*\r\n"
                                    "Qty: 5 - Previous item was ...\r\n"
                                    "  11 ITEM 11\r\n\r\n"
                                    "0 * WARNING: Quantity = 0 *\r\n"
                                    "Item: 12 ITEM 12\r\n\r\n"
                                    "Warnings: 2 Total Items: 2\r\n"));
    EXPECT_TRUE(v.canProcess);
    EXPECT_EQ(v.status, QStringLiteral("Data Verified: No Serious Errors ... some warnings issued."));
    EXPECT_EQ(hw.verify({"Begin Data", "End of Data"}).status,
              QStringLiteral("Data Verified: No errors or warnings."));
}

TEST(HandheldImport, QuantitiesByTheirTextAndTheCodeFound)
{
    // The 24 passed below matters only for a case: 3 becomes 3 x 24 = 72, while a pack of 2 stays
    // 2 and takes the code U. A trailing point also gives U, as in "12.", but digits after the
    // point make a fraction of two places, 1.234 to 1.23. Text that is no number counts as 0.
    const struct {
        const char* text;
        bool isPack, isCase;
        double quantity;
        const char* dChar;
    } cases[] = {
        {"12.", false, false, 12, "U"}, {"1.234", false, false, 1.23, ""}, {"3", false, true, 72, ""},
        {"2", true, false, 2, "U"},     {"X", false, false, 0, ""},        {"-4", false, false, -4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HandheldLine line = handheldLine(QString::fromLatin1(c.text), c.isPack, c.isCase, 24);
        EXPECT_DOUBLE_EQ(line.quantity, c.quantity);
        EXPECT_EQ(line.dChar, QString::fromLatin1(c.dChar));
    }
    // A point may end a number but not begin it.
    EXPECT_FALSE(isHandheldNumber(QStringLiteral(".5")));
    EXPECT_TRUE(isHandheldNumber(QStringLiteral("+5.")));
}

// An order file that is a link to a place out of the data folder (and out of its own folder) cannot be
// processed; a link within its own folder is read as the file.
TEST(HandheldImport, ALinkLeadingOutOfTheDataFolderCannotBeProcessed)
{
    HandheldWorld hw;
    const QByteArray bytes = "Begin Data\r\nTop of order\r\n120\r\n11\r\n2\r\nEnd of Data\r\n";
    const QString program = hw.w.root() + QStringLiteral("/program/"), outside = hw.w.root() + QStringLiteral("/elsewhere/");
    QDir().mkpath(program);
    QDir().mkpath(outside);
    // Both targets hold the same bytes, so the two outcomes below differ only by where each link
    // leads.
    files::replaceFileAsNamed(outside + QStringLiteral("orders.txt"), bytes);
    files::replaceFileAsNamed(program + QStringLiteral("sent.txt"), bytes);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("orders.txt"), program + QStringLiteral("MWINPUT.TXT")));
    ASSERT_TRUE(QFile::link(program + QStringLiteral("sent.txt"), program + QStringLiteral("MWINPUTPO.TXT")));
    const HandheldOrderFile out = readHandheldOrderFile(program + QStringLiteral("MWINPUT.TXT"), bytes, hw.w.dataFolder());
    ASSERT_EQ(out.refusals.size(), 1);
    EXPECT_TRUE(out.refusals[0].startsWith(QStringLiteral("File 'MWINPUT.TXT' is a link to "))) << out.refusals[0].toStdString();
    EXPECT_FALSE(verifyHandheldOrders(hw.w.main(), hw.w.session->settings, out).canProcess);
    EXPECT_TRUE(readHandheldOrderFile(program + QStringLiteral("MWINPUTPO.TXT"), bytes, hw.w.dataFolder()).refusals.isEmpty());
}

// Damaged files cannot be processed: the log starts with what refuses them, naming the file, the line
// and the field. CR, LF and CR LF each end a line.
TEST(HandheldImport, DamagedFilesCannotBeProcessed)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString refusal; // empty: the file verifies
    } cases[] = {
        {"cut", "Begin Data\r\nTop of order\r\n120\r\n11\r\n2\r\n",
         QStringLiteral("File MWINPUT.TXT has no \"End of Data\" line: it is incomplete.")},
        {"huge credit", "Begin Data\r\nTop of order\r\n120\r\n11\r\n-99999999999\r\nEnd of Data\r\n",
         QStringLiteral("File MWINPUT.TXT, line 5, Quantity \"-99999999999\": The quantity is too large: a line "
                        "takes at most 99,999,999.")},
        {"twenty nines", "Begin Data\r\nTop of order\r\n120\r\n11\r\n99999999999999999999\r\nEnd of Data\r\n",
         QStringLiteral("File MWINPUT.TXT, line 5, Quantity \"99999999999999999999\": The quantity is too large: "
                        "a line takes at most 99,999,999.")},
        {"an exponent", "Begin Data\r\nTop of order\r\n120\r\n11\r\n1E+20\r\nEnd of Data\r\n",
         QStringLiteral("File MWINPUT.TXT, line 5, Quantity \"1E+20\": The quantity is too large: a line takes at "
                        "most 99,999,999.")},
        {"a small exponent", "Begin Data\r\nTop of order\r\n120\r\n11\r\n1E+2\r\nEnd of Data\r\n",
         QStringLiteral("File MWINPUT.TXT, line 5, Quantity \"1E+2\": not a plain number (a handheld writes "
                        "digits, a sign and a decimal point only).")},
        {"nul", QByteArray("Begin Data\r\nTop of order\r\n12\0\r\n11\r\n2\r\nEnd of Data\r\n", 51),
         QStringLiteral("File MWINPUT.TXT, line 3: the file holds a NUL character, so it is damaged. Nothing was imported.")},
        {"no quantity", "Begin Data\r\nTop of order\r\n120\r\n11\r\n2\r\n12\r\nEnd of Data\r\n",
         QStringLiteral("File MWINPUT.TXT, line 6: the item 12 has no quantity line.")},
        {"nothing", "Begin Data\r\nEnd of Data\r\n",
         QStringLiteral("File MWINPUT.TXT holds no orders: nothing was made of it.")},
        {"line ends", "Begin Data\rTop of order\n120\r\n11\r2\nEnd of Data", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandheldWorld hw;
        const HandheldVerification v = hw.verifyFile(c.bytes);
        EXPECT_EQ(v.canProcess, c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(v.status, QStringLiteral("Data Verified: No errors or warnings."));
            EXPECT_EQ(v.orders, 1);
        } else {
            // Only the start of the log is compared; whatever the verification writes after the
            // refusal is left open.
            EXPECT_TRUE(v.log.startsWith(c.refusal + QStringLiteral("\r\n"))) << v.log.toStdString();
            EXPECT_EQ(v.status, QStringLiteral("Data Cannot Be Processed.  Please correct errors on the wand and "
                                               "re-transmit."));
        }
    }
}

} // namespace kx::orderimport
