#include "vendors/vendors_data.h"

#include "data/report_library.h"

namespace kx::vendors
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::TableDef;

namespace
{
// A text field that the schema patches added with an empty text in every row already there (and no
// default for rows added later).
FieldDef patchedText(const char* name, int size)
{
    return FieldDef{QString::fromLatin1(name), FieldType::Text, size, {}, false};
}
} // namespace

void registerVendorData(data::Catalogue& c)
{
    // The fields up to V_Status in the order older databases have them: the base ones, then those
    // later versions added, QB_Name first (the field lists of the control database stop there).
    c.addOrComplete(TableDef{
        QStringLiteral("Vendor"),
        {typedField("Primary_Vendor", FieldType::Long), textField("V_Description", 50),
         textField("V_Addr1", 40), textField("V_Addr2", 40), textField("V_City", 40), textField("V_State", 2),
         textField("V_Zip", 10), textField("V_Phone", 12), textField("V_Fax", 12), textField("email", 50),
         textField("V_Terms", 20), typedField("V_BillTo", FieldType::Long, 0), textField("V_BillTo_Name", 50),
         textField("V_AccountNumber", 20), typedField("V_Comment", FieldType::Memo),
         textField("V_Broker", 25), textField("V_Broker_Rep", 25), textField("V_Broker_Phone", 12),
         textField("V_Broker_Fax", 12), typedField("V_Backorders", FieldType::YesNo, 0),
         typedField("V_MinOrder_Cases", FieldType::Double, 0),
         typedField("V_MinOrder_Weight", FieldType::Double, 0),
         typedField("V_MinOrder_Dollars", FieldType::Currency, 0),
         typedField("V_Lead_Time", FieldType::Double, 0),
         typedField("V_Order_Interval", FieldType::Double, 0), typedField("Vendor_Group", FieldType::Long, 0),
         typedField("v_purchasesMTD", FieldType::Currency, 0),
         typedField("v_purchasesYTD", FieldType::Currency, 0), textField("FTP_Host", 100),
         textField("FTP_User", 50),
         // Sealed (common/stored_secret), so wider than the password itself.
         textField("FTP_Password", 255), textField("FTP_Directory", 50), patchedText("QB_Name", 50),
         typedField("V_Order_IntervalDays", FieldType::Long, 0),
         typedField("V_Lead_TimeDays", FieldType::Long, 0), typedField("V_PO_Format", FieldType::Integer, 0),
         patchedText("V_PO_OutputFolder", 50), typedField("StateTax_Code", FieldType::Long, 0),
         typedField("CountyTax_Code", FieldType::Long, 0), typedField("CityTax_Code", FieldType::Long, 0),
         patchedText("V_TID", 20), patchedText("V_FEIN", 11), patchedText("V_Status", 10)},
        {indexOn("PrimaryKey", "Primary_Vendor", true, true), indexOn("V_Description", "V_Description")}});
    // Alternate vendors of an item. The pair of item and vendor is unique only by use; where two rows
    // name the same pair, the one entered first counts, so every reader orders by Xref_ID.
    c.addOrComplete(
        TableDef{QStringLiteral("Inventory_Xref"),
                 {typedField("Xref_ID", FieldType::Counter), typedField("Item_Number", FieldType::Long, 0),
                  typedField("Vendor", FieldType::Long, 0), textField("Vendor_Item", 20),
                  typedField("Pack", FieldType::Long, 0), typedField("BaseCost", FieldType::Currency, 0)},
                 {IndexDef{QStringLiteral("VendorItem"),
                           {QStringLiteral("Vendor"), QStringLiteral("Vendor_Item")},
                           false,
                           false},
                  IndexDef{QStringLiteral("ItemVendor"),
                           {QStringLiteral("Item_Number"), QStringLiteral("Vendor")},
                           false,
                           false}}});
    // The manufacturer and data-service programs the distributor takes part in. Program_Key tells the
    // rows apart for the programs grid.
    c.addOrComplete(TableDef{QStringLiteral("Diskette_Programs"),
                             {typedField("Program_Key", FieldType::Counter), textField("Program_ID", 10),
                              textField("Program_Desc", 50), textField("ID_Number", 30)},
                             {indexOn("Program_ID", "Program_ID"), indexOn("Program_Desc", "Program_Desc")}});
    c.reports.push_back(data::reportResource(QStringLiteral("vendors"), QStringLiteral("vendorCoupon$.rpt")));
}

} // namespace kx::vendors
