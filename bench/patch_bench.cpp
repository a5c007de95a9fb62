#include "patch_timing.h"
#include "db/schema_ops.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <algorithm>

// Patches 792 to 840 over 20,000 items, 3,000 customers and 300,000 order lines must finish in under
// 60 s on SQLite. The database is this version's with what those patches make taken away again.
namespace
{
using namespace kx;


void fill(db::Database& db, int items, int customers, int lines)
{
    db::Transaction tx(db);
    std::vector<QVariantList> rows;
    for (int i = 1; i <= items; ++i) rows.push_back({i, QStringLiteral("ITEM %1").arg(i), i % 2 ? -1 : 0});
    db.insertMany(QStringLiteral("Inventory"), {QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("Taxable")}, rows);
    rows.clear();
    for (int c = 1; c <= customers; ++c) rows.push_back({100 + c, c % 3 ? QString() : QStringLiteral("TAX"), c % 5});
    db.insertMany(QStringLiteral("Customer"), {QStringLiteral("C_Number"), QStringLiteral("C_Status"), QStringLiteral("C_SalesTaxCode")}, rows);
    rows.clear();
    for (int o = 1; o <= lines / 10; ++o) rows.push_back({o, 101 + o % customers});
    db.insertMany(QStringLiteral("Order_Header"), {QStringLiteral("Order_Number"), QStringLiteral("C_Number")}, rows);
    rows.clear();
    for (int l = 0; l < lines; ++l) rows.push_back({1 + l / 10, 1 + l % 10, 1 + l % items, 0.25});
    db.insertMany(QStringLiteral("Order_Detail"),
                  {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"), QStringLiteral("Item_Number"),
                   QStringLiteral("OffInvoice_Amount")},
                  rows);
    tx.commit();
}

void BM_Patches792To840(benchmark::State& state)
{
    const std::vector<data::Patch> patches(data::patchList().begin(), data::patchList().begin() + 19); // to 840
    bench::timePatchRun(state, patches, [](db::Database& db) { fill(db, 20000, 3000, 300000); });
}
BENCHMARK(BM_Patches792To840)->Unit(benchmark::kSecond)->Iterations(1);

// The list's patches from one name to another.
std::vector<data::Patch> patchesFrom(const char* first, const char* last)
{
    const auto& list = data::patchList();
    const auto named = [&](const char* name) {
        return std::find_if(list.begin(), list.end(), [&](const data::Patch& p) { return p.name == QLatin1String(name); });
    };
    return std::vector<data::Patch>(named(first), named(last) + 1);
}


// Patches 1370 to 1490 over the same data with 375,000 posted invoices and 30,000 purchase-order lines
// (the order lines' default change makes their table again on SQLite). The tender flags go back to
// their first names' absence, the order line's default to True.
void BM_Patches1370To1490(benchmark::State& state)
{
    bench::timePatchRun(state, patchesFrom("PATCH 1370", "PATCH 1490"), [](db::Database& db) {
        {
            db::Transaction tx(db);
            // Taking away what the patches make may have dropped them already (patch 1410 makes them).
            for (const char* t : {"POS_CashC", "POS_CheckC", "POS_CreditC", "POS_OtherC", "POS_HouseC"})
                if (db::fieldNamed(db, QStringLiteral("Customer"), QString::fromLatin1(t)))
                    db::dropFieldChecked(db, QStringLiteral("Customer"), QString::fromLatin1(t));
            db::setFieldDefault(db, QStringLiteral("Order_Detail"), QStringLiteral("Confirmed"), -1);
            tx.commit();
        }
        fill(db, 20000, 3000, 300000);
        db::Transaction tx(db);
        std::vector<QVariantList> rows;
        for (int l = 0; l < 375000; ++l) rows.push_back({1 + l, 101 + l % 3000});
        db.insertMany(QStringLiteral("Invoices_Updated"), {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number")}, rows);
        rows.clear();
        for (int l = 0; l < 30000; ++l) rows.push_back({1 + l / 10, 1 + l % 10, 1 + (l * 7) % 25000});
        db.insertMany(QStringLiteral("PO_Detail"), {QStringLiteral("PO_Number"), QStringLiteral("Line_Number"), QStringLiteral("Item_Number")},
                      rows);
        tx.commit();
    });
}
BENCHMARK(BM_Patches1370To1490)->Unit(benchmark::kSecond)->Iterations(1);

// Patch 1360 over 300,000 order lines, a third of them sold in units, must finish in under 10 s.
void BM_Patch1360(benchmark::State& state)
{
    bench::timePatchRun(state, patchesFrom("PATCH 1360", "PATCH 1360"), [](db::Database& db) {
        fill(db, 20000, 3000, 300000);
        db.execute(QStringLiteral("UPDATE Order_Detail SET Delivery_Code = :u, AvgCost = 1 WHERE Line_Number IN (1, 4, 7)"),
                   {{QStringLiteral(":u"), QStringLiteral("U")}});
    });
}
BENCHMARK(BM_Patch1360)->Unit(benchmark::kSecond)->Iterations(1);

// Patch 1210 moving 500,000 receivable details into the archive must finish in under 30 s.
void BM_Patch1210(benchmark::State& state)
{
    bench::timePatchRun(state, patchesFrom("PATCH 1210", "PATCH 1210"), [](db::Database& db) {
        const db::TableDef details{QStringLiteral("AR_Details"),
                                   {db::FieldDef{QStringLiteral("P_Number"), db::FieldType::Long, 0, {}},
                                    db::FieldDef{QStringLiteral("C_Number"), db::FieldType::Long, 0, {}},
                                    db::FieldDef{QStringLiteral("P_Ref"), db::FieldType::Text, 50, {}},
                                    db::FieldDef{QStringLiteral("P_Amount"), db::FieldType::Currency, 0, {}},
                                    db::FieldDef{QStringLiteral("Status"), db::FieldType::Integer, 0, {}}},
                                   {db::IndexDef{QStringLiteral("P_Number"), {QStringLiteral("P_Number")}, false, false}}};
        {
            // The archive as it was before the patch, in place of the one a new data folder has.
            const QString archivePath = QFileInfo(db.path()).absolutePath() + QStringLiteral("/ar_archive.mdb");
            QFile::remove(archivePath);
            const auto archive = db::Database::create(archivePath);
            db::Transaction atx(*archive);
            archive->createTable(details);
            atx.commit();
        }
        db::Transaction tx(db);
        if (db::tableNamed(db, QStringLiteral("AR_Details"))) db::dropTableChecked(db, QStringLiteral("AR_Details"));
        db.createTable(details);
        std::vector<QVariantList> rows;
        for (int p = 1; p <= 500000; ++p) rows.push_back({p, 100 + p % 3000, QStringLiteral("REF %1").arg(p), p % 977 * 1.25, p % 3 - 1});
        db.insertMany(QStringLiteral("AR_Details"),
                      {QStringLiteral("P_Number"), QStringLiteral("C_Number"), QStringLiteral("P_Ref"), QStringLiteral("P_Amount"),
                       QStringLiteral("Status")},
                      rows);
        db.execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :v WHERE ID_Number = 9999"), {{QStringLiteral(":v"), QStringLiteral("12.0")}});
        tx.commit();
    });
}
BENCHMARK(BM_Patch1210)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
