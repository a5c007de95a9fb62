/*
 * Checks the patch list against the catalogue without running anything, then runs patches 814 to
 * 818 on a database taken back to the layout before them. The first test reads the patches as data
 * and sorts the fields they make into matching, differing and unknown. The second follows stored
 * rows through the conversion, looks at the defaults that new rows get, and repeats the run to see
 * the patches stop early.
 */
#include "app/workstation_init.h"
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

// Every field and table the patches make, as this version's tables define it (where they define it).
TEST(PatchList, WhatThePatchesMakeIsWhatThisVersionsTablesHold)
{
    // Both lists are compared as joined text, so the order in which the patches name their fields
    // is part of the expected result.
    QStringList differ;
    QStringList unknown;
    // Looks up one field made by a patch in the main catalogue. A match adds nothing, a different
    // definition goes into differ, and a table or field that the catalogue lacks goes into
    // unknown.
    const auto same = [&](const QString& table, const db::FieldDef& made) {
        const db::TableDef* def = app::catalogue().find(data::DbKind::Main, table);
        if (!def) {
            // A missing table is listed once by its name, however many fields the patches give it;
            // a missing field in a known table is listed as Table.Field.
            if (!unknown.contains(table)) unknown << table;
            return;
        }
        for (const db::FieldDef& f : def->fields)
            if (f.name.compare(made.name, Qt::CaseInsensitive) == 0) {
                // A patch can ask for the current day in two ways, with the default text Date() or
                // with a Date stamp. Both count as the same thing here and are compared with the
                // stamp in the catalogue.
                const bool dateDefault =
                    made.defaultValue.toString() == QLatin1String("Date()") || made.stamp == db::Stamp::Date;
                // For a date default the text is taken out, because the day is then compared
                // through the stamp; left in, "Date()" would differ from a catalogue entry that
                // has only the stamp.
                const QVariant madeDefault = dateDefault ? QVariant() : made.defaultValue;
                // Defaults are compared as text, so a number and the same number stored as a
                // string are equal, and so are no default and an empty one.
                if (f.type != made.type || f.size != made.size || f.defaultValue.toString() != madeDefault.toString() ||
                    (f.stamp == db::Stamp::Date) != dateDefault ||
                    (f.stamp == db::Stamp::DateTime) != (made.stamp == db::Stamp::DateTime))
                    differ << table + QLatin1Char('.') + made.name;
                return;
            }
        unknown << table + QLatin1Char('.') + made.name;
    };
    // Only the operations that add fields or create a table carry field definitions; the other
    // kinds of operation in a step are passed over.
    for (const data::Patch& p : data::patchList())
        for (const data::PatchStep& s : p.steps)
            for (const data::PatchOp& op : s.ops) {
                if (const auto* o = std::get_if<data::patch_op::Fields>(&op))
                    for (const db::FieldDef& f : o->fields) same(o->table, f);
                if (const auto* o = std::get_if<data::patch_op::Table>(&op))
                    for (const db::FieldDef& f : o->table.fields) same(o->table.name, f);
            }
    // Made with one default and given today's by a later patch; every other field a patch makes is as
    // this version's tables hold it.
    EXPECT_EQ(differ.join(QLatin1Char(' ')).toStdString(), "Inventory_Subclass.Ext_Line");
    // Tables of their own that this version's tables do not list.
    EXPECT_EQ(unknown.join(QLatin1Char(' ')).toStdString(), "AR_MonthEnd Cust_Order GL_SummarySubtotals "
                                                            "Customer.POS_Cash Customer.POS_Check Customer.POS_Credit "
                                                            "Customer.POS_Other Customer.POS_House");
}

// Removes what patches 814 to 818 add and sets the default of off_price back to 0. That default is
// not a new field, so dropping fields alone would leave it at its later value.
void backBefore814(db::Database& db)
{
    const std::map<QString, QStringList> added = {
        {QStringLiteral("Order_Header"), {"POS_ChangeDue", "Order_Type"}},
        {QStringLiteral("PO_Header"), {"PO_Type"}},
        {QStringLiteral("PO_Header_Updated"), {"PO_Type"}},
        {QStringLiteral("Inventory_Subclass"),
         {"Off_Cost", "Off_Before_PriceCalc", "Ext_Line", "Ext_Criteria", "State_Abbrev", "State_Code", "County_Code",
          "City_Code", "Retail1", "Retail1_Cutoff", "Retail1_Unlimited", "Retail2", "Retail2_Cutoff", "Retail2_Unlimited",
          "Retail_ID"}},
        {QStringLiteral("Inventory"), {"Manufacturer", "Invoice_Cost"}},
        {QStringLiteral("Order_Detail"), {"OffInvoice_Cost"}},
    };
    db::Transaction tx(db);
    for (const auto& [table, fields] : added)
        for (const QString& f : fields) db::dropFieldChecked(db, table, f);
    db::dropTableChecked(db, QStringLiteral("Inventory_DepositState"));
    db::setFieldDefault(db, QStringLiteral("Inventory_Subclass"), QStringLiteral("off_price"), 0);
    tx.commit();
}

// The subclasses, the item and the order line are stored before the run, because the patches treat
// existing rows differently from those added later.
TEST(Patches814To818, ConvertTheSubclassesAndGiveTheItemsThereTheirManufacturer)
{
    test::TestWorld w;
    db::Database& db = w.main();
    backBefore814(db);
    // Here offPrice is the value before the run, and the other two are expected after it. ON
    // starts at -1 and ends with Off_Cost and Ext_Line at 0. OFF starts at 0 and ends with both at
    // -1. A Null in off_price is converted just like 0.
    const struct {
        const char* subclass;
        QVariant offPrice;
        int offCost;
        int extLine;
    } cases[] = {{"ON", -1, 0, 0}, {"OFF", 0, -1, -1}, {"EMPTY", QVariant(), -1, -1}};
    for (const auto& c : cases)
        db.insert(QStringLiteral("Inventory_Subclass"),
                  db::Row{{QStringLiteral("Price_Subclass"), QString::fromLatin1(c.subclass)}, {QStringLiteral("off_price"), c.offPrice}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1},
                                                      {QStringLiteral("OffInvoice_Amount"), 1.25}});

    // The names are run in this order, and the report of the second run below lists them in the
    // same order.
    const QStringList names{QStringLiteral("PATCH 814"), QStringLiteral("PATCH 815"), QStringLiteral("PATCH 817"),
                            QStringLiteral("PATCH 818")};
    test::PatchLines r(w, data::patchList(), true);
    r.run(names);
    EXPECT_EQ(r.state.unexpectedErrors, 0) << r.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.lines.filter(QStringLiteral("COMPLETE")).size(), 4);

    for (const auto& c : cases) {
        const auto row = db.first(QStringLiteral("SELECT * FROM Inventory_Subclass WHERE Price_Subclass = :s"),
                                  {{QStringLiteral(":s"), QString::fromLatin1(c.subclass)}});
        SCOPED_TRACE(c.subclass);
        // off_price ends up on in all three rows, also where it was 0 or Null; the earlier setting
        // lives on in Off_Cost and Ext_Line. Any value other than 0 counts as true.
        EXPECT_NE(row->value(QStringLiteral("off_price")).toInt(), 0);
        EXPECT_EQ(row->value(QStringLiteral("Off_Cost")).toInt(), c.offCost);
        EXPECT_EQ(row->value(QStringLiteral("Ext_Line")).toInt(), c.extLine);
        // Stored rows get a fixed cutoff date in both retail fields, not the day of the run, while
        // State_Abbrev stays Null.
        EXPECT_EQ(row->value(QStringLiteral("Retail1_Cutoff")).toString(), QStringLiteral("2014-01-31"));
        EXPECT_EQ(row->value(QStringLiteral("Retail2_Cutoff")).toString(), QStringLiteral("2014-01-31"));
        EXPECT_TRUE(row->isNull(QStringLiteral("State_Abbrev")));
    }
    // Items there get 99999, new ones 0; a subclass added afterwards starts on and extended.
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1002}});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Manufacturer FROM Inventory WHERE Item_Number = 1001")).toInt(), 99999);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Manufacturer FROM Inventory WHERE Item_Number = 1002")).toInt(), 0);
    // Gives only the key, so the values read next are the defaults: off_price and Ext_Line on,
    // Off_Cost off. This differs from the converted rows, where Off_Cost and Ext_Line are equal.
    db.insert(QStringLiteral("Inventory_Subclass"), db::Row{{QStringLiteral("Price_Subclass"), QStringLiteral("NEW")}});
    const auto added = db.first(QStringLiteral("SELECT off_price, Ext_Line, Off_Cost FROM Inventory_Subclass WHERE Price_Subclass = 'NEW'"));
    EXPECT_NE(added->value(QStringLiteral("off_price")).toInt(), 0);
    EXPECT_NE(added->value(QStringLiteral("Ext_Line")).toInt(), 0);
    EXPECT_EQ(added->value(QStringLiteral("Off_Cost")).toInt(), 0);
    // The new cost field takes over the amount the line already had in OffInvoice_Amount, 1.25
    // from the set-up.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT OffInvoice_Cost FROM Order_Detail")).toDouble(), 1.25);

    // Again, automatically: each ends at its first step.
    test::PatchLines again(w, data::patchList(), true);
    again.run(names);
    // Two lines for each of the four patches and no COMPLETE: the first element was there, so
    // under Auto Run the rest of the patch is left out. The number is 3191 for a field and 3010
    // for a table.
    EXPECT_EQ(again.lines, (QStringList{QStringLiteral("PATCH 814::"), QStringLiteral("PATCH 814:ORDER_HEADER:3191 OK - CONTINUE NEXT PATCH"),
                                        QStringLiteral("PATCH 815::"), QStringLiteral("PATCH 815:PO_HEADER:3191 OK - CONTINUE NEXT PATCH"),
                                        QStringLiteral("PATCH 817::"), QStringLiteral("PATCH 817:STATE DEPOSIT TABLE:3010 OK - CONTINUE NEXT PATCH"),
                                        QStringLiteral("PATCH 818::"), QStringLiteral("PATCH 818:ORDER DETAIL:3191 OK - CONTINUE NEXT PATCH")}));
}

} // namespace
} // namespace kx
