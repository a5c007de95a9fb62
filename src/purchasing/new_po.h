#pragma once

#include "purchasing/po_screen.h"

#include <QString>
#include <optional>

namespace kx
{
class Session;
class Interaction;
} // namespace kx

namespace kx::purchasing
{

// What a vendor's broker field makes of a new PO.
struct VendorKind {
    QString terms; // "BONDED", "TRANSFER", "SALESMAN TRANSFER" or the vendor's own terms
    int status = poEntered;
    QString noteText; // the note shown before the PO is made; empty for none
    QString noteTitle;
    bool transfer = false;         // a "TRANSFER" vendor: the restock menus are offered
    bool salesmanTransfer = false; // "SALESMAN=" and a salesperson
};
VendorKind vendorKind(const QString& broker, const QString& vendorTerms, bool twoLocationInventory);

// The vendor as the PO screen shows it.
struct POVendor {
    long number = 0;
    QString name, addr1, addr2, city, state; // each a single blank when empty
    QString comment;                         // V_Comment, a single blank when empty
    QString broker;                          // V_Broker as stored
    QString qbName;                          // QB_Name
    QString terms;                           // V_Terms
    long billTo = 0;                         // V_BillTo
    QString caption() const { return name + QStringLiteral(" : ") + QString::number(number); }
};
std::optional<POVendor> loadPOVendor(db::Database& main, long vendor);

// The vendor the new-PO dialog's number box names: a number that vendor; other text (trimmed) the
// first vendor whose broker code it is.
std::optional<long> vendorForEntry(db::Database& main, const QString& entry);

// The next PO number from the PO counter; nothing when the user cancelled at its Retry/Cancel box.
std::optional<long> getPONumber(Session& session);

enum class NewPOOutcome { Created, NoNumber, VendorMissing };

// Starts a new PO for the vendor and type chosen in the new-PO dialog: tells the vendor's note, takes
// the number, holds the PO and adds its header (today's dates, the kind's terms and status, the
// vendor's bill-to), and puts it on screen in `state` (newOrder set). A vendor gone since the dialog
// read its list, or no number, adds nothing and leaves the state as it was.
NewPOOutcome startNewPO(Session& session, POScreenState& state, long vendor, long poType);

} // namespace kx::purchasing
