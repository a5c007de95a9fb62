#pragma once

#include "orders/line/line_entry.h"
#include "orders/order_header.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
struct Settings;
} // namespace kx

namespace kx::orders
{
class LookupCache;
} // namespace kx::orders

namespace kx::orderimport
{

using orders::LineInputs;
using orders::LineOutcome;
using orders::LookupCache;
using orders::OrderHeader;

class ImportFileMarks;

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

// One line of an imported order as the import prepared it before the order is saved: the item found,
// the quantity, the codes and any question already answered (LineInputs::returnToStock).
struct ImportedLine {
    db::Row item;
    double quantity = 0;
    LineInputs inputs;
};

// Where an import puts its orders: the order screen's session, which makes each new header its open
// order and adds lines to it.
class ImportTarget
{
public:
    virtual ~ImportTarget() = default;
    // The next order number; nothing when the counter gave none (its retry box was cancelled).
    virtual std::optional<std::int32_t> nextOrderNumber() = 0;
    // The header for the customer (looked up again: nothing when it is gone) with that number, made
    // the open order and ready for its lines.
    virtual std::optional<OrderHeader> newWandOrder(std::int32_t customer, const ImportedOrder& in,
                                                    std::int32_t number) = 0;
    // A line of the open order. An imported line takes the price engine's price: the price prompt of
    // keyed entry is not shown.
    virtual LineOutcome addImportedLine(const db::Row& item, double quantity, LineInputs inputs) = 0;
    // The lines of the order just made, told before the first is added: a target may read what they
    // need together and hold their rows until endImportedLines writes them (write false: the order
    // failed, and what is held is dropped).
    virtual void beginImportedLines(const std::vector<ImportedLine>& lines) { (void)lines; }
    virtual void endImportedLines(bool write) { (void)write; }
    // The Interaction line creation tells its notices through; an import holds them while it saves.
    virtual HoldingInteraction& lineInteraction() = 0;
};

// The order's place in its import file, whose marks take it in with the order.
struct FileOrderMark {
    ImportFileMarks* marks = nullptr;
    std::int32_t order = 0;
};

// One imported order saved whole or not at all: header, lines and the file's mark of it in one
// transaction, the notices of line creation told once it has ended. The number is taken before (the
// counter may ask), and the lines come prepared, so nothing is asked while the transaction is open.
// Nothing when the customer is gone (nothing is written then).
std::optional<OrderHeader> makeImportedOrder(db::Database& db, ImportTarget& target, std::int32_t number,
                                             std::int32_t customer, const ImportedOrder& in,
                                             const std::vector<ImportedLine>& lines, FileOrderMark mark = {});

// The checks every order import makes of what it reads, each naming the file, the line (counted from
// 1) and the field. A quantity must be a number a line can carry (at most 99,999,999 either way, as
// keyed); a price one of at most 999,999.99 either way.
std::optional<QString> importQuantityRefusal(const QString& file, int line, const QString& field,
                                             const QString& text);
std::optional<QString> importPriceRefusal(const QString& file, int line, const QString& field,
                                          const QString& text);
// A whole number that fits a Long field (Order_Detail's codes and counts).
std::optional<QString> importLongRefusal(const QString& file, int line, const QString& field,
                                         const QString& text);
// A file holding a NUL character is no text file of any import: refused whole, naming its line.
std::optional<QString> importNulRefusal(const QString& file, const QByteArray& bytes);
// The refusal of a file that holds no order at all.
QString importEmptyRefusal(const QString& file);

// Tests: called with the order's number once an imported order has committed, before its import goes
// on (to stop a process there).
void setImportedOrderSeam(std::function<void(std::int32_t number)> seam);

} // namespace kx::orderimport
