#pragma once

#include "platform/currency.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// An item's future price (`Inventory_Futures`): new costs, prices and retails with the day they
// apply from, pending until the activation run copies them into the item. Every writer keeps one row
// per item; deleting and resetting act on all the item's rows.
namespace kx::pricing
{

// The money fields in the order the future-pricing window checks them, with the names it reports.
inline constexpr const char* futureFields[12] = {"Price1",       "Price2",  "Price3",   "Price4",
                                                 "Price5",       "Price6",  "BaseCost", "NetCost",
                                                 "Invoice_Cost", "Retail1", "Retail2",  "Retail3"};
inline constexpr const char* futureFieldNames[12] = {"Price 1",  "Price 2",  "Price 3",   "Price 4",
                                                     "Price 5",  "Price 6",  "Base Cost", "Net Cost",
                                                     "MFG Cost", "Retail 1", "Retail 2",  "Retail 3"};

struct FuturePrice {
    std::optional<QDate> effective;
    bool implemented = false;
    std::optional<QDate> dateImplemented;
    std::array<Currency, 12> values{}; // by futureFields
};

std::optional<FuturePrice> futurePrice(db::Database& db, std::int32_t item);
// "&Add Pricing": a new pending row of the item with the effective date and every value 0.
void addFutureRow(db::Database& db, std::int32_t item, const QDate& effective);
// What the window stores as it closes: the effective date and the twelve values.
void storeFuturePrice(db::Database& db, std::int32_t item, const QDate& effective,
                      const std::array<Currency, 12>& values);
void deleteFuturePrices(db::Database& db, std::int32_t item);
// Makes the item's rows pending again; their implementation date stays.
void resetFuturePrices(db::Database& db, std::int32_t item);

// "Add Future Pricing": the question asked before the item's row is overwritten or a row added.
QString futurePricingQuestion(const std::optional<FuturePrice>& existing, const QDate& effective);
// Writes the values (a field that is nothing is not written: it keeps its value in an overwritten
// row and 0 in a new one) as the item's pending row, stamped as entered today; returns the message
// that says whether the row was updated or created.
QString writeFuturePricing(db::Database& db, std::int32_t item, const QDate& effective,
                           const std::array<std::optional<Currency>, 12>& values, const QDate& today);

} // namespace kx::pricing
