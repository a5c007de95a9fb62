#pragma once

#include "db/db.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx::stock
{

// An item's costs as they stand when stock moves, per full unit, and its broken units per full unit.
struct ItemCosts {
    Currency base;
    Currency net;
    Currency avg;
    double pack = 0;

    // Each cost divided by the pack; none (0) for an item without a pack, as on rows that record none.
    ItemCosts perBrokenUnit() const;
};

// The item a movement is of, with its costs at the time.
struct MovedItem {
    std::int32_t number = 0;
    ItemCosts costs;
};

// The item of an Inventory row holding Item_Number, BaseCost, NetCost, AvgCost and Pack.
MovedItem movedItemOf(const db::Row& inventoryRow);

// A movement row's quantity: full units (Units_Received) or broken units (BrokenUnitsRecd). A reader
// takes the broken units when they are not 0.
enum class Unit { Full, Broken };

// One row of the movement log. Each writer of the system appends through its own function below,
// which sets the fields of its line; a field left empty keeps the table's default.
struct Movement {
    bool waiting = false; // Receiving_Log (moved by the daily update) instead of Receiving_Updated
    std::int32_t item = 0;
    QDate date;
    QString reference;
    QString code;
    std::optional<double> units;
    std::optional<double> brokenUnits;
    bool enteredAsUnits = false;
    bool counted = false;
    std::optional<ItemCosts> costs; // per unit of the row's quantity
    std::optional<std::int32_t> userNumber;
    std::optional<std::int32_t> poNumber;
    std::optional<Currency> poUnitCost;
    std::optional<std::int32_t> glSpecial;
    std::optional<double> invoiceCost;
    // Purchase-order posting under average costing: the cost before, the stock it was taken over,
    // the cost after.
    struct AverageCost {
        Currency before;
        double onHand = 0;
        Currency after;
    };
    std::optional<AverageCost> averageCost;
};

// Appends the row; the database stamps the day and time of insertion.
void appendMovement(db::Database& db, const Movement& m);
// Its table and row, for a job that writes many at once.
QString movementTable(const Movement& m);
db::Row movementRow(const Movement& m);

// ---- The writers, one per kind of movement

// An individual entry ("M", "Individual Entry" or "Broken Unit Entry"): the change entered, dated with
// the entry's date. A full-unit row is marked as entered in units unless stock is counted in units or
// kept in two locations (`unitMode`); a broken-unit row always is, and carries the costs per broken unit.
void appendIndividualEntry(db::Database& db, const MovedItem& item, Unit unit, double change,
                           const QDate& date, bool counted, bool unitMode, std::int32_t userNumber);

// Stock set to zero ("Z", today, no reference): minus the quantity that was on hand, a full-unit row
// with the full costs, a broken-unit row (entered as units) with the costs per broken unit. Written by
// the individual entries and by the zeroing of inventory levels.
void appendZeroed(db::Database& db, const MovedItem& item, Unit unit, double onHandBefore,
                  std::int32_t userNumber);

// A count grid's entry ("M"): the quantity in full units, marked as entered in units when it was
// entered in units rather than cases.
void appendCountEntry(db::Database& db, const MovedItem& item, double units, const QDate& date,
                      const QString& reference, bool counted, bool enteredInUnits, std::int32_t userNumber);
// The movement it appends.
Movement countEntry(const MovedItem& item, double units, const QDate& date, const QString& reference,
                    bool counted, bool enteredInUnits, std::int32_t userNumber);

// The full-and-broken-unit count grid's entry ("M", never counted): one row per quantity entered, a
// broken-unit row with Units_Received 0 and the costs per broken unit.
void appendUnitCountEntry(db::Database& db, const MovedItem& item, Unit unit, double quantity,
                          const QDate& date, const QString& reference, std::int32_t userNumber);
// The movement it appends.
Movement unitCountEntry(const MovedItem& item, Unit unit, double quantity, const QDate& date,
                        const QString& reference, std::int32_t userNumber);

// Counted stock carried over to on hand ("T", into the waiting log): the counted minus the on-hand
// quantity, with the count grid's date and reference; no costs, no user.
void appendCountTransfer(db::Database& db, std::int32_t item, double countedLessOnHand, const QDate& date,
                         const QString& reference);

// A handheld update ("W", today): the quantity and the reference typed in the handheld window; costs
// when the terminal's import records them.
void appendHandheldUpdate(db::Database& db, std::int32_t item, double units, const QString& reference,
                          bool counted, const std::optional<ItemCosts>& costs);

// A purchase-order line received, as purchase-order posting and the daily update record it.
struct PurchaseReceipt {
    QString code; // "P", "B", "T" or "M"
    std::int32_t item = 0;
    double quantity = 0;
    bool inBrokenUnits = false; // a line delivered in units
    QDate date;
    QString reference;
    std::int32_t poNumber = 0;
    Currency poUnitCost;
    std::int32_t glSpecial = 0;
};
// Purchase-order posting: the item's full costs, its invoice cost and the average-cost trail too.
void appendPurchaseReceipt(db::Database& db, const PurchaseReceipt& r, const ItemCosts& costs,
                           double invoiceCost, const Movement::AverageCost& average);
// The daily update's posting of received purchase orders: no costs.
void appendReceivedPurchaseOrder(db::Database& db, const PurchaseReceipt& r);

// An unsaleable credit posted by the daily update ("M", "RETURN: UNSALEABLE"): the credited quantity
// (negative), in broken units for a line delivered in units, dated with the invoice.
void appendUnsaleableCredit(db::Database& db, const MovedItem& item, Unit unit, double quantity,
                            double invoiceCost, std::int32_t invoiceNumber, const QDate& invoiceDate,
                            std::int32_t userNumber);

// A route transfer ("T"): full and broken units, both positive, referenced by the salesman and date.
void appendRouteTransfer(db::Database& db, std::int32_t item, double units, double brokenUnits, int salesman,
                         const QDate& date);

} // namespace kx::stock
