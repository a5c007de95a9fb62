#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace kx::orders
{

// Order types of Order_Type, as the new-order dialog lists them.
enum OrderType : std::int32_t { RegularOrder = 0, PreBook = 1, Backorder = 2, DirectShip = 3 };

// One Order_Header row: the header of an open order, as the order screen holds it while the order
// is on screen. Members are the table's fields.
struct OrderHeader {
    std::int32_t Order_Number = 0;
    std::int32_t C_Number = 0;
    QDate Order_Date;
    std::int32_t Order_Type = RegularOrder;
    std::int32_t Invoice_Number = 0;
    std::int32_t Original_Invoice_Number = 0;
    std::int32_t S_Number = 0;
    QString S_Name;
    QString C_Truck;
    std::int32_t C_Stop = 0;
    bool Wand_Order = false;
    std::int32_t OrderTakenBy_ID = 0;
    std::int32_t OrderPickedBy_ID = 0;
    std::int32_t OrderCheckedBy_ID = 0;
    std::int32_t Workstation_ID = 0;
    bool Picklist_Printed = false;
    bool Labels_Printed = false;
    bool ePickCreated = false;
    bool Confirmed = false;
    std::int32_t TaxCode = 0;
    std::int32_t countyCode = 0;
    std::int32_t cityCode = 0;
    double TaxRate = 0;
    bool Stamps_State = false;
    bool Stamps_County = false;
    bool Stamps_City = false;
    QString STMP_State;
    QString STMP_County;
    QString STMP_City;
    QString OC_Name;
    QString OC_Address;
    QString OC_City;
    QString OC_State;
    QString OC_Zip;
    QString OC_Phone;
    QString OC_Email;
    QString OC_Memo;
    QString Reference;
    QString UPS_Reference;
    std::int32_t Picker_ID = 0;
    QString Message;
    std::int32_t Bundles = 0;
    double Total_Pieces = 0;
    bool CashFlag = false;
    std::int16_t OtherPricingLevel = 0;
    bool Delivery_Charge = false;
    Currency Delivery_Amount;
    bool Other_Charge = false;
    Currency Other_Amount;
    double POS_Cash = 0;
    double POS_Check = 0;
    double POS_Credit = 0;
    double POS_Other = 0;
    double POS_House = 0;
    double POS_ChangeDue = 0;
    double eInvoice = 0;
    std::int32_t Delivery_ID = 0;
    bool ePick = false;

    bool operator==(const OrderHeader&) const = default;
};

// The mapping between the struct and a row of the table, both ways. A Null field reads as zero,
// False or empty.
OrderHeader orderHeaderFromRow(const db::Row& row);
db::Row orderHeaderRow(const OrderHeader& header);

// ---- User stamps of OrderTakenBy_ID, OrderPickedBy_ID and OrderCheckedBy_ID: the user number, plus
// 800 for work done from handheld files and plus 900 for remote orders and batch runs. A user
// number must stay below 800 to be read back.

enum class StampOrigin { Screen, Handheld, RemoteOrBatch };
std::int32_t encodeUserStamp(std::int32_t userNumber, StampOrigin origin);

enum class StampField { TakenBy, PickedBy, CheckedBy };
struct UserStamp {
    std::int32_t userNumber = 0;
    QString tag; // "REMOTE ORDER", "WAND ORDER", "BATCH PICKLIST", "BATCH INVOICE", "BATCH WAND INVOICE"
    bool operator==(const UserStamp&) const = default;
};
// The user and the tag a stamp stands for; each field names its own tags.
UserStamp decodeUserStamp(std::int32_t stamp, StampField field);

} // namespace kx::orders
