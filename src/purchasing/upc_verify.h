#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::purchasing
{

// The item a scan or a typed number names, as the verification shows it.
struct UpcItem {
    long item = 0;
    QString description, size;
    long pack = 0;
    double price1 = 0;
    double baseCost = 0;
    std::optional<double> sale; // the lowest special below Price1 that applies
};

// The lowest special price of the item below its Price1 that is unlimited or runs on `today`.
std::optional<double> specialPrice(db::Database& main, long item, double price1, const QDate& today);

// Manual entry: a UPC in inventory_upc, else (for an entry of 8 characters or fewer) the item number;
// such a short entry drops its last character before the UPC look-up. Refusals and "not found" texts
// are shown or returned as the screen needs them.
struct UpcLookup {
    std::optional<UpcItem> item;
    QString notFound; // "Number: ", the number and "  NOT FOUND"; empty when found or refused
};
UpcLookup lookupUpcEntry(Interaction& ui, db::Database& main, const QString& entry, const QDate& today);

// The PO's line of the item, warning when it was received before; none (with "Item not found") when
// the PO has no such line.
struct UpcPOLine {
    long line = 0;
    double ordered = 0, recd = 0, damaged = 0, shortQty = 0;
    long pack = 0;
};
std::optional<UpcPOLine> upcPOLine(Interaction& ui, db::Database& main, long po, long item);

enum class UpcReceipt { Received, Damaged, Short };
// "&Receive": checks pack and quantity, asks when the total will not match the order, then adds the
// quantity (to cents) to the chosen field and sets the pack. False when refused or answered No.
bool receiveUpcLine(Interaction& ui, db::Database& main, long po, const UpcPOLine& line,
                    const QString& packText, const QString& qtyText, UpcReceipt kind);

} // namespace kx::purchasing
