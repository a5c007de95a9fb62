#pragma once

#include "purchasing/po_repository.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace kx::purchasing
{

// The boxes of the PO information dialog as text, filled from the header and read back on OK.
struct POInfoEntries {
    QString shipDate;        // Text1, "mm/dd/yyyy"
    QString terms;           // Text2
    QString comment;         // Text3
    QString promoCode;       // Text4
    QString billTo;          // Text5
    QString invoiceNumber;   // Text6
    QString invoiceDate;     // Text9, "mm/dd/yyyy"
    QString freight;         // Text7
    QString otherCharge1;    // Text8
    QString otherCharge2;    // Text10
    QString discounts;       // Text11
    QString prepaidTaxes;    // Text12
    long poType = regularPO; // Combo2's index
};
POInfoEntries poInfoEntries(const POHeader& h);

// What the dialog shows besides its boxes: the terms box is locked for "BONDED" and "TRANSFER"
// terms; a bill-to other than 0 reads "Ship To" and heads the dialog "DIRECT SHIP TO <number>".
struct POInfoLook {
    bool termsLocked = false;
    QString billToCaption;     // "Bill To:" or "Ship To"
    QString directShipHeading; // empty: hidden
};
POInfoLook poInfoLook(const POHeader& h);

// The carriers of the carrier list: the names of the vendors whose broker code is "CARRIER".
QStringList carrierNames(db::Database& main);

// The bill-to box changed. `refuse`: "Please enter numeric data only." titled "Invalid Data" and the
// box emptied. `name`: the vendor name line's new text (the vendor's name or "Vendor not on file");
// nothing leaves it as it was (an empty box or "0").
struct BillToChange {
    bool refuse = false;
    std::optional<QString> name;
};
BillToChange billToChanged(db::Database& main, const QString& text);

// A check of OK that failed: its message and the box that gets the focus.
struct POInfoRefusal {
    QString box;
    QString text;
    QString title;
};
// OK's eight checks in order; when they pass, the header with the entries written into it (amounts
// rounded to cents, the bill-to to a whole number, the invoice date only when one was typed).
std::variant<POHeader, POInfoRefusal> checkPOInfo(const POInfoEntries& e, POHeader header);

} // namespace kx::purchasing
