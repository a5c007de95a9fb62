#include "einvoice/einvoice_data.h"

namespace kx::einvoice
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

// The X12 810 trading partners whose rows the invoice's interchange reads and counts up, and the item
// fields its lines name.
void registerEInvoiceData(data::Catalogue& c)
{
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long, 0); };
    c.addOrComplete(TableDef{QStringLiteral("EDI810_Settings"),
                             {whole("EDI_Number"),
                              whole("EDI_Type"),
                              textField("IXSenderIDQ", 2),
                              textField("IXSenderID", 15),
                              textField("IXRcvrIDQ", 2),
                              textField("IXRcvrID", 15),
                              whole("GSCounter"),
                              textField("GSSenderID", 15),
                              textField("GSRcvrID", 15),
                              whole("TransCounter"),
                              whole("GroupNo"),
                              textField("D_Name", 60),
                              textField("D_IDQ", 2),
                              textField("D_ID", 80),
                              textField("INV_UM", 2),
                              textField("INV_PIDQ", 2),
                              textField("ElementEnd", 1),
                              textField("SegmentEnd", 1),
                              textField("EDI_Group", 20),
                              textField("FTP_Host", 100),
                              textField("FTP_User", 50),
                              // Sealed (common/stored_secret), so wider than the password itself.
                              textField("FTP_Password", 255),
                              textField("FTP_Directory", 50),
                              typedField("AllowCredits", FieldType::YesNo, 0)},
                             {indexOn("EDI_Number", "EDI_Number", true)}});
    // The e-invoice files of saved invoices still to be made, each with its whole text: written in the
    // invoice's own transaction, removed once the file has its name, so a run killed in between leaves
    // the file for the next run or start to make.
    c.addOrComplete(TableDef{
        QStringLiteral("EInvoice_Pending"),
        {whole("Invoice_Number"), whole("C_Number"), typedField("EInvoice", FieldType::Double, 0),
         textField("Sub_Folder", 20), textField("File_Name", 255), typedField("File_Text", FieldType::Memo),
         typedField("Told", FieldType::YesNo, 0),
         db::FieldDef{QStringLiteral("Entered"), FieldType::Date, 0, {}, false, db::Stamp::DateTime}},
        {indexOn("PrimaryKey", "Invoice_Number", true, true)}});
}

} // namespace kx::einvoice
