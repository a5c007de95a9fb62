#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orders
{

struct OrderContext;
struct OrderHeader;
struct OrderScreenConfig;

// What "Order Header Changes" opens with: the header's values, the salesperson and route lists and
// which of the optional fields the settings switch on.
struct HeaderChangesInput {
    QString truck, stop, bundles, reference, pickerId, upsReference, deliveryAmount, otherAmount;
    struct Salesperson {
        std::int32_t number = 0;
        QString name;
        QString entry; // "07: " and the name
    };
    std::vector<Salesperson> salespeople; // by S_Number
    int salespersonIndex = -1;            // the header's salesperson; -1 when the list has none
    struct Route {
        QString number;
        QString entry; // the number, ": " and the description
    };
    std::vector<Route> routes; // after "Select/Set A Route", by description
    int routeIndex = 0;        // 0 for "Select/Set A Route", else the last route of the truck plus 1
    std::int32_t orderType = 0;
    bool deliveryCharge = false;
    bool otherCharge = false;
    bool pickerShown = false;
    bool upsShown = false;
    bool otherShown = false;
    bool noteShown = false; // "Amount may be recalculated based on Invoice Total / Breakpoints"
};

// The dialog's boxes at O&K.
struct HeaderEntries {
    QString truck, stop, bundles, reference, pickerId, upsReference, deliveryAmount, otherAmount;
    int salespersonIndex = -1;
    std::int32_t orderType = 0;
    bool deliveryCharge = false;
    bool otherCharge = false;
};

// The dialog's answer: the header's new values. Unset members are fields the dialog did not offer,
// which keep what the header holds.
struct HeaderChanges {
    QString C_Truck;
    std::int32_t C_Stop = 0;
    std::int32_t Bundles = 0;
    std::optional<std::int32_t> S_Number;
    QString S_Name;
    QString Reference;
    std::optional<std::int32_t> Picker_ID;
    std::optional<QString> UPS_Reference;
    std::int32_t Order_Type = 0;
    bool Delivery_Charge = false;
    Currency Delivery_Amount;
    std::optional<bool> Other_Charge;
    std::optional<Currency> Other_Amount;
    bool operator==(const HeaderChanges&) const = default;
};

HeaderChangesInput prepareHeaderChanges(db::Database& db, const OrderHeader& header, const Settings& s,
                                        const OrderScreenConfig& config);

// O&K: each box that holds no number is told, set to "0" in entries and read as 0; none stops it.
HeaderChanges checkHeaderEntries(Interaction& ui, const HeaderChangesInput& input, HeaderEntries& entries);

// The route number of a route entry: its text before the first ":".
QString routeOfEntry(const QString& entry);
// The Stop box's text once left: its whole number, "0" for no number.
QString stopEntryText(const QString& typed);

// Puts the changes into the order's header and saves it; a change of order type to or from DIRECT
// SHIP marks or clears DirectShip on every line of the order, whatever the line view shows. One
// transaction: the header and its lines agree.
void applyHeaderChanges(db::Database& db, OrderContext& context, const HeaderChanges& changes);

} // namespace kx::orders
