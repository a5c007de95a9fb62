/*
 * Runs order files of five-value records (customer, date, item, quantity, retail) through reading,
 * checking and order creation, and compares the report, the messages and the database rows.
 * TelxonWorld sets up the customers, the item and the remote folder; a test writes the file, gives
 * the answer to the purge question beforehand and calls run(). The check reaches the test through
 * the dialog callback, whose answer decides whether orders are made. Only after that does the
 * purge question come up, so a refused or cancelled run ends without it.
 */
#include "common/counters.h"
#include "orderimport/telxon_import.h"
#include "orderscreen/order_session.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// The fixture knows customers 1001 and 1002 and item 4021 only. Other numbers in the tests, such
// as customer 1003 or item 9999, stand for records that are not found, so adding them here would
// change what those tests check.
struct TelxonWorld {
    test::TestWorld w;
    QString path;

    TelxonWorld()
    {
        w.session->settings.remoteFileTelxon = true;
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::addCustomer(w.main(), 1001, QStringLiteral("STORE ONE"));
        test::addCustomer(w.main(), 1002, QStringLiteral("STORE TWO"));
        test::addItem(w.main(), 4021, QStringLiteral("ITEM 4021"), {{QStringLiteral("Price1"), 1.00}});
        const QString folder = w.root() + QStringLiteral("/remote/");
        // The folder must exist before a test writes the order file: QFile, used directly for the
        // damaged files, creates a file but not its folder.
        QDir().mkpath(folder);
        w.session->settings.remoteFolder = folder;
        path = folder + QStringLiteral("orders.csv");
    }
    void write(const QStringList& lines) { files::writeLinesAsNamed(path, lines); }
    // The run with the dialog answering `process`; the check it was shown is kept.
    TelxonRun run(OrderSession& order, bool process)
    {
        // Passes R7 as the route, which the created headers carry in C_Truck. The callback stands
        // in for the check dialog and runs inside this call, so capturing this is enough.
        return processTelxonData(w.main(), w.ui, order, path, w.dataFolder(), QStringLiteral("R7"),
                                 [this, process](const TelxonValidation& v) {
                                     // Copied because the tests look at the check after the run is
                                     // over. If the callback is never called, shown keeps its
                                     // former value, which the link test relies on.
                                     shown = v;
                                     return process;
                                 });
    }
    int count(const QString& sql) { return w.main().scalar(sql).toInt(); }
    TelxonValidation shown;
};

} // namespace

TEST(TelxonOrders, ValuesAreReadFiveAtATimeWhateverTheLineBreaks)
{
    // A line break parts two values just as a comma does. The first line holds three values and
    // the second two, which together make record 0. The third line ends in a comma, so its fifth
    // value is there but empty; without that comma the next customer number would be taken as the
    // retail.
    const auto records = telxonRecords(QByteArrayLiteral("1001,03/01/2026,4021\r\n12,125\r\n"
                                                         "\"1002\",03/01/2026,4021,.6,\r\n"
                                                         "1001,03/02/2026,4021,1,7\r\n"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].quantity, QStringLiteral("12"));
    EXPECT_EQ(records[0].retail, QStringLiteral("125"));
    EXPECT_EQ(records[1].customer, QStringLiteral("1002"));
    // QString compares a null and an empty text as equal, so either passes here.
    EXPECT_EQ(records[1].retail, QString());
    EXPECT_EQ(records[2].date, QStringLiteral("03/02/2026"));
    EXPECT_EQ(records[2].retail, QStringLiteral("7"));
}

// The check and the creation read a quantity alike: the report says what the order gets.
TEST(TelxonOrders, QuantitiesAreReadOnceForTheReportAndTheOrder)
{
    // One quantity text with what it must become both in telxonQuantity() and in the stored order
    // line.
    struct Case {
        const char* text;
        double ordered;
        const char* dChar;
        const char* reportLine; // nullptr: no quantity line
    };
    // A leading dot marks units: .6 is ordered as 6 with delivery code U. Above 144 the quantity
    // becomes 24, so 150 gives 24 and .200 gives 24 with U, while 144 itself is kept. The report
    // quotes .200 without its dot.
    for (const Case c : {Case{"12", 12, "", nullptr}, Case{".6", 6, "U", nullptr},
                         Case{"150", 24, "", "   4021 Qty: 150 Invalid QTY set to '24'\r\n"},
                         Case{".200", 24, "U", "   4021 Qty: 200 Invalid QTY set to '24'\r\n"},
                         Case{"144", 144, "", nullptr}}) {
        SCOPED_TRACE(c.text);
        const TelxonQuantity q = telxonQuantity(QString::fromLatin1(c.text));
        EXPECT_EQ(q.ordered(), c.ordered);
        EXPECT_EQ(q.dChar, QString::fromLatin1(c.dChar));

        TelxonWorld tw;
        OrderSession order(*tw.w.session, {}, tw.w.root());
        tw.write({QStringLiteral("1001,03/01/2026,4021,%1,125").arg(QString::fromLatin1(c.text))});
        // Given before the run because the question is asked inside it, after the orders are made.
        tw.w.ui.answer(Answer::No); // OK to purge files ?
        EXPECT_EQ(tw.run(order, true).tOrders, 1);
        // Checked both ways: a quantity line must be there for 150 and must be missing for 144.
        EXPECT_EQ(tw.shown.report.contains(QStringLiteral(" Qty: ")), c.reportLine != nullptr);
        if (c.reportLine) { EXPECT_TRUE(tw.shown.report.contains(QString::fromLatin1(c.reportLine))); }
        EXPECT_TRUE(tw.shown.canProcess);
        const auto line = tw.w.main().first(QStringLiteral("SELECT * FROM Order_Detail"));
        ASSERT_TRUE(line);
        EXPECT_DOUBLE_EQ(line->value(QStringLiteral("Quantity_Ordered")).toDouble(), c.ordered);
        EXPECT_EQ(line->value(QStringLiteral("Delivery_Code")).toString().trimmed(),
                  QString::fromLatin1(c.dChar));
        // The file writes the retail without a decimal point, in hundredths: 125 is stored as
        // 1.25.
        EXPECT_NEAR(line->value(QStringLiteral("Retail")).toDouble(), 1.25, 1e-9);
    }
}

TEST(TelxonOrders, OneOrderPerRunOfCustomerAndDateOnTheChosenRoute)
{
    TelxonWorld tw;
    OrderSession order(*tw.w.session, {}, tw.w.root());
    tw.write({QStringLiteral("1001,03/01/2026,4021,1,125"), QStringLiteral("1001,03/01/2026,4021,2,125"),
              QStringLiteral("1002,03/01/2026,4021,3,125"), QStringLiteral("1001,03/01/2026,9999,4,125")});
    tw.w.ui.answer(Answer::Yes); // OK to purge files ?
    const TelxonRun run = tw.run(order, true);
    EXPECT_EQ(run.tOrders, 3);
    EXPECT_TRUE(run.Telxon_Validated);
    // Split at the blank lines, part 0 is the heading and part 1 the date and time of the check,
    // so parts 2 to 4 are the three orders without the text that changes with the clock.
    EXPECT_EQ(tw.shown.summary.section(QStringLiteral("\r\n\r\n"), 2, 4),
              QStringLiteral("1001 | 03/01/2026 | STORE ONE\r\n\r\n1002 | 03/01/2026 | STORE TWO\r\n\r\n"
                             "1001 | 03/01/2026 | STORE ONE"));
    EXPECT_TRUE(tw.shown.summary.startsWith(QStringLiteral("*** SUMMARY OF ORDERS ***\r\n\r\n")));
    EXPECT_TRUE(tw.shown.summary.endsWith(QStringLiteral("\r\n\r\n\r\nTOTAL ORDERS: 3")));
    EXPECT_TRUE(
        tw.shown.report.contains(QStringLiteral("1001 : STORE ONE  Order Date: 03/01/2026\r\n"
                                                "   9999 : ITEM NOT FOUND\r\n"
                                                "TOTAL LINE ITEMS: 1   LINE ITEM ERRORS = 1\r\n\r\n")));
    EXPECT_TRUE(tw.shown.report.endsWith(tw.shown.summary));
    // All three headers are there, also that of the last order, whose only item, 9999, is not
    // found and which therefore has no detail line.
    EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Truck = 'R7' AND "
                                      "Wand_Order = 0")),
              3);
    EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Number = 1001")), 2);
    // The record of an unknown item is left out of its order.
    EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")), 3);
    const auto header = tw.w.main().first(QStringLiteral("SELECT Order_Date FROM Order_Header"));
    ASSERT_TRUE(header);
    EXPECT_EQ(value::toDate(header->value(QStringLiteral("Order_Date"))), QDate(2026, 3, 1));
    EXPECT_FALSE(QFile::exists(tw.path));
}

// The purge takes the file only while its name still leads to the file read: the remote folder
// exchanged for a link out, or another file put at its name, while the question stood open, is left,
// told, and the file is not marked as done.
TEST(TelxonOrders, ThePurgeTakesOnlyTheFileRead)
{
    // Each moment gets a fresh world, since a changed folder or a done mark from one pass would
    // upset the next.
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::Stop) continue; // no outbox: a stop leaves the file, asked again
        SCOPED_TRACE(test::beforeRemovalName(moment));
        TelxonWorld tw;
        OrderSession order(*tw.w.session, {}, tw.w.root());
        tw.write({QStringLiteral("1001,03/01/2026,4021,1,125")});
        test::RemovalMoment at(moment, tw.path, tw.w.root() + QStringLiteral("outside/"));
        // Acts while the purge question is on the screen: the file has been read by then, and the
        // Yes has not yet taken effect.
        tw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
            if (shown.text.endsWith(QLatin1String("OK to purge files ?"))) at.now();
        });
        tw.w.ui.answer(Answer::Yes); // OK to purge files ?
        EXPECT_EQ(tw.run(order, true).tOrders, 1);
        at.expectOnlyTheFileReadGone({});
        // Nothing is the control pass: no exchange takes place, so the file is purged and marked.
        // In the other passes the last message must be the warning and there must be no mark.
        const bool kept = moment != test::BeforeRemoval::Nothing;
        EXPECT_EQ(tw.w.ui.messages().back().title == QStringLiteral("Files not Purged"), kept);
        // File_Order -1 is the mark of a file that is done; rows of 0 and above belong to the
        // orders made from it.
        EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order = -1")),
                  kept ? 0 : 1);
    }
}

// What cannot be made disables "Process Orders"; a cancelled check (the button or the close box)
// makes nothing and keeps the file.
TEST(TelxonOrders, AnUnreadableFileOrACancelMakesNothing)
{
    // Four cases cannot be processed although the dialog answers yes, which shows that the answer
    // does not overrule the check. The 1001 case with a readable record is the reverse: it could
    // be processed, but the dialog cancels.
    struct Case {
        const char* record;
        bool process; // the dialog's answer
        bool canProcess;
        const char* reportLine;
    };
    for (const Case c :
         {Case{"1003,03/01/2026,4021,1,125", true, false,
               "1003 : CUSTOMER NOT FOUND  Order Date: 03/01/2026"},
          Case{"1001,03/01/2026,4021,1,125", false, true, "1001 : STORE ONE"},
          Case{"1001,yesterday,4021,1,125", true, false, "   Order Date: yesterday : INVALID DATE"},
          Case{"1001,03/01/2026,40X1,1,125", true, false, "   40X1 : INVALID ITEM NUMBER"},
          Case{"1001,03/01/2026,4021,two,125", true, false, "   4021 Qty: two : INVALID QTY"}}) {
        SCOPED_TRACE(c.record);
        TelxonWorld tw;
        OrderSession order(*tw.w.session, {}, tw.w.root());
        // The first record is good in every case, so the count of 0 headers below shows that one
        // bad record holds back the whole file.
        tw.write({QStringLiteral("1002,03/01/2026,4021,1,125"), QString::fromLatin1(c.record)});
        const TelxonRun run = tw.run(order, c.process);
        EXPECT_FALSE(run.Telxon_Validated);
        EXPECT_EQ(tw.shown.canProcess, c.canProcess);
        EXPECT_TRUE(tw.shown.report.contains(QString::fromLatin1(c.reportLine)))
            << tw.shown.report.toStdString();
        const auto shown = tw.w.ui.messages();
        // Exactly one message also means that the purge question was not asked; that is why no
        // answer is given in this test.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("0 orders were created due to validation error or cancelled by user."));
        EXPECT_EQ(shown[0].title, QStringLiteral("Validation Error or Cancel"));
        EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
        EXPECT_TRUE(QFile::exists(tw.path));
    }
}

// An order file that is a link to a place out of the data folder (and out of the remote folder) is told
// and left as it is, unread: no check is shown and no order made. A link within the remote folder is read
// as the file.
TEST(TelxonOrders, ALinkLeadingOutOfTheDataFolderMakesNoOrder)
{
    const struct {
        const char* name;
        bool outside; // the link leads out of the data and the remote folder
    } cases[] = {{"out of the data folder", true}, {"within the remote folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TelxonWorld tw;
        OrderSession order(*tw.w.session, {}, tw.w.root());
        // The link itself always has the name orders.csv in the remote folder; only its target
        // differs. The outer target lies beside the remote folder, directly under the root.
        const QString target = c.outside ? tw.w.root() + QStringLiteral("/elsewhere.csv")
                                         : tw.w.session->settings.remoteFolder + QStringLiteral("sent.txt");
        files::writeLinesAsNamed(target, {QStringLiteral("1001,03/01/2026,4021,1,125")});
        ASSERT_TRUE(QFile::link(target, tw.path));
        tw.shown = {};
        // A marker text: it survives only if the check callback is not called, which is how the
        // outer link is shown to be refused before any check.
        tw.shown.report = QStringLiteral("not shown");
        tw.w.ui.answer(Answer::No); // OK to purge files ?
        const TelxonRun run = tw.run(order, true);
        const auto shown = tw.w.ui.messages();
        ASSERT_GE(shown.size(), 1u);
        if (c.outside) {
            EXPECT_FALSE(run.Telxon_Validated);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("File 'orders.csv' is a link to ")))
                << shown[0].text.toStdString();
            EXPECT_EQ(shown[0].title, QStringLiteral("Remote Order Processing"));
            EXPECT_EQ(tw.shown.report, QStringLiteral("not shown"));
            EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
        } else {
            EXPECT_TRUE(run.Telxon_Validated);
            EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 1);
        }
        // Holds for both cases: the refused link is not touched, and the one that was read stays
        // because the purge is answered with No.
        EXPECT_TRUE(QFileInfo(tw.path).isSymLink());
        EXPECT_TRUE(QFile::exists(target));
    }
}

TEST(TelxonOrders, AFileWithoutRecordsReportsNothingButItsTotals)
{
    TelxonWorld tw;
    // Called directly with no records and a fixed time, so the whole text can be compared, stamp
    // included. The hour 9 shows that the parts of the time are padded to two digits.
    const TelxonValidation v =
        validateTelxonCustomers(tw.w.main(), {}, QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7)));
    EXPECT_EQ(v.report, QStringLiteral("TOTAL LINE ITEMS: 0\r\n\r\n*** SUMMARY OF ORDERS ***\r\n\r\n"
                                       "03/01/2026  09:05:07\r\n\r\n\r\nTOTAL ORDERS: 0"));
    EXPECT_EQ(v.summary, QStringLiteral("*** SUMMARY OF ORDERS ***\r\n\r\n03/01/2026  09:05:07\r\n\r\n"
                                        "\r\nTOTAL ORDERS: 0"));
}

// Damaged files are refused whole at the check, each refusal naming the file, the line and the field:
// nothing is made and no mark is left. CR, LF and CR LF each end a line.
TEST(TelxonOrders, DamagedFilesAreRefusedWholeAtTheCheck)
{
    // 99,999,999 is the largest quantity taken, so the 100000000 units below are one too many. The
    // limit holds for credits as well, by size without the sign.
    const auto quantity = QStringLiteral("The quantity is too large: a line takes at most 99,999,999.");
    const struct {
        const char* name;
        // Raw bytes, because line ends and a NUL are part of what is tested. The NUL case gives
        // its length, 54 (two lines of 27 bytes), since a QByteArray made from a plain literal
        // would end at the NUL.
        QByteArray bytes;
        // Values are quoted as they were understood: .100000000 without its dot, and the retail
        // 9999999999999 in hundredths as 99999999999.99. Of a value over 40 characters only the
        // first 40 appear, followed by dots. Blanks around a value do not count towards the 40, so
        // 4021 with 60 blanks after it is accepted.
        QString refusal; // after "File <path>"; empty: the file is processed
        int orders;
    } cases[] = {
        {"huge credit", "1001,03/01/2026,4021,1,125\r\n1001,03/01/2026,4021,-99999999999,125\r\n",
         QStringLiteral(", line 2, Quantity \"-99999999999\": ") + quantity, 0},
        {"huge units", "1001,03/01/2026,4021,.5,125\r\n1001,03/01/2026,4021,.100000000,125\r\n",
         QStringLiteral(", line 2, Quantity \"100000000\": ") + quantity, 0},
        {"retail", "1001,03/01/2026,4021,1,9999999999999\r\n",
         QStringLiteral(", line 1, Retail \"99999999999.99\": The price is too large: a line takes a price "
                        "of at most 999,999.99."),
         0},
        {"cut record", "1001,03/01/2026,4021,1,125\r\n1002,03/01/2026,40",
         QStringLiteral(", line 2: the record is cut short (3 of its 5 values)."), 0},
        {"nul", QByteArray("1001,03/01/2026,4021,1,125\n1002,03/0\0/2026,4021,1,125\n", 54),
         QStringLiteral(", line 2: the file holds a NUL character, so it is damaged. Nothing was imported."), 0},
        {"nothing", "\r\n\r\n", QStringLiteral(" holds no orders: nothing was made of it."), 0},
        {"line ends", "1001,03/01/2026,4021,1,125\r1002,03/01/2026,4021,2,125\n1001,03/02/2026,4021,3,1\r\n",
         {}, 3},
        // One long value ends the read where it passes the longest a value may be; the report quotes
        // only its start.
        {"a long value", QByteArray(1 << 20, 'A'),
         QStringLiteral(", line 1, Customer \"%1...\": the field takes at most 40 characters.")
             .arg(QString(40, u'A')),
         0},
        {"a long value of zeros",
         "1001,03/01/2026,4021,1,125\r\n1001,03/01/2026,  " + QByteArray(1 << 20, '0') + ",1,125\r\n",
         QStringLiteral(", line 2, Item \"%1...\": the field takes at most 40 characters.")
             .arg(QString(40, u'0')),
         0},
        {"blanks after a value", "1001,03/01/2026,\"4021" + QByteArray(60, ' ') + "\",1,125\r\n", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TelxonWorld tw;
        OrderSession order(*tw.w.session, {}, tw.w.root());
        // Opened without the Text flag, so that no platform turns a lone LF into CR LF and the
        // bytes arrive as the case gives them.
        QFile file(tw.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        tw.w.ui.answer(Answer::Yes); // purge ? (asked only of a processed file)
        const TelxonRun run = tw.run(order, true);
        EXPECT_EQ(run.tOrders, c.orders);
        EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), c.orders);
        // Each order made leaves one row here. The condition keeps out the -1 row that the purge
        // adds for a processed file.
        EXPECT_EQ(tw.count(QStringLiteral("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order >= 0")),
                  c.orders);
        EXPECT_EQ(tw.shown.canProcess, c.refusal.isEmpty());
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(tw.shown.report.startsWith(QStringLiteral("File ") + tw.path + c.refusal))
                << tw.shown.report.left(1000).toStdString();
            // The long values are 1,048,576 bytes, so this bound fails as soon as a report quotes
            // one in full.
            EXPECT_LT(tw.shown.report.size(), 1000);
            EXPECT_TRUE(QFile::exists(tw.path));
            EXPECT_TRUE(tw.shown.advice.startsWith(QStringLiteral("The file is refused as a whole")))
                << tw.shown.advice.toStdString();
        }
    }
}

// The check ends with what was done and what the user can do: what "Process Orders" makes of a
// file, or why no order can be made of it and what to put right.
TEST(TelxonOrders, TheCheckEndsWithWhatWasDoneAndWhatToDo)
{
    // The counts shape the wording: 2 orders but 1 order, 2 customers but 1 value. In the second
    // case both lines share customer and date, so one order remains, with 200 set to 24 and the
    // line for 9999 left out. In the third, 7 and 8 are unknown customers and 13/45/2026 is no
    // date.
    const struct {
        const char* name;
        QStringList lines;
        const char* advice;
    } cases[] = {
        {"good",
         {QStringLiteral("1001,03/01/2026,4021,1,125"), QStringLiteral("1002,03/01/2026,4021,2,125")},
         "Nothing has been made yet. \"Process Orders\" makes 2 orders; \"Cancel Processing\" makes none and "
         "keeps the file in the remote folder."},
        {"an item not found and a quantity over 144",
         {QStringLiteral("1001,03/01/2026,4021,200,125"), QStringLiteral("1001,03/01/2026,9999,1,125")},
         "Nothing has been made yet. \"Process Orders\" makes 1 order, without the 1 line whose item is not "
         "found (ITEM NOT FOUND), 1 quantity over 144 set to 24; \"Cancel Processing\" makes none and keeps "
         "the file in the remote folder."},
        {"customers not found and a bad date",
         {QStringLiteral("7,03/01/2026,4021,1,125"), QStringLiteral("8,13/45/2026,4021,1,125")},
         "No order can be made from this file: 2 customers are not found (CUSTOMER NOT FOUND) and 1 value "
         "cannot be read (INVALID). Nothing has been made, and the file stays in the remote folder. To "
         "import "
         "it, add the customers (or correct their numbers in the file) and correct those values in the file, "
         "then import it again. \"Cancel Processing\" closes this window."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TelxonWorld tw;
        OrderSession order(*tw.w.session, {}, tw.w.root());
        tw.write(c.lines);
        // The advice is complete before the dialog answers, so cancelling is enough to read it and
        // leaves no purge question to answer.
        tw.run(order, false);
        EXPECT_EQ(tw.shown.advice, QString::fromLatin1(c.advice));
    }
}

} // namespace kx::orderscreen
