/*
 * Times three picking jobs on a fresh data folder: the route pick lists, the ePick export and the
 * section labels. A PickData is built while the clock is paused, the job's inputs are made ready,
 * and the clock runs again just before the job. Each benchmark then compares the job's own counts
 * with the number of orders filled in, so a run that did less work fails instead of looking fast.
 * The filling and the checks depend on each other: route 12, the 25 lines an order and the item
 * numbers from 101 are used on both sides.
 */
#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "orders/order_context.h"
#include "orders/order_repository.h"
#include "picking/epick_export.h"
#include "picking/picklist_printer.h"
#include "picking/section_labels.h"
#include "platform/files.h"
#include "platform/print/printers.h"
#include "platform/print/text_document.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// A main database of the catalogue with `orders` orders of 25 lines each on route 12, none pick-listed.
struct PickData {
    QTemporaryDir dir;
    kx::bench::QuietInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Warehouse")}, QStringLiteral("Warehouse")};
    // Declared after dir, ui and printers, so it is destroyed before them: the session is gone
    // before the temporary folder holding its database is removed.
    std::unique_ptr<kx::Session> session;
    kx::orders::OrderContext context;

    explicit PickData(int orders)
    {
        const QString folder = dir.path() + QLatin1Char('/');
        kx::bench::makeNewDataFolder(folder);
        // The constructor gets the folder, and the paths in the settings are then filled in by
        // hand. All of them are set before the first mainDb() call below.
        session = std::make_unique<kx::Session>(folder, ui, printers);
        session->settings.dataFolder = folder;
        session->settings.mainDbPath = folder + QStringLiteral("Kestrix.mdb");
        session->settings.taxRightPath = folder + QStringLiteral("stamps/");
        QDir().mkpath(session->settings.taxRightPath);
        auto& db = session->mainDb();
        // One transaction covers the customer, the orders and their lines. For 300 orders that is
        // 7,500 line inserts, which would otherwise each be a commit of their own.
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Customer"),
                  {{QStringLiteral("C_Number"), 120}, {QStringLiteral("C_Name"), QStringLiteral("SHOP")}});
        // Order numbers run from 1 without gaps, and the benchmarks below rely on it when they
        // loop from 1 to the number of orders. The stop equals the order number, so no two orders
        // share one.
        for (int o = 1; o <= orders; ++o) {
            kx::orders::OrderHeader h;
            h.Order_Number = o;
            h.C_Number = 120;
            h.C_Truck = QStringLiteral("12");
            h.C_Stop = o;
            kx::orders::OrderRepository(db).create(h);
            for (int i = 1; i <= 25; ++i)
                db.insert(QStringLiteral("Order_Detail"),
                          {{QStringLiteral("Order_Number"), o},
                           {QStringLiteral("Line_Number"), i},
                           {QStringLiteral("Item_Number"), 100 + i},
                           {QStringLiteral("Sales_Category"), 1 + i % 12},
                           {QStringLiteral("Section"), QString::number(i % 4)},
                           {QStringLiteral("Location"), i},
                           {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                           {QStringLiteral("Quantity_Ordered"), 3},
                           {QStringLiteral("Quantity_Shipped"), 3}});
        }
        tx.commit();
    }
};

// "&Print Picklist(s)" for a route of 300 orders of 25 lines: each order held, its totals and tax-stamping
// file written, its text pick list laid out and appended to one file, and the order marked.
void BM_RoutePicklists300Orders(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Built inside the loop because printing marks the orders: a second pass over the same
        // data would not start from unprinted ones.
        PickData data(300);
        QFile out(data.dir.path() + QStringLiteral("/picklists.txt"));
        out.open(QIODevice::WriteOnly);
        kx::report::ReportControl pickrpt = kx::common::reportControl(*data.session);
        kx::picking::PicklistHooks hooks;
        // The hook holds a reference to out, so the file must outlive the printer that is given
        // the hooks. Declaring it first ensures that.
        hooks.printText = [&out](const kx::print::TextDocument& doc) {
            out.write(kx::files::toCp1252(doc.plainText()));
        };
        kx::picking::PicklistPrinter printer(*data.session, pickrpt, {QStringLiteral("CUSTOM")}, hooks);
        kx::picking::PickSelection route;
        route.route = QStringLiteral("12");
        route.check1 = route.check2 = true;
        state.ResumeTiming();
        // The first callback answers the choice with the prepared route whatever input it gets, so
        // nobody has to choose; the second is left empty.
        const int marked = kx::picking::printRoutePicklists(
            printer, data.context,
            {[&route](const kx::picking::PickChooseInput&) { return std::optional(route); }, {}});
        if (marked != 300) state.SkipWithError("not every order pick-listed");
    }
}
BENCHMARK(BM_RoutePicklists300Orders)->Unit(benchmark::kSecond)->Iterations(1);

// The ePick export of 300 orders of 25 lines: each order's order file and index file written.
void BM_EPickExport300Orders(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PickData data(300);
        const QString folder = data.dir.path() + QStringLiteral("/epick/");
        QDir().mkpath(folder);
        auto& db = data.session->mainDb();
        // The items are the same 101 to 125 that the order lines name. The codes go from
        // 12345678901 to 12345678925, which is beyond a 32-bit int, hence the LL.
        for (int i = 1; i <= 25; ++i)
            db.insert(QStringLiteral("Inventory"),
                      {{QStringLiteral("Item_Number"), 100 + i},
                       {QStringLiteral("Description"), QStringLiteral("ITEM %1").arg(i)},
                       {QStringLiteral("Upc_Number"), QString::number(12345678900LL + i)}});
        int count = 0;
        state.ResumeTiming();
        // One call for each order, all sharing count, which starts at 0 and has to stand at 300
        // after the last call.
        for (int o = 1; o <= 300; ++o)
            kx::picking::createEPICK(db, data.ui, folder, QStringLiteral("0"), o, count);
        if (count != 300) state.SkipWithError("not every order exported");
    }
}
BENCHMARK(BM_EPickExport300Orders)->Unit(benchmark::kSecond)->Iterations(1);

// "Section Labels" for 1,500 non-invoiced orders with 2 units of section X each (and 25 lines of
// other sections): the work rows written, 3,000 labels laid out as one document and written as a PDF
// by the built-in PDF printer, every order marked.
void BM_SectionLabels1500Orders(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PickData data(1500);
        kx::bench::YesInteraction yes;
        const kx::FixedPrinterCatalog printers{
            {QStringLiteral("Warehouse"), kx::PrinterCatalog::pdfPrinterName()}, QStringLiteral("Warehouse")};
        // A second session on the same folder, because this job needs a yes to its questions and a
        // catalogue that has the PDF printer. It takes over the first session's settings, and with
        // them the paths, before the report printer is changed.
        kx::Session session(data.dir.path() + QLatin1Char('/'), yes, printers);
        session.settings = data.session->settings;
        session.settings.reportPrinterDevice = kx::PrinterCatalog::pdfPrinterName();
        {
            auto& db = session.mainDb();
            kx::db::Transaction tx(db);
            for (int o = 1; o <= 1500; ++o)
                db.insert(QStringLiteral("Order_Detail"),
                          {{QStringLiteral("Order_Number"), o},
                           {QStringLiteral("Line_Number"), 26},
                           {QStringLiteral("Item_Number"), 900},
                           {QStringLiteral("Section"), QStringLiteral("X")},
                           {QStringLiteral("Description"), QStringLiteral("FRAGILE DISPLAY")},
                           {QStringLiteral("Quantity_Ordered"), 2}});
            tx.commit();
        }
        state.ResumeTiming();
        const auto run = kx::picking::printSectionLabels(session, data.context, 0);
        // run is tested first because it may be empty. Exactly one file in the PDF folder shows
        // that the labels came out as one document and not as one for each order or label.
        if (!run || run->labels != 3000 || run->ordersMarked != 1500 ||
            QDir(data.dir.path() + QStringLiteral("/PDF")).entryList(QDir::Files).size() != 1)
            state.SkipWithError("not every label printed and order marked");
    }
}
BENCHMARK(BM_SectionLabels1500Orders)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
