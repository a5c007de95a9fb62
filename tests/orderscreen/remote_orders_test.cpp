/*
 * Imports remote order files and checks the orders made, the messages told and what becomes of the
 * files: purged, copied, renamed to ".xxx" or split off into a ".BAD" file. RemoteWorld seeds one
 * customer, two items and a private remote folder; put writes a file there and run calls
 * processRemoteData with a fixed clock. A file holds "H" header lines, each followed by "D" detail
 * lines, and closes with "EOF". The last group goes through the order screen's menu entry instead,
 * with its dialogs played by queued handlers. Several tests run twice on one world, because the
 * marks left by a first import decide what a second one skips.
 */
#include "common/counters.h"
#include "common/ui/window_registry.h"
#include "orderimport/remote_import.h"
#include "orderimport/ui/processRemote.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_world.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// World, folder and helpers shared by the import tests. The OrderSession is made by the test
// itself, after this object, so that it is destroyed first.
struct RemoteWorld {
    test::TestWorld w;
    // Ends in a slash; paths are built by appending the file name directly.
    QString folder;

    // The options file is written only when lines are given, so a plain RemoteWorld imports
    // without one.
    explicit RemoteWorld(const QStringList& remoteOptions = {})
    {
        // The counter holds the last number used: from 500 the first order becomes 501.
        test::writeCounter(w, common::Counter::Order, "500    ");
        // Salesperson 4 is the customer's own, used when the file's name does not supply one.
        test::addCustomer(w.main(), 120, QStringLiteral("CORNER MARKET"), {{QStringLiteral("C_Salesman"), 4}});
        // Prices of 1.00 and 2.00 are what the pricing engine gives, so any other price on a line
        // must have come from the file.
        test::addItem(w.main(), 11, QStringLiteral("ITEM 11"),
                      {{QStringLiteral("Price1"), 1.00}, {QStringLiteral("Sales_Category"), 3}});
        test::addItem(w.main(), 12, QStringLiteral("ITEM 12"), {{QStringLiteral("Price1"), 2.00}});
        folder = w.root() + QStringLiteral("remote/");
        QDir().mkpath(folder);
        // Rights are set outright, so the outcome does not hang on the umask of the machine.
        // Others get none: a folder open to everyone changes how its files are priced, which has a
        // test of its own.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::WriteGroup | QFile::ExeGroup);
        w.session->settings.remoteFolder = folder;
        if (!remoteOptions.isEmpty())
            files::writeLinesAsNamed(w.dataFolder() + QStringLiteral("remote_options.txt"), remoteOptions);
    }
    void put(const QString& name, const QStringList& lines)
    {
        files::writeLinesAsNamed(folder + name, lines);
    }
    RemoteImportRun run(OrderSession& order, const QStringList& names, bool eofVerify = true)
    {
        // The fixed time makes the name of a rejected orders file predictable:
        // 20261219_090000.BAD.
        return processRemoteData(w.main(), w.ui, w.session->settings, order.config(), order, names, eofVerify,
                                 QDateTime(QDate(2026, 12, 19), QTime(9, 0, 0)));
    }
    int count(const QString& sql) { return w.main().scalar(sql).toInt(); }
    // Sorted by name and without subfolders, so the result can be compared with a fixed list.
    QStringList inFolder() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

// The leading number and the digit after it matter. With 0 the number is the salesperson (012345
// gives 12345) and prices in the file can count; with 1, as in the next name, the customer's
// salesperson and the engine's price are used.
const QString kHostFile = QStringLiteral("012345.0.20261219.080000.rmt");
const QString kCustomerFile = QStringLiteral("004711.1.20261219.080000.rmt");

} // namespace

// Answering No to an incomplete file renames it and ends the run, leaving the files behind it
// untouched under their own names.
TEST(RemoteOrders, AFileWithoutEndMarkAnsweredNoStopsTheRun)
{
    RemoteWorld rw;
    OrderSession order(*rw.w.session, {}, rw.w.root());
    rw.put(kHostFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~")});
    rw.put(kCustomerFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~"), QStringLiteral("EOF")});
    rw.w.ui.answer(Answer::No); // Process file anyway ?
    // The customer file is listed first, yet the host file is asked about first, so the run does
    // not simply follow the list.
    const RemoteImportRun run = rw.run(order, {kCustomerFile, kHostFile});
    EXPECT_EQ(run.Remote_BadFileCount, 1);
    const auto shown = rw.w.ui.messages();
    // The question, the new name, and the closing count of bad files.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("File ") + rw.folder + kHostFile +
                                 QStringLiteral(" appears to be incomplete (No EOF).\r\n\r\nProcess file anyway "
                                                "(data may be incomplete) ?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Errors were encountered processing file.\r\n\r\nFile: ") + rw.folder +
                                 kHostFile + QStringLiteral("\r\nhas been renamed: ") + rw.folder +
                                 QStringLiteral("012345.0.20261219.080000.xxx"));
    EXPECT_EQ(shown[2].text, QStringLiteral("WARNING: 1 file could not be processed and was renamed"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Bad File(s) Encountered"));
    // No order at all, not even from the complete file: the run ended before reaching it.
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
    EXPECT_EQ(rw.inFolder(), (QStringList{QStringLiteral("004711.1.20261219.080000.rmt"),
                                          QStringLiteral("012345.0.20261219.080000.xxx")}));
    // Without the end-mark check both files are imported; a taken ".xxx" name moves on.
    rw.put(kHostFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~")});
    rw.w.ui.clear();
    // The last argument turns the end mark check off, so the host file without "EOF" now counts as
    // good and both files give an order.
    EXPECT_EQ(rw.run(order, {kCustomerFile, kHostFile}, false).tOrders, 2);
    // A detail line ahead of any header makes the file bad although its end mark is there. Since
    // ".xxx" is taken by the first round, the file must get ".xx1" and not overwrite the older
    // one.
    rw.put(kHostFile, {QStringLiteral("D11~1~ ~1~"), QStringLiteral("H120~TXN~"), QStringLiteral("EOF")});
    EXPECT_EQ(rw.run(order, {kHostFile}).Remote_BadFileCount, 1);
    EXPECT_TRUE(QFile::exists(rw.folder + QStringLiteral("012345.0.20261219.080000.xx1")));
}

// A bad file is set aside only while its name still leads to the file read: the remote folder exchanged
// for a link out, or another file put at its name, while the question stood open, is left as it is, and
// the failure names the file.
TEST(RemoteOrders, ABadFileIsSetAsideOnlyWhileItsNameLeadsToTheFileRead)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::Stop) continue; // no outbox: a stop leaves the file, checked again
        SCOPED_TRACE(test::beforeRemovalName(moment));
        // A fresh world for each moment, because folders exchanged in one round would upset the
        // next.
        RemoteWorld rw;
        OrderSession order(*rw.w.session, {}, rw.w.root());
        rw.put(kHostFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~")});
        // Prepared once the file is in place; the exchange itself waits for at.now().
        test::RemovalMoment at(moment, rw.folder + kHostFile, rw.w.root() + QStringLiteral("outside/"));
        // The exchange happens while the question is on show, after the file was read and before
        // it is renamed. Matching on the text keeps the later messages from setting it off.
        rw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
            if (shown.text.contains(QLatin1String("appears to be incomplete"))) at.now();
        });
        rw.w.ui.answer(Answer::No); // Process file anyway ?
        // The file counts as bad whether or not the renaming succeeded.
        EXPECT_EQ(rw.run(order, {kHostFile}).Remote_BadFileCount, 1);
        at.expectOnlyTheFileReadGone({});
        const QString xxx = QStringLiteral("012345.0.20261219.080000.xxx");
        const auto shown = rw.w.ui.messages();
        ASSERT_EQ(shown.size(), 3u);
        // The control case: with nothing exchanged the renaming must go through, otherwise the
        // refusals below would prove little.
        if (moment == test::BeforeRemoval::Nothing) {
            EXPECT_TRUE(QFile::exists(rw.folder + xxx));
            EXPECT_TRUE(shown[1].text.endsWith(QStringLiteral("has been renamed: ") + rw.folder + xxx));
            continue;
        }
        // A renaming that simply followed the path again would leave an ".xxx" file in one of
        // these folders.
        EXPECT_FALSE(QFile::exists(rw.w.root() + QStringLiteral("outside/") + xxx));
        EXPECT_FALSE(QFile::exists(rw.w.root() + QStringLiteral("remote.real/") + xxx));
        EXPECT_TRUE(shown[1].text.contains(QStringLiteral("could not be renamed: ")));
        // The message has to give both the file and the reason, since the clerk must find out what
        // now stands at that name.
        EXPECT_TRUE(shown[1].text.contains(kHostFile + QStringLiteral(" was not renamed: its name, or a folder "
                                                                      "on its way, leads to another file")))
            << shown[1].text.toStdString();
    }
}

// A remote file that is a link to a place out of the data folder makes no order; the others are made.
TEST(RemoteOrders, ALinkLeadingOutOfTheDataFolderMakesNoOrder)
{
    RemoteWorld rw;
    OrderSession order(*rw.w.session, {}, rw.w.root());
    // Lies beside the remote folder, not in it; only the link made below leads there.
    const QString outside = rw.w.root() + QStringLiteral("elsewhere.rmt");
    files::writeLinesAsNamed(
        outside, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~"), QStringLiteral("EOF")});
    // Asserted because without the link the file would just be absent and the test would pass for
    // the wrong reason.
    ASSERT_TRUE(QFile::link(outside, rw.folder + kCustomerFile));
    // Item 12 here and item 11 in the linked file: the order's detail tells which of the two was
    // imported.
    rw.put(kHostFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D12~1~ ~1~"), QStringLiteral("EOF")});
    rw.w.ui.answer(Answer::No); // purge ?
    const RemoteImportRun run = rw.run(order, {kCustomerFile, kHostFile});
    EXPECT_EQ(run.tOrders, 1);
    // The link is reported before anything else, and the run goes on to the other file.
    EXPECT_TRUE(rw.w.ui.messages().front().text.startsWith(
        QStringLiteral("File '%1' is a link to ").arg(kCustomerFile)))
        << rw.w.ui.messages().front().text.toStdString();
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 11")), 0);
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 12")), 1);
}

// One file with an order for an unknown customer and one for a known: the first is split off into
// a ".BAD" file, the second becomes an order.
TEST(RemoteOrders, AnUnknownCustomerGoesToTheRejectedOrdersFile)
{
    RemoteWorld rw;
    OrderSession order(*rw.w.session, {}, rw.w.root());
    // Customer 999 is not seeded. The empty line belongs to the rejected order above it and must
    // be carried along.
    rw.put(kCustomerFile, {QStringLiteral("H999~TXN~"), QStringLiteral("D11~1~ ~1~"), QString(),
                           QStringLiteral("H120~WEB77~a, b's"), QStringLiteral("D12~2~ ~1~"), QStringLiteral("EOF")});
    rw.w.ui.answer(Answer::Ok); // the customer error
    rw.w.ui.answer(Answer::Ok); // Process valid orders ?
    const RemoteImportRun run = rw.run(order, {kCustomerFile});
    EXPECT_EQ(run.tOrders, 1);
    const auto shown = rw.w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("CUSTOMER ERROR: Customer 999 not found. Data cannot be processed "
                                            "for this customer."));
    EXPECT_EQ(shown[1].text, QStringLiteral("WARNING: 1 customer was not found.  This order will not be "
                                            "processed.\r\n\r\nProcess valid orders ? ('Cancel' to correct "
                                            "customer and reprocess)"));
    EXPECT_EQ(shown[2].text, QStringLiteral("1 orders were created"));
    // Named after the time handed to the run, not after the source file.
    EXPECT_EQ(run.rejectedFile, rw.folder + QStringLiteral("20261219_090000.BAD"));
    QFile bad(run.rejectedFile);
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    // The rejected lines are kept as they came, the empty one included, without the good order and
    // without "EOF".
    EXPECT_EQ(bad.readAll(), QByteArray("H999~TXN~\r\nD11~1~ ~1~\r\n\r\n"));
    // The header's second field becomes the reference. In the message the comma turns into a full
    // stop and the apostrophe is dropped: "a, b's" is stored as "a. bs".
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Number = 120 AND "
                                      "Reference = 'WEB77' AND Message = 'a. bs'")),
              1);
    // The source file may go, since the part not imported now lives in the ".BAD" file.
    EXPECT_FALSE(QFile::exists(rw.folder + kCustomerFile));
}

// Both cases import the same lines under the same options, so any difference in salesperson or
// price can come only from the file's name.
TEST(RemoteOrders, TheNameSaysWhoseFileItIsAndWhetherItsPricesCount)
{
    const struct {
        QString name;
        int salesperson;
        double price;
    } cases[] = {{kHostFile, 12345, 4.50}, {kCustomerFile, 4, 1.00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        RemoteWorld rw({QStringLiteral("HOSTOVERRIDE03=N"), QStringLiteral("USESALESMAN=Y")});
        OrderSession order(*rw.w.session, {}, rw.w.root());
        // "011" is item 11 despite its leading zero. The price 4.499 becomes 4.50 under the host
        // name; under the other name it is passed over for the item's 1.00.
        rw.put(c.name, {QStringLiteral("H120~TXN~"), QStringLiteral("D011~2~ ~4.499~T~1000"),
                        QStringLiteral("D0404~1~ ~1~"), QStringLiteral("EOF")});
        EXPECT_EQ(rw.run(order, {c.name}).tOrders, 1);
        const auto shown = rw.w.ui.messages();
        ASSERT_FALSE(shown.empty());
        // The unknown number is quoted as the file wrote it, zero included. Its line is dropped
        // and the order is made with the other one.
        EXPECT_EQ(shown[0].text, QStringLiteral("Item number: 0404 not found."));
        // 501 follows from the counter's 500, so the number was already drawn when the line was
        // refused.
        EXPECT_EQ(shown[0].title, QStringLiteral("Order: 501  Customer: 120"));
        EXPECT_EQ(rw.count(QStringLiteral("SELECT S_Number FROM Order_Header")), c.salesperson);
        // Prices are compared within 0.001 because they are floating point. The override code is
        // kept in both cases, also where the file's price is not used.
        EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 11 AND "
                                          "Override_Code = 1000 AND ABS(Price - %1) < 0.001")
                               .arg(c.price)),
                  1);
    }
}

// With the same kind of name and options as the host case above, a folder writable by others is
// enough for the prices in its files to be passed over.
TEST(RemoteOrders, AFolderEveryoneMayWriteIntoHasItsFilesPricedByTheEngine)
{
    RemoteWorld rw({QStringLiteral("HOSTOVERRIDE03=N")});
    // Adds to the rights RemoteWorld has set, leaving those of owner and group as they are.
    QFile::setPermissions(rw.folder, QFile::permissions(rw.folder) | QFile::WriteOther | QFile::ExeOther);
    OrderSession order(*rw.w.session, {}, rw.w.root());
    rw.put(kHostFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~2~ ~4.50~"), QStringLiteral("EOF")});
    rw.put(QStringLiteral("000001.0.20261219.080000.rmt"),
           {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~4.50~"), QStringLiteral("EOF")});
    EXPECT_EQ(rw.run(order, {QStringLiteral("000001.0.20261219.080000.rmt"), kHostFile}).tOrders, 2);
    const auto shown = rw.w.ui.messages();
    // Two files but only two messages: the warning about the folder comes first, and is not
    // repeated for the second file.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("The remote folder ")));
    // Both lines carry the item's own 1.00 and neither the 4.50 written in the files.
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE ABS(Price - 1) < 0.001")), 2);
}

// An order that fails while being created stops its file there: the orders before it stay, and it
// and those after it are kept in an ".xxx" file that can be corrected and sent again.
TEST(RemoteOrders, AFailingOrderKeepsItselfAndTheRestForTheNextRun)
{
    // An empty price, and a header with one "~" only: the check pass takes them, the creation fails.
    const struct {
        QString header, detail;
    } failures[] = {{QStringLiteral("H120~TXN~"), QStringLiteral("D11~3~ ~~")},
                    {QStringLiteral("H120~TXN"), QStringLiteral("D11~3~ ~1~")}};
    for (const auto& f : failures) {
        SCOPED_TRACE((f.header + u' ' + f.detail).toStdString());
        RemoteWorld rw;
        OrderSession order(*rw.w.session, {}, rw.w.root());
        // Four orders, with the failing one third. The quantities 1, 1, 3 and 4 show later, by
        // their sum, which orders went in.
        rw.put(kCustomerFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~"), QStringLiteral("H120~TXN~"),
                               QStringLiteral("D12~1~ ~1~"), f.header, f.detail, QStringLiteral("H120~TXN~"),
                               QStringLiteral("D12~4~ ~1~"), QStringLiteral("EOF")});
        EXPECT_EQ(rw.run(order, {kCustomerFile}).tOrders, 2);
        const QString kept = rw.folder + QStringLiteral("004711.1.20261219.080000.xxx");
        QFile xxx(kept);
        ASSERT_TRUE(xxx.open(QIODevice::ReadOnly));
        // Starts at the header of the failing order, leaves out the two already made and ends with
        // "EOF", so the rest is a complete file again.
        EXPECT_EQ(xxx.readAll(), files::toCp1252(f.header + QStringLiteral("\r\n") + f.detail +
                                                 QStringLiteral("\r\nH120~TXN~\r\nD12~4~ ~1~\r\nEOF\r\n")));
        // Closed before it is removed below; some platforms refuse to delete an open file.
        xxx.close();
        EXPECT_EQ(rw.w.ui.messages()[0].title, QStringLiteral("Remote Orders"));
        // Fixed and imported again: the third and fourth orders, none twice.
        QFile::remove(kept);
        // The same file name, now with other orders at its start: it must not be taken for the one
        // imported before, or these two would be skipped.
        rw.put(kCustomerFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~3~ ~1~"), QStringLiteral("H120~TXN~"),
                               QStringLiteral("D12~4~ ~1~"), QStringLiteral("EOF")});
        EXPECT_EQ(rw.run(order, {kCustomerFile}).tOrders, 2);
        EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 4);
        // 1 + 1 from the first run and 3 + 4 from the second make 9; an order made twice or lost
        // would change the sum.
        EXPECT_EQ(rw.count(QStringLiteral("SELECT SUM(Quantity_Ordered) FROM Order_Detail")), 1 + 1 + 3 + 4);
    }
}

// A file set aside at a failing order keeps the marks of the orders it made: delivered again as it was,
// those orders are skipped and said so, and none is made twice.
TEST(RemoteOrders, AFileSetAsideKeepsTheMarksOfTheOrdersItMade)
{
    RemoteWorld rw;
    OrderSession order(*rw.w.session, {}, rw.w.root());
    // The third header lacks its closing "~", so the first two orders are made and the third
    // fails.
    const QStringList lines = {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~"),
                               QStringLiteral("H120~TXN~"), QStringLiteral("D12~1~ ~1~"),
                               QStringLiteral("H120~TXN"),  QStringLiteral("D11~3~ ~1~"),
                               QStringLiteral("EOF")};
    rw.put(kCustomerFile, lines);
    EXPECT_EQ(rw.run(order, {kCustomerFile}).tOrders, 2);
    // Also proves that the file was set aside. Removing it means the second delivery meets no
    // leftover of the first.
    ASSERT_TRUE(QFile::remove(rw.folder + QStringLiteral("004711.1.20261219.080000.xxx")));
    rw.w.ui.clear();
    rw.put(kCustomerFile, lines);
    // The first two are recognised by their marks and skipped, and the third fails as before, so
    // nothing new is made.
    EXPECT_EQ(rw.run(order, {kCustomerFile}).tOrders, 0);
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 2);
    // Searched for among all messages, because the failing order is reported in the same run and
    // the position is not what matters here.
    bool told = false;
    for (const auto& m : rw.w.ui.messages())
        told = told ||
               m.text.endsWith(QStringLiteral("2 orders of this file were imported before and are skipped."));
    EXPECT_TRUE(told);
}

// A file that is kept stays in the folder and may be run again, so the second pass must skip its
// order before purging. Both passes are done with and without a folder for the copies.
TEST(RemoteOrders, PurgeIsAskedAndCopiesGoToTheDebugFolder)
{
    for (const bool debugFolder : {false, true}) {
        RemoteWorld rw;
        Settings& s = rw.w.session->settings;
        // With this set the closing message becomes the question whether to purge, and waits for
        // an answer.
        s.confirmRemoteOrders = true;
        s.copyRemoteFiles = true;
        if (debugFolder) QDir().mkpath(rw.folder + QStringLiteral("remoteDebug"));
        OrderSession order(*rw.w.session, {}, rw.w.root());
        rw.put(kCustomerFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~"), QStringLiteral("EOF")});
        rw.w.ui.answer(Answer::No);
        EXPECT_FALSE(rw.run(order, {kCustomerFile}).purged);
        auto shown = rw.w.ui.messages();
        // Two messages whether or not the copy folder exists: as nothing is purged, no copy is
        // tried and none can fail.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("1 orders were created. OK to purge files ?"));
        // No is the default because a purge cannot be taken back.
        EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
        EXPECT_EQ(shown[1].title, QStringLiteral("Files not Purged"));
        // The kept file's order is in already: skipped and told, then the purge.
        rw.w.ui.clear();
        // Two answers in order: Ok to the notice about the skipped order, Yes to the purge.
        rw.w.ui.answer(Answer::Ok);
        rw.w.ui.answer(Answer::Yes);
        EXPECT_TRUE(rw.run(order, {kCustomerFile}).purged);
        shown = rw.w.ui.messages();
        // Without the copy folder a third message reports that the copy failed.
        ASSERT_EQ(shown.size(), debugFolder ? 2u : 3u);
        EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("1 orders of this file were imported before and are "
                                                          "skipped.")));
        EXPECT_EQ(shown[1].text, QStringLiteral("0 orders were created. OK to purge files ?"));
        if (!debugFolder) {
            EXPECT_EQ(shown[2].text, QStringLiteral("Copy process failed: Destination path not found."));
            EXPECT_EQ(shown[2].title, QStringLiteral("Error: 76"));
        }
        EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 1);
        // A copy is there exactly when its folder was: the import does not create the folder
        // itself.
        EXPECT_EQ(QFile::exists(rw.folder + QStringLiteral("remoteDebug/") + kCustomerFile), debugFolder);
        // The purge goes ahead in both rounds, also after a failed copy.
        EXPECT_FALSE(QFile::exists(rw.folder + kCustomerFile));
    }
}

// Two text files from the web are turned into one remote file, which is then imported like any
// other, all from the menu entry of the order screen.
TEST(RemoteOrders, TheMenuEntryConvertsAWebPairAndImportsIt)
{
    RemoteWorld rw;
    test::addCustomer(rw.w.main(), 123, QStringLiteral("WEB CUSTOMER"));
    // Kept apart from the remote folder: the pair arrives here, the converted file goes there, and
    // both are checked at the end.
    const QString external = rw.w.root() + QStringLiteral("external/");
    QDir().mkpath(external);
    Settings& s = rw.w.session->settings;
    s.remoteOrderPath = external;
    s.remoteArchivePath = rw.w.root();
    // The header half: 4567 turns up in the order as reference WEB4567 and 123 is the customer.
    // The second file, with the same 123 in its name, holds the item line.
    files::writeLinesAsNamed(external + QStringLiteral("ABCDEFG1123ONE.TXT"),
                             {QStringLiteral("x|*|4567|*|123|*|")});
    files::writeLinesAsNamed(external + QStringLiteral("ABCDEFG2123ALL.TXT"),
                             {QStringLiteral("a|*|b|*|11|*|2|*|")});
    // Declared before the window, which is given its address, so it lasts longer.
    common::WindowRegistry registry;
    frmOrderEntry window(*rw.w.session, &registry);
    rw.w.ui.onDialog([&](QObject& d) {
        // A cast to a reference throws if some other dialog opened, so a wrong window fails the
        // test at this point.
        auto& intake = dynamic_cast<orderimport::processRemote&>(d);
        EXPECT_EQ(intake.Label1->text(), external);
        // The two files are listed as one entry, so the clerk chooses an order and not its halves.
        EXPECT_EQ(intake.File1->count(), 1);
        intake.Command2->click();
        // The handler passes on what the window itself decided, so a refusal inside it would end
        // the import.
        return intake.result() ? 1 : 0;
    });
    window.entry(QStringLiteral("mnuRemote"))->trigger();
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Number = 123 AND "
                                      "Reference = 'WEB4567'")),
              1);
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 11")), 1);
    // Nothing is left behind in either folder: the pair has been taken away and the converted file
    // was purged after its import.
    EXPECT_TRUE(QDir(external).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(rw.inFolder().isEmpty());
    ASSERT_FALSE(rw.w.ui.messages().empty());
    EXPECT_EQ(rw.w.ui.messages().back().text, QStringLiteral("1 orders were created"));
}

// With this file type a prompt comes first and settles which folder is listed; leaving the list
// must not touch the files.
TEST(RemoteOrders, TheFtpChoiceListsTheRemoteFolderAndCancelImportsNothing)
{
    RemoteWorld rw;
    Settings& s = rw.w.session->settings;
    s.remoteOrderPath = rw.w.root();
    // Brings up the prompt ahead of the list; the web test above leaves this setting alone and
    // gets the list at once.
    s.remoteFileType = 1;
    rw.put(kCustomerFile, {QStringLiteral("H120~TXN~"), QStringLiteral("D11~1~ ~1~"), QStringLiteral("EOF")});
    common::WindowRegistry registry;
    frmOrderEntry window(*rw.w.session, &registry);
    // Handlers are used up in the order queued: this one for the prompt, the next for the list.
    rw.w.ui.onDialog([](QObject& d) {
        auto& prompt = dynamic_cast<orderimport::processRemotePrompt&>(d);
        EXPECT_TRUE(prompt.Option1->isChecked());
        // The first choice is preset, so the second has to be ticked to get the remote folder.
        prompt.Option2->setChecked(true);
        prompt.Command1->click();
        return 1;
    });
    rw.w.ui.onDialog([](QObject& d) {
        auto& intake = dynamic_cast<orderimport::processRemote&>(d);
        // The one entry is the file put into the remote folder above.
        EXPECT_EQ(intake.File1->count(), 1);
        // 0 stands for leaving the window, which ends the command with nothing imported.
        return 0;
    });
    window.entry(QStringLiteral("mnuRemote"))->trigger();
    EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
    // The file is still there under its own name, ready for a later run.
    EXPECT_EQ(rw.inFolder(), QStringList{kCustomerFile});
}

// Damaged files: a number no line can carry refuses its order (and with it the rest of the file, kept
// under the ".xxx" name), told with the file, line and field; a NUL refuses the file at the check;
// every line end ends a line; a file of no order says so. None leaves a mark.
TEST(RemoteOrders, DamagedFilesAreRefusedAndTold)
{
    // One text for both quantity cases: the limit applies to credits as well, so -99999999999 is
    // refused like a large sale, and "1e12" is read as a number and not as bad text.
    const auto quantity = QStringLiteral("The quantity is too large: a line takes at most 99,999,999.");
    const struct {
        const char* name;
        // The NUL case passes its length of 31 explicitly; built from the literal alone, the array
        // would end at the NUL and the damage would not reach the file.
        QByteArray bytes;
        int line;           // of the refusal told; 0: none
        QString refusal;    // after "File <path>, line <n>"
        int orders;
    } cases[] = {
        {"huge credit", "H120~WEB1~\r\nD11~-99999999999~ ~1~\r\nEOF\r\n", 2,
         QStringLiteral(", Quantity \"-99999999999\": ") + quantity, 0},
        {"second order", "H120~WEB1~\r\nD11~2~ ~1~\r\nH120~WEB2~\r\nD11~1e12~ ~1~\r\nEOF\r\n", 4,
         QStringLiteral(", Quantity \"1e12\": ") + quantity, 1},
        {"price", "H120~WEB1~\r\nD11~1~ ~5000000~\r\nEOF\r\n", 2,
         QStringLiteral(", Price \"5000000\": The price is too large: a line takes a price of at most "
                        "999,999.99."),
         0},
        {"code", "H120~WEB1~\r\nD11~1~ ~1~~99999999999~2\r\nEOF\r\n", 2,
         QStringLiteral(", Override code \"99999999999\": too large: the field takes at most 2,147,483,647."), 0},
        {"nul", QByteArray("H120~WEB1\0X~\r\nD11~1~ ~1~\r\nEOF\r\n", 31), 1,
         QStringLiteral(": the file holds a NUL character, so it is damaged. Nothing was imported."), 0},
        {"line ends", "H120~WEB1~\rD11~2~ ~1~\nH120~WEB2~\r\nD11~3~ ~1~\nEOF", 0, {}, 2},
        {"nothing", "EOF\r\n", 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteWorld rw;
        OrderSession order(*rw.w.session, {}, rw.w.root());
        const QString path = rw.folder + kCustomerFile;
        QFile file(path);
        // Written as raw bytes, without text mode, so that the line ends and the NUL reach the
        // disk unchanged.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const RemoteImportRun run = rw.run(order, {kCustomerFile});
        EXPECT_EQ(run.tOrders, c.orders);
        EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), c.orders);
        // One mark for each order made and none for a refused one; a mark left by a refused order
        // would make a corrected file skip it.
        EXPECT_EQ(rw.count(QStringLiteral("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order >= 0")),
                  c.orders);
        // Three outcomes: a refusal with file and line, the notice for a file without orders, or
        // an empty string when no particular message is awaited.
        const QString told = c.line != 0 ? QStringLiteral("File %1, line %2").arg(path).arg(c.line) + c.refusal
                             : QString::fromLatin1(c.name) == QLatin1String("nothing")
                                 ? QStringLiteral("File %1 holds no orders: nothing was made of it.").arg(path)
                                 : QString();
        // Starts out true when nothing is awaited, so such a case passes whatever other messages
        // appear.
        bool shown = told.isEmpty();
        for (const auto& m : rw.w.ui.messages())
            shown = shown || m.text == told;
        EXPECT_TRUE(shown) << told.toStdString();
        if (c.line != 0) {
            // A refused file no longer stands under its own name, so the next run does not meet it
            // again.
            EXPECT_FALSE(QFile::exists(path)) << "set aside";
        }
    }
    // The other side of the limit, in a world of its own: 99,999,999 is the largest quantity a
    // line takes and must still give an order.
    RemoteWorld rw;
    OrderSession order(*rw.w.session, {}, rw.w.root());
    rw.put(kCustomerFile, {QStringLiteral("H120~WEB1~"), QStringLiteral("D11~99999999~ ~1~"), QStringLiteral("EOF")});
    EXPECT_EQ(rw.run(order, {kCustomerFile}).tOrders, 1) << "the keyed limit itself is taken";
}

} // namespace kx::orderscreen
