#pragma once

#include "orders/order_line.h"
#include "platform/error.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>

// The records of the customers' e-invoice text files (formats 1 to 6). Each partner reads its layout
// by column or by comma position, so a record either has every field in its place or is not written:
// a value wider than its fixed-width field raises EInvoiceOverflow instead of shifting the rest.
namespace kx::einvoice
{

// How a fixed-width field is filled: "A" text right-aligned, "AL" text left-aligned (both cut to the
// width), "N" a number zero-filled on the left with its point and blanks removed.
enum class FieldKind { A, AL, N };

// A value that does not fit its field. The file writer adds the invoice and line before telling it.
class EInvoiceOverflow : public Error
{
public:
    EInvoiceOverflow(const QString& field, const QString& value, int width);
    // The overflow report: invoice, line (none when 0), field, value and width.
    QString report(std::int32_t invoice, std::int32_t line) const;
    QString field;
    QString value;
    int width = 0;
};

// Appends one field to the record. Numbers: every "." and blank is removed, then zeros are added on
// the left (a minus stays in front); empty or null gives all zeros. Text of kind A or AL is trimmed
// and padded with blanks, or cut to the width when longer. A number wider than the field throws.
void addFixedWidthField(QString& record, const QVariant& value, int width, FieldKind kind,
                        const QString& field);

// Amounts go into numeric fields with exactly two decimals (12.5 gives "12.50", so 1250 after the
// point is removed).
QString twoDecimals(double amount);

// What every record of one invoice shares.
struct EInvoiceHeader {
    std::int32_t customer = 0;
    QString customerName;
    QVariant storeId;    // C_StoreID
    QVariant cigLicense; // c_cigtLicenseNumber
    std::int32_t order = 0;
    std::int32_t invoice = 0;
    QDate invoiceDate;
    QString distributorId; // formats 5 and 6; "" without its Distributor_Other row
    QString message;       // the order header's Message
};

// The invoice's totals and charges as the totals stage leaves them.
struct EInvoiceCharges {
    double total = 0;
    double salesTax = 0;
    double deliveryCharge = 0; // worked out, also when it was not added to the total
    double stampTax = 0;       // stamp taxes 10, 20 and 25
    double deposit = 0;
    double otherCharges = 0;
    double serviceCharge = 0;
    double cartons = 0;
};

// The distributor's own values for format 2, from edi_setup.txt in the data folder.
struct EdiSetup {
    QString wholesaleLicense = QStringLiteral("N/A");
    QString phone = QStringLiteral("000-000-0000");
    QString vendorCode = QStringLiteral("vcode");
};
// Reads the set-up file when the data folder holds it; the defaults otherwise.
EdiSetup readEdiSetup(const QString& dataFolder);

// One line's record in the layout of the format (1 to 6).
QString eInvoiceLineRecord(int format, const orders::OrderLine& line, const EInvoiceHeader& header);
// The records before the lines (formats 2 and 6; empty for the others).
QStringList eInvoiceHeadRecords(int format, const EInvoiceHeader& header, const EInvoiceCharges& charges,
                                const EdiSetup& setup);
// The tax and charge records after the lines (formats 2 and 6), each only when its amount is not 0.
QStringList eInvoiceChargeRecords(int format, const EInvoiceCharges& charges);

// One line of a posted invoice as its re-created format-6 file writes it. Without its item the line
// is still written, as "REPRINT N/A" with the UPC 0.
struct RecreatedLine {
    std::int32_t item = 0;
    double quantity = 0;
    double price = 0;
    std::optional<QString> upc;         // the item's upc_number; nullopt: the item was not found
    QString description;
};

// The line and charge records of a posted invoice's re-created format-6 file; they differ from the
// records invoicing writes. The header record is invoicing's own (eInvoiceHeadRecords).
QString recreatedLineRecord(const RecreatedLine& line);
// "SALES TAX", "DELIVERY CHG", "DEPOSIT" and "SERVICE CHG" (from otherCharges), each only when not 0.
QStringList recreatedChargeRecords(const EInvoiceCharges& charges);

} // namespace kx::einvoice
