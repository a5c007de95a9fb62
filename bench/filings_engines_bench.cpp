/*
 * Measures how long the state tobacco and cigarette filings take, and how many database round
 * trips they make, on SQLite and on a server. Two seeders fill a fresh data folder with a made-up
 * January 2024: a smaller one for Michigan and Tennessee through runFiling, and a fuller one with
 * vendors, orders and receipts for the other states through runStateFiling. Both runners seed
 * first, then start the clock and the trip counter, run the filing and report. The job gives back
 * its number of records, and zero is treated as a failure, so each benchmark maps an unfinished
 * filing to zero.
 */
#include "bench_server.h"
#include "data/catalogue.h"
#include "filings/alabama_report.h"
#include "filings/california_report.h"
#include "filings/florida/florida_codes.h"
#include "filings/florida/florida_data.h"
#include "filings/florida/florida_run.h"
#include "filings/massachusetts_files.h"
#include "filings/michigan/michigan_return.h"
#include "filings/nevada_report.h"
#include "filings/newyork/newyork_sales_file.h"
#include "filings/newyork/newyork_schedule_f.h"
#include "filings/oklahoma_report.h"
#include "filings/pact/iowa_pact.h"
#include "filings/pact/other_tax_export.h"
#include "filings/tennessee_report.h"
#include "instruction_count.h"
#include "round_trips.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

// The filings' reads on both engines (argument 0 SQLite, 1 the server of KX_TEST_SERVER), with their
// round trips: a month of 60,000 posted lines of 3,000 customers, ten lines an invoice. On a server at
// most 1.5 times the time on SQLite and at most one round trip for every 50 rows read or written.
namespace
{
// With ten lines an invoice, 60,000 lines make 6,000 invoices, two for each of the 3,000
// customers.
constexpr int kFiledCustomers = 3000;
constexpr int kFiledItems = 600;
constexpr int kFiledLines = 60000;

// Customers, cigarette items of the three pack sizes (a tenth prepaid), the month's lines (a return
// every eleventh) and each invoice's posted header.
void seedFilingMonth(kx::db::Database& db)
{
    // All four tables are committed together.
    kx::db::Transaction tx(db);
    std::vector<QVariantList> items;
    const int packs[] = {10, 20, 25};
    // The pack size follows i % 3: item 1 has 20, item 2 has 25 and item 3 has 10. The NACS codes
    // run from 100 to 106, so an invoice of ten consecutive items spreads over several of them.
    for (int i = 1; i <= kFiledItems; ++i)
        items.push_back({i, QStringLiteral("CIGARETTE %1").arg(i), 1, 200, packs[i % 3], i % 10 == 0 ? 1 : 0,
                         QStringLiteral("%1").arg(100 + i % 7)});
    // Values are matched to columns by position, so a change to one list has to be made in the
    // other.
    db.insertMany(QStringLiteral("Inventory"),
                  {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                   QStringLiteral("Sales_Category"), QStringLiteral("Cig_Sticks"), QStringLiteral("Cig_Pack"),
                   QStringLiteral("Vendor_ItemNumber"), QStringLiteral("NACS")},
                  items);
    std::vector<QVariantList> customers;
    // Every 25th customer is of class 002 and every 50th is in OH, so each out-of-state customer
    // is also of class 002.
    for (int c = 1; c <= kFiledCustomers; ++c)
        customers.push_back(
            {c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
             QStringLiteral("LANSING"), c % 50 == 0 ? QStringLiteral("OH") : QStringLiteral("MI"),
             QStringLiteral("48933-1234"), QStringLiteral("38-%1").arg(1000000 + c),
             c % 25 == 0 ? QStringLiteral("002") : QStringLiteral("003"), QStringLiteral("WHS")});
    db.insertMany(QStringLiteral("Customer"),
                  {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Address"),
                   QStringLiteral("C_City"), QStringLiteral("C_State"), QStringLiteral("C_Zip"),
                   QStringLiteral("C_SalesTaxNumber"), QStringLiteral("C_ClassOfTrade"),
                   QStringLiteral("C_Status")},
                  customers);
    const QDate first(2024, 1, 1);
    std::vector<QVariantList> lines, invoices;
    for (int n = 0; n < kFiledLines; ++n) {
        const int customer = 1 + (n / 10) % kFiledCustomers;
        const QString day = first.addDays((n / 10) % 31).toString(Qt::ISODate);
        lines.push_back({customer, 1 + n % kFiledItems, 100000 + n / 10, day, n % 11 == 0 ? -1.0 : 2.0, 4.5});
        // The header is added with the first line of each invoice. Its 90.0 is ten lines of 2 at
        // 4.5, a flat figure that does not take the returns off.
        if (n % 10 == 0) invoices.push_back({100000 + n / 10, customer, day, 90.0});
    }
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {QStringLiteral("C_Number"), QStringLiteral("Item_Number"),
                   QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                   QStringLiteral("Quantity_Shipped"), QStringLiteral("Price")},
                  lines);
    db.insertMany(QStringLiteral("Invoices_Updated"),
                  {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number"),
                   QStringLiteral("Invoice_Date"), QStringLiteral("Invoice_Total")},
                  invoices);
    tx.commit();
}

// Runs a filing that needs only the session, on a newly seeded folder for each iteration. Run must
// return the number of records written.
template <class Run> void runFiling(benchmark::State& s, Run run)
{
    // Returns before the loop when the engine asked for is not available.
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        kx::bench::EngineDataFolder data(s.range(0) != 0);
        // Seeding comes before the clock and the trip counter, so neither includes it.
        seedFilingMonth(data.session->mainDb());
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int written = kx::bench::countedRun([&] { return run(*data.session); });
        const double seconds = clock.nsecsElapsed() / 1e9;
        // A filing that found nothing would finish quickly and pass for a good time, so it is
        // marked as an error.
        if (written == 0) s.SkipWithError("nothing written");
        s.counters["records"] = written;
        // The posted lines are counted once, however often the filing reads them. With 1,000
        // records written that is 61,000 rows, which at one trip per 50 rows allows 1,220 round
        // trips.
        kx::bench::reportBatchJob(s, seconds, trips.count(), double(kFiledLines + written));
    }
}
} // namespace

// The Michigan return of the month: its cigarette schedules read the lines three times over.
static void BM_MichiganReturnEngines(benchmark::State& s)
{
    runFiling(s, [](kx::Session& session) {
        kx::filings::MichiganRunRequest request;
        // The dates span exactly the month that the seeder fills, so all 60,000 lines fall inside
        // the request.
        request.startText = QStringLiteral("01/01/2024");
        request.endText = QStringLiteral("01/31/2024");
        request.reportingCode = QStringLiteral("MI 5.");
        request.filerFein = QStringLiteral("381234567");
        return kx::filings::runMichiganReturn(session, request).records;
    });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_MichiganReturnEngines);
KX_SQLITE_INSTRUCTIONS(BM_MichiganReturnEngines);

// The Tennessee file of the month: a line per customer, invoice and NACS code, with each invoice's total.
static void BM_TennesseeFileEngines(benchmark::State& s)
{
    runFiling(s, [](kx::Session& session) {
        // The set-up is filled in by hand and not loaded from the database, so no set-up rows need
        // seeding.
        kx::filings::pact::TennesseeSetup setup;
        setup.D_W_ID = QStringLiteral("123456");
        setup.accountSet = true;
        const kx::filings::pact::TennesseeRequest request{QStringLiteral("01/01/2024"),
                                                          QStringLiteral("01/31/2024")};
        return kx::filings::pact::processTN(session, setup, request, {}).records;
    });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_TennesseeFileEngines);

// The other state filings on both engines, over a month of a distributor of 3,000 customers and
// 20,000 items: 60,000 posted lines on 6,000 invoices (ten lines an invoice, a return every eleventh),
// every line of a tobacco item, and 10,000 receipts on 500 posted purchase orders of 50 vendors.
namespace
{
constexpr int kMonthCustomers = 3000;
constexpr int kMonthItems = 20000;
constexpr int kMonthLines = 60000;
// 10,000 receipts over 500 orders make 20 receipts for each order.
constexpr int kMonthReceipts = 10000;
constexpr int kMonthOrders = 500;

// Items: four in five cigarettes (category 1, cartons of ten packs of 20 or 25), the rest smoking
// tobacco (category 4, other-tobacco level 3, in ounces). Customers of `state`, five state tax codes
// and two classes of trade; the lines' invoices posted with their totals.
void seedStateMonth(kx::db::Database& db, const QString& state)
{
    kx::db::Transaction tx(db);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= kMonthItems; ++i) {
        // Items whose number divides by 5 are tobacco: 4,000 of the 20,000. The posted lines below
        // repeat this test to choose their category, so the two must change together.
        const bool cigarette = i % 5 != 0;
        // Item 12, for example, is a cigarette of price class 13 with brand family "ID=1012
        // BRAND", packs of 25, manufacturer 912, UPC 012345000012 and NACS 105. Only every third
        // item has a brand family; the others get a null string.
        rows.push_back({i, QStringLiteral("ITEM %1").arg(i), cigarette ? 1 : 4, cigarette ? 0 : 3, 1 + i % 20,
                        i % 3 == 0
                            ? QStringLiteral("ID=%1 BRAND").arg(1000 + i % 900, 4, 10, QLatin1Char('0'))
                            : QString(),
                        10, cigarette ? 0.0 : 1.2, cigarette ? 200 : 0, i % 4 == 0 ? 25 : 20, 900 + i % 20,
                        QStringLiteral("0%1").arg(12345000000LL + i), QStringLiteral("%1").arg(100 + i % 7)});
    }
    db.insertMany(QStringLiteral("Inventory"),
                  {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                   QStringLiteral("Sales_Category"), QStringLiteral("I_Field02"),
                   QStringLiteral("Price_Class"), QStringLiteral("Brand_Family"), QStringLiteral("Pack"),
                   QStringLiteral("UnitOunces"), QStringLiteral("Cig_Sticks"), QStringLiteral("Cig_Pack"),
                   QStringLiteral("Manufacturer"), QStringLiteral("UPC_Number"), QStringLiteral("NACS")},
                  rows);
    // The same vector is reused for each table and must be emptied first, as the rows of the next
    // table have other columns.
    rows.clear();
    // The sales tax code is 1 + c % 5, so the customers share codes 1 to 5 evenly. The posted
    // lines derive their state code from the customer by the same formula.
    for (int c = 1; c <= kMonthCustomers; ++c)
        rows.push_back({c, QStringLiteral("STORE %1").arg(c), QStringLiteral("%1 MAIN ST").arg(c),
                        QStringLiteral("CAPITAL CITY"), state, QStringLiteral("%1").arg(10000 + c),
                        QStringLiteral("ST%1").arg(c), 1 + c % 5, QStringLiteral("CL%1").arg(c),
                        c % 25 == 0 ? QStringLiteral("002") : QStringLiteral("001"),
                        QStringLiteral("%1").arg(880000000 + c)});
    db.insertMany(QStringLiteral("Customer"),
                  {QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_Address"),
                   QStringLiteral("C_City"), QStringLiteral("C_State"), QStringLiteral("C_Zip"),
                   QStringLiteral("C_SalesTaxNumber"), QStringLiteral("C_SalesTaxCode"),
                   QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("C_ClassOfTrade"),
                   QStringLiteral("C_FEIN")},
                  rows);
    const QDate first(2024, 1, 1);
    std::vector<QVariantList> invoices;
    rows.clear();
    for (int n = 0; n < kMonthLines; ++n) {
        const int invoice = n / 10;
        const int customer = 1 + invoice % kMonthCustomers;
        const int item = 1 + (n * 7919) % kMonthItems;
        const bool cigarette = item % 5 != 0;
        // Invoices 0 to 30 take the days of January in turn, and invoice 31 starts again on the
        // 1st.
        const QString day = first.addDays(invoice % 31).toString(Qt::ISODate);
        // Every eleventh line has quantity -1 and every ninth carries the delivery code U,
        // independently of each other. Tax_Info comes to 605000010 on a cigarette line and
        // 305000010 on a tobacco line, both within the range of an int.
        rows.push_back({customer, item, 100000 + invoice, day, n % 11 == 0 ? -1.0 : 2.0, 45.5,
                        n % 9 == 0 ? QStringLiteral("U") : QString(), cigarette ? 1 : 4, 1 + customer % 5,
                        (cigarette ? 6 : 3) * 100000000 + 5000010, 0.25});
        // 910.0 is ten lines of 2 at 45.5, again without taking off the returns; each invoice also
        // carries an other charge of 1.5.
        if (n % 10 == 0) invoices.push_back({100000 + invoice, customer, day, 910.0, 1.5});
    }
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {QStringLiteral("C_Number"), QStringLiteral("Item_Number"),
                   QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                   QStringLiteral("Quantity_Shipped"), QStringLiteral("Price"),
                   QStringLiteral("Delivery_Code"), QStringLiteral("Sales_Cat"),
                   QStringLiteral("OTP_State_Code"), QStringLiteral("Tax_Info"), QStringLiteral("Tax_State")},
                  rows);
    db.insertMany(QStringLiteral("Invoices_Updated"),
                  {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number"),
                   QStringLiteral("Invoice_Date"), QStringLiteral("Invoice_Total"),
                   QStringLiteral("Other_Charge")},
                  invoices);
    rows.clear();
    // These 50 vendors are the ones the purchase orders below refer to, so they have addresses,
    // phone numbers and tax codes.
    for (int v = 1; v <= 50; ++v)
        rows.push_back({v, QStringLiteral("VENDOR %1").arg(v), QStringLiteral("1 DEPOT RD"),
                        QStringLiteral("SUPPLY TOWN"), state, QStringLiteral("5%1").arg(1000 + v),
                        QStringLiteral("(515)5550%1").arg(100 + v), v % 7, 1 + v % 5});
    // Numbers 900 to 919 are the values the items carry as Manufacturer (900 + i % 20), so each
    // item's maker has a vendor row. They have only a name.
    for (int v = 900; v < 920; ++v)
        rows.push_back({v, QStringLiteral("MAKER %1").arg(v), QString(), QString(), QString(), QString(),
                        QString(), 0, 0});
    db.insertMany(QStringLiteral("Vendor"),
                  {QStringLiteral("Primary_Vendor"), QStringLiteral("V_Description"),
                   QStringLiteral("V_Addr1"), QStringLiteral("V_City"), QStringLiteral("V_State"),
                   QStringLiteral("V_Zip"), QStringLiteral("V_Phone"), QStringLiteral("Vendor_Group"),
                   QStringLiteral("StateTax_Code")},
                  rows);
    rows.clear();
    // Vendor 1 + po % 50 gives each of the 50 vendors ten orders. Order 50, for example, belongs
    // to vendor 1 and is posted on 20 January.
    for (int po = 1; po <= kMonthOrders; ++po)
        rows.push_back({po, 1 + po % 50, first.addDays(po % 31), QStringLiteral("INV%1").arg(po),
                        first.addDays(po % 31)});
    db.insertMany(QStringLiteral("PO_Header_Updated"),
                  {QStringLiteral("PO_Number"), QStringLiteral("Primary_Vendor"),
                   QStringLiteral("Posting_Date"), QStringLiteral("Invoice_Number"),
                   QStringLiteral("Invoice_Date")},
                  rows);
    rows.clear();
    for (int r = 0; r < kMonthReceipts; ++r) {
        // Receipts 0 to 19 belong to order 1 and receipt 9999 to order 500. The date received uses
        // the order's own formula, so it equals the posting date.
        const int po = 1 + r / (kMonthReceipts / kMonthOrders);
        // The item walk visits 10,000 different items, half of those seeded. Every seventh receipt
        // adds 3 broken units to its 5 whole ones.
        rows.push_back({po, 1 + (r * 7919) % kMonthItems, first.addDays(po % 31), 5.0, r % 7 == 0 ? 3.0 : 0.0,
                        QStringLiteral("P")});
    }
    db.insertMany(QStringLiteral("Receiving_Updated"),
                  {QStringLiteral("PO_Number"), QStringLiteral("Item_Number"),
                   QStringLiteral("Date_Received"), QStringLiteral("Units_Received"),
                   QStringLiteral("BrokenUnitsRecd"), QStringLiteral("Receiving_Code")},
                  rows);
    tx.commit();
}

// Adds one set-up element under the given family number. ID is not unique here: the elements of a
// family share it and are told apart by their description. The values are bound, so they may
// contain any characters.
void addElement(kx::db::Database& db, int family, const QString& description, const QString& value)
{
    db.execute(QStringLiteral("INSERT INTO Distributor_Other (ID, Title, Description, Value) "
                              "VALUES (:id, 'T', :d, :v)"),
               {{QStringLiteral(":id"), family},
                {QStringLiteral(":d"), description},
                {QStringLiteral(":v"), value}});
}

// Deletes before inserting, so the code ends up with exactly one row whether or not the new
// database already had one.
void setTaxRate(kx::db::Database& db, int code, const QString& description)
{
    db.execute(QStringLiteral("DELETE FROM TaxRates WHERE TaxCode = :c"), {{QStringLiteral(":c"), code}});
    db.insert(QStringLiteral("TaxRates"),
              {{QStringLiteral("TaxCode"), code}, {QStringLiteral("TaxDescription"), description}});
}

// A filing's run of the month: set-up (untimed) takes the data folder and the session, and the server
// then samples the tables as it has a site's; the run gives the records written. The rows counted are the
// month's lines (and receipts, when the filing reads them) and the records written.
template <class Setup, class Run>
void runStateFiling(benchmark::State& s, const QString& state, bool readsReceipts, Setup setup, Run run)
{
    if (!kx::bench::EngineDataFolder::engineReady(s)) return;
    for (auto _ : s) {
        // Declared before the data folder, which is given its address, so that it is destroyed
        // after it.
        kx::bench::YesInteraction yes;
        kx::bench::EngineDataFolder data(s.range(0) != 0, &yes);
        seedStateMonth(data.session->mainDb(), state);
        setup(data);
        // Comes after the filing's own set-up, so the sample also sees the rows added there, and
        // before the clock starts.
        data.sampleTables();
        QElapsedTimer clock;
        clock.start();
        const kx::bench::CountedRoundTrips trips;
        const int written = kx::bench::countedRun([&] { return run(data); });
        const double seconds = clock.nsecsElapsed() / 1e9;
        // Catches a failed filing as well as an empty one, because the jobs below return zero for
        // both.
        if (written <= 0) s.SkipWithError("nothing written");
        s.counters["records"] = written;
        // A filing that reads receipts is credited with 70,000 rows plus its records, any other
        // with 60,000 plus its records. A wrong readsReceipts would therefore shift the round
        // trips allowed.
        kx::bench::reportBatchJob(s, seconds, trips.count(),
                                  double(kMonthLines + (readsReceipts ? kMonthReceipts : 0) + written));
    }
}

// Counts newline characters, so a last line without one is not counted. A file that cannot be
// opened gives 0, which the runner reports as nothing written. The whole file is read into memory.
int linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(f.readAll().count('\n'));
}

// Any end other than Written becomes 0, even if some records were counted, so a filing that
// stopped early is not timed as a success.
int recordsOf(const kx::filings::pact::RunOutcome& outcome)
{
    return outcome.end == kx::filings::pact::RunEnd::Written ? outcome.records : 0;
}

constexpr auto kNothing = [](kx::bench::EngineDataFolder&) {};
} // namespace

// The Massachusetts line-item and customer files of the month (each line with its invoice's totals).
static void BM_MassachusettsFilesEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("MA"), false,
        [](kx::bench::EngineDataFolder& data) {
            // The option row is added to the main database during set-up, before the timed run.
            data.session->mainDb().insert(QStringLiteral("Options_Other"),
                                          {{QStringLiteral("ID_Number"), 100},
                                           {QStringLiteral("Option_Value"), QStringLiteral("MA 1.4.")}});
        },
        [](kx::bench::EngineDataFolder& data) {
            const kx::filings::MassachusettsRequest request{QStringLiteral("01/01/2024"),
                                                            QStringLiteral("01/31/2024"), data.folder,
                                                            QStringLiteral("MA")};
            const auto out = kx::filings::runMassachusettsFiles(*data.session, request);
            // Counts the lines of the two files on disk, so reading them back is part of the timed
            // job.
            return out.written ? linesOf(out.lineItems) + linesOf(out.customers) : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_MassachusettsFilesEngines);
KX_SQLITE_INSTRUCTIONS(BM_MassachusettsFilesEngines);

// The Florida tobacco sales file: the month totalled by customer and product code, the work table
// rebuilt.
static void BM_FloridaFileEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("FL"), false,
        [](kx::bench::EngineDataFolder& data) {
            const QString florida = data.folder + kx::filings::floridaFileName();
            // Only the Florida side database is created, from its description in the catalogue,
            // found by file name.
            for (const kx::data::SideDatabase& side : kx::app::catalogue().sides)
                if (side.fileName == kx::filings::floridaFileName())
                    kx::data::createSideDatabase(side, florida);
            // This handle goes at the end of the set-up, before the report opens the same path.
            auto fl = kx::db::Database::open(florida);
            // The two mappings name sales categories 1 and 4, which are the only ones the seeded
            // items have.
            kx::filings::addFloridaMapping(*fl, 1, kx::filings::FloridaMapping::SalesCategory, 1);
            kx::filings::addFloridaMapping(*fl, 3, kx::filings::FloridaMapping::SalesCategory, 4);
        },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::FloridaRequest request;
            request.startText = QStringLiteral("01/01/2024");
            request.endText = QStringLiteral("01/31/2024");
            request.fein = QStringLiteral("123456789");
            request.license = QStringLiteral("ABC123");
            request.prefix = QStringLiteral("BENCH");
            request.folder = data.folder;
            const auto out = kx::filings::runFloridaReport(
                *data.session, data.folder + kx::filings::floridaFileName(), request, {});
            // The added 1 makes a written file count as at least one record even when both counts
            // are zero.
            return out.written ? out.count81 + out.count82 + 1 : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_FloridaFileEngines);

// The New York cigarette sales file (Jenkins Act layout): a line per customer and month.
static void BM_NewYorkSalesFileEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("NY"), false,
        [](kx::bench::EngineDataFolder& data) {
            // These settings are changed on the open session, so they must be in place before the
            // run reads them.
            kx::Settings& settings = data.session->settings;
            settings.specialReportingCode = QStringLiteral("JA<77>1.4.");
            settings.specialReportPath = data.folder;
            settings.distributorName = QStringLiteral("ACME DISTRIBUTORS");
        },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::NySalesFileRequest request;
            request.window = kx::filings::NySalesWindow::Jenkins;
            request.startText = QStringLiteral("01/01/2024");
            request.endText = QStringLiteral("01/31/2024");
            request.prefix = QStringLiteral("ACME");
            const auto out =
                kx::filings::createNySalesFile(*data.session, request, data.session->interaction());
            return out.written ? out.lines : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_NewYorkSalesFileEngines);

// The New York City Schedule F: a line per customer with its cigarettes of the month.
static void BM_ScheduleFEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("NY"), false,
        [](kx::bench::EngineDataFolder& data) { data.session->settings.specialReportPath = data.folder; },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::ScheduleFRequest request;
            // The start and end texts and the from and to texts are given the same month.
            request.startText = request.fromText = QStringLiteral("01/01/2024");
            request.endText = request.toText = QStringLiteral("01/31/2024");
            request.period = 1;
            request.periodText = QStringLiteral("January");
            request.yearText = QStringLiteral("2024");
            // The elements are numbered from 1, so index 0 is left as it was constructed. All ten
            // are marked as coming from a row.
            for (std::size_t n = 1; n <= 10; ++n) {
                request.info.element[n] = QStringLiteral("ELEMENT %1").arg(n);
                request.info.fromRow[n] = true;
            }
            const auto out =
                kx::filings::createScheduleF(*data.session, request, data.session->interaction());
            // The result is the number of customers, matching the one line that each of them gets.
            return out.written ? out.customers : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_ScheduleFEngines);

// The Iowa PACT detail and header files of the cigarette return: the month's sales and receipts, each
// with its customer, or its order and vendor.
static void BM_IowaPactFilesEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("IA"), true,
        [](kx::bench::EngineDataFolder& data) {
            data.session->settings.specialReportingCode = QStringLiteral("IA:4.");
            data.session->settings.distributorName = QStringLiteral("ACME WHOLESALE CO");
        },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::pact::IowaRunState run;
            // The same run state is filled here with the tax names and then passed to the file's
            // creation, so this load must come first. It is part of the timed work.
            kx::filings::pact::loadOtherTaxNames(data.session->mainDb(), run);
            kx::filings::pact::IowaRequest request;
            request.startText = QStringLiteral("01/01/2024");
            request.endText = QStringLiteral("01/31/2024");
            request.returnEntry = 1;
            request.prefix = QStringLiteral("ACME");
            request.folder = data.folder;
            // A fixed day keeps the request the same whatever day the benchmark is run.
            request.today = QDate(2024, 2, 15);
            const auto out = kx::filings::pact::createIowaFile(*data.session, run, request);
            // The count of details is kept in the run state and not in the outcome; the header
            // file is not counted.
            return out.end == kx::filings::pact::RunEnd::Written ? run.detailCount : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_IowaPactFilesEngines);

// The California cigarette file: the month's receipts (with their orders and vendors) and sales to
// California retailers.
static void BM_CaliforniaFileEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("CA"), true,
        [](kx::bench::EngineDataFolder& data) {
            data.session->settings.specialReportPath = data.folder;
            // The elements must be in the table before the run, because californiaSetup reads them
            // back at the start of the timed part.
            addElement(data.session->mainDb(), kx::filings::pact::kCaliforniaFamily,
                       QStringLiteral("01. Name"), QStringLiteral("ACME"));
            addElement(data.session->mainDb(), kx::filings::pact::kCaliforniaFamily,
                       QStringLiteral("11. Account Number"), QStringLiteral("1234567"));
        },
        [](kx::bench::EngineDataFolder& data) {
            const auto setup =
                kx::filings::pact::californiaSetup(data.session->mainDb(), QStringLiteral("CA 3."));
            return recordsOf(kx::filings::pact::processCA(
                *data.session, setup, {QStringLiteral("01/01/2024"), QStringLiteral("01/31/2024")}));
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_CaliforniaFileEngines);

// The Nevada CT-04 (sales of the listed tax codes) and CT-05 (receipts) files.
static void BM_NevadaFilesEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("NV"), true,
        [](kx::bench::EngineDataFolder& data) {
            kx::db::Database& db = data.session->mainDb();
            data.session->settings.specialReportPath = data.folder;
            using kx::filings::pact::kNevadaFamily;
            addElement(db, kNevadaFamily, QStringLiteral("01. TID"), QStringLiteral("T123"));
            addElement(db, kNevadaFamily, QStringLiteral("02. LOC"), QStringLiteral("002"));
            addElement(db, kNevadaFamily, QStringLiteral("03. FEIN"), QStringLiteral("881234567"));
            // Code 5 gets a tax rate below but is not in this list, so the customers with c % 5 =
            // 4, a fifth of them, carry a code that is not listed.
            addElement(db, kNevadaFamily, QStringLiteral("04. TAX CODES to Report"),
                       QStringLiteral("1.2.3.4"));
            // Codes 1 to 5 are the ones the customers carry. Odd codes get a description ending in
            // YN and even ones in NY, so both forms occur.
            for (int code = 1; code <= 5; ++code)
                setTaxRate(
                    db, code,
                    QStringLiteral("NEVADA %1").arg(code % 2 ? QStringLiteral("YN") : QStringLiteral("NY")));
        },
        [](kx::bench::EngineDataFolder& data) {
            // One state object serves both reports, which run one after the other in the same
            // timed job.
            kx::filings::pact::NevadaState state;
            bool missing = false;
            const kx::filings::pact::Period january{QDate(2024, 1, 1), QDate(2024, 1, 31)};
            const int sales = recordsOf(kx::filings::pact::goNevada(
                *data.session, state, kx::filings::pact::NevadaReport::CT04, january, missing));
            const int receipts = recordsOf(kx::filings::pact::goNevada(
                *data.session, state, kx::filings::pact::NevadaReport::CT05, january, missing));
            // If either report wrote nothing the whole job counts as zero, so the records of one
            // cannot hide the failure of the other.
            return sales && receipts ? sales + receipts : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_NevadaFilesEngines);

// The Oklahoma tobacco file: a line for each posted line of cigarettes and of the smoking tobacco its
// elements name.
static void BM_OklahomaFileEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("OK"), false,
        [](kx::bench::EngineDataFolder& data) {
            data.session->settings.specialReportPath = data.folder;
            // Inserted directly and not through addElement, which would give it the title T
            // instead of the Oklahoma one. The 4 in the value is the sales category of the seeded
            // tobacco items.
            data.session->mainDb().execute(QStringLiteral(
                "INSERT INTO Distributor_Other (ID, Title, Description, Value) "
                "VALUES (9, 'OKLAHOMA Tobacco Reporting', '04. SMOKING TOBACCO (3) ID', 'SC=4')"));
        },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::pact::OklahomaState state;
            return recordsOf(
                kx::filings::pact::goOklahoma(*data.session, state, {QDate(2024, 1, 1), QDate(2024, 1, 31)}));
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_OklahomaFileEngines);

// The Alabama sales, cigarette receipts (in Detail Mode) and Schedule D files.
static void BM_AlabamaFilesEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("AL"), true,
        [](kx::bench::EngineDataFolder& data) {
            kx::db::Database& db = data.session->mainDb();
            data.session->settings.specialReportPath = data.folder;
            // Clears every rate first, so that the five Alabama codes are the only ones in the
            // table.
            db.execute(QStringLiteral("DELETE FROM TaxRates"));
            for (int code = 1; code <= 5; ++code)
                setTaxRate(db, code, QStringLiteral("ALABAMA %1").arg(code));
        },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::pact::AlabamaRequest request;
            request.period = {QDate(2024, 1, 1), QDate(2024, 1, 31)};
            // These are the five codes that the seeded customers carry, so no customer is left out
            // by code.
            request.taxCodes = {1, 2, 3, 4, 5};
            request.ryoSelection = kx::filings::pact::loadSelectionsAL(data.session->mainDb());
            request.detailMode = true;
            int written = 0;
            // The three reports share one request and are timed as a single job.
            for (const auto report :
                 {kx::filings::pact::AlabamaReport::Sales, kx::filings::pact::AlabamaReport::Receipts,
                  kx::filings::pact::AlabamaReport::ScheduleD}) {
                const int records = recordsOf(kx::filings::pact::goAlabama(*data.session, report, request));
                // Stops at the first report without records and returns zero for the whole job,
                // whatever the earlier ones wrote.
                if (records == 0) return 0;
                written += records;
            }
            return written;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_AlabamaFilesEngines);

// The other-tax export in its Tennessee PACT Act form, every level.
static void BM_OtherTaxExportEngines(benchmark::State& s)
{
    runStateFiling(
        s, QStringLiteral("TN"), false,
        [](kx::bench::EngineDataFolder& data) {
            // Only the first entry names std::pair; it fixes the element type as a pair of C
            // strings, and the braces after it convert to that. This is why the texts are turned
            // into QString inside the loop.
            for (const auto& [description, value] : {std::pair{"03. Tax PD - Tax CD Exceptions", "3."},
                                                     {"05. RYO Identifier", "SC=2.PC=7."},
                                                     {"06. SMOKELESS Identifier", "SC=3.OT=4."},
                                                     {"07. TAX CODES to Report", "5."}})
                addElement(data.session->mainDb(), 5, QString::fromLatin1(description),
                           QString::fromLatin1(value));
        },
        [](kx::bench::EngineDataFolder& data) {
            kx::filings::OtherTaxExportRequest request;
            request.format = QStringLiteral("03");
            request.levels = {1, 2, 3, 4, 5, 6};
            request.fromText = QStringLiteral("01/01/2024");
            request.toText = QStringLiteral("01/31/2024");
            const QString out = data.folder + QStringLiteral("tn_pact.txt");
            // The callback supplies the output path. It returns a fixed name in the data folder,
            // so the export needs nobody to choose a file.
            const auto outcome =
                kx::filings::createExcelFile(*data.session, request, data.session->interaction(),
                                             [&] { return std::optional<QString>(out); });
            return outcome.written ? outcome.lines : 0;
        });
}
KX_BENCHMARK_ON_BOTH_ENGINES(BM_OtherTaxExportEngines);
