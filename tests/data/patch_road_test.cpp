#include "admin/permission_list.h"
#include "app/workstation_init.h"
#include "data/patches/patches_940_1030.h"
#include "data/patch_runner.h"
#include "db/schema_ops.h"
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

// The lines of this version's layout that the patched one lacks, and those it has besides.
void compare(const QStringList& current, const QStringList& patched, QStringList& missing, QStringList& extra)
{
    for (const QString& l : current)
        if (!patched.contains(l)) missing << l;
    for (const QString& l : patched)
        if (!current.contains(l)) extra << l;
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
    compare(current, layout(db), missing, extra);
    // What the patches from 842 on add to the tables of these patches, and the frozen-food summary's key
    // per workstation and the row keys, which this version gives its tables and no patch does (start-up
    // adds them).
    EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(),
              "Equip_CustomerSummary index PrimaryKey (Workstation,C_Number) 1\nEquip_CustomerSummary.Workstation 4 0 0 0\n"
              "Equipment index PrimaryKey (Equipment_ID) 1\nEquipment.Equipment_ID 10 0  0\nEquipment.Status 0 1  0\n"
              "Inventory_SpecialsX.SpecialX_ID 10 0  0\nInventory_UPC_Alias index UPC_Number (UPC_Number) 1\n"
              "Inventory_UPC_Alias.Priority 4 0 0 0");
    // The patches' own work table, which this version's tables do not list; the fields are defined as
    // the patches define them.
    QStringList extraTables;
    QStringList extraLines;
    for (const QString& l : extra) {
        const QString table = l.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 0, 0);
        if (table != QLatin1String("AR_MonthEnd") && table != QLatin1String("Equip_CustomerSummary"))
            extraLines << l;
        else if (!extraTables.contains(table))
            extraTables << table;
    }
    EXPECT_EQ(extraTables.join(QLatin1Char(' ')).toStdString(), "AR_MonthEnd");
    EXPECT_EQ(extraLines.join(QLatin1Char('\n')).toStdString(), "");
}

TEST(PatchRoad, From93Through1030ItIsThisVersionsSaveWhatLaterPatchesChange)
{
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld w;
    db::Database& db = w.main();
    const QStringList current = layout(db);
    std::vector<data::Patch> carried;
    for (const data::Patch& p : data::patchList()) {
        const int number = p.name.mid(6).toInt();
        if (number >= 940 && number <= 1030) carried.push_back(p);
    }
    ASSERT_EQ(carried.size(), 10u);
    // As 9.3 left them: the alias table without the unique UPC index, the inquiry's table with its
    // invoice index.
    data::takeAwayWhatPatchesMake(db, carried);
    db::dropIndexChecked(db, QStringLiteral("Inventory_UPC_Alias"), QStringLiteral("UPC_Number"));
    db::createIndexChecked(db, QStringLiteral("LASTAPPLIED_TEMP"),
                           db::IndexDef{QStringLiteral("Invoice_Number"), {QStringLiteral("Invoice_Number")}, true});
    test::PatchLines r(w, carried, true);
    for (const data::Patch& p : carried) r.runner.runPatch(p.name);
    EXPECT_EQ(r.state.unexpectedErrors, 0) << r.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.lines.filter(QStringLiteral(":COMPLETE:")).size(), 10);
    QStringList missing;
    QStringList extra;
    compare(current, layout(db), missing, extra);
    // What later patches add (the payment log's entry and media, the other-tobacco break point and
    // second rate) and the indexes of this version's own, which start-up adds to an older folder: the
    // inquiry's key of customer and entry, the receipts', the payment log's and the report groups'.
    EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(),
              "LASTAPPLIED_TEMP index C_Number_P_Number (C_Number,P_Number) 1\n"
              "PO_Receipts_Confirm index Item_Number (Item_Number,Control_Date) 0\nPO_Receipts_Confirm index PO_Number (PO_Number) 0\n"
              "POS_PaymentLog index Control_Date (Control_Date) 0\nPOS_PaymentLog index P_Number (P_Number) 0\n"
              "POS_PaymentLog.Media_Type 4 0 0 0\nPOS_PaymentLog.P_Number 4 0 0 0\nreport index Group_ID (Group_ID) 0\n"
              "TaxRates_OTP.OTP_BreakPoint 7 0 0 0\nTaxRates_OTP.OTP_Rate2 7 0 0 0");
    EXPECT_EQ(extra.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
} // namespace kx
