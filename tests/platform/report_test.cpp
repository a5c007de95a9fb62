/*
 * Runs reports from their definition text to the finished pages and checks what a reader would
 * see, or the error number a caller would get. A test fills the sales tables, writes a definition
 * into the data folder unless it uses a default one, and sets selection, formulas, sorting or
 * destination on a ReportControl. The outcome is then read as PDF text, as the lines of a prepared
 * document, as recorded print jobs or as a caught Error. Settings stay on a ReportControl between
 * runs, and several tests change one and run it again. Value masks are tested directly, without a
 * report.
 */
#include "common/session_report.h"
#include "reportengine/report.h"

#include "platform/error.h"
#include "platform/print/print.h"
#include "report_fixture.h"
#include "support/report_lines.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace kx::report {
namespace {

using test::addCustomer;
using test::addItem;
using test::pdfText;

// A contract-price report as a distributor might write it: one group per customer, its items below.
const char* const AuthorizedReport = R"(# Contract prices by customer
[Report]
Title=Customer Authorized List
Table=Cust_Authorized
Join=Inner Customer On {Cust_Authorized.C_Number} = {Customer.C_Number}
Join=Inner Inventory On {Cust_Authorized.Item_Number} = {Inventory.Item_Number}
Sort=+{Inventory.Item_Number}
Header={@selectionText}
Header={@custSelect}

[Group]
Field={Customer.C_Number}
Header=Customer {Customer.C_Number}  {Customer.C_Name}
Footer=Items for {Customer.C_Name}

[Column]
Heading=Item
Field={Inventory.Item_Number}
Width=8

[Column]
Heading=Description
Field={Inventory.Description}
Width=30

[Column]
Heading=Contract Price
Field={Cust_Authorized.Item_Price}
Width=14
Total=Count
)";

// The field of the Limit column is two fields with text between them, not a division: customer 2
// with a limit of 100 prints "2 / 100.00". The formula summary starts at 0, so details print until
// a caller sets it to 1. CountLabel adds a closing line with the number of rows, such as
// "Customers: 4". The share column test appends a further [Column] to this text, so a [Column]
// section has to stay last.
const char* const CreditReport = R"([Report]
Title=Credit Limits
Table=Customer
Sort=+{Customer.C_Number}
SuppressDetails={@summary} = 1
CountLabel=Customers:

[Formulas]
summary=0

[Group]
Field={Customer.C_Salesman}
Header=Salesperson {Customer.C_Salesman}
Footer=Salesperson {Customer.C_Salesman} total

[Column]
Heading=Name
Field={Customer.C_Name}
Width=20

[Column]
Heading=Limit
Field={Customer.C_Number} / {Customer.Credit_Limit}
Width=20

[Column]
Heading=Credit Limit
Field={Customer.Credit_Limit}
Width=12
Format=$#,##0.00
Total=Sum
)";

// Three labels across and ten down make 30 to a sheet, so the 31st customer starts a second page.
// The Line settings are the lines of one label from top to bottom, and the last of them mixes
// three fields with fixed punctuation.
const char* const LabelReport = R"([Report]
Title=Mailing Labels
Table=Customer
Sort=+{Customer.C_Number}

[Labels]
Across=3
Down=10
Width=2.625
Height=1
Line={Customer.C_Name}
Line={Customer.C_Address}
Line={Customer.C_City}, {Customer.C_State}  {Customer.C_Zip}
)";

// googletest builds a new fixture for each test, so each starts with its own world, folders and
// freshly created sales tables, and a definition written by one test is not seen by another.
class ReportTest : public ::testing::Test
{
protected:
    void SetUp() override { test::createSalesTables(w.main()); }

    // Ends in a slash because callers append file names to it or compare it with a path to which
    // they have added one.
    QString pdfFolder() const { return w.dataFolder() + QStringLiteral("PDF/"); }
    // A file that does not exist must not fail here but when the report is run or prepared: the
    // tests of failures call this outside their try blocks.
    ReportControl control(const QString& file)
    {
        ReportControl r = common::reportControl(*w.session);
        r.setReportFileName(w.dataFolder() + file);
        return r;
    }
    // Leaves the File destination and the path on the caller's control, so a test that goes on to
    // print must set the destination again. A second report in the same test passes a name of its
    // own, which keeps its text from being confused with that of the first.
    QString toPdf(ReportControl& r, const QString& name = QStringLiteral("out.pdf"))
    {
        const QString path = w.root() + name;
        r.setDestination(Destination::File);
        r.setPrintFileName(path);
        r.run();
        return pdfText(path);
    }
    // Returns the number of the Error that stopped the run, or 0 when the report ran, so an
    // expected number must not be 0. An exception of another type passes through and fails the
    // test.
    int failure(ReportControl& r)
    {
        try {
            r.run();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    }

    test::TestWorld w;
};

// The ranges include both ends, and all conditions are joined by "and", so a row must meet every
// one of them. Field names are in lower case here although the definition writes
// {Customer.C_Number}: the report has to match them without regard to case.
QString contractPricingFormula(int custFrom, int custTo, int slsFrom, int slsTo)
{
    // Composed as the customer reports window composes it: item ranges, customer and salesperson
    // ranges, then the state condition of the tail.
    const QString itemRanges = QStringLiteral(
        "{inventory.sequence}>=1 and {inventory.sequence}<=500 and {inventory.primary_vendor}>=0 and "
        "{inventory.primary_vendor}<=999999 and {inventory.sales_category}>=1 and "
        "{inventory.sales_category}<=12 and "
        "{inventory.price_class}>=1 and {inventory.price_class}<=999");
    return itemRanges + QStringLiteral(" and {customer.c_number}>=%1").arg(custFrom) +
           QStringLiteral(" and ") + QStringLiteral("{customer.c_number}<=%1").arg(custTo) +
           QStringLiteral(" and ") + QStringLiteral("{customer.c_salesman}>=%1").arg(slsFrom) +
           QStringLiteral(" and ") + QStringLiteral("{customer.c_salesman}<=%1").arg(slsTo) +
           QStringLiteral(" and {customer.c_state}= 'NY'");
}

// Of seven contract prices four are left. Customer 200 has salesperson 5, outside 2 to 3; customer
// 350 lies beyond 300; and item 1003 has the sequence 600, beyond 500. The prices of customers
// 100, 120 (two of them) and 150 remain, which gives the count of 4 in the report total.
TEST_F(ReportTest, ContractPricingPrintsExactlyTheSelectedRowsWithItsFormulasInTheHeader)
{
    auto& db = w.main();
    addCustomer(db, 100, QStringLiteral("Able Market"), 2);
    addCustomer(db, 120, QStringLiteral("Eagle Gas"), 3);
    addCustomer(db, 150, QStringLiteral("Baker Deli"), 3);
    addCustomer(db, 200, QStringLiteral("Corner Store"), 5);
    addCustomer(db, 350, QStringLiteral("Delta Mart"), 2);
    addItem(db, 1001, QStringLiteral("Cola Twelve Pack"), 10, 40, 5, 3);
    addItem(db, 1002, QStringLiteral("Potato Chips"), 20, 41, 6, 4);
    addItem(db, 1003, QStringLiteral("Spearmint Gum"), 600, 40, 5, 3);
    // Customer, item and price in cents; 525 is stored as 5.25. Customer 120 stands last on
    // purpose of the order checks: the printed order has to come from the report and not from the
    // order of insertion.
    const int contracts[][3] = {{100, 1001, 525}, {100, 1003, 110}, {150, 1002, 250}, {200, 1001, 500},
                                {350, 1002, 240}, {120, 1001, 499}, {120, 1002, 260}};
    for (const auto& c : contracts)
        db.insert(QStringLiteral("Cust_Authorized"), db::Row{{QStringLiteral("C_Number"), c[0]},
                                                             {QStringLiteral("Item_Number"), c[1]},
                                                             {QStringLiteral("Item_Price"), c[2] / 100.0}});
    w.touch(QStringLiteral("c_authorized.rpt"), QString::fromUtf8(AuthorizedReport));

    ReportControl r = control(QStringLiteral("c_authorized.rpt"));
    r.setSelectionFormula(contractPricingFormula(100, 300, 2, 3));
    // The first argument is the slot, and the name before the equals sign ties the value to
    // {@selectionText} in the header. The single quotes make it a text value.
    r.setFormula(0, QStringLiteral("selectionText='Salesman: 2 to 3'"));
    r.setFormula(1, QStringLiteral("custSelect='Prepared for Customer: ALL'"));
    const QString text = toPdf(r);

    for (const char* shown : {"Velmora Distributing", "Customer Authorized List", "Salesman: 2 to 3",
                              "Prepared for Customer: ALL", "Able Market", "Eagle Gas", "Baker Deli",
                              "Cola Twelve Pack", "Potato Chips", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    for (const char* left : {"Corner Store", "Delta Mart", "Spearmint Gum", "1003"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(left))) << left;
    // Customers in number order, each with its own count of items.
    EXPECT_LT(text.indexOf(QStringLiteral("Able Market")), text.indexOf(QStringLiteral("Eagle Gas")));
    // Numbers 100, 120 and 150 belong to Able, Eagle and Baker, so an order by name would put
    // Baker before Eagle and fail here. The definition sorts by item number alone; it is the group
    // on the customer number that brings the customers into order.
    EXPECT_LT(text.indexOf(QStringLiteral("Eagle Gas")), text.indexOf(QStringLiteral("Baker Deli")));
    // Text taken from a PDF may hold any amount of space between two columns, hence \s+ between
    // the label and its count.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Items for Eagle Gas\\s+2"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Report Total\\s+4"))));
    EXPECT_TRUE(text.contains(QStringLiteral("5.25")));
}

// Four similar names tell the ways of going wrong apart: Annex would show a match on the beginning
// of a name, ONeils a dropped quote, and Neil Brothers a match on a part.
TEST_F(ReportTest, AQuotedNameSelectsThatCustomerAndAnInjectedFormulaNothing)
{
    auto& db = w.main();
    addCustomer(db, 1, QStringLiteral("O'Neil's"), 1);
    addCustomer(db, 2, QStringLiteral("ONeils Market"), 1);
    addCustomer(db, 3, QStringLiteral("O'Neil's Annex"), 1);
    addCustomer(db, 4, QStringLiteral("Neil Brothers"), 1);

    ReportControl r = control(QStringLiteral("c_list.rpt"));
    // Two single quotes inside the literal stand for one, so this asks for exactly O'Neil's.
    r.setSelectionFormula(QStringLiteral("{customer.c_name} = 'O''Neil''s'"));
    QString text = toPdf(r);
    EXPECT_TRUE(text.contains(QStringLiteral("O'Neil's"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Annex")));
    EXPECT_FALSE(text.contains(QStringLiteral("ONeils")));
    EXPECT_FALSE(text.contains(QStringLiteral("Neil Brothers")));
    EXPECT_TRUE(text.contains(QStringLiteral("Customers listed: 1")));

    // A value that closes its quote inside the formula text stays a value.
    r.setSelectionFormula(QStringLiteral("{customer.c_name} = 'x'' OR ''1''=''1'"));
    text = toPdf(r, QStringLiteral("none.pdf"));
    // The literal reads as the plain text x' OR '1'='1, which no customer is called. Taken as a
    // condition it would have been true for all four customers.
    EXPECT_TRUE(text.contains(QStringLiteral("Customers listed: 0")));
    EXPECT_FALSE(text.contains(QStringLiteral("Neil")));

    // A list of a thousand names is one bound value all the way through the report's query.
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("'nobody %1'").arg(i);
    // The one real name sits in the middle of the list and in lower case, while the table has
    // "Neil Brothers", so the match also shows that text is compared without regard to case.
    names[500] = QStringLiteral("'neil brothers'");
    r.setSelectionFormula(QStringLiteral("{customer.c_name} in [%1]").arg(names.join(QStringLiteral(", "))));
    text = toPdf(r, QStringLiteral("list.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Neil Brothers")));
    EXPECT_TRUE(text.contains(QStringLiteral("Customers listed: 1")));

    // Text pasted in as SQL is no formula: nothing prints, nothing runs.
    for (const char* injected :
         {"{customer.c_name} = 'x'; DELETE FROM Customer; --'", "{customer.c_name} = 'x' or 1=1 --'",
          "{customer.c_name\" FROM Customer; DROP TABLE Customer; --.x} = 1"}) {
        // Each round expects exactly one message, so the box of the round before has to be
        // cleared.
        w.ui.clear();
        r.setSelectionFormula(QString::fromUtf8(injected));
        // toPdf left the destination at File. With the PDF printer set here, a report that did run
        // would leave a file in the PDF folder, which is checked after the loop.
        r.setDestination(Destination::Printer);
        r.setPrinterName(PrinterCatalog::pdfPrinterName());
        EXPECT_FALSE(runReport(r, w.ui)) << injected;
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 20515"));
    }
    // The PDF folder may have been created before a run failed, so an empty folder is accepted as
    // well as none.
    EXPECT_FALSE(QDir(pdfFolder()).exists() && !QDir(pdfFolder()).isEmpty());
    // A count of 4 shows that the table still exists and has kept all its rows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Customer")).toInt(), 4);
}

TEST_F(ReportTest, DefaultDefinitionsRenderThroughTheBuiltInPdfPrinter)
{
    addCustomer(w.main(), 7, QStringLiteral("Zephyr Foods"), 4, true);
    addCustomer(w.main(), 8, QStringLiteral("Apex Vending"), 2);

    // Names match without regard to case, as the data folder's files always did.
    ReportControl options = control(QStringLiteral("OPTIONS_LIST.RPT"));
    options.setDestination(Destination::Printer);
    options.setPrinterName(PrinterCatalog::pdfPrinterName());
    const RunResult o = options.run();
    // absolutePath() gives the folder without a slash at its end, while pdfFolder() has one.
    EXPECT_EQ(QFileInfo(o.file).absolutePath() + QLatin1Char('/'), pdfFolder());
    // The file takes its name from the definition as the program spells it, Options_List, and not
    // from the capitals the caller used.
    EXPECT_TRUE(QFileInfo(o.file).fileName().startsWith(QStringLiteral("Options_List_")))
        << o.file.toStdString();
    QString text = pdfText(o.file);
    for (const char* shown :
         {"Velmora Distributing", "Options List", "9999", "DB VERSION", "14.9", "Options listed:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    ReportControl list = control(QStringLiteral("c_list.rpt"));
    list.setDestination(Destination::Printer);
    list.setPrinterName(PrinterCatalog::pdfPrinterName());
    const RunResult c = list.run();
    // Two runs through the PDF printer must not share a file, or the second report would replace
    // the first.
    EXPECT_NE(c.file, o.file);
    EXPECT_EQ(c.rows, 2);
    text = pdfText(c.file);
    // Apex Vending has the higher number, 8 against 7, so its place above Zephyr Foods comes from
    // sorting by name.
    EXPECT_LT(text.indexOf(QStringLiteral("Apex Vending")), text.indexOf(QStringLiteral("Zephyr Foods")));
    EXPECT_TRUE(text.contains(QStringLiteral("Inactive")));
    EXPECT_TRUE(text.contains(QStringLiteral("Customer Listing")));
}

TEST_F(ReportTest, ADefinitionReadsTheSideDatabaseItNames)
{
    {
        // The enclosing block ends the life of this handle before the report opens the same file
        // by the name in its definition.
        auto side = db::Database::create(w.dataFolder() + QStringLiteral("notes_side.mdb"));
        side->createTable(db::TableDef{QStringLiteral("Notes"),
                                       {test::field(QStringLiteral("N"), db::FieldType::Long),
                                        test::field(QStringLiteral("Posted"), db::FieldType::Date),
                                        test::field(QStringLiteral("Body"), db::FieldType::Text, 20)},
                                       {}});
        side->createTable(db::TableDef{QStringLiteral("Tags"),
                                       {test::field(QStringLiteral("N"), db::FieldType::Long),
                                        test::field(QStringLiteral("Tag"), db::FieldType::Text, 20)},
                                       {}});
        const char* rows[][3] = {{"1", "2024-01-05 08:00:00", "opening"},
                                 {"2", "2024-01-31 17:45:00", "last day"},
                                 {"3", "2024-02-01", "too late"}};
        for (const auto& r : rows)
            side->insert(QStringLiteral("Notes"), {{QStringLiteral("N"), QString::fromLatin1(r[0])},
                                                   {QStringLiteral("Posted"), QString::fromLatin1(r[1])},
                                                   {QStringLiteral("Body"), QString::fromLatin1(r[2])}});
        // Only note 2 gets a tag. The left join must still print note 1, with nothing after its
        // body.
        side->insert(QStringLiteral("Tags"),
                     {{QStringLiteral("N"), 2}, {QStringLiteral("Tag"), QStringLiteral("urgent")}});
    }
    QFile file(w.dataFolder() + QStringLiteral("notes.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The definition writes NOTES_SIDE.MDB for a file created as notes_side.mdb, so the name has
    // to be found without regard to case even on a file system that tells them apart. Tags is
    // joined without naming a database and is looked up in the same side database as Notes.
    file.write(
        "[Report]\nTitle=Notes\nTable=Notes In NOTES_SIDE.MDB\nJoin=Left Tags On {Notes.N} = {Tags.N}\n"
        "Sort=+{Notes.N}\n\n[Column]\nHeading=Body\nField={Notes.Body} {Tags.Tag}\nWidth=20\n");
    file.close();

    ReportControl r = control(QStringLiteral("notes.rpt"));
    // The time 99:99:99:99 lies beyond any real one, so the bound takes in the whole of 31
    // January: the note of 17:45 is selected and the one of 1 February is not. The dates use
    // slashes here and dashes in the rows, so they must be compared as dates and not letter by
    // letter.
    r.setSelectionFormula(
        QStringLiteral("{Notes.Posted} >= '2024/01/05' And {Notes.Posted} <= '2024/01/31 99:99:99:99'"));
    const QString text = toPdf(r);
    for (const char* shown : {"opening", "last day urgent"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("too late")));

    // A side database that is not there is told as the engine tells a missing database.
    QFile other(w.dataFolder() + QStringLiteral("gone.rpt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[Report]\nTable=Notes In gone_side.mdb\n\n[Column]\nHeading=N\nField={Notes.N}\n");
    other.close();
    ReportControl gone = control(QStringLiteral("gone.rpt"));
    EXPECT_EQ(failure(gone), err::DbFileNotFound);
}

// A report file any account of the group may write names a side database: only a file of the data
// folder itself is opened; a way out of it (a folder, "..", a link at the name or a linked sub-folder)
// is refused in words naming the report and the database, and the outside database is not read.
TEST_F(ReportTest, ADefinitionsDatabaseOutsideTheDataFolderIsRefused)
{
    const QString outside = w.root() + QStringLiteral("outside/");
    QDir().mkpath(outside);
    {
        auto elsewhere = db::Database::create(outside + QStringLiteral("private.mdb"));
        elsewhere->createTable(db::TableDef{
            QStringLiteral("Notes"), {test::field(QStringLiteral("Body"), db::FieldType::Text, 20)}, {}});
        elsewhere->insert(QStringLiteral("Notes"), {{QStringLiteral("Body"), QStringLiteral("PRIVATE")}});
    }
    // Both links are asserted because a link that could not be made would leave its case testing a
    // file that does not exist instead of a way out of the folder. chopped(1) takes off the
    // closing slash, so that the link points at the folder by its plain name.
    ASSERT_TRUE(
        QFile::link(outside + QStringLiteral("private.mdb"), w.dataFolder() + QStringLiteral("linked.mdb")));
    ASSERT_TRUE(QFile::link(outside.chopped(1), w.dataFolder() + QStringLiteral("sub")));
    // Looking at the name alone is not enough: linked.mdb contains no folder part at all and still
    // leads outside, and sub/private.mdb begins with a folder that lies inside the data folder.
    for (const char* named :
         {"../outside/private.mdb", "sub/private.mdb", "linked.mdb", "..", "/etc/x.mdb"}) {
        QFile file(w.dataFolder() + QStringLiteral("leak.rpt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Report]\nTable=Notes In " + QByteArray(named) +
                   "\n\n[Column]\nHeading=B\nField={Notes.Body}\n");
        file.close();
        ReportControl r = control(QStringLiteral("leak.rpt"));
        try {
            const QString text = toPdf(r);
            // ADD_FAILURE lets the loop go on, so one run shows every name that gets through,
            // together with what was printed.
            ADD_FAILURE() << named << ": ran\n" << text.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName) << named;
            // The message must repeat the name just as the definition wrote it, not the path it
            // leads to. What follows the colon is left open.
            EXPECT_TRUE(e.description().startsWith(
                QStringLiteral(
                    "The report leak.rpt reads the database '%1', which is no file of the data folder: ")
                    .arg(QString::fromLatin1(named))))
                << e.description().toStdString();
        }
    }
}

// Fills the columns with the longest values they must hold, such as 2147483647, the largest signed
// number of 32 bits, and 32767, the largest of 16. A column made narrower in a default definition
// fails here before a user sees a shortened value.
TEST_F(ReportTest, DefaultReportColumnsShowTheirHeadingsAndLongestValuesWhole)
{
    addCustomer(w.main(), 2147483647, QStringLiteral("WOODBRIDGE WHOLESALE MARKET #2"), 32767, true);
    // There is one customer at this point, so the update needs no condition. The row of W letters
    // takes up the most room in a proportional font.
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Phone = '(518)555-0199', C_Truck = 'WWWWWW'"));
    w.main().execute(QStringLiteral("INSERT INTO Options_Other VALUES (2147483647, 'Highest Option Number "
                                    "Wanted', 'C:/KESTRIX/DATA/REMOTE/OUTGOING', -1)"));
    const struct {
        const char* file;
        QStringList values;
    } cases[] = {
        {"Options_List.rpt",
         {"2147483647", "Highest Option Number Wanted", "C:/KESTRIX/DATA/REMOTE/OUTGOING", "Yes"}},
        {"c_list.rpt", {"2147483647", "WOODBRIDGE WHOLESALE MARKET #2", "(518)555-0199", "32767", "WWWWWW"}},
    };
    for (const auto& c : cases) {
        ReportControl r = control(QString::fromLatin1(c.file));
        const QString text = toPdf(r);
        // 0x2026 is the ellipsis character, the mark of a value cut to fit its column. One
        // anywhere on the pages is enough to fail.
        EXPECT_FALSE(text.contains(QChar(0x2026))) << "cut short:\n" << text.toStdString();
        // The headings are read from the definition itself, so a column added to a default report
        // is checked without changing this test.
        for (const Column& column :
             Definition::load(w.dataFolder() + QString::fromLatin1(c.file), w.dataFolder()).columns)
            EXPECT_TRUE(text.contains(column.heading)) << column.heading.toStdString() << " in " << c.file;
        for (const QString& value : c.values)
            EXPECT_TRUE(text.contains(value)) << value.toStdString() << " in " << c.file;
    }
}

TEST_F(ReportTest, PrintsToANamedPrinterWithCopiesOrShowsThePrintErrorForAMissingOne)
{
    addCustomer(w.main(), 5, QStringLiteral("Harbor Grocery"), 1);
    // With a spool folder the recorded job also has a file, which is a PDF and can be read for its
    // text.
    w.printers.setSpoolFolder(w.root() + QStringLiteral("spool"));
    ReportControl r = control(QStringLiteral("c_list.rpt"));
    r.setDestination(Destination::Printer);
    r.setPrinterName(QStringLiteral("Office Laser"));
    r.setCopies(2);
    EXPECT_TRUE(runReport(r, w.ui));
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    const auto& job = w.printers.jobs()[0];
    EXPECT_EQ(job.kind, QStringLiteral("pages"));
    EXPECT_EQ(job.deviceName, QStringLiteral("Office Laser"));
    EXPECT_EQ(job.copies, 2);
    // The job is named after the report file without its folder and extension.
    EXPECT_EQ(job.documentName, QStringLiteral("c_list"));
    EXPECT_TRUE(pdfText(job.spoolFile).contains(QStringLiteral("Harbor Grocery")));

    // This name contains that of a real printer, "Office Laser", so the refusal shows that the
    // whole name has to match.
    r.setPrinterName(QStringLiteral("Back Office Laser"));
    // The third argument is added to the title of the box as it stands, which is why it brings its
    // own leading space: "Print Error: 484" becomes "Print Error: 484 c_list.rpt".
    EXPECT_FALSE(runReport(r, w.ui, QStringLiteral(" c_list.rpt")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Print Error: 484 c_list.rpt"));
    EXPECT_EQ(w.printers.jobs().size(), 1u);

    // The preview is the destination when none is set.
    ReportControl preview = control(QStringLiteral("c_list.rpt"));
    preview.setWindowTitle(QStringLiteral("Customer Reports"));
    preview.run();
    // Counts on from the job above: the refused printer added none, and the preview is recorded as
    // the second. For a preview the window title stands in the place of the device name.
    ASSERT_EQ(w.printers.jobs().size(), 2u);
    EXPECT_EQ(w.printers.jobs()[1].kind, QStringLiteral("preview"));
    EXPECT_EQ(w.printers.jobs()[1].deviceName, QStringLiteral("Customer Reports"));
}

TEST_F(ReportTest, TheOrientationOptionTakesThePlaceOfTheDefinitions)
{
    addCustomer(w.main(), 5, QStringLiteral("Harbor Grocery"), 1);
    ReportControl r = control(QStringLiteral("c_list.rpt")); // a landscape definition
    r.setOrientation(QPageLayout::Portrait);
    EXPECT_EQ(r.prepare()->pageLayout().orientation(), QPageLayout::Portrait);
    // Clearing the option brings back the definition's own orientation. Each prepare() works from
    // the settings of that moment, so the portrait of the call before does not linger.
    r.setOrientation(std::nullopt);
    EXPECT_EQ(r.prepare()->pageLayout().orientation(), QPageLayout::Landscape);
}

// The same mistake has a different number depending on who made it: an unknown field in a
// definition's column is ItemNotFound, while one in the selection or sort field that the caller
// sets is ReportFormula.
TEST_F(ReportTest, FailuresCarryTheNumbersTheWindowsTestFor)
{
    w.touch(QStringLiteral("typo.rpt"),
            QStringLiteral("[Report]\nTable=Customer\nTitel=Oops\n[Column]\nField={Customer.C_Name}\n"));
    w.touch(QStringLiteral("nofield.rpt"),
            QStringLiteral("[Report]\nTable=Customer\n[Column]\nField={Customer.C_Nosuch}\n"));
    w.touch(QStringLiteral("notable.rpt"),
            QStringLiteral("[Report]\nTable=Nosuch\n[Column]\nField={Nosuch.x}\n"));
    // An empty formula or sort field counts as none given, so each row of the table has one fault
    // to report.
    struct Case {
        const char* file;
        const char* formula;
        const char* sort;
        int number;
    } cases[] = {
        {"nosuch.rpt", "", "", err::ReportFileMissing}, // not among the default definitions
        {"typo.rpt", "", "", err::ReportDefinition},
        {"nofield.rpt", "", "", err::ItemNotFound},
        {"notable.rpt", "", "", err::TableMissing},
        {"c_list.rpt", "{inventory.sequence} > 1", "", err::ReportFormula},
        {"c_list.rpt", "{customer.c_number} >= ", "", err::ReportFormula},
        {"c_list.rpt", "", "+{customer.c_nosuch}", err::ReportFormula},
    };
    for (const Case& c : cases) {
        ReportControl r = control(QString::fromUtf8(c.file));
        r.setSelectionFormula(QString::fromUtf8(c.formula));
        r.setSortField(0, QString::fromUtf8(c.sort));
        r.setDestination(Destination::Printer);
        r.setPrinterName(PrinterCatalog::pdfPrinterName());
        EXPECT_EQ(failure(r), c.number) << c.file << " " << c.formula << c.sort;
    }
    ReportControl typo = control(QStringLiteral("typo.rpt"));
    try {
        typo.run();
    } catch (const Error& e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("The report definition typo.rpt cannot be read. Line 3: unknown "
                                 "setting 'Titel' in [Report]."));
    }
    // A failed report must leave neither a PDF file nor a print job behind, though each case was
    // sent to the PDF printer.
    EXPECT_FALSE(QDir(pdfFolder()).exists() && !QDir(pdfFolder()).isEmpty());
    EXPECT_TRUE(w.printers.jobs().empty());
}

// The names are chosen so that the two orders differ. The definition sorts by number, which gives
// Alpha, Corner, Bay; the query sorts by name from the end of the alphabet, which gives Corner,
// Bay, Alpha. The query must win.
TEST_F(ReportTest, AnOwnQueryPrintsItsRowsInItsOrderWithItsBoundValues)
{
    w.touch(QStringLiteral("by_name.rpt"), QStringLiteral("[Report]\nTitle=By Name\nTable=Customer\n"
                                                          "Sort=+{Customer.C_Number}\n[Column]\nHeading=Name\n"
                                                          "Field={Customer.C_Name}\nWidth=20\n[Column]\n"
                                                          "Heading=Limit\nField={Customer.Credit_Limit}\n"
                                                          "Format=#,##0.00\nTotal=Sum\n"));
    addCustomer(w.main(), 1, QStringLiteral("Alpha Mart"), 3, false, 100);
    addCustomer(w.main(), 2, QStringLiteral("Corner Deli"), 3, false, 200);
    addCustomer(w.main(), 3, QStringLiteral("Bay Foods"), 3, false, 400);
    addCustomer(w.main(), 4, QStringLiteral("Dock Store"), 4, false, 800);
    ReportControl r = control(QStringLiteral("by_name.rpt"));
    // The bound value is given under its name with the colon. Salesperson 3 has the customers with
    // limits of 100, 200 and 400, whose sum is the 700.00 expected below; Dock Store with its 800
    // belongs to salesperson 4.
    r.setSqlQuery(QStringLiteral("SELECT C_Number, C_Name, Credit_Limit FROM Customer WHERE C_Salesman = :sls "
                                 "ORDER BY C_Name DESC"),
                  {{QStringLiteral(":sls"), 3}});
    QString text = toPdf(r);
    const qsizetype corner = text.indexOf(QStringLiteral("Corner Deli")), bay = text.indexOf(QStringLiteral("Bay Foods")),
                    alpha = text.indexOf(QStringLiteral("Alpha Mart"));
    // indexOf gives -1 for text that is not found. As the first position must be at least 0 and
    // the others must rise from it, this line also proves that all three names were printed.
    EXPECT_TRUE(corner >= 0 && corner < bay && bay < alpha) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Dock Store")));
    EXPECT_TRUE(text.contains(QStringLiteral("700.00")));

    // The selection formula keeps only the rows it selects, still in the query's order.
    r.setSelectionFormula(QStringLiteral("{Customer.Credit_Limit} >= 200"));
    text = toPdf(r, QStringLiteral("selected.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Corner Deli")) && text.contains(QStringLiteral("Bay Foods")));
    EXPECT_FALSE(text.contains(QStringLiteral("Alpha Mart")));
    EXPECT_LT(text.indexOf(QStringLiteral("Corner Deli")), text.indexOf(QStringLiteral("Bay Foods")));
}

TEST_F(ReportTest, ThePrinterAtAnIndexHandsItsDriverNameAndPort)
{
    w.printers.setAddress(QStringLiteral("Office Laser"), QStringLiteral("HP LaserJet 4"),
                          QStringLiteral("lpd://office/queue"));
    // Positions count from 0. A printer without an address of its own gives its name with empty
    // driver and port, and a position past the end of the list gives three empty strings instead
    // of an error.
    struct Case {
        int index;
        const char *driver, *name, *port;
    } cases[] = {
        {1, "HP LaserJet 4", "Office Laser", "lpd://office/queue"}, // the second printer of the list
        {0, "", "Front Counter", ""},
        {99, "", "", ""}, // none: the workstation's default printer
    };
    for (const Case& c : cases) {
        // A new control for each case, so that an empty value expected here cannot be hidden or
        // faked by what an earlier case set.
        ReportControl r = control(QStringLiteral("c_list.rpt"));
        common::setPrinterAt(r, *w.session, c.index);
        EXPECT_EQ(r.printerDriver(), QString::fromUtf8(c.driver)) << c.index;
        EXPECT_EQ(r.printerName(), QString::fromUtf8(c.name)) << c.index;
        EXPECT_EQ(r.printerPort(), QString::fromUtf8(c.port)) << c.index;
    }
}

TEST_F(ReportTest, AFailureReachesTheCallersOwnBoxWithItsNumber)
{
    ReportControl r = control(QStringLiteral("nosuch.rpt"));
    int number = 0;
    QString description;
    // This form of runReport hands the Error to the caller's function and returns false instead of
    // showing a message box; the empty message list at the end confirms that no box was shown
    // besides.
    EXPECT_FALSE(runReport(r, [&](const Error& e) {
        number = e.number();
        description = e.description();
    }));
    EXPECT_EQ(number, 20507);
    EXPECT_TRUE(description.contains(QStringLiteral("nosuch.rpt")));
    EXPECT_TRUE(w.ui.messages().empty());
}

// The same definition is read as UTF-8, as UTF-8 with a byte order mark, and as Windows-1252. In
// the last the accented letter is the single byte E9, which is not valid UTF-8 in this place, so
// the reader has to fall back to the other encoding. All three have lines ending in carriage
// return and line feed.
TEST_F(ReportTest, DefinitionsSavedByAnyEditorRead)
{
    addCustomer(w.main(), 1, QStringLiteral("Alpha"), 1);
    const QByteArray body = "[Report]\r\nTitle=Caf\xC3\xA9 Accounts\r\nTable=Customer\r\n[Column]\r\n"
                            "Field={Customer.C_Name}\r\n";
    const QByteArray cp1252 = QByteArray(body).replace("\xC3\xA9", "\xE9");
    for (const QByteArray& bytes : {body, QByteArray("\xEF\xBB\xBF") + body, cp1252}) {
        QFile f(w.dataFolder() + QStringLiteral("cafe.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ReportControl r = control(QStringLiteral("cafe.rpt"));
        EXPECT_EQ(r.prepare()->pageText(0).mid(1, 3),
                  (QStringList{QStringLiteral("Café Accounts"), QString(), QStringLiteral("Alpha")}));
    }
}

TEST_F(ReportTest, AHeaderLineShowsOnlyWhileItsConditionHolds)
{
    addCustomer(w.main(), 1, QStringLiteral("Alpha"), 1);
    // Each HeaderShow belongs to the Header line directly above it, so the two "To:" lines take
    // turns and "Always", which has no condition, prints in both cases.
    w.touch(QStringLiteral("billed.rpt"),
            QStringLiteral("[Report]\nTitle=T\nTable=Customer\nHeader=To: {@name}\nHeaderShow={@name} <> ''\n"
                           "Header=To: us\nHeaderShow={@name} = ''\nHeader=Always\n[Formulas]\nname=''\n"
                           "[Column]\nField={Customer.C_Name}\n"));
    ReportControl r = control(QStringLiteral("billed.rpt"));
    EXPECT_EQ(r.prepare()->pageText(0).mid(2, 2), (QStringList{QStringLiteral("To: us"), QStringLiteral("Always")}));
    r.setFormula(0, QStringLiteral("name='Bravo'"));
    EXPECT_EQ(r.prepare()->pageText(0).mid(2, 2),
              (QStringList{QStringLiteral("To: Bravo"), QStringLiteral("Always")}));

    // A condition stands under the line it is for, one to a line.
    for (const char* bad : {"Header=A\nHeaderShow=1 = 1\nHeaderShow=1 = 1\n", "HeaderShow=1 = 1\nHeader=A\n"}) {
        w.touch(QStringLiteral("bad.rpt"), QStringLiteral("[Report]\nTable=Customer\n") + QString::fromLatin1(bad) +
                                                QStringLiteral("[Column]\nField={Customer.C_Name}\n"));
        ReportControl b = control(QStringLiteral("bad.rpt"));
        EXPECT_EQ(failure(b), err::ReportDefinition) << bad;
    }
}

// The limits add up to 1,000, so 100, 300 and 600 print as 10.0%, 30.0% and 60.0%. A group's
// footer shows its part of the whole report as well: salesperson 2 has 900 of 1,000 and prints
// 90.0%, not 100%.
TEST_F(ReportTest, AShareColumnPrintsEachLinesPartOfTheReportTotal)
{
    auto& db = w.main();
    addCustomer(db, 1, QStringLiteral("Alpha"), 2, false, 300);
    addCustomer(db, 2, QStringLiteral("Bravo"), 1, false, 100);
    addCustomer(db, 3, QStringLiteral("Charlie"), 2, false, 600);
    w.touch(QStringLiteral("shares.rpt"),
            QString::fromUtf8(CreditReport) + QStringLiteral("\n[Column]\nHeading=Pct of Total\n"
                                                             "Field={Customer.Credit_Limit}\nTotal=Pct\n"));
    ReportControl r = control(QStringLiteral("shares.rpt"));
    EXPECT_EQ(r.prepare()->pageText(0).mid(2, 9),
              (QStringList{QStringLiteral("Name | Limit | Credit Limit | Pct of Total"),
                           QStringLiteral("Salesperson 1"), QStringLiteral("Bravo | 2 / 100.00 | $100.00 | 10.0%"),
                           QStringLiteral("Salesperson 1 total |  |  | $100.00 | 10.0%"),
                           QStringLiteral("Salesperson 2"), QStringLiteral("Alpha | 1 / 300.00 | $300.00 | 30.0%"),
                           QStringLiteral("Charlie | 3 / 600.00 | $600.00 | 60.0%"),
                           QStringLiteral("Salesperson 2 total |  |  | $900.00 | 90.0%"),
                           QStringLiteral("Report Total |  |  | $1,000.00 | 100.0%")}));

    // Nothing to share out: the column stays empty.
    db.execute(QStringLiteral("UPDATE Customer SET Credit_Limit = 0"));
    // With a total of 0 no share can be worked out, and the last cell is empty. Empty cells at the
    // end of a line are left off, so the line stops after $0.00. The control is used again, which
    // shows that prepare() reads the table anew. Position 10 is that of the report total in the
    // list above.
    EXPECT_EQ(r.prepare()->pageText(0).value(10), QStringLiteral("Report Total |  |  | $0.00"));
}

// Customers are entered with salespersons 2 and 1 taking turns, so the groups have to be put
// together by the report; within a group they follow the customer number. The totals are exact to
// the cent: 250.05 + 1,234,567.89 = 1,234,817.94, and with 1,000.30 for the other group
// 1,235,818.24 in all.
TEST_F(ReportTest, GroupsTotalsSortFieldsAndSummaries)
{
    auto& db = w.main();
    addCustomer(db, 1, QStringLiteral("Alpha"), 2, false, 1000.10);
    addCustomer(db, 2, QStringLiteral("Bravo"), 1, false, 250.05);
    addCustomer(db, 3, QStringLiteral("Charlie"), 2, false, 0.20);
    addCustomer(db, 4, QStringLiteral("Delta"), 1, false, 1234567.89);
    w.touch(QStringLiteral("c_credit.rpt"), QString::fromUtf8(CreditReport));

    ReportControl r = control(QStringLiteral("c_credit.rpt"));
    auto doc = r.prepare();
    EXPECT_EQ(
        doc->pageText(0).mid(2, 11),
        (QStringList{QStringLiteral("Name | Limit | Credit Limit"), QStringLiteral("Salesperson 1"),
                     QStringLiteral("Bravo | 2 / 250.05 | $250.05"),
                     QStringLiteral("Delta | 4 / 1,234,567.89 | $1,234,567.89"),
                     QStringLiteral("Salesperson 1 total |  |  | $1,234,817.94"),
                     QStringLiteral("Salesperson 2"), QStringLiteral("Alpha | 1 / 1,000.10 | $1,000.10"),
                     QStringLiteral("Charlie | 3 / 0.20 | $0.20"),
                     QStringLiteral("Salesperson 2 total |  |  | $1,000.30"),
                     QStringLiteral("Report Total |  |  | $1,235,818.24"), QStringLiteral("Customers: 4")}));

    // Summary: details left out by the report's own condition on a named formula.
    r.setFormula(0, QStringLiteral("summary=1"));
    doc = r.prepare();
    // The totals match those of the full report, since rows that are not printed still count
    // towards them.
    EXPECT_EQ(doc->pageText(0).mid(3, 4),
              (QStringList{QStringLiteral("Salesperson 1"),
                           QStringLiteral("Salesperson 1 total |  |  | $1,234,817.94"),
                           QStringLiteral("Salesperson 2"),
                           QStringLiteral("Salesperson 2 total |  |  | $1,000.30")}));

    // The caller's sort fields take the place of the report's own; groups still come first.
    ReportControl list = control(QStringLiteral("c_list.rpt"));
    // The minus sign asks for falling order, so customer 4 must stand above customer 1.
    list.setSortField(0, QStringLiteral("-{customer.c_number}"));
    doc = list.prepare();
    const QStringList lines = doc->pageText(0);
    EXPECT_LT(lines.indexOf(QRegularExpression(QStringLiteral("^4 \\| Delta.*"))),
              lines.indexOf(QRegularExpression(QStringLiteral("^1 \\| Alpha.*"))));
}

// A group of customers whose footer carries the total of their limits, with lines under it set in a
// column: a named formula, one the program left empty, a field of the group's last row.
const char* const FooterLinesReport = R"([Report]
Title=Limits
Table=Customer
Sort=+{Customer.C_Number}
Totals=No

[Formulas]
owed=''
bonus=12.5

[Group]
Field={Customer.C_Salesman}
Footer=Salesperson total

[Footer]
Label=Bonus
Column=credit limit
Value={@bonus}
Format=$#,##0.00

[Footer]
Label=Owed
Column=Credit Limit
Value={@owed}
Format=$#,##0.00

[Footer]
Label=Last
Column=Name
Value={Customer.C_Name}

[Group]
Field={Customer.C_Truck}
Header=Truck {Customer.C_Truck}
Totals=No

[Column]
Heading=Name
Field={Customer.C_Name}
Width=30

[Column]
Heading=Credit Limit
Field={Customer.Credit_Limit}
Width=12
Format=$#,##0.00
Total=Sum
)";

// Totals print only where the definition asks for them, and a footer line whose value comes out empty
// is left out; a footer line must name a column of the report.
TEST_F(ReportTest, FooterLinesStandInTheirColumnAndTotalsPrintOnlyWhereAsked)
{
    // Both customers belong to salesperson 2, which makes one group with the total 100.10 + 0.20 =
    // 100.30. The field in the footer line Last takes its value from the group's last row,
    // Charlie.
    addCustomer(w.main(), 1, QStringLiteral("Alpha"), 2, false, 100.10);
    addCustomer(w.main(), 3, QStringLiteral("Charlie"), 2, false, 0.20);
    w.touch(QStringLiteral("c_lines.rpt"), QString::fromUtf8(FooterLinesReport));
    ReportControl r = control(QStringLiteral("c_lines.rpt"));
    // A line lists its label and then its cells, so a blank cell stands for the Name column before
    // an amount under Credit Limit. The Bonus line names its column as "credit limit", so headings
    // are matched without regard to case. The truck groups and the report itself say Totals=No and
    // add no total lines.
    const QStringList body{QStringLiteral("Name | Credit Limit"),
                           QStringLiteral("Truck R2"),
                           QStringLiteral("Alpha | $100.10"),
                           QStringLiteral("Charlie | $0.20"),
                           QStringLiteral("Salesperson total |  | $100.30"),
                           QStringLiteral("Bonus |  | $12.50")};
    auto doc = r.prepare();
    QStringList lines = doc->pageText(0);
    lines.removeLast(); // the time of printing
    EXPECT_EQ(lines.mid(2), body + QStringList({QStringLiteral("Last | Charlie")}));

    r.setFormula(0, QStringLiteral("owed=3"));
    lines = r.prepare()->pageText(0);
    // Owed now has a value and takes its place between Bonus and Last, in the order of the
    // definition. Eight lines are compared, which leaves out the time of printing at the end.
    EXPECT_EQ(lines.mid(2, 8),
              body + QStringList({QStringLiteral("Owed |  | $3.00"), QStringLiteral("Last | Charlie")}));

    // The definition is replaced under the same name while the control lives on, so the error
    // below also shows that prepare() reads the file each time.
    w.touch(QStringLiteral("c_lines.rpt"),
            QString::fromUtf8(FooterLinesReport)
                .replace(QStringLiteral("Column=Name"), QStringLiteral("Column=Nmae")));
    try {
        r.prepare();
        ADD_FAILURE() << "a footer line in a column the report lacks was read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ReportDefinition);
        EXPECT_TRUE(e.description().contains(QStringLiteral("'Nmae'"))) << e.description().toStdString();
    }
}

TEST_F(ReportTest, LabelsFillSheetsAcrossThenDown)
{
    // Two digits keep the names apart: with "Store 3" a search would also find "Store 31".
    for (int n = 1; n <= 31; ++n)
        addCustomer(w.main(), n, QStringLiteral("Store %1").arg(n, 2, 10, QLatin1Char('0')), 1);
    w.touch(QStringLiteral("label(5160).rpt"), QString::fromUtf8(LabelReport));
    ReportControl r = control(QStringLiteral("label(5160).rpt"));
    auto doc = r.prepare();
    ASSERT_EQ(doc->pageCount(), 2);
    // For labels pageText() gives one entry for each label, with its lines joined by " / ", so a
    // full sheet counts 30 entries.
    EXPECT_EQ(doc->pageText(0).size(), 30);
    EXPECT_EQ(doc->pageText(1), QStringList{QStringLiteral("Store 31 / 31 Main St / Albany, NY  12207")});
    const QString text = toPdf(r);
    // The neighbours must follow one another in a row of the printed text, which shows that a
    // sheet is filled across before it is filled down.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Store 01\\s+Store 02\\s+Store 03"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Store 31")));
}

TEST_F(ReportTest, ALargeReportReportsProgressWhileItIsRead)
{
    auto& db = w.main();
    {
        // One transaction and one statement, bound again for each row, keep 100,001 inserts quick.
        // The block closes both before the report reads the table.
        db::Transaction tx(db);
        db::Statement add(
            db, QStringLiteral("INSERT INTO Customer (C_Number, C_Name, C_Inactive) VALUES (:n, :name, 0)"));
        for (int n = 1; n <= 100001; ++n) {
            add.bind(QStringLiteral(":n"), n)
                .bind(QStringLiteral(":name"), QStringLiteral("Customer %1").arg(n));
            add.exec();
        }
        tx.commit();
    }
    ReportControl r = control(QStringLiteral("c_list.rpt"));
    const auto doc = r.prepare();
    EXPECT_EQ(doc->rowCount(), 100001);
    EXPECT_GT(doc->pageCount(), 1000);
    // At 200 calls for 100,001 rows, progress is reported at least once in about 500 rows on
    // average.
    EXPECT_GE(w.ui.progressCalls(), 200);
}

// Keeps the rows in their printed order, so a comparison with the result also checks the sorting.
// The search tells capitals from small letters.
QStringList linesWith(const QStringList& rows, const QString& part)
{
    QStringList out;
    for (const QString& r : rows)
        if (r.contains(part)) out << r;
    return out;
}

TEST_F(ReportTest, ComputedFormulasSummedRowsRanksAndDistinctRows)
{
    auto& db = w.main();
    addCustomer(db, 1, QStringLiteral("Able Market"), 2, false, 500);
    addCustomer(db, 2, QStringLiteral("Baker Deli"), 3, false, 250);
    addCustomer(db, 3, QStringLiteral("Corner Store"), 2, false, 500);
    addCustomer(db, 4, QStringLiteral("Delta Mart"), 5, false, 100);
    addCustomer(db, 5, QStringLiteral("Eagle Gas"), 3, false, 300);
    // The definition holds a whole report, the formulas are set by the caller in slots 0 and up,
    // and the rows are the printed lines expected to contain "0.00".
    const struct {
        const char* what;
        const char* definition;
        QStringList formulas;
        // In the first case the caller's factor=3 replaces the 2 of the definition, so a limit of
        // 500 becomes 1,500 and the total is 4,950. Two customers share rank 1 and the next one
        // has rank 3. In the second, the ranks follow the sums per salesperson. In the third, the
        // two equal limits of salesperson 2 become one row, and the ranks begin again at 1 in each
        // group.
        QStringList rows;
    } cases[] = {
        {"computed from a field and a named formula, sorted by it in memory, ranked, totalled",
         "[Report]\nTable=Customer\nSort=-{@scaled}\nSort=+{Customer.C_Name}\n[Formulas]\nfactor=2\n"
         "[Computed]\nscaled={Customer.Credit_Limit} * {@factor}\nbig=IF({@scaled} >= 1000, {@scaled}, 0)\n"
         "[Column]\nHeading=Rank\nField={Rank}\n[Column]\nHeading=Name\nField={Customer.C_Name}\n"
         "[Column]\nHeading=Scaled\nField={@scaled}\nTotal=Sum\n[Column]\nHeading=Big\nField={@big}\n"
         "Total=Sum\n",
         {QStringLiteral("factor=3")},
         {"1 | Able Market | 1,500.00 | 1,500.00", "1 | Corner Store | 1,500.00 | 1,500.00",
          "3 | Eagle Gas | 900.00 | 0.00", "4 | Baker Deli | 750.00 | 0.00", "5 | Delta Mart | 300.00 | 0.00",
          "Report Total |  |  | 4,950.00 | 3,000.00"}},
        {"summed per salesperson, ranked by the sum, counted",
         "[Report]\nTable=Customer\nSort=-Sum({Customer.Credit_Limit})\n"
         "[Column]\nHeading=Rank\nField={Rank}\n[Column]\nHeading=Slsm\nField={Customer.C_Salesman}\n"
         "[Column]\nHeading=Customers\nField=Count({Customer.C_Number})\n"
         "[Column]\nHeading=Limits\nField=Sum({Customer.Credit_Limit})\nTotal=Sum\n",
         {},
         {"1 | 2 | 2 | 1,000.00", "2 | 3 | 2 | 550.00", "3 | 5 | 1 | 100.00",
          "Report Total |  |  |  | 1,650.00"}},
        {"distinct rows, groups ranked afresh",
         "[Report]\nTable=Customer\nDistinct=Yes\nSort=-{Customer.Credit_Limit}\n"
         "[Group]\nField={Customer.C_Salesman}\nHeader=Salesperson {Customer.C_Salesman}\n"
         "[Column]\nHeading=Rank\nField={Rank}\n[Column]\nHeading=Limit\nField={Customer.Credit_Limit}\n",
         {},
         {"1 | 500.00", "1 | 300.00", "2 | 250.00", "1 | 100.00"}},
    };
    for (const auto& c : cases) {
        w.touch(QStringLiteral("computed.rpt"), QString::fromUtf8(c.definition));
        ReportControl r = control(QStringLiteral("computed.rpt"));
        for (int i = 0; i < c.formulas.size(); ++i)
            r.setFormula(i, c.formulas[i]);
        const QStringList rows = test::printedLines(r);
        // Every line with an amount in these reports contains "0.00", while headings and group
        // headers do not, so the filter leaves the detail and total lines to compare.
        EXPECT_EQ(linesWith(rows, QStringLiteral("0.00")), c.rows)
            << c.what << "\n" << rows.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ReportTest, JoinConditionsTakeNamedFormulasAndBadComputedFormulasAreRefused)
{
    auto& db = w.main();
    addCustomer(db, 1, QStringLiteral("Able Market"), 2, false, 500);
    addCustomer(db, 2, QStringLiteral("Baker Deli"), 3, false, 250);
    // Customers without a contract price of at least the formula's amount.
    addItem(db, 1001, QStringLiteral("Cola Twelve Pack"), 10, 40, 5, 3);
    db.insert(QStringLiteral("Cust_Authorized"), db::Row{{QStringLiteral("C_Number"), 1},
                                                         {QStringLiteral("Item_Number"), 1001},
                                                         {QStringLiteral("Item_Price"), 5.25}});
    w.touch(QStringLiteral("nocontract.rpt"),
            QStringLiteral("[Report]\nTable=Customer\nJoin=Left Cust_Authorized On {Customer.C_Number} = "
                           "{Cust_Authorized.C_Number} And {Cust_Authorized.Item_Price} >= {@least}\n"
                           "Selection=isnull({Cust_Authorized.C_Number})\n[Formulas]\nleast=0\n"
                           "[Column]\nHeading=Name\nField={Customer.C_Name}\n"));
    // Able Market has a contract at 5.25. With least=5 the join finds it, isnull is false and the
    // customer is left out. With least=6 the join finds nothing and the customer is listed. Baker
    // Deli has no contract and is listed both times. The amount belongs in the join condition:
    // that way a price below it counts as no contract.
    for (const auto& [least, ableListed] : {std::pair{"least=5", false}, {"least=6", true}}) {
        ReportControl r = control(QStringLiteral("nocontract.rpt"));
        r.setFormula(0, QString::fromUtf8(least));
        const QString all = test::printedLines(r).join(QLatin1Char('\n'));
        EXPECT_EQ(all.contains(QStringLiteral("Able Market")), ableListed) << least << "\n" << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("Baker Deli"))) << least;
    }

    // Text that cannot be read as a formula, a name beginning with a digit and the use of
    // {PageNumber} are faults of the definition. A formula that reads well but refers to a name
    // defined further down, to an unknown name, or adds a number to a text is a ReportFormula
    // error. An unknown field keeps the number it has elsewhere, ItemNotFound.
    const struct {
        const char* computed;
        int number;
    } bad[] = {
        {"a={Customer.Credit_Limit} +", err::ReportDefinition},
        {"a={PageNumber} + 1", err::ReportDefinition},
        {"a={Customer.C_Name", err::ReportDefinition},
        {"1a=2", err::ReportDefinition},
        {"a={@later} + 1\nlater=2", err::ReportFormula},
        {"a={@nowhere} + 1", err::ReportFormula},
        {"a={@label} + 1", err::ReportFormula},
        {"a={Customer.NoSuchField} + 1", err::ItemNotFound},
    };
    for (const auto& b : bad) {
        w.touch(QStringLiteral("bad.rpt"),
                QStringLiteral("[Report]\nTable=Customer\n[Formulas]\nlabel='x'\n[Computed]\n%1\n"
                               "[Column]\nHeading=A\nField={@a}\n")
                    .arg(QString::fromUtf8(b.computed)));
        ReportControl r = control(QStringLiteral("bad.rpt"));
        EXPECT_EQ(failure(r), b.number) << b.computed;
    }
}

// A definition's row formulas stand for fields in the program's selection; the program's own named
// formula of the same name takes their place.
TEST_F(ReportTest, RowFormulasOfADefinitionAreTestedByTheSelection)
{
    addCustomer(w.main(), 1, QStringLiteral("Able Market"), 2, false, 500);
    addCustomer(w.main(), 2, QStringLiteral("Baker Deli"), 3, false, 250);
    w.touch(QStringLiteral("limits.rpt"), QStringLiteral("[Report]\nTable=Customer\n[Row Formulas]\n"
                                                         "limit={Customer.Credit_Limit}\n[Column]\n"
                                                         "Heading=Name\nField={Customer.C_Name}\n"));
    ReportControl r = control(QStringLiteral("limits.rpt"));
    // {@limit} stands for each row's own Credit_Limit here, so 500 is selected and 250 is not.
    r.setSelectionFormula(QStringLiteral("{@limit} >= 300"));
    QString all = test::printedLines(r).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Able Market")));
    EXPECT_FALSE(all.contains(QStringLiteral("Baker Deli")));
    // The test is now 400 >= 300 for every row, which lets in Baker Deli in spite of its limit of
    // 250.
    r.setFormula(0, QStringLiteral("limit=400")); // a constant: every customer or none
    all = test::printedLines(r).join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Baker Deli")));

    // Refused are a plain text in place of a row's value, a formula that is not closed, and the
    // same name given twice, since limit and LIMIT count as one.
    for (const char* bad : {"limit='x'", "limit=Year({Customer.C_Name", "limit={Customer.C_Name}\nLIMIT=1"}) {
        w.touch(QStringLiteral("bad.rpt"), QStringLiteral("[Report]\nTable=Customer\n[Row Formulas]\n%1\n"
                                                          "[Column]\nHeading=Name\nField={Customer.C_Name}\n")
                                               .arg(QString::fromUtf8(bad)));
        ReportControl b = control(QStringLiteral("bad.rpt"));
        EXPECT_EQ(failure(b), err::ReportDefinition) << bad;
    }
}

TEST(FormatValue, MasksOfTheOriginalPlatform)
{
    using db::FieldType;
    // The type matters as much as the value: without a mask a currency amount gets separators and
    // two decimals, a double prints as it is, and a date is shown as month, day and year. An empty
    // value prints as nothing whatever its type.
    const struct {
        QVariant value;
        FieldType type;
        // A second part after a semicolon is the mask for negative numbers, so -5 prints as (5)
        // without a minus sign. For Yes/No values a slash parts the two words, and "Inactive/"
        // prints nothing for No. In a date mask mm means minutes when it follows hh, while m by
        // itself before the day is the month.
        const char* format;
        // Rounding follows the decimal digits: 2.675 prints as 2.68 although the nearest double
        // lies slightly below it. An amount that rounds to zero loses its sign, so -0.004 prints
        // as 0.00.
        const char* shown;
    } cases[] = {
        {1234.5, FieldType::Currency, "", "1,234.50"},
        {-0.004, FieldType::Currency, "", "0.00"},
        {2.675, FieldType::Double, "0.00", "2.68"},
        {0.5, FieldType::Double, ".00", ".50"},
        {12.99, FieldType::Double, ".00", "12.99"},
        {1234567, FieldType::Long, "#,##0", "1,234,567"},
        {-42, FieldType::Long, "$#,##0.00", "-$42.00"},
        {0.125, FieldType::Double, "0.0%", "12.5%"},
        {3.1, FieldType::Double, "0.##", "3.1"},
        // A whole number under a mask of optional decimals prints without a point.
        {10.0, FieldType::Double, "0.##", "10"},
        {0.0, FieldType::Double, "0.##", "0"},
        {-20.0, FieldType::Double, "#,##0.##", "-20"},
        {1200.0, FieldType::Double, "", "1200"},
        {2.5, FieldType::Double, "", "2.5"},
        {-3.0, FieldType::Single, "", "-3"},
        {5.0, FieldType::Double, "0.##;(0.##)", "5"},
        {-5.0, FieldType::Double, "0.##;(0.##)", "(5)"},
        {7, FieldType::Long, "", "7"},
        {-1, FieldType::YesNo, "", "Yes"},
        {0, FieldType::YesNo, "Inactive/", ""},
        {QStringLiteral("2024-03-05 14:07:00"), FieldType::Date, "", "03/05/2024"},
        {QStringLiteral("2024-03-05"), FieldType::Date, "mmm d, yyyy", "Mar 5, 2024"},
        {QStringLiteral("2024-03-05 14:07:00"), FieldType::Date, "hh:nn", "14:07"},
        {QStringLiteral("2024-03-05 14:07:00"), FieldType::Date, "m/d/yy hh:mm", "3/5/24 14:07"},
        {QVariant(), FieldType::Currency, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, c.type, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
            << c.value.toString().toStdString() << " " << c.format;
}

TEST_F(ReportTest, TheLeftMarginInTwipsMovesTheReportOver)
{
    w.touch(QStringLiteral("names.rpt"), QStringLiteral("[Report]\nTable=Customer\n[Column]\nHeading=Name\n"
                                                        "Field={Customer.C_Name}\nWidth=20\n"));
    addCustomer(w.main(), 1, QStringLiteral("Alpha Mart"), 3, false, 100);
    // The first column of ink on a page drawn at 72 dots to the inch, one dot a point.
    const auto leftmostInk = [](const ReportDocument& doc) {
        // 612 x 792 dots are 8.5 x 11 inches at 72 to the inch, and 2835 dots to the metre is that
        // same density. A position in the image can therefore be compared directly with a margin
        // in points.
        QImage page(612, 792, QImage::Format_RGB32);
        page.setDotsPerMeterX(2835);
        page.setDotsPerMeterY(2835);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            doc.paintPage(painter, 0);
        }
        // Goes column by column from the left, so the first dark pixel found gives the smallest x.
        // A blank page gives -1, which is far enough from the expected margins to fail.
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0; y < page.height(); ++y)
                if (qGray(page.pixel(x, y)) < 128) return x;
        return -1;
    };
    ReportControl r = control(QStringLiteral("names.rpt"));
    EXPECT_FALSE(r.leftMargin());
    auto doc = r.prepare();
    EXPECT_EQ(doc->leftMargin(), 36);
    // Three dots of play allow for the space a letter keeps on its left and for pale pixels at its
    // edge.
    EXPECT_NEAR(leftmostInk(*doc), 36, 3);
    // A twip is a twentieth of a point, so 1440 twips are 72 points or one inch.
    r.setLeftMargin(1440);
    doc = r.prepare();
    EXPECT_EQ(doc->leftMargin(), 72);
    EXPECT_NEAR(leftmostInk(*doc), 72, 3);
    // Zero is a margin of its own and differs from none set, which gives the 36 points seen at
    // first.
    r.setLeftMargin(0);
    EXPECT_EQ(r.prepare()->leftMargin(), 0);
}

} // namespace
} // namespace kx::report
