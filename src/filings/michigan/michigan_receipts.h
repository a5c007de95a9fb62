#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace kx::filings
{

// The purchase receipts of the Michigan return (MI_Receipts_Manual of mi_tax.mdb): typed in by hand or
// taken from posted purchase orders.

// A vendor of the manual panel's list: those with a FEIN, by name. The entry's text ends in the
// number zero-padded to five digits; the number itself goes with the entry.
struct MichiganVendorChoice {
    QString text;
    long long number = 0;
};
std::vector<MichiganVendorChoice> michiganVendorChoices(db::Database& main);

// The supplier's Michigan type: the first two characters of its status, "PM" when it has none.
QString michiganSupplierType(const QString& status);
// The FEIN without dashes, the first nine characters.
QString michiganSupplierFein(const QString& fein);

// The manual panel as typed; vendor 0 is "Select Vendor".
struct ManualReceiptEntry {
    long long vendor = 0;
    QString invoiceNumber; // Text1
    QString invoiceDate;   // Text2
    QString dateReceived;  // Text3
    QString packSize;      // Text4
    QString sticks;        // Text5
    QString sticksPrepaid; // Text6
    QString otp;           // Text7
    QString otpPrepaid;    // Text8
};
// The first check an entry fails: its message (titled "Invalid Entry") and the box that gets the focus
// ("" for the vendor list).
struct EntryFault {
    QString message;
    QString focus;
};
std::optional<EntryFault> validateFields(const ManualReceiptEntry& entry);
// Adds the row of a valid entry; blank amounts are saved as 0.
void addManualReceipt(db::Database& mi, db::Database& main, const ManualReceiptEntry& entry);

// "Date Range Display: mm/dd/yyyy to mm/dd/yyyy  (Date Received)".
QString michiganReceiptsRangeText(const QDate& start, const QDate& end);
// The rows received in the range, both ends included, by date received.
std::vector<db::Row> michiganReceiptsInRange(db::Database& mi, const QDate& start, const QDate& end);
// Change mode of the grid: one field of a row by its Receipt_ID, or the row taken away. The value is
// checked against the field's kind (dates, numbers) first: 13 (Type mismatch) when it is none.
void changeMichiganReceipt(db::Database& mi, long long receiptId, const QString& field, const QString& value);
void deleteMichiganReceipt(db::Database& mi, long long receiptId);

// ---- Receipts from posted purchase orders

// A posted purchase order with cigarettes, or with other tobacco of the listed categories.
struct MichiganPoChoice {
    QString text;
    long long po = 0;
};
std::vector<MichiganPoChoice> michiganPoList(db::Database& main, const std::array<int, 13>& categoryFlags);

// The rows a purchase order gives: up to three, the 20-pack one with the OTP cost first, then 10 and 25.
struct MichiganPoReceipts {
    long long vendor = 0;
    QString invoiceNumber;
    std::vector<db::Row> rows;
};
MichiganPoReceipts michiganPoReceipts(db::Database& main, long long po,
                                      const std::array<int, 13>& categoryFlags);
// The same for many orders, read a few hundred orders to a statement; an order with no receiving rows
// is left out.
std::map<long long, MichiganPoReceipts> michiganPoReceiptsOf(db::Database& main,
                                                             const std::vector<long long>& pos,
                                                             const std::array<int, 13>& categoryFlags);
// Whether the purchase order was turned into receipt rows before.
bool michiganPoConverted(db::Database& mi, long long po);
// Adds the rows a purchase order gives and records the order as converted, in one transaction.
void addMichiganReceipts(db::Database& mi, long long po, const std::vector<db::Row>& rows);
// The same for many orders (their rows in the order given), all in one transaction.
struct MichiganPoRows {
    long long po = 0;
    std::vector<db::Row> rows;
};
void addMichiganReceipts(db::Database& mi, const std::vector<MichiganPoRows>& orders);
// Receipts taken from purchase orders before the converted orders were recorded: while none is
// recorded, the posted purchase orders the receipt rows belong to are recorded as converted. A row
// belongs to the orders of its vendor, received date and invoice number (without regard to letter
// case), or, when its key is no order's, to the one order of its vendor its invoice number or its
// received date alone still names. Only an order that gives rows under `categoryFlags` is recorded or
// named. Rows that all carry the key of one order, whose invoice number no other order of the vendor
// has and whose received date is set, are that order's where they can be (its rows, converted more
// than once perhaps): it is recorded, and only the rows that cannot be its may be others' (each order
// of the vendor whose rows they hold). Otherwise rows that are exactly the rows one order of their key
// gives record that order (the others of the key are not converted); rows that single out no order of
// their key record every order of it, and each order of the vendor whose rows they hold (a row moved
// into another order's key); rows that name no order record each order of the vendor whose rows they
// hold. An order recorded with others the rows may be keeps their numbers, and whether the rows'
// invoice numbers (none, or one they share) were what could not tell them apart.
void recordEarlierMichiganConversions(db::Database& mi, db::Database& main,
                                      const std::array<int, 13>& categoryFlags);
// A purchase order recorded as converted: the other orders its earlier receipts may be, none when they
// are its own.
struct MichiganConversion {
    std::vector<long long> alike;
    bool numbersDoNotTell = false; // the rows carry no invoice number, or one the alike orders share
};
std::optional<MichiganConversion> michiganPoConversion(db::Database& mi, long long po);
// The recorded ones of many orders, read a few hundred to a statement.
std::map<long long, MichiganConversion> michiganPoConversions(db::Database& mi,
                                                              const std::vector<long long>& pos);
// The question before a recorded order is converted again: "Receipts for PO 7 already exist. Add them
// again ?", or, when its earlier receipts may be another order's, what is known of them.
QString michiganConvertAgainQuestion(long long po, const MichiganConversion& conversion);

} // namespace kx::filings
