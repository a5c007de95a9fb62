/*
 * Feeds purchase-order text files to processPOData and checks the orders, messages and files that
 * result. poHeader and poLine build the text, PoFileWorld::run writes it to the remote folder and
 * processes it through an OrderSession, and the answers to its questions are queued beforehand in
 * the order in which they will be asked. The tests go from item lookup and a good file through the
 * purge, refused and damaged files and a link to the menu entry that handles a folder of files.
 * Wherever a file is refused, no order may be left in the tables.
 */
#include "common/counters.h"
#include "orderimport/po_file_import.h"
#include "orderimport/ui/processRemote.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/removal_after_read.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// An item line in the file's fixed columns: the vendor item number ends at column 60, the quantity at
// 68, the pack at 78; the UPC starts at 83.
QString poLine(const QString& vendorItem, const QString& quantity, const QString& pack,
               const QString& upc = {})
{
    // The widths add up to the columns: 8 blanks + 30 + 2 + 20 = 60 for the vendor item, + 8 = 68
    // for the quantity, + 2 + 8 = 78 for the pack, and 4 blanks put the UPC at 83. A negative
    // width pads on the right. arg() pads but never cuts, so a value too long for its field pushes
    // everything after it to the right, which the "twenty nines" case relies on.
    return QStringLiteral("        %1  %2%3  %4    %5")
        .arg(QStringLiteral("SOME ITEM"), -30)
        .arg(vendorItem, 20)
        .arg(quantity, 8)
        .arg(pack, 8)
        .arg(upc);
}

QStringList poHeader(const QString& account, const QString& distributor = QStringLiteral("KESTRIX DIST"))
{
    return {QStringLiteral("Date:        12-17-2026"),
            QStringLiteral("PO Ref:      A100"),
            QStringLiteral("Acct:        ") + account,
            QStringLiteral("Distributor: ") + distributor,
            QString(),
            QStringLiteral("     Description                     Item   Qty   Pack   UPC")};
}

struct PoFileWorld {
    test::TestWorld w;
    QString folder;
    QString path;

    PoFileWorld()
    {
        // With the counter at 500 the first order made is 501. Item 456 is the only one given a
        // UPC, so a match through the UPC can be told from a match by number.
        test::writeCounter(w, common::Counter::Order, "500    ");
        test::addCustomer(w.main(), 123, QStringLiteral("CUSTOMER 123"));
        test::addItem(w.main(), 123, QStringLiteral("ITEM 123"), {{QStringLiteral("Price1"), 1.00}});
        test::addItem(
            w.main(), 456, QStringLiteral("ITEM 456"),
            {{QStringLiteral("Price1"), 1.00}, {QStringLiteral("Upc_Number"), QStringLiteral("7777777")}});
        test::addItem(w.main(), 789, QStringLiteral("ITEM 789"), {{QStringLiteral("Price1"), 1.00}});
        folder = w.root() + QStringLiteral("/remote/");
        QDir().mkpath(folder);
        w.session->settings.remoteFolder = folder;
        path = folder + QStringLiteral("order.po");
    }
    PoFileRun run(OrderSession& order, const QStringList& lines)
    {
        // The name order.po set in the constructor is the one the refusals quote. The data folder
        // is passed along because a file that leads out of it is refused.
        files::writeLinesAsNamed(path, lines);
        return processPOData(w.main(), w.ui, order, path, w.dataFolder());
    }
    int count(const QString& sql) { return w.main().scalar(sql).toInt(); }
};

} // namespace

TEST(PoFileOrders, ItemsAreFoundByVendorItemUpcOrLastSixColumns)
{
    struct Case {
        const char* vendorItem;
        const char* upc;
        int item; // 0: none
    };
    PoFileWorld pw;
    // The vendor item goes before the UPC: 123 with UPC 7777777 gives item 123, not 456. 1234567
    // is no item's number, so its UPC finds 456. ABC000789 is not a number and its UPC is unknown,
    // so its last six columns, 000789, give item 789.
    for (const Case c : {Case{"000123", "", 123}, Case{"1234567", "7777777", 456},
                         Case{"123", "7777777", 123}, Case{"ABC000789", "99999", 789}, Case{"XYZ", "", 0}}) {
        SCOPED_TRACE(c.vendorItem);
        const auto item =
            poFileItem(pw.w.main(), poFileLine(poLine(QString::fromLatin1(c.vendorItem), QStringLiteral("1"),
                                                      QStringLiteral("1"), QString::fromLatin1(c.upc))));
        EXPECT_EQ(item ? item->value(QStringLiteral("Item_Number")).toInt() : 0, c.item);
    }
}

// The header is six whole lines: a comma in the distributor's name changes nothing.
TEST(PoFileOrders, OneOrderForTheAccountWithQuantitiesTimesPacks)
{
    for (const char* distributor : {"KESTRIX DIST", "KESTRIX, DIST, INC."}) {
        SCOPED_TRACE(distributor);
        PoFileWorld pw;
        OrderSession order(*pw.w.session, {}, pw.w.root());
        pw.w.ui.answer(Answer::Yes); // OK to process order ?
        pw.w.ui.answer(Answer::No);  // OK to purge files ?
        const QStringList file =
            poHeader(QStringLiteral("000123"), QString::fromLatin1(distributor)) +
            QStringList{poLine(QStringLiteral("000123"), QStringLiteral("2"), QStringLiteral("12")),
                        poLine(QStringLiteral("ABC000789"), QStringLiteral("1.5"), QStringLiteral("1")),
                        poLine(QStringLiteral("XYZ"), QStringLiteral("1"), QStringLiteral("1"))};
        const PoFileRun run = pw.run(order, file);
        EXPECT_EQ(run.tOrders, 1);
        // An item that is not found does not make the file invalid: it is reported, and the other
        // two lines still become an order.
        EXPECT_TRUE(run.Telxon_Validated);
        const auto shown = pw.w.ui.messages();
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[0].title, QStringLiteral("Create Order from PO File"));
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Date:        12-17-2026\r\nPO Ref:      A100\r\nAcct:        000123"
                                 "\r\nDistributor: ") +
                      QString::fromLatin1(distributor) + QStringLiteral("\r\n\r\nOK to process order ?"));
        // Index 8 is the third item line, after six header lines and two good items. The message
        // repeats the line whole, with its column blanks.
        EXPECT_EQ(shown[1].text, file[8] + QStringLiteral(" not found."));
        EXPECT_EQ(shown[1].title, QStringLiteral("Order: 501  Customer: 123"));
        EXPECT_EQ(shown[1].icon, Icon::Exclamation);
        EXPECT_EQ(shown[2].text, QStringLiteral("1 orders were created (or printed). OK to purge files ?"));
        EXPECT_EQ(shown[2].title, QStringLiteral("PO Order Processing"));
        // The default is No, so confirming without making a choice does not delete the file.
        EXPECT_EQ(shown[2].defaultAnswer, Answer::No);
        EXPECT_EQ(shown[3].text, QStringLiteral("WARNING: Files were not deleted"));
        EXPECT_EQ(shown[3].title, QStringLiteral("Files not Purged"));
        EXPECT_TRUE(QFile::exists(pw.path));
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header WHERE C_Number = 123 AND "
                                          "Wand_Order = 0 AND Order_Number = 501")),
                  1);
        // 2 packs of 12 are stored as 24 units. The next check expects 1.5 times 1 to stay a
        // fraction and compares it within 0.001, since a floating-point value need not match
        // exactly.
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 123 AND "
                                          "Quantity_Ordered = 24")),
                  1);
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Item_Number = 789 AND "
                                          "ABS(Quantity_Ordered - 1.5) < 0.001")),
                  1);
        // The XYZ line leaves no detail row behind, hence 2 rows for 3 item lines.
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")), 2);
    }
}

// The purge takes the file only while its name still leads to the file read: the remote folder
// exchanged for a link out, or another file put at its name, while the question stood open, is left,
// told, and the file is not marked as done.
TEST(PoFileOrders, ThePurgeTakesOnlyTheFileRead)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::Stop) continue; // no outbox: a stop leaves the file, asked again
        SCOPED_TRACE(test::beforeRemovalName(moment));
        PoFileWorld pw;
        OrderSession order(*pw.w.session, {}, pw.w.root());
        test::RemovalMoment at(moment, pw.path, pw.w.root() + QStringLiteral("outside/"));
        // The exchange prepared above happens only when now() is called, at the moment the purge
        // question is shown. By then the file has been read but not yet removed, which is the gap
        // under test. Matching the end of the text keeps the earlier question about processing
        // from setting it off.
        pw.w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
            if (shown.text.endsWith(QLatin1String("OK to purge files ?"))) at.now();
        });
        pw.w.ui.answer(Answer::Yes); // OK to process order ?
        // Both answers are Yes, so a file that stays was kept by the purge's own check and not by
        // the user's choice.
        pw.w.ui.answer(Answer::Yes); // OK to purge files ?
        const PoFileRun run = pw.run(
            order,
            poHeader(QStringLiteral("000123")) +
                QStringList{poLine(QStringLiteral("000123"), QStringLiteral("2"), QStringLiteral("1"))});
        EXPECT_EQ(run.tOrders, 1);
        at.expectOnlyTheFileReadGone({});
        // With Nothing the file is still the one that was read: it goes, the last message is not
        // the warning, and one mark is written. At the other moments the warning comes last and
        // there is no mark.
        const bool kept = moment != test::BeforeRemoval::Nothing;
        EXPECT_EQ(pw.w.ui.messages().back().title == QStringLiteral("Files not Purged"), kept);
        // The mark of a whole file done (its order number -1) only for the file that went.
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Order = -1")),
                  kept ? 0 : 1);
    }
}

TEST(PoFileOrders, ARefusedOrCancelledFileMakesNoOrder)
{
    struct Case {
        const char* account;
        Answer process;
        const char* fatal; // nullptr: none
    };
    // The account is read as a number, so 000321 is quoted as 321 and "not found", while ABC is no
    // number and is called "invalid". The third case has a known customer, so only the user's No
    // prevents the order.
    for (const Case c :
         {Case{"000321", Answer::Yes,
               "FATAL CUSTOMER ERROR: Customer 321 not found. Data cannot be processed."},
          Case{"ABC", Answer::Yes, "FATAL CUSTOMER ERROR: Customer ABC invalid. Data cannot be processed."},
          Case{"000123", Answer::No, nullptr}}) {
        SCOPED_TRACE(c.account);
        PoFileWorld pw;
        OrderSession order(*pw.w.session, {}, pw.w.root());
        pw.w.ui.answer(c.process);
        const PoFileRun run = pw.run(
            order, poHeader(QString::fromLatin1(c.account)) +
                       QStringList{poLine(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("1"))});
        EXPECT_FALSE(run.Telxon_Validated);
        const auto shown = pw.w.ui.messages();
        // The question about processing comes first, then the fatal message if there is one, then
        // the summary: three messages or two. A customer error is thus told only after the user
        // has agreed to process the file.
        ASSERT_EQ(shown.size(), c.fatal ? 3u : 2u);
        if (c.fatal) {
            EXPECT_EQ(shown[1].text, QString::fromLatin1(c.fatal));
            EXPECT_EQ(shown[1].title, QStringLiteral("PO / Order Create"));
        }
        EXPECT_EQ(shown.back().text,
                  QStringLiteral("0 orders were created due to validation error or cancelled by user."));
        EXPECT_EQ(shown.back().title, QStringLiteral("Validation Error or Cancel"));
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
        EXPECT_TRUE(QFile::exists(pw.path));
    }
}

// A damaged file is refused whole, naming file, line and field, and makes no order.
TEST(PoFileOrders, ADamagedFileMakesNoOrderAndSaysWhy)
{
    const QString line1 = poLine(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("1"));
    const struct Case {
        const char* name;
        QStringList items;
        const char* refusal;
    } cases[] = {
        {"units beyond a line",
         {line1, poLine(QStringLiteral("456"), QStringLiteral("99999999"), QStringLiteral("9"))},
         "order.po, line 8, Units (quantity times pack) \"99999999 x 9\": the field takes at most 99,999,999 "
         "either way."},
        {"twenty nines",
         {poLine(QStringLiteral("123"), QStringLiteral("99999999999999999999"), QStringLiteral("1"))},
         "order.po, line 7, Units (quantity times pack) \"99999999 x 99999999\": the field takes at most "
         "99,999,999 either way."},
        {"a credit beyond a line",
         {poLine(QStringLiteral("123"), QStringLiteral("-9999999"), QStringLiteral("100"))},
         "order.po, line 7, Units (quantity times pack) \"-9999999 x 100\": the field takes at most "
         "99,999,999 either way."},
        {"no line matches", {poLine(QStringLiteral("XYZ"), QStringLiteral("1"), QStringLiteral("1"))},
         "order.po holds nothing to import. Nothing was imported."},
        {"a NUL", {line1, poLine(QStringLiteral("456"), QStringLiteral("1"), QStringLiteral("1")) + QChar(0)},
         "order.po, line 8: the file holds a NUL character, so it is damaged. Nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoFileWorld pw;
        OrderSession order(*pw.w.session, {}, pw.w.root());
        pw.w.ui.answer(Answer::Yes); // OK to process order ?
        const PoFileRun run = pw.run(order, poHeader(QStringLiteral("000123")) + c.items);
        EXPECT_FALSE(run.Telxon_Validated);
        EXPECT_EQ(run.tOrders, 0);
        const auto shown = pw.w.ui.messages();
        // The number of messages is not fixed, so the refusal is looked up from the end: it is the
        // last but one, just before the summary.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2].text, QString::fromLatin1(c.refusal));
        EXPECT_EQ(shown[shown.size() - 2].title, QStringLiteral("PO / Order Create"));
        EXPECT_EQ(shown.back().text,
                  QStringLiteral("0 orders were created due to validation error or cancelled by user."));
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")), 0);
        EXPECT_TRUE(QFile::exists(pw.path));
    }
}

TEST(PoFileOrders, AnItemLineNotWhollyItsColumnsMakesNoOrder)
{
    const QString good = poLine(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("1"));
    QString gapText = good;
    gapText[78] = QLatin1Char('x'); // column 79, between the pack and the UPC
    // In "an exponent running on", 1E+20 is set to end at column 72: its 1 falls in column 68 and
    // makes a valid quantity, and the pack's columns start with the 20. In "a leading blank" the
    // whole line moves by one, so the quantity's 1 lands in column 69, where only blanks may
    // stand. The short line stops at 75, before the pack's last column, 78.
    const struct Case {
        const char* name;
        QString line;
        const char* refusal; // how the refusal begins
    } cases[] = {
        {"an exponent", poLine(QStringLiteral("123"), QStringLiteral("1E+20"), QStringLiteral("1")),
         "order.po, line 8, Quantity \"1E+20\": the field's columns 61 to 68 hold no number."},
        {"an exponent running on",
         good.left(60) + QStringLiteral("1E+20").rightJustified(12) + QStringLiteral("1").rightJustified(6),
         "order.po, line 8, Pack \"20     1\": the field's columns 71 to 78 hold no number."},
        {"a letter O", poLine(QStringLiteral("123"), QStringLiteral("2O"), QStringLiteral("1")),
         "order.po, line 8, Quantity \"2O\""},
        {"a letter running on", good.left(60) + QStringLiteral("       2O") + good.mid(69),
         "order.po, line 8, columns 69 to 70 \"O\""},
        {"a leading blank", QLatin1Char(' ') + good, "order.po, line 8, columns 69 to 70 \"1\""},
        {"text in a gap", gapText, "order.po, line 8, columns 79 to 80 \"x\""},
        {"a short line", good.left(75), "order.po, line 8, Pack: the line ends at column 75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoFileWorld pw;
        OrderSession order(*pw.w.session, {}, pw.w.root());
        pw.w.ui.answer(Answer::Yes); // OK to process order ?
        const PoFileRun run = pw.run(order, poHeader(QStringLiteral("000123")) + QStringList{good, c.line});
        EXPECT_FALSE(run.Telxon_Validated);
        const auto shown = pw.w.ui.messages();
        ASSERT_GE(shown.size(), 2u);
        // A case gives only the beginning of its refusal; the ending they have in common is
        // checked separately below.
        EXPECT_TRUE(shown[shown.size() - 2].text.startsWith(QString::fromLatin1(c.refusal)))
            << shown[shown.size() - 2].text.toStdString();
        EXPECT_TRUE(shown[shown.size() - 2].text.endsWith(QStringLiteral("Nothing was imported.")));
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
        EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail")), 0);
        EXPECT_TRUE(QFile::exists(pw.path));
    }
}

// A PO file that is a link to a place out of the data folder makes no order.
TEST(PoFileOrders, ALinkLeadingOutOfTheDataFolderMakesNoOrder)
{
    PoFileWorld pw;
    OrderSession order(*pw.w.session, {}, pw.w.root());
    const QString outside = pw.w.root() + QStringLiteral("/elsewhere.po");
    files::writeLinesAsNamed(
        outside, poHeader(QStringLiteral("000123")) +
                     QStringList{poLine(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("1"))});
    // The link itself has to stand at order.po, so the test does not use run(), which would write
    // a file of its own at that path.
    ASSERT_TRUE(QFile::link(outside, pw.path));
    // No answer is queued, because the refusal is expected as the very first message, ahead of the
    // question about processing.
    const PoFileRun run = processPOData(pw.w.main(), pw.w.ui, order, pw.path, pw.w.dataFolder());
    EXPECT_FALSE(run.Telxon_Validated);
    const auto shown = pw.w.ui.messages();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_TRUE(shown.front().text.startsWith(QStringLiteral("File 'order.po' is a link to "))) << shown.front().text.toStdString();
    EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Header")), 0);
}

// The menu entry lists the remote folder's PO files in the remote-order dialog; its OK makes an order
// of each, and a Yes to the purge deletes that file.
TEST(PoFileOrders, TheMenuEntryProcessesTheListedFilesOfTheRemoteFolder)
{
    PoFileWorld pw;
    const QStringList one =
        poHeader(QStringLiteral("000123")) +
        QStringList{poLine(QStringLiteral("123"), QStringLiteral("3"), QStringLiteral("1"))};
    // The extension is matched without regard to case, so B.po and a.PO are listed and c.txt is
    // not. That gives the count of 2 expected in the dialog.
    files::writeLinesAsNamed(pw.folder + QStringLiteral("B.po"), one);
    files::writeLinesAsNamed(pw.folder + QStringLiteral("a.PO"), one);
    files::writeLinesAsNamed(pw.folder + QStringLiteral("c.txt"), one);
    common::WindowRegistry registry;
    frmOrderEntry window(*pw.w.session, &registry);
    // The handler plays the user in the dialog. Casting to a reference throws std::bad_cast if
    // some other dialog is opened. isVisibleTo asks whether the combo box would show together with
    // its dialog, so the check holds even if the dialog is not on the screen.
    pw.w.ui.onDialog([](QObject& d) {
        auto& intake = dynamic_cast<orderimport::processRemote&>(d);
        EXPECT_EQ(intake.windowTitle(), QStringLiteral("Remote Order Entry: HOST  * Purchase Order *"));
        EXPECT_EQ(intake.File1->count(), 2);
        EXPECT_FALSE(intake.Combo1->isVisibleTo(&intake));
        intake.Command2->click();
        return intake.result() ? 1 : 0;
    });
    // Each file asks two questions, and a.PO comes before B.po, so the answers must be queued file
    // by file.
    for (const Answer a : {Answer::Yes, Answer::Yes, Answer::Yes, Answer::No})
        pw.w.ui.answer(a); // process a.PO, purge it; process B.po, keep it
    window.entry(QStringLiteral("mnuPO"))->trigger();
    EXPECT_FALSE(QFile::exists(pw.folder + QStringLiteral("a.PO")));
    EXPECT_TRUE(QFile::exists(pw.folder + QStringLiteral("B.po")));
    // Each file orders 3 times 1, so two rows of 3 show that both were processed, including the
    // one deleted afterwards.
    EXPECT_EQ(pw.count(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Quantity_Ordered = 3")), 2);
    // The orders made from the files are not left open in the window.
    EXPECT_EQ(window.context().order.currentOrder, 0);

    // Cancelled, nothing is read.
    pw.w.ui.clear();
    // Returning 0 stands for Cancel. The messages of the first run were cleared above, so the
    // empty list checked below speaks for this run alone.
    pw.w.ui.onDialog([](QObject&) { return 0; });
    window.entry(QStringLiteral("mnuPO"))->trigger();
    EXPECT_TRUE(pw.w.ui.messages().empty());
    EXPECT_TRUE(QFile::exists(pw.folder + QStringLiteral("B.po")));

    // An empty folder says so and offers no OK.
    QFile::remove(pw.folder + QStringLiteral("B.po"));
    // c.txt still lies in the folder: what counts as empty is a folder without PO files.
    pw.w.ui.onDialog([](QObject& d) {
        EXPECT_FALSE(dynamic_cast<orderimport::processRemote&>(d).Command2->isEnabled());
        return 0;
    });
    window.entry(QStringLiteral("mnuPO"))->trigger();
    ASSERT_EQ(pw.w.ui.messages().size(), 1u);
    EXPECT_EQ(pw.w.ui.messages()[0].text, QStringLiteral("No Orders To Process"));
    EXPECT_EQ(pw.w.ui.messages()[0].title, QStringLiteral("Purchase Order Processing"));
}

} // namespace kx::orderscreen
