#include "patch_timing.h"
#include "db/schema_ops.h"

#include <benchmark/benchmark.h>

// Patches 842 to 930 over 300,000 order lines and 375,000 posted invoice lines must finish in under
// 60 s on SQLite. The database is this version's with what those patches make taken away again.
namespace
{
using namespace kx;

std::vector<data::Patch> patches842To930()
{
    // 842 to 930 are the 20th to the 26th of the list.
    return std::vector<data::Patch>(data::patchList().begin() + 19, data::patchList().begin() + 26);
}

void fillFor842(db::Database& db, int lines, int posted)
{
    db::Transaction tx(db);
    // The lookup indexes 903 makes.
    for (const auto& [table, index] : {std::pair{"AR_Details", "P_Number"}, {"AR_Details", "Applied_To_Invoice"}})
        if (db::indexNamed(db, QString::fromLatin1(table), QString::fromLatin1(index)))
            db::dropIndexChecked(db, QString::fromLatin1(table), QString::fromLatin1(index));
    db.execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code IN (9000094, 9000095, 9000096)"));
    std::vector<QVariantList> rows;
    for (int o = 1; o <= lines / 10; ++o) rows.push_back({o, 101 + o % 3000, o % 4});
    db.insertMany(QStringLiteral("Order_Header"), {QStringLiteral("Order_Number"), QStringLiteral("C_Number"), QStringLiteral("Order_Type")}, rows);
    rows.clear();
    for (int l = 0; l < lines; ++l) rows.push_back({1 + l / 10, 1 + l % 10, 1 + l % 20000});
    db.insertMany(QStringLiteral("Order_Detail"), {QStringLiteral("Order_Number"), QStringLiteral("Line_Number"), QStringLiteral("Item_Number")}, rows);
    rows.clear();
    for (int l = 0; l < posted; ++l) rows.push_back({500000 + l / 12, 1 + l % 20000, 101 + l % 3000, 2.5});
    db.insertMany(QStringLiteral("Item_Tracking"),
                  {QStringLiteral("Invoice_Number"), QStringLiteral("Item_Number"), QStringLiteral("C_Number"), QStringLiteral("Quantity_Shipped")}, rows);
    rows.clear();
    for (int p = 1; p <= 5000; ++p) rows.push_back({p, 1 + p % 200});
    db.insertMany(QStringLiteral("PO_Header"), {QStringLiteral("PO_Number"), QStringLiteral("Primary_Vendor")}, rows);
    tx.commit();
}

void BM_Patches842To930(benchmark::State& state)
{
    bench::timePatchRun(state, patches842To930(), [](db::Database& db) { fillFor842(db, 300000, 375000); });
}
BENCHMARK(BM_Patches842To930)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
