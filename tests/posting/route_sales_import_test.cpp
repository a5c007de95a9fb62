/*
 * Runs the route sales import against temporary data folders and checks what reaches the database,
 * the disk and the user. The fixture writes a device file into a remote folder, hands it to
 * importRouteSales with a fixed clock, and the tests then read the posted tables, the ROUTESAVE
 * backup folder and the messages shown. Two small builders make DETAIL and INVOICE records, whose
 * meaning depends on the column list standing before them in the file. Several tests plant a
 * failure, run the import, take the failure away and run it again. Within a test, posted rows stay
 * from one run to the next, so a file's content matters as much as its name.
 */
#include "customers/route_stock.h"
#include "platform/files.h"
#include "posting/route_sales_import.h"
#include "posting/ui/routeSalesImport.h"
#include "receivables/receivables.h"
#include "support/builders.h"
#include "support/planted_files.h"
#include "support/removal_after_read.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string_view>
#include <sys/stat.h>

namespace kx::posting
{
namespace
{

// The clock for each import here. It makes backup names predictable: 14:07:09 on 5 March 2024
// gives the suffix _20240305140709.
const QDateTime kAt(QDate(2024, 3, 5), QTime(14, 7, 9));
// Gives the meaning of the values that invoice() writes, by position. A change to the order here
// has to be made there too, or dates and codes land in other fields.
const QString kColumns = QStringLiteral("DEF:INVOICE~Invoice_Number~C_Number~Invoice_Date~SalesTax_Code~"
                                        "CountyTax_Code~CityTax_Code~reference~OK_Updated~");

// A DETAIL record with the given values by position (value 0 is the first after the tag).
QString detail(const std::map<int, QString>& values)
{
    // Positions run from 0 to 71, and a key outside that range would index past the list.
    // Positions not given stay empty, so a test names just the values it is about.
    QStringList v(72, QString());
    for (const auto& [at, text] : values)
        v[at] = text;
    // The closing "~" matters: a last value without one is not read, as the parser test below
    // shows.
    return QStringLiteral("DETAIL~") + v.join(QLatin1Char('~')) + QLatin1Char('~');
}

// One invoice of customer c with its codes, in the column list above.
QString invoice(const QString& customer, const QString& codes = QStringLiteral("1~12~0"))
{
    // The codes argument fills three columns at once, since it carries its own "~" signs: "1~12~0"
    // gives sales tax 1, county tax 12 and city tax 0. The 99 is the device's own invoice number;
    // posted invoices take theirs from the counter instead.
    return QStringLiteral("INVOICE~99~%1~03/04/2024~%2~REF1~Y~").arg(customer, codes);
}

// Each test gets its own world of data folder, database and scripted user, with the remote folder
// beside the data folder under one root. Tests that loop over cases share that world between
// rounds, so they must clean up or allow for rows already posted.
class RouteImport : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(remote()); }
    QString remote() const { return w.root() + QStringLiteral("remote/"); }
    void write(const QString& name, const QStringList& lines) const
    {
        // Opening for writing empties a file of the same name, so a loop may write R.RMU anew each
        // round. The file is closed when f goes out of scope, and the import that follows finds it
        // complete.
        QFile f(remote() + name);
        f.open(QIODevice::WriteOnly);
        // Device files are Windows text: code page 1252, with CR LF after each line, the last one
        // included. Line numbers in the import's messages count the entries of this list from 1.
        f.write(files::toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // Does one import as the window would, but with the clock fixed. Errors the import throws are
    // not caught here, so tests of refused rows need their own try block. The returned outcome
    // covers the ends that are no exception: Posted, Incomplete, Stopped, InUse and AlreadyPosted.
    RouteImportOutcome run(const QString& name, int otpTaxModel = 0)
    {
        RouteImportSetup setup{w.dataFolder(), remote(), w.dataFolder() + receivables::arArchiveFileName(),
                               otpTaxModel, kAt};
        return importRouteSales(w.main(), w.ui, setup, name, m_columns);
    }
    // A NULL or text that is no number becomes 0 here, so a check against 0 suits COUNT queries
    // and says little for a single field.
    int count(const char* sql) { return w.main().scalar(QString::fromLatin1(sql)).toInt(); }
    QVariant first(const char* sql) { return w.main().scalar(QString::fromLatin1(sql)); }

    test::TestWorld w;
    // One object is passed to all runs of a test made through run(), so it outlives a single file.
    RouteColumnLists m_columns;
};

TEST(RouteSalesFile, RecordKindsAndValues)
{
    // Tags are matched by letter case, so "invoice" is no record, and neither is an empty line.
    // ROUTE ends in a colon where the data records have "~".
    const struct {
        const char* line;
        RouteRecordKind kind;
    } kinds[] = {
        {"DEF:INVOICE~A~", RouteRecordKind::InvoiceColumns},
        {"DEF:DETAIL~A~", RouteRecordKind::DetailColumns},
        {"NEWCUST~1~", RouteRecordKind::NewCustomer},
        {"INVOICE~1~", RouteRecordKind::Invoice},
        {"AR-I~1~", RouteRecordKind::ArInvoice},
        {"AR-C~1~", RouteRecordKind::ArPayment},
        {"DETAIL~1~", RouteRecordKind::Detail},
        {"ROUTE:7", RouteRecordKind::Route},
        {"**END PROCESS**", RouteRecordKind::EndMark},
        {"invoice~1~", RouteRecordKind::None},
        {"", RouteRecordKind::None},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(routeRecordKind(QString::fromLatin1(k.line)), k.kind) << k.line;

    const struct {
        const char* line;
        const char* first3; // values 0 to 2 joined by "|"
    } values[] = {
        {"INVOICE~A~B~C~", "A|B|C"},
        {"NEWCUST~7~X~", "NEWCUST|7|X"}, // its tag counts
        {"DETAIL~A~ B ~C", "A| B |"},    // blanks kept, no closing "~": not read
        {"AR-C~A~DETAIL~B~", "A|B|"},    // the four tags never stand as data
    };
    for (const auto& v : values) {
        const auto parsed = parseValues(QString::fromLatin1(v.line));
        ASSERT_TRUE(parsed) << v.line;
        // The list has the same length however short the record is, so callers can index a late
        // position without a check of their own. Values the line does not give come back empty.
        EXPECT_EQ(parsed->size(), routeValueCount);
        EXPECT_EQ(parsed->mid(0, 3).join(QLatin1Char('|')), QString::fromLatin1(v.first3)) << v.line;
    }
    // A record with 152 values yields no list at all; it is not cut down to the values that would
    // fit.
    EXPECT_FALSE(parseValues(QStringLiteral("INVOICE~") + QStringLiteral("1~").repeated(152)));
    // The DEF tag is not counted among the names, so name 0 lines up with value 0 of an INVOICE
    // record.
    EXPECT_EQ(loadRouteFieldNames(kColumns, QStringLiteral("DEF:INVOICE"))->at(0),
              QStringLiteral("Invoice_Number"));
    EXPECT_EQ(routeBackupName(QStringLiteral("ROUTE7.RMU"), kAt),
              QStringLiteral("ROUTE7_20240305140709.RMU"));
}

TEST_F(RouteImport, ADeviceFileBecomesCustomersInvoicesReceivablesAndLines)
{
    // Customer 40 is the highest number in use, so the customer the device made must become 41.
    // Its salesperson 3 and statement account 500 differ from the new customer's values, which
    // shows below whose data each row took.
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"),
                      {{QStringLiteral("C_Salesman"), 3}, {QStringLiteral("C_StatementAccount"), 500}});
    // The counter holds the last number given, padded with blanks. From 7000 the two invoices
    // become 7001 and 7002, and from 300 the three receivables become 301 to 303.
    test::writeCounter(w, common::Counter::Invoice, "7000   ");
    test::writeCounter(w, common::Counter::AR, "300    ");
    // Order carries meaning in this file. DETAIL, AR-I and AR-C records name no customer, so they
    // belong to the INVOICE record before them, and NEWCUST has to come before the invoice that
    // uses its temporary number 1000123.
    write(QStringLiteral("ROUTE7.RMU"),
          {kColumns, QStringLiteral("ROUTE:7~"),
           QStringLiteral("NEWCUST~1000123~5~NEW STOP~~1 MAIN ST~TOWN~ST~12345~555~TX1~CIG1~1~2~3~MEMO~"),
           invoice(QStringLiteral("1000123")),
           detail({{6, "100"},
                   {9, "30"},
                   {10, "25"},
                   {11, "U"},
                   {12, "1.00"},
                   {18, "1"},
                   {25, "10"},
                   {32, "1.50"},
                   {37, "0.50"},
                   {58, "0"},
                   {59, "1"}}),
           QStringLiteral("AR-I~0~03/04/2024~x~REF1~12.50~"), invoice(QStringLiteral("40")),
           detail({{6, "200"}, {9, "2"}, {10, "2"}, {12, "3.00"}, {14, "2.00"}, {57, "1.80"}, {66, "0.10"}}),
           QStringLiteral("AR-I~0~03/04/2024~x~REF2~6.00~"),
           QStringLiteral("AR-C~0~03/04/2024~x~CHK 12~-6.00~"), QStringLiteral("**END PROCESS**")});
    // Answers the message that tells of the new backup folder, which a fresh data folder does not
    // have yet.
    w.ui.answer(Answer::Ok);
    const RouteImportOutcome out = run(QStringLiteral("ROUTE7.RMU"));
    ASSERT_EQ(out.status, RouteImportOutcome::Status::Posted) << out.message.toStdString();
    EXPECT_EQ(out.message,
              QStringLiteral("File processing complete\r\n\r\nTOTAL INVOICES: 2\r\nTOTAL PAYMENTS: 1"));
    EXPECT_EQ(out.title, QStringLiteral("Process Route File"));
    EXPECT_TRUE(QFile::exists(w.dataFolder() + QStringLiteral("ROUTESAVE/ROUTE7_20240305140709.RMU")));
    // The device's file goes once it is posted; the copy under ROUTESAVE is what remains of it.
    EXPECT_FALSE(QFile::exists(remote() + QStringLiteral("ROUTE7.RMU")));
    ASSERT_FALSE(w.ui.transcript().empty());
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("New 'Route Save' backup folder created"));

    // The device's customer under the next free number, its temporary number kept as retail code.
    EXPECT_EQ(first("SELECT C_Number FROM Customer WHERE C_RetailCode = '1000123'").toInt(), 41);
    EXPECT_EQ(first("SELECT C_Salesman FROM Customer WHERE C_Number = 41").toInt(), 5);
    // The record said customer 1000123 and invoice 99; both are replaced, by the customer number
    // just created and by the next counter value.
    EXPECT_EQ(first("SELECT C_Number FROM Invoices_Updated WHERE Invoice_Number = 7001").toInt(), 41);
    EXPECT_EQ(first("SELECT reference FROM Invoices_Updated WHERE Invoice_Number = 7001").toString(),
              QStringLiteral("REF1"));
    // Compared by its start, since the stored value may carry a time after the date. The file
    // writes month first: 03/04/2024 is 4 March.
    EXPECT_TRUE(first("SELECT Invoice_Date FROM Invoices_Updated WHERE Invoice_Number = 7002")
                    .toString()
                    .startsWith(QStringLiteral("2024-03-04")));

    // Cigarette units into cartons; the price less the allowance, never below 0; the tax packed.
    const auto line1 = w.main().first(QStringLiteral("SELECT * FROM Item_Tracking WHERE Item_Number = 100"));
    ASSERT_TRUE(line1);
    // 25 units at 10 to a carton make 2.5 cartons.
    EXPECT_DOUBLE_EQ(line1->value(QStringLiteral("Quantity_Shipped")).toDouble(), 2.5);
    // The ordered quantity follows the shipped one here: the record's own 30 at value 9 would have
    // given 3.
    EXPECT_DOUBLE_EQ(line1->value(QStringLiteral("Quantity_Ordered")).toDouble(), 2.5);
    // 1.00 less the allowance of 1.50 would be -0.50, which is raised to 0.
    EXPECT_DOUBLE_EQ(line1->value(QStringLiteral("Price")).toDouble(), 0);
    EXPECT_EQ(line1->value(QStringLiteral("Tax_Info")).toLongLong(), 601120001LL);
    EXPECT_EQ(line1->value(QStringLiteral("Invoice_Number")).toInt(), 7001);
    EXPECT_EQ(line1->value(QStringLiteral("C_Number")).toInt(), 41);
    EXPECT_EQ(line1->value(QStringLiteral("WarehouseID")).toInt(), 5); // the new customer's salesperson
    const auto line2 = w.main().first(QStringLiteral("SELECT * FROM Item_Tracking WHERE Item_Number = 200"));
    ASSERT_TRUE(line2);
    EXPECT_DOUBLE_EQ(line2->value(QStringLiteral("Price")).toDouble(), 3.00);
    // The 0.10 at value 66 comes off both costs: 2.00 becomes 1.90 here, and 1.80 becomes 1.70 for
    // Netcost.
    EXPECT_DOUBLE_EQ(line2->value(QStringLiteral("Cost")).toDouble(), 1.90);
    EXPECT_DOUBLE_EQ(line2->value(QStringLiteral("Netcost")).toDouble(), 1.70);
    // This line belongs to customer 40, so the salesperson comes from the customer's stored row.
    EXPECT_EQ(line2->value(QStringLiteral("WarehouseID")).toInt(), 3);

    // Receivables: a temporary customer's item stays its own; customer 40's go to its statement account.
    EXPECT_EQ(first("SELECT C_Number FROM Cust_Receivables WHERE P_Number = 301").toInt(), 41);
    EXPECT_EQ(first("SELECT C_Number FROM Cust_Receivables WHERE P_Number = 302").toInt(), 500);
    // The receivable is tied to the invoice by its posted number, though the AR-I record names
    // none.
    EXPECT_EQ(first("SELECT invoice_number FROM Cust_Receivables WHERE P_Number = 302").toInt(), 7002);
    // A payment keeps the minus sign it has in the file, here and in the archive.
    EXPECT_DOUBLE_EQ(first("SELECT Amount FROM Cust_Receivables WHERE P_Number = 303").toDouble(), -6.0);
    EXPECT_EQ(first("SELECT AR_Type FROM Cust_Receivables WHERE P_Number = 303").toString(),
              QStringLiteral("C"));
    EXPECT_EQ(first("SELECT Batch FROM AR_Updated WHERE P_Number = 303").toString(), QStringLiteral("R"));
    // The archive is a database file of its own, so a payment has to be looked for there
    // separately from the main database.
    auto archive = db::Database::open(w.dataFolder() + receivables::arArchiveFileName());
    EXPECT_DOUBLE_EQ(
        archive->scalar(QStringLiteral("SELECT P_Amount FROM AR_Details WHERE P_Number = 303")).toDouble(),
        -6.0);
    // The counter must end on the last number used. Were it left at 7000, the next file would be
    // given 7001 again.
    EXPECT_EQ(QString::fromLatin1(test::counterBytes(w, common::Counter::Invoice)).trimmed(),
              QStringLiteral("7002"));
}

TEST_F(RouteImport, DetailQuantitiesPricesAndTaxInformation)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    // Each case checks one field of the single line it posts. The cases must differ in their
    // values and not just in the model, because a file whose content was posted before is answered
    // AlreadyPosted, even under a new name.
    const struct {
        std::map<int, QString> values;
        int model;
        const char* field;
        double expected;
    } cases[] = {
        {{{10, "25"}, {11, "U"}, {18, "1"}, {25, "10"}}, 0, "Quantity_Shipped", 2.5},
        {{{10, "1"}, {11, "U"}, {18, "1"}, {25, "3"}}, 0, "Quantity_Shipped", 0.33},
        {{{9, "4"}, {10, "25"}, {11, "C"}, {18, "1"}, {25, "10"}}, 0, "Quantity_Ordered", 4},
        {{{12, "1.00"}, {32, "1.50"}}, 0, "Price", 0},
        {{{37, "0.5"}, {58, "0"}, {59, "1"}}, 0, "Tax_Info", 601120001},
        {{{64, "3"}}, 0, "Tax_Info", 301120000},
        {{{64, "0"}}, 0, "Tax_Info", 1120000}, // the leading 0 vanishes
        {{{37, "0.5"}, {69, "0.25"}}, 2, "Tax_Info", 0},
        {{{69, "0.25"}}, 2, "Tax_State", 0.25},
        {{{16, "False"}}, 0, "Taxable", 0},
        {{{16, "N"}}, 0, "Taxable", -1},
        {{{26, "FALSE"}}, 0, "Credit_ReturnToStock", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto values = c.values;
        // The item number is the same in all cases, so it cannot be used to find the line again.
        values[6] = QStringLiteral("100");
        const QString name = QStringLiteral("D%1.RMU").arg(++n);
        write(name,
              {kColumns, invoice(QStringLiteral("40")), detail(values), QStringLiteral("**END PROCESS**")});
        ASSERT_EQ(run(name, c.model).status, RouteImportOutcome::Status::Posted) << n;
        // Lines of the earlier cases are still in the table; the highest Tracking_ID is the one
        // just posted.
        const auto r =
            w.main().first(QStringLiteral("SELECT * FROM Item_Tracking ORDER BY Tracking_ID DESC"));
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->value(QString::fromLatin1(c.field)).toDouble(), c.expected)
            << n << " " << c.field;
    }
}

TEST_F(RouteImport, AFileWithoutItsEndMarkPostsNothingAndStays)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    write(QStringLiteral("R.RMU"), {kColumns, invoice(QStringLiteral("40")), detail({{6, "100"}})});
    const RouteImportOutcome out = run(QStringLiteral("R.RMU"));
    EXPECT_EQ(out.status, RouteImportOutcome::Status::Incomplete);
    EXPECT_EQ(out.message, QStringLiteral("*** File processing was not completed successfully ***"));
    EXPECT_EQ(out.title, QStringLiteral("Process Route File"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), 0);
    EXPECT_TRUE(QFile::exists(remote() + QStringLiteral("R.RMU")));
    // The backup copy is made even for a file that is then not posted, so what the device sent is
    // kept in either case.
    EXPECT_EQ(QDir(w.dataFolder() + QStringLiteral("ROUTESAVE")).entryList(QDir::Files).size(), 1);
}

// The backup folder and the copy in it are for the program's group whatever the umask, and whatever
// mode the device's file came with.
TEST_F(RouteImport, TheBackupFolderAndCopyAreForTheGroupWhateverTheUmask)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    // A folder asked for with mode 0770 would come out as 0700 under mask 077, so the import has
    // to set modes and cannot rely on the ones asked for at creation.
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // Without this the second and third round would find the folder of the first, and its
        // creation under their own mask would go untested.
        QDir(w.dataFolder() + QStringLiteral("ROUTESAVE")).removeRecursively();
        const mode_t before = ::umask(mask);
        // There is no end mark, so each round ends unposted and the same content can be run three
        // times.
        write(QStringLiteral("R.RMU"), {kColumns, invoice(QStringLiteral("40")), detail({{6, "100"}})});
        ::chmod(QFile::encodeName(remote() + QStringLiteral("R.RMU")).constData(), 0644);
        // The mask belongs to the whole process, so it is put back right after the run, before the
        // checks create or read anything else.
        run(QStringLiteral("R.RMU"));
        ::umask(before);
        const auto mode = [](const QString& path) {
            struct stat st {
            };
            // A path that cannot be read gives 0, which matches neither expected mode, so a
            // missing folder or copy fails the check. The mask 07777 also shows set-id and sticky
            // bits, which the expected values do not have.
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
        };
        const QString folder = w.dataFolder() + QStringLiteral("ROUTESAVE");
        EXPECT_EQ(mode(folder), 0770u);
        const QStringList copies = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(mode(folder + QLatin1Char('/') + copies.front()), 0660u);
    }
}

// A route file that is a link to a place out of the data folder is neither copied nor read.
TEST_F(RouteImport, ALinkLeadingOutOfTheDataFolderIsNotRead)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    write(QStringLiteral("R.RMU"), {kColumns, invoice(QStringLiteral("40")), detail({{6, "100"}}),
                                    QStringLiteral("**END PROCESS**")});
    QDir().mkpath(w.root() + QStringLiteral("elsewhere/"));
    // The file is complete and would post if read, so an empty table below shows the link itself
    // was refused.
    ASSERT_TRUE(QFile::rename(remote() + QStringLiteral("R.RMU"), w.root() + QStringLiteral("elsewhere/R.RMU")));
    ASSERT_TRUE(QFile::link(w.root() + QStringLiteral("elsewhere/R.RMU"), remote() + QStringLiteral("R.RMU")));
    const RouteImportOutcome out = run(QStringLiteral("R.RMU"));
    EXPECT_EQ(out.status, RouteImportOutcome::Status::Stopped);
    EXPECT_TRUE(out.message.startsWith(QStringLiteral("File 'R.RMU' is a link to "))) << out.message.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);
    // The refusal comes before the backup step: not even the folder is made.
    EXPECT_FALSE(QDir(w.dataFolder() + QStringLiteral("ROUTESAVE")).exists());
}

// What another account of the group can put in the data folder as its ROUTESAVE folder: the backup copy
// goes only into a folder within the data folder, is never made through a link out, waits on no pipe,
// and no backup folder is said to be made that was not.
TEST_F(RouteImport, ARouteSavePlantedIsNeitherWrittenThroughNorWaitedOn)
{
    const QString created = QStringLiteral("New 'Route Save' backup folder created");
    const QString copyName = routeBackupName(QStringLiteral("R.RMU"), kAt);
    // The import finds the folder whatever its letter case. A link named "RouteSave" that stays
    // inside the data folder is used as it is, while "routesave" leading out is passed over and a
    // real ROUTESAVE is made beside it. When the exact name itself is taken by something unusable,
    // no copy is made and the user is told.
    const struct {
        const char* planted; // what ROUTESAVE (in the letter case given) is
        const char* name;
        const char* copiedTo; // the folder of the data folder that gets the copy; "" for none
        bool made;            // a ROUTESAVE is made and said to be
    } cases[] = {
        {"a folder linked out", "ROUTESAVE", "", false},
        {"a dangling link out", "ROUTESAVE", "", false},
        {"a named pipe", "ROUTESAVE", "", false},
        {"a folder linked out", "routesave", "ROUTESAVE", true},
        {"a link to a folder inside", "RouteSave", "kept", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.planted) + " " + c.name);
        test::PlantedFolders f(w.dataFolder());
        const QString at = w.dataFolder() + QString::fromLatin1(c.name);
        const std::string_view planted(c.planted);
        if (planted == "a folder linked out") {
            ASSERT_TRUE(QFile::link(f.outside, at));
        } else if (planted == "a dangling link out") {
            // The target does not exist, so creating a folder through this link would make "gone"
            // outside; that is checked further down.
            ASSERT_TRUE(QFile::link(f.outside + QStringLiteral("gone"), at));
        } else if (planted == "a named pipe") {
            ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0660), 0);
        }
        if (planted == "a link to a folder inside") {
            QDir().mkpath(w.dataFolder() + QStringLiteral("kept"));
            // A relative target is resolved from the folder the link stands in, so this leads to
            // "kept" within the data folder.
            ASSERT_TRUE(QFile::link(QStringLiteral("kept"), at));
        }
        write(QStringLiteral("R.RMU"), {kColumns, invoice(QStringLiteral("40")), detail({{6, "100"}})});
        // Messages of the earlier rounds would otherwise be counted as this one's, above all the
        // one about the new folder.
        w.ui.clear();
        // Opening a named pipe with nobody at its other end can wait forever, so the run has a
        // time limit and a hang becomes a failed test.
        test::runBounded([&] { run(QStringLiteral("R.RMU")); }, at);
        QStringList told;
        for (const auto& m : w.ui.transcript())
            told << m.text;
        EXPECT_EQ(told.contains(created), c.made) << told.join(QLatin1Char('|')).toStdString();
        const QString copiedTo = QString::fromLatin1(c.copiedTo);
        if (copiedTo.isEmpty()) {
            EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const QString& t) {
                return t.startsWith(QStringLiteral("Path/File"));
            })) << "the missing copy was not told";
        } else {
            // The name is known beforehand because the import is given the same fixed time as
            // routeBackupName above.
            EXPECT_TRUE(QFileInfo(w.dataFolder() + copiedTo + QLatin1Char('/') + copyName).isFile());
        }
        EXPECT_FALSE(QFileInfo::exists(f.outside + QStringLiteral("gone")));
        f.expectOutsideUntouched();
        ::unlink(QFile::encodeName(at).constData());
        // The planted entry has to be unlinked first, which removes the link and not its target.
        // Emptying a ROUTESAVE that is still a link would delete the contents of the folder
        // outside.
        QDir(w.dataFolder() + QStringLiteral("ROUTESAVE")).removeRecursively();
        QDir(w.dataFolder() + QStringLiteral("kept")).removeRecursively();
    }
}

TEST_F(RouteImport, ARunStoppedHalfwayAndRepeatedPostsTheFileOnce)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    // The refused item 200 is the file's fourth line, after the column list, the invoice and a
    // line that is itself accepted. That accepted row must disappear with the rest.
    const QStringList lines{kColumns, invoice(QStringLiteral("40")), detail({{6, "100"}, {10, "1"}}),
                            detail({{6, "200"}, {10, "1"}}), QStringLiteral("**END PROCESS**")};
    write(QStringLiteral("R.RMU"), lines);
    test::refuseWrites(w.main(), QStringLiteral("Item_Tracking"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 200"));
    try {
        run(QStringLiteral("R.RMU"));
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Line 4 of R.RMU")))
            << e.description().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);
    // Route_Sales_Files remembers the files posted. An entry left here by the failed run would
    // make the repeat answer AlreadyPosted, and the sales would be lost.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Route_Sales_Files"), 0);
    EXPECT_TRUE(QFile::exists(remote() + QStringLiteral("R.RMU")));

    test::allowWrites(w.main());
    EXPECT_EQ(run(QStringLiteral("R.RMU")).status, RouteImportOutcome::Status::Posted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), 2);

    // Stopped after its commit, before the file was deleted: the file is posted once all the same.
    write(QStringLiteral("K.RMU"),
          {kColumns, invoice(QStringLiteral("40")), QStringLiteral("**END PROCESS**")});
    // The seam throws when the removal of K.RMU is about to happen, which stands for a program
    // stopped at that moment. It is set for the whole process, so it must be cleared before the
    // next run.
    db::setOutboxSeam([](const QString& target) {
        if (target.endsWith(QLatin1String("K.RMU")))
            throw Error(err::PathFileAccess, QStringLiteral("stopped"));
    });
    try {
        run(QStringLiteral("K.RMU"));
    } catch (const Error&) {
    }
    db::setOutboxSeam({});
    // Two invoices, one from R.RMU and one from K.RMU: the second was committed although its run
    // was broken off.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 2);
    ASSERT_TRUE(QFile::exists(remote() + QStringLiteral("K.RMU")));
    EXPECT_EQ(run(QStringLiteral("K.RMU")).status, RouteImportOutcome::Status::AlreadyPosted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 2);

    write(QStringLiteral("AGAIN.RMU"), lines); // the same file brought back under another name
    const RouteImportOutcome again = run(QStringLiteral("AGAIN.RMU"));
    EXPECT_EQ(again.status, RouteImportOutcome::Status::AlreadyPosted);
    // The answer names the file under which the content was posted. "AGAIN.RMU" does not contain
    // "R.RMU", so the new name cannot satisfy this check by itself.
    EXPECT_TRUE(again.message.contains(QStringLiteral("R.RMU")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 2);
}

// The file posted goes after the commit only while its name still leads to the file read: its folder
// exchanged for a link out, or another file put at its name, is left; after a stop between the commit
// and the removal the next open removes it.
TEST_F(RouteImport, TheFilePostedGoesAfterTheCommitAndNothingElse)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    // Counts the files posted so far and also numbers the folder, the file and the invoice of each
    // round.
    int round = 0;
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        SCOPED_TRACE(test::beforeRemovalName(moment));
        // A remote folder within the data folder, which is its root.
        const QString folder = w.dataFolder() + QStringLiteral("REMOTE%1/").arg(round);
        const QString name = QStringLiteral("R%1.RMU").arg(round);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each round's file its own (a file posted once is not posted again).
        const QString another = QStringLiteral("INVOICE~%1~40~03/04/2024~1~12~0~REF1~Y~").arg(90 + round);
        f.write(files::toCp1252(
            QStringList{kColumns, another, QStringLiteral("**END PROCESS**")}.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n")));
        // Closed here so that all bytes are on disk before the import opens the file; f itself
        // lives until the end of the round.
        f.close();
        test::RemovalMoment at(moment, folder + name, w.root() + QStringLiteral("outside/"));
        // Built by hand because run() takes its files from the fixture's remote folder, which is
        // not within the data folder.
        const RouteImportSetup setup{w.dataFolder(), folder,
                                     w.dataFolder() + receivables::arArchiveFileName(), 0, kAt};
        at.run([&] {
            EXPECT_EQ(importRouteSales(w.main(), w.ui, setup, name, m_columns).status,
                      RouteImportOutcome::Status::Posted);
        });
        // The increment stands inside the check: after the first round one row is expected and
        // round becomes 1, which the next round uses for its names.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Route_Sales_Files"), ++round); // posted whatever came after
        // Opening the main database is the "next open" that carries out a removal still
        // outstanding, so the check can see the state after it.
        at.expectOnlyTheFileReadGone([&] { db::Database::open(w.mainDbPath()); });
    }
}

// The rows of a file are written a few thousand at a time, each table's in a few statements. A row
// the database refuses, wherever it stands in them, fails the import with the line of its record, as a
// statement a row did, and nothing of the file is posted; the same file then posts whole, every row
// once.
TEST_F(RouteImport, ARowRefusedAmongManyIsToldByItsLineAndNothingIsPosted)
{
    // The file has 6182 lines and 6000 of them are item lines, more than one batch of rows, so the
    // refused rows below stand in different batches and at different places in them.
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    constexpr int kInvoices = 60;
    constexpr int kLines = 100;
    QStringList lines{kColumns};
    for (int i = 0; i < kInvoices; ++i) {
        lines << QStringLiteral("INVOICE~99~40~03/04/2024~1~12~0~REF%1~Y~").arg(i);
        // Item numbers are 1000 * invoice + line, so they stay distinct while an invoice has at
        // most 1000 lines. The DISTINCT count at the end and the conditions below rest on that.
        for (int l = 0; l < kLines; ++l)
            lines << detail({{6, QString::number(1000 * i + l)}, {10, QStringLiteral("1")}});
        lines << QStringLiteral("AR-I~0~03/04/2024~~INV~10.00~")
              << QStringLiteral("AR-C~0~03/04/2024~~CHECK%1~-10.00~").arg(i);
    }
    lines << QStringLiteral("**END PROCESS**");
    write(QStringLiteral("R.RMU"), lines);
    // The file's line of invoice i's record: the column list, then each invoice's lines.
    const auto invoiceLine = [](int i) { return 2 + i * (kLines + 3); };
    struct Case {
        const char* table;
        QString condition;
        int line;
    };
    // Item i * 1000 + l is on line invoiceLine(i) + 1 + l, so item 50007 is on 5152 + 8 = 5160.
    // CHECK30 is the second record after the 100 details of invoice 30, on 3092 + 102 = 3194. The
    // numbers 59, 55, 50 and 30 need kInvoices to stay at 60 or more.
    const std::vector<Case> cases{
        {"Item_Tracking", QStringLiteral("NEW.Item_Number = 3"), invoiceLine(0) + 4},
        {"Item_Tracking", QStringLiteral("NEW.Item_Number = 59099"), invoiceLine(59) + 100},
        {"Item_Tracking", QStringLiteral("NEW.Item_Number = 50007"), invoiceLine(50) + 8},
        {"Invoices_Updated", QStringLiteral("NEW.reference = 'REF55'"), invoiceLine(55)},
        {"AR_Updated", QStringLiteral("NEW.AR_Ref = 'CHECK30'"), invoiceLine(30) + kLines + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.toStdString());
        test::refuseWrites(w.main(), QLatin1String(c.table), QStringLiteral("INSERT"), c.condition);
        try {
            run(QStringLiteral("R.RMU"));
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Line %1 of R.RMU: ").arg(c.line)))
                << e.description().toStdString();
        }
        // Lifted before the counts, so that the next case starts with its own condition alone. The
        // file is not written again, since a failed run leaves it in place.
        test::allowWrites(w.main());
        EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Updated"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Route_Sales_Files"), 0);
    }
    const RouteImportOutcome out = run(QStringLiteral("R.RMU"));
    EXPECT_EQ(out.status, RouteImportOutcome::Status::Posted);
    EXPECT_EQ(out.invoicesPosted, kInvoices);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), kInvoices * kLines);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Item_Number) FROM Item_Tracking"), kInvoices * kLines);
    // Both receivable records of an invoice reach Cust_Receivables, but just the payment reaches
    // AR_Updated, hence 120 rows here and 60 there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cust_Receivables"), 2 * kInvoices);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Updated"), kInvoices);
}

// The rows of a file are written some thousands at a time: a row refused at line 23 is still the fault
// told when a later record (line 63) is refused or stops the run, as it was when every row went at
// once. A failure that is no record's own (a statement the server cancels, a full disk) ends the run
// naming no line. Nothing of the file is posted either way.
TEST_F(RouteImport, TheFirstFaultInTheFileIsToldAndAFailureNoLinesOwnNamesNone)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    const auto file = [](const QString& last) {
        QStringList lines{kColumns, invoice(QStringLiteral("40"))};
        for (int item = 0; item < 60; ++item)
            lines << detail({{6, QString::number(item)}, {10, QStringLiteral("1")}});
        if (!last.isEmpty()) lines << last;
        lines << QStringLiteral("**END PROCESS**");
        return lines;
    };
    const QString refusedAt23 = QStringLiteral("Line 23 of R.RMU: The row is refused here.");
    const struct {
        const char* what;
        QString last;
        bool stop;
        QString told;
    } cases[] = {
        {"a later record stops the run", invoice(QStringLiteral("1000123")), false, refusedAt23},
        {"a later record is refused", QStringLiteral("INVOICE~99~40~XX/04/2024~1~12~0~REF2~Y~"), false,
         refusedAt23},
        {"no later fault", QString(), false, refusedAt23},
        {"the statement is stopped", invoice(QStringLiteral("1000123")), true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(QStringLiteral("R.RMU"), file(c.last));
        if (c.stop)
            test::stopWrites(w.main(), QStringLiteral("Item_Tracking"), QStringLiteral("INSERT"),
                             QStringLiteral("NEW.Item_Number = 20"));
        else
            test::refuseWrites(w.main(), QStringLiteral("Item_Tracking"), QStringLiteral("INSERT"),
                               QStringLiteral("NEW.Item_Number = 20"));
        // Copied out of the exception so that the checks can run after the writes are allowed
        // again. They stay 0 and empty if nothing was thrown.
        int number = 0;
        QString text;
        try {
            run(QStringLiteral("R.RMU"));
            ADD_FAILURE() << "no failure";
        } catch (const Error& e) {
            number = e.number();
            text = e.description();
        }
        test::allowWrites(w.main());
        if (!c.stop) {
            EXPECT_EQ(text, c.told);
            EXPECT_EQ(number, 3317);
        } else if (w.main().onServer()) {
            EXPECT_EQ(text, QStringLiteral("The server stopped the statement: it was cancelled, or ran longer "
                                           "than the server allows. Nothing of it was stored; it may be done "
                                           "again."));
        } else {
            EXPECT_EQ(number, err::DiskFull) << text.toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Route_Sales_Files"), 0);
        EXPECT_TRUE(QFile::exists(remote() + QStringLiteral("R.RMU")));
    }
}

TEST_F(RouteImport, RefusalsLeaveEverythingAsItWas)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    const struct {
        QStringList lines;
        const char* message;
    } cases[] = {
        {{QStringLiteral("DEF:INVOICE~Invoice_Number~C_Number~Colour~"), QStringLiteral("INVOICE~1~40~RED~"),
          QStringLiteral("**END PROCESS**")},
         "The invoice column 'Colour' (line 2) is no field of the posted invoices. Nothing was posted."},
        {{QStringLiteral("NEWCUST~1000200~1~A~"), kColumns, invoice(QStringLiteral("1000123")),
          QStringLiteral("**END PROCESS**")},
         "Error: New Customer Assignment.  No customer was created for the temporary number 1000123 (line "
         "3). "
         "Nothing was posted."},
        {{kColumns, QStringLiteral(" ") + invoice(QStringLiteral("40")),
          QStringLiteral(" ") + detail({{6, "100"}}), QStringLiteral("**END PROCESS**")},
         "BAD.RMU, line 2: The line is no record of a route file. The file is damaged. Nothing was "
         "imported."},
        {{kColumns, invoice(QStringLiteral("40")) + QChar(0), QStringLiteral("**END PROCESS**")},
         "BAD.RMU, line 2: the file holds a NUL character, so it is damaged. Nothing was imported."},
        {{kColumns, QStringLiteral("ROUTE:7~"), QStringLiteral("**END PROCESS**")},
         "BAD.RMU holds nothing to import. Nothing was imported."},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("BAD.RMU"), c.lines);
        const RouteImportOutcome out = run(QStringLiteral("BAD.RMU"));
        EXPECT_EQ(out.status, RouteImportOutcome::Status::Stopped);
        EXPECT_EQ(out.message, QString::fromLatin1(c.message));
        EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);
        // In the second case a valid NEWCUST record precedes the fault, and its customer must not
        // remain either.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Customer"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Route_Sales_Files"), 0);
        EXPECT_TRUE(QFile::exists(remote() + QStringLiteral("BAD.RMU")));
    }

    // A counter that cannot be read, and the user's Cancel at its question.
    QFile::remove(w.dataFolder() + QStringLiteral("Counters/LASTNUMBER_INVOICE.INF"));
    write(QStringLiteral("C.RMU"),
          {kColumns, invoice(QStringLiteral("40")), QStringLiteral("**END PROCESS**")});
    w.ui.answer(Answer::Cancel);
    EXPECT_EQ(run(QStringLiteral("C.RMU")).status, RouteImportOutcome::Status::Stopped);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices_Updated"), 0);

    // A file another workstation holds.
    write(QStringLiteral("HELD.RMU"), {QStringLiteral("**END PROCESS**")});
    // The lock lasts as long as this variable, so it has to stay in scope until the run is over.
    auto held = files::ExclusiveLock::tryLockAsNamed(remote() + QStringLiteral("HELD.RMU"), false);
    ASSERT_TRUE(held);
    // The file holds nothing but an end mark, yet the answer is InUse: the lock is tried before
    // the content is judged.
    EXPECT_EQ(run(QStringLiteral("HELD.RMU")).status, RouteImportOutcome::Status::InUse);
}

TEST_F(RouteImport, ARouteFileLoadsAsItsSalespersonsTransferLines)
{
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"), {{QStringLiteral("C_Salesman"), 3}});
    test::addCustomer(w.main(), 41, QStringLiteral("GAS STOP"), {{QStringLiteral("C_Salesman"), 3}});
    // A second column list in the middle of a file replaces the first for the invoices after it.
    // This one adds S_Number, so the second invoice names salesperson 4 although its customer 41
    // belongs to 3.
    const QString byColumn = QStringLiteral("DEF:INVOICE~Invoice_Number~C_Number~Invoice_Date~S_Number~");
    write(QStringLiteral("R3.RMU"),
          {kColumns, invoice(QStringLiteral("40")), detail({{6, "100"}, {10, "2"}}),
           detail({{6, "100"}, {10, "1"}, {11, "U"}}), byColumn, QStringLiteral("INVOICE~1~41~03/04/2024~4~"),
           detail({{6, "100"}, {10, "7"}}), QStringLiteral("**END PROCESS**")});
    ASSERT_EQ(run(QStringLiteral("R3.RMU")).status, RouteImportOutcome::Status::Posted);
    const QDate day(2024, 3, 4);
    // The two details of item 100 become one transfer line, with cartons and units kept apart: 2
    // and 1. Had customer 41's salesperson decided, the 7 cartons of the second invoice would be
    // in it as well and Qty would be 9.
    EXPECT_EQ(customers::loadTransferFromSales(w.main(), 3, day, day, 0, day), 1);
    const auto lines = customers::pendingTransfers(w.main(), 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Qty")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Qty_Units")).toDouble(), 1);
    // The invoice that names its salesperson puts its line on that truck.
    EXPECT_EQ(customers::loadTransferFromSales(w.main(), 4, day, day, 0, day), 1);
}

TEST_F(RouteImport, TheWindowPostsTheSelectedFile)
{
    w.session->settings.remoteFolder = remote();
    {
        // SetUp has just made the remote folder, so it is empty and the window has nothing to
        // offer. The block closes this window before the second one is made.
        routeSalesImport empty(*w.session);
        EXPECT_FALSE(empty.Command1->isEnabled());
        EXPECT_FALSE(empty.File1->isEnabled());
        empty.activated();
        empty.activated(); // the window again active once its box has closed
        // Closing a message box makes the window active again, so the message must be shown once
        // only; otherwise it would come back each time it is dismissed.
        ASSERT_EQ(w.ui.transcript().size(), 1u);
        EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("No Orders To Process"));
        EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Route Sales Import"));
    }
    test::addCustomer(w.main(), 40, QStringLiteral("CORNER STORE"));
    // Written before the window is made, which then lists the file and has it selected without a
    // call of activated().
    write(QStringLiteral("ROUTE7.RMU"), {kColumns, invoice(QStringLiteral("40")),
                                         detail({{6, "100"}, {10, "2"}}), QStringLiteral("**END PROCESS**")});
    routeSalesImport window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import Route Sales"));
    ASSERT_TRUE(window.Command1->isEnabled());
    EXPECT_EQ(window.File1->currentItem()->text(), QStringLiteral("ROUTE7.RMU"));
    test::saveShot(window, QStringLiteral("routeSalesImport"));
    w.ui.clear();
    // Answers the question whether to process the file, the first of the messages checked below.
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    // Three messages: the question, the one about the new backup folder in this fresh data folder,
    // and the result.
    ASSERT_EQ(w.ui.transcript().size(), 3u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("OK to process selected 'Route Sales' file ?"));
    EXPECT_EQ(w.ui.transcript()[2].text,
              QStringLiteral("File processing complete\r\n\r\nTOTAL INVOICES: 1\r\nTOTAL PAYMENTS: 0"));
    // The list is read again after posting. With the file gone the button is off, so a second
    // click cannot start another run.
    EXPECT_EQ(window.File1->count(), 0);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Item_Tracking"), 1);
}

} // namespace
} // namespace kx::posting
