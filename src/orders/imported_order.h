#pragma once

#include "orders/line_entry.h"
#include "orders/order_header.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace kx
{
class Session;
struct Settings;
} // namespace kx

namespace kx::orders
{

class LookupCache;

// What an import says about the order it makes, beside the customer: the header of an order that
// comes from a file or a batch rather than from the new-order dialog.
struct ImportedOrder {
    bool laptopOrder = false;     // false: a handheld order; true: every other import
    std::int32_t nSalesman = 0;   // the file's salesperson, 0 = none
    bool remote_use_sman = false; // the file's salesperson is to be used
    QString tMessage;
    QString tReference;
    bool cashOrder = false;
    // What a Telxon or PO-file import brings; under remoteFileTelxon the order takes them, other
    // imports take today and the weekday route.
    std::optional<QDate> orderDate;
    std::optional<QString> route;
};

// Every field of an imported order's header but its number. No check of the new-order dialog runs and
// nothing is asked.
OrderHeader importedOrderHeader(const Settings& s, const LookupCache& cache, const db::Row& customer,
                                const ImportedOrder& in, const QDate& invoiceDate, const QDate& today);

// The header written with the next order number; nothing when the counter gave no number (then
// nothing is written and the import must stop).
std::optional<OrderHeader> newWandOrder(Session& session, db::Database& db, const LookupCache& cache,
                                        const db::Row& customer, const ImportedOrder& in,
                                        const QDate& invoiceDate, const QDate& today = QDate::currentDate());

// Where an import puts its orders: the order screen's session, which makes each new header its open
// order and adds lines to it.
class ImportTarget
{
public:
    virtual ~ImportTarget() = default;
    // The header for the customer (looked up again: nothing when it is gone or no number was given).
    virtual std::optional<OrderHeader> newWandOrder(std::int32_t customer, const ImportedOrder& in) = 0;
    virtual LineOutcome addLine(const db::Row& item, double quantity, LineInputs inputs) = 0;
};

} // namespace kx::orders
