#pragma once

#include "purchasing/new_po.h"
#include "purchasing/po_screen.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}

namespace kx::purchasing
{

// One PO of the recall list: a PO not yet posted whose vendor row exists.
struct RecallRow {
    long PO_Number = 0;
    long Orig_PO_Number = 0;
    int PO_Status = poEntered;
    long Primary_Vendor = 0;
    QDate Order_Date;
    QDate Ship_Date;
    QString Invoice_Number;
    QString Expr1; // the PO number, " : " and the vendor's name
};

// The recall list: entered and released POs, with confirmation only released ones; in PO-number order
// or by vendor name, then PO number.
std::vector<RecallRow> recallList(db::Database& main, bool confirmation, bool byVendor);
// The POs left for the daily update (status 3), as "Change Posted Status" lists them.
std::vector<RecallRow> waitingPOs(db::Database& main, bool byVendor);
// "PO: Released", "PO: Posted" or "PO: Entered".
QString recallStatusText(int status);
// "Backordered from: " and the PO a back-order PO was split from; empty for any other PO.
QString backorderedText(long origPO);

// What the recall dialog answers: the PO chosen and the confirmation choices.
struct RecallChoice {
    long po = 0;
    long vendor = 0;
    bool zero = false;
    bool ignoreBox = false;
    bool ignoreCase = false;
    bool ignorePack = false;
};

// The confirmation boxes as a recall with confirmation first ticks them: zero, box, case, pack.
struct ConfirmBoxes {
    bool zero = true, box = true, kase = true, pack = true;
};
ConfirmBoxes confirmBoxesFromOptions(const Settings& settings);

enum class RecallOutcome { Loaded, Failed, VendorMissing };

// recallOrderSetup: holds the PO against other workstations and puts it on screen in `state` (status,
// type, transfer terms, vendor texts, lastLine). A PO another workstation holds is refused with the
// database's text titled "Order Record Locked", any other failure with "Undefined Error: " and its
// number titled "Order Recall Error"; then the state is cleared and noEdit set.
RecallOutcome recallOrderSetup(Session& session, POScreenState& state, long po, long vendor);

// The confirmation recall's zeroing: every line of the PO whose Recd is not negative gets 0.
void zeroReceived(db::Database& main, long po);

} // namespace kx::purchasing
