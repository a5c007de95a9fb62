// Tables of start-up: the workstation's control database and the option, settings and
// distributor rows of the main database.
#include "app/workstation_init.h"

namespace kx::app {

using data::databaseVersion;
using data::SeedRows;

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::Row;
using db::TableDef;

namespace {
// The size is the column's length limit, and the empty fourth member means the column has no
// default. The name passes through fromLatin1, so it must stay within Latin-1.
FieldDef text(const char* name, int size) { return FieldDef{QString::fromLatin1(name), FieldType::Text, size, {}, false}; }
// Leaving def out gives an invalid QVariant, meaning no default, which is not the same as passing
// 0. In LocalControl, Registration_Number has no default while Workstation_ID starts at 0.
FieldDef field(const char* name, FieldType t, QVariant def = {})
{
    // The size is 0 because only text() columns carry a length; the Memo column made here is
    // declared without one too.
    return FieldDef{QString::fromLatin1(name), t, 0, std::move(def), false};
}
} // namespace

// Fills the catalogue in three parts: control tables, main tables, then the first rows of the main
// tables. The control tables and seeds are appended with push_back, so a second call on the same
// catalogue would list them twice. Seed rows name their columns by string, so renaming a column
// here means renaming it in its seed as well.
void addStartupTables(data::Catalogue& c)
{
    // The paths, printer names, printer numbers and flags have no default, so code reading a row
    // must cope with missing values there.
    c.control.push_back(TableDef{
        QStringLiteral("LocalControl"),
        {text("DataPath", 255), text("RemotePath", 255), field("InvoicePrinter", FieldType::Long),
         field("PicklistPrinter", FieldType::Long), field("Registration_Number", FieldType::Long),
         field("Invoice_Code", FieldType::Long), field("wandPort", FieldType::Integer),
         field("Invoice_Flag", FieldType::YesNo), field("POS_Flag", FieldType::YesNo),
         field("Workstation_ID", FieldType::Long, 0), text("Printer_01", 200), text("Printer_02", 200),
         text("Printer_03", 200), text("Printer_04", 200), field("Scanner_Option", FieldType::Long, 0),
         field("PC_Type", FieldType::Long, 0)},
        {}});
    // Option_Value is text whatever the option means, so numbers are kept as strings. It holds 100
    // characters against 255 in Options_Other, so a long value that fits there may not fit here.
    c.control.push_back(TableDef{QStringLiteral("Workstation_Options"),
                                 {field("ID_Number", FieldType::Long, 0), text("Description", 30),
                                  text("Option_Value", 100)},
                                 {IndexDef{QStringLiteral("ID_Number"), {QStringLiteral("ID_Number")}, true, false}}});

    // ID_Number has no default, unlike in Workstation_Options, so each row has to bring its own
    // key.
    c.addOrComplete(TableDef{QStringLiteral("Options_Other"),
                              {field("ID_Number", FieldType::Long), text("Description", 255),
                               text("Option_Value", 255), field("Protected", FieldType::YesNo, 0)},
                              {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("ID_Number")}, true, true}}});
    // Every numeric and yes/no column defaults to 0, but the text columns have no default. Since
    // security_on also defaults to 0, it is the seed row below, not this definition, that turns
    // sign-on on in a new data folder.
    c.addOrComplete(TableDef{
        QStringLiteral("Settings"),
        {field("Flag04", FieldType::YesNo, 0), field("Flag05", FieldType::YesNo, 0), field("Number02", FieldType::Long, 0),
         text("Pricing_Option", 3), field("Number03", FieldType::Double, 0), text("Text02", 50),
         field("use_netcost", FieldType::YesNo, 0), field("security_on", FieldType::YesNo, 0),
         field("interest_rate", FieldType::Double, 0), text("alt_server_path", 255),
         text("Invoice_FileName", 20), field("Invoice_Copies", FieldType::Long, 0),
         text("Picklist_FileName", 20), text("DisketteDrive", 1), field("CustomerPricing", FieldType::Long, 0),
         field("number01", FieldType::Long, 0), field("Flag01", FieldType::YesNo, 0),
         field("Flag02", FieldType::YesNo, 0), field("Flag03", FieldType::YesNo, 0), text("Text06", 40),
         field("remote_printonly", FieldType::YesNo, 0),
         field("remote_override", FieldType::YesNo, 0), text("WandOrderEntry", 8), text("WandInventory", 8),
         field("Batch_Invoicing", FieldType::YesNo, 0), field("Bundle_Flag", FieldType::YesNo, 0),
         field("Cascade_Pricing", FieldType::YesNo, 0), field("CustAdd_RangeBegin", FieldType::Long, 0),
         field("CustAdd_RangeEnd", FieldType::Long, 0), field("VendAdd_RangeBegin", FieldType::Long, 0),
         text("Text01", 2), field("taxFreeGoods_State", FieldType::YesNo, 0),
         field("taxFreeGoods_County", FieldType::YesNo, 0), field("taxFreeGoods_City", FieldType::YesNo, 0),
         field("CountedInventory", FieldType::YesNo, 0)},
        {}});
    // Widths count punctuation: D_Zip's 10 characters just hold 12345-6789. D_State's two fit the
    // codes that hasStateFilings compares.
    c.addOrComplete(TableDef{QStringLiteral("Distributor"),
                              {text("D_Name", 50), text("D_Addr1", 50), text("D_Addr2", 50), text("D_City", 50),
                               text("D_State", 2), text("D_Zip", 10), text("D_Phone", 20), text("D_Logo", 255),
                               text("footer_message", 255), text("D_Fax", 10), text("D_Fcontact", 20),
                               text("D_Lcontact", 20), text("PM_ID", 8), text("Header_Line01", 50),
                               text("Header_Line02", 50), text("Header_Line03", 50),
                               text("Header_Line04", 50), text("Header_Line05", 50),
                               text("Header_Line06", 50), text("Header_Line07", 50),
                               field("Header_Message", FieldType::Memo)},
                              {}});
    // ID defaults to 0, so rows added without one share that number. Both flags of its index are
    // false, unlike those on ID_Number.
    c.addOrComplete(TableDef{QStringLiteral("Distributor_Other"),
                              {field("ID", FieldType::Long, 0), text("Title", 30), text("Description", 30),
                               text("Value", 100)},
                              {IndexDef{QStringLiteral("ID"), {QStringLiteral("ID")}, false, false}}});

    // The version is read when this function runs and stored as text under number 9999. Protected
    // is written as -1, the Access form of yes, against the column default of 0.
    c.mainSeeds.push_back(SeedRows{QStringLiteral("Options_Other"),
                                   {Row{{QStringLiteral("ID_Number"), 9999},
                                        {QStringLiteral("Description"), QStringLiteral("DB VERSION")},
                                        {QStringLiteral("Option_Value"), databaseVersion()},
                                        {QStringLiteral("Protected"), -1}}}});
    // A new data folder prints its pick lists with the default definition until another is named, and
    // asks who signs on: ADMIN's password, shown once by kestrix-init, opens it the first time.
    c.mainSeeds.push_back(SeedRows{QStringLiteral("Settings"),
                                   {Row{{QStringLiteral("Pricing_Option"), QString()},
                                        {QStringLiteral("Picklist_FileName"), QStringLiteral("PICKLIST")},
                                        {QStringLiteral("security_on"), -1}}}});
    // Only the name is seeded. The other columns have no default, so address, phone and logo start
    // without a value.
    c.mainSeeds.push_back(SeedRows{QStringLiteral("Distributor"),
                                   {Row{{QStringLiteral("D_Name"), QStringLiteral("Velmora Distributing")}}}});
}

} // namespace kx::app
