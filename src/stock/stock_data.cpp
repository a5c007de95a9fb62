#include "stock/stock_data.h"

#include "data/report_library.h"

namespace kx::stock
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::TableDef;

namespace
{

FieldDef stamped(const char* name, db::Stamp stamp)
{
    FieldDef f = typedField(name, FieldType::Date);
    f.stamp = stamp;
    return f;
}

// Every field of a movement. The fields that schema patches added carry the defaults their patches
// gave; a yes/no field nobody sets is False; the day and time of insertion come from the database.
std::vector<FieldDef> movementFields()
{
    return {typedField("Item_Number", FieldType::Long),
            typedField("Date_Received", FieldType::Date),
            textField("Reference", 50),
            typedField("Units_Received", FieldType::Double),
            typedField("BrokenUnitsRecd", FieldType::Double, 0),
            typedField("Entered_As_Units", FieldType::YesNo, 0),
            textField("Receiving_Code", 1),
            typedField("CountedFlag", FieldType::YesNo, 0),
            typedField("PO_Number", FieldType::Long),
            typedField("PO_Unit_Cost", FieldType::Currency),
            typedField("BaseCost", FieldType::Currency, 0),
            typedField("NetCost", FieldType::Currency, 0),
            typedField("AvgCost", FieldType::Currency, 0),
            typedField("QB_Transfer", FieldType::YesNo, 0),
            typedField("QB_TransferDate", FieldType::Date),
            typedField("GL_Special", FieldType::Long, 0),
            typedField("UserNumber", FieldType::Long, 0),
            stamped("Control_Date", db::Stamp::Date),
            stamped("Control_Time", db::Stamp::DateTime),
            typedField("Current_AvgCost", FieldType::Currency, 0),
            typedField("OnHand_At_AvgCost", FieldType::Double, 0),
            typedField("Pending_At_AvgCost", FieldType::Double, 0),
            typedField("New_AVG_Cost", FieldType::Currency, 0),
            typedField("Invoice_Cost", FieldType::Double, 0),
            typedField("PrePaid_Taxes", FieldType::Currency, 0)};
}

// The log's fields: the shipped ones and those the daily update's copy and its writers use. The
// copy goes field by field by name, so each is one of the posted table's.
const char* const kLogFields[] = {"Item_Number",     "Date_Received",    "Reference",      "Units_Received",
                                  "BrokenUnitsRecd", "Entered_As_Units", "Receiving_Code", "CountedFlag",
                                  "PO_Number",       "PO_Unit_Cost",     "BaseCost",       "NetCost",
                                  "AvgCost",         "GL_Special",       "UserNumber",     "Invoice_Cost"};

} // namespace

TableDef receivingUpdatedTable()
{
    // A posted movement has a key of its own, so the GL export marks exactly the movements it summed.
    std::vector<FieldDef> fields = movementFields();
    fields.push_back(typedField("Movement_ID", FieldType::Counter));
    return TableDef{QStringLiteral("Receiving_Updated"),
                    std::move(fields),
                    {indexOn("Item_Number", "Item_Number"), indexOn("Date_Received", "Date_Received"),
                     indexOn("Receiving_Code", "Receiving_Code"), indexOn("PO_Number", "PO_Number")}};
}

TableDef receivingLogTable()
{
    TableDef log{QStringLiteral("Receiving_Log"),
                 {},
                 {indexOn("Item_Number", "Item_Number"), indexOn("Date_Received", "Date_Received")}};
    const std::vector<FieldDef> all = movementFields();
    for (const char* name : kLogFields)
        for (const FieldDef& f : all)
            if (f.name == QLatin1String(name)) log.fields.push_back(f);
    return log;
}

void registerStockData(data::Catalogue& c)
{
    c.addOrComplete(receivingUpdatedTable());
    c.addOrComplete(receivingLogTable());
    // Stamped stock per item and state tax code, one row each; order entry reads the rows of tax class
    // 0 and records the quantity on a new line.
    c.addOrComplete(db::TableDef{QStringLiteral("Inventory_Stamped"),
                                 {data::typedField("Item_Number", db::FieldType::Long, 0),
                                  data::typedField("Taxclass", db::FieldType::Long, 0),
                                  data::typedField("Taxcode", db::FieldType::Long, 0),
                                  data::typedField("Onhand", db::FieldType::Double, 0)},
                                 {db::IndexDef{QStringLiteral("ItemTaxcode"),
                                               {QStringLiteral("Item_Number"), QStringLiteral("Taxcode")},
                                               true,
                                               false}}});
    // The count grids' reports, the roll-back report and the status report.
    for (const char* name : {"I_ValueS.rpt",
                             "I_ValueS_LIST.rpt",
                             "I_ValueS_OZ.rpt",
                             "I_ValueD.rpt",
                             "I_ValueD_LIST.rpt",
                             "I_ValueD_OZ.rpt",
                             "I_ValueDqtrly.rpt",
                             "I_ValueAvail.rpt",
                             "I_SpotCheck.rpt",
                             "I_SpotCheck_Section.rpt",
                             "I_SpotCheck_SectionAlpha.rpt",
                             "I_SpotCheck_SectionSales.rpt",
                             "I_Exception.rpt",
                             "Label(5160)_Shelf.rpt",
                             "Label(5160)_Shelf2.rpt",
                             "Label(5160)_Shelf3.rpt",
                             "Label(5160)_Shelf4.rpt",
                             "Label(5160)_Shelf5.rpt",
                             "Label(5160)_Shelf6.rpt",
                             "Label(5160)_Shelf7.rpt",
                             "Label(5160)_Shelf8.rpt",
                             "Label(5160)_Shelf9.rpt",
                             "Label(5160)_Shelf10.rpt",
                             "InvRollback.rpt",
                             "InvRollback2loc.rpt",
                             "invStatusDetail.rpt",
                             "Inventory_Stamped.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("stock"), QString::fromLatin1(name)));
}

} // namespace kx::stock
