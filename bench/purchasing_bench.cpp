#include "bench_data_folder.h"
#include "app/workstation_init.h"
#include "instruction_count.h"
#include "platform/files.h"
#include "platform/print/printers.h"
#include "purchasing/new_po.h"
#include "purchasing/po_import.h"
#include "purchasing/po_item_entry.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_posting.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Item entry on the PO screen resolves a typed or scanned entry among 20,000 items and 40,000
// cross-reference rows in under 1 ms, and adds a line in under 2 ms, also with 400 lines on the PO.
// Posting 60 received POs of 400 lines each, with average costing and the receipt log, takes under 10 s.
namespace
{
constexpr int kPOItems = 20000;

struct POData : kx::bench::BenchDataFolder {
    kx::purchasing::POScreenState state;

    POData()
    {
        startCounter(kx::common::Counter::PO, "1000   ");
        auto& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.insert(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), 12},
                                             {QStringLiteral("V_Description"), QStringLiteral("ACME")}});
        std::vector<QVariantList> items;
        for (int i = 1; i <= kPOItems; ++i)
            items.push_back({i, QStringLiteral("ITEM %1").arg(i), QStringLiteral("%1").arg(1200000000 + i),
                             QStringLiteral("%1").arg(2200000000LL + i), 12, 10, 8.0, 10.0});
        db.insertMany(QStringLiteral("Inventory"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                       QStringLiteral("Upc_Number"), QStringLiteral("CaseUPC"), QStringLiteral("CaseCount"),
                       QStringLiteral("Pack"), QStringLiteral("BaseCost"), QStringLiteral("Price1")},
                      items);
        std::vector<QVariantList> xrefs;
        for (int i = 0; i < 2 * kPOItems; ++i)
            xrefs.push_back(
                {i % kPOItems + 1, i < kPOItems ? 12 : 30 + i % 7, QStringLiteral("V%1").arg(i), 6, 7.5});
        db.insertMany(QStringLiteral("Inventory_Xref"),
                      {QStringLiteral("Item_Number"), QStringLiteral("Vendor"), QStringLiteral("Vendor_Item"),
                       QStringLiteral("Pack"), QStringLiteral("BaseCost")},
                      xrefs);
        tx.commit();
        kx::purchasing::startNewPO(*session, state, 12, kx::purchasing::regularPO);
    }
};

// The entry as the first press resolves it: an item number, a box UPC, a vendor item number.
void resolve(benchmark::State& s, const std::function<QString(int)>& entry)
{
    POData data;
    int i = 0;
    for (auto _ : s) {
        data.state.clearInputArea();
        const auto r =
            kx::purchasing::firstPress(*data.session, data.state, entry(i++ % kPOItems + 1), false, {});
        if (!std::holds_alternative<kx::purchasing::EntryFound>(r)) s.SkipWithError("not found");
    }
}
} // namespace

static void BM_POEntryByItemNumber(benchmark::State& s)
{
    resolve(s, [](int i) { return QString::number(i); });
}
BENCHMARK(BM_POEntryByItemNumber)->Unit(benchmark::kMillisecond);

static void BM_POEntryByUpc(benchmark::State& s)
{
    resolve(s, [](int i) { return QStringLiteral("%1").arg(1200000000 + i); });
}
BENCHMARK(BM_POEntryByUpc)->Unit(benchmark::kMillisecond);

static void BM_POEntryByVendorItem(benchmark::State& s)
{
    resolve(s, [](int i) { return QStringLiteral("V%1").arg(i - 1); });
}
BENCHMARK(BM_POEntryByVendorItem)->Unit(benchmark::kMillisecond);

// 400 lines added to one PO, a line at a time.
static void BM_POLineAdded(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        POData data;
        s.ResumeTiming();
        for (int line = 1; line <= 400; ++line)
            kx::purchasing::addNewItem(*data.session, data.state, line * 37 % kPOItems + 1, 2, {});
    }
    s.counters["per line"] =
        benchmark::Counter(400, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_POLineAdded)->Unit(benchmark::kMillisecond)->Iterations(3);

// 60 POs of 400 received lines each posted to stock one after the other, with average costing and the
// receipt log: stock, average cost, receipt log, movement rows, posted PO and deletion per PO.
static void BM_POsPosted(benchmark::State& s)
{
    constexpr int kPOs = 60;
    constexpr int kLines = 400;
    for (auto _ : s) {
        s.PauseTiming();
        POData data;
        data.session->settings.useAvgCost = true;
        data.session->settings.poReceiptsConfirmLog = true;
        auto& db = data.session->mainDb();
        {
            kx::db::Transaction tx(db);
            db.execute(QStringLiteral("UPDATE Inventory SET AvgCost = 8, Inventory_Onhand = 5"));
            std::vector<QVariantList> headers, lines;
            for (int po = 1; po <= kPOs; ++po) {
                headers.push_back({2000 + po, 12, kx::purchasing::poReleased, QStringLiteral("2026-01-05"),
                                   QStringLiteral("NET 30"), QStringLiteral("INV%1").arg(po)});
                for (int line = 1; line <= kLines; ++line)
                    lines.push_back(
                        {2000 + po, line, (po * kLines + line) * 7 % kPOItems + 1, 4, 4, 1, 8.25, QString()});
            }
            db.insertMany(QStringLiteral("PO_Header"),
                          {QStringLiteral("PO_Number"), QStringLiteral("Primary_Vendor"),
                           QStringLiteral("PO_Status"), QStringLiteral("Order_Date"), QStringLiteral("Terms"),
                           QStringLiteral("Invoice_Number")},
                          headers);
            db.insertMany(QStringLiteral("PO_Detail"),
                          {QStringLiteral("PO_Number"), QStringLiteral("Line_Number"),
                           QStringLiteral("Item_Number"), QStringLiteral("Quantity_Ordered"),
                           QStringLiteral("Recd"), QStringLiteral("Pack"), QStringLiteral("Cost"),
                           QStringLiteral("Delivery_Code")},
                          lines);
            tx.commit();
        }
        s.ResumeTiming();
        for (int po = 1; po <= kPOs; ++po)
            if (kx::purchasing::postInventory(db, data.session->settings, 2000 + po, {QDate(2026, 1, 6)}))
                s.SkipWithError("not posted");
    }
    s.counters["per PO"] =
        benchmark::Counter(kPOs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_POsPosted)->Unit(benchmark::kMillisecond)->Iterations(1);

// The PO imports of a file near its day's largest, counted in instructions (callgrind, steady where times
// are not): a broker file of 1 MiB, 400 item records to a header, every item found by its vendor item
// number, and a sales summary of 256 KiB whose every line goes on the PO on screen. The reading and the
// checks of the lines are a few per cent of the import; a second decoding of every line shows.
namespace
{
constexpr qint64 kBrokerFileBytes = 1 << 20;
constexpr qint64 kSummaryFileBytes = 1 << 18;

QByteArray brokerFile()
{
    QByteArray out;
    for (int n = 0; out.size() < kBrokerFileBytes; ++n) {
        if (n % 401 == 0) {
            out += "AACME  " + QByteArray("INV" + QByteArray::number(n / 401)).leftJustified(10) + "030524" +
                   QByteArray("NOTE").leftJustified(10) + "\r\n";
            continue;
        }
        // UPC blank, description, vendor item, cost, unit, a number and the quantity.
        out += "B" + QByteArray(11, ' ') + QByteArray("ITEM " + QByteArray::number(n)).leftJustified(25) +
               QByteArray("V" + QByteArray::number(n % kPOItems)).leftJustified(6) +
               "001250CS000001    4\r\n";
    }
    return out;
}

QByteArray salesSummaryFile()
{
    QByteArray out;
    for (int i = 1; i <= 6; ++i)
        out += "HEADER " + QByteArray::number(i) + "\r\n";
    out += "SKU #  DESCRIPTION\r\n";
    for (int n = 0; out.size() < kSummaryFileBytes; ++n)
        out += QByteArray::number(n % kPOItems + 1).rightJustified(6, '0') + "  " +
               QByteArray("ITEM " + QByteArray::number(n)).leftJustified(52) +
               QByteArray("3").rightJustified(8) + (n % 5 == 0 ? "U" : " ") + "\r\n";
    out += "TOTAL UNITS        5\r\nTOTAL            12\r\n";
    return out;
}

QString writeImportFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the import file");
    return path;
}

} // namespace

static void BM_POImportBrokerCounted(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        POData data;
        data.session->mainDb().execute(
            QStringLiteral("UPDATE Vendor SET V_Broker = 'ACME' WHERE Primary_Vendor = 12"));
        const QString path = writeImportFile(data.folder + QStringLiteral("broker.txt"), brokerFile());
        s.ResumeTiming();
        std::int32_t made = 0;
        {
            const kx::bench::CountedSection counted;
            made = kx::purchasing::processPOData(*data.session, path, {});
        }
        if (made != (kBrokerFileBytes / 64 + 400) / 401) s.SkipWithError("not every PO made");
    }
}
BENCHMARK(BM_POImportBrokerCounted)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_POImportBrokerInstructions(benchmark::State& s)
{
    kx::bench::reportCountedInstructions(s, QStringLiteral("^BM_POImportBrokerCounted/"),
                                         double(kBrokerFileBytes / 64), "instructions_per_line");
}
BENCHMARK(BM_POImportBrokerInstructions)->Iterations(1)->Unit(benchmark::kSecond);

static void BM_POImportSalesSummaryCounted(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        POData data;
        kx::bench::YesInteraction yes;
        kx::Session session(data.folder, yes, data.printers);
        session.settings = data.session->settings;
        const QString path =
            writeImportFile(data.folder + QStringLiteral("A_SalesSummary.po"), salesSummaryFile());
        s.ResumeTiming();
        std::int32_t imported = 0;
        {
            const kx::bench::CountedSection counted;
            imported = kx::purchasing::processPODataKX(session, data.state, path);
        }
        if (imported < 3000) s.SkipWithError("not every line imported");
        s.counters["lines"] = imported;
    }
}
BENCHMARK(BM_POImportSalesSummaryCounted)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_POImportSalesSummaryInstructions(benchmark::State& s)
{
    kx::bench::reportCountedInstructions(s, QStringLiteral("^BM_POImportSalesSummaryCounted/"),
                                         double(kSummaryFileBytes / 71), "instructions_per_line");
}
BENCHMARK(BM_POImportSalesSummaryInstructions)->Iterations(1)->Unit(benchmark::kSecond);
