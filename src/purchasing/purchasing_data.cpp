#include "purchasing/purchasing_data.h"

namespace kx::purchasing
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::Stamp;
using db::TableDef;

namespace
{
FieldDef today(const char* name)
{
    FieldDef f = typedField(name, FieldType::Date);
    f.stamp = Stamp::Date;
    return f;
}
FieldDef filler(const char* name)
{
    return FieldDef{QString::fromLatin1(name), FieldType::Text, 250, poFillPattern(), false};
}
} // namespace

QString poFillPattern()
{
    QString s = QString(10, QLatin1Char('X'));
    for (int i = 0; i < 23; ++i)
        s += QString(10, QLatin1Char(static_cast<char>('0' + (i + 2) % 10)));
    return s + QString(10, QLatin1Char('X'));
}

void registerPurchasingData(data::Catalogue& c)
{
    c.addOrComplete(
        TableDef{QStringLiteral("PO_Header"),
                 {typedField("PO_Number", FieldType::Long),
                  typedField("Primary_Vendor", FieldType::Long, 0),
                  typedField("PO_Type", FieldType::Long, 0),
                  typedField("PO_Status", FieldType::Integer, 0),
                  typedField("Order_Date", FieldType::Date),
                  typedField("Ship_Date", FieldType::Date),
                  textField("Terms", 20),
                  typedField("BillTo_Vendor", FieldType::Long, 0),
                  typedField("Orig_PO_Number", FieldType::Long, 0),
                  textField("Invoice_Number", 20),
                  today("Invoice_Date"),
                  today("Posting_Date"),
                  typedField("PO_DeliveryCharge", FieldType::Currency, 0),
                  typedField("PO_MiscCharge", FieldType::Currency, 0),
                  typedField("PO_MiscCharge2", FieldType::Double, 0),
                  typedField("PO_Discounts", FieldType::Double, 0),
                  typedField("PO_PrepaidTaxes", FieldType::Double, 0),
                  textField("PO_Message", 50),
                  textField("Promo_Code", 6),
                  typedField("QB_Reference", FieldType::Long, 0),
                  typedField("PO_DeliveredBy", FieldType::Long, 0),
                  typedField("FTP_Sent", FieldType::YesNo, 0),
                  typedField("FTP_Date", FieldType::Date),
                  typedField("FTP_REQ_Date", FieldType::Date),
                  filler("filler1"),
                  filler("filler2"),
                  filler("filler3"),
                  filler("filler4"),
                  filler("filler5")},
                 {indexOn("PrimaryKey", "PO_Number", true, true), indexOn("Primary_Vendor", "Primary_Vendor"),
                  indexOn("PO_Status", "PO_Status")}});
    c.addOrComplete(TableDef{QStringLiteral("PO_Detail"),
                             {typedField("PO_Number", FieldType::Long),
                              typedField("Line_Number", FieldType::Long),
                              typedField("Item_Number", FieldType::Long, 0),
                              textField("Description", 50),
                              textField("Description50", 50),
                              textField("Size", 8),
                              typedField("Pack", FieldType::Long, 0),
                              typedField("CaseWeight", FieldType::Double, 0),
                              typedField("Quantity_Ordered", FieldType::Double, 0),
                              textField("Delivery_Code", 1),
                              typedField("Recd", FieldType::Double, 0),
                              typedField("Recd_Damaged", FieldType::Double, 0),
                              typedField("Recd_Short", FieldType::Double, 0),
                              typedField("Backorder", FieldType::YesNo, 0),
                              typedField("Price", FieldType::Currency, 0),
                              typedField("Cost", FieldType::Double, 0),
                              typedField("PrePaid_Taxes", FieldType::Currency, 0),
                              typedField("PrepaidTaxes", FieldType::Currency, 0),
                              typedField("Retail", FieldType::Currency),
                              typedField("Price_Class", FieldType::Long, 0),
                              textField("Vendor_ItemNumberAlpha", 20),
                              typedField("GL_Special", FieldType::Long, 0),
                              textField("Item_Message", 100),
                              typedField("Compare_Qty", FieldType::Double, 0),
                              typedField("Compare_Option", FieldType::Long, 0),
                              typedField("Sales_Category", FieldType::Long, 0)},
                             {IndexDef{QStringLiteral("PrimaryKey"),
                                       {QStringLiteral("PO_Number"), QStringLiteral("Line_Number")},
                                       true,
                                       true},
                              indexOn("Item_Number", "Item_Number")}});
}

} // namespace kx::purchasing
