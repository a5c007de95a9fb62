// Tables of start-up: the workstation's control database and the option, settings and
// distributor rows of the main database.
#include "data/catalogue.h"

namespace kx::data {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::Row;
using db::TableDef;

namespace {
// Builds a text field of the given length with no default value, so a row that leaves the field
// out gets nothing from the definition.
FieldDef text(const char* name, int size) { return FieldDef{QString::fromLatin1(name), FieldType::Text, size, {}, false}; }
// The size stays 0, as a length is given to text fields only. Leaving def out gives an invalid
// QVariant, which is not a default of 0: Registration_Number below has no default, while
// Workstation_ID starts at 0.
FieldDef field(const char* name, FieldType t, QVariant def = {})
{
    return FieldDef{QString::fromLatin1(name), t, 0, std::move(def), false};
}
} // namespace

// Appends definitions to control and main and first rows to mainSeeds without clearing them, so a
// second call on the same catalogue would list these tables and rows twice. Seed rows refer to
// tables and fields by name, so a rename has to be made in both places.
void addStartupTables(Catalogue& c)
{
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
    c.control.push_back(TableDef{QStringLiteral("Workstation_Options"),
                                 {field("ID_Number", FieldType::Long, 0), text("Description", 30),
                                  text("Option_Value", 100)},
                                 {IndexDef{QStringLiteral("ID_Number"), {QStringLiteral("ID_Number")}, true, false}}});

    // ID_Number has no default here, unlike in Workstation_Options, so a row has to bring its own
    // number, as the seed row does with 9999.
    c.main.push_back(TableDef{QStringLiteral("Options_Other"),
                              {field("ID_Number", FieldType::Long), text("Description", 255),
                               text("Option_Value", 255), field("Protected", FieldType::YesNo, 0)},
                              {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("ID_Number")}, true, true}}});
    c.main.push_back(TableDef{
        QStringLiteral("Settings"),
        {field("Flag04", FieldType::YesNo, 0), field("Flag05", FieldType::Long, 0), field("Number02", FieldType::Long, 0),
         text("Pricing_Option", 50), field("Number03", FieldType::Double, 0), text("Text02", 50),
         field("use_netcost", FieldType::YesNo, 0), field("security_on", FieldType::YesNo, 0),
         field("interest_rate", FieldType::Double, 0), text("alt_server_path", 255)},
        {}});
    c.main.push_back(TableDef{QStringLiteral("Distributor"),
                              {text("D_Name", 50), text("D_Addr1", 50), text("D_Addr2", 50), text("D_City", 50),
                               text("D_State", 2), text("D_Zip", 10), text("D_Phone", 20), text("D_Logo", 255),
                               text("footer_message", 255)},
                              {}});

    // The version is taken when the catalogue is filled and goes into a text field. Protected is a
    // yes/no field and -1 is its true, the value the batch updates also write for a bool true.
    c.mainSeeds.push_back(SeedRows{QStringLiteral("Options_Other"),
                                   {Row{{QStringLiteral("ID_Number"), 9999},
                                        {QStringLiteral("Description"), QStringLiteral("Database Version")},
                                        {QStringLiteral("Option_Value"), databaseVersion()},
                                        {QStringLiteral("Protected"), -1}}}});
    // Names Pricing_Option alone; the yes/no and number fields are left to the defaults of 0
    // declared above.
    c.mainSeeds.push_back(SeedRows{QStringLiteral("Settings"), {Row{{QStringLiteral("Pricing_Option"), QString()}}}});
    c.mainSeeds.push_back(SeedRows{QStringLiteral("Distributor"),
                                   {Row{{QStringLiteral("D_Name"), QStringLiteral("Velmora Distributing")}}}});
}

} // namespace kx::data
