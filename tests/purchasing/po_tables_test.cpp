/*
 * Checks the purchase-order tables first as definitions and then as live rows. The definition
 * checks search the application's catalogue for tables, column types and indexes and need no
 * TestWorld. The row checks each build their own TestWorld, insert a row that names a single
 * column and read it back, so the other values they look at come from defaults and not from the
 * test.
 */
#include "app/workstation_init.h"
#include "purchasing/purchasing_data.h"
#include "support/test_world.h"

#include <QDate>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

using db::FieldType;

// The comparison runs one way: a listed column must exist with the listed type, but a catalogue
// column absent from the list does not fail. filler2, for example, is read by the next test and is
// not listed here. A new column that matters has to be added to the list by hand.
TEST(POTables, HeaderAndLinesHaveEveryColumnWithItsTypeAndTheirKeys)
{
    const data::Catalogue& c = app::catalogue();
    const struct {
        const char* table;
        std::vector<std::pair<const char*, FieldType>> fields;
    } tables[] = {
        {"PO_Header",
         {{"PO_Number", FieldType::Long},
          {"Primary_Vendor", FieldType::Long},
          {"PO_Type", FieldType::Long},
          {"PO_Status", FieldType::Integer},
          {"Order_Date", FieldType::Date},
          {"Ship_Date", FieldType::Date},
          {"Terms", FieldType::Text},
          {"BillTo_Vendor", FieldType::Long},
          {"Orig_PO_Number", FieldType::Long},
          {"Invoice_Number", FieldType::Text},
          {"Invoice_Date", FieldType::Date},
          {"Posting_Date", FieldType::Date},
          {"PO_DeliveryCharge", FieldType::Currency},
          {"PO_MiscCharge", FieldType::Currency},
          {"PO_MiscCharge2", FieldType::Double},
          {"PO_Discounts", FieldType::Double},
          {"PO_PrepaidTaxes", FieldType::Double},
          {"PO_Message", FieldType::Text},
          {"Promo_Code", FieldType::Text},
          {"QB_Reference", FieldType::Long},
          {"PO_DeliveredBy", FieldType::Long},
          {"FTP_Sent", FieldType::YesNo},
          {"FTP_Date", FieldType::Date},
          {"FTP_REQ_Date", FieldType::Date},
          {"filler1", FieldType::Text},
          {"filler5", FieldType::Text}}},
        {"PO_Detail",
         {{"PO_Number", FieldType::Long},
          {"Line_Number", FieldType::Long},
          {"Item_Number", FieldType::Long},
          {"Description", FieldType::Text},
          {"Description50", FieldType::Text},
          {"Size", FieldType::Text},
          {"Pack", FieldType::Long},
          {"CaseWeight", FieldType::Double},
          {"Quantity_Ordered", FieldType::Double},
          {"Delivery_Code", FieldType::Text},
          {"Recd", FieldType::Double},
          {"Recd_Damaged", FieldType::Double},
          {"Recd_Short", FieldType::Double},
          {"Backorder", FieldType::YesNo},
          {"Cost", FieldType::Double},
          {"PrePaid_Taxes", FieldType::Currency},
          {"PrepaidTaxes", FieldType::Currency},
          {"Price", FieldType::Currency},
          {"Retail", FieldType::Currency},
          {"Price_Class", FieldType::Long},
          {"Vendor_ItemNumberAlpha", FieldType::Text},
          {"GL_Special", FieldType::Long},
          {"Item_Message", FieldType::Text},
          {"Compare_Qty", FieldType::Double},
          {"Compare_Option", FieldType::Long},
          {"Sales_Category", FieldType::Long}}},
    };
    for (const auto& t : tables) {
        const db::TableDef* def = c.find(data::DbKind::Main, QString::fromLatin1(t.table));
        // Stops the test on a missing table, because def is dereferenced just below.
        ASSERT_NE(def, nullptr) << t.table;
        for (const auto& [name, type] : t.fields) {
            // Columns are found by exact, case-sensitive name, so their order in the definition
            // does not matter.
            const auto f = std::find_if(def->fields.begin(), def->fields.end(),
                                        [&](const db::FieldDef& d) { return d.name == QLatin1String(name); });
            // Has to be an assertion that stops, since f is dereferenced next. The type check
            // after it only records a failure, so one run can report several wrong types.
            ASSERT_NE(f, def->fields.end()) << t.table << "." << name;
            EXPECT_EQ(f->type, type) << t.table << "." << name;
        }
    }
    // No null check is needed here: the loop above has already stopped the test if PO_Detail is
    // missing.
    const db::TableDef* detail = c.find(data::DbKind::Main, QStringLiteral("PO_Detail"));
    const auto key = std::find_if(detail->indexes.begin(), detail->indexes.end(),
                                  [](const db::IndexDef& i) { return i.primary; });
    ASSERT_NE(key, detail->indexes.end());
    EXPECT_EQ(key->fields, (QStringList{QStringLiteral("PO_Number"), QStringLiteral("Line_Number")}));
    // Looks for an index on Item_Number alone. An index that combines it with another column would
    // not match.
    EXPECT_TRUE(std::any_of(detail->indexes.begin(), detail->indexes.end(), [](const db::IndexDef& i) {
        return i.fields == QStringList{QStringLiteral("Item_Number")};
    }));
    // Covers the whole catalogue, not just the two tables above; on failure the clashing entries
    // are printed, joined by commas.
    EXPECT_TRUE(c.clashes.isEmpty()) << c.clashes.join(QLatin1Char(',')).toStdString();
}

// Only PO_Number is supplied, so the fillers, dates and status read back below are what the insert
// filled in by itself.
TEST(POTables, ANewHeaderHoldsTheFillPatternAndTodayWithoutBeingWritten)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("PO_Header"), {{QStringLiteral("PO_Number"), 1}});
    const auto r = w.main().first(QStringLiteral("SELECT * FROM PO_Header"));
    ASSERT_TRUE(r);
    const QString pattern = purchasing::poFillPattern();
    // The length and both ends are pinned to literals before the fillers are compared with the
    // same function's result. Without that, a changed pattern would still equal itself and pass.
    ASSERT_EQ(pattern.size(), 250);
    EXPECT_TRUE(pattern.startsWith(QStringLiteral("XXXXXXXXXX2222222222333")));
    EXPECT_TRUE(pattern.endsWith(QStringLiteral("4444444444XXXXXXXXXX")));
    for (const char* f : {"filler1", "filler2", "filler3", "filler4", "filler5"})
        EXPECT_EQ(r->value(QString::fromLatin1(f)).toString(), pattern) << f;
    // Matching only the start of the stored text compares the date and ignores a time that may
    // follow it.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_TRUE(r->value(QStringLiteral("Invoice_Date")).toString().startsWith(today));
    EXPECT_TRUE(r->value(QStringLiteral("Posting_Date")).toString().startsWith(today));
    EXPECT_EQ(r->value(QStringLiteral("PO_Status")).toInt(), 0);
}

TEST(POTables, PostedPOsAndTheReceiptLogTakeTheirDefaults)
{
    test::TestWorld w;
    // Returns the catalogue's pointer, which is null for an unknown table. The loop below rules
    // that out before the field counts dereference it.
    const auto def = [&](const char* table) {
        return app::catalogue().find(data::DbKind::Main, QLatin1String(table));
    };
    for (const char* table :
         {"PO_Header_Updated", "PO_Receipts_Confirm", "Inventory_GL", "Inventory_Salesman"})
        ASSERT_NE(def(table), nullptr) << table;
    // Exact counts make an added or dropped column fail here even when no other check names it.
    EXPECT_EQ(def("PO_Header_Updated")->fields.size(), 46u);
    EXPECT_EQ(def("PO_Receipts_Confirm")->fields.size(), 13u);
    w.main().insert(QStringLiteral("PO_Header_Updated"), {{QStringLiteral("PO_Number"), 1234}});
    w.main().insert(QStringLiteral("PO_Receipts_Confirm"), {{QStringLiteral("Item_Number"), 100}});
    const auto posted = w.main().first(QStringLiteral("SELECT * FROM PO_Header_Updated"));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Reading each value as a double lets one loop cover columns of different numeric kinds.
    for (const char* f :
         {"PO_Type", "QB_Reference", "Purchases01", "Purchases12", "GL_Special_ItemNumber",
          "GL_Special_Purchases", "PO_DeliveredBy", "PO_MiscCharge2", "PrePaidTax12", "QB_Transfer"})
        EXPECT_EQ(posted->value(QString::fromLatin1(f)).toDouble(), 0) << f;
    EXPECT_TRUE(posted->value(QStringLiteral("Invoice_Date")).toString().startsWith(today));
    EXPECT_TRUE(posted->value(QStringLiteral("Control_Date")).toString().startsWith(today));
    const auto log = w.main().first(QStringLiteral("SELECT * FROM PO_Receipts_Confirm"));
    EXPECT_TRUE(log->value(QStringLiteral("Control_Date")).toString().startsWith(today));
    // The clock time of the insert cannot be predicted, so only its presence is checked, while the
    // date can be compared with today.
    EXPECT_FALSE(log->value(QStringLiteral("Control_Time")).isNull());
    for (const char* f :
         {"PO_Confirmed", "Onhand_Before_Post", "PO_Received", "Line_Number", "Day_Begin_OnHand"})
        EXPECT_EQ(log->value(QString::fromLatin1(f)).toDouble(), 0) << f;
}

} // namespace
} // namespace kx
