/*
 * Turns what an import read from a file or batch into a stored order. makeImportedOrder runs the
 * save: within one transaction it takes in the file's mark, has the ImportTarget write the header,
 * hands over the lines and commits, while notices are held back until the transaction has ended.
 * importedOrderHeader works the header out from the customer row, the settings, the cached lookups
 * and the import's own fields, and newWandOrder has that header written with a number. The refusal
 * functions check raw text beforehand: they return a message for the user, or nothing when the
 * text is acceptable.
 */
#include "orderimport/imported_order.h"

#include "common/import_checks.h"

#include "orderimport/import_file_marks.h"
#include "orders/line/line_batch.h"
#include "orders/lookup_cache.h"
#include "orders/new_order.h"
#include "orders/order_line.h"
#include "orders/order_repository.h"
#include "platform/convert.h"
#include "session/session.h"

#include <cmath>
#include <cstdint>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{
QString customerText(const db::Row& row, const char* field)
{
    return value::toText(row.value(QString::fromLatin1(field)));
}

std::int32_t customerNumber(const db::Row& row, const char* field)
{
    return value::toLong(row.value(QString::fromLatin1(field)), 0);
}

QString fieldPlace(const QString& file, int line, const QString& field, const QString& text)
{
    return QStringLiteral("File %1, line %2, %3 \"%4\": ").arg(file).arg(line).arg(field, text);
}

// The text is trimmed for the test but quoted untrimmed in the message, so stray blanks show. The
// limit itself is allowed, in both directions: with a largest of 100, both 100 and -100 pass and
// 100.5 is refused.
std::optional<QString> numberRefusal(const QString& file, int line, const QString& field, const QString& text,
                                     double largest, const QString& tooLarge)
{
    const auto n = value::toNumber(text.trimmed());
    if (!n) return fieldPlace(file, line, field, text) + QStringLiteral("not a number.");
    if (std::fabs(*n) > largest) return fieldPlace(file, line, field, text) + tooLarge;
    return std::nullopt;
}

// The static is made on first call and handed out by reference, so setImportedOrderSeam and
// makeImportedOrder share one function object. It starts empty, and calling an empty std::function
// throws, which is why it is tested before use.
std::function<void(std::int32_t)>& importedOrderSeam()
{
    static std::function<void(std::int32_t)> seam;
    return seam;
}

} // namespace

OrderHeader importedOrderHeader(const Settings& s, const LookupCache& cache, const db::Row& customer,
                                const ImportedOrder& in, const QDate& invoiceDate, const QDate& today)
{
    using Level = LookupCache::TaxLevel;
    OrderHeader h;
    h.C_Number = customerNumber(customer, "C_Number");
    if (s.upsReferenceFields) copyUpsReference(h, customer);
    // The file's salesperson needs all three conditions. A laptop order with nSalesman 7 but
    // remote_use_sman false still gets the customer's C_Salesman. The name below is looked up from
    // the number chosen here, so it has to follow.
    h.S_Number = in.laptopOrder && in.remote_use_sman && in.nSalesman != 0
                     ? in.nSalesman
                     : customerNumber(customer, "C_Salesman");
    h.S_Name = fitted(salesmanName(cache, h.S_Number), "S_Name");
    // With weekday routing the invoice date picks the route, not the order date. When the customer
    // has no route for it, truck and stop keep the defaults of OrderHeader.
    if (!s.routeByWeekday) {
        h.C_Truck = fitted(customerText(customer, "C_Truck"), "C_Truck");
        h.C_Stop = customerNumber(customer, "C_Stop");
    } else if (const auto route = routeByWeekday(customer, invoiceDate)) {
        h.C_Truck = fitted(route->truck, "C_Truck");
        h.C_Stop = route->stop;
    }
    h.Delivery_Charge = customerNumber(customer, "Delivery_Charge") != 0;
    if (h.Delivery_Charge) {
        h.Delivery_Amount = value::toCurrency(customer.value(QStringLiteral("Delivery_Amount")));
        // An amount of zero on a customer who is charged for delivery means the default amount
        // from the settings. A customer who is not charged never gets here.
        if (h.Delivery_Amount == Currency()) h.Delivery_Amount = s.defaultDeliveryAmount;
    }
    h.Order_Date = s.remoteFileTelxon && in.orderDate ? *in.orderDate : today;
    // This must come after the routing above, because it replaces the truck found there. The stop
    // is left as that routing set it.
    if (s.remoteFileTelxon && in.route) h.C_Truck = fitted(*in.route, "C_Truck");
    h.Wand_Order = !in.laptopOrder;
    h.OrderTakenBy_ID = encodeUserStamp(s.signedOnUserNumber,
                                        in.laptopOrder ? StampOrigin::RemoteOrBatch : StampOrigin::Handheld);
    if (in.laptopOrder) {
        h.Message = fitted(in.tMessage.left(50), "Message");
        const bool nol =
            s.remoteFileTelxon && customerText(customer, "C_Status").toUpper() == QLatin1String("NOL");
        // For a customer with status NOL the file's own reference is dropped, but only under
        // remoteFileTelxon; otherwise the first ten characters of tReference are used.
        h.Reference = nol ? QStringLiteral("NOL") : fitted(in.tReference.left(10), "Reference");
    }
    h.CashFlag = in.cashOrder;
    h.TaxCode = customerNumber(customer, "C_SalesTaxCode");
    h.countyCode = customerNumber(customer, "C_Field01");
    h.cityCode = customerNumber(customer, "C_Field02");
    // A tax code of 0 is not looked up. Without a state row the tax rate is 0; the county and city
    // rows below supply stamps only, never a rate.
    const db::Row* state = h.TaxCode != 0 ? cache.taxRate(Level::State, h.TaxCode) : nullptr;
    h.TaxRate = state ? value::toDouble(state->value(QStringLiteral("TaxRate"))) : 0;
    stampJurisdiction(state, h.Stamps_State, h.STMP_State);
    // The county and city stamps do not depend on the state code.
    if (h.countyCode != 0)
        stampJurisdiction(cache.taxRate(Level::County, h.countyCode), h.Stamps_County, h.STMP_County);
    if (h.cityCode != 0)
        stampJurisdiction(cache.taxRate(Level::City, h.cityCode), h.Stamps_City, h.STMP_City);
    return h;
}

std::optional<OrderHeader> newWandOrder(Session& session, db::Database& db, const LookupCache& cache,
                                        const db::Row& customer, const ImportedOrder& in,
                                        const QDate& invoiceDate, const QDate& today)
{
    OrderRepository repository(db);
    std::int32_t myOrderCounter = 0;
    return createWithNextNumber(
        session, repository, importedOrderHeader(session.settings, cache, customer, in, invoiceDate, today),
        myOrderCounter);
}

std::optional<OrderHeader> makeImportedOrder(db::Database& db, ImportTarget& target, std::int32_t number,
                                             std::int32_t customer, const ImportedOrder& in,
                                             const std::vector<ImportedLine>& lines, FileOrderMark mark)
{
    HoldingInteraction& ui = target.lineInteraction();
    std::optional<OrderHeader> header;
    // The lines are made as a batch; when the database refuses one of its rows, the order is rolled
    // back and made again line by line, so that the refused line fails and is told as it always was.
    for (const bool batch : {true, false}) {
        // Holding starts before the transaction opens, so that no notice waits for the user while
        // the database is locked by it. Each attempt starts its own hold.
        ui.hold();
        try {
            db::Transaction tx(db);
            // The file's mark first: a second workstation making the same order of the same file waits
            // on it from here to the commit, and is then refused by it (DuplicateKey) before it has
            // made anything of its own order.
            if (mark.marks) mark.marks->markIn(mark.order, number);
            header = target.newWandOrder(customer, in, number);
            if (header) {
                // Only the first attempt announces the lines. The second skips this call, so the
                // target gets them one by one with nothing announced.
                if (batch) target.beginImportedLines(lines);
                for (const ImportedLine& line : lines)
                    target.addImportedLine(line.item, line.quantity, line.inputs);
                // Rows the target still holds are written here. This has to stay before the
                // commit: a row refused at this point then takes the header and the mark back with
                // it.
                target.endImportedLines(true);
                tx.commit();
            } else {
                // The customer is gone. Rolling back also removes the mark set above, so the
                // file's order does not count as made. There is no second attempt, as the loop
                // ends at the break.
                tx.rollback();
            }
        } catch (const LineBatch::Refused&) {
            // The transaction object is destroyed as the exception leaves the try block, so it no
            // longer exists when the held rows and notices are dropped here.
            target.endImportedLines(false);
            // What the first attempt held is told by the second.
            ui.drop();
            continue;
        } catch (...) {
            // Any other failure, such as a duplicate mark, is not tried again: what was held is
            // told first and the exception then goes on to the caller.
            target.endImportedLines(false);
            ui.tell();
            throw;
        }
        break;
    }
    ui.tell();
    if (header && importedOrderSeam()) importedOrderSeam()(number);
    return header;
}

std::optional<QString> importQuantityRefusal(const QString& file, int line, const QString& field,
                                             const QString& text)
{
    return numberRefusal(file, line, field, text, kLargestLineQuantity, quantityTooLarge());
}

std::optional<QString> importPriceRefusal(const QString& file, int line, const QString& field,
                                          const QString& text)
{
    return numberRefusal(file, line, field, text, kLargestLinePrice, priceTooLarge());
}

std::optional<QString> importLongRefusal(const QString& file, int line, const QString& field,
                                         const QString& text)
{
    bool ok = false;
    // Reading into 64 bits lets a number too big for the field be told apart from text that is no
    // number: "3000000000" is read and refused as too large, while "12.5" is not a whole number.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok) return fieldPlace(file, line, field, text) + QStringLiteral("not a whole number.");
    if (n < INT32_MIN || n > INT32_MAX)
        return fieldPlace(file, line, field, text) +
               QStringLiteral("too large: the field takes at most 2,147,483,647.");
    return std::nullopt;
}

std::optional<QString> importNulRefusal(const QString& file, const QByteArray& bytes)
{
    // Worded as the order imports' other refusals: "File <name>, line <n>: ...".
    if (auto refusal = common::importTextRefusal(file, bytes)) return QStringLiteral("File ") + *refusal;
    return std::nullopt;
}

QString importEmptyRefusal(const QString& file)
{
    return QStringLiteral("File %1 holds no orders: nothing was made of it.").arg(file);
}

// Passing an empty function switches the call off again.
void setImportedOrderSeam(std::function<void(std::int32_t number)> seam)
{
    importedOrderSeam() = std::move(seam);
}

} // namespace kx::orderimport
