#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

namespace kx::customers
{

// ---- Delivery charges

struct DeliveryBreakPoint {
    double Del_Level = 0;
    Currency Del_Amount;
};
std::vector<DeliveryBreakPoint> deliveryBreakPoints(db::Database& db);

// The rows of the delivery charges window, in ascending break point. Empty cells count 0.
struct DeliveryChargeRow {
    double Del_Level = 0;
    Currency Del_Amount;
    std::int32_t Del_Code = 0;
    bool operator==(const DeliveryChargeRow&) const = default;
};
std::vector<DeliveryChargeRow> deliveryChargeRows(db::Database& db);
// A row as typed in the window's grid; a cell that is no number fails with 3421.
DeliveryChargeRow deliveryChargeRowFromText(db::Database& db, const QString& level, const QString& amount,
                                            const QString& code);
// The grid's rows have no key of their own, so a row is found by its values; of two equal rows only
// one is changed or removed.
void addDeliveryChargeRow(db::Database& db, const DeliveryChargeRow& row);
void changeDeliveryChargeRow(db::Database& db, const DeliveryChargeRow& was, const DeliveryChargeRow& now);
void removeDeliveryChargeRow(db::Database& db, const DeliveryChargeRow& row);

// The delivery charge the break points give an invoice whose amount so far is T: the charge of the
// smallest break point not below T (0 above every one, the order's own amount when there are none),
// never less than the order's amount. Worked out whether or not the invoice then bears it.
Currency deliveryBreakPointCharge(const std::vector<DeliveryBreakPoint>& breakPoints, double T,
                                  Currency orderAmount);
// The delivery charge invoicing puts on that invoice: the break-point charge, but nothing for a credit
// (T below 0) or when the order bears no delivery charge.
std::optional<Currency> deliveryChargeFor(const std::vector<DeliveryBreakPoint>& breakPoints, double T,
                                          bool deliveryChargeOn, Currency orderAmount);

// "SET" of the delivery charges window: the default charge for every account, rounded to cents, into
// option row 5083 (made with its description and protected mark when missing) and the session's
// setting. A text that is no number is refused with its message; false then, nothing stored.
bool setDefaultDeliveryCharge(Session& session, const QString& text);

// ---- Routes

// What an "Add" of the routes and delivery types windows came to; a refused box takes the focus.
enum class DefinitionAdd { Added, CodeRefused, DescriptionRefused, Failed };

// Adds a route with the code and description trimmed and tracking ID 0; an empty code or description
// is refused with its message. A failure of the database comes through.
DefinitionAdd addRoute(db::Database& db, Interaction& ui, const QString& code, const QString& description);

struct RouteEntry {
    QString Route_Number;
    QString Route_Description;
    std::int32_t Route_Tracking_ID = 0;
    QString text() const
    {
        return Route_Number.trimmed() + QStringLiteral(": ") + Route_Description.trimmed();
    }
};
std::vector<RouteEntry> routeList(db::Database& db);
// The route lists of the selection dialogs: "Route_Number: Route_Description" in description order.
QStringList routeEntriesByDescription(db::Database& db);

// A cell of the routes grid typed over (Route_Number, Route_Description or Route_Tracking_ID), stored at
// once and checked only as the database checks a field (3163 too long, 3421 no number, 3022 a code
// that is taken). A removed or recoded route leaves the customers, orders and invoices that carry it.
void setRouteField(db::Database& db, const QString& route, const QString& field, const QString& typed);
void removeRoute(db::Database& db, const QString& route);

// Gives the customers of the route fresh stops in their present order: the first of each customer's
// five route/stop pairs that carries the route (letter case ignored) gets increment, 2 x increment and
// so on, stop 0 first. Runs as one transaction with the customer file held alone for the run; when
// any open window that holds customers (the customer screens, the order and receivables screens, of
// this workstation too) holds it, or another workstation is writing customers, the run fails with
// 3262 and changes no customer. The work list goes into the workstation's
// grid work table, emptied first. Returns the number of customers renumbered.
int resequenceRoute(Session& session, const QString& route, int increment);

// The message of the resequence when the customer table cannot be held.
QString customerFileInUseMessage();

// ---- Routes and stops of open orders

struct OrderRouteFilter {
    std::optional<QString> route; // nothing: all routes
    bool invoicedOnly = false;
};
// Open orders with their customer and, once invoiced, their invoice, by route, stop and customer name.
std::vector<db::Row> orderRouteList(db::Database& db, const OrderRouteFilter& filter);

// A stop as typed: a number rounded half to even ("010" gives 10, 2.5 gives 2, 3.5 gives 4); nothing
// for a text that is no number or no whole number of 32 bits.
std::optional<std::int32_t> stopFromText(const QString& text);

// Sets the route, the stop or both of the orders, in one transaction.
void updateOrderRoutes(db::Database& db, const std::vector<std::int32_t>& orders,
                       const std::optional<QString>& route, const std::optional<std::int32_t>& stop);

// The order export file "Orders_yyyymmdd_HHMMSS.TXT" in the folder: a header line and a "~" line per
// order of the list, Windows-1252 with CR LF. Returns the file's full path.
QString exportOrders(const std::vector<db::Row>& orders, const QString& folder, const QDateTime& now);

// ---- Delivery types

// Adds a delivery type: the ID typed (rounded half to even), the description trimmed. A non-numeric ID
// or an empty description is refused with its message (false); a failure of the row (a taken ID is
// 3022) shows its description titled "Error: " and the number (Failed).
DefinitionAdd addDeliveryType(db::Database& db, Interaction& ui, const QString& idText,
                              const QString& description);

struct DeliveryType {
    std::int32_t Delivery_ID = 0;
    QString Delivery_Description;
};
std::vector<DeliveryType> deliveryTypes(db::Database& db);
// A cell of the delivery types grid typed over (Delivery_ID or Delivery_Description), stored as the
// database takes it (3022 a taken ID, 3163 too long, 3421 no number).
void setDeliveryTypeField(db::Database& db, std::int32_t id, const QString& field, const QString& typed);
void removeDeliveryType(db::Database& db, std::int32_t id);

} // namespace kx::customers
