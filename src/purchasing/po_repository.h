#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx::purchasing
{

// PO_Status codes.
constexpr int poEntered = 0;
constexpr int poReleased = 1;
constexpr int poPosted = 3;
// PO_Type codes.
constexpr long regularPO = 0;
constexpr long directShipPO = 1;

// A date as the PO tables store it: ISO text, Null for none.
QVariant poDateValue(const QDate& d);

// "REGULAR PO" or "DIRECT SHIP"; any type but 1 reads as regular.
QString poTypeText(long poType);

// A PO_Header row as the screen and its dialogs use it.
struct POHeader {
    long PO_Number = 0;
    long Primary_Vendor = 0;
    long PO_Type = regularPO;
    int PO_Status = poEntered;
    QDate Order_Date;
    QDate Ship_Date;
    QString Terms;
    long BillTo_Vendor = 0;
    long Orig_PO_Number = 0;
    QString Invoice_Number;
    QDate Invoice_Date;
    double PO_DeliveryCharge = 0;
    double PO_MiscCharge = 0;
    double PO_MiscCharge2 = 0;
    double PO_Discounts = 0;
    double PO_PrepaidTaxes = 0;
    QString PO_Message;
    QString Promo_Code;
    long QB_Reference = 0;
    long PO_DeliveredBy = 0;
};

std::optional<POHeader> loadPOHeader(db::Database& main, long po);
// Adds a new PO's row with the fields its creation sets; the others take their defaults.
void addPOHeader(db::Database& main, const POHeader& h);
// That row, for a job that writes many at once.
db::Row newPOHeaderRow(const POHeader& h);
// Writes the fields the information dialog edits.
void savePOInfo(db::Database& main, const POHeader& h);
// Deletes the PO's lines, then its header, together.
void deletePO(db::Database& main, long po);
// The highest line number of the PO, 0 when it has none.
long lastPOLine(db::Database& main, long po);

// The PO on screen held for this workstation, from its creation or recall until the screen is cleared
// or goes: another workstation that tries to hold it gets 3260.
class POLock
{
public:
    POLock(db::Database& main, long po);
    long po() const { return m_po; }

private:
    db::RecordLock m_lock;
    long m_po = 0;
};

} // namespace kx::purchasing
