/*
 * Follows pre-book import files from listing and line splitting to the rows, log entry and
 * messages they leave behind. ImportWorld supplies the database, a PREBOOKS folder and a ready
 * request; a test writes a file there, scripts the user's answers in the order the questions will
 * come, runs importPrebookFile and then reads back rows and messages. An import either writes the
 * lines of the file or, when one of them fails or the file is damaged, nothing at all. Lines that
 * are only doubtful are corrected with a notice and still written.
 */
#include "orderimport/prebook_import.h"
#include "db/row_values.h"
#include "orderimport/remote_intake.h"
#include "orderimport/telxon_import.h"
#include "platform/error.h"
#include "support/builders.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>

namespace kx::orderimport
{

namespace rv = rowValue;
namespace
{

using test::ScriptedInteraction;

// Customers 1001 (alternate code "77X") and 5 (alternate code "1001"), items 123456 and 200.
struct ImportWorld {
    // The codes overlap on purpose: the text 1001 means customer 5 when read as an alternate code
    // and customer 1001 when read as a number, so the row written shows which lookup was used.
    test::TestWorld w;
    QString folder;
    // A fixed day makes the order date, the replacement for a bad ship date and the "imported on
    // 06/02/2025" question predictable.
    const QDate today{2025, 6, 2};

    ImportWorld()
    {
        test::addCustomer(w.main(), 1001, QStringLiteral("NUMBER ONE"),
                          {{QStringLiteral("C_Password"), "77X"}});
        test::addCustomer(w.main(), 5, QStringLiteral("ALT FIVE"), {{QStringLiteral("C_Password"), "1001"}});
        test::addItem(w.main(), 123456, QStringLiteral("COLA"));
        test::addItem(w.main(), 200, QStringLiteral("CHIPS"));
        // The trailing slash is needed, since file names are appended to this string directly.
        folder = w.dataFolder() + QStringLiteral("PREBOOKS/");
        QDir().mkpath(folder);
    }
    // The file is closed when f goes out of scope, so its bytes are on disk before the import
    // opens it. A failed ASSERT leaves only this helper; the calling test runs on.
    void file(const QString& name, const QByteArray& bytes)
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The type, altCustomer and dateInFile keep their defaults. The tests that leave them alone
    // count on a CSV file with dates in it and on customers looked up by alternate code. The
    // blanks around the message are there to be trimmed.
    PrebookImportRequest request(const QString& name)
    {
        PrebookImportRequest r;
        r.folder = folder;
        r.fileName = name;
        r.message = QStringLiteral("  SPRING SHOW ");
        r.user = QStringLiteral("ANNE");
        r.today = today;
        return r;
    }
    // Ordering by Prebook_ID gives the rows in the order they were inserted, which lets a test
    // match row 0 to the first line of the file.
    std::vector<db::Row> prebooks()
    {
        return w.main().rows(
            QStringLiteral("SELECT C_Number, Item_Number, PB_Qty, PB_Ship_Date, PB_Message, "
                           "PB_Order_Date, Vendor_Number FROM Inventory_Prebooks ORDER BY Prebook_ID"));
    }
    ScriptedInteraction& ui() { return w.ui; }
};

TEST(PrebookFile, CsvAndTabLinesSplitAsTheirLayoutsSay)
{
    // In CSV, whatever follows the third comma is the date, with further commas dropped:
    // 12/01,2025 becomes 12/012025. With only three fields the last is still the date and the
    // quantity is left empty. Blank lines are skipped and quotes stay. The tab layout instead
    // strips quotes and blanks, and takes a comma as a separator too.
    const struct {
        const char* text;
        PrebookFileType type;
        bool dateInFile;
        std::vector<PrebookFileLine> lines;
    } cases[] = {
        {"1001,123456,2,12/01/2025\r\n", PrebookFileType::Csv, true, {{"1001", "123456", "2", "12/01/2025"}}},
        {"1,2,3,12/01,2025\r\n", PrebookFileType::Csv, true, {{"1", "2", "3", "12/012025"}}},
        {"1,2,12/01/2025\r\n", PrebookFileType::Csv, true, {{"1", "2", "", "12/01/2025"}}},
        {"\r\n   \r\n\"1\",2,3,x", PrebookFileType::Csv, true, {{"\"1\"", "2", "3", "x"}}},
        {"1\t2\t3\t12/01/2025\r\n4\t5\t6\t\r\n",
         PrebookFileType::Tab,
         true,
         {{"1", "2", "3", "12/01/2025"}, {"4", "5", "6", ""}}},
        {"\"1\"\t 2 ,3\r\n", PrebookFileType::Tab, false, {{"1", "2", "3", ""}}},
    };
    for (const auto& c : cases) {
        const auto lines = readPrebookFile(QString::fromLatin1(c.text), c.type, c.dateInFile);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].customer, c.lines[i].customer) << c.text;
            EXPECT_EQ(lines[i].item, c.lines[i].item) << c.text;
            EXPECT_EQ(lines[i].quantity, c.lines[i].quantity) << c.text;
            EXPECT_EQ(lines[i].shipDate, c.lines[i].shipDate) << c.text;
        }
    }
    try {
        // With dates in the file a tab record needs four fields; the second has two. The good
        // first record does not help, as the reader throws instead of returning what it has so
        // far.
        readPrebookFile(QStringLiteral("1\t2\t3\t4\r\n5\t6\r\n"), PrebookFileType::Tab, true);
        FAIL() << "a record cut short is an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 62);
    }
}

TEST(PrebookFile, FilesAreListedWithoutRegardToCase)
{
    ImportWorld t;
    // Each listing takes only its own extension in either case, and e.dat belongs to neither.
    for (const char* name : {"a.CSV", "b.csv", "c.txt", "d.Txt", "e.dat"})
        t.file(QString::fromLatin1(name), "");
    EXPECT_EQ(prebookImportFiles(t.folder, PrebookFileType::Csv, t.w.dataFolder()),
              (QStringList{"a.CSV", "b.csv"}));
    EXPECT_EQ(prebookImportFiles(t.folder, PrebookFileType::Tab, t.w.dataFolder()),
              (QStringList{"c.txt", "d.Txt"}));
}

// The listings of the shared folders' import files offer only their regular files: a link, a pipe or
// a sub-folder linked out of the data folder offers nothing of the outside to import.
TEST(ImportListings, NothingPlantedIsListed)
{
    using test::Planted;
    // The three listings share one signature here, data folder first and listed folder second, so
    // that each can be run against the same planted names.
    const struct {
        const char* site;
        const char* sub; // the fixed sub-folder it lists
        const char* name;
        std::function<QStringList(const QString& data, const QString& folder)> list;
    } sites[] = {
        {"pre-books", "PREBOOKS", "orders.csv",
         [](const QString& d, const QString& f) { return prebookImportFiles(f, PrebookFileType::Csv, d); }},
        {"remote orders", "Remote", "orders.rmt",
         [](const QString& d, const QString& f) { return remoteListFiles(f, QStringLiteral("*.rmt"), d); }},
        {"Telxon files", "Remote", "orders.csv",
         [](const QString& d, const QString& f) { return telxonFiles(f, d); }},
    };
    for (const auto& site : sites) {
        for (const Planted what :
             {Planted::LinkOut, Planted::Dangling, Planted::Fifo, Planted::FolderLinkOut}) {
            SCOPED_TRACE(std::string(site.site) + " x " + test::plantedName(what));
            test::PlantedFolders f;
            const QString sub = QString::fromLatin1(site.sub);
            f.plant(what, sub, QString::fromLatin1(site.name));
            QStringList listed;
            // Opening a pipe that has no writer can block, so the listing runs under runBounded.
            // Two outcomes are accepted: a list without the planted name, or a PathNotFound error,
            // in which case listed stays empty.
            test::runBounded([&] {
                try {
                    listed = site.list(f.data, f.data + sub + QLatin1Char('/'));
                } catch (const Error& e) {
                    EXPECT_EQ(e.number(), err::PathNotFound) << e.description().toStdString();
                }
            });
            EXPECT_FALSE(listed.contains(QString::fromLatin1(site.name))) << "a planted name was listed";
            // Leaving the name out of the list is not enough; the target outside must also be
            // unchanged.
            f.expectOutsideUntouched();
        }
    }
}

TEST(PrebookImport, CustomerByAlternateCodeOrNumber)
{
    for (const bool alt : {true, false}) {
        ImportWorld t;
        t.file(QStringLiteral("show.csv"), "1001,123456,2,12/01/2025\r\n");
        PrebookImportRequest r = t.request(QStringLiteral("show.csv"));
        r.altCustomer = alt;
        // Answers the delete question. With No the file stays, and a second message says so.
        t.ui().answer(Answer::No);
        const PrebookImportResult res = importPrebookFile(t.w.main(), t.ui(), r, t.w.dataFolder());
        EXPECT_EQ(res.imported, 1);
        const auto rows = t.prebooks();
        ASSERT_EQ(rows.size(), 1u);
        // The same line of the file goes to customer 5 by alternate code and to customer 1001 by
        // number.
        EXPECT_EQ(rv::whole(rows[0], QStringLiteral("C_Number")), alt ? 5 : 1001);
        EXPECT_EQ(rv::whole(rows[0], QStringLiteral("Item_Number")), 123456);
        EXPECT_EQ(rv::number(rows[0], QStringLiteral("PB_Qty")), 2.0);
        EXPECT_EQ(rv::date(rows[0], QStringLiteral("PB_Ship_Date")), QDate(2025, 12, 1));
        EXPECT_EQ(rv::date(rows[0], QStringLiteral("PB_Order_Date")), t.today);
        EXPECT_EQ(rv::text(rows[0], QStringLiteral("PB_Message")), QStringLiteral("SPRING SHOW"));
        EXPECT_EQ(rv::whole(rows[0], QStringLiteral("Vendor_Number")), 0);
        const auto shown = t.ui().messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Total Imported Prebook Items= 1  Delete Import File ?"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Process Complete"));
        EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
        EXPECT_EQ(shown[1].text, QStringLiteral("WARNING: Import File was not deleted"));
        EXPECT_EQ(shown[1].title, QStringLiteral("Process Prebooks"));
        EXPECT_TRUE(QFile::exists(t.folder + QStringLiteral("show.csv")));
    }
}

TEST(PrebookImport, LinesToCorrectAreToldAndUnknownOnesWrittenFor999999)
{
    ImportWorld t;
    // Line by line: a comma breaks the date, 2U is no quantity, 77 is not the whole code 77X, item
    // 999 does not exist, a blank line is skipped, 77X is in order, and the last line has neither
    // a known customer nor a known item.
    t.file(QStringLiteral("mixed.csv"), "1001,123456,2,12/01,2025\r\n"
                                        "1001,200,2U,12/02/2025\r\n"
                                        "77,200,1,12/03/2025\r\n"
                                        "1001,999,1,12/04/2025\r\n"
                                        "\r\n"
                                        "77X,200,3,12/05/2025\r\n"
                                        "78,998,4,12/06/2025\r\n");
    // Six notices come before the delete question: one for each of the first four lines and two
    // for the last. The answers are scripted in that order, so a changed number of notices would
    // shift the Yes onto the wrong message.
    for (int notice = 0; notice < 6; ++notice)
        t.ui().answer(Answer::Ok);
    t.ui().answer(Answer::Yes);
    const PrebookImportResult res =
        importPrebookFile(t.w.main(), t.ui(), t.request(QStringLiteral("mixed.csv")), t.w.dataFolder());
    EXPECT_EQ(res.imported, 6);
    std::vector<std::pair<QString, QString>> expected{
        {"Invalid Ship Date - Set to today's date", "Invalid Date"},
        {"Invalid Quantity: 2U - Set to 0", "Cust: 1001  Item: 200  Qty: 2U"},
        {"Invalid Customer: 77 - Set to 999999", "Customer Not Found"},
        {"Invalid Item: 999 - Set to 999999", "Item Not Found"},
        {"Invalid Customer: 78 - Set to 999999", "Customer Not Found"},
        {"Invalid Item: 998 - Set to 999999", "Item Not Found"},
        {"Total Imported Prebook Items= 6  Delete Import File ?", "Process Complete"}};
    const auto shown = t.ui().messages();
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].first);
        EXPECT_EQ(shown[i].title, expected[i].second);
    }
    const auto rows = t.prebooks();
    ASSERT_EQ(rows.size(), 6u);
    // The line with the broken date is kept and ships today; the one with 2U is kept with quantity
    // 0.
    EXPECT_EQ(rv::date(rows[0], QStringLiteral("PB_Ship_Date")), t.today);
    EXPECT_EQ(rv::number(rows[1], QStringLiteral("PB_Qty")), 0.0);
    // The text 1001 appears here as customer 5 because the lookup goes by alternate code; 77X is
    // what leads to customer 1001.
    const struct {
        std::int32_t customer, item;
    } written[] = {{5, 123456}, {5, 200}, {999999, 200}, {5, 999999}, {1001, 200}, {999999, 999999}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rv::whole(rows[i], QStringLiteral("C_Number")), written[i].customer) << i;
        EXPECT_EQ(rv::whole(rows[i], QStringLiteral("Item_Number")), written[i].item) << i;
    }
    EXPECT_FALSE(QFile::exists(t.folder + QStringLiteral("mixed.csv"))); // Yes deleted it
}

TEST(PrebookImport, AFailingLineWritesNothingOfTheFile)
{
    ImportWorld t;
    t.file(QStringLiteral("bad.csv"), "1001,123456,2,12/01/2025\r\nabc,200,1,12/01/2025\r\n");
    PrebookImportRequest r = t.request(QStringLiteral("bad.csv"));
    r.altCustomer = false;
    const PrebookImportResult res = importPrebookFile(t.w.main(), t.ui(), r, t.w.dataFolder());
    EXPECT_FALSE(res.ran);
    EXPECT_TRUE(t.prebooks().empty());
    const auto shown = t.ui().messages();
    // The error is the only message: the import stops before it would offer to delete the file.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Type mismatch"));
    EXPECT_EQ(shown[0].title, QStringLiteral("13"));
    EXPECT_EQ(rv::whole(t.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Prebook_Import_Log"))), 0);
}

TEST(PrebookImport, RefusalsBeforeAnythingIsRead)
{
    ImportWorld t;
    // With no dates in the file, the ship date comes from the box, and month 13 is refused. No
    // x.csv was ever written, so the date must be checked before the file is opened.
    PrebookImportRequest noDate = t.request(QStringLiteral("x.csv"));
    noDate.dateInFile = false;
    noDate.shipDateBox = QStringLiteral("13/45/2025");
    importPrebookFile(t.w.main(), t.ui(), noDate, t.w.dataFolder());
    importPrebookFile(t.w.main(), t.ui(), t.request(QString()), t.w.dataFolder());
    const auto shown = t.ui().messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text + QLatin1Char('|') + shown[0].title,
              QStringLiteral("Invalid Ship Date|Invalid Entry"));
    EXPECT_EQ(shown[1].text + QLatin1Char('|') + shown[1].title,
              QStringLiteral("Please select a file|View File"));
}

TEST(PrebookImport, TheSameFileAgainAsksFirstAndNoWritesNothing)
{
    ImportWorld t;
    t.file(QStringLiteral("again.txt"), "5\t123456\t4\r\n");
    PrebookImportRequest r = t.request(QStringLiteral("again.txt"));
    r.type = PrebookFileType::Tab;
    r.altCustomer = false;
    r.dateInFile = false;
    r.shipDateBox = QStringLiteral("07/04/2025");
    // No keeps the file on disk, which the repeat imports below depend on; Ok answers the warning
    // that it was not deleted.
    t.ui().answer(Answer::No);
    t.ui().answer(Answer::Ok);
    importPrebookFile(t.w.main(), t.ui(), r, t.w.dataFolder());
    ASSERT_EQ(t.prebooks().size(), 1u);
    EXPECT_EQ(rv::date(t.prebooks()[0], QStringLiteral("PB_Ship_Date")), QDate(2025, 7, 4));
    const auto log = t.w.main().first(QStringLiteral("SELECT File_Name, File_Hash, User_Name, Line_Count "
                                                     "FROM Prebook_Import_Log"));
    ASSERT_TRUE(log);
    EXPECT_EQ(rv::text(*log, QStringLiteral("File_Name")), QStringLiteral("again.txt"));
    EXPECT_EQ(rv::text(*log, QStringLiteral("File_Hash")).size(), 64);
    EXPECT_EQ(rv::text(*log, QStringLiteral("User_Name")), QStringLiteral("ANNE"));
    EXPECT_EQ(rv::whole(*log, QStringLiteral("Line_Count")), 1);

    // The order matters: No must leave the single row of the first import, then Yes adds a second.
    // Run the other way round, the expected counts would not hold.
    for (const Answer again : {Answer::No, Answer::Yes}) {
        // Dropping the earlier messages makes shown[0] the question about importing again.
        t.ui().clear();
        t.ui().answer(again);
        // Only a Yes lets the import run to its end, where the delete question needs an answer of
        // its own.
        if (again == Answer::Yes) t.ui().answer(Answer::No);
        importPrebookFile(t.w.main(), t.ui(), r, t.w.dataFolder());
        const auto shown = t.ui().messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].text, QStringLiteral("This file was imported on 06/02/2025. Import it again ?"));
        EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
        EXPECT_EQ(t.prebooks().size(), again == Answer::Yes ? 2u : 1u);
    }
}

// Every line end counts: a file from another system may end its lines with CR alone or LF alone.
TEST(PrebookImport, AnyLineEndEndsALine)
{
    for (const char* end : {"\r", "\n", "\r\n"}) {
        // Bare control characters would be unreadable in a failure report, so the trace names
        // them. Comparing with std::string compares the text, not the pointers.
        SCOPED_TRACE(end == std::string("\r") ? "CR" : end == std::string("\n") ? "LF" : "CR LF");
        ImportWorld t;
        const QByteArray e(end);
        t.file(QStringLiteral("three.csv"),
               "77X,200,1,12/01/2025" + e + "77X,123456,2,12/02/2025" + e + "77X,200,3,12/03/2025" + e);
        t.ui().answer(Answer::No); // Delete Import File ?
        const PrebookImportResult res =
            importPrebookFile(t.w.main(), t.ui(), t.request(QStringLiteral("three.csv")), t.w.dataFolder());
        EXPECT_EQ(res.imported, 3);
        EXPECT_EQ(t.prebooks().size(), 3u);
    }
    const auto tab = readPrebookFile(QStringLiteral("1\t2\t3\t12/01/2025\r4\t5\t6\t12/02/2025\r"),
                                     PrebookFileType::Tab, true);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[1].customer, QStringLiteral("4"));
    // Line numbers count from 1 and advance on a lone CR as well, so error messages name the right
    // line.
    EXPECT_EQ(tab[1].line, 2);
}

// A damaged file is refused whole, naming file, line and field; nothing of it is written or logged. So
// is a file that is a link leading out of the data folder.
TEST(PrebookImport, ADamagedFileWritesNothingAndSaysWhy)
{
    const struct {
        // The NUL case gives its length, 45, because a QByteArray made from a bare literal would
        // end at the NUL. Its literal is split after \0, since a 0 following directly would be
        // read as part of the same octal escape and the digit would be lost.
        QByteArray bytes;
        const char* text;
        const char* title;
        // Where this is set, the expected text has a %1 that takes the path of the link's target.
        bool link = false; // bad.csv is a link to a file of these bytes out of the data folder (%1)
    } cases[] = {
        {"77X,200,1,12/01/2025\r\n77X,200,1E+20,12/01/2025\r\n",
         "bad.csv, line 2, Quantity \"1E+20\": the field takes at most 99,999,999 either way.", "5"},
        {"77X,200,-100000000,12/01/2025\r\n",
         "bad.csv, line 1, Quantity \"-100000000\": the field takes at most 99,999,999 either way.", "5"},
        {QByteArray("77X,200,1,12/01/2025\r\n77X,20\0"
                    "0,1,12/01/2025\r\n",
                    45),
         "bad.csv, line 2: the file holds a NUL character, so it is damaged. Nothing was imported.", "5"},
        {"\r\n\r\n", "bad.csv holds nothing to import. Nothing was imported.", "Prebook Import"},
        {"77X,200,1,12/01/2025\r\n",
         "File 'bad.csv' is a link to '%1', outside the data folder. Nothing was imported.", "5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ImportWorld t;
        QString text = QString::fromLatin1(c.text);
        if (c.link) {
            // The message names the resolved target, so the expected path is built from the
            // canonical root; a temporary folder can itself lie behind a link.
            const QString outside = QFileInfo(t.w.root()).canonicalFilePath() + QStringLiteral("/elsewhere.csv");
            QFile f(outside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            f.close();
            ASSERT_TRUE(QFile::link(outside, t.folder + QStringLiteral("bad.csv")));
            text = text.arg(outside);
        } else {
            t.file(QStringLiteral("bad.csv"), c.bytes);
        }
        const PrebookImportResult res =
            importPrebookFile(t.w.main(), t.ui(), t.request(QStringLiteral("bad.csv")), t.w.dataFolder());
        EXPECT_FALSE(res.ran);
        EXPECT_TRUE(t.prebooks().empty());
        ASSERT_FALSE(t.ui().messages().empty());
        EXPECT_EQ(t.ui().messages().back().text, text);
        EXPECT_EQ(t.ui().messages().back().title, QString::fromLatin1(c.title));
        EXPECT_EQ(rv::whole(t.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Prebook_Import_Log"))), 0);
        // A refused file is left in place, with no offer to delete it as the last message.
        EXPECT_TRUE(QFile::exists(t.folder + QStringLiteral("bad.csv")));
    }
}

} // namespace
} // namespace kx::orderimport
