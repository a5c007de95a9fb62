#include "app/workstation_init.h"
#include "data/patch_runner.h"
#include "platform/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

// Every table's fields and indexes, one line each.
QStringList layout(db::Database& db)
{
    QStringList out;
    for (const QString& t : db.tables()) {
        if (t.startsWith(QLatin1String("Schema_"))) continue;
        for (const db::FieldDef& f : db.fields(t))
            out << QStringLiteral("%1.%2 %3 %4 %5 %6").arg(t, f.name).arg(int(f.type)).arg(f.size).arg(f.defaultValue.toString()).arg(int(f.stamp));
        for (const db::IndexDef& ix : db.indexes(t))
            // A server's own key of a counter field comes with the field.
            if (!ix.name.endsWith(QLatin1String("_pkey")))
                out << QStringLiteral("%1 index %2 (%3) %4").arg(t, ix.name, ix.fields.join(QLatin1Char(','))).arg(ix.unique);
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

TEST(PatchRoad, TheOldLayoutPatchedEndsAtThisVersionsSaveWhatLaterPatchesAdd)
{
    test::TestWorld w;
    db::Database& db = w.main();
    const QStringList current = layout(db);
    const std::vector<data::Patch> carried(data::patchList().begin(), data::patchList().begin() + 19); // to 840
    data::takeAwayWhatPatchesMake(db, carried);
    EXPECT_FALSE(db::tableNamed(db, QStringLiteral("GL_Summary")));
    test::PatchLines r(w, carried, true);
    for (const data::Patch& p : carried) r.runner.runPatch(p.name);
    EXPECT_EQ(r.state.unexpectedErrors, 0);
    QStringList missing;
    QStringList extra;
    const QStringList patched = layout(db);
    for (const QString& l : current)
        if (!patched.contains(l)) missing << l;
    for (const QString& l : patched)
        if (!current.contains(l)) extra << l;
    // What the patches from 842 on add to the tables of these patches, and the frozen-food summary's
    // key per workstation, which this version gives its table and no patch does.
    EXPECT_EQ(missing, (QStringList{QStringLiteral("Equip_CustomerSummary index PrimaryKey (Workstation,C_Number) 1"),
                                    QStringLiteral("Equip_CustomerSummary.Workstation 4 0 0 0"),
                                    QStringLiteral("Equipment index PrimaryKey (Equipment_ID) 1"),
                                    QStringLiteral("Equipment.Equipment_ID 10 0  0"), QStringLiteral("Equipment.Status 0 1  0"),
                                    QStringLiteral("Inventory_SpecialsX.SpecialX_ID 10 0  0"),
                                    QStringLiteral("Inventory_UPC_Alias index UPC_Number (UPC_Number) 1"),
                                    QStringLiteral("Inventory_UPC_Alias.Priority 4 0 0 0")}))
        << missing.join(QLatin1Char('\n')).toStdString();
    // The patches' own work table, which this version's tables do not list, and the frozen-food
    // summary in its older layout.
    QStringList extraTables;
    for (const QString& l : extra) {
        const QString table = l.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 0, 0);
        if (!extraTables.contains(table)) extraTables << table;
    }
    EXPECT_EQ(extraTables, (QStringList{QStringLiteral("AR_MonthEnd"), QStringLiteral("Equip_CustomerSummary")}));
}

} // namespace
} // namespace kx
