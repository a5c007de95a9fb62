/*
 * Gives the order of the fields in the Customer, Inventory and Vendor tables, and the part of that
 * order that stands before a chosen field. The fixed lists are the only source of the order. One
 * form of siteFieldsBefore works from them alone; the other also asks a database which of those
 * fields it has and how it spells them. A table without a list gives an empty result.
 */
#include "data/site_field_order.h"

namespace kx::data {

// The reference is to a list made on the first call and kept until the program ends, so a caller
// may hold on to it. The position of each name is what counts: siteFieldsBefore cuts by position,
// so moving a name changes which fields come before a given stop.
const QStringList& siteFieldOrder(const QString& table)
{
    // As the layout before the patches and the patches' additions leave them; the data tests hold them
    // against the road's own result.
    static const QStringList kCustomer{
        QStringLiteral("C_Number"), QStringLiteral("C_Name"), QStringLiteral("C_CoName"),
        QStringLiteral("C_Address"), QStringLiteral("C_City"), QStringLiteral("C_State"),
        QStringLiteral("C_Zip"), QStringLiteral("C_Inactive"), QStringLiteral("C_Phone"),
        QStringLiteral("C_Fax"), QStringLiteral("C_Email"), QStringLiteral("C_Memo"),
        QStringLiteral("C_SalesTaxCode"), QStringLiteral("C_Field01"), QStringLiteral("C_Field02"),
        QStringLiteral("taxCodeCounty"), QStringLiteral("taxCodeCity"), QStringLiteral("C_SalesTaxNumber"),
        QStringLiteral("C_CigtLicenseNumber"), QStringLiteral("C_OtherLicenseNumber"),
        QStringLiteral("ExpDate_SalesTax"), QStringLiteral("ExpDate_CigtTax"),
        QStringLiteral("ExpDate_OtherTax"), QStringLiteral("C_PricingAccount"), QStringLiteral("C_Class"),
        QStringLiteral("C_CaseDiscount"), QStringLiteral("C_AuthorizedOnly"),
        QStringLiteral("NetCost_Flag"), QStringLiteral("category_exclusion"), QStringLiteral("C_Terms"),
        QStringLiteral("C_DaysTilDue"), QStringLiteral("Credit_Limit"), QStringLiteral("C_Field04"),
        QStringLiteral("C_Field05"), QStringLiteral("C_Interest"), QStringLiteral("Interest_LastCharged"),
        QStringLiteral("C_StatementAccount"), QStringLiteral("C_StatementCode"), QStringLiteral("C_Status"),
        QStringLiteral("C_ClassOfTrade"), QStringLiteral("C_Password"), QStringLiteral("C_Salesman"),
        QStringLiteral("C_Truck"), QStringLiteral("C_Stop"), QStringLiteral("C_Truck02"),
        QStringLiteral("C_Stop02"), QStringLiteral("C_Truck03"), QStringLiteral("C_Stop03"),
        QStringLiteral("C_Truck04"), QStringLiteral("C_Stop04"), QStringLiteral("C_Truck05"),
        QStringLiteral("C_Stop05"), QStringLiteral("Delivery_Charge"), QStringLiteral("Delivery_Amount"),
        QStringLiteral("C_InvoiceFormat"), QStringLiteral("C_Field03"), QStringLiteral("C_RetailCode"),
        QStringLiteral("C_ChainStore"), QStringLiteral("C_SalesTaxSelect"), QStringLiteral("C_StoreID")};
    // Related fields do not always stand together: Price1 to Price4 come before Retail1, but
    // Price5 to Price7 only after MSA_Category_Code. Spelling varies as well, as in I_Field02 and
    // I_field03, and must be kept, because a stop field is looked up by its exact letters.
    static const QStringList kInventory{
        QStringLiteral("Item_Number"), QStringLiteral("Description"), QStringLiteral("AltDesc"),
        QStringLiteral("Item_Message"), QStringLiteral("Size"), QStringLiteral("Sequence"),
        QStringLiteral("I_Field01"), QStringLiteral("Date_Created"), QStringLiteral("Upc_Number"),
        QStringLiteral("CaseUPC"), QStringLiteral("RetailUPC"), QStringLiteral("Cig_Upc_Ref"),
        QStringLiteral("Project_Identifier"), QStringLiteral("Primary_Vendor"),
        QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("Vendor_ItemNumber"),
        QStringLiteral("Pack"), QStringLiteral("CaseCount"), QStringLiteral("CaseWeight"),
        QStringLiteral("I_field03"), QStringLiteral("received_units"), QStringLiteral("Reorder_Level"),
        QStringLiteral("UnitOunces"), QStringLiteral("CaseDiscount_Pct"), QStringLiteral("Location"),
        QStringLiteral("Location2"), QStringLiteral("Section"), QStringLiteral("Section2"),
        QStringLiteral("I_Inactive"), QStringLiteral("HeadingFlag"), QStringLiteral("ShortOrderForm"),
        QStringLiteral("Sales_Category"), QStringLiteral("Price_Class"), QStringLiteral("Price_Subclass"),
        QStringLiteral("cig_total"), QStringLiteral("I_Field02"), QStringLiteral("Cig_Promo_Code"),
        QStringLiteral("Cig_PremDisc_Code"), QStringLiteral("Cig_Pack"), QStringLiteral("Cig_Sticks"),
        QStringLiteral("PM_Exclude"), QStringLiteral("I_Field05"), QStringLiteral("Taxable"),
        QStringLiteral("I_Field04"), QStringLiteral("DepositAmount"), QStringLiteral("BaseCost"),
        QStringLiteral("NetCost"), QStringLiteral("Price1"), QStringLiteral("Price2"),
        QStringLiteral("Price3"), QStringLiteral("Price4"), QStringLiteral("Retail1"),
        QStringLiteral("Retail2"), QStringLiteral("Retail3"), QStringLiteral("Unit_Price"),
        QStringLiteral("Unit_Upcharge"), QStringLiteral("Date_LastChange"),
        QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand"),
        QStringLiteral("Inventory_Counted"), QStringLiteral("Inventory_Quarterly"),
        QStringLiteral("Date_LastRecd"), QStringLiteral("MSA_Category_Code"), QStringLiteral("Price5"),
        QStringLiteral("Price6"), QStringLiteral("Price7"), QStringLiteral("MSA_Description"),
        QStringLiteral("ALT_Description2"), QStringLiteral("Manufacturer"), QStringLiteral("Invoice_Cost"),
        QStringLiteral("Taxable_Status"), QStringLiteral("Breakable"), QStringLiteral("I_SalesTaxSelect"),
        QStringLiteral("I_NeverDiscount"), QStringLiteral("BumpToMinimum"), QStringLiteral("AvgCost"),
        QStringLiteral("NACS")};
    // Primary_Vendor opens this list but is the fourteenth name of the Inventory list. As a stop
    // field it therefore gives no fields for Vendor and thirteen for Inventory.
    static const QStringList kVendor{
        QStringLiteral("Primary_Vendor"), QStringLiteral("V_Description"), QStringLiteral("V_Addr1"),
        QStringLiteral("V_Addr2"), QStringLiteral("V_City"), QStringLiteral("V_State"),
        QStringLiteral("V_Zip"), QStringLiteral("V_Phone"), QStringLiteral("V_Fax"),
        QStringLiteral("email"), QStringLiteral("V_Terms"), QStringLiteral("V_BillTo"),
        QStringLiteral("V_BillTo_Name"), QStringLiteral("V_AccountNumber"), QStringLiteral("V_Comment"),
        QStringLiteral("V_Broker"), QStringLiteral("V_Broker_Rep"), QStringLiteral("V_Broker_Phone"),
        QStringLiteral("V_Broker_Fax"), QStringLiteral("V_Backorders"), QStringLiteral("V_MinOrder_Cases"),
        QStringLiteral("V_MinOrder_Weight"), QStringLiteral("V_MinOrder_Dollars"),
        QStringLiteral("V_Lead_Time"), QStringLiteral("V_Order_Interval"), QStringLiteral("Vendor_Group"),
        QStringLiteral("v_purchasesMTD"), QStringLiteral("v_purchasesYTD"), QStringLiteral("FTP_Host"),
        QStringLiteral("FTP_User"), QStringLiteral("FTP_Password"), QStringLiteral("FTP_Directory"),
        QStringLiteral("QB_Name")};
    // Stands in for a table without a list, so that there is always something to refer to. Such a
    // table gives no fields before any stop.
    static const QStringList kNone;
    // The table's name is matched without regard to letter case, so CUSTOMER finds this list too.
    // The names inside the list are returned as written above.
    if (table.compare(QLatin1String("Customer"), Qt::CaseInsensitive) == 0) return kCustomer;
    if (table.compare(QLatin1String("Inventory"), Qt::CaseInsensitive) == 0) return kInventory;
    if (table.compare(QLatin1String("Vendor"), Qt::CaseInsensitive) == 0) return kVendor;
    return kNone;
}

// The fields that stand before the stop field, which is itself left out: for Vendor and V_Addr1
// these are Primary_Vendor and V_Description. A stop that is not in the list gives the whole list,
// not an empty one.
QStringList siteFieldsBefore(const QString& table, const QString& stop)
{
    const QStringList& order = siteFieldOrder(table);
    // This search minds letter case, unlike the table's name: v_addr1 is not found where V_Addr1
    // is.
    const qsizetype at = order.indexOf(stop);
    // Position 0 is a real find and gives an empty list; only a negative position means the name
    // is not there.
    return at < 0 ? order : order.mid(0, at);
}

// The fixed list decides the order, the database which fields appear and in what spelling. With
// V_DESCRIPTION, Extra and Primary_Vendor in the database's Vendor table and the stop V_Addr1, the
// result is Primary_Vendor, V_DESCRIPTION. Extra is dropped because the list does not have it.
QStringList siteFieldsBefore(db::Database& db, const QString& table, const QString& stop)
{
    // From the lower-case name to the database's own spelling, so that fields are matched without
    // regard to letter case and still returned in the form the database uses.
    QHash<QString, QString> present;
    for (const db::FieldDef& f : db.fields(table))
        present.insert(f.name.toLower(), f.name);
    QStringList out;
    // The stop is looked for in the fixed list and not in the database, so the cut is the same
    // when the database lacks the stop field. Walking the list, and not the hash, keeps the order,
    // as a QHash has none of its own.
    for (const QString& name : siteFieldsBefore(table, stop))
        if (const auto it = present.constFind(name.toLower()); it != present.constEnd()) out << *it;
    return out;
}

} // namespace kx::data
